// The plate's Open CASCADE solid and the cut solid of attached hole
// entities, checked by their properties: validity, volume, faces.
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/member/SolidCut.h"
#include "frame/plate/QzEttExtrudeSolid.h"
#include "frame/plate/QzEttPlate.h"
#include "support/ModelViews.h"

namespace {

double Volume(const TopoDS_Shape& s) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(s, props);
  return std::fabs(props.Mass());
}

double Area(const TopoDS_Shape& s) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(s, props);
  return props.Mass();
}

int Faces(const TopoDS_Shape& s) {
  int n = 0;
  for (TopExp_Explorer e(s, TopAbs_FACE); e.More(); e.Next()) ++n;
  return n;
}

CVectorArray Rect(double x0, double y0, double x1, double y1, double z) {
  CVectorArray a;
  for (const CVector& p : {CVector(x0, y0, z), CVector(x1, y0, z), CVector(x1, y1, z), CVector(x0, y1, z)}) a.Add(p);
  return a;
}

TEST(QzEttPlateSolid, CornerTreatmentsMakeValidSolidsOfTheirVolume) {
  const double quarter = M_PI * 0.01 / 4;
  struct Case {
    LONG type;
    double area;
  } cases[] = {{0, 1.0}, {1, 1 - 0.005}, {2, 1 - (0.01 - quarter)}, {3, 1 - quarter}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CQzEttPlate p;
    p.SetArray(Rect(0, 0, 1, 1, 0), 0.01, 1);
    p.SetAttribType(1, c.type);
    p.SetAttribValue(1, 0.1, 0, 0, 0);
    const TopoDS_Shape solid = p.GetSolidSection();
    ASSERT_FALSE(solid.IsNull());
    EXPECT_EQ(solid.ShapeType(), TopAbs_SOLID);
    EXPECT_TRUE(BRepCheck_Analyzer(solid).IsValid());
    EXPECT_NEAR(Volume(solid), c.area * 0.01, 1e-12);
    EXPECT_EQ(Faces(solid), c.type == 0 ? 6 : 7);
  }
  // No solid without faces to extrude between.
  CQzEttPlate empty;
  EXPECT_TRUE(empty.GetSolidSection().IsNull());
  CQzEttPlate flat;
  CVectorArray square = Rect(0, 0, 1, 1, 0);
  flat.SetArray(square);
  const TopoDS_Shape face = flat.GetSolidSection();
  ASSERT_FALSE(face.IsNull());
  EXPECT_EQ(face.ShapeType(), TopAbs_FACE) << "top and bottom alike: the face alone";
}

// A hole entity whose solid cannot be had.
class FailingHole : public CQzEttSolid {
 public:
  TopoDS_Shape GetSolidSection() override { throw Standard_Failure("no solid"); }
};

// Draws the plate's cut solid in a view and sews the faces it stored.
class PlateCut : public ::testing::Test {
 protected:
  PlateCut() : views(1, 32, 32), m(views.model) {
    m.m_nCurView = 0;
    m.m_View[0].m_rangeModel.Apply(CVector(0, 0, -1));
    m.m_View[0].m_rangeModel.Apply(CVector(2, 1, 1));
    m.OpenGLRenderStart(0, 0);
    plate = new CQzEttPlate(&m);
    plate->SetArray(Rect(0, 0, 2, 1, 0), 0.01, 1);
    m.AddEtt(plate, 0, 0);
  }
  ~PlateCut() override { m.OpenGLRenderEnd(0, 0); }

  // A box through the plate over the rectangle.
  CQzEttExtrudeSolid* Box(double x0, double y0, double x1, double y1) {
    auto* hole = new CQzEttExtrudeSolid(Rect(x0, y0, x1, y1, -1), CVector(0, 0, 2));
    hole->m_pManage = &m;
    m.AddEtt(hole, 0, 0);
    plate->AttachHole(hole);
    return hole;
  }

  // The plate's solid less its attached holes' solids, cut here.
  TopoDS_Shape Expected() {
    std::vector<TopoDS_Shape> tools;
    for (INT_PTR i = 0; i < plate->m_arrHole.GetSize(); ++i) {
      CQzEntityObj* e = m.GetEtt(static_cast<DWORD>(*static_cast<int32_t*>(plate->m_arrHole.GetAt(i))));
      if (auto* hole = dynamic_cast<CQzEttExtrudeSolid*>(e)) tools.push_back(hole->GetSolidSection());
    }
    return qz::CutSolid(plate->GetSolidSection(), tools);
  }

