/*
 * Keeps named packs of filter strings, reads and writes them through an archive, and flattens the
 * chosen pack into one list of headings and strings. A pack holds one filter for each of the five
 * kinds, and the kind is the index into both the filters and the heading table. CQzSelectFilter
 * owns its packs through a list of plain pointers, so removal has to delete them explicitly.
 * Choosing a pack only stores its index; ListUpFiltersUsingCurFilterIndex must run afterwards to
 * rebuild the flat list.
 */
#include "frame/manager/QzSelectFilter.h"

#include <memory>

#include "platform/afx/Archive.h"
#include "platform/afx/WinApp.h"

namespace {

// Indexed by kind, so the order must match the kind numbers; GetFilterKindOfListText searches the
// same table for the way back.
const char* const kListText[qz::FILTER_KIND_COUNT] = {
    "QZ_FLTR_ETT_UID", "QZ_FLTR_ELEM_SHAPE", "QZ_FLTR_SECTION", "QZ_FLTR_MATERIAL", "QZ_FLTR_ELEVATION",
};

bool IsFilterKind(LONG kind) { return kind >= 0 && kind < qz::FILTER_KIND_COUNT; }

// The fewest bytes of the records: a string is at least its length byte; a
// filter without strings is its schema and count; a pack is its schema,
// flags, name and five such filters.
constexpr ULONGLONG kMinStringBytes = 1;
constexpr ULONGLONG kMinFilterBytes = 8;
// 4 + 4 bytes for schema and flags, 1 for the name and 5 × 8 for the filters make 49. This has to
// follow any change to the record written by CQzFilterPack::Serialize.
constexpr ULONGLONG kMinPackBytes = 8 + kMinStringBytes + qz::FILTER_KIND_COUNT * kMinFilterBytes;

}  // namespace

LPCTSTR qz::GetFilterListText(LONG kind) { return IsFilterKind(kind) ? kListText[kind] : nullptr; }

LONG qz::GetFilterKindOfListText(const CString& text) {
  for (LONG kind = 0; kind < FILTER_KIND_COUNT; ++kind) {
    if (text == kListText[kind]) return kind;
  }
  return -1;
}

// CQzFilter

void CQzFilter::SetKindOfFilter(LONG kind) { m_nKindOfFilter = IsFilterKind(kind) ? kind : -1; }

LONG CQzFilter::AddFilterString(CString s) {
  m_arrFilter.Add(s);
  return m_arrFilter.GetSize();
}

CString CQzFilter::GetFilterString(LONG i) const {
  return i >= 0 && i < m_arrFilter.GetSize() ? m_arrFilter.GetAt(i) : CString();
}

void CQzFilter::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    const int count = m_arrFilter.GetSize();
    ar << 0 << count;
    // An empty filter ends after its count, which is why the reader returns at a count of 0 before
    // asking for a kind.
    if (count != 0) ar << static_cast<int>(m_nKindOfFilter);
    for (int i = 0; i < count; ++i) ar << m_arrFilter.GetAt(i);
    return;
  }
  int schema = 0;
  int count = 0;
  ar >> schema >> count;
  if (count == 0) return;
  int kind = -1;
  ar >> kind;
  // Checked before the kind is stored or a string added, so a count that is refused leaves the
  // filter as it was.
  ar.CheckCount(count, kMinStringBytes);
  m_nKindOfFilter = kind;
  for (int i = 0; i < count; ++i) {
    CString s;
    ar >> s;
    m_arrFilter.Add(s);
  }
}

// CQzFilterPack

BOOL CQzFilterPack::ExistFilterFlag(LONG bits) const { return (bits & 0x1F) != 0 ? TRUE : FALSE; }

void CQzFilterPack::AddFilter(LONG kind, CString s) {
  if (!IsFilterKind(kind)) return;
  CQzFilter& filter = m_Filter[kind];
  if (filter.GetKindOfFilter() == -1) filter.SetKindOfFilter(kind);
  filter.AddFilterString(s);
}

void CQzFilterPack::RemoveFilterStrArr(LONG kind) {
  if (IsFilterKind(kind)) m_Filter[kind].GetFilterArray()->RemoveAll();
}

CString CQzFilterPack::GetFilterString(LONG kind, LONG i) const {
  return IsFilterKind(kind) ? m_Filter[kind].GetFilterString(i) : CString();
}

CQzFilter* CQzFilterPack::GetAFilter(LONG kind) { return IsFilterKind(kind) ? &m_Filter[kind] : nullptr; }

const CQzFilter* CQzFilterPack::GetAFilter(LONG kind) const {
  return IsFilterKind(kind) ? &m_Filter[kind] : nullptr;
}

void CQzFilterPack::SetNameOfFilter(CString name) { m_sNameOfFilter = name.IsEmpty() ? CString("Noname") : name; }

void CQzFilterPack::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << 0 << static_cast<int>(m_nFilterFlags) << m_sNameOfFilter;
  } else {
    int schema = 0;
    int flags = 0;
    ar >> schema >> flags >> m_sNameOfFilter;
    m_nFilterFlags = flags;
  }
  // The filters are stored without an index, even when empty; their position alone ties a record
  // to its kind, so the order must stay.
  for (CQzFilter& filter : m_Filter) filter.Serialize(ar);
}

