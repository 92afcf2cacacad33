// The drawing database in memory: the default contents, handles and their
// look-up, containers and their iterators, colours, extended data, the
// object coordinate system and the entities' geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/dwg/ObjectCoordinates.h"
#include "platform/dwg/OdBrBrep.h"
#include "platform/dwg/OdDb3dPolyline.h"
#include "platform/dwg/OdDb3dSolid.h"
#include "platform/dwg/OdDbArc.h"
#include "platform/dwg/OdDbBlockTableRecord.h"
#include "platform/dwg/OdDbDictionary.h"
#include "platform/dwg/OdDbLayerTableRecord.h"
#include "platform/dwg/OdDbLayout.h"
#include "platform/dwg/OdDbLine.h"
#include "platform/dwg/OdDbObjectIterator.h"
#include "platform/dwg/OdDbPolyFaceMesh.h"
#include "platform/dwg/OdDbPolyline.h"
#include "platform/dwg/OdGeCircArc3d.h"
#include "platform/dwg/OdResBuf.h"
#include "tests/platform/dwg/DwgKitFixture.h"

namespace {

// Tests the drawing database from outside, by filling drawings and reading them back. An object is
// created loose, handed over as a unique_ptr and from then on reached by its id through Open, or
// by a raw pointer taken before the move. Geometry tests work on entities that stay outside a
// database. The modeler test uses the fixture's m_kit, while the session test is a plain TEST
// because it must start with no session running.
class DrawingDatabase : public qztest::DwgKitFixture {};

// dynamic_cast turns both a null object and one of another class into nullptr, so a caller either
// asserts on the result or relies on the object being there. The pointer does not own the object.
template <class T>
T* Open(const OdDbObjectId& id) {
  return dynamic_cast<T*>(id.openObject(OdDb::kForWrite));
}

// Collects names in iterator order, so comparing the result checks order as well as content. The
// static_cast is unchecked: it relies on a symbol table holding nothing but symbol table records.
std::vector<OdString> Names(const OdDbSymbolTable& table) {
  std::vector<OdString> names;
  for (auto it = table.newIterator(); !it->done(); it->step()) {
    names.push_back(static_cast<OdDbSymbolTableRecord*>(it->object())->getName());
  }
  return names;
}

// The tolerance is absolute and suits the single-digit coordinates used here. Near 1e5
// neighbouring doubles are already about 1.5e-11 apart, so larger values would need a wider one.
void ExpectNear(const OdGePoint3d& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-12);
  EXPECT_NEAR(p.y, y, 1e-12);
  EXPECT_NEAR(p.z, z, 1e-12);
}

