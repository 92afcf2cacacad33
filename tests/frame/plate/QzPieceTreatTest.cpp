// Corner treatments of a plate piece: scallops, chamfers, fillets, breaks
// and set-backs expanded from their control vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "frame/plate/QzPieceObject.h"
#include "geometry/Arc.h"

namespace {

// A vertex in plain form. What length means depends on type: an arc's height, or the size of a
// corner treatment.
struct V {
  double x, y;
  __int64 type;
  double length;
};

void Fill(CQzPieceObject& piece, const std::vector<V>& vertices) {
  for (const V& v : vertices) piece.AddElement(CDPoint(v.x, v.y), v.type, -1, v.length);
}

// The outline vertices (mask 3) of the active list.
std::vector<V> Outline(const CQzPieceObject& piece) {
  std::vector<V> out;
  for (LONG i = 0; i < piece.GetObjSize(); ++i) {
    // Control vertices and PT_DONE vertices stay in the piece's list but do not match mask 3.
    // Indexes into the result therefore differ from piece indexes once a corner has been expanded.
    if (!piece.IsPTType(i, 3)) continue;
    CDPoint p = piece.GetPoint(i);
    out.push_back(V{p.x, p.y, piece.GetPTType(i), piece.GetRadius(i)});
  }
  return out;
}

bool Near(const CDPoint& a, double x, double y, double tol = 1e-12) {
  return std::fabs(a.x - x) <= tol && std::fabs(a.y - y) <= tol;
}

TEST(QzPieceTreat, ScallopOfAUnitSquare) {
  // The height of a quarter circle over its chord, r * (1 - cos 45°), about 0.0293 for r = 0.1.
  const double h = 0.1 * (1.0 - 1.0 / std::sqrt(2.0));
  for (bool clockwise : {true, false}) {
    SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
    CQzPieceObject piece;
    // Both lists put the scallop at (1, 1), index 2, but reach it from opposite sides, so the two
    // cut points swap places.
    if (clockwise)
      Fill(piece, {{0, 0, PT_LINE, 0}, {0, 1, PT_LINE, 0}, {1, 1, PT_SCALLOP, 0.1}, {1, 0, PT_LINE, 0}});
    else
      Fill(piece, {{0, 0, PT_LINE, 0}, {1, 0, PT_LINE, 0}, {1, 1, PT_SCALLOP, 0.1}, {0, 1, PT_LINE, 0}});
    piece.SetClockWise(clockwise ? 1 : 0);
    // Expanding the first run's result again, instead of the base list, would add two more
    // vertices and give 8.
    for (int run = 0; run < 2; ++run) {
      piece.RegenVertex();  // each run starts again from the base list
      EXPECT_EQ(piece.GetObjSize(), 6);
      EXPECT_EQ(piece.GetObjSizeOrg(), 4);
      // Five of the six vertices remain: the control vertex at index 2 drops out, so outline[2]
      // and outline[3] are piece vertices 3 and 4.
      const std::vector<V> outline = Outline(piece);
      ASSERT_EQ(outline.size(), 5u);
      EXPECT_TRUE(Near(piece.GetPoint(2), 1, 1)) << "the control vertex keeps its position";
      EXPECT_EQ(piece.GetPTType(2), PT_SCALLOP) << "and its bit";
      const V& p1 = outline[2];
      const V& p2 = outline[3];
      EXPECT_EQ(p1.type, PT_LINE);
      // The first cut point lies on the edge that arrives at the corner: the top edge when
      // clockwise, the right edge otherwise.
      EXPECT_TRUE(clockwise ? Near(CDPoint(p1.x, p1.y), 0.9, 1) : Near(CDPoint(p1.x, p1.y), 1, 0.9));
      EXPECT_EQ(p2.type, PT_ARC);
      EXPECT_TRUE(clockwise ? Near(CDPoint(p2.x, p2.y), 1, 0.9) : Near(CDPoint(p2.x, p2.y), 0.9, 1));
      // Clockwise, the arc runs from (0.9, 1) to (1, 0.9) with the corner on its left. It bulges
      // away from the corner, to the right, which is a negative height.
      EXPECT_NEAR(p2.length, clockwise ? -h : h, 1e-15) << "negative for a clockwise list";
    }
    // The arc runs round the corner at the scallop's radius, cutting into the plate.
    CVectorArray points;
    piece.GetPiecePointArray()->GetVectorArray(points, 3);
    int onArc = 0;
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
      CVector p = points.GetAt(i);
      double d = std::hypot(p.x - 1, p.y - 1);
      EXPECT_GE(d, 0.1 - 1e-12) << "no point inside the scallop";
      // The strict limits on x and y drop the arc's two ends, which lie on the square's edges.
      // Only points between them count, such as the middle one near (0.929, 0.929).
      if (std::fabs(d - 0.1) < 1e-12 && p.x < 1 - 1e-9 && p.y < 1 - 1e-9) ++onArc;
    }
    EXPECT_EQ(onArc, 1) << "one intermediate point of the short arc";
  }
}

