// The SAP2000 text input exchange: the hand-written frame read into a model
// with a section source, the word and header rules, the writer against a
// text written by hand, the round trip, and failing files on both sides.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/exchange/analysis/ImpExpSAP2000.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/FileException.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/StdioFile.h"
#include "support/Sap2000Grammar.h"
#include "tests/frame/exchange/analysis/Sap2000FrameText.h"
#include "tests/frame/exchange/analysis/StaddFixture.h"

namespace {

using qztest::SelectAllMembers;

// The cast is unchecked: it holds as long as the array contains CQzSection objects and i is within
// its size.
CQzSection* SectionAt(const CQzEttManage& model, int i) {
  return static_cast<CQzSection*>(model.m_arrSection.GetAt(i));
}

// Names come in array order, so a comparison with a list checks the order of the sections as well
// as their presence.
std::vector<std::string> SectionNames(const CQzEttManage& model) {
  std::vector<std::string> names;
  for (int i = 0; i < model.m_arrSection.GetSize(); ++i) names.emplace_back(SectionAt(model, i)->GetName(0));
  return names;
}

// The vector has DIM_COUNT entries, unused ones included, so an expected list must spell out its
// trailing zeros to compare equal.
std::vector<double> Dims(const CQzSection* s) {
  std::vector<double> out;
  for (int i = 0; i < CQzSection::DIM_COUNT; ++i) out.push_back(s->GetProperty(i));
  return out;
}

// Gives the released directions in rising order, 0 to 2 for U1 to U3 and 3 to 5 for R1 to R3:
// IREL=R2,R3 becomes {4, 5}. An empty list means the end has no release.
std::vector<int> Releases(const CQzEttElement* member, BOOL start) {
  std::vector<int> out;
  for (int d = 0; d < 6; ++d)
    if (member->GetEndRelease(start, d) != 0) out.push_back(d);
  return out;
}

// Unlike Releases this keeps one value for each direction, so a joint held in its three
// translations reads {1, 1, 1, 0, 0, 0}.
std::vector<int> Flags(const CQzEttJoint* joint) {
  std::vector<int> out;
  for (int d = 0; d < 6; ++d) out.push_back(joint->GetBC(d));
  return out;
}

// A missing joint becomes -1, so a member with an open end can be compared without following a
// null pointer.
LONG JointIndex(const CQzEttJoint* joint) { return joint == nullptr ? -1 : joint->m_nIndex; }

// Reads lines as the file does, then fails as a bad sector does.
class FailingReadFile : public CStdioFile {
 public:
  explicit FailingReadFile(int lines) : m_lines(lines) {}
  BOOL ReadString(CString& rString) override {
    // The count is tested before it drops: with 21, calls 1 to 21 reach the real file and call 22
    // throws. It goes on falling below zero, so later calls throw as well.
    if (m_lines-- <= 0) CFileException::ThrowOsError(ERROR_READ_FAULT, GetFilePath());
    return CStdioFile::ReadString(rString);
  }

 private:
  int m_lines;
};

// Its descriptor is closed under the writer after the first write; on
// destruction it notes whether the writer had closed the stream.
class ClosedUnderFile : public CStdioFile {
 public:
  // The flag is borrowed and written on destruction, so it must outlive this object.
  explicit ClosedUnderFile(bool* closedByWriter) : m_closed(closedByWriter) {}
  // This body runs before the base class destructor, so a stream that is closed only there still
  // counts as left open by the writer.
  ~ClosedUnderFile() override { *m_closed = m_pStream == nullptr; }
  void Write(const void* lpBuf, UINT nCount) override {
    // Closing the descriptor once is enough; a second close could hit an unrelated file that had
    // been given the same number.
    if (!m_done) {
      m_done = true;
      ::close(fileno(m_pStream));
    }
    // The descriptor is already gone when the first bytes are passed on. A stdio stream buffers,
    // so the error may surface only at a later write, a flush or the close, and the writer has to
    // notice it there too.
    CStdioFile::Write(lpBuf, nCount);
  }

