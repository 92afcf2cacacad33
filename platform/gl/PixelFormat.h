// Pixel formats of the OpenGL device contexts.
//
// Every device context offers the same two formats, both RGBA with eight bits
// a channel (red in the lowest byte), a 24-bit depth buffer and an 8-bit
// stencil buffer, drawable to a window by OpenGL:
//   1  without an accumulation buffer
//   2  with a 64-bit accumulation buffer (16 bits a channel)
// Neither is double-buffered (see SwapBuffers in platform/gl/Wgl.h for what
// swapping does). ChoosePixelFormat takes the request's buffering, colour and
// depth sizes as wishes and gives format 2 exactly when accumulation bits are
// asked for; only a colour-index request has no match (0). As with WGL a
// window's format is set once: setting another one fails.
#pragma once

#include "platform/win/WinTypes.h"

typedef struct tagPIXELFORMATDESCRIPTOR {
  WORD nSize;
  WORD nVersion;
  DWORD dwFlags;
  BYTE iPixelType;
  BYTE cColorBits;
  BYTE cRedBits;
  BYTE cRedShift;
  BYTE cGreenBits;
  BYTE cGreenShift;
  BYTE cBlueBits;
  BYTE cBlueShift;
  BYTE cAlphaBits;
  BYTE cAlphaShift;
  BYTE cAccumBits;
  BYTE cAccumRedBits;
  BYTE cAccumGreenBits;
  BYTE cAccumBlueBits;
  BYTE cAccumAlphaBits;
  BYTE cDepthBits;
  BYTE cStencilBits;
  BYTE cAuxBuffers;
  BYTE iLayerType;
  BYTE bReserved;
  DWORD dwLayerMask;
  DWORD dwVisibleMask;
  DWORD dwDamageMask;
} PIXELFORMATDESCRIPTOR, *PPIXELFORMATDESCRIPTOR, *LPPIXELFORMATDESCRIPTOR;

static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "the Win32 layout");

// iPixelType
#define PFD_TYPE_RGBA 0
#define PFD_TYPE_COLORINDEX 1

// iLayerType
#define PFD_MAIN_PLANE 0
#define PFD_OVERLAY_PLANE 1
#define PFD_UNDERLAY_PLANE (-1)

// dwFlags
#define PFD_DOUBLEBUFFER 0x00000001
#define PFD_STEREO 0x00000002
#define PFD_DRAW_TO_WINDOW 0x00000004
#define PFD_DRAW_TO_BITMAP 0x00000008
#define PFD_SUPPORT_GDI 0x00000010
#define PFD_SUPPORT_OPENGL 0x00000020
#define PFD_GENERIC_FORMAT 0x00000040
#define PFD_NEED_PALETTE 0x00000080
#define PFD_NEED_SYSTEM_PALETTE 0x00000100
#define PFD_SWAP_EXCHANGE 0x00000200
#define PFD_SWAP_COPY 0x00000400
#define PFD_SWAP_LAYER_BUFFERS 0x00000800
#define PFD_GENERIC_ACCELERATED 0x00001000
#define PFD_SUPPORT_DIRECTDRAW 0x00002000
#define PFD_DIRECT3D_ACCELERATED 0x00004000
#define PFD_SUPPORT_COMPOSITION 0x00008000
#define PFD_DEPTH_DONTCARE 0x20000000
#define PFD_DOUBLEBUFFER_DONTCARE 0x40000000
#define PFD_STEREO_DONTCARE 0x80000000

// 0 for a bad device context, a null request or a colour-index request.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request);
// The descriptor is not read (as on Windows, it only matters to metafiles).
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
// 0 while none is set.
int GetPixelFormat(HDC dc);
// Fills up to size bytes of *descriptor (none when it is null) and returns the
// number of formats; 0 for a bad device context or format.
int DescribePixelFormat(HDC dc, int format, UINT size, LPPIXELFORMATDESCRIPTOR descriptor);

namespace qz {
namespace gl {

// The buffer sizes of a format (1 or 2) that a context is made with.
struct BufferBits {
  int depth;
  int stencil;
  int accum;  // per channel
};
BufferBits PixelFormatBits(int format);
int PixelFormatCount();

}  // namespace gl
}  // namespace qz
