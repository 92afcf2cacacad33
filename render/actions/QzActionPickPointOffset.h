// CQzActionPickPointOffset: action 23, one point and an X, Y, Z offset.
#pragma once

#include "render/actions/QzActionPickPoint.h"

// Deferred: what it adds to CQzActionPickPoint (the base's behaviour until then), completed by issue 62.
class CQzActionPickPointOffset : public CQzActionPickPoint {};
