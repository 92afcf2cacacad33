// The resources of the actions and their dialogs: the dialog templates by id
// and the cursors of the view actions, pictures of our own drawn
// here at load time (32 x 32, black outline on white, the rest transparent).
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/win/Controls.h"
#include "platform/win/Cursor.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/EditControls.h"
#include "platform/win/WinConst.h"

namespace {

using qz::MakeDialogItem;

// Gives each template the same face and size. A caller that needs another font overwrites the two
// fields in the returned value, as InsertOsnapNodeTemplate does. The items come in by value, so
// they can be moved on without a copy.
qz::DialogTemplate Dialog(const char* caption, int cx, int cy, std::vector<qz::DialogItemTemplate> items) {
  qz::DialogTemplate t;
  t.caption = caption;
  t.cx = cx;
  t.cy = cy;
  t.font = "System";
  t.pointSize = 10;
  t.items = std::move(items);
  return t;
}

// Plain captions share this id, so it cannot single one of them out. A static that has to be found
// gets an id of its own, such as 3019 or 3024.
constexpr int kStatic = -1;

// The piece editor: the fields down the left, the preview filling the rest,
// the command line under it (static 3024 marks its place), the buttons along
// the bottom. The plane entries in plane-type order.
const qz::DialogTemplateEntry g_pieceEdit(2011, Dialog("Piece Edit", 330, 240, {
    MakeDialogItem("Static", kStatic, "Width :", 0, 5, 7, 45, 8),
    MakeDialogItem("Edit", 3019, "", ES_AUTOHSCROLL, 52, 5, 43, 12),
    MakeDialogItem("Static", kStatic, "Height :", 0, 5, 22, 45, 8),
    MakeDialogItem("Edit", 3020, "", ES_AUTOHSCROLL, 52, 20, 43, 12),
    MakeDialogItem("Static", kStatic, "Snap Width :", 0, 5, 37, 45, 8),
    MakeDialogItem("Edit", 3021, "", ES_AUTOHSCROLL, 52, 35, 43, 12),
    MakeDialogItem("Static", kStatic, "Snap Height :", 0, 5, 52, 45, 8),
    MakeDialogItem("Edit", 3022, "", ES_AUTOHSCROLL, 52, 50, 43, 12),
    MakeDialogItem("Static", kStatic, "Plate Thick :", 0, 5, 67, 45, 8),
    MakeDialogItem("Edit", 3023, "", ES_AUTOHSCROLL, 52, 65, 43, 12),
    MakeDialogItem("Button", 4, "Draw", BS_PUSHBUTTON, 5, 85, 90, 14),
    MakeDialogItem("RenderStatic", 2817, "", 0, 100, 5, 225, 190),
    MakeDialogItem("ComboBox", 3030, "", CBS_DROPDOWNLIST, 5, 170, 90, 60, {"XZ Plane", "YZ Plane", "XY Plane"}),
    MakeDialogItem("Button", 3, "Apply", BS_PUSHBUTTON, 5, 188, 90, 14),
    MakeDialogItem("Button", 5, "Cancel", BS_PUSHBUTTON, 5, 205, 42, 14),
    MakeDialogItem("Button", 6, "Reset", BS_PUSHBUTTON, 53, 205, 42, 14),
    MakeDialogItem("Static", 3024, "", 0, 100, 200, 190, 12),
    MakeDialogItem("Button", 3028, "Set", BS_PUSHBUTTON, 295, 200, 30, 12),
    MakeDialogItem("Button", IDOK, "Insert", BS_DEFPUSHBUTTON, 215, 220, 50, 14),
    MakeDialogItem("Button", IDCANCEL, "Close", BS_PUSHBUTTON, 270, 220, 55, 14),
}));

// The disabled field 2003 lies above the editable 2001, and the button beside them spans both rows
// (1 to 24 against 0 to 25). The check box ends at 35, just inside the height of 36.
const qz::DialogTemplateEntry g_axisInput(17017, Dialog("Axis", 112, 36, {
    MakeDialogItem("Edit", 2001, "", ES_AUTOHSCROLL, 2, 13, 93, 12),
    MakeDialogItem("Button", 2002, "...", BS_PUSHBUTTON, 97, 1, 13, 23),
    MakeDialogItem("Edit", 2003, "", ES_AUTOHSCROLL | WS_DISABLED, 2, 0, 93, 12),
    MakeDialogItem("Button", 3016, "Relative", BS_AUTOCHECKBOX, 3, 27, 40, 8),
}));

// The field ids do not run in axis order: X is 3013, Y is 3012 and Z is 3014. A loop counting up
// from 3012 would swap X and Y.
const qz::DialogTemplateEntry g_inputDistanceXYZ(17022, Dialog("Input Distance", 180, 16, {
    MakeDialogItem("Static", kStatic, "X :", 0, 2, 4, 12, 8),
    MakeDialogItem("Edit", 3013, "", ES_AUTOHSCROLL, 15, 2, 38, 12),
    MakeDialogItem("Static", kStatic, "Y :", 0, 57, 4, 12, 8),
    MakeDialogItem("Edit", 3012, "", ES_AUTOHSCROLL, 70, 2, 38, 12),
    MakeDialogItem("Static", kStatic, "Z :", 0, 112, 4, 12, 8),
    MakeDialogItem("Edit", 3014, "", ES_AUTOHSCROLL, 125, 2, 38, 12),
    MakeDialogItem("Button", IDOK, "...", BS_DEFPUSHBUTTON, 165, 2, 13, 11),
}));

// Each plane's check box pairs with the trackbar whose id is 3 higher, 1000 with 1003 for example.
// Each vector row has three consecutive fields followed by its Get button, as 3040 to 3042 and
// then 3043. The planes are listed XY, XZ, YZ here, unlike the piece editor's list, which starts
// with XZ, so an index from one does not fit the other.
const qz::DialogTemplateEntry g_cullingPlane(139, Dialog("Culling Plane", 230, 170, {
    MakeDialogItem("Button", 1000, "XY Plane", BS_AUTOCHECKBOX, 5, 5, 50, 10),
    MakeDialogItem("msctls_trackbar32", 1003, "", 0, 60, 3, 160, 14),
    MakeDialogItem("Button", 1001, "XZ Plane", BS_AUTOCHECKBOX, 5, 22, 50, 10),
    MakeDialogItem("msctls_trackbar32", 1004, "", 0, 60, 20, 160, 14),
    MakeDialogItem("Button", 1002, "YZ Plane", BS_AUTOCHECKBOX, 5, 39, 50, 10),
    MakeDialogItem("msctls_trackbar32", 1005, "", 0, 60, 37, 160, 14),
    MakeDialogItem("Button", 1006, "Reverse Cutting Plane", BS_AUTOCHECKBOX, 5, 56, 100, 10),
    MakeDialogItem("Button", 1007, "Spectial Plan", BS_AUTOCHECKBOX, 5, 73, 80, 10),
    MakeDialogItem("Static", kStatic, "Base :", 0, 5, 90, 30, 8),
    MakeDialogItem("Edit", 3040, "", ES_AUTOHSCROLL, 40, 88, 50, 12),
    MakeDialogItem("Edit", 3041, "", ES_AUTOHSCROLL, 92, 88, 50, 12),
    MakeDialogItem("Edit", 3042, "", ES_AUTOHSCROLL, 144, 88, 50, 12),
    MakeDialogItem("Button", 3043, "Get", BS_PUSHBUTTON, 198, 88, 25, 12),
    MakeDialogItem("Static", kStatic, "Dir 1 :", 0, 5, 107, 30, 8),
    MakeDialogItem("Edit", 3032, "", ES_AUTOHSCROLL, 40, 105, 50, 12),
    MakeDialogItem("Edit", 3033, "", ES_AUTOHSCROLL, 92, 105, 50, 12),
    MakeDialogItem("Edit", 3034, "", ES_AUTOHSCROLL, 144, 105, 50, 12),
    MakeDialogItem("Button", 3035, "Get", BS_PUSHBUTTON, 198, 105, 25, 12),
    MakeDialogItem("Static", kStatic, "Dir 2 :", 0, 5, 124, 30, 8),
    MakeDialogItem("Edit", 3036, "", ES_AUTOHSCROLL, 40, 122, 50, 12),
    MakeDialogItem("Edit", 3037, "", ES_AUTOHSCROLL, 92, 122, 50, 12),
    MakeDialogItem("Edit", 3038, "", ES_AUTOHSCROLL, 144, 122, 50, 12),
    MakeDialogItem("Button", 3039, "Get", BS_PUSHBUTTON, 198, 122, 25, 12),
    MakeDialogItem("Button", 3044, "Refresh", BS_PUSHBUTTON, 120, 150, 50, 14),
    MakeDialogItem("Button", IDOK, "&OK", BS_DEFPUSHBUTTON, 175, 150, 50, 14),
}));

// The single-field counterpart of dialog 17022. Both carry the same caption, so the id tells them
// apart, not the title.
const qz::DialogTemplateEntry g_inputDistance(2008, Dialog("Input Distance", 150, 16, {
    MakeDialogItem("Edit", 3011, "", ES_AUTOHSCROLL, 2, 2, 130, 12),
    MakeDialogItem("Button", IDOK, "...", BS_DEFPUSHBUTTON, 134, 2, 13, 12),
}));

// The plate corner types in their code order.
const qz::DialogTemplateEntry g_setEdgeType(2009, Dialog("Set Edge Type", 140, 52, {
    MakeDialogItem("ComboBox", 3017, "", CBS_DROPDOWNLIST, 4, 4, 80, 60, {"Plain", "Chamfer", "Fillet", "Scallop"}),
    MakeDialogItem("Static", kStatic, "Length :", 0, 4, 22, 30, 8),
    MakeDialogItem("Edit", 3018, "", ES_AUTOHSCROLL, 36, 20, 48, 12),
    MakeDialogItem("Static", kStatic, "mm", 0, 88, 22, 16, 8),
    MakeDialogItem("Button", IDOK, "OK", BS_DEFPUSHBUTTON, 4, 36, 50, 14),
    MakeDialogItem("Button", IDCANCEL, "Cancel", BS_PUSHBUTTON, 60, 36, 50, 14),
}));

// The snap-node dialog: labels left, inputs right; the direction field is
// only shown, and its caption (3019) reads "End Point" for equal spacing.
qz::DialogTemplate InsertOsnapNodeTemplate() {
  // Built in a function, because the font has to be changed after Dialog has filled in the common
  // one and before the entry below takes the template.
  qz::DialogTemplate t = Dialog("Insert Osnap Node", 187, 176, {
      MakeDialogItem("Static", kStatic, "&Start Point:", 0, 7, 8, 90, 8),
      MakeDialogItem("Edit", 3004, "", ES_AUTOHSCROLL, 100, 6, 80, 12),
      MakeDialogItem("Static", kStatic, "&Parallel with Start Point", 0, 7, 25, 90, 8),
      MakeDialogItem("Edit", 3006, "", ES_AUTOHSCROLL, 100, 23, 80, 12),
      MakeDialogItem("Static", 3019, "Osnap Direction", 0, 7, 42, 90, 8),
      MakeDialogItem("Edit", 3005, "", ES_AUTOHSCROLL | WS_DISABLED, 100, 40, 80, 12),
      MakeDialogItem("Static", kStatic, "Degree", 0, 7, 59, 90, 8),
      MakeDialogItem("Edit", 3008, "", ES_AUTOHSCROLL | ES_RIGHT, 100, 57, 40, 12),
      MakeDialogItem("Static", kStatic, "Osnap Spacing", 0, 7, 76, 90, 8),
      MakeDialogItem("Edit", 3002, "", ES_AUTOHSCROLL, 100, 74, 60, 12),
      MakeDialogItem("Static", kStatic, "(mm)", 0, 163, 76, 18, 8),
      MakeDialogItem("Static", 3015, "Number of Osnap Node", 0, 7, 93, 130, 8),
      MakeDialogItem("Edit", 3003, "", ES_AUTOHSCROLL, 140, 91, 40, 12),
      MakeDialogItem("Static", kStatic, "Relative Offset Coordinates", 0, 7, 110, 90, 8),
      MakeDialogItem("Edit", 3007, "", ES_AUTOHSCROLL, 100, 108, 80, 12),
      MakeDialogItem("Static", kStatic, "Global Coordinates", 0, 7, 127, 90, 8),
      MakeDialogItem("Edit", 17023, "", ES_AUTOHSCROLL, 100, 125, 80, 12),
      MakeDialogItem("Button", IDOK, "&OK", BS_DEFPUSHBUTTON, 70, 154, 50, 14),
      MakeDialogItem("Button", IDCANCEL, "&Close", BS_PUSHBUTTON, 130, 154, 50, 14),
  });
  t.font = "굴림";
  t.pointSize = 9;
  return t;
}

// Built during static initialisation, like the other entries here, so the template is in place
// before main runs.
const qz::DialogTemplateEntry g_insertOsnapNode(2005, InsertOsnapNodeTemplate());

// A 32 x 32 picture drawn with round brushes: ink marks the shape, which is
// then outlined in black and filled in white.
class Picture {
 public:
  // The side in pixels. At 4 bytes a pixel a row takes 128 bytes, already a multiple of four, so
  // the bitmap rows need no padding.
  static constexpr int kSize = 32;

