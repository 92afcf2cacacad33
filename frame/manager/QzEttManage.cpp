#include "frame/manager/QzEttManage.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_set>

#include "database/QDB.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/auxiliary/QzEttRebar.h"
#include "frame/component/QzEttCompConnect.h"
#include "frame/component/QzEttComponent.h"
#include "frame/component/OptimizingQuery.h"
#include "frame/component/QzOptimizing.h"
#include "frame/entity/BaseWeldCtl.h"
#include "frame/entity/QzBlockManager.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/exchange/drawing/QzObShp.h"
#include "frame/manager/ConnectionIndex.h"
#include "frame/manager/JointIndex.h"
#include "frame/manager/QzHistory.h"
#include "frame/manager/SnapPointStore.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Message.h"
#include "platform/win/Uuid.h"

namespace {

const char* const kMarkForBM[] = {
    "ENT_COMPCONNECT_BASEPLATE", "ENT_COMPCONNECT_BTB",        "ENT_COMPCONNECT_BTCW",
    "ENT_COMPCONNECT_BTCF",      "ENT_COMPCONNECT_BEAM_SP",    "ENT_COMPCONNECT_PTB",
    "ENT_COMPCONNECT_BRACING",   "ENT_COMPCONNECT_STRUT",      "ENT_COMPCONNECT_CONCR_BTC",
    "ENT_COMPCONNECT_SIMPLEBASE", "ENT_COMPCONNECT_BENTPLATE", "ENT_COMPCONNECT_TUB_BASEPLATE",
};

const char* const kMarkMTO[] = {
    "MTO_HR_FIXED",   "MTO_HR_REMOVABLE", "MTO_ST_TYPE_A1", "MTO_ST_TYPE_A2", "MTO_ST_TYPE_A3", "MTO_ST_TYPE_A4",
    "MTO_ST_TYPE_B1", "MTO_ST_TYPE_B2",   "MTO_ST_TYPE_B3", "MTO_ST_TYPE_B4", "MTO_CL_TYPE_A",  "MTO_CL_TYPE_B",
    "MTO_CL_TYPE_C",  "MTO_CL_TYPE_D",    "MTO_CL_TYPE_E",  "MTO_CL_TYPE_F",  "MTO_CL_TYPE_G",  "MTO_CL_TYPE_H",
    "MTO_PF_PLATING", "MTO_PF_GRATING",   "MTO_FP_TYPE_A1", "MTO_FP_TYPE_A2", "MTO_FP_TYPE_A3", "MTO_FP_TYPE_A4",
    "MTO_FP_TYPE_B1", "MTO_FP_TYPE_B2",   "MTO_FP_TYPE_B3", "MTO_FP_TYPE_B4",
};

// Member classifications of the seven colour slots.
const LONG kColorClassification[CQzEttManage::MEMBER_COLOR_COUNT] = {1, 2, 3, 5, 7, 6, 4};

// Nodes closer than this are at the same place.
const double kJointTolerance = 0.01;

// The entity as an analysis node, or null for any other entity.
CQzEttJoint* AsJoint(void* e) {
  CQzEntityObj* entity = static_cast<CQzEntityObj*>(e);
  return entity != nullptr && entity->IsKindOf(RUNTIME_CLASS(CQzEttJoint)) ? static_cast<CQzEttJoint*>(entity)
                                                                            : nullptr;
}

template <class T>
void DeleteAll(CObArray& array) {
  for (int i = 0; i < array.GetSize(); ++i) delete static_cast<T*>(array.GetAt(i));
  array.RemoveAll();
}

}  // namespace

