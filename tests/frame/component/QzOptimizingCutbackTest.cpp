// The automatic cutback passes at nodes and braces, top of steel, end tabs,
// the ordering of vertical members and the post queries, on small frames
// with roles set by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/manager/QzProgressBar.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/VectorArray.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "support/HistoryReplay.h"
#include "support/ProgressRecorder.h"

namespace {

// These numbers are written straight into m_nShapeType, so a test decides the role and no
// classification has to run first. U stands for a member without a role.
enum { U = 0, COL = 1, POST = 2, GIR = 3, CANT = 4, BEAM = 5, VBR = 6, HBR = 7 };

// A fresh model for each test, with nodes and members numbered from 1 by two counters. The model
// is declared before opt and the sections because they are initialised from it; changing that
// order would read a model that is not built yet.
struct CutFrame : ::testing::Test {
  CQzEttJoint* Node(const CVector& at, bool support = false) {
    auto* j = new CQzEttJoint(++nodes, at);
    if (support) j->SetSupportType(1, "");
    model.AddEtt(j, 0, 0);
    return j;
  }
  // The member joins the model before it gets its role and section. A null section leaves it
  // without one, and the 3D section is built after the section is set because it is made from it.
  CQzEttElement* Member(CQzEttJoint* a, CQzEttJoint* b, LONG role, CQzSection* section) {
    auto* e = new CQzEttElement(++members, a, b);
    model.AddEtt(e, 0, 0);
    e->m_nShapeType = role;
    if (section != nullptr) {
      e->SetSection(section, 0);
      e->CreateSection3D();
    }
    return e;
  }
  // Two new nodes are made on every call, so members drawn from the same point with this form do
  // not share a node. C++ leaves the order of the two Node calls open, so a test must not rely on
  // which end gets the lower node number.
  CQzEttElement* Member(const CVector& a, const CVector& b, LONG role, CQzSection* section) {
    return Member(Node(a), Node(b), role, section);
  }
  // (start, end) cutback lengths.
  static std::pair<double, double> Cuts(const CQzEttElement* m) {
    return {m->GetLengthCutback(TRUE), m->GetLengthCutback(FALSE)};
  }
  // Counts records of one action from a given history position on. Taking the history size just
  // before a pass limits the count to what that pass wrote.
  int RecordsSince(INT_PTR from, LONG action) const {
    int n = 0;
    for (INT_PTR i = from; i < model.m_arrHistory.GetSize(); ++i)
      if (qztest::HistoryRecord(model, static_cast<LONG>(i))->m_nAction == action) ++n;
    return n;
  }
  CQzEttManage model{0, 0};
  CQzOptimizing& opt = *model.m_pOptimizing;
  CQzSection* h300 = model.AddSection("H-300", SECTION_HB, 0.3, 0.3, 0.02, 0.01);
  // The sizes are width, then depth: 0.2 wide and 0.4 deep. Half the width is 0.1 and half the
  // depth is 0.2, so an expected cutback tells which of them was used; the 0.3 by 0.3 section
  // above could not.
  CQzSection* h400 = model.AddSection("H-400", SECTION_HB, 0.2, 0.4, 0.02, 0.01);
  LONG nodes = 0;
  LONG members = 0;
};

using Cut = std::pair<double, double>;

// ---------------------------------------------------------------------------
// Joint pass

TEST_F(CutFrame, PostsOnAndUnderABeamSpan) {
  CQzEttElement* beam = Member(CVector(0, 0, 3), CVector(10, 0, 3), BEAM, h400);
  // This node lies on the beam's line but is not one of its end nodes, so the pass must find the
  // beam by position and not through a shared joint.
  CQzEttJoint* onSpan = Node(CVector(5, 0, 3));
  // Drawn from the top down, so its start is the upper end, and the 0.4 expected in the start
  // position is the depth of the beam's section.
  CQzEttElement* hanging = Member(onSpan, Node(CVector(5, 0, 1)), POST, h300);
  CQzEttJoint* onSpan2 = Node(CVector(7, 0, 3));
  CQzEttElement* standing = Member(onSpan2, Node(CVector(7, 0, 5)), POST, h300);
  opt.SetCutbackGeneralAuto();
  EXPECT_EQ(Cuts(hanging), Cut(0.4, 0.0)) << "cut at its upper end by the beam's depth";
  EXPECT_EQ(Cuts(standing), Cut(0.0, 0.0));
  EXPECT_EQ(Cuts(beam), Cut(0.0, 0.0)) << "the beam is not cut against a post on its span";
}

TEST_F(CutFrame, SupportUnderAColumnCutsNothing) {
  CQzEttJoint* support = Node(CVector(0, 0, 0), true);
  CQzEttElement* column = Member(support, Node(CVector(0, 0, 3)), COL, h400);
  CQzEttElement* beam = Member(support, Node(CVector(5, 0, 0)), BEAM, h300);
  // The beam leaves along +X, so the flange must point that way for the half-width expected at the
  // end of this test to be the right one.
  ASSERT_NEAR(column->GetDirectionFlange().x, 1.0, 1e-9);
  opt.SetCutbackGeneralAuto();
  EXPECT_EQ(Cuts(beam), Cut(0.0, 0.0));
  // Nothing but the role changes. With the same support and geometry the beam is now cut, which
  // shows that the support holds back the cut for a column and not for a post.
  column->m_nShapeType = POST;
  opt.SetCutbackGeneralAuto();
  EXPECT_EQ(Cuts(beam), Cut(column->GetWidthSection() / 2.0, 0.0)) << "along the flange: half the width";
}

TEST_F(CutFrame, FlatBarsAndTheWebDirection) {
  CQzSection* bar = model.AddSection("FB-100", SECTION_RT, 0.1, 0.3, 0, 0);
  CQzEttJoint* top = Node(CVector(0, 0, 3));
  CQzEttElement* vertical = Member(Node(CVector(0, 0, 0)), top, U, bar);
  CQzEttElement* flat = Member(top, Node(CVector(4, 0, 3)), U, bar);
  // If depth and width were equal, the next check could not tell which of them had been halved.
  ASSERT_NE(vertical->GetHeightSection(), vertical->GetWidthSection());
  opt.SetCutbackGeneralAuto();
  EXPECT_EQ(Cuts(flat), Cut(vertical->GetHeightSection() / 2.0, 0.0));

  // An H member along neither direction (3 degrees off the flange) is left
  // alone; along the web: half the depth.
  CQzEttJoint* top2 = Node(CVector(20, 0, 3));
  CQzEttElement* column = Member(Node(CVector(20, 0, 0)), top2, COL, h400);
  // 5 * tan(3 degrees) is about 0.262, so over 5 along X the beam drifts 0.262 along Y and matches
  // neither the flange nor the web direction.
  CQzEttElement* skew = Member(top2, Node(CVector(25, 5 * std::tan(3.0 * std::acos(-1.0) / 180.0), 3)), BEAM, h300);
  // Runs along +Y, at right angles to the flange direction, so half of the depth 0.4 applies: a
  // cut of 0.2.
  CQzEttElement* web = Member(top2, Node(CVector(20, 5, 3)), BEAM, h300);
  opt.SetCutbackGeneralAuto();
  EXPECT_EQ(Cuts(skew), Cut(0.0, 0.0));
  EXPECT_EQ(Cuts(web), Cut(column->GetHeightSection() / 2.0, 0.0));
}

TEST_F(CutFrame, NoVerticalMemberTheMainMemberRules) {
  struct Case {
    double crossStart;  // the crossing member runs from (0, crossStart) to (0, 5)
    bool mainCut;
  } cases[] = {{0.0, false}, {-0.05, false}, {-5.0, true}};
  // Starting at 0 the cross member shares the girder's node; at -0.05 it sticks out a little and
  // is still treated as ending there, so it is cut by half the girder's width, 0.2 / 2 = 0.1. From
  // -5 it runs through, and the girder is cut by half of the cross member's width instead, 0.5 / 2
  // = 0.25.
  for (const Case& k : cases) {
    // A separate model for each row keeps members and cutbacks of one row out of the next, which
    // is why the fixture's own model is not used.
    CQzEttManage m(0, 0);
    CQzSection* g = m.AddSection("H-400", SECTION_HB, 0.2, 0.4, 0.02, 0.01);
    CQzSection* w = m.AddSection("H-W", SECTION_HB, 0.5, 0.3, 0.02, 0.01);
    auto node = [&](LONG n, CVector at) {
      auto* j = new CQzEttJoint(n, at);
      m.AddEtt(j, 0, 0);
      return j;
    };
    auto member = [&](LONG n, CQzEttJoint* a, CQzEttJoint* b, LONG role, CQzSection* s) {
      auto* e = new CQzEttElement(n, a, b);
      m.AddEtt(e, 0, 0);
      e->m_nShapeType = role;
      e->SetSection(s, 0);
      return e;
    };
    CQzEttJoint* n0 = node(1, CVector(0, 0, 0));
    CQzEttElement* girder = member(1, n0, node(2, CVector(10, 0, 0)), GIR, g);
    // In line with the girder and ending at its node, this member must stay uncut in every row,
    // whichever of the other two is cut.
    CQzEttElement* parallel = member(2, node(3, CVector(-5, 0, 0)), n0, BEAM, w);
    CQzEttJoint* crossStart = k.crossStart == 0.0 ? n0 : node(4, CVector(0, k.crossStart, 0));
    CQzEttElement* cross = member(3, crossStart, node(5, CVector(0, 5, 0)), BEAM, w);
    m.m_pOptimizing->SetCutbackGeneralAuto();
    EXPECT_EQ(Cuts(parallel), Cut(0.0, 0.0)) << k.crossStart;
    if (k.mainCut) {
      EXPECT_EQ(Cuts(girder), Cut(0.25, 0.0)) << "frames into the span: half the other's width";
      EXPECT_EQ(Cuts(cross), Cut(0.0, 0.0));
    } else {
      EXPECT_EQ(Cuts(girder), Cut(0.0, 0.0)) << k.crossStart;
      EXPECT_EQ(Cuts(cross), Cut(0.1, 0.0)) << k.crossStart;
    }
  }
}

TEST_F(CutFrame, BracesCutAgainstTheirMainMember) {
  CQzSection* angle = model.AddSection("L-100", SECTION_L1, 0.1, 0.1, 0.01, 0.01);
  CQzEttElement* girder = Member(CVector(0, 0, 0), CVector(10, 0, 0), GIR, h400);
  // Both braces start at the girder's midpoint on nodes of their own, so the girder has to be
  // found by position.
  CQzEttElement* b1 = Member(CVector(5, 0, 0), CVector(8, 4, 0), HBR, angle);
  CQzEttElement* b2 = Member(CVector(5, 0, 0), CVector(2, 4, 0), HBR, angle);
  const INT_PTR before = model.m_arrHistory.GetSize();
  opt.SetCutbackBracingAuto();
  // The whole dimension is used here, not half of it: max(0.4, 0.2) = 0.4.
  EXPECT_EQ(Cuts(b1), Cut(0.4, 0.0)) << "the larger of depth and width";
  EXPECT_EQ(Cuts(b2), Cut(0.4, 0.0));
  EXPECT_EQ(Cuts(girder), Cut(0.0, 0.0));
  // One record for each brace and none for the girder, so undo has nothing to replay for a member
  // that was not cut.
  EXPECT_EQ(RecordsSince(before, CQzHistory::ACTION_CHANGECUTBACKLENGTH), 2);
  // A null member on either side must be accepted and simply do nothing; the test only needs these
  // calls to return.
  opt.SetCutbackBetElm(nullptr, b1, 0);
  opt.SetCutbackBetElm(girder, nullptr, 0);
}

// ---------------------------------------------------------------------------
// Top of steel

using Report = qztest::ProgressReport;
using RecordingWnd = qztest::ProgressRecordingWnd;

TEST_F(CutFrame, TopOfSteelFromExactBetaAngles) {
  struct Case {
    double beta;
    const char* block;
    LONG role;
    LONG code;  // -1: unchanged
  } cases[] = {
      {0.0, "", BEAM, 8},     {90.0, "", GIR, 4},      {180.0, "", CANT, 2},     {270.0, "", HBR, 6},
      {89.9, "", BEAM, -1},   {-90.0, "", BEAM, -1},   {0.0, "Comp12", BEAM, -1}, {0.0, "comp12", BEAM, 8},
      {0.0, "", COL, -1},
  };
  // The angle must match exactly: 89.9 is not taken as 90, and -90 is not taken as 270. The block
  // name test is case-sensitive, so Comp12 protects a member and comp12 does not. A column is left
  // alone even at 0.
  std::vector<CQzEttElement*> made;
  for (const Case& k : cases) {
    // The counter goes up inside Member, after the arguments are evaluated, so both ends read the
    // same value and the member is level. Successive members lie 2.0 apart.
    CQzEttElement* e = Member(CVector(0, members * 2.0, 0), CVector(5, members * 2.0, 0), k.role, h300);
    e->SetBetaAngle(k.beta);
    e->m_sBlockName = k.block;
    made.push_back(e);
  }
  std::vector<LONG> before;
  // Unchanged rows are compared with the point the member had before the pass, so the test does
  // not depend on what the default is.
  for (CQzEttElement* e : made) before.push_back(e->GetCardinalPoint());
  RecordingWnd main;
  CWinApp app;
  app.m_pMainWnd = &main;
  const INT_PTR history = model.m_arrHistory.GetSize();
  opt.SetTOSAuto();
  app.m_pMainWnd = nullptr;
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i]->GetCardinalPoint(), cases[i].code < 0 ? before[i] : cases[i].code) << i;
  }
  // Five rows expect a code: the four exact angles and the comp12 one.
  EXPECT_GE(model.m_arrHistory.GetSize() - history, 5) << "a record for each change";
  // Every level member but the protected one is counted and reported.
  ASSERT_FALSE(main.got.empty());
  EXPECT_EQ(main.got.front(), (Report{"Start set element type..", 0}));
  std::vector<std::string> texts;
  for (size_t i = 1; i < main.got.size(); ++i) texts.push_back(main.got[i].text);
  // Nine members, less the column and the protected one, leave seven texts after the start
  // message.
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_EQ(texts[0].substr(0, 10), "[1/8] Set ");
  EXPECT_EQ(texts[6].substr(0, 14), "[7/8] Set TOS ");
  // A step is 100 / 8 = 12.5 and the seventh message carries 12.5 * 6 = 75, so the value counts
  // the steps finished before it.
  EXPECT_EQ(main.got.back().value, static_cast<LPARAM>(100.0 / 8 * 6));
}

