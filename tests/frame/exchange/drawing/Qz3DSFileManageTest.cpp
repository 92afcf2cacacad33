// The 3D Studio reader on files made by our chunk writer, on damaged files,
// and against assimp's reading of the same files and of files it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "frame/exchange/drawing/Qz3DSFileManage.h"
#include "frame/exchange/drawing/QzEtt3DSObject.h"
#include "tests/support/RunCommand.h"
#include "tests/support/StudioChunks.h"
#include "tests/support/TempFolderFixture.h"

namespace {

using qztest::Face;
using qztest::StudioChunk;
using qztest::StudioFile;
using qztest::Vertex;

// What one load gave.
struct Loaded {
  // Owns the whole result. The pointers that Meshes and Materials return belong to it, so a Loaded
  // has to outlive them.
  std::unique_ptr<CQzEtt3DSObject> root;
  float box[6] = {1, 1, 1, 1, 1, 1};  // max x, min x, max y, min y, max z, min z
  float background[3] = {0, 0, 0};

  // The root is the head of the chain and no mesh itself, so the list starts at its m_pNext. A
  // load that failed has no root and gives an empty list.
  std::vector<const CQzEtt3DSObject*> Meshes() const {
    std::vector<const CQzEtt3DSObject*> out;
    for (const CQzEtt3DSObject* o = root ? root->m_pNext : nullptr; o != nullptr; o = o->m_pNext) out.push_back(o);
    return out;
  }
  // m_matHead is likewise a head without a material of its own. Unlike Meshes, this needs a root.
  std::vector<const mat*> Materials() const {
    std::vector<const mat*> out;
    for (const mat* m = root->m_matHead.next; m != nullptr; m = m->next) out.push_back(m);
    return out;
  }
};

// One entry per face. A count below 0 is taken as 0, so an object without this array gives an
// empty list.
std::vector<int32_t> MaterialIndices(const CQzEtt3DSObject& o) {
  return std::vector<int32_t>(o.m_pMaterialIndex, o.m_pMaterialIndex + std::max<LONG>(0, o.m_nMaterialIndexNum));
}

// A face takes four entries here, its three vertex numbers and a closing -1, so two faces make
// eight.
std::vector<int32_t> CoordIndices(const CQzEtt3DSObject& o) {
  return std::vector<int32_t>(o.m_pCoordIndex, o.m_pCoordIndex + std::max<LONG>(0, o.m_nCoordIndexNum));
}

const std::vector<Vertex> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

class StudioReader : public qztest::TempFolderFixture {
 protected:
  StudioReader() : TempFolderFixture("studio") {}