CQzEttManage::CQzEttManage(int openDB, int loadFonts)
    : m_mapMarkForBM(10),
      m_nTransCount(0),
      m_bLockRender(FALSE),
      m_hMessageWnd(nullptr),
      m_pStaddData(nullptr),
      m_pOptimizing(nullptr),
      m_mapEtt(10),
      m_dSetting1(0.7),
      m_dSetting2(0.6),
      m_nSectionStandard(0),
      m_nSetting3(1),
      m_list3DS(10),
      m_nProgramType(-1),
      m_nImportOption(0),
      m_mapTexture(10),
      m_mapShxFont(10),
      m_mapHighlight(10),
      m_nRenderCount1(0),
      m_nRenderCount2(0),
      m_nCurLoadCase(-1),
      m_nCurLoadCase2(-1),
      m_nCurAction(-1),
      m_nSetting4(2),
      m_nViewCount(0),
      m_nSetting5(0),
      m_View{_3DVIEW_OPTION_(this), _3DVIEW_OPTION_(this), _3DVIEW_OPTION_(this), _3DVIEW_OPTION_(this)},
      m_nCurView(0),
      m_hCurDC(nullptr),
      m_mapFilter(10),
      m_mapLastObject(10),
      m_bNoShade(FALSE),
      m_pSectionDB(nullptr),
      m_pBlockManager(nullptr),
      m_pWeldCtl(nullptr),
      m_pVrkDataCenter(nullptr),
      m_pVrkManager(nullptr),
      m_nHandleCounter(FIRST_HANDLE_COUNTER),
      m_nSelectMode(1),
      m_dSetting6(8.0),
      m_dSetting7(8.0),
      m_nMemberDrawStyle(0),
      m_dSetting8(0.0),
      m_nZoomMargin(10),
      m_nPlateSetting(0),
      m_dUnitFactor(1.0),
      m_vColorDefault(static_cast<float>(0.7), static_cast<float>(0.7), static_cast<float>(0.7)),
      m_nSetting9(1),
      m_nSetting10(0),
      m_nSettings12{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0},
      m_pRenderWndData(nullptr),
      m_bUseWildCards(FALSE),
      m_posSearch(nullptr),
      m_nSearchKind(0),
      m_nHistoryIndex(-1),
      m_nHistoryNest(0),
      m_bHistoryGroupOpen(FALSE),
      m_pJointIndex(std::make_unique<qz::JointIndex>()),
      m_pConnectionIndex(std::make_unique<qz::ConnectionIndex>()),
      m_heapIndex(QZ_ENTITY_KIND_COUNT),
      m_pSnapStore(std::make_unique<qz::SnapPointStore>()) {
  SetDefaultMarkForBM();

  m_pSectionDB = new CQDB;
  if (openDB != 0) DefaultOpenDB();
  if (loadFonts != 0) LoadFont("Romans.shx", "Ghs.shx");

  m_sProjectName = "Tolvan Project";
  m_sProjectInfo1 = "Tolvan";
  m_sProjectInfo2 = "Tolvan";
  m_TreeRoot.SetName(m_sProjectName);

  for (LONG on : {qz::OPTION_MEMBER_BODY, qz::OPTION_MEMBER_DIMENSION, qz::OPTION_SPARE_6, qz::OPTION_BACKGROUND_PICTURE,
                  qz::OPTION_LIGHTING, qz::OPTION_SPARE_14, qz::OPTION_BOUNDING_CUBE, qz::OPTION_SPARE_17,
                  qz::OPTION_SPARE_18, qz::OPTION_SPARE_19, qz::OPTION_SPARE_22, qz::OPTION_SPARE_23,
                  qz::OPTION_SPARE_26, qz::OPTION_SNAP, qz::OPTION_PICKING}) {
    m_DrawOption.SetOption(1, on);
  }
  m_DrawOption.SetOption(0, qz::OPTION_SUPPORT);
  m_DrawOption.SetOption(0, qz::OPTION_RELEASE);

  m_pStaddData = new CStaddData;
  m_pBlockManager = new CQzBlockManager(this);
  m_pWeldCtl = new CBaseWeldCtl;
  m_pOptimizing = new CQzOptimizing(this);

  if (CWinApp* app = AfxGetApp()) {
    m_bUseWildCards = app->GetProfileString("Settings\\Connection", "UseWildCards") == "1" ? TRUE : FALSE;
  }

  for (BOOL& pick : m_bPickKind) pick = TRUE;
  m_vColorMember[0] = CVector(1.0, 0.0, 0.0);
  m_vColorMember[1] = CVector(0.98, 0.57, 0.57);
  m_vColorMember[2] = CVector(0.91, 0.64, 0.0);
  m_vColorMember[3] = CVector(0.9, 0.9, 0.25);
  m_vColorMember[4] = CVector(0.79, 0.46, 1.0);
  m_vColorMember[5] = CVector(1.0, 0.5, 0.0);
  m_vColorMember[6] = CVector(0.08, 0.66, 0.9);
}

