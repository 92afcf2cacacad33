// CQzManage: the model document. It adds to the model container the
// component style data centre and style manager (owned here), the list of
// deleted handles a changed-model file brings, the document file and the
// entity factory that re-creates entities from it.
//
// The document file is one archive, always written as version 9; versions
// 0 to 9 are read. A record that cannot be read stops the load: records
// carry no length, so nothing after it can be found again. The document is
// then emptied and the archive's exception goes on to the caller, with the
// reason in GetLoadReport.
#pragma once

#include <vector>

#include "frame/manager/QzEttManage.h"
#include "platform/afx/PtrArray.h"
#include "platform/afx/String.h"

class CArchive;
class CQzEntityObj;

class CQzManage : public CQzEttManage {
 public:
  static constexpr int kDocumentVersion = 9;

  // openDB and loadFonts go to the container; readStyleFiles to the style
  // data centre.
  explicit CQzManage(int openDB = 1, int loadFonts = 1, int readStyleFiles = 1);
  ~CQzManage() override;
  CQzManage(const CQzManage&) = delete;
  // Copies the deleted-handle list only; the model is not copied.
  CQzManage& operator=(const CQzManage& other);

  // Storing writes the entities that pass the filter (0 all, 1 the
  // selection, 2 members and style components, 3 members and plates outside
  // components, 4 members and connection parts); loading replaces the model
  // and ignores the filter.
  void Serialize(CArchive& ar, LONG filter = 0);
  BOOL IsSaveEntityObj(LONG filter, CQzEntityObj* e) const;
  LONG GetCountPure(LONG filter) const;

  // The entity factory: an empty entity bound to this document, or null for
  // a class or kind it does not make. The name must match exactly (case
  // and blanks count) and the result carries the table's kind; the kind
  // form leaves the kind to the class's constructor.
  CQzEntityObj* CreateEntityObj(const CString& className);
  CQzEntityObj* CreateEntityObj(TYPE_ENTITY_OBJ kind);

  // After a load: empty when it went well without repairs; otherwise the
  // reason it stopped ("record 17 of 240: unknown entity class ...") and/or
  // the number of repairs made with the first of their texts, one a line.
  const CString& GetLoadReport() const { return m_sLoadReport; }

  // The changed-model file: the section table, the new entities, the
  // modified ones (new flag clear) and the handles of the undo history's
  // delete records. Loading replaces the model, fills m_arrDeletedHandle
  // and, like Serialize, empties the model and rethrows on a damaged file
  // with the reason in GetLoadReport.
  void SerializeChangedModel(CArchive& ar);
  // An existing file is replaced; one that cannot be created gets an error
  // box and nothing is written.
  void SaveChangedModel(CString path);
  // Reads the file into a temporary document (nothing for a file that does
  // not open), merges it with += and deletes the listed handles this model
  // holds (not forced, without undo record). A damaged file changes nothing
  // here; the archive's exception reaches the caller.
  void AppendChangedModel(CString path);
  // Deferred: ExportQzx, ImportQzx and the building operations, completed by issue 58.

  CPtrArray m_arrDeletedHandle;  // DWORD*, owned

 private:
  struct LoadState;
  void Store(CArchive& ar, LONG filter);
  void Load(CArchive& ar);
  void LoadBody(CArchive& ar, int version, LoadState& state);
  void AddRepairReport(CArchive& ar);
  void RebuildTextureSymbols();
  void RefileInFileOrder(const std::vector<CQzEntityObj*>& fileOrder);
  void FreeDeletedHandles();
  void StoreChangedModel(CArchive& ar);
  void LoadChangedModel(CArchive& ar);
  static void ShowCannotSave(const CString& path);

  CString m_sLoadReport;
};
