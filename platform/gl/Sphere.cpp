#include "platform/gl/Sphere.h"

#include <cmath>

#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

namespace qz {
namespace gl {

void SolidSphere(double radius, int slices, int stacks) {
  if (slices < 2 || stacks < 2 || !(radius > 0)) return;
  const double pi = std::acos(-1.0);
  // Slice i at angle 2 pi i / slices from +y towards +x, stack j at angle
  // pi j / stacks from +z; every face wound counter-clockwise from outside.
  auto vertex = [&](int i, int j) {
    const double theta = 2 * pi * (i == slices ? 0 : i) / slices, phi = pi * j / stacks;
    const double x = std::sin(phi) * std::sin(theta), y = std::sin(phi) * std::cos(theta), z = std::cos(phi);
    glNormal3d(x, y, z);
    glVertex3d(radius * x, radius * y, radius * z);
  };
  auto cap = [&](int ring, double z, bool down) {
    glBegin(GL_TRIANGLE_FAN);
    glNormal3d(0, 0, z);
    glVertex3d(0, 0, radius * z);
    for (int k = 0; k <= slices; ++k) vertex(down ? slices - k : k, ring);
    glEnd();
  };
  // The two caps' fans in one vertex run, the stacks' quad strips in another.
  cap(1, 1, true);
  cap(stacks - 1, -1, false);
  EndVertexRun();
  for (int j = 1; j + 1 < stacks; ++j) {
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= slices; ++i) {
      vertex(i, j + 1);
      vertex(i, j);
    }
    glEnd();
  }
  EndVertexRun();
}

}  // namespace gl
}  // namespace qz
