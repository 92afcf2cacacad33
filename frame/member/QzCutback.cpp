#include "frame/member/QzCutback.h"

#include "frame/member/QzEttElement.h"
#include "platform/afx/Archive.h"

namespace {

const int kSchema = 0;

}  // namespace

CQzCutback::CQzCutback() { Init(); }

CQzCutback::CQzCutback(const CQzCutback& other) {
  Init();
  operator=(other);
}

void CQzCutback::Init() {
  m_dLength = 0.0;
  m_vCutOv = CVector();
  m_pOwner = nullptr;
  m_nPosition = 1;
}

CQzCutback& CQzCutback::operator=(const CQzCutback& other) {
  if (this == &other) return *this;
  m_dLength = other.m_dLength;
  m_vCutOv = other.m_vCutOv;
  m_nPosition = other.m_nPosition;
  return *this;
}

BOOL CQzCutback::ExcuteCallList(CALL_LIST_TYPE, UINT, LONG) {
  if (m_dLength == 0.0) return FALSE;
  if (m_pOwner == nullptr || m_pOwner->m_pManage == nullptr) return FALSE;
  return TRUE;
}

void CQzCutback::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema << m_dLength << m_nPosition << m_vCutOv;
    return;
  }
  int schema = 0;
  ar >> schema >> m_dLength >> m_nPosition >> m_vCutOv;
}