 private:
  bool* m_closed;
  bool m_done = false;
};

// Puts a prepared file object in the place where the exchange asks for a new one, so that the
// failing files above run through the real LoadData and ExportSap2000.
class FileSupplied : public CImpExpSAP2000 {
 public:
  FileSupplied(CQzEttManage* model, std::unique_ptr<CStdioFile> file)
      : CImpExpSAP2000(model), m_file(std::move(file)) {}

 protected:
  // Ownership moves to the caller, and a second call would return null: one instance serves one
  // load or one export.
  std::unique_ptr<CStdioFile> NewFile() override { return std::move(m_file); }

 private:
  std::unique_ptr<CStdioFile> m_file;
};

class ImpExpSAP2000Test : public qztest::StaddFixture {
 protected:
  ImpExpSAP2000Test() {
    CQzSection* cone = source.AddSection("SRC-CONE", 20, 0.4, 0.5, 0.012, 0.3);
    // AddSection is given four dimensions here, so the fifth is set by hand. It shows later that
    // CONE1 takes over JW5 as well.
    cone->JW5 = 2.5;
    source.AddSection("W-SRC", 0, 0.2, 0.4, 0.008, 0.013);
  }
  // The model borrows the source's sections: it goes first.
  ~ImpExpSAP2000Test() override { model.reset(); }

  // The written bytes, which must pass the grammar checker.
  std::string Export(CQzEttManage& from, const char* name = "out.s2k") {
    CImpExpSAP2000 writer(&from);
    // The ASSERT macros need a function returning void; with EXPECT a failed export is recorded
    // and the bytes are still returned.
    EXPECT_EQ(writer.ExportSap2000(Path(name)), 1);
    const std::string bytes = ReadAll(OsPath(name));
    const qztest::sap::Parsed parsed = qztest::sap::Parse(bytes);
    // Each grammar error becomes a failure of its own, so a bad file shows everything the checker
    // found in one run.
    for (const std::string& e : parsed.errors) ADD_FAILURE() << e;
    return bytes;
  }

