/*
 * Forwards the Reg* calls to the process's one store, dropping the arguments that have no effect
 * there, so the state, the locking and nearly all the result codes come from that store.
 */
#include "platform/win/Registry.h"

#include "platform/win/RegistryStore.h"
#include "platform/win/WinConst.h"

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
  return qz::Registry().OpenKey(key, subKey, result);
}

LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY result,
                     LPDWORD disposition) {
  return qz::Registry().CreateKey(key, subKey, result, disposition);
}

LONG RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  return qz::Registry().QueryValue(key, name, type, data, size);
}

LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  return qz::Registry().SetValue(key, name, type, data, size);
}

LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPSTR keyClass, LPDWORD classSize,
                   PFILETIME lastWrite) {
  // The store knows nothing of classes or write times, so those outputs are filled in here, and
  // only after the name was copied. On failure they keep what the caller had in them.
  LONG rc = qz::Registry().EnumKey(key, index, name, nameSize);
  if (rc != ERROR_SUCCESS) return rc;
  // The terminator needs one character, so a class buffer of size 0 is left alone. The size goes
  // back as 0 because it does not count the terminator.
  if (keyClass != nullptr && classSize != nullptr && *classSize > 0) {
    keyClass[0] = '\0';
    *classSize = 0;
  }
  if (lastWrite != nullptr) *lastWrite = FILETIME{0, 0};
  return rc;
}

LONG RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPDWORD type, LPBYTE data,
                   LPDWORD dataSize) {
  return qz::Registry().EnumValue(key, index, name, nameSize, type, data, dataSize);
}

LONG RegCloseKey(HKEY key) { return qz::Registry().CloseKey(key); }
