// The changed-model file (what changed since the model was read: its
// sections, the new and the modified entities, the handles deleted since)
// and the .qzx exchange, which is a whole document under another name.
#include <memory>
#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzHistory.h"
#include "frame/manager/QzProgressBar.h"
#include "frame/manager/SectionNameScope.h"
#include "frame/member/QzSection.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/File.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/SaveReplacing.h"
#include "platform/afx/WinApp.h"
#include "render/document/QzManage.h"

namespace {

constexpr int kChangedModelSchema = 0;
constexpr int kFileBufferSize = CQzManage::kArchiveBufferSize;
constexpr ULONGLONG kRecordMinBytes = 4;

const char kCannotSaveText[] = " 파일을 사용중이거나 저장할 수 없습니다";

const char kQzxFilter[] = "Export 파일 (*.qzx)|*.qzx||";

bool IsNewEntity(const CQzEntityObj* e) { return e->m_bNew != FALSE; }
bool IsModifiedEntity(const CQzEntityObj* e) { return e->m_bNew == FALSE && e->m_bModify != FALSE; }

}  // namespace

void CQzManage::ShowCannotSave(const CString& path) { AfxMessageBox(path + kCannotSaveText, MB_OK | MB_ICONERROR); }

void CQzManage::SerializeChangedModel(CArchive& ar) {
  if (ar.IsStoring()) {
    StoreChangedModel(ar);
  } else {
    LoadChangedModel(ar);
  }
}

void CQzManage::StoreChangedModel(CArchive& ar) {
  ar << kChangedModelSchema << static_cast<int>(m_arrSection.GetSize());
  for (INT_PTR i = 0; i < m_arrSection.GetSize(); ++i) static_cast<CQzSection*>(m_arrSection[i])->Serialize(ar);
  qz::SectionNameScope scope(*this);
  for (bool (*wanted)(const CQzEntityObj*) : {&IsNewEntity, &IsModifiedEntity}) {
    int count = 0;
    for (auto [handle, value] : qz::Entries(m_mapEtt)) {
      if (wanted(static_cast<CQzEntityObj*>(value))) ++count;
    }
    ar << count;
    for (auto [handle, value] : qz::Entries(m_mapEtt)) {
      auto* e = static_cast<CQzEntityObj*>(value);
      if (!wanted(e)) continue;
      ar << CString(e->GetRuntimeClass()->m_lpszClassName);
      e->Serialize(ar);
    }
  }
  // Every delete record counts, except one whose deletion was undone: its
  // entity is in the model under that handle (written as changed when it
  // changed), and deleting it by that handle would take it from the model
  // the file is appended to, with every reference to it.
  std::vector<DWORD> deleted;
  for (INT_PTR i = 0; i < m_arrHistory.GetSize(); ++i) {
    const auto* record = static_cast<const CQzHistory*>(m_arrHistory[i]);
    if (record->m_nAction == CQzHistory::ACTION_DELETE && GetEtt(record->m_nHandle) == nullptr)
      deleted.push_back(record->m_nHandle);
  }
  ar << static_cast<int>(deleted.size());
  for (DWORD handle : deleted) ar << handle;
}

