// Writing STAAD input files: the frame against a text written by hand, the
// round trip through the reader, the block rules' edge cases, and the
// groupings against the plain loops they replace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzOptimizing.h"
#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/Time.h"
#include "platform/win/ModalDialog.h"
#include "platform/afx/FileException.h"
#include "support/FillingFile.h"
#include "support/StaddGrammar.h"
#include "tests/frame/exchange/analysis/StaddFixture.h"
#include "tests/frame/exchange/analysis/StaddFrameText.h"

namespace {

// Metres in a foot as these tests count them, not the exact 0.3048. The expected frame depends on
// this value: 1.5 * 0.304788 is the 0.457182 of its PRIS line, so the two have to change together.
constexpr double kFoot = 0.304788;

using qztest::Ids;
using qztest::SelectAllMembers;
using qztest::StaddWritten;

// Appends to what out already holds and does not clear it, which the change log test needs when it
// adds 30 numbers one at a time. The array stores pointers, hence a heap int32_t for each value.
void SetLongs(CLongArray& out, std::initializer_list<int> values) {
  for (int v : values) out.Add(new int32_t(v));
}

// The lines of the bytes between the first line beginning with from and
// the first later line beginning with to.
std::string Block(const std::string& bytes, const std::string& from, const std::string& to) {
  // The line end in front of from ties the match to the beginning of a line. It also means that
  // the very first line of the bytes cannot be found, as nothing precedes it.
  const size_t start = bytes.find("\r\n" + from);
  if (start == std::string::npos) return "";
  // Searching from start + 2 passes over the line end in front of from, so a to that also fits the
  // first line cannot end the block there.
  const size_t end = bytes.find("\r\n" + to, start + 2);
  // The length end - start is counted from start + 2 and so reaches end + 2: the block keeps the
  // line end of its last line. Without a later line beginning with to, the block runs to the end
  // of the bytes.
  return bytes.substr(start + 2, end == std::string::npos ? std::string::npos : end - start);
}

class ExportSTAADTest : public qztest::StaddFixture {
 protected:
  // The bytes ExportSTAAD writes for the model.
  std::string Export(CQzEttManage& from, int unit = 0, double scale = 1.0, int yUp = 0,
                     CVector offset = CVector(0, 0, 0)) {
    // Repeated exports in a test share this one name, which is why the bytes are handed back as a
    // string and not left to be read later.
    CString path = Path("out.std");
    CImpExpSTADD writer(&from, yUp);
    writer.m_nExportUnit = unit;
    writer.m_dExportScale = scale;
    writer.m_vExportOffset = offset;
    EXPECT_EQ(writer.SetFile(path, 0), 1);
    EXPECT_EQ(writer.ExportSTAAD(&from), 1);
    // Closed before the file is read back, so that the text is complete.
    writer.CloseFile();
    return ReadAll(OsPath("out.std"));
  }
  // The export, checked by the grammar of the tests.
  StaddWritten Written(CQzEttManage& from, int unit = 0, double scale = 1.0, int yUp = 0) {
    // The bytes go into the failure message below, since the grammar's errors are hard to place
    // without the text they are about.
    const std::string bytes = Export(from, unit, scale, yUp);
    StaddWritten written = qztest::ParseStaddExport(bytes);
    EXPECT_EQ(written.errors, std::vector<std::string>{}) << bytes;
    return written;
  }
  // The frame of the reader's tests, read whole.
  void ReadFrame(int yUp = 0) {
    model->m_nImportOption = yUp;
    // The import asks through a dialog; the script answers it with OK so that the test does not
    // wait for a user.
    qz::DialogScript dialogs({qz::DialogScript::Press(IDOK)});
    ASSERT_EQ(model->ImportSTAAD(File(qztest::kFrame, "frame.std"), 1, nullptr), 1);
    // The export takes selected members and the joints and supports that go with them, so without
    // this step the frame's text would hold little more than the analysis data.
    SelectAllMembers(*model);
  }
  CQzEttJoint* Joint(CQzEttManage& m, LONG index, CVector at) { return m.AddJoint(index, at, "Joint", 0); }
  CQzEttElement* Member(CQzEttManage& m, LONG index, LONG start, LONG end) {
    // The ends are looked up by number, so both joints have to be in the model before the member
    // is made.
    auto* member = new CQzEttElement(index, m.GetJoint(start), m.GetJoint(end));
    m.AddEtt(member, 1, 1);
    // Selected at once, because an unselected member would be missing from the export.
    member->SetSelection(1);
    return member;
  }
};

// The frame in feet as the writer's formats give it, by hand. The member
// properties of the user-table section (9 and 10) are left out; the prism
// dimensions are written as the model holds them (metres).
constexpr char kFrameExpected[] =
    "STAAD SPACE\r\n"
    "START JOB INFORMATION\r\n"
    "ENGINEER DATE @\r\n"
    "END JOB INFORMATION\r\n"
    "INPUT WIDTH 79\r\n"
    "UNIT FEET KIP\r\n"
    "JOINT COORDINATES\r\n"
    "1 0 0 0; 2 10 0 0; 3 20 0 0; 4 0 12 0; 5 10 12 0; 6 20 12 0; 10 0 24 0; \r\n"
    "11 10 24 0; 12 20 24 0; \r\n"
    "MEMBER INCIDENCES\r\n"
    "1 1 4; 2 2 5; 3 3 6; 4 4 5; 5 5 6; 6 4 10; 7 5 11; 8 6 12; 9 10 11; 10 11 12; \r\n"
    "12 1 5; \r\n"
    "START GROUP DEFINITION\r\n"
    "JOINT\r\n"
    "_BASE 1 TO 3\r\n"
    "_ALLB 1 TO 3\r\n"
    "MEMBER\r\n"
    "_COLS 1 TO 3 6 TO 8\r\n"
    "FLOOR\r\n"
    "_ROOF 10 TO 12\r\n"
    "END GROUP DEFINITION\r\n"
    "DEFINE MATERIAL START\r\n"
    "ISOTROPIC STEEL\r\n"
    "E 4.2e+06\r\n"
    "POISSON 0.3\r\n"
    "DENSITY 0.489024\r\n"
    "ALPHA 6.5e-06\r\n"
    "DAMP 0.03\r\n"
    "END DEFINE MATERIAL\r\n"
    "START USER TABLE\r\n"
    "TABLE 1 W-SHAPES\r\n"
    "END\r\n"
    "MEMBER PROPERTY AMERICAN\r\n"
    "1 TO 3 TABLE ST W12X26\r\n"
    "4 5 TABLE ST W10X12\r\n"
    "6 TO 8 PRIS YD 0.457182 ZD 0.304788\r\n"
    "12 PRIS AX 0.01 IZ 3e-06 IY 2e-06 IX 1e-06\r\n"
    "CONSTANTS\r\n"
    "BETA_LINES"
    "MATERIAL STEEL ALL\r\n"
    "\r\n"
    "MATERIAL CONCRETE MEMB 1 TO 3 \r\n"
    "SUPPORTS\r\n"
    "1 FIXED\r\n"
    "2 PINNED\r\n"
    "3 FIXED BUT MX MY\r\n"
    "MEMBER RELEASE\r\n"
    "4 START MZ\r\n"
    "5 END MY MZ\r\n"
    "MEMBER FIREPROOFING\r\n"
    "1 TO 3 FIRE BFP THICK 0.05 DENSITY 1.5\r\n"
    "4 FIRE CFP THICK 0.02 DENSITY 1.2\r\n"
    "FINISH\r\n";

TEST_F(ExportSTAADTest, FrameInFeetIsWrittenAsByHand) {
  ReadFrame();
  const CTime before = CTime::GetCurrentTime();
  // Unit 1 gives the heading UNIT FEET KIP, while the coordinates are converted by the scale
  // alone. Joint 2 is held at 10 * 0.304788 = 3.04788 metres and comes out as 10 after the
  // division by kFoot.
  const std::string bytes = Export(*model, 1, 1.0 / kFoot);
  const CTime after = CTime::GetCurrentTime();
  EXPECT_EQ(qztest::ParseStaddExport(bytes).errors, std::vector<std::string>{});

  // The beta groups come in the order of the entity map: 90 first when
  // member 4 or 5 is met before every member of angle 0.
  bool ninetyFirst = false;
  for (auto [handle, value] : qz::Entries(model->m_mapEtt)) {
    auto* entity = static_cast<CQzEntityObj*>(value);
    if (!entity->is(ENT_ELEMENT)) continue;
    // Members 4 and 5 are the two with an angle of 90. The first member met settles the order, as
    // there are just two angles, so the loop stops after it.
    ninetyFirst = entity->m_nIndex == 4 || entity->m_nIndex == 5;
    break;
  }
  const std::string zero = "BETA 0 MEMB 1 TO 3 6 TO 10 12\r\n";
  const std::string ninety = "BETA 90 MEMB 4 5\r\n";
  std::string expected = kFrameExpected;
  // 10 is the length of the placeholder BETA_LINES. The placeholder has no line end after it in
  // the expected text because both groups bring their own.
  expected.replace(expected.find("BETA_LINES"), 10, ninetyFirst ? ninety + zero : zero + ninety);
  // The date as the day of the call, either side of it.
  const std::string d1 = static_cast<LPCTSTR>(before.Format("%d-%b-%y"));
  const std::string d2 = static_cast<LPCTSTR>(after.Format("%d-%b-%y"));
  // 14 is the length of "ENGINEER DATE " with its last blank, so at is where the date begins.
  const size_t at = bytes.find("ENGINEER DATE ") + 14;
  const std::string date = bytes.substr(at, bytes.find("\r\n", at) - at);
  // The two days differ when midnight falls between the two clock readings; the export may then
  // carry either one.
  EXPECT_TRUE(date == d1 || date == d2) << date;
  // The date goes in after it has been checked, so the comparison of the whole text below does not
  // depend on the clock again.
  expected.replace(expected.find('@'), 1, date);
  EXPECT_EQ(bytes, expected);
}

TEST_F(ExportSTAADTest, RoundTripGivesTheFrameBack) {
  ReadFrame(1);
  const std::string bytes = Export(*model, 0, 1.0, 1);
  EXPECT_EQ(qztest::ParseStaddExport(bytes).errors, std::vector<std::string>{});

  CQzEttManage back(1, 0);
  // The same axis setting as in ReadFrame(1) and in the export; with another one the coordinates
  // and beta angles could not be compared directly.
  back.m_nImportOption = 1;
  qz::DialogScript dialogs({qz::DialogScript::Press(IDOK)});
  ASSERT_EQ(back.ImportSTAAD(File(bytes, "back.std"), 1, nullptr), 1);

  // Joints within "%g" precision.
  EXPECT_EQ(back.m_mapEttType[ENT_JOINT].GetCount(), model->m_mapEttType[ENT_JOINT].GetCount());
  // With equal counts, finding each of the model's joints in the other model also shows that the
  // other one has no extra joints. The member loop further down relies on the same argument.
  for (auto [index, value] : qz::Entries(model->m_mapEttType[ENT_JOINT])) {
    auto* joint = static_cast<CQzEttJoint*>(static_cast<CQzEntityObj*>(value));
    CQzEttJoint* other = back.GetJoint(joint->m_nIndex);
    ASSERT_NE(other, nullptr) << joint->m_nIndex;
    // The coordinates are reached by index from the address of x, which needs x, y and z to lie
    // next to each other in CVector.
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR((&other->GetPointRef().x)[k], (&joint->GetPointRef().x)[k], 1e-5) << joint->m_nIndex;
    EXPECT_EQ(other->GetSupportType(), joint->GetSupportType());
    for (int d = 0; d < 6; ++d) EXPECT_EQ(other->GetBC(d), joint->GetBC(d)) << joint->m_nIndex;
  }
  // Members with their ends, releases, beta angles and sections.
  EXPECT_EQ(back.m_mapEttType[ENT_ELEMENT].GetCount(), model->m_mapEttType[ENT_ELEMENT].GetCount());
  for (auto [index, value] : qz::Entries(model->m_mapEttType[ENT_ELEMENT])) {
    auto* member = static_cast<CQzEttElement*>(static_cast<CQzEntityObj*>(value));
    const LONG n = member->m_nIndex;
    CQzEttElement* other = back.GetElement(n);
    ASSERT_NE(other, nullptr) << n;
    EXPECT_EQ(other->GetIndexJointStt(), member->GetIndexJointStt()) << n;
    EXPECT_EQ(other->GetIndexJointEnd(), member->GetIndexJointEnd()) << n;
    EXPECT_EQ(other->GetBetaAngleDegree(), member->GetBetaAngleDegree()) << n;
    for (int d = 0; d < 6; ++d) {
      EXPECT_EQ(other->GetEndRelease(TRUE, d), member->GetEndRelease(TRUE, d)) << n;
      EXPECT_EQ(other->GetEndRelease(FALSE, d), member->GetEndRelease(FALSE, d)) << n;
    }
    const CQzSection* mine = member->GetSection();
    const CQzSection* theirs = other->GetSection();
    // The section is used without a null check because every member of this frame has one: 9 and
    // 10 the user-table section, the others a table or prism section.
    if (mine->GetUserTableNo() != 0) {
      EXPECT_EQ(theirs, nullptr) << n;  // user-table sections are not written
      continue;
    }
    ASSERT_NE(theirs, nullptr) << n;
    EXPECT_EQ(theirs->GetSectionType(), mine->GetSectionType()) << n;
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(theirs->GetProperty(k), mine->GetProperty(k), 1e-9) << n << " " << k;
    // A name made of digits alone is not compared, and neither is an empty one, for which the
    // search also gives npos. W12X26 has letters and must come back unchanged.
    if (std::string(mine->GetName(1)).find_first_not_of("0123456789") != std::string::npos) {
      EXPECT_STREQ(theirs->GetName(1), mine->GetName(1)) << n;  // catalogue sections by name
    }
  }
  // The analysis data.
  const CStaddData& a = *model->m_pStaddData;
  const CStaddData& b = *back.m_pStaddData;
  // Groups are written kind by kind, each kind in stored order.
  auto groups = [](const CStaddData& data) {
    std::vector<std::tuple<int, std::string, std::vector<int>>> out;
    for (const _STD_GROUP& g : data.m_vecGroup) out.emplace_back(g.m_nKind, static_cast<LPCTSTR>(g.m_sName), Ids(g.m_arrID));
    // The sort must be stable: groups of one kind, such as _BASE and _ALLB, have to keep their
    // stored order, which is part of what is compared. Sorting both sides lets a model with mixed
    // kinds match one read from a file written kind by kind.
    std::stable_sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return std::get<0>(x) < std::get<0>(y); });
    return out;
  };
  EXPECT_EQ(groups(b), groups(a));
  // The sizes are asserted, not just expected, because the loop uses the indexes of a on b.
  ASSERT_EQ(b.m_vecMaterial.size(), a.m_vecMaterial.size());
  for (size_t i = 0; i < a.m_vecMaterial.size(); ++i) {
    EXPECT_EQ(b.m_vecMaterial[i].m_sName, a.m_vecMaterial[i].m_sName);
    EXPECT_EQ(Ids(b.m_vecMaterial[i].m_arrID), Ids(a.m_vecMaterial[i].m_arrID));
  }
  ASSERT_EQ(b.m_vecFireProof.size(), a.m_vecFireProof.size());
  for (size_t i = 0; i < a.m_vecFireProof.size(); ++i) {
    EXPECT_EQ(b.m_vecFireProof[i].m_sType, a.m_vecFireProof[i].m_sType);
    EXPECT_EQ(b.m_vecFireProof[i].m_dThickness, a.m_vecFireProof[i].m_dThickness);
    EXPECT_EQ(b.m_vecFireProof[i].m_dDensity, a.m_vecFireProof[i].m_dDensity);
    EXPECT_EQ(Ids(b.m_vecFireProof[i].m_arrID), Ids(a.m_vecFireProof[i].m_arrID));
  }
  ASSERT_EQ(b.m_vecUserTable.size(), a.m_vecUserTable.size());
  EXPECT_EQ(b.m_vecUserTable[0].m_sName, a.m_vecUserTable[0].m_sName);
  EXPECT_EQ(b.m_dE, a.m_dE);
  EXPECT_EQ(b.m_sMaterialName, a.m_sMaterialName);
}