  // Inks the pixels whose centres lie within r of (cx, cy); the 0.5 moves from a pixel's corner to
  // its centre. Dot(16, 16, 1) inks the 2 x 2 block of pixels 15 and 16, whose centres are 0.71
  // away. Scanning the whole grid clips a brush that reaches past the edge, so no caller has to
  // check its coordinates.
  void Dot(double cx, double cy, double r) {
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) m_ink[y][x] = true;
      }
    }
  }
  // Stamps 65 dots from end to end, both ends included, so r is half the stroke's width. A stroke
  // 28 long advances 0.44 pixel per dot, close enough to leave no gaps at radius 1; a much longer
  // or thinner one would need more steps.
  void Line(double x0, double y0, double x1, double y1, double r) {
    for (int i = 0; i <= 64; ++i) Dot(x0 + (x1 - x0) * i / 64.0, y0 + (y1 - y0) * i / 64.0, r);
  }
  // Angles are in radians. The sine is subtracted because y grows downwards, so 0 points right,
  // half pi points up and growing angles run counterclockwise on screen. A full circle of radius
  // 10 advances about 0.65 pixel per dot.
  void Arc(double cx, double cy, double radius, double from, double to, double r) {
    for (int i = 0; i <= 96; ++i) {
      double a = from + (to - from) * i / 96.0;
      Dot(cx + radius * std::cos(a), cy - radius * std::sin(a), r);
    }
  }
  // Each barb goes 4 units back from the tip and 4 to one side, (px, py) being the direction
  // turned by a right angle. Arrow(16, 4, 0, -1) draws barbs from (16, 4) to (20, 8) and (12, 8).
  // The direction is not normalised, so a longer vector gives a larger head.
  void Arrow(double x, double y, double dx, double dy, double r) {  // a head at (x, y) pointing along (dx, dy)
    double px = -dy, py = dx;
    Line(x, y, x - 4 * dx + 4 * px, y - 4 * dy + 4 * py, r);
    Line(x, y, x - 4 * dx - 4 * px, y - 4 * dy - 4 * py, r);
  }

  // A 32-bit BMP, bottom row first, blue green red alpha.
  std::vector<unsigned char> Bmp() const {
    // 54 bytes are the 14-byte file header plus the 40-byte info header. The pixels take 32 * 32 *
    // 4 = 4096 bytes, which makes 4150 in all.
    const uint32_t pixels = kSize * kSize * 4, size = 54 + pixels;
    std::vector<unsigned char> b(size, 0);
    // BMP fields are little-endian and some lie at unaligned offsets, such as 2 and 10, so the
    // value is stored byte by byte, lowest first.
    auto put32 = [&b](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, kSize);
    // A positive height tells the reader that the bottom row comes first, which the index below
    // has to match.
    put32(22, kSize);
    // Planes and bits per pixel are 16-bit fields whose high bytes stay zero from the fill. So
    // does the compression field at 30, which means uncompressed.
    b[26] = 1;
    b[28] = 32;
    put32(34, pixels);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        // Flips the rows: the top row y = 0 is stored as row 31, so its first pixel is at 54 + 4 *
        // 992 = 4022.
        size_t at = 54 + 4 * static_cast<size_t>((kSize - 1 - y) * kSize + x);
        // Ink has to be tested first, since Touches is also true for an inked pixel and would turn
        // it black. A pixel that passes neither test keeps alpha 0 from the fill and stays
        // transparent.
        if (m_ink[y][x]) {
          b[at] = b[at + 1] = b[at + 2] = 255;
          b[at + 3] = 255;
        } else if (Touches(x, y)) {
          b[at + 3] = 255;  // black outline
        }
      }
    }
    return b;
  }

 private:
  // True if the pixel or one of its eight neighbours is inked, which makes the outline one pixel
  // wide, corners included. Neighbours outside the grid are skipped, so ink on the border has no
  // outline on that side.
  bool Touches(int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        int u = x + dx, v = y + dy;
        if (u >= 0 && v >= 0 && u < kSize && v < kSize && m_ink[v][u]) return true;
      }
    }
    return false;
  }
  // Indexed row first, [y][x]. The empty braces start the picture without ink.
  bool m_ink[kSize][kSize] = {};
};

