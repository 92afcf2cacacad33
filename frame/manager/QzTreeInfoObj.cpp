#include "frame/manager/QzTreeInfoObj.h"

#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CQzTreeInfoObj, CQzEntityItem)

// The host's value starts at 0 rather than whatever the memory held.
CQzTreeInfoObj::CQzTreeInfoObj() : m_nInfo(0) {}

CQzTreeInfoObj::~CQzTreeInfoObj() = default;

void CQzTreeInfoObj::Serialize(CArchive& ar) {
  int version = 0;
  if (ar.IsStoring()) {
    ar << version;
  } else {
    ar >> version;
  }
}
