/*
 * Builds a curved, textured grid as vertex and index arrays and draws it in OpenGL immediate mode;
 * Render depends on the arrays of the last Create and draws nothing before it.
 */
#include "render/actions/SkyDome.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

const int kMostDivisions = 255;

}  // namespace

CSkyDome::CSkyDome() = default;

CSkyDome::~CSkyDome() = default;

int CSkyDome::Create(int divisions, float innerRadius, float outerRadius, float uRepeat, float vRepeat) {
  m_pVertices.reset();
  m_pIndices.reset();
  const int n = std::clamp(divisions, 1, kMostDivisions);
  m_nVertexCount = (n + 1) * (n + 1);
  m_nIndexCount = 6 * n * n;
  m_fInnerRadius = innerRadius;
  m_pVertices = std::make_unique<VERTEX[]>(m_nVertexCount);
  m_pIndices = std::make_unique<WORD[]>(m_nIndexCount);

  const float r = innerRadius;
  const float outer = outerRadius;
  // The outer radius has to exceed the inner one, or the root is zero or not a number. Outer 5 and
  // inner 3 give size 8, so x and y run from -4 to 4.
  const float size = 2.0f * std::sqrt(outer * outer - r * r);
  const float step = size / n;
  const float half = -size / 2.0f;
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; j <= n; ++j) {
      VERTEX& p = m_pVertices[i * (n + 1) + j];
      p.x = half + step * j;
      p.y = half + step * i;
      p.z = outer / 2.0f - (p.x * p.x / outer + p.y * p.y / outer);
      p.u = 2.0f / n * j * 0.5f * uRepeat;
      p.v = vRepeat * (1.0f - 2.0f / n * i * 0.5f);
    }
  }
  WORD* index = m_pIndices.get();
  for (int j = 0; j < n; ++j) {
    for (int k = 0; k < n; ++k) {
      const int m = j * (n + 1) + k;
      // With n = 2 the first cell has m = 0 and yields the triangles 0, 1, 3 and 1, 4, 3, which
      // share the edge 1-3.
      for (int v : {m, m + 1, m + n + 1, m + 1, m + n + 2, m + n + 1}) *index++ = static_cast<WORD>(v);
    }
  }
  return m_nIndexCount;
}

int CSkyDome::Render(float dx, float dy, float dz) const {
  glDisable(GL_LIGHTING);
  glBegin(GL_TRIANGLES);
  for (int i = 0; i < m_nIndexCount; ++i) {
    const VERTEX& p = m_pVertices[m_pIndices[i]];
    glColor3f(1.0f, 1.0f, 1.0f);
    glTexCoord2f(p.u, p.v);
    glVertex3f(p.x - dx, p.y - dy, p.z - dz);
  }
  glEnd();
  return 1;
}