void CQzManage::LoadChangedModel(CArchive& ar) {
  RemoveAllData(1);
  FreeDeletedHandles();
  m_sLoadReport.Empty();
  std::unique_ptr<CQzEntityObj> reading;
  // Records that leave their handle 0 (a text has no entity-base part) are
  // added after the others, so that they take no handle a later record
  // carries, and stay new: a handle the temporary model made up matches
  // nothing in the model it is merged into.
  std::vector<std::unique_ptr<CQzEntityObj>> held;
  try {
    int schema = 0;
    ar >> schema;
    int count = 0;
    ar >> count;
    // A negative count leaves the (empty) table as it is.
    if (count > 0) {
      ar.CheckCount(count, kRecordMinBytes);
      for (int i = 0; i < count; ++i) AddSection(new CQzSection)->Serialize(ar);
    }
    for (const bool modified : {false, true}) {
      ar >> count;
      ar.CheckCount(count, kRecordMinBytes);
      CQzProgressBar progress(m_hMessageWnd);
      progress.Start("");
      for (int i = 1; i <= count; ++i) {
        CString className;
        ar >> className;
        reading.reset(CreateEntityObj(className));
        if (reading == nullptr) {
          m_sLoadReport.Format("%s record %d of %d: unknown entity class \"%s\"", modified ? "modified" : "new", i,
                               count, static_cast<LPCTSTR>(className));
          AfxThrowArchiveException(CArchiveException::badClass);
        }
        CQzEntityObj* e = reading.get();
        e->m_pManage = this;
        e->Serialize(ar);
        if (e->m_nHandle == 0) {
          e->m_bModify = FALSE;
          held.push_back(std::move(reading));
        } else {
          if (modified) {
            e->m_bModify = TRUE;
          } else {
            e->m_bNew = TRUE;
          }
          AddEtt(reading.release(), 0, 1);
          // Adding sets the new flag on every entity; a modified one must
          // keep only its modified flag, or it would be merged as a copy.
          if (modified) e->m_bNew = FALSE;
        }
        progress.SetPos(i, count, "%d/%d New Reading...", i, count);
      }
    }
    for (std::unique_ptr<CQzEntityObj>& e : held) AddEtt(e.release(), 0, 1);
    held.clear();
    ar >> count;
    ar.CheckCount(count, sizeof(DWORD));
    for (int i = 0; i < count; ++i) {
      DWORD handle = 0;
      ar >> handle;
      m_arrDeletedHandle.Add(new DWORD(handle));
    }
  } catch (...) {
    reading.reset();
    held.clear();
    RemoveAllData(1);
    FreeDeletedHandles();
    if (m_sLoadReport.IsEmpty()) m_sLoadReport = "the changed-model file is damaged or cut short";
    throw;
  }
}

void CQzManage::SaveChangedModel(CString path) {
  if (!qz::StoreReplacing(path, [this](CArchive& ar) { SerializeChangedModel(ar); }, kFileBufferSize)) {
    ShowCannotSave(path);
  }
}

void CQzManage::AppendChangedModel(CString path) {
  // Destroyed on every way out; it keeps its own catalogue connection,
  // analysis data and block manager, so reading it touches nothing here.
  auto changes = std::make_unique<CQzManage>(0, 0, 0);
  CFile file;
  if (file.Open(path, CFile::modeRead | CFile::typeBinary)) {
    CArchive ar(&file, CArchive::load, kFileBufferSize);
    changes->SerializeChangedModel(ar);
  }
  *this += *changes;
  for (INT_PTR i = 0; i < changes->m_arrDeletedHandle.GetSize(); ++i) {
    // Not forced: an entity of a referenced file stays.
    if (CQzEntityObj* e = GetEtt(*static_cast<const DWORD*>(changes->m_arrDeletedHandle[i]))) DeleteEtt(e, 0, 0, 1);
  }
}

void CQzManage::ExportQzx(CString path) {
  if (path.IsEmpty() && !AskQzxPath(FALSE, path)) return;
  if (!qz::StoreReplacing(path, [this](CArchive& ar) { Serialize(ar, 0); }, kFileBufferSize)) ShowCannotSave(path);
}

void CQzManage::ImportQzx(CString path, int treePath, int displayOptions) {
  if (path.IsEmpty() && !AskQzxPath(TRUE, path)) return;
  const int slash = path.ReverseFind('\\');
  const CString fileName = slash >= 0 ? path.Mid(slash + 1) : path;
  // Its own catalogue connection, analysis data and block manager: a file
  // read into it cannot reach this model's.
  auto imported = std::make_unique<CQzManage>(0, 0, 0);
  CFile file;
  if (file.Open(path, CFile::modeRead | CFile::typeBinary)) {
    CArchive ar(&file, CArchive::load, kFileBufferSize);
    imported->Serialize(ar);
  }
  for (auto [handle, value] : qz::Entries(imported->m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (treePath != 0) e->SetItemPathName(fileName + "/" + e->m_sItemPathName);
    // This model issues new ones as the entity is added.
    e->m_nIndex = -1;
    e->m_nHandle = 0;
    e->m_sBlockName = m_sDefaultBlockName;
  }
  // Also from a file that did not open: the options of an empty model.
  if (displayOptions != 0) m_DrawOption = imported->m_DrawOption;
  *this << *imported;
}

BOOL CQzManage::AskQzxPath(BOOL open, CString& path) {
  CFileDialog dialog(open, "*.qzx", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kQzxFilter);
  if (dialog.DoModal() != IDOK) return FALSE;
  path = dialog.GetPathName();
  return TRUE;
}
