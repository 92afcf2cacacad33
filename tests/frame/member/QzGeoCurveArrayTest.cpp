#include "frame/member/QzGeoCurveArray.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <gtest/gtest.h>

#include "support/CatchException.h"

#include <TopoDS_Wire.hxx>
#include <cmath>
#include <string>
#include <vector>

#include "platform/afx/ArchiveException.h"
#include "support/ExpectVector.h"
#include "support/RecordBytes.h"

namespace {

using qztest::Bytes;
using qztest::LoadBytes;
using qztest::RecordBytes;
using qztest::StoreBytes;

using qztest::ExpectNear;

CVector P(char name) {
  switch (name) {
    case 'A': return CVector(0, 0, 0);
    case 'B': return CVector(1, 0, 0);
    case 'C': return CVector(1, 1, 0);
    case 'D': return CVector(0, 1, 0);
    case 'E': return CVector(5, 5, 0);
    case 'F': return CVector(6, 5, 0);
    default: return CVector(9, 9, 9);
  }
}

// Lines written as "BC CD BA".
CQzGeoCurveArray Path(const std::string& text) {
  CQzGeoCurveArray arr;
  for (size_t i = 0; i + 1 < text.size(); i += 3) arr.Add(CQzGeoCurve(P(text[i]), P(text[i + 1])));
  return arr;
}

std::string Names(const CQzGeoCurveArray& arr) {
  std::string s;
  for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
    for (const CVector& v : {arr.GetPtr(i)->m_vStt, arr.GetPtr(i)->m_vEnd}) {
      for (char n : std::string("ABCDEF")) {
        if (v == P(n)) s += n;
      }
    }
    if (i + 1 < arr.GetSize()) s += ' ';
  }
  return s;
}

TEST(QzGeoCurveArray, OwnsCopies) {
  CQzGeoCurve c(P('A'), P('B'));
  CQzGeoCurveArray arr;
  EXPECT_EQ(arr.Add(c), 0);
  c.m_vEnd = P('C');
  EXPECT_TRUE(arr.GetAt(0).m_vEnd == P('B'));

  CQzGeoCurveArray copy(arr);
  CQzGeoCurveArray byPointer(&arr);
  arr.GetPtr(0)->m_vEnd = P('D');
  EXPECT_TRUE(copy.GetAt(0).m_vEnd == P('B'));
  EXPECT_TRUE(byPointer.GetAt(0).m_vEnd == P('B'));
  copy = arr;
  EXPECT_TRUE(copy.GetAt(0).m_vEnd == P('D'));
  copy = copy;
  EXPECT_EQ(copy.GetSize(), 1);
}

TEST(QzGeoCurveArray, ArchiveForm) {
  CQzGeoCurveArray arr = Path("AB BC");
  arr.GetPtr(1)->m_strInfo = "x";
  const Bytes bytes = StoreBytes(arr);
  // Count, then each record of 177 bytes with an empty info text.
  EXPECT_EQ(bytes.size(), 4u + 177u + 178u);
  EXPECT_EQ(bytes[0], 2);

  // Loading resizes: one too many is deleted, a missing one is added.
  CQzGeoCurveArray longer = Path("CD CD CD");
  EXPECT_EQ(LoadBytes(longer, bytes), 0u);
  EXPECT_EQ(Names(longer), "AB BC");
  EXPECT_EQ(longer.GetAt(1).m_strInfo, "x");
  CQzGeoCurveArray shorter;
  EXPECT_EQ(LoadBytes(shorter, bytes), 0u);
  EXPECT_EQ(Names(shorter), "AB BC");

  // A count the data cannot hold is refused before anything is made.
  RecordBytes huge;
  huge.Put(1000000);
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { LoadBytes(shorter, huge.b); }));
  RecordBytes negative;
  negative.Put(-1);
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { LoadBytes(shorter, negative.b); }));
}