TEST_F(ExportSTAADTest, PrismDimensionsAreNotScaledToTheOutputUnit) {
  ReadFrame();
  const std::string bytes = Export(*model, 1, 1.0 / kFoot);
  CQzEttManage back(1, 0);
  qz::DialogScript dialogs({qz::DialogScript::Press(IDOK)});
  ASSERT_EQ(back.ImportSTAAD(File(bytes, "back.std"), 1, nullptr), 1);
  // Written in metres under UNIT FEET, read back as feet.
  const CQzSection* prism = back.GetElement(6)->GetSection();
  ASSERT_NE(prism, nullptr);
  // The prism was 1.5 feet, is written as 0.457182 and is then read as feet again, hence the
  // factor kFoot twice: about 0.13934. Property 1 is YD and property 0 is ZD. Both written figures
  // fit the six digits of "%g" exactly, which allows so small a tolerance.
  EXPECT_NEAR(prism->GetProperty(1), 1.5 * kFoot * kFoot, 1e-12);
  EXPECT_NEAR(prism->GetProperty(0), 1.0 * kFoot * kFoot, 1e-12);
  // The coordinates did go through the scale, so they return to the same metres with one factor.
  EXPECT_NEAR(back.GetJoint(2)->GetPointX(), 10 * kFoot, 1e-9);
}

