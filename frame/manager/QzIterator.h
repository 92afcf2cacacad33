// CQzIterator: a cursor over a list of items that an entity fills when it
// hands out an iterator (GetIterator); the snapping worker reads the items of
// an entity as pointers to its snap points (CVector). The entity keeps the
// items valid while the model is unchanged; the iterator owns none of them.
#pragma once

#include "platform/afx/Position.h"
#include "platform/afx/PtrList.h"

class CQzIterator {
 public:
  CQzIterator();
  virtual ~CQzIterator();
  CQzIterator(const CQzIterator&) = delete;
  CQzIterator& operator=(const CQzIterator&) = delete;

  // Positions on the first item; the arguments are not used.
  virtual void start(int, int);
  // 1 when there is no current item (before start, after the end, empty list).
  virtual int done();
  // To the next item (forward non-zero) or the previous one; past either end
  // there is no current item and get keeps answering the last one.
  virtual void step(int forward, int);
  virtual void* get();

  CPtrList m_list;  // the items, filled by the entity
  POSITION m_pos;   // null before start and after the end
  void* m_pCur;     // the current item
};
