// CQzsimplex2: a triangle of the ground triangulation, a plain value record:
// three point ids in the order given, three neighbour triangle ids (0 = none)
// and the circumcircle in the x-y plane.
#pragma once

class CQzsimplex2 {
 public:
  CQzsimplex2() = default;
  CQzsimplex2(int id, int p1, int p2, int p3) : m_nID(id), m_nP1(p1), m_nP2(p2), m_nP3(p3) {}

  int getID() const { return m_nID; }
  int getP1() const { return m_nP1; }
  int getP2() const { return m_nP2; }
  int getP3() const { return m_nP3; }
  int getR1() const { return m_nR1; }
  int getR2() const { return m_nR2; }
  int getR3() const { return m_nR3; }
  double getMx() const { return m_dMx; }
  double getMy() const { return m_dMy; }
  double getRadius() const { return m_dRadius; }

  void setP1(int p) { m_nP1 = p; }
  void setP2(int p) { m_nP2 = p; }
  void setP3(int p) { m_nP3 = p; }
  void setR1(int r) { m_nR1 = r; }
  void setR2(int r) { m_nR2 = r; }
  void setR3(int r) { m_nR3 = r; }
  void setAllRel(int r1, int r2, int r3) {
    m_nR1 = r1;
    m_nR2 = r2;
    m_nR3 = r3;
  }
  void setM(double mx, double my) {
    m_dMx = mx;
    m_dMy = my;
  }
  void setRadius(double r) { m_dRadius = r; }

 private:
  int m_nID = 0;
  int m_nP1 = 0;
  int m_nP2 = 0;
  int m_nP3 = 0;
  int m_nR1 = 0;
  int m_nR2 = 0;
  int m_nR3 = 0;
  double m_dMx = 0.0;
  double m_dMy = 0.0;
  double m_dRadius = 0.0;
};
