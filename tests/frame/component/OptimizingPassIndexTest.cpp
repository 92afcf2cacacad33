// Every automatic pass leaves the same model, the same undo records and the
// same progress reports whether its look-ups answer from the query index or
// walk the model: two copies of a generated frame (stacked columns on
// supports, girders and beams on girder spans, posts standing on and
// hanging from beams, vertical and horizontal braces), one run with the
// walks only.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/OptimizingQuery.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/manager/QzProgressBar.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "support/HistoryReplay.h"

namespace {

// A real window to act as the application's main window. It keeps the progress texts with their
// LPARAM in order of arrival, so two runs can be compared report by report.
class ProgressWnd : public CWnd {
 public:
  // A constructor cannot return early through ASSERT_TRUE, so a failed Create is recorded as a
  // test failure and construction goes on.
  ProgressWnd() { EXPECT_TRUE(Create("Frame", "", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}, nullptr, 0)); }
  std::vector<std::pair<std::string, LPARAM>> got;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_REGMSG_SETPROGRESSBAR) {
      const char* text = reinterpret_cast<const char*>(wParam);
      // The text is copied into a std::string at once, so the record does not depend on the
      // sender's buffer. A message with a null text is answered but leaves no record.
      if (text != nullptr) got.emplace_back(text, lParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Nothing in here is random: two calls add the same joints and members in the same order, and the
// comparison of two runs by member number rests on that.
void Fill(CQzEttManage& m) {
  CQzSection* column = m.AddSection("H-400", SECTION_HB, 0.2, 0.4, 0.02, 0.01);
  CQzSection* beam = m.AddSection("H-300", SECTION_HB, 0.15, 0.3, 0.02, 0.01);
  CQzSection* bar = m.AddSection("FB-100", SECTION_RT, 0.1, 0.3, 0, 0);
  CQzSection* brace = m.AddSection("L-100", SECTION_L1, 0.1, 0.1, 0.01, 0.01);
  auto node = [&](double x, double y, double z) {
    auto* j = new CQzEttJoint(-1, CVector(x, y, z));
    m.AddEtt(j, 0, 0);
    return j;
  };
  auto member = [&](CQzEttJoint* a, CQzEttJoint* b, CQzSection* s, double beta = 0.0) {
    auto* e = new CQzEttElement(-1, a, b);
    m.AddEtt(e, 0, 0);
    e->SetSection(s, 0);
    e->SetBetaAngle(beta);
  };
  // A grid of 4 by 4 column lines with nodes at levels 0 to 3, so x and y run from 0 to 18 and z
  // from 0 to 12.
  constexpr int kSide = 4;
  constexpr int kLevels = 3;
  CQzEttJoint* at[kLevels + 1][kSide][kSide];
  for (int l = 0; l <= kLevels; ++l)
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        at[l][y][x] = node(6.0 * x, 6.0 * y, 4.0 * l);
        // Some column feet stay without a support: x=1, y=1 gives 2 and is left out, as are the
        // other places where x + y is 2 or 5. That makes 11 supported feet of 16.
        if (l == 0 && (x + y) % 3 != 2) at[l][y][x]->SetSupportType(1, "");
      }
  const double betas[] = {0.0, 90.0, 180.0, 270.0, 45.0};
  // Runs on through the x girders and the infill beams, 12 + 9 = 21 a level. As 21 % 5 is 1, level
  // 1 starts at 0 degrees, level 2 at 90 and level 3 at 180, so a given place gets another angle
  // on each level.
  int k = 0;
  for (int l = 1; l <= kLevels; ++l) {
    const double z = 4.0 * l;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        // On the line x == 3 the middle storey has the flat bar, so the section changes along the
        // column stack: H-400, FB-100, H-400.
        member(at[l - 1][y][x], at[l][y][x], l == 2 && x == 3 ? bar : column);
        if (x + 1 < kSide) member(at[l][y][x], at[l][y][x + 1], beam, betas[k++ % 5]);
        if (y + 1 < kSide) member(at[l][y][x], at[l][y + 1][x], l == 2 && x == 3 ? bar : beam);
        if (x + 1 < kSide && y + 1 < kSide) {
          // These ends lie at the middle of the x girders, which have no joint there. The b of one
          // bay and the a of the next bay in y are two joint objects at the same position, so
          // look-ups by joint and by position meet different cases.
          CQzEttJoint* a = node(6.0 * x + 3.0, 6.0 * y, z);
          CQzEttJoint* b = node(6.0 * x + 3.0, 6.0 * y + 6.0, z);
          member(a, b, beam, betas[k++ % 5]);
          // Lies on the beam just added but is not one of its joints, so the post touches the beam
          // by position alone.
          CQzEttJoint* mid = node(6.0 * x + 3.0, 6.0 * y + 3.0, z);
          if ((x + y) % 2 == 0) member(mid, node(6.0 * x + 3.0, 6.0 * y + 3.0, z + 1.5), column);   // standing
          else member(mid, node(6.0 * x + 3.0, 6.0 * y + 3.0, z - 1.5), column);                     // hanging
          // The remainder picks the diagonal: 0 one way, 1 the other, 2 none. Each level gets
          // three bays of each kind.
          if ((x + y + l) % 3 == 0) member(at[l][y][x], at[l][y + 1][x + 1], brace);
          if ((x + y + l) % 3 == 1) member(at[l][y][x + 1], at[l][y + 1][x], brace);
        }
        if (y == 0 && x + 1 < kSide) member(at[l - 1][y][x], at[l][y][x + 1], brace);
      }
  }
  // Classification belongs to the filling, which runs outside the walks-only switch, so both runs
  // start their pass from a model prepared in the same way.
  m.m_pOptimizing->SetElementTypeTotal();
}

