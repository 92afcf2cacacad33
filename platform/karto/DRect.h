// CDRect: the drawing library's rectangle of four doubles, first corner
// (left, top) and second corner (right, bottom). Nothing orders the corners;
// the outline range functions fill it as minimum x, maximum y, maximum x,
// minimum y.
#pragma once

class CDRect {
 public:
  CDRect() = default;
  CDRect(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}

  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};
