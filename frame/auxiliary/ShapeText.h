// The stroke interpreter of shape-font text: it decodes a code page 949 text
// into glyphs of a normal and a big font, walks the shape command bytes of a
// glyph (measuring, or drawing into a stroke sink), and places and draws a
// whole text line into the current OpenGL context. The model manager's
// vector-text members, and every other owner of vector text, are thin over
// it; ShapeTextStyle holds what such owners may do differently.
//
// Glyph bytes and texts are outside input: every read is bounded by the
// bytes there are, and a command whose operands are cut short ends the glyph.
#pragma once

#include <vector>

#include "geometry/DPoint.h"
#include "geometry/Vector.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class CByteArray;
class CMapStringToPtr;
class CQzEttManage;
class CQzObFontMap;
class CQzObShp;

namespace qz {

// Receives the lines of glyphs and arcs.
class StrokeSink {
 public:
  virtual ~StrokeSink() = default;
  virtual void Segment(const CVector& from, const CVector& to) = 0;
  // Connected points, at least two.
  virtual void Strip(const std::vector<CVector>& points) = 0;
};

// Into the current OpenGL context: GL_LINES and GL_LINE_STRIP, which share
// one vertex run; the sink ends it when it goes.
class GlStrokeSink : public StrokeSink {
 public:
  GlStrokeSink() = default;
  ~GlStrokeSink() override;
  GlStrokeSink(const GlStrokeSink&) = delete;
  GlStrokeSink& operator=(const GlStrokeSink&) = delete;
  void Segment(const CVector& from, const CVector& to) override;
  void Strip(const std::vector<CVector>& points) override;
};

// How the walk of a glyph ended.
enum class GlyphEnd {
  ZeroByte,     // at its 0 byte
  EndOfBytes,   // at the end of its bytes, with no 0 byte
  CutOperands,  // inside the operands of a command
  NoScale,      // not walked: the font's above value is 0
};

struct GlyphWalk {
  CDPoint pen;       // where the glyph ends: the next glyph starts there
  double topY = 0;   // the highest y the pen reached, at least 0
  GlyphEnd end = GlyphEnd::ZeroByte;
};

// Walks one glyph from pen in glyph-local coordinates (lines at z = 0): the
// scale starts at height / above, and every displacement has its x
// multiplied by widthFactor, is then turned by angle (radians, when not 0)
// about (0, 0), and then multiplied by the scale. Lines go to sink while the
// pen is down; with no sink the walk only measures. A font whose above is 0
// draws nothing and leaves the pen where it is.
GlyphWalk WalkGlyph(const CDPoint& pen, LONG above, const CByteArray& bytes, double height, double widthFactor,
                    double angle, StrokeSink* sink);

// The arc through three points, in the plane z = 0, as one strip.
void DrawArc(StrokeSink& sink, const CDPoint& p1, const CDPoint& p2, const CDPoint& p3);
// The arc about centre from start through sweep (degrees; a negative sweep
// runs backwards), in the plane z = centre.z, as one strip: the lower angle
// twice, then every 0.1 radian, then exactly the upper angle.
void DrawArc(StrokeSink& sink, const CVector& centre, double radius, double start, double sweep);

// The forms the owners of vector text hand out as their own members: a
// glyph drawn into the current OpenGL context or only measured (the pen
// moves to where it ends; the measure gives the highest y reached, at least
// 0, and never turns the glyph), and both arcs drawn there.
CDPoint DrawGlyphGl(CDPoint& pen, LONG above, const CByteArray& bytes, double height, double widthFactor,
                    double angle);
double MeasureGlyph(CDPoint& pen, LONG above, const CByteArray& bytes, double height, double widthFactor);
void DrawArcGl(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3);
void DrawArcGl(const CVector& centre, double radius, double start, double sweep);

// The normal font and the big font a text is decoded with; either may be null.
struct ShapeFonts {
  const CQzObShp* normal = nullptr;
  const CQzObShp* big = nullptr;
};

// One character of a decoded text: the glyph (null when no font has it:
// nothing is drawn and the pen does not move) and the font it came from,
// whose above value it is walked with.
struct ShapeGlyph {
  const CQzObShp* font = nullptr;
  const CQzObFontMap* glyph = nullptr;
};

// The glyphs of a text, in order: the "%%" sequences, "\U+XXXX" codes, lead
// bytes of the big font's escape ranges with their trail bytes, the big
// font's space; measuring also skips "\A" with the three characters after it
// and stops at "\P".
std::vector<ShapeGlyph> DecodeShapeText(const CString& text, const ShapeFonts& fonts, bool measuring);

// The pen's final x after the text's glyphs from (0, 0); -1 without a normal font.
double ShapeTextWidth(const CString& text, double height, double widthFactor, const ShapeFonts& fonts);
double ShapeTextWidth(const CString& text, double height, double widthFactor, const CQzObShp* normal,
                      const CQzObShp* big);

// What owners of vector text may do differently.
struct ShapeTextStyle {
  enum ColourSource {
    KeepColour,        // the current OpenGL colour
    RememberedColour,  // CQzEntityObj::glSetColorQz, which remembers it
    PlainColour,       // glColor3f
  };
  double height = 0.15;
  double widthFactor = 1.0;
  double tilt = 0.0;        // degrees about the baseline (the local x axis); 90 stands the text up
  bool tiltAlways = false;  // otherwise only a tilt above 0 turns the text
  ColourSource colourSource = KeepColour;
  CVector colour;
  bool emptyBeforeState = false;  // an empty text ends before the drawing state is touched
};

// The fonts and the lighting flag that a model's vector text draws with: the
// current normal and big font (null where the map has no font of the
// current name) and drawing option 13.
struct ShapeTextModel {
  ShapeFonts fonts;
  bool lighting = false;
  static ShapeTextModel Of(const CQzEttManage& model);
};

// Draws a text line into the current OpenGL context, placed by the frame
// (pos, xDirection, zDirection): 1 when drawn or empty, 0 when either font is
// missing. Lighting is switched off around the text when the model's flag
// is set, line smoothing is off while it draws and on afterwards.
// Alignment: horizontal 1 or 4 centres on the fit width (when not 0) or the
// measured width, 2 ends at the measured width; vertical 3 puts the top at
// pos, vertical 2 or horizontal 4 the middle. noAlign leaves the start at pos.
int OutShapeText(const ShapeTextModel& model, const CVector& pos, const CVector& xDirection,
                 const CVector& zDirection, const CString& text, LONG horizontalAlign, LONG verticalAlign,
                 double fitWidth, int noAlign, const ShapeTextStyle& style);

// The name a font file is known by in a model's font map: the upper-cased
// path after its last backslash (the whole path when it has none), every
// ".SHX" removed.
CString ShapeFontKey(const CString& path);
// Files a new font under key: 0 when the key was new (the map now owns the
// font); 1 when a font of that key was there, which then takes a copy of
// the new font's contents, and the new font is freed.
int FileShapeFont(CMapStringToPtr& fonts, const CString& key, CQzObShp* font);

}  // namespace qz
