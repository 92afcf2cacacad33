// AtomicPoint: a screen point that several threads read and replace as a
// whole: both coordinates travel in one 64-bit atomic word, so a reader never
// sees the x of one write with the y of another.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/afx/Point.h"

namespace qz {

class AtomicPoint {
 public:
  AtomicPoint() : m_nPacked(Pack(CPoint(0, 0))) {}
  AtomicPoint(const AtomicPoint&) = delete;
  AtomicPoint& operator=(const AtomicPoint&) = delete;

  CPoint Get() const { return Unpack(m_nPacked.load()); }
  void Set(CPoint point) { m_nPacked.store(Pack(point)); }
  // Stores the point and answers the one it replaced, in one step.
  CPoint Exchange(CPoint point) { return Unpack(m_nPacked.exchange(Pack(point))); }

 private:
  static uint64_t Pack(CPoint p) {
    return static_cast<uint64_t>(static_cast<uint32_t>(p.x)) | (static_cast<uint64_t>(static_cast<uint32_t>(p.y)) << 32);
  }
  static CPoint Unpack(uint64_t v) {
    return CPoint(static_cast<int32_t>(static_cast<uint32_t>(v)), static_cast<int32_t>(static_cast<uint32_t>(v >> 32)));
  }

  std::atomic<uint64_t> m_nPacked;
};

}  // namespace qz
