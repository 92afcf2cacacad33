// The undo and redo replay of the model's history.
#include "render/view/QzRenderWnd.h"

void CQzRenderWnd::OnUnDo(int) {}
void CQzRenderWnd::OnReDo(int) {}
void CQzRenderWnd::OnAllUndo(int) {}