// ---------------------------------------------------------------------------
// End tabs and ordering

TEST_F(CutFrame, EndTabsOnTheTopOfEachSupportStack) {
  CQzEttJoint* s1 = Node(CVector(0, 0, 0), true);
  CQzEttJoint* s2 = Node(CVector(1e-11, 0, -1), true);  // the same plan point
  CQzEttJoint* mid = Node(CVector(0, 0, 3));
  CQzEttElement* lower = Member(s1, mid, COL, h400);
  // Since it is drawn from z = 6 down to z = 3, its upper end is its start, so the end tab must be
  // looked for by height and not by assuming that the end node is on top.
  CQzEttElement* upper = Member(Node(CVector(0, 0, 6)), mid, COL, h400);  // runs downwards
  Member(s2, Node(CVector(5, 0, -1)), BEAM, h300);
  CQzEttElement* elsewhere = Member(Node(CVector(9, 0, 0)), Node(CVector(9, 0, 3)), COL, h400);

  INT_PTR before = model.m_arrHistory.GetSize();
  opt.SetEndTabDist();
  // The end tab is stored as a negative cutback of 0.15, the default of m_dEndTabDistance.
  EXPECT_EQ(Cuts(upper), Cut(-0.15, 0.0)) << "the top of the stack, at its upper end (its start)";
  EXPECT_EQ(Cuts(lower), Cut(0.0, 0.0));
  EXPECT_EQ(Cuts(elsewhere), Cut(0.0, 0.0)) << "no support under it";
  // s1 and s2 share a plan point and both lead to the same top member, so the same value is
  // written and recorded twice.
  EXPECT_EQ(RecordsSince(before, CQzHistory::ACTION_CHANGECUTBACKLENGTH), 2) << "set again at each support";

  // The selected form: a support where a selected vertical member starts.
  upper->SetLengthCutback(TRUE, 0.0, 0);
  upper->SetSelection(1);  // starts at (0, 0, 6): same plan point
  before = model.m_arrHistory.GetSize();
  opt.SetEndTabDistSelected();
  EXPECT_EQ(Cuts(upper), Cut(-0.15, 0.0));
  upper->SetSelection(0);
  upper->SetLengthCutback(TRUE, 0.0, 0);
  elsewhere->SetSelection(1);
  // The selected column starts at (9, 0, 0), where no support stands, so the cutback cleared above
  // must stay 0.
  opt.SetEndTabDistSelected();
  EXPECT_EQ(Cuts(upper), Cut(0.0, 0.0));

  CDPointArray points;
  EXPECT_EQ(opt.IsJointInXyArr(s1, points), 0);
  // The node is at (0, 0), so a point 0.0099 away still counts as the same plan point.
  points.Add(CDPoint(0.0099, 0.0));
  EXPECT_EQ(opt.IsJointInXyArr(s1, points), 1);
}

