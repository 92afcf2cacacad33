/*
 * Passes an analysis file through an in-memory model and writes it out again in the same format.
 * The dispatcher checks the arguments and picks the STAAD or SAP2000 path; both import into a
 * fresh model, select its members, hand the model to a writer and print the model's counts.
 * Selection has to come between import and export, because the writers output what is selected.
 * The first failing step prints to standard error and ends the command with 1.
 */
#include "host/ExchangeCommands.h"

#include <cstdio>

#include "frame/exchange/analysis/ImpExpSAP2000.h"
#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/FileException.h"
#include "platform/afx/MapEntries.h"
#include "platform/win/ModalDialog.h"
#include "platform/win/OsPath.h"

namespace qzhost {

namespace {

// The writers write the selection: here the whole model.
void SelectEveryMember(CQzEttManage& model) {
  for (auto [index, value] : qz::Entries(model.m_mapEttType[ENT_ELEMENT]))
    static_cast<CQzEntityObj*>(value)->SetSelection(1);
}

int Staad(const std::string& in, const std::string& out) {
  CQzEttManage model(1, 0);  // opens DEFAULT.SECQDB beside the executable
  // Sections the catalogue lacks get placeholders: no one answers the
  // undefined-section dialog here.
  if (model.ImportSTAAD(qz::FromOsPath(in).c_str(), 1, nullptr) == 0) {
    std::fprintf(stderr, "qzhost exchange: cannot read %s\n", in.c_str());
    return 1;
  }
  // The return value is discarded, so sections replaced by placeholders do not fail the command.
  qz::TakeUnansweredDialogs();
  SelectEveryMember(model);

  // Built after the import, since it takes the import option that the model holds by then.
  CImpExpSTADD writer(&model, static_cast<int>(model.m_nImportOption));
  writer.m_nExportUnit = 0;
  writer.m_dExportScale = 1.0;
  CString path = qz::FromOsPath(out).c_str();
  if (!writer.SetFile(path, 0)) {
    std::fprintf(stderr, "qzhost exchange: cannot write %s\n", out.c_str());
    return 1;
  }
  // Only CFileException is turned into an exit code; another exception type would leave this
  // function. MFC exceptions are thrown by pointer, so the handler releases the object with
  // Delete.
  try {
    writer.ExportSTAAD(&model);
  } catch (CFileException* e) {
    e->Delete();
    std::fprintf(stderr, "qzhost exchange: writing %s failed\n", out.c_str());
    return 1;
  }
  writer.CloseFile();
  std::printf("%s: %d joints, %d members, %d sections, %d groups\n", out.c_str(),
              static_cast<int>(model.m_mapEttType[ENT_JOINT].GetCount()),
              static_cast<int>(model.m_mapEttType[ENT_ELEMENT].GetCount()),
              static_cast<int>(model.m_arrSection.GetSize()),
              static_cast<int>(model.m_pStaddData->m_vecGroup.size()));
  return 0;
}

int Sap(const std::string& in, const std::string& out) {
  CQzEttManage model(1, 0);
  if (model.ImportSAP(qz::FromOsPath(in).c_str(), nullptr) == 0) {
    std::fprintf(stderr, "qzhost exchange: cannot read %s\n", in.c_str());
    return 1;
  }
  SelectEveryMember(model);
  CImpExpSAP2000 writer(&model);
  if (writer.ExportSap2000(qz::FromOsPath(out).c_str()) == 0) {
    std::fprintf(stderr, "qzhost exchange: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("%s: %d joints, %d members, %d sections\n", out.c_str(),
              static_cast<int>(model.m_mapEttType[ENT_JOINT].GetCount()),
              static_cast<int>(model.m_mapEttType[ENT_ELEMENT].GetCount()),
              static_cast<int>(model.m_arrSection.GetSize()));
  return 0;
}

}  // namespace

int RunExchange(const std::vector<std::string>& args) {
  // The size is tested first, so args[0] is not read from an empty list.
  if (args.size() != 3 || (args[0] != "staad" && args[0] != "sap")) {
    std::fputs("usage: qzhost exchange staad|sap IN OUT\n", stderr);
    return 2;
  }
  return args[0] == "sap" ? Sap(args[1], args[2]) : Staad(args[1], args[2]);
}

}  // namespace qzhost
