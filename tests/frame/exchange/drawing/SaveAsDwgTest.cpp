// The drawing export: selected solids, plates, members, bars and bundles
// written through the DWG kit as release-2000 DXF, read back by GDAL and by
// the group-code reader; DWG file names refused.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttRebar.h"
#include "frame/auxiliary/QzEttRebarBundle.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttSolid.h"
#include "frame/plate/QzEttFace.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/dwg/DwgKit.h"
#include "platform/dwg/OdError.h"
#include "platform/dxf/GroupReader.h"
#include "tests/support/DxfStructure.h"
#include "tests/support/MemberSections.h"
#include "tests/support/MeshTriangle.h"
#include "tests/support/OgrInfo.h"
#include "tests/support/TempFolderFixture.h"

namespace {

// RotatedAngles subtracts from a full turn to carry acos, which covers only 0 to pi, into the
// lower half plane.
constexpr double kTwoPi = 6.283185307179586;

// What the writer put into the ENTITIES section, read with the group-code reader.
struct Mesh {
  // 256 is the DXF value for "by layer", so it remains when a polyline carries no colour index of
  // its own.
  int index = 256;       // group 62
  // No 24-bit colour is negative, so -1 shows that the true colour was not written.
  long long rgb = -1;    // group 420
  std::vector<CVector> vertices;
  // Corner numbers from groups 71 to 74, counted from 1; an unused fourth corner is 0.
  std::vector<std::array<long long, 4>> faces;
};
struct Arc {
  double start = 0, end = 0;  // degrees
};
struct Entities {
  std::vector<Mesh> meshes;
  std::vector<Arc> arcs;
  int lines = 0;
};

// Makes one pass over the groups. Group 0 starts an entity and the groups after it describe it, so
// a VERTEX is complete only when the next group 0 arrives, and it is stored then.
Entities Parse(const std::string& bytes) {
  Entities out;
  qz::dxf::GroupReader reader(bytes.data(), bytes.size());
  bool inEntities = false;
  std::string type;
  CVector position;
  long long flag = 0;
  std::array<long long, 4> corners{};
  // In a polyface mesh, flag 192 (128 + 64) marks a vertex that holds a position and 128 alone one
  // that holds a face's corners. Both go to the latest POLYLINE, which has to come before its
  // vertices.
  auto endVertex = [&] {
    if (type != "VERTEX") return;
    if (flag == 192) out.meshes.back().vertices.push_back(position);
    if (flag == 128) out.meshes.back().faces.push_back(corners);
  };
  for (qz::dxf::Group g; reader.Next(g);) {
    // The section's name follows its SECTION group as group 2. The type is recorded outside
    // ENTITIES as well, or this test would not recognise the start of the section.
    if (g.code == 2 && type == "SECTION") inEntities = g.text == "ENTITIES";
    if (g.code == 0) {
      // Must run before the type is replaced, because endVertex looks at the type of the entity
      // that is ending.
      endVertex();
      type = g.text;
      if (!inEntities) continue;
      if (type == "POLYLINE") out.meshes.emplace_back();
      if (type == "ARC") out.arcs.emplace_back();
      if (type == "LINE") ++out.lines;
      // A record without some corner groups must show 0 there, not the corner of the vertex before
      // it.
      corners = {};
      continue;
    }
    if (!inEntities) continue;
    if (type == "POLYLINE" && g.code == 62) out.meshes.back().index = static_cast<int>(g.integer);
    if (type == "POLYLINE" && g.code == 420) out.meshes.back().rgb = g.integer;
    if (type == "VERTEX") {
      if (g.code == 10) position.x = g.real;
      if (g.code == 20) position.y = g.real;
      if (g.code == 30) position.z = g.real;
      if (g.code == 70) flag = g.integer;
      if (g.code >= 71 && g.code <= 74) corners[g.code - 71] = g.integer;
    }
    if (type == "ARC" && g.code == 50) out.arcs.back().start = g.real;
    if (type == "ARC" && g.code == 51) out.arcs.back().end = g.real;
  }
  return out;
}

CVectorArray Outline(std::initializer_list<CVector> points) {
  CVectorArray a;
  for (const CVector& p : points) a.Add(p);
  return a;
}

class SaveAsDwg : public qztest::TempFolderFixture {
 protected:
  SaveAsDwg() : TempFolderFixture("qz-save-dwg") {}

