/*
 * Walks a list that the design keeps, holding only a position in it. Next fetches the list again
 * on each call, so instances added during a walk are met at its end.
 */
#include "platform/step/RoseCursor.h"

#include "platform/step/Library.h"
#include "platform/step/RoseDesign.h"

void RoseCursor::Traverse(RoseDesign* design) {
  m_pDesign = design;
  m_nSerial = design == nullptr ? 0 : design->GetSerial();
  m_nNext = 0;
}

void RoseCursor::Domain(const step::EntityType* type) {
  m_pType = type;
  m_nNext = 0;
}

// Must pass before m_pDesign is dereferenced, as the design may have been released since Traverse.
bool RoseCursor::IsLive() const { return m_pDesign != nullptr && step::IsLiveDesign(m_pDesign, m_nSerial); }

step::Object* RoseCursor::Next() {
  if (!IsLive()) return nullptr;
  const std::vector<step::Instance*>& list =
      m_pType == nullptr ? m_pDesign->GetTypedInstances() : m_pDesign->GetInstancesOf(*m_pType);
  return m_nNext < list.size() ? list[m_nNext++]->GetView() : nullptr;
}

size_t RoseCursor::GetSize() {
  if (!IsLive()) return 0;
  return m_pType == nullptr ? m_pDesign->GetTypedInstances().size() : m_pDesign->GetInstancesOf(*m_pType).size();
}
