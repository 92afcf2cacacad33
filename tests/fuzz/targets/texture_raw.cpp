// RAW texture files, read by the model's texture and by the mesh scene's
// image: the caller gives width, height and depth, here the first five
// bytes (16-bit width and height, the depth), then the file.
#include <cstring>

#include "frame/manager/QzTexture.h"
#include "ground/QzTextureM.h"
#include "tests/fuzz/FuzzTarget.h"

QZ_FUZZ_ENTRY(data, size) {
  if (size < 5) return 0;
  const int width = data[0] | (data[1] << 8);
  const int height = data[2] | (data[3] << 8);
  const int depth = data[4];
  const std::string& path = qzfuzz::WriteScratchFile(data + 5, size - 5, ".raw");
  CQzTexture texture;
  if (texture.ReadFileRAW(path.c_str(), width, height, depth)) {
    qzfuzz::StoreWith([&](CArchive& ar) { texture.Serialize(ar); });
  }
  CQzTextureM image;
  image.ReadFileRAW(path.c_str(), width, height, depth);
  qzfuzz::ForgetMessageBoxes();
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  const std::string path = qzfuzz::WriteScratchFile(nullptr, 0, ".raw");
  for (UINT depth : {8u, 24u, 32u}) {
    CQzTexture texture;
    texture.Alloc(3, 2, depth);
    for (UINT i = 0; i < texture.GetWidthByte32() * texture.GetHeight(); ++i) texture.GetData()[i] = static_cast<BYTE>(i * 11);
    texture.SaveFileRAW(path.c_str());  // into the file that is there
    qzfuzz::Bytes seed{3, 0, 2, 0, static_cast<uint8_t>(depth)};
    qzfuzz::Bytes file = qzfuzz::ReadWholeFile(path);
    seed.insert(seed.end(), file.begin(), file.end());
    out.Add("image-3x2x" + std::to_string(depth), seed);
    qzfuzz::WriteScratchFile(nullptr, 0, ".raw");
  }
  qzfuzz::ForgetMessageBoxes();
}