CQzEttManage::~CQzEttManage() {
  m_mapMarkForBM.RemoveAll();
  RemoveAllData(1);
  DeleteAll<CObject>(m_arrTexture);
  m_mapTexture.RemoveAll();
  FreeSections();
  while (!m_list3DS.IsEmpty()) delete static_cast<CQzEntityObj*>(m_list3DS.RemoveHead());
  for (auto [name, font] : qz::Entries(m_mapShxFont)) delete static_cast<CQzObShp*>(font);
  m_mapShxFont.RemoveAll();
  delete m_pBlockManager;
  m_pBlockManager = nullptr;
  delete m_pWeldCtl;
  m_pWeldCtl = nullptr;
  DeleteAll<CObject>(m_arrImported1);
  DeleteAll<CObject>(m_arrImported2);
  DeleteAll<CObject>(m_arrImported3);
  DeleteAll<CObject>(m_arrOwned4);
  DeleteAll<CObject>(m_arrRangeA);
  DeleteAll<CObject>(m_arrRangeB);
  delete m_pSectionDB;
  m_pSectionDB = nullptr;
  delete m_pOptimizing;
  m_pOptimizing = nullptr;
  delete m_pStaddData;
  m_pStaddData = nullptr;
}

void CQzEttManage::SetMemberColor(int slot, LONG classification, CVector color) {
  m_vColorMember[slot] = color;
  SetColorAllElement(classification, color);
}

void CQzEttManage::SetColorCulumn(CVector color) { SetMemberColor(0, kColorClassification[0], color); }
void CQzEttManage::SetColorPost(CVector color) { SetMemberColor(1, kColorClassification[1], color); }
void CQzEttManage::SetColorGirder(CVector color) { SetMemberColor(2, kColorClassification[2], color); }
void CQzEttManage::SetColorBeam(CVector color) { SetMemberColor(3, kColorClassification[3], color); }
void CQzEttManage::SetColorHBracing(CVector color) { SetMemberColor(4, kColorClassification[4], color); }
void CQzEttManage::SetColorVBracing(CVector color) { SetMemberColor(5, kColorClassification[5], color); }
void CQzEttManage::SetColorCantilever(CVector color) { SetMemberColor(6, kColorClassification[6], color); }

void CQzEttManage::SetDefaultMarkForBM() {
  m_mapMarkForBM.RemoveAll();
  for (LONG key = 0; key < static_cast<LONG>(std::size(kMarkForBM)); ++key) m_mapMarkForBM.SetAt(key, kMarkForBM[key]);
  for (const char* name : kMarkMTO) m_arrMarkMTO.Add(name);
}

void CQzEttManage::RemoveSameString(CStringArray& strings) {
  std::unordered_set<std::string> seen;
  int to = 0;
  for (int from = 0; from < strings.GetSize(); ++from) {
    const CString& text = strings.GetAt(from);
    if (!seen.emplace(static_cast<LPCTSTR>(text), static_cast<size_t>(text.GetLength())).second) continue;
    if (to != from) strings.SetAt(to, text);
    ++to;
  }
  strings.SetSize(to);
}

void CQzEttManage::Move(const CVector& v) {
  if (v.IsZero()) return;
  for (CQzEntityObj* e : GetAllEtt()) e->Move(v);
  SnapPointsChanged(nullptr);
}

// Registry.

DWORD CQzEttManage::CreateEttUniqHandle(int check) {
  // The counter may come from a file; past 0xFFFFFFFF it wraps, and 0 means
  // "no entity", so it is never issued.
  do {
    ++m_nHandleCounter;
  } while (m_nHandleCounter == 0 || (check != 0 && GetEtt(m_nHandleCounter) != nullptr));
  return m_nHandleCounter;
}

void CQzEttManage::SetGUID(CQzEntityObj* e) {
  UUID uuid;
  const RPC_STATUS made = UuidCreate(&uuid);
  if (made != RPC_S_OK && made != RPC_S_UUID_LOCAL_ONLY) return;
  RPC_CSTR text = nullptr;
  if (UuidToString(&uuid, &text) != RPC_S_OK) return;
  e->m_sGUID = CString(text);
  e->m_sGUID.MakeUpper();
  RpcStringFree(&text);
}

void CQzEttManage::AddEtt(CQzEntityObj* e, int recordHistory, int attachHole) {
  if (e == nullptr) return;
  // Adding an entity that is already in this model would file it twice.
  if (e->m_nHandle != 0 && GetEtt(e->m_nHandle) == e) return;

  e->SetShade(m_bNoShade ? 0 : 1, 0);
  SnapPointsChanged(nullptr);
  if (!m_bFilingOnly) m_TreeRoot.AddEntityObj(e, m_sTreePath);
  // A handle already used by another entity (a damaged file) gets a new
  // one, so that the other entity stays in the model.
  if (e->m_nHandle == 0 || GetEtt(e->m_nHandle) != nullptr) e->m_nHandle = CreateEttUniqHandle(1);
  if (e->m_sGUID.IsEmpty()) SetGUID(e);
  FileEtt(e);
  e->m_pManage = this;
  e->m_bNew = TRUE;
  e->m_bDisconnected = FALSE;
  if (m_pOptimizingQuery != nullptr) m_pOptimizingQuery->Added(e);
  if (e->m_sBlockName.IsEmpty()) e->m_sBlockName = m_sDefaultBlockName;
  if (e->is(ENT_REBAR) && e->IsKindOf(RUNTIME_CLASS(CQzEttRebar)))
    static_cast<CQzEttRebar*>(e)->m_nRebarType = GetRebarDrawType();
  // A model that lent its block manager away has none until it borrows again.
  if (m_pBlockManager != nullptr && !m_bFilingOnly) m_pBlockManager->AttachEtt(e, TRUE);
  if (recordHistory != 0) AddHistory_ActionCreate(e->m_nHandle);
  if (attachHole != 0 && e->m_nHostHandle != 0) {
    if (CQzEntityObj* host = GetEtt(e->m_nHostHandle)) {
      host->AttachHole(e);
      host->RecreateCallList(-1);
    }
  }
}