TEST(QzPieceTreat, ChamferAndControlVertices) {
  CQzPieceObject piece;
  Fill(piece, {{0, 0, PT_LINE, 0}, {0, 1, PT_CHAMFER, 0.05}, {1, 1, PT_LINE, 0}, {1, 0, PT_LINE, 0}});
  CQzPieceObject hole;
  Fill(hole, {{0.2, 0.2, PT_LINE, 0}, {0.2, 0.4, PT_CHAMFER, 0.05}, {0.4, 0.4, PT_LINE, 0}});
  piece.AddChildObj(new CQzPieceObject());
  *piece.GetChild(0) = hole;
  piece.RegenVertex();
  // One treated corner keeps its control vertex and gains two cut points, so 4 becomes 6; the
  // child's 3 becomes 5 in the same way.
  ASSERT_EQ(piece.GetObjSize(), 6);
  EXPECT_TRUE(Near(piece.GetPoint(1), 0, 1));
  EXPECT_EQ(piece.GetPTType(1), PT_CHAMFER);
  EXPECT_TRUE(Near(piece.GetPoint(2), 0, 0.95));
  EXPECT_TRUE(Near(piece.GetPoint(3), 0.05, 1));
  EXPECT_EQ(piece.GetPTType(3), PT_LINE);
  EXPECT_EQ(piece.GetChild(0)->GetObjSize(), 5) << "children are regenerated too";
}

TEST(QzPieceTreat, FilletSwallowsAShortNeighbour) {
  CQzPieceObject piece;
  // At a right angle the tangent length equals the radius, 0.5. The fillet therefore starts at
  // (1.5, 0), beyond the vertex at (1.8, 0), which would otherwise make the outline run back on
  // itself.
  Fill(piece, {{0, 0, PT_LINE, 0}, {1.8, 0, PT_LINE, 0}, {2, 0, PT_FILLET, 0.5}, {2, 2, PT_LINE, 0},
               {0, 2, PT_LINE, 0}});
  piece.SetClockWise(0);
  piece.RegenVertex();
  EXPECT_EQ(piece.GetPTType(1), PT_DONE) << "0.2 from the corner, within the tangent length 0.5";
  EXPECT_EQ(piece.GetPTType(0), PT_LINE);
  EXPECT_EQ(piece.GetPTType(2), PT_FILLET);
  const std::vector<V> outline = Outline(piece);
  // The swallowed vertex and the control vertex both stay in the list but leave the outline: five
  // base vertices, minus two, plus the fillet's two ends.
  ASSERT_EQ(outline.size(), 5u);
  EXPECT_TRUE(Near(CDPoint(outline[1].x, outline[1].y), 1.5, 0));
  EXPECT_TRUE(Near(CDPoint(outline[2].x, outline[2].y), 2, 0.5));
  EXPECT_EQ(outline[2].type, PT_ARC);
  // The arc bulges toward the corner (2, 0), which lies right of the way from (1.5, 0) to (2,
  // 0.5). Its height is about -0.146.
  EXPECT_NEAR(outline[2].length, -0.5 * (1 - 1 / std::sqrt(2.0)), 1e-12) << "turning left: bulging right";
  CDPoint c = GetArcCenterByHeight(CDPoint(1.5, 0), CDPoint(2, 0.5), outline[2].length);
  EXPECT_TRUE(Near(c, 1.5, 0.5, 1e-12)) << "the fillet's centre";

  CQzPieceObject flat;
  // The fillet's incoming edge has no length and so no direction. The valid scallop at the last
  // vertex stays unexpanded as well; treating it would give 6 vertices.
  Fill(flat, {{0, 0, PT_LINE, 0}, {0, 0, PT_FILLET, 0.5}, {1, 0, PT_LINE, 0}, {2, 0, PT_SCALLOP, 0.1}});
  flat.RegenVertex();
  EXPECT_EQ(flat.GetObjSize(), 4) << "coincident points leave the corner and end the pass";
}

