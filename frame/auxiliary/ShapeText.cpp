/*
 * Turns text into strokes by interpreting the byte programs of shape-font glyphs. DecodeShapeText
 * picks a font and glyph for each character, and WalkGlyph runs one glyph's bytes and hands back
 * the pen position, which the caller passes to the next glyph. Drawing and measuring share that
 * walk: a null stroke sink moves the pen without output, so widths agree with what is drawn.
 * OutShapeText sets up the GL state, shifts the pen for alignment and draws through a
 * GlStrokeSink. The last two functions form the lookup key of a font and file the font in a map.
 */
#include "frame/auxiliary/ShapeText.h"

#include <cmath>

#include "frame/entity/QzEntityObj.h"
#include "frame/exchange/drawing/QzObFontMap.h"
#include "frame/exchange/drawing/QzObShp.h"
#include "frame/manager/QzEttManage.h"
#include "geometry/Angles.h"
#include "geometry/Arc.h"
#include "platform/afx/ByteArray.h"
#include "platform/afx/MapStringToPtr.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

namespace qz {

namespace {

const double kPi = 3.14159265358979323846;
const double kDegreesPerRadian = 57.29577951308232;
// About 5.7 degrees. A quarter circle in the walker's Arc gives 16 stepped points, at 0 to 1.5,
// and then the exact end point.
const double kArcStep = 0.1;  // radians between arc points
const LONG kTextLightingOption = 13;

// Vector directions by the low nibble of a vector byte; the length applies
// to the larger component.
const double kVectorDirection[16][2] = {
    {1, 0},  {1, 0.5},   {1, 1},   {0.5, 1},  {0, 1},  {-0.5, 1}, {-1, 1}, {-1, 0.5},
    {-1, 0}, {-1, -0.5}, {-1, -1}, {-0.5, -1}, {0, -1}, {0.5, -1}, {1, -1}, {1, -0.5},
};

CDPoint Plus(const CDPoint& a, const CDPoint& b) { return CDPoint(a.x + b.x, a.y + b.y); }

// One glyph's interpreter state; it lives for one glyph.
class GlyphWalker {
 public:
  // The byte array is borrowed, not copied, so it must outlive the walker. The top starts at the
  // pen's height or at 0, whichever is higher, and from there it can only rise.
  GlyphWalker(const CByteArray& bytes, double scale, double widthFactor, double angle, StrokeSink* sink,
              const CDPoint& pen)
      : m_bytes(bytes.GetData()),
        m_count(bytes.GetSize()),
        m_scale(scale),
        m_widthFactor(widthFactor),
        m_cos(std::cos(angle)),
        m_sin(std::sin(angle)),
        m_turn(angle != 0.0),
        m_sink(sink),
        m_pen(pen),
        m_top(pen.y > 0.0 ? pen.y : 0.0) {}

  GlyphWalk Run() {
    GlyphWalk walk;
    walk.end = Walk();
    walk.pen = m_pen;
    walk.topY = m_top;
    return walk;
  }

 private:
  // A zero ends the glyph only where a command is expected; zeros among operands are consumed by
  // Take. The skip flag is cleared before the command runs, so that command 14 can set it for the
  // one after. A skipped 14 sets nothing.
  GlyphEnd Walk() {
    for (;;) {
      if (m_next >= m_count) return GlyphEnd::EndOfBytes;
      const BYTE code = m_bytes[m_next++];
      if (code == 0) return GlyphEnd::ZeroByte;
      const bool skip = m_skipNext;
      m_skipNext = false;
      const GlyphEnd end = Command(code, !skip);
      if (end != GlyphEnd::ZeroByte) return end;
    }
  }

