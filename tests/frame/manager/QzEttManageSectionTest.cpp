// The model's section list: adding, finding and deleting records, sharing
// another model's records, the scoped name index, and the member look-up.
#include <gtest/gtest.h>

#include <memory>

#include "frame/manager/QzEttManage.h"
#include "frame/manager/SectionNameScope.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/MapEntries.h"
#include "support/ArchiveBytes.h"
#include "support/CountedEntity.h"

namespace {

CQzSection* At(const CQzEttManage& m, int i) { return static_cast<CQzSection*>(m.m_arrSection.GetAt(i)); }

TEST(ModelSectionTest, TheThreeAddForms) {
  CQzEttManage m(0, 0);
  CQzSection* given = new CQzSection;
  // The list keeps the given pointer itself, with no copy, and owns the record from then on.
  EXPECT_EQ(m.AddSection(given), given);
  EXPECT_EQ(m.AddSection(static_cast<CQzSection*>(nullptr)), nullptr);
  CQzSection* named = m.AddSection("H-300X300X10X15");
  EXPECT_STREQ(named->GetName(0), "H-300X300X10X15");
  m.AddSection("L-50X50X6");
  ASSERT_EQ(m.m_arrSection.GetSize(), 3);

  // The arguments reach the fields crosswise: the first, 0.3, goes to JW2 and the second, 0.5, to
  // JW1. An empty name is replaced by NoName_ and the list's size plus one, here 3 + 1 = 4.
  CQzSection* dims = m.AddSection("", SECTION_HB, 0.3, 0.5, 0.01, 0.02);
  EXPECT_STREQ(dims->GetName(0), "NoName_4") << "three sections before it";
  EXPECT_EQ(dims->GetSectionType(), SECTION_HB);
  EXPECT_EQ(dims->JW2, 0.3) << "the width comes first";
  EXPECT_EQ(dims->JW1, 0.5);
  EXPECT_EQ(dims->JW3, 0.01);
  EXPECT_EQ(dims->JW4, 0.02);
  EXPECT_FALSE(dims->IsCone());
  EXPECT_EQ(At(m, 3), dims);

  CQzSection* cone = m.AddSection("CONE-1", SECTION_CONE, 0.4, 0.6, 0.01, 0.3);
  EXPECT_TRUE(cone->IsCone());
  EXPECT_STREQ(cone->GetName(0), "CONE-1");
}

TEST(ModelSectionTest, LookUpsAreExactButTheDuplicateTestIgnoresCase) {
  CQzEttManage m(0, 0);
  // Stored in lower case, so the upper-case query separates the duplicate test, which finds it,
  // from the look-ups, which do not.
  CQzSection* h = m.AddSection("h-300x300x10x15");
  m.AddSection("");
  EXPECT_TRUE(m.IsDuplicateSection("H-300X300X10X15"));
  EXPECT_TRUE(m.IsDuplicateSection("h-300x300x10x15"));
  EXPECT_FALSE(m.IsDuplicateSection("H-300X300X10X16"));
  EXPECT_FALSE(m.IsDuplicateSection("")) << "an empty catalogue name is never a duplicate";
  EXPECT_EQ(m.GetSectionBySectionName("H-300X300X10X15"), nullptr);
  EXPECT_EQ(m.GetIndexBySectionName("H-300X300X10X15"), -1);
  EXPECT_EQ(m.GetSectionBySectionName("h-300x300x10x15", 99), h) << "the second argument plays no part";
  EXPECT_EQ(m.GetIndexBySectionName("h-300x300x10x15"), 0);
  EXPECT_EQ(m.GetIndexBySectionName(""), -1);
  EXPECT_EQ(m.GetSectionBySectionName(""), nullptr);
  EXPECT_EQ(m.GetIndexSection(nullptr), -1);
  // The index is looked up by name, not by address, so a nameless record gets -1 though it sits at
  // position 1.
  EXPECT_EQ(m.GetIndexSection(At(m, 1)), -1) << "a record without a name";
}

TEST(ModelSectionTest, TheSecondOfTwoEqualNamesAnswersTheFirstsIndexWithAndWithoutTheScope) {
  CQzEttManage m(0, 0);
  m.AddSection("A");
  CQzSection* b = m.AddSection("B");
  CQzSection* second = m.AddSection("A");
  // The body runs once by search and once with the scope open, so it must leave the list as it
  // found it: A, B, A.
  for (int scoped = 0; scoped < 2; ++scoped) {
    std::unique_ptr<qz::SectionNameScope> scope;
    if (scoped != 0) scope = std::make_unique<qz::SectionNameScope>(m);
    SCOPED_TRACE(scoped ? "scoped" : "searched");
    EXPECT_EQ(m.GetIndexSection(second), 0);
    EXPECT_EQ(m.GetIndexSection(b), 1);
    EXPECT_EQ(m.GetIndexBySectionName("a"), -1);
    // Changes through the list's operations show while the scope is open.
    CQzSection* c = m.AddSection("C");
    EXPECT_EQ(m.GetIndexSection(c), 3);
    m.AddSection("A");
    EXPECT_EQ(m.GetIndexBySectionName("A"), 0);
    // At this point the list is A, B, A, C, A. Deleting position 0 moves B to 0, the second A to 1
    // and C to 2, and the second A becomes the first of its name, so it now answers its own
    // position.
    EXPECT_EQ(m.DeleteSection(0), 1);
    EXPECT_EQ(m.GetIndexSection(b), 0);
    EXPECT_EQ(m.GetIndexSection(second), 1);
    EXPECT_EQ(m.GetIndexSection(c), 2);
    // Back to the starting list.
    m.DeleteSection(3);
    m.DeleteSection(2);
    // B and the second A are left after the deletions; a new A in front restores the order, while
    // b and second still point at living records.
    m.m_arrSection.InsertAt(0, new CQzSection);
    At(m, 0)->SetName(0, "A");
  }
}

TEST(ModelSectionTest, AModelWrittenWithAndWithoutTheScopeGivesTheSameBytes) {
  CQzEttManage m(0, 0);
  const char* names[] = {"H-100", "H-200", "H-100", "", "L-50"};
  for (const char* name : names) m.AddSection(name);
  CQzSection outside;
  outside.SetName(0, "P-60");
  for (int i = 0; i < 12; ++i) {
    CQzEttElement* e = new CQzEttElement(&m);
    // i = 5 and i = 11 take the section outside the list, so members 6 and 12 have no index to
    // store.
    e->SetSection(i % 6 < 5 ? At(m, i % 6) : &outside, 0);
    e->SetSectionVar(At(m, (i + 2) % 5));
    m.AddEtt(e, 0, 0);
  }
  auto save = [&] {
    return qztest::StoreWith([&](CArchive& ar) {
      for (auto [handle, value] : qz::Entries(m.m_mapEtt)) static_cast<CQzEntityObj*>(value)->Serialize(ar);
    });
  };
  const qztest::Bytes searched = save();
  qztest::Bytes scoped;
  {
    qz::SectionNameScope scope(m);
    // Two scopes on the same model may be open at once; they close in reverse order at the end of
    // this block.
    qz::SectionNameScope nested(m);
    scoped = save();
  }
  EXPECT_EQ(scoped, searched);
  EXPECT_EQ(save(), searched) << "after the scope";

  // Each record holds the first index of its section's name (items 7 and 8);
  // member i + 1 has section i % 6.
  CQzEttElement back(&m);
  // Member 4 comes from i = 3. back is reused for all three loads, so each load must overwrite the
  // index left by the one before.
  qztest::LoadBytes(back, qztest::StoreBytes(*m.GetElement(4)));
  EXPECT_EQ(back.m_nIndexSection, -1) << "section 3 has no name";
  qztest::LoadBytes(back, qztest::StoreBytes(*m.GetElement(3)));
  EXPECT_EQ(back.m_nIndexSection, 0) << "the second H-100";
  qztest::LoadBytes(back, qztest::StoreBytes(*m.GetElement(6)));
  EXPECT_EQ(back.m_nIndexSection, -1) << "not in the list";
}

TEST(ModelSectionTest, DeleteSectionFreesTheRecordAndRefusesAnIndexOutside) {
  CQzEttManage m(0, 0);
  m.AddSection("A");
  m.AddSection("B");
  EXPECT_EQ(m.DeleteSection(2), 0);
  EXPECT_EQ(m.DeleteSection(-1), 0);
  EXPECT_EQ(m.m_arrSection.GetSize(), 2);
  EXPECT_EQ(m.DeleteSection(0), 1);  // AddressSanitizer: freed once
  ASSERT_EQ(m.m_arrSection.GetSize(), 1);
  EXPECT_STREQ(At(m, 0)->GetName(0), "B");
}

TEST(ModelSectionTest, SharedRecordsAreFreedOnlyByTheModelThatMadeThem) {
  auto owner = std::make_unique<CQzEttManage>(0, 0);
  CQzSection* a = owner->AddSection("A");
  CQzSection* b = owner->AddSection("B");
  auto importer = std::make_unique<CQzEttManage>(0, 0);
  CQzSection* own = importer->AddSection("OWN");
  CQzEttElement* member = new CQzEttElement(importer.get());
  member->SetSection(own, 0);
  importer->AddEtt(member, 0, 0);

  importer->SetSectionToManage(nullptr);
  EXPECT_EQ(importer->m_arrSection.GetSize(), 1) << "null does nothing";
  importer->SetSectionToManage(owner.get());
  ASSERT_EQ(importer->m_arrSection.GetSize(), 2);
  EXPECT_EQ(At(*importer, 0), a) << "the records themselves, in order";
  EXPECT_EQ(At(*importer, 1), b);
  // The member still points at OWN after the list dropped it, so the importer must not free the
  // record at that moment.
  EXPECT_STREQ(member->GetSection()->GetName(0), "OWN") << "a record let go of stays alive meanwhile";

  // Deleting a borrowed record leaves it to its owner.
  EXPECT_EQ(importer->DeleteSection(1), 1);
  EXPECT_STREQ(b->GetName(0), "B");
  EXPECT_EQ(owner->m_arrSection.GetSize(), 2);

  // Both emptied and destroyed, each record freed once (AddressSanitizer).
  importer->RemoveAllData(1);
  EXPECT_EQ(importer->m_arrSection.GetSize(), 0);
  EXPECT_STREQ(a->GetName(0), "A");
  importer->SetSectionToManage(owner.get());
  // The importer goes first while it still lists the owner's records; reading b afterwards shows
  // that they were left alone.
  importer.reset();
  EXPECT_STREQ(b->GetName(0), "B");
  owner.reset();

  // A record given to a list with AddSection belongs to that list.
  CQzEttManage first(0, 0), second(0, 0);
  CQzSection* handed = first.AddSection("S");
  second.SetSectionToManage(&first);
  // RemoveAll on the array only forgets the pointers and frees nothing, so the record lives on in
  // no list until AddSection takes it.
  first.m_arrSection.RemoveAll();  // first hands the record over...
  second.m_arrSection.RemoveAll();
  second.AddSection(handed);  // ...and second takes it: freed by second alone
}

TEST(ModelSectionTest, GetElementFindsMembersByIndexOnly) {
  CQzEttManage m(0, 0);
  EXPECT_EQ(m.GetElement(1), nullptr) << "an empty model";
  EXPECT_EQ(m.GetElement(-1), nullptr);
  CQzEttElement* e = new CQzEttElement(&m);
  e->m_nIndex = 4;
  m.AddEtt(e, 0, 0);
  CQzEttElement* f = new CQzEttElement(&m);
  m.AddEtt(f, 0, 0);
  EXPECT_EQ(m.GetElement(4), e);
  // The index of f was not set by the test, so it is read back from the member.
  EXPECT_EQ(m.GetElement(f->m_nIndex), f);
  EXPECT_EQ(m.GetElement(3), nullptr) << "an unused index";
  EXPECT_EQ(m.GetElement(CString("BEAM")), nullptr);
  // Kind 2 that is not a member.
  m.AddEtt(new qztest::CountedEntity(ENT_ELEMENT, 20), 0, 0);
  // The entity has the member kind and the index asked for, so kind and index alone are not enough
  // for a match.
  EXPECT_EQ(m.GetElement(20), nullptr);
}

}  // namespace
