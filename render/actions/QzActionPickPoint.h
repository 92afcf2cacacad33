// CQzActionPickPoint: action 20, one point for the host or a dialog.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 62.
class CQzActionPickPoint : public CQzActionBase {};