  // Puts the entity into the model and into the selection, which is what SaveAsDWG writes. Callers
  // pass a newly allocated entity and do not delete it; the typed pointer comes back so that they
  // can go on using it.
  template <class T>
  T* Add(T* e) {
    m_model.AddEtt(e, 0, 0);
    m_model.m_mapSelection.SetAt(e, e);
    return e;
  }
  // A square with its top outline at z = 0.1 and its bottom at z = 0. Its area is size times size,
  // which the test of the smallest area relies on.
  CQzEttPlate* AddPlate(double size) {
    auto* plate = new CQzEttPlate(&m_model);
    plate->SetArray(Outline({{0, 0, 0.1}, {size, 0, 0.1}, {size, size, 0.1}, {0, size, 0.1}}),
                    Outline({{0, 0, 0}, {size, 0, 0}, {size, size, 0}, {0, size, 0}}));
    return Add(plate);
  }
  CQzEttElement* AddMember() {
    auto* member = new CQzEttElement(&m_model);
    qztest::Place(*member, CVector(5, 0, 0), CVector(5, 0, 3), &m_section.section);
    return Add(member);
  }
  // A unit cube at (10, 0, 0), face k coloured (k / 5, 0.5, 1 - k / 5).
  CQzEttSolid* AddCube() {
    auto* solid = new CQzEttSolid(&m_model);
    const CVector o(10, 0, 0);
    const CVector c[8] = {o, o + CVector(1, 0, 0), o + CVector(1, 1, 0), o + CVector(0, 1, 0),
                          o + CVector(0, 0, 1), o + CVector(1, 0, 1), o + CVector(1, 1, 1), o + CVector(0, 1, 1)};
    // Corner numbers into c, ordered anticlockwise as seen from outside, so the normals point
    // outwards: {0, 3, 2, 1} at the bottom faces -z and {4, 5, 6, 7} at the top +z.
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (int k = 0; k < 6; ++k) {
      solid->AddFace(Outline({c[quads[k][0]], c[quads[k][1]], c[quads[k][2]], c[quads[k][3]]}));
      solid->GetFace(k)->SetDrawColor(k / 5.0, 0.5, 1 - k / 5.0);
    }
    return Add(solid);
  }
  // The pieces keep their order in the bar. Only red varies, so the pen colour tells bars apart in
  // the output: 1.0 gives #ff7f00 and 0.2 gives #337f00.
  static CQzEttRebar* NewBar(std::initializer_list<CQzGeoCurve> pieces, double red) {
    auto* bar = new CQzEttRebar(static_cast<LONG>(0));
    for (const CQzGeoCurve& c : pieces) bar->m_arrCurve.Add(c);
    bar->SetDrawColor(red, 0.5, 0);
    return bar;
  }

  // Saves the selection; answers the file's bytes.
  std::string Save(const char* name = "drawing.dxf") {
    m_model.SaveAsDWG(Path(name));
    return ReadAll(OsPath(name));
  }
  // A failed read is recorded as a test failure, but the result is still returned, so the caller's
  // own checks run on whatever was read.
  qztest::OgrResult Gdal(const char* name = "drawing.dxf") {
    qztest::OgrResult r = qztest::ReadOgrFeatures(OsPath(name));
    EXPECT_EQ(r.status, 0) << r.output;
    return r;
  }

