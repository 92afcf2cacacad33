// CPieceEditDlg: dialog 2011 "Piece Edit", a plate drawn on a grid of snap
// nodes in a preview and inserted into the host view by the model copy.
#pragma once

#include "platform/xt/XTResizeDialog.h"

// Deferred: the fields, the preview (CQzRenderStatic) and command edit, CreateSnapPoint, the Draw, Cancel, Set, Insert, Apply, Reset and plane handlers, PreTranslateMessage, and clearing the model copy's source model on destruction, completed by issue 65.
class CPieceEditDlg : public CXTResizeDialog {};
