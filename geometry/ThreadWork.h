// CThreadWork: the base of the background workers. A derived class puts its
// job into DoWork; Begin runs it once on a new thread, which keeps the
// job's result, and the job polls IsAbort and may notify a window through
// PostNotify and PostNotifyText.
//
// The thread field marks a running job. Deleting a running object waits
// until its job has returned; while it waits it handles the messages other
// threads send to the deleting thread, so a job that sends to a window of
// that thread still finishes. With m_bAutoDelete set before Begin, the
// worker deletes the object after the job and nobody else may.
//
// The base destructor runs after a derived class's members are gone and its
// DoWork is no longer callable; a derived class whose job uses members with a
// destructor, or that may be deleted before its job has started, calls
// WaitIdle first in its own destructor.
//
// Self-contained for libraries that derive from it without the rest of the
// geometry library.
#pragma once

#include <atomic>

#include "platform/afx/String.h"
#include "platform/afx/SyncObject.h"
#include "platform/afx/WinThread.h"
#include "platform/afx/Wnd.h"

class CThreadWork {
 public:
  CThreadWork();
  virtual ~CThreadWork();

  CThreadWork(const CThreadWork&) = delete;
  CThreadWork& operator=(const CThreadWork&) = delete;

  // The job, run once on the worker thread; its value becomes the result
  // and the thread's exit code.
  virtual UINT DoWork() = 0;
  // Starts the job at normal priority on an idle object; FALSE when no
  // thread could be made (the object stays idle).
  virtual BOOL Begin(CWnd* pWnd, UINT nMsg);
  virtual void Abort(BOOL bAbort);
  virtual BOOL IsAbort() const;

  static UINT ThreadProc(LPVOID pParam);

  // Post nMsg to the owner window; nothing without a window or a message.
  void PostNotify(WPARAM wParam, LPARAM lParam);
  // lParam points to the object's copy of the text, valid until the next
  // PostNotifyText or the object's destruction.
  void PostNotifyText(WPARAM wParam, LPCTSTR lpszText);

  std::atomic<CWinThread*> m_pThread;  // null when no job runs
  BOOL m_bAutoDelete;
  HWND m_hWndOwner;
  UINT m_nMsg;
  UINT m_nResult;
  CString m_strText;
  std::atomic<BOOL> m_bAbort;

 protected:
  // Returns once no job runs, handling the messages sent to this thread meanwhile.
  void WaitIdle();
  // Begin's steps at a priority of the caller's choice, for derived workers
  // that run at another one.
  BOOL BeginAt(CWnd* pWnd, UINT nMsg, int nPriority);

 private:
  CEvent m_evIdle;  // manual reset; signalled while no job runs
};
