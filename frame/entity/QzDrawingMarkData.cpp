/*
 * Stores and loads one mark record, with the fields in the same order both ways.
 */
#include "frame/entity/QzDrawingMarkData.h"

#include "platform/afx/Archive.h"

namespace {

constexpr int kMarkVersion = 1;

}  // namespace

void CQzDrawingMarkData::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kMarkVersion << m_sMark << m_sText2 << m_sText3 << m_dAbove << m_dBelow << m_nFlag << m_dLevel
       << m_nNumber;
    return;
  }
  int version = 0;
  ar >> version >> m_sMark >> m_sText2 >> m_sText3 >> m_dAbove >> m_dBelow >> m_nFlag >> m_dLevel;
  // Version 0 ends before the number, which then keeps its value.
  if (version > 0) ar >> m_nNumber;
}