  // One command; ZeroByte means "go on". A skipped command reads its
  // operands and has no effect.
  GlyphEnd Command(BYTE code, bool act) {
    BYTE a = 0;
    BYTE b = 0;
    switch (code) {
      case 1:
        if (act) m_penDown = true;
        return GlyphEnd::ZeroByte;
      case 2:
        if (act) m_penDown = false;
        return GlyphEnd::ZeroByte;
      case 3:
      case 4:
        if (!Take(a)) return GlyphEnd::CutOperands;
        // A factor of 0 has no finite effect: the scale stays.
        if (act && a != 0) m_scale = code == 3 ? m_scale / a : m_scale * a;
        return GlyphEnd::ZeroByte;
      case 5:
        if (act) m_saved = m_pen;
        return GlyphEnd::ZeroByte;
      case 6:
        // Returning to the saved position draws no line, even with the pen down.
        if (act) MovePen(m_saved);
        return GlyphEnd::ZeroByte;
      case 7:  // no sub-shapes: the shape number is passed over
        return Take(a) ? GlyphEnd::ZeroByte : GlyphEnd::CutOperands;
      case 8:
        if (!Take(a) || !Take(b)) return GlyphEnd::CutOperands;
        if (act) LineBy(Displacement(Signed(a), Signed(b)));
        return GlyphEnd::ZeroByte;
      case 9:
        return PairList(act);
      case 10:
        if (!Take(a) || !Take(b)) return GlyphEnd::CutOperands;
        if (act) OctantArc(a, b);
        return GlyphEnd::ZeroByte;
      case 11:
        return FractionalArc(act);
      case 12: {
        BYTE bulge = 0;
        if (!Take(a) || !Take(b) || !Take(bulge)) return GlyphEnd::CutOperands;
        if (act) BulgeArc(Signed(a), Signed(b), Signed(bulge));
        return GlyphEnd::ZeroByte;
      }
      case 13:
        return BulgeList(act);
      case 14:  // vertical text only: the next command is passed over
        if (act) m_skipNext = true;
        return GlyphEnd::ZeroByte;
      case 15:
        return GlyphEnd::ZeroByte;
      default: {
        // The high nibble is the length and the low nibble the direction. Byte 0x21 has length 2
        // and direction (1, 0.5), so it moves by (2, 1) before scaling; 0x24 moves by (0, 2).
        const double* dir = kVectorDirection[code & 0x0F];
        const double length = code >> 4;
        if (act) LineBy(Displacement(length * dir[0], length * dir[1]));
        return GlyphEnd::ZeroByte;
      }
    }
  }

  bool Take(BYTE& value) {
    if (m_next >= m_count) return false;
    value = m_bytes[m_next++];
    return true;
  }
  // Operand bytes are two's complement: 0xFE counts as -2, not 254.
  static double Signed(BYTE value) { return static_cast<signed char>(value); }

  // x times the width factor, then turned by the angle; the scale is not applied.
  CDPoint Turned(double dx, double dy) const {
    // The width factor acts before the turn, so it stretches along the text's own baseline. With
    // factor 0.5 and a turn of 90 degrees, (2, 0) becomes (0, 1).
    const double x = dx * m_widthFactor;
    if (!m_turn) return CDPoint(x, dy);
    return CDPoint(x * m_cos - dy * m_sin, x * m_sin + dy * m_cos);
  }
  CDPoint Displacement(double dx, double dy) const { return Turned(dx, dy) * m_scale; }

  // Pen-up moves raise the top as well, so the measured height covers travel and not just visible
  // strokes.
  void MovePen(const CDPoint& to) {
    m_pen = to;
    if (to.y > m_top) m_top = to.y;
  }
  void LineBy(const CDPoint& d) {
    const CDPoint from = m_pen;
    MovePen(Plus(m_pen, d));
    if (m_penDown && m_sink != nullptr) m_sink->Segment(from, m_pen);
  }
  void Draw(const std::vector<CVector>& strip) const {
    if (m_penDown && m_sink != nullptr && strip.size() >= 2) m_sink->Strip(strip);
  }

