// CBaseWeld: one definition of the weld catalogue. For one kind of
// component it names the two welded parts by their entity marks and gives
// the weld, groove and installation type codes that the weld entity made
// between them receives.
#pragma once

#include "platform/afx/Archive.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"

class CBaseWeld : public CObject {
 public:
  CBaseWeld() = default;
  CBaseWeld(const CBaseWeld&) = delete;
  ~CBaseWeld() override = default;
  CBaseWeld& operator=(const CBaseWeld& other);

  // int32 version (0), the three texts, the three codes.
  void Serialize(CArchive& ar) override;

  CString m_sComponent;    // the component kind, as the component names itself
  CString m_sEntityMark1;  // entity mark of the first welded part
  CString m_sEntityMark2;  // entity mark of the second welded part
  int m_nWeldType = 0;     // index into the weld-type list
  int m_nImproveType = 0;  // index into the groove-type list
  int m_nInstallType = 0;  // index into the installation-type list
};
