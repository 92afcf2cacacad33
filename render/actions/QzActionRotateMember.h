// CQzActionRotateMember: action 10, rotating the selection about a base point.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 66.
class CQzActionRotateMember : public CQzActionBase {};
