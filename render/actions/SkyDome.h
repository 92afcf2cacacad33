// CSkyDome: the sky of a view, a square grid of (n + 1) x (n + 1) vertices
// bent into a dome, with texture coordinates, drawn as unlit white
// triangles so that the texture the view binds shows unchanged.
//
// Indices are 16 bits wide, so the divisions are clamped to 1 ... 255:
// 255 gives 256² = 65536 vertices, the most whose numbers fit.
#pragma once

#include <memory>

#include "platform/win/WinTypes.h"

class CSkyDome {
 public:
  struct VERTEX {
    float x, y, z;
    float u, v;
  };

  CSkyDome();
  ~CSkyDome();
  CSkyDome(const CSkyDome&) = delete;
  CSkyDome& operator=(const CSkyDome&) = delete;

  // Frees the old mesh and builds the dome of divisions cells a side (in
  // single precision): it spans 2 √(outer² - inner²) on each side and rises
  // to outer / 2 at its centre; the texture repeats uRepeat and vRepeat
  // times. Two triangles a cell. Returns the number of indices, 6 n².
  int Create(int divisions, float innerRadius, float outerRadius, float uRepeat, float vRepeat);
  // Lighting off (and left off); every triangle in index order in white with
  // its texture coordinates, each vertex less (dx, dy, dz). Returns 1.
  int Render(float dx, float dy, float dz) const;

  // Fields, in declaration order.
  std::unique_ptr<VERTEX[]> m_pVertices;  // null until Create
  std::unique_ptr<WORD[]> m_pIndices;     // null until Create
  int m_nVertexCount = 0;                 // (n + 1)²
  float m_fInnerRadius = 0.0f;            // the inner radius Create was given
  int m_nIndexCount = 0;                  // 6 n²
};
