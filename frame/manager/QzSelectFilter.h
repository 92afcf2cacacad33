// The model's selection filters: CQzFilter holds the strings of one filter
// kind, CQzFilterPack a named pack of the five kinds, CQzSelectFilter the
// model's list of packs, the current pack and the flat list of the current
// pack's strings. The model applies the current pack (DoFilteringForAllElements).
//
// Filter kinds: 0 entity handles, 1 member classification, 2 section name,
// 3 material, 4 elevation; -1 is "no kind yet". In the flat list each kind
// is introduced by its list text (GetFilterListText).
#pragma once

#include "platform/afx/ObList.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"
#include "platform/afx/StringArray.h"
#include "platform/win/WinTypes.h"

class CArchive;

namespace qz {

constexpr LONG FILTER_KIND_COUNT = 5;
// The list text of a kind 0 to 4; null for any other value.
LPCTSTR GetFilterListText(LONG kind);
// The kind whose list text equals text exactly; -1 for none.
LONG GetFilterKindOfListText(const CString& text);

}  // namespace qz

class CQzFilter : public CObject {
 public:
  CQzFilter() = default;
  ~CQzFilter() override = default;

  // 0 to 4 is stored; anything else stores -1.
  void SetKindOfFilter(LONG kind);
  LONG GetKindOfFilter() const { return m_nKindOfFilter; }
  // The new number of strings.
  LONG AddFilterString(CString s);
  CStringArray* GetFilterArray() { return &m_arrFilter; }
  // Empty outside 0 .. count - 1.
  CString GetFilterString(LONG i) const;
  LONG GetSizeOfFilterArray() const { return m_arrFilter.GetSize(); }
  // Schema 0, the count, the kind only when the count is not 0, the
  // strings. Reading appends the strings and leaves the kind for a count of 0.
  void Serialize(CArchive& ar) override;

  LONG m_nKindOfFilter = -1;
  CStringArray m_arrFilter;
};

class CQzFilterPack : public CObject {
 public:
  CQzFilterPack() = default;
  explicit CQzFilterPack(LONG flags) : m_nFilterFlags(flags) {}
  ~CQzFilterPack() override = default;

  void AddFilterFlag(LONG bits) { m_nFilterFlags |= bits; }
  void SetFilterFlags(LONG flags) { m_nFilterFlags = flags; }
  LONG GetFilterFlags() const { return m_nFilterFlags; }
  // Whether bits has one of the five kind bits set; the pack's own flags
  // are not looked at.
  BOOL ExistFilterFlag(LONG bits) const;
  // Appends s to filter number kind (0 to 4), which takes that kind while it
  // has none; another kind changes nothing.
  void AddFilter(LONG kind, CString s);
  // Empties the strings of that filter; its kind stays.
  void RemoveFilterStrArr(LONG kind);
  // Empty for a kind or i out of range.
  CString GetFilterString(LONG kind, LONG i) const;
  // Null for a kind outside 0 to 4.
  CQzFilter* GetAFilter(LONG kind);
  const CQzFilter* GetAFilter(LONG kind) const;
  // An empty name stores "Noname".
  void SetNameOfFilter(CString name);
  CString GetNameOfFilter() const { return m_sNameOfFilter; }
  // Schema 0, the flags, the name, the five filters.
  void Serialize(CArchive& ar) override;

  LONG m_nFilterFlags = 0;
  CString m_sNameOfFilter = "Noname";
  CQzFilter m_Filter[qz::FILTER_KIND_COUNT];
};

class CQzSelectFilter : public CObject {
 public:
  CQzSelectFilter() = default;
  ~CQzSelectFilter() override { RemoveAllFilterPacks(); }
  CQzSelectFilter(const CQzSelectFilter&) = delete;
  CQzSelectFilter& operator=(const CQzSelectFilter&) = delete;

  // A new pack with those flags at the end of the list.
  CQzFilterPack* CreateAFilterPack(LONG flags);
  // Frees the pack at that list position; nothing outside the list.
  void RemoveAFilterPackByIndex(LONG i);
  void RemoveAllFilterPacks();
  // The first pack of that name (exact bytes), else null.
  CQzFilterPack* FindAFilterPack(const CString& name) const;
  // The pack at that list position, null outside the list.
  CQzFilterPack* FindAFilterPack(LONG i) const;
  LONG GetCountOfFilterPack() const { return m_listFilterPack.GetCount(); }
  // A negative index shows "Index=-1" and changes nothing; 0 means no pack,
  // n the pack at list position n - 1.
  void SetIndexOfCurSelectedFilterPack(int i);
  UINT GetIndexOfCurSelectedFilterPack() const { return m_nIndexOfCurSelectedFilterPack; }
  // Rebuilds the flat list from the current pack: for each kind with
  // strings, its list text and then its strings. FALSE without a current
  // pack (the list is then left as it was).
  BOOL ListUpFiltersUsingCurFilterIndex();
  LONG GetSizeOfFilterList() const { return m_arrFilterList.GetSize(); }
  // Empty outside the list.
  CString GetStringFromFilterList(LONG i) const;
  // Schema 0, the pack count, the packs. Reading appends each stored pack
  // as a new one; a damaged pack record throws and adds no pack.
  void Serialize(CArchive& ar) override;

  CObList m_listFilterPack{10};  // CQzFilterPack*, owned
  UINT m_nIndexOfCurSelectedFilterPack = 0;
  double m_dTransNoFiltered = 1.0;  // opacity of the entities a filtering fails
  CStringArray m_arrFilterList;

 private:
  BOOL AddAFilterPack(CQzFilterPack* pack);
};
