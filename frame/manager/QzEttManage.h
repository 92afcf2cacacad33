// CQzEttManage: the model container. It owns every entity of a model from
// the moment it is added until it is deleted or the model is emptied, and
// files each one twice: by handle in the handle map, and by per-kind index
// in the kind map of its kind code. Around that registry it keeps what
// belongs to one model: sections, model tree, selection and highlight sets,
// the four view records, drawing options, undo history, member-kind
// colours, mark tables, blocks, weld catalogue, section catalogue
// connection and the settings the model document stores.
//
// The maps keep MFC's iteration order, which is the model's entity order
// everywhere (document, walks, blocks). For models of 10^5 entities and more
// every look-up, add and delete costs about the same as in a small model:
// the maps have a look-up index beside their buckets, each block an index
// beside its list, and the largest index of each kind comes from a heap of
// the indexes in the model instead of a walk of all entities.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frame/entity/QzDrawingOption.h"
#include "frame/entity/QzEntityObjTreeItem.h"
#include "frame/entity/SelectMapPtrToPtr.h"
#include "frame/entity/TypeEntityObj.h"
#include "frame/manager/3DViewOption.h"
#include "frame/manager/AtomicPoint.h"
#include "frame/manager/PickJournal.h"
#include "frame/manager/QzSelectFilter.h"
#include "geometry/DPoint.h"
#include "geometry/Vector.h"
#include "ground/QzMeshScene.h"
#include "platform/afx/Map.h"
#include "platform/afx/MapPtrToPtr.h"
#include "platform/afx/MapStringToPtr.h"
#include "platform/afx/MapStringToString.h"
#include "platform/afx/ObArray.h"
#include "platform/afx/Point.h"
#include "platform/afx/Position.h"
#include "platform/afx/PtrArray.h"
#include "platform/afx/PtrList.h"
#include "platform/afx/String.h"
#include "platform/afx/StringArray.h"
#include "platform/afx/TypedPtrArray.h"
#include "platform/win/WinConst.h"
#include "platform/win/WinTypes.h"

class CBaseWeldCtl;
class CByteArray;
class CDPointArray;
class CLongArray;
class CQDB;
class CQzBlockManager;
class CQzEntityObj;
class CQzEttCompConnect;
class CQzEttElement;
class CQzEttGridInfo;
class CQzEttJoint;
class CQzEttLinkNode;
class CQzEttOsnapNode;
class CQzEttPlate;
class CQzEttSolid;
class CQzEttText;
class CQzEttTin;
class CQzHistory;
class CQzMap;
class CQzObShp;
class CQzOptimizing;
class CQzSection;
class CStaddData;
class CTreeCtrl;
class CVrkDataCenter;
class CVrkManager;
class CVectorArray;
namespace dgn {
class IDgnFile;
class ISolid;
}  // namespace dgn
namespace qz {
class ConnectionIndex;
class JointIndex;
class MemberEndIndex;
class OptimizingQueryIndex;
class SectionNameScope;
class SnapPointStore;
struct SnapPoints;
}
namespace qztest {
struct ChainWalk;
}

// Taken by the drawing export.
class CQzEttRebar;
class OdDbBlockTableRecord;
class OdDbPolyFaceMesh;

// Taken by the outline and shape operations.
class CQzEttEdgeArray;
class CQzEttFace;
class CQzEttShell;
class TopoDS_Shape;

// Sent synchronously to the application's main window by DeleteEtt while the
// entity is still in the model: wParam the entity, lParam 0.
#define WM_ENTITY_DELETING (WM_USER + 100)
// Sent synchronously to the application's main window when an imported
// member's profile is not in the section list: wParam the report text
// (LPCTSTR), lParam 0.
#define WM_SECTION_NOT_IN_CATALOGUE (WM_USER + 2)

class CQzEttManage {
 public:
  typedef QZ_3DVIEW_OPTION _3DVIEW_OPTION_;

  // One auxiliary record that the model document stores with the views.
  struct VIEW_INFO {
    CString m_sName;
    int m_nValue1 = 0;
    int m_nValue2 = 0;
    double m_dValue1 = 0.0;
    double m_dValue2 = 0.0;
    double m_dValue3 = 0.0;
    int m_nValue3 = 0;
    int m_nValue4 = 0;
    int m_nValue5 = 0;
    int m_nValue6 = 0;
    int m_nValue7 = 0;
  };

  // Identifier maps kept for SACS round trips.
  struct SACS_MAPS {
    CMap<CString, LPCTSTR, int, int> m_mapJointLabelToIndex;
    CMap<int, int, CString, LPCTSTR> m_mapJointIndexToLabel;
    CMap<int, int, CString, LPCTSTR> m_mapMemberIndexToGroup;
    CMap<CString, LPCTSTR, int, int> m_mapGroupToSectionNo;
    CMapStringToString m_mapGroupToSectionName;
    CMap<CString, LPCTSTR, int, int> m_mapSectionNameToNo;
  };

  static constexpr int VIEW_COUNT = 4;
  static constexpr int MEMBER_COLOR_COUNT = 7;
  static constexpr int SETTINGS12_COUNT = 16;
  static constexpr DWORD FIRST_HANDLE_COUNTER = 0x11110000u;

  // openDB: open the section catalogue "DEFAULT.SECQDB" (DefaultOpenDB);
  // loadFonts: load the shape fonts "Romans.shx" and "Ghs.shx".
  explicit CQzEttManage(int openDB = 1, int loadFonts = 1);
  // Empties the model and frees everything it owns.
  virtual ~CQzEttManage();
  CQzEttManage(const CQzEttManage&) = delete;
  CQzEttManage& operator=(const CQzEttManage&) = delete;

  // Construction and settings.
  void SetMessageWindowHandle(HWND hWnd) { m_hMessageWnd = hWnd; }
  HWND GetMessageWindowHandle() const { return m_hMessageWnd; }
  // The model's splice spacings in metres (8.0 in a new model).
  double GetBeamSpliceSpacing() const { return m_dSetting6; }
  double GetColumnSpliceSpacing() const { return m_dSetting7; }
  LONG GetCountAllEtt() const { return m_mapEtt.GetCount(); }
  void SetOption(int value, LONG index) { m_DrawOption.SetOption(value, index); }
  int IsOption(LONG index) const { return m_DrawOption.IsOption(index); }
  // Entities draw at once instead of compiling display lists: the one
  // immediate-drawing switch, drawing option 20, which the view also sets
  // while it refreshes and waits. No second flag stands for it.
  BOOL IsDrawDirect() const { return IsOption(qz::OPTION_IMMEDIATE_DRAWING) != 0 ? TRUE : FALSE; }
  void Toggle(LONG index) { m_DrawOption.Toggle(index); }
  // Model settings read by meaning (the slots are fixed once for all readers).
  // The plates' two lighting switches: both on, shaded plates are lit.
  BOOL IsPlateLighting1() const { return m_nSettings12[2] != 0 ? TRUE : FALSE; }
  BOOL IsPlateLighting2() const { return m_nSettings12[3] != 0 ? TRUE : FALSE; }
  // Texture coordinates on a plate's top face, and on its side quads.
  BOOL IsFaceTexture() const { return m_nSettings12[4] != 0 ? TRUE : FALSE; }
  BOOL IsQuadTexture() const { return m_nSettings12[5] != 0 ? TRUE : FALSE; }
  // Plates built from pieces get their bolt holes.
  BOOL IsMakeBoltHole() const { return m_nPlateSetting != 0 ? TRUE : FALSE; }
  // The members' drawing: cut markers at the member ends, the fire-proofing
  // body and outline, and members drawn one section height short at each end.
  BOOL IsCutbackDisplay() const { return m_nSettings12[0] != 0 ? TRUE : FALSE; }
  BOOL IsFireProofingDisplay() const { return m_nSettings12[1] != 0 ? TRUE : FALSE; }
  BOOL IsShortenedEnds() const { return m_nMemberDrawStyle != 0 ? TRUE : FALSE; }
  // The plan rotation angle in degrees (0 in a new model): the outlines of
  // vertical members are turned about z by it.
  double GetPlanRotationAngle() const { return m_dSetting8; }
  void OptionPush() { m_DrawOption.Push(); }
  void OptionPop() { m_DrawOption.Pop(); }
  CVector GetColorCulumn() const { return m_vColorMember[0]; }
  CVector GetColorPost() const { return m_vColorMember[1]; }
  CVector GetColorGirder() const { return m_vColorMember[2]; }
  CVector GetColorBeam() const { return m_vColorMember[3]; }
  CVector GetColorHBracing() const { return m_vColorMember[4]; }
  CVector GetColorVBracing() const { return m_vColorMember[5]; }
  CVector GetColorCantilever() const { return m_vColorMember[6]; }
  // Each stores the colour and hands it to SetColorAllElement for the members
  // of its classification.
  void SetColorCulumn(CVector color);
  void SetColorPost(CVector color);
  void SetColorGirder(CVector color);
  void SetColorBeam(CVector color);
  void SetColorHBracing(CVector color);
  void SetColorVBracing(CVector color);
  void SetColorCantilever(CVector color);
  // Refills the mark map (12 connection kinds) and appends the 28 take-off
  // names to the take-off list.
  void SetDefaultMarkForBM();
  CVrkDataCenter* GetVrkDataCenter() const { return m_pVrkDataCenter; }
  // The draw type every reinforcing bar gets when it is added, and the one
  // bundles draw all their bars in (0 none, 1 lines, 2 cylinders, 3 solids).
  LONG GetRebarDrawType() const { return m_nSettings12[14]; }
  // Removes every later copy of a text (exact bytes), keeping the first and the order.
  static void RemoveSameString(CStringArray& strings);

