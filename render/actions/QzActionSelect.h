// CQzActionSelect: action 0, the default action: picking or window selection, and grips.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 59.
class CQzActionSelect : public CQzActionBase {};
