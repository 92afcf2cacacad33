// The objects a drawing keeps: named layers and the drawn objects, each on
// a layer by name. Coordinates are drawing units. A colour is a DXF colour
// number; -1 stands for the colour of the object's layer.
#pragma once

#include <variant>
#include <vector>

#include "geometry/DPoint.h"
#include "platform/afx/String.h"

namespace qz {

struct KartoLayer {
  CString name;
  int color = 7;
};

struct KartoLine {
  CDPoint start;
  CDPoint end;
};

// The circular arc through three points, from start through middle to end.
struct KartoArc {
  CDPoint start;
  CDPoint middle;
  CDPoint end;
};

// kind and value are what the caller passed; the drawing keeps them on the
// object and gives them no meaning of its own.
struct KartoCircle {
  CDPoint centre;
  double radius = 0.0;
  int kind = 0;
  double value = 0.0;
};

// A single line of text at its insertion point; height in drawing units,
// angle in degrees counter-clockwise, horizontal alignment as
// CKartoBase::SetTextAlignHorz takes it.
struct KartoText {
  CDPoint point;
  CString text;
  double height = 0.0;
  double angle = 0.0;
  int alignHorz = 0;
};

// A chain of straight segments through its vertices, closed back to the
// first one when closed is set.
struct KartoPolyline {
  std::vector<CDPoint> vertices;
  bool closed = false;
};

struct KartoObject {
  CString layer;
  int color = -1;
  std::variant<KartoLine, KartoArc, KartoCircle, KartoText, KartoPolyline> shape;
};

}  // namespace qz
