/*
 * Defines the stream interface's virtual destructor out of line.
 */
#include "platform/dwg/OdStreamBuf.h"

OdStreamBuf::~OdStreamBuf() = default;