  // As a member of the derived class this is destroyed before the members of the base fixture,
  // which is why the destructor has to reset the model by hand.
  CQzEttManage source{0, 0};
};

TEST_F(ImpExpSAP2000Test, ReadsTheFrameWithItsSectionSource) {
  // A section already in the model, which must be missing from the names after the import.
  model->AddSection("GONE");
  ASSERT_EQ(model->ImportSAP(File(qztest::kSap2000Frame, "frame.s2k"), &source), 1);
  EXPECT_EQ(model->m_nProgramType, 4);
  EXPECT_EQ(model->m_nImportOption, 0);

  // Joints: index = number - 1; 2 to 4 generated between 1 and 5.
  const struct {
    LONG index;
    CVector at;
  } joints[] = {{0, {0, 0, 0}}, {1, {2, 0, 0}}, {2, {4, 0, 0}},  {3, {6, 0, 0}},
                {4, {8, 0, 0}}, {5, {0, 0, 4.5}}, {6, {8, 0, 4.5}}};
  // The exact count rules out a stray joint that the lookups by index below would not notice.
  EXPECT_EQ(model->m_mapEttType[ENT_JOINT].GetCount(), 7);
  for (const auto& j : joints) {
    const CQzEttJoint* joint = model->GetJoint(j.index);
    ASSERT_NE(joint, nullptr) << j.index;
    EXPECT_LT((joint->GetPoint() - j.at).GetLength(), 1e-12) << j.index;
    EXPECT_EQ(joint->GetSupportType(), 0);
    // The file's joint 6 is held in translation and joint 7 in all six directions. Both keep
    // support type 0: this import records restraints in the flags alone.
    const std::vector<int> flags = j.index == 5   ? std::vector<int>{1, 1, 1, 0, 0, 0}
                                   : j.index == 6 ? std::vector<int>{1, 1, 1, 1, 1, 1}
                                                  : std::vector<int>(6, 0);
    EXPECT_EQ(Flags(joint), flags) << j.index;
  }

  // The source's sections in place of the model's, then those of the file.
  EXPECT_EQ(SectionNames(*model),
            (std::vector<std::string>{"SRC-CONE", "W-SRC", "H300", "ANG", "RT1", "DBL", "CONE1"}));
  // Pointers are compared, not values: the model refers to the very objects of the source, so the
  // source must outlive it.
  EXPECT_EQ(SectionAt(*model, 0), SectionAt(source, 0));
  EXPECT_EQ(SectionAt(*model, 1), SectionAt(source, 1));
  // The last row takes its expected dimensions from SRC-CONE, so CONE1 must match the cone of the
  // source in each slot.
  const struct {
    const char* name;
    int type;
    std::vector<double> dims;
  } sections[] = {
      {"H300", 0, {0.3, 0.3, 0.01, 0.015, 0, 0, 0, 0, 0}},
      {"ANG", 4, {0.1, 0.09, 0.012, 0.01, 0, 0, 0, 0, 0}},
      {"RT1", 8, {0.2, 0.1, 0.006, 0.008, 0, 0, 0, 0, 0}},
      {"DBL", 5, {0.1, 0.08, 0.01, 0.009, 0.012, 0, 0, 0, 0}},
      {"CONE1", 20, Dims(SectionAt(source, 0))},
  };
  for (const auto& s : sections) {
    const CQzSection* section = model->GetSectionBySectionName(s.name);
    ASSERT_NE(section, nullptr) << s.name;
    EXPECT_EQ(section->GetSectionType(), s.type) << s.name;
    EXPECT_EQ(Dims(section), s.dims) << s.name;
  }
  EXPECT_TRUE(model->GetSectionBySectionName("CONE1")->IsCone());
  EXPECT_EQ(model->GetSectionBySectionName("CONE1")->JW5, 2.5);

  // Members keep the number of the file as their index while joints are one lower: member 1, with
  // start 5 and end 0, runs from the file's joint 6 to its joint 1.
  const struct {
    LONG index, start, end;
    const char* section;  // null: none
    double beta;
    LONG segments;
    std::vector<int> startReleases, endReleases;
  } members[] = {
      {1, 5, 0, "H300", 30, 4, {}, {}},         {2, 0, 1, "ANG", 0, 2, {4, 5}, {}},
      {3, 1, 2, "RT1", 0, 2, {0}, {4, 5}},       {4, 2, 3, "DBL", 0, 2, {}, {3}},
      {5, 3, 4, "CONE1", -12.5, 2, {}, {}},      {6, 6, 4, "W-SRC", 0, 3, {}, {}},
      {12, 2, 6, nullptr, 0, 2, {}, {}},
  };
  // Seven members although the highest index is 12: gaps in the numbering stay gaps.
  EXPECT_EQ(model->m_mapEttType[ENT_ELEMENT].GetCount(), 7);
  for (const auto& m : members) {
    const CQzEttElement* member = model->GetElement(m.index);
    ASSERT_NE(member, nullptr) << m.index;
    EXPECT_EQ(JointIndex(member->GetJointStt()), m.start) << m.index;
    EXPECT_EQ(JointIndex(member->GetJointEnd()), m.end) << m.index;
    // The lookup is skipped for a null name, so member 12 must have no section at all rather than
    // a default one.
    EXPECT_EQ(member->GetSection(), m.section ? model->GetSectionBySectionName(m.section) : nullptr) << m.index;
    EXPECT_DOUBLE_EQ(member->GetBetaAngleDegree(), m.beta) << m.index;
    EXPECT_EQ(member->m_nAnalysisSegment, m.segments) << m.index;
    EXPECT_EQ(Releases(member, TRUE), m.startReleases) << m.index;
    EXPECT_EQ(Releases(member, FALSE), m.endReleases) << m.index;
  }
  // Frames find the source's own section objects by name.
  EXPECT_EQ(model->GetElement(6)->GetSection(), SectionAt(source, 1));
}

TEST_F(ImpExpSAP2000Test, WordsAndHeaders) {
  const struct {
    const char* line;
    // With 1 the separator that ended the word stays on it, with 0 it is dropped; either way it is
    // gone from the rest.
    int keep;
    const char* word;
    const char* rest;
  } words[] = {
      {"  NAME=H300 MAT=STEEL", 0, "NAME", "H300 MAT=STEEL"},
      {"NAME=H300", 1, "NAME=", "H300"},
      {"1,2 X", 0, "1", "2 X"},
      {"1,2 X", 1, "1,", "2 X"},
      {"12   J=3", 0, "12", "  J=3"},
      {"last", 0, "last", ""},
      {"   ", 0, "", ""},
  };
  for (const auto& w : words) {
    // The call cuts the word off the line it is given, so each row needs its own copy, and the
    // rest can be checked only after the call.
    CString line = w.line;
    EXPECT_STREQ(CImpExpSAP2000::GetStringSeperate(line, w.keep), w.word) << w.line;
    EXPECT_STREQ(line, w.rest) << w.line;
  }
  CString line = "  U1,R2 JREL=R3";
  // Here a comma does not end the word, which keeps a whole list of directions such as U1,R2
  // together.
  EXPECT_STREQ(CImpExpSAP2000::GetStringSeperateInSpace(line), "U1,R2");
  // The blank that ended the word stays on the rest, whereas GetStringSeperate takes it away:
  // there, three blanks after 12 leave two.
  EXPECT_STREQ(line, " JREL=R3");

  // Code 10 stands for a line that is no header. Blanks around a header are ignored, but case, a
  // doubled inner blank or further words make it 10.
  const struct {
    const char* line;
    int code;
  } headers[] = {
      {"JOINT", 0},         {"JOINTS", 0},    {"FRAME", 1},        {"RESTRAINTS", 2}, {"LOAD", 3},
      {"SPRINGS", 4},       {"COMBO", 5},     {"SEC_MATERIAL", 6}, {"NLLINK", 7},     {"MODE", 8},
      {"FRAME SECTION", 9}, {"  FRAME   ", 1}, {"frame", 10},      {"FRAME 1", 10},   {"FRAME  SECTION", 10},
      {"", 10},
  };
  for (const auto& h : headers) EXPECT_EQ(CImpExpSAP2000::GetType(h.line), h.code) << "'" << h.line << "'";
  // LGEN must be told from GEN although it contains it; a line with neither command gives 2 and is
  // read as data.
  EXPECT_EQ(CImpExpSAP2000::GetCommandData("LGEN 1 5 1"), 0);
  EXPECT_EQ(CImpExpSAP2000::GetCommandData("GEN 1 5 1"), 1);
  EXPECT_EQ(CImpExpSAP2000::GetCommandData("1 X=0"), 2);
}

TEST_F(ImpExpSAP2000Test, ReadingEdgeCases) {
  // A file that ends inside FRAME SECTION, with CR LF line ends; a header
  // with trailing blanks starts its block, one in lower case does not.
  const std::string text =
      "joint\r\n2 X=4 Y=5 Z=6\r\nJOINT   \r\n1 X=1 Y=2 Z=3\r\nRESTRAINT\r\nADD=1 DOF=ALL\r\n"
      "ADD=2 DOF=U1\r\nADD=9 DOF=U1\r\nFRAME SECTION\r\nNAME=LAST MAT=STEEL SH=B T=0.2,0.1,0.01,0.02";
  CImpExpSAP2000 reader(model.get());
  // The restraints for joints 2 and 9 name joints that were not read; they are passed over and the
  // load still gives 1.
  ASSERT_EQ(reader.LoadData(File(text, "edge.s2k")), 1);
  ASSERT_NE(model->GetJoint(0), nullptr);
  EXPECT_LT((model->GetJoint(0)->GetPoint() - CVector(1, 2, 3)).GetLength(), 1e-12);
  EXPECT_EQ(model->GetJoint(1), nullptr);  // under the lower-case header, passed by
  // DOF=ALL sets the six flags at once.
  EXPECT_EQ(Flags(model->GetJoint(0)), std::vector<int>(6, 1));
  const CQzSection* last = model->GetSectionBySectionName("LAST");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetSectionType(), 6);
  // T=0.2,0.1,0.01,0.02 lands as 0.2, 0.1, 0.02, 0.01: for SH=B the third and fourth values change
  // places. The section also shows that a last line without a line end is read.
  EXPECT_EQ(Dims(last), (std::vector<double>{0.2, 0.1, 0.02, 0.01, 0, 0, 0, 0, 0}));

