#include "platform/gl/FontBitmaps.h"

#include <GL/gl.h>

#include <vector>

#include "platform/gl/DeviceContext.h"
#include "platform/gl/FixedFonts.h"
#include "platform/gl/Wgl.h"
#include "platform/win/CodePage.h"
#include "platform/win/MemoryDC.h"
#include "platform/win/WinConst.h"

namespace {

const LONG kBoldWeight = 600;

bool FontOfDc(HDC dc, LOGFONTA& font) {
  HGDIOBJ selected = GetCurrentObject(dc, OBJ_FONT);
  // An OpenGL device context without a GDI side holds the system font, as
  // every new device context does.
  if (selected == nullptr && WindowFromDC(dc) != nullptr) selected = GetStockObject(SYSTEM_FONT);
  return selected != nullptr && GetObject(selected, sizeof font, &font) == static_cast<int>(sizeof font);
}

bool Pixel(const std::vector<BYTE>& rows, size_t rowBytes, int x, int y) {
  return (rows[rowBytes * y + x / 8] & (0x80 >> (x % 8))) != 0;
}

// The glyph laid over itself one pixel to the right: one pixel wider.
qz::gl::FixedGlyph Embolden(const qz::gl::FixedGlyph& g) {
  qz::gl::FixedGlyph bold = g;
  if (g.width == 0 || g.height == 0) {
    ++bold.advance;
    return bold;
  }
  bold.width = g.width + 1;
  ++bold.advance;
  const size_t from = (static_cast<size_t>(g.width) + 7) / 8;
  const size_t to = (static_cast<size_t>(bold.width) + 7) / 8;
  bold.rows.assign(to * g.height, 0);
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < bold.width; ++x) {
      const bool on = (x < g.width && Pixel(g.rows, from, x, y)) || (x > 0 && Pixel(g.rows, from, x - 1, y));
      if (on) bold.rows[to * y + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
  }
  return bold;
}

void DrawGlyph(const qz::gl::FixedGlyph& g) {
  if (g.rows.empty()) {
    // Mesa compiles a bitmap without pixels as an out-of-memory error: an
    // empty cell is one unset pixel, which draws nothing.
    static const GLubyte kNothing = 0;
    glBitmap(1, 1, 0.0f, 0.0f, static_cast<GLfloat>(g.advance), 0.0f, &kNothing);
    return;
  }
  glBitmap(g.width, g.height, static_cast<GLfloat>(-g.xOffset), static_cast<GLfloat>(-g.yOffset),
           static_cast<GLfloat>(g.advance), 0.0f, g.rows.data());
}

}  // namespace

BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase) {
  if (wglGetCurrentContext() == nullptr) {
    SetLastError(ERROR_INVALID_OPERATION);
    return FALSE;
  }
  LOGFONTA font{};
  if (!FontOfDc(dc, font)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (listBase == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const qz::gl::FixedFace& face = qz::gl::NearestFixedFace(font.lfHeight);
  const bool bold = font.lfWeight >= kBoldWeight;
  qz::gl::FixedGlyph missing;
  missing.advance = face.cellWidth + (bold ? 1 : 0);

  // glBitmap takes its pixels when the list is compiled, as the unpack state
  // then says: rows of whole bytes, nothing skipped.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (DWORD i = 0; i < count; ++i) {
    const DWORD code = first + i;
    glNewList(listBase + i, GL_COMPILE);
    auto it = code <= 0x7F ? face.glyphs.find(static_cast<int>(code)) : face.glyphs.end();
    if (it == face.glyphs.end()) {
      DrawGlyph(missing);
    } else {
      DrawGlyph(bold ? Embolden(it->second) : it->second);
    }
    glEndList();
  }
  glPopClientAttrib();
  return TRUE;
}

namespace qz {
namespace gl {

BOOL GetRealizedFont(HFONT font, LOGFONTA* realized) {
  LOGFONTA lf{};
  if (realized == nullptr || GetObjectType(font) != OBJ_FONT || GetObject(font, sizeof lf, &lf) != sizeof lf) {
    return FALSE;
  }
  lf.lfHeight = NearestFixedFace(lf.lfHeight).pixelHeight;
  *realized = lf;
  return TRUE;
}

}  // namespace gl
}  // namespace qz
