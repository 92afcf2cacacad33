/*
 * Fills a caller's version record with fixed values, using the size the caller stored in it to
 * tell the plain record from the extended one.
 */
#include "platform/win/Version.h"

#include <cstring>

#include "platform/win/CodePage.h"
#include "platform/win/WinConst.h"

BOOL GetVersionExA(LPOSVERSIONINFOA info) {
  // The sizes are 148 and 156 bytes; any other value fails before a field is written.
  if (info == nullptr ||
      (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA) && info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXA))) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  info->dwMajorVersion = 5;
  info->dwMinorVersion = 1;
  info->dwBuildNumber = 2600;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  std::strcpy(info->szCSDVersion, "Service Pack 3");
  if (info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXA)) {
    // Both records begin with the same fields, so the cast only adds the tail.
    auto* ex = reinterpret_cast<LPOSVERSIONINFOEXA>(info);
    ex->wServicePackMajor = 3;
    ex->wServicePackMinor = 0;
    ex->wSuiteMask = 0x0100;  // VER_SUITE_SINGLEUSERTS
    ex->wProductType = 1;     // VER_NT_WORKSTATION
    ex->wReserved = 0;
  }
  return TRUE;
}
