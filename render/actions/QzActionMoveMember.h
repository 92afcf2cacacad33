// CQzActionMoveMember: action 9, moving or array-copying the selection.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 66.
class CQzActionMoveMember : public CQzActionBase {};
