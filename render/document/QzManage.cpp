#include "render/document/QzManage.h"

#include <memory>
#include <vector>

#include "components/style/VrkDataCenter.h"
#include "components/style/VrkManager.h"
#include "frame/entity/BaseWeldCtl.h"
#include "frame/entity/QzBlockManager.h"
#include "frame/entity/QzDrawingRange.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/exchange/drawing/QzEtt3DSObject.h"
#include "frame/manager/QzProgressBar.h"
#include "frame/manager/QzTexture.h"
#include "frame/manager/SectionNameScope.h"
#include "frame/member/QzSection.h"
#include "platform/afx/Archive.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/StringFormat.h"
#include "platform/win/PathFunctions.h"

namespace {

// The least bytes of one stored record, for the count checks: every record
// of the tables and every entity record takes at least 4 bytes; an
// auxiliary record 41 (a one-byte name, four int32 and three reals).
constexpr ULONGLONG kRecordMinBytes = 4;
constexpr ULONGLONG kViewInfoMinBytes = 41;

int ReadInt(CArchive& ar) {
  int value = 0;
  ar >> value;
  return value;
}

// Reads a table count whose negative value means "leave the table as it
// is" (-1 then); any other count is checked before anything is made.
int ReadTableCount(CArchive& ar) {
  const int count = ReadInt(ar);
  if (count < 0) return -1;
  ar.CheckCount(count, kRecordMinBytes);
  return count;
}

CString ClassNameOf(const CQzEntityObj* e) { return CString(e->GetRuntimeClass()->m_lpszClassName); }

void SerializeViewInfo(CArchive& ar, CQzEttManage::VIEW_INFO& info, int version) {
  if (ar.IsStoring()) {
    ar << info.m_sName << info.m_nValue1 << info.m_nValue2 << info.m_dValue1 << info.m_dValue2 << info.m_dValue3
       << info.m_nValue3 << info.m_nValue4 << info.m_nValue5 << info.m_nValue6 << info.m_nValue7;
    return;
  }
  ar >> info.m_sName >> info.m_nValue1 >> info.m_nValue2 >> info.m_dValue1 >> info.m_dValue2 >> info.m_dValue3 >>
      info.m_nValue3 >> info.m_nValue4;
  if (version > 8) ar >> info.m_nValue5;
  if (version > 4) ar >> info.m_nValue6 >> info.m_nValue7;
}

// Records of a drawing-range table: resized to the count (new ranges made
// without a model), then read in order.
void LoadRanges(CArchive& ar, CObArray& ranges) {
  const int count = ReadTableCount(ar);
  if (count < 0) return;
  while (ranges.GetSize() > count) {
    delete ranges[ranges.GetSize() - 1];
    ranges.RemoveAt(ranges.GetSize() - 1);
  }
  while (ranges.GetSize() < count) ranges.Add(new CQzDrawingRange(nullptr));
  for (INT_PTR i = 0; i < count; ++i) static_cast<CQzDrawingRange*>(ranges[i])->Serialize(ar);
}

void StoreRanges(CArchive& ar, CObArray& ranges) {
  ar << static_cast<int>(ranges.GetSize());
  for (INT_PTR i = 0; i < ranges.GetSize(); ++i) static_cast<CQzDrawingRange*>(ranges[i])->Serialize(ar);
}

}  // namespace

// What a load holds that is not yet the model's: freed when the load fails.
struct CQzManage::LoadState {
  std::unique_ptr<CQzEntityObj> reading;                 // the record being read
  std::vector<std::unique_ptr<CQzEntityObj>> held;       // records that left their handle 0
  std::vector<CQzEntityObj*> added3DS;                   // 3D Studio objects this load appended
  std::vector<CQzEntityObj*> fileOrder;                  // every entity read, in file order
};

CQzManage::CQzManage(int openDB, int loadFonts, int readStyleFiles) : CQzEttManage(openDB, loadFonts) {
  m_arrDeletedHandle.SetSize(0, 16);
  m_pVrkDataCenter = new CVrkDataCenter(this, readStyleFiles);
  m_pVrkManager = new CVrkManager(this);
}

CQzManage::~CQzManage() {
  delete m_pVrkDataCenter;
  m_pVrkDataCenter = nullptr;
  delete m_pVrkManager;
  m_pVrkManager = nullptr;
  FreeDeletedHandles();
}

