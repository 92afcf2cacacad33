// CQzActionInsertOsnapNode: action 17, snap nodes along a line.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 65.
class CQzActionInsertOsnapNode : public CQzActionBase {};