void CQzEttManage::SetPickOutOfDate(const CQzEntityObj* e) {
  if (e != nullptr) m_PickJournal.Mark(e->m_nHandle);
}

void CQzEttManage::FileEtt(CQzEntityObj* e) {
  m_mapEtt.SetAt(qz::HandleKey(e->m_nHandle), e);
  SetPickOutOfDate(e);
  if (e->IsConnection()) {
    if (auto* connection = dynamic_cast<CQzEttCompConnect*>(e)) m_pConnectionIndex->Add(connection);
  }
  e->m_nIndex = GetIndexNotDuplicated(e);
  const LONG kind = e->m_nEttType;
  // A kind outside the maps (a damaged file) is found by handle only.
  if (!IsKind(kind)) return;
  CMapPtrToPtr& kindMap = m_mapEttType[kind];
  if (kind == ENT_JOINT) {
    // Only an index at the top of the range can be filed twice; the node it
    // displaces leaves the position index with it.
    void* displaced = nullptr;
    if (kindMap.Lookup(qz::IndexKey(e->m_nIndex), displaced) && displaced != e) {
      m_pJointIndex->Remove(AsJoint(displaced));
    }
    m_pJointIndex->Add(AsJoint(e), e->m_nIndex);
  }
  kindMap.SetAt(qz::IndexKey(e->m_nIndex), e);
  std::vector<LONG>& heap = m_heapIndex[static_cast<size_t>(kind)];
  heap.push_back(e->m_nIndex);
  std::push_heap(heap.begin(), heap.end());
}

void CQzEttManage::UnfileEtt(CQzEntityObj* e) {
  void* value = nullptr;
  if (!m_mapEtt.Lookup(qz::HandleKey(e->m_nHandle), value) || value != e) return;
  m_mapEtt.RemoveKey(qz::HandleKey(e->m_nHandle));
  SetPickOutOfDate(e);
  if (e->IsConnection()) m_pConnectionIndex->Remove(dynamic_cast<CQzEttCompConnect*>(e));
  const LONG kind = e->m_nEttType;
  if (!IsKind(kind)) return;
  CMapPtrToPtr& kindMap = m_mapEttType[kind];
  if (kindMap.Lookup(qz::IndexKey(e->m_nIndex), value) && value == e) {
    kindMap.RemoveKey(qz::IndexKey(e->m_nIndex));
    if (kind == ENT_JOINT) m_pJointIndex->Remove(AsJoint(e));
  }
  // The index stays in the heap until it comes to the top; once most of the
  // heap is such indexes it is made again from the kind map.
  std::vector<LONG>& heap = m_heapIndex[static_cast<size_t>(kind)];
  if (heap.size() > 2 * static_cast<size_t>(kindMap.GetCount()) + 64) {
    heap.clear();
    for (auto [index, filed] : qz::Entries(kindMap)) heap.push_back(static_cast<CQzEntityObj*>(filed)->m_nIndex);
    std::make_heap(heap.begin(), heap.end());
  }
}

LONG CQzEttManage::GetIndexNotDuplicated(CQzEntityObj* e) const {
  LONG index = e->m_nIndex;
  if (index < 0) {
    index = GetMaxIndex(e->m_nEttType);
    if (index == -1) index = 1;
  }
  if (!IsKind(e->m_nEttType)) return index;
  const CMapPtrToPtr& kindMap = m_mapEttType[e->m_nEttType];
  void* value = nullptr;
  // Indexes read from a file may reach the top of the range.
  while (index < INT_MAX && kindMap.Lookup(qz::IndexKey(index), value)) ++index;
  return index;
}