TEST(QzGeoCurveArray, PathPointsAndClosing) {
  // Two curves that meet: the joint appears once and the path stays open.
  CVectorArray two;
  Path("AB BC").GetVectorArray(two);
  ASSERT_EQ(two.GetSize(), 3);
  EXPECT_TRUE(two.GetAt(2) == P('C'));

  // A closed square of four curves: the corners once (the cyclic removal
  // may start the ring at another corner), then its first point again.
  CVectorArray square;
  Path("AB BC CD DA").GetVectorArray(square);
  ASSERT_EQ(square.GetSize(), 5);
  EXPECT_TRUE(square.GetAt(4) == square.GetAt(0));

  // Three curves, the last ending within 0.01 of the first start: closed;
  // a little further away: open.
  CQzGeoCurveArray nearly = Path("AB BC CD");
  nearly.GetPtr(2)->m_vEnd = CVector(0, 0.009, 0);
  CVectorArray closed;
  nearly.GetVectorArray(closed);
  ASSERT_EQ(closed.GetSize(), 5);
  EXPECT_TRUE(closed.GetAt(4) == closed.GetAt(0));
  nearly.GetPtr(2)->m_vEnd = CVector(0, 0.011, 0);
  CVectorArray open;
  nearly.GetVectorArray(open);
  ASSERT_EQ(open.GetSize(), 4);
  EXPECT_FALSE(open.GetAt(3) == open.GetAt(0));

  // A straight run through a joint loses the joint.
  CQzGeoCurveArray straight;
  straight.Add(CQzGeoCurve(CVector(0, 0, 0), CVector(1, 0, 0)));
  straight.Add(CQzGeoCurve(CVector(1, 0, 0), CVector(2, 0, 0)));
  straight.Add(CQzGeoCurve(CVector(2, 0, 0), CVector(2, 1, 0)));
  CVectorArray run;
  straight.GetVectorArray(run);
  ASSERT_EQ(run.GetSize(), 3);
  EXPECT_TRUE(run.GetAt(1) == CVector(2, 0, 0));
}

TEST(QzGeoCurveArray, PathMeasures) {
  CQzGeoCurveArray square = Path("AB BC CD DA");
  EXPECT_TRUE(square.GetNormal() == CVector(0, 0, 1));
  EXPECT_EQ(square.GetLength(), 4.0);
  square.Reverse();
  EXPECT_EQ(Names(square), "AD DC CB BA");
  EXPECT_TRUE(square.GetNormal() == CVector(0, 0, -1));
  EXPECT_TRUE(CQzGeoCurveArray().GetNormal() == CVector());

  const TopoDS_Wire wire = Path("AB BC CD DA").GetTopoDS_Wire();
  EXPECT_TRUE(BRepCheck_Analyzer(wire).IsValid());
  EXPECT_TRUE(BRep_Tool::IsClosed(wire));
  int edges = 0;
  for (TopExp_Explorer ex(wire, TopAbs_EDGE); ex.More(); ex.Next()) ++edges;
  EXPECT_EQ(edges, 4);

  CQzGeoCurveArray arr = Path("AB BC CD DA");
  arr.GetPtr(2)->m_strInfo = "top";
  arr.GetPtr(3)->m_strInfo = "top";
  EXPECT_EQ(arr.GetEdgeByInfo("top"), arr.GetPtr(2));
  EXPECT_EQ(arr.GetEdgeByInfo("TOP"), nullptr);

  arr.Move(CVector(0, 0, 1));
  EXPECT_TRUE(arr.GetAt(3).m_vEnd == CVector(0, 0, 1));
  arr.Rotate(CDPoint(0, 0), CDPoint(-1, 0));
  ExpectNear(arr.GetAt(0).m_vEnd, CVector(-1, 0, 1));
}

TEST(QzGeoCurveArray, PolylineRuns) {
  CQzGeoCurveArray arr = Path("AB BC CD DA EF");
  const int flags[] = {0, 1, 1, 0, 1};
  for (int i = 0; i < 5; ++i) arr.GetPtr(i)->m_nPLine = flags[i];
  struct Case {
    INT_PTR index;
    std::string run;
  };
  const Case cases[] = {{1, "BC CD"}, {2, "CD"}, {0, ""}, {3, ""}, {4, "EF"}, {5, ""}, {-1, ""}};
  for (const Case& c : cases) {
    CQzGeoCurveArray out = Path("EF");
    arr.GetPLine(c.index, out);
    EXPECT_EQ(Names(out), c.run) << c.index;
  }
}

TEST(QzGeoCurveArray, SortIntoAPath) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      // Curve 0 shares both ends; curve 1 is the first with one free end,
      // turned to start there and moved to the front.
      {"BC CD BA", "DC CB BA"},
      // A closed square keeps curve 0 first and chains from its end.
      {"AB CD DA BC", "AB BC CD DA"},
      {"AB DC DA CB", "AB BC CD DA"},
      // The last curve is never the head.
      {"BC AB", "CB BA"},
      // A chain that breaks: the unmatched curve stays where it is.
      {"AB BC EF", "AB BC EF"},
      {"EF", "EF"},
  };
  for (const Case& c : cases) {
    CQzGeoCurveArray arr = Path(c.in);
    arr.Sort();
    EXPECT_EQ(Names(arr), c.out) << c.in;
  }
}