TEST_F(DrawingDatabase, DefaultContents) {
  auto db = NewDrawing();
  struct Table {
    OdDbObjectId id;
    std::vector<OdString> names;
  };
  // An empty list still requires the table itself to exist, since its id is opened and walked like
  // the others.
  const Table tables[] = {
      {db->getViewportTableId(), {u"*ACTIVE"}},
      {db->getLinetypeTableId(), {u"ByBlock", u"ByLayer", u"Continuous"}},
      {db->getLayerTableId(), {u"0"}},
      {db->getTextStyleTableId(), {u"Standard"}},
      {db->getViewTableId(), {}},
      {db->getUCSTableId(), {}},
      {db->getRegAppTableId(), {u"ACAD"}},
      {db->getDimStyleTableId(), {u"Standard"}},
      {db->getBlockTableId(), {u"*Model_Space", u"*Paper_Space"}},
  };
  for (const Table& t : tables) EXPECT_EQ(Names(*Open<OdDbSymbolTable>(t.id)), t.names);
  // Catches a tenth table that the list above would not notice.
  EXPECT_EQ(db->symbolTables().size(), 9u);

  const auto* layer = Open<OdDbLayerTableRecord>(Open<OdDbSymbolTable>(db->getLayerTableId())->getAt(u"0"));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->color().colorIndex(), 7);
  EXPECT_EQ(layer->linetypeName(), u"Continuous");

  EXPECT_EQ(db->getActiveLayoutBTRId(), db->getModelSpaceId()) << "model space is the active layout";
  EXPECT_EQ(Open<OdDbSymbolTable>(db->getBlockTableId())->getAt(u"*model_space"), db->getModelSpaceId())
      << "symbol names compare without letter case";
  const auto* root = Open<OdDbDictionary>(db->getNamedObjectsDictionaryId());
  ASSERT_NE(root, nullptr);
  EXPECT_NE(Open<OdDbDictionary>(root->getAt(u"ACAD_GROUP")), nullptr);
  const auto* layouts = Open<OdDbDictionary>(root->getAt(u"ACAD_LAYOUT"));
  ASSERT_NE(layouts, nullptr);
  const auto* model = Open<OdDbLayout>(layouts->getAt(u"Model"));
  const auto* paper = Open<OdDbLayout>(layouts->getAt(u"Layout1"));
  ASSERT_TRUE(model != nullptr && paper != nullptr);
  // Layout and block record refer to each other. Model space is checked from the layout's side,
  // paper space from the record's side.
  EXPECT_EQ(model->getBlockTableRecordId(), db->getModelSpaceId());
  EXPECT_EQ(paper->getTabOrder(), 1);
  EXPECT_EQ(Open<OdDbBlockTableRecord>(db->getPaperSpaceId())->getLayoutId(), paper->objectId());

  // Every object is found by its handle; handles are unique and below the seed.
  for (std::uint64_t h = 1; h < db->handseed().value(); ++h) {
    // A number without an object gives a null id and is passed over, so gaps between handles are
    // allowed.
    OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(h));
    if (!id.isNull()) {
      EXPECT_EQ(id.getHandle().value(), h);
    }
  }
  // The seed itself must still be free, as the loop above stops just short of it.
  EXPECT_TRUE(db->getOdDbObjectId(db->handseed()).isNull());
  EXPECT_EQ(db->getOdDbObjectId(OdDbHandle(OdString(u"1"))), db->getViewportTableId());
  // One bad digit makes the whole text invalid: the result is 0, not the 2 that could be read
  // before the g.
  EXPECT_EQ(OdDbHandle(OdString(u"2g")).value(), 0u) << "text that is no handle";
  EXPECT_EQ(OdDbHandle(0xAB1).ascii(), u"AB1");
}

TEST_F(DrawingDatabase, BlocksIterateInOrderPassingOverErasedEntities) {
  auto db = NewDrawing();
  auto* space = Open<OdDbBlockTableRecord>(db->getModelSpaceId());
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < 4; ++i) ids.push_back(space->appendOdDbEntity(std::make_unique<OdDbLine>()));
  // Erasing the first line makes a fresh iterator step over an entry before it gives anything;
  // erasing the third tests the same in mid-walk.
  ids[0].openObject()->erase();
  ids[2].openObject()->erase();
  std::vector<OdDbObjectId> walked;
  auto it = space->newIterator();
  for (; !it->done(); it->step()) {
    walked.push_back(it->objectId());
    // Appended while iterating: reached too.
    if (walked.size() == 1) ids.push_back(space->appendOdDbEntity(std::make_unique<OdDbLine>()));
  }
  EXPECT_EQ(walked, (std::vector<OdDbObjectId>{ids[1], ids[3], ids[4]}));
  EXPECT_EQ(ids[0].openObject(), nullptr) << "an erased object opens only when asked";
  EXPECT_NE(ids[0].openObject(OdDb::kForRead, true), nullptr);
  EXPECT_FALSE(db->getOdDbObjectId(ids[0].getHandle()).isNull()) << "its handle stays taken";
  EXPECT_EQ(ids[1].openObject()->ownerId(), db->getModelSpaceId());
  EXPECT_THROW(OdDbObjectId().safeOpenObject(), OdError);
}

TEST_F(DrawingDatabase, ObjectsJoinTheirDatabaseThroughTheirOwner) {
  auto db = NewDrawing();
  auto loose = std::make_unique<OdDbPolyFaceMesh>();
  // A try block instead of EXPECT_THROW, because the error's code is checked too.
  try {
    loose->appendVertex(std::make_unique<OdDbPolyFaceMeshVertex>());
    FAIL() << "a mesh outside a database takes no vertex";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), OdResult::InvalidInput);
  }
  OdDbBlockTableRecord block;
  EXPECT_THROW(block.appendOdDbEntity(std::make_unique<OdDbLine>()), OdError);
  auto* layers = Open<OdDbSymbolTable>(db->getLayerTableId());
  // Every new drawing already has a layer 0, so this second one must be refused.
  auto again = std::make_unique<OdDbLayerTableRecord>();
  again->setName(u"0");
  EXPECT_THROW(layers->add(std::move(again)), OdError) << "a name the table holds";
}

