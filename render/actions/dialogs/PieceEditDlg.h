// CPieceEditDlg: dialog 2011 "Piece Edit", a modeless, resizable dialog in
// which a flat piece is drawn in a private preview model on a grid of snap
// nodes (the preview view's plate action) and then handed to the host
// view's model copy, which places copies of it in the host's model.
//
// Lengths typed into the dialog are millimetres; the preview model is in
// metres. The origin marker, a larger red snap node, is the point of the
// piece that lands on the copy's first picked point.
#pragma once

#include "geometry/Vector.h"
#include "platform/win/WinTypes.h"
#include "platform/xt/XTResizeDialog.h"
#include "render/actions/controls/FrameEditCtrl.h"
#include "render/view/QzRenderStatic.h"

class CQzRenderWnd;

class CPieceEditDlg : public CXTResizeDialog {
 public:
  enum { IDD = 2011 };
  // The controls that are not the dialog's buttons.
  enum {
    IDC_PREVIEW = 2817,
    IDC_WIDTH = 3019,
    IDC_HEIGHT = 3020,
    IDC_SNAP_WIDTH = 3021,
    IDC_SNAP_HEIGHT = 3022,
    IDC_PLATE_THICK = 3023,
    IDC_COMMAND_PLACE = 3024,
    IDC_SET = 3028,
    IDC_PLANE = 3030,
    IDC_COMMAND = 17025,
  };
  enum { IDC_APPLY = 3, IDC_DRAW = 4, IDC_CANCEL_ACTION = 5, IDC_RESET = 6 };
  // No grid is made with more nodes than this (the fields are typed).
  static constexpr long long kMaxGridNodes = 100000;

  explicit CPieceEditDlg(CWnd* pParent = nullptr);
  // The host view's model copy lets go of the preview model first when it
  // borrowed it: the preview model dies with the dialog.
  ~CPieceEditDlg() override;

  // Empties the preview (everything with reset, else only the snap nodes),
  // lays the grid of snap nodes over width x height in the plane type and
  // puts a new origin marker where the last one stood, then fits the
  // preview. A snap width or height not above 0, or a grid of more than
  // kMaxGridNodes nodes, makes no grid nodes; the rest still happens.
  void CreateSnapPoint(BOOL reset);
  // The origin marker's position; the origin when the marker is gone.
  CVector GetOriginPoint() const;

  // The handlers, by control.
  void OnApply();
  void OnReset();
  void OnSelEndOkPlane();
  void OnDraw();
  void OnCancelAction();
  void OnSet();

  // Every key-down goes first to the preview view; Space moves the focus
  // to the command edit, Enter runs "Set"; then the dialog's keyboard rules
  // (so Enter also presses the default button, "Insert").
  BOOL PreTranslateMessage(MSG* pMsg) override;

  int m_nWidth;           // edit 3019, mm
  int m_nHeight;          // edit 3020, mm
  int m_nSnapHeight;      // edit 3022, mm
  int m_nSnapWidth;       // edit 3021, mm
  double m_dPlateThick;   // edit 3023, mm
  int m_nPlaneType;       // combo box 3030: 0 XZ, 1 YZ, 2 XY
  DWORD m_nOriginHandle;  // the origin marker in the preview model; 0 none
  CQzRenderWnd* m_pHostView;  // set by the host before "Insert"
  CQzRenderStatic m_wndRender;  // control 2817
  CFrameEditCtrl m_wndCommand;  // made at run time over static 3024

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // "Insert": the host view's model copy takes the preview model and the
  // origin marker's position and becomes current there; the dialog stays.
  void OnOK() override;
  // "Close", refused while Escape is held, so Escape alone never closes it.
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CVector GridPoint(long long b, long long e) const;
  void RepaintPreview();
  // "Do you want to Delete All Data ?"; TRUE for Yes.
  static BOOL AskDeleteAll();
};
