// The design-file layer against GDAL's DGN driver: our files read by
// ogrinfo, and files that ogr2ogr writes read by our reader.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DgnTestSupport.h"
#include "platform/dgn/DgnFile.h"
#include "support/TempFolderFixture.h"

namespace {

using dgn::DPoint3;
using dgn::IDgnFile;
using dgn::IElement;
using qztest::NewElement;
using qztest::NewLine;
using qztest::NewPointList;
using qztest::DgnOgrFeature;
using qztest::Scaled;

constexpr double kPi = 3.14159265358979323846;
// Scale between the units the tests state points in and the units the line points are stored in:
// 4.5 goes in as 45000, and one stored step is 0.0001. Expected values from ogrinfo are therefore
// the unscaled numbers.
constexpr double kFactor = 10000.0;

void ExpectPoint(const DPoint3& got, const DPoint3& want, double tolerance) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

double Distance(const DPoint3& a, const DPoint3& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// The points of all parts in order, a point equal to the one before dropped.
std::vector<DPoint3> Distinct(const std::vector<std::vector<DPoint3>>& parts, double tolerance) {
  std::vector<DPoint3> out;
  for (const std::vector<DPoint3>& part : parts) {
    for (const DPoint3& p : part) {
      // Each point is compared with the last one kept, across part boundaries too, so parts {A, B}
      // and {B, C} give A, B, C. A repeat that isn't adjacent stays, which is why a closed ring
      // still ends with its first point.
      if (out.empty() || Distance(out.back(), p) > tolerance) out.push_back(p);
    }
  }
  return out;
}

// Takes centre and radius unscaled, unlike the line points, which callers multiply by kFactor:
// centre 10 with radius 2 is expected back from GDAL starting at x = 12. Angles are in radians,
// and a negative sweep runs clockwise. Level 2 and colour 3 are fixed here and asserted by the
// caller.
dgn::IElement* NewArc(IDgnFile& file, const DPoint3& centre, double radius, double start, double sweep) {
  IElement* arc = NewElement(file, dgn::kElementArc, 2, 3);
  dgn::GELA3 rec;
  rec.startAngle = start;
  rec.sweepAngle = sweep;
  rec.primaryRadius = rec.secondaryRadius = radius;
  rec.origin[0] = centre.x;
  rec.origin[1] = centre.y;
  rec.origin[2] = centre.z;
  arc->SetArcData(rec);
  arc->Complete();
  return arc;
}

// Gives each test a temporary folder. Path() names a file in it for our own Save and Open,
// OsPath() the same file for the GDAL programs.
class DgnGdalTest : public qztest::TempFolderFixture {
 protected:
  DgnGdalTest() : TempFolderFixture("qzdgngdal") {}
};

// Builds one file holding many element kinds, saves it and checks what ogrinfo reports. The
// features are checked by index in the order the elements were created, so adding or moving an
// element above means renumbering the checks and the type list below.
TEST_F(DgnGdalTest, OurFileReadsInGdal) {
  IDgnFile file;
  // Lines on the positional grid, and one off it.
  NewLine(file, Scaled(DPoint3{1, 2, 3}, kFactor), Scaled(DPoint3{4.5, 5.25, -6.0001}, kFactor), 5, 7);
  // Times 10000 the first point is (0.4, 1.6, 10000), which can't be stored as whole units. It
  // rounds to (0, 2, 10000), so 0 and 0.0002 are expected back.
  NewLine(file, Scaled(DPoint3{0.00004, 0.00016, 1}, kFactor), Scaled(DPoint3{2, 2, 2}, kFactor), 6, 8);
  // Arcs in the XY plane, counter-clockwise and clockwise.
  NewArc(file, DPoint3{10, 0, 0}, 2.0, 0.0, kPi / 2);
  // Starts at the top, (20, 1), and sweeps back a quarter turn to (21, 0).
  NewArc(file, DPoint3{20, 0, 0}, 1.0, kPi / 2, -kPi / 2);
  // A complex shape of lines and an arc.
  dgn::IEntity* shape = NewElement(file, dgn::kElementComplexShape, 3, 4)->AsEntity();
  shape->AddComponent(NewLine(file, DPoint3{0, 0, 0}, Scaled(DPoint3{2, 0, 0}, kFactor)));
  // From -90 degrees through half a turn: starts at (2, 0), bulges out to (3, 1) and ends at (2,
  // 2), joining the scaled lines on either side.
  shape->AddComponent(NewArc(file, DPoint3{2, 1, 0}, 1.0, -kPi / 2, kPi));
  shape->AddComponent(NewLine(file, Scaled(DPoint3{2, 2, 0}, kFactor), Scaled(DPoint3{0, 2, 0}, kFactor)));
  shape->AddComponent(NewLine(file, Scaled(DPoint3{0, 2, 0}, kFactor), DPoint3{0, 0, 0}));
  shape->Complete();
  // A solid of three lines.
  dgn::IEntity* solid = NewElement(file, dgn::kElementSolid, 4, 5)->AsEntity();
  // Kept in master units so the same numbers serve as input, once scaled, and as the expected
  // result.
  std::vector<std::vector<DPoint3>> solidLines;
  for (int i = 0; i < 3; ++i) {
    solidLines.push_back({DPoint3{1.0 * i, 0.5 * i, 0}, DPoint3{1.0 * i, 0.5 * i, 3}});
    solid->AddComponent(NewLine(file, Scaled(solidLines[i][0], kFactor), Scaled(solidLines[i][1], kFactor)));
  }
  solid->Complete();
  // A shape of 150 distinct points on the grid, and the first again.
  std::vector<DPoint3> ring;
  for (int i = 0; i < 150; ++i) {
    const double a = 2 * kPi * i / 150;
    // Rounding to whole stored units puts every point on the grid, so the later comparison can use
    // 1e-9 rather than half a grid step. The height 20000 is 2 master units.
    ring.push_back(DPoint3{std::round((100 + 10 * std::cos(a)) * kFactor), std::round(10 * std::sin(a) * kFactor), 20000});
  }
  std::vector<DPoint3> closed = ring;
  closed.push_back(ring[0]);
  // 151 points exceed what one element holds, so although a plain shape is asked for, the type
  // expected back is 14, a complex shape, instead of a plain one.
  NewPointList(file, dgn::kElementShape, closed, 7, 9);
  // A B-spline surface: header, two pole rows, two weight rows.
  dgn::IEntity* surface = NewElement(file, dgn::kElementBSplineSurface, 0, 6)->AsEntity();
  BYTE uv[dgn::kUVDescriptionBytes];
  BYTE poleKnot[dgn::kPoleKnotDescriptionBytes];
  // Filler that changes from byte to byte. No assertion below reads either description back; the
  // surface is judged by its pole rows.
  for (UINT i = 0; i < sizeof uv; ++i) uv[i] = static_cast<BYTE>(i + 1);
  for (UINT i = 0; i < sizeof poleKnot; ++i) poleKnot[i] = static_cast<BYTE>(200 - i);
  surface->SetUVDescription(uv);
  surface->SetPoleKnotDescription(poleKnot);
  std::vector<std::vector<DPoint3>> poleRows;
  for (int row = 0; row < 2; ++row) {
    poleRows.push_back({DPoint3{0, 1.0 * row, 0}, DPoint3{1, 1.0 * row, 0.5}, DPoint3{2, 1.0 * row, 1}});
    surface->AddComponent(NewPointList(file, dgn::kElementBSplinePole, poleRows[row], 1, 2));  // model units
    IElement* weights = NewElement(file, dgn::kElementBSplineWeight);
    // One weight for each of the three poles in the row.
    weights->SetWeightCount(3);
    weights->Complete();
    surface->AddComponent(weights);
  }
  surface->Complete();
  // Follows the surface so that a wrongly sized record before it would show up as a damaged or
  // absent last feature.
  NewLine(file, Scaled(DPoint3{7, 8, 9}, kFactor), Scaled(DPoint3{10, 11, 12}, kFactor), 9, 1);
  CString error;
  ASSERT_TRUE(file.Save(Path("ours.dgn"), &error)) << error.GetString();

  const std::vector<DgnOgrFeature> f = qztest::OgrInfoFeatures(OsPath("ours.dgn"));
  // In creation order: two lines, two arcs, the complex shape, the solid, the split 150-point
  // shape, two pole rows and the last line. Components of the shapes and the solid don't appear as
  // features of their own, while the pole rows do. The size check must stay fatal, since the code
  // after it indexes up to f[9].
  const int types[] = {3, 3, 16, 16, 14, 19, 14, 21, 21, 3};
  ASSERT_EQ(f.size(), std::size(types)) << "header and weight elements are skipped cleanly";
  for (size_t i = 0; i < f.size(); ++i) EXPECT_EQ(f[i].type, types[i]) << i;

  // Lines with level and colour; on-grid points back within 1e-9, an
  // off-grid one rounded to the nearest positional unit.
  EXPECT_EQ(f[0].kind, "LINESTRING Z");
  EXPECT_EQ(f[0].level, 5);
  EXPECT_EQ(f[0].color, 7);
  ASSERT_EQ(f[0].parts.size(), 1u);
  ASSERT_EQ(f[0].parts[0].size(), 2u);
  ExpectPoint(f[0].parts[0][0], DPoint3{1, 2, 3}, 1e-9);
  ExpectPoint(f[0].parts[0][1], DPoint3{4.5, 5.25, -6.0001}, 1e-9);
  EXPECT_EQ(f[1].level, 6);
  EXPECT_EQ(f[1].color, 8);
  ExpectPoint(f[1].parts[0][0], DPoint3{0, 0.0002, 1}, 1e-9);

  // Arcs stroked from their start to their end.
  for (int i : {2, 3}) {
    EXPECT_EQ(f[i].kind, "LINESTRING Z");
    EXPECT_EQ(f[i].level, 2);
    EXPECT_EQ(f[i].color, 3);
    ASSERT_EQ(f[i].parts.size(), 1u);
    // More than the two end points, so the curve itself was stroked and not just its chord.
    EXPECT_GT(f[i].parts[0].size(), 4u);
  }
  ExpectPoint(f[2].parts[0].front(), DPoint3{12, 0, 0}, 1e-6);
  ExpectPoint(f[2].parts[0].back(), DPoint3{10, 2, 0}, 1e-6);
  for (const DPoint3& p : f[2].parts[0]) EXPECT_NEAR(Distance(p, DPoint3{10, 0, 0}), 2.0, 1e-6);
  ExpectPoint(f[3].parts[0].front(), DPoint3{20, 1, 0}, 1e-6);
  ExpectPoint(f[3].parts[0].back(), DPoint3{21, 0, 0}, 1e-6);
  for (const DPoint3& p : f[3].parts[0]) {
    EXPECT_NEAR(Distance(p, DPoint3{20, 0, 0}), 1.0, 1e-6);
    EXPECT_GE(p.x, 20 - 1e-9) << "the clockwise quarter, not the other three";
    EXPECT_GE(p.y, -1e-9);
  }

  // The complex shape as one polygon: its lines and the arc's half circle.
  EXPECT_EQ(f[4].kind, "POLYGON Z");
  EXPECT_EQ(f[4].level, 3);
  EXPECT_EQ(f[4].color, 4);
  ASSERT_EQ(f[4].parts.size(), 1u);
  const std::vector<DPoint3>& outline = f[4].parts[0];
  ExpectPoint(outline.front(), DPoint3{0, 0, 0}, 1e-9);
  ExpectPoint(outline.back(), DPoint3{0, 0, 0}, 1e-9);
  double maxX = 0;
  for (const DPoint3& p : outline) {
    // The straight edges stay within x = 2, so a point beyond it must come from the arc and lie 1
    // from its centre (2, 1).
    if (p.x > 2 + 1e-9) {
      EXPECT_NEAR(Distance(p, DPoint3{2, 1, 0}), 1.0, 1e-6);
    }
    maxX = std::max(maxX, p.x);
  }
  // The half circle reaches x = 3, but a stroked vertex need not fall exactly there. An arc
  // bulging inwards would leave the maximum at 2.
  EXPECT_GT(maxX, 2.99);
  EXPECT_GT(outline.size(), 8u);

  // The solid as one multi-line of its lines.
  EXPECT_EQ(f[5].kind, "MULTILINESTRING Z");
  EXPECT_EQ(f[5].level, 4);
  ASSERT_EQ(f[5].parts.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(f[5].parts[i].size(), 2u);
    for (size_t j = 0; j < 2; ++j) ExpectPoint(f[5].parts[i][j], solidLines[i][j], 1e-9);
  }

  // The 150-point shape as one polygon of the 150 points in order.
  EXPECT_EQ(f[6].kind, "POLYGON Z");
  EXPECT_EQ(f[6].level, 7);
  EXPECT_EQ(f[6].color, 9);
  std::vector<DPoint3> back = Distinct(f[6].parts, 1e-9);
  ASSERT_GE(back.size(), 2u);
  ExpectPoint(back.back(), back.front(), 1e-9);
  // Distinct keeps the closing point, so 151 points come back. Once it is seen to equal the first,
  // it is dropped to match the 150 in ring.
  back.pop_back();
  ASSERT_EQ(back.size(), ring.size());
  for (size_t i = 0; i < ring.size(); ++i) ExpectPoint(back[i], Scaled(ring[i], 1 / kFactor), 1e-9);

  // Both pole rows, in model units as they were passed.
  for (int row = 0; row < 2; ++row) {
    const DgnOgrFeature& poles = f[7 + row];
    EXPECT_EQ(poles.kind, "LINESTRING Z");
    ASSERT_EQ(poles.parts.size(), 1u);
    ASSERT_EQ(poles.parts[0].size(), 3u);
    for (size_t i = 0; i < 3; ++i) ExpectPoint(poles.parts[0][i], poleRows[row][i], 1e-9);
  }

  // The line after all of them.
  EXPECT_EQ(f[9].level, 9);
  EXPECT_EQ(f[9].color, 1);
  ExpectPoint(f[9].parts[0][1], DPoint3{10, 11, 12}, 1e-9);
}

// Ellipses, alone and as the circles of a solid, come back stroked at
// their radius about their centre.
TEST_F(DgnGdalTest, EllipsesReadAsStrokedCircles) {
  IDgnFile file;
  // w and x are the first two quaternion components: (1, 0) is no rotation, (0, 1) a half turn
  // about x. Centre and radius are scaled here, whereas NewArc passes them as they are.
  auto circle = [&](UINT level, const DPoint3& centre, double radius, double w, double x) {
    IElement* e = NewElement(file, dgn::kElementEllipse, level, 3);
    dgn::GELA3 rec;
    rec.primaryRadius = rec.secondaryRadius = radius * kFactor;
    rec.quat[0] = w;
    rec.quat[1] = x;
    rec.origin[0] = centre.x * kFactor;
    rec.origin[1] = centre.y * kFactor;
    rec.origin[2] = centre.z * kFactor;
    e->SetEllipseData(rec);
    e->Complete();
    return e;
  };
  circle(2, DPoint3{1, 0, 3}, 0.5, 1, 0);
  dgn::ISolid* solid = NewElement(file, dgn::kElementSolid, 4, 5)->AsSolid();
  // The half turn about x of a pipe pointing down.
  solid->AddComponent(circle(4, DPoint3{0, 2, 0}, 0.15, 0, 1));
  // The half turn maps the circle onto itself in the same plane, so radius and height are checked
  // just as for the unrotated one.
  solid->AddComponent(circle(4, DPoint3{0, 2, -0.5}, 0.15, 0, 1));
  solid->Complete();
  ASSERT_TRUE(file.Save(Path("ellipses.dgn")));

  const std::vector<DgnOgrFeature> f = qztest::OgrInfoFeatures(OsPath("ellipses.dgn"));
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].type, 15);
  EXPECT_EQ(f[0].level, 2);
  EXPECT_EQ(f[0].kind, "LINESTRING Z");
  EXPECT_EQ(f[1].type, 19);
  EXPECT_EQ(f[1].kind, "MULTILINESTRING Z");
  const struct {
    const std::vector<DPoint3>* points;
    DPoint3 centre;
    // An absent part becomes a null pointer, so it fails the assertion in the loop instead of
    // being indexed out of range.
    double radius;
  } rings[] = {{f[0].parts.empty() ? nullptr : &f[0].parts[0], DPoint3{1, 0, 3}, 0.5},
               {f[1].parts.size() > 0 ? &f[1].parts[0] : nullptr, DPoint3{0, 2, 0}, 0.15},
               {f[1].parts.size() > 1 ? &f[1].parts[1] : nullptr, DPoint3{0, 2, -0.5}, 0.15}};
  for (const auto& r : rings) {
    ASSERT_NE(r.points, nullptr);
    EXPECT_GT(r.points->size(), 16u);
    for (const DPoint3& p : *r.points) {
      EXPECT_NEAR(std::hypot(p.x - r.centre.x, p.y - r.centre.y), r.radius, 1e-9);
      EXPECT_NEAR(p.z, r.centre.z, 1e-9);
    }
  }
}