// What a pass may change: per member number its joints, cutbacks, cut
// planes and cardinal point, the sub-members; the history; the reports.
struct State {
  std::map<LONG, std::string> members;
  std::vector<std::tuple<LONG, LONG, double, LONG>> history;
  std::vector<std::pair<std::string, LPARAM>> reports;
  bool operator==(const State& o) const {
    return members == o.members && history == o.history && reports == o.reports;
  }
};

// Runs one pass on a fresh window, application and model, and returns what it left behind. With
// walksOnly the switch lives just as long as the pass.
State RunPass(bool walksOnly, const std::function<void(CQzEttManage&)>& pass) {
  ProgressWnd wnd;
  CWinApp app;
  app.m_pMainWnd = &wnd;
  State s;
  {
    CQzEttManage m(0, 0);
    Fill(m);
    // Drops whatever the filling reported; the history size taken next does the same for its undo
    // records.
    wnd.got.clear();
    const INT_PTR before = m.m_arrHistory.GetSize();
    if (walksOnly) {
      qz::OptimizingQueryWalksOnly walks;
      pass(m);
    } else {
      pass(m);
    }
    for (auto [key, value] : qz::Entries(m.m_mapEttType[ENT_ELEMENT])) {
      auto* e = static_cast<CQzEttElement*>(value);
      CString text;
      const CVector c0 = e->GetOvCutback(TRUE), c1 = e->GetOvCutback(FALSE);
      text.Format("%ld %ld %.12g %.12g %.6f %.6f %.6f %.6f %.6f %.6f %ld %d", e->GetIndexJointStt(),
                  e->GetIndexJointEnd(), e->GetLengthCutback(TRUE), e->GetLengthCutback(FALSE), c0.x, c0.y, c0.z, c1.x,
                  c1.y, c1.z, e->GetCardinalPoint(), e->GetMergedElementSize());
      // The sub-members are written in their list order, so the same set in another order counts
      // as a difference.
      for (int i = 0; i < e->GetMergedElementSize(); ++i) {
        CString sub;
        sub.Format(" %ld", e->GetMergedElement(i)->m_nIndex);
        text += sub;
      }
      s.members[e->m_nIndex] = static_cast<LPCTSTR>(text);
    }
    for (INT_PTR i = before; i < m.m_arrHistory.GetSize(); ++i) {
      const CQzHistory* r = qztest::HistoryRecord(m, static_cast<LONG>(i));
      s.history.emplace_back(r->m_nAction, static_cast<LONG>(r->m_nHandle), r->m_dValue, r->m_nValue);
    }
  }
  // Read after the model's block has closed, so reports sent while the model is destroyed are
  // included.
  s.reports = wnd.got;
  app.m_pMainWnd = nullptr;
  return s;
}