  // Joins the moves of the whole list into one strip, starting at the current pen. If the bytes
  // run out, the points read so far are still drawn. A skipped list is read to its end so that the
  // next command starts at the right byte.
  GlyphEnd PairList(bool act) {
    std::vector<CVector> strip{m_pen};
    GlyphEnd end = GlyphEnd::ZeroByte;
    for (;;) {
      BYTE a = 0;
      BYTE b = 0;
      if (!Take(a)) {
        end = GlyphEnd::EndOfBytes;  // a list without its (0, 0) ends with the bytes
        break;
      }
      if (!Take(b)) {
        end = GlyphEnd::CutOperands;
        break;
      }
      if (a == 0 && b == 0) break;
      if (!act) continue;
      MovePen(Plus(m_pen, Displacement(Signed(a), Signed(b))));
      strip.push_back(m_pen);
    }
    if (act) Draw(strip);
    return end;
  }

  GlyphEnd BulgeList(bool act) {
    for (;;) {
      BYTE a = 0;
      BYTE b = 0;
      BYTE bulge = 0;
      if (!Take(a)) return GlyphEnd::EndOfBytes;
      if (!Take(b)) return GlyphEnd::CutOperands;
      // The closing pair has no bulge byte, so this test must come before the third Take;
      // otherwise the next command would be swallowed as a bulge.
      if (a == 0 && b == 0) return GlyphEnd::ZeroByte;
      if (!Take(bulge)) return GlyphEnd::CutOperands;
      if (act) BulgeArc(Signed(a), Signed(b), Signed(bulge));
    }
  }

  // Octant byte: bit 7 clockwise, bits 4 to 6 the start octant, bits 0 to 3
  // the octant count (0: a full circle).
  static double Direction(BYTE octants) { return (octants & 0x80) != 0 ? -1.0 : 1.0; }
  static int StartOctant(BYTE octants) { return (octants >> 4) & 0x07; }
  static int OctantCount(BYTE octants) { return (octants & 0x0F) == 0 ? 8 : (octants & 0x0F); }

  // Byte 0x92 means clockwise from octant 1 over two octants: the arc runs from 45 to -45 degrees.
  void OctantArc(BYTE radius, BYTE octants) {
    const double start = StartOctant(octants) * kPi / 4.0;
    const double end = start + Direction(octants) * OctantCount(octants) * kPi / 4.0;
    Arc(radius * m_scale, start, end);
  }

  // The published form: the arc starts start-offset / 256 of an octant past
  // the boundary of its start octant s and ends end-offset / 256 of an octant
  // past the boundary of the last octant it enters, s + σ (c - 1), both
  // offsets taken in the arc's direction σ.
  GlyphEnd FractionalArc(bool act) {
    BYTE startOffset = 0;
    BYTE endOffset = 0;
    BYTE high = 0;
    BYTE low = 0;
    BYTE octants = 0;
    if (!Take(startOffset) || !Take(endOffset) || !Take(high) || !Take(low) || !Take(octants)) {
      return GlyphEnd::CutOperands;
    }
    if (!act) return GlyphEnd::ZeroByte;
    const double sigma = Direction(octants);
    const int s = StartOctant(octants);
    const int c = OctantCount(octants);
    // With offsets 128 and 64 and octant byte 0x13, the start is 45 + 22.5 = 67.5 degrees and the
    // end 135 + 11.25 = 146.25 degrees.
    const double startDegrees = 45.0 * s + sigma * startOffset * 45.0 / 256.0;
    const double endDegrees = 45.0 * (s + sigma * (c - 1)) + sigma * endOffset * 45.0 / 256.0;
    double start = startDegrees / kDegreesPerRadian;
    double end = endDegrees / kDegreesPerRadian;
    // Within one octant an end offset below the start offset goes round.
    if (sigma > 0 && end < start) end += 2.0 * kPi;
    if (sigma < 0 && end > start) end -= 2.0 * kPi;
    Arc((high * 256.0 + low) * m_scale, start, end);
    return GlyphEnd::ZeroByte;
  }

