/*
 * Walks a pointer list in either direction: start sets the position, callers repeat done, get and
 * step, and a null position ends the walk while m_pCur keeps the last item.
 */
#include "frame/manager/QzIterator.h"

CQzIterator::CQzIterator() : m_list(10), m_pos(nullptr), m_pCur(nullptr) {}

CQzIterator::~CQzIterator() = default;

void CQzIterator::start(int, int) {
  m_pos = m_list.GetHeadPosition();
  if (m_pos != nullptr) m_pCur = m_list.GetAt(m_pos);
}

int CQzIterator::done() { return m_pos == nullptr ? 1 : 0; }

void CQzIterator::step(int forward, int) {
  if (m_pos == nullptr) return;
  if (forward != 0) {
    m_list.GetNext(m_pos);
  } else {
    m_list.GetPrev(m_pos);
  }
  if (m_pos != nullptr) m_pCur = m_list.GetAt(m_pos);
}

void* CQzIterator::get() { return m_pCur; }
