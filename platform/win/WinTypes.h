// Win32 scalar types with the widths of 32-bit Windows, and handle types.
#pragma once

#include <cstddef>
#include <cstdint>

typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef unsigned int DWORD;   // the same type as UINT, so overload sets stay unique
typedef unsigned int UINT;
typedef int LONG;             // the same type as int
// An int rather than bool, so it keeps the 4-byte width that is asserted below; BOOLEAN is the
// one-byte form.
typedef int BOOL;
typedef int INT;
typedef short SHORT;
typedef unsigned short USHORT;
typedef unsigned char UCHAR;
typedef unsigned long long ULONGLONG;
typedef long long LONGLONG;
typedef long long __int64;
// Not unsigned long, which is 8 bytes on 64-bit POSIX systems.
typedef unsigned int ULONG;
typedef char CHAR;
typedef char TCHAR;
// Not wchar_t, which is 4 bytes wide on Linux; the width of 2 is asserted below.
typedef char16_t WCHAR;
typedef float FLOAT;
typedef double DOUBLE;
typedef DWORD COLORREF;
typedef BYTE BOOLEAN;

typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char* LPTSTR;
typedef const char* LPCTSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;
typedef BOOL* LPBOOL;
typedef int* LPINT;
typedef WORD* LPWORD;
typedef UINT* PUINT;

// Pointer-sized message parameters: a pointer passed in a 32-bit slot on
// Windows travels in a pointer-sized slot here.
typedef std::uintptr_t WPARAM;
// Signed, unlike WPARAM, so a negative number cast to it keeps its value.
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef std::uintptr_t DWORD_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t INT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef std::size_t SIZE_T;

// Opaque handles.
#define QZ_DECLARE_HANDLE(name) struct name##__ { int unused; }; typedef struct name##__* name
// Each handle is a pointer to its own struct type, so the compiler rejects an HDC where an HWND is
// expected.
QZ_DECLARE_HANDLE(HWND);
QZ_DECLARE_HANDLE(HDC);
QZ_DECLARE_HANDLE(HGLRC);
QZ_DECLARE_HANDLE(HINSTANCE);
QZ_DECLARE_HANDLE(HMENU);
QZ_DECLARE_HANDLE(HICON);
QZ_DECLARE_HANDLE(HBITMAP);
QZ_DECLARE_HANDLE(HFONT);
QZ_DECLARE_HANDLE(HBRUSH);
QZ_DECLARE_HANDLE(HPEN);
QZ_DECLARE_HANDLE(HRGN);
QZ_DECLARE_HANDLE(HPALETTE);
QZ_DECLARE_HANDLE(HKEY);
QZ_DECLARE_HANDLE(HACCEL);
QZ_DECLARE_HANDLE(HGLOBAL_);
#undef QZ_DECLARE_HANDLE
typedef void* HANDLE;
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;
// A plain void pointer, so the font, bitmap, brush and pen handles convert to it without a cast;
// going back needs one.
typedef void* HGDIOBJ;
typedef void* HGLOBAL;

// A file handle is the POSIX descriptor carried in the pointer-sized slot.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL nullptr
#endif

// Calling-convention markers of the Windows headers; one convention here.
#ifndef WINAPI
#define WINAPI
#endif
#ifndef CALLBACK
#define CALLBACK
#endif

typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

// 100-nanosecond steps since 1601 (UTC).
typedef struct _FILETIME {
  // The two halves form one 64-bit count: high times 2^32 plus low.
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
} FILETIME, *PFILETIME, *LPFILETIME;

#define MAX_PATH 260
#define INFINITE 0xFFFFFFFFu

// Red is the lowest byte: RGB(0x11, 0x22, 0x33) is 0x332211. The BYTE casts cut each part to 8
// bits.
#define RGB(r, g, b) \
  ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))

// The low part comes first: MAKEWORD(0x34, 0x12) is 0x1234.
#define MAKEWORD(a, b) ((WORD)(((BYTE)(((DWORD_PTR)(a)) & 0xff)) | ((WORD)((BYTE)(((DWORD_PTR)(b)) & 0xff))) << 8))
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
// The pointer-sized cast lets this take message parameters directly; bits above the low 16 are
// dropped.
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
// The DWORD cast stops sign extension. With high word 0x8000, MAKELONG is negative and would
// otherwise fill the upper half of a 64-bit slot with ones.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
// The cast to short brings back the sign, so 0xFFFF reads as -1; plain LOWORD would give 65535 for
// a point left of the origin.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))

// Code that packs, casts or copies these types relies on their widths, so a platform where they
// differ fails to compile.
static_assert(sizeof(BYTE) == 1 && sizeof(WORD) == 2 && sizeof(DWORD) == 4, "Win32 widths");
static_assert(sizeof(LONG) == 4 && sizeof(BOOL) == 4 && sizeof(LONGLONG) == 8, "Win32 widths");
static_assert(sizeof(WCHAR) == 2, "UTF-16 code units");
static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*), "pointer-sized");
