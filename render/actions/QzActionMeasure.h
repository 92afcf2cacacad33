// CQzActionMeasure: action 1, the distance and angle between two points.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 62.
class CQzActionMeasure : public CQzActionBase {};