  // LGEN with a missing end joint or a negative increment adds nothing;
  // blocks repeat, and frames find only what was read before them.
  const std::string more =
      "FRAME\n1 J=1,3\nJOINT\n3 X=0 Y=0 Z=9\nLGEN 1 7 1\nLGEN 1 3 -1\nLGEN 3 1 1\nFRAME\n2 J=1,3 SEC=LAST ANG=45.5\n"
      "0 J=1,3\n";
  // LoadData adds to what the model holds: joint 1 and section LAST from the first text are used
  // by this one.
  ASSERT_EQ(reader.LoadData(File(more, "more.s2k")), 1);
  // Joint 1 of the first text and joint 3 of this one. LGEN 3 1 1 adds nothing either, its end
  // number being below its start.
  EXPECT_EQ(model->m_mapEttType[ENT_JOINT].GetCount(), 2);
  // Frame 1 comes before joint 3 in the text, and its open end is not filled in when that joint is
  // read later.
  EXPECT_EQ(model->GetElement(1)->GetJointEnd(), nullptr);
  EXPECT_EQ(JointIndex(model->GetElement(2)->GetJointEnd()), 2);
  EXPECT_EQ(model->GetElement(2)->GetSection(), last);
  EXPECT_DOUBLE_EQ(model->GetElement(2)->GetBetaAngleDegree(), 45.5);
  // Frames 1 and 2; the line numbered 0 gives no member.
  EXPECT_EQ(model->m_mapEttType[ENT_ELEMENT].GetCount(), 2);
}

