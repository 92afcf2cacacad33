// CQzRenderWnd's scene decorations: the water plane, the sky dome, the
// light markers, the dotted box of the clip volume, the rotation-centre
// symbols, the coordinate axes and the user-coordinate icon, and the arrows
// and spheres the overlays use. Sizes given in pixels become model lengths
// through the model length per pixel.
#include <cmath>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/3DViewOption.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzTexture.h"
#include "platform/gl/OpenGL.h"
#include "render/view/QzRenderWnd.h"

namespace {

// Radians per degree, so 90.0 * k * kDegree with k = 1 gives pi / 2, as cos and sin take it.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

void Colour(double r, double g, double b) { glColor3d(r, g, b); }

// Emits two vertices and nothing else, so it must stand between glBegin(GL_LINES) and glEnd.
// Several calls may share one such block.
void Line(const CVector& a, const CVector& b) {
  CQzRenderWnd::glVertex3d(a);
  CQzRenderWnd::glVertex3d(b);
}

// Three axes of a frame.
struct Axes {
  CVector x, y, z;
};

// The letters of the UCS icon in a unit box: x across, y up.
struct Stroke {
  // One stroke from (x0, y0) to (x1, y1). DrawUCSIcon multiplies these by 2 * e, so a coordinate
  // of 0.5 falls on the middle of the letter's box.
  double x0, y0, x1, y1;
};
// The lengths of these three tables, 2, 3 and 3 strokes, are repeated as countA and countB in
// DrawUCSIcon. A stroke added or removed here must be counted there too.
const Stroke kLetterX[] = {{0, 0, 1, 1}, {0, 1, 1, 0}};
const Stroke kLetterY[] = {{0, 1, 0.5, 0.5}, {1, 1, 0.5, 0.5}, {0.5, 0.5, 0.5, 0}};
const Stroke kLetterZ[] = {{0, 1, 1, 1}, {1, 1, 0, 0}, {0, 0, 1, 0}};

}  // namespace

// Spans the plan extent of the clip volume at z = 0 of the matrices in force. Render calls it
// after popping the move translation, so the plane does not follow a moved centre. Lighting is on
// afterwards, whatever it was before.
void CQzRenderWnd::DrawWater() {
  const CVector& lo = m_cubeClip.m_vMin;
  const CVector& hi = m_cubeClip.m_vMax;
  glDisable(GL_LIGHTING);
  glColor4d(0.0, 0.0, 0.8, 0.5);
  glBegin(GL_QUADS);
  glVertex3d(lo.x, lo.y, 0.0);
  glVertex3d(hi.x, lo.y, 0.0);
  glVertex3d(hi.x, hi.y, 0.0);
  glVertex3d(lo.x, hi.y, 0.0);
  glEnd();
  glEnable(GL_LIGHTING);
}

void CQzRenderWnd::DrawSky() {
  if (m_pManage == nullptr) return;
  void* index = nullptr;
  if (!m_pManage->m_mapTexture.Lookup("SKY", index)) return;
  // The map's value is not an address: it carries the texture's index in m_arrTexture, widened to
  // a pointer. It is turned back into a number and checked against the array before use.
  const INT_PTR i = reinterpret_cast<INT_PTR>(index);
  if (i < 0 || i >= m_pManage->m_arrTexture.GetSize()) return;
  const auto* sky = static_cast<CQzTexture*>(m_pManage->m_arrTexture[i]);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // This filter reads the smaller mipmap levels, so the texture needs the complete set that
  // gluBuild2DMipmaps makes below. With level 0 alone OpenGL would treat it as incomplete and draw
  // without it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  // Rows are read as starting on multiples of 4 bytes: a row of 5 RGB pixels has 15 bytes and is
  // taken as 16. Pixel data packed without this padding would come out sheared.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  // A texture without pixels has nothing to upload.
  if (sky->GetData() != nullptr && sky->GetWidth() > 0 && sky->GetHeight() > 0) {
    // Runs on each call and fills whichever 2D texture is bound at the time, since none is bound
    // here.
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, static_cast<GLint>(sky->GetWidth()), static_cast<GLint>(sky->GetHeight()),
                      GL_RGB, GL_UNSIGNED_BYTE, sky->GetData());
  }
  m_SkyDome.Render(0.0f, 0.0f, 0.0f);
  glDisable(GL_TEXTURE_2D);
}

