// The splice's composition: its frame and point, the base-plate and tapered
// kinds' cutbacks and tapered member, the plate splice's outline edges, the
// undo group, and what deleting a splice leaves of its members' ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "components/bracing/BeamSpliceFixture.h"
#include "frame/plate/QzEttEdge.h"
#include "platform/win/MessageBox.h"
#include "support/ExpectVector.h"
#include "support/HistoryReplay.h"

namespace {

using qztest::BeamSpliceTest;

// The check is on the length of the difference, so the tolerance bounds the distance between the
// two points and not each coordinate by itself.
void ExpectNear(const CVector& got, const CVector& want, double tolerance, const char* what) {
  EXPECT_NEAR((got - want).GetLength(), 0.0, tolerance) << what << ": (" << got.x << ", " << got.y << ", " << got.z
                                                        << ") against (" << want.x << ", " << want.y << ", " << want.z
                                                        << ")";
}

// The tests compose on the model of BeamSpliceTest and write no schedule, so sizes come from the
// defaults unless a test sets them.
class SpliceCompose : public BeamSpliceTest {
 protected:
  // A splice of the two members with the type given, composed.
  CQzEttCompBeamSplice* Composed(CQzEttElement* a, CQzEttElement* b, int type, double position = 0) {
    // SetDataDefault, run inside Defaulted, chooses a splice type itself, so the type asked for
    // has to be written after it and before ComposeComponent. Swapping the steps would compose the
    // default kind.
    CQzEttCompBeamSplice* s = Defaulted(a, b, position);
    s->m_nSpliceType = type;
    s->ComposeComponent();
    return s;
  }
  // The records the model has gained since the count given.
  std::vector<CQzHistory*> RecordsSince(INT_PTR first) const {
    // The caller takes the size of m_arrHistory before composing and passes it as first. The
    // result then holds just the records of that step, in the order they were written.
    std::vector<CQzHistory*> out;
    for (INT_PTR i = first; i < model->m_arrHistory.GetSize(); ++i)
      out.push_back(qztest::HistoryRecord(*model, static_cast<LONG>(i)));
    return out;
  }
  static int Count(const std::vector<CQzHistory*>& records, LONG action) {
    int n = 0;
    for (const CQzHistory* r : records) n += r->m_nAction == action ? 1 : 0;
    return n;
  }
};

TEST_F(SpliceCompose, TheFrameRunsAlongTheMainMemberAndAcrossItsFlanges) {
  // The direction (0.6, 0.8) has length 1 and lies on neither axis, so swapped coordinates or a
  // lost sign in the frame would show.
  CQzEttElement* beam = H("H-400X200X8X13", CVector(1, 1, 3), CVector(1 + 6 * 0.6, 1 + 6 * 0.8, 3));
  // Type 5 builds no parts, so only the frame and the working point are tested here. Both
  // references are the same beam, cut 3 from its start.
  CQzEttCompBeamSplice* s = Composed(beam, beam, 5, 3);
  const CVector x(0.6, 0.8, 0);
  const CVector w = beam->GetDirectionWeb();
  ExpectNear(s->m_vDirMember, x, 1e-12, "X");
  // The expected N is built from the web direction, whichever way that points. With w = (0, 0, 1),
  // X cross w is (0.8, -0.6, 0) and N is (-0.8, 0.6, 0); X cross N then gives w back, which is
  // what the next check asks of V.
  ExpectNear(s->m_vDirPlate, x.Cross(w).Unit() * -1.0, 1e-12, "N");
  ExpectNear(s->GetNormalVector(), w, 1e-12, "V is the web direction");
  EXPECT_NEAR(std::fabs(w.z), 1.0, 1e-12) << "the web stands vertical";

  CQzEttElement* column = H("H-300X300X10X15", CVector(5, 5, 0), CVector(5, 5, 4));
  s = Composed(column, column, 5, 2);
  ExpectNear(s->m_vDirMember, CVector(0, 0, 1), 1e-12, "column X");
  const CVectorArray outline = column->GetSectionVertexArr(TRUE);
  const CVector flange = outline.GetAt(1) - outline.GetAt(0);
  // The flange edge is 0.3 long and N is a unit vector, so the product reaches 0.3 only when the
  // two are parallel. The sign is dropped because it depends on which way the outline runs.
  EXPECT_NEAR(std::fabs(s->m_vDirPlate.Dot(flange)), 0.3, 1e-9) << "N runs across the flange width";
  EXPECT_NEAR(s->m_vDirPlate.GetLength(), 1.0, 1e-12);
}

TEST_F(SpliceCompose, ACutInsideOneMemberIsTheDistanceFromItsStartOrEnd) {
  CQzEttElement* beam = H("H-400X200X8X13", CVector(0, 0, 3), CVector(12, 0, 3));
  // The distance 4 is not half of the length 12, so the two directions give different points: 4
  // from the start, 12 - 4 = 8 from the end.
  for (int fromStart : {1, 0}) {
    CQzEttCompBeamSplice* s = Defaulted(beam, beam, 4);
    s->m_bPosFromStt = fromStart;
    s->m_nSpliceType = 5;
    s->ComposeComponent();
    const CVector want = fromStart != 0 ? CVector(4, 0, 3) : CVector(8, 0, 3);
    ExpectNear(s->GetWorkingPoint(), want, 1e-9, fromStart != 0 ? "from the start" : "from the end");
    ExpectNear(s->GetVertexAtFrame(), want, 1e-9, "frame vertex");
  }
}

TEST_F(SpliceCompose, TwoMembersOfOneDepthMeetAtTheirSharedJoint) {
  CQzEttElement* lower = H("H-300X300X10X15", CVector(0, 0, 0), CVector(0, 0, 4));
  // Member makes this section directly, because the Dims table has no entry for it and its at()
  // would throw.
  CQzEttElement* upper = qztest::OnJoints(
      *model, Member("H-300X200X9X14", SECTION_HB, 0.3, 0.2, 0.014, 0.009, CVector(0, 0, 4), CVector(0, 0, 8)));
  CQzEttCompBeamSplice* s = Composed(lower, upper, 5);
  // The two sections differ in name and width and still count as the same, since both are 0.3
  // deep. With two separate members the point is their joint at z = 4, although the position
  // passed is 0.
  EXPECT_EQ(s->IsSameSection(), TRUE);
  ExpectNear(s->GetWorkingPoint(), CVector(0, 0, 4), 1e-12, "the joint");
}

TEST_F(SpliceCompose, ABasePlateSpliceCutsBothColumnsBackHalfThePlate) {
  CQzEttElement* lower = H("H-400X400X13X21", CVector(0, 0, 0), CVector(0, 0, 4));
  CQzEttElement* upper = H("H-300X300X10X15", CVector(0, 0, 4), CVector(0, 0, 8));
  CQzEttCompBeamSplice* s = Defaulted(lower, upper);
  // The depths 0.4 and 0.3 differ, so the defaults choose type 0, and this test relies on that
  // choice without setting the type.
  ASSERT_EQ(s->m_nSpliceType, 0);
  s->m_dThickBasePlate = 0.02;
  // The second pass shows that composing again sets the cutbacks and does not add to them: each
  // stays at 0.02 / 2 = 0.01, and not 0.02. Each pass must also write its two cutback records as
  // one group.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    const INT_PTR first = model->m_arrHistory.GetSize();
    s->ComposeComponent();
    EXPECT_NEAR(lower->GetLengthCutback(FALSE), 0.01, 1e-12);
    EXPECT_NEAR(upper->GetLengthCutback(TRUE), 0.01, 1e-12);
    EXPECT_EQ(lower->GetLengthCutback(TRUE) + upper->GetLengthCutback(FALSE), 0.0);
    const std::vector<CQzHistory*> records = RecordsSince(first);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(Count(records, CQzHistory::ACTION_CHANGECUTBACKLENGTH), 2);
    EXPECT_TRUE(records.front()->m_bStart) << "one group";
    EXPECT_TRUE(records.back()->m_bEnd);
    // A start or end mark between the first and the last record would split the step into several
    // groups, so one undo would no longer take back both cutbacks.
    for (size_t i = 1; i + 1 < records.size(); ++i) EXPECT_FALSE(records[i]->m_bStart || records[i]->m_bEnd) << i;
  }
  EXPECT_EQ(s->GetEntityCount(), 0) << "the base plate is its own step";
}

