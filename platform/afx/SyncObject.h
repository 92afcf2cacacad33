// MFC synchronisation objects: CCriticalSection, CMutex, CEvent and the
// CSingleLock that takes one of them for a scope. In MFC CSyncObject derives
// from CObject; here it has no base yet.
#pragma once

#include <mutex>

#include "platform/win/KernelObject.h"

class CSyncObject {
 public:
  CSyncObject() = default;
  virtual ~CSyncObject();
  CSyncObject(const CSyncObject&) = delete;
  CSyncObject& operator=(const CSyncObject&) = delete;

  virtual BOOL Lock(DWORD timeout = INFINITE);
  virtual BOOL Unlock() = 0;
  operator HANDLE() const { return m_hObject; }

  HANDLE m_hObject = nullptr;
};

// Recursive within a thread; the timeout is not looked at (it waits), as in MFC.
class CCriticalSection : public CSyncObject {
 public:
  BOOL Lock();
  BOOL Lock(DWORD timeout) override;
  BOOL Unlock() override;

 private:
  std::recursive_mutex m_section;
};

class CMutex : public CSyncObject {
 public:
  explicit CMutex(BOOL initiallyOwn = FALSE, LPCTSTR name = nullptr, LPSECURITY_ATTRIBUTES security = nullptr);
  BOOL Unlock() override;
};

class CEvent : public CSyncObject {
 public:
  // Auto-reset unless manualReset; signalled at once when initiallyOwn.
  explicit CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE, LPCTSTR name = nullptr,
                  LPSECURITY_ATTRIBUTES security = nullptr);
  BOOL SetEvent();
  BOOL ResetEvent();
  BOOL Unlock() override;
};

class CSingleLock {
 public:
  explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE);
  ~CSingleLock();
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;

  BOOL Lock(DWORD timeout = INFINITE);
  BOOL Unlock();
  BOOL IsLocked() const { return m_locked; }

 private:
  CSyncObject* m_object;
  BOOL m_locked = FALSE;
};
