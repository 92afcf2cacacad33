/*
 * Parses a 3D Studio file by recursive descent: each chunk is a two-byte id, a four-byte length
 * that counts this header, then data and sub-chunks. Load3dsFile checks the version and starts the
 * descent; ReadSubChunks hands each id to a reader and repositions the file by the stored lengths,
 * so a reader may stop anywhere in its chunk. Readers share results through members: the current
 * mesh, the list tails, and the last name, colour and percentage, so the chunk order decides which
 * record a value lands in. Once a read passes the end, m_bShortRead stops the nested loops.
 */
#include "frame/exchange/drawing/Qz3DSFileManage.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "frame/exchange/drawing/QzEtt3DSObject.h"
#include "platform/win/OsPath.h"

namespace {

// The box starts inverted, so that a first vertex with x = 5 replaces both ends: max(-100000, 5)
// and min(100000, 5) are both 5. A file without vertices leaves the maximum below the minimum.
constexpr float kStartMax = -100000.0f;
constexpr float kStartMin = 100000.0f;
constexpr long kHeader = 6;  // id and length

// Copies text into a 100-byte record name.
void SetName(char (&to)[100], const char* text) {
  // The parameter is a reference to the array, so sizeof gives 100 and at most 99 characters are
  // copied, leaving room for the zero.
  const size_t n = std::min(std::strlen(text), sizeof to - 1);
  std::memcpy(to, text, n);
  to[n] = '\0';
}

}  // namespace

CQz3DSFileManage::CQz3DSFileManage()
    : m_pFile(nullptr),
      m_nFaceNum(0),
      m_nVertexNum(0),
      m_szName(),
      m_fBackRed(0.1f),
      m_fBackGreen(0.2f),
      m_fBackBlue(0.4f),
      m_pCurrent(nullptr),
      m_pMatHead(nullptr),
      m_pMatTail(nullptr),
      m_pCamHead(nullptr),
      m_pCamTail(nullptr),
      m_pLightHead(nullptr),
      m_pLightTail(nullptr),
      m_fMaxX(kStartMax),
      m_fMaxY(kStartMax),
      m_fMaxZ(kStartMax),
      m_fMinX(kStartMin),
      m_fMinY(kStartMin),
      m_fMinZ(kStartMin),
      m_nFileSize(0),
      m_bShortRead(false),
      m_fColor(),
      m_fPercent(0.0f),
      m_cBoolean(0) {}

// The reader owns no records: they hang from the root that Load3dsFile returned, and the file is
// closed before that call ends.
CQz3DSFileManage::~CQz3DSFileManage() = default;

CQzEtt3DSObject* CQz3DSFileManage::Load3dsFile(CQzEtt3DSObject* target, char* name, char* path, float* maxX,
                                               float* minX, float* maxY, float* minY, float* maxZ, float* minZ,
                                               float* red, float* green, float* blue) {
  // Only an object made here may be deleted on failure; a caller's target stays the caller's.
  CQzEtt3DSObject* root = target != nullptr ? target : new CQzEtt3DSObject;
  m_pCurrent = root;
  m_pMatHead = m_pMatTail = &root->m_matHead;
  m_pCamHead = m_pCamTail = &root->m_camHead;
  m_pLightHead = m_pLightTail = &root->m_lightHead;
  // A target may already hold records: new ones go after its last.
  while (m_pMatTail->next != nullptr) m_pMatTail = m_pMatTail->next;
  while (m_pCamTail->next != nullptr) m_pCamTail = m_pCamTail->next;
  while (m_pLightTail->next != nullptr) m_pLightTail = m_pLightTail->next;
  while (m_pCurrent->m_pNext != nullptr) m_pCurrent = m_pCurrent->m_pNext;
  // The box is restarted for each load, so it covers the vertices of this file only, not those a
  // target already held. The background colour is not reset and keeps its former value if the file
  // gives none.
  m_fMaxX = m_fMaxY = m_fMaxZ = kStartMax;
  m_fMinX = m_fMinY = m_fMinZ = kStartMin;
  m_bShortRead = false;

  m_pFile = path != nullptr ? std::fopen(qz::ToOsPath(path).c_str(), "rb") : nullptr;
  bool read = false;
  if (m_pFile != nullptr) {
    std::fseek(m_pFile, 0, SEEK_END);
    m_nFileSize = std::ftell(m_pFile);
    // The low half of the version chunk's value that opens the main chunk,
    // read whatever chunk lies there.
    ChangeChunkPointer(12);
    const unsigned short version = ReadShort();
    // The version is tested before any chunk is read, so a null return leaves the target without
    // new records.
    if (!m_bShortRead && version >= 3) {
      ChangeChunkPointer(0);
      ReadPrimaryChunk();
      read = true;
    }
    std::fclose(m_pFile);
    m_pFile = nullptr;
  }
  if (!read) {
    if (root != target) delete root;
    return nullptr;
  }
  *maxX = m_fMaxX;
  *minX = m_fMinX;
  *maxY = m_fMaxY;
  *minY = m_fMinY;
  *maxZ = m_fMaxZ;
  *minZ = m_fMinZ;
  *red = m_fBackRed;
  *green = m_fBackGreen;
  *blue = m_fBackBlue;
  // These overwrite the name and box of a target that was passed in, even when its earlier meshes
  // reach outside the new box.
  root->m_sName = name != nullptr ? name : "";
  root->m_vMax = CVector(m_fMaxX, m_fMaxY, m_fMaxZ);
  root->m_vMin = CVector(m_fMinX, m_fMinY, m_fMinZ);
  return root;
}

