// The optimiser's clash checks: the box test of H members, the whole-model
// check of merged members with its report, the selection check, the plate
// collision grades and the fire-proofing pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/component/QzOptimizing.h"
#include "frame/entity/FireProofing.h"
#include "frame/entity/JqFrameModule.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/DoubleArray.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/karto/solid/ObVector3d.h"
#include "support/MemberSections.h"
#include "support/ProgressRecorder.h"

namespace {

using qztest::HShape;

// The model takes the raw pointer here and the tests never delete it themselves; a member that has
// to go leaves through DeleteEtt. The section is placed before AddEtt, so the member is complete
// when the model gets it.
CQzEttElement* HMember(CQzEttManage& m, LONG index, CVector a, CVector b, CQzSection* section) {
  auto* e = new CQzEttElement(index, a, b);
  qztest::Place(*e, a, b, section);
  m.AddEtt(e, 0, 0);
  return e;
}

TEST(OptimizingCrash, BoxesOfHMembers) {
  CQzEttManage m(0, 0);
  HShape h;
  CQzSection channel;
  qztest::SetSection(channel, SECTION_C1, 0.3, 0.1, 0.01, 0.01);
  CQzOptimizing& o = *m.m_pOptimizing;
  // Fixed partner of each pair below: it runs along X from 0 to 5, and the second member is moved
  // around it.
  CQzEttElement* a = HMember(m, 1, {0, 0, 0}, {5, 0, 0}, &h.section);
  struct Case {
    const char* what;
    CVector s, e;
    CQzSection* section;
    int crashed;
  } cases[] = {
      {"in line, meeting at the end", {5, 0, 0}, {10, 0, 0}, &h.section, 0},
      {"at a corner, meeting at the end", {5, 0, 0}, {5, 5, 0}, &h.section, 0},
      {"overlapping ends by less than the depth", {4.7, 0, 0}, {10, 0, 0}, &h.section, 0},
      {"crossing through the web", {2.5, -3, 0}, {2.5, 3, 0}, &h.section, 1},
      {"crossing above, one top flange on the other bottom flange: other boxes", {2.5, -3, 0.4}, {2.5, 3, 0.4},
       &h.section, 0},
      {"crossing 0.03 above: the webs still meet", {2.5, -3, 0.03}, {2.5, 3, 0.03}, &h.section, 1},
      {"crossing well above", {2.5, -3, 0.45}, {2.5, 3, 0.45}, &h.section, 0},
      {"side by side, flange edges touching", {0, 0.2, 0}, {5, 0.2, 0}, &h.section, 1},
      {"side by side, 0.001 apart", {0, 0.201, 0}, {5, 0.201, 0}, &h.section, 0},
      {"a channel crossing", {2.5, -3, 0}, {2.5, 3, 0}, &channel, 0},
  };
  // Side by side, the flanges touch at a y offset of 0.2 and that contact counts as a clash, while
  // 0.201 leaves a gap of 0.001 and does not. Members meeting end to end, or overlapping by 0.3 at
  // their ends (4.7 against 5), must not be reported, since that is how normal connections look.
  for (const Case& k : cases) {
    CQzEttElement* b = HMember(m, 2, k.s, k.e, k.section);
    EXPECT_EQ(o.IsCrashed(a, b), k.crashed) << k.what;
    // The result must not depend on which member is passed first, so each row is asked both ways.
    EXPECT_EQ(o.IsCrashed(b, a), k.crashed) << k.what << ", the other way";
    // Taking b out of the model again lets the next row use index 2 and keeps earlier rows from
    // piling up.
    m.DeleteEtt(b, 1, 0, 1);
  }
  // Same line as the row crossing through the web, which gives 1, so the 0 expected here can come
  // only from the missing section. This member lives on the stack and is not added to the model.
  CQzEttElement bare(3, CVector(2.5, -3, 0), CVector(2.5, 3, 0));
  EXPECT_EQ(o.IsCrashed(a, &bare), 0) << "no section";
}

TEST(OptimizingCrash, WholeModelCheckOfMergedMembers) {
  CQzEttManage m(0, 0);
  HShape h;
  CQzOptimizing& o = *m.m_pOptimizing;
  // M is made of two sub-members meeting at (5, 0, 0); R crosses there.
  CQzEttElement* merged = HMember(m, 1, {0, 0, 0}, {10, 0, 0}, &h.section);
  // The sub-members cover x from 0 to 5 and from 5 to 10. They get index 0 and are attached to the
  // merged member instead of being added to the model.
  for (double x : {0.0, 5.0}) {
    auto* sub = new CQzEttElement(0, CVector(x, 0, 0), CVector(x + 5, 0, 0));
    qztest::Place(*sub, CVector(x, 0, 0), CVector(x + 5, 0, 0), &h.section);
    merged->AddMergedElement(sub, TRUE);
  }
  // R passes through (5, 0, 0), where one sub-member ends and the other starts, so it can be found
  // from both of them and still has to be listed once.
  CQzEttElement* r = HMember(m, 2, {5, -5, 0}, {5, 5, 0}, &h.section);
  // R2 crosses R but neither holds merged sub-members, and it does not
  // reach an end of M's sub-members.
  CQzEttElement* r2 = HMember(m, 3, {3, 3, 0}, {7, 3, 0}, &h.section);
  r2->m_bElementCrash = 1;  // cleared first

  CQzOptimizing::CElementArray toCheck;
  o.GetElementsToCrashCkeck(merged, toCheck);
  std::vector<CQzEttElement*> got;
  for (INT_PTR i = 0; i < toCheck.GetSize(); ++i) got.push_back(toCheck.GetAt(i));
  EXPECT_EQ(std::count(got.begin(), got.end(), merged), 1) << "repeats removed";
  EXPECT_EQ(std::count(got.begin(), got.end(), r), 1);
  EXPECT_EQ(std::count(got.begin(), got.end(), r2), 0);

  CStringArray report;
  // A line put in beforehand shows that the check appends to the caller's report and does not
  // empty it.
  report.Add("kept");
  o.FindCrashedElement(report);
  std::vector<std::string> lines;
  for (INT_PTR i = 0; i < report.GetSize(); ++i) lines.emplace_back(report.GetAt(i));
  // One line for the pair: having reported Elm1 - Elm2, the check must not report Elm2 - Elm1 as
  // well.
  EXPECT_EQ(lines, (std::vector<std::string>{"kept", "\r\nStart Clash check\r\n", "Find Clashed [Elm1 - Elm2]\r\n",
                                             "End Clash check\r\n"}));
  EXPECT_EQ(merged->m_bElementCrash, 1);
  EXPECT_EQ(r->m_bElementCrash, 1);
  EXPECT_EQ(r2->m_bElementCrash, 0);
}

using Report = qztest::ProgressReport;
using RecordingWnd = qztest::ProgressRecordingWnd;

TEST(OptimizingCrash, SelectionCheckReportsEachPairOnce) {
  RecordingWnd main;
  CWinApp app;
  // Progress messages go to the application's main window, so a recording window in its place lets
  // the test read their texts and values.
  app.m_pMainWnd = &main;
  {
    CQzEttManage m(0, 0);
    HShape h;
    CQzEttElement* e = HMember(m, 1, {0, 0, 0}, {10, 0, 0}, &h.section);
    CQzEttElement* f = HMember(m, 2, {5, -5, 0}, {5, 5, 0}, &h.section);
    CQzEttElement* g = HMember(m, 3, {0, 20, 0}, {10, 20, 0}, &h.section);
    CQzOptimizing::CCrashPairArray pairs;
    CDoubleArray values;
    m.m_pOptimizing->FindCrashedMembersOnSelection(pairs, values, 0.01);
    EXPECT_TRUE(pairs.empty()) << "an empty selection";
    EXPECT_EQ(values.GetSize(), 0);
    EXPECT_EQ(main.got, (std::vector<Report>{{"Start Clash check..", 0}})) << "no progress steps";

    // The selection map uses the entity pointer as both key and value, which is why the loop below
    // can read the members from the values.
    for (CQzEttElement* x : {e, f, g}) m.m_mapSelection.SetAt(x, x);
    std::vector<CQzEntityObj*> order;
    // The map's iteration order is not fixed by the order of insertion. The test reads it back and
    // takes whichever of e and f comes first as the expected first of the pair, instead of
    // assuming it is e.
    for (auto [key, value] : qz::Entries(m.m_mapSelection)) order.push_back(static_cast<CQzEntityObj*>(value));
    CQzEntityObj* first = nullptr;
    CQzEntityObj* second = nullptr;
    for (CQzEntityObj* x : order) {
      if (x == g) continue;
      (first == nullptr ? first : second) = x;
    }
    g->m_bCrash = TRUE;  // cleared first
    // Drops the message of the empty run, so the texts compared below belong to the second run
    // alone.
    main.got.clear();
    m.m_pOptimizing->FindCrashedMembersOnSelection(pairs, values, 0.01);
    ASSERT_EQ(pairs.size(), 1u) << "the second of the pair is flagged and skipped";
    EXPECT_EQ(pairs[0].first, first);
    EXPECT_EQ(pairs[0].second, second);
    ASSERT_EQ(values.GetSize(), 1);
    EXPECT_EQ(*static_cast<double*>(values.GetAt(0)), 0.0) << "the segments cross";
    EXPECT_TRUE(e->m_bCrash && f->m_bCrash);
    EXPECT_FALSE(g->m_bCrash);
    std::vector<std::string> texts;
    for (const Report& r : main.got) texts.push_back(r.text);
    // Three members are selected but two check texts appear. With the order e, f, g, member e is
    // checked and flags f, f is skipped, and g becomes number 2; the same two texts are expected
    // for any other order.
    EXPECT_EQ(texts, (std::vector<std::string>{"Start Clash check..", "Check Clashed Member 1", "Check Clashed Member 2"}));
  }
  // The recorder is detached while it still exists, after the model in the inner block has been
  // destroyed.
  app.m_pMainWnd = nullptr;
}

// An outline object of the box from lo to hi, as the optimiser makes it
// from a plate.
std::unique_ptr<CObVector3d> BoxObject(CQzOptimizing& o, CVector lo, CVector hi) {
  CQzEttPlate plate;
  // Corners run (lo, lo), (hi, lo), (hi, hi), (lo, hi) in plan. Both outlines use this order, so
  // point i of the top lies straight above point i of the bottom, and index 2 is the corner with
  // both high values.
  const double xs[4] = {lo.x, hi.x, hi.x, lo.x};
  const double ys[4] = {lo.y, lo.y, hi.y, hi.y};
  for (int i = 0; i < 4; ++i) {
    plate.GetTopArray().Add(CVector(xs[i], ys[i], hi.z));
    plate.GetBottomArray().Add(CVector(xs[i], ys[i], lo.z));
  }
  // The caller owns the object. The local plate is gone by the time a test reads the outlines, so
  // the object has to hold them itself.
  return std::unique_ptr<CObVector3d>(o.CreateObVector3d(&plate));
}

TEST(OptimizingCrash, PlateCollisionGrades) {
  CQzEttManage m(0, 0);
  CQzOptimizing& o = *m.m_pOptimizing;
  auto a = BoxObject(o, {0, 0, 0}, {1, 1, 1});
  EXPECT_EQ(a->GetParent(), nullptr);
  EXPECT_EQ(a->GetsLayer(), "");
  EXPECT_EQ(a->GetLucid(), 0);
  EXPECT_EQ(a->GetValue(), 2);
  ASSERT_EQ(a->m_arrPoint1.GetSize(), 4);
  EXPECT_TRUE(a->m_arrPoint1.GetAt(2) == CVector(1, 1, 1)) << "the top outline first";
  EXPECT_TRUE(a->m_arrPoint2.GetAt(2) == CVector(1, 1, 0));
  struct Case {
    const char* what;
    CVector lo, hi;
    double tolerance;
    long grade;
  } cases[] = {
      {"0.5 apart", {1.5, 0, 0}, {2, 1, 1}, 0.0, 0},
      {"touching, tolerance 0", {1, 0, 0}, {2, 1, 1}, 0.0, 2},
      {"inside", {0.2, 0.2, 0.2}, {0.4, 0.4, 0.4}, 0.0, 2},
      {"0.005 apart, tolerance 0.01", {1.005, 0, 0}, {2, 1, 1}, 0.01, 1},
      {"0.005 apart, tolerance 0.001", {1.005, 0, 0}, {2, 1, 1}, 0.001, 0},
  };
  // Grade 2 means touching or overlapping, 1 means apart but within the tolerance, 0 means further
  // away. For the box starting at x = 1.005 the gap is 1.005 - 1 = 0.005: a tolerance of 0.01
  // gives 1 and 0.001 gives 0. Contact is grade 2 even with tolerance 0.
  for (const Case& k : cases) {
    auto b = BoxObject(o, k.lo, k.hi);
    double distance = -1;
    EXPECT_EQ(o.IsOverlapPlate(a.get(), b.get(), k.tolerance, distance), k.grade) << k.what;
    double value = 42;
    // The yes or no form folds grades 1 and 2 into 1, so a near miss within the tolerance is a
    // collision too.
    EXPECT_EQ(o.IsCollisionPlate(a.get(), b.get(), k.tolerance, value), k.grade != 0 ? 1 : 0) << k.what;
    EXPECT_EQ(value, 42) << "the value is not changed";
  }
  // The plate form; a plate whose outlines make no solid meets nothing.
  CQzEttPlate p1, p2, flat;
  // The three points make a triangle. p1 fills z from 0 to 1, p2 is the same prism moved 0.5 along
  // X so the two overlap, and flat has its top and bottom outlines both at z = 0.5, which leaves
  // it no thickness.
  for (CVector v : {CVector(0, 0, 1), CVector(1, 0, 1), CVector(1, 1, 1)}) {
    p1.GetTopArray().Add(v);
    p1.GetBottomArray().Add(v - CVector(0, 0, 1));
    p2.GetTopArray().Add(v + CVector(0.5, 0, 0));
    p2.GetBottomArray().Add(v + CVector(0.5, 0, -1));
    flat.GetTopArray().Add(v - CVector(0, 0, 0.5));
    flat.GetBottomArray().Add(v - CVector(0, 0, 0.5));
  }
  double value = 0;
  EXPECT_EQ(o.IsCollisionPlate(&p1, &p2, 0.0, value), 1);
  // The flat plate lies at mid-height within p1 and the tolerance is as large as 1.0, so distance
  // cannot explain the 0; the missing solid does.
  EXPECT_EQ(o.IsCollisionPlate(&p1, &flat, 1.0, value), 0);
  EXPECT_EQ(o.CreateObVector3d(nullptr), nullptr);
}

TEST(OptimizingCrash, FireProofingOfLevelMembers) {
  CQzEttManage m(0, 0);
  HShape h;
  struct Case {
    int code;
    bool level;
    int after;
  } cases[] = {{0, true, 0}, {1, true, 2}, {2, true, 2}, {3, true, 4}, {4, true, 4}, {5, true, 5},
               {15, true, 15}, {1, false, 1}, {3, false, 3}};
  std::vector<CQzEttElement*> members;
  LONG index = 1;
  // Codes 1 and 3 on level members become 2 and 4; the other listed codes stay, and so do 1 and 3
  // on vertical members. Level members run along X, the others along Z.
  for (const Case& k : cases) {
    CQzEttElement* e = HMember(m, index++, {0, 0, 0}, k.level ? CVector(5, 0, 0) : CVector(0, 0, 5), &h.section);
    e->m_pFireProofing = new CFireProofing;
    // The type takes four bits, with 15 as the highest row. The setback mode is filled with 3 next
    // to it, so a write that spilled over into it would show.
    e->m_pFireProofing->m_nType = static_cast<WORD>(k.code) & 0xF;
    e->m_pFireProofing->m_nSetbackMode = 3;
    members.push_back(e);
  }
  // Counted after the members are added, so records made by the setup cannot hide one made by the
  // pass.
  const INT_PTR history = m.m_arrHistory.GetSize();
  CStringArray unused;
  m.m_pOptimizing->ModifyFireProofing(unused);
  for (size_t i = 0; i < members.size(); ++i) {
    EXPECT_EQ(members[i]->m_pFireProofing->m_nType, cases[i].after) << cases[i].code << " level " << cases[i].level;
    EXPECT_EQ(members[i]->m_pFireProofing->m_nSetbackMode, 3) << "the other bits stay";
  }
  // members[1] is the level member whose code goes from 1 to 2, so its outlines must follow the
  // new type.
  EXPECT_GT(members[1]->GetSectionFPVertexArr(TRUE).GetSize(), 0) << "outlines rebuilt";
  EXPECT_EQ(m.m_arrHistory.GetSize(), history) << "no undo record";
}

}  // namespace
