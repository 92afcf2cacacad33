// The selection filter packs, their records, and the model's filtering.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzSelectFilter.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/ArchiveException.h"
#include "platform/win/MessageBox.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/MemberSections.h"
#include "support/RecordBytes.h"

namespace {

using qztest::RecordBytes;

// Reads the flat list through its index interface, in order, so that a test can compare it whole.
std::vector<std::string> FlatList(const CQzSelectFilter& f) {
  std::vector<std::string> out;
  for (LONG i = 0; i < f.GetSizeOfFilterList(); ++i) out.emplace_back(f.GetStringFromFilterList(i));
  return out;
}

TEST(SelectFilter, FiltersAndPacks) {
  CQzFilter filter;
  EXPECT_EQ(filter.GetKindOfFilter(), -1);
  for (LONG kind : {0, 4}) {
    filter.SetKindOfFilter(kind);
    EXPECT_EQ(filter.GetKindOfFilter(), kind);
  }
  // 5 and -3 lie outside the kinds 0 to 4. They reset the kind to -1 instead of leaving the 2 that
  // was set just before.
  for (LONG bad : {5, -3}) {
    filter.SetKindOfFilter(2);
    filter.SetKindOfFilter(bad);
    EXPECT_EQ(filter.GetKindOfFilter(), -1) << bad;
  }
  // The return value is the new number of strings, so the string just added sits at that value
  // minus one.
  EXPECT_EQ(filter.AddFilterString("a"), 1);
  EXPECT_EQ(filter.AddFilterString("b"), 2);
  EXPECT_EQ(filter.GetFilterString(1), CString("b"));
  EXPECT_EQ(filter.GetFilterString(2), CString());
  EXPECT_EQ(filter.GetFilterString(-1), CString());

  CQzFilterPack pack(6);
  EXPECT_EQ(pack.GetNameOfFilter(), CString("Noname"));
  EXPECT_EQ(pack.GetFilterFlags(), 6);
  pack.SetNameOfFilter("Levels");
  EXPECT_EQ(pack.GetNameOfFilter(), CString("Levels"));
  pack.SetNameOfFilter("");
  EXPECT_EQ(pack.GetNameOfFilter(), CString("Noname"));
  pack.AddFilterFlag(1);
  EXPECT_EQ(pack.GetFilterFlags(), 7);
  pack.SetFilterFlags(0);
  EXPECT_TRUE(pack.ExistFilterFlag(16)) << "the argument is tested, not the pack's flags";
  EXPECT_FALSE(pack.ExistFilterFlag(32));
  // The kind picks the slot: a pack has one filter for each kind from 0 to 4, so a string for kind
  // 7 has nowhere to go and is dropped.
  pack.AddFilter(2, "H-400");
  pack.AddFilter(7, "ignored");
  EXPECT_EQ(pack.GetAFilter(2)->GetKindOfFilter(), 2);
  EXPECT_EQ(pack.GetFilterString(2, 0), CString("H-400"));
  EXPECT_EQ(pack.GetAFilter(7), nullptr);
  pack.RemoveFilterStrArr(2);
  EXPECT_EQ(pack.GetAFilter(2)->GetSizeOfFilterArray(), 0);
  EXPECT_EQ(pack.GetAFilter(2)->GetKindOfFilter(), 2) << "the kind stays";
}

TEST(SelectFilter, PackListAndFlatList) {
  qz::MessageBoxScript boxes;
  CQzSelectFilter f;
  EXPECT_FALSE(f.ListUpFiltersUsingCurFilterIndex()) << "no current pack";
  CQzFilterPack* first = f.CreateAFilterPack(0);
  CQzFilterPack* second = f.CreateAFilterPack(16);
  second->SetNameOfFilter("Levels");
  EXPECT_EQ(f.GetCountOfFilterPack(), 2);
  EXPECT_EQ(f.FindAFilterPack(CString("Levels")), second);
  EXPECT_EQ(f.FindAFilterPack(CString("levels")), nullptr);
  // A LONG looks a pack up by its position from 0, while a CString looks it up by its exact name,
  // upper and lower case included.
  EXPECT_EQ(f.FindAFilterPack(0L), first);
  EXPECT_EQ(f.FindAFilterPack(2L), nullptr);

  second->AddFilter(4, "12.5");
  second->AddFilter(4, "3,0.2");
  // The current index counts from 1, unlike the positions that FindAFilterPack and
  // RemoveAFilterPackByIndex take, so 2 selects second.
  f.SetIndexOfCurSelectedFilterPack(2);
  ASSERT_TRUE(f.ListUpFiltersUsingCurFilterIndex());
  // A kind with strings contributes its heading and then its strings; kinds without strings leave
  // no heading. "3,0.2" stays one entry, as the comma is not split here.
  EXPECT_EQ(FlatList(f), (std::vector<std::string>{"QZ_FLTR_ELEVATION", "12.5", "3,0.2"}));
  EXPECT_EQ(f.GetStringFromFilterList(3), CString());

  second->AddFilter(0, "1,2");
  second->AddFilter(3, "SS400");
  ASSERT_TRUE(f.ListUpFiltersUsingCurFilterIndex());
  // The order follows the kinds, not the calls: kind 0 was added after kind 4 and still comes
  // first. The list is rebuilt on each call, so the entries of the previous call do not appear
  // twice.
  EXPECT_EQ(FlatList(f), (std::vector<std::string>{"QZ_FLTR_ETT_UID", "1,2", "QZ_FLTR_MATERIAL", "SS400",
                                                   "QZ_FLTR_ELEVATION", "12.5", "3,0.2"}));

  f.SetIndexOfCurSelectedFilterPack(-1);
  EXPECT_EQ(f.GetIndexOfCurSelectedFilterPack(), 2u) << "a negative index changes nothing";
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Index=-1"}));
  f.SetIndexOfCurSelectedFilterPack(3);
  EXPECT_FALSE(f.ListUpFiltersUsingCurFilterIndex()) << "beyond the list";

  f.RemoveAFilterPackByIndex(5);
  EXPECT_EQ(f.GetCountOfFilterPack(), 2);
  // The packs behind a removed one move down, so second is now at position 0.
  f.RemoveAFilterPackByIndex(0);
  EXPECT_EQ(f.FindAFilterPack(0L), second);
  f.RemoveAllFilterPacks();
  EXPECT_EQ(f.GetCountOfFilterPack(), 0);
}

// A filter record: schema, count, the kind only with strings, the strings.
RecordBytes FilterRecord(int kind, const std::vector<std::string>& strings) {
  RecordBytes r;
  r.Put<int>(0).Put<int>(static_cast<int>(strings.size()));
  if (!strings.empty()) r.Put<int>(kind);
  for (const std::string& s : strings) r.Text(s);
  return r;
}

// A pack record: schema, flags, name, then the filter records. No filter count is written, so a
// caller has to pass exactly five, one for each kind in order.
RecordBytes PackRecord(int flags, const std::string& name, const std::vector<RecordBytes>& filters) {
  RecordBytes r;
  r.Put<int>(0).Put<int>(flags).Text(name);
  for (const RecordBytes& filter : filters) r.Append(filter);
  return r;
}

TEST(SelectFilter, Records) {
  // Stands for kinds 1 and 3, which hold no strings here; the kind passed has no effect on the
  // bytes.
  const RecordBytes empty = FilterRecord(0, {});
  const RecordBytes pack = PackRecord(20, "Levels", {FilterRecord(0, {"17", "18"}), empty, FilterRecord(2, {"H-400"}),
                                                     empty, FilterRecord(4, {"12.5"})});
  RecordBytes whole;
  // The outer record is a schema and the number of packs, followed by the packs themselves.
  whole.Put<int>(0).Put<int>(1).Append(pack);

  CQzSelectFilter stored;
  CQzFilterPack* p = stored.CreateAFilterPack(20);
  p->SetNameOfFilter("Levels");
  p->AddFilter(0, "17");
  p->AddFilter(0, "18");
  p->AddFilter(2, "H-400");
  p->AddFilter(4, "12.5");
  p->GetAFilter(1)->SetKindOfFilter(1);  // a kind without strings is not written
  EXPECT_EQ(qztest::StoreBytes(stored), whole.b);

  // Reading appends after the packs there are, each new pack from flags 0.
  CQzSelectFilter loaded;
  loaded.CreateAFilterPack(1)->SetNameOfFilter("Mine");
  EXPECT_EQ(qztest::LoadWith(whole.b, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  ASSERT_EQ(loaded.GetCountOfFilterPack(), 2);
  EXPECT_EQ(loaded.FindAFilterPack(0L)->GetNameOfFilter(), CString("Mine"));
  const CQzFilterPack* read = loaded.FindAFilterPack(1L);
  EXPECT_EQ(read->GetNameOfFilter(), CString("Levels"));
  EXPECT_EQ(read->GetFilterFlags(), 20);
  EXPECT_EQ(read->GetFilterString(0, 1), CString("18"));
  EXPECT_EQ(read->GetAFilter(1)->GetKindOfFilter(), -1) << "stored without a kind, read back as the constructor's";
  EXPECT_EQ(read->GetAFilter(4)->GetKindOfFilter(), 4);

  // A filter read into one with strings appends; a count of 0 keeps the kind.
  CQzFilter filter;
  filter.AddFilterString("x");
  filter.SetKindOfFilter(3);
  qztest::LoadWith(FilterRecord(3, {"y"}).b, [&](CArchive& ar) { filter.Serialize(ar); });
  EXPECT_EQ(filter.GetSizeOfFilterArray(), 2);
  EXPECT_EQ(filter.GetFilterString(1), CString("y"));
  qztest::LoadWith(empty.b, [&](CArchive& ar) { filter.Serialize(ar); });
  EXPECT_EQ(filter.GetKindOfFilter(), 3);
}

TEST(SelectFilter, DamagedRecordsThrowAndAddNoPack) {
  // A whole pack with five empty filters, used as the undamaged part of the cases below.
  const RecordBytes good = PackRecord(0, "P", std::vector<RecordBytes>(5, FilterRecord(0, {})));
  RecordBytes hugePacks;
  // One good pack follows the impossible count, yet no pack may be added: the count has to be
  // refused before the packs are read.
  hugePacks.Put<int>(0).Put<int>(0x7FFFFFFF).Append(good);
  RecordBytes negativePacks;
  negativePacks.Put<int>(0).Put<int>(-1);
  RecordBytes hugeStrings;
  // One pack whose first filter claims 0x40000000 strings and holds one. The fields are the outer
  // schema and count, the pack's schema, flags and name, then the filter's schema, string count,
  // kind and string.
  hugeStrings.Put<int>(0).Put<int>(1).Put<int>(0).Put<int>(0).Text("P").Put<int>(0).Put<int>(0x40000000).Put<int>(0).Text("a");
  RecordBytes truncated;
  const RecordBytes longer = PackRecord(0, "Q", {FilterRecord(3, {"a long material text"}), FilterRecord(0, {}),
                                                 FilterRecord(0, {}), FilterRecord(0, {}), FilterRecord(0, {})});
  truncated.Put<int>(0).Put<int>(2).Append(good).Append(longer);
  // An empty filter record is 8 bytes long, so this leaves 1 of the 4 count bytes of the last
  // filter. Everything else in the second pack reads well, and the pack must still not be added.
  truncated.b.resize(truncated.b.size() - 3);
  struct Case {
    const char* what;
    const RecordBytes& bytes;
    int packs;
  } cases[] = {
      {"a pack count beyond the data", hugePacks, 0},
      {"a negative pack count", negativePacks, 0},
      {"a string count beyond the data", hugeStrings, 0},
      {"the second pack cut short", truncated, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CQzSelectFilter f;
    EXPECT_NE(qztest::CatchException<CArchiveException>(
                  [&] { qztest::LoadWith(c.bytes.b, [&](CArchive& ar) { f.Serialize(ar); }); }),
              nullptr);
    EXPECT_EQ(f.GetCountOfFilterPack(), c.packs) << "only whole packs are added";
  }
}

// A model of members with the H section at given heights, sections and materials.
struct FilterModel {
  FilterModel() {
    section.SetName(0, "H-400");
    other.SetName(0, "H-300");
    // Centred H 0.4 deep: bottom z - 0.2, top z + 0.2.
    const struct {
      double z;
      CQzSection* s;
      const char* material;
      LONG shape;
    } rows[] = {
        {12.7, &section, "SS400", 5}, {12.295, &other, "SS400", 3}, {12.32, &other, "SM490", 3},
        {11.79, &other, "SS400", 1},  {12.8, &other, "SS400", 1},   {12.5, &other, "SS400", 1},
    };
    // Each member lies level at its height z, so its bottom and top differ only by the depth of
    // the section.
    for (const auto& r : rows) {
      auto* e = new CQzEttElement(&m);
      qztest::Place(*e, CVector(0, 0, r.z), CVector(5, 0, r.z), r.s);
      e->SetAttrMaterial(r.material);
      e->m_nShapeType = r.shape;
      m.AddElement(-1, e);
      members.push_back(e);
    }
  }
  // The members that passed, by position in members.
  std::set<int> Passed() const {
    std::set<int> out;
    for (size_t i = 0; i < members.size(); ++i) {
      void* value = nullptr;
      // The model records a pass twice, in m_mapFilter under the entity's handle and in the
      // entity's own m_bFilterPass; the two have to agree for each member.
      const bool listed = m.m_mapFilter.Lookup(qz::HandleKey(members[i]->m_nHandle), value) != FALSE;
      EXPECT_EQ(listed, members[i]->m_bFilterPass != FALSE);
      if (listed) out.insert(static_cast<int>(i));
    }
    return out;
  }
  CQzEttManage m{0, 0};
  qztest::HShape shapeA;
  qztest::HShape shapeB;
  // These two refer into the shapes above, so the shapes have to stay declared before them:
  // members are initialised in the order of their declaration.
  CQzSection& section = shapeA.section;
  CQzSection& other = shapeB.section;
  std::vector<CQzEttElement*> members;
};

TEST(ModelFilter, PacksSelectTheUnionOfTheirStrings) {
  FilterModel f;
  // The cases below rest on these derived heights: 12.7 - 0.2 = 12.5 and 12.295 + 0.2 = 12.495.
  ASSERT_NEAR(f.members[0]->GetElevationBottom(), 12.5, 1e-9);
  ASSERT_NEAR(f.members[1]->GetElevationTop(), 12.495, 1e-9);
  struct Case {
    const char* what;
    // Pairs of filter kind and string, added to one pack in this order. "HANDLES" is replaced in
    // the loop, since the handles are known only at run time.
    std::vector<std::pair<LONG, std::string>> strings;
    // Positions in FilterModel::members. For "12.5" member 0 passes with its bottom at 12.5 and
    // member 1 with its top at 12.495, 0.005 away. Member 2 fails with its top at 12.52, and
    // member 5 fails although it spans 12.5, because only the two ends are compared. With a
    // tolerance of 0.5, member 3 fails with its top at 11.99, just below 12.0.
    std::set<int> passed;
  } cases[] = {
      // Tops and bottoms: 12.5/12.9, 12.095/12.495, 12.12/12.52, 11.59/11.99, 12.6/13.0, 12.3/12.7.
      {"12.5: within 0.01", {{4, "12.5"}}, {0, 1}},
      {"12.5 and 0.5: 12.0 to 13.0 inclusive", {{4, "12.5,0.5"}}, {0, 1, 2, 4, 5}},
      {"section or material", {{2, "H-400"}, {3, "SM490"}}, {0, 2}},
      {"classification", {{1, "3"}}, {1, 2}},
      {"handles", {{0, "HANDLES"}}, {3, 5}},
      {"a value equal to a list text switches the kind", {{3, "QZ_FLTR_SECTION"}, {3, "H-400"}}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.m.m_SelectFilter.RemoveAllFilterPacks();
    CQzFilterPack* pack = f.m.m_SelectFilter.CreateAFilterPack(0);
    for (const auto& [kind, s] : c.strings) {
      CString value = s.c_str();
      // Spaces around a handle do not matter, and the entries that name no member add nothing to
      // the result.
      if (s == "HANDLES") value.Format("%u, 12345, x ,%u", f.members[3]->m_nHandle, f.members[5]->m_nHandle);
      // In the last case both strings are added under kind 3, but the flat list then reads
      // QZ_FLTR_MATERIAL, QZ_FLTR_SECTION, H-400. The second entry is taken for a heading, so
      // H-400 is compared with sections and not with materials.
      pack->AddFilter(kind, value);
    }
    f.m.m_SelectFilter.SetIndexOfCurSelectedFilterPack(1);
    EXPECT_TRUE(f.m.IsFilterUsed());
    // The same model runs through all the cases, so each run also has to replace the pass flags
    // and the filter set that the previous one left.
    f.m.DoFilteringForAllElements();
    EXPECT_EQ(f.Passed(), c.passed);
    for (CQzEttElement* e : f.members) EXPECT_EQ(e->GetTrans(), 1.0) << "failing entities stay opaque";
  }
  // Only the flags are reset. The last case passed member 0 alone, which is the one entry still in
  // the map.
  f.m.ApplyNoFilterToAllEntities();
  for (CQzEttElement* e : f.members) EXPECT_TRUE(e->m_bFilterPass);
  EXPECT_EQ(f.m.m_mapFilter.GetCount(), 1) << "the filter set stays";
}

TEST(ModelFilter, Messages) {
  FilterModel f;
  qz::MessageBoxScript boxes;
  EXPECT_FALSE(f.m.IsFilterUsed());
  // Without a current pack this reports the missing package; the second call, with a pack that has
  // no strings, reports the missing filter. Neither touches the members.
  f.m.DoFilteringForAllElements();
  f.m.m_SelectFilter.CreateAFilterPack(0);
  f.m.m_SelectFilter.SetIndexOfCurSelectedFilterPack(1);
  f.m.DoFilteringForAllElements();
  for (CQzEttElement* e : f.members) EXPECT_TRUE(e->m_bFilterPass) << "entities unchanged";
  f.m.InsertEttPtrToFilterMapIfFiltered(4, nullptr, "1");
  f.m.InsertEttPtrToFilterMapIfFiltered(4, f.members[0], "  ");
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Filter package not found!", "Filter not found!",
                                                      "Error! pEle is NULL in CQzEttManage::InsertEttPtrToFilterMapIfFiltered()",
                                                      "There is no elevation specified!"}));
  EXPECT_EQ(f.m.m_mapFilter.GetCount(), 0);

  // A blank elevation string: the box once for each entity tested.
  f.m.m_SelectFilter.FindAFilterPack(0L)->AddFilter(4, " ");
  f.m.DoFilteringForAllElements();
  // The 4 boxes from above plus one for each of the 6 members give 10. The blank string passes no
  // member.
  EXPECT_EQ(boxes.Texts().size(), 4 + f.members.size());
  EXPECT_TRUE(f.Passed().empty());
}

TEST(ModelFilter, DeletedEntityLeavesTheFilterSet) {
  FilterModel f;
  CQzFilterPack* pack = f.m.m_SelectFilter.CreateAFilterPack(0);
  pack->AddFilter(3, "SS400");
  f.m.m_SelectFilter.SetIndexOfCurSelectedFilterPack(1);
  f.m.DoFilteringForAllElements();
  // All members but the one at position 2, which is SM490, have this material.
  ASSERT_EQ(f.m.m_mapFilter.GetCount(), 5);
  // Deleting has to take the entity out of m_mapFilter as well, or the set would go on listing an
  // entity that the model no longer has.
  f.m.DeleteEtt(f.members[0], 0, 0, 1);
  EXPECT_EQ(f.m.m_mapFilter.GetCount(), 4);
}

}  // namespace