  // Declared before m_model and so destroyed after it: members of the model are given a pointer to
  // this section.
  qztest::HShape m_section;
  CQzEttManage m_model{0, 0};
};

// Selects five entities of different kinds and checks the file from outside through GDAL: curves
// arrive as LINESTRING with a pen colour, meshes as POLYHEDRALSURFACE with a brush colour.
TEST_F(SaveAsDwg, SelectionReadByGdal) {
  AddPlate(1.0);
  CQzEttElement* member = AddMember();
  AddCube();
  const CVector c(0, 0, 0);
  Add(NewBar({CQzGeoCurve(CVector(0, 0, 0), CVector(1, 0, 0)),
              CQzGeoCurve(CVector(1, 0, 0), CVector(2, 1, 0), CVector(1, 1, 0), CVector(0, 0, 1)),
              CQzGeoCurve(CVector(2, 1, 0), CVector(2, 3, 0))},
             1.0));
  auto* bundle = new CQzEttRebarBundle(&m_model);
  bundle->m_arrRebar.Add(NewBar({CQzGeoCurve(CVector(0, 5, 0), CVector(1, 5, 0))}, 0.2));
  bundle->m_arrRebar.Add(NewBar({CQzGeoCurve(CVector(0, 6, 0), CVector(1, 6, 0))}, 0.2));
  Add(bundle);
  // Taken before saving, since the plate and the member are written by way of temporary solids,
  // which must not stay in the model.
  const LONG entities = m_model.GetCountAllEtt();

  const std::string bytes = Save();
  EXPECT_EQ(m_model.GetCountAllEtt(), entities) << "the model is unchanged";
  EXPECT_EQ(m_model.m_mapSelection.GetCount(), 5);
  const qztest::DxfStructure s = qztest::CheckDxfStructure(bytes);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(s.faults.empty()) << s.faults.front();

  const int n = static_cast<int>(member->GetSectionVertexArr(1).GetSize());
  ASSERT_GT(n, 4);
  const qztest::OgrResult r = Gdal();
  std::vector<std::string> brushes;  // the meshes' colours, in file order
  std::multiset<std::string> pens;
  int arcs = 0;
  for (const qztest::OgrFeature& f : r.features) {
    if (f.geometry == "POLYHEDRALSURFACE") {
      // By the first mesh the three pieces of the single bar and the two bars of the bundle must
      // have been read, hence five.
      EXPECT_EQ(pens.size(), 5u) << "the bars come first";
      brushes.push_back(f.StyleValue("fc"));
    } else {
      ASSERT_EQ(f.geometry, "LINESTRING");
      pens.insert(f.StyleValue("c"));
      // A straight piece has two points; only a stroked arc has more.
      arcs += f.points.size() > 2;
    }
  }
  EXPECT_EQ(pens, (std::multiset<std::string>{"#ff7f00", "#ff7f00", "#ff7f00", "#337f00", "#337f00"}));
  EXPECT_EQ(arcs, 1) << "the bar's arc, stroked";
  // Six cube faces, two plate faces, and n + 1 for the member: two end faces and n - 1 sides. A
  // fatal check, because the colours below are taken by position.
  ASSERT_EQ(brushes.size(), static_cast<size_t>(6 + 2 + n + 1)) << r.output;
  // The cube's six colours (channels truncated: 1 - 0.8 is 0.19999..., 50),
  // then the temporary solids' faces in the entity base's default draw
  // colour (0, 1, 0).
  const std::set<std::string> cube(brushes.begin(), brushes.begin() + 6);
  // Compared as a set, so the order of the faces is left open. For k = 1 the channels are 0.2, 0.5
  // and 0.8, which times 255 give 51, 127 and 204: #337fcc.
  EXPECT_EQ(cube, (std::set<std::string>{"#007fff", "#337fcc", "#667f99", "#997f66", "#cc7f32", "#ff7f00"}));
  for (size_t i = 6; i < brushes.size(); ++i) EXPECT_EQ(brushes[i], "#00ff00") << i;
}

// Meshes 0 and 1 are the end faces and the sides start at 2. Neighbouring outline points share a
// side, but the last and the first do not: 12 points would give 11 sides and 13 meshes.
TEST_F(SaveAsDwg, MemberHasStartEndAndSideFacesWithoutTheClosingOne) {
  CQzEttElement* member = AddMember();
  const CVectorArray start = member->GetSectionVertexArr(1);
  const CVectorArray end = member->GetSectionVertexArr(0);
  const int n = static_cast<int>(start.GetSize());
  const Entities e = Parse(Save());
  ASSERT_EQ(e.meshes.size(), static_cast<size_t>(n + 1));
  for (int i = 0; i + 1 < n; ++i) {
    const Mesh& side = e.meshes[2 + i];
    ASSERT_EQ(side.vertices.size(), 4u);
    // Once round the side: along the member from start to end at point i, then back at point i +
    // 1.
    const CVector expected[4] = {start.GetAt(i), end.GetAt(i), end.GetAt(i + 1), start.GetAt(i + 1)};
    for (int k = 0; k < 4; ++k) EXPECT_LT((side.vertices[k] - expected[k]).GetLength(), 1e-12) << i << " " << k;
    // The four-cornered side is stored as two triangles.
    EXPECT_EQ(side.faces.size(), 2u);
    EXPECT_EQ(side.rgb, 0x00FF00);
  }
}

TEST_F(SaveAsDwg, PlatesWriteTopAndBottomOnlyAboveTheSmallestArea) {
  AddPlate(0.03);  // 0.0009 square metres
  Entities e = Parse(Save());
  EXPECT_TRUE(e.meshes.empty());
  // Both plates are now selected. Two meshes in all mean that the one of 0.0009 is still left out
  // while the one of 0.0016 square metres is written.
  AddPlate(0.04);
  e = Parse(Save());
  ASSERT_EQ(e.meshes.size(), 2u) << "top and bottom, no sides";
  // Compared exactly: 0.1 must come back from the file's text as the same double.
  EXPECT_EQ(e.meshes[0].vertices[0].z, 0.1);
  EXPECT_EQ(e.meshes[1].vertices[0].z, 0.0);
}

// Gives the face its own triangles instead of an outline, so the way from triangle to face record
// can be checked one by one.
TEST_F(SaveAsDwg, ColoursAndMeshesOfOneFace) {
  auto* solid = new CQzEttSolid(&m_model);
  auto* face = new CQzEttFace();
  for (const CVector& p : {CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 1, 0), CVector(0, 1, 0)}) face->m_arrVector.Add(p);
  face->m_arrTriangle.Add(qztest::NewTriangle(0, 1, 2));
  face->m_arrTriangle.Add(qztest::NewTriangle(0, 2, 9));  // names a point the face lacks
  face->m_arrTriangle.Add(qztest::NewTriangle(0, 2, 3));
  face->SetDrawColor(0.5, 0.5, 0.5);
  solid->AddFace(face);
  solid->AddFace(new CQzEttFace());  // no mesh: an empty polyface mesh
  Add(solid);
  const std::string bytes = Save();
  const Entities e = Parse(bytes);
  ASSERT_EQ(e.meshes.size(), 2u);
  // 0.5 times 255 is 127.5, cut to 127 or 0x7F, in the three channels.
  EXPECT_EQ(e.meshes[0].rgb, 0x7F7F7F);
  EXPECT_EQ(e.meshes[0].index, 8) << "the nearest index, the palette's own grey";
  ASSERT_EQ(e.meshes[0].faces.size(), 2u) << "the triangle naming no point is left out";
  // The third triangle moves up to second place. Its points 0, 2 and 3 are written counting from
  // 1, with 0 for the missing fourth corner.
  EXPECT_EQ(e.meshes[0].faces[1], (std::array<long long, 4>{1, 3, 4, 0}));
  EXPECT_TRUE(e.meshes[1].vertices.empty() && e.meshes[1].faces.empty());
  EXPECT_TRUE(qztest::CheckDxfStructure(bytes).faults.empty());
  // Only the read itself matters here: GDAL must accept a file that contains an empty mesh.
  Gdal();
}

