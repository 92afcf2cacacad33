// CQzHistory: one undo record of the model's history. It names the entity
// by handle, says which kind of change was made (the action code) and keeps
// the values needed to take the change back; the render window's replay
// executes a record so that afterwards its values describe the opposite
// change, and the same record serves undo and redo.
//
// A record may hold an entity that is out of the model: the deleted entity
// of a delete record, or the entity that the replay took out again (undo of
// a create, redo of a delete). While it holds it the record owns it and
// frees it when it is destroyed; HoldEtt and LetGoEtt move the pointer and
// the ownership together. A disconnect record points at its entity without
// owning it.
//
// The value area is shared by the codes; which fields a code uses:
//   8 cardinal point, 9 shade, 10 visible    m_nValue
//   12, 13 connect / disconnect child        m_nValue = the second handle
//   4 rotate                                 m_vValue1 centre, m_vValue2 axis, m_vAngle (cos, sin)
//   16 move origin                           m_vValue1 move, m_vValue2 centre, m_nValue axis, m_vAngle
//   14 cutback vector                        m_nValue end, m_vValue1 cut vector
//   15 cutback length                        m_nValue end, m_dValue length
//   17 beta angle                            m_dValue
//   18 section                               m_pSection
//   19 joint change                          m_nEnd end (1 start, 0 end), m_nValue joint handle
//                                            (0 none), m_vPoint1 the end point
//   20 member end offset                     m_nValue end (1 start, 0 end), m_vValue1 the offset
//   21 dimension offset                      m_dValue the dimension's m_dOffset
// Move (3) keeps its vector in m_vMove; one-node (5) and cutback (6) keep
// theirs in m_vPoint1, m_vPoint2 and m_nEnd.
#pragma once

#include "geometry/DPoint.h"
#include "geometry/Vector.h"
#include "platform/afx/Object.h"
#include "platform/win/WinTypes.h"

class CQzEntityObj;
class CQzSection;

class CQzHistory : public CObject {
 public:
  // The action codes of m_nAction.
  enum ACTION {
    ACTION_DELETE = 1,
    ACTION_CREATE = 2,
    ACTION_MOVE = 3,
    ACTION_ROTATE = 4,
    ACTION_ONENODE = 5,
    ACTION_CUTBACK = 6,
    ACTION_DISCONNECT = 7,
    ACTION_CHANGECARDINAL = 8,
    ACTION_CHANGESHADE = 9,
    ACTION_CHANGEVISIBLE = 10,
    ACTION_RECOMPOSE = 11,
    ACTION_CONNECTCOMPCHILD = 12,
    ACTION_DISCONNECTCOMPCHILD = 13,
    ACTION_CHANGECUTBACK = 14,
    ACTION_CHANGECUTBACKLENGTH = 15,
    ACTION_MOVEORIGIN = 16,
    ACTION_CHANGEBETAANGLE = 17,
    ACTION_CHANGESECTION = 18,
    // Held in memory only: no file stores the history.
    ACTION_CHANGEJOINT = 19,
    ACTION_CHANGEOFFSET = 20,
    ACTION_CHANGEDIMOFFSET = 21,
  };

  CQzHistory() = default;
  // Frees the entity the record owns; nothing else.
  ~CQzHistory() override;

  // The record takes ownership of e.
  void ActionDelete(CQzEntityObj* e);
  void ActionCreate(DWORD handle);
  void ActionMove(DWORD handle, CVector move);
  // The arguments of the entity's Rotate.
  void ActionRotate(DWORD handle, CVector centre, CVector axis, CDPoint cosSin);
  // The arguments of the entity's MoveOnePoint and MoveCutback.
  void ActionOneNode(DWORD handle, CVector point1, CVector point2, int end);
  void ActionCutback(DWORD handle, CVector point1, CVector point2, int end);
  // Points at e without owning it.
  void ActionDisconnect(CQzEntityObj* e);
  void ActionChangeCardinal(DWORD handle, LONG cardinal);
  void ActionChangeShade(DWORD handle, int shade);
  void ActionChangeVisible(DWORD handle, int visible);
  void ActionReCompose(DWORD handle);
  void ActionConnectComponenetChild(DWORD handle, DWORD second);
  void ActionDisconnectComponenetChild(DWORD handle, DWORD second);
  void ActionChangeCutback(DWORD handle, int end, CVector cutback);
  void ActionChangeCutbackLength(DWORD handle, int end, double length);
  // The arguments of the entity's MoveOrigin.
  void AddHistory_MoveOrgin(DWORD handle, CVector move, CVector centre, LONG axis, CDPoint cosSin);
  void ActionChangeBetaAngle(DWORD handle, double angle);
  void AddHistory_ChangeSection(DWORD handle, CQzSection* section);
  // The joint (its handle, 0 for none) and the end point that one end of a
  // member had before its joint changed.
  void ActionChangeJoint(DWORD handle, int end, DWORD joint, CVector point);
  // The end offset that one end of a member had (end 1 the start, 0 the end).
  void ActionChangeOffset(DWORD handle, int end, CVector offset);
  // The offset of its line that a dimension had.
  void ActionChangeDimOffset(DWORD handle, double offset);

  void SetStart() { m_bStart = TRUE; }
  void SetEnd() { m_bEnd = TRUE; }
  void Reset() { m_bStart = m_bEnd = FALSE; }

  // The record holds e, out of the model, and owns it. An entity it owned
  // before and no longer holds is freed.
  void HoldEtt(CQzEntityObj* e);
  // The record neither holds nor owns its entity any more (it went back
  // into the model); returns it.
  CQzEntityObj* LetGoEtt();

  LONG m_nAction = 0;
  BOOL m_bStart = FALSE;   // first record of a group
  BOOL m_bEnd = FALSE;     // last record of a group
  BOOL m_bOwnEtt = FALSE;  // m_pEtt is freed with the record
  DWORD m_nHandle = 0;
  CQzEntityObj* m_pEtt = nullptr;
  CVector m_vMove;
  CVector m_vPoint1;
  CVector m_vPoint2;
  LONG m_nEnd = 0;
  // The value area (see above).
  LONG m_nValue = 0;
  CVector m_vValue1;
  CVector m_vValue2;
  CDPoint m_vAngle;
  double m_dValue = 0.0;
  CQzSection* m_pSection = nullptr;

 private:
  void Set(LONG action, DWORD handle) {
    m_nAction = action;
    m_nHandle = handle;
  }
};
