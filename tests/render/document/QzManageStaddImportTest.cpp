// A STAAD import without the clear into a document that has sections of its
// own, taking another model's sections over: a save and a load keep both.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "frame/member/QzSection.h"
#include "platform/win/OsPath.h"
#include "tests/render/document/DocumentFixture.h"

namespace {

// The names come out in list order, so comparing the result with a literal vector checks the
// count, the order and the absence of duplicates at once.
std::vector<std::string> SectionNames(const CQzEttManage& model) {
  std::vector<std::string> names;
  for (int i = 0; i < model.m_arrSection.GetSize(); ++i)
    names.emplace_back(static_cast<CQzSection*>(model.m_arrSection.GetAt(i))->GetName(0));
  return names;
}

TEST(QzManageStaddImportTest, TheModelsOwnSectionsAreSavedBesideThoseTakenOver) {
  const std::string file = ::testing::TempDir() + "qz-staad-sections.std";
  // Member 5 runs from joint 10 to joint 11 and asks for W-SOURCE, the name the source model's
  // section gets below.
  std::ofstream(file, std::ios::binary) << "JOINT COORDINATES\n10 0 5 0 11 3 5 0\nMEMBER INCIDENCES\n5 10 11\n"
                                           "MEMBER PROPERTY\n5 TABLE ST W-SOURCE\n";
  CQzEttManage source(0, 0);
  source.AddSection("W-SOURCE");
  qztest::Bytes saved;
  {
    // The importing model lives only in this block, so the saved bytes are all that the load below
    // can draw on.
    CQzManage model(0, 0, 0);
    qztest::AddFixtureMember(model);
    ASSERT_EQ(model.ImportSTAAD(CString(qz::FromOsPath(file).c_str()), 0, &source), 1);
    saved = qztest::SaveDocument(model);
  }
  std::remove(file.c_str());

  CQzManage loaded(0, 0, 0);
  ASSERT_EQ(qztest::LoadDocument(loaded, saved), 0u);
  EXPECT_EQ(SectionNames(loaded), (std::vector<std::string>{"H-300X300", "W-SOURCE"}));
  ASSERT_NE(loaded.GetElement(1), nullptr);
  // Member number 5 of the STAAD file is still the number the element is found by after the load.
  ASSERT_NE(loaded.GetElement(5), nullptr);
  EXPECT_STREQ(loaded.GetElement(1)->GetSection()->GetName(0), "H-300X300");
  EXPECT_STREQ(loaded.GetElement(5)->GetSection()->GetName(0), "W-SOURCE");
}

}  // namespace