  // Registry.
  // The next handle above the counter (never 0); with check set, the first
  // such value that no entity of the model has. It stays in the counter.
  DWORD CreateEttUniqHandle(int check);
  // Files e into the model: shade, model tree, handle, GUID, handle map,
  // per-kind index and kind map, owner and new flag, default block name,
  // block; a "create" undo record with recordHistory; with attachHole an
  // entity that names a host of the model becomes that host's hole again.
  // A reinforcing bar takes the model's rebar draw type (GetRebarDrawType)
  // as its own, so a bar read from a file loses its stored one.
  void AddEtt(CQzEntityObj* e, int recordHistory, int attachHole);
  // While set, AddEtt leaves the model tree and the blocks alone: a caller
  // that adds a whole model at once (the document reading a file) builds
  // both afterwards, once.
  void SetFilingOnly(bool on) { m_bFilingOnly = on; }
  // e's own index when it is free in e's kind, else the next free one above
  // it; from the kind's largest index plus one (1 for the first) when e's
  // index is negative.
  LONG GetIndexNotDuplicated(CQzEntityObj* e) const;
  // Puts e in the place of the entity that has e's handle, which is freed
  // (unless it is e itself). No GUID, block attachment or undo record.
  void ReplaceEtt(CQzEntityObj* e);
  // Null for 0 or an unknown handle.
  CQzEntityObj* GetEtt(DWORD handle) const;
  int IsValid(const CQzEntityObj* e) const;
  // Null for a kind outside 0 to 85 or an unknown index.
  CQzEntityObj* GetObjectByIndex(LONG kind, LONG index) const;
  // 0 for a kind outside 0 to 85.
  LONG GetCount(TYPE_ENTITY_OBJ kind) const;
  // The largest index among the entities of the kind; -1 when there is none
  // (and for a kind outside 0 to 85).
  LONG GetMaxIndex(TYPE_ENTITY_OBJ kind) const;
  // Takes e out of the maps, the selection, the highlight and filter sets,
  // the blocks and the model tree without freeing it. Null does nothing.
  void DisconnectEtt(CQzEntityObj* e);
  // The reverse of DisconnectEtt, for taking a disconnection back: the
  // mark cleared, e filed again by handle (a new one when another entity has
  // taken it) and in its kind under its own index (the next free one when
  // that is taken), attached to its block and back in the model tree. No
  // undo record, no selection. Null, or e already in the model, does nothing.
  void ReconnectEtt(CQzEntityObj* e);
  // The history's replay putting back an entity that a record held: AddEtt
  // without a record and with its hole links, the entity keeping its new
  // and modified flags (one that was in the model before is not new again,
  // and coming back is no change of its own).
  void AddEttBack(CQzEntityObj* e);
  // 0 for null and, unless forced, for an entity of a referenced file.
  // Otherwise the main window is told (WM_ENTITY_DELETING), e leaves its
  // parent's child list (keeping its parent handle), the model and its hole
  // host, and goes to a "delete" undo record (recordHistory, while recording
  // is on), is freed (free) or is left to the caller. 1 then.
  // A connection first resets its members (not while the history is
  // replayed); a node is first let go by every member on it. While
  // recording is on, those changes and the delete record form one group.
  int DeleteEtt(CQzEntityObj* e, int force, int recordHistory, int free);
  // Frees every entity and section and empties maps, blocks, tree,
  // selection and history with rendering locked; with clearRanges the model
  // range of every view is emptied too. Handles count again from the start.
  // The history is emptied before the entities are freed.
  // Snapping workers searching the model are stopped and waited for first
  // (see BeginMagnetSearch); the caller's thread handles the messages sent
  // to it meanwhile.
  // The analysis data keep their units, wind, material and user tables.
  void RemoveAllData(int clearRanges);

  // Tells the pick index of every view that what the pick pass draws of e
  // may have changed. The registry and the display-list functions call it
  // themselves; other paths that change an entity's drawing call it too.
  void SetPickOutOfDate(const CQzEntityObj* e);
  void SetPickOutOfDateAll() { m_PickJournal.MarkAll(); }

  // Snapping workers (CQzMagnetThread) read the model without a lock. A
  // worker calls BeginMagnetSearch when it starts searching and, when that
  // answers TRUE, EndMagnetSearch when it is done; it stops at the next point
  // once IsMagnetClearing answers TRUE. RemoveAllData sets that state, waits
  // until no worker searches, and only then frees anything. The model itself
  // must outlive every worker made for it.
  BOOL BeginMagnetSearch();
  void EndMagnetSearch();
  BOOL IsMagnetClearing() const { return m_bMagnetClearing.load() ? TRUE : FALSE; }
  // The snap points the workers search instead of walking the tree: each
  // entity's GetIterator points in tree order (qz::SnapPointStore). Whatever
  // adds, removes, moves or reorders snap points tells the model: the
  // entity whose own points changed (CQzEntityObj::SnapPointsChanged), null
  // when any may have; SnapPointsMoved when only coordinates moved behind
  // unchanged pointers (nodes that members share). Changes of the tree are
  // seen by themselves. GetSnapPoints brings the store up to date, on the
  // model's thread only; a worker compares the change counts it took with
  // it against the current ones (any thread) and searches nothing stale.
  void SnapPointsChanged(const CQzEntityObj* e);
  void SnapPointsMoved();
  std::shared_ptr<const qz::SnapPoints> GetSnapPoints();
  unsigned GetSnapChangeCount() const;
  // Clears the cutbacks that a connection gave its members: with
  // references 0 and 1, each of references 1 to 3 at its end nearer
  // reference 0; without reference 1, reference 0 at the end the connection
  // records. Cutback length 0 and end offset 0 (each with an undo record),
  // solid and display lists rebuilt.
  void InitCutbackAndEndOffsetByConnection(CQzEntityObj* connection);
  // The first connection in handle-map order whose references 0 and 1 are
  // main and connected (null when none), through an index of the
  // connections by those two handles that AddEtt, ReplaceEtt, DisconnectEtt
  // and RemoveAllData keep, and that every change of a connection's slots
  // reaches through ConnectionReferencesChanged.
  CQzEttCompConnect* FindConnection(const CQzEntityObj* main, const CQzEntityObj* connected) const;
  void ConnectionReferencesChanged(CQzEttCompConnect* connection);

