// The DWG kit's drawing database: every object of one drawing, found by
// handle, with its symbol tables, its model and paper space blocks and its
// root dictionary. The database owns its objects; containers (blocks,
// tables, dictionaries, polylines) list them in their order.
//
// The default contents, which OdDbHostAppServices::createDatabase gives a
// new drawing (our own, handles from 1 up in this order):
// - the symbol tables VPORT, LTYPE, LAYER, STYLE, VIEW, UCS, APPID,
//   DIMSTYLE and BLOCK_RECORD, and the root dictionary;
// - the viewport "*ACTIVE"; the line types "ByBlock", "ByLayer" and
//   "Continuous" (a solid line); the layer "0" (colour 7, "Continuous");
//   the text style "Standard" (font "txt", variable height, width 1); the
//   application "ACAD"; the dimension style "Standard";
// - the blocks "*Model_Space" and "*Paper_Space";
// - in the root dictionary a dictionary "ACAD_GROUP" (empty) and a
//   dictionary "ACAD_LAYOUT" with the layouts "Model" (of model space, tab
//   0) and "Layout1" (of paper space, tab 1);
// - model space the active layout (TILEMODE 1), and the measurement given.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/dwg/OdDb.h"
#include "platform/dwg/OdDbObjectId.h"

class OdDbHostAppServices;
class OdDbSymbolTable;
class OdStreamBuf;

class OdDbDatabase {
 public:
  // An empty database, without tables or blocks.
  explicit OdDbDatabase(OdDbHostAppServices& services);
  ~OdDbDatabase();
  OdDbDatabase(const OdDbDatabase&) = delete;
  OdDbDatabase& operator=(const OdDbDatabase&) = delete;

  OdDbHostAppServices& appServices() const { return m_services; }
  // Adds the default contents to an empty database.
  void createDefaultContents(OdDb::MeasurementValue measurement);

  // Null in a database without them.
  OdDbObjectId getViewportTableId() const { return m_vport; }
  OdDbObjectId getLinetypeTableId() const { return m_ltype; }
  OdDbObjectId getLayerTableId() const { return m_layer; }
  OdDbObjectId getTextStyleTableId() const { return m_style; }
  OdDbObjectId getViewTableId() const { return m_view; }
  OdDbObjectId getUCSTableId() const { return m_ucs; }
  OdDbObjectId getRegAppTableId() const { return m_appid; }
  OdDbObjectId getDimStyleTableId() const { return m_dimstyle; }
  OdDbObjectId getBlockTableId() const { return m_blockRecord; }
  OdDbObjectId getNamedObjectsDictionaryId() const { return m_rootDictionary; }
  OdDbObjectId getModelSpaceId() const { return m_modelSpace; }
  OdDbObjectId getPaperSpaceId() const { return m_paperSpace; }
  // Model space while TILEMODE is set, else paper space.
  OdDbObjectId getActiveLayoutBTRId() const { return m_tileMode ? m_modelSpace : m_paperSpace; }
  bool getTILEMODE() const { return m_tileMode; }
  void setTILEMODE(bool tileMode) { m_tileMode = tileMode; }
  OdDb::MeasurementValue getMEASUREMENT() const { return m_measurement; }
  void setMEASUREMENT(OdDb::MeasurementValue measurement) { m_measurement = measurement; }

  // The object with that handle, erased or not; null when none has it.
  OdDbObjectId getOdDbObjectId(const OdDbHandle& handle) const;
  // The handle the next object will take.
  OdDbHandle handseed() const { return OdDbHandle(m_nextHandle); }
  // The symbol tables, in the order a DXF file lists them.
  std::vector<const OdDbSymbolTable*> symbolTables() const;

  // Writes the drawing to the stream as release-2000 DXF (file version
  // "AC1015"): see platform/dwg/DxfDrawingWriter.h. A DWG file and any
  // other release raise the kit's error (OdResult::UnsupportedFormat); no
  // preview image is written; reals are written in their shortest exact
  // form whatever the precision asked.
  void writeFile(OdStreamBuf& stream, OdDb::SaveType type, OdDb::DwgVersion version, bool saveThumbnail = false,
                 int dxfPrecision = 16) const;

  // For the containers: the object joins the database under its owner (null
  // for the database itself) with the next handle.
  OdDbObjectId addOdDbObject(std::unique_ptr<OdDbObject> object, const OdDbObjectId& owner);
  // A handle for something that is written with one but is no object (the
  // begin and end markers of a block, the end of a polyline's vertices).
  OdDbHandle reserveHandle() { return OdDbHandle(m_nextHandle++); }

 private:
  OdDbObjectId addTable(const char* kind);

  OdDbHostAppServices& m_services;
  std::vector<std::unique_ptr<OdDbObject>> m_objects;
  std::unordered_map<std::uint64_t, OdDbObject*> m_byHandle;
  std::uint64_t m_nextHandle = 1;

  OdDbObjectId m_vport, m_ltype, m_layer, m_style, m_view, m_ucs, m_appid, m_dimstyle, m_blockRecord;
  OdDbObjectId m_rootDictionary;
  OdDbObjectId m_modelSpace, m_paperSpace;
  bool m_tileMode = true;
  OdDb::MeasurementValue m_measurement = OdDb::kEnglish;
};

using OdDbDatabasePtr = std::unique_ptr<OdDbDatabase>;
