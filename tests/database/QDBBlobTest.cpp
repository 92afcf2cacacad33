/*
 * Checks that a CQDBBlob owns the bytes it is given: the source is changed or emptied after
 * SetData, a copy or an assignment, and the blob must still match kBytes.
 */
#include "database/QDBBlob.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The zero at index 1 would end a string copy early, so a match over all five bytes shows that the
// size decides.
const BYTE kBytes[] = {1, 0, 2, 0xFF, 3};

TEST(QDBBlobTest, HoldsItsOwnCopy) {
  BYTE source[5];
  std::memcpy(source, kBytes, 5);
  CQDBBlob blob;
  EXPECT_EQ(blob.GetData(), nullptr);
  blob.SetData(source, 5);
  source[0] = 9;
  ASSERT_EQ(blob.GetSize(), 5u);
  EXPECT_EQ(std::memcmp(blob.GetData(), kBytes, 5), 0);

  blob.SetData(nullptr, 5);
  EXPECT_EQ(blob.GetSize(), 0u);
  EXPECT_EQ(blob.GetData(), nullptr);
  blob.SetData(kBytes, 0);
  EXPECT_EQ(blob.GetData(), nullptr);
}

TEST(QDBBlobTest, CopiesAreDeep) {
  CQDBBlob a;
  a.SetData(kBytes, 5);
  CQDBBlob b(a);
  CQDBBlob c;
  c = a;
  ASSERT_NE(b.GetData(), a.GetData());
  ASSERT_NE(c.GetData(), a.GetData());
  a.Clean();
  EXPECT_EQ(a.GetSize(), 0u);
  ASSERT_EQ(b.GetSize(), 5u);
  EXPECT_EQ(std::memcmp(b.GetData(), kBytes, 5), 0);
  EXPECT_EQ(std::memcmp(c.GetData(), kBytes, 5), 0);
  // Self-assignment must not release the buffer before reading from it.
  c = c;
  EXPECT_EQ(std::memcmp(c.GetData(), kBytes, 5), 0);
}

TEST(QDBBlobTest, SetDataFromItsOwnBytes) {
  CQDBBlob blob;
  blob.SetData(kBytes, 5);
  // The source lies inside the blob's own buffer, so it must be copied before that buffer is
  // freed; 2, 0xFF, 3 remain.
  blob.SetData(blob.GetData() + 2, 3);
  ASSERT_EQ(blob.GetSize(), 3u);
  EXPECT_EQ(std::memcmp(blob.GetData(), kBytes + 2, 3), 0);
}

}  // namespace