  // Analysis nodes (kind 1). By index: the node filed under it, or null. By
  // position: the first node in the order of kind map 1 whose position lies
  // strictly less than 0.01 from the point, or null; an index of the node
  // positions finds the candidates, and the kind map's walk order picks
  // among them, so that the answer is the walk's.
  CQzEttJoint* GetJoint(LONG index) const;
  CQzEttJoint* GetJoint(CVector position) const;
  // A node's position setter reports each change here; nodes outside the
  // model are left alone.
  void JointMoved(const CQzEttJoint* joint, const CVector& from, const CVector& to);

  // Members (kind 2). By index: the member filed under it, or null (also for
  // an entity of kind 2 that is not a member). By name: always null.
  CQzEttElement* GetElement(LONG index) const;
  CQzEttElement* GetElement(const CString& name) const;

  // The section list (QzEttManageSection.cpp). Its order is persistent: a
  // member record refers to its section by index. The list owns the records
  // it made or was given by AddSection; those SetSectionToManage borrowed
  // from another model stay that model's and are never freed here.
  // Appends the record (null: nothing) and returns it; the list owns it.
  CQzSection* AddSection(CQzSection* section);
  // A new record with that catalogue name, appended.
  CQzSection* AddSection(const CString& name);
  // A new record: an empty name becomes "NoName_<count + 1>"; the type code
  // (20 also sets the cone flag); JW2 = d1 and JW1 = d2 (the width comes
  // first), JW3 = d3, JW4 = d4.
  CQzSection* AddSection(const CString& name, int type, double d1, double d2, double d3, double d4);
  // Some record has a non-empty catalogue name equal to name in any case.
  BOOL IsDuplicateSection(const CString& name) const;
  // Frees the record at index (unless borrowed) and removes its slot: 1.
  // Members that point at it are not told. An index outside the list
  // changes nothing: 0.
  int DeleteSection(int index);
  // Null does nothing. Otherwise the list lets go of its records (they are
  // freed with this model's data, not before, since members may still point
  // at them) and borrows every record of other's list, in order: both models
  // then share those records, which other must outlive.
  void SetSectionToManage(CQzEttManage* other);
  // Keeps the list's records and appends, borrowed as SetSectionToManage
  // borrows them, every record of other's list that this list does not
  // hold yet. Null or this model adds nothing.
  void AppendSectionToManage(CQzEttManage* other);
  // The first record whose catalogue name equals name exactly; -1 for an
  // empty name or none. Inside a qz::SectionNameScope the answer comes from
  // a map built once.
  LONG GetIndexBySectionName(const CString& name) const;
  // -1 for null, else GetIndexBySectionName of its catalogue name: the first
  // record of that name, which is the record itself while names are unique.
  LONG GetIndexSection(const CQzSection* section) const;
  // The record of GetIndexBySectionName, or null; the second argument is not used.
  CQzSection* GetSectionBySectionName(const CString& name, int unused = 0) const;

  // Search cursor: one per model, shared by the three iterations, so that
  // starting one ends any other under way. A next operation answers null at
  // the end, and for a cursor that another iteration took over. The map
  // walked must not change during an iteration.
  void SearchAllDomain();
  CQzEntityObj* SearchAllNext();
  void SearchSelectionDomain();
  CQzEntityObj* SearchSelectionNext();
  void SearchDomain(TYPE_ENTITY_OBJ kind);
  CQzEntityObj* SearchNext();

  // Index lists for the analysis exchange: each appends to the caller's
  // array, then sorts the whole array ascending.
  // The index of every joint (kind 1), from the handle map.
  void GetJointIndexArray(CLongArray& indexes) const;
  // The index of every member in kind map 2.
  void GetElementIndexArray(CLongArray& indexes) const;
  // The index of every selected member in kind map 2.
  void GetSelectedElementIndexArray(CLongArray& indexes) const;
  // The joint indexes of the selected members (the sub-members' joints, each
  // that is attached, for a member with merged sub-members; else both joints
  // of a member that has both), sorted with what the array held, each once.
  void GetSelectedJointIndexArray(CLongArray& indexes) const;

  // Views: the records, the bounding ranges, user coordinate systems, the
  // render lock and the transparent-entity count. An operation on one
  // record takes a negative view as the current one and does nothing (or
  // answers its empty value) for a view above 3.
  void* GetRenderWnd(LONG view) const;
  // The first free record, -1 when all four are in use.
  LONG GetSafeViewIndex() const;
  // One view fewer; the record is freed for the next view.
  void DeleteView(LONG view);
  // Recomputes the model range of one record (or of all, view negative)
  // that is in use; selectedOnly counts the selected visible entities only;
  // useDepth counts only what passes the record's member-depth test.
  void ResetBoundRange(LONG view, int selectedOnly, int useDepth);
  // Widens the model range of one record, or of every record in use (view negative).
  void ApplycbMaxMin(double x, double y, double z, LONG view);
  CVector GetcbCenterVector(LONG view) const;
  double GetcbDist(LONG view) const;
  int IsLockRender() const { return m_bLockRender; }
  void LockRender() { m_bLockRender = TRUE; }
  void UnLockRender() { m_bLockRender = FALSE; }
  LONG GetTransCount() const { return m_nTransCount; }
  void InsertTransCount() { ++m_nTransCount; }
  void RemoveTransCount() {
    if (m_nTransCount > 0) --m_nTransCount;
  }
  // The number of entities whose opacity is not exactly 1.0.
  void SetTransObjectCount();
  void SetUCS(CVector origin, CVector axisX, CVector axisY, LONG view);
  // Back to the model system, member-depth display off.
  void ResetUCS(LONG view);
  // See QZ_3DVIEW_OPTION::ChangeUCSApplyPosition.
  CVector ChangeUCSApplyPosition(CVector v, int fromUCS, int usePosition, LONG view);

  // The OpenGL bracket around all drawing for a view; both do nothing when
  // skip is set. Brackets nest per view: the outermost Start makes the
  // view's context current and its End releases it. A Start on a view other
  // than the one whose device context was made current last first releases
  // that one and makes this one current, at any depth.
  void OpenGLRenderStart(LONG view, int skip);
  void OpenGLRenderEnd(LONG view, int skip);
  // Conversions through the viewport and matrices of the current context
  // (the caller makes the view's context current; view is not used).
  // Window pixels count y down from the top of the viewport.
  CPoint ExtToClient(CVector point, LONG view) const;
  // depth 0 is the near plane, 1 the far one.
  CVector ClientToExt(CPoint pixel, LONG depth, LONG view) const;
  // The normal of the plane to place things in: mode 0 the user system's Z,
  // mode 1 its Y (axis 0) or X (axis 1), any other mode the unit direction
  // from the far plane towards the viewer under the cursor in hwnd.
  CVector GetNormalByDepth(HWND hwnd, LONG mode, LONG axis, LONG view);

