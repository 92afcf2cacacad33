// CQzActionInsertJoint: action 12, a joint at a position.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 65.
class CQzActionInsertJoint : public CQzActionBase {};
