// CQzActionPickConnectionParts: action 15, the parts of a connection, picked for the host.
#pragma once

#include "render/actions/QzActionBase.h"

// Deferred: its handlers (the base's behaviour until then), completed by issue 62.
class CQzActionPickConnectionParts : public CQzActionBase {};
