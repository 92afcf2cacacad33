/*
 * Places connection components between picked parts, for the kind number held by the view. Left
 * clicks fill the handles in m_dwPart step by step; kinds 23 and 74 are created after one part,
 * kind 29 waits for a right click, and other kinds are created on a hit for the second part.
 * Creation looks up a placement row for the kind, checks for a design schedule where the kind has
 * one, builds the component and tells the main window. A successful placement ends by switching
 * the view to action 0.
 */
#include "render/actions/QzActionInsertConnection.h"

#include "frame/component/QzEttCompConnect.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/Map.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Cursor.h"
#include "platform/win/MessageBox.h"
#include "render/actions/ConnectionPlacementRows.h"
#include "render/view/QzRenderWnd.h"

using qz::AsMember;

namespace {

// Messages to the main window. The first carries a component pointer in wParam and 0, 1 or 2 in
// lParam; the other two carry a text pointer in wParam and 0 in lParam.
constexpr UINT kMsgComponentMade = WM_USER + 101;
constexpr UINT kMsgScheduleText = WM_USER + 111;
constexpr UINT kMsgFourthPart = WM_USER + 114;

// The schedule table codes.
constexpr LONG kDbBasePlate = 0;
constexpr LONG kDbHinge = 1;
constexpr LONG kDbSpliceBeam = 4;
constexpr LONG kDbSpliceColumn = 5;
constexpr LONG kDbPtb = 6;
constexpr LONG kDbHBracing = 7;
constexpr LONG kDbVBracing = 8;
constexpr LONG kDbVbh = 9;
constexpr LONG kDbTubBasePlate = 10;

// The section type code taken for a concrete section.
constexpr int kConcreteSectionType = 8;

// Splice positions closer than this to the member's end join nothing.
constexpr double kSpliceEndClearance = 0.001;

// SendMessage returns after the handler has run, so callers may pass the address of a local
// string. Posting instead would leave the receiver with a dangling pointer. GetSafeHwnd accepts a
// null window, so without a main window nothing is sent.
void SendToMain(UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* main = AfxGetMainWnd();
  if (main->GetSafeHwnd() != nullptr) main->SendMessage(message, wParam, lParam);
}

// Null, a plate or any other entity that is not a member gives SHAPE_UNKNOWN, so both tests below
// answer false for it without a check of their own.
LONG ShapeOf(const CQzEntityObj* e) {
  const auto* member = e != nullptr && e->is(ENT_ELEMENT) ? dynamic_cast<const CQzEttElement*>(e) : nullptr;
  return member != nullptr ? member->GetShapeType() : CQzOptimizing::SHAPE_UNKNOWN;
}

bool IsColumnOrPost(const CQzEntityObj* e) {
  const LONG s = ShapeOf(e);
  return s == CQzOptimizing::SHAPE_COLUMN || s == CQzOptimizing::SHAPE_POST;
}

bool IsBeamLike(const CQzEntityObj* e) {
  const LONG s = ShapeOf(e);
  return s == CQzOptimizing::SHAPE_GIRDER || s == CQzOptimizing::SHAPE_CANTILEVER || s == CQzOptimizing::SHAPE_BEAM;
}

// A missing member or section gives an empty name, which AskMissingSchedule shows as UNKNOWN
// SECTION.
CString SectionName(const CQzEttElement* member) {
  return member != nullptr && member->GetSection() != nullptr ? CString(member->GetSection()->GetName(0)) : CString();
}

// Without an optimiser the answer is 0, so the user is asked as if the schedule were missing.
int HasSchedule(CQzEttManage* model, LONG code, CQzEttElement* member) {
  return model->m_pOptimizing != nullptr ? model->m_pOptimizing->IsExistSchedule(code, member) : 0;
}

// The kinds whose components accept a plate as main part.
bool TakesPlate(int kind) { return kind == 43 || kind == 78; }

// Must list the same kinds as the cases in CheckPrimary. A plate picked for one of these goes on
// to that check and gets its message; for a kind in neither this list nor TakesPlate, the click on
// a plate is dropped silently.
bool HasPrimaryCheck(int kind) {
  switch (kind) {
    case 23: case 24: case 25: case 26: case 28: case 31: case 74: return true;
    default: return false;
  }
}

}  // namespace

