// Undo and redo of a model's history for the editing tests, as the view's
// replay runs them, for the records the model operations and the
// optimiser's edits write: delete (1), create (2), disconnect (7), cut
// vector (14), cutback length (15), joint change (19), member end offset
// (20) and dimension offset (21). Other codes are counted and skipped. An
// entity put back rejoins its parent component's child list.
#pragma once

#include <string>

#include "frame/component/QzEttComponent.h"
#include "frame/manager/HistoryReplayScope.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"

namespace qztest {

inline CQzHistory* HistoryRecord(const CQzEttManage& m, LONG i) {
  return static_cast<CQzHistory*>(m.m_arrHistory.GetAt(static_cast<int>(i)));
}

inline CQzHistory* HistoryAt(const CQzEttManage& m, int i) { return HistoryRecord(m, i); }

// Group flags of every record: '.' neither, 'S' start, 'E' end, 'B' both.
inline std::string HistoryFlags(const CQzEttManage& m) {
  std::string s;
  for (int i = 0; i < m.m_arrHistory.GetSize(); ++i) {
    const CQzHistory* r = HistoryAt(m, i);
    s += r->m_bStart ? (r->m_bEnd ? 'B' : 'S') : (r->m_bEnd ? 'E' : '.');
  }
  return s;
}

inline void ExecuteRecord(CQzEttManage& m, CQzHistory& r, bool undo) {
  CQzEttElement* member = nullptr;
  if (CQzEntityObj* e = m.GetEtt(r.m_nHandle); e != nullptr && e->IsKindOf(RUNTIME_CLASS(CQzEttElement)))
    member = static_cast<CQzEttElement*>(e);
  const BOOL start = r.m_nValue != 0 ? TRUE : FALSE;
  switch (r.m_nAction) {
    case CQzHistory::ACTION_DELETE:
    case CQzHistory::ACTION_CREATE: {
      // Back into the model: undo of a delete, redo of a create.
      const bool adds = (r.m_nAction == CQzHistory::ACTION_DELETE) == undo;
      if (adds) {
        if (CQzEntityObj* e = r.LetGoEtt()) {
          m.AddEttBack(e);
          // As the view's replay does: a component's child goes back on
          // its parent's list.
          if (CQzEttComponent* parent = qz::OwnerComponent(&m, *e)) parent->Implode(e);
          e->RecreateCallList(-1);
        }
      } else if (CQzEntityObj* e = m.GetEtt(r.m_nHandle)) {
        m.DeleteEtt(e, 0, 0, 0);
        r.HoldEtt(e);
      }
      break;
    }
    case CQzHistory::ACTION_DISCONNECT:
      if (undo) {
        if (r.m_pEtt != nullptr) m.AddEtt(r.m_pEtt, 0, 0);
      } else {
        m.DisconnectEtt(r.m_pEtt);
      }
      break;
    case CQzHistory::ACTION_CHANGECUTBACK:
      if (member != nullptr) {
        const CVector saved = member->GetOvCutback(start);
        member->SetOvCutback(start, r.m_vValue1, 0);
        member->CreateSection3D();
        r.m_vValue1 = saved;
      }
      break;
    case CQzHistory::ACTION_CHANGECUTBACKLENGTH:
      if (member != nullptr) {
        const double saved = member->GetLengthCutback(start);
        member->SetLengthCutback(start, r.m_dValue, 0);
        member->CreateSection3D();
        r.m_dValue = saved;
      }
      break;
    case CQzHistory::ACTION_CHANGEJOINT:
      m.ExecuteChangeJoint(r);
      break;
    case CQzHistory::ACTION_CHANGEOFFSET:
      m.ExecuteChangeOffset(r);
      break;
    case CQzHistory::ACTION_CHANGEDIMOFFSET:
      m.ExecuteChangeDimOffset(r);
      break;
    default:
      break;
  }
}

// One undo step: the newest record, or the newest group. Returns the
// number of records taken back.
inline int Undo(CQzEttManage& m) {
  qz::HistoryReplayScope replaying(m);
  int n = 0;
  while (m.m_nHistoryIndex >= 0) {
    CQzHistory& r = *HistoryRecord(m, m.m_nHistoryIndex);
    ExecuteRecord(m, r, true);
    --m.m_nHistoryIndex;
    if ((++n == 1 && !r.m_bEnd) || r.m_bStart) break;
  }
  return n;
}

// One redo step: the next record, or the next group. Returns the number of
// records applied again.
inline int Redo(CQzEttManage& m) {
  qz::HistoryReplayScope replaying(m);
  int n = 0;
  while (m.m_nHistoryIndex + 1 < m.m_arrHistory.GetSize()) {
    CQzHistory& r = *HistoryRecord(m, m.m_nHistoryIndex + 1);
    ExecuteRecord(m, r, false);
    ++m.m_nHistoryIndex;
    if ((++n == 1 && !r.m_bStart) || r.m_bEnd) break;
  }
  return n;
}

// The same steps on one model.
class UndoReplay {
 public:
  explicit UndoReplay(CQzEttManage& m) : m_m(m) {}
  int Undo() { return qztest::Undo(m_m); }
  int Redo() { return qztest::Redo(m_m); }

 private:
  CQzEttManage& m_m;
};

inline void UndoAll(CQzEttManage& m) {
  while (m.m_nHistoryIndex >= 0) Undo(m);
}

inline void RedoAll(CQzEttManage& m) {
  while (m.m_nHistoryIndex + 1 < m.m_arrHistory.GetSize()) Redo(m);
}

}  // namespace qztest
