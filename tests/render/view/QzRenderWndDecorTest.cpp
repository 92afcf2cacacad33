// The view's scene decorations and tessellated polygons, read back through
// OpenGL feedback (model points and colours) and pixels of the back buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/manager/3DViewOption.h"
#include "frame/manager/QzTexture.h"
#include "geometry/VectorArray.h"
#include "tests/render/support/OverlayView.h"

namespace {

using qztest::FedToken;

const double kPi = 3.14159265358979323846;

// The tests here set fields of the view, its record and the model directly, draw once, and then
// compare the resulting feedback tokens or pixels with values worked out by hand. At turns a
// token's vertex into a model point, and Near compares two points within a tolerance.
class Decor : public qztest::OverlayView {
 protected:
  // It returns a reference, so a field set through it changes the model's own record, the one that
  // belongs to the view under test.
  QZ_3DVIEW_OPTION& Record() { return model->m_View[view->m_nViewIndex]; }
  // Every vertex of every line token, as model points.
  static std::vector<CVector> LineEnds(const std::vector<FedToken>& t) {
    // Both ends of a segment are kept and duplicates are not removed. A box corner shared by three
    // edges therefore appears three times, and twelve edges give the 24 points the cube test
    // counts.
    std::vector<CVector> out;
    for (const FedToken& l : Only(t, GL_LINE_TOKEN))
      for (const auto& v : l.v) out.push_back(At(v));
    return out;
  }
  static bool Has(const std::vector<CVector>& points, const CVector& p, double tol = 1e-3) {
    return std::any_of(points.begin(), points.end(), [&](const CVector& q) { return Near(p, q, tol); });
  }
};

TEST_F(Decor, BoundCubeIsTheClipVolumeAlongTheUserAxesAndDashed) {
  view->SetClipVolumn(CVector(-40, -30, -20), CVector(40, 30, 20));
  struct Case {
    double angle;  // of the user x axis about z, degrees
  };
  for (const Case c : {Case{0.0}, Case{45.0}}) {
    SCOPED_TRACE(c.angle);
    const double a = c.angle * kPi / 180;
    const CVector x(std::cos(a), std::sin(a), 0), y(-std::sin(a), std::cos(a), 0), z(0, 0, 1);
    // At angle 0 the user system is off and x and y equal the world axes, so one set of expected
    // corners serves both cases.
    Record().m_bUCS = c.angle != 0.0;
    Record().m_vUCSOrigin = CVector(5, 5, 5);  // directions only: the origin plays no part
    Record().m_vUCSAxisX = x;
    Record().m_vUCSAxisY = y;
    const CVector p(-40, -30, -20), diagonal(80, 60, 40);
    // The edge lengths are the clip diagonal projected on each axis, not the extent of a box
    // turned around the volume. At 0 degrees they are 80 and 60; at 45 degrees they are 140 *
    // 0.7071 = 98.99 and 20 * 0.7071 = 14.14. Fabs keeps a length positive when the diagonal runs
    // against its axis.
    const double lx = std::fabs(diagonal.Dot(x)), ly = std::fabs(diagonal.Dot(y)), lz = 40;
    std::vector<CVector> corners;
    for (const CVector& b : {p + x * lx, p + x * lx + y * ly, p + y * ly, p}) {
      corners.push_back(b);
      corners.push_back(b + z * lz);
    }
    const auto t = Fed([&] { view->DrawBoundCube(); });
    const std::vector<CVector> ends = LineEnds(t);
    EXPECT_EQ(ends.size(), 24u) << "two loops of four and four verticals";
    // The two loops check both directions: no line ends away from a corner, and no corner is left
    // without a line. Either check alone would accept a wrong box.
    for (const CVector& e : ends) EXPECT_TRUE(Has(corners, e, 1e-2)) << e.x << " " << e.y << " " << e.z;
    for (const CVector& k : corners) EXPECT_TRUE(Has(ends, k, 1e-2));
    for (const FedToken& l : t) EXPECT_TRUE(Colour(l.v[0], 0.2, 0.2, 0.2));
  }

  // In pixels: the right edge, the loop's first segment, runs the pattern
  // 0x10FF at factor 3 from its start: 24 on, 12 off, 3 on, 9 off.
  Record().m_bUCS = FALSE;
  // The half units put the edge through pixel centres. The model's middle lies at window (100,
  // 100), so x = 40.5 falls at 140.5, the centre of column 140, and the edge runs from y = 30.5 to
  // 170.5.
  view->SetClipVolumn(CVector(-39.5, -69.5, 0), CVector(40.5, 70.5, 0));
  std::vector<BYTE> rgb;
  GLint pattern = 0, repeat = 0, depthFunc = 0;
  InBracket([&] {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A stipple unlike the cube's own is set first, so the queries after the draw can tell a
    // restored state from one left behind.
    glLineStipple(2, 0xAAAA);
    glDisable(GL_DEPTH_TEST);
    view->DrawBoundCube();
    glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
    glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &repeat);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    rgb = Pixels();
  });
  EXPECT_EQ(pattern, 0xAAAA) << "the caller's stipple is given back";
  EXPECT_EQ(repeat, 2);
  EXPECT_EQ(depthFunc, GL_LESS);
  std::vector<int> runs;
  // The line's colour of 0.2 is about 51 of 255, so 25 is roughly halfway between the line and the
  // black background.
  bool lit = Red(rgb, 140, 31) > 25;
  ASSERT_TRUE(lit) << "the edge starts lit";
  int run = 0;
  // A run is stored when the state changes, so the one still open at the last row is dropped and
  // cannot be mistaken for a short dash. The stipple repeats after 16 bits * 3 = 48 pixels, and
  // the six runs compared below take 84 of the 139 rows scanned.
  for (int yy = 31; yy < 170; ++yy) {
    const bool on = Red(rgb, 140, yy) > 25;
    if (on == lit) {
      ++run;
      continue;
    }
    runs.push_back(run);
    lit = on;
    run = 1;
  }
  ASSERT_GE(runs.size(), 6u);
  EXPECT_NEAR(runs[0], 24, 1) << "the first pixel may fall either side of the edge's start";
  // The first run may be a pixel off because the scan starts next to the edge's end. The later
  // runs lie between two changes of state and must match exactly.
  EXPECT_EQ(std::vector<int>(runs.begin() + 1, runs.begin() + 6), (std::vector<int>{12, 3, 9, 24, 12}));
}

