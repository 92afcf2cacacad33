// A small writer of 3D Studio chunks for the reader's fixtures: a chunk is
// its id, a length counting the 6-byte header, its data and its
// sub-chunks, then the data and sub-chunks in the order added. A length
// can be forced to make damaged files.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace qztest {

class StudioChunk {
 public:
  explicit StudioChunk(uint16_t id) : m_id(id) {}

  StudioChunk& U8(uint8_t v) {
    m_body.push_back(static_cast<char>(v));
    return *this;
  }
  StudioChunk& U16(uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
  StudioChunk& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  StudioChunk& F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return U32(bits);
  }
  // The text and its terminating zero.
  StudioChunk& Text(const std::string& text) {
    m_body += text;
    return U8(0);
  }
  StudioChunk& Add(const StudioChunk& sub) {
    m_body += sub.Bytes();
    return *this;
  }
  // The stored length, in place of the true one.
  StudioChunk& Length(uint32_t length) {
    m_length = length;
    return *this;
  }

  std::string Bytes() const {
    StudioChunk header(0);
    header.U16(m_id).U32(m_length ? *m_length : static_cast<uint32_t>(6 + m_body.size()));
    return header.m_body + m_body;
  }

 private:
  uint16_t m_id;
  std::string m_body;
  std::optional<uint32_t> m_length;
};

using Vertex = std::array<float, 3>;
using Face = std::array<uint16_t, 3>;

inline StudioChunk Vertices(const std::vector<Vertex>& vertices) {
  StudioChunk c(0x4110);
  c.U16(static_cast<uint16_t>(vertices.size()));
  for (const Vertex& v : vertices) c.F32(v[0]).F32(v[1]).F32(v[2]);
  return c;
}

// Faces with their flag words; the material groups are added after.
inline StudioChunk Faces(const std::vector<Face>& faces) {
  StudioChunk c(0x4120);
  c.U16(static_cast<uint16_t>(faces.size()));
  for (const Face& f : faces) c.U16(f[0]).U16(f[1]).U16(f[2]).U16(7);
  return c;
}

inline StudioChunk MaterialGroup(const std::string& material, const std::vector<uint16_t>& faces) {
  StudioChunk c(0x4130);
  c.Text(material).U16(static_cast<uint16_t>(faces.size()));
  for (uint16_t f : faces) c.U16(f);
  return c;
}

// A named object holding one triangle mesh.
inline StudioChunk MeshObject(const std::string& name, const StudioChunk& vertices, const StudioChunk& faces) {
  return StudioChunk(0x4000).Text(name).Add(StudioChunk(0x4100).Add(vertices).Add(faces));
}

inline StudioChunk FloatColour(float r, float g, float b) { return StudioChunk(0x0010).F32(r).F32(g).F32(b); }

inline StudioChunk Material(const std::string& name, float r, float g, float b) {
  return StudioChunk(0xAFFF)
      .Add(StudioChunk(0xA000).Text(name))
      .Add(StudioChunk(0xA020).Add(FloatColour(r, g, b)));
}

// A whole file: the main chunk with its version chunk (value 3) and an
// editor chunk holding the chunks given.
inline std::string StudioFile(const std::vector<StudioChunk>& editor) {
  StudioChunk edit(0x3D3D);
  edit.Add(StudioChunk(0x3D3E).U32(3));
  for (const StudioChunk& c : editor) edit.Add(c);
  return StudioChunk(0x4D4D).Add(StudioChunk(0x0002).U32(3)).Add(edit).Bytes();
}

}  // namespace qztest