TEST_F(SaveAsDwg, BarInsideASelectedBundleIsWrittenTwice) {
  auto* bundle = new CQzEttRebarBundle(&m_model);
  CQzEttRebar* bar = NewBar({CQzGeoCurve(CVector(0, 0, 0), CVector(1, 0, 0))}, 1.0);
  bundle->m_arrRebar.Add(bar);
  bundle->m_arrRebar.Add(NewBar({CQzGeoCurve(CVector(0, 1, 0), CVector(1, 1, 0))}, 1.0));
  Add(bundle);
  Add(new CQzEttRebarBundle(&m_model));  // empty: nothing
  // Set directly rather than through Add, because the bar belongs to the bundle and is not an
  // entity of the model in its own right.
  m_model.m_mapSelection.SetAt(bar, bar);
  // Two lines come from the bundle and one from the bar's own place in the selection; duplicates
  // are not merged.
  EXPECT_EQ(Parse(Save()).lines, 3);
  m_model.m_mapSelection.RemoveKey(bar);
}

TEST_F(SaveAsDwg, EmptySelectionWritesTheDefaultContents) {
  AddCube();
  // The cube stays in the model, so an empty drawing shows that the export follows the selection
  // and not the model's contents.
  m_model.m_mapSelection.RemoveAll();
  const std::string bytes = Save();
  EXPECT_TRUE(qztest::CheckDxfStructure(bytes).faults.empty());
  EXPECT_NE(bytes.find("*Model_Space"), std::string::npos);
  EXPECT_TRUE(Gdal().features.empty());
}