  // An arc of radius r (scale applied) from the current point, which lies at
  // angle start of it, to angle end.
  void Arc(double r, double start, double end) {
    // The centre is found by going back from the pen along the start radius. Turned is used here
    // instead of Displacement because r already contains the scale. A width factor other than 1
    // turns the circle into an ellipse.
    const CDPoint centre = m_pen - Turned(r * std::cos(start), r * std::sin(start));
    auto at = [&](double theta) { return Plus(centre, Turned(r * std::cos(theta), r * std::sin(theta))); };
    std::vector<CVector> strip;
    if (end >= start) {
      for (double theta = start; theta < end; theta += kArcStep) strip.push_back(at(theta));
    } else {
      for (double theta = start; theta > end; theta -= kArcStep) strip.push_back(at(theta));
    }
    strip.push_back(at(end));
    for (const CVector& p : strip) {
      if (p.y > m_top) m_top = p.y;
    }
    // The pen takes the exact end angle rather than the last step, so step rounding does not shift
    // the following strokes. This happens with the pen up too.
    m_pen = at(end);
    Draw(strip);
  }

  // The bulge (-127 to 127) gives the arc's height |d| x bulge / 254 at the
  // middle of the chord, to the right of the chord's direction.
  void BulgeArc(double dx, double dy, double bulge) {
    const CDPoint d = Displacement(dx, dy);
    const CDPoint a = m_pen;
    const CDPoint b = Plus(a, d);
    // The pen moves before the early return, so a measuring walk or a raised pen ends at the same
    // place as a drawn one.
    MovePen(b);
    if (!m_penDown || m_sink == nullptr) return;
    // Three points on a straight line have no circle through them, so a zero bulge is drawn as a
    // plain segment.
    if (bulge == 0.0) {
      m_sink->Segment(a, b);
      return;
    }
    const double length = d.GetLength();
    // A bulge of 127 gives half the chord length, a semicircle. A negative bulge makes h negative
    // and puts the middle point on the other side of the chord.
    const double h = length * bulge / 254.0;
    const CDPoint u = length != 0.0 ? d / length : d;
    const CDPoint middle = Plus(a, b) * 0.5;
    qz::DrawArc(*m_sink, a, Plus(middle, CDPoint(u.y, -u.x) * h), b);
  }

  const BYTE* m_bytes;
  int m_count;
  int m_next = 0;
  double m_scale;
  double m_widthFactor;
  double m_cos;
  double m_sin;
  bool m_turn;
  StrokeSink* m_sink;
  CDPoint m_pen;
  CDPoint m_saved;  // one slot, not a stack
  double m_top;
  bool m_penDown = true;
  bool m_skipNext = false;
};

WORD HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<WORD>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<WORD>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<WORD>(c - 'a' + 10);
  return 0;  // a character that is no digit counts 0
}

// Returns null for a name that is not in the map. The cast relies on the map's untyped pointers
// being CQzObShp objects.
const CQzObShp* FontOf(const CQzEttManage& model, const CString& name) {
  void* font = nullptr;
  return model.m_mapShxFont.Lookup(name, font) ? static_cast<const CQzObShp*>(font) : nullptr;
}

}  // namespace

// The vertex run is ended once for the whole sink, not per stroke, so the sink's scope decides
// when that happens.
GlStrokeSink::~GlStrokeSink() { qz::gl::EndVertexRun(); }

void GlStrokeSink::Segment(const CVector& from, const CVector& to) {
  glBegin(GL_LINES);
  glVertex3d(from.x, from.y, from.z);
  glVertex3d(to.x, to.y, to.z);
  glEnd();
}

void GlStrokeSink::Strip(const std::vector<CVector>& points) {
  glBegin(GL_LINE_STRIP);
  for (const CVector& p : points) glVertex3d(p.x, p.y, p.z);
  glEnd();
}