// Pan: a four-way arrow; while dragging, with a filled centre.
std::vector<unsigned char> PanCursor(bool dragging) {
  Picture p;
  // The strokes end at 4 and 28, so with brush and outline they reach pixels 2 to 29 and the
  // outline is not cut off at the border.
  p.Line(16, 4, 16, 28, 1.0);
  p.Line(4, 16, 28, 16, 1.0);
  p.Arrow(16, 4, 0, -1, 1.0);
  p.Arrow(16, 28, 0, 1, 1.0);
  p.Arrow(4, 16, -1, 0, 1.0);
  p.Arrow(28, 16, 1, 0, 1.0);
  if (dragging) p.Dot(16, 16, 4.0);
  return p.Bmp();
}

// Rotate: an open ring with an arrow head; while dragging, with a dot at the centre.
std::vector<unsigned char> RotateCursor(bool dragging) {
  Picture p;
  const double pi = 3.14159265358979323846;
  // Runs from 45 to 333 degrees, leaving a gap of 72 degrees on the right.
  p.Arc(16, 16, 10, 0.25 * pi, 1.85 * pi, 1.0);
  // The head sits on the arc's start, about (23.1, 8.9). Its direction is the tangent for growing
  // angles, here (-0.71, -0.71), which is up and to the left.
  p.Arrow(16 + 10 * std::cos(0.25 * pi), 16 - 10 * std::sin(0.25 * pi), -std::sin(0.25 * pi), -std::cos(0.25 * pi),
          1.0);
  if (dragging) p.Dot(16, 16, 3.0);
  return p.Bmp();
}

