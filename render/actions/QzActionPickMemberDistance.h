// CQzActionPickMemberDistance: action 24, members with a distance each.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 62.
class CQzActionPickMemberDistance : public CQzActionBase {};
