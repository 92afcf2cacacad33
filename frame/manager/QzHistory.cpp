/*
 * Fills undo records and manages the entity a record may hold. Each Action or AddHistory method
 * first stamps the code and handle through Set, then writes the fields that code uses. Fields of
 * other codes are not cleared, so m_nAction must be read before any value is interpreted. The
 * entity pointer and its ownership flag change together in HoldEtt and LetGoEtt, and the
 * destructor relies on that flag.
 */
#include "frame/manager/QzHistory.h"

#include "frame/entity/QzEntityObj.h"

// Without the flag test, destroying a disconnect record would free an entity the model still uses.
CQzHistory::~CQzHistory() {
  if (m_bOwnEtt && m_pEtt != nullptr) delete m_pEtt;
}

// A null entity gives handle 0 and a record that owns nothing.
void CQzHistory::ActionDelete(CQzEntityObj* e) {
  Set(ACTION_DELETE, e != nullptr ? e->m_nHandle : 0);
  HoldEtt(e);
}

void CQzHistory::ActionCreate(DWORD handle) { Set(ACTION_CREATE, handle); }

void CQzHistory::ActionMove(DWORD handle, CVector move) {
  Set(ACTION_MOVE, handle);
  m_vMove = move;
}

// The angle arrives as its cosine and sine: a quarter turn is (0, 1).
void CQzHistory::ActionRotate(DWORD handle, CVector centre, CVector axis, CDPoint cosSin) {
  Set(ACTION_ROTATE, handle);
  m_vValue1 = centre;
  m_vValue2 = axis;
  m_vAngle = cosSin;
}

void CQzHistory::ActionOneNode(DWORD handle, CVector point1, CVector point2, int end) {
  Set(ACTION_ONENODE, handle);
  m_vPoint1 = point1;
  m_vPoint2 = point2;
  m_nEnd = end;
}

void CQzHistory::ActionCutback(DWORD handle, CVector point1, CVector point2, int end) {
  Set(ACTION_CUTBACK, handle);
  m_vPoint1 = point1;
  m_vPoint2 = point2;
  m_nEnd = end;
}

void CQzHistory::ActionDisconnect(CQzEntityObj* e) {
  Set(ACTION_DISCONNECT, e != nullptr ? e->m_nHandle : 0);
  // This frees an entity held earlier and clears the ownership flag; otherwise the destructor
  // would delete the model's entity assigned next.
  HoldEtt(nullptr);
  m_pEtt = e;  // not owned: the entity stays the model's
}

void CQzHistory::ActionChangeCardinal(DWORD handle, LONG cardinal) {
  Set(ACTION_CHANGECARDINAL, handle);
  m_nValue = cardinal;
}

void CQzHistory::ActionChangeShade(DWORD handle, int shade) {
  Set(ACTION_CHANGESHADE, handle);
  m_nValue = shade;
}

void CQzHistory::ActionChangeVisible(DWORD handle, int visible) {
  Set(ACTION_CHANGEVISIBLE, handle);
  m_nValue = visible;
}

void CQzHistory::ActionReCompose(DWORD handle) { Set(ACTION_RECOMPOSE, handle); }

void CQzHistory::ActionConnectComponenetChild(DWORD handle, DWORD second) {
  Set(ACTION_CONNECTCOMPCHILD, handle);
  // The cast keeps the bits: handle 0xFFFFFFFF is stored as -1 and becomes the same handle when
  // cast back to DWORD.
  m_nValue = static_cast<LONG>(second);
}

void CQzHistory::ActionDisconnectComponenetChild(DWORD handle, DWORD second) {
  Set(ACTION_DISCONNECTCOMPCHILD, handle);
  m_nValue = static_cast<LONG>(second);
}

// The end goes into m_nValue here, whereas ActionCutback uses m_nEnd.
void CQzHistory::ActionChangeCutback(DWORD handle, int end, CVector cutback) {
  Set(ACTION_CHANGECUTBACK, handle);
  m_nValue = end;
  m_vValue1 = cutback;
}

void CQzHistory::ActionChangeCutbackLength(DWORD handle, int end, double length) {
  Set(ACTION_CHANGECUTBACKLENGTH, handle);
  m_nValue = end;
  m_dValue = length;
}

void CQzHistory::AddHistory_MoveOrgin(DWORD handle, CVector move, CVector centre, LONG axis, CDPoint cosSin) {
  Set(ACTION_MOVEORIGIN, handle);
  m_vValue1 = move;
  m_vValue2 = centre;
  m_nValue = axis;
  m_vAngle = cosSin;
}

void CQzHistory::ActionChangeBetaAngle(DWORD handle, double angle) {
  Set(ACTION_CHANGEBETAANGLE, handle);
  m_dValue = angle;
}

// The section is only pointed at; the destructor does not free it.
void CQzHistory::AddHistory_ChangeSection(DWORD handle, CQzSection* section) {
  Set(ACTION_CHANGESECTION, handle);
  m_pSection = section;
}

void CQzHistory::ActionChangeJoint(DWORD handle, int end, DWORD joint, CVector point) {
  Set(ACTION_CHANGEJOINT, handle);
  m_nEnd = end;
  m_nValue = static_cast<LONG>(joint);
  m_vPoint1 = point;
}

void CQzHistory::ActionChangeOffset(DWORD handle, int end, CVector offset) {
  Set(ACTION_CHANGEOFFSET, handle);
  m_nValue = end;
  m_vValue1 = offset;
}

void CQzHistory::ActionChangeDimOffset(DWORD handle, double offset) {
  Set(ACTION_CHANGEDIMOFFSET, handle);
  m_dValue = offset;
}

// Holding the same entity again must not delete it, hence the comparison with e. Null drops the
// held entity, freeing it if owned.
void CQzHistory::HoldEtt(CQzEntityObj* e) {
  if (m_bOwnEtt && m_pEtt != nullptr && m_pEtt != e) delete m_pEtt;
  m_pEtt = e;
  m_bOwnEtt = e != nullptr ? TRUE : FALSE;
}

// Clearing the flag passes the duty to free the entity to whoever receives the pointer.
CQzEntityObj* CQzHistory::LetGoEtt() {
  CQzEntityObj* e = m_pEtt;
  m_pEtt = nullptr;
  m_bOwnEtt = FALSE;
  return e;
}