// The former angle rule for an arc: the normal turned onto (0, 0, 1) and the
// angles corrected by its angle to (0, -1, 0).
std::pair<double, double> RotatedAngles(const CQzGeoCurve& c) {
  const CVector n = c.GetNormal(), z(0, 0, 1);
  const CVector r = n.Cross(z);
  const CDPoint turn = n.GetBetweenAngle(z);
  const CVector o;
  // The centre is turned about the origin just as the points are, so their differences lie
  // parallel to the XY plane and two coordinates are enough for the angle.
  const CVector centre = c.m_vCen.Rotate(o, r, turn);
  auto angle = [&](const CVector& p) {
    const CVector d = p.Rotate(o, r, turn) - centre;
    const double length = std::hypot(d.x, d.y);
    // A point on the centre has no direction; it gets angle 0 instead of a division by zero.
    if ((d.x == 0 && d.y == 0) || length == 0) return 0.0;
    const double a = std::acos(d.x / length);
    // For d = (0, -1) acos gives a quarter turn, and the lower half plane makes it three quarters.
    return d.y < 0 ? kTwoPi - a : a;
  };
  const CDPoint down = n.GetBetweenAngle(CVector(0, -1, 0));
  const double u = (down.x == 0 && down.y == 0) ? 0.0 : std::acos(down.x);
  // The normal (0, 1, 0) is half a turn from (0, -1, 0), so pi is subtracted; for (0, -1, 0)
  // itself the correction is 0.
  const double sign = n.y >= 0 ? -1.0 : 1.0;
  return {angle(c.m_vStt) + sign * u, angle(c.m_vEnd) + sign * u};
}

// Brings a difference of angles into -180 to 180 degrees, so that 270 and -90, a full turn apart,
// count as equal.
double Turns(double degrees) { return std::remainder(degrees, 360.0); }

