/*
 * Keeps a four-cornered surface tied to its nodes in two ways: by number, which is what gets
 * stored, and by pointer, which drawing and the range use. SetNodeNumber turns numbers into
 * pointers through the model. Loading therefore runs in two steps: Serialize reads the numbers and
 * clears the pointers, then InitAfterSerialize resolves them. Drawing reads the node positions
 * when a display list is built and needs all four nodes, while the range makes do with those
 * present.
 */
#include "frame/member/QzEttShell.h"

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "geometry/PointArrayOps.h"
#include "platform/afx/Archive.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

IMPLEMENT_DYNAMIC(CQzEttShell, CQzEntityObj)

namespace {

const int kSchema = 0;
const LONG kNoNode = -1;
const GLfloat kWireWidth = 2.0f;

void Vertex(const CVector& p) { glVertex3d(p.x, p.y, p.z); }

}  // namespace

CQzEttShell::CQzEttShell(LONG index) {
  InitData();
  m_nIndex = index;
  for (int i = 0; i < 4; ++i) {
    m_nNodeNumber[i] = kNoNode;
    m_pJoint[i] = nullptr;
  }
}

CQzEttShell::CQzEttShell(LONG index, CQzEttJoint* a, CQzEttJoint* b, CQzEttJoint* c, CQzEttJoint* d)
    : CQzEttShell(index) {
  // The delegated constructor has already cleared the corners; here number and pointer are set
  // together, so a null node keeps the number -1.
  CQzEttJoint* const joints[4] = {a, b, c, d};
  for (int i = 0; i < 4; ++i) {
    m_pJoint[i] = joints[i];
    m_nNodeNumber[i] = joints[i] != nullptr ? joints[i]->m_nIndex : kNoNode;
  }
}

CQzEttShell::CQzEttShell(CQzEttManage* pManage) : CQzEntityObj(pManage) {
  InitData();
  for (int i = 0; i < 4; ++i) {
    m_nNodeNumber[i] = kNoNode;
    m_pJoint[i] = nullptr;
  }
}

void CQzEttShell::InitData() { m_nEttType = ENT_SHELL; }

CQzEttShell& CQzEttShell::operator=(const CQzEttShell& src) {
  if (this == &src) return *this;
  CQzEntityObj::operator=(src);
  for (int i = 0; i < 4; ++i) {
    m_nNodeNumber[i] = src.m_nNodeNumber[i];
    // Only the pointer is copied, so both shells refer to the same nodes; neither deletes them.
    m_pJoint[i] = src.m_pJoint[i];
  }
  return *this;
}

void CQzEttShell::SetNodeNumber(LONG a, LONG b, LONG c, LONG d) {
  const LONG numbers[4] = {a, b, c, d};
  for (int i = 0; i < 4; ++i) {
    m_nNodeNumber[i] = numbers[i];
    // The number is kept even when no node is found, so a later call can resolve it again.
    m_pJoint[i] = m_pManage != nullptr ? m_pManage->GetJoint(numbers[i]) : nullptr;
  }
}

void CQzEttShell::GetRange(CCubeRange& range) {
  for (const CQzEttJoint* joint : m_pJoint) {
    if (joint != nullptr) range.Apply(joint->GetPoint());
  }
}

BOOL CQzEttShell::ExcuteCallList(CALL_LIST_TYPE type, UINT, LONG view) {
  if (!IsInDepthBand(view, -1, static_cast<DWORD>(-1))) return FALSE;
  if (type != CALL_LIST_FACE && type != CALL_LIST_LINE) return TRUE;
  // When no list is begun, the drawing and the matching EndCallList are both skipped.
  if (!BeginCallList(type, view)) return TRUE;
  // The corner order needs every corner: a missing one leaves the list empty.
  const bool complete =
      m_pJoint[0] != nullptr && m_pJoint[1] != nullptr && m_pJoint[2] != nullptr && m_pJoint[3] != nullptr;
  if (complete) {
    const CVector centre = m_pManage != nullptr ? m_pManage->GetcbCenterVector(-1) : CVector();
    CVector p[4];
    for (int i = 0; i < 4; ++i) p[i] = m_pJoint[i]->GetPoint() - centre;
    if (type == CALL_LIST_FACE) {
      // One normal serves the whole quadrilateral, so corner 3 has no influence on the shading.
      // Model positions can be used because taking the centre off does not change a direction.
      const CVector n =
          GetTriangleNormal(m_pJoint[0]->GetPoint(), m_pJoint[1]->GetPoint(), m_pJoint[2]->GetPoint(), TRUE);
      glBegin(GL_QUADS);
      glNormal3d(n.x, n.y, n.z);
      for (const CVector& q : p) Vertex(q);
      glEnd();
    } else {
      // A line strip and lines share one vertex run; the widths end it.
      glLineWidth(kWireWidth);
      glBegin(GL_LINE_STRIP);
      for (const CVector& q : p) Vertex(q);
      glEnd();
      glBegin(GL_LINES);
      Vertex(p[0]);
      Vertex(p[2]);
      Vertex(p[1]);
      Vertex(p[3]);
      glEnd();
      glLineWidth(1.0f);
    }
  }
  // Reached for an incomplete shell too, because the list begun above must be closed.
  EndCallList(type, view);
  glLineWidth(1.0f);
  return TRUE;
}

void CQzEttShell::Serialize(CArchive& ar) {
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema;
    for (LONG n : m_nNodeNumber) ar << n;
    return;
  }
  int schema = 0;
  ar >> schema;
  for (int i = 0; i < 4; ++i) {
    ar >> m_nNodeNumber[i];
    // A pointer from before the load would not match the number just read.
    m_pJoint[i] = nullptr;
  }
}

void CQzEttShell::InitAfterSerialize() {
  CQzEntityObj::InitAfterSerialize();
  SetNodeNumber(m_nNodeNumber[0], m_nNodeNumber[1], m_nNodeNumber[2], m_nNodeNumber[3]);
}
