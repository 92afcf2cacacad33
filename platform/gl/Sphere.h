// A filled sphere that can be compiled into a display list.
#pragma once

namespace qz {
namespace gl {

// A sphere about the origin with outward smooth normals, laid out as
// gluSphere fills one: slices around the z axis, stacks from +z to -z, fans
// at the poles and quad strips between. gluSphere's caps and stacks in one
// list crash Mesa's selection and feedback playback; these end each
// primitive's vertex run.
void SolidSphere(double radius, int slices, int stacks);

}  // namespace gl
}  // namespace qz
