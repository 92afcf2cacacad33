// Cursors are shared handles by id; the current cursor is what the host reads.
#include "platform/win/Cursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A buffer with the "BM" signature and zeros after it. Registration accepts it as it is, so the
// tests need no real picture.
std::vector<unsigned char> TinyBmp() {
  std::vector<unsigned char> bmp(62, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  return bmp;
}

TEST(Cursor, LibraryAndSystemCursorsByIdAndTheCurrentCursor) {
  std::vector<unsigned char> bmp = TinyBmp();
  ASSERT_TRUE(qz::RegisterCursorResource(64001, bmp.data(), bmp.size(), 15, 16));
  // An id can be registered once. The hot spot read below is still (15, 16), so the refused call
  // changed nothing.
  EXPECT_FALSE(qz::RegisterCursorResource(64001, bmp.data(), bmp.size(), 0, 0));
  EXPECT_FALSE(qz::RegisterCursorResource(64002, "not a bitmap, but long enough to be one........................",
                                          60, 0, 0));
  // A made-up non-null module handle. Through it or through the null module, a registered id gives
  // the same handle.
  HINSTANCE module = reinterpret_cast<HINSTANCE>(0x1000);
  HCURSOR own = LoadCursor(module, MAKEINTRESOURCE(64001));
  ASSERT_NE(nullptr, own);
  EXPECT_EQ(own, LoadCursor(nullptr, MAKEINTRESOURCE(64001)));
  EXPECT_EQ(64001u, qz::CursorId(own));
  POINT hot{};
  ASSERT_TRUE(qz::GetCursorPicture(own, &hot, nullptr, nullptr));
  EXPECT_EQ(15, hot.x);
  EXPECT_EQ(16, hot.y);

  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  ASSERT_NE(nullptr, arrow);
  EXPECT_EQ(arrow, LoadCursor(nullptr, IDC_ARROW));
  EXPECT_EQ(32512u, qz::CursorId(arrow));
  EXPECT_FALSE(qz::GetCursorPicture(arrow, nullptr, nullptr, nullptr));
  EXPECT_EQ(nullptr, LoadCursor(module, IDC_ARROW));  // system cursors need the null module
  EXPECT_EQ(nullptr, LoadCursor(nullptr, MAKEINTRESOURCE(64003)));
  EXPECT_EQ(nullptr, LoadCursor(nullptr, "named"));

  // The current cursor is shared by the whole process, so the one found here is put back at the
  // end.
  HCURSOR before = SetCursor(own);
  EXPECT_EQ(own, GetCursor());
  EXPECT_EQ(own, SetCursor(arrow));
  EXPECT_EQ(arrow, GetCursor());
  SetCursor(before);
}

}  // namespace