TEST_F(SpliceCompose, ATaperedSpliceJoinsTheTwoSections) {
  struct Case {
    const char* first;
    const char* second;
    double length;
  };
  // The order of the members matters to the length: 600 to 400 deep gives 0.6, while 400 to 600
  // gives 0.3, the same as 450 to 400.
  const Case cases[] = {{"H-600X200X11X17", "H-400X200X8X13", 0.6},
                        {"H-450X200X9X14", "H-400X200X8X13", 0.3},
                        {"H-400X200X8X13", "H-600X200X11X17", 0.3}};
  double y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " to " + c.second);
    CQzEttElement* a = H(c.first, CVector(0, y, 3), CVector(5, y, 3));
    CQzEttElement* b = H(c.second, CVector(5, y, 3), CVector(10, y, 3));
    // The cases share one model, so each pair moves 4 aside to keep its members off the joints of
    // the pair before.
    y += 4;
    double areas[2];
    int i = 0;
    for (CQzEttElement* m : {a, b}) {
      // The areas are kept from before the composition and used again after it. A member 5 long
      // cut by half = 0.3 must then hold its area times 4.7.
      areas[i] = qztest::Area(m->GetSectionVertexArr(TRUE));
      EXPECT_NEAR(qztest::Volume(*m), areas[i] * 5, 5e-9 * areas[i]) << "before the cut";
      ++i;
    }
    CQzEttCompBeamSplice* s = Composed(a, b, 1);
    const double half = c.length / 2;
    EXPECT_NEAR(a->GetLengthCutback(FALSE), half, 1e-12);
    EXPECT_NEAR(b->GetLengthCutback(TRUE), half, 1e-12);
    i = 0;
    for (CQzEttElement* m : {a, b}) {
      EXPECT_NEAR(qztest::Volume(*m), areas[i] * (5 - half), 5e-9 * areas[i]) << "after the cut";
      ++i;
    }
    const std::vector<CQzEttElement*> tapered = Children<CQzEttElement>(*s, "BEAM/TAPERED");
    ASSERT_EQ(tapered.size(), 1u);
    // The tapered member is found by its mark, and the total count shows that nothing else was
    // built with it.
    ASSERT_EQ(s->GetEntityCount(), 1);
    const CVector p = s->GetWorkingPoint();
    // The tapered member fills exactly the gap left by the two cutbacks. In the first case it runs
    // from x = 4.7 to x = 5.3 around the joint at x = 5.
    ExpectNear(tapered[0]->GetPosStt(0, 0), p - CVector(half, 0, 0), 1e-12, "A");
    ExpectNear(tapered[0]->GetPosEnd(0, 0), p + CVector(half, 0, 0), 1e-12, "B");
    EXPECT_GT(qztest::Volume(*tapered[0]), 0.0);
    EXPECT_EQ(s->m_stMTOInfo.m_sSectionMain, c.first);
  }
}