CQzActionInsertConnection::CQzActionInsertConnection()
    : m_bFinish(0), m_dwPart{0, 0, 0, 0}, m_hCursorPick(LoadCursor(nullptr, MAKEINTRESOURCE(17016))) {}

// Parts are resolved from their handles at each use, so one deleted between clicks comes back as
// null instead of a stale pointer. A bad index or an empty slot also gives null, and callers must
// test for it.
CQzEntityObj* CQzActionInsertConnection::GetPart(CQzRenderWnd* wnd, int index) const {
  if (wnd == nullptr || wnd->m_pManage == nullptr || index < 0 || index > 3 || m_dwPart[index] == 0) return nullptr;
  return wnd->m_pManage->GetEtt(m_dwPart[index]);
}

void CQzActionInsertConnection::InitAction(CQzRenderWnd* wnd) {
  if (wnd != nullptr) wnd->ResetSelection(1, 1, 1);
  m_nStep = 0;
  m_bFinish = 0;
  const int kind = wnd != nullptr ? wnd->m_nConnectionKind : 0;
  ShowPrompt(kind == 23 || kind == 43 ? "Pick Column Part" : "Pick Primary Part");
}

// Returns 1 to accept the part and 0 after telling the user why not. Kind 31 makes two separate
// tests, so a steel beam brings up both messages, and a concrete column passes both.
int CQzActionInsertConnection::CheckPrimary(CQzRenderWnd*, CQzEntityObj* hit, int kind) {
  switch (kind) {
    case 23: case 25: case 26: case 74:
      if (IsColumnOrPost(hit)) return 1;
      AfxMessageBox("Select the column first. (Column->Beam)", MB_OK);
      return 0;
    case 24: case 28:
      if (IsBeamLike(hit)) return 1;
      AfxMessageBox("Select the beam first.", MB_OK);
      return 0;
    case 31: {
      // A plate or a member without section is not concrete.
      const CQzEttElement* member = AsMember(hit);
      const bool concrete = member != nullptr && member->GetSection() != nullptr &&
                            member->GetSection()->GetSectionType() == kConcreteSectionType;
      if (!concrete) AfxMessageBox("Select the concrete", MB_OK);
      const bool column = IsColumnOrPost(hit);
      if (!column) AfxMessageBox("Select the column first. (Column->Beam)", MB_OK);
      return concrete && column ? 1 : 0;
    }
    default:
      return 1;
  }
}

// Each step handles one pick and returns. Steps 2 and 3 collect the optional parts of kind 29, and
// nothing is created in them: the right button does that. Step 3 never advances, so a later click
// replaces the fourth part.
void CQzActionInsertConnection::OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  CQzActionBase::OnLButtonDown(wnd, flags, x, y);
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  const int kind = wnd->m_nConnectionKind;
  switch (m_nStep) {
    case 0: {
      CQzEntityObj* hit = qz::PickFirstHit(wnd, x, y);
      if (hit == nullptr || !(hit->is(ENT_ELEMENT) || hit->is(ENT_PLATE))) return;
      // A plate has no member data: only the kinds built on a plate take it;
      // it fails the other kinds' checks, having no classification.
      if (hit->is(ENT_PLATE) && !TakesPlate(kind) && !HasPrimaryCheck(kind)) return;
      if (CheckPrimary(wnd, hit, kind) == 0) {
        // A refused part is deselected and the action cancelled. Slot 1 is emptied too, so no
        // second part from an earlier placement remains.
        hit->SetSelection(0);
        CancelAction(wnd);
        m_dwPart[1] = 0;
        return;
      }
      // Stored before the creation call, because CreateSinglePart reads the part back from this
      // slot.
      m_dwPart[0] = hit->m_nHandle;
      hit->SetSelection(1);
      if (kind == 23 || kind == 74) {
        CreateSinglePart(wnd, kind);
      } else {
        SetStep(1, "Pick Secondary Part");
      }
      return;
    }
    case 1: {
      m_dwPart[1] = 0;
      CQzEntityObj* hit = qz::PickFirstHit(wnd, x, y);
      if (hit == nullptr) {
        m_nStep = 2;
        return;
      }
      if (!hit->is(ENT_ELEMENT)) return;
      m_dwPart[1] = hit->m_nHandle;
      if (kind == 29) {
        ShowPrompt("Pick Third part. If you want quit click right button");
        // A fourth part of an earlier placement must not join this bracing.
        m_dwPart[2] = 0;
        m_dwPart[3] = 0;
        m_nStep = 2;
        hit->SetSelection(1);
      } else {
        CreateTwoPart(wnd);
      }
      return;
    }
    case 2: {
      // Emptied before the pick, so a click on empty space means no third part and the step still
      // moves on. A hit that is not a member leaves the step at 2 for another try.
      m_dwPart[2] = 0;
      CQzEntityObj* hit = qz::PickFirstHit(wnd, x, y);
      if (hit != nullptr && !hit->is(ENT_ELEMENT)) return;
      if (hit != nullptr) {
        m_dwPart[2] = hit->m_nHandle;
        ShowPrompt("Pick Fourth part. If you want quit click right button");
        m_dwPart[3] = 0;
      }
      m_nStep = 3;
      if (hit != nullptr) hit->SetSelection(1);
      return;
    }
    case 3: {
      m_dwPart[3] = 0;
      CQzEntityObj* hit = qz::PickFirstHit(wnd, x, y);
      if (hit == nullptr || !hit->is(ENT_ELEMENT)) return;
      m_dwPart[3] = hit->m_nHandle;
      // Static, so the text outlives this call. The message just reports the pick; the bracing is
      // still not created.
      static const char kDot[] = ".";
      SendToMain(kMsgFourthPart, reinterpret_cast<WPARAM>(kDot), 0);
      hit->SetSelection(1);
      return;
    }
    default:
      return;
  }
}