// The scale is height / above: a height of 3 with above 6 makes one glyph unit 0.5. An above of 0
// would divide by zero, so it yields NoScale and leaves the pen where it was.
GlyphWalk WalkGlyph(const CDPoint& pen, LONG above, const CByteArray& bytes, double height, double widthFactor,
                    double angle, StrokeSink* sink) {
  if (above == 0) {
    GlyphWalk none;
    none.pen = pen;
    none.topY = pen.y > 0.0 ? pen.y : 0.0;
    none.end = GlyphEnd::NoScale;
    return none;
  }
  return GlyphWalker(bytes, height / above, widthFactor, angle, sink, pen).Run();
}

// Works in degrees. When the turn direction is not positive, the start and end swap roles, so the
// same curve is traced from p3 back to p1 and the order of the strip's points is reversed.
void DrawArc(StrokeSink& sink, const CDPoint& p1, const CDPoint& p2, const CDPoint& p3) {
  const CDPoint c = GetCenterOf3Points(p1, p2, p3);
  const double a1 = (p1 - c).GetAngle() * kDegreesPerRadian;
  const double a3 = (p3 - c).GetAngle() * kDegreesPerRadian;
  double start = a3;
  double sweep = a1 - a3;
  if (GetTurnDirection(p1, p2, p3) > 0) {
    start = a1;
    sweep = a3 - a1;
  }
  DrawArc(sink, CVector(c.x, c.y, 0.0), (p1 - c).GetLength(), start, NormalizeAngle(sweep, 0));
}

void DrawArc(StrokeSink& sink, const CVector& centre, double radius, double start, double sweep) {
  // Angles arrive in degrees. A negative sweep is turned into an ascending range: start 90 with
  // sweep -30 runs from 60 to 90 degrees.
  const double lower = (sweep > 0.0 ? start : start + sweep) * 2.0 * kPi / 360.0;
  const double upper = (sweep > 0.0 ? start + sweep : start) * 2.0 * kPi / 360.0;
  auto at = [&](double theta) {
    return CVector(centre.x + radius * std::cos(theta), centre.y + radius * std::sin(theta), centre.z);
  };
  std::vector<CVector> strip{at(lower)};
  double theta = lower;
  do {
    strip.push_back(at(theta));
    theta += kArcStep;
  } while (theta < upper);
  strip.push_back(at(upper));
  sink.Strip(strip);
}

CDPoint DrawGlyphGl(CDPoint& pen, LONG above, const CByteArray& bytes, double height, double widthFactor,
                    double angle) {
  GlStrokeSink gl;
  pen = WalkGlyph(pen, above, bytes, height, widthFactor, angle, &gl).pen;
  return pen;
}

// The result is a top in the pen's coordinates, not a height above the incoming pen, and it is at
// least 0.
double MeasureGlyph(CDPoint& pen, LONG above, const CByteArray& bytes, double height, double widthFactor) {
  const GlyphWalk walk = WalkGlyph(pen, above, bytes, height, widthFactor, 0.0, nullptr);
  pen = walk.pen;
  return walk.topY;
}

void DrawArcGl(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3) {
  GlStrokeSink gl;
  DrawArc(gl, p1, p2, p3);
}

void DrawArcGl(const CVector& centre, double radius, double start, double sweep) {
  GlStrokeSink gl;
  DrawArc(gl, centre, radius, start, sweep);
}