TEST_F(SpliceCompose, APlateSpliceDrawsTheMainSectionsOutlineInTwelveWhiteEdges) {
  CQzEttElement* beam = H("H-400X200X8X13", CVector(0, 0, 3), CVector(12, 0, 3));
  CQzEttCompBeamSplice* s = Composed(beam, beam, 2, 6);
  const std::vector<CQzEttEdge*> edges = Children<CQzEttEdge>(*s, nullptr);
  ASSERT_EQ(edges.size(), 12u);
  // These are half the depth, half the width, the height of the flange's inner face (0.2 - 0.013 =
  // 0.187) and half the web thickness. The corners below go round the section from one end of the
  // top flange, as pairs along N and V.
  const double h = 0.2, b = 0.1, t = 0.2 - 0.013, w = 0.004;
  const double uv[12][2] = {{-b, h}, {b, h},   {b, t},   {w, t},   {w, -t},  {b, -t},
                            {b, -h}, {-b, -h}, {-b, -t}, {-w, -t}, {-w, t}, {-b, t}};
  const CVector n = s->m_vDirPlate;
  const CVector v = s->m_vDirMember.Cross(n);
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    ASSERT_NE(edges[k], nullptr);
    // The index wraps so that edge 11 ends at corner 0 and closes the outline. The check also
    // depends on the children coming back in the order of the corners.
    const int next = (k + 1) % 12;
    ExpectNear(edges[k]->m_Curve.m_vStt, CVector(6, 0, 3) + n * uv[k][0] + v * uv[k][1], 1e-12, "start");
    ExpectNear(edges[k]->m_Curve.m_vEnd, CVector(6, 0, 3) + n * uv[next][0] + v * uv[next][1], 1e-12, "end");
    EXPECT_EQ(edges[k]->GetDrawColor(), CVector(1, 1, 1));
  }
}

