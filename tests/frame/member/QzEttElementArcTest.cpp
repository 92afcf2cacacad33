// The curved member: arc points and mitred sub-members, lengths, angle
// normalisation, the ZRT matrix, transforms and grips, its revolved solid
// checked by Open CASCADE, and its record against hand-written bytes.
#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <cmath>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzSection.h"
#include "support/ArchiveBytes.h"
#include "platform/afx/ArchiveException.h"
#include "support/CatchException.h"
#include "support/RecordBytes.h"

namespace {

const double kPi = 3.14159265358979323846;
const CVector kZ(0, 0, 1);

// A curved member of no model from s to e about c (normal n, zero: from the ends).
void MakeArc(CQzEttElementArc& a, const CVector& s, const CVector& e, const CVector& c, const CVector& n = kZ) {
  // The ends go in before the centre, because with a zero normal SetCenter works the normal out
  // from them and they must already be in place.
  a.SetPosStt(s);
  a.SetPosEnd(e);
  a.SetCenter(c, n);
}

// With no density given, the mass that Open CASCADE reports is the volume. Its sign follows the
// orientation of the faces, so the caller compares the absolute value.
double Volume(const TopoDS_Shape& s) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(s, props);
  return props.Mass();
}

// A quarter circle of radius 2 about the origin, counter-clockwise about z.
class QuarterArc : public ::testing::Test {
 protected:
  // The rectangle has an area of 0.02 and a perimeter of 0.6. The arc is not given the section
  // here, so a test that needs outlines sets m_pSection itself.
  QuarterArc() {
    m_rect.SetSectionType(SECTION_RT);
    m_rect.JW1 = 0.1;
    m_rect.JW2 = 0.2;
    MakeArc(arc, CVector(2, 0, 0), CVector(0, 2, 0), CVector());
  }
  CQzSection m_rect;
  CQzEttElementArc arc;
};

TEST_F(QuarterArc, PointsEndExactlyAtTheEndAndSubMembersMeetOnTheChordBisectors) {
  CVectorArray p;
  arc.GetArcPointArray(p);
  // A new arc has 20 segments and so 21 points, which on a quarter turn lie 4.5 degrees apart.
  ASSERT_EQ(p.GetSize(), 21);
  EXPECT_TRUE(p.GetAt(20) == arc.GetPosEnd(0, 0)) << "the last point is the end point itself";
  EXPECT_TRUE(p.GetAt(0) == arc.GetPosStt(0, 0));
  for (INT_PTR i = 0; i < p.GetSize(); ++i) {
    EXPECT_NEAR(p.GetAt(i).GetLength(), 2.0, 1e-12) << i;
    EXPECT_NEAR(std::atan2(p.GetAt(i).y, p.GetAt(i).x), kPi / 2 * i / 20, 1e-12) << i;
  }

  // The section and the cutbacks must be on the arc before GetBeam runs, since each sub-member
  // takes its section, its outlines and, at the arc's two ends, its cutback from there.
  arc.m_pSection = &m_rect;
  arc.GetCutback(TRUE)->SetLength(0.05);
  arc.GetCutback(TRUE)->SetCutOv(CVector(0, 1, 0));
  arc.GetCutback(FALSE)->SetLength(0.07);
  std::vector<CQzEttElement> subs(20);
  for (long i = 0; i < 20; ++i) {
    // Sub-member i spans points i and i + 1, so the last valid index is one less than the number
    // of segments.
    arc.GetBeam(subs[static_cast<size_t>(i)], p, i);
    EXPECT_TRUE(subs[static_cast<size_t>(i)].GetPosStt(0, 0) == p.GetAt(i));
    EXPECT_TRUE(subs[static_cast<size_t>(i)].GetPosEnd(0, 0) == p.GetAt(i + 1));
    EXPECT_EQ(subs[static_cast<size_t>(i)].GetSection(), &m_rect);
    EXPECT_EQ(subs[static_cast<size_t>(i)].m_vArrSectionStt.GetSize(), 5) << "outlines built";
  }
  // Joint j lies between sub-members j - 1 and j. Points 0 and 20 are the ends of the arc and have
  // no neighbour to be mitred with, so the loop runs from 1 to 19.
  for (long j = 1; j < 20; ++j) {
    const CVector ov = subs[static_cast<size_t>(j - 1)].GetOvCutback(FALSE);
    EXPECT_TRUE(ov == subs[static_cast<size_t>(j)].GetOvCutback(TRUE)) << "one plane at joint " << j;
    EXPECT_NEAR(ov.GetLength(), 1.0, 1e-12);
    const CVector before = (p.GetAt(j) - p.GetAt(j - 1)).Unit();
    const CVector after = (p.GetAt(j + 1) - p.GetAt(j)).Unit();
    // Absolute values, because the sign of the cut plane's normal relative to the chords does not
    // matter. Equal size means the plane leans equally against both chords, so the two outlines
    // coincide there instead of leaving a gap or an overlap.
    EXPECT_NEAR(std::fabs(ov.Dot(before)), std::fabs(ov.Dot(after)), 1e-12) << "bisects the chords at " << j;
    // The cut normal stays in the arc's plane, so the cut itself stands square to that plane.
    EXPECT_NEAR(ov.Dot(kZ), 0.0, 1e-12);
  }
  // The member's own cutbacks at the two ends of the arc only.
  EXPECT_EQ(subs[0].GetLengthCutback(TRUE), 0.05);
  EXPECT_TRUE(subs[0].GetOvCutback(TRUE) == CVector(0, 1, 0));
  EXPECT_EQ(subs[19].GetLengthCutback(FALSE), 0.07);
  // A length other than zero at an inner joint would open a gap in the middle of the member, so
  // only the tilt of the cut is set there.
  for (long i = 1; i < 20; ++i) EXPECT_EQ(subs[static_cast<size_t>(i)].GetLengthCutback(TRUE), 0.0) << i;
  for (long i = 0; i < 19; ++i) EXPECT_EQ(subs[static_cast<size_t>(i)].GetLengthCutback(FALSE), 0.0) << i;
}