CQzManage& CQzManage::operator=(const CQzManage& other) {
  if (&other == this) return *this;
  FreeDeletedHandles();
  for (INT_PTR i = 0; i < other.m_arrDeletedHandle.GetSize(); ++i) {
    m_arrDeletedHandle.Add(new DWORD(*static_cast<const DWORD*>(other.m_arrDeletedHandle[i])));
  }
  return *this;
}

void CQzManage::FreeDeletedHandles() {
  for (INT_PTR i = 0; i < m_arrDeletedHandle.GetSize(); ++i) delete static_cast<DWORD*>(m_arrDeletedHandle[i]);
  m_arrDeletedHandle.RemoveAll();
}

BOOL CQzManage::IsSaveEntityObj(LONG filter, CQzEntityObj* e) const {
  if (e == nullptr || e->m_nFileIndex != 0) return FALSE;
  const BOOL member = e->is(ENT_ELEMENT);
  switch (filter) {
    case 0: return TRUE;
    case 1: return e->IsSelection() != 0 ? TRUE : FALSE;
    case 2: return member || e->IsCompVrkObj() ? TRUE : FALSE;
    case 3: return member || (e->is(ENT_PLATE) && !e->IsCompObj()) ? TRUE : FALSE;
    case 4: return member || e->IsConnectObj() ? TRUE : FALSE;
    default: return FALSE;
  }
}

LONG CQzManage::GetCountPure(LONG filter) const {
  LONG count = 0;
  for (auto [handle, value] : qz::Entries(m_mapEtt)) {
    if (IsSaveEntityObj(filter, static_cast<CQzEntityObj*>(value))) ++count;
  }
  return count;
}

void CQzManage::Serialize(CArchive& ar, LONG filter) {
  if (ar.IsStoring()) {
    Store(ar, filter);
  } else {
    Load(ar);
  }
}

// Items of the file and the fields they hold:
//   1 version (9)            2 m_nSectionStandard      3 m_nSetting3
//   4-6 m_sProjectName, m_sProjectInfo1, m_sProjectInfo2
//   7 m_nSetting5            8 m_sDefaultBlockName     9-10 m_arrSection
//   11-12 m_list3DS          13-14 m_arrTexture        15 m_DrawOption
//   16-17 the entities       18 *m_pStaddData          19 m_SelectFilter
//   20-23 m_arrRangeA, m_arrRangeB                     24 m_dSetting1, m_dSetting2
//   25 m_nHandleCounter      26 m_dSetting6, m_dSetting7
//   27 m_nSettings12[0..11], m_nMemberDrawStyle, m_nPlateSetting
//   28 m_dSetting8           29 m_nSettingK            30 m_View[0..3]
//   31-32 m_vecViewInfo      33-34 m_bPickKind[0..85]  35 m_mapMarkForBM
//   36 m_arrMarkMTO          37 m_MeshScene            38 m_sSectionDBPath
//   39 *m_pWeldCtl           40 (read only, before version 7) an obsolete text list
// Tables count in int32 (items 9, 11, 13, 16, 20, 22, 31, 33); the mark map
// and the text lists in the archive's own count.
void CQzManage::Store(CArchive& ar, LONG filter) {
  ar << kDocumentVersion << static_cast<int>(m_nSectionStandard) << static_cast<int>(m_nSetting3) << m_sProjectName
     << m_sProjectInfo1 << m_sProjectInfo2 << static_cast<int>(m_nSetting5) << m_sDefaultBlockName;
  ar << static_cast<int>(m_arrSection.GetSize());
  for (INT_PTR i = 0; i < m_arrSection.GetSize(); ++i) static_cast<CQzSection*>(m_arrSection[i])->Serialize(ar);
  ar << static_cast<int>(m_list3DS.GetCount());
  for (POSITION pos = m_list3DS.GetHeadPosition(); pos != nullptr;) {
    static_cast<CQzEtt3DSObject*>(m_list3DS.GetNext(pos))->Serialize(ar);
  }
  ar << static_cast<int>(m_arrTexture.GetSize());
  for (INT_PTR i = 0; i < m_arrTexture.GetSize(); ++i) static_cast<CQzTexture*>(m_arrTexture[i])->Serialize(ar);
  m_DrawOption.Seralize(ar);

  ar << static_cast<int>(GetCountPure(filter));
  {
    // Member records name their section; the scope makes that look-up one
    // map probe instead of a walk of the section list.
    qz::SectionNameScope scope(*this);
    for (auto [handle, value] : qz::Entries(m_mapEtt)) {
      CQzEntityObj* e = static_cast<CQzEntityObj*>(value);
      if (!IsSaveEntityObj(filter, e)) continue;
      ar << ClassNameOf(e);
      e->Serialize(ar);
    }
  }

  // A model that lent its analysis data away has none until it gets its own.
  if (m_pStaddData == nullptr) m_pStaddData = new CStaddData;
  m_pStaddData->Serialize(ar);
  m_SelectFilter.Serialize(ar);
  StoreRanges(ar, m_arrRangeA);
  StoreRanges(ar, m_arrRangeB);
  ar << m_dSetting1 << m_dSetting2 << static_cast<UINT>(m_nHandleCounter) << m_dSetting6 << m_dSetting7;
  for (int i = 0; i < 12; ++i) ar << static_cast<int>(m_nSettings12[i]);
  ar << static_cast<int>(m_nMemberDrawStyle) << static_cast<int>(m_nPlateSetting);
  ar << m_dSetting8 << static_cast<int>(m_nSettingK);
  // Views in use first, then the free ones, each pass in record order.
  for (int pass = 0; pass < 2; ++pass) {
    for (_3DVIEW_OPTION_& view : m_View) {
      if ((view.m_pRenderWnd != nullptr) == (pass == 0)) view.Serialize(ar, kDocumentVersion);
    }
  }
  ar << static_cast<int>(m_vecViewInfo.size());
  for (VIEW_INFO& info : m_vecViewInfo) SerializeViewInfo(ar, info, kDocumentVersion);
  ar << QZ_ENTITY_KIND_COUNT;
  for (int i = 0; i < QZ_ENTITY_KIND_COUNT; ++i) ar << static_cast<int>(m_bPickKind[i]);
  m_mapMarkForBM.Serialize(ar);
  m_arrMarkMTO.Serialize(ar);
  m_MeshScene.Serialize(ar);
  ar << m_sSectionDBPath;
  m_pWeldCtl->Serialize(ar);
}

