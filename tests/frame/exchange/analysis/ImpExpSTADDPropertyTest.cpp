// Member properties: names found in the model, the Undefined Section dialog
// worked by a script, and new sections from catalogues the sqlite3 shell
// makes (units, missing tables and columns).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/QDB.h"
#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/exchange/analysis/UndefinedSectionDlg.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/win/DialogItems.h"
#include "platform/win/ModalDialog.h"
#include "platform/win/Window.h"
#include "support/RunCommand.h"
#include "tests/frame/exchange/analysis/StaddFixture.h"

namespace {

using Dlg = qz::UndefinedSectionDlg;

// Members 1 to 6 on a line of joints, then the property lines given.
std::string Frame(const std::string& properties, const char* table = "AMERICAN") {
  // The joint line "1 0 0 0 7 6 0 0" generates joints 1 to 7 one metre apart along X, and "1 1 2
  // 6" generates members 1 to 6, member n running from joint n to n + 1. FINISH follows the
  // properties directly, so each property line must end with its own newline. An empty string
  // gives the members without any property line.
  return std::string("UNIT METER KN\nJOINT COORDINATES\n1 0 0 0 7 6 0 0\nMEMBER INCIDENCES\n1 1 2 6\n") +
         "MEMBER PROPERTY " + table + "\n" + properties + "FINISH\n";
}

// Sections are compared by pointer where a test must show that one was reused, and by name where a
// new one is expected.
class PropertyTest : public qztest::StaddFixture {
 protected:
  // The member must exist; null is the answer for a member that has no section.
  CQzSection* SectionOf(LONG member) { return model->GetElement(member)->GetSection(); }
  CQzSection* ListedAt(int i) { return static_cast<CQzSection*>(model->m_arrSection.GetAt(i)); }
  // A catalogue made by the sqlite3 shell, opened in place of the shipped one.
  void UseCatalogue(const std::string& script) {
    // A new file name for each call: the shell opens an existing database instead of replacing it,
    // so a second CREATE TABLE MASTER would collide with the first.
    const std::string name = "made" + std::to_string(++m_catalogues) + ".SECQDB";
    const std::string db = OsPath(name.c_str());
    WriteAll(OsPath("made.sql"), script);
    int status = 0;
    const std::string out =
        qztest::RunCommand(std::string(QZ_SQLITE3_PROGRAM) + " '" + db + "' < '" + OsPath("made.sql") + "'", &status);
    ASSERT_EQ(status, 0) << out;
    // The catalogue is swapped inside the current model, so a test that replaces the model has to
    // do so before this call.
    model->m_pSectionDB->CloseDB();
    ASSERT_TRUE(model->m_pSectionDB->OpenDB(Path(name.c_str()), false));
  }