void CQzActionInsertConnection::OnRButtonUp(CQzRenderWnd* wnd, UINT, int, int) {
  // From here OnSetCursor stops showing the pick cursor at steps other than 0. CreateTwoPart does
  // nothing if the first two parts do not resolve, so an early right click places nothing.
  m_bFinish = 1;
  CreateTwoPart(wnd);
}

void CQzActionInsertConnection::OnRealTimeSelection(CQzRenderWnd* wnd) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  HighlightUnderCursor(wnd);
}

BOOL CQzActionInsertConnection::OnSetCursor(CQzRenderWnd*) {
  if (m_nStep == 0 || m_bFinish == 0) return OnSetCursorOwn(m_hCursorPick);
  return FALSE;
}

// Fills the caller's text as well as showing it, so that the same words can be sent to the main
// window. The result is IDYES or IDNO; what a yes means differs by kind and is left to the caller.
int CQzActionInsertConnection::AskMissingSchedule(const char* table, CQzEttElement* member, CString& text) {
  const CString name = SectionName(member);
  text.Format("Not Exist Schedule [%s]. Do you want create Connection - [%s]\r\n", table,
              name.IsEmpty() ? "UNKNOWN SECTION" : static_cast<LPCTSTR>(name));
  return MessageBox(nullptr, text, "Create Connection", MB_YESNO | MB_ICONWARNING);
}

void CQzActionInsertConnection::CreateSinglePart(CQzRenderWnd* wnd, int kind) {
  if (qz::FindPlacementRow(kind) == nullptr) return;
  CQzEttElement* primary = AsMember(GetPart(wnd, 0));
  if (primary == nullptr) return;
  const LONG code = kind == 23 ? kDbBasePlate : kDbTubBasePlate;
  // With no schedule nothing is placed whatever the answer. A yes sends the text to the main
  // window, and the part has to be picked again afterwards.
  if (HasSchedule(wnd->m_pManage, code, primary) == 0) {
    CString text;
    if (AskMissingSchedule(kind == 23 ? "DB_BASEPLATE" : "DB_TUB_BASEPLATE", primary, text) == IDYES) {
      SendToMain(kMsgScheduleText, reinterpret_cast<WPARAM>(static_cast<LPCTSTR>(text)), 0);
    }
    return;
  }
  CreateCommon(wnd, kind, primary, nullptr, code, 0);
}

// The component must already be in the model with its references set, since composing works from
// them and a failed check deletes it from the model. After a result of 0 the caller must not touch
// the pointer again. Display lists are made just for a component that passes.
int CQzActionInsertConnection::FinishComponent(CQzRenderWnd* wnd, CQzEttCompConnect* component) {
  component->SetDataDefault();
  component->ComposeComponent();
  if (component->CheckValidStatus() == 0) {
    wnd->m_pManage->DeleteEtt(component, 0, 1, 1);
    return 0;
  }
  component->CreateCallList(-1);
  return 1;
}