TEST_F(ExportSTAADTest, EmptySelectionWritesTheAnalysisDataAndHeadersOnly) {
  ReadFrame();
  for (auto [index, value] : qz::Entries(model->m_mapEttType[ENT_ELEMENT]))
    static_cast<CQzEntityObj*>(value)->SetSelection(0);
  const StaddWritten w = Written(*model);
  EXPECT_TRUE(w.joints.empty());
  EXPECT_TRUE(w.members.empty());
  EXPECT_TRUE(w.beta.empty());
  EXPECT_TRUE(w.supports.empty());
  EXPECT_TRUE(w.startReleases.empty() && w.endReleases.empty());
  EXPECT_TRUE(w.properties.empty());
  // The property header of the section list, once: every section shares it.
  EXPECT_EQ(w.propertyHeaders, std::vector<std::string>{"AMERICAN"});
  // Groups, materials, fireproofing and user tables come from the analysis data and do not depend
  // on the selection. The four groups are _BASE, _ALLB, _COLS and _ROOF.
  EXPECT_EQ(w.groups.size(), 4u);
  EXPECT_EQ(w.materials.size(), 2u);
  EXPECT_EQ(w.fire.size(), 2u);
  EXPECT_EQ(w.userTables, std::vector<std::string>{"1 W-SHAPES"});
  // No beta line at all after the constants.
  const std::string bytes = Export(*model);
  // The whole text is searched, so this holds as long as no name in the frame contains BETA.
  EXPECT_EQ(bytes.find("BETA"), std::string::npos);
}

