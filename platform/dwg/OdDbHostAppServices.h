// The DWG kit's host-application services: what the kit asks of the program
// that uses it beyond files (fonts, the progress meter), and the two ways a
// drawing database comes to be: read from a file, or new with the default
// contents.
#pragma once

#include <memory>

#include "platform/dwg/OdDb.h"
#include "platform/dwg/OdDbSystemServices.h"
#include "platform/dwg/OdString.h"

class OdDbDatabase;
class OdDbHostAppProgressMeter;

class OdDbHostAppServices {
 public:
  OdDbHostAppServices() = default;
  OdDbHostAppServices(const OdDbHostAppServices&) = delete;
  OdDbHostAppServices& operator=(const OdDbHostAppServices&) = delete;
  virtual ~OdDbHostAppServices();

  // The path of the TrueType font file of a face in the style asked for,
  // with the face's character set; empty when no installed font has it.
  virtual OdString findTrueTypeFontFile(const OdString& faceName, bool bold, bool italic, int charset) = 0;
  virtual OdDbHostAppProgressMeter* progressMeter() = 0;

  // The drawing in the file (a system path, code page 949), opened through
  // the running kit's system services for reading with the sharing given,
  // as an existing file; the two option flags and the password change
  // nothing. Read as platform/dwg/DxfDrawingReader.h says: a DWG file is
  // refused. The kit must be running (qz::DwgKitSession).
  std::unique_ptr<OdDbDatabase> readFile(const char* path, bool allowCPConversion = false, bool partialLoad = false,
                                         OdDbSystemServices::Share share = OdDbSystemServices::Share::DenyNone,
                                         const OdString& password = OdString());
  // A new drawing, with the default contents when asked (see
  // platform/dwg/OdDbDatabase.h), else empty.
  std::unique_ptr<OdDbDatabase> createDatabase(bool defaultContents = true,
                                               OdDb::MeasurementValue measurement = OdDb::kEnglish);
};
