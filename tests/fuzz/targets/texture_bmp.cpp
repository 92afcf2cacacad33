// BMP texture files, read as the model reads a texture, then stored in the
// texture's own record; and read as the mesh scene reads its images.
#include "frame/manager/QzTexture.h"
#include "ground/QzTextureM.h"
#include "tests/fuzz/FuzzTarget.h"

QZ_FUZZ_ENTRY(data, size) {
  const std::string& path = qzfuzz::WriteScratchFile(data, size, ".bmp");
  CQzTexture texture;
  if (texture.ReadFileBMP(path.c_str())) qzfuzz::StoreWith([&](CArchive& ar) { texture.Serialize(ar); });
  CQzTextureM image;
  image.ReadFileBMP(path.c_str());
  qzfuzz::ForgetMessageBoxes();
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  const std::string path = qzfuzz::WriteScratchFile(nullptr, 0, ".bmp");
  // A width whose rows are padded, and one whose rows are not.
  for (UINT width : {3u, 4u}) {
    CQzTexture texture;
    texture.Alloc(width, 2, 24);
    for (UINT i = 0; i < texture.GetWidthByte32() * texture.GetHeight(); ++i) texture.GetData()[i] = static_cast<BYTE>(i * 13);
    texture.SaveFileBMP(path.c_str());
    out.Add("image-" + std::to_string(width) + "x2", qzfuzz::ReadWholeFile(path));
  }
  qzfuzz::ForgetMessageBoxes();
}
