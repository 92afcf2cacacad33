// CQzActionPickPivot: action 25, the rotation centre of the view.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 66.
class CQzActionPickPivot : public CQzActionBase {};
