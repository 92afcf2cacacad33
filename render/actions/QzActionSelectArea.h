// CQzActionSelectArea: action 5, fence, crossing or window selection.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 66.
class CQzActionSelectArea : public CQzActionBase {};
