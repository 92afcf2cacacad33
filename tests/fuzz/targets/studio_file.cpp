// 3D Studio files read as the model reads them (no target object), the
// chain destroyed afterwards.
#include <memory>
#include <string>

#include "frame/exchange/drawing/Qz3DSFileManage.h"
#include "frame/exchange/drawing/QzEtt3DSObject.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/StudioChunks.h"

QZ_FUZZ_ENTRY(data, size) {
  // A string of its own, not a const reference, because path.data() must hand the reader a
  // writable buffer.
  std::string path = qzfuzz::WriteScratchFile(data, size, ".3ds");
  CQz3DSFileManage reader;
  char name[] = "";
  // Places for the reader's results only: they start without values, and nothing here reads them.
  float box[6], colour[3];
  // The unique_ptr owns the returned root and deletes it at the end of the scope; a null result
  // needs no check.
  std::unique_ptr<CQzEtt3DSObject> root(reader.Load3dsFile(nullptr, name, path.data(), &box[0], &box[1], &box[2],
                                                           &box[3], &box[4], &box[5], &colour[0], &colour[1],
                                                           &colour[2]));
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  using namespace qztest;
  const std::vector<Vertex> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  StudioChunk material = Material("Red", 1, 0, 0);
  material.Add(StudioChunk(0xA010).Add(StudioChunk(0x0011).U8(255).U8(0).U8(128)))
      .Add(StudioChunk(0xA040).Add(StudioChunk(0x0031).F32(50.0f)))
      .Add(StudioChunk(0xA050).Add(StudioChunk(0x0030).U16(50)));
  // Two triangles split the square along the diagonal from vertex 0 to vertex 2. The group added
  // below uses the name "Red", the same as the material above, so the two can be matched.
  StudioChunk faces = Faces({{0, 1, 2}, {0, 2, 3}});
  faces.Add(MaterialGroup("Red", {1})).Add(StudioChunk(0x4150).U32(1).U32(1));
  StudioChunk axes(0x4160);
  // Twelve different numbers, 1 to 12, so that no two values in the chunk are alike.
  for (int i = 1; i <= 12; ++i) axes.F32(static_cast<float>(i));
  out.Add("mesh", qzfuzz::TextBytes(StudioFile({StudioChunk(0x1200).Add(FloatColour(0.5f, 0.5f, 0.5f)), material,
                                        StudioChunk(0x4000).Text("Plate").Add(
                                            StudioChunk(0x4100).Add(Vertices(square)).Add(faces).Add(axes))})));
  StudioChunk camera(0x4700);
  camera.F32(1).F32(2).F32(3).F32(4).F32(5).F32(6).F32(0).F32(50).Add(StudioChunk(0x4720).F32(1).F32(100));
  StudioChunk lamp(0x4600);
  lamp.F32(7).F32(8).F32(9).Add(StudioChunk(0x4620).U8(1)).Add(FloatColour(1, 1, 1));
  // Two named objects side by side in one file, where the mesh seed has a single one.
  out.Add("camera-light", qzfuzz::TextBytes(StudioFile({StudioChunk(0x4000).Text("Cam").Add(camera),
                                                StudioChunk(0x4000).Text("Lamp").Add(lamp)})));
}
