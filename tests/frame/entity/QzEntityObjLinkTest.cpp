// The entity base's links and defaults: the parent chain, hole links, clash
// tests, the depth band, the default moves and snaps (the perpendicular one
// and the crossings measured in a view), the tooltip with its buffer form,
// and the attribute XML.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "geometry/GeometryCheck.h"
#include "support/CountedEntity.h"
#include "support/GlWindow.h"
#include "support/ModelViews.h"

namespace {

using geomtest::Near;
using qztest::CountedEntity;

CVectorArray Vecs(std::initializer_list<CVector> points) {
  CVectorArray a;
  for (const CVector& p : points) a.Add(p);
  return a;
}

// An entity with given polygons and extent, that logs the virtual moves
// the base defaults call.
class Shape : public CountedEntity {
 public:
  explicit Shape(TYPE_ENTITY_OBJ kind = ENT_PLATE) : CountedEntity(kind) {}

  void GetRange(CCubeRange& range) override {
    for (const CVector& p : m_vecExtent) range.Apply(p);
  }
  BOOL GetPolygonArray(QzPolygonArray& polygons, int flag) override {
    m_vecFlags.push_back(flag);
    for (const CVectorArray& p : m_arrPolygons) polygons.push_back(p);
    return m_arrPolygons.empty() ? FALSE : TRUE;
  }
  void GetBoundLineArray(QzLinePairArray& lines, int flag) override {
    m_vecLineFlags.push_back(flag);
    lines.insert(lines.end(), m_arrLines.begin(), m_arrLines.end());
  }
  void Move(const CVector& move) override { m_log += Text("move", move); }
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override {
    m_log += Text("rotate", centre) + Text("", axis) + Text("", CVector(cosSin.x, cosSin.y, 0));
  }
  void RecreateCallList(LONG view) override { m_log += "recreate " + std::to_string(view) + ";"; }
  BOOL IsConnection() const override { return m_bConnection; }
  BOOL IsComponent() const override { return m_bComponent; }

  static std::string Text(const char* what, const CVector& v) {
    char text[96];
    std::snprintf(text, sizeof text, "%s(%g,%g,%g);", what, v.x, v.y, v.z);
    return text;
  }

  std::vector<CVector> m_vecExtent;
  QzPolygonArray m_arrPolygons;
  std::vector<int> m_vecFlags;
  QzLinePairArray m_arrLines;
  std::vector<int> m_vecLineFlags;
  std::string m_log;
  BOOL m_bConnection = FALSE;
  BOOL m_bComponent = FALSE;
};

class EntityLinkTest : public testing::Test {
 protected:
  void TearDown() override {
    model.reset();
    EXPECT_EQ(CountedEntity::Live(), 0);
  }

  Shape* Add(TYPE_ENTITY_OBJ kind = ENT_PLATE, DWORD parent = 0) {
    Shape* e = new Shape(kind);
    e->m_nParent = parent;
    model->AddEtt(e, 0, 0);
    return e;
  }