  // Without a name, a load overwrites the file of the load before.
  std::string Write(const std::string& bytes, const char* name = "model.3ds") {
    const std::string path = OsPath(name);
    WriteAll(path, bytes);
    return path;
  }
  Loaded Load(const std::string& bytes) { return LoadPath(Write(bytes)); }
  // The path is copied because the reader takes a writable char pointer. The reader is gone when
  // this returns, so what it loaded must stand on its own.
  Loaded LoadPath(const std::string& path) {
    Loaded l;
    CQz3DSFileManage reader;
    std::string p = path;
    char name[] = "";
    l.root.reset(reader.Load3dsFile(nullptr, name, p.data(), &l.box[0], &l.box[1], &l.box[2], &l.box[3], &l.box[4],
                                    &l.box[5], &l.background[0], &l.background[1], &l.background[2]));
    return l;
  }
};

TEST_F(StudioReader, MeshesMaterialsBoundsAndNames) {
  const Loaded l = Load(StudioFile({
      qztest::Material("Red", 1, 0, 0),
      qztest::Material("Blue", 0, 0, 1),
      qztest::MeshObject("Plate", qztest::Vertices({{0, 0, 0}, {2, 0, -1}, {2, 3, 0}, {0, 3, 4}}),
                         qztest::Faces({{0, 1, 2}, {0, 2, 3}}).Add(qztest::MaterialGroup("Blue", {1}))),
      // Twice the same name, and a 12-letter name followed by its mesh.
      qztest::MeshObject("Plate", qztest::Vertices(kSquare), qztest::Faces({{0, 1, 2}})),
      qztest::MeshObject("ABCDEFGHIJKL", qztest::Vertices(kSquare), qztest::Faces({{1, 2, 3}})),
  }));
  ASSERT_NE(l.root, nullptr);
  const auto meshes = l.Meshes();
  ASSERT_EQ(meshes.size(), 3u);
  EXPECT_EQ(meshes[0]->m_sName, "Plate");
  EXPECT_EQ(meshes[1]->m_sName, "Plate");
  // Eleven of the twelve letters are kept, but the reader still has to step over the full name in
  // the file, or it would look for the mesh chunk one byte too early.
  EXPECT_EQ(meshes[2]->m_sName, "ABCDEFGHIJK");
  EXPECT_EQ(CoordIndices(*meshes[2]), (std::vector<int32_t>{1, 2, 3, -1})) << "the chunk after the name";

  const CQzEtt3DSObject& plate = *meshes[0];
  EXPECT_EQ(plate.GetVerticesNum(), 4);
  // Vertices are stored as x, y, z in a row, so entry 3 * 3 + 2 = 11 is the z of vertex 3, given
  // as 4.
  EXPECT_EQ(plate.m_pVertices[3 * 3 + 2], 4.0) << "no change of axes";
  EXPECT_EQ(CoordIndices(plate), (std::vector<int32_t>{0, 1, 2, -1, 0, 2, 3, -1}));
  EXPECT_EQ(plate.GetFaceSetType(), 41);
  EXPECT_EQ(plate.GetFaceNum(), 2);
  EXPECT_EQ(plate.m_nFaceNum2, 2);
  EXPECT_EQ(plate.GetCoordIndexNum(), 8);
  EXPECT_EQ(plate.GetNormalBinding(), 26);
  EXPECT_EQ(plate.GetMaterialBinding(), 27);
  // The group names face 1 alone, so face 0 keeps -1. Blue is the second material in the file,
  // hence 2.
  EXPECT_EQ(MaterialIndices(plate), (std::vector<int32_t>{-1, 2})) << "materials count from 1";
  EXPECT_EQ(MaterialIndices(*meshes[1]), (std::vector<int32_t>{-1})) << "no group: none";

  const auto materials = l.Materials();
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_STREQ(materials[0]->name, "Red");
  EXPECT_FLOAT_EQ(materials[1]->diffuse[2], 1.0f);
  EXPECT_FLOAT_EQ(materials[1]->ambient[0], 0.2f) << "the defaults where the file says nothing";

  // max x, min x, max y, min y, max z, min z; the background's start colour.
  const float box[6] = {2, 0, 3, 0, 4, -1};
  // The bounds span all three meshes. The squares lie inside the first plate, whose z runs from -1
  // to 4.
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(l.box[i], box[i]) << i;
  EXPECT_EQ(l.root->m_vMax, CVector(2, 3, 4));
  EXPECT_EQ(l.root->m_vMin, CVector(0, 0, -1));
  EXPECT_FLOAT_EQ(l.background[0], 0.1f);
  EXPECT_FLOAT_EQ(l.background[2], 0.4f);
  EXPECT_EQ(l.root->m_sName, "");
}

TEST_F(StudioReader, VersionWordAndAFileThatIsNoMainChunk) {
  for (uint32_t version : {2u, 3u}) {
    SCOPED_TRACE(version);
    // Two chunk headers of 6 bytes, each an id and a length, put the version value at byte 12.
    // Version 3 is accepted, though the file holds nothing else, and 2 gives no root.
    const std::string bytes = StudioChunk(0x4D4D).Add(StudioChunk(0x0002).U32(version)).Bytes();
    EXPECT_EQ(Load(bytes).root != nullptr, version == 3);
  }
  EXPECT_EQ(LoadPath(OsPath("missing.3ds")).root, nullptr);
  // Five bytes are less than a single chunk header.
  EXPECT_EQ(Load("short").root, nullptr);

  // Another chunk first: a root without meshes, the bounds at their start.
  std::string other = StudioFile({qztest::MeshObject("A", qztest::Vertices(kSquare), qztest::Faces({{0, 1, 2}}))});
  // Ids are stored low byte first, so this turns the main chunk's 0x4D4D into 0x4D4C.
  other[0] = 0x4C;
  const Loaded l = Load(other);
  ASSERT_NE(l.root, nullptr);
  EXPECT_TRUE(l.Meshes().empty());
  // The maximum starts far below and the minimum far above usual coordinates, so that the first
  // vertex replaces both. Without vertices they stay reversed.
  EXPECT_FLOAT_EQ(l.box[0], -100000.0f);
  EXPECT_FLOAT_EQ(l.box[1], 100000.0f);
}

TEST_F(StudioReader, ColoursPercentagesAndGroups) {
  StudioChunk material = qztest::Material("Shiny", 0, 1, 0);
  // Covers both ways the format writes a colour or a percentage: bytes or floats for the colour, a
  // float or a 16-bit number for the percentage. 50 becomes 0.5 either way.
  material.Add(StudioChunk(0xA010).Add(StudioChunk(0x0011).U8(255).U8(0).U8(128)))
      .Add(StudioChunk(0xA040).Add(StudioChunk(0x0031).F32(50.0f)))
      .Add(StudioChunk(0xA050).Add(StudioChunk(0x0030).U16(50)))
      .Add(StudioChunk(0xA100).U16(3));
  StudioChunk faces = qztest::Faces({{0, 1, 2}, {0, 2, 3}, {1, 2, 3}});
  faces.Add(qztest::MaterialGroup("Absent", {0}))
      .Add(qztest::MaterialGroup("Shiny", {2, 7}))  // face 7 is no face
      .Add(StudioChunk(0x4150).U32(1).U32(1).U32(2));
  const Loaded l = Load(StudioFile({
      StudioChunk(0x1200).Add(qztest::FloatColour(0.5f, 0.25f, 1.0f)),
      material,
      qztest::MeshObject("M", qztest::Vertices(kSquare), faces),
  }));
  ASSERT_NE(l.root, nullptr);
  const mat& m = *l.Materials().at(0);
  EXPECT_FLOAT_EQ(m.ambient[0], 1.0f);
  EXPECT_FLOAT_EQ(m.ambient[1], 0.0f);
  // A byte colour is divided by 255: 128 / 255 = 0.50196.
  EXPECT_NEAR(m.ambient[2], 0.50196f, 1e-5);
  EXPECT_FLOAT_EQ(m.ambient[3], 1.0f);
  EXPECT_FLOAT_EQ(m.shininess, 0.5f);
  EXPECT_FLOAT_EQ(m.transparency, 0.5f);
  // Before the first mesh the root is the current object.
  EXPECT_NEAR(l.root->m_fAmbient[2], 0.50196f, 1e-5);
  EXPECT_FLOAT_EQ(l.background[1], 0.25f);
  // Face 0 was given a material the file does not define and face 1 none, so both stay -1. Face 2
  // gets Shiny, the first material. The entry for face 7 is dropped, as the mesh has three faces.
  EXPECT_EQ(MaterialIndices(*l.Meshes().at(0)), (std::vector<int32_t>{-1, -1, 1}));
}

TEST_F(StudioReader, SixtyFiveThousandVerticesInOneMesh) {
  // The largest count that a 16-bit field holds. The face uses the last vertex, 65534, which would
  // turn into -2 if it were read as a signed number.
  std::vector<Vertex> many(65535);
  for (size_t i = 0; i < many.size(); ++i) many[i] = {static_cast<float>(i), 0, 0};
  const Loaded l = Load(StudioFile({qztest::MeshObject("Big", qztest::Vertices(many), qztest::Faces({{0, 1, 65534}}))}));
  ASSERT_EQ(l.Meshes().size(), 1u);
  EXPECT_EQ(l.Meshes()[0]->GetVerticesNum(), 65535);
  EXPECT_EQ(l.Meshes()[0]->GetFaceNum(), 1);
  EXPECT_FLOAT_EQ(l.box[0], 65534.0f);
}

// Damaged files end their chunk, keep what was read before and allocate no
// more than the file holds.
TEST_F(StudioReader, DamagedLengthsAndCounts) {
  const StudioChunk a = qztest::MeshObject("A", qztest::Vertices(kSquare), qztest::Faces({{0, 1, 2}}));
  const StudioChunk b = qztest::MeshObject("B", qztest::Vertices(kSquare), qztest::Faces({{0, 1, 2}}));
  struct Row {
    const char* what;
    StudioChunk bad;
  };
  // Each bad chunk stands between two good objects. The reader finds the next chunk by the length
  // of this one, so a wrong length ends the list and B is not reached. A length of 0 would keep a
  // reader that simply adds it in the same place forever.
  for (const Row& row : {Row{"zero length", StudioChunk(0x1200).Length(0)},
                         Row{"length inside its header", StudioChunk(0x4000).Length(3)},
                         Row{"length past its parent", StudioChunk(0x4000).Length(100000)}}) {
    SCOPED_TRACE(row.what);
    const Loaded l = Load(StudioFile({a, row.bad, b}));
    ASSERT_NE(l.root, nullptr);
    ASSERT_EQ(l.Meshes().size(), 1u);
    EXPECT_EQ(l.Meshes()[0]->m_sName, "A");
  }

  // A count larger than its chunk: only what is there.
  StudioChunk vertices(0x4110);
  // Claims 60000 vertices, but six floats are enough for two.
  vertices.U16(60000).F32(1).F32(2).F32(3).F32(4).F32(5).F32(6);
  StudioChunk faces(0x4120);
  // Four words make one face, three vertex numbers and a flag word. The face names vertices 0 and
  // 1 alone, so it is not removed for pointing past the two vertices read.
  faces.U16(60000).U16(0).U16(1).U16(0).U16(0);
  Loaded l = Load(StudioFile({qztest::MeshObject("C", vertices, faces)}));
  ASSERT_EQ(l.Meshes().size(), 1u);
  EXPECT_EQ(l.Meshes()[0]->GetVerticesNum(), 2);
  EXPECT_EQ(l.Meshes()[0]->GetFaceNum(), 1);

  // A second vertices chunk replaces the first (AddressSanitizer: no leak).
  StudioChunk twice(0x4100);
  // The later chunk wins for vertices and for faces alike: four vertices in place of one, and the
  // face 1, 2, 3 in place of 0, 1, 2.
  twice.Add(qztest::Vertices({{9, 9, 9}})).Add(qztest::Vertices(kSquare)).Add(qztest::Faces({{0, 1, 2}}));
  twice.Add(qztest::Faces({{1, 2, 3}}));
  l = Load(StudioFile({StudioChunk(0x4000).Text("D").Add(twice)}));
  EXPECT_EQ(l.Meshes().at(0)->GetVerticesNum(), 4);
  EXPECT_EQ(CoordIndices(*l.Meshes()[0]), (std::vector<int32_t>{1, 2, 3, -1}));

  // A file cut inside a face list: the object and the faces before the cut.
  const std::string whole = StudioFile({a, qztest::MeshObject("E", qztest::Vertices(kSquare),
                                                              qztest::Faces({{0, 1, 2}, {1, 2, 3}, {0, 2, 3}}))});
  // Three faces take 24 bytes, and the cut leaves 14: one whole face of 8 and 6 bytes of the next,
  // which is dropped. The lengths in the enclosing chunks now point past the end of the file, yet
  // their contents are kept.
  l = Load(whole.substr(0, whole.size() - 10));
  ASSERT_EQ(l.Meshes().size(), 2u);
  EXPECT_EQ(l.Meshes()[1]->GetFaceNum(), 1);
  EXPECT_EQ(CoordIndices(*l.Meshes()[1]), (std::vector<int32_t>{0, 1, 2, -1}));
}

TEST_F(StudioReader, FacesNamingAMissingVertexAreRemovedWithTheirMaterials) {
  std::vector<Vertex> eight(8, Vertex{0, 0, 0});
  // With eight vertices the highest valid number is 7. Face 1 fails on 10 and face 3 on 8, the
  // first number out of range.
  StudioChunk faces = qztest::Faces({{0, 1, 2}, {0, 1, 10}, {2, 3, 4}, {7, 8, 0}});
  faces.Add(qztest::MaterialGroup("Red", {1})).Add(qztest::MaterialGroup("Blue", {2, 3}));
  const Loaded l = Load(StudioFile({qztest::Material("Red", 1, 0, 0), qztest::Material("Blue", 0, 0, 1),
                                    qztest::MeshObject("F", qztest::Vertices(eight), faces)}));
  const CQzEtt3DSObject& o = *l.Meshes().at(0);
  EXPECT_EQ(o.GetFaceNum(), 2);
  EXPECT_EQ(o.m_nFaceNum2, 2);
  EXPECT_EQ(o.GetCoordIndexNum(), 8);
  EXPECT_EQ(CoordIndices(o), (std::vector<int32_t>{0, 1, 2, -1, 2, 3, 4, -1}));
  // The material entries move up together with the faces. Red went with face 1, and old face 2 is
  // now face 1 and keeps Blue, material 2. If the two lists were shortened separately, materials
  // would end up on the wrong faces.
  EXPECT_EQ(MaterialIndices(o), (std::vector<int32_t>{-1, 2}));

  // Faces before any vertices name none of them.
  StudioChunk early(0x4100);
  // The mesh itself stays in the list, without faces.
  early.Add(qztest::Faces({{0, 1, 2}}));
  const Loaded none = Load(StudioFile({StudioChunk(0x4000).Text("G").Add(early)}));
  EXPECT_EQ(none.Meshes().at(0)->GetFaceNum(), 0);
}

TEST_F(StudioReader, CamerasLightsAndLocalAxes) {
  StudioChunk camera(0x4700);
  camera.F32(1).F32(2).F32(3).F32(4).F32(5).F32(6).F32(30).F32(50).Add(StudioChunk(0x4720).F32(0.5f).F32(900));
  StudioChunk lamp(0x4600);
  lamp.F32(7).F32(8).F32(9).Add(StudioChunk(0x4620).U8(1)).Add(StudioChunk(0x0011).U8(255).U8(0).U8(0));
  StudioChunk plain(0x4600);
  plain.F32(1).F32(1).F32(1);
  StudioChunk axes(0x4160);
  for (int i = 1; i <= 12; ++i) axes.F32(static_cast<float>(i));
  StudioChunk mesh(0x4100);
  mesh.Add(qztest::Vertices(kSquare)).Add(axes);
  const Loaded l = Load(StudioFile({StudioChunk(0x4000).Text("Cam").Add(camera),
                                    StudioChunk(0x4000).Text("Lamps").Add(lamp).Add(plain),
                                    StudioChunk(0x4000).Text("Axes").Add(mesh)}));
  const perspective_cam* c = l.root->m_camHead.next;
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->next, nullptr);
  EXPECT_EQ(c->flag, 1);
  EXPECT_STREQ(c->name, "Cam");
  // The record's order is x, z, y.
  const float* position = &c->pos_x;
  // The file's 1, 2, 3 arrives as 1, 3, 2, with y and z exchanged, whereas mesh vertices keep
  // their order. Reading through a pointer to pos_x relies on the three floats lying next to each
  // other in the record.
  EXPECT_EQ((std::vector<float>(position, position + 3)), (std::vector<float>{1, 3, 2}));
  const float* target = &c->target_x;
  EXPECT_EQ((std::vector<float>(target, target + 3)), (std::vector<float>{4, 6, 5}));
  EXPECT_FLOAT_EQ(c->bank, 30);
  EXPECT_FLOAT_EQ(c->near_range, 0.5f);
  EXPECT_FLOAT_EQ(c->far_range, 900);