// The half circle needs the normal that MakeArc passes by default, as its ends and centre lie on
// one line and span no plane. For three quarters the cross product of the two radii points along
// -z, against the normal, so the angle is 270 degrees and not 90. Coinciding ends give a sweep of
// zero, not a full circle.
TEST(CurvedMember, ArcLengths) {
  struct Case {
    const char* what;
    CVector s, e, c;
    double length;
  };
  const Case cases[] = {
      {"half circle of radius 1", {1, 0, 0}, {-1, 0, 0}, {0, 0, 0}, kPi},
      {"quarter circle of radius 2", {2, 0, 0}, {0, 2, 0}, {0, 0, 0}, kPi},
      {"three quarters (the sine negative)", {1, 0, 0}, {0, -1, 0}, {0, 0, 0}, 1.5 * kPi},
      {"start equal to the end", {1, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0.0},
  };
  for (const Case& k : cases) {
    CQzEttElementArc a;
    MakeArc(a, k.s, k.e, k.c);
    EXPECT_NEAR(a.GetLengthArc(), k.length, 1e-12) << k.what;
    // The stored sweep times the radius must agree with GetLengthArc, so the record and the
    // computed length cannot drift apart.
    EXPECT_NEAR(a.m_ZRTarc.m_dSweepAngle * a.GetRadus(), k.length, 1e-12) << k.what;
  }
}

// The cross product of the start and end radii is (0, 2, 0) x (2, 0, 0) = (0, 0, -4), which gives
// the unit normal (0, 0, -1): the arc runs clockwise seen from +z.
TEST(CurvedMember, AZeroNormalComesFromTheEnds) {
  CQzEttElementArc a;
  MakeArc(a, CVector(0, 2, 0), CVector(2, 0, 0), CVector(), CVector());
  EXPECT_TRUE(a.GetNormalArc() == CVector(0, 0, -1));
  MakeArc(a, CVector(2, 0, 0), CVector(0, 2, 0), CVector(), CVector(0, 0, 5));
  EXPECT_TRUE(a.GetNormalArc() == kZ) << "a given normal is made a unit vector";
}

TEST(CurvedMember, AngleNormalisation) {
  // T and H are a full and a half turn cut to eleven decimals. The results are compared exactly,
  // so kPi cannot stand in for them.
  const double T = 6.28318530718;
  const double H = 3.14159265359;
  struct Case {
    double in, out;
  };
  // The result lies between minus and plus a half turn. An angle of 3.5 is past the half turn and
  // loses a full one, giving about -2.783; a half turn itself stays positive. For -0.5 the
  // expected value spells out the steps: a turn is added, then taken off again.
  const Case cases[] = {{3.5, 3.5 - T}, {-0.5, (-0.5 + T) - T}, {T, 0.0}, {H, H}, {0.25, 0.25}, {-T - 1.0, -1.0}};
  for (const Case& k : cases) EXPECT_EQ(CQzEttElementArc::GetFr180Nega180Rad(k.in), k.out) << k.in;
  EXPECT_NEAR(CQzEttElementArc::GetFr180Nega180Rad(-0.5), -0.5, 1e-15);
}

TEST(CurvedMember, ZrtMatrixIsOrthonormal) {
  struct Case {
    const char* what;
    CVector s, e, c, n;
  };
  const Case cases[] = {
      {"horizontal quarter", {2, 0, 0}, {0, 2, 0}, {0, 0, 0}, {0, 0, 1}},
      {"start along x from the centre", {5, 1, 1}, {1, 5, 1}, {1, 1, 1}, {0, 0, 1}},
      {"vertical plane", {3, 0, 0}, {0, 0, 3}, {0, 0, 0}, {0, -1, 0}},
      {"tilted", {1, 2, 3}, {2, 3, 1}, {1, 1, 1}, {0, 0, 0}},
  };
  for (const Case& k : cases) {
    CQzEttElementArc a;
    MakeArc(a, k.s, k.e, k.c, k.n);
    const double* m = a.m_ZRTarc.m_dMatrix;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        // The nine values are read as three rows of three. A row with itself gives 1 and two
        // different rows give 0, also where the start lies straight along x from the centre or the
        // plane is tilted.
        const double dot = m[3 * i] * m[3 * j] + m[3 * i + 1] * m[3 * j + 1] + m[3 * i + 2] * m[3 * j + 2];
        EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12) << k.what << " rows " << i << ", " << j;
      }
    // The second way writes only the record it is given, its normal from the ends.
    CQzEttElementArc::ZRTarc r;
    // The copy is taken before the call, so that a write by GetRotMatrix to the arc's own record
    // would show up in the comparison below.
    const CQzEttElementArc::ZRTarc own = a.m_ZRTarc;
    a.GetRotMatrix(r);
    // For the tilted case the radii are (0, 1, 2) and (1, 2, 0), whose cross product is (-4, 2,
    // -1) before it is made a unit vector.
    const CVector n = (k.s - k.c).Cross(k.e - k.c).Unit();
    EXPECT_NEAR((r.m_vNormal - n).GetLength(), 0.0, 1e-12) << k.what;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(a.m_ZRTarc.m_dMatrix[i], own.m_dMatrix[i]) << k.what;
    EXPECT_TRUE(a.m_ZRTarc.m_vNormal == own.m_vNormal) << k.what;
  }
}