TEST_F(Decor, CentreSymbolIsAnOctahedronOfSixPixelsAndThePivotSymbolIgnoresDepth) {
  view->SetClipVolumn(CVector(-40, -30, -20), CVector(60, 50, 20));
  // The symbol is expected at the middle of the clip volume: (-40 + 60) / 2 = 10 and (-30 + 50) /
  // 2 = 10.
  const CVector centre(10, 10, 0);
  model->SetOption(0, qz::OPTION_CENTRE_SYMBOL);
  EXPECT_TRUE(Fed([&] { view->DrawCenterSymbol(); }).empty()) << "option 27 off, no pivot";
  model->SetOption(1, qz::OPTION_CENTRE_SYMBOL);
  view->m_nViewType = VIEW_PERSPECTIVE;
  EXPECT_TRUE(Fed([&] { view->DrawCenterSymbol(); }).empty()) << "only the parallel view shows it";
  view->m_nViewType = VIEW_PARALLEL;
  for (double pixel : {1.0, 2.5}) {
    SCOPED_TRACE(pixel);
    view->m_dPixelLength = pixel;
    // The size is fixed in pixels, so the radius in model units grows with the pixel length: 6
    // units at 1.0 and 15 at 2.5.
    const double r = 6 * pixel;
    const auto t = Only(Fed([&] { view->DrawCenterSymbol(); }), GL_POLYGON_TOKEN);
    ASSERT_EQ(t.size(), 8u);
    // The eight triangles come as two fans of four, the upper one first. Each token starts with
    // its fan's apex, followed by two points on the rim in the plane of the centre.
    for (size_t k = 0; k < 8; ++k) {
      ASSERT_EQ(t[k].v.size(), 3u);
      const CVector apex = At(t[k].v[0]);
      EXPECT_TRUE(Near(apex, centre + CVector(0, 0, k < 4 ? r : -r), 1e-2));
      for (int i = 1; i < 3; ++i) {
        const CVector rim = At(t[k].v[i]) - centre;
        EXPECT_NEAR(std::hypot(rim.x, rim.y), r, 1e-2);
        EXPECT_NEAR(rim.z, 0.0, 1e-2);
      }
      // Flat faces, red and blue in turn, the lower fan the other way round.
      // Feedback keeps each vertex's colour: the face's is its last one's.
      const bool red = Colour(t[k].v[2], 1, 0, 0);
      EXPECT_TRUE(red || Colour(t[k].v[2], 0, 0, 1));
      // Traced through, faces 0 and 2 of the upper fan and 5 and 7 of the lower one are red, and
      // 1, 3, 4 and 6 are blue.
      EXPECT_EQ(red, (k % 2 == 0) == (k < 4));
    }
  }

  view->m_dPixelLength = 1.0;
  view->m_bPivot = 1;
  // The pivot is stored as an absolute point, while the drawing is relative to the view's centre
  // vector. Adding that vector here makes the symbol appear at (-20, 5, 0) in the tokens.
  view->m_vPivot = model->GetcbCenterVector(view->m_nViewIndex) + CVector(-20, 5, 0);
  const CVector pivot(-20, 5, 0);
  const auto lines = Only(Fed([&] { view->DrawCenterSymbol(); }), GL_LINE_TOKEN);
  int inner = 0, outer = 0, xTicks = 0, yTicks = 0, diagonal = 0;
  for (const FedToken& l : lines) {
    const double d0 = (At(l.v[0]) - pivot).GetLength(), d1 = (At(l.v[1]) - pivot).GetLength();
    // The parts are told apart by colour first, then by the distance of their ends from the pivot:
    // circles at 3 and 30, axis ticks from 30 to 60, diagonal ticks from 30 to 45. An x tick must
    // also keep y at 5, and a y tick must keep x at -20.
    if (Colour(l.v[0], 1, 1, 1)) {
      inner += std::fabs(d0 - 3) < 1e-2 ? 1 : 0;
      outer += std::fabs(d0 - 30) < 1e-2 ? 1 : 0;
    } else if (Colour(l.v[0], 1, 1, 0.36)) {
      xTicks += std::fabs(d0 - 30) < 1e-2 && std::fabs(d1 - 60) < 1e-2 && std::fabs(At(l.v[1]).y - 5) < 1e-2;
    } else if (Colour(l.v[0], 1, 0.6, 0.26)) {
      yTicks += std::fabs(d0 - 30) < 1e-2 && std::fabs(d1 - 60) < 1e-2 && std::fabs(At(l.v[1]).x + 20) < 1e-2;
    } else if (Colour(l.v[0], 1, 0.2, 0.16)) {
      diagonal += std::fabs(d0 - 30) < 1e-2 && std::fabs(d1 - 45) < 1e-2;
    }
  }
  EXPECT_GT(inner, 8);
  EXPECT_GT(outer, 8);
  EXPECT_EQ(xTicks, 2);
  EXPECT_EQ(yTicks, 2);
  EXPECT_EQ(diagonal, 4);

  // A depth buffer that lets nothing pass: the pivot symbol still shows.
  for (int pivotOn : {1, 0}) {
    view->m_bPivot = pivotOn;
    std::vector<BYTE> rgb;
    InBracket([&] {
      glClearColor(0, 0, 0, 1);
      // Clearing to 0.0 fills the buffer with the nearest depth, so no fragment can pass a GL_LESS
      // test. The clear value is then set back to 1.0, which leaves the buffer as it is and
      // affects later clears alone.
      glClearDepth(0.0);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glClearDepth(1.0);
      glEnable(GL_DEPTH_TEST);
      view->DrawCenterSymbol();
      rgb = Pixels();
    });
    int red = 0;
    // The pixels are RGB triples, hence the step of 3. The pivot symbol's colours all have full
    // red, so this one channel is enough to find its lines as well as the red faces of the centre
    // symbol.
    for (size_t i = 0; i < rgb.size(); i += 3) red += rgb[i] > 128 ? 1 : 0;
    if (pivotOn != 0) {
      EXPECT_GT(red, 50);
    } else {
      EXPECT_EQ(red, 0) << "the centre symbol keeps the depth test";
    }
  }
}

