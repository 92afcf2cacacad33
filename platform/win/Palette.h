// Logical palettes. Every device here is true colour, so a palette is kept
// and selected but maps nothing: RealizePalette answers 0 entries mapped.
#pragma once

#include "platform/win/WinTypes.h"

// PALETTEENTRY flags.
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04

#define OBJ_PAL 5

typedef struct tagPALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
} PALETTEENTRY, *PPALETTEENTRY, *LPPALETTEENTRY;

typedef struct tagLOGPALETTE {
  WORD palVersion;  // 0x300
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
} LOGPALETTE, *PLOGPALETTE, *LPLOGPALETTE;

// Null for no description or one without entries.
HPALETTE CreatePalette(const LOGPALETTE* palette);
// The palette selected before (null for the default palette); null also on
// failure (no device context, or a handle that is no palette). A null
// palette selects the default one.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// Entries mapped into the system palette: always 0 on a true-colour device;
// GDI_ERROR for no device context.
UINT RealizePalette(HDC dc);
// Copies up to count entries from start; the entries copied.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries);

#ifndef GDI_ERROR
#define GDI_ERROR 0xFFFFFFFFu
#endif
