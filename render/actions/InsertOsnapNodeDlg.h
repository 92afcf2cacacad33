// CInsertOsnapNodeDlg: dialog 2005 "Insert Osnap Node", the snap nodes of
// action 17 by start, direction, spacing and count.
#pragma once

#include "platform/afx/Dialog.h"

// Deferred: the template, the fields, the enable table by mode, the placement at the cursor and OnOK's five placement modes (with the 10 000 node limit), completed by issue 65.
class CInsertOsnapNodeDlg : public CDialog {};