// ---------------------------------------------------------------------------
// Primitives: little-endian whatever the machine.

unsigned char CQz3DSFileManage::ReadChar() {
  // After the first short read the file is not touched again, even if a later seek goes back to
  // valid bytes. Callers may thus read several values in a row and test the flag once.
  const int c = m_bShortRead ? EOF : std::fgetc(m_pFile);
  if (c == EOF) {
    m_bShortRead = true;
    return 0;
  }
  return static_cast<unsigned char>(c);
}

unsigned short CQz3DSFileManage::ReadShort() {
  // The two bytes are read in separate statements because the operands of one expression have no
  // fixed order of evaluation. Bytes 34 12 (hex) give 0x1234.
  const unsigned lo = ReadChar();
  const unsigned hi = ReadChar();
  return static_cast<unsigned short>(lo | (hi << 8));
}

uint32_t CQz3DSFileManage::ReadLong() {
  const uint32_t lo = ReadShort();
  const uint32_t hi = ReadShort();
  return lo | (hi << 16);
}

float CQz3DSFileManage::ReadFloat() {
  const uint32_t bits = ReadLong();
  float value;
  // Copying the bits reinterprets them as a float without breaking the aliasing rules, as a
  // pointer cast would.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Valid only directly after the two-byte id was read, since it steps back over exactly those
// bytes.
long CQz3DSFileManage::GetChunkPointer() { return std::ftell(m_pFile) - 2; }

long CQz3DSFileManage::ReadChunkPointer() {
  // Lengths past 2 GB are no real file's: they read as negative and end the
  // chunk.
  return static_cast<long>(static_cast<int32_t>(ReadLong()));
}

void CQz3DSFileManage::ChangeChunkPointer(long position) { std::fseek(m_pFile, position, SEEK_SET); }

long CQz3DSFileManage::ReadUnknownChunk() {
  long start, length;
  EnterChunk(start, length);
  ChangeChunkPointer(start + length);
  return length;
}

// The fallback text has 12 characters, one more than a name from the file may keep; it still fits
// the 100-byte buffer.
void CQz3DSFileManage::ReadName(long end) {
  if (ReadNameText(end, 11) == 0) SetName(m_szName, "Default name");
}

void CQz3DSFileManage::ReadLongName(long end) { ReadNameText(end, 99); }

// Characters beyond keep are still consumed, so the position ends just after the zero, where an
// object's sub-chunks begin. A name without a zero stops at end. The caller must pass keep of at
// most 99, because the terminator is written at m_szName[kept].
int CQz3DSFileManage::ReadNameText(long end, int keep) {
  int kept = 0;
  while (std::ftell(m_pFile) < end) {
    const unsigned char c = ReadChar();
    if (c == 0 || m_bShortRead) break;
    if (kept < keep) m_szName[kept++] = static_cast<char>(c);
  }
  m_szName[kept] = '\0';
  return kept;
}

void CQz3DSFileManage::SetDefaultMaterial(mat* material) { *material = mat(); }

// Expects the position just after the id and leaves it six bytes past the start, on the chunk's
// first data byte. A reader must call this before anything else.
void CQz3DSFileManage::EnterChunk(long& start, long& length) {
  start = GetChunkPointer();
  length = ReadChunkPointer();
}

// Caps a count taken from the file before memory is allocated for it. With a count of 1000,
// records of 12 bytes and 120 bytes left in the chunk, the result is 10. The position must already
// be past the count field, and size must not be zero.
long CQz3DSFileManage::Fitting(long count, long size, long end) {
  const long here = std::ftell(m_pFile);
  const long room = std::max(0L, std::min(end, m_nFileSize) - here);
  return std::min(count, room / size);
}

template <class Handle>
void CQz3DSFileManage::ReadSubChunks(long start, long length, Handle handle) {
  // Sub-chunks start at the current position, not at start, so a reader first consumes its own
  // data, such as a name or a vertex count.
  const long end = start + length;
  while (!m_bShortRead) {
    const long at = std::ftell(m_pFile);
    // Fewer than six bytes left cannot hold a header, so the loop ends without reading and the
    // short-read flag stays clear.
    if (at + kHeader > end || at + kHeader > m_nFileSize) break;
    const unsigned short id = ReadShort();
    const long sub = ReadChunkPointer();
    if (m_bShortRead) break;
    // A length that does not pass its own header, or runs past its parent,
    // would read the same bytes again or another chunk's: the parent ends.
    if (sub < kHeader || sub > end - at) break;
    // Steps back to just after the id, because the handler reads the length again through
    // EnterChunk.
    ChangeChunkPointer(at + 2);
    handle(id);  // false: an id this chunk does not read, passed over
    // The next sub-chunk is found from the stored length, whatever the handler consumed: one at 16
    // with length 10 is followed by one at 26.
    ChangeChunkPointer(at + sub);
  }
  // Done on every way out of the loop, so a broken sub-chunk costs the rest of its parent but not
  // the parent's siblings. The seek may land past the end of the file; the next loop then stops at
  // its size test.
  ChangeChunkPointer(end);
}

// ---------------------------------------------------------------------------
// The chunk tree.

long CQz3DSFileManage::ReadPrimaryChunk() {
  // The position must be 0 here. Any other first id ends the parse without adding a record.
  const unsigned short id = ReadShort();
  if (m_bShortRead || id != 0x4D4D) return 0;
  return ReadMainChunk();
}

long CQz3DSFileManage::ReadMainChunk() {
  long start, length;
  EnterChunk(start, length);
  // No sub-chunk loop reads past the file's end, so a main chunk longer
  // than its file is read to where the file ends, with what comes before.
  if (length < kHeader) return length;
  ReadSubChunks(start, length, [this](unsigned short id) {
    switch (id) {
      case 0x3D3D: ReadEditChunk(); return true;
      case 0xB000: ReadKeyfChunk(); return true;
      default: return false;
    }
  });
  return length;
}

// Materials and objects are read in file order. A mesh can only refer to materials already in the
// list, so a material chunk that follows the mesh is not found by its face groups.
long CQz3DSFileManage::ReadEditChunk() {
  long start, length;
  EnterChunk(start, length);
  ReadSubChunks(start, length, [this](unsigned short id) {
    switch (id) {
      case 0x3D3E: ReadMeshVersion(); return true;
      case 0x1200: ReadBackgrChunk(); return true;
      case 0x2100: ReadAmbientChunk(false); return true;
      case 0x4000: ReadObjectChunk(); return true;
      case 0x7001: ReadViewChunk(); return true;
      case 0xAFFF: ReadMaterialChunk(); return true;
      default: return false;
    }
  });
  return length;
}

// Only view chunks are entered here, and those keep nothing, so this branch adds no data to the
// result.
long CQz3DSFileManage::ReadKeyfChunk() {
  long start, length;
  EnterChunk(start, length);
  ReadSubChunks(start, length, [this](unsigned short id) {
    if (id != 0x7001) return false;
    ReadViewChunk();
    return true;
  });
  return length;
}

long CQz3DSFileManage::ReadMeshVersion() {
  long start, length;
  EnterChunk(start, length);
  ReadShort();
  return length;
}

long CQz3DSFileManage::ReadBackgrChunk() {
  long length = 0;
  // When no whole colour was read, the background keeps the value it had, at first the one set in
  // the constructor.
  if (ReadColorChunk(length)) {
    m_fBackRed = m_fColor[0];
    m_fBackGreen = m_fColor[1];
    m_fBackBlue = m_fColor[2];
  }
  return length;
}

long CQz3DSFileManage::ReadAmbientChunk(bool material) {
  long length = 0;
  if (ReadColorChunk(length)) {
    // The current mesh is the last one linked so far, or the root when none was read. A material's
    // ambient colour therefore also replaces the ambient colour of that object.
    std::copy(m_fColor, m_fColor + 4, m_pCurrent->m_fAmbient);
    if (material) std::copy(m_fColor, m_fColor + 4, m_pMatTail->ambient);
  }
  return length;
}

long CQz3DSFileManage::ReadObjectChunk() {
  long start, length;
  EnterChunk(start, length);
  // The name stays in m_szName for the mesh or camera reader below, which copies it into its own
  // record. It must be read before the sub-chunks because it lies in front of them.
  ReadName(start + length);
  ReadSubChunks(start, length, [this](unsigned short id) {
    switch (id) {
      case 0x4100: ReadObjChunk(); return true;
      case 0x4600: ReadLightChunk(); return true;
      case 0x4700: ReadCameraChunk(); return true;
      default: return false;
    }
  });
  return length;
}

long CQz3DSFileManage::ReadViewChunk() {
  long start, length;
  EnterChunk(start, length);
  ReadSubChunks(start, length, [this](unsigned short id) {
    switch (id) {
      case 0x7011:
      case 0x7012: ReadViewPortDataChunk(); return true;
      case 0x7020: ReadViewPortSize(); return true;
      default: return false;  // 0x7030 and the rest: skipped
    }
  });
  return length;
}

// The views are not kept: their chunks are passed by their lengths.
long CQz3DSFileManage::ReadViewPortDataChunk() { return ReadUnknownChunk(); }

long CQz3DSFileManage::ReadViewPortSize() { return ReadUnknownChunk(); }

long CQz3DSFileManage::ReadMaterialChunk() {
  long start, length;
  EnterChunk(start, length);
  auto* material = new mat;  // the material chunks below fill the list's tail
  SetDefaultMaterial(material);
  // The material is linked before its sub-chunks are read, because their readers write through
  // m_pMatTail.
  m_pMatTail->next = material;
  m_pMatTail = material;
  ReadSubChunks(start, length, [this](unsigned short id) {
    switch (id) {
      case 0xA000: ReadMatDefChunk(); return true;
      case 0xA010: ReadAmbientChunk(true); return true;
      case 0xA020: ReadDiffuseChunk(); return true;
      case 0xA030: ReadSpecularChunk(); return true;
      case 0xA040: ReadShinessChunk(); return true;
      case 0xA050: ReadTransparencyChunk(); return true;
      case 0xA041: ReadShin2PCTChunk(); return true;
      case 0xA042: ReadShin3PCTChunk(); return true;
      case 0xA052: ReadXPFallChunk(); return true;
      case 0xA053: ReadRefBlurChunk(); return true;
      case 0xA084: ReadMatSelfIlpctChunk(); return true;
      case 0xA087: ReadMatWireSizeChunk(); return true;
      case 0xA100: ReadMatShadingChunk(); return true;
      default: return false;
    }
  });
  return length;
}

long CQz3DSFileManage::ReadMatDefChunk() {
  long start, length;
  EnterChunk(start, length);
  ReadLongName(start + length);
  // An empty name is stored as this literal. Face groups find materials by exact text, so changing
  // its spelling changes what they match.
  SetName(m_pMatTail->name, m_szName[0] == '\0' ? "DEFULAT" : m_szName);
  return length;
}

long CQz3DSFileManage::ReadDiffuseChunk() {
  long length = 0;
  if (ReadColorChunk(length)) std::copy(m_fColor, m_fColor + 4, m_pMatTail->diffuse);
  return length;
}

long CQz3DSFileManage::ReadSpecularChunk() {
  long length = 0;
  if (ReadColorChunk(length)) std::copy(m_fColor, m_fColor + 4, m_pMatTail->specular);
  return length;
}

long CQz3DSFileManage::ReadShinessChunk() {
  long length = 0;
  // Without a percentage sub-chunk the field keeps the default that SetDefaultMaterial gave it.
  if (ReadPercentageChunk(length)) m_pMatTail->shininess = m_fPercent;
  return length;
}

long CQz3DSFileManage::ReadTransparencyChunk() {
  long length = 0;
  if (ReadPercentageChunk(length)) m_pMatTail->transparency = m_fPercent;
  return length;
}

// Reads the percentage and drops it; the readers that forward here keep nothing either. It does
// overwrite m_fPercent, which is harmless because the readers that use that member do so right
// after their own successful read.
long CQz3DSFileManage::ReadShin2PCTChunk() {
  long length = 0;
  ReadPercentageChunk(length);
  return length;
}

long CQz3DSFileManage::ReadShin3PCTChunk() { return ReadShin2PCTChunk(); }

long CQz3DSFileManage::ReadXPFallChunk() { return ReadShin2PCTChunk(); }

long CQz3DSFileManage::ReadRefBlurChunk() { return ReadShin2PCTChunk(); }

long CQz3DSFileManage::ReadMatSelfIlpctChunk() { return ReadShin2PCTChunk(); }

long CQz3DSFileManage::ReadMatWireSizeChunk() {
  long start, length;
  EnterChunk(start, length);
  ReadLong();
  return length;
}

long CQz3DSFileManage::ReadMatShadingChunk() {
  long start, length;
  EnterChunk(start, length);
  ReadShort();
  return length;
}

// Leaves the colour in m_fColor for the caller, who must copy it before the next colour is read.
// If the chunk holds several, the last one wins; the line colours touch neither m_fColor nor the
// result.
bool CQz3DSFileManage::ReadColorChunk(long& length) {
  long start;
  EnterChunk(start, length);
  bool found = false;
  ReadSubChunks(start, length, [this, &found](unsigned short id) {
    switch (id) {
      // A colour cut off by the end of the file would be partly zeros, so it does not count as
      // found.
      case 0x0010: ReadRGBColor(); found = !m_bShortRead; return true;
      case 0x0011: ReadTrueColor(); found = !m_bShortRead; return true;
      case 0x0012: ReadLineTrueColor(); return true;
      case 0x0013: ReadLineRGBColor(); return true;
      default: return false;
    }
  });
  return found;
}

bool CQz3DSFileManage::ReadPercentageChunk(long& length) {
  long start;
  EnterChunk(start, length);
  bool found = false;
  ReadSubChunks(start, length, [this, &found](unsigned short id) {
    switch (id) {
      case 0x0030: ReadShortPercentage(); found = !m_bShortRead; return true;
      case 0x0031: ReadFloatPercentage(); found = !m_bShortRead; return true;
      default: return false;
    }
  });
  return found;
}

long CQz3DSFileManage::ReadRGBColor() {
  long start, length;
  EnterChunk(start, length);
  for (int i = 0; i < 3; ++i) m_fColor[i] = ReadFloat();
  m_fColor[3] = 1.0f;
  return length;
}

long CQz3DSFileManage::ReadTrueColor() {
  long start, length;
  EnterChunk(start, length);
  // Scales bytes to the range 0 to 1: 255 becomes 1.0 and 51 becomes 0.2.
  for (int i = 0; i < 3; ++i) m_fColor[i] = ReadChar() / 255.0f;
  m_fColor[3] = 1.0f;
  return length;
}

long CQz3DSFileManage::ReadLineTrueColor() {
  long start, length;
  EnterChunk(start, length);
  for (int i = 0; i < 3; ++i) ReadChar();
  return length;
}

long CQz3DSFileManage::ReadLineRGBColor() {
  long start, length;
  EnterChunk(start, length);
  for (int i = 0; i < 3; ++i) ReadFloat();
  return length;
}

long CQz3DSFileManage::ReadShortPercentage() {
  long start, length;
  EnterChunk(start, length);
  // Percentages are kept as fractions: a stored 45 becomes 0.45. The float form is scaled in the
  // same way.
  m_fPercent = static_cast<float>(ReadShort() * 0.01);
  return length;
}

long CQz3DSFileManage::ReadFloatPercentage() {
  long start, length;
  EnterChunk(start, length);
  m_fPercent = static_cast<float>(ReadFloat() * 0.01);
  return length;
}

long CQz3DSFileManage::ReadBooleanChunk() {
  long start, length;
  EnterChunk(start, length);
  // Meshes and lights share this member, but only ReadLightChunk uses the value.
  m_cBoolean = ReadChar();
  return length;
}

// ---------------------------------------------------------------------------
// Meshes.

long CQz3DSFileManage::ReadObjChunk() {
  long start, length;
  EnterChunk(start, length);
  auto* object = new CQzEtt3DSObject;
  // Linking first makes the new mesh the current one, which the vertex, face and axis readers
  // below write to.
  m_pCurrent->m_pNext = object;
  m_pCurrent = object;
  object->m_sName = m_szName;
  ReadSubChunks(start, length, [this](unsigned short id) {
    switch (id) {
      case 0x4110: ReadVerticesChunk(); return true;
      case 0x4120: ReadFacesChunk(); return true;
      case 0x4160: ReadTriMeshLocalAxisChunk(); return true;
      case 0x4165: ReadBooleanChunk(); return true;
      default: return false;
    }
  });
  // This waits until all sub-chunks are read: vertices and faces may come in either order, and
  // material groups name faces by their original numbers, which removal would shift.
  RemoveFacesOutsideVertices();
  return length;
}

void CQz3DSFileManage::Widen(float x, float y, float z) {
  // The order of the arguments matters for a NaN coordinate: the comparison is false, so std::max
  // and std::min return their first argument and the box stays as it was.
  m_fMaxX = std::max(m_fMaxX, x);
  m_fMaxY = std::max(m_fMaxY, y);
  m_fMaxZ = std::max(m_fMaxZ, z);
  m_fMinX = std::min(m_fMinX, x);
  m_fMinY = std::min(m_fMinY, y);
  m_fMinZ = std::min(m_fMinZ, z);
}

long CQz3DSFileManage::ReadVerticesChunk() {
  long start, length;
  EnterChunk(start, length);
  CQzEtt3DSObject& o = *m_pCurrent;
  // Only the vertices the chunk and the file hold are read.
  m_nVertexNum = Fitting(ReadShort(), 12, start + length);
  // A second vertex chunk in the same mesh replaces the first, though the box has already been
  // widened by the earlier vertices.
  delete[] o.m_pVertices;
  o.m_pVertices = new double[3 * static_cast<size_t>(m_nVertexNum)];
  o.m_nVerticesNum = static_cast<LONG>(m_nVertexNum);
  for (long i = 0; i < m_nVertexNum; ++i) {
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float z = ReadFloat();
    o.m_pVertices[3 * i] = x;
    o.m_pVertices[3 * i + 1] = y;
    o.m_pVertices[3 * i + 2] = z;
    Widen(x, y, z);
  }
  return length;
}

long CQz3DSFileManage::ReadFacesChunk() {
  long start, length;
  EnterChunk(start, length);
  CQzEtt3DSObject& o = *m_pCurrent;
  // Each face takes 8 bytes: three vertex indices and the flags, two bytes each.
  m_nFaceNum = Fitting(ReadShort(), 8, start + length);
  const size_t n = static_cast<size_t>(m_nFaceNum);
  delete[] o.m_pCoordIndex;
  delete[] o.m_pMaterialIndex;
  o.m_pCoordIndex = new int32_t[4 * n];
  o.m_pMaterialIndex = new int32_t[n];
  for (size_t i = 0; i < n; ++i) {
    o.m_pCoordIndex[4 * i] = ReadShort();
    o.m_pCoordIndex[4 * i + 1] = ReadShort();
    o.m_pCoordIndex[4 * i + 2] = ReadShort();
    // Each face takes four slots, closed by -1. Face 1 with vertices 0, 1, 2 fills slots 4 to 7
    // with 0, 1, 2, -1.
    o.m_pCoordIndex[4 * i + 3] = -1;
    ReadShort();  // the edge flags
    // -1 means no material, until a material group below names this face.
    o.m_pMaterialIndex[i] = -1;
  }
  const LONG count = static_cast<LONG>(n);
  o.m_nFaceSetType = 41;
  o.m_nFaceNum = count;
  o.m_nCoordIndexNum = 4 * count;
  o.m_nNormalBinding = 26;
  o.m_nFaceNum2 = count;
  o.m_nMaterialBinding = 27;
  o.m_nMaterialIndexNum = count;
  // The arrays and counts must be set before this, since the material groups write into
  // m_pMaterialIndex and check face numbers against m_nMaterialIndexNum.
  ReadSubChunks(start, length, [this](unsigned short id) {
    switch (id) {
      case 0x4130: ReadTriMeshMatGroupChunk(); return true;
      case 0x4150: ReadSmoothingChunk(); return true;
      default: return false;
    }
  });
  return length;
}

long CQz3DSFileManage::ReadTriMeshMatGroupChunk() {
  long start, length;
  EnterChunk(start, length);
  const long end = start + length;
  char group[101] = "";
  int kept = 0;
  // A name of 100 or more characters leaves its remainder unread. Stored material names hold at
  // most 99, so it matches none and the method returns before the face count is read.
  while (kept < 100 && std::ftell(m_pFile) < end) {
    const unsigned char c = ReadChar();
    if (c == 0 || m_bShortRead) break;
    group[kept++] = static_cast<char>(c);
  }
  group[kept] = '\0';
  // Material k is the k-th after the head; the head holds no material and
  // is never matched.
  LONG number = 0;
  const mat* found = nullptr;
  // Numbers count from 1 over the whole list. If the target already had two materials, the first
  // one of this file is number 3. Of several materials with the same name the earliest is taken.
  for (const mat* m = m_pMatHead->next; m != nullptr; m = m->next) {
    ++number;
    if (std::strcmp(m->name, group) == 0) {
      found = m;
      break;
    }
  }
  if (found == nullptr) return length;
  CQzEtt3DSObject& o = *m_pCurrent;
  const long count = Fitting(ReadShort(), 2, end);
  for (long i = 0; i < count; ++i) {
    const unsigned short face = ReadShort();
    if (m_bShortRead) break;
    // Face numbers come from the file and are checked before use. A face named by two groups keeps
    // the later one.
    if (face < o.m_nMaterialIndexNum && o.m_pMaterialIndex != nullptr) o.m_pMaterialIndex[face] = number;
  }
  return length;
}

// The smoothing groups are not kept.
long CQz3DSFileManage::ReadSmoothingChunk() { return ReadUnknownChunk(); }

long CQz3DSFileManage::ReadTriMeshLocalAxisChunk() {
  long start, length;
  EnterChunk(start, length);
  float rows[4][3];
  for (auto& row : rows)
    for (float& v : row) v = ReadFloat();
  // File rows X, Y, Z axis and origin go to matrix rows 0, 2, 1, 3; the
  // columns x, z, y; the fourth column is 0.
  static const int kRow[4] = {0, 2, 1, 3};
  CQzEtt3DSObject& o = *m_pCurrent;
  delete[] o.m_pLocalAxes;
  o.m_pLocalAxes = new double[16];
  // Swapping Y and Z in both rows and columns turns an origin (5, 6, 7) into row 3 as 5, 7, 6, 0,
  // while a file's identity axes stay identity. The vertices themselves are stored without this
  // swap.
  for (int r = 0; r < 4; ++r) {
    double* to = o.m_pLocalAxes + 4 * kRow[r];
    to[0] = rows[r][0];
    to[1] = rows[r][2];
    to[2] = rows[r][1];
    to[3] = 0.0;
  }
  return length;
}

void CQz3DSFileManage::RemoveFacesOutsideVertices() {
  CQzEtt3DSObject& o = *m_pCurrent;
  if (o.m_pCoordIndex == nullptr || o.m_nFaceNum <= 0) return;
  LONG kept = 0;
  for (LONG f = 0; f < o.m_nFaceNum; ++f) {
    const int32_t* face = o.m_pCoordIndex + 4 * f;
    bool inside = true;
    // Only the upper bound needs a test, since the indices were read as unsigned 16-bit values.
    // With 3 vertices, 0 to 2 are valid.
    for (int k = 0; k < 3; ++k) inside = inside && face[k] < o.m_nVerticesNum;
    if (!inside) continue;
    // Faces are packed in place. Since kept never exceeds f, no unread face is overwritten: if
    // face 1 of 0, 1, 2 is dropped, face 2 moves to slot 1 along with its material.
    std::copy(face, face + 4, o.m_pCoordIndex + 4 * kept);
    o.m_pMaterialIndex[kept] = o.m_pMaterialIndex[f];
    ++kept;
  }
  // The arrays keep their size; only the counts shrink, and all four must agree.
  o.m_nFaceNum = kept;
  o.m_nFaceNum2 = kept;
  o.m_nCoordIndexNum = 4 * kept;
  o.m_nMaterialIndexNum = kept;
}

// ---------------------------------------------------------------------------
// Lights and cameras.

long CQz3DSFileManage::ReadLightChunk() {
  long start, length;
  EnterChunk(start, length);
  auto* record = new light;
  m_pLightTail->next = record;
  m_pLightTail = record;
  const float x = ReadFloat();
  const float y = ReadFloat();
  const float z = ReadFloat();
  // Cleared because the member may still hold the byte of an earlier mesh or light, which would
  // otherwise be stored in this record.
  m_cBoolean = 0;
  bool coloured = false;
  float colour[4] = {0, 0, 0, 0};
  ReadSubChunks(start, length, [&](unsigned short id) {
    switch (id) {
      case 0x4610: ReadSpotChunk(); return true;
      case 0x4620: ReadBooleanChunk(); return true;
      case 0x0010: ReadRGBColor(); break;
      case 0x0011: ReadTrueColor(); break;
      default: return false;
    }
    // Reached only after a colour. Copying it only when complete keeps an earlier full colour if a
    // later one is cut short; without any, the record's own defaults remain.
    if (!m_bShortRead) {
      coloured = true;
      std::copy(m_fColor, m_fColor + 4, colour);
    }
    return true;
  });
  record->off = m_cBoolean;
  record->pos_x = x;
  record->pos_y = y;
  record->pos_z = z;
  if (coloured) {
    record->red = colour[0];
    record->green = colour[1];
    record->blue = colour[2];
    record->alpha = colour[3];
  }
  return length;
}

// The spotlight's target, hotspot and falloff are not kept.
long CQz3DSFileManage::ReadSpotChunk() { return ReadUnknownChunk(); }

long CQz3DSFileManage::ReadCameraChunk() {
  long start, length;
  EnterChunk(start, length);
  auto* camera = new perspective_cam;
  // Linked before the sub-chunks are read, because ReadCamRangeChunk stores the ranges through
  // m_pCamTail.
  m_pCamTail->next = camera;
  m_pCamTail = camera;
  SetName(camera->name, m_szName);
  float v[8];
  for (float& f : v) f = ReadFloat();
  camera->pos_x = v[0];
  camera->pos_y = v[1];
  camera->pos_z = v[2];
  camera->target_x = v[3];
  camera->target_y = v[4];
  camera->target_z = v[5];
  camera->bank = v[6];  // v[7], the lens, is not kept
  camera->flag = 1;
  ReadSubChunks(start, length, [this](unsigned short id) {
    if (id != 0x4720) return false;
    ReadCamRangeChunk();
    return true;
  });
  return length;
}

long CQz3DSFileManage::ReadCamRangeChunk() {
  long start, length;
  EnterChunk(start, length);
  m_pCamTail->near_range = ReadFloat();
  m_pCamTail->far_range = ReadFloat();
  return length;
}