// Picking a member for holes: cross hairs with a ring; joining a component:
// cross hairs with a square.
std::vector<unsigned char> PickCursor(bool ring) {
  Picture p;
  p.Line(16, 2, 16, 30, 1.0);
  p.Line(2, 16, 30, 16, 1.0);
  // Both shapes are centred on (16, 16), where the lines cross: the ring reaches from 9 to 23, the
  // square from 10 to 22.
  if (ring) {
    p.Arc(16, 16, 7, 0.0, 2.0 * 3.14159265358979323846, 1.0);
  } else {
    p.Line(10, 10, 22, 10, 1.0);
    p.Line(22, 10, 22, 22, 1.0);
    p.Line(22, 22, 10, 22, 1.0);
    p.Line(10, 22, 10, 10, 1.0);
  }
  return p.Bmp();
}

// Zoom: a magnifier; with a cross for the window's corner, a plus for the
// window being dragged, an up-down arrow for the drag zoom.
std::vector<unsigned char> ZoomCursor(int kind) {
  Picture p;
  const double pi = 3.14159265358979323846;
  p.Arc(13, 13, 8, 0.0, 2.0 * pi, 1.0);
  // The lens has its lower right edge at 13 + 8 * 0.71, about 18.7, so a handle starting at 19
  // joins it. The thicker brush sets the handle off from the lens.
  p.Line(19, 19, 28, 28, 1.5);
  // The kinds exclude each other; a value other than 0, 1 or 2 gives the bare magnifier. For kind
  // 0 two strokes from (2, 2) form a corner outside the lens.
  if (kind == 0) {
    p.Line(2, 2, 2, 8, 1.0);
    p.Line(2, 2, 8, 2, 1.0);
  }
  if (kind == 1) {
    p.Line(9, 13, 17, 13, 1.0);
    p.Line(13, 9, 13, 17, 1.0);
  }
  if (kind == 2) {
    p.Line(13, 8, 13, 18, 1.0);
    p.Arrow(13, 8, 0, -1, 1.0);
    p.Arrow(13, 18, 0, 1, 1.0);
  }
  return p.Bmp();
}

