/*
 * Moves values between dialog controls and variables, in the direction given by
 * m_bSaveAndValidate. A DDX_ function first prepares its control, which records it as the last
 * one, and then reads or fills it. When a number cannot be read, Refuse shows a message and Fail
 * uses that record to set the focus before it throws. The exception ends the whole exchange, so
 * later fields are not reached.
 */
#include "platform/afx/DataExchange.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/afx/Exception.h"
#include "platform/afx/WinApp.h"
#include "platform/win/Controls.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"

namespace {

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  // Text of blanks alone, or none, has no first character to cut from.
  if (first == std::string::npos) return std::string();
  size_t last = text.find_last_not_of(" \t");
  // For " 42 " first is 1 and last is 2, so two characters are taken from position 1.
  return text.substr(first, last - first + 1);
}

std::string ControlText(HWND control) { return qz::WindowText(control); }

void SetControlText(HWND control, const std::string& text) { ::SetWindowTextA(control, text.c_str()); }

// Does not return, so the readers below need no value for refused text. The message box comes
// first, and the focus moves to the control once it is closed.
[[noreturn]] void Refuse(CDataExchange* pDX, const char* text) {
  AfxMessageBox(text, MB_ICONEXCLAMATION);
  pDX->Fail();
}

// The whole (trimmed) text as an integer in [low, high], or refused.
long long ReadInteger(CDataExchange* pDX, HWND control, long long low, long long high) {
  std::string text = Trimmed(ControlText(control));
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would refuse
  // good text.
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  // Empty text needs its own test, because end then points at the terminator as it does after a
  // full match. "12x" stops at the x and is refused. "3000000000" is above INT_MAX and so refused
  // for an int, but fits a UINT.
  if (text.empty() || *end != '\0' || errno == ERANGE || value < low || value > high) {
    Refuse(pDX, qz::kNotAnIntegerText);
  }
  return value;
}

double ReadReal(CDataExchange* pDX, HWND control) {
  std::string text = Trimmed(ControlText(control));
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // strtod also accepts "inf" and "nan" and turns "1e999" into infinity; the finite test refuses
  // all three.
  if (text.empty() || *end != '\0' || !std::isfinite(value)) Refuse(pDX, qz::kNotANumberText);
  return value;
}

std::string Printed(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_hWndLastControl(nullptr), m_bEditLastControl(FALSE) {}

// Has to run before a field is read, since Fail focuses the control recorded here. The edit flag
// is cleared for controls that are not edits.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND control = m_pDlgWnd != nullptr ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
  if (control == nullptr) AfxThrowNotSupportedException();
  m_hWndLastControl = control;
  m_bEditLastControl = FALSE;
  return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND control = PrepareCtrl(nIDC);
  // Set after PrepareCtrl, which clears it.
  m_bEditLastControl = TRUE;
  return control;
}

void CDataExchange::Fail() {
  if (m_hWndLastControl != nullptr) ::SetFocus(m_hWndLastControl);
  AfxThrowUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = ControlText(control).c_str();
  else SetControlText(control, static_cast<LPCTSTR>(value));
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  HWND control = pDX->PrepareEditCtrl(nIDC);
  // A refusal throws before the assignment, so the variable keeps its old value.
  if (pDX->m_bSaveAndValidate) value = static_cast<int>(ReadInteger(pDX, control, INT_MIN, INT_MAX));
  else SetControlText(control, std::to_string(value));
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = static_cast<UINT>(ReadInteger(pDX, control, 0, UINT_MAX));
  else SetControlText(control, std::to_string(value));
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = ReadReal(pDX, control);
  else SetControlText(control, Printed("%.15g", value));
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    double read = ReadReal(pDX, control);
    // A number such as 1e39 is finite as a double but too large for a float, so it is refused
    // before the cast.
    if (std::fabs(read) > 3.402823466e38) Refuse(pDX, qz::kNotANumberText);
    value = static_cast<float>(read);
  } else {
    // Six digits hide the float's rounding: 0.1f prints as 0.1, where 15 digits would give
    // 0.100000001490116.
    SetControlText(control, Printed("%.6g", value));
  }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND control = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
  else ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// Walks the controls in window order and numbers only the radio buttons. With a radio button, a
// label and another radio button, the second button has index 1, not 2. When filling, a value that
// matches no button, such as -1, clears the whole group.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND control = pDX->PrepareCtrl(nIDC);
  // Stands if no button turns out to be checked.
  if (pDX->m_bSaveAndValidate) value = -1;
  int button = 0;
  // The first control usually carries WS_GROUP itself, so the style is tested only after moving on
  // to the next one.
  do {
    char name[16] = {};
    ::GetClassNameA(control, name, sizeof name);
    const DWORD type = static_cast<DWORD>(::GetWindowStyle(control)) & BS_TYPEMASK;
    // Check boxes and group boxes are also of class "Button", so the type bits must be compared
    // too.
    if (std::string(name) == "Button" && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)) {
      if (pDX->m_bSaveAndValidate) {
        if (::SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED) value = button;
      } else {
        ::SendMessageA(control, BM_SETCHECK, button == value ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      ++button;
    }
    control = ::GetWindow(control, GW_HWNDNEXT);
  } while (control != nullptr && (static_cast<DWORD>(::GetWindowStyle(control)) & WS_GROUP) == 0);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND control = pDX->PrepareCtrl(nIDC);
  // With no selection CB_GETCURSEL answers CB_ERR, which is -1. When filling, the cast through
  // INT_PTR keeps that -1 intact, and it clears the selection.
  if (pDX->m_bSaveAndValidate) index = static_cast<int>(::SendMessageA(control, CB_GETCURSEL, 0, 0));
  else ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(index)), 0);
}
