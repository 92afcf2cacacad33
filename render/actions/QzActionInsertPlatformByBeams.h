// CQzActionInsertPlatformByBeams: action 18, a platform inside bounding beams.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 103.
class CQzActionInsertPlatformByBeams : public CQzActionBase {};
