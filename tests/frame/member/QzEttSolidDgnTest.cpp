// The solid into DGN design files: a solid element around the faces when
// the faces came from DGN, the faces alone otherwise; read back by our
// reader and by GDAL.
#include <BRepPrimAPI_MakeBox.hxx>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/member/QzEttSolid.h"
#include "platform/dgn/DgnFile.h"
#include "platform/dgn/DgnTestSupport.h"
#include "support/TempFolderFixture.h"

namespace {

using dgn::IDgnFile;
using dgn::IElement;

std::vector<IElement*> TopLevel(const IDgnFile& file) {
  std::vector<IElement*> out;
  for (IElement* e : qztest::AllRecords(file)) {
    if (e->GetElementType() != dgn::kElementControlBlock && e->GetParent() == nullptr) out.push_back(e);
  }
  return out;
}

class SolidDgnTest : public qztest::TempFolderFixture {
 protected:
  SolidDgnTest() : TempFolderFixture("qzsoliddgn") {}

  std::unique_ptr<CQzEttSolid> BoxSolid(int dgnShape) {
    auto s = std::make_unique<CQzEttSolid>(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 2, 3, 4).Shape(), 0);
    for (int i = 0; i < s->GetFaceSize(); ++i) s->GetFace(i)->m_bDgnShape = dgnShape;
    s->SetDGNColor(3);
    s->m_nDgnGraphicAttribute = 0x0120;
    s->m_nDgnElementAttribute = 0x01020304;
    return s;
  }

  std::unique_ptr<IDgnFile> SaveAndOpen(const IDgnFile& file, const char* name) {
    CString error;
    EXPECT_TRUE(file.Save(Path(name), &error)) << error.GetString();
    return IDgnFile::Open(Path(name), &error);
  }
};

TEST_F(SolidDgnTest, FacesFromDgnGoIntoOneSolidElement) {
  std::unique_ptr<CQzEttSolid> solid = BoxSolid(0);
  IDgnFile file;
  solid->CreateDGN(&file, 0, 6);
  // An element after the solid, which GDAL must still list.
  qztest::NewLine(file, dgn::DPoint3{0, 0, 0}, dgn::DPoint3{10000, 0, 0}, 7, 1);
  std::unique_ptr<IDgnFile> back = SaveAndOpen(file, "solid.dgn");
  ASSERT_TRUE(back);

  const std::vector<IElement*> top = TopLevel(*back);
  ASSERT_EQ(top.size(), 2u);
  ASSERT_EQ(top[0]->GetElementType(), dgn::kElementSolid);
  const dgn::ISolid* read = top[0]->AsSolid();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetGraphicAttribute(), 0x0120);
  EXPECT_EQ(read->GetElementAttribute(), 0x01020304);
  EXPECT_EQ(read->GetAttributeWord(), 0);
  EXPECT_EQ(read->GetLevel(), 6u);
  EXPECT_EQ(read->GetColor(), solid->GetDGNColor());
  ASSERT_EQ(read->GetComponentCount(), 6u) << "one complex shape per face";
  for (UINT i = 0; i < 6; ++i) {
    const IElement* shape = read->GetComponent(i);
    EXPECT_EQ(shape->GetElementType(), dgn::kElementComplexShape) << i;
    EXPECT_EQ(shape->GetLevel(), 6u);
    ASSERT_NE(shape->AsEntity(), nullptr);
    EXPECT_EQ(shape->AsEntity()->GetComponentCount(), 4u) << "the face's four edges";
  }
  EXPECT_EQ(top[1]->GetElementType(), dgn::kElementLine);

  // GDAL reads the whole file: the solid as one type-19 feature (its
  // components inside it, the geometry empty), then the line after it.
  const std::vector<qztest::DgnOgrFeature> f = qztest::OgrInfoFeatures(OsPath("solid.dgn"));
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].type, 19);
  EXPECT_EQ(f[0].level, 6);
  EXPECT_EQ(f[1].type, 3);
  EXPECT_EQ(f[1].level, 7);
}

TEST_F(SolidDgnTest, OtherFacesAreWrittenOnTheirOwn) {
  std::unique_ptr<CQzEttSolid> solid = BoxSolid(1);
  IDgnFile file;
  solid->CreateDGN(&file, 0, 2);
  std::unique_ptr<IDgnFile> back = SaveAndOpen(file, "faces.dgn");
  ASSERT_TRUE(back);
  const std::vector<IElement*> top = TopLevel(*back);
  ASSERT_EQ(top.size(), 6u);
  for (IElement* e : top) EXPECT_EQ(e->GetElementType(), dgn::kElementComplexShape);
  // GDAL reads all six shapes; it builds its polygons in plan, so only the
  // two horizontal faces come back with their rings (the four upright ones
  // as empty polygons).
  const std::vector<qztest::DgnOgrFeature> f = qztest::OgrInfoFeatures(OsPath("faces.dgn"));
  ASSERT_EQ(f.size(), 6u);
  int rings = 0;
  for (const qztest::DgnOgrFeature& feature : f) {
    EXPECT_EQ(feature.type, 14);
    EXPECT_EQ(feature.level, 2);
    if (feature.kind != "POLYGON Z") continue;
    ++rings;
    ASSERT_EQ(feature.parts.size(), 1u);
    EXPECT_EQ(feature.parts[0].size(), 5u);
    for (const dgn::DPoint3& p : feature.parts[0]) EXPECT_TRUE(p.z == 0 || p.z == 4);
  }
  EXPECT_EQ(rings, 2);

  // A solid without faces writes nothing.
  IDgnFile empty;
  CQzEttSolid().CreateDGN(&empty, 0, 2);
  EXPECT_TRUE(TopLevel(empty).empty());
  CQzEttSolid().CreateDGN(nullptr, 0, 2);
}

}  // namespace
