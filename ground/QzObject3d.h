// CQzObject3d: the root of the mesh scene's objects (meshes, their vertices,
// faces and vectors). Its kind code tells a mesh (5) from the rest; the
// drawing slots here only complain that a class did not override them.
#pragma once

#include "geometry/Vector.h"

class CQzObject3d {
 public:
  enum Kind { kObject = 0, kVertex = 1, kVector = 2, kFace = 3, kMesh = 5 };
  // The view records of a model: the drawing state kept per view.
  static constexpr int kViewCount = 4;

  CQzObject3d() = default;
  CQzObject3d(const CQzObject3d&) = default;
  CQzObject3d& operator=(const CQzObject3d&) = default;
  virtual ~CQzObject3d() = default;

  virtual int GetType() const { return kObject; }
  // Shows "CQzObject3d::BuildList : virtual function" and returns 1.
  virtual int BuildList(CVector offset);
  // Shows the same message and returns 1.
  virtual int Render(CVector offset);
};