// The wrapping writer on its own, against the lines it must give.
TEST_F(ExportSTAADTest, WrappedLinesBreakBeforeTheWordThatPassesTheWidth) {
  auto repeat = [](const char* word, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += word;
    return out;
  };
  struct Case {
    const char* what;
    std::string text;
    std::string lines;
  };
  // A "-" at the end marks a line that goes on. In the third case 36 times "9 " is 72 characters
  // and "1 TO " makes 77; 40 would end at 79 and leave no room for the mark, so it moves down. In
  // the fourth, 39 times "9 " is 78, the "-" is the 79th, and the last 9 moves down. An empty text
  // gives no line, not an empty one.
  const Case cases[] = {
      {"short", "1 TO 3 5 7 8 FIXED", "1 TO 3 5 7 8 FIXED\r\n"},
      {"blanks and a line end dropped", "  A   B \r\n", "A B\r\n"},
      {"a run split between TO and its end", repeat("9 ", 36) + "1 TO 40 FIXED",
       repeat("9 ", 36) + "1 TO -\r\n40 FIXED\r\n"},
      {"a word reaching 77 keeps its blank: 79 with the -", repeat("9 ", 39) + "9",
       repeat("9 ", 39) + "-\r\n9\r\n"},
      {"nothing", "", ""},
  };
  for (const Case& c : cases) {
    const std::string bytes =
        WrittenBy([&c](CImpExpSTADD& writer, CArchive& ar) { writer.WriteString(ar, c.text.c_str()); });
    EXPECT_EQ(bytes, c.lines) << c.what;
    std::vector<std::string> errors;
    // The joined lines are not needed here; the call is made for the errors it collects about
    // widths and continuation.
    qztest::StaddLogicalLines(bytes, errors);
    EXPECT_EQ(errors, std::vector<std::string>{}) << c.what;
  }
}

