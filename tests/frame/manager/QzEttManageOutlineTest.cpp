// Shells, plates and faces the model makes from outlines, and the offset of
// an outline along its normals.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttShell.h"
#include "frame/plate/QzEttEdgeArray.h"
#include "frame/plate/QzEttFace.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/VectorArray.h"
#include "support/ExpectVector.h"

namespace {

CVectorArray Points(const std::vector<CVector>& points) {
  CVectorArray a;
  for (const CVector& p : points) a.Add(p);
  return a;
}

// A counter-clockwise square of side s in the plane z = h, with a point
// half-way along its first side.
CVectorArray SquareWithMidpoint(double s, double h = 0.0) {
  // The midpoint has index 1 and lies on a straight side, so a maker that cleans the outline goes
  // from five points to four. After that index 1 is the corner (s, 0, h) and index 2 is (s, s, h).
  return Points({CVector(0, 0, h), CVector(s / 2, 0, h), CVector(s, 0, h), CVector(s, s, h), CVector(0, s, h)});
}

const CQzHistory* LastRecord(const CQzEttManage& m) {
  // Needs at least one record, since an empty list would be read at position -1.
  // ExpectCreateRecord checks the size first.
  return static_cast<const CQzHistory*>(m.m_arrHistory.GetAt(m.m_arrHistory.GetSize() - 1));
}

void ExpectCreateRecord(const CQzEttManage& m, const CQzEntityObj* e) {
  // A failed ASSERT leaves only this helper, not the test that called it, but it keeps LastRecord
  // from reading an empty list.
  ASSERT_GT(m.m_arrHistory.GetSize(), 0);
  EXPECT_EQ(LastRecord(m)->m_nAction, CQzHistory::ACTION_CREATE);
  EXPECT_EQ(LastRecord(m)->m_nHandle, e->m_nHandle);
}

TEST(ModelOutline, ShellsTakeTheirIndexPathAndNodes) {
  CQzEttManage m(0, 0);
  CQzEttShell* first = m.AddShell(-1, "Shells/A");
  EXPECT_EQ(first->m_nIndex, 0);
  EXPECT_TRUE(first->is(ENT_SHELL));
  EXPECT_EQ(first->GetItemPathName(), CString("Shells/A"));
  EXPECT_EQ(first->m_pManage, &m);
  EXPECT_EQ(m.GetEtt(first->m_nHandle), first);
  ExpectCreateRecord(m, first);

  // The null in the fourth place makes a three-node shell, which stores -1 there. The nodes have
  // indexes 5 to 7, so the checks can tell that the shell keeps node indexes and not positions in
  // this array.
  CQzEttJoint* joints[4] = {m.AddJoint(5, CVector(0, 0, 0), "J", 0), m.AddJoint(6, CVector(1, 0, 0), "J", 0),
                            m.AddJoint(7, CVector(1, 1, 0), "J", 0), nullptr};
  CQzEttShell* second = m.AddShell(-1, joints, "Shells/B");
  EXPECT_EQ(second->m_nIndex, 1) << "the kind's largest index plus one";
  EXPECT_EQ(second->m_nNodeNumber[0], 5);
  EXPECT_EQ(second->m_nNodeNumber[2], 7);
  EXPECT_EQ(second->m_nNodeNumber[3], -1) << "a three-node shell";
  ExpectCreateRecord(m, second);
  EXPECT_EQ(m.AddShell(9, "")->m_nIndex, 9);
}

TEST(ModelOutline, PlateFromTwoOutlinesChangesTheCallersArrays) {
  CQzEttManage m(0, 0);
  // The texture table stores a plain number in its pointer values. The 3 is never used as an
  // address; it comes back as the plate's m_nAttr4.
  m.m_mapTexture["STEEL"] = reinterpret_cast<void*>(INT_PTR{3});
  CVectorArray top = SquareWithMidpoint(1000.0, 0.0);
  CVectorArray bottom = SquareWithMidpoint(1000.0, -20.0);
  const LONG records = m.m_arrHistory.GetSize();
  // The last two arguments are the millimetre switch, here on, and the history switch, here off.
  // The second plate below has them the other way round.
  CQzEttPlate* plate = m.AddPlate(-1, 17, top, bottom, CVector(0.2, 0.4, 0.6), 0.5, "STEEL", 0, "Plates/P1", 1, 0);
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(m.m_arrHistory.GetSize(), records) << "no record asked for";
  ASSERT_EQ(top.GetSize(), 4) << "the collinear midpoint is gone from the caller's array";
  ASSERT_EQ(bottom.GetSize(), 4);
  // The caller's arrays are cleaned and also divided by 1000: corner (1000, 0, 0) becomes (1, 0,
  // 0), and the bottom's z = -20 becomes -0.02. Passing the same arrays again as millimetres would
  // shrink them a second time.
  qztest::ExpectNear(top.GetAt(1), CVector(1, 0, 0));
  qztest::ExpectNear(bottom.GetAt(2), CVector(1, 1, -0.02));
  EXPECT_EQ(plate->m_nVertexCount, 4);
  qztest::ExpectNear(plate->GetTopArray().GetAt(2), CVector(1, 1, 0));
  qztest::ExpectNear(plate->GetBottomArray().GetAt(2), CVector(1, 1, -0.02));
  qztest::ExpectNear(plate->m_vDrawColor, CVector(0.2, 0.4, 0.6));
  EXPECT_EQ(plate->m_nAttr3, 17);
  EXPECT_EQ(plate->m_sAttr7, CString("STEEL"));
  EXPECT_EQ(plate->m_nAttr4, 3);
  EXPECT_DOUBLE_EQ(plate->m_dTrans, 0.5);
  EXPECT_TRUE(plate->m_bModify);
  EXPECT_EQ(plate->GetItemPathName(), CString("Plates/P1"));
  EXPECT_EQ(m.GetObjectByIndex(ENT_PLATE, plate->m_nIndex), plate);

  CVectorArray top2 = SquareWithMidpoint(1.0), bottom2 = SquareWithMidpoint(1.0, -0.01);
  CQzEttPlate* other = m.AddPlate(-1, 0, top2, bottom2, CVector(1, 1, 1), 1.0, "WOOD", 0, "", 0, 1);
  // An unknown texture is no error: the plate is made, its number is -1, and the name is still
  // kept.
  EXPECT_EQ(other->m_nAttr4, -1) << "a texture the table does not know";
  EXPECT_EQ(other->m_sAttr7, CString("WOOD"));
  {
    SCOPED_TRACE("without millimetres nothing is divided");
    qztest::ExpectNear(top2.GetAt(2), CVector(1, 1, 0));
  }
  ExpectCreateRecord(m, other);
}

TEST(ModelOutline, PlateFromOneOutlineAndAThickness) {
  struct Case {
    LONG offset;
    LONG millimetres;
    double side;
    double thickness;
    LONG mode;    // the plate's offset mode
    double topZ;  // of the faces, for a counter-clockwise outline at z = 0
    double bottomZ;
  };
  // Offset 1 gives mode 0, with the bottom at +0.012 and the top on the outline; -1 gives mode 2,
  // with the top at -0.012. Any other value, such as 0 or 5, gives mode 1 with half the thickness
  // to each side, 0.006. The last row divides outline and thickness by 1000, so 12.0 becomes
  // 0.012.
  const Case cases[] = {
      {1, 0, 1.0, 0.012, 0, 0.0, 0.012},
      {-1, 0, 1.0, 0.012, 2, -0.012, 0.0},
      {0, 0, 1.0, 0.012, 1, 0.006, -0.006},
      {5, 0, 1.0, 0.012, 1, 0.006, -0.006},
      {1, 1, 1000.0, 12.0, 0, 0.0, 0.012},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << " millimetres " << c.millimetres);
    CQzEttManage m(0, 0);
    m.m_mapTexture["GRATING"] = reinterpret_cast<void*>(INT_PTR{2});
    CVectorArray outline = SquareWithMidpoint(c.side);
    CQzEttPlate* plate = m.AddPlate(4, 9, outline, c.offset, c.thickness, CVector(0.1, 0.2, 0.3), 1.0, "GRATING", 0,
                                    "P", c.millimetres, 1);
    ASSERT_NE(plate, nullptr);
    ASSERT_EQ(outline.GetSize(), 4);
    qztest::ExpectNear(outline.GetAt(2), CVector(1, 1, 0), 1e-12);
    EXPECT_EQ(plate->m_nVertexCount, 4);
    EXPECT_EQ(plate->m_nOffsetMode, c.mode);
    EXPECT_NEAR(plate->m_dThickness, 0.012, 1e-15);
    ASSERT_EQ(plate->GetTopArray().GetSize(), 4);
    qztest::ExpectNear(plate->GetTopArray().GetAt(2), CVector(1, 1, c.topZ), 1e-12);
    qztest::ExpectNear(plate->GetBottomArray().GetAt(2), CVector(1, 1, c.bottomZ), 1e-12);
    EXPECT_EQ(plate->m_nIndex, 4);
    // The index is held twice, in the plate and as the key it is filed under. Both must be the 4
    // asked for, or look-ups by index would miss the plate.
    EXPECT_EQ(m.GetObjectByIndex(ENT_PLATE, 4), plate) << "filed under the index it carries";
    EXPECT_EQ(plate->m_nAttr3, 9);
    EXPECT_EQ(plate->m_nAttr4, 2);
    // This differs from the maker with two outlines, which keeps the name as well as the number.
    EXPECT_TRUE(plate->m_sAttr7.IsEmpty()) << "only the texture index is kept";
    qztest::ExpectNear(plate->m_vDrawColor, CVector(0.1, 0.2, 0.3));
    ExpectCreateRecord(m, plate);
  }
}

