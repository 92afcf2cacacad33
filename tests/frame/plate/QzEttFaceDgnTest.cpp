// Faces into DGN design files and DGN elements into edges: the import's
// cases, arcs written by CreateDGN and read back through a real file, and
// GDAL's reading of the faces' output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/plate/QzEttFace.h"
#include "platform/dgn/DgnException.h"
#include "platform/dgn/DgnFile.h"
#include "platform/dgn/DgnTestSupport.h"
#include "support/CatchException.h"
#include "support/TempFolderFixture.h"

namespace {

using dgn::DPoint3;
using dgn::IDgnFile;
using dgn::IElement;
using qztest::NewLine;
using qztest::NewPointList;
using qztest::Scaled;

// Drives InsertDgnObject and CreateDGN against each other and against GDAL. Elements built in
// memory go into a Collect, which carries the boundary state from one call to the next, while
// faces and raw arc records are saved to a temporary file, reopened and fed to the same import.
// Lengths are compared in metres, so Pos and FromPos convert points to and from positional units
// on the way in and out. The arc cases also build a second record with RecordAboutYOnly and read
// it back, to pin down where the two rules agree and where they part.
constexpr double kFactor = 10000.0;  // a new file's positional units per metre

::testing::AssertionResult Near(const CVector& a, const CVector& b, double tol) {
  // Each coordinate is compared separately and the bound is inclusive, so a tolerance of 0 demands
  // exact equality, and a NaN coordinate fails because its comparison is false.
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

// 0.05 m becomes 500 positional units. This holds only for files that keep their initial units;
// the millimetre test sets its own units and therefore writes raw positions.
DPoint3 Pos(const CVector& v) { return DPoint3{v.x * kFactor, v.y * kFactor, v.z * kFactor}; }
CVector FromPos(const DPoint3& p) { return CVector(p.x / kFactor, p.y / kFactor, p.z / kFactor); }

// One call of the import with its boundary state.
struct Collect {
  // The edges and the three state members belong to one boundary. The import updates started,
  // first and last between calls, so a new boundary needs a new Collect.
  CQzEttEdgeArray edges;
  int started = 0;
  CVector first, last;
  // A non-zero check turns the closing bookkeeping on, and the result is 1 when the edge just
  // inserted closes the boundary. The default scale suits a file whose master unit is the metre.
  int Insert(UINT type, IElement* e, int check, double scale = 1.0) {
    return edges.InsertDgnObject(type, e, started, first, last, scale, check);
  }
};

// ---------------------------------------------------------------------------
// DGN elements into edges

struct CloseCase {
  const char* what;
  CVector miss;  // where the fourth line ends, less the first line's start
  // The value expected from the fourth call: 1 when the end counts as the start, 0 when the
  // boundary stays open.
  int closes;
};

TEST(InsertDgnObject, FourLinesCloseWithinATenthPerCoordinate) {
  const CVector a(1, 1, 0), b(3, 1, 0), c(3, 3, 0), d(1, 3, 0);
  // The tolerance is 0.1 in each coordinate: 0.05 in all three still closes, while 0.15 in a
  // single one is enough to keep the boundary open.
  const CloseCase cases[] = {
      {"0.05 away in every coordinate", {0.05, -0.05, 0.05}, 1},
      {"0.15 away in x", {0.15, 0, 0}, 0},
      {"0.15 away in y", {0, -0.15, 0}, 0},
      {"0.15 away in z", {0, 0, 0.15}, 0},
  };
  for (const CloseCase& k : cases) {
    SCOPED_TRACE(k.what);
    IDgnFile file;
    // The sides run a, b, c, d and back to a plus the miss, so only the fourth line can come near
    // the start.
    IElement* lines[4] = {NewLine(file, Pos(a), Pos(b)), NewLine(file, Pos(b), Pos(c)), NewLine(file, Pos(c), Pos(d)),
                          NewLine(file, Pos(d), Pos(a + k.miss))};
    Collect collect;
    EXPECT_EQ(collect.Insert(3, lines[0], 1), 0) << "the first edge never closes";
    EXPECT_EQ(collect.started, 1);
    EXPECT_TRUE(Near(collect.first, a, 1e-12));
    EXPECT_TRUE(Near(collect.last, b, 1e-12));
    EXPECT_EQ(collect.Insert(3, lines[1], 1), 0);
    EXPECT_EQ(collect.Insert(3, lines[2], 1), 0);
    EXPECT_TRUE(Near(collect.last, d, 1e-12));
    EXPECT_EQ(collect.Insert(3, lines[3], 1), k.closes);
    // After a closing edge last still holds d, the end of the third line. If the edge misses, last
    // moves on to its end like any other.
    EXPECT_TRUE(Near(collect.last, k.closes ? d : a + k.miss, 1e-12)) << "a closing edge leaves last alone";
    ASSERT_EQ(collect.edges.GetSize(), 4);
    EXPECT_EQ(collect.edges.GetAt(3).m_Curve.m_nType, CQzGeoCurve::LINE);
    // Closing does not snap the geometry: the edge keeps the end it was drawn with, including the
    // miss of up to 0.05.
    EXPECT_TRUE(Near(collect.edges.GetAt(3).m_Curve.m_vEnd, a + k.miss, 1e-12));

    // Without check there is no bookkeeping.
    Collect plain;
    // The same four elements go in again with check at 0. Even the line that closed above now
    // returns 0, and started stays untouched.
    for (IElement* e : lines) EXPECT_EQ(plain.Insert(3, e, 0), 0);
    EXPECT_EQ(plain.started, 0);
    EXPECT_EQ(plain.edges.GetSize(), 4);
  }
}

TEST(InsertDgnObject, LineStringClosingOnItsThirdSegmentStopsThere) {
  IDgnFile file;
  // Segment three ends at (0.02, 0, 0), within 0.1 of the start, so the boundary closes there. The
  // points at 5 and 6 exist only to show whether the loop goes on too far.
  const std::vector<DPoint3> points = {Pos({0, 0, 0}),    Pos({1, 0, 0}), Pos({1, 1, 0}),
                                       Pos({0.02, 0, 0}), Pos({5, 5, 0}), Pos({6, 6, 0})};
  IElement* string = NewPointList(file, dgn::kElementLineString, points);
  Collect collect;
  EXPECT_EQ(collect.Insert(4, string, 1), 1);
  ASSERT_EQ(collect.edges.GetSize(), 3) << "no segment after the closing one";
  EXPECT_TRUE(Near(collect.edges.GetAt(2).m_Curve.m_vEnd, CVector(0.02, 0, 0), 1e-12));
  Collect plain;
  // With check at 0 nothing looks for a closure, so all six points are used and five segments
  // result.
  EXPECT_EQ(plain.Insert(4, string, 0), 0);
  EXPECT_EQ(plain.edges.GetSize(), 5) << "n points, n - 1 segments";
  // A line string of one point (which no file could hold) gives no segment.
  IElement* single = qztest::NewElement(file, dgn::kElementLineString);
  single->SetPointCount(1);
  // The array still holds the five edges of the previous call, so an unchanged size shows that
  // nothing was appended.
  EXPECT_EQ(plain.Insert(4, single, 0), 0);
  EXPECT_EQ(plain.edges.GetSize(), 5) << "one point, no segment";
}

struct ShapeCase {
  const char* what;
  std::vector<CVector> points;
  // The list gives both ends of each expected edge: the end of edge i is start i + 1, and the last
  // edge ends at the first start.
  std::vector<CVector> starts;  // of the edges made, in order; each ends at the next start
};

TEST(InsertDgnObject, ShapesMakeTheirClosedSidesOutsideTheBookkeeping) {
  const CVector a(0, 0, 0), b(2, 0, 0), c(2, 1, 0), d(0, 1, 0);
  // In the third case a, b, b, c would have the sides ab, bb, bc and ca. The one from b to b has
  // no length and is dropped, which leaves three edges starting at a, b and c.
  const ShapeCase cases[] = {
      {"repeating its first point: n - 1 edges", {a, b, c, d, a}, {a, b, c, d}},
      {"without the repeat: n edges, the last closing", {a, b, c, d}, {a, b, c, d}},
      {"two equal consecutive points make no edge", {a, b, b, c}, {a, b, c}},
  };
  for (const ShapeCase& k : cases) {
    SCOPED_TRACE(k.what);
    IDgnFile file;
    std::vector<DPoint3> positional;
    for (const CVector& p : k.points) positional.push_back(Pos(p));
    Collect collect;
    // The outline is closed and check is set, yet the call returns 0. A caller must not wait for a
    // 1 after inserting a shape.
    EXPECT_EQ(collect.Insert(6, NewPointList(file, dgn::kElementShape, positional), 1), 0);
    EXPECT_EQ(collect.started, 0) << "shapes stay out of the bookkeeping";
    ASSERT_EQ(collect.edges.GetSize(), static_cast<INT_PTR>(k.starts.size()));
    for (size_t i = 0; i < k.starts.size(); ++i) {
      const CQzGeoCurve& e = collect.edges.GetAt(static_cast<INT_PTR>(i)).m_Curve;
      EXPECT_TRUE(Near(e.m_vStt, k.starts[i], 1e-12)) << i;
      // The modulus wraps round: for four starts, edge 3 must end at start 0.
      EXPECT_TRUE(Near(e.m_vEnd, k.starts[(i + 1) % k.starts.size()], 1e-12)) << i;
    }
  }
}

TEST(InsertDgnObject, ArcWithEqualAxesBecomesAnEllipticArcAtItsRadius) {
  IDgnFile file;
  // The plane turned by 0.8 about (1, 1, 0): the record's rotation maps the
  // arc's plane onto the model, the inverse of that turn.
  const CVector axis = CVector(1, 1, 0).Unit();
  dgn::GELA3 rec;
  rec.startAngle = 0.3;
  rec.sweepAngle = 1.2;
  rec.primaryRadius = rec.secondaryRadius = 1.5;
  // A quaternion holds half the angle, so the turn of 0.8 appears as cos 0.4 and sin 0.4. The
  // scalar part sits in quat[0] of the record.
  rec.quat[0] = std::cos(0.4);
  rec.quat[1] = axis.x * std::sin(0.4);
  rec.quat[2] = axis.y * std::sin(0.4);
  rec.quat[3] = 0;
  rec.origin[0] = 1;
  rec.origin[1] = 2;
  rec.origin[2] = 3;
  IElement* arc = qztest::NewElement(file, dgn::kElementArc);
  arc->SetArcData(rec);
  Collect collect;
  EXPECT_EQ(collect.Insert(16, arc, 1), 0);
  ASSERT_EQ(collect.edges.GetSize(), 1);
  const CQzGeoCurve& e = collect.edges.GetAt(0).m_Curve;
  const CVector centre(1, 2, 3);
  EXPECT_EQ(e.m_nType, CQzGeoCurve::ELLIPSE);
  EXPECT_DOUBLE_EQ(e.m_dMajorRadius, 1.5);
  EXPECT_DOUBLE_EQ(e.m_dMinorRadius, 1.5);
  EXPECT_NEAR((e.m_vStt - centre).GetLength(), 1.5, 1e-6);
  EXPECT_NEAR((e.m_vEnd - centre).GetLength(), 1.5, 1e-6);
  // The cosine and sine of -0.8 undo the turn stored in the record. With +0.8 the expected points
  // would lie in the plane tilted the other way.
  const CDPoint back(std::cos(-0.8), std::sin(-0.8));
  // The expected start is built in the flat plane at angle 0.3, turned about the axis through the
  // origin and only then moved to the centre. The end below does the same at 0.3 + 1.2 = 1.5.
  EXPECT_TRUE(Near(e.m_vStt,
                   CVector(1.5 * std::cos(0.3), 1.5 * std::sin(0.3), 0).Rotate(CVector(), axis, back) + centre, 1e-6));
  EXPECT_TRUE(Near(e.m_vEnd,
                   CVector(1.5 * std::cos(1.5), 1.5 * std::sin(1.5), 0).Rotate(CVector(), axis, back) + centre, 1e-6));
  EXPECT_DOUBLE_EQ(e.m_dSttAngle, 0.3);
  EXPECT_DOUBLE_EQ(e.m_dSweepAngle, 1.2);
  EXPECT_EQ(e.m_qOrient.w, rec.quat[0]) << "the stored scalar goes last";
  EXPECT_EQ(e.m_qOrient.x, rec.quat[1]);
  EXPECT_EQ(e.m_qOrient.y, rec.quat[2]);
  // The tolerance of 0 requires first and last to be the very ends stored in the curve, not values
  // worked out a second time.
  EXPECT_TRUE(Near(collect.first, e.m_vStt, 0));
  EXPECT_TRUE(Near(collect.last, e.m_vEnd, 0));
}

TEST(InsertDgnObject, ScaleTurnsAMillimetreFileIntoMetres) {
  IDgnFile file;
  file.SetUnits("mm", "mm", 1, 10);  // ten positional units per millimetre
  // Points are in positional units: 15000 / 10 is 1500 mm, and the scale of 0.001 makes that 1.5
  // m. In the same way -400 becomes -0.04 m.
  IElement* line = NewLine(file, DPoint3{15000, 2500, -400}, DPoint3{0, 0, 10});
  IElement* arc = qztest::NewElement(file, dgn::kElementArc);
  dgn::GELA3 rec;
  rec.sweepAngle = 1;
  // Arc radii and origins are already in master units, so only the scale applies to them: 300
  // becomes 0.3 m and the origin's 1000 becomes 1 m, with no division by ten.
  rec.primaryRadius = rec.secondaryRadius = 300;  // millimetres, the file's master unit
  rec.origin[0] = 1000;
  arc->SetArcData(rec);
  Collect collect;
  collect.Insert(3, line, 0, 0.001);
  collect.Insert(16, arc, 0, 0.001);
  ASSERT_EQ(collect.edges.GetSize(), 2);
  EXPECT_TRUE(Near(collect.edges.GetAt(0).m_Curve.m_vStt, CVector(1.5, 0.25, -0.04), 1e-12));
  EXPECT_TRUE(Near(collect.edges.GetAt(0).m_Curve.m_vEnd, CVector(0, 0, 0.001), 1e-12));
  const CQzGeoCurve& e = collect.edges.GetAt(1).m_Curve;
  EXPECT_NEAR(e.m_dMajorRadius, 0.3, 1e-12);
  EXPECT_TRUE(Near(e.m_vCen, CVector(1, 0, 0), 1e-12));
  // The start angle and rotation were left at their defaults, so the arc starts on the x axis side
  // of its centre, at 1 + 0.3.
  EXPECT_TRUE(Near(e.m_vStt, CVector(1.3, 0, 0), 1e-7));
}

TEST(InsertDgnObject, OtherTypesRaiseOnlyWhileCollecting) {
  IDgnFile file;
  IElement* line = NewLine(file, Pos({0, 0, 0}), Pos({1, 0, 0}));
  Collect collect;
  // The element is a line but the type passed is 15: the type argument decides which branch is
  // taken, not what the element says of itself.
  auto raised = qztest::CatchException<CException>([&] { collect.Insert(15, line, 1); });
  ASSERT_TRUE(raised) << "a heap CException";
  EXPECT_NE(dynamic_cast<dgn::CDgnException*>(raised.get()), nullptr);
  // The exception comes before any change, so neither the edges nor the boundary state carry a
  // trace of the refused element.
  EXPECT_EQ(collect.edges.GetSize(), 0);
  EXPECT_EQ(collect.started, 0);
  EXPECT_EQ(collect.Insert(15, line, 0), 0) << "skipped while check is clear";
  // A skipped type does not need its element at all, so null passes here, while type 3 below
  // raises on null even with check at 0.
  EXPECT_EQ(collect.Insert(14, nullptr, 0), 0);
  EXPECT_EQ(collect.edges.GetSize(), 0);
  EXPECT_TRUE(qztest::CatchException<dgn::CDgnException>([&] { collect.Insert(3, nullptr, 0); }))
      << "a known type without its element";
}

// ---------------------------------------------------------------------------
// Arcs through a real file

// A circular arc of radius 2 about the normal, from the in-plane angle phi
// over the sweep (counter-clockwise about the normal).
CQzGeoCurve PlaneArc(const CVector& centre, CVector normal, double phi, double sweep) {
  normal = normal.Unit();
  // The helper axis must not run along the normal. For the normal (1, 0, 0) the x axis would leave
  // nothing after the projection and no direction for e1, so y is used instead.
  const CVector any = std::fabs(normal.x) < 0.9 ? CVector(1, 0, 0) : CVector(0, 1, 0);
  const CVector e1 = (any - normal * any.Dot(normal)).Unit();
  // The order normal × e1 makes angles grow counter-clockwise about the normal. For (0, 0, 1) this
  // gives e1 = x and e2 = y.
  const CVector e2 = normal.Cross(e1);
  auto at = [&](double a) { return centre + (e1 * std::cos(a) + e2 * std::sin(a)) * 2.0; };
  // The curve receives its ends, centre and normal but not the sweep, so an arc of 4.0 differs
  // from its short complement only through the normal.
  return CQzGeoCurve(at(phi), at(phi + sweep), centre, normal);
}

// The record as the rule of the arc's plane stood before it followed the
// arc's own normal: n = Unit(u × v) and a tilt β about y only, stored as
// sign × β.
dgn::GELA3 RecordAboutYOnly(const CQzGeoCurve& c, double sign) {
  dgn::GELA3 rec;
  for (int i = 0; i < 3; ++i) rec.origin[i] = i == 0 ? c.m_vCen.x : (i == 1 ? c.m_vCen.y : c.m_vCen.z);
  rec.primaryRadius = rec.secondaryRadius = (c.m_vStt - c.m_vCen).GetLength();
  CVector u = (c.m_vStt - c.m_vCen).Unit();
  CVector v = (c.m_vEnd - c.m_vCen).Unit();
  // The cross product follows the shorter way from u to v. For a sweep above π it points against
  // the arc's own normal, and for equal ends it is zero and gives no direction.
  const CVector n = u.Cross(v).Unit();
  CVector yAxis(0, 1, 0);
  const CDPoint tilt = n.GetBetweenAngle(CVector(0, 0, 1), yAxis);
  double beta = 0;
  // The division by the length below needs a pair that is not zero; without one β stays 0 and the
  // plane is not tilted.
  if (!(tilt.x == 0 && tilt.y == 0) && tilt.GetLength() != 0) {
    beta = std::acos(tilt.x / tilt.GetLength());
    // The arccosine covers only 0 to π, so the sign of y picks the other half turn: the pair (0,
    // -1) gives π/2 first and then 3π/2.
    if (tilt.y < 0) beta = 2 * M_PI - beta;
  }
  QUATERNION q;
  q.CreateQuaternionFromEulerAngle(yAxis, sign * beta);
  double m[16];
  q.CreateMatrixFromQuaternion(m);
  // The matrix is a flat 4 × 4, so the nine rotation entries skip indexes 3 and 7. After the
  // product u and v lie in the arc's plane and their x and y give the angles.
  u = u.MulMatrix3(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
  v = v.MulMatrix3(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
  rec.startAngle = CDPoint(u.x, u.y).GetAngle();
  // The difference can come out negative when the arc passes angle 0, and whole turns are then
  // added: -5.0 becomes 1.283. Equal ends leave 0, not a full turn.
  double sweep = CDPoint(v.x, v.y).GetAngle() - rec.startAngle;
  while (sweep < 0) sweep += 2 * M_PI;
  rec.sweepAngle = sweep;
  rec.quat[0] = q.w;
  rec.quat[1] = q.x;
  rec.quat[2] = q.y;
  rec.quat[3] = q.z;
  return rec;
}

// The elements of an opened file, without its control block.
std::vector<IElement*> Elements(const IDgnFile& file) {
  // The list is flat: a complex shape is followed by its components in order, which is why the
  // tests can index the shape at 0 and its first edge at 1.
  std::vector<IElement*> out;
  for (IElement* e : qztest::AllRecords(file)) {
    if (e->GetElementType() != dgn::kElementControlBlock) out.push_back(e);
  }
  return out;
}

double WorstEnd(const CQzGeoCurve& got, const CQzGeoCurve& want) {
  // Taking the larger distance means that an upper bound holds for both ends, while a lower bound
  // says only that at least one end is off.
  return std::max((got.m_vStt - want.m_vStt).GetLength(), (got.m_vEnd - want.m_vEnd).GetLength());
}

class FaceDgnTest : public qztest::TempFolderFixture {
 protected:
  FaceDgnTest() : TempFolderFixture("qzfacedgn") {}

  // A failed save or open is recorded with EXPECT, since ASSERT cannot be used in a function that
  // returns a value. The result may therefore be null, and callers test it before reading.
  std::unique_ptr<IDgnFile> SaveAndOpen(const IDgnFile& file, const char* name) {
    CString error;
    EXPECT_TRUE(file.Save(Path(name), &error)) << error.GetString();
    std::unique_ptr<IDgnFile> opened = IDgnFile::Open(Path(name), &error);
    EXPECT_TRUE(opened) << error.GetString();
    return opened;
  }

  // The arc, closed by its chord, written by a face as one complex shape and
  // read back as a complex polygon is: the first call that returns 1 ends it.
  CQzGeoCurve ThroughFace(const CQzGeoCurve& arc) {
    CQzEttFace face;
    face.GetBoundaryArray().Add(CQzEttEdge(arc));
    // The chord runs from the arc's end to its start, so the arc stays the first component. In the
    // zero-sweep case it has no length but is still expected in the file.
    face.GetBoundaryArray().Add(CQzEttEdge(arc.m_vEnd, arc.m_vStt, 0));
    IDgnFile file;
    face.CreateDGN(&file, 0, 1, nullptr);
    std::unique_ptr<IDgnFile> back = SaveAndOpen(file, "face.dgn");
    if (!back) return CQzGeoCurve();
    const std::vector<IElement*> e = Elements(*back);
    EXPECT_EQ(e.size(), 3u);
    if (e.size() != 3u) return CQzGeoCurve();
    EXPECT_EQ(e[0]->GetElementType(), dgn::kElementComplexShape);
    Collect collect;
    // The first call must return 0 even for the arc whose start equals its end, because a first
    // edge does not close a boundary by itself.
    EXPECT_EQ(collect.Insert(e[1]->GetElementType(), e[1], 1), 0);
    EXPECT_EQ(collect.Insert(e[2]->GetElementType(), e[2], 1), 1) << "the chord closes the boundary";
    return collect.edges.GetAt(0).m_Curve;
  }

  // One arc element of the record, read back.
  CQzGeoCurve ThroughRecord(const dgn::GELA3& rec) {
    // No face takes part here. The record is stored exactly as given, so the result shows what the
    // import makes of those numbers alone.
    IDgnFile file;
    IElement* arc = qztest::NewElement(file, dgn::kElementArc);
    arc->SetArcData(rec);
    arc->Complete();
    std::unique_ptr<IDgnFile> back = SaveAndOpen(file, "record.dgn");
    if (!back) return CQzGeoCurve();
    Collect collect;
    collect.Insert(16, Elements(*back).at(0), 0);
    return collect.edges.GetAt(0).m_Curve;
  }
};

// What the record tilted about y only does when read back: both ends right, an end off by more
// than the radius of 2, off by more than 0.1, the other part of the circle, or no sweep.
enum class Before { kPasses, kEndOff, kFails, kComplement, kZeroSweep };

struct ArcCase {
  const char* what;
  CVector normal;
  double phi, sweep;
  Before before;
  bool tiltedAboutY;  // the record stays as it was, and −β would be wrong
};

TEST_F(FaceDgnTest, ArcsComeBackThroughARealFile) {
  const CVector centre(1, -2, 0.5);
  auto tilt = [](double t) { return CVector(std::sin(t), 0, std::cos(t)); };
  // The first five normals lie in the xz plane, where a tilt about y can reach them, and their
  // sweeps stay below π, so u × v agrees with the normal. The other rows each break one of these
  // conditions or have no sweep.
  const ArcCase cases[] = {
      {"normal (0, 0, 1), quarter turn", {0, 0, 1}, 0.4, M_PI / 2, Before::kPasses, true},
      {"tilted 0.3 about y", tilt(0.3), 0.2, 1.3, Before::kPasses, true},
      {"tilted 1.0 about y", tilt(1.0), 1.1, 0.9, Before::kPasses, true},
      {"tilted -0.7 about y", tilt(-0.7), -0.5, 2.0, Before::kPasses, true},
      {"tilted 2.5 about y", tilt(2.5), 2.9, 1.5, Before::kPasses, true},
      {"normal (0, 1, 0): in the xz plane", {0, 1, 0}, 0.3, M_PI / 2, Before::kEndOff, false},
      {"normal (0, -1, 0)", {0, -1, 0}, 2.0, M_PI / 2, Before::kEndOff, false},
      {"normal (1, 1, 1) / sqrt 3", CVector(1, 1, 1).Unit(), 0.7, 1.6, Before::kFails, false},
      {"sweep of 4.0 about (0, 0, 1)", {0, 0, 1}, 0.5, 4.0, Before::kComplement, false},
      {"start equal to end", {0, 0, 1}, 1.0, 0.0, Before::kZeroSweep, false},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.what);
    const CQzGeoCurve arc = PlaneArc(centre, c.normal, c.phi, c.sweep);
    const CQzGeoCurve back = ThroughFace(arc);
    ASSERT_EQ(back.m_nType, CQzGeoCurve::ELLIPSE);
    EXPECT_TRUE(Near(back.m_vStt, arc.m_vStt, 1e-6));
    EXPECT_TRUE(Near(back.m_vEnd, arc.m_vEnd, 1e-6));
    EXPECT_TRUE(Near(back.m_vCen, arc.m_vCen, 1e-6));
    EXPECT_NEAR(back.m_dMajorRadius, 2.0, 1e-9);
    EXPECT_NEAR(back.m_dMinorRadius, 2.0, 1e-9);
    CVectorArray points;
    back.GetVectorArray(points);
    ASSERT_EQ(points.GetSize(), 21);
    // The ends alone cannot tell an arc from its complement. Of the 21 points index 10 is halfway,
    // so it shows which way round the arc was drawn.
    EXPECT_TRUE(Near(points.GetAt(10), arc.GetVecMidDir(), 1e-6)) << "the middle of the arc's own sweep";

    dgn::GELA3 record;
    arc.GetDgnArcData(&record);
    const dgn::GELA3 aboutY = RecordAboutYOnly(arc, 1.0);
    if (c.tiltedAboutY) {
      // The tolerance of 1e-15 asks for the same record down to rounding, not merely for one that
      // describes the same arc.
      EXPECT_NEAR(record.startAngle, aboutY.startAngle, 1e-15);
      EXPECT_NEAR(record.sweepAngle, aboutY.sweepAngle, 1e-15);
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(record.quat[i], aboutY.quat[i], 1e-15) << i;
      // Storing −β instead sends the ends elsewhere (a tilt of 0 has no sign).
      if (c.normal.x != 0) {
        EXPECT_GT(WorstEnd(ThroughRecord(RecordAboutYOnly(arc, -1.0)), arc), 0.5);
      }
    }
    const CQzGeoCurve old = ThroughRecord(aboutY);
    switch (c.before) {
      case Before::kPasses:
        EXPECT_LT(WorstEnd(old, arc), 1e-6);
        break;
      case Before::kEndOff:
        EXPECT_GT(WorstEnd(old, arc), 2.0);
        break;
      case Before::kFails:
        EXPECT_GT(WorstEnd(old, arc), 0.1);
        break;
      case Before::kComplement: {
        EXPECT_NEAR(aboutY.sweepAngle, 2 * M_PI - 4.0, 1e-12);
        CVectorArray oldPoints;
        old.GetVectorArray(oldPoints);
        // The complement of an arc has its middle diametrically opposite, and 2 × centre - middle
        // is that mirrored point. The ends would look right in this case.
        EXPECT_TRUE(Near(oldPoints.GetAt(10), centre * 2.0 - arc.GetVecMidDir(), 1e-6))
            << "the middle of the 2.283 complement";
        break;
      }
      case Before::kZeroSweep:
        // Start and end come from the same angle and are identical, so the zero is exact. A sweep
        // of 2π here would turn the empty arc into a full circle.
        EXPECT_EQ(aboutY.sweepAngle, 0.0);
        EXPECT_EQ(record.sweepAngle, 0.0);
        EXPECT_EQ(back.m_dSweepAngle, 0.0);
        break;
    }
  }
}

TEST_F(FaceDgnTest, EllipticArcReadFromAFileWritesTheSameRecord) {
  IDgnFile file;
  CVector axis = CVector(1, 2, 3);
  QUATERNION q;
  q.CreateQuaternionFromEulerAngle(axis, 0.7);
  dgn::GELA3 rec;
  rec.startAngle = 0.3;
  rec.sweepAngle = 2.0;
  // The unequal radii make this a real ellipse, so neither radius can be found again from the
  // distance between an end and the centre.
  rec.primaryRadius = 3.0;
  rec.secondaryRadius = 1.5;
  rec.quat[0] = q.w;
  rec.quat[1] = q.x;
  rec.quat[2] = q.y;
  rec.quat[3] = q.z;
  rec.origin[0] = 4;
  rec.origin[1] = 5;
  rec.origin[2] = 6;
  IElement* arc = qztest::NewElement(file, dgn::kElementArc);
  arc->SetArcData(rec);
  arc->Complete();
  std::unique_ptr<IDgnFile> first = SaveAndOpen(file, "first.dgn");
  ASSERT_TRUE(first);
  // The pointer is used again near the end of the test, so the file in first has to stay open
  // until then.
  IElement* read = Elements(*first).at(0);
  Collect collect;
  collect.Insert(16, read, 0);
  CQzEttFace face;
  face.m_bDgnShape = 0;  // as the import makes it
  face.GetBoundaryArray() = collect.edges;
  IDgnFile again;
  face.CreateDGN(&again, 0, 1, nullptr);
  std::unique_ptr<IDgnFile> second = SaveAndOpen(again, "second.dgn");
  ASSERT_TRUE(second);
  const std::vector<IElement*> written = Elements(*second);
  // With one edge and m_bDgnShape at 0 the arc is written on its own, with no complex shape around
  // it.
  ASSERT_EQ(written.size(), 1u);
  ASSERT_EQ(written[0]->GetElementType(), dgn::kElementArc);
  dgn::GELA3 a, b;
  read->GetArcData(a);
  written[0]->GetArcData(b);
  // Angles and rotation must come back bit for bit, so a value worked out again from the end
  // points would show up. Radii and origin may differ by the few last places that EXPECT_DOUBLE_EQ
  // allows.
  EXPECT_EQ(a.startAngle, b.startAngle);
  EXPECT_EQ(a.sweepAngle, b.sweepAngle);
  EXPECT_DOUBLE_EQ(a.primaryRadius, b.primaryRadius);
  EXPECT_DOUBLE_EQ(a.secondaryRadius, b.secondaryRadius);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.quat[i], b.quat[i]) << i;
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(a.origin[i], b.origin[i]) << i;
}

// ---------------------------------------------------------------------------
// The faces' output, and GDAL's reading of it

void SquareOutline(CQzEttFace& f, const CVector& corner, double size) {
  // The corners run counter-clockwise in a plane of constant z, and the first is not repeated.
  CVectorArray outline;
  for (const CVector& p : {CVector(0, 0, 0), CVector(size, 0, 0), CVector(size, size, 0), CVector(0, size, 0)})
    outline.Add(corner + p);
  f.SetBoundaryArray(outline);
}

TEST_F(FaceDgnTest, UnchainedBoundaryWritesOneTriangleShapePerTriangle) {
  CQzEttFace face;
  SquareOutline(face, CVector(0, 0, 0), 1);
  CQzEttFace other;
  SquareOutline(other, CVector(3, 0, 1), 2);
  face += other;  // two separate outlines: the boundary does not chain
  face.SetDGNColor(3);
  // Each square gives two triangles, and the merged face keeps those of both.
  ASSERT_EQ(face.m_arrTriangle.GetSize(), 4);
  IDgnFile file;
  face.CreateDGN(&file, 0, 5, nullptr);
  CString error;
  ASSERT_TRUE(file.Save(Path("triangles.dgn"), &error)) << error.GetString();

  const std::vector<qztest::DgnOgrFeature> f = qztest::OgrInfoFeatures(OsPath("triangles.dgn"));
  ASSERT_EQ(f.size(), 4u);
  for (size_t i = 0; i < f.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f[i].type, 14);
    EXPECT_EQ(f[i].kind, "POLYGON Z");
    EXPECT_EQ(f[i].level, 5);
    // The colour is compared with what the face reports, not with the 3 passed in.
    EXPECT_EQ(f[i].color, face.GetDGNColor());
    ASSERT_EQ(f[i].parts.size(), 1u);
    // A closed ring of a triangle has four points. The last repeats the first, which k % 3 covers
    // below by returning to p[0] at k = 3.
    ASSERT_EQ(f[i].parts[0].size(), 4u);
    CVector p[3];
    face.GetTriangleVector(p, static_cast<LONG>(i));
    for (int k = 0; k < 4; ++k) {
      const DPoint3& q = f[i].parts[0][k];
      EXPECT_TRUE(Near(CVector(q.x, q.y, q.z), p[k % 3], 1e-9)) << k;
    }
  }
  // Each shape holds three coloured lines on the same level.
  std::unique_ptr<IDgnFile> back = IDgnFile::Open(Path("triangles.dgn"));
  ASSERT_TRUE(back);
  const std::vector<IElement*> e = Elements(*back);
  // Four triangles, each written as one shape header and three lines, make 16 elements, so the
  // headers stand at 0, 4, 8 and 12.
  ASSERT_EQ(e.size(), 16u);
  for (size_t i = 0; i < e.size(); ++i) {
    EXPECT_EQ(e[i]->GetElementType(), i % 4 == 0 ? dgn::kElementComplexShape : dgn::kElementLine) << i;
    EXPECT_EQ(e[i]->GetLevel(), 5u) << i;
    EXPECT_EQ(e[i]->GetColor(), face.GetDGNColor()) << i;
  }
}

TEST_F(FaceDgnTest, ChainedBoundaryIsOneComplexShapeThatGdalStrokes) {
  // The arc of 4.0 about z, closed by its chord: GDAL strokes the arc the
  // long way round, through the arc's own middle.
  const CVector centre(1, 1, 0);
  const CQzGeoCurve arc = PlaneArc(centre, CVector(0, 0, 1), 0.5, 4.0);
  CQzEttFace face;
  face.GetBoundaryArray().Add(CQzEttEdge(arc.m_vEnd, arc.m_vStt, 0));
  face.GetBoundaryArray().Add(CQzEttEdge(arc));
  IDgnFile file;
  face.CreateDGN(&file, 0, 2, nullptr);
  CString error;
  ASSERT_TRUE(file.Save(Path("chain.dgn"), &error)) << error.GetString();
  const std::vector<qztest::DgnOgrFeature> f = qztest::OgrInfoFeatures(OsPath("chain.dgn"));
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].kind, "POLYGON Z");
  ASSERT_EQ(f[0].parts.size(), 1u);
  const CVector middle = arc.GetVecMidDir();
  double nearest = 1e9;
  for (const DPoint3& p : f[0].parts[0]) {
    const CVector q(p.x, p.y, p.z);
    nearest = std::min(nearest, (q - middle).GetLength());
    // Points stroked on the arc lie at the radius and those on the chord inside it; the extra 1e-4
    // allows for rounding in GDAL's output.
    EXPECT_LE((q - centre).GetLength(), 2.0 + 1e-4);
  }
  // Had the arc been stroked the short way, the closest point would be one of its ends, 4 × sin 1
  // ≈ 3.37 away from this middle.
  EXPECT_LT(nearest, 0.1);
}

