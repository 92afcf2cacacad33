/*
 * Sorts the samples into square buckets stored back to back in one array, then answers a query by
 * visiting rings of buckets outward from the query's own. A heap holds the k smallest squared
 * distances met so far, and the search ends once no unvisited bucket can hold anything nearer than
 * the largest of them. The samples seen on the way are then filtered against that distance.
 */
#include "frame/manager/PlanSampleIndex.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace qz {

namespace {

constexpr double kSamplesPerBucket = 2.0;

int Clamp(double v, int n) {
  // The negated test sends NaN to bucket 0 along with negative values, so the cast below stays in
  // range.
  if (!(v >= 0.0)) return 0;
  if (v >= n - 1) return n - 1;
  return static_cast<int>(v);
}

}  // namespace

PlanSampleIndex::PlanSampleIndex(const std::vector<CDPoint>& samples) : m_arrSample(samples) {
  if (samples.empty()) return;
  double x1 = samples[0].x, y1 = samples[0].y;
  m_dX0 = x1;
  m_dY0 = y1;
  for (const CDPoint& p : samples) {
    m_dX0 = std::min(m_dX0, p.x);
    m_dY0 = std::min(m_dY0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  const double side = std::ceil(std::sqrt(static_cast<double>(samples.size()) / kSamplesPerBucket));
  const double extent = std::max(x1 - m_dX0, y1 - m_dY0);
  // The longer side sets the step for both axes: 200 samples give side 10, so an extent of 10
  // gives a step of 1. Samples all at one point have no extent and take 1.0, which avoids a
  // division by zero.
  m_dStep = extent > 0.0 ? extent / side : 1.0;
  // The extra column takes the farthest sample, which lies at 10 / 1 = 10 and so needs an eleventh
  // bucket.
  m_nX = static_cast<int>(std::floor((x1 - m_dX0) / m_dStep)) + 1;
  m_nY = static_cast<int>(std::floor((y1 - m_dY0) / m_dStep)) + 1;
  const size_t buckets = static_cast<size_t>(m_nX) * static_cast<size_t>(m_nY);
  std::vector<int> bucketOf(samples.size());
  m_arrStart.assign(buckets + 1, 0);
  for (size_t i = 0; i < samples.size(); ++i) {
    bucketOf[i] = BucketY(samples[i].y) * m_nX + BucketX(samples[i].x);
    ++m_arrStart[static_cast<size_t>(bucketOf[i]) + 1];
  }
  // Counts were stored one place up, so running sums turn them into starts: counts 2, 0, 3 become
  // 0, 2, 2, 5.
  for (size_t b = 0; b < buckets; ++b) m_arrStart[b + 1] += m_arrStart[b];
  m_arrOrder.resize(samples.size());
  std::vector<int> fill(m_arrStart.begin(), m_arrStart.end() - 1);
  // Going through the samples in order keeps each bucket's indices ascending.
  for (size_t i = 0; i < samples.size(); ++i) m_arrOrder[static_cast<size_t>(fill[bucketOf[i]]++)] = static_cast<int>(i);
}

int PlanSampleIndex::BucketX(double x) const { return Clamp((x - m_dX0) / m_dStep, m_nX); }
int PlanSampleIndex::BucketY(double y) const { return Clamp((y - m_dY0) / m_dStep, m_nY); }

double PlanSampleIndex::Query(double qx, double qy, size_t k, std::vector<int>& below, std::vector<int>& zero) const {
  below.clear();
  zero.clear();
  std::vector<std::pair<double, int>> seen;
  std::priority_queue<double> nearest;  // the k smallest distances seen, largest on top
  auto visit = [&](int bx, int by) {
    const size_t b = static_cast<size_t>(by) * static_cast<size_t>(m_nX) + static_cast<size_t>(bx);
    for (int t = m_arrStart[b]; t < m_arrStart[b + 1]; ++t) {
      const int i = m_arrOrder[static_cast<size_t>(t)];
      const double dx = m_arrSample[static_cast<size_t>(i)].x - qx;
      const double dy = m_arrSample[static_cast<size_t>(i)].y - qy;
      const double d = dx * dx + dy * dy;
      seen.emplace_back(d, i);
      if (nearest.size() < k) {
        nearest.push(d);
      } else if (d < nearest.top()) {
        nearest.pop();
        nearest.push(d);
      }
    }
  };
  // The query's bucket, unclamped: it may lie outside the samples' box.
  const double fx = std::floor((qx - m_dX0) / m_dStep), fy = std::floor((qy - m_dY0) / m_dStep);
  // Limited before the cast, because converting a double outside the integer's range is undefined.
  const long long qi = static_cast<long long>(std::max(-1e15, std::min(1e15, fx)));
  const long long qj = static_cast<long long>(std::max(-1e15, std::min(1e15, fy)));
  auto gap = [](long long q, int n) { return q < 0 ? -q : (q > n - 1 ? q - (n - 1) : 0); };
  // A little slack covers samples that rounding put in a bucket beside the
  // one their coordinates name.
  const double slack = 1e-7 * m_dStep;
  // Starts at the first ring that touches the grid: for column 14 of a grid whose last is 10, the
  // gap is 4 and smaller rings would be empty.
  for (long long r = std::max(gap(qi, m_nX), gap(qj, m_nY));; ++r) {
    const long long i0 = std::max(0LL, qi - r), i1 = std::min<long long>(m_nX - 1, qi + r);
    const long long j0 = std::max(0LL, qj - r), j1 = std::min<long long>(m_nY - 1, qj + r);
    for (long long j = j0; j <= j1; ++j) {
      // The ring's bottom and top rows are visited whole and the rows between only at their two
      // ends, so no bucket is visited twice.
      if (j == qj - r || j == qj + r) {
        for (long long i = i0; i <= i1; ++i) visit(static_cast<int>(i), static_cast<int>(j));
      } else {
        if (qi - r >= 0) visit(static_cast<int>(qi - r), static_cast<int>(j));
        if (r > 0 && qi + r <= m_nX - 1) visit(static_cast<int>(qi + r), static_cast<int>(j));
      }
    }
    const bool all = qi - r <= 0 && qi + r >= m_nX - 1 && qj - r <= 0 && qj + r >= m_nY - 1;
    if (all) break;
    // Until k distances are known, the heap's top is not yet the k-th nearest.
    if (nearest.size() < k) continue;
    // Every sample not yet seen lies at least this far from the query.
    const double left = qx - (m_dX0 + static_cast<double>(qi - r) * m_dStep);
    const double right = m_dX0 + static_cast<double>(qi + r + 1) * m_dStep - qx;
    const double bottom = qy - (m_dY0 + static_cast<double>(qj - r) * m_dStep);
    const double top = m_dY0 + static_cast<double>(qj + r + 1) * m_dStep - qy;
    const double reach = std::min(std::min(left, right), std::min(bottom, top)) - slack;
    // The sign is tested first because squaring hides it: a query on a bucket edge has a reach
    // just below zero. The strict comparison leaves no unseen sample at or below the k-th
    // distance.
    if (reach > 0.0 && reach * reach > nearest.top()) break;
  }
  // Needs k of at least 1 and at least one sample, or the heap would be empty here.
  const double threshold = nearest.top();
  for (const auto& [d, i] : seen) {
    if (d < threshold) below.push_back(i);
    // Tested apart from the threshold: if k samples coincide with the query, the threshold is 0,
    // below stays empty and zero still lists them.
    if (d == 0.0) zero.push_back(i);
  }
  // Rings yield samples in bucket order, so sorting restores sample order.
  std::sort(below.begin(), below.end());
  std::sort(zero.begin(), zero.end());
  return threshold;
}

}  // namespace qz