void CQzManage::Load(CArchive& ar) {
  RemoveAllData(1);
  m_sLoadReport.Empty();
  LoadState state;
  // The records go into the handle and kind maps only; the model tree and
  // the blocks are built once, when everything is read.
  struct FilingOnly {
    explicit FilingOnly(CQzEttManage& model) : m(model) { m.SetFilingOnly(true); }
    ~FilingOnly() { m.SetFilingOnly(false); }
    CQzEttManage& m;
  } filingOnly(*this);
  try {
    const int version = ReadInt(ar);
    // A newer layout is unknown: read as 9 it would be misread from its
    // first new item on.
    if (version < 0 || version > kDocumentVersion) {
      m_sLoadReport.Format("unknown document version %d", version);
      AfxThrowArchiveException(CArchiveException::badSchema);
    }
    LoadBody(ar, version, state);
  } catch (...) {
    // No caller may keep entities whose links were never restored.
    state.reading.reset();
    state.held.clear();
    for (CQzEntityObj* object : state.added3DS) {
      if (POSITION pos = m_list3DS.Find(object)) m_list3DS.RemoveAt(pos);
      delete object;
    }
    RemoveAllData(1);
    RebuildTextureSymbols();
    if (m_sLoadReport.IsEmpty()) m_sLoadReport = "the document is damaged or cut short";
    AddRepairReport(ar);
    throw;
  }
  if (qz::PathHasParentElement(m_sSectionDBPath)) {
    // Kept as read, so that the document is written again as it came, but
    // never opened: the model goes on as without the file.
    CString line;
    line.Format("the section database path \"%s\" is refused: it leads out of its folder",
                static_cast<LPCTSTR>(m_sSectionDBPath));
    AddReportLine(line);
  }
  AddRepairReport(ar);
}

void CQzManage::AddRepairReport(CArchive& ar) {
  if (ar.GetRepairCount() == 0) return;
  CString line;
  line.Format("%d repair(s) made while reading", ar.GetRepairCount());
  AddReportLine(line);
  for (const CString& text : ar.GetRepairTexts()) m_sLoadReport += "\n" + text;
}

void CQzManage::AddReportLine(const CString& line) {
  if (!m_sLoadReport.IsEmpty()) m_sLoadReport += "\n";
  m_sLoadReport += line;
}