TEST(QzGeoCurveArray, SortSwapsByValue) {
  CQzGeoCurveArray arr = Path("BC CD BA");
  CQzGeoCurve* first = arr.GetPtr(0);
  arr.Sort();
  EXPECT_EQ(arr.GetPtr(0), first);
  EXPECT_TRUE(first->m_vStt == P('D'));
}

TEST(QzGeoCurveArray, TrimToBands) {
  struct Case {
    const char* what;
    CVector stt, end;
    double upper, lower;
    bool byX;
    int kept;
    CVector sttAfter, endAfter;
  };
  const CVector up0(3, 4, 0), up10(3, 4, 10);
  const Case cases[] = {
      {"rising, both ends clipped", up0, up10, 8, 2, false, 1, {3, 4, 2}, {3, 4, 8}},
      {"falling, both ends clipped", up10, up0, 8, 2, false, 1, {3, 4, 8}, {3, 4, 2}},
      {"above the band", up0, up10, 20, 12, false, 0, up0, up10},
      {"below the band", up0, up10, -1, -5, false, 0, up0, up10},
      {"inside", up0, up10, 20, -5, false, 1, up0, up10},
      {"inclined", {0, 0, 0}, {10, 0, 10}, 5, -1, false, 1, {0, 0, 0}, {5, 0, 5}},
      {"level at the top bound", {0, 0, 8}, {4, 0, 8}, 8, 2, false, 1, {0, 0, 8}, {4, 0, 8}},
      {"x, min and max", {-5, 1, 0}, {5, 3, 0}, 4, -1, true, 1, {-1, 1.8, 0}, {4, 2.8, 0}},
      {"x, reversed", {5, 3, 0}, {-5, 1, 0}, 4, -1, true, 1, {4, 2.8, 0}, {-1, 1.8, 0}},
      {"x, outside", {-5, 1, 0}, {-3, 1, 0}, 4, -1, true, 0, {-5, 1, 0}, {-3, 1, 0}},
  };
  for (const Case& c : cases) {
    CQzGeoCurve curve(c.stt, c.end);
    const int kept = c.byX ? curve.TrimByX(c.lower, c.upper) : curve.TrimByZ(c.upper, c.lower);
    EXPECT_EQ(kept, c.kept) << c.what;
    ExpectNear(curve.m_vStt, c.sttAfter);
    ExpectNear(curve.m_vEnd, c.endAfter);
  }

  // An arc moves only its ends.
  CQzGeoCurve arc(CVector(1, 0, -1), CVector(-1, 0, 1), CVector(), CVector(0, 1, 0));
  EXPECT_EQ(arc.TrimByZ(0.5, -2), 1);
  ExpectNear(arc.m_vEnd, CVector(-0.5, 0, 0.5));
  EXPECT_TRUE(arc.m_vCen == CVector());
  EXPECT_TRUE(arc.m_vNormal == CVector(0, 1, 0));

  // The array deletes what falls outside and clips the next curve that moves up.
  CQzGeoCurveArray arr;
  arr.Add(CQzGeoCurve(CVector(0, 0, 0), CVector(0, 0, 10)));
  arr.Add(CQzGeoCurve(CVector(1, 0, 12), CVector(1, 0, 20)));
  arr.Add(CQzGeoCurve(CVector(2, 0, 30), CVector(2, 0, 40)));
  arr.Add(CQzGeoCurve(CVector(3, 0, 0), CVector(3, 0, 10)));
  arr.TrimByZ(8, 2);
  ASSERT_EQ(arr.GetSize(), 2);
  EXPECT_TRUE(arr.GetAt(1).m_vStt == CVector(3, 0, 2));
  EXPECT_TRUE(arr.GetAt(1).m_vEnd == CVector(3, 0, 8));
  arr.TrimByX(2.5, 10);
  ASSERT_EQ(arr.GetSize(), 1);
  EXPECT_EQ(arr.GetAt(0).m_vStt.x, 3.0);
}

TEST(QzGeoCurveArray, PlaneAndLineCrossing) {
  struct Case {
    CVector p0, n, l0, d;
    int found;
    CVector out;
  };
  const Case cases[] = {
      {{0, 0, 5}, {0, 0, 1}, {1, 2, 0}, {0, 0, 2}, 1, {1, 2, 5}},
      {{0, 0, 5}, {0, 0, 2}, {1, 2, 0}, {1, 0, 1}, 1, {6, 2, 5}},
      {{0, 0, 5}, {0, 0, 1}, {1, 2, 5}, {1, 0, 0}, 1, {1, 2, 5}},   // the line point is on the plane
      {{0, 0, 5}, {0, 0, 1}, {1, 2, 0}, {1, 0, 0}, 0, {7, 7, 7}},   // parallel
      {{0, 0, 5}, {0, 0, 0}, {1, 2, 0}, {0, 0, 1}, 0, {7, 7, 7}},   // no normal
  };
  for (const Case& c : cases) {
    CVector out(7, 7, 7);
    EXPECT_EQ(CQzGeoCurve::GetNumberMatchPlaneAndLine1(c.p0, c.n, c.l0, c.d, out), c.found);
    ExpectNear(out, c.out);
  }
}