  // Undo history: m_arrHistory holds the records (owned) in order,
  // m_nHistoryIndex the one undo takes back next (-1: none), the records
  // after it are the redo tail, which a new record drops. While OPTION_NO_HISTORY
  // is set nothing is recorded.
  void AddHistory_ActionCreate(DWORD handle);
  // The new record owns the entity.
  void AddHistory_ActionDelete(CQzEntityObj* e);
  void AddHistory_ActionMove(DWORD handle, CVector move);
  void AddHistory_ActionRotate(DWORD handle, CVector first, CVector second, CDPoint angle);
  void AddHistory_ActionOneNode(DWORD handle, CVector from, CVector to, int end);
  void AddHistory_ActionCutback(DWORD handle, CVector from, CVector to, int end);
  void AddHistory_ActionDisconnect(CQzEntityObj* e);
  void AddHistory_ChangeCadinalPoint(DWORD handle, LONG cardinal);
  void AddHistory_ChangShade(DWORD handle, int shade);
  void AddHistory_ChangVisible(DWORD handle, int visible);
  void AddHistory_ReCompose(DWORD handle);
  void AddHistory_ConnectCompChild(DWORD handle, DWORD child);
  void AddHistory_DisconnectCompChild(DWORD handle, DWORD child);
  void AddHistory_ChangeCutback(DWORD handle, int end, CVector cutback);
  void AddHistory_ChangeCutbackLength(DWORD handle, int end, double length);
  void AddHistory_MoveOrgin(DWORD handle, CVector move, CVector centre, LONG axis, CDPoint angle);
  void AddHistory_BetaAngle(DWORD handle, double angle);
  void AddHistory_ChangeSection(DWORD handle, CQzSection* section);
  // Code 19: the joint and end point that one end of a member had (end 1
  // the start, 0 the end; joint 0 for none) before a change of its joint.
  void AddHistory_ChangeJoint(DWORD member, int end, DWORD joint, CVector point);
  // Executes a code-19 record in either direction: the member's end takes
  // the recorded joint (none for 0) and end point, the record keeps what
  // the end had, and the member's solid and display lists are rebuilt. A
  // member that does not resolve, or a joint handle that names no joint,
  // changes nothing.
  void ExecuteChangeJoint(CQzHistory& record);
  // Code 20: the end offset that one end of a member had (end 1 the start,
  // 0 the end) before it changed.
  void AddHistory_ChangeOffset(DWORD member, int end, CVector offset);
  // Executes a code-20 record in either direction: the member's offset at
  // the recorded end is swapped with the record's, and the member's solid
  // and display lists are rebuilt. A handle that names no member changes
  // nothing.
  void ExecuteChangeOffset(CQzHistory& record);
  // Code 21: the offset of its line that a dimension had before a drag.
  void AddHistory_ChangeDimOffset(DWORD dimension, double offset);
  // Executes a code-21 record in either direction: the dimension's offset
  // is swapped with the record's and its display lists are rebuilt. A
  // handle that names no dimension changes nothing.
  void ExecuteChangeDimOffset(CQzHistory& record);
  // Takes the record; while recording is off it stays the caller's.
  void AddHistory(CQzHistory* record);
  // Open and close a group level; nested levels form one group, whose first
  // record gets the start flag and whose last the end flag.
  void SetHistoryStart();
  void SetHistoryEnd();
  void ClearHistory();
  int IsEmptyUndo() const { return m_nHistoryIndex < 0 ? 1 : 0; }
  int IsEmptyRedo() const { return m_arrHistory.GetSize() == m_nHistoryIndex + 1 ? 1 : 0; }

  // Texture table: m_arrTexture holds the textures (CQzTexture, owned) in
  // order, m_mapTexture maps each symbol to its index.
  // Reads the file into a new texture (in red, green, blue order) and
  // appends it, even when reading failed; the symbol then names the new index.
  void AddTextureMap(CString path, CString symbol);

  // Services of the section catalogue, fonts and members.
  // The analysis exchange (QzEttManageExchange.cpp).
  // Reads a STAAD input file into the model: the import-origin code becomes
  // 3, the model is emptied first when clear is set, and the sections of
  // sectionSource (when given) are taken over: in place of the model's with
  // clear, after them without. The file is read with the Y-up flag
  // m_nImportOption and the model's section catalogue. 0, with nothing
  // changed, for a file that cannot be opened; 0 for a read error, with what
  // was read kept; else 1.
  int ImportSTAAD(CString path, int clear, CQzEttManage* sectionSource);
  // Reads a SAP2000 text input file into an emptied model: the import-origin
  // code becomes 4 and the axis flag 0, and the sections of sectionSource
  // (when given) replace the model's. 0, with nothing changed, for a file
  // that cannot be opened; 0 for a read error, with what was read kept;
  // else 1.
  int ImportSAP(CString path, CQzEttManage* sectionSource);

  // The section catalogue (QzEttManageCatalogue.cpp).
  // Opens "DEFAULT.SECQDB" into m_pSectionDB without creating it: first
  // beside the running executable, then as "C:\DEFAULT.SECQDB" (the drive
  // root the host may set). When neither is a valid file that opens, one
  // error box "'DEFAULT.SECQDB' DB open error" and FALSE; the model works
  // on, and catalogue look-ups find nothing.
  BOOL DefaultOpenDB();
  // The file exists and holds more than 0 bytes.
  static BOOL IsValidDB(const CString& path);
  // "SECTIONS" while a user section file is attached, else the table of the
  // section standard: 0 "JAPANESE", 1 "AMERICAN", 2 "BRITISH", other "".
  CString GetCurrentDBTableName() const;
  // A user section file path is set and a file lies there.
  BOOL IsSectionDBAttached() const;
  // Fills names 1 to 4 (STAAD, XSteel, PDS, PDMS) of every named section
  // from columns 3 to 6 of the first row of the catalogue file's table whose
  // "Name" begins with the section's name in any letter case.
  void GenerateSectionName(const CString& file, const CString& table);
  // Gives an imported member its section by catalogue name (double quotes
  // removed, exact), the section type by the name's STAAD rules, and, when
  // the name is not in the list, the list's last section: the member is then
  // marked as missing its section and, for a non-empty name, the main window
  // gets "Section Name : <name> Not Exist On DB !\r\n" with
  // WM_SECTION_NOT_IN_CATALOGUE. The program type is not used.
  void SetElementMaterialByProgramType(CQzEttElement* member, CString name, LONG programType);
  // Loads the normal and the big shape font; 1 when either loads.
  int LoadFont(CString normal, CString big);
  // Gives the members (kind 2) of one classification that are not
  // components the colour, and marks them modified.
  void SetColorAllElement(LONG classification, CVector color);

  // Entity making and look-ups (QzEttManageMake.cpp). Each maker gives the
  // entity its index first: the argument, or for a negative one the kind's
  // largest index plus one (0 in a model without that kind), which AddEtt
  // keeps when free. Every entity is added with a create record and its hole
  // re-attached.
  // A snap node, then every view's lists made again.
  CQzEttOsnapNode* AddOsnapNode(LONG index, const CVector& position);
  // A node at the position. Without split: coloured (0.5, 0.5, 0), marked
  // modified, filed under name in the model tree, lists made; the node.
  // With split: lists made, then the first member in kind-map order whose
  // span shortened by 0.1 at each end passes within 0.1 of the node is split
  // at the node itself, which becomes the split member's end and the new
  // member's start; the node, or null when no member passed (the node
  // stays in the model, in the tree place AddEtt gave it).
  CQzEttJoint* AddJoint(LONG index, const CVector& position, CString name, int split);
  // The given node, coloured, marked modified and added; with split the
  // same member test and split at the node.
  void AddJoint(LONG index, CQzEttJoint* joint, int split);
  // A survey point; the text is not used.
  CQzEttTin* AddTin(LONG index, const CVector& position, CString text);
  // The given survey point, coloured (0.5, 0, 0) and marked modified.
  void AddTin(LONG index, CQzEttTin* point);
  // A text, added first and then set up. code1 goes to the text's bound
  // type, code2 to its linked member index, the colour (1.0, 0.5, 0.5) to
  // its spare colour vector (see QzEttManageMake.cpp).
  CQzEttText* AddText(CVector position, double lineHeight, CVector direction, CString groupKey, CString text,
                      LONG code1, LONG code2, CString treePath);
  void AddElement(LONG index, CQzEttElement* member);
  void AddSolid(LONG index, CQzEttSolid* solid);
  // The create record as recordHistory says.
  void AddPlate(LONG index, CQzEttPlate* plate, int recordHistory);
  CQzEttPlate* AddPlateImport(LONG index, CQzEttPlate* plate, int recordHistory);
  // Splits the member of that index at ratio of its length from its start,
  // at a new node; nothing when no member has that index.
  void InsertJointOnElement(LONG memberIndex, double ratio);
  // The first link node (kind 41) within 0.01 of the position in plan.
  CQzEttLinkNode* GetLinkNode(CVector position) const;
  // The member of that index; a member with merged sub-members answers
  // only through them.
  CQzEttElement* GetElementAtIncludeMergedElm(LONG index) const;

