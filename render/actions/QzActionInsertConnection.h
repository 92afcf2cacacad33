// CQzActionInsertConnection: action 14, a connection component on picked
// members. The host writes the kind into the view's connection kind and
// makes the action current; the action checks the picked parts, asks the
// schedule database, makes the component through the kind's placement row
// (ConnectionPlacementRows.h), keeps it when it is valid and returns to the
// default action.
//
// The parts are held as handles and looked up in the model at each use: a
// part that left the model between clicks (an undo) counts as not picked.
#pragma once

#include "render/actions/QzActionBase.h"

class CQzEntityObj;
class CQzEttCompConnect;
class CQzEttElement;
class CQzEttManage;

class CQzActionInsertConnection : public CQzActionBase {
 public:
  CQzActionInsertConnection();

  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnRButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;
  BOOL TestAndSetFlag() override { return FALSE; }

  // The picked part (0 primary .. 3 fourth) while it is still in the model.
  CQzEntityObj* GetPart(CQzRenderWnd* wnd, int index) const;

  int m_bFinish;           // 1 after a right click, 0 from InitAction
  DWORD m_dwPart[4];       // handles of the primary, secondary, third and fourth parts; 0 none
  HCURSOR m_hCursorPick;   // resource 17016

 private:
  int CheckPrimary(CQzRenderWnd* wnd, CQzEntityObj* hit, int kind);
  void CreateSinglePart(CQzRenderWnd* wnd, int kind);
  void CreateTwoPart(CQzRenderWnd* wnd);
  // Yes or No to a missing schedule row: IDYES or IDNO; the text into text.
  int AskMissingSchedule(const char* table, CQzEttElement* member, CString& text);
  // The common sequence from the make on; 1 when the component was kept.
  int CreateCommon(CQzRenderWnd* wnd, int kind, CQzEntityObj* primary, CQzEntityObj* secondary, LONG code,
                   int twoParts);
  int FinishComponent(CQzRenderWnd* wnd, CQzEttCompConnect* component);
  void EndPlacement(CQzRenderWnd* wnd);
  void CreateSplices(CQzRenderWnd* wnd, CQzEttElement* primary, CQzEttElement* secondary);
  void CreateBracing(CQzRenderWnd* wnd);
};
