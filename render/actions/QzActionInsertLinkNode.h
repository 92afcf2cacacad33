// CQzActionInsertLinkNode: action 26, link nodes at points.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 65.
class CQzActionInsertLinkNode : public CQzActionBase {};