TEST_F(ExportSTAADTest, ChangeLogGroupsTotalsAndLabelLines) {
  // A reference to the model's own log, so what is filled in below shows in the next export of the
  // same model.
  CQzOptimizing& log = *model->m_pOptimizing;
  // Nothing compared: no comment lines at all.
  EXPECT_EQ(Export(*model).find('*'), std::string::npos);

  SetLongs(log.m_arrMovedIndex, {1});
  log.m_arrMovedName.Add("M1");
  // The totals count the numbers, the label lines use the names. That is why three section numbers
  // with a single name give TOTAL 3 and "S5,,".
  SetLongs(log.m_arrAddedIndex, {2, 3});
  log.m_arrAddedName.Add("A2");
  log.m_arrAddedName.Add("A3");
  SetLongs(log.m_arrDeletedIndex, {4});
  log.m_arrDeletedName.Add(CString('D', 78));  // "* " and the label pass 79: a line of "* " follows
  // Three numbers, one label: the two missing labels are empty.
  SetLongs(log.m_arrSectionIndex, {5, 6, 7});
  log.m_arrSectionName.Add("S5");
  const std::string bytes = Export(*model);
  // The log is written as added, deleted, moved and section changed, whatever order it was filled
  // in. The model has no joints, so it follows the heading directly. The closing row of 84 stars
  // is as wide as the title line: 12 + 4 + 52 + 4 + 12.
  const std::string expected =
      "JOINT COORDINATES\r\n"
      "\r\n\r\n"
      "************    THE DIFFERENCES BETWEEN THE SOURCE AND COMPARED FILE    ************\r\n"
      "* TOTAL 2 ADDED MEMBERS HAVE BEEN FOUNDED.\r\n"
      "* A2,A3\r\n"
      "* TOTAL 1 DELETED MEMBERS HAVE BEEN FOUNDED.\r\n"
      "* " + std::string(78, 'D') + "\r\n"
      "* \r\n"
      "* TOTAL 1 MOVED MEMBERS HAVE BEEN FOUNDED.\r\n"
      "* M1\r\n"
      "* TOTAL 3 SECTION CHANGED MEMBERS HAVE BEEN FOUNDED.\r\n"
      "* S5,,\r\n" +
      std::string(84, '*') + "\r\n\r\n\r\n";
  EXPECT_EQ(Block(bytes, "JOINT COORDINATES", "MEMBER INCIDENCES"), expected);
  // The line with the 78 letters is 80 characters long; the grammar accepts it because it is a
  // comment.
  EXPECT_EQ(qztest::ParseStaddExport(bytes).errors, std::vector<std::string>{});

  // Labels that fill line after line.
  for (int i = 0; i < 30; ++i) {
    // These come on top of the M1 from before, which makes the total 31.
    SetLongs(log.m_arrMovedIndex, {10 + i});
    log.m_arrMovedName.Add("MEMBER-" + CString(std::to_string(i).c_str()));
  }
  const std::string many = Block(Export(*model), "* TOTAL 31 MOVED", "* TOTAL 3 SECTION");
  std::vector<std::string> errors;
  const std::vector<std::string> lines = qztest::StaddPhysicalLines(many, errors);
  // Four lines are the total, at least two filled label lines and a rest, so the loop below has
  // something to check.
  ASSERT_GE(lines.size(), 4u);
  // The first line is the total and the last one ends where the labels run out, so neither has to
  // pass the width.
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    EXPECT_EQ(lines[i].substr(0, 2), "* ");
    EXPECT_GT(lines[i].size(), 79u);  // written once past the width
  }
}

