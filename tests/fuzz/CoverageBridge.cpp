// Basic-block coverage for libFuzzer from g++'s -fsanitize-coverage=trace-pc.
//
// g++ calls __sanitizer_cov_trace_pc at the start of every basic block, but
// libFuzzer 14 only counts the inline 8-bit counters that clang emits. This
// file gives libFuzzer one table of such counters and counts each block in
// the slot its address hashes to, so that libFuzzer's cov: and ft: measure
// the blocks of our code. The table's "PCs" are the slot numbers.
//
// It is compiled without coverage or sanitizers, and linked with a copy of
// libFuzzer's runtime whose own __sanitizer_cov_trace_pc is weak.
#include <cstddef>
#include <cstdint>

extern "C" void __sanitizer_cov_8bit_counters_init(uint8_t* start, uint8_t* stop);
extern "C" void __sanitizer_cov_pcs_init(const uintptr_t* pcs_beg, const uintptr_t* pcs_end);

namespace {

constexpr int kSlotBits = 18;
constexpr size_t kSlots = size_t(1) << kSlotBits;

alignas(64) uint8_t g_counters[kSlots];
uintptr_t g_pcs[2 * kSlots];  // (PC, flags) per slot

struct Registration {
  Registration() {
    for (size_t i = 0; i < kSlots; ++i) {
      g_pcs[2 * i] = i + 1;
      g_pcs[2 * i + 1] = 0;
    }
    __sanitizer_cov_8bit_counters_init(g_counters, g_counters + kSlots);
    __sanitizer_cov_pcs_init(g_pcs, g_pcs + 2 * kSlots);
  }
} g_registration;

}  // namespace

extern "C" __attribute__((visibility("default"))) void __sanitizer_cov_trace_pc() {
  const uintptr_t pc = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  uint8_t& counter = g_counters[(static_cast<uint64_t>(pc) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
  counter = static_cast<uint8_t>(counter + 1);
}

// g++'s trace-cmp also reports floating-point comparisons, which libFuzzer
// has no use for.
extern "C" __attribute__((visibility("default"))) void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" __attribute__((visibility("default"))) void __sanitizer_cov_trace_cmpd(double, double) {}
