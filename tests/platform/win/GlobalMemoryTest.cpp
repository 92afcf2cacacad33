/*
 * Checks the global memory calls for fixed and moveable blocks, and the ownership that CLongBinary
 * takes over such a block. A fixed block's handle is its address, while a moveable one must be
 * locked to get an address and counts its locks. Freed and foreign handles must be turned away
 * with an error.
 */
#include "platform/win/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/afx/LongBinary.h"
#include "platform/win/CodePage.h"

namespace {

TEST(GlobalMemoryTest, FixedBlockIsItsOwnAddressAndZeroInitWorks) {
  HGLOBAL h = GlobalAlloc(GPTR, 64);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalLock(h), h);
  EXPECT_EQ(GlobalSize(h), 64u);
  EXPECT_EQ(GlobalHandle(h), h);
  const unsigned char* bytes = static_cast<const unsigned char*>(h);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(bytes[i], 0) << i;
  EXPECT_FALSE(GlobalUnlock(h));  // a fixed block keeps no lock count
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemoryTest, MoveableBlockCountsLocks) {
  HGLOBAL h = GlobalAlloc(GHND, 10);
  ASSERT_NE(h, nullptr);
  void* p = GlobalLock(h);
  ASSERT_NE(p, nullptr);
  // A moveable handle differs from the address it locks to; GlobalHandle leads back from the
  // address to the handle.
  EXPECT_NE(p, h);
  EXPECT_EQ(GlobalLock(h), p);
  // The second lock returned the same address and raised the count to 2.
  EXPECT_EQ(GlobalFlags(h), 2u);
  EXPECT_EQ(GlobalHandle(p), h);
  std::memcpy(p, "0123456789", 10);
  EXPECT_TRUE(GlobalUnlock(h));
  // Sets an unrelated error first, so that ERROR_SUCCESS below must come from GlobalUnlock. FALSE
  // with that code means the last lock is gone, not that the call failed.
  SetLastError(ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(GlobalFlags(h), 0u);
  EXPECT_EQ(std::memcmp(GlobalLock(h), "0123456789", 10), 0);
  GlobalUnlock(h);
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemoryTest, FreedOrForeignHandlesFailWithoutTouchingMemory) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
  ASSERT_EQ(GlobalFree(h), nullptr);
  // GlobalFree returns null on success and the handle itself on failure.
  EXPECT_EQ(GlobalFree(h), h);  // a second free names no block
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  int local = 0;
  EXPECT_EQ(GlobalLock(&local), nullptr);
  EXPECT_EQ(GlobalSize(&local), 0u);
  EXPECT_EQ(GlobalFlags(&local), GMEM_INVALID_HANDLE);
  EXPECT_EQ(GlobalFree(nullptr), nullptr);
}

TEST(GlobalMemoryTest, ImpossibleSizeGivesNullAndOutOfMemory) {
  EXPECT_EQ(GlobalAlloc(GMEM_FIXED, static_cast<SIZE_T>(-1)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
}

TEST(LongBinaryTest, AttachFreesThePreviousBlockAndDestructorTheLast) {
  HGLOBAL first = GlobalAlloc(GMEM_MOVEABLE, 8);
  HGLOBAL second = GlobalAlloc(GMEM_MOVEABLE, 16);
  {
    CLongBinary data;
    data.Attach(first, 8);
    data.Attach(second, 16);
    // Attaching the second block has already freed the first, so callers must not use or free a
    // block once another replaces it.
    EXPECT_EQ(GlobalFlags(first), GMEM_INVALID_HANDLE);
    EXPECT_EQ(data.m_hData, second);
    EXPECT_EQ(data.m_dwDataLength, 16u);
    EXPECT_EQ(GlobalSize(second), 16u);
  }
  EXPECT_EQ(GlobalFlags(second), GMEM_INVALID_HANDLE);
}

}  // namespace
