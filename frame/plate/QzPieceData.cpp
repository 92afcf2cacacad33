/*
 * Turns a scallop kind into a vertex type, and reads back exactly the one integer it stores so
 * later archive data stays aligned.
 */
#include "frame/plate/QzPieceData.h"

#include "frame/plate/QzPiecePoint.h"
#include "platform/afx/Archive.h"

__int64 CQzPieceData::GetPTypeByScallop(LONG kind) {
  switch (kind) {
    case 0:
      return PT_SCALLOP;
    case 1:
    case 2:
      return PT_CHAMFER;
    default:
      return PT_LINE;
  }
}

void CQzPieceData::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << 0;
    return;
  }
  int ignored = 0;
  ar >> ignored;
}
