/*
 * Turns a drawing's layers and objects into DXF group-code text and saves it to a file. Header,
 * tables and entities go in that order through one writer into one string, each section opened by
 * SECTION and closed by ENDSEC, with EOF last. Objects keep their drawing order and are written by
 * one branch per shape type. The file is opened only once the whole text exists.
 */
#include "platform/karto/DxfWriter.h"

#include <cmath>
#include <string>
#include <type_traits>

#include "geometry/Arc.h"
#include "platform/afx/Exception.h"
#include "platform/afx/File.h"
#include "platform/dxf/GroupWriter.h"
#include "platform/karto/KartoBase.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// The drawing's groups, written through the group-code writer.
class DxfOut : public qz::dxf::GroupWriter {
 public:
  using GroupWriter::GroupWriter;
  // The drawing is flat, so z is written as 0 for every point.
  void Point(int code, const CDPoint& p) { GroupWriter::Point(code, p.x, p.y, 0.0); }
  // The entity's type, layer and colour.
  void Entity(const char* type, const qz::KartoObject& o) {
    // Group 0 starts a new record, so it must come first; the caller adds the shape's own groups
    // after this call.
    Text(0, type);
    Text(8, o.layer);
    if (o.color != -1) Int(62, o.color);
  }
};

// Direction of p - c in degrees, 0 <= a < 360.
double Degrees(const CDPoint& p, const CDPoint& c) {
  double a = std::atan2(p.y - c.y, p.x - c.x) * kDegreesPerRadian;
  // atan2 gives -180 to 180, so straight down comes as -90 and becomes 270.
  if (a < 0.0) a += 360.0;
  // A tiny negative angle such as -1e-20 rounds to exactly 360 when 360 is added; it is turned
  // into 0 to keep the range half open.
  return a >= 360.0 ? 0.0 : a;
}

void WriteHeader(DxfOut& out) {
  out.Text(0, "SECTION");
  out.Text(2, "HEADER");
  out.Text(9, "$ACADVER");
  out.Text(1, "AC1009");
  out.Text(9, "$DWGCODEPAGE");
  out.Text(3, "ANSI_949");
  out.Text(0, "ENDSEC");
}

void WriteTables(DxfOut& out, const CKartoBase& drawing) {
  out.Text(0, "SECTION");
  out.Text(2, "TABLES");

  // The line type table precedes the layers because each layer record refers to CONTINUOUS by
  // name.
  out.Text(0, "TABLE");
  out.Text(2, "LTYPE");
  out.Int(70, 1);
  out.Text(0, "LTYPE");
  out.Text(2, "CONTINUOUS");
  out.Int(70, 0);
  out.Text(3, "Solid line");
  out.Int(72, 65);
  out.Int(73, 0);
  out.Real(40, 0.0);
  out.Text(0, "ENDTAB");

  const auto& layers = drawing.GetLayers();
  out.Text(0, "TABLE");
  out.Text(2, "LAYER");
  out.Int(70, static_cast<int>(layers.size()));
  for (const qz::KartoLayer& layer : layers) {
    out.Text(0, "LAYER");
    out.Text(2, layer.name);
    out.Int(70, 0);
    out.Int(62, layer.color);
    out.Text(6, "CONTINUOUS");
  }
  out.Text(0, "ENDTAB");

  out.Text(0, "TABLE");
  out.Text(2, "STYLE");
  out.Int(70, 1);
  out.Text(0, "STYLE");
  out.Text(2, "STANDARD");
  out.Int(70, 0);
  // Height 0 means the style fixes no height, so each TEXT entity's own height counts.
  out.Real(40, 0.0);
  out.Real(41, 1.0);
  out.Real(50, 0.0);
  out.Int(71, 0);
  out.Real(42, drawing.GetTextHeight(CKartoBase::TEXT_HEIGHT_DRAWING));
  out.Text(3, "txt");
  out.Text(4, "");
  out.Text(0, "ENDTAB");

  out.Text(0, "ENDSEC");
}