void CQzEttManage::ReplaceEtt(CQzEntityObj* e) {
  if (e == nullptr) return;
  CQzEntityObj* old = GetEtt(e->m_nHandle);
  EmptySelectionAndHighlight();
  if (old != nullptr) {
    DisconnectEtt(old);
    // The entity being filed again is never the one freed. The old one
    // leaves its parent's child list alone: its handle there now names e.
    if (old != e) {
      old->m_nParent = 0;
      delete old;
    }
  }
  e->SetShade(m_bNoShade ? 0 : 1, 0);
  SnapPointsChanged(nullptr);
  m_TreeRoot.AddEntityObj(e, m_sTreePath);
  if (e->m_nHandle == 0) e->m_nHandle = CreateEttUniqHandle(1);
  FileEtt(e);
  e->m_pManage = this;
  e->m_bDisconnected = FALSE;
  e->m_sBlockName = m_sDefaultBlockName;
  if (m_pOptimizingQuery != nullptr) m_pOptimizingQuery->Added(e);
}

CQzEntityObj* CQzEttManage::GetEtt(DWORD handle) const {
  if (handle == 0) return nullptr;
  void* value = nullptr;
  return m_mapEtt.Lookup(qz::HandleKey(handle), value) ? static_cast<CQzEntityObj*>(value) : nullptr;
}

int CQzEttManage::IsValid(const CQzEntityObj* e) const {
  if (e == nullptr) return 0;
  void* value = nullptr;
  return m_mapEtt.Lookup(qz::HandleKey(e->m_nHandle), value) ? 1 : 0;
}

CQzEntityObj* CQzEttManage::GetObjectByIndex(LONG kind, LONG index) const {
  if (!IsKind(kind)) return nullptr;
  void* value = nullptr;
  return m_mapEttType[kind].Lookup(qz::IndexKey(index), value) ? static_cast<CQzEntityObj*>(value) : nullptr;
}

LONG CQzEttManage::GetCount(TYPE_ENTITY_OBJ kind) const { return IsKind(kind) ? m_mapEttType[kind].GetCount() : 0; }

LONG CQzEttManage::GetMaxIndex(TYPE_ENTITY_OBJ kind) const {
  if (!IsKind(kind)) return -1;
  std::vector<LONG>& heap = m_heapIndex[static_cast<size_t>(kind)];
  const CMapPtrToPtr& kindMap = m_mapEttType[kind];
  void* value = nullptr;
  while (!heap.empty() && !kindMap.Lookup(qz::IndexKey(heap.front()), value)) {
    std::pop_heap(heap.begin(), heap.end());
    heap.pop_back();
  }
  return heap.empty() ? -1 : heap.front();
}

CQzEttJoint* CQzEttManage::GetJoint(LONG index) const { return AsJoint(GetObjectByIndex(ENT_JOINT, index)); }

CQzEttJoint* CQzEttManage::GetJoint(CVector position) const {
  const CMapPtrToPtr& joints = m_mapEttType[ENT_JOINT];
  CQzEttJoint* first = nullptr;
  LONG firstKey = 0;
  m_pJointIndex->VisitNear(position, kJointTolerance, [&](CQzEttJoint* joint, const CVector& at, LONG key) {
    if (!CQzEntityObj::EQUAL_Vec(at, position, kJointTolerance)) return;
    if (first == nullptr || joints.CompareWalkOrder(qz::IndexKey(key), qz::IndexKey(firstKey)) < 0) {
      first = joint;
      firstKey = key;
    }
  });
  return first;
}

CQzEttElement* CQzEttManage::GetElement(LONG index) const {
  CQzEntityObj* e = GetObjectByIndex(ENT_ELEMENT, index);
  return e != nullptr && e->IsKindOf(RUNTIME_CLASS(CQzEttElement)) ? static_cast<CQzEttElement*>(e) : nullptr;
}

CQzEttElement* CQzEttManage::GetElement(const CString&) const { return nullptr; }

void CQzEttManage::JointMoved(const CQzEttJoint* joint, const CVector&, const CVector& to) {
  m_pJointIndex->Move(joint, to);
  SetPickOutOfDate(joint);
  if (m_pOptimizingQuery != nullptr) m_pOptimizingQuery->Changed(joint);
  // Members hand out their nodes' own positions as snap points.
  SnapPointsMoved();
}