TEST(QzPieceTreat, BreakAtAnObtuseCornerOrNearTheEnds) {
  CQzPieceObject obtuse;
  // The legs from (1, 0) run along (-1, 0) and (1, 0.5). Their dot product is -1, so the angle is
  // obtuse and the break just becomes a plain line vertex.
  Fill(obtuse, {{0, 0, PT_LINE, 0}, {1, 0, PT_BREAK, 0}, {2, 0.5, PT_LINE, 0}, {1, 2, PT_LINE, 0}});
  obtuse.RegenVertex();
  ASSERT_EQ(obtuse.GetObjSize(), 4) << "nothing is removed";
  EXPECT_EQ(obtuse.GetPTType(1), PT_LINE);
  EXPECT_TRUE(Near(obtuse.GetPoint(1), 1, 0));

  // A right-angled corner whose previous leg is the shorter, at index 1:
  // the vertex two before it is missing.
  CQzPieceObject early;
  // The previous leg measures about 0.71 and the next about 5.66. Extending the edge before the
  // short leg would need the vertex at index -1, so the corner is left in place as a line vertex.
  Fill(early, {{4, 0, PT_LINE, 0}, {4.5, 0.5, PT_BREAK, 0}, {0.5, 4.5, PT_LINE, 0}, {0, 0, PT_LINE, 0}});
  EXPECT_EQ(early.InsertBreak(1), 2);
  EXPECT_EQ(early.GetObjSize(), 4);
  EXPECT_EQ(early.GetPTType(1), PT_LINE);
}

// The vertices mirrored about y = x and in reverse order, so that the
// mirrored outline runs the same way round.
std::vector<CDPoint> MirroredReversed(const std::vector<CDPoint>& points) {
  std::vector<CDPoint> out;
  // Swapping x and y mirrors the shape but reverses its turning direction; walking the points
  // backward restores it. Applying the function twice gives the original list, so it also converts
  // results.
  for (auto it = points.rbegin(); it != points.rend(); ++it) out.emplace_back(it->y, it->x);
  return out;
}

std::vector<CDPoint> Points(const CQzPieceObject& piece) {
  std::vector<CDPoint> out;
  // Unlike Outline this takes every vertex, so a control vertex left behind by a break would
  // change the count.
  for (LONG i = 0; i < piece.GetObjSize(); ++i) out.push_back(piece.GetPoint(i));
  return out;
}

