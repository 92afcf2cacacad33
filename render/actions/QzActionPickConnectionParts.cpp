/*
 * Two clicks yield two entities, whose pointers go together to the notify window in one message.
 * CheckPrimaryPart decides whether the first click is accepted for the view's connection kind, and
 * PickPrimary then either waits for the second click or, for kind 23, finishes at once. Between
 * the clicks the handle in m_dwPrimary is what counts: OnLButtonUp looks the pointer up again from
 * it before using the part.
 */
#include "render/actions/QzActionPickConnectionParts.h"

#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Cursor.h"
#include "platform/win/Message.h"
#include "render/view/QzRenderWnd.h"

namespace {

constexpr UINT kStatusText = WM_USER + 114;
constexpr UINT kPartsPicked = WM_USER + 102;
constexpr int kConcreteSection = 8;

void SendStatus(LPCTSTR text) {
  CWnd* main = AfxGetMainWnd();
  if (main->GetSafeHwnd() == nullptr) return;
  main->SendMessage(kStatusText, reinterpret_cast<WPARAM>(text), 0);
}

// The type is tested before the cast, so null and entities that are not ENT_ELEMENT both come back
// as null and the callers need a single null test.
CQzEttElement* MemberOf(CQzEntityObj* part) {
  return part != nullptr && part->is(ENT_ELEMENT) ? static_cast<CQzEttElement*>(part) : nullptr;
}

bool IsColumn(CQzEntityObj* part) {
  const CQzEttElement* member = MemberOf(part);
  return member != nullptr && (member->GetShapeType() == 1 || member->GetShapeType() == 2);
}

bool IsBeam(CQzEntityObj* part) {
  const CQzEttElement* member = MemberOf(part);
  return member != nullptr && member->GetShapeType() >= 3 && member->GetShapeType() <= 5;
}

const char kColumnFirst[] = "Select the column first. (Column->Beam)";

}  // namespace

CQzActionPickConnectionParts::CQzActionPickConnectionParts()
    : m_pNotifyWnd(nullptr),
      m_pPrimary(nullptr),
      m_pSecondary(nullptr),
      m_hCursorPrimary(LoadCursor(nullptr, MAKEINTRESOURCE(17016))),
      m_hCursorSecondary(LoadCursor(nullptr, MAKEINTRESOURCE(17017))) {}

// Also called from OnLButtonUp to start over. The handle is cleared along with the pointers,
// because a handle left behind would bring an old part back at the next lookup; the notify window
// stays set.
void CQzActionPickConnectionParts::InitAction(CQzRenderWnd* wnd) {
  if (wnd != nullptr) wnd->ResetSelection(1, 1, 1);
  m_nStep = 0;
  m_pPrimary = nullptr;
  m_pSecondary = nullptr;
  m_dwPrimary = 0;
}

int CQzActionPickConnectionParts::CheckPrimaryPart(CQzEntityObj* part, int connectionKind) {
  switch (connectionKind) {
    case 23:
    case 25:
    case 26:
      if (IsColumn(part)) return 1;
      AfxMessageBox(kColumnFirst, MB_OK);
      return 0;
    case 24:
    case 28:
      if (IsBeam(part)) return 1;
      AfxMessageBox("Select the beam first.", MB_OK);
      return 0;
    // Both conditions are tested before returning, so a part that fails both, such as an entity
    // that is no member, shows two boxes one after the other.
    case 31: {
      const CQzEttElement* member = MemberOf(part);
      const bool concrete = member != nullptr && member->GetSection() != nullptr &&
                            member->GetSection()->GetSectionType() == kConcreteSection;
      if (!concrete) AfxMessageBox("Select the concrete", MB_OK);
      const bool column = IsColumn(part);
      if (!column) AfxMessageBox(kColumnFirst, MB_OK);
      return concrete && column ? 1 : 0;
    }
    // Kinds without a case of their own accept whatever entity was hit.
    default:
      return 1;
  }
}

void CQzActionPickConnectionParts::PickPrimary(CQzRenderWnd* wnd, int x, int y) {
  CQzEntityObj* part = qz::PickFirstHit(wnd, x, y);
  if (part == nullptr) {
    wnd->ResetSelection(1, 1, 1);
    wnd->InvalidateAllWnd();
    return;
  }
  // A refused part is deselected and the action cancelled before any pointer or handle is stored,
  // so step 1 is not reached.
  if (CheckPrimaryPart(part, wnd->m_nConnectionKind) == 0) {
    part->SetSelection(0);
    CancelAction(wnd);
    return;
  }
  m_pPrimary = part;
  m_dwPrimary = part->m_nHandle;
  m_pSecondary = nullptr;
  part->SetSelection(1);
  // Kind 23 needs one part only: the message goes out now, with the secondary pointer that was set
  // to null just above. SendMessage waits for the host's handler, so the handler has run before
  // action 0 becomes current.
  if (wnd->m_nConnectionKind == 23) {
    if (m_pNotifyWnd != nullptr) {
      m_pNotifyWnd->SendMessage(kPartsPicked, reinterpret_cast<WPARAM>(m_pPrimary),
                                reinterpret_cast<LPARAM>(m_pSecondary));
    }
    wnd->SetAction(0, -1, 0);
  } else {
    SendStatus("Pick Secondary part.");
    m_nStep = 1;
  }
  wnd->ResetSelection(1, 1, 1);
  wnd->InvalidateAllWnd();
}

void CQzActionPickConnectionParts::OnLButtonUp(CQzRenderWnd* wnd, UINT, int x, int y) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  if (m_nStep == 0) {
    PickPrimary(wnd, x, y);
    return;
  }
  if (m_nStep != 1) return;
  // A primary part deleted since its click (by an undo) starts the picking
  // again; this click picks nothing.
  m_pPrimary = m_dwPrimary != 0 ? wnd->m_pManage->GetEtt(m_dwPrimary) : nullptr;
  if (m_pPrimary == nullptr) {
    InitAction(wnd);
    wnd->InvalidateAllWnd();
    return;
  }
  // A second click that hits nothing still completes the action, and the host has to expect a null
  // secondary part.
  m_pSecondary = qz::PickFirstHit(wnd, x, y);
  if (m_pSecondary != nullptr) {
    SendStatus(".");
    m_pPrimary->SetSelection(0);
  }
  if (m_pNotifyWnd != nullptr) {
    m_pNotifyWnd->SendMessage(kPartsPicked, reinterpret_cast<WPARAM>(m_pPrimary),
                              reinterpret_cast<LPARAM>(m_pSecondary));
  }
  wnd->SetAction(0, -1, 0);
  wnd->ResetSelection(1, 1, 1);
  wnd->InvalidateAllWnd();
}

BOOL CQzActionPickConnectionParts::OnSetCursor(CQzRenderWnd*) {
  if (m_nStep == 0) return OnSetCursorOwn(m_hCursorPrimary);
  if (m_nStep == 1) return OnSetCursorOwn(m_hCursorSecondary);
  return 0;
}