TEST(CurvedMember, RotationsKeepTheEndsInTheArcPlane) {
  struct Case {
    const char* what;
    CVector axis;
    CVector normal;  // the arc's normal afterwards
  };
  const Case cases[] = {{"vertical axis", {0, 0, 1}, {0, 0, 1}}, {"horizontal axis", {1, 0, 0}, {0, -1, 0}}};
  for (const Case& k : cases) {
    CQzEttElementArc a;
    MakeArc(a, CVector(12, 10, 0), CVector(10, 12, 0), CVector(10, 10, 0));
    // CDPoint holds the cosine and sine of the angle, here 0 and 1. About the x axis this takes
    // the normal from +z to -y.
    a.Rotate(CVector(1, 2, 3), k.axis, CDPoint(0, 1));  // a quarter turn
    // The sweep is derived again from the rotated centre, ends and normal. If the normal were left
    // behind or turned the wrong way, the angle would be measured round the other side and come
    // out as 270 degrees.
    a.SetAllDataByCenter();
    const CVector c = a.m_ZRTarc.m_vCenter;
    const CVector n = a.GetNormalArc();
    EXPECT_NEAR((n - k.normal).GetLength(), 0.0, 1e-12) << k.what;
    EXPECT_NEAR((a.GetPosStt(0, 0) - c).Dot(n), 0.0, 1e-12) << k.what;
    EXPECT_NEAR((a.GetPosEnd(0, 0) - c).Dot(n), 0.0, 1e-12) << k.what;
    EXPECT_NEAR(a.GetRadus(), 2.0, 1e-12) << k.what;
    EXPECT_NEAR((a.GetPosEnd(0, 0) - c).GetLength(), 2.0, 1e-12) << k.what;
    EXPECT_NEAR(a.GetLengthArc(), kPi, 1e-12) << k.what << ": still a quarter, not three";
  }
}

