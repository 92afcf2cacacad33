// CImage: the image object of the image library (XwImageMng). It copies a
// device-independent bitmap from a global-memory handle, so the caller keeps
// and frees its handle, and paints it stretched into a device context.
//
// A DIB is one block: an information header (40 bytes or more) or the older
// 12-byte core header (16-bit width and height, 3-byte colour entries), the
// colour table, then the rows bottom row first (top row first for a negative
// height), each padded to 4 bytes. Only uncompressed images of 1, 4, 8, 24
// and 32 bits are taken; a block whose header, colour count or rows do not
// fit in it is refused, never read past.
#pragma once

#include <vector>

#include "platform/win/WinRect.h"
#include "platform/win/WinTypes.h"

class CImage {
 public:
  CImage();
  virtual ~CImage();
  CImage(const CImage&) = default;
  CImage& operator=(const CImage&) = default;

  // Copies the DIB; FALSE, keeping the picture it held, for a handle that
  // holds no DIB the image can take.
  BOOL CopyFromHandle(HGLOBAL dib);
  // The picture stretched into dc from (0, 0) to size; FALSE without a
  // picture, for a size of 0 or less, or when the device context refuses.
  BOOL PaintImage(SIZE size, HDC dc);

  BOOL IsValid() const { return m_dib.empty() ? FALSE : TRUE; }
  LONG GetWidth() const;
  LONG GetHeight() const;  // rows, positive

 private:
  std::vector<BYTE> m_dib;  // information header, colour table of RGBQUAD, rows
};