TEST_F(Decor, CoordinateAxesAtTheWindowPointOrTheUserOriginAndTheNameInAPlanRecord) {
  // The axis letters and the record's name are drawn from the model's font lists. With a base of 0
  // no glyphs would come out, and the bitmap counts below would fail for that reason.
  ASSERT_GT(model->m_nFontBase, 0);
  // A 3D record: world axes at the model point under window (50, 50).
  Record().m_nDepthState = 2;
  const CVector o(-50, -50, 0);
  // Draws once and checks the whole symbol: from origin, a line of 30 along each direction in red,
  // green and blue, three black letters, and one grey point at the origin. The lines are searched
  // for, so their order in the feedback does not matter.
  auto axes = [&](const CVector& origin, const CVector (&d)[3]) {
    const auto t = Fed([&] { view->DrawCoordinate(); });
    const auto lines = Only(t, GL_LINE_TOKEN);
    const double rgb[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      const bool found = std::any_of(lines.begin(), lines.end(), [&](const FedToken& l) {
        return Near(At(l.v[0]), origin, 1e-2) && Near(At(l.v[1]), origin + d[k] * 30, 1e-2) &&
               Colour(l.v[0], rgb[k][0], rgb[k][1], rgb[k][2]);
      });
      EXPECT_TRUE(found);
    }
    const auto bitmaps = Only(t, GL_BITMAP_TOKEN);
    EXPECT_EQ(bitmaps.size(), 3u) << "one letter at each tip";
    for (const FedToken& b : bitmaps) EXPECT_TRUE(Colour(b.v[0], 0, 0, 0));
    const auto points = Only(t, GL_POINT_TOKEN);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(Near(At(points[0].v[0]), origin, 1e-2));
    EXPECT_TRUE(Colour(points[0].v[0], 0.5, 0.5, 0.5));
  };
  const CVector world[3] = {CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1)};
  axes(o, world);
  EXPECT_TRUE(Fed([&] {
                // The view type changes just around the call, so the checks that follow run in the
                // parallel view again.
                view->m_nViewType = VIEW_PERSPECTIVE;
                view->DrawCoordinate();
                view->m_nViewType = VIEW_PARALLEL;
              }).empty());

  // With a user system: its axes at its origin.
  Record().m_bUCS = TRUE;
  Record().m_vUCSOrigin = model->GetcbCenterVector(view->m_nViewIndex) + CVector(10, 20, 5);
  // The root of one half keeps both axes at unit length, so their tips still lie 30 from the
  // origin. The record is given no z axis here; the expected one is X cross Y, (0, 0, 1).
  const double h = std::sqrt(0.5);
  Record().m_vUCSAxisX = CVector(h, h, 0);
  Record().m_vUCSAxisY = CVector(-h, h, 0);
  const CVector user[3] = {CVector(h, h, 0), CVector(-h, h, 0), CVector(0, 0, 1)};
  axes(CVector(10, 20, 5), user);

  // A plan record: the icon at the origin and the record's name in magenta
  // at the window point (120, 50).
  Record().m_bUCS = FALSE;
  Record().m_nDepthState = 0;
  Record().m_sName = "Plan 1";
  const auto t = Fed([&] { view->DrawCoordinate(); });
  const auto loops = Only(t, GL_LINE_TOKEN);
  EXPECT_EQ(loops.size(), 2u + 16u + 5u) << "cross, two outlines, the strokes of X and Y";
  const auto bitmaps = Only(t, GL_BITMAP_TOKEN);
  ASSERT_EQ(bitmaps.size(), 6u) << "a glyph per character";
  // This compares the raw window coordinates of the token, not a model point, because the name has
  // a fixed place in the window. The glyph count above includes the space in "Plan 1".
  EXPECT_TRUE(Near(bitmaps[0].v[0].p, CVector(120, 50, 0.5), 1e-3));
  EXPECT_TRUE(Colour(bitmaps[0].v[0], 1, 0, 1));
}

