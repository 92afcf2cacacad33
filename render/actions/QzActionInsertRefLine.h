// CQzActionInsertRefLine: action 33, a reference line by two points.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 65.
class CQzActionInsertRefLine : public CQzActionBase {};