// Cross hairs with a ring: the rotation centre.
std::vector<unsigned char> PivotCursor() {
  Picture p;
  const double pi = 3.14159265358979323846;
  p.Line(16, 2, 16, 30, 1.0);
  p.Line(2, 16, 30, 16, 1.0);
  // Radius 6 against 7 in PickCursor, otherwise the same strokes, so the two cursors look nearly
  // alike.
  p.Arc(16, 16, 6, 0.0, 2.0 * pi, 1.0);
  return p.Bmp();
}

// Area selection: an arrow with a box (dashed for crossing, closed for the
// window) or a slanted line for the fence; a dot while dragging.
std::vector<unsigned char> AreaCursor(int mode, bool dragging) {
  Picture p;
  p.Line(2, 2, 12, 12, 1.0);
  // The direction (-1, -1) is longer than one, so the barbs come out 8 long, straight right to
  // (10, 2) and straight down to (2, 10).
  p.Arrow(2, 2, -1, -1, 1.0);
  // Mode 2 draws one line from (14, 28) to (28, 14); the other modes draw the four sides of the
  // square between those same limits.
  if (mode == 2) {
    p.Line(14, 28, 28, 14, 1.0);
  } else {
    for (double x = 14; x < 28; x += mode == 0 ? 4 : 1) p.Line(x, 14, x + (mode == 0 ? 2 : 1), 14, 1.0);
    for (double x = 14; x < 28; x += mode == 0 ? 4 : 1) p.Line(x, 28, x + (mode == 0 ? 2 : 1), 28, 1.0);
    for (double y = 14; y < 28; y += mode == 0 ? 4 : 1) p.Line(14, y, 14, y + (mode == 0 ? 2 : 1), 1.0);
    for (double y = 14; y < 28; y += mode == 0 ? 4 : 1) p.Line(28, y, 28, y + (mode == 0 ? 2 : 1), 1.0);
  }
  // (21, 21) is the middle of the 14 to 28 square and also of the fence line, so one dot suits
  // each mode.
  if (dragging) p.Dot(21, 21, 2.5);
  return p.Bmp();
}

