// The plate into DGN design files: one extruded solid of two profiles and
// rule lines, read back by our reader and by GDAL.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/dgn/DgnFile.h"
#include "platform/dgn/DgnTestSupport.h"
#include "support/TempFolderFixture.h"

namespace {

using dgn::IDgnFile;
using dgn::IElement;

// Keeps only elements without a parent, so a solid with six components counts once. Skipping the
// control block lets a file with no drawn element give an empty list.
std::vector<IElement*> TopLevel(const IDgnFile& file) {
  std::vector<IElement*> out;
  for (IElement* e : qztest::AllRecords(file)) {
    if (e->GetElementType() != dgn::kElementControlBlock && e->GetParent() == nullptr) out.push_back(e);
  }
  return out;
}

// A point read back, in positional units, against model coordinates.
void ExpectAt(const dgn::DPoint3& p, const CVector& model, double factor) {
  // The tolerance of half a positional unit leaves room for rounding a coordinate to a whole unit.
  EXPECT_NEAR(p.x, model.x * factor, 0.5);
  EXPECT_NEAR(p.y, model.y * factor, 0.5);
  EXPECT_NEAR(p.z, model.z * factor, 0.5);
}

class PlateDgnTest : public qztest::TempFolderFixture {
 protected:
  PlateDgnTest() : TempFolderFixture("qzplatedgn") {}

  // A failed save is recorded but does not stop the test, and the file is opened regardless.
  // Callers must therefore assert the returned pointer before using it.
  std::unique_ptr<IDgnFile> SaveAndOpen(const IDgnFile& file, const char* name) {
    CString error;
    EXPECT_TRUE(file.Save(Path(name), &error)) << error.GetString();
    return IDgnFile::Open(Path(name), &error);
  }

