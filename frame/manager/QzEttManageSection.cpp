// The model's section list: adding, finding and deleting records, sharing
// another model's records, and the scoped name index.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "frame/manager/QzEttManage.h"
#include "frame/manager/SectionNameScope.h"
#include "frame/member/QzSection.h"

namespace {

// Keeps a model's ordered list of section records and finds a record's place by its name. The list
// may mix the model's own records with ones shared from another model, and m_setSectionBorrowed
// tells them apart, which decides what may be deleted here. Own records displaced by
// SetSectionToManage wait in m_arrSectionLetGo until FreeSections. While a SectionNameScope is
// open, name lookups use a hash index in place of a scan; AddSection extends that index, and the
// other changes to the list end with SectionListChanged.
CQzSection* SectionAt(const CObArray& list, int i) { return static_cast<CQzSection*>(list.GetAt(i)); }

std::string Key(const CString& name) {
  return std::string(static_cast<LPCTSTR>(name), static_cast<size_t>(name.GetLength()));
}

}  // namespace

qz::SectionNameScope::SectionNameScope(CQzEttManage& model) : m_model(model) {
  // Scopes may nest: the first creates the index and the last to end drops it. It starts out empty
  // and marked stale, so the first lookup fills it.
  if (m_model.m_nSectionNameScopes++ == 0) {
    m_model.m_pSectionNameIndex = std::make_unique<std::unordered_map<std::string, LONG>>();
    m_model.m_bSectionNameIndexStale = true;
  }
}

qz::SectionNameScope::~SectionNameScope() {
  if (--m_model.m_nSectionNameScopes == 0) m_model.m_pSectionNameIndex.reset();
}

CQzSection* CQzEttManage::AddSection(CQzSection* section) {
  if (section == nullptr) return nullptr;
  m_setSectionBorrowed.erase(section);  // given to the list: now its own
  m_arrSection.Add(section);
  // A stale index needs no entry here, since the next lookup rebuilds it from the list, this
  // record included.
  if (m_pSectionNameIndex != nullptr && !m_bSectionNameIndexStale) {
    const CString name = section->GetName(0);
    // The record has already been added, so its place is the size less one. If the name is already
    // there, emplace changes nothing and the earlier record keeps it.
    if (!name.IsEmpty()) m_pSectionNameIndex->emplace(Key(name), m_arrSection.GetSize() - 1);
  }
  return section;
}

CQzSection* CQzEttManage::AddSection(const CString& name) {
  CQzSection* section = new CQzSection;
  // The name has to be set before the record joins the list, because AddSection reads it for the
  // index.
  section->SetName(0, name);
  return AddSection(section);
}

CQzSection* CQzEttManage::AddSection(const CString& name, int type, double d1, double d2, double d3, double d4) {
  CString given = name;
  // With 4 records in the list, an empty name becomes NoName_5.
  if (given.IsEmpty()) given.Format("NoName_%d", m_arrSection.GetSize() + 1);
  CQzSection* section = AddSection(given);
  section->SetSectionType(type);
  section->JW2 = d1;
  section->JW1 = d2;
  section->JW3 = d3;
  section->JW4 = d4;
  return section;
}

BOOL CQzEttManage::IsDuplicateSection(const CString& name) const {
  for (int i = 0; i < m_arrSection.GetSize(); ++i) {
    const CString listed = SectionAt(m_arrSection, i)->GetName(0);
    // Case is ignored here but not in GetIndexBySectionName: with "H200" listed, "h200" counts as
    // a duplicate, yet a lookup of "h200" does not find that record.
    if (!listed.IsEmpty() && listed.CompareNoCase(name) == 0) return TRUE;
  }
  return FALSE;
}

int CQzEttManage::DeleteSection(int index) {
  if (index < 0 || index >= m_arrSection.GetSize()) return 0;
  CQzSection* section = SectionAt(m_arrSection, index);
  // One call does two jobs: it removes the borrowed mark and, by returning 0, shows that the
  // record was the model's own and has to be deleted.
  if (m_setSectionBorrowed.erase(section) == 0) delete section;
  m_arrSection.RemoveAt(index);
  SectionListChanged();
  return 1;
}

