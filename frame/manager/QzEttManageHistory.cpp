// The undo history of CQzEttManage: the recorders, grouping and bookkeeping.
// While OPTION_NO_HISTORY is set nothing is recorded.
#include <utility>

#include "frame/auxiliary/QzEttDimension.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"

namespace {

// A recorder makes its record only while recording is on, so that a
// switched-off history costs no allocation.
template <typename Fill>
void Record(CQzEttManage& model, Fill fill) {
  // AddHistory turns a record away under the same option and leaves it with the caller. Testing
  // first means no record is made here that nobody would own.
  if (model.IsOption(qz::OPTION_NO_HISTORY) != 0) return;
  CQzHistory* record = new CQzHistory;
  // The record is filled before it is added, so a start mark set by AddHistory goes onto a
  // complete record.
  fill(*record);
  model.AddHistory(record);
}

}  // namespace

void CQzEttManage::AddHistory_ActionCreate(DWORD handle) {
  Record(*this, [&](CQzHistory& r) { r.ActionCreate(handle); });
}

// The record is given the entity itself here, not its handle as in most recorders.
void CQzEttManage::AddHistory_ActionDelete(CQzEntityObj* e) {
  Record(*this, [&](CQzHistory& r) { r.ActionDelete(e); });
}

void CQzEttManage::AddHistory_ActionMove(DWORD handle, CVector move) {
  Record(*this, [&](CQzHistory& r) { r.ActionMove(handle, move); });
}

void CQzEttManage::AddHistory_ActionRotate(DWORD handle, CVector first, CVector second, CDPoint angle) {
  Record(*this, [&](CQzHistory& r) { r.ActionRotate(handle, first, second, angle); });
}

void CQzEttManage::AddHistory_ActionOneNode(DWORD handle, CVector from, CVector to, int end) {
  Record(*this, [&](CQzHistory& r) { r.ActionOneNode(handle, from, to, end); });
}

void CQzEttManage::AddHistory_ActionCutback(DWORD handle, CVector from, CVector to, int end) {
  Record(*this, [&](CQzHistory& r) { r.ActionCutback(handle, from, to, end); });
}

void CQzEttManage::AddHistory_ActionDisconnect(CQzEntityObj* e) {
  Record(*this, [&](CQzHistory& r) { r.ActionDisconnect(e); });
}

void CQzEttManage::AddHistory_ChangeCadinalPoint(DWORD handle, LONG cardinal) {
  Record(*this, [&](CQzHistory& r) { r.ActionChangeCardinal(handle, cardinal); });
}

void CQzEttManage::AddHistory_ChangShade(DWORD handle, int shade) {
  Record(*this, [&](CQzHistory& r) { r.ActionChangeShade(handle, shade); });
}

void CQzEttManage::AddHistory_ChangVisible(DWORD handle, int visible) {
  Record(*this, [&](CQzHistory& r) { r.ActionChangeVisible(handle, visible); });
}

void CQzEttManage::AddHistory_ReCompose(DWORD handle) {
  Record(*this, [&](CQzHistory& r) { r.ActionReCompose(handle); });
}

void CQzEttManage::AddHistory_ConnectCompChild(DWORD handle, DWORD child) {
  Record(*this, [&](CQzHistory& r) { r.ActionConnectComponenetChild(handle, child); });
}

void CQzEttManage::AddHistory_DisconnectCompChild(DWORD handle, DWORD child) {
  Record(*this, [&](CQzHistory& r) { r.ActionDisconnectComponenetChild(handle, child); });
}

void CQzEttManage::AddHistory_ChangeCutback(DWORD handle, int end, CVector cutback) {
  Record(*this, [&](CQzHistory& r) { r.ActionChangeCutback(handle, end, cutback); });
}

void CQzEttManage::AddHistory_ChangeCutbackLength(DWORD handle, int end, double length) {
  Record(*this, [&](CQzHistory& r) { r.ActionChangeCutbackLength(handle, end, length); });
}

void CQzEttManage::AddHistory_MoveOrgin(DWORD handle, CVector move, CVector centre, LONG axis, CDPoint angle) {
  Record(*this, [&](CQzHistory& r) { r.AddHistory_MoveOrgin(handle, move, centre, axis, angle); });
}

void CQzEttManage::AddHistory_BetaAngle(DWORD handle, double angle) {
  Record(*this, [&](CQzHistory& r) { r.ActionChangeBetaAngle(handle, angle); });
}

void CQzEttManage::AddHistory_ChangeSection(DWORD handle, CQzSection* section) {
  Record(*this, [&](CQzHistory& r) { r.AddHistory_ChangeSection(handle, section); });
}

// ExecuteChangeJoint puts the recorded joint and point onto the member, so a record meant for undo
// needs the ones from before the change. Joint 0 stands for no joint.
void CQzEttManage::AddHistory_ChangeJoint(DWORD member, int end, DWORD joint, CVector point) {
  Record(*this, [&](CQzHistory& r) { r.ActionChangeJoint(member, end, joint, point); });
}