  const light* on = l.root->m_lightHead.next;
  ASSERT_NE(on, nullptr);
  ASSERT_NE(on->next, nullptr);
  // This is the first light of the file, and its 0x4620 chunk sets off to 1. The second light has
  // no such chunk and keeps 0.
  EXPECT_EQ(on->off, 1);
  EXPECT_FLOAT_EQ(on->pos_z, 9);
  EXPECT_FLOAT_EQ(on->red, 1);
  // Alpha becomes 1 along with a colour from the file. The light without a colour chunk keeps 0
  // here too.
  EXPECT_FLOAT_EQ(on->alpha, 1);
  EXPECT_EQ(on->next->off, 0);
  EXPECT_FLOAT_EQ(on->next->red, 0) << "no colour: 0";
  EXPECT_FLOAT_EQ(on->next->alpha, 0);

  // File rows X, Y, Z, origin to rows 0, 2, 1, 3; columns x, z, y, 0.
  const double* m = l.Meshes().at(0)->m_pLocalAxes;
  ASSERT_NE(m, nullptr);
  // The twelve numbers differ, so each move can be followed. The file's third row 7, 8, 9 lands in
  // row 1 as 7, 9, 8, and its second row 4, 5, 6 in row 2 as 4, 6, 5. The fourth column is 0 in
  // every row, the origin's included.
  const std::vector<double> expected = {1, 3, 2, 0, 7, 9, 8, 0, 4, 6, 5, 0, 10, 12, 11, 0};
  EXPECT_EQ(std::vector<double>(m, m + 16), expected);
}