TEST(OptimizingPassIndex, EveryPassTheSameWithAndWithoutTheIndex) {
  struct Pass {
    const char* name;
    std::function<void(CQzEttManage&)> run;
  } passes[] = {
      {"cutbacks", [](CQzEttManage& m) { m.m_pOptimizing->SetCutbackAuto(); }},
      {"top of steel", [](CQzEttManage& m) { m.m_pOptimizing->SetTOSAuto(); }},
      {"end tabs", [](CQzEttManage& m) { m.m_pOptimizing->SetEndTabDist(); }},
      {"section runs", [](CQzEttManage& m) { m.m_pOptimizing->MergeSectionAuto(0); }},
      {"imported members",
       [](CQzEttManage& m) {
         // Members of another model: one end shared and the other moved,
         // or beside the same line; the host keeps a scope open.
         CQzEttManage other(0, 0);
         CQzSection* s = other.AddSection("H-300", SECTION_HB, 0.15, 0.3, 0.02, 0.01);
         std::vector<CQzEttElement*> imported;
         int i = 0;
         for (auto [key, value] : qz::Entries(m.m_mapEttType[ENT_ELEMENT])) {
           auto* e = static_cast<CQzEttElement*>(value);
           // Takes every third member. The sixth (i even) keeps its start and has its end moved by
           // (0.3, 0.2, 0); the third (i odd) is shifted at both ends.
           if (++i % 3 != 0) continue;
           const CVector a = e->GetPosStt(FALSE, FALSE), b = e->GetPosEnd(FALSE, FALSE);
           auto* copy = i % 2 == 0 ? new CQzEttElement(i, a, b + CVector(0.3, 0.2, 0))
                                   : new CQzEttElement(i, a + CVector(0.4, 0.3, 0.2), b + CVector(0.4, 0.3, 0.2));
           other.AddEtt(copy, 0, 0);
           copy->SetSection(s, 0);
           imported.push_back(copy);
         }
         // Opened after the other model was declared, so it closes before that model and its
         // members go.
         qz::OptimizingQueryScope scope(m);
         for (CQzEttElement* e : imported) {
           m.m_pOptimizing->GetWillBeMoveElementAtManage(e);
           if (CQzEttElement* took = m.m_pOptimizing->SetMoveDataToElementAtManage(e))
             took->SetLengthCutback(TRUE, e->m_nIndex, 1);  // so that the history shows who took it
         }
       }},
      {"bracing records",
       [](CQzEttManage& m) {
         // The records and groups become cutbacks, so that they show in the state.
         for (int horizontal : {0, 1}) {
           CVectorArray records;
           m.m_pOptimizing->SetBracingMainSubElm(records, horizontal, 0);
           std::vector<CVectorArray> groups;
           m.m_pOptimizing->MakeBracingData_TypeToBeam(records, groups, 0);
           double n = 0.0;
           for (const CVectorArray& g : groups)
             for (INT_PTR i = 0; i < g.GetSize(); ++i) {
               CQzEttElement* brace = m.GetElement(static_cast<LONG>(g.GetAt(i).y));
               // Counts entries across the groups, also those without a member, so the value shows
               // the place in the whole list: the second entry with x = 1 and z = 3 gives 2001.3.
               n += 1.0;
               if (brace != nullptr) brace->SetLengthCutback(TRUE, n * 1000 + g.GetAt(i).x + g.GetAt(i).z / 10, 1);
             }
         }
       }},
  };
  for (const Pass& p : passes) {
    const State indexed = RunPass(false, p.run);
    const State walked = RunPass(true, p.run);
    // Two runs that changed nothing would agree trivially, so an empty history fails the test.
    EXPECT_FALSE(indexed.history.empty()) << p.name << ": the pass changes something";
    EXPECT_EQ(indexed.members, walked.members) << p.name;
    EXPECT_EQ(indexed.history, walked.history) << p.name;
    EXPECT_EQ(indexed.reports, walked.reports) << p.name;
  }
}

}  // namespace