TEST_F(Decor, UcsIconOutlinesFollowTheRecord) {
  const CVector pos(5, -5, 0);
  const CVector X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  struct Case {
    int kind, type;
    CVector a, b;
  };
  // The depth state and mode choose the plane of the icon: state 0 gives X and Y, state 1 gives X
  // and Z or, with mode 1, Y and Z. State 2 has no axes, so each line shrinks to the point pos.
  for (const Case& c : {Case{0, 0, X, Y}, Case{1, 0, X, Z}, Case{1, 1, Y, Z}, Case{2, 0, CVector(), CVector()}}) {
    SCOPED_TRACE(c.kind * 10 + c.type);
    Record().m_nDepthState = c.kind;
    Record().m_nDepthMode = c.type;
    const auto lines = Only(Fed([&] { view->DrawUCSIcon(pos); }), GL_LINE_TOKEN);
    const double S = 60, L = 40, e = 5;
    // The outline is an arrow along d with its width along w. With S = 60 and L = 40, the shaft
    // runs from -10 to 30 at a half width of 10, the head is 15 wide to each side at 30, and the
    // tip is at 50.
    auto outline = [&](const CVector& d, const CVector& w) {
      return std::vector<CVector>{pos - d * (L / 4),         pos - w * (L / 4) - d * (L / 4),
                                  pos - w * (L / 4) + d * (3 * L / 4), pos - w * (3 * L / 8) + d * (3 * L / 4),
                                  pos + d * (S - L / 4),     pos + w * (3 * L / 8) + d * (3 * L / 4),
                                  pos + w * (L / 4) + d * (3 * L / 4), pos + w * (L / 4) - d * (L / 4)};
    };
    if (c.kind == 2) {
      for (const FedToken& l : lines) EXPECT_TRUE(Near(At(l.v[0]), pos) && Near(At(l.v[1]), pos));
      continue;
    }
    // Two lines of the cross and two outlines of eight make 18; what follows from index 18 on
    // belongs to the letters.
    ASSERT_GE(lines.size(), 18u);
    EXPECT_TRUE(Near(At(lines[0].v[0]), pos - c.a * e) && Near(At(lines[0].v[1]), pos + c.a * e));
    EXPECT_TRUE(Near(At(lines[1].v[0]), pos - c.b * e) && Near(At(lines[1].v[1]), pos + c.b * e));
    const std::vector<CVector> first = outline(c.b, c.a), second = outline(c.a, c.b);
    for (size_t i = 0; i < 8; ++i) {
      EXPECT_TRUE(Near(At(lines[2 + i].v[0]), first[i], 1e-2)) << "B's outline, point " << i;
      EXPECT_TRUE(Near(At(lines[10 + i].v[0]), second[i], 1e-2)) << "A's outline, point " << i;
    }
    // The letters lie between 5e and 7e along their own axes.
    for (size_t i = 18; i < lines.size(); ++i) {
      for (const auto& v : lines[i].v) {
        const CVector p = At(v) - pos;
        // A letter belongs to one of the two axes, and the larger projection picks that axis. With
        // e = 5, its strokes must lie between 25 and 35 from pos.
        const double along = std::max(p.Dot(c.a), p.Dot(c.b));
        EXPECT_GE(along, 5 * e - 1e-2);
        EXPECT_LE(along, 7 * e + 1e-2);
      }
      EXPECT_TRUE(Colour(lines[i].v[0], 0, 0, 0));
    }
  }
}

