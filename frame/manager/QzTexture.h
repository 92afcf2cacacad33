// CQzTexture: a texture image of the model: an uncompressed 24- or 32-bit
// picture in bottom-up device-independent layout (rows bottom row first, blue
// first, each row padded to a multiple of 4 bytes), read from BMP or RAW
// files or from a bitmap resource, with the operations that prepare it for
// OpenGL and the record the model document stores.
//
// Failures show a message box and return 0; no exception leaves the file and
// image operations, and a failed read leaves the texture empty.
#pragma once

#include "platform/afx/Archive.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"
#include "platform/win/BitmapInfo.h"
#include "platform/win/WinTypes.h"

class CDC;

class CQzTexture : public CObject {
  DECLARE_SERIAL(CQzTexture)
 public:
  CQzTexture();
  ~CQzTexture() override;

  // Frees, then an image of height x stride bytes (black) with its header.
  // 0, with the message box, when the size cannot be had.
  int Alloc(UINT width, UINT height, UINT depth);
  void Free();  // the pixels; width, height and depth become 0

  // By the lower-cased path's last four characters: ".bmp" or ".raw".
  int ReadFile(LPCTSTR path, int width = -1, int height = -1, int depth = -1);
  // A 24-bit BMP file; the headers are checked against the file's size
  // before anything is allocated, and a top-down file is stored bottom-up.
  int ReadFileBMP(LPCTSTR path);
  // width x height x depth / 8 bytes of the file into the start of the buffer.
  int ReadFileRAW(LPCTSTR path, int width, int height, int depth);
  // A bitmap resource (platform/win/BitmapResource.h) as LoadBitmap gives it:
  // 32 bits a pixel, rows as GetBitmapBits returns them (top row first). The
  // header is left as it was.
  int ReadFileOnRC(UINT id);
  // Unpadded rows of width x depth / 8 bytes each.
  int ReadBuffer(const BYTE* bytes, UINT width, UINT height, UINT depth);

  int SaveFile(LPCTSTR path);
  int SaveFileBMP(LPCTSTR path);  // valid 24-bit images only; creates or truncates
  int SaveFileRAW(LPCTSTR path);  // into a file that exists, without truncating it

  void UpdateWidthByte32();
  void UpdateHeader();
  // width x depth / 8 (a 32-bit product) raised to a multiple of 4.
  static UINT WidthByte32(UINT width, UINT depth);
  static int HigherPowerOfTwo(int n);
  static int LowerPowerOfTwo(int n);

  BOOL SameSize(const CQzTexture& other) const;
  int BGRtoRGB();
  int Extract(int x0, int y0, int x1, int y1);
  int DuplicateMirror(int x0, int y0, int x1, int y1);
  int DuplicateRepeatWidth(int x0, int y0, int x1, int y1);
  int SetAlphaLayer(unsigned char alpha);
  int AddAlphaLayer(unsigned char alpha);
  int PutAlpha(const CQzTexture& other);
  int Draw(CDC* dc, int x, int y, int width = -1, int height = -1);
  // The grey level of a pixel (x across, y a stored row); 0 outside the image.
  int Grey(UINT x, UINT y) const;

  void SetSymbol(LPCTSTR symbol) { m_sSymbol = symbol; }
  CString GetSymbol() const { return m_sSymbol; }
  CString GetFileName() const { return m_sFileName; }
  BYTE* GetData() const { return m_pData; }
  UINT GetWidth() const { return m_nWidth; }
  UINT GetHeight() const { return m_nHeight; }
  UINT GetDepth() const { return m_nDepth; }
  UINT GetWidthByte32() const { return m_nWidthByte32; }
  const BITMAPINFOHEADER& GetHeader() const { return m_header; }
  BOOL HasAlpha() const { return m_nDepth == 32 ? TRUE : FALSE; }
  BOOL IsValid() const;

  // width, stride, height, depth (int32 each), file name, symbol, then
  // width x height x depth / 8 bytes from the start of the buffer when width
  // or height is not 0. The stride is recomputed on reading.
  void Serialize(CArchive& ar) override;

  // The display list of the compiled texture per view record of the model
  // (each view has its own context), -1 for none; the render window's
  // CompileMapping makes them, and drawing calls the one of the record it
  // draws. Not stored.
  static constexpr int kViewCount = 4;
  int GetCallList(LONG view) const { return view >= 0 && view < kViewCount ? m_nCallList[view] : -1; }
  int m_nCallList[kViewCount];

 private:
  // Takes ownership of data as the image of the given size, with a new header.
  void Replace(BYTE* data, UINT width, UINT height, UINT depth);

  BYTE* m_pData;
  UINT m_nWidth;
  UINT m_nHeight;
  UINT m_nDepth;
  CString m_sFileName;
  CString m_sSymbol;
  BITMAPINFOHEADER m_header;
  UINT m_nWidthByte32;
};