void CQzActionInsertConnection::EndPlacement(CQzRenderWnd* wnd) {
  wnd->ResetOsnapCursor();
  wnd->ResetSelection(1, 1, 1);
  wnd->SetAction(0, -1, 1);
  // The placement is over: its last prompt must not stay on the prompt line.
  ShowPrompt("");
  if (wnd->GetWnd() != nullptr) ::PostMessage(wnd->GetWnd(), WM_PAINT, 0, 0);
}

// Adds the component, ties it to its parts and sets the schedule code before finishing it, so
// defaults and geometry are worked out with all of these in place. Returns 1 on success. On 0 no
// component stays in the model and the placement is not ended, so the action remains current.
int CQzActionInsertConnection::CreateCommon(CQzRenderWnd* wnd, int kind, CQzEntityObj* primary,
                                            CQzEntityObj* secondary, LONG code, int twoParts) {
  const qz::ConnectionPlacementRow* row = qz::FindPlacementRow(kind);
  if (row == nullptr) return 0;
  CQzEttCompConnect* component = row->make(wnd->m_pManage);
  if (component == nullptr) return 0;
  wnd->m_pManage->AddEtt(component, 1, 1);
  component->SetEntityOfReference(primary, 0);
  if (twoParts != 0) component->SetEntityOfReference(secondary, 1);
  if (kind != 30) component->m_nTypeConnectDB = code;  // the strut keeps its class default
  if (FinishComponent(wnd, component) == 0) return 0;
  SendToMain(kMsgComponentMade, reinterpret_cast<WPARAM>(component), 1);
  EndPlacement(wnd);
  return 1;
}

void CQzActionInsertConnection::CreateTwoPart(CQzRenderWnd* wnd) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  const int kind = wnd->m_nConnectionKind;
  CQzEntityObj* primary = GetPart(wnd, 0);
  CQzEntityObj* secondary = GetPart(wnd, 1);
  // Without the parts the kind needs there is nothing to place.
  if (primary == nullptr || (secondary == nullptr && kind != 23 && kind != 74)) return;
  CQzEttManage* model = wnd->m_pManage;

  // A connection counts as a duplicate when the kind and both parts match in the same order: with
  // one from A to B in place, another from A to B is refused, while B to A is not. The search runs
  // before the undo group opens, so its return leaves no group open.
  for (auto [key, value] : qz::Entries(model->m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (e == nullptr || !e->IsConnection() || e->m_nEttType != kind) continue;
    auto* c = dynamic_cast<CQzEttCompConnect*>(e);
    if (c == nullptr || c->GetEntityOfReference(0) != primary || c->GetEntityOfReference(1) != secondary) continue;
    AfxMessageBox("Connection is already exist", MB_OK);
    wnd->ResetSelection(1, 1, 1);
    primary->SetSelection(0);
    if (secondary != nullptr) secondary->SetSelection(0);
    return;
  }

  // Each case below leaves by break, not return, so SetHistoryEnd is reached even when the user
  // declines or nothing can be made.
  model->SetHistoryStart();
  CQzEttElement* member = AsMember(secondary);
  CString text;
  switch (kind) {
    case 24:
      if (qz::FindPlacementRow(kind) == nullptr) break;
      if (HasSchedule(model, kDbHinge, member) == 0) {
        // For this kind a yes just sends the text; the connection is not placed until a schedule
        // exists.
        if (AskMissingSchedule("DB_HINGE", member, text) == IDYES) {
          SendToMain(kMsgScheduleText, reinterpret_cast<WPARAM>(static_cast<LPCTSTR>(text)), 0);
        }
        break;
      }
      CreateCommon(wnd, kind, primary, secondary, kDbHinge, 1);
      break;
    case 25:
    case 26:
      if (qz::FindPlacementRow(kind) == nullptr) break;
      if (HasSchedule(model, kDbHinge, member) == 0) {
        AskMissingSchedule("DB_HINGE", member, text);  // neither answer places anything
        break;
      }
      CreateCommon(wnd, kind, primary, secondary, kDbHinge, 1);
      break;
    case 28:
      if (qz::FindPlacementRow(kind) == nullptr) break;
      // Here a yes places the connection in spite of the missing schedule, and any other answer
      // stops it.
      if (HasSchedule(model, kDbPtb, member) == 0 && AskMissingSchedule("DB_PTB", member, text) != IDYES) break;
      CreateCommon(wnd, kind, primary, secondary, kDbPtb, 1);
      break;
    case 27:
      if (qz::FindPlacementRow(kind) == nullptr) break;
      CreateSplices(wnd, AsMember(primary), member);
      break;
    case 29:
      if (qz::FindPlacementRow(kind) == nullptr) break;
      CreateBracing(wnd);
      break;
    // These last four kinds ask for no schedule. The code 0 passed for kind 30 is not used, as
    // CreateCommon skips it for that kind.
    case 30: CreateCommon(wnd, kind, primary, secondary, 0, 1); break;
    case 31: CreateCommon(wnd, kind, primary, secondary, 0, 1); break;
    case 43: CreateCommon(wnd, kind, primary, secondary, 11, 1); break;
    case 78: CreateCommon(wnd, kind, primary, secondary, 12, 1); break;
    default: break;
  }
  wnd->ResetSelection(1, 1, 1);
  wnd->InvalidateAllWnd();
  model->SetHistoryEnd();
}

