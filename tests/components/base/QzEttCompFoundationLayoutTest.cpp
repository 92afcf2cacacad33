// The foundation's geometry from its parameters: footing extents, real base
// point and outlines of every shape, pedestal outlines and grout directions,
// and the pile layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/base/QzEttCompFoundation.h"

namespace {

using Offsets = std::vector<CDPoint>;
using Change = std::function<void(CQzEttCompFoundation&)>;

// Three different coordinates, none of them zero, so that a swapped axis or a forgotten base point
// shows in the results.
const CVector kBase(10, 20, 5);

// A default foundation at kBase, then the case's changes.
std::unique_ptr<CQzEttCompFoundation> Made(const Change& setup) {
  auto f = std::make_unique<CQzEttCompFoundation>();
  f->SetDataDefault();
  f->m_vBasePoint = kBase;
  // The case's changes run last, so they override the defaults and the base point. The foundation
  // has no model; the geometry is worked out from its parameters alone.
  setup(*f);
  return f;
}

// The points are the offsets from origin in plan, at z.
void ExpectPoints(const CVectorArray& got, const CVector& origin, const Offsets& want, double z) {
  // A fatal assertion leaves only this helper, not the calling test, but it keeps the loop from
  // reading past a short array.
  ASSERT_EQ(got.GetSize(), static_cast<INT_PTR>(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    const CVector p = got.GetAt(static_cast<INT_PTR>(i));
    EXPECT_NEAR(p.x, origin.x + want[i].x, 1e-9) << "point " << i;
    EXPECT_NEAR(p.y, origin.y + want[i].y, 1e-9) << "point " << i;
    // The level is absolute: origin.z is not added, so callers may pass an origin whose z is 0.
    EXPECT_NEAR(p.z, z, 1e-9) << "point " << i;
  }
}

// Footing

TEST(FoundationOutline, FootingExtentsRealBasePointAndOutlines) {
  auto octagon = [](double b, double e) {
    return [b, e](CQzEttCompFoundation& f) {
      f.m_nTypeFooting = CQzEttCompFoundation::FOOTING_OCTAGON;
      // The extent along an axis is the sum of its three lengths: 1 + 2 + 1 = 4 for b = 2, and 1 +
      // 0 + 1 = 2 for b = 0.
      f.m_dLenFootingX1 = f.m_dLenFootingX3 = f.m_dLenFootingY1 = f.m_dLenFootingY3 = 1;
      f.m_dLenFootingX2 = b;
      f.m_dLenFootingY2 = e;
      // The real base point lies at BP + extent / 2 - distance. With an extent of 4 that is 2 -
      // 0.5 = 1.5 in x and 2 - 1 = 1 in y. For an unknown shape the extent is 0, which leaves -1.5
      // from the default distances.
      f.m_dDisBaseX = 0.5;  // BP off the centre
      f.m_dDisBaseY = 1.0;
    };
  };
  auto free = [](const Offsets& points) {
    // The points are captured by value because the returned function runs later, when the list
    // passed in is gone.
    return [points](CQzEttCompFoundation& f) {
      f.m_nTypeFooting = CQzEttCompFoundation::FOOTING_FREE;
      f.m_arrFreeFooting.RemoveAll();
      for (const CDPoint& p : points) f.m_arrFreeFooting.Add(p);
    };
  };
  const struct {
    const char* name;
    Change setup;
    // The extents in x and y. For a free outline the greatest coordinate is searched from 0 but
    // the least from the points themselves: x of -2, -1 and -3 gives 0 - (-3) = 3, while x of 2
    // and 1 gives 2 - 1 = 1.
    double dx, dy;
    CVector real;  // from BP
    Offsets outline;  // from the real base point
  } cases[] = {
      {"the default rectangle", [](CQzEttCompFoundation&) {}, 3, 3, CVector(0, 0, -0.8),
       {{-1.5, -1.5}, {-1.5, 1.5}, {1.5, 1.5}, {1.5, -1.5}, {-1.5, -1.5}}},
      {"an octagon", octagon(2, 2), 4, 4, CVector(1.5, 1, -0.8),
       {{-2, -1}, {-2, 1}, {-1, 2}, {1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}}},
      {"an octagon with B = E = 0: a diamond of doubled points", octagon(0, 0), 2, 2, CVector(0.5, 0, -0.8),
       {{-1, 0}, {-1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 0}, {0, -1}, {0, -1}, {-1, 0}}},
      {"a three-pile cap",
       [](CQzEttCompFoundation& f) {
         f.m_nTypeFooting = CQzEttCompFoundation::FOOTING_PILE_CAP;
         f.m_dLenFootingX1 = f.m_dLenFootingX2 = f.m_dLenFootingX3 = 1;
         // The cap's depth has two parts only, 2 + 1 = 3. The sides run straight for the first 2,
         // from -1.5 to 0.5, and the corners are cut over the last 1.
         f.m_dLenFootingY1 = 2;
         f.m_dLenFootingY2 = 1;
       },
       3, 3, CVector(0, 0, -0.8), {{-1.5, -1.5}, {-1.5, 0.5}, {-0.5, 1.5}, {0.5, 1.5}, {1.5, 0.5}, {1.5, -1.5},
                                   {-1.5, -1.5}}},
      {"a free outline with every x negative, measured from 0", free({{-2, 1}, {-1, -1}, {-3, 0.5}}), 3, 2,
       CVector(0, 0, -0.8), {{-2, 1}, {-1, -1}, {-3, 0.5}}},
      {"a free outline all positive, from its own least x", free({{2, 1}, {1, 3}}), 1, 2, CVector(0, 0, -0.8),
       {{2, 1}, {1, 3}}},
      {"an empty free outline has no extent", free({}), 0, 0, CVector(0, 0, -0.8), {}},
      {"another shape code", [](CQzEttCompFoundation& f) { f.m_nTypeFooting = 9; }, 0, 0, CVector(-1.5, -1.5, -0.8),
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto made = Made(c.setup);
    const CQzEttCompFoundation& f = *made;
    // The argument picks the axis: 1 gives the extent in x, 0 the one in y.
    EXPECT_NEAR(f.GetDiaFooting(1), c.dx, 1e-12);
    EXPECT_NEAR(f.GetDiaFooting(0), c.dy, 1e-12);
    const CVector r = f.GetBasePointReal();
    EXPECT_NEAR((r - (kBase + c.real)).GetLength(), 0, 1e-12);
    CVectorArray outline;
    // A stray point put in beforehand shows that the call empties the array before filling it.
    outline.Add(CVector(7, 7, 7));
    f.GetArrFooting(outline);
    ExpectPoints(outline, r, c.outline, kBase.z - 0.8);
    // The direction is checked only where it is fixed by the shape. A free outline keeps the order
    // its points were given in, the diamond begins with two equal points that span no plane, and
    // an empty outline has no normal.
    if (c.outline.size() > 3 && f.m_nTypeFooting != CQzEttCompFoundation::FOOTING_FREE &&
        std::string(c.name).find("diamond") == std::string::npos) {
      EXPECT_LT(outline.GetNormal(0).z, 0) << "clockwise from above";
    }
  }
}

// Pedestals

struct Pedestal {
  // Offset in plan from the base point; its z is not read.
  CVector pos;
  // Outer and inner diameter for a circle, the two sides for a rectangle, and the width across
  // flats in x alone for an octagon.
  CDPoint size;
  // 0 is a circle, 1 a rectangle and 2 an octagon; other codes give no outline.
  int shape;
  // Measured from the footing's top and including the grout, so the concrete ends at height - g.
  double height;
  // In degrees, counter-clockwise.
  double angle;
};

std::unique_ptr<CQzEttCompFoundation> WithPedestals(const std::vector<Pedestal>& pedestals, int footing = 1) {
  return Made([&](CQzEttCompFoundation& f) {
    // The capture by reference is fine here, as Made runs the function before it returns.
    f.m_nTypeFooting = footing;
    for (const Pedestal& p : pedestals) {
      // Five parallel lists describe one pedestal by a common index, so each pass must add to all
      // of them. Type, height and angle are held as pointers to separate values.
      f.m_arrPosPedestal.Add(p.pos);
      f.m_arrSizePedestal.Add(p.size);
      f.m_arrTypePedestal.Add(new int32_t(p.shape));
      f.m_arrHeightPedestal.Add(new double(p.height));
      f.m_arrAnglePedestal.Add(new double(p.angle));
    }
  });
}

TEST(FoundationOutline, PedestalOutlinesAtTheirCentreAndLevel) {
  const auto made = WithPedestals({{CVector(0.5, -0.25, 9), CDPoint(0.6, 0.6), 0, 1.0, 30},
                                                {CVector(0, 0, 0), CDPoint(0.6, 0), 0, 1.0, 0},
                                                {CVector(0, 0, 0), CDPoint(0.8, 0.4), 0, 1.0, 30},
                                                {CVector(1, 1, 0), CDPoint(0.6, 0.4), 1, 2.0, 90},
                                                {CVector(-1, 0, 0), CDPoint(0.6, 0.9), 2, 1.0, 0},
                                                {CVector(0, 0, 0), CDPoint(1, 1), 7, 1.0, 0}});
  const CQzEttCompFoundation& f = *made;
  const double g = f.m_dThickGrout;
  // The footing's top: 5 - 0.8 = 4.2.
  const double zt = kBase.z - 0.8;
  CVectorArray outer;
  CVectorArray inner;
  const double step = 2 * M_PI / 25;

  // Equal diameters: 25 points counter-clockwise, the last at 180 degrees
  // before the turn of 30, no inner ring. BP + pos for a built-in footing.
  f.GetArrPedestal(0, outer, inner);
  // 10 + 0.5 and 20 - 0.25 in plan. The level comes from the height of 1.0 less the grout, and the
  // 9 given as the pedestal's z has no effect.
  const CVector m0(10.5, 19.75, zt + 1.0 - g);
  ASSERT_EQ(outer.GetSize(), 25);
  EXPECT_EQ(inner.GetSize(), 0);
  for (INT_PTR k = 0; k < 25; ++k) {
    // Counting from k + 1 puts the first point one step of 14.4 degrees past the start and the
    // last one, after a full turn, back on it at 180 + 30 degrees.
    const double a = M_PI + (k + 1) * step + M_PI / 6;
    EXPECT_NEAR(outer.GetAt(k).x, m0.x + 0.3 * std::cos(a), 1e-12) << k;
    EXPECT_NEAR(outer.GetAt(k).y, m0.y + 0.3 * std::sin(a), 1e-12) << k;
    EXPECT_NEAR(outer.GetAt(k).z, m0.z, 1e-12);
  }
  // The normal points up, the opposite of the footing's outline, whose normal points down.
  EXPECT_GT(outer.GetNormal(0).z, 0);
  // Inner diameter 0: the inner ring's 25 points all at the centre.
  f.GetArrPedestal(1, outer, inner);
  // An inner diameter of 0 still gives a ring, shrunk to a point; only equal diameters leave it
  // out.
  ASSERT_EQ(inner.GetSize(), 25);
  for (INT_PTR k = 0; k < 25; ++k) EXPECT_NEAR((inner.GetAt(k) - CVector(10, 20, zt + 1.0 - g)).GetLength(), 0, 1e-12);
  // A hollow one: the ring not turned with the outline.
  f.GetArrPedestal(2, outer, inner);
  ASSERT_EQ(inner.GetSize(), 25);
  // The last inner point lies at 180 degrees, half of 0.4 to the left of the centre, although the
  // pedestal's angle is 30. The outer one below does turn, to 210 degrees.
  EXPECT_NEAR(inner.GetAt(24).x, 10 - 0.2, 1e-12);
  EXPECT_NEAR(inner.GetAt(24).y, 20, 1e-12);
  EXPECT_NEAR(outer.GetAt(24).x, 10 + 0.4 * std::cos(M_PI + M_PI / 6), 1e-12);
  // A rectangle turned by 90 degrees starts at M + (sy/2, -sx/2).
  f.GetArrPedestal(3, outer, inner);
  // The unturned start is the corner (-0.3, -0.2). A turn by 90 maps (x, y) to (-y, x), which
  // gives (0.2, -0.3).
  ExpectPoints(outer, CVector(11, 21, 0), {{0.2, -0.3}, {-0.2, -0.3}, {-0.2, 0.3}, {0.2, 0.3}}, zt + 2.0 - g);
  // An octagon of across flats sx, counter-clockwise; sy is not read.
  f.GetArrPedestal(4, outer, inner);
  // Half a side of a regular octagon 0.6 across flats: 0.3 * 0.41421 = 0.12426. The sy of 0.9
  // would show at once if it were used.
  const double k = 0.3 * (std::sqrt(2.0) - 1);
  ExpectPoints(outer, CVector(9, 20, 0),
               {{-k, -0.3}, {k, -0.3}, {0.3, -k}, {0.3, k}, {k, 0.3}, {-k, 0.3}, {-0.3, k}, {-0.3, -k}}, zt + 1.0 - g);
  // Another shape code, and indexes past the lists: no outline.
  for (int i : {5, 6, -1}) {
    // Both arrays are refilled before each call, so an early return that left old points in them
    // would fail.
    outer.Add(CVector());
    inner.Add(CVector());
    f.GetArrPedestal(i, outer, inner);
    EXPECT_EQ(outer.GetSize(), 0) << i;
    EXPECT_EQ(inner.GetSize(), 0) << i;
  }
}

TEST(FoundationOutline, PedestalsOfAFreeOutlineAndIncompleteEntries) {
  const auto made =
      WithPedestals({{CVector(0.5, 0.5, 0), CDPoint(0.2, 0.2), 1, 1.0, 0}}, CQzEttCompFoundation::FOOTING_FREE);
  CQzEttCompFoundation& f = *made;
  f.m_arrFreeFooting.RemoveAll();
  // A free footing ignores the distances when its real base point is found, so the pedestal's
  // centre has to take them in itself.
  for (const CDPoint& p : {CDPoint(-1, -1), CDPoint(3, -1), CDPoint(3, 2)}) f.m_arrFreeFooting.Add(p);
  // dx = 4 and dy = 3 from (-1, -1): M = BP + (pos.x + ex - 2, pos.y + ey - 1.5).
  CVectorArray outer;
  CVectorArray inner;
  f.GetArrPedestal(0, outer, inner);
  ASSERT_EQ(outer.GetSize(), 4);
  // The default distance of 1.5 and half the extent of 4 give a centre at 10 + 0.5 + 1.5 - 2 = 10,
  // and the corner lies half a side, 0.1, before it: 9.9. In y the same sum with half of 3 gives
  // 20.4.
  EXPECT_NEAR(outer.GetAt(0).x, 10 + 0.5 + 1.5 - 2 - 0.1, 1e-12);
  EXPECT_NEAR(outer.GetAt(0).y, 20 + 0.5 + 1.5 - 1.5 - 0.1, 1e-12);
  // Lists of different lengths: a second pedestal without a height; a
  // missing angle counts as 0.
  f.m_arrPosPedestal.Add(CVector(1, 1, 0));
  f.m_arrSizePedestal.Add(CDPoint(0.2, 0.2));
  f.m_arrTypePedestal.Add(new int32_t(1));
  f.m_arrAnglePedestal.RemoveAll();
  // Entry 1 has a position, size and type but no height, so it counts as incomplete and clears the
  // outline left by entry 0.
  f.GetArrPedestal(1, outer, inner);
  EXPECT_EQ(outer.GetSize(), 0);
  CVectorArray directions;
  f.GetArrDirGrout(1, directions);
  EXPECT_EQ(directions.GetSize(), 0);
  f.GetArrDirGrout(0, directions);
  // One direction per corner, in the outline's order: the first corner lies at (-, -), so its way
  // inward is (1, 1).
  ExpectPoints(directions, CVector(), {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}, 0);
}

TEST(FoundationOutline, GroutDirectionsTurnWithTheirPedestal) {
  const auto made = WithPedestals({{CVector(), CDPoint(0.6, 0.6), 1, 1.0, 90},
                                   {CVector(), CDPoint(0.6, 0.6), 2, 1.0, 0},
                                   {CVector(), CDPoint(0.6, 0.6), 0, 1.0, 0}});
  const CQzEttCompFoundation& f = *made;
  CVectorArray d;
  f.GetArrDirGrout(0, d);
  // The unturned directions (1, 1), (1, -1), (-1, -1), (-1, 1), each turned by 90 degrees: (x, y)
  // becomes (-y, x), so (1, 1) gives (-1, 1).
  ExpectPoints(d, CVector(), {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}, 0);
  // The octagon: from each corner of the octagon narrowed by g, to the centre.
  f.GetArrDirGrout(1, d);
  // Half the width after the grout's thickness is taken off once across the whole width, not once
  // per side.
  const double h = (0.6 - f.m_dThickGrout) / 2;
  // Half the width less the corner cut, 1 - 1/√2 of the width, which leaves half a side of the
  // narrowed octagon.
  const double k = h - (0.6 - f.m_dThickGrout) * 0.2928932188134525;
  // Each vector is a corner with its signs reversed: the first corner (-k, -h) gives (k, h). The
  // lengths are kept, not scaled to 1.
  ExpectPoints(d, CVector(), {{k, h}, {-k, h}, {-h, k}, {-h, -k}, {-k, -h}, {k, -h}, {h, -k}, {h, k}}, 0);
  f.GetArrDirGrout(2, d);
  EXPECT_EQ(d.GetSize(), 0) << "a circle has no grout";
}

// Piles

TEST(FoundationPiles, LayoutsByShape) {
  auto octagon = [](int layout) {
    return [layout](CQzEttCompFoundation& f) {
      f.m_nTypeFooting = CQzEttCompFoundation::FOOTING_OCTAGON;
      // A 4 x 4 octagon centred on the base point, with its flat sides 2 from the centre and its
      // corner cuts along |x| + |y| = 3.
      f.m_dLenFootingX1 = f.m_dLenFootingX3 = f.m_dLenFootingY1 = f.m_dLenFootingY3 = 1;
      f.m_dLenFootingX2 = f.m_dLenFootingY2 = 2;
      f.m_dDisBaseX = f.m_dDisBaseY = 2;
      f.m_dSpacePileOct = 1;
      // A pile may stand exactly 0.5 from an edge: layout 0 keeps (1.5, 0.5), which is 2 - 1.5
      // from the flat side, but has no pile at (1.5, 1.5), which would lie on the corner cut.
      f.m_dEdgePileOct = 0.5;
      f.m_nTypePileArrange = layout;
      f.m_dAngle = 90;  // not followed
    };
  };
  auto ring = [](int n, double rho, double step) {
    Offsets out;
    for (int i = 0; i < n; ++i) {
      // Rings start at 90 degrees and run counter-clockwise; the step is given in degrees.
      const double a = M_PI / 2 + i * step * M_PI / 180;
      out.push_back(CDPoint(rho * std::cos(a), rho * std::sin(a)));
    }
    return out;
  };
  auto cap = [](CQzEttCompFoundation& f) {
    f.m_nTypeFooting = CQzEttCompFoundation::FOOTING_PILE_CAP;
    f.m_dLenFootingX1 = f.m_dLenFootingX2 = f.m_dLenFootingX3 = 2;  // 6 x 5
    f.m_dLenFootingY1 = 4;
    f.m_dLenFootingY2 = 1;
    // Half of 6 and half of 5, which puts the real base point straight below BP.
    f.m_dDisBaseX = 3;
    f.m_dDisBaseY = 2.5;
  };
  auto user = [](CQzEttCompFoundation& f) {
    // The default points are dropped first, so that only the two of the case are expected.
    f.m_arrPosPileUser.RemoveAll();
    f.m_arrPosPileUser.Add(CDPoint(1, 0.5));
    f.m_arrPosPileUser.Add(CDPoint(-2, 0));
  };
  // The centre pile comes first, then the ring, as the comparison goes by index.
  Offsets threeRings = {{0, 0}};
  for (const CDPoint& p : ring(12, 1, 30)) threeRings.push_back(p);
  const struct {
    const char* name;
    Change setup;
    // It changes only the origin in plan; the level is that of the pile heads either way.
    bool fromBase;  // offsets from BP instead of R'
    Offsets want;
  } cases[] = {
      {"the default: four piles at R' +- (1, 1)", [](CQzEttCompFoundation&) {}, false,
       {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}},
      {"2.5 per row", [](CQzEttCompFoundation& f) {
         // The row starts at -(2.5 - 1) / 2 * 1 = -0.75 and goes on while the index is below 2.5,
         // so a fraction gives one more pile, at 1.25, and the row is no longer centred.
         f.m_dCountPileX = 2.5;
         f.m_dSpacePileX = 1;
         f.m_dCountPileY = 1;
       },
       false, {{-0.75, 0}, {0.25, 0}, {1.25, 0}}},
      {"counts of 0 or less: one pile", [](CQzEttCompFoundation& f) {
         // One pile is laid in each direction, but the start still uses the raw count with the
         // default spacing of 2: -(0 - 1) / 2 * 2 = 1 in x and -(-3 - 1) / 2 * 2 = 4 in y.
         f.m_dCountPileX = 0;
         f.m_dCountPileY = -3;
       },
       false, {{1, 4}}},
      {"a rectangle follows the angle", [](CQzEttCompFoundation& f) {
         f.m_dCountPileY = 1;
         // The row of two at (-1, 0) and (1, 0) becomes (0, -1) and (0, 1).
         f.m_dAngle = 90;
       },
       false, {{0, -1}, {0, 1}}},
      {"octagon layout 1: the 3 x 3 grid, centre first", octagon(1), false,
       {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {1, 1}, {-1, 1}, {0, -1}, {1, -1}, {-1, -1}}},
      {"octagon layout 0: 12 piles", octagon(0), false,
       {{0.5, 0.5}, {-0.5, 0.5}, {1.5, 0.5}, {-1.5, 0.5}, {0.5, -0.5}, {-0.5, -0.5}, {1.5, -0.5}, {-1.5, -0.5},
        {0.5, 1.5}, {-0.5, 1.5}, {0.5, -1.5}, {-0.5, -1.5}}},
      {"octagon layout 2: one ring of 9", octagon(2), false, ring(9, 0.5, 40)},
      {"octagon layout 3: the centre and a ring of 12", octagon(3), false, threeRings},
      {"octagon layout 4: user points from the base point", [&](CQzEttCompFoundation& f) {
         // The octagon's settings are applied at once, then the user's points are put in.
         octagon(4)(f);
         user(f);
       },
       true, {{1, 0.5}, {-2, 0}}},
      {"octagon with no spacing: none", [&](CQzEttCompFoundation& f) {
         octagon(1)(f);
         f.m_dSpacePileOct = 0;
       },
       false, {}},
      {"octagon rings with no spacing: none", [&](CQzEttCompFoundation& f) {
         octagon(3)(f);
         // A spacing below zero counts as none, just like 0.
         f.m_dSpacePileOct = -1;
       },
       false, {}},
      {"octagon of a tiny spacing: over 10000, none", [&](CQzEttCompFoundation& f) {
         octagon(2)(f);
         f.m_dSpacePileOct = 1e-6;
       },
       false, {}},
      {"a grid of 10^6 piles: none", [](CQzEttCompFoundation& f) { f.m_dCountPileX = 1e6; }, false, {}},
      {"a grid of 10000 piles is laid", [](CQzEttCompFoundation& f) {
         // Exactly 10000 piles are still laid; the limit only drops a layout that goes above it.
         f.m_dCountPileX = 1e4;
         f.m_dCountPileY = 1;
         f.m_dSpacePileX = 0;
       },
       false, Offsets(10000, CDPoint(0, 0))},
      {"the three-pile cap", cap, false, {{-1, -1.5}, {0, 1.5}, {1, -1.5}}},
      {"the cap turned by 90", [&](CQzEttCompFoundation& f) {
         cap(f);
         // Unlike the octagon, the cap follows the plan angle: (-1, -1.5) becomes (1.5, -1).
         f.m_dAngle = 90;
       },
       false, {{1.5, -1}, {-1.5, 0}, {1.5, 1}}},
      {"the cap's layout 4: user points from R'", [&](CQzEttCompFoundation& f) {
         cap(f);
         user(f);
         // Layout 4 selects the user's points for the cap too, in place of its own three piles.
         f.m_nTypePileArrange = 4;
       },
       false, {{1, 0.5}, {-2, 0}}},
      {"a free outline: user points from R'", [&](CQzEttCompFoundation& f) {
         // No layout is set here: a free outline takes its piles from the user's points without
         // it.
         f.m_nTypeFooting = CQzEttCompFoundation::FOOTING_FREE;
         user(f);
       },
       false, {{1, 0.5}, {-2, 0}}},
      {"another shape: none", [](CQzEttCompFoundation& f) { f.m_nTypeFooting = -1; }, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto made = Made(c.setup);
    const CQzEttCompFoundation& f = *made;
    // The pile heads lie at the underside of the footing, one thickness below the real base point:
    // 4.2 - 0.8 = 3.4 by default.
    const CVector head = f.GetBasePointReal() - CVector(0, 0, f.m_dThickFooting);
    CVectorArray piles;
    piles.Add(CVector());
    f.GetPosPile(piles);
    // The large case is recognised by its size and checked by its count and last pile alone.
    if (c.want.size() == 10000) {
      // A spacing of 0: every pile on one spot.
      ASSERT_EQ(piles.GetSize(), 10000);
      EXPECT_NEAR((piles.GetAt(9999) - head).GetLength(), 0, 1e-9);
      continue;
    }
    ExpectPoints(piles, c.fromBase ? kBase : head, c.want, head.z);
  }
}

TEST(FoundationPiles, DistancesToTheOctagonsEdges) {
  const auto made = Made([](CQzEttCompFoundation& g) {
    g.m_nTypeFooting = CQzEttCompFoundation::FOOTING_OCTAGON;
    g.m_dLenFootingX1 = g.m_dLenFootingX3 = g.m_dLenFootingY1 = g.m_dLenFootingY3 = 1;
    g.m_dLenFootingX2 = g.m_dLenFootingY2 = 2;
    g.m_dDisBaseX = g.m_dDisBaseY = 2;
  });
  const CQzEttCompFoundation& f = *made;
  const CVector r = f.GetBasePointReal();
  // A ray from the centre along x meets the flat side at x = 2.
  EXPECT_NEAR(f.GetDisFrCenToSeg(r, CVector(1, 0, 0)), 2.0, 1e-12) << "the flat side";
  // At y = 1.5 the ray meets the cut x + y = 3 at x = 1.5, before it could reach the line of the
  // flat side.
  EXPECT_NEAR(f.GetDisFrCenToSeg(r + CVector(0, 1.5, 0), CVector(1, 0, 0)), 1.5, 1e-12) << "the corner cut";
  // The top side lies at y = 2, so a ray at y = 5 meets nothing, and 0 stands for no hit.
  EXPECT_EQ(f.GetDisFrCenToSeg(r + CVector(0, 5, 0), CVector(1, 0, 0)), 0.0) << "outside: no edge";
  // The distance is taken in plan: the 9 in the first point's z does not add to the 3.
  EXPECT_NEAR(f.GetDistance(CVector(0, 0, 9), CVector(4, 0, 0), CVector(3, -1, 0), CVector(3, 1, 0)), 3.0, 1e-12);
  // The second point is an end, not just a direction: the stretch from 0 to 1 stops short of the
  // segment at x = 3, so the result is 0.
  EXPECT_EQ(f.GetDistance(CVector(0, 0, 0), CVector(1, 0, 0), CVector(3, -1, 0), CVector(3, 1, 0)), 0.0);
  CVectorArray points;
  EXPECT_FALSE(f.IsOverlap(points, CVector()));
  points.Add(CVector(1, 2, 3));
  EXPECT_TRUE(f.IsOverlap(points, CVector(1, 2, 3)));
  // The comparison is exact and takes in z, so points 1e-7 apart count as different.
  EXPECT_FALSE(f.IsOverlap(points, CVector(1, 2, 3.0000001)));
}

}  // namespace
