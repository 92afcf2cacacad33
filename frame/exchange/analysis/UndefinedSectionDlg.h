// The Undefined Section dialog of the STAAD reader: a section name that the
// model does not hold is either added as a new section or replaced by one of
// the model's sections, for this name or for every later one.
#pragma once

#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/String.h"

class CQzEttManage;
class CQzSection;

namespace qz {

class UndefinedSectionDlg : public CDialog {
 public:
  enum { IDD = 12004 };
  enum {
    IDC_ADD_NEW = 12008,
    IDC_REPLACE_DEFINED = 12009,
    IDC_NAME_FRAME = 12010,
    IDC_SECTIONS = 12011,
    IDC_APPLY_ALL = 12012,
  };
  enum { CHOICE_ADD_NEW = 0, CHOICE_REPLACE_DEFINED = 1 };

  UndefinedSectionDlg(const CString& name, CQzEttManage* model, CWnd* parent = nullptr);

  CString m_strName;
  CQzEttManage* m_pManage;  // not owned
  int m_bApplyAll = 1;
  int m_nChoice = CHOICE_ADD_NEW;
  CQzSection* m_pSection = nullptr;  // the model's, chosen on OK

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // The frame shows the name; the list holds the model's sections by name,
  // the first selected. Without sections the replacing choice is disabled.
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CComboBox m_ctrlSections;
};

}  // namespace qz
