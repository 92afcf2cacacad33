// CQzActionCutback: action 29, cutting a member end back by points.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 60.
class CQzActionCutback : public CQzActionBase {};