void CQzEttManage::DisconnectEtt(CQzEntityObj* e) {
  if (e == nullptr) return;
  e->m_bDisconnected = TRUE;
  if (m_pOptimizingQuery != nullptr) m_pOptimizingQuery->Removed(e);
  UnfileEtt(e);
  void* value = nullptr;
  if (m_mapSelection.Lookup(e, value)) m_mapSelection.RemoveKey(e);
  // The highlight and filter sets, like the selection, hold only entities of the model.
  if (m_mapHighlight.RemoveKey(e)) e->m_bHighlight = FALSE;
  // The filter set is keyed by handle; only e's own entry goes.
  void* passed = nullptr;
  if (m_mapFilter.Lookup(qz::HandleKey(e->m_nHandle), passed) && passed == e) m_mapFilter.RemoveKey(qz::HandleKey(e->m_nHandle));
  if (m_pBlockManager != nullptr) m_pBlockManager->DetachEtt(e);
  // The tree must never hand out an entity that may be freed from now on,
  // nor the snap points any worker not yet started.
  SnapPointsChanged(nullptr);
  m_TreeRoot.RemoveEntityObj(e);
}

void CQzEttManage::ReconnectEtt(CQzEntityObj* e) {
  if (e == nullptr) return;
  if (e->m_nHandle != 0 && GetEtt(e->m_nHandle) == e) return;
  SnapPointsChanged(nullptr);
  // The entity kept its tree path when it was taken out.
  m_TreeRoot.AddEntityObj(e, m_sTreePath);
  if (e->m_nHandle == 0 || GetEtt(e->m_nHandle) != nullptr) e->m_nHandle = CreateEttUniqHandle(1);
  FileEtt(e);  // its own index, or the next free one: the holder of a taken index stays filed
  e->m_pManage = this;
  e->m_bDisconnected = FALSE;
  if (m_pOptimizingQuery != nullptr) m_pOptimizingQuery->Added(e);
  if (m_pBlockManager != nullptr) m_pBlockManager->AttachEtt(e, TRUE);
}

void CQzEttManage::AddEttBack(CQzEntityObj* e) {
  if (e == nullptr) return;
  // Filing it again (its tree path, for one) is no change of its own.
  const BOOL wasNew = e->m_bNew;
  const BOOL wasModified = e->m_bModify;
  AddEtt(e, 0, 1);
  e->m_bNew = wasNew;
  e->m_bModify = wasModified;
}

int CQzEttManage::DeleteEtt(CQzEntityObj* e, int force, int recordHistory, int free) {
  if (e == nullptr) return 0;
  if (e->m_nFileIndex != 0 && force == 0) return 0;
  AfxGetMainWnd()->SendMessage(WM_ENTITY_DELETING, reinterpret_cast<WPARAM>(e), 0);
  // While recording is off no record would take the entity: free decides then.
  const bool toHistory = recordHistory != 0 && IsOption(qz::OPTION_NO_HISTORY) == 0;
  CQzEttJoint* joint = qz::AsJoint(e);
  // What the deletion changes in other entities is recorded in one group
  // with the delete record, so that one undo gives all of it back.
  const bool grouped = IsOption(qz::OPTION_NO_HISTORY) == 0 && (e->IsConnection() || joint != nullptr);
  if (grouped) SetHistoryStart();
  // A replay that takes a connection out leaves its members to the records
  // around it, which give them the values they had: a reset here, unrecorded,
  // would lose them.
  if (e->IsConnection() && !m_bHistoryReplaying) InitCutbackAndEndOffsetByConnection(e);
  if (joint != nullptr) ReleaseJoint(*joint, toHistory, toHistory || free == 0);
  // An entity freed here leaves its owner's child list in its destructor;
  // one that lives on (in the undo record or with the caller) leaves it now.
  if (toHistory || free == 0) {
    if (CQzEttComponent* owner = qz::OwnerComponent(this, *e)) owner->DetachEtt(e, 0);
  }
  DisconnectEtt(e);  // the selection too
  e->DeleteCallList(-1);
  if (e->m_nHostHandle != 0) {
    if (CQzEntityObj* host = GetEtt(e->m_nHostHandle)) {
      host->DetachHole(e);
      host->RecreateCallList(-1);
    }
  }
  if (toHistory) {
    AddHistory_ActionDelete(e);
  } else if (free != 0) {
    delete e;
  }
  if (grouped) SetHistoryEnd();
  return 1;
}

