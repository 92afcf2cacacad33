// The global-memory calls: blocks addressed by a handle, locked to get at
// their bytes. A fixed block's handle is its address; a moveable block has a
// handle of its own and a lock count. Every call checks the handle against the
// blocks that are alive, so a stale or foreign handle fails with
// ERROR_INVALID_HANDLE instead of touching memory.
#pragma once

#include "platform/win/WinConst.h"
#include "platform/win/WinTypes.h"

#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_NOCOMPACT 0x0010u
#define GMEM_NODISCARD 0x0020u
#define GMEM_ZEROINIT 0x0040u
#define GMEM_MODIFY 0x0080u
#define GMEM_DISCARDABLE 0x0100u
#define GMEM_SHARE 0x2000u
#define GMEM_DDESHARE GMEM_SHARE
#define GMEM_LOCKCOUNT 0x00FFu
#define GMEM_INVALID_HANDLE 0x8000u
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

#define ERROR_NOT_LOCKED 158

// Null with ERROR_NOT_ENOUGH_MEMORY when the bytes cannot be had.
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// Null on success; the handle itself when it names no block.
HGLOBAL GlobalFree(HGLOBAL hMem);
LPVOID GlobalLock(HGLOBAL hMem);
// TRUE while the block stays locked; FALSE with ERROR_SUCCESS when the last
// lock went, with ERROR_NOT_LOCKED when it was not locked.
BOOL GlobalUnlock(HGLOBAL hMem);
SIZE_T GlobalSize(HGLOBAL hMem);  // 0 for a handle that names no block
// The lock count in the low byte, GMEM_INVALID_HANDLE for an unknown handle.
UINT GlobalFlags(HGLOBAL hMem);
// The handle of the block that starts at this address; null when none does.
HGLOBAL GlobalHandle(LPCVOID pMem);
