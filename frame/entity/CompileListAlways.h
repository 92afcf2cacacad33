// The display-list bracket of the kinds whose lists are compiled even while
// the model draws directly (texts, welds' edges, grids), which the entity's
// BeginCallList would leave uncompiled.
#pragma once

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/gl/OpenGL.h"

namespace qz {

// Runs draw inside a new list of (view, type) of the entity, or not at all
// when that list is built already; a view without list slots draws at once.
template <class Draw>
void CompileListAlways(CQzEntityObj& entity, CALL_LIST_TYPE type, LONG view, Draw&& draw) {
  const bool slot = view >= 0 && view < CQzEttManage::VIEW_COUNT;
  if (slot) {
    LONG& id = entity.m_nCallList[view][type];
    if (id != -1) return;
    id = static_cast<LONG>(glGenLists(1));
    glNewList(static_cast<GLuint>(id), GL_COMPILE);
    if (entity.m_pManage != nullptr) entity.m_pManage->SetPickOutOfDate(&entity);
  }
  draw();
  if (slot) glEndList();
}

}  // namespace qz
