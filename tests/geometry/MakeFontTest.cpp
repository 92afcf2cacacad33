/*
 * Creates fonts through the long and short forms of MakeFont and checks the description that GDI
 * reports back for the handle, not the arguments passed in. Handles are deleted only after they
 * have been read.
 */
#include "geometry/MakeFont.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

LOGFONT FontOf(HFONT font) {
  LOGFONT lf;
  // The nonzero fill keeps the checks for 0 from passing on fields that GetObject never wrote.
  std::memset(&lf, 0x5A, sizeof lf);
  EXPECT_EQ(GetObject(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
  return lf;
}

TEST(MakeFont, SetsTheFieldsOfTheDescription) {
  HFONT font = MakeFont("굴림체", 20, 7, FW_BOLD);
  ASSERT_NE(font, nullptr);
  LOGFONT lf = FontOf(font);
  EXPECT_EQ(lf.lfHeight, 20);
  EXPECT_EQ(lf.lfWidth, 7);
  EXPECT_EQ(lf.lfEscapement, 0);
  EXPECT_EQ(lf.lfOrientation, 0);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 0);
  EXPECT_EQ(lf.lfUnderline, 0);
  EXPECT_EQ(lf.lfStrikeOut, 0);
  EXPECT_EQ(lf.lfCharSet, 1);
  EXPECT_EQ(lf.lfOutPrecision, 5);
  EXPECT_EQ(lf.lfClipPrecision, 16);
  EXPECT_EQ(lf.lfQuality, 0);
  EXPECT_EQ(lf.lfPitchAndFamily, 0);
  EXPECT_STREQ(lf.lfFaceName, "굴림체");
  EXPECT_TRUE(DeleteObject(font));
}

TEST(MakeFont, ShortFormHalvesTheHeightTowardsZero) {
  struct Case {
    // The odd heights show the rounding: 21 gives 10, and -13 gives -6, not -7.
    int height, width;
  } cases[] = {{20, 10}, {21, 10}, {-13, -6}, {0, 0}};
  for (const Case& c : cases) {
    HFONT font = MakeFont("Arial", c.height);
    LOGFONT lf = FontOf(font);
    EXPECT_EQ(lf.lfHeight, c.height);
    EXPECT_EQ(lf.lfWidth, c.width);
    EXPECT_EQ(lf.lfWeight, 100);
    DeleteObject(font);
  }
}

TEST(MakeFont, LongFaceNamesAreCutAt31) {
  // The face name field holds 32 characters including the closing zero, so 31 remain.
  const std::string face(40, 'F');
  HFONT font = MakeFont(face.c_str(), 12);
  EXPECT_EQ(std::string(FontOf(font).lfFaceName), face.substr(0, 31));
  DeleteObject(font);
}

}  // namespace
