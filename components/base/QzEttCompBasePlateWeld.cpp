// Welds of a composed base plate as the model's weld catalogue prescribes
// them for the base-plate connection: between two children by their marks,
// or from the column to a child.
#include <vector>

#include "components/base/QzEttCompBasePlate.h"
#include "frame/auxiliary/QzEttWeld.h"
#include "frame/entity/BaseWeldCtl.h"
#include "frame/manager/QzEttManage.h"

namespace {

bool IsColumnPart(const CString& name) { return name == "COLUMN_FLANGE" || name == "COLUMN_WEB"; }

}  // namespace

bool CQzEttCompBasePlate::CreateWeldLine(CQzEttWeld*, const CBaseWeld*) { return true; }

void CQzEttCompBasePlate::CreateWeld() {
  if (m_pManage == nullptr || m_pManage->m_pWeldCtl == nullptr) return;
  CBaseWeldArray records;
  m_pManage->m_pWeldCtl->GetArrBaseWeldByComponent(&records, "ENT_COMPCONNECT_BASEPLATE");
  // The composed parts; the welds made below join the child list but are
  // no parts to weld.
  std::vector<CQzEntityObj*> parts;
  ForEachChild([&parts](CQzEntityObj* child) { parts.push_back(child); });

  for (INT_PTR r = 0; r < records.GetSize(); ++r) {
    const CBaseWeld* record = records.GetAt(r);
    // The weld runs from first to second; its part handles say so, whichever
    // end CreateAttachWeld recorded first.
    auto weldParts = [&](CQzEntityObj* from, CQzEntityObj* first, CQzEntityObj* second) {
      CQzEttWeld* weld = from->CreateAttachWeld(from == first ? second->m_nHandle : first->m_nHandle);
      if (weld == nullptr) return;
      weld->m_hPart1 = first->m_nHandle;
      weld->m_hPart2 = second->m_nHandle;
      weld->m_nType1 = record->m_nWeldType;
      weld->m_nType2 = record->m_nImproveType;
      weld->m_nType3 = record->m_nInstallType;
      if (CreateWeldLine(weld, record)) {
        AttachEtt(weld, 1, 0);
      } else {
        m_pManage->DeleteEtt(weld, 0, 1, 1);
      }
    };
    if (IsColumnPart(record->m_sEntityMark1)) {
      CQzEntityObj* column = GetEntityOfReference(0);
      if (column == nullptr) continue;
      for (CQzEntityObj* part : parts) {
        if (part->GetEntityMark() == record->m_sEntityMark2) weldParts(column, column, part);
      }
      continue;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
      for (size_t j = i + 1; j < parts.size(); ++j) {
        CQzEntityObj* a = parts[i];
        CQzEntityObj* b = parts[j];
        if (a->GetEntityMark() == record->m_sEntityMark1 && b->GetEntityMark() == record->m_sEntityMark2) {
          weldParts(a, a, b);
        } else if (b->GetEntityMark() == record->m_sEntityMark1 && a->GetEntityMark() == record->m_sEntityMark2) {
          weldParts(b, b, a);
        }
      }
    }
  }
}
