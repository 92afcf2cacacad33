// The DWG kit's colour of an entity or layer: by layer, by block, by index
// (1 to 255 of the index palette) or a true colour (red, green, blue). A new
// colour is by layer.
//
// The index palette has 256 entries; index 7 is white (255, 255, 255), and
// the others are the colours GDAL's DXF driver gives the indexes. Index 0
// (by block) and 256 (by layer) name no palette colour.
#pragma once

#include <cstdint>

class OdCmColor {
 public:
  enum Method { kByLayer, kByBlock, kByColor, kByACI };

  OdCmColor() = default;

  Method colorMethod() const { return m_method; }
  bool isByLayer() const { return m_method == kByLayer; }
  bool isByBlock() const { return m_method == kByBlock; }
  bool isByColor() const { return m_method == kByColor; }
  bool isByACI() const { return m_method == kByACI; }

  // 0 by block, 256 by layer, 1 to 255 an index; anything else raises the
  // kit's error (OdResult::InvalidInput).
  void setColorIndex(int index);
  // 0 by block, 256 by layer, the index, or for a true colour the nearest
  // index of the palette.
  int colorIndex() const;
  void setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  // A true colour as it is, an index through the palette; 0 by layer and by
  // block, which have no colour of their own.
  std::uint8_t red() const { return static_cast<std::uint8_t>(rgb() >> 16); }
  std::uint8_t green() const { return static_cast<std::uint8_t>(rgb() >> 8); }
  std::uint8_t blue() const { return static_cast<std::uint8_t>(rgb()); }

  bool operator==(const OdCmColor& c) const { return m_method == c.m_method && m_value == c.m_value; }
  bool operator!=(const OdCmColor& c) const { return !(*this == c); }

 private:
  std::uint32_t rgb() const;

  Method m_method = kByLayer;
  std::uint32_t m_value = 0;  // the index, or 0xRRGGBB
};

namespace qz {

// The palette colour of an index 0 to 255 as 0xRRGGBB (index 0: black).
std::uint32_t OdPaletteRgb(int index);
// The index 1 to 255 whose palette colour lies nearest (least squared
// distance of red, green and blue), the lowest such index on a tie.
int OdNearestPaletteIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

}  // namespace qz