// Supports, units and merged members on a small model of joints 1 to 6.
TEST_F(ExportSTAADTest, SupportsUnitsAndMergedMembers) {
  for (LONG j = 1; j <= 6; ++j) Joint(*model, j, CVector(j, 0, 0));
  Member(*model, 1, 1, 2);
  Member(*model, 2, 2, 3);
  Member(*model, 3, 3, 4);
  // Type 3 is FIXED BUT with the flags given as text, type 1 is FIXED. Joints 1 and 3 share a flag
  // so that they must end up in one line, although joint 2 lies between them.
  model->GetJoint(1)->SetSupportType(3, "MX");
  model->GetJoint(2)->SetSupportType(3, "MY MZ");
  model->GetJoint(3)->SetSupportType(3, "MX");
  model->GetJoint(4)->SetSupportType(1, "");
  // Merged: 4 with both joints and two sub-members, one of them without its
  // end joint; 5 without its end joint writes nothing at all.
  CQzEttElement* merged = Member(*model, 4, 4, 6);
  merged->AddMergedElement(new CQzEttElement(41, model->GetJoint(4), model->GetJoint(5)), TRUE);
  merged->AddMergedElement(new CQzEttElement(42, model->GetJoint(5), nullptr), TRUE);
  CQzEttElement* open = Member(*model, 5, 5, 6);
  open->SetJointEnd(nullptr);
  open->AddMergedElement(new CQzEttElement(51, model->GetJoint(5), model->GetJoint(6)), TRUE);

  // The force unit comes from the analysis data and the length unit from the export unit; 7 gives
  // METER here.
  model->m_pStaddData->m_nUnitForce = STAAD_UNIT_KNS;
  const StaddWritten w = Written(*model, 7);
  EXPECT_NE(std::find(w.logical.begin(), w.logical.end(), "UNIT METER KNS"), w.logical.end());
  EXPECT_EQ(w.supports, (std::map<int, std::string>{
                            {1, "FIXED BUT MX"}, {3, "FIXED BUT MX"}, {2, "FIXED BUT MY MZ"}, {4, "FIXED"}}));
  // Code order first (FIXED before FIXED BUT), then the flag groups in order.
  const std::string bytes = Export(*model);
  // The map above is keyed by joint and so cannot show the order of the lines; the raw text can.
  EXPECT_EQ(Block(bytes, "SUPPORTS", "MEMBER RELEASE"),
            "SUPPORTS\r\n4 FIXED\r\n1 3 FIXED BUT MX\r\n2 FIXED BUT MY MZ\r\n");
  ASSERT_EQ(w.members.size(), 4u);
  // Member 4 is replaced by its sub-members: 41 is written, 42 is dropped for its missing end
  // joint. Member 5 lacks its own end joint, and so even its complete sub-member 51 is left out.
  const int expected[4][3] = {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {41, 4, 5}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(w.members[static_cast<size_t>(i)].number, expected[i][0]);
    EXPECT_EQ(w.members[static_cast<size_t>(i)].start, expected[i][1]);
    EXPECT_EQ(w.members[static_cast<size_t>(i)].end, expected[i][2]);
  }
}

TEST_F(ExportSTAADTest, OriginNumbersForJointsAndMembersIndexesElsewhere) {
  Joint(*model, 1, CVector(0, 0, 0));
  Joint(*model, 2, CVector(1, 2, 3));
  // Origin numbers differ from the indexes by 100 or 200, so a block that uses the wrong kind of
  // number is seen at once: coordinates and incidences show 201, 202 and 101, the other blocks
  // show 1.
  Member(*model, 1, 1, 2)->SetOriginIndex(101);
  model->GetJoint(1)->SetOriginIndex(201);
  model->GetJoint(2)->SetOriginIndex(202);
  model->GetJoint(1)->SetSupportType(1, "");
  // TRUE is the start of the member and 0 is FX. The next test uses FALSE and 5 for MZ at the end.
  model->GetElement(1)->SetEndRelease(TRUE, 0);
  // Width 0.1 (JW2, YD), depth 0.2 (JW1, ZD).
  model->GetElement(1)->SetSection(model->AddSection("P", SECTION_RT, 0.1, 0.2, 0, 0), 0);
  model->GetElement(1)->SetBetaAngle(30);
  const StaddWritten w = Written(*model, 0, 2.0);
  ASSERT_EQ(w.joints.size(), 2u);
  EXPECT_EQ(w.joints[0].number, 201);
  EXPECT_EQ(w.joints[1].number, 202);
  // The scale of 2 turns z = 3 into 6, while the prism dimensions below stay at 0.1 and 0.2.
  EXPECT_DOUBLE_EQ(w.joints[1].z, 6.0);
  ASSERT_EQ(w.members.size(), 1u);
  EXPECT_EQ(w.members[0].number, 101);
  EXPECT_EQ(w.members[0].start, 201);
  EXPECT_EQ(w.members[0].end, 202);
  EXPECT_EQ(w.supports, (std::map<int, std::string>{{1, "FIXED"}}));
  EXPECT_EQ(w.startReleases, (std::map<int, std::string>{{1, "FX"}}));
  EXPECT_EQ(w.properties, (std::map<int, std::string>{{1, "PRIS YD 0.1 ZD 0.2"}}));
  EXPECT_EQ(w.beta, (std::map<int, double>{{1, 30.0}}));
}

TEST_F(ExportSTAADTest, JointAndMemberNumbersPast16BitsKeepTheirSupportsAndReleases) {
  // 70000 - 65536 is 4464, the number of the next joint. Were a number cut to 16 bits on the way,
  // the support would land on that existing joint and not just vanish.
  Joint(*model, 70000, CVector(0, 0, 0));
  Joint(*model, 4464, CVector(1, 0, 0));
  Joint(*model, 3, CVector(2, 0, 0));
  Member(*model, 70001, 70000, 4464)->SetEndRelease(FALSE, 5);
  Member(*model, 2, 4464, 3);
  model->GetJoint(70000)->SetSupportType(2, "");
  const StaddWritten w = Written(*model);
  EXPECT_EQ(w.supports, (std::map<int, std::string>{{70000, "PINNED"}}));
  EXPECT_EQ(w.endReleases, (std::map<int, std::string>{{70001, "MZ"}}));
}

