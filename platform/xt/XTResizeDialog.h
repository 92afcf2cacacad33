// CXTResizeDialog: a dialog whose controls follow its size. SetResize
// anchors a control: on every resize each side of its rectangle moves by
// the dialog's growth since OnInitDialog times that side's fraction (0 keeps
// the side in place, 1 moves it with the dialog's right or bottom edge).
#pragma once

#include <vector>

#include "platform/afx/Dialog.h"
#include "platform/afx/Rect.h"

class CXTResizeDialog : public CDialog {
 public:
  CXTResizeDialog();
  explicit CXTResizeDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

  BOOL OnInitDialog() override;
  // Anchors the control id by the fractions of the growth its left, top,
  // right and bottom sides move by. Called after OnInitDialog; an id without
  // a control is ignored.
  void SetResize(int id, double left, double top, double right, double bottom);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Moves every anchored control for the present client size.
  void ApplyResize();

 private:
  struct Anchor {
    int id;
    CRect initial;  // client coordinates when it was anchored
    double left, top, right, bottom;
  };
  std::vector<Anchor> m_anchors;
  CSize m_initialClient;  // the client size when OnInitDialog ran
};
