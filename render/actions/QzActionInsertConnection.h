// CQzActionInsertConnection: action 14, a connection component on picked members.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 67.
class CQzActionInsertConnection : public CQzActionBase {};