TEST_F(DrawingDatabase, PolyfaceMeshKeepsVerticesBeforeFaceRecords) {
  auto db = NewDrawing();
  auto created = std::make_unique<OdDbPolyFaceMesh>();
  // Taken before the move, which leaves created empty. The mesh stays at the same address under
  // its new owner.
  OdDbPolyFaceMesh* mesh = created.get();
  // Must come before the first appendVertex, since a mesh outside a database refuses vertices.
  Open<OdDbBlockTableRecord>(db->getModelSpaceId())->appendOdDbEntity(std::move(created));
  mesh->appendVertex(std::make_unique<OdDbPolyFaceMeshVertex>());
  auto face = std::make_unique<OdDbFaceRecord>();
  face->setVertexAt(0, 1);
  face->setVertexAt(3, -1);
  mesh->appendFaceRecord(std::move(face));
  // Added after the face on purpose: the walk below must still give both vertices first and the
  // face last.
  mesh->appendVertex(std::make_unique<OdDbPolyFaceMeshVertex>());
  EXPECT_EQ(mesh->numVertices(), 2);
  EXPECT_EQ(mesh->numFaces(), 1);
  std::vector<bool> isVertex;
  for (auto it = mesh->vertexIterator(); !it->done(); it->step()) {
    isVertex.push_back(dynamic_cast<OdDbPolyFaceMeshVertex*>(it->entity()) != nullptr);
    EXPECT_EQ(it->object()->ownerId(), mesh->objectId());
  }
  EXPECT_EQ(isVertex, (std::vector<bool>{true, true, false}));

  OdCmColor grey;
  grey.setRGB(127, 127, 127);
  // With false only the mesh changes colour. The call without the argument, further down, reaches
  // the vertices as well.
  mesh->setColor(grey, false);
  auto it = mesh->vertexIterator();
  EXPECT_TRUE(it->entity()->color().isByLayer()) << "the colour is not passed on";
  mesh->setColor(grey);
  EXPECT_EQ(it->entity()->color(), grey);

  OdDbFaceRecord record;
  // A corner that was never set reads as 0. The valid corners are 0 to 3, so 4 throws below.
  EXPECT_EQ(record.getVertexAt(1), 0);
  EXPECT_THROW(record.setVertexAt(4, 1), OdError);
  EXPECT_THROW(record.setVertexAt(0, 40000), OdError) << "corners are 16-bit numbers";
  EXPECT_NE(mesh->sequenceEndHandle().value(), 0u);
}

TEST_F(DrawingDatabase, Colours) {
  OdCmColor c;
  EXPECT_TRUE(c.isByLayer());
  EXPECT_EQ(c.colorIndex(), 256);
  c.setColorIndex(0);
  EXPECT_TRUE(c.isByBlock());
  c.setColorIndex(7);
  EXPECT_TRUE(c.isByACI());
  // A channel holds at most 255, so this sum is reached only when all three are full.
  EXPECT_EQ(c.red() + c.green() + c.blue(), 3 * 255) << "index 7 is white";
  c.setColorIndex(1);
  EXPECT_EQ(c.red(), 255);
  EXPECT_EQ(c.green(), 0);
  // Indices end at 256, the by-layer value a new colour starts with.
  EXPECT_THROW(c.setColorIndex(257), OdError);
  c.setRGB(127, 127, 127);
  EXPECT_EQ(c.colorIndex(), 8) << "the palette's own grey";
  // Both reds are (255, 0, 0), at the same distance from this colour, so the tie rule decides.
  c.setRGB(255, 0, 1);
  EXPECT_EQ(c.colorIndex(), 1) << "of the two reds, 1 and 10, the lowest index";
  EXPECT_EQ(qz::OdNearestPaletteIndex(255, 255, 255), 7);
}