void CQzRenderWnd::DrawLightPos() {
  const CVector centre = (m_cubeClip.m_vMin + m_cubeClip.m_vMax) * 0.5;
  // A corner of the box is 0.5 diagonals from its centre, so 0.6 puts the markers just outside. A
  // box of 30 by 40 by 0 has the diagonal 50: its corners are 25 away, the markers 30.
  const double d = 0.6 * (m_cubeClip.m_vMax - m_cubeClip.m_vMin).GetLength();
  glDisable(GL_LIGHTING);
  for (const CVector& light : m_vLight) {
    // m_vLight is used for its direction alone; Unit drops its length. The radius stays 10 pixels
    // at whatever zoom.
    Entity_Sphere(centre + light.Unit() * d, 10.0 * m_dPixelLength, CVector(1.0, 0.0, 0.0), 1.0, 0);
  }
  glEnable(GL_LIGHTING);
}

void CQzRenderWnd::DrawBoundCube() {
  const Axes a{ChangeUCSApplyPosition(CVector(1, 0, 0), 1, 0), ChangeUCSApplyPosition(CVector(0, 1, 0), 1, 0),
               ChangeUCSApplyPosition(CVector(0, 0, 1), 1, 0)};
  // These two groups bring back the enables, the line width and the stipple at glPopAttrib. The
  // depth function belongs to neither, which is why it is set to GL_LESS by hand at the end.
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glDisable(GL_LINE_SMOOTH);
  glLineWidth(1.0f);
  glDepthFunc(GL_LEQUAL);
  GLint pattern = 0xFFFF, repeat = 1;
  glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
  glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &repeat);
  glEnable(GL_LINE_STIPPLE);
  // The bits are used from the lowest up, each for 3 pixels: 0x10FF gives 24 pixels drawn, 12
  // blank, 3 drawn and 9 blank, then repeats after 48.
  glLineStipple(3, 0x10FF);

  // The diagonal projected on each axis.
  const CVector p = m_cubeClip.m_vMin;
  const CVector diagonal = m_cubeClip.m_vMax - p;
  // A turned axis can run against the diagonal and make the product negative; the absolute value
  // keeps it usable as an edge length.
  const double lx = std::fabs(diagonal.Dot(a.x));
  const double ly = std::fabs(diagonal.Dot(a.y));
  const double lz = std::fabs(diagonal.Dot(a.z));
  // The corners go round the rectangle, so a line loop through them has no crossing diagonal. The
  // same array then gives the feet of the four upright edges.
  const CVector bottom[4] = {p + a.x * lx, p + a.x * lx + a.y * ly, p + a.y * ly, p};
  Colour(0.2, 0.2, 0.2);
  for (int level = 0; level < 2; ++level) {
    glBegin(GL_LINE_LOOP);
    // Level 0 adds nothing and draws the bottom rectangle, level 1 adds lz along a.z and draws the
    // top one.
    for (const CVector& c : bottom) glVertex3d(c + a.z * (lz * level));
    glEnd();
  }
  glBegin(GL_LINES);
  for (const CVector& c : bottom) Line(c, c + a.z * lz);
  glEnd();

  glLineStipple(repeat, static_cast<GLushort>(pattern));
  glPopAttrib();
  glDepthFunc(GL_LESS);
}

void CQzRenderWnd::DrawCenterSymbol() {
  // The clip volume's centre is marked on request and outside perspective views. A pivot being set
  // overrides both conditions and takes the symbol's place.
  const bool centre = m_nViewType != VIEW_PERSPECTIVE && m_pManage != nullptr &&
                      m_pManage->IsOption(qz::OPTION_CENTRE_SYMBOL);
  if (m_bPivot == 0 && !centre) return;
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glDisable(GL_LINE_SMOOTH);
  glLineWidth(1.0f);
  if (m_bPivot != 0) {
    // The pivot must show even when it lies inside or behind solids. glPopAttrib brings the depth
    // test back, as it is part of GL_ENABLE_BIT.
    glDisable(GL_DEPTH_TEST);
    const CVector model = m_pManage != nullptr ? m_pManage->GetcbCenterVector(m_nViewIndex) : CVector();
    // The pivot is held in model coordinates, so the view's centre is subtracted, as
    // RenderRotateAndTrans does. The clip volume in the other branch is used without that step.
    DrawSymbol(m_vPivot - model, 2);
  } else {
    DrawSymbol((m_cubeClip.m_vMin + m_cubeClip.m_vMax) * 0.5, 0);
  }
  glPopAttrib();
}

