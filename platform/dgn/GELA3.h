// GELA3: the DGN kit's record of a 3D arc or ellipse element, as the
// entities fill it before they hand it to a new arc element. Angles are in
// radians, the sweep counter-clockwise in the record's own plane; lengths are
// model units (the element converts them to the file's units).
#pragma once

namespace dgn {

struct GELA3 {
  double startAngle = 0.0;
  double sweepAngle = 0.0;
  double primaryRadius = 0.0;    // along the plane's x axis
  double secondaryRadius = 0.0;  // along its y axis
  // The plane's rotation as a unit quaternion, scalar first: w, x, y, z.
  double quat[4] = {1.0, 0.0, 0.0, 0.0};
  double origin[3] = {0.0, 0.0, 0.0};  // the centre
};

}  // namespace dgn
