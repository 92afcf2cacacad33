// A filled sphere that can be compiled into a display list.
#pragma once

namespace qz {
namespace gl {

// A sphere about the origin with outward smooth normals: slices around the z
// axis, stacks from +z to -z, as gluSphere lays them out. gluSphere's filled
// caps and stacks in one list crash Mesa's selection and feedback playback;
// these end each primitive's vertex run.
void SolidSphere(double radius, int slices, int stacks);

}  // namespace gl
}  // namespace qz