  std::unique_ptr<CQzEttManage> model = std::make_unique<CQzEttManage>(0, 0);
};

TEST_F(EntityLinkTest, TopParentFollowsTheChainWhileHandlesResolve) {
  Shape* a = Add();
  Shape* b = Add(ENT_PLATE, a->m_nHandle);
  Shape* c = Add(ENT_PLATE, b->m_nHandle);
  EXPECT_EQ(c->GetTopParent(), a);
  EXPECT_EQ(a->GetTopParent(), a);

  // A chain back onto itself (a damaged file) ends before the repeat.
  a->m_nParent = c->m_nHandle;
  EXPECT_EQ(c->GetTopParent(), a);
  EXPECT_EQ(a->GetTopParent(), b);
  a->m_nParent = 0;

  model->DeleteEtt(b, 0, 0, 1);
  EXPECT_EQ(c->GetTopParent(), c) << "the parent is gone";
  Shape free;
  free.m_nParent = a->m_nHandle;
  EXPECT_EQ(free.GetTopParent(), &free) << "no model resolves nothing";
}

TEST_F(EntityLinkTest, ComponentTestsAskTheTopParent) {
  struct Case {
    TYPE_ENTITY_OBJ kind;
    BOOL vrk;
  } cases[] = {{ENT_COMPHANDRAIL, TRUE}, {ENT_COMPSTAIR, TRUE},      {ENT_COMPLADDER, TRUE},
               {ENT_COMPPLATFORM, TRUE}, {ENT_COMPONENT, FALSE},     {ENT_PLATE, FALSE}};
  for (const Case& c : cases) {
    Shape* top = Add(c.kind);
    Shape* mid = Add(ENT_ELEMENT, top->m_nHandle);
    Shape* leaf = Add(ENT_PLATE, mid->m_nHandle);
    EXPECT_EQ(leaf->IsCompVrkObj(), c.vrk) << c.kind;
    EXPECT_EQ(top->IsCompVrkObj(), c.vrk) << c.kind;
    // Only the top parent's answers count, never the ones in between.
    mid->m_bConnection = mid->m_bComponent = TRUE;
    EXPECT_FALSE(leaf->IsConnectObj());
    EXPECT_FALSE(leaf->IsCompObj());
    top->m_bConnection = TRUE;
    EXPECT_TRUE(leaf->IsConnectObj());
    EXPECT_FALSE(leaf->IsCompObj());
    top->m_bComponent = TRUE;
    EXPECT_TRUE(leaf->IsCompObj());
  }
}

std::vector<int32_t> Holes(const CQzEntityObj& e) {
  std::vector<int32_t> out;
  for (int i = 0; i < e.m_arrHole.GetSize(); ++i) out.push_back(*static_cast<int32_t*>(e.m_arrHole[i]));
  return out;
}

TEST_F(EntityLinkTest, HoleLinks) {
  Shape* host = Add();
  Shape* hole = Add(ENT_EXTRUDESOLID);
  Shape* other = Add(ENT_EXTRUDESOLID);
  const int32_t h = static_cast<int32_t>(hole->m_nHandle);
  host->AttachHole(hole);
  host->AttachHole(hole);
  host->AttachHole(other);
  EXPECT_EQ(Holes(*host), (std::vector<int32_t>{h, static_cast<int32_t>(other->m_nHandle)}));
  EXPECT_EQ(hole->m_nHostHandle, host->m_nHandle);

  host->DetachHole(other);
  EXPECT_EQ(Holes(*host), std::vector<int32_t>{h});
  EXPECT_EQ(other->m_nHostHandle, host->m_nHandle) << "the hole keeps its host";
  // A list read from a file may hold a handle twice: one detach takes one.
  host->m_arrHole.Add(new int32_t(h));
  host->DetachHole(hole);
  EXPECT_EQ(Holes(*host), std::vector<int32_t>{h});
  host->DetachHole(other);
  host->DetachHole(nullptr);
  EXPECT_EQ(Holes(*host), std::vector<int32_t>{h});

  // The model re-attaches a hole it adds and lets go of one it deletes.
  host->DetachHole(hole);
  Shape* added = new Shape(ENT_EXTRUDESOLID);
  added->m_nHostHandle = host->m_nHandle;
  model->AddEtt(added, 0, 1);
  EXPECT_EQ(Holes(*host), std::vector<int32_t>{static_cast<int32_t>(added->m_nHandle)});
  EXPECT_EQ(host->m_log, "recreate -1;");
  model->DeleteEtt(added, 0, 0, 1);
  EXPECT_TRUE(Holes(*host).empty());
}

// A 2 × 2 plate in z = 0, and a wall in y = 1 that pierces it: its right
// edge reaches 0.3 below the plate, its left edge 0.2 below.
const CVectorArray kPlate = Vecs({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
const CVectorArray kWall = Vecs({{0.5, 1, -0.2}, {1.5, 1, -0.3}, {1.5, 1, 0.7}, {0.5, 1, 0.8}});

TEST(EntityClash, DepthOfTheLastPiercingEdgeOrTheNearestPoint) {
  CVectorArray plate = kPlate;
  CVectorArray wall = kWall;
  double depth = 0;
  EXPECT_TRUE(CQzEntityObj::IsCrash(plate, wall, 0.01, &depth));
  EXPECT_NEAR(depth, -0.2, 1e-12) << "the last piercing edge's nearer end";

  CVectorArray above = Vecs({{0, 0, 3}, {2, 0, 3}, {2, 2, 3}, {0, 2, 3}});
  EXPECT_FALSE(CQzEntityObj::IsCrash(plate, above, 0.5, &depth));
  EXPECT_DOUBLE_EQ(depth, 3.0);
  EXPECT_TRUE(CQzEntityObj::IsCrash(plate, above, 3.5, nullptr)) << "nearer than the tolerance";
  EXPECT_FALSE(CQzEntityObj::IsCrash(plate, above, 0.0, &depth));
  EXPECT_EQ(depth, 1e21);
}

TEST_F(EntityLinkTest, CrashCheckMarksBothUntilCleared) {
  Shape* plate = Add();
  Shape* wall = Add();
  Shape* bare = Add();
  plate->m_arrPolygons.push_back(kPlate);
  // A polygon well above the plate comes first: every pair is tried.
  wall->m_arrPolygons.push_back(Vecs({{0, 0, 3}, {2, 0, 3}, {2, 2, 3}, {0, 2, 3}}));
  wall->m_arrPolygons.push_back(kWall);
  double depth = 0;
  EXPECT_FALSE(plate->CrashCheck(plate, 0.01, &depth));
  EXPECT_FALSE(plate->CrashCheck(bare, 0.01, &depth)) << "no polygons";
  EXPECT_FALSE(plate->m_bCrash);

  ASSERT_TRUE(plate->CrashCheck(wall, 0.01, &depth));
  EXPECT_NEAR(depth, -0.2, 1e-12);
  EXPECT_TRUE(plate->m_bCrash);
  EXPECT_TRUE(wall->m_bCrash);
  EXPECT_EQ(plate->m_vecFlags, std::vector<int>(2, 0));
  EXPECT_FALSE(plate->CrashCheck(wall, 0.01, &depth));
  EXPECT_FALSE(wall->CrashCheck(plate, 0.01, &depth));

  plate->ClearCrashInfo();
  EXPECT_FALSE(plate->m_bCrash);
  EXPECT_FALSE(wall->CrashCheck(plate, 0.01, &depth)) << "the wall is still marked";
  EXPECT_TRUE(plate->CrashCheck(wall, 0.01, &depth));
}

TEST_F(EntityLinkTest, DepthBand) {
  Shape* column = Add(ENT_ELEMENT);
  column->m_vecExtent = {CVector(1, 2, 0), CVector(1, 2, 4)};
  Shape* beam = Add(ENT_ELEMENT);
  beam->m_vecExtent = {CVector(0, 5, 2), CVector(6, 5, 2.2)};
  struct Case {
    const char* name;
    Shape* e;
    LONG axis;
    double level;
    int whole;
    BOOL ok;
  } cases[] = {
      {"column crossing the band, whole", column, 2, 2.0, 1, FALSE},
      {"column crossing the band", column, 2, 2.0, 0, TRUE},
      {"column under the band", column, 2, 4.6, 0, FALSE},
      {"column touching the band", column, 2, 4.5, 0, TRUE},
      {"beam inside, whole", beam, 2, 2.0, 1, TRUE},
      {"axis 0 reads y", beam, 0, 5.0, 1, TRUE},
      {"axis 0 reads y, off the band", beam, 0, 6.0, 0, FALSE},
      {"axis 1 reads x", beam, 1, 3.0, 1, FALSE},
      {"axis 1 reads x, overlap", beam, 1, 3.0, 0, TRUE},
      {"any other axis", beam, 5, 99.0, 1, TRUE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.e->IsMemberDepthOk(c.axis, c.level, 0.5, 0.5, c.whole, 0, 0), c.ok) << c.name;
  }
  // Above and below are the band's own extents.
  EXPECT_TRUE(column->IsMemberDepthOk(2, 5.0, 0.0, 1.0, 0, 0, 0));
  EXPECT_FALSE(column->IsMemberDepthOk(2, 5.0, 1.0, 0.0, 0, 0, 0));

  // Measured in the view's user coordinate system.
  model->SetUCS(CVector(0, 0, 10), CVector(1, 0, 0), CVector(0, 1, 0), 0);
  EXPECT_TRUE(column->IsMemberDepthOk(2, -8.0, 0.5, 0.5, 0, 0, 0));
  EXPECT_FALSE(column->IsMemberDepthOk(2, 2.0, 0.5, 0.5, 0, 0, 0));
  model->ResetUCS(0);

  // A grid passes only when it is the grid asked about.
  Shape* grid = Add(ENT_GRIDINFO);
  grid->m_vecExtent = {CVector(0, 0, 0)};
  EXPECT_FALSE(grid->IsMemberDepthOk(2, 0.0, 1.0, 1.0, 0, 0, grid->m_nHandle + 1));
  EXPECT_TRUE(grid->IsMemberDepthOk(2, 0.0, 1.0, 1.0, 0, 0, grid->m_nHandle));
  EXPECT_TRUE(column->IsMemberDepthOk(2, 2.0, 1.0, 1.0, 0, 0, grid->m_nHandle + 1)) << "only grids ask";
}

TEST(EntityDefaults, MovesGoThroughTheVirtualOperations) {
  struct Case {
    LONG axis;
    const char* log;
  } cases[] = {
      {0, "rotate(1,2,3);(1,0,0);(0,1,0);move(4,5,6);"},
      {1, "rotate(1,2,3);(0,1,0);(0,1,0);move(4,5,6);"},
      {2, "rotate(1,2,3);(0,0,1);(0,1,0);move(4,5,6);"},
      {3, "rotate(1,2,3);(0,0,0);(0,1,0);move(4,5,6);"},
  };
  for (const Case& c : cases) {
    Shape e;
    e.MoveOrigin(CVector(4, 5, 6), CVector(1, 2, 3), c.axis, CDPoint(0, 1));
    EXPECT_EQ(e.m_log, c.log);
  }
  Shape e;
  e.MoveAllPoint(CVector(1, 1, 1), CVector(4, 0, 2));
  EXPECT_EQ(e.m_log, "move(3,-1,1);recreate -1;");
}

TEST(EntityDefaults, ShellSortFuncUniqOrdersByHandle) {
  Shape a;
  Shape b;
  a.m_nHandle = 0x11110005u;
  for (auto [other, order] : {std::pair{0x11110005u, 0}, {0x11110004u, -1}, {0x11110006u, 1}, {0u, -1}}) {
    b.m_nHandle = other;
    EXPECT_EQ(a.ShellSortFuncUniq(&b), order) << other;
  }
}

TEST_F(EntityLinkTest, PerpendicularSnapTakesTheFarthestFoot) {
  // The view's centre vector is (1, 1, 1).
  model->m_View[0].m_rangeModel.Apply(0, 0, 0);
  model->m_View[0].m_rangeModel.Apply(2, 2, 2);
  ASSERT_TRUE(model->GetcbCenterVector(-1) == CVector(1, 1, 1));
  const CVectorArray low = Vecs({{0, 0, 2}, {3, 0, 2}, {3, 3, 2}, {0, 3, 2}});
  const CVectorArray high = Vecs({{0, 0, 5}, {3, 0, 5}, {3, 3, 5}, {0, 3, 5}});
  const CVector base(0.5, 0.5, 0);

  Shape* e = Add();
  CVector out(9, 9, 9);
  int first = 1;
  EXPECT_FALSE(e->GetOsnapPerPoint(CVector(), out, first, base, nullptr, 0, 0)) << "no polygons";
  EXPECT_EQ(first, 1);

  for (const auto& order : {std::vector<CVectorArray>{low, high}, std::vector<CVectorArray>{high, low}}) {
    e->m_arrPolygons = order;
    first = 1;
    EXPECT_TRUE(e->GetOsnapPerPoint(CVector(), out, first, base, nullptr, 0, 0));
    EXPECT_EQ(first, 0);
    // The foot of the line from base + c, less c.
    EXPECT_TRUE(Near(out, 0.5, 0.5, 4));
  }
  EXPECT_EQ(e->m_vecFlags.back(), 1);
  // A held point farther off than any foot stays, and nothing is reported.
  out = CVector(0, 0, 50);
  EXPECT_FALSE(e->GetOsnapPerPoint(CVector(), out, first, base, nullptr, 0, 0));
  EXPECT_TRUE(out == CVector(0, 0, 50));
}

// One 80 x 60 view under the pixel projection: display x and y are window
// coordinates (y up), and a pixel brought back at depth 0 lies at z = 1, so
// a display point (x, y, z) is measured as (trunc x, trunc y, 1). The
// centre vector is (10, 10, 0): the model point of display point d is d + c.
// Display coordinates end in .5 to keep off pixel borders.
class EntityViewSnapTest : public testing::Test {
 protected:
  void SetUp() override {
    m.m_View[0].m_rangeModel.Apply(0, 0, 0);
    m.m_View[0].m_rangeModel.Apply(20, 20, 0);
    ASSERT_TRUE(m.GetcbCenterVector(-1) == CVector(10, 10, 0));
    m.OpenGLRenderStart(0, 0);
    qztest::GlWindow::UsePixelProjection(80, 60);
  }
  void TearDown() override { m.OpenGLRenderEnd(0, 0); }

  static CVector M(double x, double y, double z) { return CVector(x + 10, y + 10, z); }
  Shape* Add(QzLinePairArray lines, QzPolygonArray polygons = {}) {
    Shape* e = new Shape();
    e->m_arrLines = std::move(lines);
    e->m_arrPolygons = std::move(polygons);
    m.AddEtt(e, 0, 0);
    return e;
  }

  qztest::ModelViews views{1, 80, 60};
  CQzEttManage& m = views.model;
};

struct PickCase {
  CVector pick;  // display, on the near plane
  CVector out;   // display
};

TEST_F(EntityViewSnapTest, LineToFaceCrossesThePolygonPlanes) {
  Shape* faces = Add({}, {Vecs({M(0.5, 0.5, 0), M(40.5, 0.5, 0), M(40.5, 40.5, 0), M(0.5, 40.5, 0)}),
                          Vecs({M(30.5, 0.5, -5), M(30.5, 40.5, -5), M(30.5, 40.5, 5), M(30.5, 0.5, 5)})});
  Shape* e = Add({{M(12.5, 15.5, -3), M(12.5, 15.5, 3)},    // through the floor
                  {M(25.5, 5.5, 0.5), M(35.5, 5.5, 0.5)},   // through the wall
                  {M(20.5, 20.5, 1), M(20.5, 20.5, 2)},     // ends above the floor: no crossing
                  {M(50.5, 50.5, -1), M(50.5, 50.5, 1)}});  // the floor's plane off its outline
  const PickCase cases[] = {
      {CVector(12, 15, 1), CVector(12.5, 15.5, 0)},
      {CVector(30, 5, 1), CVector(30.5, 5.5, 0.5)},
      {CVector(50, 50, 1), CVector(50.5, 50.5, 0)},
  };
  for (const PickCase& c : cases) {
    CVector out(99, 99, 99);
    int first = 1;
    EXPECT_TRUE(e->GetOsnapCrossLineToFace(faces, c.pick, out, first)) << c.pick.x;
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(Near(out, c.out.x, c.out.y, c.out.z, 1e-9)) << c.pick.x;
  }
  EXPECT_EQ(e->m_vecLineFlags.back(), 1);
  EXPECT_EQ(faces->m_vecFlags.back(), 1);

  // Distances are taken on screen: a held point 40 deep but on the pick's
  // pixel stays against an equally near crossing.
  CVector out(50.7, 50.7, -40);
  int first = 0;
  EXPECT_FALSE(e->GetOsnapCrossLineToFace(faces, CVector(50, 50, 1), out, first));
  EXPECT_TRUE(out == CVector(50.7, 50.7, -40));

  first = 1;
  EXPECT_FALSE(e->GetOsnapCrossLineToFace(e, CVector(12, 15, 1), out, first)) << "with itself";
  EXPECT_FALSE(Add({})->GetOsnapCrossLineToFace(faces, CVector(12, 15, 1), out, first)) << "no lines";
  EXPECT_EQ(first, 1);
}

TEST_F(EntityViewSnapTest, HVCrossTakesLinesMeetingWithinFivePixels) {
  // The tracking line runs along x at display y 20.5, window row 40.
  const CVector linePoint = M(0.5, 20.5, 0);
  const CVector lineDir(1, 0, 0);
  Shape* e = Add({{M(15.5, 0.5, 0.25), M(15.5, 40.5, 0.25)},  // crosses it, 0.25 above
                  {M(30.5, 30.5, -1), M(30.5, 30.5, 1)},      // 10 rows off
                  {M(35.5, 25.5, -1), M(35.5, 25.5, 1)},      // 5 rows off: too far
                  {M(40.5, 24.5, -1), M(40.5, 24.5, 1)},      // 4 rows off
                  {M(0.5, 20.5, 3), M(50.5, 20.5, 3)}});      // parallel to it
  const PickCase cases[] = {
      {CVector(15, 20, 1), CVector(15.5, 20.5, 0.25)},  // the point on the entity's line
      {CVector(40, 24, 1), CVector(40.5, 24.5, 0)},
      {CVector(35, 25, 1), CVector(40.5, 24.5, 0)},  // at the line 5 rows off: the 4-row one is nearer
  };
  for (const PickCase& c : cases) {
    CVector out;
    int first = 1;
    EXPECT_TRUE(e->GetOsnapHVCrossPoint(linePoint, lineDir, c.pick, out, first, 0x100)) << c.pick.x;
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(Near(out, c.out.x, c.out.y, c.out.z, 1e-9)) << c.pick.x;
  }
  EXPECT_EQ(e->m_vecLineFlags.back(), 0);

  CVector out;
  int first = 1;
  EXPECT_FALSE(Add({})->GetOsnapHVCrossPoint(linePoint, lineDir, CVector(15, 20, 1), out, first, 0)) << "no lines";
  EXPECT_EQ(first, 1);
}

TEST_F(EntityViewSnapTest, BoundCrossKeepsTheLineEndsNearestTheCrossing) {
  Shape* e = Add({{M(0.5, 20.5, 0), M(40.5, 20.5, 0)}});
  Shape* other = Add({{M(25.5, 0.5, 5), M(25.5, 10.5, 5)},    // stops short of e's line, 5 above it
                      {M(5.5, 15.5, 0), M(5.5, 25.5, 0)},     // crosses it halfway along
                      {M(0.5, 0.5, -1), M(0.5, 0.5, 1)}});    // 20 rows off
  const CVector unset(-7, -7, -7);
  struct Case {
    CVector pick, out, ref1, ref2;
  } cases[] = {
      // The first pair's crossing is kept: the references stay its line ends.
      {CVector(24, 20, 1), CVector(25.5, 20.5, 0), M(40.5, 20.5, 0), M(25.5, 10.5, 5)},
      // The second pair's replaces it; that line's ends tie, and its end wins.
      {CVector(6, 20, 1), CVector(5.5, 20.5, 0), M(0.5, 20.5, 0), M(5.5, 25.5, 0)},
  };
  for (const Case& c : cases) {
    m.m_vBoundCrossRef1 = m.m_vBoundCrossRef2 = unset;
    CVector out;
    int first = 1;
    EXPECT_TRUE(e->GetOsnapBoundCrossPoint(other, c.pick, out, first)) << c.pick.x;
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(Near(out, c.out.x, c.out.y, c.out.z, 1e-9)) << c.pick.x;
    EXPECT_TRUE(Near(m.m_vBoundCrossRef1, c.ref1.x, c.ref1.y, c.ref1.z)) << c.pick.x;
    EXPECT_TRUE(Near(m.m_vBoundCrossRef2, c.ref2.x, c.ref2.y, c.ref2.z)) << c.pick.x;
  }
  EXPECT_EQ(e->m_vecLineFlags.back(), 0);
  EXPECT_EQ(other->m_vecLineFlags.back(), 0);

  // Nothing stored, the references are left alone.
  m.m_vBoundCrossRef1 = m.m_vBoundCrossRef2 = unset;
  CVector out(25.7, 20.7, 0);
  int first = 0;
  EXPECT_FALSE(e->GetOsnapBoundCrossPoint(other, CVector(25, 20, 1), out, first));
  EXPECT_TRUE(out == CVector(25.7, 20.7, 0));
  EXPECT_TRUE(m.m_vBoundCrossRef1 == unset && m.m_vBoundCrossRef2 == unset);

  first = 1;
  EXPECT_FALSE(e->GetOsnapBoundCrossPoint(e, CVector(24, 20, 1), out, first)) << "with itself";
  EXPECT_EQ(first, 1);
}

const char kTipHead[] = "<center><h2>%s</h2><br><hr color=blue></center><br>\n<table border=1 bordercolor=red>\n";

std::string Tip(const char* kind, int index, const char* block) {
  char text[512];
  std::snprintf(text, sizeof text, kTipHead, kind);
  std::string tip = text;
  std::snprintf(text, sizeof text,
                "<tr><td>Index</td><td align=right>%d</td></tr>\n<tr><td>ID</td><td align=right>%s</td></tr>\n",
                index, block);
  return tip + text;
}

TEST(EntityTooltip, KindIndexAndBlock) {
  Shape plate(ENT_PLATE);
  plate.m_nIndex = 12;
  plate.m_sBlockName = "BLK-1";
  EXPECT_EQ(std::string(plate.GetTooltipPropInfoTable()), Tip("Plate", 12, "BLK-1"));
  Shape weld(ENT_WELD);
  EXPECT_EQ(std::string(weld.GetTooltipPropInfoTable()), Tip("Unknown", -1, ""));
}

TEST(EntityTooltip, BufferFormNeverWritesPastTheSize) {
  Shape e(ENT_PLATE);
  e.m_nIndex = 3;
  e.m_sBlockName = "블록";  // two double-byte characters in code page 949
  const std::string tip(static_cast<const char*>(e.GetTooltipPropInfoTable()));
  const size_t block = tip.find(static_cast<const char*>(e.m_sBlockName));
  ASSERT_NE(block, std::string::npos);
  struct Case {
    const char* name;
    size_t size;
    size_t copied;
  } cases[] = {
      {"room for all", tip.size() + 1, tip.size()},
      {"one byte short", tip.size(), tip.size() - 1},
      {"cut before a double-byte character", block + 2, block},
      {"cut after one", block + 3, block + 2},
      {"only the zero", 1, 0},
  };
  for (const Case& c : cases) {
    std::vector<char> buffer(tip.size() + 16, 'x');
    char* at = buffer.data();
    e.GetTooltipPropInfoTable(&at, static_cast<int>(c.size));
    EXPECT_EQ(std::string(buffer.data()), tip.substr(0, c.copied)) << c.name;
    for (size_t i = c.size; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 'x') << c.name << " wrote at " << i;
  }
  std::vector<char> buffer(8, 'x');
  char* at = buffer.data();
  e.GetTooltipPropInfoTable(&at, 0);
  EXPECT_EQ(buffer, std::vector<char>(8, 'x'));
  char* none = nullptr;
  e.GetTooltipPropInfoTable(&none, 8);
}

TEST(EntityAttribXML, AppendsOneItemWithTheTextsAsTheyAre) {
  Shape e;
  e.m_sAttrXML = "<ITEM>\n<TITLE>a</TITLE>\n<VAL>1</VAL>\n</ITEM>";
  e.InsertAttribXML("Load <kN> & %d", "50%");
  EXPECT_EQ(std::string(e.m_sAttrXML),
            "<ITEM>\n<TITLE>a</TITLE>\n<VAL>1</VAL>\n</ITEM>"
            "<ITEM>\n<TITLE>Load <kN> & %d</TITLE>\n<VAL>50%</VAL>\n</ITEM>");
}

}  // namespace