TEST_F(DrawingDatabase, ExtendedDataByApplication) {
  auto db = NewDrawing();
  auto* line = Open<OdDbLine>(Open<OdDbBlockTableRecord>(db->getModelSpaceId())->appendOdDbEntity(std::make_unique<OdDbLine>()));
  // The head link, type 1001, names the application and the links after it carry the values.
  // setNext returns the link it attached, which lets the value be set in the same statement.
  OdResBuf chain(1001);
  chain.setString(u"AVE_FINISH");
  chain.setNext(std::make_unique<OdResBuf>(1005))->setHandle(OdDbHandle(0x2A));
  line->setXData(chain);
  OdResBuf other(1001);
  other.setString(u"OTHER");
  other.setNext(std::make_unique<OdResBuf>(1010))->setPoint3d(OdGePoint3d(1, 2, 3));
  // Data is kept per application: this call must leave the AVE_FINISH chain in place.
  line->setXData(other);

  std::unique_ptr<OdResBuf> read = line->xData(u"AVE_FINISH");
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->next(), nullptr);
  EXPECT_EQ(read->next()->restype(), 1005);
  EXPECT_EQ(read->next()->getHandle().value(), 0x2Au);
  EXPECT_EQ(line->xData(u"OTHER")->next()->getPoint3d(), OdGePoint3d(1, 2, 3));
  EXPECT_EQ(line->xData(u"NONE"), nullptr);

  OdResBuf nameOnly(1001);
  nameOnly.setString(u"AVE_FINISH");
  line->setXData(nameOnly);
  EXPECT_EQ(line->xData(u"AVE_FINISH"), nullptr) << "the name alone removes the application's data";
  // A chain that does not begin with an application name, type 1001, is refused.
  EXPECT_THROW(line->setXData(OdResBuf(1000)), OdError);
}

TEST(ObjectCoordinates, ArbitraryAxisRule) {
  struct Case {
    OdGeVector3d normal;
    OdGeVector3d x;
  };
  const double s = std::sqrt(0.5);
  // Away from the z axis, x is (0, 0, 1) × N: for N = (0, -1, 0) that gives (1, 0, 0). The
  // expected axes need not have unit length, as they are normalised before comparing.
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}},
      {{0, 0, -1}, {-1, 0, 0}},
      {{0, -1, 0}, {1, 0, 0}},
      {{0, 1, 0}, {-1, 0, 0}},
      {{1, 0, 0}, {0, 1, 0}},
      {{-1, 0, 0}, {0, -1, 0}},
      {{0.01, 0, 1}, {1, 0, -0.01}},  // near the z axis: from (0, 1, 0) × N
      {{s, 0, s}, {0, 1, 0}},
      {{0, 0, 0}, {1, 0, 0}},  // no normal: the world axes
  };
  for (const Case& c : cases) {
    const qz::ObjectCoordinates ocs(c.normal);
    const OdGeVector3d x = ocs.xAxis();
    const OdGeVector3d expected = c.x.normal();
    EXPECT_NEAR(x.x, expected.x, 1e-12);
    EXPECT_NEAR(x.y, expected.y, 1e-12);
    EXPECT_NEAR(x.z, expected.z, 1e-12);
    // For unit axes this product is 1 only when they are perpendicular and right-handed; a
    // left-handed set gives -1.
    EXPECT_NEAR(ocs.yAxis().dotProduct(ocs.zAxis().crossProduct(ocs.xAxis())), 1.0, 1e-12);
    const OdGePoint3d p(0.3, -2, 5);
    const OdGePoint3d back = ocs.ToWorld(ocs.ToObject(p));
    EXPECT_NEAR(back.distanceTo(p), 0.0, 1e-12);
  }
}

TEST_F(DrawingDatabase, ArcEndsInWorldCoordinates) {
  OdDbArc arc;
  arc.setCenter(OdGePoint3d(1, 2, 3));
  arc.setRadius(2);
  arc.setNormal(OdGeVector3d(0, -1, 0));  // x axis (1, 0, 0), y axis (0, 0, 1)
  arc.setStartAngle(0);
  arc.setEndAngle(M_PI / 2);
  OdGePoint3d start, end;
  arc.getStartPoint(start);
  arc.getEndPoint(end);
  // The centre is a world point: start is (1, 2, 3) + 2 · (1, 0, 0), end is (1, 2, 3) + 2 · (0, 0,
  // 1). Read as object coordinates, the centre would land at (1, -3, 2).
  ExpectNear(start, 3, 2, 3);
  ExpectNear(end, 1, 2, 5);
}