// Kind 0 is a small double pyramid, kind 1 a pin with its point on the position, kind 2 two rings
// with rays; another kind draws nothing. The caller sets lighting and depth test beforehand.
void CQzRenderWnd::DrawSymbol(CVector position, long kind) {
  const double s = 30.0 * m_dPixelLength;
  const CVector z(0.0, 0.0, 1.0);
  if (kind == 0) {
    const double r = 6.0 * m_dPixelLength;
    glShadeModel(GL_FLAT);
    for (int fan = 0; fan < 2; ++fan) {
      // With flat shading a fan's face takes the colour of its last vertex.
      glBegin(GL_TRIANGLE_FAN);
      glVertex3d(position + z * (fan == 0 ? r : -r));
      // Five rim points for four faces: k = 4 stands at 360 degrees and repeats k = 0 to close the
      // fan.
      for (int k = 0; k <= 4; ++k) {
        // The face ending at vertex k takes that vertex's colour: the upper fan runs red, blue,
        // red, blue for k = 1 to 4. Adding fan shifts the lower one by a step, so faces meeting at
        // the rim differ.
        const bool red = ((k + fan) % 2) == 1;
        Colour(red ? 1.0 : 0.0, 0.0, red ? 0.0 : 1.0);
        glVertex3d(position + CVector(std::cos(90.0 * k * kDegree), std::sin(90.0 * k * kDegree), 0.0) * r);
      }
      glEnd();
    }
    // The shade model is not among the attributes DrawCenterSymbol saves, so it has to be set back
    // here.
    glShadeModel(GL_SMOOTH);
  } else if (kind == 1) {
    Colour(1.0, 0.6, 0.6);
    glBegin(GL_LINES);
    Line(position + z * s, position);
    glEnd();
    glBegin(GL_TRIANGLE_FAN);
    glVertex3d(position);
    for (int k = 0; k <= 8; ++k) {
      const double a = 45.0 * k * kDegree;
      // The rim lies above the fan's apex, so the cone points down at the position. With s at 30
      // pixels it is 13.5 high and 3.3 in radius.
      glVertex3d(position + z * (0.45 * s) + CVector(std::cos(a), std::sin(a), 0.0) * (0.11 * s));
    }
    glEnd();
  } else if (kind == 2) {
    glPushAttrib(GL_LINE_BIT);
    glLineWidth(2.0f);
    Colour(1.0, 1.0, 1.0);
    // The rings need the manager's DrawArc, with radii of 3 and 30 pixels. Without a manager they
    // are left out and the rays are still drawn.
    if (m_pManage != nullptr) {
      m_pManage->DrawArc(position, 0.1 * s, 0.0, 360.0);
      m_pManage->DrawArc(position, s, 0.0, 360.0);
    }
    const CVector x(1.0, 0.0, 0.0), y(0.0, 1.0, 0.0);
    glBegin(GL_LINES);
    Colour(1.0, 1.0, 0.36);
    // Rays start on the outer ring, at 30 pixels: those along x and y reach 60, the diagonal ones
    // below reach 45.
    for (const CVector& d : {x, -x}) Line(position + d * s, position + d * (2.0 * s));
    Colour(1.0, 0.6, 0.26);
    for (const CVector& d : {y, -y}) Line(position + d * s, position + d * (2.0 * s));
    Colour(1.0, 0.2, 0.16);
    // Gives the diagonal directions unit length, so that their rays start on the ring like the
    // others.
    const double h = 1.0 / std::sqrt(2.0);
    for (const CVector& d : {CVector(h, h, 0), CVector(-h, h, 0), CVector(-h, -h, 0), CVector(h, -h, 0)})
      Line(position + d * s, position + d * (1.5 * s));
    glEnd();
    glPopAttrib();
  }
}