TEST_F(CutFrame, SortVerticalElementIsStable) {
  CQzOptimizing::CElementArray list;
  opt.SortVerticalElement(1, 1, list);
  EXPECT_EQ(list.GetSize(), 0);
  CQzEttElement* a = Member(CVector(3, 1, 0), CVector(3, 1, 3), COL, h400);
  list.Add(a);
  opt.SortVerticalElement(1, 0, list);
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_EQ(list.GetAt(0), a);
  CQzEttElement* b = Member(CVector(1, 5, 0), CVector(1, 5, 3), COL, h400);
  CQzEttElement* c = Member(CVector(3, 0, 0), CVector(3, 0, 3), COL, h400);
  list.Add(b);
  list.Add(c);
  struct Case {
    int byX, ascending;
    std::vector<CQzEttElement*> want;
  } cases[] = {{1, 1, {b, a, c}}, {1, 0, {a, c, b}}, {0, 1, {c, a, b}}, {0, 0, {b, a, c}}};
  // a and c tie at x = 3 and a comes first in the input. Descending by x gives a, c, b, not the
  // reverse of b, a, c, because ties keep their input order in both directions. By y the values
  // are 0, 1 and 5 for c, a and b, with no ties.
  for (const Case& k : cases) {
    CQzOptimizing::CElementArray work;
    for (CQzEttElement* e : {a, b, c}) work.Add(e);
    opt.SortVerticalElement(k.byX, k.ascending, work);
    std::vector<CQzEttElement*> got;
    for (INT_PTR i = 0; i < work.GetSize(); ++i) got.push_back(work.GetAt(i));
    EXPECT_EQ(got, k.want) << k.byX << k.ascending;
  }
}