TEST(CurvedMember, MoveAndGrips) {
  CQzEttElementArc a;
  MakeArc(a, CVector(2, 0, 0), CVector(0, 2, 0), CVector());
  // The centre and the ends have to shift together, or the radius and the sweep would no longer
  // fit the points.
  a.Move(CVector(1, 2, 3));
  EXPECT_TRUE(a.m_ZRTarc.m_vCenter == CVector(1, 2, 3));
  EXPECT_TRUE(a.GetPosStt(0, 0) == CVector(3, 2, 3));
  CVectorArray grips;
  a.GetSnapMoveAllPointArray(grips);
  ASSERT_EQ(grips.GetSize(), 2);
  EXPECT_TRUE(grips.GetAt(0) == CVector(1, 2, 3));
  // The first grip is the centre and the second the middle of the arc. At 45 degrees on radius 2
  // that is the square root of 2 from the centre in both x and y.
  EXPECT_NEAR((grips.GetAt(1) - CVector(1 + std::sqrt(2.0), 2 + std::sqrt(2.0), 3)).GetLength(), 0.0, 1e-12);
}

TEST(CurvedMember, TangentsAtTheEnds) {
  CQzEttElementArc a;
  // The start rounds to (2, 0, 0) at four decimals before the tangent is taken.
  MakeArc(a, CVector(2.00004, 0.00004, 0), CVector(0, 2, 0), CVector());
  EXPECT_TRUE(a.GetDirStt(FALSE) == CVector(0, 1, 0)) << "along the arc";
  // Counter-clockwise travel reaches (0, 2, 0) heading along -x. The direction at the end points
  // back into the member, hence +x, just as a straight member's end direction is the reverse of
  // its start direction.
  EXPECT_TRUE(a.GetDirEnd(FALSE) == CVector(1, 0, 0)) << "back along the arc";
}

TEST(CurvedMember, ScalingScalesTheCentreButNotTheOwnEnds) {
  CQzEttElementArc a;
  MakeArc(a, CVector(3, 1, 0), CVector(1, 3, 0), CVector(1, 1, 0));
  a.Translate(2.0);
  EXPECT_TRUE(a.m_ZRTarc.m_vCenter == CVector(2, 2, 0));
  EXPECT_TRUE(a.GetPosStt(0, 0) == CVector(3, 1, 0)) << "the member's Translate leaves its own points";
}

TEST(CurvedMember, MoveOnePointLandsOnTheCircleAtTheTargetsAngle) {
  struct Case {
    int start;
    double angle;  // the target's angle about the centre, degrees
  };
  // A nonzero flag moves the start, zero moves the end.
  const Case cases[] = {{0, 60}, {0, 135}, {1, -30}, {1, 45}};
  for (const Case& k : cases) {
    CQzEttElementArc a;
    MakeArc(a, CVector(2, 0, 0), CVector(0, 2, 0), CVector());
    const double r = k.angle * kPi / 180;
    CVector target(5 * std::cos(r), 5 * std::sin(r), 0);  // off the circle
    // The target is an in-out argument: it comes back as the point on the circle. At 60 degrees it
    // goes in as about (2.5, 4.33, 0) and returns as about (1, 1.732, 0). The radius stays 2 and
    // only the angle is taken from the target.
    a.MoveOnePoint(CVector(), target, k.start);
    const CVector expected(2 * std::cos(r), 2 * std::sin(r), 0);
    EXPECT_NEAR((target - expected).GetLength(), 0.0, 1e-12) << k.angle;
    const CVector moved = k.start != 0 ? a.GetPosStt(0, 0) : a.GetPosEnd(0, 0);
    EXPECT_TRUE(moved == target) << k.angle;
    const CVector other = k.start != 0 ? a.GetPosEnd(0, 0) : a.GetPosStt(0, 0);
    EXPECT_TRUE(other == (k.start != 0 ? CVector(0, 2, 0) : CVector(2, 0, 0))) << "the other end stays";
  }
}

// The two counts differ beforehand, so a copied count would show. Code that needs the same
// subdivision in the copy has to set m_nSegment itself.
TEST_F(QuarterArc, OperatorAssignCopiesTheRecordButNotTheSegmentCount) {
  arc.m_nSegment = 8;
  CQzEttElementArc target;
  target.m_nSegment = 33;
  target = arc;
  EXPECT_EQ(target.m_nSegment, 33);
  EXPECT_TRUE(target.m_ZRTarc.m_vCenter == CVector());
  EXPECT_TRUE(target.GetNormalArc() == kZ);
  EXPECT_EQ(target.m_ZRTarc.m_dSweepAngle, arc.m_ZRTarc.m_dSweepAngle);
  EXPECT_EQ(target.m_ZRTarc.m_dMatrix[4], arc.m_ZRTarc.m_dMatrix[4]);
  EXPECT_EQ(target.m_nEttType, ENT_ELEMENTARC);
}

