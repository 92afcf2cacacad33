// The member's working geometry, case by case: ends, lengths and
// directions, horizontal and vertical, the local frame, the beta angle and
// the orientation vector, the top-of-steel texts, the axis codes, and the
// relations to other members and to a drawing plane.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"

namespace {

const double kEps = 1e-12;

// Compares component by component, so a failure names the coordinate that is off.
void ExpectNear(const CVector& got, const CVector& want, double eps = kEps) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

TEST(ElementAxisTest, EndsComeFromTheNodeOrTheOwnPointWithOffsetsAndCutbacks) {
  CQzEttManage model(0, 0);
  CQzEttJoint* node = new CQzEttJoint(1, CVector(0, 0, 2));
  model.AddEtt(node, 0, 0);
  CQzEttElement e(1, CVector(0, 0, 0), CVector(5, 0, 0));
  e.m_vOffsetStt = CVector(0, 0, 1);
  e.m_vOffsetEnd = CVector(0, 0, 1);
  e.m_CutbackStt.SetLength(0.1);
  e.m_CutbackEnd.SetLength(0.2);

  // On this axis a start cutback of 0.1 moves the start to x = 0.1, and an end cutback of 0.2
  // moves the end back to 4.8. The rows with the node leave cutbacks off: the node at z = 2 tilts
  // the axis, and a cutback would then change z as well.
  struct Case {
    CQzEttJoint* joint;
    BOOL offset;
    BOOL cutback;
    CVector stt;
    CVector end;
  } cases[] = {
      {nullptr, FALSE, FALSE, {0, 0, 0}, {5, 0, 0}},
      {nullptr, TRUE, FALSE, {0, 0, 1}, {5, 0, 1}},
      {nullptr, FALSE, TRUE, {0.1, 0, 0}, {4.8, 0, 0}},
      {nullptr, TRUE, TRUE, {0.1, 0, 1}, {4.8, 0, 1}},
      // The node wins over the own point, which stays as it was.
      {node, FALSE, FALSE, {0, 0, 2}, {5, 0, 0}},
      {node, TRUE, FALSE, {0, 0, 3}, {5, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("node ") + (c.joint ? "yes" : "no") + " offset " + std::to_string(c.offset) + " cutback " +
                 std::to_string(c.cutback));
    // The same member is reused with and without the node. GetPosEle must return its own start
    // point in both cases, which shows that the node overrides the point without overwriting it.
    e.m_pJointStt = c.joint;
    ExpectNear(e.GetPosStt(c.offset, c.cutback), c.stt);
    ExpectNear(e.GetPosEnd(c.offset, c.cutback), c.end);
    EXPECT_TRUE(e.GetPosEle(TRUE) == CVector(0, 0, 0));
  }
  // The node has to go before the lengths are checked, as with it the member would be the square
  // root of 29 long, about 5.385, instead of 5.
  e.m_pJointStt = nullptr;
  EXPECT_NEAR(e.GetLength(FALSE, TRUE), 4.7, kEps) << "cutbacks of 0.1 and 0.2 on 5 m";
  EXPECT_NEAR(e.GetLength(FALSE, FALSE), 5.0, kEps);

  // The cutback follows the direction taken with the same offset flag.
  CQzEttElement tilted(2, CVector(0, 0, 0), CVector(4, 0, 0));
  // With offsets the axis runs 4 across and 3 up, a direction of (0.8, 0, 0.6), so a cutback of 1
  // lands there. Without offsets it runs along x and the cutback lands at (1, 0, 0).
  tilted.m_vOffsetEnd = CVector(0, 0, 3);
  tilted.m_CutbackStt.SetLength(1.0);
  ExpectNear(tilted.GetPosStt(TRUE, TRUE), CVector(0.8, 0, 0.6));
  ExpectNear(tilted.GetPosStt(FALSE, TRUE), CVector(1, 0, 0));
}

TEST(ElementAxisTest, DirectionsAndTheHorizontalAndVerticalTests) {
  struct Case {
    CVector stt, end;
    CVector direction;
    BOOL horz, vert;
    // The simple type is 0 when both ends share a plan position, 1 when they share a level and 2
    // otherwise. It compares positions, while IsHorz and IsVert look at the direction, so the two
    // can disagree: a rise of 0.0099 counts as horizontal yet has type 2. A member of zero length
    // has type 0 but is horizontal, not vertical.
    int simple;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, TRUE, FALSE, 0},  // zero length
      {{0, 0, 0}, {5, 0, 0}, {1, 0, 0}, TRUE, FALSE, 1},
      {{0, 0, 0}, {0, 0, 3}, {0, 0, 1}, FALSE, TRUE, 0},
      {{0, 0, 3}, {0, 0, 0}, {0, 0, -1}, FALSE, TRUE, 0},
      {{0, 0, 0}, {3, 0, 4}, {0.6, 0, 0.8}, FALSE, FALSE, 2},
      // z just below 0.01 is still horizontal; a tilt of 0.005 off z still vertical.
      {{0, 0, 0}, {std::sqrt(1 - 0.0099 * 0.0099), 0, 0.0099}, {1, 0, 0.0099}, TRUE, FALSE, 2},
      {{0, 0, 0}, {0.005, 0, std::sqrt(1 - 0.000025)}, {0.005, 0, std::sqrt(1 - 0.000025)}, FALSE, TRUE, 2},
      // Plan positions within the plant tolerance make a vertical type.
      {{0, 0, 0}, {0.0001, 0, 2}, {0.00005, 0, 1}, FALSE, TRUE, 0},
      {{0, 0, 1}, {6, 0, 1.0001}, {1, 0, 0}, TRUE, FALSE, 1},
  };
  for (const Case& c : cases) {
    CQzEttElement e(1, c.stt, c.end);
    SCOPED_TRACE(std::to_string(c.end.x) + " " + std::to_string(c.end.z));
    // The wider tolerance covers expected directions written in rounded form, such as (1, 0,
    // 0.0099), whose true x is about 0.99995.
    ExpectNear(e.GetDirection(FALSE), c.direction, 1e-4);
    ExpectNear(e.GetDirStt(FALSE), e.GetDirection(FALSE));
    ExpectNear(e.GetDirEnd(FALSE), -e.GetDirection(FALSE));
    EXPECT_EQ(e.IsHorz(), c.horz);
    EXPECT_EQ(e.IsVert(), c.vert);
    EXPECT_EQ(e.GetShapeTypeSimple(), c.simple);
  }
}

TEST(ElementAxisTest, LocalAxesTurnWithTheBetaAngle) {
  struct Case {
    CVector end;
    double beta;
    CVector x, y, z;
  } cases[] = {
      {{5, 0, 0}, 0, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
      // Right-handed about +x: -y turns to -z.
      {{5, 0, 0}, 90, {1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
      {{5, 0, 0}, 180, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {{0, 0, 5}, 0, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
      // Inclined: unit axes.
      {{3, 0, 4}, 0, {0.6, 0, 0.8}, {0, -1, 0}, {-0.8, 0, 0.6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("beta " + std::to_string(c.beta));
    CQzEttElement e(1, CVector(0, 0, 0), c.end);
    e.m_dBetaAngle = c.beta;
    CVector x, y, z;
    // The frame satisfies z = y x x and is thus left-handed: for the beam at beta 0, (0, -1, 0) x
    // (1, 0, 0) = (0, 0, 1). Swapping the factors would flip z. The beta angle turns y and z about
    // the member's direction and leaves x alone.
    e.GetLocalAxis(x, y, z);
    ExpectNear(x, c.x);
    ExpectNear(y, c.y);
    ExpectNear(z, c.z);
    EXPECT_TRUE(e.GetLocalAxisX() == c.x);
    EXPECT_TRUE(e.GetLocalAxisY() == c.y) << "rounded to 3 decimals";
    // The F codes return the member's own axes with the beta angle applied, unlike the X, Y and Z
    // codes, which are tested further down.
    ExpectNear(e.GetAngleByString("FX"), x);
    ExpectNear(e.GetAngleByString("FY"), y);
    ExpectNear(e.GetAngleByString("FZ"), z);
  }

  // Along z the mode chooses the starting y; z = y × direction.
  CQzEttElement column(1, CVector(0, 0, 0), CVector(0, 0, 3));
  // Mode 0 starts with y along model x, and (1, 0, 0) x (0, 0, 1) = (0, -1, 0). Mode 1 starts with
  // y along model y and gives (1, 0, 0). A mode that is not known gives the zero vector, which a
  // caller must not use as a direction.
  EXPECT_TRUE(column.GetLocalAxisZ(0) == CVector(0, -1, 0));
  EXPECT_TRUE(column.GetLocalAxisZ(1) == CVector(1, 0, 0));
  EXPECT_TRUE(column.GetLocalAxisZ(7) == CVector(0, 0, 0));
  CQzEttElement beam(1, CVector(0, 0, 0), CVector(5, 0, 0));
  EXPECT_TRUE(beam.GetLocalAxisZ(7) == CVector(0, 0, 1)) << "the mode is for vertical members only";
}

TEST(ElementAxisTest, AVerticalMembersBetaAngleGoesThroughTheUserSystem) {
  CQzEttManage model(0, 0);  // its current view record has no user system
  CQzEttElement column(&model);
  // The end is set first because SetBetaAngle treats vertical members differently, so the member
  // must already stand upright.
  column.SetPosEnd(CVector(0, 0, 4));
  // Cleared so that the check below shows SetBetaAngle raising the flag.
  column.m_bModify = FALSE;
  column.SetBetaAngle(30);
  EXPECT_NEAR(column.GetBetaAngleDegree(), 30, 1e-12);
  EXPECT_TRUE(column.m_bModify);
  column.SetBetaAngle(-30);
  EXPECT_NEAR(column.GetBetaAngleDegree(), 330, 1e-12) << "a direction angle, 0 to below 360";
  column.SetBetaAngle(360);
  EXPECT_NEAR(column.GetBetaAngleDegree(), 0, 1e-9);
  EXPECT_LT(column.GetBetaAngleDegree(), 360);

  // A user system turned a quarter about z: user x is model y.
  model.SetUCS(CVector(10, 10, 0), CVector(0, 1, 0), CVector(-1, 0, 0), -1);
  // The 30 degrees are measured from the user system's x axis, which lies at 90 degrees in the
  // model, so 120 is stored.
  column.SetBetaAngle(30);
  EXPECT_NEAR(column.GetBetaAngleDegree(), 120, 1e-12);

  CQzEttElement beam(&model);
  beam.SetPosEnd(CVector(5, 0, 0));
  // The turned user system is still in force here, and the beam's angle is neither shifted by it
  // nor brought into the range from 0 to 360.
  beam.SetBetaAngle(-30);
  EXPECT_EQ(beam.GetBetaAngleDegree(), -30) << "other members store the angle as given";
}

TEST(ElementAxisTest, TheBetaAngleFromTheOrientationVector) {
  CQzEttElement beam(1, CVector(0, 0, 0), CVector(5, 0, 0));
  struct Case {
    CVector orientation;
    double beta;
  } cases[] = {{{0, 0, 1}, 0}, {{0, 0, -1}, 180}, {{0, -1, 0}, 90}, {{0, 1, 0}, 90} /* 270: unsigned */};
  // The angle is taken between the orientation and the beam's z axis at beta 0, which is (0, 0,
  // 1). As it is unsigned, -y and +y both come out as 90, and going from angle to vector and back
  // is exact only from 0 to 180.
  for (const Case& c : cases) {
    beam.SetOrientationVector(c.orientation);
    beam.SetBetaAngleByOrientationVector(0);
    EXPECT_NEAR(beam.GetBetaAngleDegree(), c.beta, 1e-12);
  }
  beam.SetBetaAngle(270);
  beam.SetOrientationVectorByBetaAngle(0);
  beam.SetBetaAngleByOrientationVector(0);
  EXPECT_NEAR(beam.GetBetaAngleDegree(), 90, 1e-12) << "an orientation for 270 gives 90";

  CQzEttElement column(1, CVector(0, 0, 0), CVector(0, 0, 3));
  column.SetOrientationVector(CVector(0, 1, 0));
  // For a vertical member the argument picks the reference. With 1 an orientation along +y gives
  // 270; with 0 the same vector gives 0 and +x gives 90.
  column.SetBetaAngleByOrientationVector(1);
  EXPECT_NEAR(column.GetBetaAngleDegree(), 270, 1e-12) << "from +y to +x about +z";
  column.SetBetaAngleByOrientationVector(0);
  EXPECT_NEAR(column.GetBetaAngleDegree(), 0, 1e-12);
  column.SetOrientationVector(CVector(1, 0, 0));
  column.SetBetaAngleByOrientationVector(0);
  EXPECT_NEAR(column.GetBetaAngleDegree(), 90, 1e-12);
  // The angle is 90 before this call, so the 0 that follows was written by it: an argument other
  // than 0 or 1 resets the angle.
  column.SetBetaAngleByOrientationVector(2);
  EXPECT_EQ(column.GetBetaAngleDegree(), 0);

  // The y of the result is the sine. Going from +x to -y turns clockwise about +z, hence -1. With
  // a zero normal there is no side to measure from, and the sine comes out positive.
  const CDPoint signedAngle = CQzEttElement::GetBetweenAngle(CVector(1, 0, 0), CVector(0, -1, 0), CVector(0, 0, 1));
  EXPECT_NEAR(signedAngle.y, -1, kEps);
  const CDPoint unsignedAngle = CQzEttElement::GetBetweenAngle(CVector(1, 0, 0), CVector(0, -1, 0), CVector());
  EXPECT_NEAR(unsignedAngle.y, 1, kEps);
}

TEST(ElementAxisTest, TopOfSteelTextsAndAxisCodes) {
  struct Tos {
    LONG code;
    double beta;
    const char* text;
  } tos[] = {{2, 0, "Bottom"},  {2, 0.0001, "Top"},  {4, 270, "Bottom"}, {4, 0, "Top"}, {5, 33, "Center"},
             {6, 90, "Bottom"}, {6, 90.0001, "Top"}, {8, 180, "Bottom"}, {8, 0, "Top"}, {1, 0, ""},
             {9, 0, ""},        {3, 0, ""},          {7, 0, ""}};
  CQzEttElement e(1, CVector(0, 0, 0), CVector(5, 0, 0));
  for (const Tos& t : tos) {
    // Written directly to the field, so the value reaches the comparison unchanged. Codes 2, 4, 6
    // and 8 read Bottom at exactly one angle, 0, 270, 90 and 180 in that order, and Top at others:
    // 0.0001 is enough to change code 2. Code 5 ignores the angle.
    e.m_dBetaAngle = t.beta;
    EXPECT_EQ(e.GetStringTOSByType(t.code), t.text) << t.code << " at " << t.beta;
  }
  e.m_dBetaAngle = 0;
  e.m_nCardinalPoint = 8;
  EXPECT_EQ(e.GetStringTOS(), "Top");

  struct Index {
    const char* text;
    int index;
  } indexes[] = {{"Top", 0}, {"Bottom", 1}, {"Center", 2}, {"Centeroid", 3}, {"Centroid", -1}, {"top", -1}, {"", -1}};
  // The match is exact and case-sensitive, and text that is not recognised gives -1. The accepted
  // spelling is Centeroid, so correcting it on one side only would break the lookup.
  for (const Index& i : indexes) EXPECT_EQ(CQzEttElement::GetIndexTOSByString(i.text), i.index) << i.text;

  struct Axis {
    const char* code;
    CVector v;
  } axes[] = {{"X", {-1, 0, 0}}, {"GX", {-1, 0, 0}}, {"Y", {0, 0, 1}}, {"GY", {0, 0, 1}},
              {"Z", {0, 1, 0}},  {"GZ", {0, 1, 0}},  {"x", {0, 0, 0}}, {"FQ", {0, 0, 0}}};
  // These codes do not map straight onto the model axes: X is model -x, Y is model z and Z is
  // model y. Lower case or unknown codes give the zero vector.
  for (const Axis& a : axes) EXPECT_TRUE(e.GetAngleByString(a.code) == a.v) << a.code;
}

TEST(ElementAxisTest, TheTosFormsMoveZByHalfTheSectionHeight) {
  CQzSection h;
  h.JW1 = 0.4;
  h.JW2 = 0.2;
  CQzEttElement e(1, CVector(0, 0, 3), CVector(5, 0, 3));
  EXPECT_EQ(e.GetHeightSection(), 0.0) << "no section";
  EXPECT_EQ(e.GetWidthSection(), 0.0);
  e.SetSection(&h, 0);
  EXPECT_EQ(e.GetHeightSection(), 0.4);
  EXPECT_EQ(e.GetWidthSection(), 0.2);
  struct Case {
    LONG cardinal;
    double z;
  } cases[] = {{8, 2.8} /* Top */, {2, 3.2} /* Bottom */, {5, 3.0}, {1, 3.0}};
  for (const Case& c : cases) {
    // With beta at 0, point 8 reads Top, so the axis at z = 3 is the top of steel and the middle
    // lies 0.4 / 2 lower, at 2.8. Point 2 reads Bottom and goes up to 3.2. Points without a top or
    // bottom text leave z alone.
    e.m_nCardinalPoint = c.cardinal;
    EXPECT_NEAR(e.GetPosSttWithTOS(FALSE, FALSE).z, c.z, kEps) << c.cardinal;
    EXPECT_NEAR(e.GetPosEndWithTOS(FALSE, FALSE).z, c.z, kEps) << c.cardinal;
    EXPECT_EQ(e.GetPosEndWithTOS(FALSE, FALSE).x, 5.0);
  }
}

TEST(ElementAxisTest, RelationsToOtherMembersAndToADrawingPlane) {
  CQzEttElement first(1, CVector(0, 0, 0), CVector(5, 0, 0));
  CQzEttElement second(2, CVector(5, 0, 0), CVector(5, 4, 0));
  // The distances from an end to both ends of the other member are added, and the start counts as
  // near only if its sum is smaller. For first that is 5 + 6.40 at the start against 0 + 4 at the
  // end. A tie gives FALSE.
  EXPECT_FALSE(first.GetNearSttPoint(second)) << "first meets second with its end";
  EXPECT_TRUE(second.GetNearSttPoint(first));
  CQzEttElement across(3, CVector(2.5, -1, 0), CVector(2.5, 1, 0));
  EXPECT_FALSE(across.GetNearSttPoint(first)) << "equal sums";

  // Seen along -y with x across: model (x, z) becomes the drawing's (x, y).
  CQzEttElement e(4, CVector(2, 5, 3), CVector(6, 5, 3));
  // The two vectors are the view normal and the drawing's x axis; their cross product (0, -1, 0) x
  // (1, 0, 0) = (0, 0, 1) is the drawing's y. The model's y of 5 lies along the view and drops
  // out.
  const CDPoint p = e.GetPosSection2D(TRUE, FALSE, FALSE, CVector(0, -1, 0), CVector(1, 0, 0), FALSE, FALSE);
  EXPECT_NEAR(p.x, 2, kEps);
  EXPECT_NEAR(p.y, 3, kEps);
  // FALSE first picks the end point, and the TRUE after the vectors turns metres into millimetres.
  const CDPoint mm = e.GetPosSection2D(FALSE, FALSE, FALSE, CVector(0, -1, 0), CVector(1, 0, 0), TRUE, FALSE);
  EXPECT_NEAR(mm.x, 6000, 1e-9);
  EXPECT_NEAR(mm.y, 3000, 1e-9);
  CQzSection h;
  h.JW1 = 0.4;
  e.SetSection(&h, 0);
  e.m_nCardinalPoint = 8;
  const CDPoint top = e.GetPosSection2D(TRUE, FALSE, FALSE, CVector(0, -1, 0), CVector(1, 0, 0), TRUE, TRUE);
  EXPECT_NEAR(top.y, 2800, 1e-9) << "at mid-height";
}

TEST(ElementAxisTest, ThePlanAngleOfASubMemberMeetingTheMainMember) {
  CQzEttElement main(1, CVector(0, 0, 0), CVector(10, 0, 0));
  struct Case {
    CVector stt, end;
    double degrees;
  } cases[] = {
      {{5, 0, 0}, {5, 5, 0}, 270},  // starting at the main member, on its left
      {{5, 5, 0}, {5, 0, 0}, 270},  // ending at it: the same
      {{5, 0, 0}, {5, -5, 0}, 90},   {{5, -5, 0}, {5, 0, 0}, 90},
      {{10, 0, 0}, {15, 5, 3}, 225}, {{5, 0, 0}, {5, 0, 4}, 0},  // a post: no plan part
  };
  for (const Case& c : cases) {
    CQzEttElement sub(2, c.stt, c.end);
    // The result is the counter-clockwise angle from the main member's direction to the
    // sub-member's direction running towards it. A sub-member leaving along +y runs back along -y,
    // hence 270, and one leaving at 45 degrees gives 225. The direction is taken towards the main
    // member whichever end touches it, and the rise in z is ignored.
    EXPECT_NEAR(CQzEntityObj::GetDegreeBetMainAndSubOutPlan(&main, &sub), c.degrees, 1e-9)
        << c.stt.x << "," << c.stt.y << " to " << c.end.x << "," << c.end.y;
  }
  // A missing main member gives 0, the same value as a post, so a caller cannot tell the two apart
  // by the result.
  EXPECT_EQ(CQzEntityObj::GetDegreeBetMainAndSubOutPlan(nullptr, &main), 0.0);
}

}  // namespace
