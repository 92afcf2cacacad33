#include "platform/gl/Sphere.h"

#include <cmath>

#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

namespace qz {
namespace gl {

void SolidSphere(double radius, int slices, int stacks) {
  if (slices < 2 || stacks < 1 || !(radius > 0)) return;
  const double pi = std::acos(-1.0);
  auto vertex = [radius](double theta, double phi) {
    const double x = std::sin(phi) * std::cos(theta), y = std::sin(phi) * std::sin(theta), z = std::cos(phi);
    glNormal3d(x, y, z);
    glVertex3d(radius * x, radius * y, radius * z);
  };
  for (int j = 0; j < stacks; ++j) {
    const double phi0 = pi * j / stacks, phi1 = pi * (j + 1) / stacks;
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= slices; ++i) {
      const double theta = 2 * pi * (i == slices ? 0 : i) / slices;
      vertex(theta, phi0);
      vertex(theta, phi1);
    }
    EndPrimitiveAndRun();
  }
}

}  // namespace gl
}  // namespace qz
