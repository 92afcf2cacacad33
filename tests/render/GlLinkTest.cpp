// This program draws (views, fonts, the sky dome): GLU must reach the OSMesa
// context here as well.
#include <gtest/gtest.h>

#include "tests/support/GlWindow.h"

namespace {

TEST(JqRenderGlLink, GluSphereCoversItsDisc) {
  int lit = qztest::GluSpherePixels();
  EXPECT_GT(lit, 760);
  EXPECT_LT(lit, 810);
}

}  // namespace