// A returned entry can hold a null glyph when the chosen font has none for the code, so callers
// test for it. Without any font the list is empty.
std::vector<ShapeGlyph> DecodeShapeText(const CString& text, const ShapeFonts& fonts, bool measuring) {
  std::vector<ShapeGlyph> glyphs;
  const int n = text.GetLength();
  const char* s = text.GetString();
  int i = 0;
  while (i < n) {
    const BYTE first = static_cast<BYTE>(s[i]);
    WORD code = first;
    int used = 1;
    if (first == '%' && i + 2 < n && s[i + 1] == '%') {
      switch (s[i + 2]) {
        case 'C':
        case 'c':
          code = 216;  // diameter
          used = 3;
          break;
        case 'D':
        case 'd':
          code = 176;  // degree
          used = 3;
          break;
        case 'P':
        case 'p':
          code = 177;  // plus-minus
          used = 3;
          break;
        // Three percent signs give one, because code still holds the first character. After an
        // unknown letter only one character is consumed, so both signs come out as ordinary text.
        case '%':
          used = 3;
          break;
        default:
          break;
      }
    } else if (first == '\\' && i + 1 < n) {
      const char next = s[i + 1];
      if (next == 'U' && i + 6 < n) {
        code = 0;
        // The four hex digits start at offset 3; the character at offset 2 is passed over
        // untested. For example, \U+00B0 gives 176.
        for (int k = 3; k < 7; ++k) code = static_cast<WORD>(code * 16 + HexDigit(s[i + k]));
        used = 7;
      } else if (measuring && (next == 'A' || next == 'a')) {
        // Passes over four characters, such as \A1; and stops at the end of a shorter text. This
        // is done only while measuring.
        i = i + 4 < n ? i + 4 : n;
        continue;
      } else if (measuring && (next == 'P' || next == 'p')) {
        break;  // only the first line is measured
      }
    }
    i += used;

    const CQzObFontMap* normal = fonts.normal != nullptr ? fonts.normal->GetGlyph(code) : nullptr;
    const bool lead = fonts.big != nullptr && fonts.big->IsLeadByte(first);
    if (lead || normal == nullptr) {
      if (fonts.big != nullptr) {
        // The next byte goes with it as the trail byte, even for a
        // single-byte character that the normal font lacks.
        const BYTE trail = i < n ? static_cast<BYTE>(s[i]) : 0;
        if (i < n) ++i;
        glyphs.push_back({fonts.big, fonts.big->GetGlyph(static_cast<WORD>(first * 256 + trail))});
      } else if (fonts.normal != nullptr) {
        glyphs.push_back({fonts.normal, fonts.normal->GetGlyph('?')});
      }
      continue;
    }
    // A space comes from the big font when that font has one, and otherwise from the normal font.
    const CQzObFontMap* bigSpace = code == ' ' && fonts.big != nullptr ? fonts.big->GetGlyph(' ') : nullptr;
    if (bigSpace != nullptr) {
      glyphs.push_back({fonts.big, bigSpace});
    } else {
      glyphs.push_back({fonts.normal, normal});
    }
  }
  return glyphs;
}

// Returns how far the pen advances from the origin, which includes blank space after the last
// stroke. The result -1 marks a missing normal font, as distinct from 0 for an empty text. Each
// glyph is scaled by its own font's m_nAbove, so glyphs of both fonts get the same nominal height.
double ShapeTextWidth(const CString& text, double height, double widthFactor, const ShapeFonts& fonts) {
  if (fonts.normal == nullptr) return -1.0;
  CDPoint pen;
  for (const ShapeGlyph& g : DecodeShapeText(text, fonts, true)) {
    if (g.glyph == nullptr) continue;
    pen = WalkGlyph(pen, g.font->m_nAbove, g.glyph->m_arrBytes, height, widthFactor, 0.0, nullptr).pen;
  }
  return pen.x;
}

double ShapeTextWidth(const CString& text, double height, double widthFactor, const CQzObShp* normal,
                      const CQzObShp* big) {
  ShapeFonts fonts;
  fonts.normal = normal;
  fonts.big = big;
  return ShapeTextWidth(text, height, widthFactor, fonts);
}

ShapeTextModel ShapeTextModel::Of(const CQzEttManage& model) {
  ShapeTextModel m;
  m.fonts.normal = FontOf(model, model.m_sShxFont);
  m.fonts.big = FontOf(model, model.m_sShxBigFont);
  m.lighting = model.IsOption(kTextLightingOption) != 0;
  return m;
}

