// qz::PlanSampleIndex: a bucket grid over sample points in plan, answering
// for a query point which samples lie strictly nearer than its k-th nearest
// sample, with squared distances computed as (sx - qx)^2 + (sy - qy)^2
// exactly as a full sort of all distances would see them. Ties count by
// value: samples at the k-th distance itself are not below it.
#pragma once

#include <vector>

#include "geometry/DPoint.h"

namespace qz {

class PlanSampleIndex {
 public:
  explicit PlanSampleIndex(const std::vector<CDPoint>& samples);

  // The k-th smallest squared distance (k at least 1 and at most the sample
  // count). below gets, in ascending sample order, every sample whose
  // squared distance is below it; zero gets those at distance exactly 0.
  double Query(double qx, double qy, size_t k, std::vector<int>& below, std::vector<int>& zero) const;

 private:
  int BucketX(double x) const;
  int BucketY(double y) const;

  std::vector<CDPoint> m_arrSample;
  double m_dX0 = 0.0, m_dY0 = 0.0, m_dStep = 1.0;
  int m_nX = 1, m_nY = 1;
  std::vector<int> m_arrStart;  // bucket b holds m_arrOrder[m_arrStart[b] .. m_arrStart[b + 1])
  std::vector<int> m_arrOrder;
};

}  // namespace qz