TEST_F(SpliceCompose, AnOtherTypeBuildsNothingButItsTakeOffTexts) {
  CQzEttElement* beam = H("H-400X200X8X13", CVector(0, 0, 3), CVector(12, 0, 3));
  CQzEttCompBeamSplice* s = Composed(beam, beam, 5, 6);
  EXPECT_EQ(s->GetEntityCount(), 0);
  EXPECT_EQ(std::string(s->m_stMTOInfo.m_sMark.GetString()), "BSPC_" + std::to_string(s->m_nIndex));
  EXPECT_EQ(s->m_stMTOInfo.m_sSectionConnect, "H-400X200X8X13");
}

TEST_F(SpliceCompose, AMissingReferenceBuildsNothingAndClosesItsLevel) {
  CQzEttElement* beam = H("H-400X200X8X13", CVector(0, 0, 3), CVector(12, 0, 3));
  // Defaulted would set both references, so the splice is put together by hand and reference 1
  // stays missing. Type 2 is chosen because it would draw edges if the composition went on.
  auto* s = new CQzEttCompBeamSplice(model.get());
  model->AddEtt(s, 1, 1);
  s->SetEntityOfReference(beam, 0);
  s->m_nSpliceType = 2;
  const LONG nest = model->m_nHistoryNest;
  const INT_PTR records = model->m_arrHistory.GetSize();
  qz::MessageBoxScript boxes;
  s->ComposeComponent();
  EXPECT_EQ(model->m_nHistoryNest, nest);
  // The history level is opened and closed again without leaving a record, so there is no empty
  // step to undo.
  EXPECT_EQ(model->m_arrHistory.GetSize(), records);
  EXPECT_EQ(s->GetEntityCount(), 0);
  EXPECT_EQ(s->m_stMTOInfo.m_sMark, "") << "no take-off texts either";
  EXPECT_TRUE(boxes.Texts().empty());
}

// A splice inside one member holds neither of its ends: deleting it leaves
// the cutback another connection gave the member's end.
TEST_F(SpliceCompose, DeletingASpliceInsideAMemberLeavesTheMembersEnds) {
  CQzEttElement* beam = H("H-400X200X8X13", CVector(0, 0, 3), CVector(12, 0, 3));
  // This stands for the cutback of another connection and is set before the splice exists, so the
  // splice has to keep it both when composing and when deleted.
  beam->SetLengthCutback(FALSE, 0.05, 0);
  CQzEttCompBeamSplice* s = Composed(beam, beam, 2, 6);
  model->DeleteEtt(s, 0, 1, 1);
  EXPECT_EQ(beam->GetLengthCutback(FALSE), 0.05);
  EXPECT_EQ(beam->GetLengthCutback(TRUE), 0.0);

  // Between two members the reset still gives back the joint's ends.
  CQzEttElement* lower = H("H-400X400X13X21", CVector(0, 5, 0), CVector(0, 5, 4));
  CQzEttElement* upper = H("H-300X300X10X15", CVector(0, 5, 4), CVector(0, 5, 8));
  s = Defaulted(lower, upper);
  s->m_dThickBasePlate = 0.02;
  s->ComposeComponent();
  // The cutback has to be there first, otherwise the zero after the deletion would prove nothing.
  ASSERT_NEAR(upper->GetLengthCutback(TRUE), 0.01, 1e-12);
  model->DeleteEtt(s, 0, 1, 1);
  EXPECT_EQ(upper->GetLengthCutback(TRUE), 0.0);
}

}  // namespace