TEST(StudioObjectCopy, ACopiedRootOwnsEverythingItHolds) {
  auto source = std::make_unique<CQzEtt3DSObject>();
  source->m_sName = "ROOT";
  source->m_matHead.next = new mat;
  std::strcpy(source->m_matHead.next->name, "Steel");
  source->m_camHead.next = new perspective_cam;
  source->m_lightHead.next = new light;
  // Filled by hand as the reader would leave it. The source owns the mesh through m_pNext, the
  // mesh owns its arrays, and each count has to match its array, since a copy has nothing else to
  // go by.
  auto* mesh = new CQzEtt3DSObject;
  source->m_pNext = mesh;
  mesh->m_nVerticesNum = 3;
  mesh->m_pVertices = new double[9]{0, 0, 0, 1, 0, 0, 0, 1, 0};
  mesh->m_nCoordIndexNum = 4;
  mesh->m_pCoordIndex = new int32_t[4]{0, 1, 2, -1};
  mesh->m_nMaterialIndexNum = 1;
  mesh->m_pMaterialIndex = new int32_t[1]{1};
  mesh->m_pLocalAxes = new double[16]();

  CQzEtt3DSObject copy;
  copy.m_pNext = new CQzEtt3DSObject;  // replaced, not leaked
  copy = *source;
  // The source goes before the checks, so a pointer that the copy merely shared would now lead to
  // freed memory.
  source.reset();  // AddressSanitizer: the copy shares nothing
  EXPECT_EQ(copy.m_sName, "ROOT");
  EXPECT_STREQ(copy.m_matHead.next->name, "Steel");
  ASSERT_NE(copy.m_camHead.next, nullptr);
  ASSERT_NE(copy.m_lightHead.next, nullptr);
  ASSERT_NE(copy.m_pNext, nullptr);
  EXPECT_EQ(copy.m_pNext->m_pVertices[3], 1.0);
  EXPECT_EQ(copy.m_pNext->m_pCoordIndex[2], 2);
  EXPECT_EQ(copy.m_pNext->m_pMaterialIndex[0], 1);
  EXPECT_EQ(copy.m_pNext->m_pNext, nullptr);

  // A long chain is copied and freed without a deep stack.
  CQzEtt3DSObject longChain;
  CQzEtt3DSObject* last = &longChain;
  // The new object is first hooked to the old last one, and then last moves on to it. A copy or
  // destructor that called itself for each link would go 200000 calls deep.
  for (int i = 0; i < 200000; ++i) last = last->m_pNext = new CQzEtt3DSObject;
  CQzEtt3DSObject longCopy;
  longCopy = longChain;
  int count = 0;
  for (const CQzEtt3DSObject* o = longCopy.m_pNext; o != nullptr; o = o->m_pNext) ++count;
  EXPECT_EQ(count, 200000);
}

