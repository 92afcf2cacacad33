// CQzActionInsertArcBeam: action 7, inserting an arc member.
#pragma once

#include "render/actions/QzActionInsertBeam.h"

// Deferred: what it adds to CQzActionInsertBeam (the base's behaviour until then), completed by issue 60.
class CQzActionInsertArcBeam : public CQzActionInsertBeam {};
