#include "ground/QzMap.h"

#include "platform/afx/Exception.h"

void CQzMap::MakeGridLine(CDRect rect) {
  ClearMapGrid();
  if (m_nA < 1 || m_nB < 1) return;
  long long cells = static_cast<long long>(m_nA) * m_nB;
  if (cells > 0x7FFFFFFF) AfxThrowMemoryException();
  double x0 = rect.left, y0 = rect.top, x1 = rect.right, y1 = rect.bottom;
  double stepX = m_nB > 1 ? (x1 - x0) / (m_nB - 1) : 0.0;
  double stepY = m_nA > 1 ? (y1 - y0) / (m_nA - 1) : 0.0;
  m_arrCell.assign(static_cast<size_t>(cells), CVector());
  for (LONG j = 0; j < m_nB; ++j)
    for (LONG i = 0; i < m_nA; ++i) {
      CVector& c = m_arrCell[static_cast<size_t>(m_nA) * static_cast<size_t>(j) + static_cast<size_t>(i)];
      c.x = x0 + j * stepX;
      c.y = y0 + i * stepY;
    }
}

void CQzMap::_qs(double* values, int lo, int hi) {
  while (lo < hi) {
    // The middle element (rounded up) is the pivot, moved to the front.
    _swap(values, lo, static_cast<int>((static_cast<long long>(lo) + hi + 1) / 2));
    int last = lo;
    for (int i = lo + 1; i <= hi; ++i)
      if (values[i] < values[lo]) {
        ++last;
        if (last < i) _swap(values, last, i);
      }
    _swap(values, lo, last);
    // The two sides are disjoint, so which one recurses does not change the
    // result; recursing into the smaller one bounds the depth.
    if (last - lo < hi - last) {
      _qs(values, lo, last - 1);
      lo = last + 1;
    } else {
      _qs(values, last + 1, hi);
      hi = last - 1;
    }
  }
}
