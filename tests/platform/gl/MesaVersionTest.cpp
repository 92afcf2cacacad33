#include "platform/gl/MesaVersion.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gl/Wgl.h"

namespace {

// The report names the headers' release and the running library's OpenGL
// version, and leaves the thread without a current context.
TEST(MesaVersion, NamesOsMesaAndTheOpenGLVersion) {
  const std::string text(qz::GetMesaVersion());
  EXPECT_EQ(text.rfind("OSMesa ", 0), 0u) << text;
  EXPECT_NE(text.find(", OpenGL "), std::string::npos) << text;
  EXPECT_NE(text.find("Mesa", text.find(", OpenGL ")), std::string::npos) << text;
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

}  // namespace
