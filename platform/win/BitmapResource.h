// Bitmap resources: BMP files that the libraries embed and register by id,
// and LoadBitmap, which makes a bitmap of the display's format from one.
//
// One table serves the whole process, whatever module handle LoadBitmap is
// given: resource ids are the application's, and a library registers only
// ids of its own. LoadBitmap reads uncompressed BMP files of 1, 4, 8, 24 and
// 32 bits with an information header of 40 bytes or more, and converts them,
// as Windows does for a display of 32 bits a pixel, into a 32-bit bitmap
// (rows top row first, blue, green, red, 0). An id without a resource, a
// name given as a string, or a blob that is not such a file gives null.
#pragma once

#include <cstddef>

#include "platform/win/WinTypes.h"

#ifndef ERROR_RESOURCE_NAME_NOT_FOUND
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814
#endif
#ifndef ERROR_RESOURCE_DATA_NOT_FOUND
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812
#endif

#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)

HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name);
inline HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name) { return LoadBitmapA(module, name); }

namespace qz {

// Registers a copy of the BMP file bytes under id; FALSE when the id is taken
// or the arguments are null or empty.
BOOL RegisterBitmapResource(UINT id, const void* bmp, size_t size);
BOOL UnregisterBitmapResource(UINT id);

// Registers at static initialisation, for the resource tables of libraries.
struct BitmapResourceEntry {
  BitmapResourceEntry(UINT id, const void* bmp, size_t size) { RegisterBitmapResource(id, bmp, size); }
};

}  // namespace qz