// assimp reads the same files: its raw reading (no steps after the import)
// splits a mesh by material and gives each face its own three vertices, so
// the fixtures compared have one material per mesh and no shared vertices.
struct AssimpInfo {
  int meshes = 0;
  std::vector<std::pair<int, int>> counts;  // vertices, faces per mesh
  std::vector<std::string> materials;
};

// Reads the text that the info command prints, line by line. Lines that match no pattern are
// passed over, so if the program fails, the mesh count stays 0 and the caller notices.
AssimpInfo ReadWithAssimp(const std::string& path, std::string* out) {
  *out = qztest::RunCommand(std::string(QZ_ASSIMP_PROGRAM) + " info '" + path + "' --raw");
  AssimpInfo info;
  std::smatch m;
  std::istringstream lines(*out);
  std::string line;
  bool inMaterials = false;
  while (std::getline(lines, line)) {
    if (std::regex_search(line, m, std::regex(R"(^Meshes:\s+(\d+))"))) info.meshes = std::stoi(m[1]);
    // Takes the first and the third number in the brackets: a line such as 0 (1): [6 / 7 / 2 |
    // gives 6 vertices and 2 faces.
    if (std::regex_search(line, m, std::regex(R"(^\s+\d+ \(\d+\): \[(\d+) / \d+ / (\d+) \|)")))
      info.counts.emplace_back(std::stoi(m[1]), std::stoi(m[2]));
    // Names are taken between this heading and the node hierarchy. Should the heading come again
    // once names were read, its lines are ignored, which keeps names from being listed twice.
    if (line.rfind("Named Materials:", 0) == 0) inMaterials = info.materials.empty();
    if (line.rfind("Node hierarchy:", 0) == 0) inMaterials = false;
    if (inMaterials && std::regex_search(line, m, std::regex(R"(^    '(.*)' \(prop\))")))
      info.materials.push_back(m[1]);
  }
  return info;
}

