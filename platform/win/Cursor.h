// Cursors: the system cursors and the cursor resources that the libraries
// register by id, and the current cursor, which the host (or a test) reads.
//
// LoadCursor gives the same handle for the same cursor every time (cursors
// are shared resources, never destroyed). A library cursor is a picture of
// its own, a BMP file, with a hot spot; one table serves the whole process
// whatever module handle is given, as for bitmaps. An id without a cursor, or
// a name given as a string, gives null.
#pragma once

#include <cstddef>

#include "platform/win/BitmapResource.h"
#include "platform/win/WinRect.h"
#include "platform/win/WinTypes.h"

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)

// With a null module the system cursors (IDC_...) and the library cursors;
// with a module only the library cursors.
HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name);
inline HCURSOR LoadCursor(HINSTANCE module, LPCSTR name) { return LoadCursorA(module, name); }
// Makes the cursor current (null hides it) and returns the one before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

namespace qz {

// Registers a copy of the cursor's picture (a BMP file) with its hot spot
// under id; FALSE when the id is taken or the bytes are no BMP file.
BOOL RegisterCursorResource(UINT id, const void* bmp, size_t size, int hotX, int hotY);

struct CursorResourceEntry {
  CursorResourceEntry(UINT id, const void* bmp, size_t size, int hotX, int hotY) {
    RegisterCursorResource(id, bmp, size, hotX, hotY);
  }
};

// The id a cursor was loaded by (a library id or a system IDC_ value), 0 for
// null or a handle that is no cursor.
UINT CursorId(HCURSOR cursor);
// The hot spot and the picture of a library cursor; FALSE for a system cursor.
BOOL GetCursorPicture(HCURSOR cursor, POINT* hotSpot, const void** bmp, size_t* size);

}  // namespace qz
