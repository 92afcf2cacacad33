// The model's section catalogue: opening "DEFAULT.SECQDB", choosing its
// table, filling the exchange names of the sections from a catalogue file,
// and the section of an imported member by name.
#include "database/DBControl.h"
#include "database/QDB.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/member/SectionCatalogue.h"
#include "platform/afx/File.h"
#include "platform/afx/WinApp.h"
#include "platform/win/FileSystem.h"
#include "platform/win/PathFunctions.h"

namespace {

const char kCatalogueName[] = "DEFAULT.SECQDB";

// A plain file (not a folder) lies at the path.
bool IsFile(const CString& path) {
  if (path.IsEmpty()) return false;
  const DWORD attributes = GetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

BOOL CQzEttManage::IsValidDB(const CString& path) {
  if (!IsFile(path)) return FALSE;
  CFileStatus status;
  return CFile::GetStatus(path, status) && status.m_size > 0 ? TRUE : FALSE;
}

BOOL CQzEttManage::DefaultOpenDB() {
  const CString primary = CQzEntityObj::MakeQDBFullPath(0, kCatalogueName, 0);
  if (IsValidDB(primary) && m_pSectionDB->OpenDB(primary, false)) return TRUE;
  CString fallback;
  fallback.Format("%s%s", "C:\\", kCatalogueName);
  if (IsValidDB(fallback) && m_pSectionDB->OpenDB(fallback, false)) return TRUE;
  CString text;
  text.Format("'%s' DB open error", kCatalogueName);
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
  return FALSE;
}

// The path comes from the document: one that leads out of its folder is
// never looked at, and the model goes on as without the file.
BOOL CQzEttManage::IsSectionDBAttached() const {
  return !qz::PathHasParentElement(m_sSectionDBPath) && IsFile(m_sSectionDBPath) ? TRUE : FALSE;
}

CString CQzEttManage::GetCurrentDBTableName() const {
  if (IsSectionDBAttached()) return "SECTIONS";
  switch (m_nSectionStandard) {
    case 0: return "JAPANESE";
    case 1: return "AMERICAN";
    case 2: return "BRITISH";
    default: return CString();
  }
}

void CQzEttManage::GenerateSectionName(const CString& file, const CString& table) {
  CDBControl catalogue;
  catalogue.OpenDBFile(file);
  for (int i = 0; i < m_arrSection.GetSize(); ++i) {
    CQzSection* section = static_cast<CQzSection*>(m_arrSection.GetAt(i));
    const CString name = section->GetName(0);
    if (name.IsEmpty()) continue;
    catalogue.FindDBData(table, "Name", name, 0, "", 1);
    if (catalogue.GetRowCount() <= 0) continue;
    for (int n = 1; n <= 4; ++n) section->SetName(n, catalogue.GetStringData(0, n + 2));
  }
  catalogue.CloseDBFile();
}

void CQzEttManage::SetElementMaterialByProgramType(CQzEttElement* member, CString name, LONG) {
  if (member == nullptr) return;
  name.Remove('"');
  CQzSection* found = GetSectionBySectionName(name);
  if (found != nullptr) member->SetSection(found, 0);
  member->SetSTAADSectionNameAndType(name);
  // Only a member that had to take the last section of the list is marked
  // and reported: the text names the profile the catalogue lacks.
  if (member->GetSection() != nullptr || m_arrSection.GetSize() == 0) return;
  member->SetSection(static_cast<CQzSection*>(m_arrSection.GetAt(m_arrSection.GetSize() - 1)), 0);
  member->m_bSectionMissing = 1;
  if (name.IsEmpty()) return;
  qz::ReportSectionNotInCatalogue(name);
}