TEST(ModelOutline, OutlinesWithoutAreaMakeNoPlate) {
  // The square of side 0.001 has an area of 0.000001 and is refused for its size. The others have
  // no area at all: three points in line, two points, and none.
  const std::vector<CVectorArray> outlines = {
      Points({CVector(0, 0, 0), CVector(0.001, 0, 0), CVector(0.001, 0.001, 0), CVector(0, 0.001, 0)}),
      Points({CVector(0, 0, 0), CVector(1, 0, 0), CVector(2, 0, 0)}),
      Points({CVector(0, 0, 0), CVector(1, 1, 0)}),
      CVectorArray(),
  };
  for (size_t i = 0; i < outlines.size(); ++i) {
    SCOPED_TRACE(i);
    CQzEttManage m(0, 0);
    // Works on a copy, because AddPlate changes the array it is given and the listed outlines are
    // const.
    CVectorArray outline = outlines[i];
    const LONG records = m.m_arrHistory.GetSize();
    EXPECT_EQ(m.AddPlate(-1, 0, outline, 1, 0.01, CVector(), 1.0, "", 0, "", 0, 1), nullptr);
    // A refused outline must leave no trace. The history switch is on in this call, so an
    // unchanged record count shows that the refusal comes before anything is recorded.
    EXPECT_EQ(m.GetCountAllEtt(), 0);
    EXPECT_EQ(m.m_arrHistory.GetSize(), records);
  }
  // Just above the limit a plate is made: a square of side 0.004 has 0.000016.
  CQzEttManage m(0, 0);
  CVectorArray small = Points({CVector(0, 0, 0), CVector(0.004, 0, 0), CVector(0.004, 0.004, 0), CVector(0, 0.004, 0)});
  EXPECT_NE(m.AddPlate(-1, 0, small, 1, 0.01, CVector(), 1.0, "", 0, "", 0, 1), nullptr);
}