// Brings our result into the same form. Meshes and materials stay in list order, so the comparison
// covers the order too.
AssimpInfo ReadWithOurs(const Loaded& l) {
  AssimpInfo info;
  for (const CQzEtt3DSObject* o : l.Meshes()) {
    ++info.meshes;
    info.counts.emplace_back(o->GetVerticesNum(), o->GetFaceNum());
  }
  for (const mat* m : l.Materials()) info.materials.push_back(m->name);
  return info;
}

// Our reading of the file at path and assimp's give the same meshes, counts
// and material names.
void ExpectAsAssimpReadsIt(const Loaded& l, const std::string& path) {
  std::string out;
  const AssimpInfo theirs = ReadWithAssimp(path, &out);
  const AssimpInfo ours = ReadWithOurs(l);
  // Without this, a run that printed nothing would agree with a reading of ours that found no
  // meshes. The printed text goes along with each failure to show why.
  ASSERT_GT(theirs.meshes, 0) << out;
  EXPECT_EQ(ours.meshes, theirs.meshes) << out;
  EXPECT_EQ(ours.counts, theirs.counts) << out;
  EXPECT_EQ(ours.materials, theirs.materials) << out;
}

TEST_F(StudioReader, AssimpReadsOurFixturesAlike) {
  // Six vertices for two faces, none shared, so that assimp's count of three per face is also six.
  const std::vector<Vertex> six = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 2}};
  const std::vector<std::string> fixtures = {
      StudioFile({qztest::Material("Red", 1, 0, 0), qztest::Material("Blue", 0, 0, 1),
                  qztest::MeshObject("Two", qztest::Vertices(six),
                                     qztest::Faces({{0, 1, 2}, {3, 4, 5}}).Add(qztest::MaterialGroup("Red", {0, 1}))),
                  qztest::MeshObject("One", qztest::Vertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}),
                                     qztest::Faces({{0, 1, 2}}).Add(qztest::MaterialGroup("Blue", {0})))}),
      StudioFile({qztest::Material("Only", 0.5f, 0.5f, 0.5f),
                  qztest::MeshObject("ABCDEFGHIJKL", qztest::Vertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}),
                                     qztest::Faces({{0, 1, 2}}).Add(qztest::MaterialGroup("Only", {0})))}),
  };
  for (size_t i = 0; i < fixtures.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string path = Write(fixtures[i]);
    ExpectAsAssimpReadsIt(LoadPath(path), path);
  }
}

