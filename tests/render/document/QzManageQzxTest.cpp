// The .qzx exchange: a whole document written with filter 0, and its
// entities merged into another model as new ones.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "frame/exchange/analysis/StaddData.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/MapEntries.h"
#include "platform/win/CommonDialog.h"
#include "platform/win/MessageBox.h"
#include "platform/win/ModalDialog.h"
#include "support/CatchException.h"
#include "support/TempFolderFixture.h"
#include "tests/render/document/ChangedModelFixture.h"

namespace {

using qztest::Bytes;
using qztest::LoadSample;

std::vector<CQzEntityObj*> All(const CQzManage& model) {
  std::vector<CQzEntityObj*> all;
  for (auto [handle, value] : qz::Entries(model.m_mapEtt)) all.push_back(static_cast<CQzEntityObj*>(value));
  return all;
}

class QzxTest : public qztest::TempFolderFixture {
 protected:
  QzxTest() : TempFolderFixture("qzx") {}

  // The sample with tree paths, an option and analysis data of its own,
  // exported as sample.qzx.
  CString ExportSample() {
    std::unique_ptr<CQzManage> source = LoadSample();
    for (CQzEntityObj* e : All(*source)) e->SetItemPathName("P");
    source->m_DrawOption.SetOption(1, 30);
    source->m_pStaddData->m_sMaterialName = "FROM FILE";
    const CString path = Path("sample.qzx");
    source->ExportQzx(path);
    return path;
  }

  qz::MessageBoxScript boxes;
};

TEST_F(QzxTest, ExportIsTheDocumentWithFilterZero) {
  std::unique_ptr<CQzManage> model = LoadSample();
  // An entity of a referenced file is left out, as the document leaves it.
  model->GetEtt(qztest::kSampleMember2)->m_nFileIndex = 3;
  model->ExportQzx(Path("out.qzx"));
  const std::string written = ReadAll(OsPath("out.qzx"));
  const Bytes document = qztest::SaveDocument(*model, 0);
  EXPECT_EQ(written, std::string(document.begin(), document.end()));
  CQzManage back(0, 0, 0);
  ASSERT_EQ(qztest::LoadDocument(back, Bytes(written.begin(), written.end())), 0u);
  EXPECT_EQ(back.GetCountAllEtt(), model->GetCountAllEtt() - 1);
  EXPECT_EQ(back.GetEtt(qztest::kSampleMember2), nullptr);
  EXPECT_TRUE(boxes.Texts().empty());

  const CString missing = Path("no-such-folder\\out.qzx");
  model->ExportQzx(missing);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string(missing) + " 파일을 사용중이거나 저장할 수 없습니다"});
  EXPECT_FALSE(std::filesystem::exists(OsPath("no-such-folder")));
}

// A write that fails part way (a full disk, a size limit) ends as a file
// that cannot be created does, and the file it would replace stays whole.
TEST_F(QzxTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  std::unique_ptr<CQzManage> model = LoadSample();
  for (CQzEntityObj* e : All(*model)) e->m_bModify = TRUE;  // the changes hold every entity
  const std::string box = " 파일을 사용중이거나 저장할 수 없습니다";
  model->ExportQzx("/dev/full");
  model->SaveChangedModel("/dev/full");
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"/dev/full" + box, "/dev/full" + box}));

  const std::string old = "an older export";
  WriteAll(OsPath("old.qzx"), old);
  WriteAll(OsPath("old.changes"), old);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{512, 512};
    setrlimit(RLIMIT_FSIZE, &limit);
    model->ExportQzx(Path("old.qzx"));
    model->SaveChangedModel(Path("old.changes"));
    _exit(static_cast<int>(boxes.Texts().size()));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 4);  // the two above and one each here
  EXPECT_EQ(ReadAll(OsPath("old.qzx")), old);
  EXPECT_EQ(ReadAll(OsPath("old.changes")), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), std::filesystem::directory_iterator()), 2);
}

TEST_F(QzxTest, ImportAddsTheEntitiesAsNewOnesEachTime) {
  const CString path = ExportSample();
  std::unique_ptr<CQzManage> model = LoadSample();
  model->m_sDefaultBlockName = "HERE";
  std::set<DWORD> handles;
  for (CQzEntityObj* e : All(*model)) handles.insert(e->m_nHandle);
  for (int round = 1; round <= 2; ++round) {
    model->ImportQzx(path, 1, 0);
    EXPECT_EQ(model->GetCountAllEtt(), 8 * (round + 1)) << round;
  }
  int imported = 0;
  for (CQzEntityObj* e : All(*model)) {
    if (handles.count(e->m_nHandle) != 0) continue;
    ++imported;
    // A text's record keeps no tree path.
    EXPECT_EQ(e->m_sItemPathName, e->is(ENT_TEXT) ? "sample.qzx/" : "sample.qzx/P");
    EXPECT_EQ(e->m_sBlockName, "HERE");
    EXPECT_TRUE(e->m_bModify);
  }
  EXPECT_EQ(imported, 16);
  // Without the tree flag the paths stay; without the options flag the
  // options do.
  EXPECT_EQ(model->m_DrawOption.IsOption(30), LoadSample()->m_DrawOption.IsOption(30));
}

