// The running DWG kit: every DWG operation starts it with its services
// object, registers the modules it needs, and stops it before it returns,
// also when an error leaves the operation. A session is the kit started:
// it stops the kit when it is destroyed. One runs per thread at a time;
// starting a second while one runs is a fault of the program
// (std::logic_error).
//
// The kit's classes raise their errors (OdError) with the texts of the
// running session's services object.
#pragma once

#include <string>
#include <unordered_set>

#include "platform/dwg/OdError.h"

class OdDbSystemServices;

namespace qz {

class DwgKitSession {
 public:
  explicit DwgKitSession(OdDbSystemServices& services);
  ~DwgKitSession();
  DwgKitSession(const DwgKitSession&) = delete;
  DwgKitSession& operator=(const DwgKitSession&) = delete;

  // Registers a statically linked module under its name; registering it
  // again changes nothing. The kit's modeler operations (the release-12
  // replacement of modeler entities and their boundary representation) need
  // "ModelerGeometry".
  void RegisterModule(const std::string& name);

 private:
  friend bool IsDwgKitModuleRegistered(const std::string& name);
  std::unordered_set<std::string> m_modules;
};

// The running session's services object; std::logic_error when the kit is
// not running.
OdDbSystemServices& DwgKitServices();
bool IsDwgKitModuleRegistered(const std::string& name);

// Raises the kit's error with the running session's texts.
[[noreturn]] void ThrowOdError(OdResult code, const std::string& fileName = std::string(), int line = 0);

}  // namespace qz