  // Entities from outlines (QzEttManageOutline.cpp). Each maker settles the
  // index of its kind first (the argument, or the kind's largest index plus
  // one when negative) and adds the entity with its hole re-attached.
  // A shell (kind 3) with a create record, filed under path, lists made in
  // every view; the second form takes the corner nodes joints[0 .. 3].
  CQzEttShell* AddShell(LONG index, CString path);
  CQzEttShell* AddShell(LONG index, CQzEttJoint* const joints[], CString path);
  // A plate from its two faces. Collinear points are removed from both
  // arrays, and with millimetres set every point is divided by 1000, in the
  // caller's arrays. The texture name is kept in m_sAttr7; the texture index
  // (m_nAttr4) is set when the texture table knows the name. extra is not read.
  CQzEttPlate* AddPlate(LONG index, LONG attr3, CVectorArray& top, CVectorArray& bottom, CVector colour,
                        double trans, CString texture, int extra, CString path, LONG millimetres, int history);
  // A plate from one outline (collinear points removed, millimetres divided
  // in the caller's array) and a thickness (times 0.001 with millimetres):
  // offset 1 puts the outline on the top face, -1 on the bottom face, any
  // other value in the middle. Null, adding nothing, when the outline's
  // signed area is below 0.00001. Only the texture index is kept.
  CQzEttPlate* AddPlate(LONG index, LONG attr3, CVectorArray& outline, LONG offset, double thickness,
                        CVector colour, double trans, CString texture, int extra, CString path, LONG millimetres,
                        int history);
  // A face with that boundary, added with a create record.
  CQzEttFace* AddFace(const CQzEttEdgeArray& edges);
  CQzEttFace* AddFace(const CVectorArray& points);
  // CQzEntityObj::GetnVector: out = in offset by distance along the polygon
  // normal, or along the running normals of a triangle strip.
  void GetnVector(CVectorArray& out, const CVectorArray& in, double distance, BOOL strip) const;

  // Faces cut and dropped by shapes (QzEttManageShape.cpp). newFaces, when
  // given, keeps the faces the cuts produced: key and value the face.
  // Adds triangle faces covering face, each with a create record, face's
  // colour and block and the modified flag; face itself is left alone.
  // FALSE, making nothing, below 4 boundary edges, for 4 edges that do not
  // chain and for more edges without mesh triangles.
  BOOL SpliteFace(CQzEttFace* face, CMapPtrToPtr* newFaces);
  // Cuts shape out of each face (kind 9) whose area it reduces: the pieces,
  // in the face's colour and block, are split into triangles where
  // SpliteFace can, else added whole (with a create record), and the face
  // is deleted with an undo record; all of it one undo group.
  // Faces of a referenced file are left alone. An Open CASCADE failure
  // leaves that face as it was. With addSolid the shape is added as a solid
  // once, after the faces.
  void MakeHoleByShape(const CPtrArray& faces, TopoDS_Shape shape, int addSolid, CMapPtrToPtr* newFaces);
  // The same for the model's faces (handle-map order) or the selected faces
  // (selection order) whose block name is blockName; every face for an
  // empty blockName.
  void MakeHoleByShape(CString blockName, TopoDS_Shape shape, int addSolid, CMapPtrToPtr* newFaces);
  void MakeHoleByShapeOnSelection(CString blockName, TopoDS_Shape shape, int addSolid, CMapPtrToPtr* newFaces);
  // Moves the boundary ends of each face (kind 9; other entities are
  // skipped) onto the shape's surfaces below them: the nearest point of each
  // surface to the end raised by 100, taken when its x and y match the
  // end's, at its z + offset. highest 0: every surface applies in turn, so
  // the last in the shape's face order wins; otherwise the highest applies.
  // No undo record, no modified flag; moved faces are meshed again.
  void DropFaceByShape(const CPtrArray& faces, TopoDS_Shape shape, double offset, int highest);
  // The same for the faces of source (the model when null) whose block name
  // is blockName, every face for an empty blockName.
  void DropFaceByShape(CString blockName, TopoDS_Shape shape, double offset, CMapPtrToPtr* source, int highest);

  // Selection, referenced files and model-wide settings (QzEttManageSelect.cpp).
  // The first selected object, or the last of its chain of selected parents.
  CQzEntityObj* GetSelectedTopEtt() const;
  // The number of distinct top parents of the selected entities.
  LONG GetCountSelectedTopEtt() const;
  // Deselects everything; empties the highlight set, clearing the flags of
  // the entities it listed.
  void SelectRemoveAll();
  // out emptied, then every entity of that kind (key and value the entity;
  // the array in handle-map order).
  void FindEttType(CMapPtrToPtr& out, LONG kind) const;
  void FindEttType(CPtrArray& out, LONG kind) const;
  void ClearObjectModifyInfo();
  void SetFileIndexValueOnAllObject(LONG fileIndex);
  // One undo group of visibility changes of the entities of that file.
  void SetVisibleOnFileIndex(LONG fileIndex, int visible);
  // No undo record.
  void SetSlectionEnableOnFileIndex(LONG fileIndex, int enable);
  // Forced deletes with history of every entity of that file, or of every
  // referenced file.
  void RemoveRefMember(LONG fileIndex);
  void RemoveRefMemberAll();
  // Members by their simple type: vertical red, horizontal bracing violet,
  // other horizontal yellow, inclined orange.
  void SetColorAllElementBySimpleType();
  // One undo group of visibility changes of every snap node (kind 32).
  void SetOsnapNodeVisible(int visible);
  // Model-tree callbacks, with the manager as the context: a component of
  // the model is selected or shown with all its children; anything else is
  // skipped. Always 1, so the walk goes on.
  static int SetSelectComponentProc(DWORD_PTR manager, CQzEntityObj* e);
  static int SetVisibleComponentProc(DWORD_PTR manager, CQzEntityObj* e);

  // Selection operations and member outlines (QzEttManageSelectOps.cpp).
  typedef CTypedPtrArray<CObArray, CQzEttElement*> CElementArray;
  // selection set: every selected entity leaves the selection; highlight
  // set: every entity leaves the highlight set and loses its flag.
  void ResetSelection(int selection, int highlight);
  // Deletes the selected entities (with history) as one undo group: a lone
  // entity whatever its kind, grids spared in a selection of several.
  void RemoveObjectOnSelection();
  // A selected component gives its children to the model and is deleted
  // with an undo record; anything else is left alone.
  void ExplodeObjectOnSelection();
  // Splits the first pair of selected members (in selection order) whose
  // lines cross strictly inside both of them; FALSE when no pair does.
  BOOL SplitCrossedElementIntoEach();
  // The plan direction of each member's edge of the polygon the members
  // bound, appended to out; members parallel to their next are removed
  // from the list first.
  void GetVectorOnPolygon(CElementArray& members, CVectorArray& out);
  // The plan corner where the faces of a and b meet at height z; side picks
  // the face. FALSE when the lines or the offset lines do not cross.
  BOOL GetCrossNode(CQzEttElement* a, CQzEttElement* b, CVector va, CVector vb, double z, CVector& out, int side);
  // The corners of the outline the members bound, at the first member's top
  // elevation, appended to out. FALSE below 2 members, else TRUE.
  BOOL GetOutBoundRectOnSelection(CElementArray& members, CVectorArray& out, int side);

