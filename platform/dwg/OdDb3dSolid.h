// The DWG kit's modeler entities: the 3D solid, the region and the body.
// Their solid-modelling data is kept as read and never interpreted:
// nothing here reads it. So the release-12 replacement of such an entity is
// always none, and a 3D solid's boundary representation has no edges.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dwg/OdDb.h"
#include "platform/dwg/OdDbEntity.h"

namespace qz {

class ModelerEntity : public OdDbEntity {
 public:
  // The object that would replace the entity in a drawing saved in the
  // given release: none (the modeler data is not read). The modeler module
  // must be registered ("ModelerGeometry"), else the kit's error is raised
  // (OdResult::InvalidInput).
  std::unique_ptr<OdDbEntity> decomposeForSave(OdDb::DwgVersion version) const;

  // The modeler data: its lines as they stand in the file.
  const std::vector<std::string>& modelerData() const { return m_data; }
  void setModelerData(std::vector<std::string> lines) { m_data = std::move(lines); }

 protected:
  ModelerEntity() = default;

 private:
  std::vector<std::string> m_data;
};

}  // namespace qz

class OdDb3dSolid : public qz::ModelerEntity {
 public:
  OdDb3dSolid() = default;
};

class OdDbRegion : public qz::ModelerEntity {
 public:
  OdDbRegion() = default;
};

class OdDbBody : public qz::ModelerEntity {
 public:
  OdDbBody() = default;
};
