// CQzMap: the regular grid on which the ground is resampled: a * b points
// spread evenly over a rectangle, each with a height, and the ascending sort
// the interpolation uses to find the nearest samples.
//
// Cell a * j + i is the point of row i (0 .. a - 1, along y, fastest) and
// column j (0 .. b - 1, along x, slowest): a counts the points along y and b
// those along x. With a = b = n this is the n by n lattice with the index
// n * j + i running along y fastest.
#pragma once

#include <vector>

#include "geometry/Vector.h"
#include "platform/karto/DRect.h"
#include "platform/win/WinTypes.h"

class CQzMap {
 public:
  explicit CQzMap(LONG a = 10, LONG b = 10) : m_nA(a), m_nB(b) {}
  CQzMap(const CQzMap&) = default;
  CQzMap& operator=(const CQzMap&) = default;
  virtual ~CQzMap() { ClearMapGrid(); }

  void ClearMapGrid() { m_arrCell = {}; }
  // Rebuilds the cells over the rectangle (x0, y0 = rect.left, rect.top;
  // x1, y1 = rect.right, rect.bottom), corners included, all heights 0. A
  // count of 1 puts its single line on the first corner; a count below 1
  // leaves the grid without cells.
  void MakeGridLine(CDRect rect);

  // values[0 .. count - 1] ascending, in place.
  static void QuickSort(double* values, int count) { _qs(values, 0, count - 1); }
  static void _qs(double* values, int lo, int hi);
  static void _swap(double* values, int i, int j) {
    double t = values[i];
    values[i] = values[j];
    values[j] = t;
  }

  LONG GetA() const { return m_nA; }
  LONG GetB() const { return m_nB; }
  // The cells, null when there are none.
  CVector* GetMapGrid() { return m_arrCell.empty() ? nullptr : m_arrCell.data(); }
  const CVector* GetMapGrid() const { return m_arrCell.empty() ? nullptr : m_arrCell.data(); }
  int GetCellCount() const { return static_cast<int>(m_arrCell.size()); }
  CVector& GetCell(int k) { return m_arrCell[static_cast<size_t>(k)]; }
  const CVector& GetCell(int k) const { return m_arrCell[static_cast<size_t>(k)]; }

 private:
  LONG m_nA;
  LONG m_nB;
  std::vector<CVector> m_arrCell;
};