// A small OBJ and MTL of our own, written as a 3D Studio file by assimp.
// assimp writes no version chunk: the word at offset 12 is the next chunk's.
TEST_F(StudioReader, ReadsAFileAssimpWrote) {
  WriteAll(OsPath("two.mtl"), "newmtl Red\nKd 1 0 0\nnewmtl Blue\nKd 0 0 1\n");
  // First has two materials, so assimp makes two meshes of it. OBJ numbers vertices from 1 through
  // the whole file, so after First's four, Second's face is 5 6 7.
  WriteAll(OsPath("two.obj"),
           "mtllib two.mtl\n"
           "o First\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nusemtl Red\nf 1 2 3\nusemtl Blue\nf 1 3 4\n"
           "o Second\nv 0 0 1\nv 1 0 1\nv 1 1 1\nusemtl Blue\nf 5 6 7\n");
  int status = 0;
  const std::string exported = qztest::RunCommand(std::string(QZ_ASSIMP_PROGRAM) + " export '" + OsPath("two.obj") +
                                                      "' '" + OsPath("two.3ds") + "'",
                                                  &status);
  ASSERT_EQ(status, 0) << exported;
  const Loaded l = LoadPath(OsPath("two.3ds"));
  ASSERT_NE(l.root, nullptr);
  ExpectAsAssimpReadsIt(l, OsPath("two.3ds"));
  // Each mesh in one material, by the name assimp gave it.
  const std::vector<std::string> names = ReadWithOurs(l).materials;
  std::vector<std::string> perMesh;
  for (const CQzEtt3DSObject* o : l.Meshes()) {
    // Makes sure there is a face before the material of face 0 is read.
    ASSERT_GT(o->GetFaceNum(), 0);
    const int32_t k = o->m_pMaterialIndex[0];
    // A face without a material holds -1, which would become a huge index after the cast below.
    // Materials count from 1, so number k is at k - 1.
    ASSERT_GE(k, 1);
    perMesh.push_back(names.at(static_cast<size_t>(k - 1)));
  }
  // In order: First's red face, First's blue face, and Second.
  EXPECT_EQ(perMesh, (std::vector<std::string>{"Red_1", "Blue_2", "Blue_2"}));
}

}  // namespace
