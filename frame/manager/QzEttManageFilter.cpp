// Applying the model's selection filters.
#include <cstdlib>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "geometry/TextFields.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WinApp.h"

namespace {

// Decides which entities pass the current filter list and shows the others with the filter's own
// transparency. The list is one flat sequence of texts in which a kind text sets how the value
// texts after it are read. Value texts only ever add entities to m_mapFilter, so the values
// combine as a union; flags and transparency are set from the map at the end.
constexpr double kDefaultElevationTolerance = 0.01;

// The comma-separated fields of a filter string (comments after "//"
// dropped, fields trimmed, empty ones kept); none for a blank string.
void SplitFilterValues(CStringArray& fields, const CString& values) {
  fields.RemoveAll();
  SplitString(fields, values, ',', "//", FALSE);
}

}  // namespace

void CQzEttManage::DoFilteringForAllElements() {
  // The map is emptied before the checks, so an early return leaves it empty while the entities
  // keep their flags and transparency from before.
  m_mapFilter.RemoveAll();
  if (!m_SelectFilter.ListUpFiltersUsingCurFilterIndex()) {
    AfxMessageBox("Filter package not found!", MB_OK);
    return;
  }
  const LONG n = m_SelectFilter.GetSizeOfFilterList();
  if (n == 0) {
    AfxMessageBox("Filter not found!", MB_OK);
    return;
  }
  const std::vector<CQzEntityObj*> all = GetAllEtt();
  for (CQzEntityObj* e : all) {
    e->m_bFilterPass = FALSE;
    e->SetTrans(m_SelectFilter.m_dTransNoFiltered);
  }
  // Until a kind text has been met the kind is -1, which matches no entity. Kind 0 looks its
  // handles up directly; the other kinds test every entity against the value.
  LONG kind = -1;
  for (LONG i = 0; i < n; ++i) {
    const CString s = m_SelectFilter.GetStringFromFilterList(i);
    const LONG switched = qz::GetFilterKindOfListText(s);
    if (switched != -1) {
      kind = switched;
    } else if (kind == 0) {
      InsertEttPtrToFilterMapIfEttUIDFiltered(0, s);
    } else {
      for (CQzEntityObj* e : all) InsertEttPtrToFilterMapIfFiltered(kind, e, s);
    }
  }
  for (auto [key, value] : qz::Entries(m_mapFilter)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    e->m_bFilterPass = TRUE;
    e->SetTrans(1.0);
  }
}

void CQzEttManage::ApplyNoFilterToAllEntities() {
  for (CQzEntityObj* e : GetAllEtt()) {
    e->m_bFilterPass = TRUE;
    e->SetTrans(1.0);
  }
}

void CQzEttManage::InsertEttPtrToFilterMapIfEttUIDFiltered(LONG, CString values) {
  CStringArray fields;
  SplitFilterValues(fields, values);
  for (int i = 0; i < fields.GetSize(); ++i) {
    // Handles are written in decimal; atoi's value is taken as the handle's bits.
    const DWORD handle = static_cast<DWORD>(std::atoi(fields.GetAt(i)));
    if (CQzEntityObj* e = GetEtt(handle)) m_mapFilter.SetAt(qz::HandleKey(handle), e);
  }
}

void CQzEttManage::InsertEttPtrToFilterMapIfFiltered(LONG kind, CQzEntityObj* e, CString value) {
  if (e == nullptr) {
    AfxMessageBox("Error! pEle is NULL in CQzEttManage::InsertEttPtrToFilterMapIfFiltered()", MB_OK);
    return;
  }
  bool match = false;
  // Elevation applies to entities of any type, the kinds below to members only. "3.5,0.2" tests
  // elevation 3.5 with tolerance 0.2, and "3.5" alone uses 0.01.
  if (kind == 4) {
    CStringArray fields;
    SplitFilterValues(fields, value);
    if (fields.GetSize() == 0) {
      AfxMessageBox("There is no elevation specified!", MB_OK);
      return;
    }
    const double elevation = std::atof(fields.GetAt(0));
    const double tolerance = fields.GetSize() >= 2 ? std::atof(fields.GetAt(1)) : kDefaultElevationTolerance;
    match = e->IsElevationBetween(elevation, tolerance) != FALSE;
  } else if (kind >= 1 && kind <= 3 && e->is(ENT_ELEMENT) && e->IsKindOf(RUNTIME_CLASS(CQzEttElement))) {
    const auto* member = static_cast<const CQzEttElement*>(e);
    if (kind == 1) match = std::atol(value) == member->m_nShapeType;
    if (kind == 2) match = member->GetSectionName(0) == value;
    if (kind == 3) match = member->GetAttrMaterial() == value;
  }
  if (match) m_mapFilter.SetAt(qz::HandleKey(e->m_nHandle), e);
}
