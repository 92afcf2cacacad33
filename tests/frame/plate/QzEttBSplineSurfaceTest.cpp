// The B-spline surface: its range, its DGN elements read back by our reader
// (both header blocks byte for byte) and by GDAL, copies, and the surface
// that was never filled.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "frame/plate/QzEttBSplineSurface.h"
#include "platform/dgn/DgnFile.h"
#include "platform/dgn/DgnTestSupport.h"
#include "support/ArchiveBytes.h"
#include "support/TempFolderFixture.h"

namespace {

using dgn::IDgnFile;
using dgn::IElement;

// Gives both header blocks a ramp of their own, so a swapped, shifted or cut block shows in a byte
// comparison: the 36 header bytes compared later run from 200 down to 165, the 48 UV bytes from 1
// up to 48.
void Fill(CQzEttBSplineSurface& s) {
  for (int i = 0; i < CQzEttBSplineSurface::kHeaderBytes; ++i) s.m_SurfaceHeader[i] = static_cast<BYTE>(200 - i);
  for (int i = 0; i < CQzEttBSplineSurface::kUVDescriptionBytes; ++i)
    s.m_SurfaceUVDescription[i] = static_cast<BYTE>(i + 1);
  for (int row = 0; row < 2; ++row) {
    for (int k = 0; k < 3; ++k) {
      // Row 0 is flat at y = 2, z = 0; row 1 lies at y = 3 with z = 0, 0.5, 1. The rows can
      // therefore be told apart, and the farthest pole is (2, 3, 1).
      s.m_arrPole[row].Add(CVector(1.0 * k, 2.0 + row, 0.5 * k * row));
      s.m_arrWeight[row].Add(new double(0.25 * (k + 1)));
    }
  }
  s.SetDGNColor(4);
}

// Leaves out the control block records, so the tests can index the surface's own elements from 0.
// The result holds bare pointers that nobody frees here; the tests keep the opened file alive
// beside it.
std::vector<IElement*> Elements(const IDgnFile& file) {
  std::vector<IElement*> out;
  for (IElement* e : qztest::AllRecords(file)) {
    if (e->GetElementType() != dgn::kElementControlBlock) out.push_back(e);
  }
  return out;
}

class BSplineSurfaceTest : public qztest::TempFolderFixture {
 protected:
  BSplineSurfaceTest() : TempFolderFixture("qzbspline") {}

