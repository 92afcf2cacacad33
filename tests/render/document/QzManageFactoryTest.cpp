// The entity factory: names and kinds to classes, and the 3D Studio root.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/exchange/drawing/QzEtt3DSObject.h"
#include "tests/render/document/DocumentFixture.h"

namespace {

using qztest::LoadDocument;
using qztest::SaveDocument;

// Checks how a model turns a class name or a kind code into an entity object, what a document
// keeps of its 3D Studio objects, and what model assignment copies. One table of name and kind
// pairs drives both factory directions: names are looked up first, then the kinds are fed back to
// see that they lead to the same class. The document tests fill one model, save it to bytes and
// load those into another, so whatever is compared has passed through the stored form.
struct Row {
  const char* name;
  LONG kind;
};

// Every class the factory makes, with its kind.
const Row kMade[] = {
    {"CQzEttJoint", 1},       {"CQzEttElement", 2},      {"CQzEttPlate", 4},       {"CQzEttGridInfo", 5},
    {"CQzEtt3DSObject", 7},   {"CQzEttFace", 9},         {"CQzEttEdge", 10},       {"CQzEttRebar", 12},
    {"CQzEttRebarBundle", 13}, {"CQzEttWire", 14},       {"CQzEttSolid", 15},      {"CQzEttText", 16},
    {"CQzEttDimension", 40},  {"CQzEttComponent", 17},   {"CQzEttTin", 21},        {"CQzEttShell", 3},
    {"CQzEttBSplineSurface", 34}, {"CQzEttOsnapNode", 32}, {"CQzEttLinkNode", 41}, {"CQzEttElementArc", 39},
    {"CQzEttWeld", 70},       {"CQzEttExtrudeSolid", 71}, {"CQzEttRefLine", 72},   {"CQzEttElementMulti", 73},
    {"CQzEttElementPoly", 75}, {"CQzEttRange", 76},       {"CQzEttPolygonBar", 9},  {"CQzEttBolts", 11},
    {"CQzEttCompBasePlate", 23}, {"CQzEttCompTubularBasePlate", 74}, {"CQzEttCompSimpleBase", 43},
    {"CQzEttCompAny", 22},       {"CQzEttCompBtoB", 24},      {"CQzEttCompBtoCWeb", 25},
    {"CQzEttCompBeamSplice", 27}, {"CQzEttCompPostToBeam", 28}, {"CQzEttCompClipBase", 78},
    {"CQzEttCompFoundation", 38}, {"CQzEttCompHandrail", 18}, {"CQzEttCompStair", 19},
    {"CQzEttCompManhole", 36}, {"CQzEttCompPipe", 37},
};

TEST(QzManageFactoryTest, NamesMakeTheirClassWithTheTablesKind) {
  CQzManage model(0, 0, 0);
  for (const Row& row : kMade) {
    // The pointer owns the entity because it is never added to the model. It is freed at the end
    // of each pass, while the model it points back to still exists.
    std::unique_ptr<CQzEntityObj> e(model.CreateEntityObj(CString(row.name)));
    ASSERT_NE(e, nullptr) << row.name;
    EXPECT_STREQ(e->GetRuntimeClass()->m_lpszClassName, row.name);
    EXPECT_EQ(e->m_nEttType, row.kind) << row.name;
    EXPECT_EQ(e->m_pManage, &model) << row.name;
  }
}

// Matching is exact: a blank before or after, lower case, or a bare prefix of a valid name gives
// null, as does the empty name.
TEST(QzManageFactoryTest, UnknownAndUnbuiltNamesMakeNothing) {
  CQzManage model(0, 0, 0);
  for (const char* name : {"CQzEttJoint ", " CQzEttJoint", "cqzettjoint", "CQzEtt", "", "CQzEttFoo",
                           "CQzEttCompStrut",
                           "CQzEttCompCL004", "CQzEttCompConnect"}) {
    EXPECT_EQ(model.CreateEntityObj(CString(name)), nullptr) << '"' << name << '"';
  }
}

TEST(QzManageFactoryTest, KindsMakeTheirRowsClass) {
  CQzManage model(0, 0, 0);
  for (const Row& row : kMade) {
    const std::string name = row.name;
    // Two rows don't survive the way back from kind to class. Kind 9 stands in the table twice and
    // makes CQzEttFace, not CQzEttPolygonBar; kind 75 makes nothing, so CQzEttElementPoly can be
    // made by name only.
    if (name == "CQzEttElementPoly" || name == "CQzEttPolygonBar") continue;
    std::unique_ptr<CQzEntityObj> e(model.CreateEntityObj(static_cast<TYPE_ENTITY_OBJ>(row.kind)));
    ASSERT_NE(e, nullptr) << row.kind;
    EXPECT_STREQ(e->GetRuntimeClass()->m_lpszClassName, row.name);
  }
  std::unique_ptr<CQzEntityObj> face(model.CreateEntityObj(ENT_FACE));
  EXPECT_STREQ(face->GetRuntimeClass()->m_lpszClassName, "CQzEttFace");
  // 75 is in this list although the table has it, which pins down that it works by name alone.
  for (LONG kind : {0L, 6L, 8L, 33L, 44L, 51L, 54L, 57L, 59L, 64L, 69L, 75L, 77L, 79L, 1000L, -1L, -75L}) {
    EXPECT_EQ(model.CreateEntityObj(static_cast<TYPE_ENTITY_OBJ>(kind)), nullptr) << kind;
  }
}

// A 3D Studio root keeps its place, name and path in the document and
// loses its meshes; destroying a root frees its whole chain.
TEST(QzManageFactoryTest, StudioRootKeepsItsPlaceAndDropsItsMeshes) {
  CQzManage source(0, 0, 0);
  auto* root = new CQzEtt3DSObject(&source);
  root->m_vInsertPoint = CVector(1, 2, 3);
  root->m_sName = "PUMP";
  root->m_sFileName = "pump.3ds";
  CQzEtt3DSObject* last = root;
  // Hangs three objects behind the root, each with 3 vertices of 3 doubles, so there is a real
  // chain for the save to leave out.
  for (int i = 0; i < 3; ++i) {
    last->m_pNext = new CQzEtt3DSObject;
    last = last->m_pNext;
    last->m_pVertices = new double[9]();
    last->m_nVerticesNum = 3;
  }
  root->m_matHead.next = new mat;
  source.m_list3DS.AddTail(root);
  CQzManage loaded(0, 0, 0);
  ASSERT_EQ(LoadDocument(loaded, SaveDocument(source)), 0u);
  ASSERT_EQ(loaded.m_list3DS.GetCount(), 1);
  auto* back = static_cast<CQzEtt3DSObject*>(loaded.m_list3DS.GetHead());
  EXPECT_EQ(back->m_vInsertPoint, CVector(1, 2, 3));
  EXPECT_EQ(back->m_sName, "PUMP");
  EXPECT_EQ(back->m_sFileName, "pump.3ds");
  EXPECT_EQ(back->m_pNext, nullptr);
  EXPECT_EQ(back->m_matHead.next, nullptr);
  EXPECT_EQ(back->GetVerticesNum(), -1);
  EXPECT_EQ(back->GetFaceSetType(), 41);
}

// Reading a document replaces the whole model, its 3D Studio objects too:
// read twice into one model, the file's objects are there once.
TEST(QzManageFactoryTest, ADocumentReadAgainReplacesTheStudioObjects) {
  CQzManage source(0, 0, 0);
  for (const char* name : {"PUMP", "TANK"}) {
    auto* root = new CQzEtt3DSObject(&source);
    root->m_sName = name;
    source.m_list3DS.AddTail(root);
  }
  const qztest::Bytes bytes = SaveDocument(source);
  CQzManage loaded(0, 0, 0);
  ASSERT_EQ(LoadDocument(loaded, bytes), 0u);
  // The second load goes into a model that already holds both objects; if reading appended, the
  // count below would be 4.
  ASSERT_EQ(LoadDocument(loaded, bytes), 0u);
  ASSERT_EQ(loaded.m_list3DS.GetCount(), 2);
  EXPECT_EQ(static_cast<CQzEtt3DSObject*>(loaded.m_list3DS.GetHead())->m_sName, "PUMP");
  EXPECT_EQ(static_cast<CQzEtt3DSObject*>(loaded.m_list3DS.GetTail())->m_sName, "TANK");
  EXPECT_EQ(SaveDocument(loaded), bytes) << "the next save writes the file's objects once";
}

TEST(QzManageFactoryTest, AssignmentCopiesOnlyTheDeletedHandles) {
  CQzManage a(0, 0, 0);
  CQzManage b(0, 0, 0);
  a.m_arrDeletedHandle.Add(new DWORD(5));
  a.m_arrDeletedHandle.Add(new DWORD(9));
  b.m_arrDeletedHandle.Add(new DWORD(1));
  b.AddEtt(new CQzEttJoint(1, CVector(0, 0, 0)), 0, 0);
  b = a;
  // The target held one handle before, so a size of 2 with 9 at index 1 shows replacement;
  // appending would give 3 entries with 5 there.
  ASSERT_EQ(b.m_arrDeletedHandle.GetSize(), 2);
  EXPECT_EQ(*static_cast<DWORD*>(b.m_arrDeletedHandle[1]), 9u);
  // Each model needs its own allocation of the DWORD, since the array holds bare pointers.
  EXPECT_NE(b.m_arrDeletedHandle[0], a.m_arrDeletedHandle[0]);
  EXPECT_EQ(b.GetCountAllEtt(), 1);
  // Self-assignment must keep both handles; emptying the target before copying would lose them.
  b = b;
  EXPECT_EQ(b.m_arrDeletedHandle.GetSize(), 2);
  EXPECT_NE(a.GetVrkDataCenter(), nullptr);
}

}  // namespace
