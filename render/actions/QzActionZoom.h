// CQzActionZoom: action 2, zoom window or drag zoom.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 66.
class CQzActionZoom : public CQzActionBase {};
