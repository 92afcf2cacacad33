// CWinThread and AfxBeginThread: MFC threads on the handles of platform/win.
//
// A worker thread runs its procedure once; a thread object without one runs
// InitInstance, then Run (a message loop until WM_QUIT). With m_bAutoDelete
// (the default) the object deletes itself when the thread ends and closes
// m_hThread, so whoever wants to wait on m_hThread clears m_bAutoDelete
// first, usually by starting the thread CREATE_SUSPENDED and resuming it
// afterwards; that is also the way to hold a thread back until a test is ready.
// In MFC it derives from CCmdTarget and CObject; here it has no base yet.
#pragma once

#include "platform/win/Message.h"
#include "platform/win/Thread.h"

class CWnd;

typedef UINT (*AFX_THREADPROC)(LPVOID parameter);

class CWinThread {
 public:
  CWinThread();
  CWinThread(AFX_THREADPROC proc, LPVOID parameter);
  virtual ~CWinThread();
  CWinThread(const CWinThread&) = delete;
  CWinThread& operator=(const CWinThread&) = delete;

  BOOL CreateThread(DWORD flags = 0, UINT stackSize = 0, LPSECURITY_ATTRIBUTES security = nullptr);
  DWORD ResumeThread();
  int GetThreadPriority();
  BOOL SetThreadPriority(int priority);
  operator HANDLE() const { return m_hThread; }

  virtual BOOL InitInstance();
  virtual int ExitInstance();  // the wParam of the WM_QUIT that ended Run
  virtual int Run();
  virtual BOOL PumpMessage();  // one message; FALSE for WM_QUIT
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual CWnd* GetMainWnd();
  virtual void Delete();  // deletes the object when m_bAutoDelete is set

  CWnd* m_pMainWnd;
  CWnd* m_pActiveWnd;
  BOOL m_bAutoDelete;
  HANDLE m_hThread;
  DWORD m_nThreadID;
  AFX_THREADPROC m_pfnThreadProc;
  LPVOID m_pThreadParams;
  MSG m_msgCur;

 private:
  static DWORD WINAPI Entry(LPVOID self);
};

// Starts proc(parameter) on a new thread at the given priority; null when no
// thread could be made. With CREATE_SUSPENDED it waits for ResumeThread.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID parameter, int priority = THREAD_PRIORITY_NORMAL,
                           UINT stackSize = 0, DWORD flags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
// The calling thread's object: the one AfxBeginThread made, the application
// object on the thread that made it, else null.
CWinThread* AfxGetThread();
// Waits for one message of the calling thread and dispatches it; FALSE for WM_QUIT.
BOOL AfxPumpMessage();
