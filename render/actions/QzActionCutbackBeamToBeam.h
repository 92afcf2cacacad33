// CQzActionCutbackBeamToBeam: action 31, cutting one beam back against another.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 60.
class CQzActionCutbackBeamToBeam : public CQzActionBase {};
