// CQzActionInsertStairLadder: action 13, a stair, ladder or handrail by three points.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 103.
class CQzActionInsertStairLadder : public CQzActionBase {};
