// CQzActionCopyMember: action 36, copies of a source model's entities, placed by a reference point and two picked points.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 65.
class CQzActionCopyMember : public CQzActionBase {};