TEST_F(DrawingDatabase, LightweightPolylineSegments) {
  OdDbPolyline p;
  EXPECT_EQ(p.segType(0), OdDbPolyline::kEmpty);
  p.addVertexAt(0, OdGePoint2d(0, 0), 1.0);  // a half circle to the next
  EXPECT_EQ(p.segType(0), OdDbPolyline::kPoint);
  p.addVertexAt(1, OdGePoint2d(2, 0));
  p.addVertexAt(5, OdGePoint2d(2, 0));  // past the end: appended
  // Index 3 is valid only because the vertex given index 5 was stored at 2. The bulge of this last
  // vertex has no effect until the polyline is closed.
  p.addVertexAt(3, OdGePoint2d(2, 2), -1.0);
  p.setElevation(4);
  EXPECT_EQ(p.numVerts(), 4u);
  EXPECT_EQ(p.segType(0), OdDbPolyline::kArc);
  EXPECT_EQ(p.segType(1), OdDbPolyline::kCoincident);
  EXPECT_EQ(p.segType(2), OdDbPolyline::kLine);
  EXPECT_EQ(p.segType(3), OdDbPolyline::kEmpty) << "open: no closing segment";
  p.setClosed(true);
  EXPECT_EQ(p.segType(3), OdDbPolyline::kArc);

  OdGeCircArc3d arc;
  p.getArcSegAt(0, arc);
  // A half circle has its centre at the chord's midpoint, (1, 0), and the elevation supplies z =
  // 4.
  ExpectNear(arc.center(), 1, 0, 4);
  EXPECT_NEAR(arc.radius(), 1, 1e-12);
  ExpectNear(arc.startPoint(), 0, 0, 4);
  ExpectNear(arc.endPoint(), 2, 0, 4);
  // Counter-clockwise from (0, 0) to (2, 0) passes below the chord.
  const OdGePoint3d middle = arc.center() + arc.normal().crossProduct(arc.refVec()) * arc.radius();
  // With refVec pointing to the start, (-1, 0, 0), and the normal along +z, the cross product is
  // (0, -1, 0) and the middle is (1, -1, 4).
  EXPECT_LT(middle.y, 0.0);
  // The clockwise closing segment from (2, 2) back to (0, 0).
  p.getArcSegAt(3, arc);
  ExpectNear(arc.startPoint(), 2, 2, 4);
  ExpectNear(arc.endPoint(), 0, 0, 4);
  // Clockwise travel shows as a reversed normal.
  EXPECT_NEAR(arc.normal().z, -1, 1e-12);
  // Segment 2 is straight, so there is no arc to return.
  EXPECT_THROW(p.getArcSegAt(2, arc), OdError);

  p.setNormal(OdGeVector3d(0, 0, -1));  // x axis (-1, 0, 0): the plane seen from below
  OdGePoint3d q;
  p.getPointAt(2, q);
  // The stored vertex (2, 0) and elevation 4 do not change with the normal, only their axes do: 2
  // · (-1, 0, 0) + 4 · (0, 0, -1).
  ExpectNear(q, -2, 0, -4);
  EXPECT_THROW(p.getPointAt(4, q), OdError);
}

TEST_F(DrawingDatabase, ModelerEntitiesHaveNoReplacementAndNoEdges) {
  OdDb3dSolid solid;
  EXPECT_THROW(solid.decomposeForSave(OdDb::vAC12), OdError) << "without the modeler module";
  OdBrBrep brep;
  EXPECT_THROW(brep.set(solid), OdError);
  // Registration turns the errors above into plain empty answers: a null replacement, and a brep
  // whose edge traverser is done at once.
  m_kit.RegisterModule("ModelerGeometry");
  EXPECT_EQ(solid.decomposeForSave(OdDb::vAC12), nullptr);
  EXPECT_EQ(OdDbRegion().decomposeForSave(OdDb::vAC12), nullptr);
  EXPECT_EQ(OdDbBody().decomposeForSave(OdDb::vAC12), nullptr);
  brep.set(solid);
  OdBrBrepEdgeTraverser edges;
  edges.setBrep(brep);
  EXPECT_TRUE(edges.done());
}

TEST(DwgKit, OneSessionAtATime) {
  CQzDwgServices services;
  EXPECT_THROW(qz::DwgKitServices(), std::logic_error);
  {
    // The inner scope ends this session, so that the checks after it see the state left by its
    // destructor.
    qz::DwgKitSession kit(services);
    EXPECT_EQ(&qz::DwgKitServices(), &services);
    // The refused second session must not disturb the first, which is still in use for the error
    // text below.
    EXPECT_THROW(qz::DwgKitSession again(services), std::logic_error);
    try {
      qz::ThrowOdError(OdResult::DamagedDxf, "a.dxf", 3);
    } catch (const OdError& e) {
      EXPECT_STREQ(e.what(), "Damaged DXF file at line 3: a.dxf");
    }
  }
  EXPECT_THROW(qz::DwgKitServices(), std::logic_error) << "stopped with its session";
  // Asking about a module needs no running session, and a registration made under another session
  // must not linger.
  EXPECT_FALSE(qz::IsDwgKitModuleRegistered("ModelerGeometry"));
}

}  // namespace
