// CQzActionPickLine: action 21, a start and an end point for the host or a dialog.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 62.
class CQzActionPickLine : public CQzActionBase {};
