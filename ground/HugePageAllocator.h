// HugePageAllocator: allocator for the large tables of the triangulation
// (points, triangles, circle grids, position hash). Blocks of a few
// megabytes and more are aligned to 2 MB and marked for transparent huge
// pages, which spares most of the address-translation misses of their
// random access; smaller blocks come from operator new.
#pragma once

#include <cstddef>
#include <new>

namespace qz {

void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* p, std::size_t bytes);
constexpr std::size_t kLargeBlock = std::size_t{4} << 20;

template <class T>
class HugePageAllocator {
 public:
  using value_type = T;

  HugePageAllocator() = default;
  template <class U>
  HugePageAllocator(const HugePageAllocator<U>&) {}

  T* allocate(std::size_t n) {
    std::size_t bytes = n * sizeof(T);
    if (bytes >= kLargeBlock) return static_cast<T*>(AllocateLarge(bytes));
    return static_cast<T*>(::operator new(bytes, std::align_val_t(alignof(T))));
  }
  void deallocate(T* p, std::size_t n) {
    std::size_t bytes = n * sizeof(T);
    if (bytes >= kLargeBlock) {
      FreeLarge(p, bytes);
    } else {
      ::operator delete(p, std::align_val_t(alignof(T)));
    }
  }
  template <class U>
  bool operator==(const HugePageAllocator<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const HugePageAllocator<U>&) const {
    return false;
  }
};

}  // namespace qz
