// CQzActionInsertPlate: action 8, a plate, face or extruded solid from a polygon.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 65.
class CQzActionInsertPlate : public CQzActionBase {};
