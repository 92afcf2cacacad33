#include "platform/win/GdiObject.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GdiObject, FontKeepsItsDescriptionUntilDeleted) {
  LOGFONTA in{};
  in.lfHeight = -13;
  in.lfWidth = 6;
  in.lfWeight = FW_BOLD;
  in.lfItalic = 1;
  in.lfCharSet = HANGUL_CHARSET;
  in.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  std::strcpy(in.lfFaceName, "굴림체");
  HFONT a = CreateFontIndirect(&in);
  HFONT b = CreateFontIndirect(&in);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(GetObjectType(a), static_cast<DWORD>(OBJ_FONT));

  EXPECT_EQ(GetObject(a, 0, nullptr), static_cast<int>(sizeof(LOGFONTA)));
  LOGFONTA out;
  std::memset(&out, 0x5A, sizeof out);
  EXPECT_EQ(GetObject(a, sizeof out, &out), static_cast<int>(sizeof out));
  EXPECT_EQ(std::memcmp(&in, &out, sizeof out), 0);
  // A shorter buffer gets the leading fields only.
  LONG first[2] = {0, 0};
  EXPECT_EQ(GetObject(a, sizeof first, first), static_cast<int>(sizeof first));
  EXPECT_EQ(first[0], -13);
  EXPECT_EQ(first[1], 6);

  EXPECT_TRUE(DeleteObject(a));
  EXPECT_FALSE(DeleteObject(a));
  EXPECT_EQ(GetObject(a, sizeof out, &out), 0);
  EXPECT_EQ(GetObjectType(a), 0u);
  EXPECT_TRUE(DeleteObject(b));
  EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);
  EXPECT_FALSE(DeleteObject(nullptr));
}

TEST(GdiObject, FaceNameIsAlwaysEnded) {
  LOGFONTA in{};
  std::memset(in.lfFaceName, 'A', sizeof in.lfFaceName);  // no terminating zero
  HFONT font = CreateFontIndirect(&in);
  LOGFONTA out{};
  GetObject(font, sizeof out, &out);
  EXPECT_EQ(std::strlen(out.lfFaceName), static_cast<size_t>(LF_FACESIZE - 1));
  DeleteObject(font);
}

}  // namespace
