/*
 * Answers a request for a replacement entity with none, whatever the release, once the modeler
 * module is known to be registered.
 */
#include "platform/dwg/OdDb3dSolid.h"

#include "platform/dwg/DwgKit.h"

namespace qz {

std::unique_ptr<OdDbEntity> ModelerEntity::decomposeForSave(OdDb::DwgVersion) const {
  if (!IsDwgKitModuleRegistered("ModelerGeometry")) ThrowOdError(OdResult::InvalidInput);
  return nullptr;
}

}  // namespace qz
