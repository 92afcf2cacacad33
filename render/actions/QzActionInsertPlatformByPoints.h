// CQzActionInsertPlatformByPoints: action 19, a platform from a polygon.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 103.
class CQzActionInsertPlatformByPoints : public CQzActionBase {};