TEST(ModelOutline, FacesFromEdgesAndPoints) {
  CQzEttManage m(0, 0);
  CQzEttFace* fromPoints = m.AddFace(Points({CVector(0, 0, 0), CVector(2, 0, 0), CVector(2, 1, 0)}));
  EXPECT_TRUE(fromPoints->is(ENT_FACE));
  EXPECT_EQ(fromPoints->GetBoundaryArray().GetSize(), 3);
  // Three corners need exactly one triangle. The four-sided face below asks only for at least two,
  // so that the test does not depend on how the area is divided.
  EXPECT_EQ(fromPoints->m_arrTriangle.GetSize(), 1);
  EXPECT_EQ(m.GetEtt(fromPoints->m_nHandle), fromPoints);
  ExpectCreateRecord(m, fromPoints);

  CQzEttEdgeArray edges;
  // Each edge starts where the one before it ends, and the last returns to the first point, so the
  // four close a loop at z = 1. Edge 2 starts at (1, 1, 1), the value checked below.
  edges.Add(CQzEttEdge(CVector(0, 0, 1), CVector(1, 0, 1), 0));
  edges.Add(CQzEttEdge(CVector(1, 0, 1), CVector(1, 1, 1), 0));
  edges.Add(CQzEttEdge(CVector(1, 1, 1), CVector(0, 1, 1), 0));
  edges.Add(CQzEttEdge(CVector(0, 1, 1), CVector(0, 0, 1), 0));
  CQzEttFace* fromEdges = m.AddFace(edges);
  EXPECT_EQ(fromEdges->GetBoundaryArray().GetSize(), 4);
  EXPECT_GE(fromEdges->m_arrTriangle.GetSize(), 2);
  qztest::ExpectNear(fromEdges->GetBoundaryArray().GetAt(2).m_Curve.m_vStt, CVector(1, 1, 1));
  ExpectCreateRecord(m, fromEdges);
}

