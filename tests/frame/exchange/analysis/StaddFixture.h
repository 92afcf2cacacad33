// What the STAAD and SAP2000 exchange tests share: a file written into a
// fresh folder, a model on the shipped section catalogue, and a main window
// that keeps the report lines and the progress texts the import sends it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzProgressBar.h"
#include "platform/afx/Archive.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/MemFile.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "support/ProgressRecorder.h"
#include "support/TempFolderFixture.h"

namespace qztest {

// Records the report lines (WM_USER + 2) and the progress reports.
class StaddMainWnd : public CWnd {
 public:
  StaddMainWnd() { EXPECT_TRUE(Create("Frame", "", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}, nullptr, 0)); }
  std::vector<std::string> reports;
  std::vector<ProgressReport> progress;
  int progressClosed = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SECTION_NOT_IN_CATALOGUE) {
      reports.emplace_back(reinterpret_cast<LPCTSTR>(wParam));
      return 0;
    }
    if (message == WM_REGMSG_SETPROGRESSBAR) {
      if (wParam != 0) progress.push_back({reinterpret_cast<const char*>(wParam), lParam});
      else ++progressClosed;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Lowers the import budgets for one test.
class BudgetScope {
 public:
  BudgetScope(long long ids, long long entities) : m_saved(qz::StaddImportBudgetSettings()) {
    qz::StaddImportBudgetSettings() = {ids, entities};
  }
  ~BudgetScope() { qz::StaddImportBudgetSettings() = m_saved; }

 private:
  qz::StaddImportBudgets m_saved;
};

// The values of an id array, in order.
inline std::vector<int> Ids(const CLongArray& ids) {
  std::vector<int> out;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) out.push_back(*static_cast<const int32_t*>(ids[i]));
  return out;
}

// Selects every member of the model, as the writers' callers do.
inline void SelectAllMembers(CQzEttManage& model) {
  for (auto [index, value] : qz::Entries(model.m_mapEttType[ENT_ELEMENT]))
    static_cast<CQzEntityObj*>(value)->SetSelection(1);
}

// The logical lines of the bytes, as ReadOneLine gives them.
inline std::vector<std::string> LogicalLines(const std::string& bytes) {
  CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  CImpExpSTADD reader(nullptr, 0);
  std::vector<std::string> lines;
  CString line;
  while (reader.ReadOneLine(ar, line)) lines.emplace_back(static_cast<LPCTSTR>(line));
  return lines;
}

class StaddFixture : public TempFolderFixture {
 protected:
  StaddFixture() : TempFolderFixture("qz-staad") { app.m_pMainWnd = &main; }
  ~StaddFixture() override { app.m_pMainWnd = nullptr; }

  // The text as a file of the folder; its path for the reader.
  CString File(const std::string& text, const char* name = "model.std") {
    WriteAll(OsPath(name), text);
    return Path(name);
  }
  // Reads the file into the model through a reader of its own; 1 on success.
  int ImportText(const std::string& text, int yUp = 0) {
    CString path = File(text);
    CImpExpSTADD reader(model.get(), yUp);
    reader.m_pSectionDB = model->m_pSectionDB;
    if (!reader.SetFile(path, 1)) return 0;
    return reader.Import(model.get());
  }
  // The bytes that write puts through a storing archive on a writer's file.
  std::string WrittenBy(const std::function<void(CImpExpSTADD& writer, CArchive& ar)>& write) {
    CString path = Path("written.std");
    CImpExpSTADD writer(model.get(), 0);
    EXPECT_EQ(writer.SetFile(path, 0), 1);
    {
      CArchive ar(&writer.m_File, CArchive::store);
      write(writer, ar);
      ar.Close();
    }
    writer.CloseFile();
    return ReadAll(OsPath("written.std"));
  }
  CWinApp app;
  StaddMainWnd main;
  std::unique_ptr<CQzEttManage> model = std::make_unique<CQzEttManage>(1, 0);
};

}  // namespace qztest
