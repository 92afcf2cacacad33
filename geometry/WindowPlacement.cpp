/*
 * Computes the candidate positions from the reference rectangle and the window's own size, picks
 * one by nPos and moves the window there.
 */
#include "geometry/WindowPlacement.h"

#include "platform/win/Input.h"

BOOL PlaceWindow(CWnd* pWnd, UINT nPos, CWnd* pRef, int nMode) {
  if (pWnd == nullptr) return FALSE;
  if (pRef == nullptr) pRef = CWnd::FromHandle(::GetParent(pWnd->GetSafeHwnd()));
  RECT ref;
  if (pRef == nullptr || nMode == 1) {
    ref = RECT{0, 0, GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN)};
  } else {
    pRef->GetWindowRect(&ref);
  }
  RECT own;
  pWnd->GetWindowRect(&own);
  const int w = own.right - own.left;
  const int h = own.bottom - own.top;
  // Half the spare width goes on each side: a reference from 100 to 900 and a width of 300 give x
  // = 350.
  const int centreX = ref.left + (ref.right - ref.left - w) / 2;
  const int centreY = ref.top + (ref.bottom - ref.top - h) / 2;
  const int rightX = ref.right - w;
  const int bottomY = ref.bottom - h;
  int x = centreX;
  int y = centreY;
  switch (nPos) {
    case 0: x = ref.left; y = ref.top; break;
    case 1: x = centreX; y = ref.top; break;
    case 2: x = rightX; y = ref.top; break;
    case 3: x = ref.left; y = centreY; break;
    case 5: x = rightX; y = centreY; break;
    case 6: x = ref.left; y = bottomY; break;
    case 7: x = centreX; y = bottomY; break;
    case 8: x = rightX; y = bottomY; break;
    default: break;  // 4 and anything else: the centre
  }
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  // SWP_NOSIZE makes the call ignore w and h, so only the position and stacking order change.
  return pWnd->SetWindowPos(&CWnd::wndTop, x, y, w, h, SWP_NOSIZE);
}