  // Poly members from selected chains (QzEttManagePoly.cpp): one undo group
  // and one poly member per open chain of selected straight and arc members
  // meeting end to end within 0.001; the pieces used leave the selection and,
  // with deletePieces, the model (with history). Rings and lone pieces stay
  // selected.
  void MakePolyBeamOnSelect(int deletePieces);

  // Ground surface and mesh scene (QzEttManageGround.cpp); no undo records.
  // The survey points triangulated into a new banded mesh of the scene; 1.
  int MakeTriangleGround();
  // The analysis nodes resampled on an a by b grid over the current view's
  // range, meshed into the scene: vertex row × a + column for b rows of a
  // columns, two faces per grid square.
  void MakeTriangleGroundRect(LONG a, LONG b);
  // Inverse distance weighting: each cell takes the mean of the samples
  // (analysis nodes) nearer than the 16th nearest, weights 1 / squared plan
  // distance; every sample below 16 samples; a sample on the cell gives its
  // z; no sample leaves the cell's z.
  void DoInterpolation(CPtrList* samples, CQzMap* grid);
  // Widens the model range of every view by every scene mesh vertex.
  void SetMeshRange();
  // The vector in the axis pair of the plane (low byte): 0 (y, z, x),
  // 1 (x, z, y), 2 (x, y, z), else zero.
  CVector VecToXyMapping(unsigned char plane, CVector v);
  void LoadWRLFile(CString path);
  // The model range grows by the object's box moved to position, and by
  // position alone when nothing was read.
  void Load3DSFile(CString path, CVector position);

  // The analysis model as a tree (frame/exchange/drawing/QzEttManageWorkTree.cpp):
  // nodes and members, groups, materials and sections, boundaries, static
  // loads, combinations and envelopes, appended at the root after what the
  // control holds. An item that stands for a model object carries
  // index << 16 | category (index 0xFFFF on a whole list's header), others 0.
  // The model and the analysis data are only read.
  void CreateWorkTree(CTreeCtrl& tree);

 private:
  // The chain walk's questions on the selected pieces (straight members,
  // kind 2, and arc members, kind 39), each asked of the selection as it is.
  // MakePolyBeamOnSelect answers them through an index; the tests walk the
  // selection with them to check it.
  friend struct qztest::ChainWalk;
  int GetSttEndPoint(CQzEttElement* piece, CVector& start, CVector& end);
  long GetCountLinkPoint(CQzEttElement* piece, CVector& point);
  int IsFirstItem(CQzEttElement* piece, CVector& point);
  int IsOnlyOneItem(CQzEttElement* piece, CVector& point);
  CQzEttElement* GetFirstItem(CVector& point);
  CQzEttElement* GetNextItem(CQzEttElement* piece, CVector& point);
  CQzEttElement* GeLinkObject(CQzEttElement* piece, CDPoint& point);
  CQzEttElement* GetItemOfOneLine();
  // The selected pieces in selection order.
  std::vector<CQzEttElement*> GetSelectedPieces() const;
  // One poly member from the chain starting at first (already out of the
  // selection); next answers the piece after the given one, taken out of
  // the selection, or null.
  template <class Next>
  void MakePolyBeamFromChain(CQzEttElement* first, int deletePieces, Next&& next);

 public:
  // What a freshly filled scene needs before it is drawn: neighbours, face
  // normals, vertex normals, colour mode 1, normal mode 0.
  void PrepareMeshScene();

  // Selection filters (QzEttManageFilter.cpp).
  BOOL IsFilterUsed() const { return m_SelectFilter.GetIndexOfCurSelectedFilterPack() != 0 ? TRUE : FALSE; }
  // Marks every entity as passing the current pack or not; the passing ones
  // fill m_mapFilter, the failing ones take the pack's opacity.
  void DoFilteringForAllElements();
  // Every entity passes and is opaque; m_mapFilter stays.
  void ApplyNoFilterToAllEntities();
  // The entities named by the comma-separated handles; kind is not used.
  void InsertEttPtrToFilterMapIfEttUIDFiltered(LONG kind, CString values);
  // e into m_mapFilter when it passes value of kind 1 to 4.
  void InsertEttPtrToFilterMapIfFiltered(LONG kind, CQzEntityObj* e, CString value);

  // Merging and moving whole models (QzEttManageMerge.cpp).
  // Borrows other's catalogue connection, user section path, analysis data
  // and block manager (freeing its own), until InitEndForNewOtherQzManage,
  // which must come before this model is destroyed.
  void InitStartForNewOtherQzManage(CQzEttManage* other);
  void InitEndForNewOtherQzManage();
  // Pours other in, which is left with no entities and must only be
  // destroyed then. += is the changed-model merge: new or unmodified
  // entities are added anew, a modified one updates this model's entity of
  // its handle. << is the import: every entity is added anew (marked
  // modified with its old index kept when this model was not empty), and
  // the mesh scene and the SACS maps come along. A model merged into itself
  // is left as it is.
  CQzEttManage& operator+=(CQzEttManage& other);
  CQzEttManage& operator<<(CQzEttManage& other);
  // Scales every entity's coordinates by factor.
  void Translate(double factor);
  // Moves every entity; nothing for a zero vector.
  void Move(double x, double y, double z) { Move(CVector(x, y, z)); }
  void Move(const CVector& v);
  // Moves the entities of a block; nothing for a zero offset or an unknown
  // or empty block.
  void MoveBlock(CString blockName, double dx, double dy, double dz);
  // Puts every entity into the block id (made when missing) under that name.
  void SetImportID(CString id);
  // Empties the six SACS identifier maps.
  void InitAllSACSData();

  // Grids (QzEttManageGrid.cpp).
  // Inside double-quoted stretches blanks become the byte 0x01 (toMarker
  // set) or 0x01 bytes become blanks again, in place; quotes stay.
  static void ChangeSpaceInComma(CString& text, int toMarker);
  // Splits line at separator into out (emptied first): empty fields are
  // dropped, fields are not trimmed, quotes stay, and blanks inside quotes
  // never split.
  static void GetStringArrayInLine(CStringArray& out, CString line, char separator);
  // Gives mark to every member with its start or end within 0.01 of point
  // in plan: its X column grid mark when markX is set, else its Y mark.
  void SetMarkAtColumnPos(CDPoint point, CString mark, int markX);
  // Marks the members at every crossing of an X line with a Y line with the
  // two lines' labels; "Please select grid!" without a grid.
  void SetMarkAtColumnPosByGrid(CQzEttGridInfo* grid);
  // Fits the grid's spacing, level and level-label texts and spacing lists
  // to the selected columns and level members, and marks the columns with
  // the labels of their rows. The grid's lines are not rebuilt. A null grid
  // gets "Please select grid!" and nothing changes.
  void SetGridInfoFitToModel(CQzEttGridInfo* grid);
  // The earlier fit: rows of the selected columns' supported nodes, the
  // lowest level from all supported nodes of the model.
  void SetGridInfoFitToModel_Old(CQzEttGridInfo* grid);