void CQzRenderWnd::DrawCoordinate() {
  QZ_3DVIEW_OPTION* record = GetCurViewOption();
  if (m_nViewType == VIEW_PERSPECTIVE || record == nullptr) return;
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  GLint viewport[4];
  GLdouble model[16], projection[16];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  // Takes a window position in pixels from the lower left corner to the point that projects there,
  // halfway through the depth range. It uses the matrices read above, so results hold while those
  // stay in force.
  auto unproject = [&](double wx, double wy) {
    CVector p;
    gluUnProject(wx, wy, 0.5, model, projection, viewport, &p.x, &p.y, &p.z);
    return p;
  };
  // Decides between the flat icon with the view's name and the three coloured arrows with a grey
  // origin point.
  const bool plain = record->m_nDepthState != 2;
  CVector origin;
  Axes axes{CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1)};
  if (record->m_bUCS) {
    origin = record->m_vUCSOrigin - m_pManage->GetcbCenterVector(m_nViewIndex);
    axes = Axes{ChangeUCSApplyPosition(CVector(1, 0, 0), 1, 0), ChangeUCSApplyPosition(CVector(0, 1, 0), 1, 0),
                ChangeUCSApplyPosition(CVector(0, 0, 1), 1, 0)};
  } else {
    // Without a user coordinate system the icon is pinned to the window, 50 pixels in from the
    // left and from the bottom, however the model is turned.
    origin = unproject(50.0, 50.0);
  }
  if (plain) {
    DrawUCSIcon(origin);
  } else {
    const char* names[3] = {"X", "Y", "Z"};
    const CVector directions[3] = {axes.x, axes.y, axes.z};
    const double s = 30.0 * m_dPixelLength;
    for (int k = 0; k < 3; ++k) {
      Colour(k == 0 ? 1.0 : 0.0, k == 1 ? 1.0 : 0.0, k == 2 ? 1.0 : 0.0);
      DrawArrow(&origin, directions[k], 1.0, 0.0);
      // glRasterPos captures the current colour for the text that follows, so black must be set
      // before it. The next round sets the arrow's colour again.
      Colour(0.0, 0.0, 0.0);
      // The same 30 pixels that DrawArrow uses for length 1.0, so the letter sits at the arrow's
      // tip.
      const CVector tip = origin + directions[k] * s;
      glRasterPos3d(tip.x, tip.y, tip.z);
      FontPuts(static_cast<int>(m_pManage->m_nFontBase), names[k]);
    }
    glPushAttrib(GL_POINT_BIT);
    glPointSize(10.0f);
    Colour(0.5, 0.5, 0.5);
    glBegin(GL_POINTS);
    glVertex3d(origin);
    glEnd();
    glPopAttrib();
  }
  if (plain) {
    Colour(1.0, 0.0, 1.0);
    // The name keeps this place in the window even when the icon sits at the user origin. With the
    // pinned icon at 50 it starts 70 pixels to the right of it.
    const CVector at = unproject(120.0, 50.0);
    glRasterPos3d(at.x, at.y, at.z);
    FontPuts(static_cast<int>(m_pManage->m_nFontBaseBold), static_cast<LPCTSTR>(record->m_sName));
  }
  glPopAttrib();
}

// The origin is used as given, with no view centre subtracted. The axes should be unit vectors, as
// they are scaled without normalising: one of length 2 gives an arrow of 60 pixels. Letters need
// the manager's font, the arrows do not.
void CQzRenderWnd::DrawCoordinateByPos(CVector origin, CVector xAxis, CVector yAxis, CVector zAxis) {
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  const double s = 30.0 * m_dPixelLength;
  const CVector directions[3] = {xAxis, yAxis, zAxis};
  const double colours[3][3] = {{1.0, 1.0, 0.36}, {1.0, 0.6, 0.26}, {1.0, 0.2, 0.16}};
  const char* names[3] = {"X", "Y", "Z"};
  for (int k = 0; k < 3; ++k) {
    Colour(colours[k][0], colours[k][1], colours[k][2]);
    DrawArrow(&origin, directions[k], 1.0, 0.0);
    Colour(0.0, 0.0, 0.0);
    const CVector tip = origin + directions[k] * s;
    glRasterPos3d(tip.x, tip.y, tip.z);
    if (m_pManage != nullptr) FontPuts(static_cast<int>(m_pManage->m_nFontBase), names[k]);
  }
  glPopAttrib();
}