TEST_F(QzxTest, ImportWithoutTreeFlagKeepsPathsAndTakesOptionsWhenAsked) {
  const CString path = ExportSample();
  std::unique_ptr<CQzManage> model = LoadSample();
  const int before = model->m_DrawOption.IsOption(30);
  ASSERT_NE(before, 1);
  model->ImportQzx(path, 0, 1);
  EXPECT_EQ(model->m_DrawOption.IsOption(30), 1);
  int withPath = 0;
  for (CQzEntityObj* e : All(*model)) withPath += e->m_sItemPathName == "P" ? 1 : 0;
  EXPECT_EQ(withPath, 7) << "the imported entities but the text, which keeps no path";

  // A file that does not open still resets the options, to an empty model's.
  model->m_DrawOption.SetOption(1, 31);
  model->ImportQzx(Path("missing.qzx"), 1, 1);
  EXPECT_EQ(model->GetCountAllEtt(), 16);
  CQzManage empty(0, 0, 0);
  for (LONG i : {30L, 31L}) EXPECT_EQ(model->m_DrawOption.IsOption(i), empty.m_DrawOption.IsOption(i)) << i;
  EXPECT_TRUE(boxes.Texts().empty());
}

// The file's analysis data goes into the temporary model's own record.
TEST_F(QzxTest, ImportBorrowsNothingFromTheReceivingModel) {
  const CString path = ExportSample();
  std::unique_ptr<CQzManage> model = LoadSample();
  model->m_pStaddData->m_sMaterialName = "KEEP";
  CStaddData* stadd = model->m_pStaddData;
  CQzBlockManager* blocks = model->m_pBlockManager;
  CQDB* catalogue = model->m_pSectionDB;
  model->ImportQzx(path, 1, 1);
  EXPECT_EQ(model->m_pStaddData, stadd);
  EXPECT_EQ(model->m_pStaddData->m_sMaterialName, "KEEP");
  EXPECT_EQ(model->m_pBlockManager, blocks);
  EXPECT_EQ(model->m_pSectionDB, catalogue);
}

TEST_F(QzxTest, FileNameIsWhatFollowsTheLastBackslash) {
  std::unique_ptr<CQzManage> source = LoadSample();
  for (CQzEntityObj* e : All(*source)) e->SetItemPathName("P");
  // A name without a backslash is the whole path (here relative to the
  // working folder, which the test makes the temporary one).
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(OsPath(""));
  source->ExportQzx("plain.qzx");
  CQzManage model(0, 0, 0);
  model.ImportQzx("plain.qzx", 1, 0);
  std::filesystem::current_path(cwd);
  ASSERT_EQ(model.GetCountAllEtt(), 8);
  for (CQzEntityObj* e : All(model)) {
    if (!e->is(ENT_TEXT)) {
      EXPECT_EQ(e->m_sItemPathName, "plain.qzx/P");
    }
  }
}

// An empty path asks in a file dialog; Cancel ends the operation.
TEST_F(QzxTest, EmptyPathAsksInAFileDialog) {
  std::unique_ptr<CQzManage> model = LoadSample();
  {
    qz::DialogScript script({qz::DialogScript::Press(IDCANCEL)});
    model->ExportQzx("");
    ASSERT_EQ(script.ShownDialogs().size(), 1u);
    EXPECT_EQ(script.ShownDialogs()[0].templateId, qz::kSaveFileDialogId);
  }
  EXPECT_TRUE(std::filesystem::is_empty(OsPath("")));
  {
    // The default extension completes the typed name.
    qz::DialogScript script({qz::DialogScript::Type({{qz::kFileNameEditId, std::string(Path("chosen"))}}, IDOK)});
    model->ExportQzx("");
    const qz::DialogScript::Shown shown = script.ShownDialogs().at(0);
    EXPECT_EQ(shown.texts.at(qz::kFileFilterTextId), "Export 파일 (*.qzx)|*.qzx||");
  }
  const Bytes document = qztest::SaveDocument(*model, 0);
  EXPECT_EQ(ReadAll(OsPath("chosen.qzx")), std::string(document.begin(), document.end()));

  const LONG before = model->GetCountAllEtt();
  {
    qz::DialogScript script({qz::DialogScript::Press(IDCANCEL)});
    model->ImportQzx("", 1, 1);
    ASSERT_EQ(script.ShownDialogs().size(), 1u);
    EXPECT_EQ(script.ShownDialogs()[0].templateId, qz::kOpenFileDialogId);
    EXPECT_EQ(script.ShownDialogs()[0].texts.at(qz::kFileFilterTextId), "Export 파일 (*.qzx)|*.qzx||");
  }
  EXPECT_EQ(model->GetCountAllEtt(), before);
  {
    qz::DialogScript script({qz::DialogScript::Type({{qz::kFileNameEditId, std::string(Path("chosen.qzx"))}}, IDOK)});
    model->ImportQzx("", 1, 0);
  }
  EXPECT_EQ(model->GetCountAllEtt(), 2 * before);
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(QzxTest, DamagedFileLeavesTheModelAsItWas) {
  const CString path = ExportSample();
  const std::string whole = ReadAll(OsPath("sample.qzx"));
  std::unique_ptr<CQzManage> model = LoadSample();
  const Bytes before = qztest::SaveDocument(*model);
  for (const std::string& bytes : {whole.substr(0, whole.size() / 2), std::string("\x0a\0\0\0", 4)}) {
    WriteAll(OsPath("damaged.qzx"), bytes);
    EXPECT_NE(qztest::CatchException<CArchiveException>([&] { model->ImportQzx(Path("damaged.qzx"), 1, 1); }),
              nullptr);
    EXPECT_EQ(qztest::SaveDocument(*model), before);
  }
}

}  // namespace