void CQzEttManage::ReleaseJoint(CQzEttJoint& joint, bool record, bool kept) {
  // The end keeps the node's position as its own point, so the member
  // stays where it was drawn.
  auto release = [&](CQzEttElement& member, BOOL start, bool recorded) {
    if ((start ? member.GetJointStt() : member.GetJointEnd()) != &joint) return;
    if (recorded) AddHistory_ChangeJoint(member.m_nHandle, start ? 1 : 0, joint.m_nHandle, member.GetPosEle(start));
    if (start) {
      member.SetJointStt(nullptr);
      member.SetPosStt(joint.GetPoint());
    } else {
      member.SetJointEnd(nullptr);
      member.SetPosEnd(joint.GetPoint());
    }
  };
  // The merged sub-members and the members the history holds are out of
  // the model: no record can reach them.
  auto releaseMerged = [&](CQzEttElement& member) {
    for (int i = 0; i < member.GetMergedElementSize(); ++i) {
      CQzEttElement* sub = member.GetMergedElement(i);
      if (sub == nullptr || GetEtt(sub->m_nHandle) == sub) continue;
      release(*sub, TRUE, false);
      release(*sub, FALSE, false);
    }
  };
  for (auto [handle, value] : qz::Entries(m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (!e->IsKindOf(RUNTIME_CLASS(CQzEttElement))) continue;
    auto* member = static_cast<CQzEttElement*>(e);
    release(*member, TRUE, record);
    release(*member, FALSE, record);
    releaseMerged(*member);
  }
  // A node that lives on in a record may come back with them; one freed now
  // never does.
  if (kept) return;
  for (INT_PTR i = 0; i < m_arrHistory.GetSize(); ++i) {
    // Only what a record owns is sure to be alive.
    const auto* r = static_cast<CQzHistory*>(m_arrHistory.GetAt(i));
    CQzEntityObj* held = r->m_bOwnEtt ? r->m_pEtt : nullptr;
    if (held == nullptr || !held->IsKindOf(RUNTIME_CLASS(CQzEttElement)) || GetEtt(held->m_nHandle) == held) continue;
    auto* member = static_cast<CQzEttElement*>(held);
    release(*member, TRUE, false);
    release(*member, FALSE, false);
    releaseMerged(*member);
  }
}

BOOL CQzEttManage::BeginMagnetSearch() {
  // Counted in before the state is read, and RemoveAllData sets the state
  // before it reads the count: one of the two always sees the other.
  m_nMagnetSearches.fetch_add(1);
  if (!m_bMagnetClearing.load()) return TRUE;
  m_nMagnetSearches.fetch_sub(1);
  return FALSE;
}

void CQzEttManage::EndMagnetSearch() { m_nMagnetSearches.fetch_sub(1); }

void CQzEttManage::SnapPointsChanged(const CQzEntityObj* e) {
  // A member's ends or joints, or a node's position, changed.
  if (e != nullptr && m_pOptimizingQuery != nullptr) m_pOptimizingQuery->Changed(e);
  if (e != nullptr) {
    m_pSnapStore->InvalidateEntity(e);
  } else {
    m_pSnapStore->Invalidate();
  }
}

void CQzEttManage::SnapPointsMoved() { m_pSnapStore->InvalidateCoordinates(); }

std::shared_ptr<const qz::SnapPoints> CQzEttManage::GetSnapPoints() { return m_pSnapStore->Get(m_TreeRoot); }

unsigned CQzEttManage::GetSnapChangeCount() const { return m_pSnapStore->GetChangeCount(); }

void CQzEttManage::StopMagnetSearches() {
  m_bMagnetClearing.store(true);
  // A worker may be waiting in SendMessage to a window of this thread: its
  // message is handled here, or it would never finish. The count is the
  // workers' last touch of the model, so it is polled rather than signalled.
  while (m_nMagnetSearches.load() != 0) {
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_SENDMESSAGE) == WAIT_OBJECT_0) {
      MSG msg;
      PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // handles the sent messages; takes nothing
    }
  }
}

