// CQzActionPan: action 3, panning while dragging.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 59.
class CQzActionPan : public CQzActionBase {};
