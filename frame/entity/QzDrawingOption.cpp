/*
 * Keeps a fixed array of int switches behind a range check, together with a stack of heap copies
 * of that array. Push and Pop move whole sets between the two, while copying and assignment touch
 * the switches alone, so each object frees just the blocks it pushed itself.
 */
#include "frame/entity/QzDrawingOption.h"

#include <algorithm>

CQzDrawingOption::CQzDrawingOption() : m_nOption{}, m_listSaved(10) { m_nOption[qz::OPTION_SPARE_29] = 1; }

CQzDrawingOption::CQzDrawingOption(const CQzDrawingOption& other) : m_listSaved(10) {
  std::copy(other.m_nOption, other.m_nOption + OPTION_COUNT, m_nOption);
}

CQzDrawingOption::~CQzDrawingOption() {
  while (!m_listSaved.IsEmpty()) delete[] static_cast<int*>(m_listSaved.RemoveTail());
}

CQzDrawingOption& CQzDrawingOption::operator=(const CQzDrawingOption& other) {
  // std::copy does not allow a destination that starts inside its source, so self-assignment is
  // skipped.
  if (this != &other) std::copy(other.m_nOption, other.m_nOption + OPTION_COUNT, m_nOption);
  return *this;
}

void CQzDrawingOption::SetOption(int value, LONG index) {
  if (IsIndex(index)) m_nOption[index] = value;
}

int CQzDrawingOption::IsOption(LONG index) const { return IsIndex(index) ? m_nOption[index] : 0; }

void CQzDrawingOption::Toggle(LONG index) {
  if (IsIndex(index)) m_nOption[index] = m_nOption[index] == 0 ? 1 : 0;
}

void CQzDrawingOption::Push() {
  int* saved = new int[OPTION_COUNT];
  std::copy(m_nOption, m_nOption + OPTION_COUNT, saved);
  m_listSaved.AddTail(saved);
}

void CQzDrawingOption::Pop() {
  if (m_listSaved.IsEmpty()) return;
  int* saved = static_cast<int*>(m_listSaved.RemoveTail());
  std::copy(saved, saved + OPTION_COUNT, m_nOption);
  delete[] saved;
}

void CQzDrawingOption::Seralize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << 0 << OPTION_COUNT;
    for (int value : m_nOption) ar << value;
    return;
  }
  int version = 0;
  int count = 0;
  ar >> version >> count;
  if (count <= 0) return;
  // A damaged count fails before any switch is touched.
  ar.CheckCount(count, sizeof(int));
  // The loop runs to the stored count, not to 35, so that the archive ends up behind the last
  // value. A count of 30 leaves switches 30 to 34 as they were.
  for (int i = 0; i < count; ++i) {
    int value = 0;
    ar >> value;
    if (i < OPTION_COUNT) m_nOption[i] = value;
  }
}