// Works in one of two ways. A vertical primary whose section name differs from the secondary's
// gets a single splice between the two members; otherwise splices are spread along the primary at
// the model's spacing, and the secondary serves just for the schedule check.
void CQzActionInsertConnection::CreateSplices(CQzRenderWnd* wnd, CQzEttElement* primary, CQzEttElement* secondary) {
  if (primary == nullptr || secondary == nullptr) return;
  CQzEttManage* model = wnd->m_pManage;
  // Dereferenced without a test: the caller must have found the row for kind 27 first, as
  // CreateTwoPart does.
  const qz::ConnectionPlacementRow& row = *qz::FindPlacementRow(27);
  // The member's direction decides, not its shape type. It selects the schedule code, the
  // question's table name and the spacing.
  const bool column = primary->IsVert() != FALSE;
  const LONG code = column ? kDbSpliceColumn : kDbSpliceBeam;
  CString text;
  if (HasSchedule(model, code, secondary) == 0 &&
      AskMissingSchedule(column ? "DB_SPLICE_COLUMN" : "DB_SPLICE_BEAM", secondary, text) != IDYES) {
    return;
  }
  // Adds a splice to the model with its references, position and code, but does not finish it.
  // Each caller must pass a non-null result to FinishComponent, which removes it if it is not
  // valid.
  auto make = [&](CQzEntityObj* ref0, CQzEntityObj* ref1, double position) {
    CQzEttCompConnect* splice = row.make(model);
    if (splice == nullptr) return static_cast<CQzEttCompConnect*>(nullptr);
    model->AddEtt(splice, 1, 1);
    splice->SetEntityOfReference(ref0, 0);
    splice->SetEntityOfReference(ref1, 1);
    if (row.setPosTobeCreated) row.setPosTobeCreated(splice, position);
    splice->m_nTypeConnectDB = code;
    return splice;
  };

  if (column && SectionName(primary) != SectionName(secondary)) {
    // The deeper section carries the splice, then the wider; at a tie the secondary part.
    CQzEttElement* first = secondary;
    // With the primary 400 deep and 200 wide and the secondary 400 deep and 300 wide, the depths
    // tie and the width decides, so the secondary comes first.
    const double dp = primary->GetHeightSection();
    const double ds = secondary->GetHeightSection();
    if (dp > ds || (dp == ds && primary->GetWidthSection() > secondary->GetWidthSection())) first = primary;
    CQzEttElement* other = first == primary ? secondary : primary;
    CQzEttCompConnect* splice = make(first, other, 0.0);
    if (splice != nullptr && FinishComponent(wnd, splice) != 0) {
      SendToMain(kMsgComponentMade, reinterpret_cast<WPARAM>(splice), 1);
    }
  } else {
    const double length = primary->GetLength(0, 0);
    const double spacing = column ? model->GetColumnSpliceSpacing() : model->GetBeamSpliceSpacing();
    // Positions at the member's end (or a spacing that gives none) join nothing.
    if (!(spacing > 0.0) || spacing > length - kSpliceEndClearance) {
      AfxMessageBox("Not applicable member length!", MB_OK);
    } else {
      DWORD last = 0;
      // A length of 10 with spacing 3 gives 3, 6 and 9; a length of 9 gives 3 and 6, since 9 lies
      // beyond 8.999. Multiplying by i avoids the rounding error that repeated adding would build
      // up. A splice that fails is skipped and the rest still follow.
      for (int i = 1; i * spacing <= length - kSpliceEndClearance; ++i) {
        CQzEttCompConnect* splice = make(primary, primary, i * spacing);
        if (splice == nullptr || FinishComponent(wnd, splice) == 0) continue;
        last = splice->m_nHandle;
        // Beam splices are each reported with 1. Column splices are each reported with 0, and
        // after the loop the last one is sent again with 2.
        SendToMain(kMsgComponentMade, reinterpret_cast<WPARAM>(splice), column ? 0 : 1);
      }
      // Looked up again by handle because the main window has handled messages since the splice
      // was made, and it may no longer be in the model.
      CQzEntityObj* lastInModel = last != 0 ? model->GetEtt(last) : nullptr;
      if (column && lastInModel != nullptr) SendToMain(kMsgComponentMade, reinterpret_cast<WPARAM>(lastInModel), 2);
    }
  }
  EndPlacement(wnd);
}