 private:
  int m_catalogues = 0;
};

TEST_F(PropertyTest, ANameInTheModelNeedsNoDialog) {
  // Added before the import, so the name is already listed when the first property line is read
  // and members 1 to 3 must share this very pointer.
  CQzSection* listed = model->AddSection("W12X26");
  qz::DialogScript dialogs;
  ASSERT_EQ(ImportText(Frame("1 TO 3 TABLE ST W12X26\n4 TA ST W10*12\n")), 1);
  for (LONG m : {1, 2, 3}) EXPECT_EQ(SectionOf(m), listed);
  // W10*12 is looked up as W10X12, which the model lacks: the dialog asks.
  ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
  EXPECT_EQ(dialogs.ShownDialogs()[0].texts[Dlg::IDC_NAME_FRAME], "W10X12");
  EXPECT_EQ(dialogs.ShownDialogs()[0].caption, "Undefined Section");
  EXPECT_STREQ(SectionOf(4)->GetName(0), "W10X12");
  // Neither property line names member 5, so it stays without a section.
  EXPECT_EQ(SectionOf(5), nullptr);
}

TEST_F(PropertyTest, TeklaNamesAreCutToThreePieces) {
  // One answer is enough for the whole import: Apply All is ticked when the dialog opens, so the
  // later names are added without asking.
  qz::DialogScript dialogs({qz::DialogScript::Press(IDOK)});
  ASSERT_EQ(ImportText(Frame("1 TABLE ST HW200*200*8*12\n2 TABLE ST W10*12\n3 TABLE ST **A**B*\n4 TABLE ST XX\n")), 1);
  ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
  EXPECT_EQ(dialogs.ShownDialogs()[0].texts[Dlg::IDC_NAME_FRAME], "HW200X200X8");
  std::vector<std::string> names;
  for (int i = 0; i < model->m_arrSection.GetSize(); ++i) names.emplace_back(ListedAt(i)->GetName(0));
  // The * separators become X, empty pieces are dropped and at most three pieces stay:
  // HW200*200*8*12 gives HW200X200X8, and **A**B* gives AXB. XX has no separator and stays whole.
  EXPECT_EQ(names, (std::vector<std::string>{"HW200X200X8", "W10X12", "AXB", "XX"}));
  // W10X12 is the one name the shipped catalogue holds, so it is not reported. The other three are
  // reported and still become sections.
  EXPECT_EQ(main.reports, (std::vector<std::string>{"Section Name : HW200X200X8 Not Exist On DB !\r\n",
                                                    "Section Name : AXB Not Exist On DB !\r\n",
                                                    "Section Name : XX Not Exist On DB !\r\n"}));
}

TEST_F(PropertyTest, DialogAnswers) {
  // Apply All ticked by default: one dialog, both names new sections from the catalogue.
  {
    qz::DialogScript dialogs({qz::DialogScript::Press(IDOK)});
    ASSERT_EQ(ImportText(Frame("1 TABLE ST W12X26\n2 TABLE ST W10X12\n")), 1);
    EXPECT_EQ(dialogs.ShownDialogs().size(), 1u);
    EXPECT_STREQ(SectionOf(1)->GetName(0), "W12X26");
    EXPECT_STREQ(SectionOf(2)->GetName(0), "W10X12");
    EXPECT_EQ(dialogs.ShownDialogs()[0].texts[Dlg::IDC_SECTIONS], "");  // no sections in the model yet
  }
  // Cancel: a new section, and the next undefined name asks again.
  model = std::make_unique<CQzEttManage>(1, 0);
  {
    // The answers are used in order, one for each dialog. Cancel settles W12X26 alone, so W10X12
    // takes the second answer, and the third line needs none because its name is in the model by
    // then.
    qz::DialogScript dialogs({qz::DialogScript::Press(IDCANCEL), qz::DialogScript::Press(IDOK)});
    ASSERT_EQ(ImportText(Frame("1 TABLE ST W12X26\n2 TABLE ST W10X12\n3 TABLE ST W12X26\n")), 1);
    EXPECT_EQ(dialogs.ShownDialogs().size(), 2u);
    EXPECT_STREQ(SectionOf(1)->GetName(0), "W12X26");
    EXPECT_STREQ(SectionOf(2)->GetName(0), "W10X12");
    EXPECT_EQ(SectionOf(3), SectionOf(1));  // found by name the second time
  }
  // Replace Defined with Apply All: the chosen section for the first name,
  // new sections for the later ones without asking.
  model = std::make_unique<CQzEttManage>(1, 0);
  // B is added before A so that the order in the model differs from the sorted order in the
  // dialog. A choice wrongly taken as a model index would then give the other section.
  CQzSection* b = model->AddSection("B-SECTION");
  CQzSection* a = model->AddSection("A-SECTION");
  {
    std::vector<std::string> listed;
    // The items are copied out while the dialog is open, into a vector declared before the script
    // so that it outlives the handler.
    qz::DialogScript dialogs({[&](qz::DialogDriver& d) {
      listed = d.Items(Dlg::IDC_SECTIONS);
      d.Press(Dlg::IDC_REPLACE_DEFINED);
      // Index 1 of the sorted list is B-SECTION, which is at index 0 in the model.
      d.Select(Dlg::IDC_SECTIONS, 1);
      d.Press(IDOK);
    }});
    ASSERT_EQ(ImportText(Frame("1 TABLE ST W12X26\n2 TABLE ST W10X12\n")), 1);
    EXPECT_EQ(listed, (std::vector<std::string>{"A-SECTION", "B-SECTION"}));  // sorted
    EXPECT_EQ(dialogs.ShownDialogs().size(), 1u);
    // The recorded text is that of the dialog as it opened; the handler selected B-SECTION only
    // afterwards.
    EXPECT_EQ(dialogs.ShownDialogs()[0].texts[Dlg::IDC_SECTIONS], "A-SECTION");  // the first selected
    EXPECT_EQ(SectionOf(1), b);
    EXPECT_STREQ(SectionOf(2)->GetName(0), "W10X12");
    EXPECT_NE(SectionOf(2), a);
  }
}

TEST_F(PropertyTest, AnEmptyListDisablesReplacingAndChoosingNothingKeepsTheSections) {
  // This first import only makes the members. The second one adds its property lines to the same
  // model.
  ASSERT_EQ(ImportText(Frame("")), 1);
  bool radioEnabled = true;
  bool listEnabled = true;
  qz::DialogScript dialogs({[&](qz::DialogDriver& d) {
    radioEnabled = IsWindowEnabled(GetDlgItem(d.Window(), Dlg::IDC_REPLACE_DEFINED)) != FALSE;
    listEnabled = IsWindowEnabled(GetDlgItem(d.Window(), Dlg::IDC_SECTIONS)) != FALSE;
    // The program may still check it: the choice is read, no section comes.
    d.SetCheck(Dlg::IDC_ADD_NEW, BST_UNCHECKED);
    // Both buttons are set, one off and one on, so that just the replacing choice is checked when
    // OK is pressed.
    d.SetCheck(Dlg::IDC_REPLACE_DEFINED, BST_CHECKED);
    d.Press(IDOK);
  }});
  // Member 1 needs a section to lose, but a listed one would fill the dialog's list and enable the
  // controls under test.
  CQzSection kept;  // a section outside the model's list, which stays empty
  model->GetElement(1)->SetSection(&kept, 0);
  ASSERT_EQ(ImportText("MEMBER PROPERTY AMERICAN\n1 2 TABLE ST W12X26\n"), 1);
  EXPECT_FALSE(radioEnabled);
  EXPECT_FALSE(listEnabled);
  EXPECT_EQ(model->GetElement(1)->GetSection(), &kept);
  EXPECT_EQ(model->GetElement(2)->GetSection(), nullptr);
  EXPECT_EQ(model->m_arrSection.GetSize(), 0);
  // The model outlives this local section, so the member must let go of it before the test ends.
  model->GetElement(1)->SetSection(nullptr, 0);
}

TEST_F(PropertyTest, WithoutAHandlerEveryUndefinedNameIsAddedAndAsksAgain) {
  // Clears what earlier tests may have left, so that the two entries expected below come from this
  // import alone.
  qz::TakeUnansweredDialogs();
  ASSERT_EQ(ImportText(Frame("1 TABLE ST W12X26\n2 TABLE ST W10X12\n")), 1);
  // One entry for each name: without a handler the first dialog does not settle the second name.
  EXPECT_EQ(qz::TakeUnansweredDialogs(), (std::vector<UINT>{12004, 12004}));
  ASSERT_EQ(model->m_arrSection.GetSize(), 2);
  EXPECT_STREQ(ListedAt(0)->GetName(0), "W12X26");
  EXPECT_STREQ(ListedAt(1)->GetName(0), "W10X12");
}

TEST_F(PropertyTest, PrismsAndTheDoubleAngle) {
  qz::DialogScript dialogs({qz::DialogScript::Press(IDOK)});
  ASSERT_EQ(ImportText(Frame("1 PRIS YD 0.5 ZD 0.3\n2 PRIS AX 0.01 IX 1E-6 IY 2E-6 IZ 3E-6\n"
                             "3 TABLE LD W12X26\n4 TABLE ST W12X26 ; 5 TABLE LD W10X12\n")),
            1);
  CQzSection* sized = SectionOf(1);
  EXPECT_EQ(sized->GetSectionType(), SECTION_RT);
  // ZD comes first and YD second, the reverse of their order in the line.
  EXPECT_DOUBLE_EQ(sized->GetProperty(0), 0.3);
  EXPECT_DOUBLE_EQ(sized->GetProperty(1), 0.5);
  // AX goes to index 0, then IZ, IY and IX to 3, 4 and 5, in reverse of the input order. Indexes 1
  // and 2 have no key in the line and stay zero.
  const double six[] = {0.01, 0, 0, 3e-6, 2e-6, 1e-6};
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(SectionOf(2)->GetProperty(k), six[k]) << k;
  EXPECT_EQ(SectionOf(3)->GetSectionType(), SECTION_L2) << "LD is set after the TYPE column";
  EXPECT_EQ(SectionOf(4), SectionOf(3)) << "found by name: the type as the first line left it";
  EXPECT_EQ(SectionOf(5)->GetSectionType(), SECTION_L2);
}

TEST_F(PropertyTest, CatalogueCases) {
  const std::string columns =
      "(ID INTEGER PRIMARY KEY, TYPE TEXT, Name TEXT, Staad TEXT, XSteel TEXT, PDS TEXT, PDMS TEXT, JW1 REAL, "
      "JW2 REAL, JW3 REAL, JW4 REAL, JW5 REAL, JW6 REAL, JW7 REAL, JW8 REAL, JW9 REAL)";
  // The name columns from XSteel on hold different texts, and JW1 and JW2 different numbers, so
  // that a mixed-up column shows in the checks at the end.
  const std::string row = "(1, 'W SHAPE', 'W12X26', 'W12X26', 'W-X', 'W-P', 'W-M', 10, 5, 1, 1, 1, 1, 1, 1, 1)";
  struct Case {
    const char* name;
    std::string script;
    const char* table;
    bool sectionEnds;  // members 1 keeps its section, member 2 gets none
    // What a catalogue number is multiplied by: with 0.025399 the 10 in JW1 reads as 0.25399, and
    // with 0.001 as 0.01. It is not used where the section ends.
    double factor;
  };
  // A MASTER table without a row for the catalogue still gives a factor, 0.001, whereas a missing
  // MASTER table ends the property section.
  const Case cases[] = {
      {"inches", "CREATE TABLE MASTER (CODE TEXT, UNIT TEXT); INSERT INTO MASTER VALUES ('INCH', 'inches');"
                 "CREATE TABLE INCH " + columns + "; INSERT INTO INCH VALUES " + row + ";",
       "INCH", false, 0.025399},
      {"no master row", "CREATE TABLE MASTER (CODE TEXT, UNIT TEXT); CREATE TABLE MM " + columns +
                            "; INSERT INTO MM VALUES " + row + ";",
       "MM", false, 0.001},
      {"no master table", "CREATE TABLE MM " + columns + "; INSERT INTO MM VALUES " + row + ";", "MM", true, 0},
      {"no JW1", "CREATE TABLE MASTER (CODE TEXT, UNIT TEXT); CREATE TABLE SHORT (ID INTEGER PRIMARY KEY, TYPE TEXT, "
                 "Name TEXT, Staad TEXT, XSteel TEXT, PDS TEXT, PDMS TEXT); INSERT INTO SHORT VALUES "
                 "(1, 'W SHAPE', 'W12X26', 'W12X26', 'W-X', 'W-P', 'W-M');",
       "SHORT", true, 0},
      {"no such table", "CREATE TABLE MASTER (CODE TEXT, UNIT TEXT);", "NOTABLE", true, 0},
      {"a bracket in the name", "CREATE TABLE MASTER (CODE TEXT, UNIT TEXT);", "X]Y", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new model for each case, since a W12X26 read by an earlier case would be found by name and
    // the catalogue never consulted.
    model = std::make_unique<CQzEttManage>(1, 0);
    UseCatalogue(c.script);
    qz::DialogScript dialogs({qz::DialogScript::Press(IDOK)});
    ASSERT_EQ(ImportText(Frame("", c.table)), 1);
    // Member 1 starts with a section and member 2 with none, which tells a member left alone from
    // one whose section was cleared.
    CQzSection* kept = model->AddSection("KEPT");
    model->GetElement(1)->SetSection(kept, 0);
    // The section after the failing one is read again by its own command.
    ASSERT_EQ(ImportText(std::string("MEMBER PROPERTY ") + c.table + "\n1 2 TABLE ST W12X26\n3 TABLE ST W12X26\n"
                         "MEMBER PROPERTY " + c.table + "\n"),
              1);
    if (c.sectionEnds) {
      EXPECT_EQ(model->GetElement(1)->GetSection(), kept);
      EXPECT_EQ(model->GetElement(2)->GetSection(), nullptr);
      // Member 3 has a line of its own, and it too is passed over once the line before it has
      // ended the section.
      EXPECT_EQ(model->GetElement(3)->GetSection(), nullptr);
      continue;
    }
    CQzSection* read = model->GetElement(1)->GetSection();
    ASSERT_NE(read, kept);
    // The second line finds the section by name, so one catalogue row makes one section.
    EXPECT_EQ(model->GetElement(3)->GetSection(), read);
    EXPECT_STREQ(read->GetName(0), "W12X26");
    EXPECT_STREQ(read->GetName(2), "W-X");
    EXPECT_STREQ(read->GetName(4), "W-M");
    EXPECT_DOUBLE_EQ(read->GetProperty(0), 10 * c.factor);
    EXPECT_DOUBLE_EQ(read->GetProperty(1), 5 * c.factor);
    EXPECT_STREQ(read->GetPropCode(), c.table);
  }
}

}  // namespace
