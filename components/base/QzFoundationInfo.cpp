/*
 * Copies an info record field by field; the copy constructor uses this assignment too, so a field
 * left out here is lost in both kinds of copy.
 */
#include "components/base/QzFoundationInfo.h"

CQzFoundationInfo& CQzFoundationInfo::operator=(const CQzFoundationInfo& src) {
  if (this == &src) return *this;
  m_nInfoType = src.m_nInfoType;
  m_sInfoText1 = src.m_sInfoText1;
  m_sInfoText2 = src.m_sInfoText2;
  m_sInfoText3 = src.m_sInfoText3;
  m_sInfoText4 = src.m_sInfoText4;
  m_dInfoValue1 = src.m_dInfoValue1;
  m_dInfoValue2 = src.m_dInfoValue2;
  m_dInfoValue3 = src.m_dInfoValue3;
  m_dInfoValue4 = src.m_dInfoValue4;
  m_dInfoValue5 = src.m_dInfoValue5;
  m_dInfoValue6 = src.m_dInfoValue6;
  return *this;
}
