// CQzActionAttachHole: action 34, holes in a main member.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 60.
class CQzActionAttachHole : public CQzActionBase {};
