#include "frame/exchange/drawing/QzEtt3DSObject.h"

IMPLEMENT_DYNAMIC(CQzEtt3DSObject, CQzEntityObj)
