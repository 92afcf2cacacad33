// qztest::UndoReplay: the render window's replay of create and delete
// records, as far as a model operation's tests need it: one Undo takes back
// one group, one Redo applies it again. Other record codes only count.
#pragma once

#include <string>

#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"

namespace qztest {

inline CQzHistory* HistoryAt(const CQzEttManage& m, int i) { return static_cast<CQzHistory*>(m.m_arrHistory.GetAt(i)); }

// Group flags of every record: '.' neither, 'S' start, 'E' end, 'B' both.
inline std::string HistoryFlags(const CQzEttManage& m) {
  std::string s;
  for (int i = 0; i < m.m_arrHistory.GetSize(); ++i) {
    const CQzHistory* r = HistoryAt(m, i);
    s += r->m_bStart ? (r->m_bEnd ? 'B' : 'S') : (r->m_bEnd ? 'E' : '.');
  }
  return s;
}

class UndoReplay {
 public:
  explicit UndoReplay(CQzEttManage& m) : m_m(m) {}

  int Undo() {
    int n = 0;
    while (m_m.m_nHistoryIndex >= 0) {
      CQzHistory* r = HistoryAt(m_m, m_m.m_nHistoryIndex);
      if (r->m_nAction == CQzHistory::ACTION_DELETE) PutBack(r);
      if (r->m_nAction == CQzHistory::ACTION_CREATE) TakeOut(r);
      --m_m.m_nHistoryIndex;
      if (++n == 1 && !r->m_bEnd) break;
      if (r->m_bStart) break;
    }
    return n;
  }

  int Redo() {
    int n = 0;
    const int last = m_m.m_arrHistory.GetSize() - 1;
    while (m_m.m_nHistoryIndex < last) {
      CQzHistory* r = HistoryAt(m_m, ++m_m.m_nHistoryIndex);
      if (r->m_nAction == CQzHistory::ACTION_DELETE) TakeOut(r);
      if (r->m_nAction == CQzHistory::ACTION_CREATE) PutBack(r);
      if (++n == 1 && !r->m_bStart) break;
      if (r->m_bEnd) break;
    }
    return n;
  }

 private:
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
