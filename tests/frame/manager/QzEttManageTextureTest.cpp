#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzTexture.h"
#include "platform/win/MessageBox.h"
#include "support/ImageFiles.h"

namespace {

CQzTexture* At(CQzEttManage& m, int i) { return static_cast<CQzTexture*>(m.m_arrTexture.GetAt(i)); }

INT_PTR IndexOf(CQzEttManage& m, const char* symbol) {
  void* value = nullptr;
  if (!m.m_mapTexture.Lookup(symbol, value)) return -1;
  return reinterpret_cast<INT_PTR>(value);
}

TEST(ModelTextures, AreAddedInRgbOrderAndFoundBySymbol) {
  qztest::TempDir dir;
  const qztest::Rgb picture = qztest::Distinct(3, 2);
  qztest::WritePpm(dir / "s.ppm", picture);
  qztest::Convert(dir / "s.ppm -type truecolor BMP3:" + dir / "brick.bmp");
  qz::MessageBoxScript boxes;
  CQzEttManage m(0, 0);
  m.AddTextureMap((dir / "brick.bmp").c_str(), "BRICK");
  ASSERT_EQ(m.m_arrTexture.GetSize(), 1);
  CQzTexture* brick = At(m, 0);
  EXPECT_TRUE(brick->IsValid());
  EXPECT_EQ(brick->GetSymbol(), "BRICK");
  // Red first in memory, as OpenGL takes GL_RGB: the top-left pixel is the last stored row's first.
  const BYTE* p = brick->GetData() + brick->GetWidthByte32();
  EXPECT_EQ(p[0], picture.At(0, 0) >> 16);
  EXPECT_EQ(p[2], picture.At(0, 0) & 0xFF);
  EXPECT_EQ(IndexOf(m, "BRICK"), 0);

  // A file that cannot be read still takes a place in the table, and a
  // symbol used again names the newer texture.
  m.AddTextureMap((dir / "missing.bmp").c_str(), "BRICK");
  m.AddTextureMap((dir / "sky.jpg").c_str(), "SKY");
  ASSERT_EQ(m.m_arrTexture.GetSize(), 3);
  EXPECT_FALSE(At(m, 1)->IsValid());
  EXPECT_EQ(At(m, 1)->GetFileName(), (dir / "missing.bmp").c_str());
  EXPECT_EQ(IndexOf(m, "BRICK"), 1);
  EXPECT_EQ(IndexOf(m, "SKY"), 2);
  EXPECT_EQ(m.m_mapTexture.GetCount(), 2);
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"CQzTexture::ReadFile : invalid file redirection : " + dir / "sky.jpg" + "\n"});

  // Emptying the model keeps the table; destroying it frees the textures.
  m.RemoveAllData(1);
  EXPECT_EQ(m.m_arrTexture.GetSize(), 3);
}

}  // namespace
