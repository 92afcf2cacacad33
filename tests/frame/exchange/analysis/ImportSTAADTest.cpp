// The model's STAAD import: a file that cannot be opened changes nothing, a
// read error ends the import with what was read kept, and the sections of
// another model are taken over beside the model's own or in their place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/FileException.h"
#include "platform/win/OsPath.h"
#include "support/CatchException.h"
#include "tests/frame/exchange/analysis/StaddFixture.h"

namespace {

const char kThreeMembers[] =
    "JOINT COORDINATES\n1 0 0 0 4 3 0 0\nMEMBER INCIDENCES\n1 1 2 3\nMEMBER PROPERTY\n1 TO 3 TABLE ST OWN\nFINISH\n";

std::vector<std::string> SectionNames(const CQzEttManage& model) {
  std::vector<std::string> names;
  for (int i = 0; i < model.m_arrSection.GetSize(); ++i)
    names.emplace_back(static_cast<CQzSection*>(model.m_arrSection.GetAt(i))->GetName(0));
  return names;
}

// Reads as the file does until budget bytes have been read in all, then
// fails as a bad sector does.
class FailingFile : public CFile {
 public:
  explicit FailingFile(ULONGLONG budget) : m_budget(budget) {}
  UINT Read(void* lpBuf, UINT nCount) override {
    const UINT n = CFile::Read(lpBuf, nCount);
    if (n > m_budget) CFileException::ThrowOsError(ERROR_READ_FAULT, GetFilePath());
    m_budget -= n;
    return n;
  }

 private:
  ULONGLONG m_budget;
};

class FailingReader : public CImpExpSTADD {
 public:
  FailingReader(CQzEttManage* model, const CString& path, ULONGLONG budget)
      : CImpExpSTADD(model, 0), m_failing(budget) {
    EXPECT_TRUE(m_failing.Open(path, CFile::modeRead | CFile::shareDenyNone));
  }

 protected:
  CFile& ReadingFile() override { return m_failing; }

 private:
  FailingFile m_failing;
};

class ImportSTAADTest : public qztest::StaddFixture {
 protected:
  ImportSTAADTest() {
    model->AddSection("OWN");
    EXPECT_EQ(model->ImportSTAAD(File(kThreeMembers, "three.std"), 0, nullptr), 1);
    source.AddSection("W-SOURCE");
    source.AddSection("W-OTHER");
  }
  // The model borrows the source's sections: it goes first.
  ~ImportSTAADTest() override { model.reset(); }
  CQzEttManage source{0, 0};
};

TEST_F(ImportSTAADTest, AFileThatCannotBeOpenedChangesNothing) {
  model->m_nProgramType = 7;
  main.progress.clear();
  EXPECT_EQ(model->ImportSTAAD(Path("missing.std"), 1, &source), 0);
  EXPECT_EQ(model->m_mapEttType[ENT_ELEMENT].GetCount(), 3);
  EXPECT_EQ(model->m_mapEttType[ENT_JOINT].GetCount(), 4);
  EXPECT_EQ(SectionNames(*model), std::vector<std::string>{"OWN"});
  EXPECT_EQ(model->GetElement(2)->GetSection(), model->GetSectionBySectionName("OWN"));
  EXPECT_EQ(model->m_nProgramType, 7);
  EXPECT_TRUE(main.progress.empty());
}

TEST_F(ImportSTAADTest, AReadErrorEndsTheImportWithWhatWasRead) {
  std::string text = "UNIT METER KN\nJOINT COORDINATES\n";
  for (int i = 1; i <= 3000; ++i) text += std::to_string(i) + " " + std::to_string(i) + " 0 0\n";
  text += "MEMBER INCIDENCES\n1 1 2 2999\n";
  const CString path = File(text, "long.std");
  // The count of commands reads the whole file; the import fails in its
  // second reading, three buffers (past the hundredth joint line) in.
  CQzEttManage fresh(1, 0);
  FailingReader reader(&fresh, path, text.size() + 3 * 4096);
  auto error = qztest::CatchException<CFileException>([&] { reader.Import(&fresh); });
  ASSERT_TRUE(error);
  EXPECT_EQ(fresh.m_mapEttType[ENT_ELEMENT].GetCount(), 0);
  const INT_PTR joints = fresh.m_mapEttType[ENT_JOINT].GetCount();
  EXPECT_GE(joints, 100);
  EXPECT_LT(joints, 3000);
  EXPECT_NE(fresh.GetJoint(100), nullptr);

  // Through the model's entry, a file that fails at once: 0, the progress
  // display closed.
  main.progressClosed = 0;
  EXPECT_EQ(model->ImportSTAAD(CString(qz::FromOsPath("/proc/self/mem").c_str()), 0, nullptr), 0);
  EXPECT_GE(main.progressClosed, 1);
  EXPECT_EQ(model->m_mapEttType[ENT_ELEMENT].GetCount(), 3);
}

TEST_F(ImportSTAADTest, SectionsTakenOverBesideTheModelsOwnOrInTheirPlace) {
  const std::string text = "JOINT COORDINATES\n10 0 5 0 11 3 5 0\nMEMBER INCIDENCES\n5 10 11\n"
                           "MEMBER PROPERTY\n5 TABLE ST W-SOURCE\n";
  ASSERT_EQ(model->ImportSTAAD(File(text, "more.std"), 0, &source), 1);
  EXPECT_EQ(SectionNames(*model), (std::vector<std::string>{"OWN", "W-SOURCE", "W-OTHER"}));
  EXPECT_EQ(model->GetElement(1)->GetSection(), model->GetSectionBySectionName("OWN"));
  EXPECT_EQ(model->GetElement(5)->GetSection(), source.GetSectionBySectionName("W-SOURCE"));
  // Again from the same source: nothing listed twice. Null and the model
  // itself add nothing.
  model->AppendSectionToManage(&source);
  model->AppendSectionToManage(nullptr);
  model->AppendSectionToManage(model.get());
  EXPECT_EQ(SectionNames(*model), (std::vector<std::string>{"OWN", "W-SOURCE", "W-OTHER"}));

  ASSERT_EQ(model->ImportSTAAD(File(text, "more.std"), 1, &source), 1);
  EXPECT_EQ(SectionNames(*model), (std::vector<std::string>{"W-SOURCE", "W-OTHER"}));
  EXPECT_EQ(model->m_mapEttType[ENT_ELEMENT].GetCount(), 1);
  EXPECT_EQ(model->GetElement(5)->GetSection(), source.GetSectionBySectionName("W-SOURCE"));
}

}  // namespace
