#include "ground/HugePageAllocator.h"

#include <sys/mman.h>

#include <cstdlib>

namespace qz {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t Rounded(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void* AllocateLarge(std::size_t bytes) {
  void* p = std::aligned_alloc(kHugePage, Rounded(bytes));
  if (p == nullptr) throw std::bad_alloc();
  // Only advice: without huge pages the block works the same.
  madvise(p, Rounded(bytes), MADV_HUGEPAGE);
  return p;
}

void FreeLarge(void* p, std::size_t) { std::free(p); }

}  // namespace qz
