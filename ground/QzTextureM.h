// CQzTextureM: one texture image of the mesh scene: 24-bit pixels with rows
// padded to 32 bits, as the scene hands them to OpenGL, read from a BMP file
// or a headerless RAW file. The model document does not store these images.
//
// Failures show a message box and return 0, leaving the image freed with its
// name kept, so a scene holding it still finds it by name.
#pragma once

#include <vector>

#include "platform/afx/Object.h"
#include "platform/afx/String.h"
#include "platform/win/BitmapInfo.h"
#include "platform/win/WinTypes.h"

class CQzTextureM : public CObject {
 public:
  CQzTextureM();
  CQzTextureM(const CQzTextureM& other);
  ~CQzTextureM() override;

  // The pixels go and width, height and depth become 0; the name, the
  // header and the row bytes stay.
  void Free();
  // Frees, then height x row bytes (black) with its header; 0, with the
  // message box, when the size cannot be had.
  int Alloc(UINT width, UINT height, UINT depth);
  void UpdateHeader();
  void UpdateRowBytes();
  CString GetFileName() const { return m_sFileName; }

  // By the lower-cased name's last four characters: ".bmp" (the numbers
  // unused) or ".raw" of the size given. The name is kept even on failure.
  int ReadFile(LPCTSTR name, int width = -1, int height = -1, int depth = -1);
  int ReadFileBMP(LPCTSTR name);
  // width, height and depth must be above 0; else nothing is opened.
  int ReadFileRAW(LPCTSTR name, int width, int height, int depth);

  std::vector<BYTE> m_Pixels;  // rows of m_nRowBytes each, as stored in the file
  UINT m_nWidth = 0;
  UINT m_nHeight = 0;
  UINT m_nBitDepth = 0;
  CString m_sFileName;
  BITMAPINFOHEADER m_Header{};  // as read from a BMP file; else made by Alloc
  UINT m_nRowBytes = 0;
};
