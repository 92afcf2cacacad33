#include "geometry/ThreadWork.h"

#include "platform/afx/Trace.h"
#include "platform/win/Message.h"

CThreadWork::CThreadWork()
    : m_pThread(nullptr),
      m_bAutoDelete(FALSE),
      m_hWndOwner(nullptr),
      m_nMsg(0),
      m_nResult(0),
      m_bAbort(FALSE),
      m_evIdle(TRUE, TRUE) {}

CThreadWork::~CThreadWork() {
  if (m_pThread.load(std::memory_order_acquire) != nullptr) {
    TRACE("CThreadWork: *** Warning:deleteing active thread! ***\n");
  }
  WaitIdle();
  m_pThread.store(nullptr, std::memory_order_relaxed);
}

void CThreadWork::WaitIdle() {
  // Waits without spinning, and handles what other threads send to this one
  // meanwhile: the job may be waiting in SendMessage to a window of this thread.
  HANDLE hIdle = m_evIdle.m_hObject;
  for (;;) {
    const DWORD nWait = MsgWaitForMultipleObjects(1, &hIdle, FALSE, INFINITE, QS_SENDMESSAGE);
    if (nWait != WAIT_OBJECT_0 + 1) break;
    MSG msg;
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // handles the sent messages; takes nothing
  }
}

BOOL CThreadWork::Begin(CWnd* pWnd, UINT nMsg) { return BeginAt(pWnd, nMsg, THREAD_PRIORITY_NORMAL); }

BOOL CThreadWork::BeginAt(CWnd* pWnd, UINT nMsg, int nPriority) {
  m_hWndOwner = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
  m_nMsg = nMsg;
  m_bAbort = FALSE;
  m_nResult = 0;
  m_evIdle.ResetEvent();
  // Made suspended and let go only once the field is set: a job that ends at
  // once (and may delete the object) must not race with this assignment.
  CWinThread* pThread = AfxBeginThread(&CThreadWork::ThreadProc, this, nPriority, 0, CREATE_SUSPENDED, nullptr);
  if (pThread == nullptr) {
    m_evIdle.SetEvent();
    return FALSE;
  }
  m_pThread.store(pThread, std::memory_order_release);
  pThread->ResumeThread();  // from here on the object may already be gone
  return TRUE;
}

void CThreadWork::Abort(BOOL bAbort) { m_bAbort = bAbort; }

BOOL CThreadWork::IsAbort() const { return m_bAbort; }

UINT CThreadWork::ThreadProc(LPVOID pParam) {
  auto* pWork = static_cast<CThreadWork*>(pParam);
  const UINT nResult = pWork->DoWork();
  pWork->m_nResult = nResult;
  // Everything needed later is read before the object counts as idle: from
  // then on its owner may delete it.
  const BOOL bAutoDelete = pWork->m_bAutoDelete;
  const HANDLE hIdle = pWork->m_evIdle.m_hObject;
  pWork->m_pThread.store(nullptr, std::memory_order_release);
  ::SetEvent(hIdle);
  if (bAutoDelete) delete pWork;
  return nResult;
}

void CThreadWork::PostNotify(WPARAM wParam, LPARAM lParam) {
  if (m_hWndOwner != nullptr && m_nMsg != 0) PostMessageA(m_hWndOwner, m_nMsg, wParam, lParam);
}

void CThreadWork::PostNotifyText(WPARAM wParam, LPCTSTR lpszText) {
  m_strText = lpszText;
  PostNotify(wParam, reinterpret_cast<LPARAM>(m_strText.GetString()));
}
