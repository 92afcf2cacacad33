// CQzActionInsertOsnapNode: action 17, snap nodes along a line.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the picks, the degree and spacing texts and showing CInsertOsnapNodeDlg), completed by issue 65.
class CQzActionInsertOsnapNode : public CQzActionBase {};