// ---------------------------------------------------------------------------
// The solid and the quantities

TEST(CurvedMemberSolid, RevolvedRectangleFollowsPappus) {
  CQzSection rect;
  rect.SetSectionType(SECTION_RT);
  rect.JW1 = 0.1;
  rect.JW2 = 0.2;
  struct Case {
    const char* what;
    CVector s, e, c;
    double radius, sweep;
  };
  // Starts and centres on four-decimal coordinates: the outline is placed at
  // the start rounded to four decimals.
  const Case cases[] = {{"quarter", {5.25, 1.5, 2}, {0.25, 6.5, 2}, {0.25, 1.5, 2}, 5.0, kPi / 2},
                        {"three quarters", {3, 0, 0}, {0, -3, 0}, {0, 0, 0}, 3.0, 1.5 * kPi}};
  for (const Case& k : cases) {
    CQzEttElementArc a;
    a.m_pSection = &rect;
    MakeArc(a, k.s, k.e, k.c);
    // The outline has to exist before GetSolidSection, which revolves it; the section pointer and
    // the arc's data must therefore be set earlier.
    a.CreateSection3D();
    EXPECT_EQ(a.m_vArrSectionStt.GetSize(), 5);
    EXPECT_EQ(a.m_vArrSectionEnd.GetSize(), 0) << "start outlines only";
    const TopoDS_Shape solid = a.GetSolidSection();
    ASSERT_FALSE(solid.IsNull()) << k.what;
    EXPECT_TRUE(BRepCheck_Analyzer(solid).IsValid()) << k.what;
    const double expected = 0.02 * k.radius * k.sweep;
    EXPECT_NEAR(std::fabs(Volume(solid)), expected, 1e-9 * expected) << k.what;
    EXPECT_NEAR(a.GetVolume(0), 0.02 * a.GetLengthArc(), 1e-15) << k.what;
    // The side surface is the perimeter of 0.6 times the arc length, and the two end faces add 2 x
    // 0.02.
    EXPECT_NEAR(a.GetSurfaceArea(0), 0.6 * a.GetLengthArc() + 0.04, 1e-12) << k.what;
    // With 1 as the first argument the weight is per metre, 157 here, whatever the arc length.
    EXPECT_NEAR(a.GetWeight(1, 7850), 0.02 * 7850, 1e-9) << k.what;
  }
}

TEST(CurvedMemberSolid, NoSolidWithoutNormalOrSection) {
  CQzSection rect;
  rect.SetSectionType(SECTION_RT);
  rect.JW1 = 0.1;
  rect.JW2 = 0.2;
  CQzEttElementArc bare;
  MakeArc(bare, CVector(2, 0, 0), CVector(0, 2, 0), CVector());
  bare.CreateSection3D();
  EXPECT_TRUE(bare.GetSolidSection().IsNull()) << "no section";
  EXPECT_EQ(bare.GetVolume(0), 0.0);
  CQzEttElementArc flat;
  flat.m_pSection = &rect;
  flat.SetPosStt(CVector(2, 0, 0));
  flat.SetPosEnd(CVector(-2, 0, 0));
  // The two radii point in opposite directions, so their cross product is zero and there is no
  // axis to revolve about.
  flat.SetCenter(CVector(), CVector());  // collinear: no normal
  flat.CreateSection3D();
  EXPECT_TRUE(flat.GetNormalArc().IsZero());
  EXPECT_TRUE(flat.GetSolidSection().IsNull()) << "zero normal";
}

// ---------------------------------------------------------------------------
// The record

// The curved member's own part after the member's record.
qztest::RecordBytes ArcPart(int schema, int segments) {
  qztest::RecordBytes r;
  // The order of these calls is the order of the stored fields. Schema 1 appends one integer and
  // schema 2 the segment count after it, so older records are simply shorter.
  r.Put(schema).Point(2, 0, 0).Point(0, 2, 0).Put(0.0).Put(kPi / 2).Put(2.0).Put(2.0).Point(0, 0, 1);
  for (int i = 0; i < 6; ++i) r.Put(0.0);
  r.Point(0, 0, 0);
  if (schema >= 1) r.Put(0);
  if (schema >= 2) r.Put(segments);
  return r;
}

