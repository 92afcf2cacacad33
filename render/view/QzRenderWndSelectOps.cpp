// CQzRenderWnd's commands and property operations on the selection.
#include "render/view/QzRenderWnd.h"

// Deferred: the selection commands and property operations (each does nothing yet), completed by issue 53.
void CQzRenderWnd::MergeSectionOnSelection() {}
void CQzRenderWnd::ClearMergeOnSelection() {}
void CQzRenderWnd::ReCreateSectionOnSelection() {}
void CQzRenderWnd::SplitElementOnSelection() {}
void CQzRenderWnd::MergeElementOnSelectionAndDeleteNode() {}
void CQzRenderWnd::RemoveElementOnSelection() {}
void CQzRenderWnd::RemoveJointOnSelection() {}
void CQzRenderWnd::RecreateCallListTotal(TYPE_ENTITY_OBJ) {}
BOOL CQzRenderWnd::IsSelectionAllSameProperty(long) { return TRUE; }
void CQzRenderWnd::SetValueProprety(CQzEntityObj*, long, const void*) {}
void CQzRenderWnd::SetAllObjectProperty(long, const void*) {}
void CQzRenderWnd::SetLastObjectProperty(long, const void*) {}
void CQzRenderWnd::SetAllObjectPropertyReverse(long) {}