TEST_F(Decor, WaterLightsSkyAndArrows) {
  view->SetClipVolumn(CVector(-40, -30, -20), CVector(40, 30, 20));
  // Water: the clip volume's x-y extent at z = 0, blue at half alpha.
  const auto water = Only(Fed([&] { view->DrawWater(); }), GL_POLYGON_TOKEN);
  double area = 0;
  for (const FedToken& p : water) {
    // The signed areas are added, so a total of +4800 shows anticlockwise winding seen from +z as
    // well as the right extent.
    area += SignedAreaXY(p);
    for (const auto& v : p.v) {
      const CVector q = At(v);
      EXPECT_TRUE(std::fabs(std::fabs(q.x) - 40) < 1e-2 && std::fabs(std::fabs(q.y) - 30) < 1e-2 &&
                  std::fabs(q.z) < 1e-2);
      EXPECT_NEAR(v.rgba[2], 0.8, 4e-3);
      EXPECT_NEAR(v.rgba[3], 0.5, 4e-3);
    }
  }
  EXPECT_NEAR(area, 80 * 60, 1e-1);

  // Lights: red spheres of 10 px at the centre plus 0.6 of the diagonal
  // along each light direction.
  view->m_dPixelLength = 0.5;
  view->m_vLight[0] = CVector(0, 0, 2);
  view->m_vLight[1] = CVector(3, 4, 0);
  view->SetClipVolumn(CVector(-10, -10, -10), CVector(10, 10, 10));
  // The cube of side 20 has a diagonal of sqrt(1200) = 34.64, so d is 20.78. The light vectors
  // have lengths 2 and 5 and count by direction alone: (3, 4, 0) becomes (0.6, 0.8, 0). Ten pixels
  // at 0.5 per pixel make the radius of 5 tested below.
  const double d = 0.6 * std::sqrt(1200.0);
  const CVector centres[2] = {CVector(0, 0, d), CVector(0.6 * d, 0.8 * d, 0)};
  int near[2] = {0, 0};
  for (const FedToken& p : Only(Fed([&] { view->DrawLightPos(); }), GL_POLYGON_TOKEN)) {
    for (const auto& v : p.v) {
      EXPECT_TRUE(Colour(v, 1, 0, 0));
      for (int k = 0; k < 2; ++k) near[k] += (At(v) - centres[k]).GetLength() < 5 + 1e-2 ? 1 : 0;
    }
  }
  EXPECT_GT(near[0], 0);
  EXPECT_GT(near[1], 0);

  // The sky dome only with a texture named "SKY".
  EXPECT_TRUE(Fed([&] { view->DrawSky(); }).empty());
  auto* sky = new CQzTexture;
  ASSERT_EQ(sky->Alloc(4, 4, 24), 1);
  sky->SetSymbol("SKY");
  const INT_PTR index = model->m_arrTexture.Add(sky);
  // The map holds the texture's index in the array, cast to a pointer, not the texture's address.
  // Both entries are needed for the name to lead to the texture.
  model->m_mapTexture.SetAt("SKY", reinterpret_cast<void*>(index));
  // Both start values differ from the expected ones, so a query that was not reached cannot pass
  // by chance.
  GLint minFilter = 0;
  GLboolean texturing = GL_TRUE;
  const auto dome = Fed([&] {
    glScaled(0.02, 0.02, 0.02);  // the dome's radius inside the camera's depth
    view->DrawSky();
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    texturing = glIsEnabled(GL_TEXTURE_2D);
  }, 1 << 22);
  EXPECT_GT(Only(dome, GL_POLYGON_TOKEN).size(), 100u);
  EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_NEAREST);
  EXPECT_EQ(texturing, GL_FALSE);

  // An arrow of length 2: 60 px, the head's base at 0.6 of it, radius 0.11.
  view->m_dPixelLength = 1.0;
  CVector origin(1, 2, 3);
  GLfloat width = 0;
  const auto arrow = Fed([&] {
    view->DrawArrow(&origin, CVector(0, 1, 0), 2.0, 0.0);
    glGetFloatv(GL_LINE_WIDTH, &width);
  });
  EXPECT_EQ(width, 1.0f) << "the line width is given back";
  const auto shaft = Only(arrow, GL_LINE_TOKEN);
  ASSERT_EQ(shaft.size(), 1u);
  EXPECT_TRUE(Near(At(shaft[0].v[0]), origin, 1e-2) && Near(At(shaft[0].v[1]), origin + CVector(0, 60, 0), 1e-2));
  const auto head = Only(arrow, GL_POLYGON_TOKEN);
  EXPECT_EQ(head.size(), 8u);
  for (const FedToken& p : head) {
    EXPECT_TRUE(Near(At(p.v[0]), origin + CVector(0, 60, 0), 1e-2));
    for (int i = 1; i < 3; ++i) {
      const CVector r = At(p.v[i]) - origin;
      // The arrow is 60 long, so the head's base lies at 60 * 0.6 = 36 along y and its rim at 60 *
      // 0.11 = 6.6 from the axis.
      EXPECT_NEAR(r.y, 36, 1e-2);
      EXPECT_NEAR(std::hypot(r.x, r.z), 6.6, 0.03);
    }
  }
  const auto alone = Fed([&] { view->DrawArrowHead(origin, CVector(0, 1, 0), 2.0); });
  EXPECT_TRUE(Only(alone, GL_LINE_TOKEN).empty());
  EXPECT_EQ(Only(alone, GL_POLYGON_TOKEN).size(), 8u);
}