// Returns 0 only when a non-empty text lacks either font. From the matrix push on, every path has
// to reach the end of the function, where the matrix and lighting are restored; the colour set
// here stays in force.
int OutShapeText(const ShapeTextModel& model, const CVector& pos, const CVector& xDirection,
                 const CVector& zDirection, const CString& text, LONG horizontalAlign, LONG verticalAlign,
                 double fitWidth, int noAlign, const ShapeTextStyle& style) {
  if (style.emptyBeforeState && text.IsEmpty()) return 1;
  glPushMatrix();
  CQzEntityObj::GLTransform(CVector(0, 0, 0), pos, CVector(1, 0, 0), xDirection, CVector(0, 0, 1), zDirection);
  if (style.tiltAlways || style.tilt > 0.0) glRotated(style.tilt, 1.0, 0.0, 0.0);
  if (model.lighting) glDisable(GL_LIGHTING);
  glDisable(GL_LINE_SMOOTH);
  if (style.colourSource == ShapeTextStyle::RememberedColour) CQzEntityObj::glSetColorQz(style.colour);
  if (style.colourSource == ShapeTextStyle::PlainColour) {
    glColor3f(static_cast<GLfloat>(style.colour.x), static_cast<GLfloat>(style.colour.y),
              static_cast<GLfloat>(style.colour.z));
  }

  int result = 1;
  if (!text.IsEmpty()) {
    if (model.fonts.normal == nullptr || model.fonts.big == nullptr) {
      result = 0;
    } else {
      CDPoint pen;
      if (noAlign == 0) {
        // With a measured width of 10, alignment 1 starts at -5 and 2 at -10. A non-zero fitWidth
        // replaces the measured width for centring alone. Horizontal 4 also lowers the text by
        // half its height, and together with vertical 2 that half is taken once.
        const double measured = ShapeTextWidth(text, style.height, style.widthFactor, model.fonts);
        if (horizontalAlign == 1 || horizontalAlign == 4) pen.x -= (fitWidth != 0.0 ? fitWidth : measured) / 2.0;
        if (horizontalAlign == 2) pen.x -= measured;
        if (verticalAlign == 3) pen.y -= style.height;
        if (verticalAlign == 2 || horizontalAlign == 4) pen.y -= style.height / 2.0;
      }
      // The sink is destroyed at the end of this block, so its vertex run ends before line
      // smoothing and lighting are switched on again.
      GlStrokeSink gl;
      for (const ShapeGlyph& g : DecodeShapeText(text, model.fonts, false)) {
        if (g.glyph == nullptr) continue;
        pen = WalkGlyph(pen, g.font->m_nAbove, g.glyph->m_arrBytes, style.height, style.widthFactor, 0.0, &gl).pen;
      }
    }
  }

  glEnable(GL_LINE_SMOOTH);
  if (model.lighting) glEnable(GL_LIGHTING);
  glPopMatrix();
  return result;
}

CString ShapeFontKey(const CString& path) {
  CString key = path;
  key.MakeUpper();
  const int slash = key.ReverseFind('\\');
  if (slash >= 0) key = key.Mid(slash + 1);
  key.Replace(".SHX", "");
  return key;
}

// Takes over ownership of font. A new key stores the pointer and returns 0. For a known key the
// contents are copied into the stored object, so pointers already held to it stay valid, and font
// is deleted; the caller must not use it after a 1.
int FileShapeFont(CMapStringToPtr& fonts, const CString& key, CQzObShp* font) {
  void* stored = nullptr;
  if (!fonts.Lookup(key, stored)) {
    fonts.SetAt(key, font);
    return 0;
  }
  // Filing the same object twice must not delete it, because the map still points to it.
  if (stored != font) {
    *static_cast<CQzObShp*>(stored) = *font;
    delete font;
  }
  return 1;
}

}  // namespace qz