void CQzEttManage::RemoveAllData(int clearRanges) {
  StopMagnetSearches();
  SnapPointsChanged(nullptr);  // a worker made before never starts on freed points
  m_posSearch = nullptr;  // a search cursor would point into freed map nodes
  // Emptied before anything is freed, so that it never holds a freed entity.
  if (m_pOptimizingQuery != nullptr) m_pOptimizingQuery->Clear();
  m_nHandleCounter = FIRST_HANDLE_COUNTER;
  m_nTransCount = 0;
  LockRender();
  m_nRenderCount1 = 0;
  m_nRenderCount2 = 0;

  // The history goes first, while the model still holds its entities: a
  // member a record frees asks the model which of its merged sub-members
  // it still holds, and those stay the model's.
  ClearHistory();

  // The selected bits and highlight flags are cleared through the model's
  // own entities, so that nothing else the sets may hold is touched.
  const std::vector<CQzEntityObj*> all = GetAllEtt();
  for (CQzEntityObj* e : all) {
    e->m_nStatus &= ~1u;
    e->m_bHighlight = FALSE;
  }
  m_mapSelection.CMapPtrToPtr::RemoveAll();
  m_mapHighlight.RemoveAll();
  m_mapFilter.RemoveAll();

  // No entity is freed while it is still in the handle map.
  m_mapEtt.RemoveAll();
  SetPickOutOfDateAll();
  if (m_pBlockManager != nullptr) m_pBlockManager->RemoveAllBlocks();
  for (CQzEntityObj* e : all) delete e;

  FreeSections();
  if (m_pStaddData != nullptr) m_pStaddData->ClearAll();
  if (clearRanges != 0) {
    for (_3DVIEW_OPTION_& view : m_View) view.m_rangeModel.Clear();
  }
  for (CMapPtrToPtr& kindMap : m_mapEttType) kindMap.RemoveAll();
  m_pJointIndex->Clear();
  m_pConnectionIndex->Clear();
  for (std::vector<LONG>& heap : m_heapIndex) heap.clear();
  m_TreeRoot.Clear();
  UnLockRender();
  m_bMagnetClearing.store(false);
}

void CQzEttManage::InitCutbackAndEndOffsetByConnection(CQzEntityObj* e) {
  auto* connection = dynamic_cast<CQzEttCompConnect*>(e);
  if (connection == nullptr) return;
  auto* main = dynamic_cast<CQzEttElement*>(connection->GetEntityOfReference(0));
  if (main == nullptr) return;
  auto reset = [this](CQzEttElement* member, BOOL start) {
    member->SetLengthCutback(start, 0.0, 1);
    AddHistory_ChangeOffset(member->m_nHandle, start ? 1 : 0, member->GetOffset(start));
    member->SetOffset(start, CVector());
    member->CreateSection3D();
    member->RecreateCallList(-1);
  };
  if (connection->GetEntityOfReference(1) == nullptr) {
    reset(main, connection->IsConnectedAtSttSubElm() != 0 ? TRUE : FALSE);
    return;
  }
  for (int slot = 1; slot <= 3; ++slot) {
    auto* member = dynamic_cast<CQzEttElement*>(connection->GetEntityOfReference(slot));
    // A connection inside one member (a splice that cuts it) holds no end of
    // it: its ends belong to the connections there.
    if (member != nullptr && member != main) reset(member, member->GetNearSttPoint(*main));
  }
}

CQzEttCompConnect* CQzEttManage::FindConnection(const CQzEntityObj* main, const CQzEntityObj* connected) const {
  if (main == nullptr || connected == nullptr) return nullptr;
  const auto* entries = m_pConnectionIndex->Find(static_cast<LONG>(main->m_nHandle),
                                                 static_cast<LONG>(connected->m_nHandle));
  if (entries == nullptr) return nullptr;
  CQzEttCompConnect* first = nullptr;
  DWORD firstHandle = 0;
  for (const qz::ConnectionIndex::Entry& entry : *entries) {
    // Only a connection the model files under its handle is read.
    if (GetEtt(entry.handle) != entry.connection) continue;
    CQzEttCompConnect* c = entry.connection;
    if (!c->IsComponent() || !c->IsConnection()) continue;
    if (c->GetEntityOfReference(0) != main || c->GetEntityOfReference(1) != connected) continue;
    if (first == nullptr || m_mapEtt.CompareWalkOrder(qz::HandleKey(entry.handle), qz::HandleKey(firstHandle)) < 0) {
      first = c;
      firstHandle = entry.handle;
    }
  }
  return first;
}

void CQzEttManage::ConnectionReferencesChanged(CQzEttCompConnect* connection) {
  if (connection != nullptr) m_pConnectionIndex->Update(connection);
}

void CQzEttManage::EmptySelectionAndHighlight() {
  m_mapSelection.RemoveAll();
  // An entity whose selection is not enabled refuses to leave through
  // SetSelection; it must not stay behind when it leaves the model.
  for (auto [key, value] : qz::Entries(m_mapSelection)) m_mapSelection.RemoveKey(key);
  for (auto [key, value] : qz::Entries(m_mapHighlight)) static_cast<CQzEntityObj*>(value)->m_bHighlight = FALSE;
  m_mapHighlight.RemoveAll();
}

std::vector<CQzEntityObj*> CQzEttManage::GetAllEtt() const {
  std::vector<CQzEntityObj*> all;
  all.reserve(static_cast<size_t>(m_mapEtt.GetCount()));
  for (auto [handle, value] : qz::Entries(m_mapEtt)) all.push_back(static_cast<CQzEntityObj*>(value));
  return all;
}
