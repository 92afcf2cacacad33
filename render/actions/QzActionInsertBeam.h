// CQzActionInsertBeam: action 6, inserting members between points.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 60.
class CQzActionInsertBeam : public CQzActionBase {};
