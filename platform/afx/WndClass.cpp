/*
 * Registers a window class unless GetClassInfo already finds its name, which counts as success.
 */
#include "platform/afx/WndClass.h"

BOOL AfxRegisterClass(WNDCLASS* windowClass) {
  if (windowClass == nullptr) return FALSE;
  WNDCLASS existing{};
  if (GetClassInfo(windowClass->hInstance, windowClass->lpszClassName, &existing)) return TRUE;
  return RegisterClass(windowClass) != 0 ? TRUE : FALSE;
}
