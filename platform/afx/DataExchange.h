// Dialog data exchange: CDataExchange and the DDX_ functions that move values
// between a window's controls and its members in DoDataExchange.
//
// Reading (m_bSaveAndValidate TRUE): a number field whose text is not a whole
// number (for integers) or a finite number (for reals), blanks around it
// aside, is refused: a message box says so, the control gets the focus and
// the exchange stops with CUserException (UpdateData returns FALSE and the
// dialog stays open); the members exchanged before it have taken their new
// values, as in MFC. Filling: integers in decimal, doubles with 15
// significant digits ("%.15g"), floats with 6.
#pragma once

#include "platform/afx/String.h"
#include "platform/afx/Wnd.h"

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  // The control with the id; a window without it throws CNotSupportedException.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Gives the last prepared control the focus and throws CUserException.
  [[noreturn]] void Fail();

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl;
  BOOL m_bEditLastControl;
};

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
// A check box's state (BST_UNCHECKED, BST_CHECKED) both ways.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// A group of radio buttons: the control with the id and the buttons after it
// up to the next control with WS_GROUP. The index of the checked one (-1
// none) both ways; filling checks that one and clears the others.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// A combo box's selection index (-1 none) both ways.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// A slider's position both ways (kept inside the slider's range when filling).
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);
// Binds the control object to the dialog's control with the id (SubclassWindow)
// the first time; a control object that has its window is left alone. A
// window that cannot be bound (it has an object already) throws
// CNotSupportedException, as a missing control does.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

namespace qz {

// The texts of the refusals.
constexpr const char* kNotAnIntegerText = "Enter a whole number.";
constexpr const char* kNotANumberText = "Enter a number.";

}  // namespace qz
