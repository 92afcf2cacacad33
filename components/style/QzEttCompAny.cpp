/*
 * Implements a component that adds one number and one text to the base component, and carries both
 * through assignment and archiving after the base part.
 */
#include "components/style/QzEttCompAny.h"

#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CQzEttCompAny, CQzEttComponent)

CQzEttCompAny::CQzEttCompAny() { CQzEttCompAny::Init(); }

CQzEttCompAny::CQzEttCompAny(CQzEttManage* pManage) : CQzEttComponent(pManage) { CQzEttCompAny::Init(); }

CQzEttCompAny::~CQzEttCompAny() = default;

CQzEttCompAny& CQzEttCompAny::operator=(const CQzEttCompAny& src) {
  if (this == &src) return *this;
  CQzEttComponent::operator=(src);
  value = src.value;
  text = src.text;
  return *this;
}

void CQzEttCompAny::Init() {
  m_nEttType = ENT_COMPANY;
  value = 0;
}

void CQzEttCompAny::Serialize(CArchive& ar) {
  CQzEttComponent::Serialize(ar);
  if (ar.IsStoring()) {
    // The literal 0 is an int and so matches the int schema that loading reads back.
    ar << 0 << value << text;
    return;
  }
  int schema = 0;
  ar >> schema >> value >> text;
}