// Exists for its constructor: defining an entry registers the picture, and the object itself keeps
// nothing. The vector passed in is a temporary, so its bytes last no longer than the entry's
// definition. The hot spot is (16, 16), the middle of the grid, for each picture.
struct CursorEntry {
  CursorEntry(UINT id, const std::vector<unsigned char>& bmp) {
    qz::RegisterCursorResource(id, bmp.data(), bmp.size(), 16, 16);
  }
};

// Entries in one source file are built in order, but the order between files is not fixed. An
// object built during static initialisation elsewhere cannot count on these cursors being
// registered yet.
const CursorEntry g_panIdle(5013, PanCursor(false));
const CursorEntry g_panDragging(5014, PanCursor(true));
const CursorEntry g_rotateIdle(17008, RotateCursor(false));
const CursorEntry g_rotateDragging(17009, RotateCursor(true));
const CursorEntry g_pickComponent(17016, PickCursor(false));
// 17019 and 17018 show the same picture under two ids, so either can be given its own drawing
// without touching the code that loads the other.
const CursorEntry g_pickHoleHost(17019, PickCursor(true));
const CursorEntry g_pickCutback(17018, PickCursor(true));
// First and second picks differ by shape: the square for 17010 and 17004, the ring for 17011 and
// 17005.
const CursorEntry g_pointFirst(17010, PickCursor(false));
const CursorEntry g_pointSecond(17011, PickCursor(true));
const CursorEntry g_memberStart(17004, PickCursor(false));
const CursorEntry g_memberEnd(17005, PickCursor(true));
const CursorEntry g_zoomCorner(17001, ZoomCursor(0));
// Cursor ids are a number space of their own; 2001 and 2003 are also control ids in dialog 17017,
// without conflict.
const CursorEntry g_zoomWindow(2001, ZoomCursor(1));
const CursorEntry g_zoomDrag(2003, ZoomCursor(2));
const CursorEntry g_pivot(2006, PivotCursor());
// The first argument is the mode: 0 crossing, 1 window, 2 fence. The ids of the fence pair, 2002
// and 17003, lie outside the run 17012 to 17015, so an id cannot be computed from the mode.
const CursorEntry g_areaCrossing(17012, AreaCursor(0, false));
const CursorEntry g_areaCrossingDragging(17013, AreaCursor(0, true));
const CursorEntry g_areaWindow(17014, AreaCursor(1, false));
const CursorEntry g_areaWindowDragging(17015, AreaCursor(1, true));
const CursorEntry g_areaFence(2002, AreaCursor(2, false));
const CursorEntry g_areaFenceDragging(17003, AreaCursor(2, true));

}  // namespace
