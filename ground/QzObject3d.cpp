/*
 * Routes both base drawing calls into one shared fallback: a message box, then 1.
 */
#include "ground/QzObject3d.h"

#include "platform/afx/WinApp.h"

namespace {
int NotOverridden() {
  AfxMessageBox("CQzObject3d::BuildList : virtual function", MB_OK);
  return 1;
}
}  // namespace

// The offset stays unnamed because the fallback ignores it.
int CQzObject3d::BuildList(CVector) { return NotOverridden(); }

int CQzObject3d::Render(CVector) { return NotOverridden(); }
