/*
 * Writes and reads a triangle record in one field order that both branches share.
 */
#include "frame/manager/QzThreeNode.h"

#include "platform/afx/Archive.h"

void CQzThreeNode::Serialize(CArchive& ar) {
  int32_t version = 0;
  if (ar.IsStoring()) {
    ar << version << m_nNode1 << m_nNode2 << m_nNode3;
  } else {
    ar >> version >> m_nNode1 >> m_nNode2 >> m_nNode3;
  }
}
