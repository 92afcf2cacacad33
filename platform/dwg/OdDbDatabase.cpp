/*
 * Owns the objects of one drawing and numbers them. Objects enter through addOdDbObject, which
 * takes ownership, links database and owner, gives the next handle and then calls joinedDatabase.
 * createDefaultContents builds on that in dependency order: tables and root dictionary, then their
 * records, then the layouts, which need the ids of both blocks. Erased objects stay in the list
 * and the handle map, so plain pointers kept by containers stay valid while the database lives.
 */
#include "platform/dwg/OdDbDatabase.h"

#include "platform/dwg/DwgKit.h"
#include "platform/dwg/DxfDrawingWriter.h"
#include "platform/dwg/OdDbBlockTableRecord.h"
#include "platform/dwg/OdDbDictionary.h"
#include "platform/dwg/OdDbLayerTableRecord.h"
#include "platform/dwg/OdDbLayout.h"
#include "platform/dwg/OdDbSymbolTable.h"

namespace {

// The cast is unchecked, so the caller must name the object's real type. A null or erased id gives
// null.
template <class T>
T* Open(const OdDbObjectId& id) {
  return static_cast<T*>(id.openObject(OdDb::kForWrite));
}

std::unique_ptr<OdDbSymbolTableRecord> Record(const char16_t* name) {
  auto record = std::make_unique<OdDbSymbolTableRecord>();
  record->setName(name);
  return record;
}

}  // namespace

OdDbDatabase::OdDbDatabase(OdDbHostAppServices& services) : m_services(services) {}

OdDbDatabase::~OdDbDatabase() = default;

OdDbObjectId OdDbDatabase::addOdDbObject(std::unique_ptr<OdDbObject> object, const OdDbObjectId& owner) {
  // An object that already has a database is refused, because it would otherwise end up with two
  // owners.
  if (object == nullptr || object->m_database != nullptr) qz::ThrowOdError(OdResult::InvalidInput);
  OdDbObject* o = object.get();
  o->m_database = this;
  // openErased is set so that an erased owner is still recorded; a null owner id leaves m_owner
  // null.
  o->m_owner = owner.openObject(OdDb::kForRead, true);
  o->m_handle = m_nextHandle++;
  m_byHandle.emplace(o->m_handle, o);
  m_objects.push_back(std::move(object));
  // Comes last because an override may reserve handles: the object's own must be taken first, so
  // that a block's markers follow it.
  o->joinedDatabase();
  return o->objectId();
}

OdDbObjectId OdDbDatabase::getOdDbObjectId(const OdDbHandle& handle) const {
  auto it = m_byHandle.find(handle.value());
  return it != m_byHandle.end() ? OdDbObjectId(it->second) : OdDbObjectId();
}

OdDbObjectId OdDbDatabase::addTable(const char* kind) {
  return addOdDbObject(std::make_unique<OdDbSymbolTable>(kind), OdDbObjectId());
}

std::vector<const OdDbSymbolTable*> OdDbDatabase::symbolTables() const {
  std::vector<const OdDbSymbolTable*> tables;
  for (const OdDbObjectId& id : {m_vport, m_ltype, m_layer, m_style, m_view, m_ucs, m_appid, m_dimstyle, m_blockRecord}) {
    if (!id.isNull()) tables.push_back(Open<OdDbSymbolTable>(id));
  }
  return tables;
}

void OdDbDatabase::createDefaultContents(OdDb::MeasurementValue measurement) {
  // The contents can be added only once, and only before any other object.
  if (!m_objects.empty()) qz::ThrowOdError(OdResult::InvalidInput);
  m_measurement = measurement;
  m_tileMode = true;
  m_vport = addTable("VPORT");
  m_ltype = addTable("LTYPE");
  m_layer = addTable("LAYER");
  m_style = addTable("STYLE");
  m_view = addTable("VIEW");
  m_ucs = addTable("UCS");
  m_appid = addTable("APPID");
  m_dimstyle = addTable("DIMSTYLE");
  m_blockRecord = addTable("BLOCK_RECORD");
  m_rootDictionary = addOdDbObject(std::make_unique<OdDbDictionary>(), OdDbObjectId());

  Open<OdDbSymbolTable>(m_vport)->add(Record(u"*ACTIVE"));
  for (const char16_t* name : {u"ByBlock", u"ByLayer", u"Continuous"}) Open<OdDbSymbolTable>(m_ltype)->add(Record(name));
  auto layer = std::make_unique<OdDbLayerTableRecord>();
  layer->setName(u"0");
  Open<OdDbSymbolTable>(m_layer)->add(std::move(layer));
  Open<OdDbSymbolTable>(m_style)->add(Record(u"Standard"));
  Open<OdDbSymbolTable>(m_appid)->add(Record(u"ACAD"));
  Open<OdDbSymbolTable>(m_dimstyle)->add(Record(u"Standard"));
  for (const char16_t* name : {u"*Model_Space", u"*Paper_Space"}) {
    auto block = std::make_unique<OdDbBlockTableRecord>();
    block->setName(name);
    // The character after the asterisk tells the blocks apart: 'M' sets m_modelSpace, 'P' falls
    // through to m_paperSpace.
    OdDbObjectId id = Open<OdDbSymbolTable>(m_blockRecord)->add(std::move(block));
    (name[1] == u'M' ? m_modelSpace : m_paperSpace) = id;
  }

  auto* root = Open<OdDbDictionary>(m_rootDictionary);
  root->setAt(u"ACAD_GROUP", std::make_unique<OdDbDictionary>());
  // The new dictionary joins the database here, as setAt demands before it can take the layouts
  // below.
  auto* layouts = Open<OdDbDictionary>(root->setAt(u"ACAD_LAYOUT", std::make_unique<OdDbDictionary>()));
  struct LayoutOf {
    const char16_t* name;
    OdDbObjectId block;
  };
  int tab = 0;
  for (const LayoutOf& l : {LayoutOf{u"Model", m_modelSpace}, LayoutOf{u"Layout1", m_paperSpace}}) {
    auto layout = std::make_unique<OdDbLayout>();
    layout->setLayoutName(l.name);
    layout->setBlockTableRecordId(l.block);
    layout->setTabOrder(tab++);
    // Closes the link in both directions. The layout already holds its block's id, but its own id
    // is null until setAt has added it to the database.
    Open<OdDbBlockTableRecord>(l.block)->setLayoutId(layouts->setAt(l.name, std::move(layout)));
  }
}

void OdDbDatabase::writeFile(OdStreamBuf& stream, OdDb::SaveType type, OdDb::DwgVersion version, bool, int) const {
  // Checked before anything is written, so a refused call leaves the stream untouched.
  if (type != OdDb::kDxf || version != OdDb::vAC15) qz::ThrowOdError(OdResult::UnsupportedFormat);
  qz::WriteDxfDrawing(*this, stream);
}