TEST_F(FaceDgnTest, EdgesAsTheyAreWhenTheFaceCameFromDgn) {
  IDgnFile file;
  dgn::IEntity* solid = file.CreateElement(dgn::kElementSolid, 0)->AsEntity();
  // CreateDGN takes the address of this pointer, while solid is kept apart so that the component
  // counts below are read from the same element throughout.
  dgn::IEntity* parent = solid;

  // One edge: a single element, added to the parent.
  CQzEttFace line;
  line.m_bDgnShape = 0;
  line.GetBoundaryArray().Add(CQzEttEdge(CVector(1, 2, 3), CVector(4, 5, 6), 0));
  line.CreateDGN(&file, 0, 4, &parent);
  ASSERT_EQ(solid->GetComponentCount(), 1u);
  IElement* single = solid->GetComponent(0);
  EXPECT_EQ(single->GetElementType(), dgn::kElementLine);
  EXPECT_TRUE(single->IsCompleted());
  EXPECT_EQ(single->GetLevel(), 4u);
  EXPECT_TRUE(Near(FromPos(single->GetPoint(1)), CVector(4, 5, 6), 1e-12));

  // Without a parent the element stands alone; one arc edge is one arc.
  CQzEttFace circle;
  circle.m_bDgnShape = 0;
  circle.GetBoundaryArray().Add(CQzEttEdge(PlaneArc(CVector(), CVector(0, 1, 0), 0, 3)));
  circle.CreateDGN(&file, 0, 4, nullptr);

  // Several edges: one complex shape in chain order.
  CQzEttFace chained;
  chained.m_bDgnShape = 0;
  // The edges are stored out of order: the second ends where the first starts. Chained, they are
  // written as stored edges 0, 2 and 1.
  chained.GetBoundaryArray().Add(CQzEttEdge(CVector(0, 0, 0), CVector(1, 0, 0), 0));
  chained.GetBoundaryArray().Add(CQzEttEdge(CVector(0, 1, 0), CVector(0, 0, 0), 0));
  chained.GetBoundaryArray().Add(CQzEttEdge(CVector(1, 0, 0), CVector(0, 1, 0), 0));
  chained.CreateDGN(&file, 0, 4, &parent);

  // A boundary that does not chain keeps every edge, in its stored order.
  CQzEttFace apart;
  apart.m_bDgnShape = 0;
  apart.GetBoundaryArray().Add(CQzEttEdge(CVector(5, 0, 0), CVector(6, 0, 0), 0));
  apart.GetBoundaryArray().Add(CQzEttEdge(CVector(0, 0, 0), CVector(1, 0, 0), 0));
  apart.CreateDGN(&file, 0, 4, &parent);

  // An empty boundary writes nothing.
  CQzEttFace empty;
  empty.m_bDgnShape = 0;
  empty.CreateDGN(&file, 0, 4, &parent);
  // The three components are the line, the chained shape and the unchained one. The arc went in
  // without a parent and the empty face added nothing.
  ASSERT_EQ(solid->GetComponentCount(), 3u);
  // The solid is completed only after its last child has been added.
  solid->Complete();

  std::unique_ptr<IDgnFile> back = [&] {
    CString error;
    EXPECT_TRUE(file.Save(Path("edges.dgn"), &error)) << error.GetString();
    return IDgnFile::Open(Path("edges.dgn"));
  }();
  ASSERT_TRUE(back);
  const std::vector<IElement*> e = Elements(*back);
  // The solid comes first with its children nested in order, and the arc comes last although it
  // was created before the two shapes, because it stands outside the solid.
  const UINT types[] = {dgn::kElementSolid, dgn::kElementLine, dgn::kElementComplexShape, dgn::kElementLine,
                        dgn::kElementLine,  dgn::kElementLine, dgn::kElementComplexShape, dgn::kElementLine,
                        dgn::kElementLine,  dgn::kElementArc};
  ASSERT_EQ(e.size(), std::size(types));
  for (size_t i = 0; i < e.size(); ++i) EXPECT_EQ(e[i]->GetElementType(), types[i]) << i;
  EXPECT_TRUE(Near(FromPos(e[4]->GetPoint(0)), CVector(1, 0, 0), 1e-12)) << "the chain's second edge";
  EXPECT_TRUE(Near(FromPos(e[5]->GetPoint(0)), CVector(0, 1, 0), 1e-12));
  EXPECT_TRUE(Near(FromPos(e[7]->GetPoint(0)), CVector(5, 0, 0), 1e-12)) << "stored order";
  EXPECT_TRUE(Near(FromPos(e[8]->GetPoint(0)), CVector(0, 0, 0), 1e-12));
}

}  // namespace
