// The DWG kit's host-application services: what the kit asks of the program
// that uses it beyond files (fonts, the progress meter).
#pragma once

#include "platform/dwg/OdString.h"

class OdDbHostAppProgressMeter;

// Deferred: reading a drawing from a file and creating one with the default contents (the drawing database), completed by issue 122.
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
};
