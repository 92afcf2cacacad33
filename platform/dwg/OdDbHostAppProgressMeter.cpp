/*
 * Defines the destructor that lets meters be destroyed through the abstract base.
 */
#include "platform/dwg/OdDbHostAppProgressMeter.h"

OdDbHostAppProgressMeter::~OdDbHostAppProgressMeter() = default;
