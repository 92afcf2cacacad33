// The undo history of CQzEttManage: grouping and bookkeeping. Records are
// made by the recorders once the undo record class is in the library; until
// then every recorder records nothing, as while option 31 is set.
#include "frame/manager/QzEttManage.h"

void CQzEttManage::AddHistory_ActionCreate(DWORD) {}
void CQzEttManage::AddHistory_ActionDelete(CQzEntityObj*) {}
void CQzEttManage::AddHistory_ActionMove(DWORD, CVector) {}
void CQzEttManage::AddHistory_ActionRotate(DWORD, CVector, CVector, CDPoint) {}
void CQzEttManage::AddHistory_ActionOneNode(DWORD, CVector, CVector, int) {}
void CQzEttManage::AddHistory_ActionCutback(DWORD, CVector, CVector, int) {}
void CQzEttManage::AddHistory_ActionDisconnect(CQzEntityObj*) {}
void CQzEttManage::AddHistory_ChangeCadinalPoint(DWORD, LONG) {}
void CQzEttManage::AddHistory_ChangShade(DWORD, int) {}
void CQzEttManage::AddHistory_ChangVisible(DWORD, int) {}
void CQzEttManage::AddHistory_ReCompose(DWORD) {}
void CQzEttManage::AddHistory_ConnectCompChild(DWORD, DWORD) {}
void CQzEttManage::AddHistory_DisconnectCompChild(DWORD, DWORD) {}
void CQzEttManage::AddHistory_ChangeCutback(DWORD, int, CVector) {}
void CQzEttManage::AddHistory_ChangeCutbackLength(DWORD, int, double) {}
void CQzEttManage::AddHistory_MoveOrgin(DWORD, CVector, CVector, LONG, CDPoint) {}
void CQzEttManage::AddHistory_BetaAngle(DWORD, double) {}
void CQzEttManage::AddHistory_ChangeSection(DWORD, CQzSection*) {}

// The record stays the caller's.
void CQzEttManage::AddHistory(CQzHistory*) {}

void CQzEttManage::SetHistoryStart() { ++m_nHistoryNest; }

void CQzEttManage::SetHistoryEnd() {
  if (m_nHistoryNest > 1) {
    --m_nHistoryNest;
    return;
  }
  m_nHistoryNest = 0;
  // Marking the group's last record needs the record class; no record is
  // made before it is here.
}

void CQzEttManage::ClearHistory() {
  for (int i = 0; i < m_arrHistory.GetSize(); ++i) delete m_arrHistory.GetAt(i);
  m_arrHistory.RemoveAll();
  m_nHistoryIndex = -1;
}
