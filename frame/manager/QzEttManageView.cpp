// The view records of CQzEttManage apart from their OpenGL contexts.
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"

// A negative view stands for the current one. The range test comes after that substitution, so a
// negative m_nCurView also gives null and callers must test the result.
CQzEttManage::_3DVIEW_OPTION_* CQzEttManage::ViewRecord(LONG view) {
  if (view < 0) view = m_nCurView;
  return view >= 0 && view < VIEW_COUNT ? &m_View[view] : nullptr;
}

// Casting const away lets both overloads share one lookup; the other overload writes nothing.
const CQzEttManage::_3DVIEW_OPTION_* CQzEttManage::ViewRecord(LONG view) const {
  return const_cast<CQzEttManage*>(this)->ViewRecord(view);
}

void* CQzEttManage::GetRenderWnd(LONG view) const {
  const _3DVIEW_OPTION_* record = ViewRecord(view);
  return record != nullptr ? record->m_pRenderWnd : nullptr;
}

// A slot counts as free while its render window is null; -1 means that all VIEW_COUNT slots are
// taken.
LONG CQzEttManage::GetSafeViewIndex() const {
  for (LONG view = 0; view < VIEW_COUNT; ++view) {
    if (m_View[view].m_pRenderWnd == nullptr) return view;
  }
  return -1;
}

void CQzEttManage::DeleteView(LONG view) {
  _3DVIEW_OPTION_* record = ViewRecord(view);
  if (record == nullptr) return;
  --m_nViewCount;
  record->ResetForNextView();
}

// Here a negative view means every open view, not the current one as in ViewRecord. Each range is
// cleared first and then grown by the entities that pass the filters, so it stays cleared when
// none does.
void CQzEttManage::ResetBoundRange(LONG view, int selectedOnly, int useDepth) {
  for (LONG v = 0; v < VIEW_COUNT; ++v) {
    if (view >= 0 && v != view) continue;
    _3DVIEW_OPTION_& record = m_View[v];
    if (record.m_pRenderWnd == nullptr) continue;
    record.m_rangeModel.Clear();
    // Depth state 0 passes mode 2 to the depth test, whatever m_nDepthMode holds.
    const LONG mode = record.m_nDepthState == 0 ? 2 : record.m_nDepthMode;
    for (CQzEntityObj* e : GetAllEtt()) {
      if (selectedOnly != 0 && !(e->IsSelection() && e->IsVisible())) continue;
      // Depth state 2 skips the test, so entities at any depth count even with useDepth set.
      if (useDepth != 0 && record.m_nDepthState != 2 &&
          !e->IsMemberDepthOk(mode, record.m_dDepth1, record.m_dDepth2, record.m_dDepth3, record.m_nDepthValue, -1,
                              static_cast<DWORD>(-1))) {
        continue;
      }
      e->GetRange(record.m_rangeModel);
    }
  }
}

// Extends the existing range without clearing it; as in ResetBoundRange, a negative view reaches
// every open view.
void CQzEttManage::ApplycbMaxMin(double x, double y, double z, LONG view) {
  for (LONG v = 0; v < VIEW_COUNT; ++v) {
    if (view >= 0 && v != view) continue;
    if (m_View[v].m_pRenderWnd != nullptr) m_View[v].m_rangeModel.Apply(x, y, z);
  }
}

CVector CQzEttManage::GetcbCenterVector(LONG view) const {
  const _3DVIEW_OPTION_* record = ViewRecord(view);
  return record != nullptr ? record->m_rangeModel.GetCenter() : CVector();
}

// The length of the range's diagonal: extents of 3, 4 and 0 give 5.
double CQzEttManage::GetcbDist(LONG view) const {
  const _3DVIEW_OPTION_* record = ViewRecord(view);
  return record != nullptr ? (record->m_rangeModel.m_vMax - record->m_rangeModel.m_vMin).GetLength() : 0.0;
}

// The comparison is exact, so a value of 0.999 already counts.
void CQzEttManage::SetTransObjectCount() {
  m_nTransCount = 0;
  for (CQzEntityObj* e : GetAllEtt()) {
    if (e->m_dTrans != 1.0) ++m_nTransCount;
  }
}

void CQzEttManage::SetUCS(CVector origin, CVector axisX, CVector axisY, LONG view) {
  if (_3DVIEW_OPTION_* record = ViewRecord(view)) record->SetUCS(origin, axisX, axisY);
}

void CQzEttManage::ResetUCS(LONG view) {
  if (_3DVIEW_OPTION_* record = ViewRecord(view)) record->ResetUCS();
}

// With no matching view record the vector comes back unchanged.
CVector CQzEttManage::ChangeUCSApplyPosition(CVector v, int fromUCS, int usePosition, LONG view) {
  const _3DVIEW_OPTION_* record = ViewRecord(view);
  return record != nullptr ? record->ChangeUCSApplyPosition(v, fromUCS, usePosition) : v;
}
