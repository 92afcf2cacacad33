// The display lists of CQzEntityObj, one pair per view record of its model,
// and the OpenGL colours of an entity.
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/gl/OpenGL.h"

namespace {

const CVector kFilterColor(0.629, 0.891, 0.938);
const CVector kSelectedBoundaryColor(0.8, 0.8, 0.8);

void ColorWithTrans(const CVector& c, double trans) {
  glColor4f(static_cast<GLfloat>(c.x), static_cast<GLfloat>(c.y), static_cast<GLfloat>(c.z),
            static_cast<GLfloat>(trans));
}

// The views of a request: one view 0 to 3, or all four for -1.
bool IsViewRequest(LONG view) { return view >= -1 && view < CQzEttManage::VIEW_COUNT; }
bool InRequest(LONG request, LONG view) { return request == -1 || request == view; }

}  // namespace

void CQzEntityObj::DeleteCallList(LONG view) {
  if (m_pManage == nullptr || !IsViewRequest(view)) return;
  for (LONG v = 0; v < CQzEttManage::VIEW_COUNT; ++v) {
    if (!InRequest(view, v) || m_pManage->GetRenderWnd(v) == nullptr) continue;
    m_pManage->OpenGLRenderStart(v, 0);
    for (LONG& id : m_nCallList[v]) {
      if (id != -1) glDeleteLists(static_cast<GLuint>(id), 1);
      id = -1;
    }
    m_pManage->OpenGLRenderEnd(v, 0);
  }
  m_pManage->SetPickOutOfDate(this);
}

void CQzEntityObj::CreateCallList(LONG view) {
  if (m_pManage == nullptr || !IsViewRequest(view)) return;
  const LONG saved = m_pManage->m_nCurView;
  for (LONG v = 0; v < CQzEttManage::VIEW_COUNT; ++v) {
    if (!InRequest(view, v)) continue;
    m_pManage->m_nCurView = v;
    if (m_pManage->GetRenderWnd(v) == nullptr) continue;
    m_pManage->OpenGLRenderStart(v, 0);
    ExcuteCallList(CALL_LIST_FACE, 0, v);
    ExcuteCallList(CALL_LIST_LINE, 0, v);
    m_pManage->OpenGLRenderEnd(v, 0);
  }
  m_pManage->m_nCurView = saved;
}

BOOL CQzEntityObj::BeginCallList(CALL_LIST_TYPE type, LONG view) {
  if (m_pManage != nullptr && m_pManage->IsDrawDirect()) return TRUE;
  // A view without list slots draws at once too.
  if (view < 0 || view >= CQzEttManage::VIEW_COUNT || (type != CALL_LIST_FACE && type != CALL_LIST_LINE)) return TRUE;
  // Drawn while another list is being compiled (a member draws its cutback
  // marks into its own): OpenGL opens no second list, so the commands go
  // straight into that one and this entity's own list stays unbuilt.
  GLint compiling = 0;
  glGetIntegerv(GL_LIST_INDEX, &compiling);
  if (compiling != 0) return TRUE;
  LONG& id = m_nCallList[view][type];
  if (id != -1) return FALSE;
  id = static_cast<LONG>(glGenLists(1));
  glNewList(static_cast<GLuint>(id), GL_COMPILE);
  if (m_pManage != nullptr) m_pManage->SetPickOutOfDate(this);
  return TRUE;
}

BOOL CQzEntityObj::IsInDepthBand(LONG view, LONG spare, DWORD grid) {
  if (m_pManage == nullptr) return TRUE;
  if (view < 0) view = m_pManage->m_nCurView;
  if (view < 0 || view >= CQzEttManage::VIEW_COUNT) return TRUE;
  const QZ_3DVIEW_OPTION& record = m_pManage->m_View[view];
  if (record.m_nDepthState == 2) return TRUE;
  // Band state 0 is the plan band along the user z axis (code 2); the other
  // states band along the axis that the record's mode names.
  const LONG axis = record.m_nDepthState == 0 ? 2 : record.m_nDepthMode;
  return IsMemberDepthOk(axis, record.m_dDepth1, record.m_dDepth2, record.m_dDepth3, record.m_nDepthValue, spare,
                         grid);
}

void CQzEntityObj::EndCallList(CALL_LIST_TYPE type, LONG view) const {
  if (view < 0 || view >= CQzEttManage::VIEW_COUNT || (type != CALL_LIST_FACE && type != CALL_LIST_LINE)) return;
  // Only the list BeginCallList opened: a list the caller is compiling stays open.
  GLint open = 0;
  glGetIntegerv(GL_LIST_INDEX, &open);
  if (open != 0 && open == m_nCallList[view][type]) glEndList();
}

void CQzEntityObj::SetColor() const {
  if (!m_bFilterPass) {
    ColorWithTrans(kFilterColor, m_dTrans);
    return;
  }
  CVector c = GetDrawColor();
  if (IsSelection()) c = c * 0.15 + CVector(0.7, 0.7, 0.7);
  ColorWithTrans(c, m_dTrans);
}

void CQzEntityObj::SetColorBoundary(double factor) const {
  if (!m_bFilterPass) {
    ColorWithTrans(kFilterColor, m_dTrans);
  } else if (IsSelection()) {
    ColorWithTrans(kSelectedBoundaryColor, m_dTrans);
  } else {
    ColorWithTrans(GetDrawColor() * factor, m_dTrans);
  }
}
