// The registry calls, on the process's one registry store (qz::Registry(),
// platform/win/RegistryStore.h), in the system's text form (code page 949).
//
// Results are Windows': ERROR_SUCCESS; ERROR_FILE_NOT_FOUND for a missing
// key or value; ERROR_MORE_DATA for a short buffer, with the size needed
// (for a name, in characters with the terminator) in the size argument;
// ERROR_NO_MORE_ITEMS past the last index; ERROR_INVALID_HANDLE for a handle
// that is no open key; ERROR_BAD_PATHNAME for a key path with an empty part
// (a trailing '\' is allowed). Access masks, options and security attributes
// are accepted and change nothing; enumerated keys report no class and a
// zero write time.
#pragma once

#include "platform/win/WinConst.h"  // the ERROR_ results
#include "platform/win/WinTypes.h"

typedef DWORD REGSAM;
typedef HKEY* PHKEY;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000u)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002u)
#define HKEY_USERS ((HKEY)(ULONG_PTR)0x80000003u)
#define HKEY_CURRENT_CONFIG ((HKEY)(ULONG_PTR)0x80000005u)

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7
#define REG_QWORD 11

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F

#define REG_OPTION_NON_VOLATILE 0x0000
#define REG_CREATED_NEW_KEY 0x0001
#define REG_OPENED_EXISTING_KEY 0x0002

// A null or empty subkey opens the key itself again.
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
inline LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result) {
  return RegOpenKeyExA(key, subKey, options, access, result);
}
// Creates every missing key of the path; the disposition (when asked for)
// tells whether the last one was made or opened.
LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                     LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
inline LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                           LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition) {
  return RegCreateKeyExA(key, subKey, reserved, keyClass, options, access, security, result, disposition);
}
// A null or empty name is the key's default value. A null data buffer with
// a size asks for the size only. The bytes come back as they were set (a
// REG_SZ value holds its terminator only when it was set with one).
LONG RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
inline LONG RegQueryValueEx(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size) {
  return RegQueryValueExA(key, name, reserved, type, data, size);
}
LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
inline LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
  return RegSetValueExA(key, name, reserved, type, data, size);
}
// Subkeys in name order ignoring ASCII case (letters folded to capitals, as
// Windows lists them). nameSize: the buffer in characters with the
// terminator; on success the name's length without it.
LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPSTR keyClass,
                   LPDWORD classSize, PFILETIME lastWrite);
inline LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPSTR keyClass,
                         LPDWORD classSize, PFILETIME lastWrite) {
  return RegEnumKeyExA(key, index, name, nameSize, reserved, keyClass, classSize, lastWrite);
}
// Values in the order they were first set; the name as for RegEnumKeyEx,
// type and data as for RegQueryValueEx.
LONG RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPDWORD type, LPBYTE data,
                   LPDWORD dataSize);
inline LONG RegEnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPDWORD type,
                         LPBYTE data, LPDWORD dataSize) {
  return RegEnumValueA(key, index, name, nameSize, reserved, type, data, dataSize);
}
// Closing a predefined root succeeds and changes nothing.
LONG RegCloseKey(HKEY key);
