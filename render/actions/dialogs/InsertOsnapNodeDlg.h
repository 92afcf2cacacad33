// CInsertOsnapNodeDlg: dialog 2005 "Insert Osnap Node", the snap nodes of
// action 17 by start, direction, spacing and count. It is modeless: the
// action creates its window on first use, fills it from the picks and shows
// it again on every later pick. OK makes the nodes and hides it; Close only
// hides it.
//
// The texts of points are model coordinates. The stored first and second
// points are view coordinates; the view's centre offset makes them model
// coordinates.
#pragma once

#include "geometry/Vector.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/String.h"

class CQzActionInsertOsnapNode;
class CQzRenderWnd;

class CInsertOsnapNodeDlg : public CDialog {
 public:
  enum { IDD = 2005 };
  // The caption of the direction field, which reads "Osnap Direction" or "End Point".
  enum { IDC_DIRECTION_CAPTION = 3019 };
  // A typed number of nodes above this makes nothing and leaves the dialog open.
  static constexpr long kMaxNodeCount = 10000;

  explicit CInsertOsnapNodeDlg(CWnd* pParent = nullptr);

  using CDialog::Create;
  // Stores view and action, then makes the modeless window from template 2005.
  BOOL Create(CQzActionInsertOsnapNode* action, CQzRenderWnd* view, CWnd* pParentWnd);

  // The inputs enabled for a mode (the direction field never is).
  void EnableByMode(int mode);
  // Moved, keeping its size, so that its left edge is the width of its client
  // area left of the cursor and its top at the cursor; shown and focused.
  void ShowAtCursor();

  CString m_strStartPoint;         // edit 3004, ""
  CString m_strNumber;             // edit 3003, "1"
  CString m_strDirection;          // edit 3005, ""
  LONG m_nDegree;                  // edit 3008, 0
  CString m_strSpacing;            // edit 3002, millimetres, "0"
  CString m_strParallelStart;      // edit 3006, ""
  CString m_strRelativeOffset;     // edit 3007, "0, 0, 0"
  CString m_strGlobalCoordinates;  // edit 17023, "0.0, 0.0, 0.0"
  CString m_strNumberCaption;      // static 3015, ""
  CQzRenderWnd* m_pView;
  CQzActionInsertOsnapNode* m_pAction;
  int m_nMode;                     // the action's mode of the picks shown
  CVector m_vFirstPoint;           // view coordinates of the first pick
  CVector m_vSecondPoint;          // view coordinates of the second pick
  CVector m_vCenterOffset;         // the centre offset at the time of the picks

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  // The nodes of the current mode; FALSE, with nothing made, for a typed
  // number above the limit.
  BOOL MakeNodes();
};

namespace qz {

// The first three values of a text split at "," with "//" as the comment
// marker, each read with atof; missing values are 0.
CVector ReadVectorText(const CString& text);
// The plan angle of v in whole degrees counter-clockwise from +x, truncated
// toward zero; 0 when its x and y are both 0.
LONG PlanDegree(const CVector& v);

}  // namespace qz