TEST_F(ExportSTAADTest, AxisFlagFollowsTheYUpSetting) {
  Joint(*model, 1, CVector(0, 0, 0));
  Joint(*model, 2, CVector(1, 0, 0));
  Member(*model, 1, 1, 2);
  // A value of 1 first and 0 second shows that the flag is really written in each pass: a 0 left
  // from the start or a 1 left from the first pass would fail.
  for (int yUp : {1, 0}) {
    CImpExpSTADD writer(model.get(), yUp);
    writer.SetBetaAngleByYZVertical(model.get());
    for (auto [handle, value] : qz::Entries(model->m_mapEtt))
      EXPECT_EQ(static_cast<CQzEntityObj*>(value)->m_nAttr1, yUp);
  }
}

// The property and beta blocks as the plain loops write them: each section
// scanned against every selected member, each angle against every number
// left, members looked up by walking the entity map.
void PlainPropertyAndBeta(CImpExpSTADD& writer, CArchive& ar, CQzEttManage& m) {
  CLongArray selected;
  m.GetSelectedElementIndexArray(selected);
  bool first = true;
  CString header;
  for (INT_PTR s = 0; s < m.m_arrSection.GetSize(); ++s) {
    auto* section = static_cast<CQzSection*>(m.m_arrSection[s]);
    if (section->GetUserTableNo() != 0) continue;
    // A heading is due for the first section and whenever the code changes from the section
    // before, user-table sections not counted. Codes in the order AMERICAN, EUROPEAN, AMERICAN
    // thus give three headings.
    if (first || header != section->GetPropCode()) {
      header = section->GetPropCode();
      writer.WriteString(ar, "MEMBER PROPERTY " + header);
    }
    first = false;
    std::vector<int> numbers;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i) {
      CQzEttElement* member = m.GetElement(*static_cast<int32_t*>(selected[i]));
      // A merged member stands for its sub-members: their numbers and sections count, and its own
      // are not used.
      if (member->IsElementHasMergedElement()) {
        for (int k = 0; k < member->GetMergedElementSize(); ++k)
          if (member->GetMergedElement(k)->GetSection() == section) numbers.push_back(member->GetMergedElement(k)->m_nIndex);
      } else if (member->GetSection() == section) {
        numbers.push_back(member->m_nIndex);
      }
    }
    std::sort(numbers.begin(), numbers.end());
    // This check comes after the heading, so a section without members still gets its heading; an
    // export without a selection shows the same.
    if (numbers.empty()) continue;
    CLongArray list;
    for (int n : numbers) list.Add(new int32_t(n));
    CString form;
    // Given property values take precedence over the shape: a rectangle that has them is written
    // with AX, IZ, IY and IX, not with YD and ZD.
    if (section->IsForceProperty()) {
      form.Format("PRIS AX %g IZ %g IY %g IX %g", section->GetProperty(0), section->GetProperty(3),
                  section->GetProperty(4), section->GetProperty(5));
    } else if (section->GetSectionType() == SECTION_RT) {
      form.Format("PRIS YD %g ZD %g", section->GetProperty(1), section->GetProperty(0));
    } else {
      form = CString("TABLE ST ") + section->GetName(1);
    }
    writer.WriteString(ar, CImpExpSTADD::GetStaddStringIndex(list) + form);
  }
  writer.WriteString(ar, "CONSTANTS");
  // Filled in the order of the entity map, not by number, because the first number left decides
  // which angle is written next.
  std::vector<int> remaining;
  for (auto [handle, value] : qz::Entries(m.m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (!e->is(ENT_ELEMENT) || !e->IsSelection()) continue;
    auto* member = static_cast<CQzEttElement*>(e);
    if (member->IsElementHasMergedElement()) {
      for (int k = 0; k < member->GetMergedElementSize(); ++k) remaining.push_back(member->GetMergedElement(k)->m_nIndex);
    } else {
      remaining.push_back(member->m_nIndex);
    }
  }
  while (!remaining.empty()) {
    // The lookup has to include sub-members, as their numbers are in the list as well.
    const double angle = m.GetElementAtIncludeMergedElm(remaining[0])->GetBetaAngleDegree();
    // The first number joins its group without being compared. This keeps the loop finite for a
    // NaN angle, which is not equal even to itself: such a member forms a group of its own and the
    // list still shrinks.
    std::vector<int> group{remaining[0]};
    std::vector<int> rest;
    for (size_t i = 1; i < remaining.size(); ++i) {
      // The plain comparison puts -0.0 and 0.0 into one group, and the line shows the angle of the
      // member that opened it.
      if (m.GetElementAtIncludeMergedElm(remaining[i])->GetBetaAngleDegree() == angle) group.push_back(remaining[i]);
      else rest.push_back(remaining[i]);
    }
    std::sort(group.begin(), group.end());
    CLongArray list;
    for (int n : group) list.Add(new int32_t(n));
    CString text;
    text.Format("BETA %g MEMB ", angle);
    writer.WriteString(ar, text + CImpExpSTADD::GetStaddStringIndex(list));
    remaining = rest;
  }
}

