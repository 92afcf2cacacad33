#include "platform/dwg/OdDbHostAppServices.h"

OdDbHostAppServices::~OdDbHostAppServices() = default;
