// CQzActionMoveHole: action 35, copies of the selected entities attached as holes to a picked host.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 66.
class CQzActionMoveHole : public CQzActionBase {};