  // Shape fonts and vector text (QzEttManageText.cpp), thin over the stroke
  // interpreter of frame/auxiliary/ShapeText.h. m_mapShxFont holds every
  // font loaded, by the name LoadShxFont derives from its path, until the
  // model is destroyed; m_sShxFont and m_sShxBigFont are the names of the
  // current normal and big font (empty until one loads).
  // LoadFont empties both current names, then loads each font from the
  // program folder (LoadFont1, LoadFont2). LoadFontDirect does the same
  // from the given paths, with "Romans.shx" and "Ghs.shx" as the fallback
  // names. Both answer 1 when either font loaded.
  int LoadFontDirect(const char* normalPath, const char* bigPath);
  // Loads a font from the path, else from "C:\" and the fallback name, and
  // makes it the current normal (LoadFont1) or big (LoadFont2) font; 0 with
  // a warning box naming the last path tried when neither loads.
  int LoadFont1(CString path, const CString& fallbackName);
  int LoadFont2(CString path, const CString& fallbackName);
  // Reads the font file unless the map holds its name already; name gets
  // the name. 1 when the font is (now) in the map.
  int LoadShxFont(CString path, CString& name);
  // Files a font under its own name: 0 when the name was new (the map owns
  // it now); 1 when the map had that name, whose font then takes a copy of
  // this one's contents, and this one is freed.
  int AddShpArr(CQzObShp* font);
  // Advance width of the text in glyph-local units; -1 without a normal font.
  double GetShxTextWidth(const CString& text, double height, double widthFactor, CQzObShp* normal, CQzObShp* big);
  // Walks one glyph without drawing, moving pen to its end; the highest y
  // the pen reached, at least 0.
  double GetShxTextWidthChar(CDPoint& pen, LONG above, double height, double widthFactor, CByteArray& bytes);
  // Draws one glyph from pen, displacements turned by angle (radians);
  // pen and the result are where it ends.
  CDPoint DrawVectorText(CDPoint& pen, LONG above, CByteArray& bytes, double height, double widthFactor,
                         double angle);
  // Draws a text line into the current OpenGL context; 1 when drawn or
  // empty, 0 when the current normal or big font is not loaded.
  int OutVectorText(CVector pos, CVector xDirection, CVector zDirection, const CString& text, double height,
                    double widthFactor, LONG horizontalAlign, LONG verticalAlign, double fitWidth, int noAlign,
                    CVector colour, int useColour, double tilt);
  // The arc through three points in the plane z = 0.
  void DrawArc(CDPoint& p1, CDPoint& p2, CDPoint& p3);
  // The arc about centre (degrees, a negative sweep backwards); 1.
  int DrawArc(const CVector& centre, double radius, double start, double sweep);
  // A dimension mark between two model points for one view (-1: the
  // current one), offset along direction by the level; it carries no text.
  void DimCreate(LONG view, CVector p1, CVector p2, CVector direction, LONG level, CVector colour, int useColour);

  // The main member of a brace at one end (QzEttManageBracing.cpp), through
  // the optimiser's look-ups. Arrangement: 0 the main member is another
  // brace, 2 the brace meets it within its span or it is a column, 1 level
  // members met at their end beside a column or post; left unchanged when
  // nothing is found, except that a column or post at a horizontal brace's
  // node sets 1 even when no beam qualifies. Role 7 takes the horizontal
  // rules, every other role the vertical ones; unused has no effect.
  CQzEttElement* GetElementMainAtBracing(CQzEttElement* brace, BOOL atStart, int unused, LONG& arrangement);
  CQzEttElement* GetElementMainAtHBracing(CQzEttElement* brace, BOOL atStart, LONG& arrangement);
  CQzEttElement* GetElementMainAtVBracing(CQzEttElement* brace, BOOL atStart, LONG& arrangement);
  // A beam (horizontal set) or a post (otherwise) at first's node nearer
  // reference lies between the two braces: its number to number, TRUE;
  // else FALSE, number unchanged.
  BOOL IsExistBeamBetweenBrace(CQzEttElement* reference, CQzEttElement* first, CQzEttElement* second,
                               BOOL horizontal, LONG& number);
  BOOL IsExistVerticalElmAtElmArr(const CElementArray& members);

  // DGN solid primitives (QzEttManageDgn.cpp): every element created for
  // the model number on the level, coordinates and lengths times the file's
  // unit factor. The extrusion of an outline: a solid (type 19, solid type 0),
  // the bottom profile (the outline and its first point again), the top
  // profile (each point + direction x length, the direction as given) and one
  // rule line (element class 4) per outline point, in that order; the
  // finished solid. Null, writing nothing, without a file or outline. The
  // layer's CDgnException reaches the caller.
  dgn::ISolid* InsertDGN_Extrude(dgn::IDgnFile* file, UINT model, UINT level, CVectorArray& outline, CVector direction,
                                 double length);
  // The straight pipe from start to end: into solid when one is given, else
  // into a new solid header (type 19, solid type 0); a circle at start and
  // one at end (3D ellipses, type 15, both axes the radius, the quaternion of
  // the unit direction start -> end, centre), each finished and then
  // appended. The solid it wrote into; null, writing nothing, without a file.
  dgn::ISolid* InsertDGN_Extrude_Pipe(dgn::IDgnFile* file, UINT model, UINT level, CVector start, CVector end,
                                      double radius, dgn::ISolid* solid);

  // Drawing export (frame/exchange/drawing/QzEttManageDwg.cpp). The selected
  // solids, plates and members go out as one polyface mesh per face, the
  // selected bars (and the bars of selected bundles) as lines and arcs, into
  // model space of a new drawing with the default contents, written as
  // release-2000 DXF. A path ending in ".dwg" (any case) is refused with the
  // kit's error OdResult::UnsupportedFormat before any file is touched; the
  // kit's file errors reach the caller too. The model is never changed.
  void SaveAsDWG(const char* path);
  // A vertex appended to the mesh, then placed at (x, y, z).
  void appendPfMeshVertex(OdDbPolyFaceMesh* pMesh, double x, double y, double z);
  // A face record appended to the mesh, then given the four vertex numbers
  // (from 1; 0 for no corner).
  void appendFaceRecord(OdDbPolyFaceMesh* pMesh, int v0, int v1, int v2, int v3);
  // One line per straight piece and one arc per arc piece of the bar's first
  // run, in the bar's draw colour; elliptic pieces are left out. The arc's
  // angles are those of its start and end about its centre in the object
  // coordinate system of its normal (a zero normal counts as (0, 0, 1)).
  void SaveAsDWG_Rebar(OdDbBlockTableRecord* pBlock, CQzEttRebar* pRebar);

