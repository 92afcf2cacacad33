/*
 * Adds an ordered list of handles to the snap node and leaves position, drawing and snapping to
 * that base. Attach and Detach edit only the list and never look a handle up in the model.
 * Assignment, copying and archiving carry the base part, so links do not travel with them.
 */
#include "frame/auxiliary/QzEttLinkNode.h"

#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CQzEttLinkNode, CQzEttOsnapNode)

namespace {

const int kSchema = 0;

}  // namespace

CQzEttLinkNode::CQzEttLinkNode() { Init(); }

CQzEttLinkNode::CQzEttLinkNode(CQzEttManage* pManage) : CQzEttOsnapNode(pManage) { Init(); }

CQzEttLinkNode::CQzEttLinkNode(LONG index, const CVector& point) {
  Init();
  m_nIndex = index;
  m_vecPoint = point;
}

CQzEttLinkNode::CQzEttLinkNode(LONG index, double x, double y, double z) : CQzEttLinkNode(index, CVector(x, y, z)) {}

void CQzEttLinkNode::Init() {
  // Runs first because it sets the base's own kind and colour, which the next lines replace.
  CQzEttOsnapNode::Init();
  m_nEttType = ENT_LINKNODE;
  SetDrawColor(0.0, 1.0, 0.0);
}

CQzEttLinkNode& CQzEttLinkNode::operator=(const CQzEttLinkNode& src) {
  CQzEttOsnapNode::operator=(src);
  return *this;
}

void CQzEttLinkNode::Attach(UINT handle, int atFront) {
  if (atFront != 0) {
    m_arrLinkId.InsertAt(0, handle);
  } else {
    m_arrLinkId.Add(handle);
  }
}

// From 7, 9, 7, detaching 7 leaves 9, 7.
void CQzEttLinkNode::Detach(UINT handle) {
  for (int i = 0; i < m_arrLinkId.GetSize(); ++i) {
    if (m_arrLinkId[i] == handle) {
      m_arrLinkId.RemoveAt(i);
      return;
    }
  }
}

void CQzEttLinkNode::Move(const CVector& move) { CQzEttOsnapNode::Move(move); }

CQzEntityObj* CQzEttLinkNode::Copy(int add) {
  auto* copy = new CQzEttLinkNode(m_pManage);
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
  *copy = *this;
  return copy;
}

// The handle list has no archive form: the record ends with the schema.
void CQzEttLinkNode::Serialize(CArchive& ar) {
  CQzEttOsnapNode::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema;
    return;
  }
  // Read only to move the archive past it.
  int schema = 0;
  ar >> schema;
}
