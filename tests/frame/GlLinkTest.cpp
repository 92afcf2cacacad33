// This program draws (curves, entity display lists): GLU must reach the
// OSMesa context here as well.
#include <gtest/gtest.h>

#include "support/GlWindow.h"

namespace {

TEST(JqFrameGlLink, GluSphereCoversItsDisc) {
  int lit = qztest::GluSpherePixels();
  EXPECT_GT(lit, 760);
  EXPECT_LT(lit, 810);
}

}  // namespace
