// The display list that an entity's ExcuteCallList opened (slot non-null).
// An exception that leaves the build closes the list and deletes it, so that
// no half-compiled list stays in the slot to be called, and the next build
// starts afresh.
#pragma once

#include "platform/gl/OpenGL.h"
#include "platform/win/WinTypes.h"

namespace qz {

class OpenListGuard {
 public:
  explicit OpenListGuard(LONG* slot) : m_slot(slot) {}
  ~OpenListGuard() {
    if (m_slot == nullptr || m_done) return;
    GLint open = 0;
    glGetIntegerv(GL_LIST_INDEX, &open);
    if (open == *m_slot) glEndList();
    glDeleteLists(static_cast<GLuint>(*m_slot), 1);
    *m_slot = -1;
  }
  void Done() { m_done = true; }
  OpenListGuard(const OpenListGuard&) = delete;
  OpenListGuard& operator=(const OpenListGuard&) = delete;

 private:
  LONG* m_slot;
  bool m_done = false;
};

}  // namespace qz