TEST(ModelOutline, OffsetAlongThePolygonNormal) {
  const CQzEttManage m(0, 0);
  const CVectorArray square = Points({CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 1, 0), CVector(0, 1, 0)});
  CVectorArray out;
  // FALSE treats the points as one polygon with a single normal. The square runs counter-clockwise
  // seen from above, so its normal is +z and each point rises by 0.25. With TRUE the points are
  // read as a strip.
  m.GetnVector(out, square, 0.25, FALSE);
  ASSERT_EQ(out.GetSize(), 4);
  for (INT_PTR i = 0; i < 4; ++i) qztest::ExpectNear(out.GetAt(i), square.GetAt(i) + CVector(0, 0, 0.25));

  // Fewer than three points: the output is not touched, not even emptied.
  CVectorArray kept = Points({CVector(7, 7, 7)});
  // Two points give no normal in either mode. Since the output keeps its old content, a caller who
  // reuses an array cannot tell from its size that nothing was done.
  m.GetnVector(kept, Points({CVector(0, 0, 0), CVector(1, 0, 0)}), 1.0, FALSE);
  m.GetnVector(kept, Points({CVector(0, 0, 0), CVector(1, 0, 0)}), 1.0, TRUE);
  ASSERT_EQ(kept.GetSize(), 1);
  qztest::ExpectNear(kept.GetAt(0), CVector(7, 7, 7));
}

// A strip of two rows folded along x = 1: the first quad flat, the second
// rising at 45 degrees. The bend vertex moves along the bisector by the
// mitre length, so it keeps the distance d from both faces.
TEST(ModelOutline, StripOffsetTakesTheMitreAtTheBend) {
  const CQzEttManage m(0, 0);
  // The points come in pairs, one pair for each x: 0 and 1 at x = 0, 2 and 3 at the bend, 4 and 5
  // at x = 2. Swapping the two points of each pair would turn the winding and with it the side the
  // offset goes to.
  const CVectorArray strip = Points({CVector(0, 0, 0), CVector(0, 1, 0), CVector(1, 0, 0), CVector(1, 1, 0),
                                     CVector(2, 0, 1), CVector(2, 1, 1)});
  const double d = 0.1;
  CVectorArray out;
  m.GetnVector(out, strip, d, TRUE);
  ASSERT_EQ(out.GetSize(), 6);
  // From the first three points, (0, 1, 0) x (1, 0, 0) = (0, 0, -1), so this strip is offset
  // downwards. For the second quad, (0, 1, 0) x (1, 0, 1) = (1, 0, -1), which has length sqrt(2)
  // and is scaled to 1.
  const CVector flat(0, 0, -1);                                // first normal of this winding
  const CVector slope = CVector(1, 0, -1) / std::sqrt(2.0);  // normal of the second quad
  qztest::ExpectNear(out.GetAt(0), strip.GetAt(0) + flat * d, 1e-12);
  qztest::ExpectNear(out.GetAt(1), strip.GetAt(1) + flat * d, 1e-12);
  const CVector bend = out.GetAt(2) - strip.GetAt(2);
  // The two normals are 45 degrees apart, so the bisector makes 22.5 degrees, or pi / 8, with
  // each. The step is 0.1 / cos(22.5) = about 0.1082; a step of only 0.1 would bring the bend
  // closer than d to both faces.
  EXPECT_NEAR(bend.GetLength(), d / std::cos(M_PI / 8.0), 1e-12) << "the mitre length";
  EXPECT_NEAR(std::fabs(bend.Dot(flat)), d, 1e-12) << "d from the flat face";
  EXPECT_NEAR(std::fabs(bend.Dot(slope)), d, 1e-12) << "d from the sloping face";
  {
    SCOPED_TRACE("an odd index keeps the normal");
    // Point 3 shares the bend with point 2. It has to move by the same vector, or the fold line
    // would no longer run parallel to the old one.
    qztest::ExpectNear(out.GetAt(3) - strip.GetAt(3), bend, 1e-12);
  }
  {
    SCOPED_TRACE("the last triangle's normal");
    // Points 4 and 5 belong to the second quad alone, so they move by d along its normal with no
    // mitre, just as points 0 and 1 do on the flat quad.
    qztest::ExpectNear(out.GetAt(4), strip.GetAt(4) + slope * d, 1e-12);
  }
  qztest::ExpectNear(out.GetAt(5), strip.GetAt(5) + slope * d, 1e-12);

  CVectorArray same;
  // The static function of the entities must give the same points as the model's method, so that
  // an outline offset through either one matches. A change to one has to be carried over to the
  // other.
  CQzEntityObj::GetnVector(same, strip, d, TRUE);
  for (INT_PTR i = 0; i < 6; ++i) EXPECT_TRUE(same.GetAt(i) == out.GetAt(i)) << "the entities' offset";
}

}  // namespace