  // Draws the cut solid; its stored faces are those of the expected solid,
  // their meshes covering its surface.
  void ExpectDrawn(const TopoDS_Shape& expected) {
    EXPECT_TRUE(plate->DrawSolid(CALL_LIST_FACE, 0, 0));
    EXPECT_EQ(plate->m_bSolidBuilt, 1);
    EXPECT_EQ(plate->GetFaceSize(), Faces(expected));
    double meshed = 0.0;
    for (int i = 0; i < plate->GetFaceSize(); ++i) {
      const CQzEttFace* face = plate->GetFace(i);
      for (INT_PTR t = 0; t < face->m_arrTriangle.GetSize(); ++t) {
        CVector p[3];
        face->GetTriangleVector(p, static_cast<LONG>(t));
        meshed += (p[1] - p[0]).Cross(p[2] - p[0]).GetLength() / 2.0;
      }
    }
    EXPECT_NEAR(meshed, Area(expected), 1e-9);
  }

  qztest::ModelViews views;
  CQzEttManage& m;
  CQzEttPlate* plate = nullptr;
};

TEST_F(PlateCut, AnAttachedBoxIsCutFromTheDrawnSolid) {
  EXPECT_FALSE(plate->DrawSolid(CALL_LIST_FACE, 0, 0)) << "no attached hole: the plate's own drawing";
  Box(1.8, 0.4, 2.2, 0.6);
  const TopoDS_Shape cut = Expected();
  EXPECT_TRUE(BRepCheck_Analyzer(cut).IsValid());
  EXPECT_NEAR(Volume(cut), 2 * 1 * 0.01 - 0.2 * 0.2 * 0.01, 1e-12);
  EXPECT_EQ(Faces(cut), 10) << "a notch in the long side";
  ExpectDrawn(cut);
  // Built once: the next draw uses the stored faces.
  EXPECT_TRUE(plate->DrawSolid(CALL_LIST_LINE, 0, 0));
  EXPECT_EQ(plate->GetFaceSize(), 10);
}

TEST_F(PlateCut, NullSolidsDeadHandlesAndFailuresAreSkipped) {
  auto* empty = new CQzEttExtrudeSolid(&m);  // no profile: a null solid
  m.AddEtt(empty, 0, 0);
  plate->AttachHole(empty);
  auto* failing = new FailingHole();
  failing->m_pManage = &m;
  m.AddEtt(failing, 0, 0);
  plate->AttachHole(failing);
  plate->m_arrHole.Add(new int32_t(0x7FFF0000));  // an entity that is gone
  Box(0.5, 0.4, 0.7, 0.6);
  const TopoDS_Shape cut = Expected();
  EXPECT_TRUE(BRepCheck_Analyzer(cut).IsValid());
  EXPECT_NEAR(Volume(cut), 0.02 - 0.0004, 1e-12) << "the one box is cut";
  ExpectDrawn(cut);
}

// Three overlapping holes: one cut with all of them and one cut after the
// other give the same solid.
TEST_F(PlateCut, OneCutWithAllToolsEqualsOneByOne) {
  std::vector<TopoDS_Shape> tools;
  for (CQzEttExtrudeSolid* hole : {Box(0.2, 0.2, 0.6, 0.6), Box(0.5, 0.3, 0.9, 0.7), Box(1.2, 0.1, 1.4, 1.2)})
    tools.push_back(hole->GetSolidSection());
  const TopoDS_Shape solid = plate->GetSolidSection();
  const TopoDS_Shape together = qz::CutSolid(solid, tools);
  const TopoDS_Shape oneByOne = qz::CutSolid(solid, tools, true);
  EXPECT_TRUE(BRepCheck_Analyzer(together).IsValid());
  EXPECT_TRUE(BRepCheck_Analyzer(oneByOne).IsValid());
  const double removed = (0.16 + 0.16 - 0.1 * 0.3 + 0.2 * 0.9) * 0.01;
  EXPECT_NEAR(Volume(together), 0.02 - removed, 1e-12);
  EXPECT_NEAR(Volume(together) / Volume(oneByOne), 1.0, 1e-9);
  EXPECT_EQ(Faces(together), Faces(oneByOne));
  // The drawn solid is the same one.
  ExpectDrawn(together);
  // No tool leaves the shape as it is.
  EXPECT_TRUE(qz::CutSolid(solid, {}).IsSame(solid));
  EXPECT_TRUE(qz::CutSolid(solid, {TopoDS_Shape()}).IsSame(solid));
}

}  // namespace