TEST_F(ImpExpSAP2000Test, GenerationsCountAgainstTheEntityBudget) {
  qztest::BudgetScope budget(1000, 5);
  const std::string text = "JOINT\n1 X=0 Y=0 Z=0\n10 X=9 Y=0 Z=0\nLGEN 1 10 1\n14 X=13 Y=0 Z=0\nLGEN 10 14 1\n";
  // 1 to 10 needs eight generated joints, 10 to 14 three: only the second fits.
  CImpExpSAP2000 reader(model.get());
  // Refusing a generation is not a failure of the load: reading goes on and the result is still 1.
  ASSERT_EQ(reader.LoadData(File(text, "budget.s2k")), 1);
  // Joints 1, 10 and 14 as written, plus 11, 12 and 13 generated by the second LGEN.
  EXPECT_EQ(model->m_mapEttType[ENT_JOINT].GetCount(), 6);
  EXPECT_NE(model->GetJoint(12), nullptr);
  // Index 1 is joint 2, which the refused line would have made: a generation over the budget is
  // dropped whole, not cut short.
  EXPECT_EQ(model->GetJoint(1), nullptr);
  ASSERT_EQ(main.reports.size(), 1u);
  EXPECT_EQ(main.reports[0], "Too many ids or entities, passed over: LGEN 1 10 1\r\n");
}

