// Glyph lists for the digits, each one bitmap of one pixel, so that a
// number written through the model's font base reports itself in feedback
// as one bitmap token a digit. The model's font base is set while they live.
#pragma once

#include "frame/manager/QzEttManage.h"
#include "platform/gl/OpenGL.h"

namespace qztest {

class DigitGlyphs {
 public:
  explicit DigitGlyphs(CQzEttManage& model) : m_model(model) {
    static const GLubyte kDot[4] = {0x80, 0, 0, 0};
    m_lists = glGenLists(256);
    for (int c = '0'; c <= '9'; ++c) {
      glNewList(m_lists + static_cast<GLuint>(c), GL_COMPILE);
      glBitmap(1, 1, 0, 0, 1, 0, kDot);
      glEndList();
    }
    m_model.m_nFontBase = static_cast<LONG>(m_lists) + 32;
  }
  ~DigitGlyphs() {
    m_model.m_nFontBase = 0;
    glDeleteLists(m_lists, 256);
  }
  DigitGlyphs(const DigitGlyphs&) = delete;
  DigitGlyphs& operator=(const DigitGlyphs&) = delete;

 private:
  CQzEttManage& m_model;
  GLuint m_lists = 0;
};

}  // namespace qztest
