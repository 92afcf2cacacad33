// CXLControl: the spreadsheet automation object of the outside spreadsheet
// library, reduced to what the system asks of it: open an .xlsx workbook,
// know its sheets, make one of them active, close. The workbook is read from
// the file itself (a zip package whose workbook part lists the sheets); a
// file that cannot be read as such a workbook never counts as opened.
#pragma once

#include <vector>

#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class CXLControl {
 public:
  // bVisible: whether the application would be shown; there is none here.
  explicit CXLControl(BOOL bVisible = FALSE);
  virtual ~CXLControl();

  CXLControl(const CXLControl&) = delete;
  CXLControl& operator=(const CXLControl&) = delete;

  // Opens the workbook at path (system form); an open one is closed first.
  // sheet names the sheet to make active, an empty text the first. FALSE,
  // with nothing open, for a missing file, a file that is not a zip package,
  // a package without a workbook part or a part that lists no sheet, and a
  // sheet that the workbook does not have.
  BOOL OpenXL(LPCTSTR path, LPCTSTR sheet);
  // TRUE when the open workbook has the sheet (names compare without case,
  // as the spreadsheet does); the active sheet stays otherwise.
  BOOL SetActiveSheet(LPCTSTR sheet);
  void QuitXL();

  BOOL IsOpen() const { return m_bOpen ? TRUE : FALSE; }
  int GetSheetCount() const { return static_cast<int>(m_sheets.size()); }
  CString GetSheetName(int index) const;  // empty outside 0 .. count - 1
  CString GetActiveSheet() const;         // empty with nothing open

 private:
  bool m_bOpen = false;
  std::vector<CString> m_sheets;  // in workbook order, code page 949
  int m_nActive = -1;
  BOOL m_bVisible;
};
