// CQzActionInsertBeam: action 6, inserting members between points. Two
// clicks make a straight member, one click a column (the view's insert steel
// type 2); the end nodes are found or made, and every member is one undo
// group with its new nodes. The host fills the public settings first.
#pragma once

#include "geometry/DoubleArray.h"
#include "platform/afx/StringArray.h"
#include "render/actions/QzActionBase.h"

class CQzEttElement;

class CQzActionInsertBeam : public CQzActionBase {
 public:
  CQzActionInsertBeam();

  void RenderAfterSwap(CQzRenderWnd* wnd) override;
  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) override;
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  // Cursor 17004 at step 0, 17005 at step 1 (1); 0 at any other step.
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;

  // The straight member from the view's base point to its current point,
  // and the column at its base point.
  void InsertMember(CQzRenderWnd* wnd);
  void InsertColumn(CQzRenderWnd* wnd);

  int m_nSectionIndex;            // into the model's section list; outside it the section stays unset
  int m_bColumnByLength;          // 1: the column rises by m_dColumnLength; 0: between the levels
  double m_dColumnLength;         // metres
  double m_dTopLevel;             // model Z of the column top when not by length
  double m_dBottomLevel;          // model Z of the column bottom when not by length
  double m_dBetaAngle;            // degrees, given to every new member
  int m_nCardinalMode;            // 0: by the beta angle; 1, 2, 3: codes 8, 5, 2
  CStringArray m_arrFirstNames;   // a multi-section member's section names at the piece starts
  CStringArray m_arrSecondNames;  // and at the piece ends
  CDoubleArray m_arrPositions;    // where each piece ends, 0 to 1
  int m_bMultiSection;            // with at least one position: multi-section members
  HCURSOR m_hCursorStart;         // library cursor 17004
  HCURSOR m_hCursorEnd;           // library cursor 17005

 protected:
  // The member between two model points, with nodes found or made; added
  // to the model with a creation record and given the beta angle.
  CQzEttElement* AddMemberBetween(CQzRenderWnd* wnd, const CVector& a, const CVector& b);
  // The model's section at the index, its solid and display lists; nothing
  // for an index outside the model's list.
  static void ApplySection(CQzRenderWnd* wnd, CQzEttElement* member, LONG index);
};