TEST_F(SaveAsDwg, BarArcsEndWhereTheirCurvesEnd) {
  struct Row {
    const char* name;
    CVector normal;
    // True for the normals where the rule in RotatedAngles agrees with the angles written; for the
    // others only the shape of the arc is checked.
    bool partFormulaHolds;
  };
  const double k = 1 / std::sqrt(3.0);
  const Row rows[] = {
      {"(0, 0, 1)", {0, 0, 1}, false},  {"(0, -1, 0)", {0, -1, 0}, true}, {"(0, 1, 0)", {0, 1, 0}, true},
      {"(1, 0, 0)", {1, 0, 0}, true},   {"(-1, 0, 0)", {-1, 0, 0}, false}, {"tilted", {k, -k, k}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Two directions at right angles to the normal, (u, v, n) right-handed.
    const CVector n = row.normal;
    // The helper axis must not be parallel to the normal, or the cross product would be zero and
    // have no unit vector. Hence the X axis for (0, 0, 1) and the Z axis for the rest.
    const CVector u = (std::fabs(n.z) < 0.9 ? CVector(0, 0, 1) : CVector(1, 0, 0)).Cross(n).Unit();
    const CVector v = n.Cross(u);
    const CVector centre(1, 2, 3);
    const double a = 0.3, b = 2.0;
    const CVector start = centre + (u * std::cos(a) + v * std::sin(a)) * 1.5;
    const CVector end = centre + (u * std::cos(b) + v * std::sin(b)) * 1.5;
    const CQzGeoCurve arc(start, end, centre, n);
    // Bars of the earlier rows stay in the model, so the selection is emptied to leave one arc in
    // the file.
    m_model.m_mapSelection.RemoveAll();
    Add(NewBar({arc}, 1.0));
    const Entities e = Parse(Save());
    ASSERT_EQ(e.arcs.size(), 1u);

    const qztest::OgrResult r = Gdal();
    ASSERT_EQ(r.features.size(), 1u);
    const std::vector<qztest::OgrPoint>& p = r.features[0].points;
    ASSERT_GE(p.size(), 3u);
    auto near = [](const qztest::OgrPoint& q, const CVector& w) {
      return std::fabs(q.x - w.x) < 1e-6 && std::fabs(q.y - w.y) < 1e-6 && std::fabs(q.z - w.z) < 1e-6;
    };
    // The stroked arc may run in either direction; what counts is that its two ends are the
    // curve's ends.
    EXPECT_TRUE((near(p.front(), start) && near(p.back(), end)) || (near(p.front(), end) && near(p.back(), start)))
        << r.output;
    for (const qztest::OgrPoint& q : p) {
      const CVector w(q.x, q.y, q.z);
      // Right ends alone would also fit an arc in another plane or of another radius, so the
      // points between are checked too.
      EXPECT_NEAR((w - centre).GetLength(), 1.5, 1e-6);
      EXPECT_NEAR((w - centre).Dot(n), 0.0, 1e-6) << "in the curve's plane";
    }
    if (row.partFormulaHolds) {
      const auto [a0, a1] = RotatedAngles(arc);
      // RotatedAngles answers in radians, the file's groups 50 and 51 are in degrees.
      EXPECT_NEAR(Turns(e.arcs[0].start - a0 * 180 / M_PI), 0.0, 1e-9);
      EXPECT_NEAR(Turns(e.arcs[0].end - a1 * 180 / M_PI), 0.0, 1e-9);
    }
  }
}

// Refusal must hold for a new name, for upper case and for an existing file, and the kit must be
// stopped on the way out of each failure.
TEST_F(SaveAsDwg, DwgNamesAreRefusedAndNothingIsTouched) {
  AddCube();
  // An existing file shows that the refusal comes before the target is opened for writing or
  // emptied.
  WriteAll(OsPath("c.dwg"), "kept bytes");
  for (const char* name : {"a.dwg", "B.DWG", "c.dwg"}) {
    SCOPED_TRACE(name);
    try {
      m_model.SaveAsDWG(Path(name));
      ADD_FAILURE() << "saved";
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), OdResult::UnsupportedFormat);
    }
    EXPECT_THROW(qz::DwgKitServices(), std::logic_error) << "the kit was stopped";
  }
  EXPECT_FALSE(std::filesystem::exists(OsPath("a.dwg")));
  EXPECT_FALSE(std::filesystem::exists(OsPath("B.DWG")));
  EXPECT_EQ(ReadAll(OsPath("c.dwg")), "kept bytes");

  try {
    // The format is accepted here and the folder is what fails, so a different code is expected.
    m_model.SaveAsDWG(Path("no-such-folder\\d.dxf"));
    ADD_FAILURE() << "saved";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), OdResult::FileNotFound);
  }
  EXPECT_THROW(qz::DwgKitServices(), std::logic_error);
  EXPECT_EQ(m_model.m_mapSelection.GetCount(), 1);
}

}  // namespace