  // Members, in declaration order.
  CMap<LONG, LONG, CString, LPCTSTR> m_mapMarkForBM;
  CStringArray m_arrMarkMTO;
  CQzDrawingOption m_DrawOption;
  LONG m_nTransCount;
  BOOL m_bLockRender;
  HWND m_hMessageWnd;
  CStaddData* m_pStaddData;      // owned
  CQzOptimizing* m_pOptimizing;  // owned
  // The optimiser's query index while a qz::OptimizingQueryScope is open
  // (null otherwise; the scope owns it). The registry, node moves and
  // member end changes tell it of every change.
  qz::OptimizingQueryIndex* m_pOptimizingQuery = nullptr;
  CQzMeshScene m_MeshScene;
  CMapPtrToPtr m_mapEtt;         // handle -> CQzEntityObj*, owned
  CMapPtrToPtr m_mapEttType[QZ_ENTITY_KIND_COUNT];  // per kind: index -> CQzEntityObj*
  CObArray m_arrHistory;         // CQzHistory*, owned
  double m_dSetting1;
  double m_dSetting2;
  LONG m_nSectionStandard;
  LONG m_nSetting3;
  CString m_sProjectName;
  CString m_sProjectInfo1;
  CString m_sProjectInfo2;
  CPtrList m_list3DS;  // 3D Studio objects (entities outside the maps), owned
  CString m_sDefaultBlockName;
  LONG m_nProgramType;
  LONG m_nImportOption;
  CObArray m_arrSection;  // CQzSection*, owned
  CQzEntityObjTreeItem m_TreeRoot;
  CString m_sTreePath;
  CObArray m_arrTexture;         // CQzTexture*, owned
  CMapStringToPtr m_mapTexture;  // symbol -> index (as a pointer-sized value)
  CMapStringToPtr m_mapShxFont;  // name -> CQzObShp*, owned
  CString m_sShxFont;     // name of the current normal font
  CString m_sShxBigFont;  // name of the current big font
  CSelectMapPtrToPtr m_mapSelection;
  CMapPtrToPtr m_mapHighlight;
  // The grip snapshot, not stored: the handle of the first selected entity
  // (0 none) and the selection count when the grips were last refreshed. A
  // handle, not an address: a freed entity's memory may hold a new one.
  DWORD m_dwGripFirstHandle = 0;
  int m_nGripSelCount = 0;
  LONG m_nRenderCount1;
  LONG m_nRenderCount2;
  LONG m_nCurLoadCase;
  LONG m_nCurLoadCase2;
  LONG m_nCurAction;
  LONG m_nSetting4;
  LONG m_nViewCount;
  LONG m_nSetting5;
  std::vector<VIEW_INFO> m_vecViewInfo;
  _3DVIEW_OPTION_ m_View[VIEW_COUNT];
  LONG m_nCurView;
  HDC m_hCurDC;
  SACS_MAPS m_mapSACS;
  CMapPtrToPtr m_mapFilter;  // handle -> entity, those that passed the last filtering
  // A second plain entity map that only SetLastObjectProperty reads; nothing fills it.
  CMapPtrToPtr m_mapLastObject;
  qz::PickJournal m_PickJournal;
  CQzSelectFilter m_SelectFilter;
  BOOL m_bNoShade;
  CQDB* m_pSectionDB;  // owned
  qz::AtomicPoint m_ptMagnet;  // screen point the snapping workers reported last
  CObArray m_arrRangeA;  // owned
  CObArray m_arrRangeB;  // owned
  CQzBlockManager* m_pBlockManager;  // owned
  CBaseWeldCtl* m_pWeldCtl;          // owned
  CVrkDataCenter* m_pVrkDataCenter;  // owned by the model document (CQzManage), else none
  CVrkManager* m_pVrkManager;        // owned by the model document (CQzManage), else none
  DWORD m_nHandleCounter;
  LONG m_nSelectMode;
  double m_dSetting6;
  double m_dSetting7;
  LONG m_nMemberDrawStyle;
  double m_dSetting8;
  CString m_sSectionDBPath;
  CStringArray m_arrStrings;
  LONG m_nZoomMargin;
  LONG m_nPlateSetting;
  double m_dUnitFactor;
  CVector m_vColorDefault;
  LONG m_nSetting9;
  LONG m_nSetting10;
  CString m_sSetting11;
  // A document setting that nothing reads; kept so that a document written
  // back holds what it was read with.
  LONG m_nSettingK = 0;
  // The first twelve are stored with the document. The render window's
  // pointer does not fit the last slot here; it has its own field.
  LONG m_nSettings12[SETTINGS12_COUNT];
  void* m_pRenderWndData;
  // The list bases of the bitmap fonts that the render window's SetFont
  // makes (the lists of character 32; 0 while none), shared by everything
  // that draws bitmap text in the model. Never stored.
  LONG m_nFontBase = 0;      // normal weight
  LONG m_nFontBaseBold = 0;  // bold
  CVector m_vSetting13;
  CVector m_vSetting14;
  // The line ends nearest the crossing that the last bound-cross snap
  // stored, model coordinates; the bound-cross marker draws from them.
  CVector m_vBoundCrossRef1;
  CVector m_vBoundCrossRef2;
  BOOL m_bPickKind[QZ_ENTITY_KIND_COUNT];
  CObArray m_arrImported1;  // owned
  CObArray m_arrImported2;  // owned
  CObArray m_arrImported3;  // owned
  // Not stored: the colour the view draws the imported objects in.
  CVector m_vColorImported{0.5, 0.5, 0.5};
  CObArray m_arrOwned4;     // owned
  BOOL m_bUseWildCards;
  CVector m_vColorMember[MEMBER_COLOR_COUNT];
  POSITION m_posSearch;
  LONG m_nSearchKind;
  LONG m_nHistoryIndex;
  LONG m_nHistoryNest;
  BOOL m_bHistoryGroupOpen;
  // Not stored: set while the history is replayed (qz::HistoryReplayScope).
  BOOL m_bHistoryReplaying = FALSE;

 private:
  // Every member end on the node lets it go, keeping the node's position:
  // the members of the model (with a code-19 record each when record is
  // set) and their merged sub-members; unless the node is kept (by a record
  // or the caller), also the members the history holds.
  void ReleaseJoint(CQzEttJoint& joint, bool record, bool kept);
  static bool IsKind(LONG kind) { return kind >= 0 && kind < QZ_ENTITY_KIND_COUNT; }
  // Sorts the values ascending, equal values keeping their order.
  static void SortIndexArray(CLongArray& indexes);
  // The record of a view (negative: the current one); null above 3.
  _3DVIEW_OPTION_* ViewRecord(LONG view);
  const _3DVIEW_OPTION_* ViewRecord(LONG view) const;

  // Handle map, kind map and index set in step.
  void FileEtt(CQzEntityObj* e);
  void UnfileEtt(CQzEntityObj* e);
  // Empties both sets, clearing the entities' selected bits and highlight flags.
  void EmptySelectionAndHighlight();
  // Every entity of the handle map, in its order.
  std::vector<CQzEntityObj*> GetAllEtt() const;
  void SetMemberColor(int slot, LONG classification, CVector color);
  static void SetGUID(CQzEntityObj* e);

  // The positions of the nodes filed in kind map 1.
  std::unique_ptr<qz::JointIndex> m_pJointIndex;
  // The connections filed in the handle map, by references 0 and 1.
  std::unique_ptr<qz::ConnectionIndex> m_pConnectionIndex;

  // The section list's records borrowed by SetSectionToManage, and the own
  // records it let go of, freed with the model's data.
  std::unordered_set<const CQzSection*> m_setSectionBorrowed;
  std::vector<CQzSection*> m_arrSectionLetGo;
  // Frees the list's own records and those let go of; forgets the borrowed ones.
  void FreeSections();
  // The first index of each catalogue name while a qz::SectionNameScope is
  // open (null otherwise); made again when the list changed.
  friend class qz::SectionNameScope;
  int m_nSectionNameScopes = 0;
  mutable std::unique_ptr<std::unordered_map<std::string, LONG>> m_pSectionNameIndex;
  mutable bool m_bSectionNameIndexStale = false;
  void SectionListChanged() { m_bSectionNameIndexStale = true; }

  bool m_bFilingOnly = false;

  // Per kind, a max-heap of the indexes filed in the kind map. An index
  // taken out stays until it comes to the top, where GetMaxIndex drops it;
  // so every change costs the same at any model size.
  mutable std::vector<std::vector<LONG>> m_heapIndex;

  // SetMarkAtColumnPos through an index of the members' plan ends built once
  // for a marking pass: the same marks as the walk of every member.
  void SetMarkAtColumnPos(const qz::MemberEndIndex& index, CDPoint point, const CString& mark, int markX);
  // The rows' feet on the line through base along dir, each found along
  // across from its first point, as run-length spacings with the leading
  // offset taken out.
  static void FitSpacing(const std::vector<CDPoint>& firstPoints, CDPoint base, CDPoint dir, CDPoint across,
                         CDPointArray& spacing);

  // Sets the clearing state and returns once no worker searches the model.
  void StopMagnetSearches();

  std::unique_ptr<qz::SnapPointStore> m_pSnapStore;
  std::atomic<bool> m_bMagnetClearing{false};
  std::atomic<int> m_nMagnetSearches{0};  // workers between Begin- and EndMagnetSearch

  // The map the search cursor walks, so that a next operation never follows
  // a position of another map.
  enum SEARCH_DOMAIN { SEARCH_NONE, SEARCH_ALL, SEARCH_SELECTION, SEARCH_KIND };
  SEARCH_DOMAIN m_nSearchDomain = SEARCH_NONE;
  // Starts the cursor on the map for the domain.
  void StartSearch(const CMapPtrToPtr& map, SEARCH_DOMAIN domain);
  // The next entity of the map when the cursor walks it, else null.
  CQzEntityObj* NextSearch(const CMapPtrToPtr& map, SEARCH_DOMAIN domain);
};
