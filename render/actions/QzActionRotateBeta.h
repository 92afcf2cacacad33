// CQzActionRotateBeta: action 30, the beta angle of the selected members.
#pragma once

#include "render/actions/QzActionRotateMember.h"

// Deferred: what it adds to CQzActionRotateMember (the base's behaviour until then), completed by issue 66.
class CQzActionRotateBeta : public CQzActionRotateMember {};