// Exchanges the joint and point of one member end with those in the record, so the same call
// serves undo and redo. If the record names joint 7 while the member has joint 12, the member gets
// 7 and the record keeps 12 for the next run.
void CQzEttManage::ExecuteChangeJoint(CQzHistory& record) {
  CQzEntityObj* e = GetEtt(record.m_nHandle);
  if (e == nullptr || !e->IsKindOf(RUNTIME_CLASS(CQzEttElement))) return;
  auto* member = static_cast<CQzEttElement*>(e);
  CQzEttJoint* joint = nullptr;
  const DWORD handle = static_cast<DWORD>(record.m_nValue);
  if (handle != 0) {
    CQzEntityObj* named = GetEtt(handle);
    // A handle that no longer leads to a joint ends the call before anything is changed, so member
    // and record both stay as they were.
    if (named == nullptr || !named->is(ENT_JOINT) || !named->IsKindOf(RUNTIME_CLASS(CQzEttJoint))) return;
    joint = static_cast<CQzEttJoint*>(named);
  }
  const BOOL start = record.m_nEnd != 0 ? TRUE : FALSE;
  // The present joint and point have to be read before the setters below replace them, as they
  // become the record's new content.
  CQzEttJoint* had = start ? member->GetJointStt() : member->GetJointEnd();
  const CVector point = member->GetPosEle(start);
  if (start) {
    member->SetJointStt(joint);
    member->SetPosStt(record.m_vPoint1);
  } else {
    member->SetJointEnd(joint);
    member->SetPosEnd(record.m_vPoint1);
  }
  record.m_nValue = static_cast<LONG>(had != nullptr ? had->m_nHandle : 0);
  record.m_vPoint1 = point;
  member->CreateSection3D();
  member->RecreateCallList(-1);
}

void CQzEttManage::AddHistory_ChangeOffset(DWORD member, int end, CVector offset) {
  Record(*this, [&](CQzHistory& r) { r.ActionChangeOffset(member, end, offset); });
}

void CQzEttManage::ExecuteChangeOffset(CQzHistory& record) {
  CQzEntityObj* e = GetEtt(record.m_nHandle);
  if (e == nullptr || !e->IsKindOf(RUNTIME_CLASS(CQzEttElement))) return;
  auto* member = static_cast<CQzEttElement*>(e);
  // An offset record keeps its end in m_nValue, while a joint record has the joint's handle there
  // and its end in m_nEnd. Nonzero means the start in both.
  const BOOL start = record.m_nValue != 0 ? TRUE : FALSE;
  const CVector had = member->GetOffset(start);
  member->SetOffset(start, record.m_vValue1);
  // The replaced offset goes back into the record, so running it again restores it.
  record.m_vValue1 = had;
  member->CreateSection3D();
  member->RecreateCallList(-1);
}

void CQzEttManage::AddHistory_ChangeDimOffset(DWORD dimension, double offset) {
  Record(*this, [&](CQzHistory& r) { r.ActionChangeDimOffset(dimension, offset); });
}

void CQzEttManage::ExecuteChangeDimOffset(CQzHistory& record) {
  CQzEntityObj* e = GetEtt(record.m_nHandle);
  if (e == nullptr || !e->is(ENT_DIMENSION) || !e->IsKindOf(RUNTIME_CLASS(CQzEttDimension))) return;
  auto* dimension = static_cast<CQzEttDimension*>(e);
  // One swap covers both directions: an offset of 2 on the dimension and 5 in the record become 5
  // and 2, and the next run turns them round again.
  std::swap(dimension->m_dOffset, record.m_dValue);
  dimension->RecreateCallList(-1);
}

void CQzEttManage::AddHistory(CQzHistory* record) {
  // While recording is off the record stays the caller's.
  if (record == nullptr || IsOption(qz::OPTION_NO_HISTORY) != 0) return;
  // The first record inside the outermost group carries the start mark. The open flag then keeps
  // later records, including those of nested groups, from starting another.
  if (m_nHistoryNest > 0 && !m_bHistoryGroupOpen) {
    m_bHistoryGroupOpen = TRUE;
    record->SetStart();
  }
  // The redo tail goes, newest first, each record with the entity it holds.
  for (int i = m_arrHistory.GetSize() - 1; i > m_nHistoryIndex; --i) {
    // The array holds plain pointers, so each record is deleted before its slot goes. Working down
    // from the end leaves the lower positions unchanged.
    delete m_arrHistory.GetAt(i);
    m_arrHistory.RemoveAt(i);
  }
  // The index names the last record in effect and now moves to the new one. With records 0 to 4
  // and index 2, records 4 and 3 are dropped and the new record takes position 3.
  ++m_nHistoryIndex;
  // A model built by hand keeps a record per entity made.
  qz::AddDoubling(m_arrHistory, record);
}

// Only the depth changes here; the start mark waits for a record, so a group that stays empty
// leaves no mark. Each call needs its SetHistoryEnd.
void CQzEttManage::SetHistoryStart() { ++m_nHistoryNest; }

void CQzEttManage::SetHistoryEnd() {
  const LONG depth = m_nHistoryNest;
  if (depth > 1) {
    // An inner end only steps back one level, so nested groups merge into the outermost one.
    m_nHistoryNest = depth - 1;
    return;
  }
  m_nHistoryNest = 0;
  if (depth == 1) {
    // The outermost group marks its own last record only: a group that
    // received no record leaves the records of earlier groups as they are.
    const BOOL received = m_bHistoryGroupOpen;
    m_bHistoryGroupOpen = FALSE;
    // A group run entirely with recording off also leaves here, because AddHistory returns before
    // opening it.
    if (!received) return;
  }
  // An end without a matching start marks the last record too.
  if (m_arrHistory.GetSize() > 0) {
    // A group with a single record has its start and end marks on that same record.
    static_cast<CQzHistory*>(m_arrHistory.GetAt(m_arrHistory.GetSize() - 1))->SetEnd();
    m_bHistoryGroupOpen = FALSE;
  }
}

void CQzEttManage::ClearHistory() {
  for (int i = 0; i < m_arrHistory.GetSize(); ++i) delete m_arrHistory.GetAt(i);
  m_arrHistory.RemoveAll();
  // With -1 for no record, the next AddHistory moves the index to 0, the position of the first
  // record.
  m_nHistoryIndex = -1;
}
