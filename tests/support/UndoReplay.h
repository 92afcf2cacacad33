// The undo and redo of the model's history, for the tests of what records it.
#pragma once

#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"

namespace qztest {

// The render window's replay, as far as the history needs it: the walk over
// groups, and the moves of entities between the model and the create and
// delete records. Other codes only count.
class Replay {
 public:
  explicit Replay(CQzEttManage& m) : m_m(m) {}

  // Returns the number of records taken back.
  int Undo() {
    int n = 0;
    while (m_m.m_nHistoryIndex >= 0) {
      CQzHistory* r = Record(m_m, m_m.m_nHistoryIndex);
      if (r->m_nAction == CQzHistory::ACTION_DELETE) PutBack(r);
      if (r->m_nAction == CQzHistory::ACTION_CREATE) TakeOut(r);
      --m_m.m_nHistoryIndex;
      if (++n == 1 && !r->m_bEnd) break;
      if (r->m_bStart) break;
    }
    return n;
  }

  // Returns the number of records applied again.
  int Redo() {
    int n = 0;
    const int last = m_m.m_arrHistory.GetSize() - 1;
    while (m_m.m_nHistoryIndex < last) {
      CQzHistory* r = Record(m_m, ++m_m.m_nHistoryIndex);
      if (r->m_nAction == CQzHistory::ACTION_DELETE) TakeOut(r);
      if (r->m_nAction == CQzHistory::ACTION_CREATE) PutBack(r);
      if (++n == 1 && !r->m_bStart) break;
      if (r->m_bEnd) break;
    }
    return n;
  }

 private:
  static CQzHistory* Record(const CQzEttManage& m, int i) { return static_cast<CQzHistory*>(m.m_arrHistory.GetAt(i)); }
  void PutBack(CQzHistory* r) {
    if (r->m_pEtt == nullptr) return;
    m_m.AddEtt(r->m_pEtt, 0, 1);
    r->LetGoEtt();
  }
  void TakeOut(CQzHistory* r) {
    CQzEntityObj* e = m_m.GetEtt(r->m_nHandle);
    if (e == nullptr) return;
    m_m.DeleteEtt(e, 0, 0, 0);
    r->HoldEtt(e);
  }

  CQzEttManage& m_m;
};

}  // namespace qztest