TEST_F(ImpExpSAP2000Test, WritesTheSelection) {
  CQzEttJoint* j[5];
  // A third has no finite decimal form, so it shows the precision of the writer: 0.333333, six
  // significant digits.
  for (int i = 0; i < 5; ++i) j[i] = model->AddJoint(i, CVector(i * 1.5, 0.25, 1.0 / 3), "Joint", 0);
  for (LONG& flag : j[0]->m_nBC) flag = 1;
  j[1]->m_nBC[0] = j[1]->m_nBC[2] = j[1]->m_nBC[5] = 1;
  j[4]->m_nBC[1] = 1;  // a joint of no selected member
  // The writer turns each pair round: 0.2, 0.4, 0.008, 0.013 come out as T=0.4,0.2,0.013,0.008,
  // with the last two repeated for the second flange.
  CQzSection* h = model->AddSection("H400", 0, 0.2, 0.4, 0.008, 0.013);
  // Type 7 is written without SH and T, as a name and material alone.
  model->AddSection("PIPE", 7, 0.2, 0.3, 0, 0);
  CQzSection* dbl = model->AddSection("DBL", 5, 0.08, 0.1, 0.009, 0.01);
  dbl->JW5 = 0.012;

  auto* plain = new CQzEttElement(7, j[0], j[1]);
  model->AddEtt(plain, 1, 1);
  plain->SetSection(h, 0);
  // The angle is cut toward zero, not rounded: -30.9 is written as -30.
  plain->SetBetaAngle(-30.9);
  plain->m_nAnalysisSegment = 4;
  plain->SetEndRelease(TRUE, 4);
  plain->SetEndRelease(TRUE, 5);
  plain->SetEndRelease(FALSE, 0);
  // A merged member without releases of its own writes its sub-members,
  // each with its own; one without an end joint is passed by.
  auto* merged = new CQzEttElement(8, j[1], j[3]);
  model->AddEtt(merged, 1, 1);
  auto* first = new CQzEttElement(20, j[1], j[2]);
  first->SetSection(dbl, 0);
  first->SetEndRelease(TRUE, 3);
  // This sub-member has no section and is written with an empty SEC=, the fields after it
  // unchanged.
  auto* second = new CQzEttElement(21, j[2], j[3]);
  second->SetEndRelease(FALSE, 1);
  merged->AddMergedElement(first, TRUE);
  merged->AddMergedElement(second, TRUE);
  merged->AddMergedElement(new CQzEttElement(22, j[3], nullptr), TRUE);
  auto* open = new CQzEttElement(9, j[3], nullptr);
  model->AddEtt(open, 1, 1);
  // The one member at joint 5 is not selected, so neither that joint nor its restraint may be
  // written.
  auto* unselected = new CQzEttElement(10, j[3], j[4]);
  model->AddEtt(unselected, 1, 1);
  // The sub-members are not selected themselves; 20 and 21 reach the file through member 8, whose
  // own number does not appear.
  for (auto* m : {plain, merged, open}) m->SetSelection(1);

  const std::string expected =
      "SYSTEM\r\n"
      "DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=m  FORCE=Ton  PAGE=SECTIONS\r\n"
      "\r\n"
      "JOINT\r\n"
      "1 X=0 Y=0.25 Z=0.333333\r\n"
      "2 X=1.5 Y=0.25 Z=0.333333\r\n"
      "3 X=3 Y=0.25 Z=0.333333\r\n"
      "4 X=4.5 Y=0.25 Z=0.333333\r\n"
      "\r\n"
      "RESTRAINT\r\n"
      "ADD=1 DOF=U1,U2,U3,R1,R2,R3\r\n"
      "ADD=2 DOF=U1,U3,R3\r\n"
      "\r\n"
      "MATERIAL\r\n"
      "NAME=STEEL  IDES=S  M=.7981  W=7.85\r\n"
      "   T=0  E=2.100615E+07  U=.3  A=.0000117  FY=24000\r\n"
      "NAME=CONC  IDES=C  M=.2447319  W=2.400412\r\n"
      "   T=0  E=2641065  U=.2  A=.0000099\r\n"
      "NAME=OTHER  IDES=N  M=.2448012  W=2.402616\r\n"
      "   T=0  E=2531051  U=.2  A=.0000099\r\n"
      "\r\n"
      "FRAME SECTION\r\n"
      "NAME=H400 MAT=STEEL SH=I T=0.4,0.2,0.013,0.008,0.013,0.008 \r\n"
      "NAME=PIPE MAT=STEEL \r\n"
      "NAME=DBL MAT=STEEL SH=2L T=0.1,0.08,0.01,0.009,0.012 \r\n"
      "\r\n"
      "FRAME\r\n"
      "7   J=1,2 SEC=H400 NSEG=4 ANG=-30 IREL=R2,R3 JREL=U1\r\n"
      "20   J=2,3 SEC=DBL NSEG=2 ANG=0 IREL=R1\r\n"
      "21   J=3,4 SEC= NSEG=2 ANG=0 JREL=U2\r\n"
      "\r\n";
  // The comparison is byte for byte, so blanks at line ends and the closing empty line count too.
  EXPECT_EQ(Export(*model), expected);
}

