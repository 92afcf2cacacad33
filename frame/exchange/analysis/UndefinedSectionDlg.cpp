/*
 * Describes the dialog's layout in code and runs the choice between adding and replacing a
 * section. OnInitDialog fills the list from the model, and OnOK turns the selected item back into
 * a section pointer. The caller reads the public members after the dialog closes.
 */
#include "frame/exchange/analysis/UndefinedSectionDlg.h"

#include "frame/manager/QzEttManage.h"
#include "frame/member/QzSection.h"
#include "platform/afx/DataExchange.h"
#include "platform/win/Controls.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/WinConst.h"

namespace {

using qz::MakeDialogItem;
using Dlg = qz::UndefinedSectionDlg;

const qz::DialogTemplateEntry g_undefinedSection(Dlg::IDD, [] {
  qz::DialogTemplate t;
  t.caption = "Undefined Section";
  t.cx = 187;
  t.cy = 111;
  t.font = "\xB1\xBC\xB8\xB2";  // the Korean Gulim face
  t.pointSize = 9;
  // Order matters: WS_GROUP on Add New opens the radio group and the combo box's WS_GROUP ends it.
  // DDX_Radio numbers the buttons within it, 0 and 1, which are the CHOICE_ values.
  t.items = {
      MakeDialogItem("Button", Dlg::IDC_NAME_FRAME, "", BS_GROUPBOX, 7, 7, 173, 74),
      MakeDialogItem("Button", Dlg::IDC_ADD_NEW, "&Add New", BS_AUTORADIOBUTTON | WS_GROUP, 16, 21, 80, 10),
      MakeDialogItem("Button", Dlg::IDC_REPLACE_DEFINED, "&Replace Defined", BS_AUTORADIOBUTTON, 16, 36, 80, 10),
      MakeDialogItem("ComboBox", Dlg::IDC_SECTIONS, "", CBS_DROPDOWNLIST | CBS_SORT | WS_GROUP, 28, 49, 144, 80),
      MakeDialogItem("Button", Dlg::IDC_APPLY_ALL, "Apply A&ll Sections", BS_AUTOCHECKBOX, 16, 66, 100, 10),
      MakeDialogItem("Button", IDOK, "OK", BS_DEFPUSHBUTTON, 76, 90, 50, 14),
      MakeDialogItem("Button", IDCANCEL, "Cancel", BS_PUSHBUTTON, 130, 90, 50, 14),
  };
  return t;
}());

}  // namespace

namespace qz {

UndefinedSectionDlg::UndefinedSectionDlg(const CString& name, CQzEttManage* model, CWnd* parent)
    : CDialog(IDD, parent), m_strName(name), m_pManage(model) {}

void UndefinedSectionDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SECTIONS, m_ctrlSections);
  DDX_Check(pDX, IDC_APPLY_ALL, m_bApplyAll);
  DDX_Radio(pDX, IDC_ADD_NEW, m_nChoice);
}

BOOL UndefinedSectionDlg::OnInitDialog() {
  // Must come first: it runs DoDataExchange, which attaches m_ctrlSections to its window.
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_NAME_FRAME, m_strName);
  if (m_pManage != nullptr) {
    for (int i = 0; i < m_pManage->m_arrSection.GetSize(); ++i) {
      auto* section = static_cast<CQzSection*>(m_pManage->m_arrSection.GetAt(i));
      // The list sorts itself, so the returned position can differ from i; the pointer stored with
      // the item keeps the link to the section.
      const int item = m_ctrlSections.AddString(section->GetName(0));
      m_ctrlSections.SetItemDataPtr(item, section);
    }
  }
  if (m_ctrlSections.GetCount() > 0) {
    m_ctrlSections.SetCurSel(0);
  } else {
    GetDlgItem(IDC_REPLACE_DEFINED)->EnableWindow(FALSE);
    m_ctrlSections.EnableWindow(FALSE);
  }
  return TRUE;
}

void UndefinedSectionDlg::OnOK() {
  const int item = m_ctrlSections.GetCurSel();
  // Read while the list still exists. A section is set even when Add New is chosen, so m_nChoice
  // must be tested first; an empty list gives null.
  m_pSection = item >= 0 ? static_cast<CQzSection*>(m_ctrlSections.GetItemDataPtr(item)) : nullptr;
  CDialog::OnOK();
}

}  // namespace qz