TEST(QzGeoCurveArray, PlanSkew) {
  struct Case {
    CDPoint base, dir, factor;
    CVector in, out;
  };
  const double c60 = 0.5, s60 = std::sqrt(3.0) / 2;
  const Case cases[] = {
      {{0, 0}, {1, 0}, {1, 0}, {0, 1, 3}, {1, 1, 3}},     // left of the base line: forwards
      {{0, 0}, {1, 0}, {1, 0}, {0, -1, 3}, {-1, -1, 3}},  // right of it: backwards
      {{0, 0}, {1, 0}, {0, 1}, {0, 1, 3}, {0, 1, 3}},     // a right-angled factor changes nothing
      {{0, 0}, {1, 0}, {0, -0.999995}, {0, 1, 3}, {0, 1, 3}},
      {{1, 1}, {0, 1}, {c60, s60}, {3, 1, 0}, {3, 0, 0}},  // right of an upward line
      {{0, 0}, {2, 0}, {1, 0}, {0, 1, 0}, {2, 1, 0}},     // the direction is not normalised
  };
  for (const Case& c : cases) {
    CQzGeoCurve curve(c.in, c.in, c.in, CVector(0, 0, 1));
    curve.Skew(c.base, c.dir, c.factor);
    ExpectNear(curve.m_vStt, c.out);
    ExpectNear(curve.m_vEnd, c.out);
    ExpectNear(curve.m_vCen, c.out);
    EXPECT_TRUE(curve.m_vNormal == CVector(0, 0, 1));
  }
}

TEST(QzGeoCurveArray, CornerAnglesAndFillets) {
  struct AngleCase {
    CVector first, corner, second;
    double angle;
  };
  const AngleCase angles[] = {
      {{2, 0, 0}, {0, 0, 0}, {0, 3, 0}, M_PI / 2},
      {{2, 0, 0}, {0, 0, 0}, {5, 0, 0}, 0.0},
      {{2, 0, 0}, {0, 0, 0}, {-5, 0, 0}, M_PI},
      {{0, 0, 0}, {0, 0, 0}, {-5, 0, 0}, M_PI},  // a leg without length
      {{1, 0, 0}, {0, 0, 0}, {-1, 1, 0}, 3 * M_PI / 4},
      {{0, 0, 1}, {0, 0, 0}, {0, 1, 1}, M_PI / 4},
  };
  for (const AngleCase& c : angles) {
    EXPECT_NEAR(CQzGeoCurveArray::GetRadAngle3P(c.first, c.corner, c.second), c.angle, 1e-14);
  }

  struct FilletCase {
    CVector first, corner, second;
    double radius, cut, turn;
    CVector centre;
  };
  const FilletCase fillets[] = {
      {{5, 0, 0}, {0, 0, 0}, {0, 5, 0}, 1.0, 1.0, M_PI / 2, {1, 1, 0}},
      {{4, 1, 0}, {1, 1, 0}, {1, 4, 0}, 2.0, 2.0, M_PI / 2, {3, 3, 0}},
      // A 120-degree corner: turn 60 degrees, cut r·tan 30°.
      {{5, 0, 0}, {0, 0, 0}, {-1, std::sqrt(3.0), 0}, 1.0, std::tan(M_PI / 6), M_PI / 3, {std::tan(M_PI / 6), 1, 0}},
      // In the xz plane.
      {{0, 0, 5}, {0, 0, 0}, {5, 0, 0}, 1.0, 1.0, M_PI / 2, {1, 0, 1}},
  };
  for (const FilletCase& c : fillets) {
    CVector centre;
    double cut = 0, turn = 0;
    CQzGeoCurveArray::Get_GCenter_CutLen(centre, cut, turn, c.first, c.corner, c.second, c.radius);
    EXPECT_NEAR(cut, c.cut, 1e-12);
    EXPECT_NEAR(turn, c.turn, 1e-12);
    ExpectNear(centre, c.centre);
    EXPECT_NEAR((centre - c.corner).GetLength(), std::hypot(c.cut, c.radius), 1e-12);
  }
}

}  // namespace