TEST(QzPieceTreat, BreaksOnEitherShortLegAreMirrorImages) {
  // Previous leg shorter: the next edge is extended back to the line of the
  // edge before the short leg.
  const std::vector<CDPoint> shape = {{0, 0}, {4, 0}, {4.5, 0.5}, {0.5, 4.5}, {0, 4.5}};
  // The edge before the short leg lies on y = 0 and the next edge on x + y = 5. They meet at (5,
  // 0), which replaces both (4, 0) and (4.5, 0.5), so five vertices become four.
  CQzPieceObject previous;
  for (size_t i = 0; i < shape.size(); ++i) previous.AddElement(shape[i], i == 2 ? PT_BREAK : PT_LINE, -1, 0.0);
  previous.RegenVertex();
  const std::vector<CDPoint> got = Points(previous);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_TRUE(Near(got[1], 5, 0, 1e-12));

  // The mirror image has the next leg shorter.
  CQzPieceObject next;
  const std::vector<CDPoint> mirrored = MirroredReversed(shape);
  // The corner is the middle one of five points, so it keeps index 2 after the reversal.
  for (size_t i = 0; i < mirrored.size(); ++i) next.AddElement(mirrored[i], i == 2 ? PT_BREAK : PT_LINE, -1, 0.0);
  next.RegenVertex();
  const std::vector<CDPoint> expected = MirroredReversed(got);
  const std::vector<CDPoint> mirrorGot = Points(next);
  ASSERT_EQ(mirrorGot.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(Near(mirrorGot[i], expected[i].x, expected[i].y)) << i;
}

TEST(QzPieceTreat, BreaksExtendArcEdgesOnTheirCircle) {
  // The edge before the short leg is an arc bulging into the piece.
  const double h = 0.2;
  // The arc is carried by (4, 0), the vertex it ends at. Its chord of 4 and height of 0.2 give
  // radius 10.1 and centre (2, -9.9).
  CQzPieceObject previous;
  Fill(previous, {{0, 0, PT_LINE, 0}, {4, 0, PT_ARC, h}, {4.5, 0.5, PT_BREAK, 0}, {0.5, 4.5, PT_LINE, 0},
                  {0, 4.5, PT_LINE, 0}});
  const CDPoint c = GetArcCenterByHeight(CDPoint(0, 0), CDPoint(4, 0), h);
  EXPECT_EQ(previous.InsertBreak(2), 2);
  ASSERT_EQ(previous.GetObjSize(), 4);
  const CDPoint x = previous.GetPoint(1);
  EXPECT_NEAR(x.x + x.y, 5.0, 1e-12) << "on the line of the next edge";
  EXPECT_NEAR((x - c).GetLength(), (CDPoint(0, 0) - c).GetLength(), 1e-12) << "on the arc's circle";
  EXPECT_GT(previous.GetRadius(1), 0.0);
  // The chord has grown, so the height must be worked out again; keeping 0.2 would put the arc on
  // another circle.
  CDPoint moved = GetArcCenterByHeight(CDPoint(0, 0), x, previous.GetRadius(1));
  EXPECT_TRUE(Near(moved, c.x, c.y, 1e-9)) << "the longer arc keeps its circle";

  // Mirrored and reversed: the arc runs from the vertex after the short leg
  // to the one after that, which carries it.
  CQzPieceObject next;
  // The arc from (0, 4) to (0, 0) is carried by (0, 0). Here the arc's start moves and not its
  // end, so the new height belongs to a vertex that itself stays where it is.
  Fill(next, {{4.5, 0, PT_LINE, 0}, {4.5, 0.5, PT_LINE, 0}, {0.5, 4.5, PT_BREAK, 0}, {0, 4, PT_LINE, 0},
              {0, 0, PT_ARC, h}});
  EXPECT_EQ(next.InsertBreak(2), 2);
  ASSERT_EQ(next.GetObjSize(), 4);
  const CDPoint mx = next.GetPoint(2);
  EXPECT_TRUE(Near(mx, x.y, x.x, 1e-12)) << "the mirror of the first case's point";
  EXPECT_NEAR(next.GetRadius(3), previous.GetRadius(1), 1e-12) << "the arc from X to the carrying vertex";
}

TEST(QzPieceTreat, SetBackAlongLinesAndArcs) {
  // (2, 2) -> (2, 0) is an arc bulging to +x, carried by (2, 0).
  CQzPieceObject piece;
  Fill(piece, {{0, 0, PT_LINE, 0}, {0, 2, PT_LINE, 0}, {2, 2, PT_LINE, 0}, {2, 0, PT_ARC, 0.5}});
  // Chord 2 and height 0.5 give centre (1.25, 1) and radius 1.25.
  const CDPoint c = GetArcCenterByHeight(CDPoint(2, 2), CDPoint(2, 0), 0.5);
  const double rho = (CDPoint(2, 2) - c).GetLength();

  // The second argument picks the edge: 1 goes toward the previous vertex, 0 toward the next. The
  // point comes back in x and y, and z is the height of what remains of that edge, 0 for a
  // straight one.
  CVector line = piece.GetSetBackPoint(2, 1, 0.5);
  EXPECT_TRUE(Near(CDPoint(line.x, line.y), 1.5, 2));
  EXPECT_EQ(line.z, 0.0);

  for (int bPrev : {0, 1}) {
    SCOPED_TRACE(bPrev);
    // From (2, 2) toward (2, 0), and from (2, 0) back toward (2, 2).
    const LONG i = bPrev ? 3 : 2;
    const CDPoint a = piece.GetPoint(i);
    const CDPoint b = piece.GetPoint(bPrev ? 2 : 3);
    // A set-back of 0.5 on radius 1.25 turns by 0.4 radians. The arc spans about 1.855, so about
    // 1.455 remains and p.z is about 0.316.
    CVector p = piece.GetSetBackPoint(i, bPrev, 0.5);
    const CDPoint q(p.x, p.y);
    EXPECT_NEAR((q - c).GetLength(), rho, 1e-12) << "on the arc";
    // acos gives the size of the turn but not its direction, so the check on q.x below is needed
    // to rule out a step the wrong way round the circle.
    const double turned = std::acos(((a - c).x * (q - c).x + (a - c).y * (q - c).y) / (rho * rho));
    EXPECT_NEAR(turned * rho, 0.5, 1e-12) << "0.5 along it";
    EXPECT_GT(q.x, 2.0) << "on the bulge";
    // The remaining arc, written the way the carrying vertex reads it.
    CDPoint rest = bPrev ? GetArcCenterByHeight(b, q, p.z) : GetArcCenterByHeight(q, b, p.z);
    EXPECT_TRUE(Near(rest, c.x, c.y, 1e-9));
  }

  CQzPieceObject next;
  Fill(next, {{0, 0, PT_LINE, 0}, {0, 2, PT_LINE, 0}, {2, 2, PT_LINE, 0}, {2, 0, PT_ARC, 0.5}});
  // The expected point is taken before SetBack, which moves the vertex it is measured from.
  CVector p = next.GetSetBackPoint(2, 0, 0.5);
  next.SetBack(2, 0, 0.5);
  EXPECT_TRUE(Near(next.GetPoint(2), p.x, p.y));
  EXPECT_EQ(next.GetRadius(2), 0.0) << "vertex i keeps its own edge";
  EXPECT_EQ(next.GetRadius(3), p.z) << "the arc's end vertex takes the remaining height";
  // Vertex 2 now uses its length as a scallop size. Setting vertex 1 back along the straight edge
  // leaves a remaining height of 0, and writing that here would wipe out the 0.1.
  next.GetPointObj(2)->AddType(PT_SCALLOP);
  next.GetPointObj(2)->SetLength(0.1);
  next.SetBack(1, 0, 0.5);  // toward a straight edge: the next vertex keeps its length
  EXPECT_EQ(next.GetRadius(2), 0.1);

  CQzPieceObject prev;
  Fill(prev, {{0, 0, PT_LINE, 0}, {0, 2, PT_LINE, 0}, {2, 2, PT_LINE, 0}, {2, 0, PT_ARC, 0.5}});
  // Going back along the arc, the moved vertex is the one that carries it, so the new height goes
  // to that same vertex.
  p = prev.GetSetBackPoint(3, 1, 0.5);
  prev.SetBack(3, 1, 0.5);
  EXPECT_EQ(prev.GetRadius(3), p.z);
}

TEST(QzPieceTreat, RegenVertexExOnArcs) {
  // A set-back toward the next vertex along an arc edge.
  CQzPieceObject piece;
  Fill(piece, {{0, 0, PT_LINE, 0}, {0, 2, PT_LINE, 0}, {2, 2, PT_LINE | PT_SETBACK_NEXT, 0}, {2, 0, PT_ARC, 0.5}});
  const CDPoint c = GetArcCenterByHeight(CDPoint(2, 2), CDPoint(2, 0), 0.5);
  // Taken from the untouched piece, because regeneration inserts a vertex and shifts the arc's end
  // from index 3 to 4.
  const CVector p = piece.GetSetBackPoint(2, 0, 0.3);
  piece.RegenVertexEx(0.1, 0.1, 0.3);
  ASSERT_EQ(piece.GetObjSize(), 5);
  // The original corner stays in the list, marked as done, and its set-back point follows it. The
  // face checked below spans these two indexes.
  EXPECT_EQ(piece.GetPTType(2), PT_DONE);
  EXPECT_EQ(piece.GetPTType(3), PT_LINE);
  EXPECT_TRUE(Near(piece.GetPoint(3), p.x, p.y));
  EXPECT_EQ(piece.GetRadius(3), 0.0) << "the straight edge into it stays straight";
  EXPECT_TRUE(Near(GetArcCenterByHeight(piece.GetPoint(3), CDPoint(2, 0), piece.GetRadius(4)), c.x, c.y, 1e-9))
      << "the rest of the arc keeps its circle";
  EXPECT_EQ(piece.GetFaceNum(), 1);
  EXPECT_EQ(piece.GetSttFace(0), 2);
  EXPECT_EQ(piece.GetEndFace(0), 3);

  // A chamfer and a scallop where a line meets an arc.
  for (__int64 kind : {PT_CHAMFER, PT_SCALLOP}) {
    SCOPED_TRACE(kind == PT_CHAMFER ? "chamfer" : "scallop");
    CQzPieceObject corner;
    // The corner's own length is 0; its size of 0.2 comes from the arguments of RegenVertexEx,
    // which also stores it in the corner.
    Fill(corner, {{0, 0, PT_LINE, 0}, {0, 2, PT_LINE, 0}, {2, 2, PT_LINE | kind, 0}, {2, 0, PT_ARC, 0.5}});
    const CVector v1 = corner.GetSetBackPoint(2, 1, 0.2);
    const CVector v2 = corner.GetSetBackPoint(2, 0, 0.2);
    corner.RegenVertexEx(0.2, 0.2, 0.0);
    ASSERT_EQ(corner.GetObjSize(), 6);
    EXPECT_EQ(corner.GetPTType(2), kind) << "the corner keeps its treatment, loses its kind";
    EXPECT_EQ(corner.GetRadius(2), 0.2);
    EXPECT_TRUE(Near(corner.GetPoint(3), v1.x, v1.y));
    EXPECT_EQ(corner.GetPTType(3), PT_LINE);
    EXPECT_TRUE(Near(corner.GetPoint(4), v2.x, v2.y));
    // A chamfer joins its two cut points with a straight edge, a scallop with an arc, and the
    // second cut point carries that edge.
    EXPECT_EQ(corner.GetPTType(4), kind == PT_CHAMFER ? PT_LINE : PT_ARC);
    // The vertex (2, 0) has moved from index 3 to 5 behind the two inserted points, and its arc
    // now starts at the second of them.
    EXPECT_EQ(corner.GetRadius(5), v2.z) << "the shortened outgoing arc";
    EXPECT_TRUE(Near(GetArcCenterByHeight(corner.GetPoint(4), CDPoint(2, 0), corner.GetRadius(5)), c.x, c.y, 1e-9));
  }
}

}  // namespace
