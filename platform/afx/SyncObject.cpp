/*
 * Puts one Lock and Unlock interface over kernel handles and an in-process recursive mutex, so
 * that CSingleLock can hold either for a scope through CSyncObject. The base class closes the
 * handle that CMutex and CEvent create.
 */
#include "platform/afx/SyncObject.h"

CSyncObject::~CSyncObject() {
  if (m_hObject != nullptr) CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD timeout) { return WaitForSingleObject(m_hObject, timeout) == WAIT_OBJECT_0; }

BOOL CCriticalSection::Lock() {
  m_section.lock();
  return TRUE;
}

BOOL CCriticalSection::Lock(DWORD) { return Lock(); }

BOOL CCriticalSection::Unlock() {
  m_section.unlock();
  return TRUE;
}

CMutex::CMutex(BOOL initiallyOwn, LPCTSTR name, LPSECURITY_ATTRIBUTES security) {
  m_hObject = CreateMutexA(security, initiallyOwn, name);
}

BOOL CMutex::Unlock() { return ReleaseMutex(m_hObject); }

CEvent::CEvent(BOOL initiallyOwn, BOOL manualReset, LPCTSTR name, LPSECURITY_ATTRIBUTES security) {
  m_hObject = CreateEventA(security, manualReset, initiallyOwn, name);
}

BOOL CEvent::SetEvent() { return ::SetEvent(m_hObject); }

BOOL CEvent::ResetEvent() { return ::ResetEvent(m_hObject); }

BOOL CEvent::Unlock() { return TRUE; }

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock) : m_object(object) {
  if (initialLock) Lock();
}

CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock(DWORD timeout) {
  // A second Lock on the same guard does not take the object again, so one Unlock is enough.
  if (m_locked) return TRUE;
  m_locked = m_object->Lock(timeout);
  return m_locked;
}

BOOL CSingleLock::Unlock() {
  // A release that fails leaves m_locked set, so IsLocked stays true.
  if (m_locked) m_locked = !m_object->Unlock();
  return !m_locked;
}