std::string Coordinates(const std::vector<DPoint3>& points) {
  std::ostringstream s;
  // 17 significant digits let a double survive the trip through text unchanged. Two points come
  // out as [[1,2,3],[4,5,6]].
  s << std::setprecision(17) << "[";
  for (size_t i = 0; i < points.size(); ++i) {
    s << (i ? "," : "") << "[" << points[i].x << "," << points[i].y << "," << points[i].z << "]";
  }
  s << "]";
  return s.str();
}

// What GDAL writes with its own seed (units, global origin, control and
// level elements, attribute linkages on every element, complex chains and
// shapes for long lists) reads, and gives the points ogrinfo gives.
TEST_F(DgnGdalTest, GdalFilesReadInOurs) {
  // Goes the other way: GeoJSON is converted by ogr2ogr, then our reader's points are compared
  // with ogrinfo's and with the input. The five features must keep their order, because the types
  // and given arrays below are matched to them by index.
  std::vector<std::vector<DPoint3>> inputs = {
      {DPoint3{1, 2, 3}, DPoint3{4, 5, 6}},
      {DPoint3{0, 0, 0}, DPoint3{1, 0, 0}, DPoint3{1, 1, 0.5}, DPoint3{2, 1, 1}},
  };
  std::vector<DPoint3> triangle = {DPoint3{0, 0, 1}, DPoint3{10, 0, 1}, DPoint3{10, 10, 1}, DPoint3{0, 0, 1}};
  std::vector<DPoint3> ring;
  for (int i = 0; i < 150; ++i) {
    const double a = 2 * kPi * i / 150;
    ring.push_back(DPoint3{100 + 10 * std::cos(a), 10 * std::sin(a), 2});
  }
  // GeoJSON polygon rings must repeat their first point, which makes 151 here.
  ring.push_back(ring[0]);
  std::vector<DPoint3> longLine;
  // More points than one element may hold, to get a complex chain. Neighbours differ by 0.5 in x,
  // so Distinct drops no genuine point.
  for (int i = 0; i < 150; ++i) longLine.push_back(DPoint3{i * 0.5, (i % 7) * 0.25, i * 0.01});
  std::string json = "{\"type\":\"FeatureCollection\",\"features\":[";
  // Appends one feature. The last one omits the comma, since JSON allows none before the closing
  // bracket.
  auto feature = [&](const char* type, const std::string& coordinates, bool last = false) {
    json += std::string("{\"type\":\"Feature\",\"properties\":{},\"geometry\":{\"type\":\"") + type +
            "\",\"coordinates\":" + coordinates + "}}" + (last ? "" : ",");
  };
  feature("LineString", Coordinates(inputs[0]));
  feature("LineString", Coordinates(inputs[1]));
  // Polygon coordinates are a list of rings, hence one more pair of brackets than a line string.
  feature("Polygon", "[" + Coordinates(triangle) + "]");
  feature("Polygon", "[" + Coordinates(ring) + "]");
  feature("LineString", Coordinates(longLine), true);
  json += "]}";
  WriteAll(OsPath("in.geojson"), json);
  int status = -1;
  // ogr2ogr takes the destination before the source. The quotes keep paths with spaces whole in
  // the shell.
  const std::string out = qztest::RunCommand(std::string(QZ_OGR2OGR_PROGRAM) + " -f DGN -dsco 3D=YES '" +
                                                 OsPath("gdal.dgn") + "' '" + OsPath("in.geojson") + "'",
                                             &status);
  ASSERT_EQ(status, 0) << out;

  CString error;
  std::unique_ptr<IDgnFile> read = IDgnFile::Open(Path("gdal.dgn"), &error);
  ASSERT_TRUE(read) << error.GetString();
  const std::vector<IElement*> all = qztest::AllRecords(*read);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all[0]->GetElementType(), dgn::kElementControlBlock);
  const double divisor = read->GetUnitFactor(0);
  // The 1.0 makes the product a floating-point one, so it can't overflow an integer type.
  EXPECT_EQ(divisor, read->GetSubUnitsPerMasterUnit() * 1.0 * read->GetPositionalUnitsPerSubUnit());

  // Our top-level graphics with their points in master units.
  struct Graphic {
    UINT type;
    std::vector<std::vector<DPoint3>> parts;
  };
  std::vector<Graphic> ours;
  int others = 0;
  int linked = 0;
  for (IElement* e : all) {
    const UINT type = e->GetElementType();
    const bool list = type == dgn::kElementLine || type == dgn::kElementLineString || type == dgn::kElementShape;
    if ((e->GetProperties() & 0x0800) != 0) ++linked;
    // A top-level element opens a new Graphic; a point list with a parent falls through and adds
    // its points to the latest one. This relies on a header being listed before its components,
    // and on ours not being empty when a component arrives.
    if (e->GetParent() == nullptr && (list || e->AsEntity() != nullptr)) {
      ours.push_back(Graphic{type, {}});
    } else if (!list) {
      ++others;
      continue;
    }
    if (!list) continue;
    std::vector<DPoint3> points;
    // Dividing by the element's own unit divisor turns stored coordinates into master units.
    for (UINT i = 0; i < e->GetPointCount(); ++i) points.push_back(Scaled(e->GetPoint(i), 1 / e->GetUnitDivisor()));
    ours.back().parts.push_back(points);
  }
  EXPECT_GT(others, 1) << "the control block and the seed's other control elements";
  EXPECT_GT(linked, 0) << "elements with attribute linkages";

  const std::vector<DgnOgrFeature> f = qztest::OgrInfoFeatures(OsPath("gdal.dgn"));
  ASSERT_EQ(ours.size(), f.size());
  ASSERT_EQ(f.size(), 5u);
  const UINT types[] = {dgn::kElementLineString, dgn::kElementLineString, dgn::kElementShape,
                        dgn::kElementComplexShape, dgn::kElementComplexChain};
  const std::vector<DPoint3>* given[] = {&inputs[0], &inputs[1], &triangle, &ring, &longLine};
  for (size_t i = 0; i < f.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ours[i].type, types[i]);
    EXPECT_EQ(static_cast<UINT>(f[i].type), ours[i].type);
    if (ours[i].type == dgn::kElementComplexShape || ours[i].type == dgn::kElementComplexChain) {
      EXPECT_GT(ours[i].parts.size(), 1u) << "components of at most 101 vertices";
      for (const auto& part : ours[i].parts) EXPECT_LE(part.size(), dgn::kMaxElementVertices);
    }
    // Consecutive components may share their joining vertex; merging such repeats makes a split
    // element comparable with the single input list.
    const std::vector<DPoint3> mine = Distinct(ours[i].parts, 1e-9);
    const std::vector<DPoint3> theirs = Distinct(f[i].parts, 1e-9);
    ASSERT_EQ(mine.size(), theirs.size());
    ASSERT_EQ(mine.size(), given[i]->size());
    for (size_t j = 0; j < mine.size(); ++j) {
      ExpectPoint(mine[j], theirs[j], 1e-6);  // GDAL's own units, global origin and z
      // Only x and y are held against the input; z is compared with ogrinfo's value alone.
      EXPECT_NEAR(mine[j].x, (*given[i])[j].x, 1e-6);
      EXPECT_NEAR(mine[j].y, (*given[i])[j].y, 1e-6);
    }
  }
}

}  // namespace
