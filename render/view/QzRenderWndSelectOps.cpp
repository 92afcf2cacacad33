// CQzRenderWnd's commands on the selection (the optimiser's member and
// joint commands, sections and display lists) and its property operations.
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzOptimizing.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzProgressBar.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "render/view/QzRenderWnd.h"

namespace {

const UINT kReport = WM_USER + 111;
const long kPropertySelection = 100;
const long kPropertyShade = 101;
const long kPropertyVisible = 102;

CQzEntityObj* Ett(void* p) { return static_cast<CQzEntityObj*>(p); }

// The report text's address goes to the main window, which reads it at once.
void SendReport(const CString& text) {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(kReport, reinterpret_cast<WPARAM>(text.GetString()), 0);
}

// The first entity the selection map yields.
CQzEntityObj* FirstSelected(CQzEttManage* m) {
  if (m == nullptr) return nullptr;
  for (auto [key, value] : qz::Entries(m->m_mapSelection)) return Ett(key);
  return nullptr;
}

CQzEttElement* SelectedMember(CQzEntityObj* e) {
  return e != nullptr && e->m_nEttType == ENT_ELEMENT ? dynamic_cast<CQzEttElement*>(e) : nullptr;
}

// The property of one entity that IsSelectionAllSameProperty compares.
int PropertyOf(CQzEntityObj* e, long code) {
  switch (code) {
    case kPropertySelection: return e->IsSelection() != 0 ? 1 : 0;
    case kPropertyShade: return e->IsShade() != 0 ? 1 : 0;
    default: return e->IsVisible() != 0 ? 1 : 0;
  }
}

}  // namespace

void CQzRenderWnd::MergeSectionOnSelection() {
  if (m_pManage == nullptr || m_pManage->m_pOptimizing == nullptr) return;
  CQzOptimizing::CElementArray members;
  if (GetListElementOnSelection(&members) > 1) m_pManage->m_pOptimizing->MergeSectionArr(members, 1);
}

void CQzRenderWnd::ClearMergeOnSelection() {
  if (m_pManage == nullptr) return;
  CQzOptimizing::CElementArray members;
  GetListElementOnSelection(&members);
  m_pManage->SetHistoryStart();
  for (INT_PTR i = 0; i < members.GetSize(); ++i) {
    CQzEttElement* member = members.GetAt(i);
    if (!member->IsElementHasMergedElement()) continue;
    // The sub-members are taken out first: deleting the member may free
    // the ones the model does not hold.
    std::vector<CQzEttElement*> parts;
    for (int k = 0; k < member->GetMergedElementSize(); ++k) parts.push_back(member->GetMergedElement(k));
    for (CQzEttElement* part : parts) {
      part->SetCardinalPoint(member->GetCardinalPoint(), 1);
      part->SetBetaAngle(member->GetBetaAngleDegree());
      m_pManage->AddEtt(part, 1, 1);
      part->CreateSection3D();
      part->RecreateCallList(-1);
    }
    m_pManage->DeleteEtt(member, 0, 1, 1);
  }
  m_pManage->SetHistoryEnd();
}

void CQzRenderWnd::ReCreateSectionOnSelection() {
  CQzOptimizing::CElementArray members;
  GetListElementOnSelection(&members);
  for (INT_PTR i = 0; i < members.GetSize(); ++i) {
    members.GetAt(i)->CreateSection3D();
    members.GetAt(i)->RecreateCallList(-1);
  }
}

void CQzRenderWnd::SplitElementOnSelection() {
  CQzEttElement* member = SelectedMember(FirstSelected(m_pManage));
  if (member == nullptr || m_pManage->m_pOptimizing == nullptr) return;
  SendReport(m_pManage->m_pOptimizing->SplitElement(member, 0.5, -1));
}

void CQzRenderWnd::MergeElementOnSelectionAndDeleteNode() {
  if (m_pManage == nullptr || m_pManage->m_pOptimizing == nullptr) return;
  CQzOptimizing::CElementArray members;
  // Fewer than two members merge into nothing: nothing is done or sent.
  if (GetListElementOnSelection(&members) < 2) return;
  SendReport(m_pManage->m_pOptimizing->MergeElement(members));
}