void CQzRenderWnd::DrawUCSIcon(CVector position) {
  // In pixels S is 60, L is 40 and e is 5; the traces below use these values.
  const double S = 60.0 * m_dPixelLength;
  const double L = S * 2.0 / 3.0;
  const double e = L / 8.0;
  const LONG kind = GetCurViewKind();
  const LONG type = GetCurViewType();
  const CVector ux = ChangeUCSApplyPosition(CVector(1, 0, 0), 1, 0);
  const CVector uy = ChangeUCSApplyPosition(CVector(0, 1, 0), 1, 0);
  const CVector uz = ChangeUCSApplyPosition(CVector(0, 0, 1), 1, 0);
  // The two axes shown and their letters, one set per record case; any
  // other record collapses the icon to its position.
  CVector a, b;
  const Stroke* letterA = nullptr;
  const Stroke* letterB = nullptr;
  size_t countA = 0, countB = 0;
  if (kind == 0) {
    a = ux;
    b = uy;
    letterA = kLetterX, countA = 2, letterB = kLetterY, countB = 3;
  } else if (kind == 1 && type == 0) {
    a = ux;
    b = uz;
    letterA = kLetterX, countA = 2, letterB = kLetterZ, countB = 3;
  } else if (kind == 1 && type == 1) {
    a = uy;
    b = uz;
    letterA = kLetterY, countA = 3, letterB = kLetterZ, countB = 3;
  }
  Colour(0.0, 0.0, 0.0);
  glBegin(GL_LINES);
  // A cross of 10 pixels each way marks the exact origin inside the two outlines.
  Line(position - a * e, position + a * e);
  Line(position - b * e, position + b * e);
  glEnd();
  // Outlines an arrow along d, with w across it. In pixels the tail is at -10, the shaft is 10 to
  // either side as far as 30, the barbs reach 15 out there, and the tip is at 50: 60 in total,
  // which is S.
  auto outline = [&](const CVector& d, const CVector& w) {
    glBegin(GL_LINE_LOOP);
    glVertex3d(position - d * (L / 4));
    glVertex3d(position - w * (L / 4) - d * (L / 4));
    glVertex3d(position - w * (L / 4) + d * (3 * L / 4));
    glVertex3d(position - w * (3 * L / 8) + d * (3 * L / 4));
    glVertex3d(position + d * (S - L / 4));
    glVertex3d(position + w * (3 * L / 8) + d * (3 * L / 4));
    glVertex3d(position + w * (L / 4) + d * (3 * L / 4));
    glVertex3d(position + w * (L / 4) - d * (L / 4));
    glEnd();
  };
  outline(b, a);
  outline(a, b);
  // Each letter upright in a 2e box: along its own axis from 5e to 7e.
  glBegin(GL_LINES);
  // With no record case chosen the count is 0, so the null stroke pointer is not read.
  for (size_t k = 0; k < countA; ++k) {
    const Stroke& s = letterA[k];
    // The box starts 25 pixels along a and 5 below the axis. Stroke x runs along a and y along b
    // in both loops, which keeps both letters upright.
    const CVector corner = position + a * (5 * e) - b * e;
    Line(corner + a * (2 * e * s.x0) + b * (2 * e * s.y0), corner + a * (2 * e * s.x1) + b * (2 * e * s.y1));
  }
  for (size_t k = 0; k < countB; ++k) {
    const Stroke& s = letterB[k];
    const CVector corner = position + b * (5 * e) - a * e;
    Line(corner + a * (2 * e * s.x0) + b * (2 * e * s.y0), corner + a * (2 * e * s.x1) + b * (2 * e * s.y1));
  }
  glEnd();
}

// Draws in the current colour. The origin is dereferenced at once and must not be null; the last
// argument has no effect.
void CQzRenderWnd::DrawArrow(CVector* origin, CVector direction, double length, double) {
  const double L = length * 30.0 * m_dPixelLength;
  const CVector tip = *origin + direction * L;
  glPushAttrib(GL_LINE_BIT);
  glLineWidth(3.0f);
  glBegin(GL_LINES);
  Line(*origin, tip);
  glEnd();
  glPopAttrib();
  DrawArrowHead(*origin, direction, length);
}

// The position is the arrow's start, not the cone's base. For length 1 the base lies 18 pixels
// along the direction, the tip at 30, and the radius is 3.3.
void CQzRenderWnd::DrawArrowHead(CVector position, CVector direction, double length) {
  const double L = length * 30.0 * m_dPixelLength;
  // Two unit vectors across the direction; about the x axis when it is vertical.
  char axis = 'Z';
  CVector p = GetUnitVector(&direction, axis, 'y');
  if (p.IsZero()) {
    axis = 'X';
    p = GetUnitVector(&direction, axis, 'y');
  }
  const CVector q = GetUnitVector(&direction, axis, 'z');
  const CVector base = position + direction * (0.6 * L);
  const double r = 0.11 * L;
  // Close to 1 / sqrt(2): p + q is about 1.414 long, and 0.71 brings it back to about 1, so the
  // eight rim points lie nearly on a circle.
  const double k = 0.71;
  const CVector rim[9] = {p, (p + q) * k, q, (q - p) * k, -p, (-p - q) * k, -q, (p - q) * k, p};
  glPushAttrib(GL_POLYGON_BIT);
  // The cone stays solid even if the caller is drawing polygons as lines; glPopAttrib gives back
  // the caller's mode.
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glBegin(GL_TRIANGLE_FAN);
  glVertex3d(position + direction * L);
  for (const CVector& v : rim) glVertex3d(base + v * r);
  glEnd();
  glPopAttrib();
}

// Leaves its colour as the current one. The alpha shows as transparency only while blending is
// enabled, which is up to the caller.
void CQzRenderWnd::Entity_Sphere(CVector centre, double radius, CVector colour, double alpha, int wire) {
  glColor4d(colour.x, colour.y, colour.z, alpha);
  CQzEntityObj::EntitySphere(centre, radius, wire);
}