// ---------------------------------------------------------------------------
// Post queries

TEST_F(CutFrame, PostFramesIntoTheShrunkenSpan) {
  CQzEttElement* beam = Member(CVector(0, 0, 3), CVector(10, 0, 3), BEAM, h400);
  // Only 0.05 from the beam's end, which is outside the shortened span that the query accepts.
  CQzEttJoint* nearEnd = Node(CVector(0.05, 0, 3));
  CQzEttElement* p1 = Member(Node(CVector(0.05, 0, 1)), nearEnd, POST, h300);
  CQzEttJoint* inside = Node(CVector(5, 0, 3));
  CQzEttElement* p2 = Member(Node(CVector(5, 0, 1)), inside, POST, h300);
  LONG b = 0, p = 0;
  // The beam and the post are reported separately: the result is 0 and the beam index is -1, yet
  // the post found at the node is still returned.
  EXPECT_EQ(opt.IsPostVerticalToBeam(nearEnd, 1, b, p), 0);
  EXPECT_EQ(b, -1);
  EXPECT_EQ(p, p1->m_nIndex);
  EXPECT_EQ(opt.IsPostVerticalToBeam(inside, 1, b, p), 1);
  EXPECT_EQ(b, beam->m_nIndex);
  EXPECT_EQ(p, p2->m_nIndex);
  // The second argument selects which end of the post must be at the node, 1 for the upper and 0
  // for the lower. This post runs from z = 1 up to z = 3, so asking for the lower end finds
  // nothing.
  EXPECT_EQ(opt.IsPostVerticalToBeam(inside, 0, b, p), 0) << "no post has its lower end there";
  EXPECT_EQ(p, -1);
  // This form takes a bare point instead of a node and must give the same answer for the same
  // place.
  EXPECT_EQ(opt.IsPostVerticalToBeamWithoutJoint(CVector(5, 0, 3), 1, b, p), 1);
  EXPECT_EQ(b, beam->m_nIndex);
  EXPECT_EQ(opt.IsPostVerticalToBeamWithoutJoint(CVector(0.05, 0, 3), 1, b, p), 0);
  EXPECT_EQ(b, -1);
}

