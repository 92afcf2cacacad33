/*
 * Builds one sound triangle face and checks its validity, area and edge count, then feeds in
 * corner sets that span no usable plane and expects a refusal with no face.
 */
#include "ground/TriangleFace.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TriangleFace, MakesAValidPlanarFaceOrNone) {
  TopoDS_Face face;
  // Stops the test on failure, since the checks that follow all read this face.
  ASSERT_TRUE(qz::MakeTriangleFace(gp_Pnt(0, 0, 1), gp_Pnt(4, 0, 2), gp_Pnt(0, 3, 3), face));
  EXPECT_TRUE(BRepCheck_Analyzer(face).IsValid());
  GProp_GProps props;
  BRepGProp::SurfaceProperties(face, props);
  // Half the length of (4, 0, 1) × (0, 3, 2) = (-3, -8, 12).
  EXPECT_NEAR(props.Mass(), 0.5 * std::sqrt(9.0 + 64 + 144), 1e-9);
  // The explorer counts an edge once per use in the wire, so a closed triangle gives 3.
  int edges = 0;
  for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) ++edges;
  EXPECT_EQ(edges, 3);

  struct Case {
    const char* name;
    gp_Pnt a, b, c;
  };
  // The last case has a nonzero area, 10 * 5e-8 / 2 = 2.5e-7, so a test for exactly zero would let
  // it through.
  const Case degenerate[] = {
      {"coincident corners", gp_Pnt(1, 1, 0), gp_Pnt(1, 1, 0), gp_Pnt(2, 0, 0)},
      {"one point", gp_Pnt(1, 1, 1), gp_Pnt(1, 1, 1), gp_Pnt(1, 1, 1)},
      {"collinear corners", gp_Pnt(0, 0, 0), gp_Pnt(1, 1, 1), gp_Pnt(3, 3, 3)},
      {"thinner than the tolerance", gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(5, 0, 5e-8)},
  };
  for (const Case& c : degenerate) {
    // A fresh null face each turn, so a face left by an earlier call can't hide what a refused
    // call stores.
    TopoDS_Face none;
    EXPECT_FALSE(qz::MakeTriangleFace(c.a, c.b, c.c, none)) << c.name;
    EXPECT_TRUE(none.IsNull()) << c.name;
  }
  // Just above the tolerance the sliver is a face.
  EXPECT_TRUE(qz::MakeTriangleFace(gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(5, 0, 2e-7), face));
}

}  // namespace
