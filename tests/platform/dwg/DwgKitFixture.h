// The DWG kit running as a DWG operation runs it: the program's services
// object (its meter quiet) and a session on it, in a fresh folder; drawings
// saved through the services object's streams.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/exchange/drawing/QzDwgServices.h"
#include "platform/dwg/DwgKit.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdStreamBuf.h"
#include "tests/support/TempFolderFixture.h"

namespace qztest {

class DwgKitFixture : public TempFolderFixture {
 protected:
  DwgKitFixture() : TempFolderFixture("qz-dwg") { m_services.DisableMeterOutput(true); }

  std::unique_ptr<OdDbDatabase> NewDrawing() { return m_services.createDatabase(true, OdDb::kEnglish); }

  // Writes the drawing as DXF to the file and answers its bytes.
  std::string Save(const OdDbDatabase& db, const char* name) {
    OdStreamBufPtr stream = m_services.createFile(Path(name), OdDbSystemServices::kWrite,
                                                  OdDbSystemServices::Share::DenyReadWrite,
                                                  OdDbSystemServices::Creation::CreateAlways);
    db.writeFile(*stream, OdDb::kDxf, OdDb::vAC15, false, 16);
    stream->close();
    return ReadAll(OsPath(name));
  }

  CQzDwgServices m_services;
  qz::DwgKitSession m_kit{m_services};
};

}  // namespace qztest