TEST_F(CutFrame, PostWebAlongTheBeam) {
  CQzEttElement* post = Member(CVector(0, 0, 0), CVector(0, 0, 3), POST, h400);
  const CVectorArray outline = post->GetSectionVertexArr(TRUE);
  const CVector web = (outline.GetAt(4) - outline.GetAt(3)).Unit();
  // The web direction is measured from the post's own outline, so the angles in the table stay
  // right whatever way the section is turned.
  const double webAngle = std::atan2(web.y, web.x) * 180.0 / std::acos(-1.0);
  struct Case {
    double a;
    int want;
  } cases[] = {{0.0, 1}, {4.999999, 1}, {5.1, 0}, {174.9, 0}, {175.000001, 1}, {184.999999, 1}, {185.1, 0}, {359.0, 0}};
  // Angles from 0 to about 5 and from about 175 to 185 count as along the beam. The beam is drawn
  // at the web angle less a: with the web at 90 and a = 5.1 it runs at 84.9 and is refused.
  // Earlier beams stay in the model but do no harm, since the query gets both members by pointer.
  for (const Case& k : cases) {
    // The web seen from the beam at angle a: the beam turned by -a from the web.
    const double phi = (webAngle - k.a) * std::acos(-1.0) / 180.0;
    CQzEttElement* beam = Member(CVector(0, 0, 3), CVector(5 * std::cos(phi), 5 * std::sin(phi), 3), BEAM, h300);
    EXPECT_EQ(opt.IsPostWebDirSameWithBeam(beam, post), k.want) << k.a;
  }
}

}  // namespace
