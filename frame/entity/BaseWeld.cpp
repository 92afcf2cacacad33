/*
 * Copies and archives one weld definition, field by field. Loading reads the fields in exactly the
 * order in which storing writes them, so a field added to one branch of Serialize must go at the
 * same place in the other.
 */
#include "frame/entity/BaseWeld.h"

CBaseWeld& CBaseWeld::operator=(const CBaseWeld& other) {
  if (this == &other) return *this;
  m_sComponent = other.m_sComponent;
  m_sEntityMark1 = other.m_sEntityMark1;
  m_sEntityMark2 = other.m_sEntityMark2;
  m_nWeldType = other.m_nWeldType;
  m_nImproveType = other.m_nImproveType;
  m_nInstallType = other.m_nInstallType;
  return *this;
}

void CBaseWeld::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << 0;
    ar << m_sComponent << m_sEntityMark1 << m_sEntityMark2;
    ar << m_nWeldType << m_nImproveType << m_nInstallType;
  } else {
    int version;
    ar >> version;  // only 0 has been written
    ar >> m_sComponent >> m_sEntityMark1 >> m_sEntityMark2;
    ar >> m_nWeldType >> m_nImproveType >> m_nInstallType;
  }
}
