/*
 * Runs threads as objects. CreateThread hands the object to Entry on the new thread, which records
 * it in t_thread, runs either the worker procedure or InitInstance and Run, then calls Delete. Run
 * pumps messages into m_msgCur until WM_QUIT, and ExitInstance takes the exit code from that last
 * message. AfxGetThread and AfxPumpMessage work from t_thread, so they act on the calling thread's
 * own object.
 */
#include "platform/afx/WinThread.h"

#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"

namespace {

thread_local CWinThread* t_thread = nullptr;

}  // namespace

CWinThread::CWinThread() : CWinThread(nullptr, nullptr) {}

CWinThread::CWinThread(AFX_THREADPROC proc, LPVOID parameter)
    : m_pMainWnd(nullptr),
      m_pActiveWnd(nullptr),
      m_bAutoDelete(TRUE),
      m_hThread(nullptr),
      m_nThreadID(0),
      m_pfnThreadProc(proc),
      m_pThreadParams(parameter),
      m_msgCur{} {}

CWinThread::~CWinThread() {
  if (m_hThread != nullptr) CloseHandle(m_hThread);
  // Only the deleting thread's slot is visible here; it is cleared so that AfxGetThread cannot
  // return a deleted object.
  if (t_thread == this) t_thread = nullptr;
}

BOOL CWinThread::CreateThread(DWORD flags, UINT stackSize, LPSECURITY_ATTRIBUTES security) {
  // Made suspended so that m_hThread is set before the thread can end and delete the object.
  m_hThread = ::CreateThread(security, stackSize, &CWinThread::Entry, this, flags | CREATE_SUSPENDED, &m_nThreadID);
  if (m_hThread == nullptr) return FALSE;
  // Once resumed, the thread may end and delete this object, so no member is read after this call.
  if (!(flags & CREATE_SUSPENDED)) ::ResumeThread(m_hThread);
  return TRUE;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }

int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }

BOOL CWinThread::SetThreadPriority(int priority) { return ::SetThreadPriority(m_hThread, priority); }

BOOL CWinThread::InitInstance() { return FALSE; }

// m_msgCur starts zeroed, so a thread whose InitInstance returns FALSE exits with 0 unless a
// message was pumped before.
int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

int CWinThread::Run() {
  while (PumpMessage()) {
  }
  return ExitInstance();
}

BOOL CWinThread::PumpMessage() {
  if (!::GetMessageA(&m_msgCur, nullptr, 0, 0)) return FALSE;
  if (!PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessageA(&m_msgCur);
  }
  return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* msg) { return CWnd::WalkPreTranslateTree(nullptr, msg); }

CWnd* CWinThread::GetMainWnd() { return m_pActiveWnd != nullptr ? m_pActiveWnd : m_pMainWnd; }

void CWinThread::Delete() {
  if (m_bAutoDelete) delete this;
}

DWORD WINAPI CWinThread::Entry(LPVOID self) {
  CWinThread* thread = static_cast<CWinThread*>(self);
  t_thread = thread;
  DWORD code;
  if (thread->m_pfnThreadProc != nullptr) {
    code = thread->m_pfnThreadProc(thread->m_pThreadParams);
  } else {
    code = static_cast<DWORD>(thread->InitInstance() ? thread->Run() : thread->ExitInstance());
  }
  // Cleared before Delete because an object without m_bAutoDelete outlives its thread. The exit
  // code is a local for the opposite case, where Delete frees the object.
  t_thread = nullptr;
  thread->Delete();
  return code;
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID parameter, int priority, UINT stackSize, DWORD flags,
                           LPSECURITY_ATTRIBUTES security) {
  if (proc == nullptr) return nullptr;
  CWinThread* thread = new CWinThread(proc, parameter);
  if (!thread->CreateThread(flags | CREATE_SUSPENDED, stackSize, security)) {
    thread->Delete();
    return nullptr;
  }
  // The thread is still suspended here, so the object surely exists and the procedure starts at
  // its final priority.
  thread->SetThreadPriority(priority);
  if (!(flags & CREATE_SUSPENDED)) thread->ResumeThread();
  return thread;
}

CWinThread* AfxGetThread() {
  // Entry is what fills t_thread, so the application object is recognised by its thread id
  // instead.
  if (t_thread != nullptr) return t_thread;
  CWinApp* app = AfxGetApp();
  return (app != nullptr && app->m_nThreadID == GetCurrentThreadId()) ? app : nullptr;
}

BOOL AfxPumpMessage() {
  CWinThread* thread = AfxGetThread();
  if (thread != nullptr) return thread->PumpMessage();
  MSG msg;
  if (!::GetMessageA(&msg, nullptr, 0, 0)) return FALSE;
  if (CWnd::WalkPreTranslateTree(nullptr, &msg)) return TRUE;
  ::TranslateMessage(&msg);
  ::DispatchMessageA(&msg);
  return TRUE;
}
