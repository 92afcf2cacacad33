// CQzRenderWnd's picking and selection.
#include "render/view/PickIndex.h"
#include "render/view/QzRenderWnd.h"

// Deferred: the picking and selection bodies (each does nothing yet), completed by issue 53.
void CQzRenderWnd::SelectionPoint(const CPoint&, CSize, long, int, CMapPtrToPtr*, int, int, int, int) {}
void CQzRenderWnd::SelectionPointReady(const CPoint&, CSize, int, int, int) {}
void CQzRenderWnd::SelectionRect(CPoint, CPoint, int, int, CMapPtrToPtr*, int) {}
void CQzRenderWnd::SetSelectObject(int, long, int, CMapPtrToPtr*, int, int, int) {}
void CQzRenderWnd::SelectionObj(CPtrArray&, int, CMapPtrToPtr*, int, int, int, int) {}
void CQzRenderWnd::SelectionObjComponentExtend(CPtrArray&, int) {}
void CQzRenderWnd::SelectionObjComponentExtendMap(CMapPtrToPtr&, CQzEntityObj*, int) {}
BOOL CQzRenderWnd::IsAllSelectedComp(CQzEntityObj*, CMapPtrToPtr&) { return FALSE; }
void CQzRenderWnd::SelectionObjComponentRectIn(CPtrArray&) {}
void CQzRenderWnd::ResetSelection(int, int, int) {}
void CQzRenderWnd::SelectEntity(CQzEntityObj*) {}
BOOL CQzRenderWnd::IsSelectedEntity() const { return FALSE; }
void CQzRenderWnd::GetSelectedObjectTopOnly(CMapPtrToPtr&) {}
long CQzRenderWnd::GetListElementOnSelection(CTypedPtrArray<CObArray, CQzEttElement*>* list) {
  return list != nullptr ? static_cast<long>(list->GetSize()) : 0;
}
void CQzRenderWnd::FindCompByName(CString) {}
void CQzRenderWnd::InvalidateAllWnd() {}