// DXF's horizontal justification for the drawing's alignment codes.
int Justification(int align) {
  switch (align) {
    case CKartoBase::TEXT_ALIGN_CENTER:
      return 1;
    case CKartoBase::TEXT_ALIGN_RIGHT:
      return 2;
    default:
      return 0;
  }
}

void WriteObject(DxfOut& out, const qz::KartoObject& o) {
  std::visit(
      [&](const auto& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, qz::KartoLine>) {
          out.Entity("LINE", o);
          out.Point(10, s.start);
          out.Point(11, s.end);
        } else if constexpr (std::is_same_v<T, qz::KartoArc>) {
          // Cross product of the two chords; its sign tells the direction of travel. (1,0), (0,1),
          // (-1,0) gives 2, counter-clockwise; the same points reversed give -2.
          double turn = (s.middle.x - s.start.x) * (s.end.y - s.middle.y) -
                        (s.middle.y - s.start.y) * (s.end.x - s.middle.x);
          // Points on one line, or coinciding, fix no single circle, so this case must leave
          // before the centre is computed.
          if (turn == 0.0) {
            out.Entity("LINE", o);
            out.Point(10, s.start);
            out.Point(11, s.end);
            return;
          }
          CDPoint c = GetCenterOf3Points(s.start, s.middle, s.end);
          double r = std::hypot(s.start.x - c.x, s.start.y - c.y);
          double a1 = Degrees(s.start, c);
          double a3 = Degrees(s.end, c);
          out.Entity("ARC", o);
          out.Point(10, c);
          out.Real(40, r);
          // DXF arcs run counter-clockwise from the start angle.
          out.Real(50, turn > 0.0 ? a1 : a3);
          // A clockwise arc swaps its ends. From (-1,0) through (0,1) to (1,0), a1 is 180 and a3
          // is 0, so 0 to 180 is written: the same upper half circle.
          out.Real(51, turn > 0.0 ? a3 : a1);
        } else if constexpr (std::is_same_v<T, qz::KartoCircle>) {
          out.Entity("CIRCLE", o);
          out.Point(10, s.centre);
          out.Real(40, s.radius);
        } else if constexpr (std::is_same_v<T, qz::KartoText>) {
          out.Entity("TEXT", o);
          out.Point(10, s.point);
          out.Real(40, s.height);
          out.Text(1, s.text);
          out.Real(50, s.angle);
          int justification = Justification(s.alignHorz);
          // Left is DXF's default and needs neither group 72 nor a second point.
          if (justification != 0) {
            out.Int(72, justification);
            out.Point(11, s.point);  // a justified text stands at its alignment point
          }
        } else {
          out.Entity("POLYLINE", o);
          // Group 66 announces that VERTEX records follow; SEQEND ends them.
          out.Int(66, 1);
          out.Point(10, CDPoint());
          out.Int(70, s.closed ? 1 : 0);
          for (const CDPoint& v : s.vertices) {
            out.Text(0, "VERTEX");
            out.Text(8, o.layer);
            out.Point(10, v);
          }
          out.Text(0, "SEQEND");
          out.Text(8, o.layer);
        }
      },
      o.shape);
}

}  // namespace

namespace qz {

std::string DxfText(const CKartoBase& drawing) {
  std::string text;
  dxf::StringSink sink(text);
  DxfOut out(sink);
  WriteHeader(out);
  WriteTables(out, drawing);
  out.Text(0, "SECTION");
  out.Text(2, "ENTITIES");
  for (const KartoObject& o : drawing.GetObjects()) WriteObject(out, o);
  out.Text(0, "ENDSEC");
  out.Text(0, "EOF");
  // Must come before the return, so that all groups have reached text through the sink.
  out.Flush();
  return text;
}

void WriteDxf(const CKartoBase& drawing, LPCTSTR path) {
  // Built before the file is opened: modeCreate empties an existing file, and a throw here leaves
  // that file untouched.
  std::string text = DxfText(drawing);
  CFile file(path, CFile::modeCreate | CFile::modeWrite);
  file.Write(text.data(), static_cast<UINT>(text.size()));
  file.Close();
}

}  // namespace qz
