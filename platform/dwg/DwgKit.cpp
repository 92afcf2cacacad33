/*
 * Keeps the running session and its services object in two thread-local pointers, set and cleared
 * together by the session's constructor and destructor. The free functions reach the kit through
 * them, so the services object must outlive the session.
 */
#include "platform/dwg/DwgKit.h"

#include <stdexcept>

#include "platform/dwg/OdDbSystemServices.h"

namespace qz {

namespace {
thread_local DwgKitSession* t_session = nullptr;
thread_local OdDbSystemServices* t_services = nullptr;
}  // namespace

DwgKitSession::DwgKitSession(OdDbSystemServices& services) {
  // Thrown before either pointer changes, so a refused second start leaves the running session
  // intact.
  if (t_session != nullptr) throw std::logic_error("the DWG kit is already running");
  t_session = this;
  t_services = &services;
}

DwgKitSession::~DwgKitSession() {
  t_session = nullptr;
  t_services = nullptr;
}

void DwgKitSession::RegisterModule(const std::string& name) { m_modules.insert(name); }

OdDbSystemServices& DwgKitServices() {
  if (t_services == nullptr) throw std::logic_error("the DWG kit is not running");
  return *t_services;
}

bool IsDwgKitModuleRegistered(const std::string& name) {
  return t_session != nullptr && t_session->m_modules.count(name) != 0;
}

void ThrowOdError(OdResult code, const std::string& fileName, int line) {
  throw OdError(DwgKitServices(), code, fileName, line);
}

}  // namespace qz
