// CQzMeshVector: a vector of three floats, the normals of the mesh scene.
// The arithmetic stays in float as the normals are stored; only the
// difference of two vertex positions is taken in double first.
#pragma once

#include "ground/QzObject3d.h"

class CQzMeshVertex;

class CQzMeshVector : public CQzObject3d {
 public:
  CQzMeshVector() = default;
  CQzMeshVector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  int GetType() const override { return kVector; }

  void Set(float x_, float y_, float z_) {
    x = x_;
    y = y_;
    z = z_;
  }
  // b - a of the two vertex positions, subtracted in double.
  void SetDifference(const CQzMeshVertex& a, const CQzMeshVertex& b);
  CQzMeshVector& operator+=(const CQzMeshVector& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  // this = this × o
  void CrossProduct(const CQzMeshVector& o);
  float GetLength() const;
  // Divides by the length; a length of exactly 0 leaves the vector alone.
  void Normalize();

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};