// Places the bracing from two required members and up to two optional parts, which may be null. As
// with the splices, the caller must have found the row for kind 29, and a yes to the schedule
// question goes on without one.
void CQzActionInsertConnection::CreateBracing(CQzRenderWnd* wnd) {
  CQzEttManage* model = wnd->m_pManage;
  const qz::ConnectionPlacementRow& row = *qz::FindPlacementRow(29);
  CQzEttElement* primary = AsMember(GetPart(wnd, 0));
  CQzEttElement* secondary = AsMember(GetPart(wnd, 1));
  CQzEntityObj* third = GetPart(wnd, 2);
  CQzEntityObj* fourth = GetPart(wnd, 3);
  if (primary == nullptr || secondary == nullptr || secondary->GetSection() == nullptr) return;
  const bool horizontal = secondary->IsHorz() != FALSE;
  // A horizontal secondary takes code 7 whatever its section. Any other takes 9 with a SECTION_HB
  // section and 8 with the rest, and is passed on as vertical even when it slopes.
  const LONG code = horizontal ? kDbHBracing
                               : (secondary->GetSection()->GetSectionType() == SECTION_HB ? kDbVbh : kDbVBracing);
  const int vertical = horizontal ? 0 : 1;
  CString text;
  if (HasSchedule(model, code, secondary) == 0 && AskMissingSchedule("DB_BRACING", secondary, text) != IDYES) return;
  const LONG type =
      model->m_pOptimizing != nullptr ? model->m_pOptimizing->GetBracingType(primary, secondary, AsMember(third)) : 0;

  // With the work point wanted but no component, a temporary one is built just to change the
  // members' working point. It is never added to the model, so it is owned and deleted here.
  if (wnd->m_bBracingWorkPoint != 0 && wnd->m_bBracingComp == 0) {
    if (row.makeTemporary) {
      CQzEttCompConnect* temporary = row.makeTemporary();
      if (row.setBracing) row.setBracing(temporary, model, code, vertical, type);
      if (row.initConnectionData) row.initConnectionData(temporary, primary, secondary, third, fourth);
      if (row.changeElementWorkingPoint) row.changeElementWorkingPoint(temporary);
      delete temporary;
    }
  } else {
    CQzEttCompConnect* bracing = row.make(model);
    if (bracing == nullptr) return;
    // The bracing data and parts are set before the defaults are taken and before the component
    // joins the model. The working point is changed before composing, so that the geometry is
    // built after the change.
    if (row.setBracing) row.setBracing(bracing, model, code, vertical, type);
    if (row.initConnectionData) row.initConnectionData(bracing, primary, secondary, third, fourth);
    bracing->SetDataDefault();
    model->AddEtt(bracing, 1, 1);
    if (wnd->m_bBracingWorkPoint != 0 && row.changeElementWorkingPoint) row.changeElementWorkingPoint(bracing);
    bracing->ComposeComponent();
    bracing->CreateCallList(-1);
    SendToMain(kMsgComponentMade, reinterpret_cast<WPARAM>(bracing), 1);
  }
  EndPlacement(wnd);
}
