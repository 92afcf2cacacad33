// CTrackBall: the edge cases as one table, the matrix round trip that gives
// the inverse rotation, the presets against rotations computed by hand, the
// degree and radian forms against each other, and SetView on a real context.
#include "render/view/TrackBall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "tests/support/GlWindow.h"

namespace {

const double kPi = 3.14159265358979323846;

void ExpectQuat(const CTrackBall& q, double x, double y, double z, double w, double tolerance, const std::string& what) {
  EXPECT_NEAR(x, q.m_dQuat[0], tolerance) << what;
  EXPECT_NEAR(y, q.m_dQuat[1], tolerance) << what;
  EXPECT_NEAR(z, q.m_dQuat[2], tolerance) << what;
  EXPECT_NEAR(w, q.m_dQuat[3], tolerance) << what;
}

// Comparing matrices instead of quaternions leaves the sign of the quaternion out, since q and -q
// give the same matrix.
CQzMatrix MatrixOf(const CTrackBall& q) {
  CQzMatrix m;
  q.getValue(m);
  return m;
}

// Row-vector rotation matrices written out (p' = p · M).
CQzMatrix RowX(double deg) {
  const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
  // At 90 degrees the second row is (0, 0, 1), so y turns to z.
  return CQzMatrix(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
}
CQzMatrix RowY(double deg) {
  const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
  // The minus sign stands in the first row here, unlike in RowX and RowZ: at 90 degrees z turns to
  // x, and x to -z.
  return CQzMatrix(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
}
CQzMatrix RowZ(double deg) {
  const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
  return CQzMatrix(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

TEST(TrackBall, EdgeCases) {
  struct Case {
    const char* what;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"a drag that does not move is the identity, whatever the radius",
       [] {
         for (double radius : {0.8, 0.3, 2.0}) {
           CTrackBall t;
           t.m_dRadius = radius;
           ExpectQuat(t.Quaternion(0.2, 0.1, 0.2, 0.1), 0, 0, 0, 1, 0.0, "radius " + std::to_string(radius));
         }
       }},
      {"the centre of the ball stands at the radius",
       [] { EXPECT_EQ(0.8, CTrackBall().ProjectToSphere(0.8, 0, 0)); }},
      {"both sheets at the boundary",
       [] {
         const CTrackBall t;
         const double r = 0.8;
         const double edge = r * 0.7071067818654753;
         const double h = r * 0.7071067811865475;
         EXPECT_EQ(h * h / edge, t.ProjectToSphere(r, edge, 0)) << "on the boundary: the hyperbola";
         // The largest double below edge, so the two checks pin the switch between the sheets to
         // one step of a double, with edge itself on the hyperbola's side.
         const double inside = std::nextafter(edge, 0.0);
         EXPECT_EQ(std::sqrt(r * r - inside * inside), t.ProjectToSphere(r, inside, 0)) << "just inside: the sphere";
         // The distance counts, not x or y alone: (0.9, 1.2) lies 1.5 from the centre, and h * h
         // is 0.32, which gives about 0.213.
         EXPECT_EQ(h * h / 1.5, t.ProjectToSphere(r, 0.9, 1.2));
       }},
      {"a drag constrained to z turns about (0, 0, +-1)",
       [] {
         CTrackBall t;
         t.m_nAxisIndex = 2;
         // The second drag is the first one reversed. It turns the other way, so the axis may come
         // out as +z or -z.
         const double drags[2][4] = {{0.1, 0.2, 0.3, -0.1}, {0.3, -0.1, 0.1, 0.2}};
         for (const auto& d : drags) {
           CVector axis;
           double angle = 0;
           t.Quaternion(d[0], d[1], d[2], d[3]).getValue(axis, angle);
           EXPECT_NEAR(0.0, axis.x, 1e-12);
           EXPECT_NEAR(0.0, axis.y, 1e-12);
           EXPECT_NEAR(1.0, std::fabs(axis.z), 1e-12);
           // The identity also reports z as its axis, so without this bound a drag that gave no
           // rotation would pass the checks above.
           EXPECT_GT(angle, 0.1);
         }
       }},
      {"SetRotateDeg (0, 0, 0) is the identity",
       [] {
         // Starts away from the identity, so that a call that left the quaternion alone would
         // fail.
         CTrackBall t(0.5, 0.5, 0.5, 0.5);
         t.SetRotateDeg(0, 0, 0);
         ExpectQuat(t, 0, 0, 0, 1, 0.0, "");
       }},
      {"IsoView and DimView differ only in the sign of the z angle",
       [] {
         CTrackBall iso, dim, minus;
         iso.IsoView();
         dim.DimView();
         minus.SetRotateDeg(-60, 0, -54.735);
         ExpectQuat(dim, minus.m_dQuat[0], minus.m_dQuat[1], minus.m_dQuat[2], minus.m_dQuat[3], 0.0, "");
         // Mirroring z's angle mirrors the quaternion's y and z.
         ExpectQuat(dim, iso.m_dQuat[0], -iso.m_dQuat[1], -iso.m_dQuat[2], iso.m_dQuat[3], 1e-15, "mirror");
         // With a z part near 0 the mirror check would hold for any sign; this shows that it
         // compares something.
         EXPECT_GT(std::fabs(iso.m_dQuat[2]), 0.1);
       }},
      {"the identity's axis is z and its angle 0",
       [] {
         // The sevens are values the call must overwrite, even though the identity has no axis of
         // its own.
         CVector axis(7, 7, 7);
         double angle = 7;
         CTrackBall().getValue(axis, angle);
         EXPECT_TRUE(axis == CVector(0, 0, 1));
         EXPECT_EQ(0.0, angle);
       }},
      {"slerp (q, -q, 0.5) is q",
       [] {
         CTrackBall q;
         q.setValue(CVector(1, 2, 3), 0.9);
         // The same rotation with the opposite sign. A plain blend halfway between the two would
         // be the zero quaternion, so slerp has to bring them to the same side first.
         const CTrackBall minus(-q.m_dQuat[0], -q.m_dQuat[1], -q.m_dQuat[2], -q.m_dQuat[3]);
         ExpectQuat(CTrackBall::slerp(q, minus, 0.5), q.m_dQuat[0], q.m_dQuat[1], q.m_dQuat[2], q.m_dQuat[3], 1e-15,
                    "");
       }},
      {"RotRememberView resets radius and axes, keeps centre and axis index",
       [] {
         CTrackBall t;
         t.m_dRadius = 0.3;
         t.m_vAxis[0] = CVector(0, 1, 0);
         t.m_vAxis[2] = CVector(1, 1, 0);
         t.mkRotCenterAxis(1, 2, 3);
         t.m_nAxisIndex = 1;
         CTrackBall inc;
         inc.setValue(CVector(0, 0, 1), 0.4);
         t.RotRememberView(inc);
         EXPECT_EQ(0.8, t.m_dRadius);
         EXPECT_TRUE(t.m_vAxis[0] == CVector(1, 0, 0));
         EXPECT_TRUE(t.m_vAxis[1] == CVector(0, 1, 0));
         EXPECT_TRUE(t.m_vAxis[2] == CVector(0, 0, 1));
         EXPECT_EQ(1.0, t.m_dCenter[0]);
         EXPECT_EQ(3.0, t.m_dCenter[2]);
         EXPECT_EQ(1, t.m_nAxisIndex);
         ExpectQuat(t, inc.m_dQuat[0], inc.m_dQuat[1], inc.m_dQuat[2], inc.m_dQuat[3], 1e-15, "added to the identity");
         // An increment without a vector part changes nothing at all.
         t.m_dRadius = 0.3;
         // (0, 0, 0, -1) is the identity too, so a test for w equal to 1 would miss it. The radius
         // was moved off 0.8 again because a reset would otherwise go unseen.
         t.RotRememberView(CTrackBall(0, 0, 0, -1));
         EXPECT_EQ(0.3, t.m_dRadius);
       }},
  };
  for (const Case& c : cases) {
    // Adds the row's text to each failure inside its lambda.
    SCOPED_TRACE(c.what);
    c.check();
  }
}

// A matrix made by getValue gives back the inverse rotation through
// setValue, on both of its branches; the quaternion itself when the trace
// decides.
TEST(TrackBall, QuaternionToMatrixAndBackGivesTheInverseRotation) {
  CTrackBall q;
  // The trace of the rotation part is 1 + 2 cos 0.7, about 2.53, while no diagonal entry of a
  // rotation exceeds 1.
  q.setValue(CVector(1, 2, 3), 0.7);
  CTrackBall back;
  back.setValue(MatrixOf(q));
  ExpectQuat(back, -q.m_dQuat[0], -q.m_dQuat[1], -q.m_dQuat[2], q.m_dQuat[3], 1e-15, "trace branch");

  // The largest diagonal entry is x's, then y's, then z's, so each of the three gets its turn. At
  // 3.0 radians the trace is about -0.98.
  for (const CVector& axis : {CVector(1, 0, 0), CVector(0, 1, 0.2), CVector(0.1, 0.2, 1)}) {
    q.setValue(axis, 3.0);  // a trace below the largest diagonal entry
    back.setValue(MatrixOf(q));
    EXPECT_TRUE(MatrixOf(back).equals(MatrixOf(q).transpose(), 1e-12)) << axis.x << " " << axis.y;
  }
}

TEST(TrackBall, PresetsAreTheRotationsComputedByHand) {
  struct Preset {
    void (CTrackBall::*set)();
    double x, y, z;
  };
  const Preset presets[] = {
      {&CTrackBall::TopView, 0, 0, 0},         {&CTrackBall::BottomView, 180, 0, 0},
      {&CTrackBall::FrontView, -90, 0, 90},    {&CTrackBall::BackView, -90, 0, -90},
      {&CTrackBall::LeftView, -90, 0, 0},      {&CTrackBall::RightView, 90, 180, 0},
      {&CTrackBall::IsoView, -60, 0, 54.735},  {&CTrackBall::DimView, -60, 0, -54.735},
      {&CTrackBall::TriView, 30, 30, 0},
  };
  for (const Preset& p : presets) {
    CTrackBall t;
    t.m_dRadius = 0.5;
    t.m_nAxisIndex = 1;
    (t.*p.set)();
    // The rotation about z first, then y, then x.
    CQzMatrix expected = RowZ(p.z);
    // With row vectors the leftmost factor acts first, so this builds RowZ · RowY · RowX in place;
    // another order gives another rotation as soon as two angles are not zero.
    expected.multRight(RowY(p.y)).multRight(RowX(p.x));
    EXPECT_TRUE(MatrixOf(t).equals(expected, 1e-12)) << p.x << " " << p.y << " " << p.z;
    EXPECT_EQ(0.5, t.m_dRadius) << "SetRotateDeg replaces only the quaternion";
    EXPECT_EQ(1, t.m_nAxisIndex);
  }
  CTrackBall left;
  left.LeftView();
  // Written as plain numbers, so that a sign error in RowX, RowY or RowZ cannot hide behind a
  // matching one in the class.
  EXPECT_TRUE(MatrixOf(left).equals(CQzMatrix(1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1), 1e-12));
}

TEST(TrackBall, RadiansAndDegreesAddTheSameRotations) {
  const double ax = 0.4, ay = -1.1, az = 2.3;
  CTrackBall rad, deg, steps;
  rad.SetRotateRad(ax, ay, az);
  deg.SetRotateDeg(ax * 180 / kPi, ay * 180 / kPi, az * 180 / kPi);
  // The degree factor 0.01745329251994 differs from pi / 180 in the 13th digit.
  ExpectQuat(rad, deg.m_dQuat[0], deg.m_dQuat[1], deg.m_dQuat[2], deg.m_dQuat[3], 1e-11, "SetRotateRad");
  // Each step adds to the rotation already there, so the start must be the identity and the order
  // z, y, x must match SetRotateRad.
  steps.QuaternionInit();
  steps.SetRotateZ(az * 180 / kPi);
  steps.SetRotateY(ay * 180 / kPi);
  steps.SetRotateX(ax * 180 / kPi);
  ExpectQuat(steps, rad.m_dQuat[0], rad.m_dQuat[1], rad.m_dQuat[2], rad.m_dQuat[3], 1e-11, "one axis at a time");
  EXPECT_NEAR(1.0, steps.norm(), 1e-15);

  CTrackBall single;
  single.SetRotateRad(0.3, 0, 0);
  ExpectQuat(single, std::sin(0.15), 0, 0, std::cos(0.15), 1e-15, "one angle");
  // The four values are stored without normalising. The getters treat a component itself as
  // radians: 0.5 gives 28.6 and is cut to 28, and 0.999 gives 57.2. They do not return the
  // rotation's angle.
  single.setValue(0.5, -0.5, 0.999, 0);
  EXPECT_EQ(28, single.GetXdeg());
  EXPECT_EQ(-28, single.GetYdeg()) << "truncated towards zero";
  EXPECT_EQ(57, single.GetZdeg());
}

TEST(TrackBall, ConstraintAxes) {
  const CTrackBall t;
  // The part along the axis is removed, leaving (0, 2, -3), which is then scaled to length 1 and
  // negated.
  CVector v = t.ConstraintToAxis(CVector(1, 2, -3), CVector(1, 0, 0));
  EXPECT_NEAR(0.0, v.x, 1e-15);
  EXPECT_NEAR(-2 / std::sqrt(13.0), v.y, 1e-15) << "turned to a positive z";
  EXPECT_NEAR(3 / std::sqrt(13.0), v.z, 1e-15);
  // A point on the axis leaves nothing after the projection, so a fixed vector perpendicular to
  // the axis comes back, here and for the y axis below.
  EXPECT_TRUE(t.ConstraintToAxis(CVector(0, 0, 2), CVector(0, 0, 1)) == CVector(1, 0, 0));
  v = t.ConstraintToAxis(CVector(0, 3, 0), CVector(0, 1, 0));
  EXPECT_TRUE(v == CVector(-1, 0, 0));
  EXPECT_EQ(0, t.NearestConstraintAxis(CVector(0, 0, 1))) << "a tie keeps the lower index";
  // The chosen axis is the one whose perpendicular plane lies closest to the point, not the one
  // the point leans towards: z has the smallest component here, y in the next line.
  EXPECT_EQ(2, t.NearestConstraintAxis(CVector(1, 1, 0.1)));
  EXPECT_EQ(1, t.NearestConstraintAxis(CVector(0.2, 0.1, 1)));
}

// SetView multiplies the rotation, then the translation to the centre, onto
// OpenGL's matrix; the point products use the same matrix.
TEST(TrackBall, SetViewOnTheModelViewMatrix) {
  qztest::GlWindow w(8, 8);
  ASSERT_TRUE(w.MakeCurrent());
  CTrackBall t;
  t.SetRotateDeg(20, -35, 110);
  t.mkRotCenterAxis(1, 2, 3);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  t.SetView();
  double gl[16];
  // OpenGL stores columns for column vectors, which is the same memory order as rows for row
  // vectors, so no transpose is needed.
  glGetDoublev(GL_MODELVIEW_MATRIX, gl);
  CQzMatrix fromGl;
  fromGl.setValue(gl);
  CQzMatrix expected;
  // The call multiplied last acts on a point first: the centre moves to the origin, then the
  // rotation turns about it.
  expected.setTranslate(-1, -2, -3);
  expected.multRight(MatrixOf(t));
  EXPECT_TRUE(fromGl.equals(expected, 1e-6)) << "Mesa keeps its matrices in floats";

  double ox, oy, oz;
  t.GetMatrixVec(1, 0, 0, ox, oy, oz);
  const CQzMatrix m = MatrixOf(t);
  // The x unit vector picks out the first row. The centre set above does not enter, as
  // GetMatrixVec applies the rotation alone.
  EXPECT_EQ(m[0][0], ox);
  EXPECT_EQ(m[0][1], oy);
  EXPECT_EQ(m[0][2], oz);
  wglMakeCurrent(nullptr, nullptr);
}

}  // namespace
