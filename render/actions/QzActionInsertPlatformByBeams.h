// CQzActionInsertPlatformByBeams: action 18, a platform inside bounding beams.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by a later issue.
class CQzActionInsertPlatformByBeams : public CQzActionBase {};
