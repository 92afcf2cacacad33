#include "frame/manager/QzTreeInfoObj.h"

#include "platform/afx/Archive.h"

void CQzTreeInfoObj::Serialize(CArchive& ar) {
  int version = 0;
  if (ar.IsStoring()) {
    ar << version;
  } else {
    ar >> version;
  }
}
