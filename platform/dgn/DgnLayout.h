// Byte positions and sizes of the version 7 3D element forms that the writer
// and the reader share.
#pragma once

#include <cstddef>

namespace qz {

// Every element: level and component bit (byte 0), type and deleted bit
// (byte 1), words to follow (2), range (4, six 32-bit values with the sign bit
// flipped), graphic group (28), attribute index (30), properties (32),
// symbology (34, the colour in 35).
constexpr size_t kDgnHeaderBytes = 36;
constexpr unsigned kDgnComponentBit = 0x80u;
constexpr unsigned kDgnDeletedBit = 0x80u;
constexpr unsigned kDgnLevelMask = 0x3Fu;
constexpr size_t kDgnRange = 4;
constexpr size_t kDgnAttributeIndex = 30;
constexpr size_t kDgnProperties = 32;
constexpr size_t kDgnColor = 35;

// Control block.
constexpr size_t kDgnControlBlockBytes = 1536;
constexpr size_t kDgnSubPerMaster = 1112;
constexpr size_t kDgnUorPerSub = 1116;
constexpr size_t kDgnMasterUnitName = 1120;
constexpr size_t kDgnSubUnitName = 1122;
constexpr size_t kDgnDimensionByte = 1214;
constexpr unsigned kDgn3DBit = 0x40u;
constexpr size_t kDgnGlobalOrigin = 1240;
constexpr size_t kDgnControlBlockMinBytes = kDgnGlobalOrigin + 24;

// Line: two vertices of three 32-bit values from byte 36.
constexpr size_t kDgnLineBytes = 60;
// Line string, shape, pole row: vertex count (36), vertices from 38.
constexpr size_t kDgnVertexCount = 36;
constexpr size_t kDgnVertices = 38;
constexpr size_t kDgnVertexBytes = 12;
// Arc: start angle (36), sweep (40, sign and magnitude), primary and
// secondary axis (44, 52), quaternion (60, four 32-bit fractions), origin (76).
constexpr size_t kDgnArcStart = 36;
constexpr size_t kDgnArcSweep = 40;
constexpr size_t kDgnArcPrimary = 44;
constexpr size_t kDgnArcSecondary = 52;
constexpr size_t kDgnArcQuaternion = 60;
constexpr size_t kDgnArcOrigin = 76;
constexpr size_t kDgnArcBytes = 100;
constexpr double kDgnAngleUnitsPerDegree = 360000.0;
// 3D ellipse: primary and secondary axis (36, 44), quaternion (52, four
// 32-bit fractions), origin (68).
constexpr size_t kDgnEllipsePrimary = 36;
constexpr size_t kDgnEllipseSecondary = 44;
constexpr size_t kDgnEllipseQuaternion = 52;
constexpr size_t kDgnEllipseOrigin = 68;
constexpr size_t kDgnEllipseBytes = 92;
// Quaternion components and weights: fractions of 2^31 - 1.
constexpr double kDgnFractionScale = 2147483647.0;
// Complex chain, complex shape, surface and solid headers: words that follow
// the word count (36), component count (38), then four words (the solid's
// type at 40, a byte, its element attribute at 42 and the word at 46).
constexpr size_t kDgnTotalWords = 36;
constexpr size_t kDgnComponentCount = 38;
constexpr size_t kDgnSolidType = 40;
constexpr size_t kDgnSolidAttribute = 42;
constexpr size_t kDgnSolidWord = 46;
constexpr size_t kDgnComplexBytes = 48;
// B-spline surface header: words that follow this 32-bit count (36), the U
// and V description (40, 48 bytes), the pole and knot description (88, 36).
constexpr size_t kDgnSurfaceWords = 36;
constexpr size_t kDgnSurfaceUV = 40;
constexpr size_t kDgnSurfacePoleKnot = 88;
constexpr size_t kDgnSurfaceBytes = 124;
// Weight row: 32-bit fractions from byte 36 up to the attribute data.
constexpr size_t kDgnWeights = 36;

}  // namespace qz
