// CWinApp, the application object the host creates, and the calls that reach
// it: AfxGetApp, AfxGetMainWnd, AfxGetAppName and AfxMessageBox.
//
// There is no application object until the host makes one; AfxGetApp is
// null until then. The profile lives in memory until the host names its INI
// file with SetProfileFile.
#pragma once

#include "platform/afx/Profile.h"
#include "platform/afx/String.h"
#include "platform/afx/WinThread.h"
#include "platform/win/WinConst.h"

class CWinApp : public CWinThread {
 public:
  // The object of the calling thread, which becomes the application's main thread.
  // Without a name the application is named after its executable, as in MFC.
  explicit CWinApp(LPCTSTR appName = nullptr);
  ~CWinApp() override;

  BOOL InitInstance() override;

  LPCTSTR m_pszAppName;      // the caption of message boxes
  LPCTSTR m_pszProfileName;  // the INI file, null while the profile lives in memory
  HINSTANCE m_hInstance;

  // The host names the INI file (a system path); the file is read now and
  // written after every change. Null goes back to memory only.
  void SetProfileFile(LPCTSTR path);

  // As GetPrivateProfileInt: the leading integer of the text (decimal, or hex
  // after "0x"), 0 for text that starts with none; the default for a missing or empty entry.
  UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
  CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
  BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
  // A null value removes the entry; a null entry removes the section.
  BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);

  // Shows a message box with the application's name as caption.
  virtual int DoMessageBox(LPCTSTR text, UINT type, UINT helpId);
  // 1 begin, -1 end, 0 restore; reaches the host's wait-cursor observer.
  virtual void DoWaitCursor(int code);
  void BeginWaitCursor() { DoWaitCursor(1); }
  void EndWaitCursor() { DoWaitCursor(-1); }
  void RestoreWaitCursor() { DoWaitCursor(0); }

 private:
  CString m_appName;
  CString m_profileFile;
  qz::Profile m_profile;
};

CWinApp* AfxGetApp();
// The calling thread's main window, else the application's; with neither, a
// window object without a window, so that messages to it are dropped.
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();  // empty without an application object

int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// The text of string id; the help context is the id unless one is given.
int AfxMessageBox(UINT id, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