  // Saves the surface to the temporary folder and hands back the file as read again from disk. The
  // flag has to be set before CreateDGN, because the header element takes its properties from it.
  // A failed save is reported but does not stop the test, so callers assert the returned pointer
  // themselves.
  std::unique_ptr<IDgnFile> Write(CQzEttBSplineSurface& s, const char* name, WORD flag = 0) {
    IDgnFile file;
    file.SetElementFlag(flag);
    s.CreateDGN(&file, 0, 9);
    // This line follows every surface: it shows that reading carries on past the surface, and it
    // is the one element left when the surface writes none.
    qztest::NewLine(file, dgn::DPoint3{0, 0, 0}, dgn::DPoint3{10000, 0, 0}, 3, 1);
    CString error;
    EXPECT_TRUE(file.Save(Path(name), &error)) << error.GetString();
    return IDgnFile::Open(Path(name), &error);
  }
};

TEST(QzEttBSplineSurface, NewSurfacesAndTheirRange) {
  CQzEttBSplineSurface s;
  EXPECT_EQ(s.m_nEttType, ENT_BSPLINESURFACE);
  for (BYTE b : s.m_SurfaceHeader) EXPECT_EQ(b, 0);
  for (BYTE b : s.m_SurfaceUVDescription) EXPECT_EQ(b, 0);
  EXPECT_EQ(s.ExcuteCallList(CALL_LIST_FACE, 0, 0), FALSE) << "draws nothing and answers 0";

  CCubeRange range;
  range.Apply(CVector(5, 5, 5));
  s.GetRange(range);
  EXPECT_TRUE(range.m_vMin == CVector(5, 5, 5)) << "empty rows change nothing";
  EXPECT_TRUE(range.m_vMax == CVector(5, 5, 5));
  Fill(s);
  s.GetRange(range);
  EXPECT_TRUE(range.m_vMin == CVector(0, 2, 0));
  EXPECT_TRUE(range.m_vMax == CVector(5, 5, 5));
  // A fresh range is needed here: in the first one the point (5, 5, 5) hides the largest pole.
  CCubeRange poles;
  s.GetRange(poles);
  EXPECT_TRUE(poles.m_vMax == CVector(2, 3, 1)) << "the poles of both rows";
}

TEST_F(BSplineSurfaceTest, FilledSurfaceWritesHeaderAndTwoRowPairs) {
  CQzEttBSplineSurface s;
  Fill(s);
  std::unique_ptr<IDgnFile> back = Write(s, "surface.dgn", 0x0200);
  ASSERT_TRUE(back);
  const std::vector<IElement*> e = Elements(*back);
  // The header comes first, then poles and weights for each row, then the line that Write adds.
  const UINT types[] = {24, 21, 28, 21, 28, 3};
  ASSERT_EQ(e.size(), std::size(types));
  for (size_t i = 0; i < e.size(); ++i) EXPECT_EQ(e[i]->GetElementType(), types[i]) << i;

  const IElement* header = e[0];
  EXPECT_EQ(header->GetLevel(), 0u);
  EXPECT_EQ(header->GetProperties(), 0x0200) << "the file's element flag";
  EXPECT_EQ(header->GetColor(), s.GetDGNColor());
  BYTE uv[dgn::kUVDescriptionBytes];
  BYTE poleKnot[dgn::kPoleKnotDescriptionBytes];
  header->GetUVDescription(uv);
  header->GetPoleKnotDescription(poleKnot);
  EXPECT_EQ(std::vector<BYTE>(uv, uv + sizeof uv),
            std::vector<BYTE>(s.m_SurfaceUVDescription, s.m_SurfaceUVDescription + 48));
  EXPECT_EQ(std::vector<BYTE>(poleKnot, poleKnot + sizeof poleKnot),
            std::vector<BYTE>(s.m_SurfaceHeader, s.m_SurfaceHeader + 36));
  ASSERT_NE(header->AsEntity(), nullptr);
  // The four components are the two pole and two weight elements that follow the header.
  EXPECT_EQ(header->AsEntity()->GetComponentCount(), 4u);

  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    // Row 0 reads elements 1 and 2, row 1 reads 3 and 4.
    const IElement* poles = e[1 + 2 * row];
    const IElement* weights = e[2 + 2 * row];
    EXPECT_EQ(poles->GetLevel(), 9u);
    EXPECT_EQ(weights->GetLevel(), 9u);
    ASSERT_EQ(poles->GetPointCount(), 3u);
    for (UINT k = 0; k < 3; ++k) {
      const dgn::DPoint3 p = poles->GetPoint(k);
      // Points come back in file units; dividing by the unit divisor restores model coordinates.
      const double d = poles->GetUnitDivisor();
      const CVector want = s.m_arrPole[row].GetAt(k);
      EXPECT_NEAR(p.x / d, want.x, 1e-9);
      EXPECT_NEAR(p.y / d, want.y, 1e-9);
      EXPECT_NEAR(p.z / d, want.z, 1e-9);
    }
    ASSERT_EQ(weights->GetWeightCount(), 3u);
    for (UINT k = 0; k < 3; ++k) EXPECT_NEAR(weights->GetWeight(k), 0.25 * (k + 1), 1e-9);
  }

  // GDAL lists the two pole rows as line strings, and the element after them.
  const std::vector<qztest::DgnOgrFeature> f = qztest::OgrInfoFeatures(OsPath("surface.dgn"));
  // Six elements give three features, since the header and the weights are not listed as features.
  ASSERT_EQ(f.size(), 3u);
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(f[row].type, 21);
    EXPECT_EQ(f[row].kind, "LINESTRING Z");
    ASSERT_EQ(f[row].parts.size(), 1u);
    ASSERT_EQ(f[row].parts[0].size(), 3u);
    EXPECT_NEAR(f[row].parts[0][2].y, 2.0 + row, 1e-9);
  }
  EXPECT_EQ(f[2].type, 3);
}

TEST_F(BSplineSurfaceTest, ACopyWritesTheSameElementsAndAnUnfilledSurfaceNone) {
  CQzEttBSplineSurface s;
  Fill(s);
  CQzEttBSplineSurface copy;
  copy = s;
  ASSERT_TRUE(Write(s, "a.dgn"));
  ASSERT_TRUE(Write(copy, "b.dgn"));
  EXPECT_EQ(ReadAll(OsPath("a.dgn")), ReadAll(OsPath("b.dgn")));

  // A surface stored in the model document comes back empty and writes nothing.
  CQzEttBSplineSurface loaded;
  ASSERT_EQ(qztest::LoadBytes(loaded, qztest::StoreBytes(s)), 0u);
  EXPECT_EQ(loaded.m_arrPole[0].GetSize() + loaded.m_arrPole[1].GetSize(), 0);
  std::unique_ptr<IDgnFile> back = Write(loaded, "loaded.dgn");
  ASSERT_TRUE(back);
  const std::vector<IElement*> e = Elements(*back);
  ASSERT_EQ(e.size(), 1u) << "only the line written after it";
  EXPECT_EQ(e[0]->GetElementType(), dgn::kElementLine);
  // Guards the byte comparison above: a.dgn must really hold the surface, or two files without one
  // would compare equal too.
  EXPECT_GT(ReadAll(OsPath("a.dgn")).size(), ReadAll(OsPath("loaded.dgn")).size());
}

}  // namespace
