// CQzFoundationInfo: the foundation's info record. The foundation only keeps,
// copies and stores it (the six numbers go into its record); nothing of the
// system reads it.
#pragma once

#include "platform/afx/Object.h"
#include "platform/afx/String.h"

class CQzFoundationInfo : public CObject {
 public:
  CQzFoundationInfo() = default;
  CQzFoundationInfo(const CQzFoundationInfo& src) : CObject() { *this = src; }
  ~CQzFoundationInfo() override = default;
  // All eleven fields.
  CQzFoundationInfo& operator=(const CQzFoundationInfo& src);

  // Fields, in declaration order.
  int m_nInfoType = 0;
  CString m_sInfoText1;
  CString m_sInfoText2;
  CString m_sInfoText3;
  CString m_sInfoText4;
  double m_dInfoValue1 = 0.0;
  double m_dInfoValue2 = 0.0;
  double m_dInfoValue3 = 0.0;
  double m_dInfoValue4 = 0.0;
  double m_dInfoValue5 = 0.0;
  double m_dInfoValue6 = 0.0;
};