TEST_F(ImpExpSAP2000Test, RoundTrip) {
  ASSERT_EQ(model->ImportSAP(File(qztest::kSap2000Frame, "frame.s2k"), &source), 1);
  // The writer puts out selected members and their joints, so without this the file would have no
  // frames to read back.
  SelectAllMembers(*model);
  // A segment count other than 2 shows that NSEG is still found when the section name before it is
  // empty.
  model->GetElement(12)->m_nAnalysisSegment = 5;  // written after an empty "SEC="
  const std::string bytes = Export(*model);
  const qztest::sap::Parsed parsed = qztest::sap::Parse(bytes);
  EXPECT_EQ(parsed.blockOrder,
            (std::vector<std::string>{"SYSTEM", "JOINT", "RESTRAINT", "MATERIAL", "FRAME SECTION", "FRAME"}));
  EXPECT_EQ(parsed.frames.size(), 7u);

  CQzEttManage back(0, 0);
  // Without a source, the sections that come back can only be those named in the file.
  ASSERT_EQ(back.ImportSAP(File(bytes, "back.s2k"), nullptr), 1);
  EXPECT_EQ(back.m_mapEttType[ENT_JOINT].GetCount(), model->m_mapEttType[ENT_JOINT].GetCount());
  for (auto [index, value] : qz::Entries(model->m_mapEttType[ENT_JOINT])) {
    const auto* joint = static_cast<const CQzEttJoint*>(value);
    const CQzEttJoint* again = back.GetJoint(joint->m_nIndex);
    ASSERT_NE(again, nullptr);
    // Coordinates are written with six significant digits, so they return close to the old values
    // but not equal to them.
    EXPECT_LT((again->GetPoint() - joint->GetPoint()).GetLength(), 1e-5);
    EXPECT_EQ(Flags(again), Flags(joint));
  }
  // The loop below indexes both arrays by the same i, so it must not run if their lengths differ.
  ASSERT_EQ(SectionNames(back), SectionNames(*model));
  for (int i = 0; i < model->m_arrSection.GetSize(); ++i) {
    const CQzSection* s = SectionAt(*model, i);
    const CQzSection* t = SectionAt(back, i);
    const int type = s->GetSectionType();
    // A cone is written as its name alone and comes back as type 0.
    EXPECT_EQ(t->GetSectionType(), type == 20 ? 0 : type) << s->GetName(0);
    if (type == 20) continue;
    // R and 2L are read in t order but written JW1, JW2, JW4, JW3 (2L then
    // JW5): their JW3 and JW4 come back swapped.
    std::vector<double> want = Dims(s);
    // RT1 goes out with 0.006 and 0.008 and comes back with 0.008 and 0.006.
    if (type == 5 || type == 8) std::swap(want[2], want[3]);
    // Four dimensions survive the file, five for 2L; the slots after them come back as zero.
    for (size_t k = type == 5 ? 5 : 4; k < want.size(); ++k) want[k] = 0;
    EXPECT_EQ(Dims(t), want) << s->GetName(0);
  }
  EXPECT_EQ(back.m_mapEttType[ENT_ELEMENT].GetCount(), 7);
  for (auto [index, value] : qz::Entries(model->m_mapEttType[ENT_ELEMENT])) {
    const auto* m = static_cast<const CQzEttElement*>(value);
    const CQzEttElement* again = back.GetElement(m->m_nIndex);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(JointIndex(again->GetJointStt()), JointIndex(m->GetJointStt()));
    EXPECT_EQ(JointIndex(again->GetJointEnd()), JointIndex(m->GetJointEnd()));
    EXPECT_STREQ(again->GetSectionName(0), m->GetSectionName(0));
    EXPECT_EQ(again->m_nAnalysisSegment, m->m_nAnalysisSegment);
    // Whole degrees toward zero: fractions are lost, rounding noise is not
    // taken for one.
    EXPECT_NEAR(again->GetBetaAngleDegree(), std::trunc(m->GetBetaAngleDegree() * (1 + 1e-12)), 1e-9);
    EXPECT_EQ(Releases(again, TRUE), Releases(m, TRUE));
    EXPECT_EQ(Releases(again, FALSE), Releases(m, FALSE));
  }
  EXPECT_NEAR(back.GetElement(1)->GetBetaAngleDegree(), 30, 1e-9);  // a column's 30 degrees
  EXPECT_EQ(back.GetElement(5)->GetBetaAngleDegree(), -12);
}

