/*
 * Keeps the process's application object and the services built on it: profile settings, message
 * boxes, the wait cursor and the main window. The constructor registers the object in g_app and
 * the destructor withdraws it; the Afx functions look it up there and fall back to defaults when
 * there is none. Profile calls go to m_profile, whose file SetProfileFile sets. Message boxes end
 * in qz::ShowMessageBox with or without an application.
 */
#include "platform/afx/WinApp.h"

#include <atomic>
#include <cstdlib>

#include "platform/afx/WaitCursor.h"
#include "platform/afx/Wnd.h"
#include "platform/win/MessageBox.h"
#include "platform/win/OsPath.h"

namespace {

std::atomic<CWinApp*> g_app{nullptr};

// The leading integer as GetPrivateProfileInt reads it.
long long LeadingInteger(const std::string& text) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return 0;
  bool negative = false;
  // The sign is consumed here and applied at the end, so -0x10 gives -16.
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  int base = 10;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  long long value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    int digit = (c >= '0' && c <= '9') ? c - '0'
                : (base == 16 && c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (base == 16 && c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                       : -1;
    if (digit < 0) break;
    value = value * base + digit;
    // Keeps the low 32 bits so that a long run of digits cannot overflow: 4294967296 becomes 0 and
    // 4294967297 becomes 1.
    if (value > 0xFFFFFFFFll) value &= 0xFFFFFFFFll;
  }
  return negative ? -value : value;
}

// MFC names an application without a name after its executable.
CString ExecutableTitle() {
  std::string path = qz::ModulePath();
  size_t slash = path.find_last_of('\\');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  // Only the last extension goes: Edit.v2.exe gives Edit.v2. A name whose only dot comes first is
  // kept whole.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return CString(name.c_str());
}

}  // namespace

CWinApp::CWinApp(LPCTSTR appName)
    : m_pszAppName(nullptr), m_pszProfileName(nullptr), m_hInstance(nullptr), m_appName(appName) {
  if (m_appName.IsEmpty()) m_appName = ExecutableTitle();
  // Points into m_appName, so it is taken only after the name is final.
  m_pszAppName = m_appName;
  m_nThreadID = GetCurrentThreadId();
  m_bAutoDelete = FALSE;
  g_app.store(this);
}

CWinApp::~CWinApp() {
  CWinApp* self = this;
  // Clears g_app only if it still holds this object; a later application that replaced it stays
  // registered.
  g_app.compare_exchange_strong(self, nullptr);
}

BOOL CWinApp::InitInstance() { return TRUE; }

void CWinApp::SetProfileFile(LPCTSTR path) {
  m_profileFile = path;
  // Points into m_profileFile, so it has to be set again whenever that string changes.
  m_pszProfileName = m_profileFile.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_profileFile);
  m_profile.SetFile(m_profileFile.Bytes());
}

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) {
  std::string value;
  // An empty value gives the default, but text without a leading number gives 0. A negative number
  // wraps in the UINT result, so -1 comes back as 4294967295.
  if (section == nullptr || entry == nullptr || !m_profile.Get(section, entry, &value) || value.empty()) {
    return static_cast<UINT>(defaultValue);
  }
  return static_cast<UINT>(LeadingInteger(value));
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) {
  std::string value;
  // Unlike GetProfileInt, an entry that exists with an empty value gives empty text, not the
  // default.
  if (section == nullptr || entry == nullptr || !m_profile.Get(section, entry, &value)) return CString(defaultValue);
  return CString(value.c_str(), static_cast<int>(value.size()));
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
  return WriteProfileString(section, entry, std::to_string(value).c_str());
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
  if (section == nullptr) return FALSE;
  // A null entry removes the whole section, and a null value removes the one entry.
  if (entry == nullptr) return m_profile.RemoveSection(section) ? TRUE : FALSE;
  if (value == nullptr) return m_profile.RemoveEntry(section, entry) ? TRUE : FALSE;
  return m_profile.Write(section, entry, value) ? TRUE : FALSE;
}

int CWinApp::DoMessageBox(LPCTSTR text, UINT type, UINT helpId) {
  qz::MessageBoxRequest request;
  CWnd* main = AfxGetMainWnd();
  // AfxGetMainWnd falls back to a placeholder window object instead of null, so main needs no
  // check.
  request.owner = main->GetSafeHwnd();
  request.text = text != nullptr ? text : "";
  request.caption = m_pszAppName != nullptr ? m_pszAppName : "";
  request.type = type;
  request.helpId = helpId;
  return qz::ShowMessageBox(request);
}

void CWinApp::DoWaitCursor(int code) { qz::StepWaitCursor(code); }

CWinApp* AfxGetApp() { return g_app.load(); }

CWnd* AfxGetMainWnd() {
  // A window object that never has a window: messages to it go nowhere.
  static CWnd* const nowhere = new CWnd;
  CWinThread* thread = AfxGetThread();
  // The current thread's main window comes before the application's.
  if (thread != nullptr && thread->GetMainWnd() != nullptr) return thread->GetMainWnd();
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd != nullptr) return app->m_pMainWnd;
  return nowhere;
}

LPCTSTR AfxGetAppName() {
  CWinApp* app = AfxGetApp();
  return app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "";
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT helpId) {
  CWinApp* app = AfxGetApp();
  if (app != nullptr) return app->DoMessageBox(text, type, helpId);
  qz::MessageBoxRequest request;
  request.text = text != nullptr ? text : "";
  request.type = type;
  request.helpId = helpId;
  return qz::ShowMessageBox(request);
}

int AfxMessageBox(UINT id, UINT type, UINT helpId) {
  CString text;
  text.LoadString(id);
  // A helpId of -1 stands for the string's own id.
  return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? id : helpId);
}
