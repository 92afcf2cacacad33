// CQzActionBelongToComp: action 27, attaching parts to a component.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 60.
class CQzActionBelongToComp : public CQzActionBase {};