// Tessellated polygons.

CVectorArray Outline(std::initializer_list<CVector> points) {
  CVectorArray a;
  for (const CVector& p : points) a.Add(p);
  return a;
}

// The points run anticlockwise from (r, 0, z). The first is not repeated at the end, so the code
// that draws the outline has to close it.
CVectorArray Circle(int n, double r, double z = 0) {
  CVectorArray a;
  for (int i = 0; i < n; ++i) a.Add(CVector(r * std::cos(2 * kPi * i / n), r * std::sin(2 * kPi * i / n), z));
  return a;
}

class Tess : public qztest::OverlayView {
 protected:
  std::vector<FedToken> Polygons(const std::function<void()>& draw) {
    return Only(Fed(draw, 1 << 21), GL_POLYGON_TOKEN);
  }
  static double Sum(const std::vector<FedToken>& t, double (*f)(const FedToken&)) {
    double s = 0;
    for (const FedToken& p : t) s += f(p);
    return s;
  }
};

TEST_F(Tess, AConcaveFaceFacesAwayFromItsNormalAndASquarePrismIsABox) {
  // An L of three unit squares, anticlockwise seen from +z.
  CVectorArray l = Outline({{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {10, 10, 0}, {10, 20, 0}, {0, 20, 0}});
  const auto face = Polygons([&] { view->Entity_Tess(l, 0.0); });
  ASSERT_FALSE(face.empty());
  for (const FedToken& p : face) EXPECT_LT(SignedAreaXY(p), 0.0) << "clockwise seen from +z";
  // Area3D adds up without regard to winding, so an overlap would raise the sum and a gap would
  // lower it. The L is 20 * 10 + 10 * 10 = 300.
  EXPECT_NEAR(Sum(face, &Area3D), 300.0, 1e-2) << "nothing outside the L, nothing twice";

  CVectorArray square = Outline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
  const auto box = Polygons([&] { view->Entity_Tess(square, 20.0); });
  EXPECT_NEAR(Sum(box, &Area3D), 2 * 100 + 4 * 200, 1e-1) << "six faces";
  double lo = 1e9, hi = -1e9;
  for (const FedToken& p : box)
    for (const auto& v : p.v) lo = std::min(lo, At(v).z), hi = std::max(hi, At(v).z);
  EXPECT_NEAR(lo, 0.0, 1e-2);
  EXPECT_NEAR(hi, 20.0, 1e-2);
}

TEST_F(Tess, AFaceWithAHoleLeavesTheHoleOpen) {
  CVectorArray outer = Outline({{-40, -40, 0}, {40, -40, 0}, {40, 40, 0}, {-40, 40, 0}});
  // Both outlines run the same way round, so the hole has to open without the caller reversing the
  // inner one.
  CVectorArray inner = Outline({{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}});
  const auto face = Polygons([&] { view->Entity_Tess_FaceAndHole(outer, inner); });
  EXPECT_NEAR(Sum(face, &Area3D), 6400.0 - 400.0, 1e-1);
  for (const FedToken& p : face) {
    // The centre (0, 0) lies inside no triangle.
    int side = 0;
    for (size_t i = 0; i < 3; ++i) {
      const CVector a = At(p.v[i]), b = At(p.v[(i + 1) % 3]);
      // Each edge adds 1 or -1 for the side on which the origin lies. A sum of 3 or -3 means the
      // same side of all three edges, so inside the triangle; otherwise the sum is 1 or -1.
      side += (b.x - a.x) * (0 - a.y) - (b.y - a.y) * (0 - a.x) > 0 ? 1 : -1;
    }
    EXPECT_NE(std::abs(side), 3);
  }
}

TEST_F(Tess, QuadBoxesAndSolidsBetweenOutlines) {
  // Lit from (1, 0, 1): a face's grey tells its normal.
  auto lit = [&](const std::function<void()>& draw) {
    return Polygons([&] {
      glEnable(GL_LIGHTING);
      glEnable(GL_LIGHT0);
      glDisable(GL_LIGHT1);
      glDisable(GL_COLOR_MATERIAL);
      glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
      const GLfloat dir[4] = {1, 0, 1, 0}, white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
      glLightfv(GL_LIGHT0, GL_POSITION, dir);
      glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
      glLightfv(GL_LIGHT0, GL_AMBIENT, black);
      glLightfv(GL_LIGHT0, GL_SPECULAR, black);
      glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
      glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
      glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
      glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
      glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
      draw();
      glDisable(GL_LIGHTING);
    });
  };
  CVectorArray rect = Outline({{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {0, 10, 0}});
  for (int flip : {0, 1}) {
    SCOPED_TRACE(flip);
    const auto box = lit([&] { view->Entity_Quad(rect, 5.0, 0.0, flip, 1); });
    EXPECT_NEAR(Sum(box, &Area3D), 2 * 200 + 2 * 100 + 2 * 50, 1e-1) << "a straight box";
    for (const FedToken& p : box) {
      double x = 0, z = 0;
      // The mean of the vertices names the face: it reaches x = 20 or z = 5 when all of them lie
      // on that plane. The two y sides match no branch, and their grey is not checked.
      for (const auto& v : p.v) x += At(v).x / p.v.size(), z += At(v).z / p.v.size();
      const double grey = p.v[0].rgba[0];
      if (std::fabs(x - 20) < 1e-2) {
        EXPECT_NEAR(grey, flip != 0 ? 0.0 : std::sqrt(0.5), 4e-3) << "the +x side";
      } else if (std::fabs(x) < 1e-2) {
        EXPECT_NEAR(grey, flip != 0 ? std::sqrt(0.5) : 0.0, 4e-3) << "the -x side";
      } else if (std::fabs(z - 5) < 1e-2) {
        EXPECT_NEAR(grey, std::sqrt(0.5), 4e-3) << "the top keeps its normal";
      } else if (std::fabs(z) < 1e-2) {
        EXPECT_NEAR(grey, 0.0, 4e-3) << "the bottom faces down";
      }
    }
  }
  // A positive inset makes the top smaller on every side.
  const auto tapered = Polygons([&] { view->Entity_Quad(rect, 5.0, 2.0, 0, 1); });
  double topArea = 0;
  for (const FedToken& p : tapered) {
    bool top = true;
    for (const auto& v : p.v) top = top && std::fabs(At(v).z - 5) < 1e-2;
    if (top) topArea += Area3D(p);
  }
  // An inset of 2 on each side leaves (20 - 4) * (10 - 4) = 96. The sloping sides also touch z =
  // 0, so the loop above does not count them.
  EXPECT_NEAR(topArea, 16 * 6, 1e-1);
  CVectorArray three = Outline({{0, 0, 0}, {20, 0, 0}, {20, 10, 0}});
  EXPECT_TRUE(Polygons([&] { view->Entity_Quad(three, 5.0, 0.0, 0, 1); }).empty()) << "fewer than four points";

  // Between two outlines, every point taken from the origin.
  CVectorArray bottom = Outline({{30, 30, 0}, {40, 30, 0}, {40, 40, 0}, {30, 40, 0}});
  CVectorArray top = Outline({{30, 30, 10}, {40, 30, 10}, {40, 40, 10}, {30, 40, 10}});
  // The third argument is subtracted from the points of both outlines, so the solid is expected
  // between 0 and 10 in x and y, with a corner at (0, 0, 0).
  const auto solid = Polygons([&] { view->Entity_Tess_Change(bottom, top, CVector(30, 30, 0)); });
  EXPECT_NEAR(Sum(solid, &Area3D), 6 * 100, 1e-1);
  bool origin = false;
  for (const FedToken& p : solid)
    for (const auto& v : p.v) {
      origin = origin || Near(At(v), CVector());
      EXPECT_TRUE(At(v).x > -1e-2 && At(v).x < 10 + 1e-2 && At(v).y > -1e-2 && At(v).y < 10 + 1e-2);
    }
  EXPECT_TRUE(origin);
  CVectorArray shorter = Outline({{30, 30, 10}, {40, 30, 10}, {40, 40, 10}});
  EXPECT_TRUE(Polygons([&] { view->Entity_Tess_Change(bottom, shorter, CVector()); }).empty());
}

TEST_F(Tess, OutlinesOfAThousandPointsDrawWhole) {
  CVectorArray big = Circle(1000, 80);
  CVectorArray hole = Circle(1000, 40);
  CVectorArray top = Circle(1000, 80, 10);
  // This is the area of the polygon with 1000 corners, about 0.13 less than the full circle, which
  // matters at a tolerance of 0.1. The hole has half the radius and so a quarter of the area.
  const double disc = 0.5 * 1000 * 80 * 80 * std::sin(2 * kPi / 1000);
  const double ring = disc * (1 - 0.25);
  EXPECT_NEAR(Sum(Polygons([&] { view->Entity_Tess(big, 0.0); }), &Area3D), disc, 1e-1);
  EXPECT_NEAR(Sum(Polygons([&] { view->Entity_Tess_FaceAndHole(big, hole); }), &Area3D), ring, 1e-1);
  double caps = 0;
  for (const FedToken& p : Polygons([&] { view->Entity_Tess_Change(big, top, CVector()); })) {
    // A cap triangle has one z throughout, while a wall triangle joins z = 0 and z = 10 and is
    // left out of the sum.
    bool flat = true;
    for (const auto& v : p.v) flat = flat && std::fabs(At(v).z - At(p.v[0]).z) < 1e-2;
    if (flat) caps += Area3D(p);
  }
  EXPECT_NEAR(caps, 2 * disc, 1e-1);
}

}  // namespace
