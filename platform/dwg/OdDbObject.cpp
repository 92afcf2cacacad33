/*
 * Gives out an object's identifier and keeps its extended data, one chain per application, found
 * by the name in the chain's first node. Chains are copied on the way in and out.
 */
#include "platform/dwg/OdDbObject.h"

#include "platform/dwg/DwgKit.h"
#include "platform/dwg/OdResBuf.h"

namespace {
constexpr int kApplicationName = 1001;
}  // namespace

OdDbObject::~OdDbObject() = default;

OdDbObjectId OdDbObject::objectId() const {
  return m_database != nullptr ? OdDbObjectId(const_cast<OdDbObject*>(this)) : OdDbObjectId();
}

std::unique_ptr<OdResBuf> OdDbObject::xData(const OdString& appName) const {
  for (const auto& chain : m_xdata) {
    if (chain->getString() == appName) return chain->copyChain();
  }
  return nullptr;
}

void OdDbObject::setXData(const OdResBuf& chain) {
  if (chain.restype() != kApplicationName || chain.getString().empty()) qz::ThrowOdError(OdResult::InvalidInput);
  for (auto it = m_xdata.begin(); it != m_xdata.end(); ++it) {
    if ((*it)->getString() != chain.getString()) continue;
    // Replacing in place keeps the application's position in the order. After the erase the
    // iterator is invalid, so the loop must be left at once.
    if (chain.next() == nullptr) {
      m_xdata.erase(it);
    } else {
      *it = chain.copyChain();
    }
    return;
  }
  // A name alone for an application without data adds nothing.
  if (chain.next() != nullptr) m_xdata.push_back(chain.copyChain());
}
