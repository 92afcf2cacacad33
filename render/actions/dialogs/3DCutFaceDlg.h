// C3DCutFaceDlg: the "Culling Plane" dialog. It cuts the view open with up to
// four clipping planes: three axis planes, each moved by a slider across the
// view's clip volume, and a free plane through a base point spanned by two
// directions. It writes the view's clip-plane settings itself and asks the
// view to repaint. Points and directions are view coordinates (model
// coordinates less the centre of the view's range), like the clip volume.
#pragma once

#include "platform/afx/Dialog.h"
#include "platform/afx/String.h"

class CQzRenderWnd;

class C3DCutFaceDlg : public CDialog {
 public:
  enum { IDD = 139 };
  // A point (base point) or a line (base to current point) was picked in the view.
  enum { WM_POINT_PICKED = WM_USER + 101, WM_LINE_PICKED = WM_USER + 301 };

  C3DCutFaceDlg(CQzRenderWnd* view, CWnd* pParent = nullptr);

  CQzRenderWnd* m_pView;
  BOOL m_bXY;          // check box 1000
  BOOL m_bXZ;          // check box 1001
  BOOL m_bYZ;          // check box 1002
  int m_nXY;           // slider 1003
  int m_nXZ;           // slider 1004
  int m_nYZ;           // slider 1005
  BOOL m_bReverse;     // check box 1006
  CString m_strDir1X;  // edits 3032 to 3034
  CString m_strDir1Y;
  CString m_strDir1Z;
  CString m_strDir2X;  // edits 3036 to 3038
  CString m_strDir2Y;
  CString m_strDir2Z;
  BOOL m_bSpecial;     // check box 1007
  CString m_strBaseX;  // edits 3040 to 3042
  CString m_strBaseY;
  CString m_strBaseZ;
  int m_nDirection;    // the direction being picked: 0 direction 1, 1 direction 2

  // The handlers, by control.
  void OnCheckXY();
  void OnCheckXZ();
  void OnCheckYZ();
  void OnReverse();
  void OnSpecial();
  void OnRefresh();
  void OnGetDirection(int direction);  // buttons 3035 (0) and 3039 (1)
  void OnGetBase();                    // button 3043
  void OnSlider(int id);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Plane plane's on flag from on; when on, its normal (sign from the reverse
  // box) and its point at the clip volume's centre; its slider enabled only then.
  void SetAxisPlane(int plane, BOOL on, int slider);
  void Repaint();
  void PickWith(LONG action);
};
