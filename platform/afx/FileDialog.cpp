/*
 * Builds a small dialog template in memory, runs it modally and checks the typed name when OK is
 * pressed. DoModal clears the stored path, and OnOK stores one only after its checks pass, just
 * before it ends the dialog. A return from OnOK without EndDialog leaves the dialog open for
 * another try.
 */
#include "platform/afx/FileDialog.h"

#include <string>

#include "platform/win/Controls.h"
#include "platform/win/MessageBox.h"
#include "platform/win/PathFunctions.h"

namespace {

std::string Text(LPCTSTR text) { return text != nullptr ? text : ""; }

// "*.qzx", ".qzx" and "qzx" all name the extension "qzx".
std::string BareExtension(const std::string& extension) {
  // Skips all leading stars and dots, so "*.*" leaves nothing and no extension is added.
  size_t start = extension.find_first_not_of("*.");
  return start == std::string::npos ? std::string() : extension.substr(start);
}

bool HasExtension(const std::string& path) {
  size_t name = path.find_last_of("\\/");
  size_t dot = path.find_last_of('.');
  // The dot must come after the last separator: in "dir.x\name" it belongs to the folder, so the
  // name has no extension.
  return dot != std::string::npos && (name == std::string::npos || dot > name);
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog),
      m_dwFlags(dwFlags),
      m_strDefExt(Text(lpszDefExt).c_str()),
      m_strFileName(Text(lpszFileName).c_str()),
      m_strFilter(Text(lpszFilter).c_str()) {
  m_pParentWnd = pParentWnd;
}

INT_PTR CFileDialog::DoModal() {
  qz::DialogTemplate layout;
  layout.caption = m_bOpenFileDialog ? "Open" : "Save As";
  layout.cx = 280;
  layout.cy = 60;
  auto item = [&layout](const char* className, int id, const char* text, DWORD style, int x, int y, int cx) {
    layout.items.push_back(qz::MakeDialogItem(className, id, text, style, x, y, cx, 12));
  };
  item("Edit", qz::kFileNameEditId, m_strFileName, ES_AUTOHSCROLL, 4, 4, 220);
  item("Static", qz::kFileFilterTextId, m_strFilter, 0, 4, 20, 220);
  item("Button", IDOK, m_bOpenFileDialog ? "Open" : "Save", BS_DEFPUSHBUTTON, 228, 4, 48);
  item("Button", IDCANCEL, "Cancel", BS_PUSHBUTTON, 228, 20, 48);
  // Clears the result of an earlier run, so a reused dialog object cannot return an old path.
  m_strPathName.Empty();
  INT_PTR result = DoModalWithTemplate(layout, m_bOpenFileDialog ? qz::kOpenFileDialogId : qz::kSaveFileDialogId);
  if (result != IDOK) m_strPathName.Empty();
  return result;
}

CString CFileDialog::GetPathName() const { return m_strPathName; }

void CFileDialog::OnOK() {
  std::string path = qz::WindowText(::GetDlgItem(m_hWnd, qz::kFileNameEditId));
  size_t first = path.find_first_not_of(' ');
  // Only spaces at both ends go; those inside the name stay.
  path = first == std::string::npos ? std::string() : path.substr(first, path.find_last_not_of(' ') - first + 1);
  if (path.empty()) return;
  std::string extension = BareExtension(static_cast<LPCTSTR>(m_strDefExt));
  // Must come before the existence check, so that the file tested is the one returned: "plan" with
  // the default "qzx" is looked up as "plan.qzx".
  if (!extension.empty() && !HasExtension(path)) path += "." + extension;
  bool exists = PathFileExistsA(path.c_str()) != FALSE;
  // The prompt concerns saving only; an open dialog ignores this flag even though it is among the
  // constructor's defaults.
  if (!m_bOpenFileDialog && (m_dwFlags & OFN_OVERWRITEPROMPT) != 0 && exists) {
    std::string question = path + " already exists.\nDo you want to replace it?";
    if (MessageBoxA(m_hWnd, question.c_str(), "Save As", MB_YESNO | MB_ICONWARNING) != IDYES) return;
  }
  if (m_bOpenFileDialog && (m_dwFlags & OFN_FILEMUSTEXIST) != 0 && !exists) {
    std::string notice = path + "\nFile not found.\nCheck the file name and try again.";
    MessageBoxA(m_hWnd, notice.c_str(), "Open", MB_OK | MB_ICONWARNING);
    return;
  }
  m_strPathName = path.c_str();
  EndDialog(IDOK);
}