TEST_F(ImpExpSAP2000Test, AFileThatCannotBeOpenedChangesNothing) {
  ASSERT_EQ(model->ImportSAP(File("JOINT\n1 X=0 Y=0 Z=0\n2 X=1 Y=0 Z=0\nFRAME\n1 J=1,2\n2 J=2,1\n3 J=1,2\n",
                                  "three.s2k"),
                             nullptr),
            1);
  // Values that a successful import would replace with 4 and 0, so an early change would show.
  model->m_nProgramType = 7;
  model->m_nImportOption = 1;
  EXPECT_EQ(model->ImportSAP(Path("missing.s2k"), &source), 0);
  EXPECT_EQ(model->m_mapEttType[ENT_ELEMENT].GetCount(), 3);
  EXPECT_EQ(model->m_nProgramType, 7);
  EXPECT_EQ(model->m_nImportOption, 1);
  // The sections of the source must not have been taken over before the file was opened.
  EXPECT_EQ(model->m_arrSection.GetSize(), 0);
}

TEST_F(ImpExpSAP2000Test, JointNumbersAbove65535) {
  // 70000 less 65536 is 4464, so if joint numbers were cut to 16 bits both ends would fall on the
  // same joint.
  ASSERT_EQ(model->ImportSAP(File("JOINT\n4464 X=1 Y=0 Z=0\n70000 X=2 Y=0 Z=0\nFRAME\n1 J=70000,4464\n", "big.s2k"),
                             nullptr),
            1);
  EXPECT_EQ(JointIndex(model->GetElement(1)->GetJointStt()), 69999);
  EXPECT_EQ(JointIndex(model->GetElement(1)->GetJointEnd()), 4463);
}

TEST_F(ImpExpSAP2000Test, AReadErrorMidFileGivesZeroWithWhatWasRead) {
  std::string text = "JOINT\n";
  for (int i = 1; i <= 50; ++i) text += std::to_string(i) + " X=" + std::to_string(i) + " Y=0 Z=0\n";
  const CString path = File(text, "long.s2k");
  // Twenty-one good reads are the JOINT header and twenty joints; the next read throws.
  FileSupplied reader(model.get(), std::make_unique<FailingReadFile>(21));
  // The exception does not leave LoadData; it turns into the result 0.
  EXPECT_EQ(reader.LoadData(path), 0);
  // What was read before the error stays in the model; nothing is rolled back.
  EXPECT_EQ(model->m_mapEttType[ENT_JOINT].GetCount(), 20);
}

TEST_F(ImpExpSAP2000Test, AWriteFailureGivesZeroAndClosesTheFile) {
  model->AddJoint(0, CVector(0, 0, 0), "Joint", 0);
  bool closed = false;
  {
    // The inner block destroys the writer, and any file it may still hold, before the flag is
    // read.
    FileSupplied writer(model.get(), std::make_unique<ClosedUnderFile>(&closed));
    EXPECT_EQ(writer.ExportSap2000(Path("closed.s2k")), 0);
  }
  EXPECT_TRUE(closed);
  CImpExpSAP2000 writer(model.get());
  // A file that cannot be created gives the same 0 as one that fails during writing.
  EXPECT_EQ(writer.ExportSap2000(Path("no-such-folder\\out.s2k")), 0);
}

}  // namespace
