// CQzsimplex0: a survey point of the ground triangulation, a plain value
// record keyed by its id.
#pragma once

class CQzsimplex0 {
 public:
  CQzsimplex0() = default;
  CQzsimplex0(int id, double x, double y, double z) : m_nID(id), m_dX(x), m_dY(y), m_dZ(z) {}

  int getID() const { return m_nID; }
  double getX() const { return m_dX; }
  double getY() const { return m_dY; }
  double getZ() const { return m_dZ; }
  void SetX(double x) { m_dX = x; }
  void SetY(double y) { m_dY = y; }
  void SetZ(double z) { m_dZ = z; }

 private:
  int m_nID = 0;
  double m_dX = 0.0;
  double m_dY = 0.0;
  double m_dZ = 0.0;
};
