// IDgnFile: a version 7 3D design file, either new (filled with elements,
// then saved) or opened for reading (its elements enumerated in file order).
// IEnumRecords: the enumerator of an opened file's elements.
//
// A version 7 file has one design model: elements created for any model
// number go into it, and every model number reads it and reports its unit
// factor. A new file has its own control block (no seed file): master unit
// "m", sub-unit "mm", 1000 sub-units per master unit, 10 positional units per
// sub-unit (a factor of 10000), global origin 0.
//
// Opening validates the whole element structure first, so a damaged file
// does not open and enumeration never fails half-way.
#pragma once

#include <memory>
#include <vector>

#include "platform/afx/String.h"
#include "platform/dgn/DgnElement.h"
#include "platform/win/WinTypes.h"

namespace qz {
class DgnReader;
}

namespace dgn {

class IEnumRecords {
 public:
  IEnumRecords() = default;

  void Reset() { m_nNext = 0; }
  // The next element in file order, components right after their header,
  // elements of every type (the control block and other types that carry no
  // values here included); null after the last. Deleted elements are left out.
  IElement* Next();

 private:
  friend class IDgnFile;
  explicit IEnumRecords(const std::vector<std::unique_ptr<IElement>>* elements) : m_pElements(elements) {}

  const std::vector<std::unique_ptr<IElement>>* m_pElements = nullptr;
  size_t m_nNext = 0;
};

class IDgnFile {
 public:
  IDgnFile();  // a new, empty file with the defaults above
  ~IDgnFile();
  IDgnFile(const IDgnFile&) = delete;
  IDgnFile& operator=(const IDgnFile&) = delete;

  // Reads and validates the file at path (system form). Null, with the reason
  // in pError when given, for a file that cannot be read, is not a 3D design
  // file or is damaged anywhere.
  static std::unique_ptr<IDgnFile> Open(LPCTSTR path, CString* pError = nullptr);
  // Writes the control block, every completed element without a parent in
  // the order the elements were created (each with its components) and the
  // end marker. FALSE, with the reason in pError when given and no file
  // written, when an element cannot be encoded or the file cannot be written.
  BOOL Save(LPCTSTR path, CString* pError = nullptr) const;
  BOOL IsOpenedForReading() const { return m_bRead ? TRUE : FALSE; }

  // Positional units per master unit (model number ignored: one model).
  double GetUnitFactor(UINT model = 0) const;
  CString GetMasterUnitName() const { return m_strMasterUnit; }
  CString GetSubUnitName() const { return m_strSubUnit; }
  LONG GetSubUnitsPerMasterUnit() const { return m_nSubPerMaster; }
  LONG GetPositionalUnitsPerSubUnit() const { return m_nUorPerSub; }
  // Names of at most two characters, counts from 1. Only before the first
  // element is created, as the elements hold positional values.
  void SetUnits(LPCTSTR masterUnit, LPCTSTR subUnit, LONG subPerMaster, LONG uorPerSub);
  // In positional units; only before the first element is created.
  DPoint3 GetGlobalOrigin() const { return m_origin; }
  void SetGlobalOrigin(const DPoint3& origin);
  // The properties word that every element created for the file starts
  // with (0 unless set).
  WORD GetElementFlag() const { return m_wElementFlag; }
  void SetElementFlag(WORD flag);

  // A new element of the type (3, 4, 6, 12, 14, 15, 16, 19, 21, 24 or 28) for the
  // model number; other types, and an opened file, throw CDgnException.
  IElement* CreateElement(UINT type, UINT model);

  // The elements of the design model (model number ignored: one model); an
  // empty enumeration for a new file.
  IEnumRecords GetRecords(UINT model = 0) const;

 private:
  friend class IElement;
  friend class qz::DgnReader;
  void CheckNew() const;
  void CheckNoElements() const;

  bool m_bRead = false;
  CString m_strMasterUnit;
  CString m_strSubUnit;
  LONG m_nSubPerMaster;
  LONG m_nUorPerSub;
  DPoint3 m_origin;
  WORD m_wElementFlag = 0;
  // Every element, in creation order (new file) or file order (opened file).
  std::vector<std::unique_ptr<IElement>> m_elements;
};

}  // namespace dgn
