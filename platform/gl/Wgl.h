// WGL on Mesa's OSMesa: rendering contexts, current contexts per thread,
// display-list sharing and buffer swaps.
//
// A rendering context is an OSMesa context with the buffers of its device
// context's pixel format (platform/gl/PixelFormat.h). wglMakeCurrent binds it
// to that device context's pixel buffer; contexts are current per thread, a
// context is current on one thread at a time, and a thread that ends releases
// the context it has current.
//
// Buffers. OSMesa has one colour buffer, so GL_FRONT and GL_BACK name the
// same pixels: the device context's buffer, which glReadPixels reads whatever
// the read buffer. SwapBuffers copies it to the published frame that the
// host reads (GetPublishedFrame in platform/gl/DeviceContext.h) and leaves
// it as it was, so after a swap the buffer still holds the frame just
// published. Drawing into GL_FRONT after a swap (markers, inverting rubber
// bands) therefore lands on that frame in the buffer, where glReadPixels sees
// it, but does not change the published frame; the next frame draws over it
// and the next SwapBuffers publishes that frame without it. Inverting twice
// restores the pixels, as it does on a real front buffer.
//
// Sharing. OSMesa shares display lists only when a context is made, so
// wglShareLists(a, b) makes b anew in a's name space. As with WGL this is
// allowed only while b's name space holds no display lists; b's other state
// (colours, matrices, enables) is that of a new context afterwards, so share
// before setting any. A context current on the calling thread stays current.
//
// wglCreateContext refuses to make contexts (ERROR_NOT_SUPPORTED, with a
// message on stderr) when the process resolves OpenGL calls to another
// library than libOSMesa (libGL or libOpenGL loaded before it), in which
// every drawing call would silently do nothing.
#pragma once

#include "platform/win/WinTypes.h"

// NULL, with ERROR_INVALID_PIXEL_FORMAT, while the device context has no pixel format.
HGLRC wglCreateContext(HDC dc);
// A context current on the calling thread is released first; one current on
// another thread is not deleted (ERROR_BUSY).
BOOL wglDeleteContext(HGLRC rc);
// With a null rc, releases whatever context the calling thread has current,
// whichever device context is named. Otherwise fails with ERROR_BUSY when rc
// is current on another thread and with ERROR_INVALID_PIXEL_FORMAT when dc's
// pixel format is not rc's; the context the thread had current is released.
BOOL wglMakeCurrent(HDC dc, HGLRC rc);
HGLRC wglGetCurrentContext();
// The handle wglMakeCurrent was given (a window's GDI device context stays
// itself, see platform/gl/DeviceContext.h).
HDC wglGetCurrentDC();
// Fails with ERROR_BUSY when second is current on another thread and with
// ERROR_INVALID_OPERATION when its name space already holds display lists.
BOOL wglShareLists(HGLRC first, HGLRC second);
// Finishes the drawing of the calling thread's context when it is current on
// dc, then publishes dc's buffer.
BOOL SwapBuffers(HDC dc);

namespace qz {
namespace gl {

// Whether the process's OpenGL calls reach libOSMesa (see above).
bool GlCallsReachOSMesa();

}  // namespace gl
}  // namespace qz