qztest::Bytes MemberPart(CQzEttElementArc& a) {
  // The qualified call runs the base class's Serialize alone, not the override, so the bytes end
  // where the curved member's own part begins.
  return qztest::StoreWith([&](CArchive& ar) { a.CQzEttElement::Serialize(ar); });
}

TEST_F(QuarterArc, RecordMatchesTheHandWrittenLayout) {
  arc.m_nSegment = 7;
  qztest::Bytes expected = MemberPart(arc);
  const qztest::Bytes tail = ArcPart(2, 7).b;
  expected.insert(expected.end(), tail.begin(), tail.end());
  // The matrix is not stored; the record's own values are the quarter's.
  arc.m_ZRTarc.m_dSweepAngle = kPi / 2;
  arc.m_ZRTarc.m_dRadius1 = arc.m_ZRTarc.m_dRadius2 = 2.0;
  // The bytes are compared exactly, so the computed sweep and radii are first replaced by the very
  // values ArcPart writes; a difference in the last bit would fail.
  EXPECT_EQ(qztest::StoreBytes(arc), expected);
}

TEST_F(QuarterArc, RecordsOfEachSchemaAndSegmentRepairs) {
  struct Case {
    int schema;
    int stored;
    int segments;
    int repairs;
  };
  // Schemas 0 and 1 carry no count and load as 20 without a repair. From schema 2 on, 2 to 1000
  // are kept as stored, anything below 2 becomes 20, and anything above 1000 becomes 1000. Each
  // correction counts as one repair.
  const Case cases[] = {{0, 0, 20, 0},  {1, 0, 20, 0}, {2, 7, 7, 0},       {2, 2, 2, 0},
                        {2, 1, 20, 1},  {2, 0, 20, 1}, {2, -5, 20, 1},     {2, 1000, 1000, 0},
                        {2, 1001, 1000, 1}, {2, 1000000000, 1000, 1}};
  const qztest::Bytes member = MemberPart(arc);
  for (const Case& k : cases) {
    qztest::Bytes bytes = member;
    const qztest::Bytes tail = ArcPart(k.schema, k.stored).b;
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    CQzEttElementArc loaded;
    int repairs = -1;
    const ULONGLONG left = qztest::LoadWith(bytes, [&](CArchive& ar) {
      loaded.Serialize(ar);
      repairs = ar.GetRepairCount();
    });
    // Nothing may remain unread, whatever the schema, or the next object in an archive would start
    // at the wrong byte.
    EXPECT_EQ(left, 0u) << k.schema << "/" << k.stored;
    EXPECT_EQ(loaded.m_nSegment, k.segments) << k.schema << "/" << k.stored;
    EXPECT_EQ(repairs, k.repairs) << k.schema << "/" << k.stored;
    EXPECT_TRUE(loaded.m_ZRTarc.m_vEnd == CVector(0, 2, 0));
    EXPECT_TRUE(loaded.GetNormalArc() == kZ);
    EXPECT_EQ(loaded.m_ZRTarc.m_dSweepAngle, kPi / 2);
  }
}

TEST_F(QuarterArc, RoundTripKeepsTheStartOutline) {
  arc.m_pSection = &m_rect;
  arc.CreateSection3D();
  arc.m_nSegment = 9;
  const qztest::Bytes bytes = qztest::StoreBytes(arc);
  CQzEttElementArc loaded;
  int repairs = -1;
  // The repair count is read inside the callback, while the archive is at hand. It starts at -1 so
  // that a callback that never ran is not mistaken for a load without repairs.
  qztest::LoadWith(bytes, [&](CArchive& ar) {
    loaded.Serialize(ar);
    repairs = ar.GetRepairCount();
  });
  EXPECT_EQ(repairs, 0) << "an empty end outline is not damage for a curved member";
  EXPECT_EQ(loaded.m_vArrSectionStt.GetSize(), 5);
  EXPECT_EQ(loaded.m_nSegment, 9);
  EXPECT_TRUE(loaded.m_ZRTarc.m_vCenter == CVector());
  EXPECT_EQ(loaded.m_nEttType, ENT_ELEMENTARC);
}

TEST_F(QuarterArc, TruncatedRecordThrows) {
  qztest::Bytes bytes = qztest::StoreBytes(arc);
  // The last field is the four-byte segment count, so removing three bytes ends the data in the
  // middle of it, and the load must throw instead of keeping a partial value.
  bytes.resize(bytes.size() - 3);
  CQzEttElementArc loaded;
  EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(loaded, bytes); }), nullptr);
}

}  // namespace
