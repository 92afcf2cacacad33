// CQzActionInsertDimension: action 11, a dimension by three points.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 65.
class CQzActionInsertDimension : public CQzActionBase {};
