/*
 * Defines the services interface's virtual destructor out of line.
 */
#include "platform/dwg/OdDbSystemServices.h"

OdDbSystemServices::~OdDbSystemServices() = default;
