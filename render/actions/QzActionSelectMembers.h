// CQzActionSelectMembers: action 22, a requested number of members.
#pragma once

#include "render/actions/QzActionSelect.h"

// Deferred: what it adds to CQzActionSelect (the base's behaviour until then), completed by issue 62.
class CQzActionSelectMembers : public CQzActionSelect {};