void CQzRenderWnd::RemoveElementOnSelection() {
  CQzEttElement* member = SelectedMember(FirstSelected(m_pManage));
  if (member == nullptr) return;
  ResetSelection(1, 1, 1);
  const int deleted = m_pManage->DeleteEtt(member, 0, 1, 1);
  m_pManage->ResetSelection(0, 1);
  // The text of one character whose code is DeleteEtt's answer.
  CString report;
  report += static_cast<char>(deleted);
  SendReport(report);
}

void CQzRenderWnd::RemoveJointOnSelection() {
  CQzEntityObj* first = FirstSelected(m_pManage);
  auto* joint = first != nullptr && first->m_nEttType == ENT_JOINT ? dynamic_cast<CQzEttJoint*>(first) : nullptr;
  if (joint == nullptr || m_pManage->m_pOptimizing == nullptr) return;
  ResetSelection(1, 1, 1);
  const CString report = m_pManage->m_pOptimizing->RemoveJoint(joint);
  m_pManage->ResetSelection(0, 1);
  SendReport(report);
}

void CQzRenderWnd::RecreateCallListTotal(TYPE_ENTITY_OBJ kind) {
  if (m_pManage == nullptr) return;
  OpenGLRenderStart();
  {
    // Stopped when it goes, before the bracket closes.
    CQzProgressBar progress(m_pManage->GetMessageWindowHandle());
    progress.Start("Recreate Objects...");
    const LONG total = m_pManage->GetCount(kind);
    LONG i = 0;
    for (auto [key, value] : qz::Entries(m_pManage->m_mapEtt)) {
      CQzEntityObj* e = Ett(value);
      if (e->m_nEttType != kind) continue;
      e->RecreateCallList(m_nViewIndex);
      progress.SetPos(static_cast<LONG>(static_cast<double>(i) / total * 100.0), CString("Recreate Objects..."));
      ++i;
    }
  }
  OpenGLRenderEnd();
}

BOOL CQzRenderWnd::IsSelectionAllSameProperty(long code) {
  if (m_pManage == nullptr) return TRUE;
  if (code != kPropertySelection && code != kPropertyShade && code != kPropertyVisible) return TRUE;
  int first = -1;
  for (auto [key, value] : qz::Entries(m_pManage->m_mapSelection)) {
    const int v = PropertyOf(Ett(key), code);
    if (first == -1) first = v;
    if (v != first) return FALSE;
  }
  return TRUE;
}

void CQzRenderWnd::SetValueProprety(CQzEntityObj* e, long code, const void* value) {
  if (e == nullptr || value == nullptr) return;
  const int v = *static_cast<const int*>(value);
  switch (code) {
    case kPropertySelection:
      if (e->m_bSelectable) e->SetSelection(v);
      break;
    case kPropertyShade:
      e->SetShade(v, 1);
      break;
    case kPropertyVisible:
      e->SetVisible(v, 1);
      break;
    default:
      break;
  }
}

void CQzRenderWnd::SetAllObjectProperty(long code, const void* value) {
  if (m_pManage == nullptr) return;
  OpenGLRenderStart();
  for (auto [key, entity] : qz::Entries(m_pManage->m_mapEtt)) {
    CQzEntityObj* e = Ett(entity);
    if (!e->m_bSelectEnable || (code == kPropertySelection && !e->IsVisible())) continue;
    SetValueProprety(e, code, value);
  }
  OpenGLRenderEnd();
  if (code == kPropertySelection) RefreshDefaultActionGrips();
  InvalidateAllWnd();
}

void CQzRenderWnd::SetLastObjectProperty(long code, const void* value) {
  if (m_pManage == nullptr) return;
  OpenGLRenderStart();
  for (auto [key, entity] : qz::Entries(m_pManage->m_mapLastObject)) {
    CQzEntityObj* e = Ett(entity);
    if (!e->m_bSelectEnable || (code == kPropertySelection && !e->IsVisible())) continue;
    SetValueProprety(e, code, value);
  }
  OpenGLRenderEnd();
  InvalidateAllWnd();
}

void CQzRenderWnd::SetAllObjectPropertyReverse(long code) {
  if (m_pManage == nullptr) return;
  for (auto [key, entity] : qz::Entries(m_pManage->m_mapEtt)) {
    CQzEntityObj* e = Ett(entity);
    if (!e->IsVisible()) continue;
    const int v = e->IsSelection() != 0 ? 0 : 1;
    SetValueProprety(e, code, &v);
  }
  InvalidateAllWnd();
}
