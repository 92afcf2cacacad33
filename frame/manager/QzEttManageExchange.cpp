// The model's entry points of the analysis exchange.
#include <memory>

#include "frame/exchange/analysis/ImpExpSAP2000.h"
#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzProgressBar.h"
#include "frame/manager/SectionNameScope.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/FileException.h"
#include "platform/afx/StdioFile.h"
#include "platform/afx/WaitCursor.h"

int CQzEttManage::ImportSTAAD(CString path, int clear, CQzEttManage* sectionSource) {
  // The file is opened before anything changes: one that cannot be opened
  // leaves the model as it was.
  auto reader = std::make_unique<CImpExpSTADD>(this, static_cast<int>(m_nImportOption));
  if (!reader->SetFile(path, 1)) return 0;

  m_nProgramType = 3;
  CWaitCursor wait;
  if (clear != 0) RemoveAllData(1);
  CQzProgressBar progress(m_hMessageWnd);
  progress.Start("Import STADD File...");
  if (sectionSource != nullptr) {
    // Without the clear the model's own sections stay listed, ahead of those taken over.
    if (clear != 0) SetSectionToManage(sectionSource);
    else AppendSectionToManage(sectionSource);
  }
  reader->m_pSectionDB = m_pSectionDB;

  qz::SectionNameScope names(*this);
  try {
    reader->Import(this);
  } catch (CFileException* e) {
    // A read error ends the import; what was read stays.
    e->Delete();
    progress.Stop();
    return 0;
  } catch (CArchiveException* e) {
    e->Delete();
    progress.Stop();
    return 0;
  }
  reader->CloseFile();
  progress.Stop();
  return 1;
}

int CQzEttManage::ImportSAP(CString path, CQzEttManage* sectionSource) {
  // The file is opened before anything changes: one that cannot be opened
  // leaves the model as it was.
  {
    CStdioFile probe;
    if (!probe.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) return 0;
  }
  m_nProgramType = 4;
  m_nImportOption = 0;
  CWaitCursor wait;
  RemoveAllData(1);
  if (sectionSource != nullptr) SetSectionToManage(sectionSource);
  CImpExpSAP2000 reader(this);
  return reader.LoadData(path);
}