void CQzEttManage::SetSectionToManage(CQzEttManage* other) {
  // Given the model itself, the code below would empty the list before copying from it.
  if (other == nullptr || other == this) return;
  for (int i = 0; i < m_arrSection.GetSize(); ++i) {
    CQzSection* section = SectionAt(m_arrSection, i);
    // Own records are set aside rather than deleted, so pointers to them held elsewhere stay good
    // until FreeSections.
    if (m_setSectionBorrowed.erase(section) == 0) m_arrSectionLetGo.push_back(section);
  }
  m_arrSection.RemoveAll();
  for (int i = 0; i < other->m_arrSection.GetSize(); ++i) {
    CQzSection* section = SectionAt(other->m_arrSection, i);
    m_arrSection.Add(section);
    m_setSectionBorrowed.insert(section);
  }
  SectionListChanged();
}

void CQzEttManage::AppendSectionToManage(CQzEttManage* other) {
  if (other == nullptr || other == this) return;
  std::unordered_set<const CQzSection*> listed;
  for (int i = 0; i < m_arrSection.GetSize(); ++i) listed.insert(SectionAt(m_arrSection, i));
  for (int i = 0; i < other->m_arrSection.GetSize(); ++i) {
    CQzSection* section = SectionAt(other->m_arrSection, i);
    // Records are told apart by pointer, not by name, so two different records with equal names
    // can both be listed. A record that occurs twice in the other list is added once.
    if (!listed.insert(section).second) continue;
    m_arrSection.Add(section);
    m_setSectionBorrowed.insert(section);
  }
  SectionListChanged();
}

void CQzEttManage::FreeSections() {
  for (int i = 0; i < m_arrSection.GetSize(); ++i) {
    CQzSection* section = SectionAt(m_arrSection, i);
    // The borrowed set must stay filled until this loop ends, or shared records would be deleted
    // too.
    if (m_setSectionBorrowed.count(section) == 0) delete section;
  }
  m_arrSection.RemoveAll();
  m_setSectionBorrowed.clear();
  for (CQzSection* section : m_arrSectionLetGo) delete section;
  m_arrSectionLetGo.clear();
  SectionListChanged();
}

LONG CQzEttManage::GetIndexBySectionName(const CString& name) const {
  if (name.IsEmpty()) return -1;
  if (m_pSectionNameIndex != nullptr) {
    // Rebuilding waits for a lookup, so a run of list changes costs one rebuild instead of one for
    // each change.
    if (m_bSectionNameIndexStale) {
      m_pSectionNameIndex->clear();
      for (int i = 0; i < m_arrSection.GetSize(); ++i) {
        const CString listed = SectionAt(m_arrSection, i)->GetName(0);
        if (!listed.IsEmpty()) m_pSectionNameIndex->emplace(Key(listed), i);  // the first of equal names stays
      }
      m_bSectionNameIndexStale = false;
    }
    const auto found = m_pSectionNameIndex->find(Key(name));
    return found != m_pSectionNameIndex->end() ? found->second : -1;
  }
  // With no scope open, the scan also answers with the first of equal names, so both ways agree.
  for (int i = 0; i < m_arrSection.GetSize(); ++i) {
    if (SectionAt(m_arrSection, i)->GetName(0) == name) return i;
  }
  return -1;
}

LONG CQzEttManage::GetIndexSection(const CQzSection* section) const {
  // Goes by name, not by pointer: a record that shares its name with an earlier one gets the
  // earlier one's index, and an unnamed record gets -1.
  return section != nullptr ? GetIndexBySectionName(section->GetName(0)) : -1;
}

CQzSection* CQzEttManage::GetSectionBySectionName(const CString& name, int) const {
  const LONG index = GetIndexBySectionName(name);
  return index >= 0 ? SectionAt(m_arrSection, index) : nullptr;
}