void CQzManage::RebuildTextureSymbols() {
  // From empty: textures of a model read before would name indexes past
  // the new table.
  m_mapTexture.RemoveAll();
  for (INT_PTR i = 0; i < m_arrTexture.GetSize(); ++i) {
    m_mapTexture.SetAt(static_cast<CQzTexture*>(m_arrTexture[i])->GetSymbol(), reinterpret_cast<void*>(i));
  }
}

void CQzManage::RefileInFileOrder(const std::vector<CQzEntityObj*>& fileOrder) {
  // The handle map walks each bucket from its newest entry, so a model added
  // in file order would walk, and be written back, with every bucket's
  // records the other way round. Moved to the front from the last record to
  // the first (as filing them again in that order would), it walks in file
  // order: a document read and written back unchanged gives the same bytes.
  m_posSearch = nullptr;
  for (auto e = fileOrder.rbegin(); e != fileOrder.rend(); ++e) m_mapEtt.MoveToFront(qz::HandleKey((*e)->m_nHandle));
}

void CQzManage::LoadBody(CArchive& ar, int version, LoadState& state) {
  m_nSectionStandard = ReadInt(ar);
  m_nSetting3 = ReadInt(ar);
  ar >> m_sProjectName >> m_sProjectInfo1 >> m_sProjectInfo2;
  m_nSetting5 = ReadInt(ar);
  ar >> m_sDefaultBlockName;

  // Sections: the model's table is empty here.
  int count = ReadTableCount(ar);
  for (int i = 0; i < count; ++i) AddSection(new CQzSection)->Serialize(ar);

  count = ReadTableCount(ar);
  if (count >= 0) {
    std::vector<std::unique_ptr<CQzEtt3DSObject>> objects;
    objects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      objects.push_back(std::make_unique<CQzEtt3DSObject>(this));
      objects.back()->Serialize(ar);
    }
    // Reading a document replaces the whole model: the objects of the
    // model read before go, or the next save would write both.
    while (!m_list3DS.IsEmpty()) delete static_cast<CQzEntityObj*>(m_list3DS.RemoveHead());
    for (std::unique_ptr<CQzEtt3DSObject>& object : objects) {
      m_list3DS.AddTail(object.get());
      state.added3DS.push_back(object.release());
    }
  }

  count = ReadTableCount(ar);
  if (count >= 0) {
    while (m_arrTexture.GetSize() > count) {
      delete m_arrTexture[m_arrTexture.GetSize() - 1];
      m_arrTexture.RemoveAt(m_arrTexture.GetSize() - 1);
    }
    while (m_arrTexture.GetSize() < count) m_arrTexture.Add(new CQzTexture);
    for (int i = 0; i < count; ++i) static_cast<CQzTexture*>(m_arrTexture[i])->Serialize(ar);
  }
  m_DrawOption.Seralize(ar);

  const int entityCount = ReadInt(ar);
  if (entityCount >= 0) {
    ar.CheckCount(entityCount, kRecordMinBytes);
    // Stopped when it goes out of scope, after the loop or on a failure.
    CQzProgressBar progress(m_hMessageWnd);
    progress.Start("");
    // Reported when the whole percent moves on, not for every record.
    LONG reported = -1;
    for (int i = 1; i <= entityCount; ++i) {
      CString className;
      LONG kind = 0;
      if (version <= 5) {
        kind = ReadInt(ar);
        state.reading.reset(CreateEntityObj(static_cast<TYPE_ENTITY_OBJ>(kind)));
      } else {
        ar >> className;
        state.reading.reset(CreateEntityObj(className));
      }
      if (state.reading == nullptr) {
        if (version <= 5) {
          m_sLoadReport.Format("record %d of %d: unknown kind code %d", i, entityCount, static_cast<int>(kind));
        } else {
          m_sLoadReport.Format("record %d of %d: unknown entity class \"%s\"", i, entityCount,
                               static_cast<LPCTSTR>(className));
        }
        AfxThrowArchiveException(CArchiveException::badClass);
      }
      CQzEntityObj* e = state.reading.get();
      e->m_pManage = this;
      try {
        e->Serialize(ar);
      } catch (...) {
        // Which record broke the load, for the report.
        if (m_sLoadReport.IsEmpty())
          m_sLoadReport.Format("the document is damaged or cut short at record %d of %d (\"%s\")", i, entityCount,
                               e->GetRuntimeClass()->m_lpszClassName);
        throw;
      }
      state.fileOrder.push_back(e);
      // A record without a stored handle waits until the stored handle
      // counter is known, so that it cannot take the handle of an entity
      // later in the file.
      if (e->m_nHandle == 0) {
        state.held.push_back(std::move(state.reading));
      } else {
        AddEtt(state.reading.release(), 0, 0);
        e->m_bNew = FALSE;
        e->m_bModify = FALSE;
      }
      const LONG percent = CQzProgressBar::Percent(i, entityCount);
      if (percent != reported) {
        reported = percent;
        progress.SetPos(percent, "%d/%d Reading...", i, entityCount);
      }
    }
  }

  if (m_pStaddData == nullptr) m_pStaddData = new CStaddData;
  m_pStaddData->Serialize(ar);
  m_SelectFilter.Serialize(ar);
  LoadRanges(ar, m_arrRangeA);
  LoadRanges(ar, m_arrRangeB);
  for (CObArray* ranges : {&m_arrRangeA, &m_arrRangeB}) {
    for (INT_PTR i = 0; i < ranges->GetSize(); ++i) static_cast<CQzDrawingRange*>((*ranges)[i])->m_pManage = this;
  }

  ar >> m_dSetting1 >> m_dSetting2;
  UINT counter = 0;
  ar >> counter;
  m_nHandleCounter = counter;
  // The held records get handles above every handle the stored model
  // issued; the counter stays as stored, so that the document written back
  // is the one read (the handles taken are skipped when new ones are made).
  for (std::unique_ptr<CQzEntityObj>& e : state.held) {
    CQzEntityObj* added = e.release();
    AddEtt(added, 0, 0);
    added->m_bNew = FALSE;
    added->m_bModify = FALSE;
  }
  state.held.clear();
  m_nHandleCounter = counter;
  RefileInFileOrder(state.fileOrder);

  ar >> m_dSetting6 >> m_dSetting7;
  for (int i = 0; i < 12; ++i) m_nSettings12[i] = ReadInt(ar);
  m_nMemberDrawStyle = ReadInt(ar);
  m_nPlateSetting = ReadInt(ar);
  ar >> m_dSetting8;
  m_nSettingK = ReadInt(ar);
  for (_3DVIEW_OPTION_& view : m_View) view.Serialize(ar, version);

  count = ReadInt(ar);
  if (count >= 0) {
    ar.CheckCount(count, kViewInfoMinBytes);
    m_vecViewInfo.resize(static_cast<size_t>(count));
    for (VIEW_INFO& info : m_vecViewInfo) SerializeViewInfo(ar, info, version);
  }

  // The per-kind table: values past its 86 entries are read and dropped.
  count = version > 1 ? ReadInt(ar) : QZ_ENTITY_KIND_COUNT;
  if (count > 0) {
    ar.CheckCount(count, 4);
    for (int i = 0; i < count; ++i) {
      const int value = ReadInt(ar);
      if (i < QZ_ENTITY_KIND_COUNT) m_bPickKind[i] = value;
    }
  }

  m_mapMarkForBM.Serialize(ar);
  m_arrMarkMTO.Serialize(ar);
  m_MeshScene.Serialize(ar);
  if (version > 0) ar >> m_sSectionDBPath;
  if (version > 7) m_pWeldCtl->Serialize(ar);
  if (version < 7) {
    CStringArray obsolete;
    obsolete.Serialize(ar);
  }

  // From here on nothing is read: the 3D Studio objects are the model's.
  state.added3DS.clear();
  RebuildTextureSymbols();
  std::vector<CQzEntityObj*> all;
  all.reserve(static_cast<size_t>(m_mapEtt.GetCount()));
  for (auto [handle, value] : qz::Entries(m_mapEtt)) all.push_back(static_cast<CQzEntityObj*>(value));
  for (CQzEntityObj* e : all) e->InitAfterSerialize();
  m_TreeRoot.Clear();
  std::vector<CQzEntityObj*> placed(all);
  for (POSITION pos = m_list3DS.GetHeadPosition(); pos != nullptr;) {
    placed.push_back(static_cast<CQzEntityObj*>(m_list3DS.GetNext(pos)));
  }
  m_TreeRoot.AddEntityObjs(placed, m_sTreePath);
  SetTransObjectCount();
  if (m_pBlockManager != nullptr) m_pBlockManager->RefreshAll();
  m_TreeRoot.SetName(m_sProjectName);
  // Restoring links marks entities modified; a model just read has no
  // changes.
  for (CQzEntityObj* e : all) {
    e->m_bNew = FALSE;
    e->m_bModify = FALSE;
  }
}