// CQzSelectFilter

CQzFilterPack* CQzSelectFilter::CreateAFilterPack(LONG flags) {
  // The list owns the pack from here on; the returned pointer is good until the pack is removed.
  auto* pack = new CQzFilterPack(flags);
  AddAFilterPack(pack);
  return pack;
}

BOOL CQzSelectFilter::AddAFilterPack(CQzFilterPack* pack) {
  if (pack == nullptr) return FALSE;
  m_listFilterPack.AddTail(pack);
  return TRUE;
}

void CQzSelectFilter::RemoveAFilterPackByIndex(LONG i) {
  if (i < 0 || i >= m_listFilterPack.GetCount()) return;
  const POSITION pos = m_listFilterPack.FindIndex(i);
  // Deleted while the position still leads to it, since removing the list entry does not free the
  // pack.
  delete static_cast<CQzFilterPack*>(m_listFilterPack.GetAt(pos));
  m_listFilterPack.RemoveAt(pos);
}

// GetNext moves the position on before the pack is deleted; RemoveAll then drops the pointers left
// behind.
void CQzSelectFilter::RemoveAllFilterPacks() {
  for (POSITION pos = m_listFilterPack.GetHeadPosition(); pos != nullptr;)
    delete static_cast<CQzFilterPack*>(m_listFilterPack.GetNext(pos));
  m_listFilterPack.RemoveAll();
}

CQzFilterPack* CQzSelectFilter::FindAFilterPack(const CString& name) const {
  for (POSITION pos = m_listFilterPack.GetHeadPosition(); pos != nullptr;) {
    auto* pack = static_cast<CQzFilterPack*>(m_listFilterPack.GetNext(pos));
    if (pack->GetNameOfFilter() == name) return pack;
  }
  return nullptr;
}

CQzFilterPack* CQzSelectFilter::FindAFilterPack(LONG i) const {
  if (i < 0 || i >= m_listFilterPack.GetCount()) return nullptr;
  return static_cast<CQzFilterPack*>(m_listFilterPack.GetAt(m_listFilterPack.FindIndex(i)));
}

// There is no upper limit here; ListUpFiltersUsingCurFilterIndex turns down an index beyond the
// list.
void CQzSelectFilter::SetIndexOfCurSelectedFilterPack(int i) {
  if (i < 0) {
    AfxMessageBox("Index=-1", MB_OK);
    return;
  }
  m_nIndexOfCurSelectedFilterPack = static_cast<UINT>(i);
}

BOOL CQzSelectFilter::ListUpFiltersUsingCurFilterIndex() {
  if (m_nIndexOfCurSelectedFilterPack == 0) return FALSE;
  // An index beyond the list (or beyond LONG) names no pack.
  if (m_nIndexOfCurSelectedFilterPack > static_cast<UINT>(m_listFilterPack.GetCount())) return FALSE;
  // The index counts from 1 and the list from 0: with three packs, index 3 reads position 2, and
  // index 4 has already returned FALSE.
  const CQzFilterPack* pack = FindAFilterPack(static_cast<LONG>(m_nIndexOfCurSelectedFilterPack) - 1);
  if (pack == nullptr) return FALSE;
  // Emptied only once the pack is known, so the FALSE returns above keep the former list.
  m_arrFilterList.RemoveAll();
  for (LONG kind = 0; kind < qz::FILTER_KIND_COUNT; ++kind) {
    const CQzFilter* filter = pack->GetAFilter(kind);
    // A kind without strings gets no heading. A pack with just two section names yields three
    // entries: QZ_FLTR_SECTION and the two names.
    if (filter->GetSizeOfFilterArray() == 0) continue;
    m_arrFilterList.Add(qz::GetFilterListText(kind));
    for (LONG i = 0; i < filter->GetSizeOfFilterArray(); ++i) m_arrFilterList.Add(filter->GetFilterString(i));
  }
  return TRUE;
}

CString CQzSelectFilter::GetStringFromFilterList(LONG i) const {
  return i >= 0 && i < m_arrFilterList.GetSize() ? m_arrFilterList.GetAt(i) : CString();
}

// The current index, the opacity and the flat list are not part of the record.
void CQzSelectFilter::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << 0 << m_listFilterPack.GetCount();
    for (POSITION pos = m_listFilterPack.GetHeadPosition(); pos != nullptr;)
      static_cast<CQzFilterPack*>(m_listFilterPack.GetNext(pos))->Serialize(ar);
    return;
  }
  int schema = 0;
  int count = 0;
  ar >> schema >> count;
  ar.CheckCount(count, kMinPackBytes);
  for (int i = 0; i < count; ++i) {
    // Listed only once its record has been read whole.
    auto pack = std::make_unique<CQzFilterPack>(0);
    // If this throws, the unique_ptr frees the unfinished pack, while packs read before it stay in
    // the list.
    pack->Serialize(ar);
    AddAFilterPack(pack.release());
  }
}
