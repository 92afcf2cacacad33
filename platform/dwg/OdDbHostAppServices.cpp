/*
 * Produces drawing databases, read from a DXF file or newly made, and gives the caller sole
 * ownership. A new database keeps a reference to this object, which must therefore outlive it.
 */
#include "platform/dwg/OdDbHostAppServices.h"

#include "platform/dwg/DwgKit.h"
#include "platform/dwg/DxfDrawingReader.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdStreamBuf.h"

OdDbHostAppServices::~OdDbHostAppServices() = default;

std::unique_ptr<OdDbDatabase> OdDbHostAppServices::readFile(const char* path, bool, bool,
                                                            OdDbSystemServices::Share share, const OdString&) {
  OdStreamBufPtr stream = qz::DwgKitServices().createFile(path, OdDbSystemServices::kRead, share,
                                                          OdDbSystemServices::Creation::OpenExisting);
  return qz::ReadDxfDrawing(*stream, *this, path);
}

std::unique_ptr<OdDbDatabase> OdDbHostAppServices::createDatabase(bool defaultContents,
                                                                  OdDb::MeasurementValue measurement) {
  auto database = std::make_unique<OdDbDatabase>(*this);
  // Without the default contents the table, dictionary and space ids stay null, and
  // createDefaultContents can still be called later while the database is empty.
  if (defaultContents) database->createDefaultContents(measurement);
  return database;
}
