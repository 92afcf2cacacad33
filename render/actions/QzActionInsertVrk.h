// CQzActionInsertVrk: action 32, a style component by three points.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 60.
class CQzActionInsertVrk : public CQzActionBase {};
