// A filled sphere that can be compiled into a display list.
#pragma once

namespace qz {
namespace gl {

// A sphere about the origin with outward smooth normals, laid out as
// gluSphere fills one: slices around the z axis, stacks from +z to -z, fans
// at the poles and quad strips between. gluSphere's caps and stacks in one
// vertex run crash Mesa's selection and feedback playback (VertexRun.h);
// here the fans and the strips have a run each.
void SolidSphere(double radius, int slices, int stacks);

}  // namespace gl
}  // namespace qz
