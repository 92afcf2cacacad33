// The entities of one class in a model, for the tests that count or inspect
// what an action made.
#pragma once

#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"

namespace qztest {

// Every entity of class T (or derived from it), in the map's order.
template <class T>
std::vector<T*> All(const CQzEttManage& m) {
  std::vector<T*> out;
  for (POSITION pos = m.m_mapEtt.GetStartPosition(); pos != nullptr;) {
    void* key = nullptr;
    void* value = nullptr;
    m.m_mapEtt.GetNextAssoc(pos, key, value);
    if (auto* e = dynamic_cast<T*>(static_cast<CQzEntityObj*>(value))) out.push_back(e);
  }
  return out;
}

}  // namespace qztest
