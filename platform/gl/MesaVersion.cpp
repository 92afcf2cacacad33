/*
 * Writes the header version first and appends the running library's answer only if a throwaway
 * context can be made and bound, so a failure still returns the first part.
 */
#include "platform/gl/MesaVersion.h"

#include <GL/gl.h>
#include <GL/osmesa.h>

#include <vector>

namespace qz {

CString GetMesaVersion() {
  CString version;
  version.Format("OSMesa %d.%d", OSMESA_MAJOR_VERSION, OSMESA_MINOR_VERSION);
  OSMesaContext ctx = OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 0, nullptr);
  if (ctx == nullptr) return version;
  std::vector<unsigned char> pixels(4 * 4 * 4);
  if (OSMesaMakeCurrent(ctx, pixels.data(), GL_UNSIGNED_BYTE, 4, 4)) {
    const GLubyte* gl = glGetString(GL_VERSION);
    if (gl != nullptr) version.AppendFormat(", OpenGL %s", reinterpret_cast<const char*>(gl));
    // Unbinds the context before it is destroyed and before pixels, its colour buffer, goes away.
    OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
  }
  OSMesaDestroyContext(ctx);
  return version;
}

}  // namespace qz