TEST_F(ExportSTAADTest, GroupingsWriteWhatThePlainLoopsWrite) {
  constexpr int kMembers = 500;
  // One joint more than members, as member i runs from joint i to joint i + 1.
  for (LONG j = 0; j <= kMembers; ++j) Joint(*model, j + 1, CVector(j, 0, 0));
  std::vector<CQzSection*> sections;
  for (int s = 0; s < 12; ++s) {
    CString name;
    name.Format("S%d", s);
    CQzSection* section = model->AddSection(name, s % 3 == 0 ? SECTION_RT : SECTION_HB, 0.1 + s, 0.2, 0.01, 0.02);
    // AMERICAN returns after EUROPEAN, which calls for a third heading. Section 4 gets given
    // property values and section 7 a user table, so the special branches are taken too.
    section->SetPropCode(s < 5 ? "AMERICAN" : s < 9 ? "EUROPEAN" : "AMERICAN");
    if (s == 4) section->SetSectionPropValue(0.5, 0, 0, 1, 2, 3);
    if (s == 7) section->SetUserTableNo(2);
    sections.push_back(section);
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (LONG i = 1; i <= kMembers; ++i) {
    CQzEttElement* member = Member(*model, i, i, i + 1);
    // 7 and 12 share no factor, so all twelve sections are used and neighbouring members have
    // different ones, which gives number lists without easy runs.
    member->SetSection(sections[static_cast<size_t>(i * 7 % 12)], 0);
    // The first condition that fits decides: member 50 gets 25, 13 gets -0.0, 97 gets NaN, and the
    // rest cycle through 0, 15, 30 and 45. NaN falls to five members: 97, 194, 291, 388 and 485.
    member->m_dBetaAngle = i % 50 == 0 ? i * 0.5 : i % 13 == 0 ? -0.0 : i % 97 == 0 ? nan : (i % 4) * 15.0;
    if (i % 10 == 0) {
      // A merged pair, one of them without a section.
      auto* a = new CQzEttElement(1000 + i, model->GetJoint(i), model->GetJoint(i + 1));
      // Numbers from 1010 and 2010 upwards cannot meet the 500 plain ones. Without a section, b is
      // missing from the properties but still has a beta line.
      auto* b = new CQzEttElement(2000 + i, model->GetJoint(i), model->GetJoint(i + 1));
      a->SetSection(sections[static_cast<size_t>(i % 12)], 0);
      a->m_dBetaAngle = i % 20 == 0 ? -0.0 : 15.0;
      b->m_dBetaAngle = i * 1.25;
      member->AddMergedElement(a, TRUE);
      member->AddMergedElement(b, TRUE);
    }
  }
  const std::string bytes = Export(*model);
  EXPECT_EQ(qztest::ParseStaddExport(bytes).errors, std::vector<std::string>{});

  const std::string plain =
      WrittenBy([this](CImpExpSTADD& writer, CArchive& ar) { PlainPropertyAndBeta(writer, ar, *model); });
  // The block ends before SUPPORTS, so the comparison covers the property lines, CONSTANTS and the
  // beta lines in one piece.
  EXPECT_EQ(Block(bytes, "MEMBER PROPERTY", "SUPPORTS"), plain);
  // Makes sure the data really reach the NaN case; otherwise the equality above would say nothing
  // about it.
  EXPECT_NE(plain.find("BETA nan MEMB"), std::string::npos);
}

// A writer whose file fills after a budget of bytes.
class FillingWriter : public CImpExpSTADD {
 public:
  // The file is opened here, so a test calls ExportSTAAD without SetFile. A failed open shows as a
  // failed expectation.
  FillingWriter(CQzEttManage* model, const CString& path, UINT budget) : CImpExpSTADD(model, 0), m_filling(budget) {
    EXPECT_TRUE(m_filling.Open(path, CFile::modeCreate | CFile::modeWrite));
  }

 protected:
  // The export writes to the file returned here, which puts the limited file in the place of the
  // usual one.
  CFile& WritingFile() override { return m_filling; }

 private:
  qztest::FillingFile m_filling;
};

TEST_F(ExportSTAADTest, AFailedWriteReachesTheCaller) {
  ReadFrame();
  // 100 bytes are far fewer than the frame needs, so the disk fills in the middle of the export.
  FillingWriter writer(model.get(), Path("full.std"), 100);
  bool thrown = false;
  try {
    writer.ExportSTAAD(model.get());
  } catch (CFileException* e) {
    // The exception arrives as a pointer, so the handler has to release it with Delete.
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  // What was written before the disk filled is there.
  const std::string bytes = ReadAll(OsPath("full.std"));
  // The write that passes the budget is carried out up to the limit, so the file holds exactly 100
  // bytes. It is read while the writer still exists, which means they are there before any
  // closing.
  EXPECT_EQ(bytes.size(), 100u);
  EXPECT_EQ(bytes.substr(0, 13), "STAAD SPACE\r\n");
}

}  // namespace
