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
class CQzEttCompFoundation;
class CQzEttCompManhole;
class CQzEttCompPipe;
class CQzEttCompPlatForm;
class CQzEttDimension;
class CQzEttElement;
class CQzEttSolid;
class CVectorArray;
class TopoDS_Shape;

class CQzManage : public CQzEttManage {
 public:
  static constexpr int kDocumentVersion = 9;
  // The buffer of the archives through which the system's own callers save
  // and load documents: a larger one takes fewer file calls and gives the
  // same bytes.
  static constexpr int kArchiveBufferSize = 64 * 1024;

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
  // reason it stopped ("record 17 of 240: unknown entity class ..."), a
  // section database path refused, and/or the number of repairs made with
  // the first of their texts, one a line.
  const CString& GetLoadReport() const { return m_sLoadReport; }

  // The changed-model file: the section table, the new entities, the
  // modified ones (new flag clear) and the handles of the undo history's
  // delete records. Loading replaces the model, fills m_arrDeletedHandle
  // and, like Serialize, empties the model and rethrows on a damaged file
  // with the reason in GetLoadReport.
  void SerializeChangedModel(CArchive& ar);
  // An existing file is replaced once the new one is whole; a file that
  // cannot be created or written gets an error box and the old one stays.
  void SaveChangedModel(CString path);
  // Reads the file into a temporary document (nothing for a file that does
  // not open), merges it with += and deletes the listed handles this model
  // holds (not forced, without undo record). A damaged file changes nothing
  // here; the archive's exception reaches the caller.
  void AppendChangedModel(CString path);
  // The .qzx file is this document written with filter 0. An empty path
  // asks for one in a save dialog; Cancel ends the operation. A file that
  // cannot be created or written gets an error box and the old one stays.
  void ExportQzx(CString path);
  // Adds a .qzx file's entities as new ones (an empty path asks in an open
  // dialog). treePath: each path becomes the file name (after the last
  // backslash) + "/" + its old path; displayOptions: this model takes the
  // file's display options, an empty model's when the file does not open.
  void ImportQzx(CString path, int treePath, int displayOptions);

  // Building operations: each makes one entity, adds it to the model and
  // returns it (the model owns it). The attribute goes to m_nAttr1.
  // A member on new nodes at start and end (undo: two node creates and the
  // member's), on the section at sectionIndex (the last for a negative one),
  // its beta angle from the orientation's direction in plan; null, with
  // nothing made, when the section table has no such section.
  CQzEttElement* AddBeam(LONG index, LONG attribute, CVector start, CVector end, CDPoint orientation,
                         LONG sectionIndex, CString treePath);
  // A round bar from start to end, orange; null, with nothing added, for
  // equal ends or a diameter of 0 or less.
  CQzEttSolid* AddCircleBeamBySolid(LONG index, LONG attribute, CVector start, CVector end, double diameter,
                                    CString treePath);
  // The same clipped to the outline extruded by the vector; also null when
  // nothing of the bar lies inside.
  CQzEttSolid* AddCircleBeamBySolidInRect(LONG index, LONG attribute, CVector start, CVector end, double diameter,
                                          CVectorArray& outline, CVector extrusion, CString treePath);
  // position is the dimension's offset direction and value its offset.
  CQzEttDimension* AddDimension(CVector start, CVector end, CVector position, double value, CString treePath,
                                CVector drawColour, CVector textColour);
  // A foundation of this document with its default parameters, named
  // "Footing Component", added with a create record and drawn in every
  // view; not composed.
  CQzEttCompFoundation* AddFooting();
  // A new uncomposed pipe or manhole of this model, named "Pipe Component"
  // or "Manhole Component", added with a create record; the name given to
  // the manhole is its size key.
  CQzEttCompPipe* AddPipe();
  CQzEttCompManhole* AddManhole();
  CQzEttCompManhole* AddManhole(CString name);
  // Deferred: the body of AddPlatForm (named "PlatForm Component", added with AddEtt (1, 1); the platform's old outline points are deleted before the copies go in), completed by issue 94.
  CQzEttCompPlatForm* AddPlatForm(CVectorArray& outline, double plateThickness, int platformParameter);

  CPtrArray m_arrDeletedHandle;  // DWORD*, owned

 private:
  struct LoadState;
  void Store(CArchive& ar, LONG filter);
  void Load(CArchive& ar);
  void LoadBody(CArchive& ar, int version, LoadState& state);
  void AddRepairReport(CArchive& ar);
  void AddReportLine(const CString& line);
  void RebuildTextureSymbols();
  void RefileInFileOrder(const std::vector<CQzEntityObj*>& fileOrder);
  void FreeDeletedHandles();
  void StoreChangedModel(CArchive& ar);
  void LoadChangedModel(CArchive& ar);
  static void ShowCannotSave(const CString& path);
  // The dialog's path for an empty one; FALSE when cancelled.
  BOOL AskQzxPath(BOOL open, CString& path);
  CQzEttSolid* AddRoundBar(LONG index, LONG attribute, const TopoDS_Shape& shape, const CString& treePath);

  CString m_sLoadReport;
};
