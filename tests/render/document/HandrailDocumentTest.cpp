// A composed handrail in the model document: saved, loaded into a new
// document and saved again, and rebuilt there.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "components/handrail/QzEttCompHandrail.h"
#include "components/style/VrkDataCenter.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "tests/render/document/DocumentFixture.h"
#include "tests/support/AccessFrame.h"

namespace {

using qztest::Bytes;

// Composes a handrail on an access frame, saves its document to bytes, loads those into a second
// document and checks that the copy saves to the same bytes and can be rebuilt there. The helpers
// walk the handrail's entity list, whose entries are handles cast to pointers, and look the
// handles up in the document passed in, so handrail and document must belong together. Both tests
// run in the same order: build, save, load, save again, rebuild. The byte comparison comes before
// the rebuild so that it sees the document just as it was loaded.
std::vector<CQzEttElement*> Posts(CQzManage& model, CQzEttCompHandrail& h) {
  std::vector<CQzEttElement*> out;
  for (POSITION pos = h.GetEntityList().GetHeadPosition(); pos != nullptr;) {
    const auto handle = static_cast<DWORD>(reinterpret_cast<uintptr_t>(h.GetEntityList().GetNext(pos)));
    if (CQzEttElement* m = qz::AsMember(model.GetEtt(handle)))
      if (m->GetEntityMark() == "HANDRAIL/POST") out.push_back(m);
  }
  return out;
}

// Takes the handrail with the highest index of its kind, which is the one these tests build. A
// null object or one of another class comes back as null, so callers assert on the result first.
CQzEttCompHandrail* TheHandrail(CQzManage& model) {
  const LONG last = model.GetMaxIndex(ENT_COMPHANDRAIL);
  return dynamic_cast<CQzEttCompHandrail*>(model.GetObjectByIndex(ENT_COMPHANDRAIL, last));
}

// Start points in the order of the entity list. The rebuild check compares them position by
// position, so it depends on that order as well as on the points.
std::vector<CVector> Bottoms(const std::vector<CQzEttElement*>& posts) {
  std::vector<CVector> out;
  for (CQzEttElement* m : posts) out.push_back(m->GetPosStt(FALSE, FALSE));
  return out;
}

TEST(HandrailDocument, SavedLoadedAndSavedAgainTheBytesAreEqual) {
  CQzManage source(0, 0, 0);
  CVrkDataCenter& dc = *source.GetVrkDataCenter();
  qztest::BuildAccessFrame(source, dc, 0);
  dc.HR_Build_Handrail(0, qztest::AccessRunStart(), qztest::AccessRunEnd(), CVector());
  CQzEttCompHandrail* h = TheHandrail(source);
  ASSERT_NE(h, nullptr);
  const std::vector<CVector> built = Bottoms(Posts(source, *h));
  // An empty list would let the later comparisons pass without comparing a post.
  ASSERT_FALSE(built.empty());
  const Bytes saved = qztest::SaveDocument(source);

  CQzManage loaded(0, 0, 0);
  CVrkDataCenter& dc2 = *loaded.GetVrkDataCenter();
  // Another current list: the names stored as set are kept.
  dc2.AddCurCompSectionData(0, "Post", "L100X100X10");
  EXPECT_EQ(qztest::LoadDocument(loaded, saved), 0u);
  // FirstDifference gives an empty text for equal bytes; otherwise its text shows up in the
  // failure message.
  EXPECT_EQ(qztest::FirstDifference(qztest::SaveDocument(loaded), saved), "");
  EXPECT_EQ(dc2.m_nCurWorkingComponentType, 0);
  EXPECT_EQ(loaded.m_arrSection.GetSize(), source.m_arrSection.GetSize()) << "reading adds no section";
  CQzEttCompHandrail* back = TheHandrail(loaded);
  ASSERT_NE(back, nullptr);
  // The current list above holds L100X100X10, so that name here would mean the load had taken the
  // receiving document's settings over the stored ones.
  EXPECT_EQ(back->m_strSectionName[1], "L50X50X5");
  ASSERT_NE(back->m_pSecPost, nullptr);
  const std::vector<CQzEttElement*> posts = Posts(loaded, *back);
  EXPECT_EQ(Bottoms(posts).size(), built.size());

  // A rebuild there gives the same posts.
  dc2.m_cVrkDefault.SetMyDefault();
  // The defaults are reset and copied into the current info first, and the handrail is made the
  // working component after that. The other way round the defaults would be applied on top of the
  // handrail's own values.
  dc2.CopyVrkDefaultInfoToVrkCurInfo();
  dc2.SetCurWorkingVrkComponent(back, 1);
  dc2.BuildCurVrk(0);
  const std::vector<CVector> rebuilt = Bottoms(Posts(loaded, *back));
  // The loop below indexes both lists by the size of the first, so a shorter second list has to
  // stop the test here.
  ASSERT_EQ(rebuilt.size(), built.size());
  for (size_t i = 0; i < built.size(); ++i) EXPECT_NEAR((rebuilt[i] - built[i]).GetLength(), 0, 1e-12) << i;
}

// Children per mark, and the model points of each mark's children.
std::map<std::string, int> CountsByMark(CQzManage& model, CQzEttCompHandrail& h) {
  std::map<std::string, int> out;
  for (POSITION pos = h.GetEntityList().GetHeadPosition(); pos != nullptr;) {
    const auto handle = static_cast<DWORD>(reinterpret_cast<uintptr_t>(h.GetEntityList().GetNext(pos)));
    // Takes whatever entity the handle finds, so plates and bolts are counted too, while Posts
    // keeps members alone. A handle that finds nothing is skipped, and a mark seen for the first
    // time starts from zero.
    if (CQzEntityObj* e = model.GetEtt(handle)) ++out[std::string(e->GetEntityMark())];
  }
  return out;
}

TEST(HandrailDocument, ConnectionsAndComputedBoltLengthsSurviveSaveAndLoad) {
  CQzManage source(0, 0, 0);
  CVrkDataCenter& dc = *source.GetVrkDataCenter();
  qztest::BuildAccessFrame(source, dc, 0);
  // A reference into the data centre, not a copy: the values set below are the current connection
  // that HR_Build_Handrail reads, so they must be in place before that call.
  _handrail_connection_1& cur = dc.m_stCurHandrailConn1;
  cur.base_plate = {1, 150, 200, 12, CVector()};
  cur.base_plate_bolts_on = 1;
  cur.base_plate_bolt_diameter = 12;
  cur.base_plate_bolt_length = 30;
  // No bolt length is given for this plate, unlike the base plate's 30, because the build computes
  // it.
  cur.bent_plate_1 = {1, 80, 100, 9, CVector()};
  cur.bent_plate_1_bolts_on = 1;
  cur.bent_plate_1_bolt_diameter = 12;
  cur.bent_plate_1_bolt_layout = 1;
  cur.bent_plate_1_holes = {20, 40, 0};
  cur.toe_plate_connection = {1, 100, 200, 6, CVector()};
  cur.toe_plate_holes = {0, 100, 0};
  cur.toe_plate_bolt_diameter = 12;
  dc.HR_Build_Handrail(0, qztest::AccessRunStart(), qztest::AccessRunEnd(), CVector());
  CQzEttCompHandrail* h = TheHandrail(source);
  ASSERT_NE(h, nullptr);
  // The terms are in metres and the length in millimetres, hence the factor 1000. The 9 of the
  // bent plate returns as 0.009, and the fixed terms add up to 12 + 9 + 10 = 31, to which the post
  // section's JW4 is added.
  const double computed = 1000 * (0.012 + 0.009 + h->m_pSecPost->JW4 + 0.01);
  EXPECT_NEAR(h->m_pstHandrailConn1->bent_plate_1_bolt_length, computed, 1e-9);
  const std::map<std::string, int> counts = CountsByMark(source, *h);
  // The lookup with at() throws for a mark that is absent, so a missing kind of child fails the
  // test instead of counting as zero.
  const int posts = counts.at("HANDRAIL/POST");
  EXPECT_EQ(counts.at("HANDRAIL/BASE PLATE"), posts);
  EXPECT_EQ(counts.at("HANDRAIL/BENT PLATE-1"), posts);
  EXPECT_EQ(counts.at("HANDRAIL/TOE PLATE (CONNECTION)"), posts);
  // Two base-plate and two bent-plate bolts at each post; two toe-plate
  // bolts at each post but one at either end.
  EXPECT_EQ(counts.at("HANDRAIL/BOLT"), 2 * posts + 2 * posts + 2 * posts - 2);
  const Bytes saved = qztest::SaveDocument(source);

  CQzManage loaded(0, 0, 0);
  CVrkDataCenter& dc2 = *loaded.GetVrkDataCenter();
  EXPECT_EQ(qztest::LoadDocument(loaded, saved), 0u);
  EXPECT_EQ(qztest::FirstDifference(qztest::SaveDocument(loaded), saved), "");
  CQzEttCompHandrail* back = TheHandrail(loaded);
  ASSERT_NE(back, nullptr);
  // Comparing whole maps also catches a mark that exists on one side alone.
  EXPECT_EQ(CountsByMark(loaded, *back), counts);
  EXPECT_NEAR(back->m_pstHandrailConn1->bent_plate_1_bolt_length, computed, 1e-9);

  // Rebuilt from its own records there: the same children.
  dc2.m_cVrkDefault.SetMyDefault();
  dc2.CopyVrkDefaultInfoToVrkCurInfo();
  dc2.SetCurWorkingVrkComponent(back, 0);
  dc2.BuildCurVrk(0);
  // Children left over from before the rebuild would raise these counts, so equality also shows
  // that the old ones were replaced.
  EXPECT_EQ(CountsByMark(loaded, *back), counts);
  EXPECT_EQ(Bottoms(Posts(loaded, *back)).size(), static_cast<size_t>(posts));
}

}  // namespace
