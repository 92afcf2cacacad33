// CQzTextureM: one texture image of the mesh scene: 24-bit pixels with rows
// padded to 32 bits, as the scene hands them to OpenGL.
#pragma once

#include <vector>

#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

// Deferred: reading BMP and RAW files, allocation, the header and the row-size rule, completed by issue 124.
class CQzTextureM {
 public:
  CString GetFileName() const { return m_sFileName; }

  std::vector<BYTE> m_Pixels;  // rows of m_nRowBytes each, as stored in the file
  UINT m_nWidth = 0;
  UINT m_nHeight = 0;
  UINT m_nBitDepth = 0;
  CString m_sFileName;
  UINT m_nRowBytes = 0;
};