  // The plates take a pointer to this model. Each test gets its own fixture object, so a unit
  // factor set in one test does not reach the next.
  CQzEttManage model{0, 0};
};

TEST_F(PlateDgnTest, ASquarePlateIsOneExtrudedSolid) {
  model.m_dUnitFactor = 1000.0;  // a model in metres written in millimetres
  CQzEttPlate p(&model);
  CVectorArray square;
  for (const CVector& v : {CVector(1, 2, 3), CVector(1.5, 2, 3), CVector(1.5, 2.5, 3), CVector(1, 2.5, 3)}) square.Add(v);
  // Mode 1 centres the plate on the outline: with z = 3 and thickness 0.02 the top lies at 3.01
  // and the bottom at 2.99.
  p.SetArray(square, 0.02, 1);
  IDgnFile file;
  p.CreateDGN(&file, 0, 5);
  std::unique_ptr<IDgnFile> back = SaveAndOpen(file, "plate.dgn");
  ASSERT_TRUE(back);
  // Two steps in one factor: metres to millimetres by 1000, then millimetres to positional units
  // by the file's own factor.
  const double f = 1000.0 * file.GetUnitFactor(0);

  const std::vector<IElement*> top = TopLevel(*back);
  // A fatal check, because top[0] is read next and must not be taken from an empty vector.
  ASSERT_EQ(top.size(), 1u);
  const dgn::ISolid* solid = top[0]->AsSolid();
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(solid->GetLevel(), 5u);
  EXPECT_EQ(solid->GetSolidType(), 0);
  EXPECT_EQ(solid->GetElementAttribute(), 0);
  ASSERT_EQ(solid->GetComponentCount(), 6u) << "two profiles and four rule lines";
  // The profiles: the top points, then those points moved through the
  // plate (down along the unit normal by the thickness), each closed.
  for (UINT k = 0; k < 2; ++k) {
    const IElement* profile = solid->GetComponent(k);
    ASSERT_EQ(profile->GetElementType(), dgn::kElementShape);
    EXPECT_EQ(profile->GetLevel(), 5u);
    ASSERT_EQ(profile->GetPointCount(), 5u);
    for (UINT i = 0; i < 5; ++i) {
      // Four corners give five points since the first is repeated to close the profile; i % 4
      // takes point 4 back to corner 0. For k = 1 the expected z is 3.01 - 0.02 = 2.99.
      const CVector q = p.m_arrTop.GetAt(i % 4) + CVector(0, 0, k == 0 ? 0.0 : -0.02);
      ExpectAt(profile->GetPoint(i), q, f);
    }
  }
  for (UINT i = 0; i < 4; ++i) {
    // The rule lines follow the two profiles as components 2 to 5, in corner order, each running
    // from top to bottom.
    const IElement* rule = solid->GetComponent(2 + i);
    ASSERT_EQ(rule->GetElementType(), dgn::kElementLine);
    EXPECT_EQ(rule->GetClass(), 4u);
    EXPECT_EQ(rule->GetLevel(), 5u);
    ExpectAt(rule->GetPoint(0), p.m_arrTop.GetAt(i), f);
    ExpectAt(rule->GetPoint(1), p.m_arrBottom.GetAt(i), f);
  }

  // GDAL lists the solid as one type-19 feature whose geometry gathers the
  // rule lines; the profiles are not in it.
  const std::vector<qztest::DgnOgrFeature> features = qztest::OgrInfoFeatures(OsPath("plate.dgn"));
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(features[0].type, 19);
  EXPECT_EQ(features[0].level, 5);
  EXPECT_EQ(features[0].kind, "MULTILINESTRING Z");
  ASSERT_EQ(features[0].parts.size(), 4u);
  for (const std::vector<dgn::DPoint3>& line : features[0].parts) {
    ASSERT_EQ(line.size(), 2u);
    // The file's factor is left out here, unlike in f. The top end comes first, so the difference
    // is positive: 0.02 * 1000 = 20.
    EXPECT_NEAR(line[0].z - line[1].z, 0.02 * 1000.0, 1e-6) << "GDAL reads master units (here millimetres)";
  }
}

TEST_F(PlateDgnTest, LongOutlinesGoOutAsComplexShapes) {
  CQzEttPlate p(&model);
  CVectorArray circle;
  for (int i = 0; i < 120; ++i) {
    // Steps of 3 degrees, ending at 357, so the start point is not repeated in the outline.
    // Closing it makes 121 points.
    const double a = 2 * M_PI * i / 120;
    circle.Add(CVector(std::cos(a), std::sin(a), 0));
  }
  p.SetArray(circle, 0.01, 0);
  IDgnFile file;
  p.CreateDGN(&file, 0, 1);
  std::unique_ptr<IDgnFile> back = SaveAndOpen(file, "round.dgn");
  ASSERT_TRUE(back);
  const std::vector<IElement*> top = TopLevel(*back);
  ASSERT_EQ(top.size(), 1u);
  const dgn::ISolid* solid = top[0]->AsSolid();
  ASSERT_NE(solid, nullptr);
  ASSERT_EQ(solid->GetComponentCount(), 2u + 120);
  for (UINT k = 0; k < 2; ++k) {
    const IElement* profile = solid->GetComponent(k);
    ASSERT_EQ(profile->GetElementType(), dgn::kElementComplexShape);
    const dgn::IEntity* parts = profile->AsEntity();
    ASSERT_NE(parts, nullptr);
    UINT points = 0;
    for (UINT i = 0; i < parts->GetComponentCount(); ++i) points += parts->GetComponent(i)->GetPointCount();
    // Neighbouring parts both hold the point where they meet, so n parts count n - 1 points twice.
    // Two parts, for example, give 122.
    EXPECT_EQ(points, 121u + parts->GetComponentCount() - 1) << "121 points, each join shared";
  }
  const std::vector<qztest::DgnOgrFeature> features = qztest::OgrInfoFeatures(OsPath("round.dgn"));
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(features[0].type, 19);
  EXPECT_EQ(features[0].parts.size(), 120u);
}

// The plates all go into one file, so a single check at the end covers them; an element left by
// any of them makes it fail.
TEST_F(PlateDgnTest, InvalidPlatesWriteNothing) {
  IDgnFile file;
  CQzEttPlate empty(&model);
  empty.CreateDGN(&file, 0, 1);
  CQzEttPlate collinear(&model);
  CVectorArray line;
  for (const CVector& v : {CVector(0, 0, 0), CVector(1, 0, 0), CVector(2, 0, 0)}) line.Add(v);
  collinear.SetArray(line, 0.01, 1);
  collinear.CreateDGN(&file, 0, 1);
  CVectorArray square;
  for (const CVector& v : {CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 1, 0), CVector(0, 1, 0)}) square.Add(v);
  // The square is a valid outline, which leaves the absent model as the only reason to write
  // nothing.
  CQzEttPlate noModel;
  noModel.SetArray(square, 0.01, 1);
  noModel.CreateDGN(&file, 0, 1);
  CQzEttPlate shortBottom(&model);
  shortBottom.SetArray(square, 0.01, 1);
  // Removes two of the four bottom points, so the faces no longer pair corner by corner while the
  // top stays whole.
  shortBottom.m_arrBottom.RemoveAt(0, 2);
  shortBottom.CreateDGN(&file, 0, 1);
  // The primitive itself writes nothing without an outline.
  CVectorArray none;
  EXPECT_EQ(model.InsertDGN_Extrude(&file, 0, 1, none, CVector(0, 0, 1), 1.0), nullptr);
  // Here the outline is good and the file is null, the reverse of the call before.
  EXPECT_EQ(model.InsertDGN_Extrude(nullptr, 0, 1, square, CVector(0, 0, 1), 1.0), nullptr);
  std::unique_ptr<IDgnFile> back = SaveAndOpen(file, "none.dgn");
  ASSERT_TRUE(back);
  EXPECT_TRUE(TopLevel(*back).empty());
}

}  // namespace
