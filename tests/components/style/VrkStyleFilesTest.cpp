// The style files: the two default files beside the executable, the
// per-style files and the writers. Fixtures are built from the record
// tables (StyleRecordLayouts), never by our writers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "components/style/StyleRecordLayouts.h"
#include "components/style/VrkDataCenter.h"
#include "components/style/VrkDefault.h"
#include "frame/entity/EntityPath.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/File.h"
#include "platform/afx/FileException.h"
#include "platform/win/MessageBox.h"
#include "support/CatchException.h"
#include "support/FillingFile.h"
#include "support/ImmutableFile.h"
#include "support/RecordBytes.h"
#include "support/TempFolderFixture.h"

namespace {

using qztest::AllRecordCases;
using qztest::Bytes;
using qztest::RecordBytes;
using qztest::RecordCase;
using qztest::RecordCaseNamed;
using qztest::Values;

std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

std::string Text(const char (&field)[20]) { return std::string(field, strnlen(field, sizeof field)); }

// A map entry as the file holds it.
void PutEntry(RecordBytes& b, int style, const std::string& component, const std::string& section) {
  b.Put<int>(0).Put<int>(style).Text(component).Text(section);
}

// "default.vrksec" of a map.
std::string SectionFile(const CArray<_match_component_to_section>& map) {
  RecordBytes b;
  // The file has one leading int and then the entries, with no count, so a reader has to know that
  // there are 76.
  b.Put<int>(0);
  for (int i = 0; i < map.GetSize(); ++i) PutEntry(b, map[i].style, Text(map[i].component), Text(map[i].section));
  return AsString(b.b);
}

class StyleFiles : public qztest::TempFolderFixture {
 protected:
  StyleFiles() : TempFolderFixture("qz-style-files") {}
  void SetUp() override {
    TempFolderFixture::SetUp();
    // The data centre looks for its default files in the folder of this path, so it has to be set
    // before a test constructs one.
    qz::SetModulePath(qz::FromOsPath(OsPath("qzhost")));
  }
  void TearDown() override {
    qz::SetModulePath("");
    TempFolderFixture::TearDown();
  }
  std::string FactoryMapFile() {
    // The contents come from the factory map, but PutEntry lays out the bytes, so a mistake in the
    // writer's layout cannot hide in the expected text.
    CVrkDefault d;
    d.SetMyDefaultCompSection();
    return SectionFile(d.m_arrCompSection);
  }
  bool Exists(const char* name) { return std::filesystem::exists(OsPath(name)); }
  // The files of the folder whose names end in suffix.
  int CountEnding(const std::string& suffix) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(m_dir)) {
      const std::string name = e.path().filename().string();
      // The size test comes first because for a name shorter than the suffix the unsigned
      // subtraction would wrap and compare would throw.
      if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) ++n;
    }
    return n;
  }
};

TEST_F(StyleFiles, DataCentreInAnEmptyFolderCreatesBothFiles) {
  qz::MessageBoxScript boxes;
  CVrkDataCenter dc;
  EXPECT_EQ(dc.m_nCurWorkingComponentType, -1);
  EXPECT_EQ(dc.IsVrkDataCenterWorking(), 0);
  EXPECT_EQ(dc.m_cVrkDefault.m_pVrkDataCenter, &dc);
  EXPECT_EQ(ReadAll(OsPath("default.vrkdef")), AsString(qztest::FactoryDefaultsFile()));
  // The size matters to the write tests too, which use 3007 and 3008 as limits just below and at a
  // whole file.
  EXPECT_EQ(ReadAll(OsPath("default.vrkdef")).size(), 3008u);
  EXPECT_EQ(ReadAll(OsPath("default.vrksec")), FactoryMapFile());
  EXPECT_EQ(dc.m_cVrkDefault.m_arrCompSection.GetSize(), 76);
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(CountEnding(".tmp"), 0);
}

TEST_F(StyleFiles, SavedDefaultsAreRead) {
  // Records follow each other with no header, in the order of AllRecordCases. The file must exist
  // before the data centre is constructed, as the constructor reads it.
  WriteAll(OsPath("default.vrkdef"), AsString([] {
             Bytes file;
             for (const RecordCase& c : AllRecordCases()) {
               Bytes r = c.fixture(c.version, Values::Sentinel(4));
               file.insert(file.end(), r.begin(), r.end());
             }
             return file;
           }()));
  CVrkDataCenter dc;
  for (const RecordCase& c : AllRecordCases())
    EXPECT_EQ(c.defaultsMismatch(dc.m_cVrkDefault, Values::Sentinel(4)), "") << c.name;
}

TEST_F(StyleFiles, AnEmptyDefaultsFileIsReplacedWithoutAMessage) {
  // An empty file counts as absent, not as damaged: it is overwritten and nothing is set aside.
  WriteAll(OsPath("default.vrkdef"), "");
  qz::MessageBoxScript boxes;
  CVrkDataCenter dc;
  EXPECT_EQ(ReadAll(OsPath("default.vrkdef")), AsString(qztest::FactoryDefaultsFile()));
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_FALSE(Exists("default.vrkdef.damaged"));
}

TEST_F(StyleFiles, ACutDefaultsFileGivesFactoryValuesAndIsKept) {
  Bytes saved;
  for (const RecordCase& c : AllRecordCases()) {
    Bytes r = c.fixture(c.version, Values::Sentinel(1));
    saved.insert(saved.end(), r.begin(), r.end());
  }
  // Records that lie whole within the first 1000 bytes do not count either: every record must end
  // at factory values, as a damaged file is not used in part.
  const std::string cut = AsString(saved).substr(0, 1000);
  WriteAll(OsPath("default.vrkdef"), cut);
  // An older damaged copy must give way to the new one, so keeping the file has to work even when
  // that name is taken.
  WriteAll(OsPath("default.vrkdef.damaged"), "an older one");
  qz::MessageBoxScript boxes;
  CVrkDataCenter dc;
  for (const RecordCase& c : AllRecordCases())
    EXPECT_EQ(c.defaultsMismatch(dc.m_cVrkDefault, Values::Factory()), "") << c.name;
  EXPECT_EQ(ReadAll(OsPath("default.vrkdef")), AsString(qztest::FactoryDefaultsFile()));
  EXPECT_EQ(ReadAll(OsPath("default.vrkdef.damaged")), cut);
  const auto shown = boxes.Shown();
  ASSERT_EQ(shown.size(), 1u);
  const std::string path = std::string(qz::FromOsPath(OsPath("default.vrkdef")));
  EXPECT_EQ(shown[0].text, "The style file '" + path + "' is damaged. Factory values are used; the damaged file is kept as '" +
                               path + ".damaged'.");
  EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
}

TEST_F(StyleFiles, ASectionFileOfFewerThan76EntriesIsDamage) {
  RecordBytes b;
  b.Put<int>(0);
  // This is one entry short of 76. Since no count is stored, the shortage shows only when reading
  // runs into the end of the file.
  for (int i = 0; i < 75; ++i) PutEntry(b, 3, "Post", "L50X50X5");
  WriteAll(OsPath("default.vrksec"), AsString(b.b));
  qz::MessageBoxScript boxes;
  CVrkDataCenter dc;
  EXPECT_EQ(ReadAll(OsPath("default.vrksec")), FactoryMapFile());
  EXPECT_EQ(ReadAll(OsPath("default.vrksec.damaged")), AsString(b.b));
  EXPECT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(Text(dc.m_cVrkDefault.m_arrCompSection[0].section), "SGP 1 1/4");
}

TEST_F(StyleFiles, ASectionFileWithShorterTextsLeavesNoOldBytes) {
  RecordBytes b;
  b.Put<int>(0);
  // Texts of 19 letters fill each field up to its terminator. The shorter factory texts replace
  // them below, and any old letters that still reached the file would break the byte comparison.
  for (int i = 0; i < 76; ++i) PutEntry(b, i % 13, std::string(19, 'c'), std::string(19, 's'));
  b.Raw("bytes after the last entry are ignored");
  WriteAll(OsPath("default.vrksec"), AsString(b.b));
  CVrkDataCenter dc;
  CVrkDefault& d = dc.m_cVrkDefault;
  EXPECT_EQ(Text(d.m_arrCompSection[75].component), std::string(19, 'c'));
  d.SetMyDefaultCompSection();
  ASSERT_TRUE(d.WriteCompSectionFile(qz::EntityPath::MakeExeFullPath("default.vrksec")));
  EXPECT_EQ(ReadAll(OsPath("default.vrksec")), FactoryMapFile());
}

// Per-style files.
class StyleDataFiles : public StyleFiles {
 protected:
  // The writer's data centre: HR-C, two list entries, every record of the
  // current set at sentinel 1.
  std::unique_ptr<CVrkDataCenter> Writer(LONG style) {
    auto dc = std::make_unique<CVrkDataCenter>(0);
    dc->MakeStatusVrkDCCurrentlyWorking(style);
    // The two entries carry style 2 whatever style the writer was made for. All records are filled
    // as well, so a record written for the wrong style shows up as extra bytes.
    dc->AddCurCompSectionData(2, "Top Rail", "SGP 1 1/4");
    dc->AddCurCompSectionData(2, "Post Socket", "SGP 1 1/2");
    for (const RecordCase& c : AllRecordCases()) c.setCurrent(*dc, Values::Sentinel(1));
    return dc;
  }
  // A reader's data centre: no style, an empty list, every record at sentinel 2.
  std::unique_ptr<CVrkDataCenter> Reader() {
    auto dc = std::make_unique<CVrkDataCenter>(0);
    // Sentinel 2 differs from the sentinel 1 of the files, so each record shows whether it was
    // taken from the file or left alone.
    for (const RecordCase& c : AllRecordCases()) c.setCurrent(*dc, Values::Sentinel(2));
    return dc;
  }
  static RecordBytes Header(int mask, int style, int count) {
    RecordBytes b;
    // The order is a zero int, mask, style, entry count and two empty texts. This puts the mask at
    // byte 4, where a later test patches it.
    b.Put<int>(0).Put<int>(mask).Put<int>(style).Put<int>(count).Text("").Text("");
    return b;
  }
  // The HR-C file as the tables lay it out.
  static Bytes HrcFile() {
    RecordBytes b = Header(0x10CB, 2, 2);
    PutEntry(b, 2, "Top Rail", "SGP 1 1/4");
    PutEntry(b, 2, "Post Socket", "SGP 1 1/2");
    for (const char* name : kHrcRecords) {
      const RecordCase& c = RecordCaseNamed(name);
      Bytes r = c.fixture(c.version, Values::Sentinel(1));
      b.b.insert(b.b.end(), r.begin(), r.end());
    }
    return b.b;
  }
  static void ExpectUnchanged(CVrkDataCenter& dc) {
    EXPECT_EQ(dc.m_nCurWorkingComponentType, -1);
    EXPECT_EQ(dc.GetCurCompSectionCount(), 0);
    for (const RecordCase& c : AllRecordCases()) EXPECT_EQ(c.currentMismatch(dc, Values::Sentinel(2)), "") << c.name;
  }
  static constexpr const char* kHrcRecords[] = {"_handrail_type2", "_handrail_type5", "_handrail_type6",
                                                "_handrail_connection_1"};
};

TEST_F(StyleDataFiles, HrcWritesItsHeaderListAndFourRecords) {
  auto dc = Writer(2);
  EXPECT_EQ(dc->m_cVrkDefault.WriteVrkData(Path("hrc.style"), 7), 1);  // the style argument is not used
  EXPECT_EQ(ReadAll(OsPath("hrc.style")), AsString(HrcFile()));
}

TEST_F(StyleDataFiles, PlatformWritesTheHeaderOnly) {
  auto dc = Writer(12);
  EXPECT_EQ(dc->m_cVrkDefault.WriteVrkData(Path("pf.style"), 12), 1);
  // The header still gives the count of 2 although no entries follow it.
  EXPECT_EQ(ReadAll(OsPath("pf.style")), AsString(Header(0, 12, 2).b));
}

TEST_F(StyleDataFiles, ReadingTakesOnlyItsOwnStyle) {
  WriteAll(OsPath("hrc.style"), AsString(HrcFile()));
  auto other = Reader();
  // A file of another style is not a failure: the call returns 1 and takes nothing, so the result
  // alone does not tell whether data arrived.
  EXPECT_EQ(other->m_cVrkDefault.ReadVrkData(Path("hrc.style"), 3), 1);
  ExpectUnchanged(*other);

  auto dc = Reader();
  EXPECT_EQ(dc->m_cVrkDefault.ReadVrkData(Path("hrc.style"), 2), 1);
  EXPECT_EQ(dc->m_nCurWorkingComponentType, 2);
  ASSERT_EQ(dc->GetCurCompSectionCount(), 2);
  EXPECT_EQ(Text(dc->m_arrCurCompSection[1].component), "Post Socket");
  EXPECT_EQ(Text(dc->m_arrCurCompSection[1].section), "SGP 1 1/2");
  for (const RecordCase& c : AllRecordCases()) {
    // Only the four records of the file become sentinel 1; the others must keep the reader's own
    // values instead of being reset.
    const bool carried = std::find_if(std::begin(kHrcRecords), std::end(kHrcRecords), [&](const char* n) {
                           return std::string(n) == c.name;
                         }) != std::end(kHrcRecords);
    EXPECT_EQ(c.currentMismatch(*dc, carried ? Values::Sentinel(1) : Values::Sentinel(2)), "") << c.name;
  }
}

TEST_F(StyleDataFiles, MaskBitsOutsideTheTableAreIgnored) {
  Bytes file = HrcFile();
  // The two added bits must not consume any bytes: the connection record comes last, so one
  // misplaced read before it would spoil it. The cast is needed because 0x80000000 does not fit in
  // a signed int.
  const int mask = 0x10CB | 0x200000 | static_cast<int>(0x80000000u);
  std::memcpy(file.data() + 4, &mask, 4);
  WriteAll(OsPath("hrc.style"), AsString(file));
  auto dc = Reader();
  EXPECT_EQ(dc->m_cVrkDefault.ReadVrkData(Path("hrc.style"), 2), 1);
  EXPECT_EQ(RecordCaseNamed("_handrail_connection_1").currentMismatch(*dc, Values::Sentinel(1)), "");
}

TEST_F(StyleDataFiles, AMissingFileReadsAsNothingAndIsLeftEmpty) {
  auto dc = Reader();
  // A missing file gives 0, while a file of another style gives 1 and a damaged one throws.
  EXPECT_EQ(dc->m_cVrkDefault.ReadVrkData(Path("missing.style"), 2), 0);
  ASSERT_TRUE(Exists("missing.style"));
  EXPECT_EQ(ReadAll(OsPath("missing.style")), "");
  ExpectUnchanged(*dc);
}

TEST_F(StyleDataFiles, DamagedFilesThrowAndChangeNothing) {
  const Bytes hrc = HrcFile();
  // The connection record of 560 bytes ends the file and the 20 bytes of _handrail_type6 stand
  // before it, so third is where that record starts; adding 10 cuts it in half. The ASSERT_EQ
  // below confirms the offset.
  const size_t third = hrc.size() - 560 - 20;  // _handrail_type6, before the connection record
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"cut inside the third record", Bytes(hrc.begin(), hrc.begin() + static_cast<long>(third + 10))},
      {"cut inside the list", Bytes(hrc.begin(), hrc.begin() + 40)},
      {"count of 2^30", Header(0x10CB, 2, 1 << 30).b},
      {"negative count", Header(0x10CB, 2, -1).b},
  };
  ASSERT_EQ(RecordCaseNamed("_handrail_type6").fixture(0, Values::Sentinel(1)),
            Bytes(hrc.begin() + static_cast<long>(third), hrc.begin() + static_cast<long>(third + 20)));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(OsPath("bad.style"), AsString(c.bytes));
    auto dc = Reader();
    auto e = qztest::CatchException<CArchiveException>([&] { dc->m_cVrkDefault.ReadVrkData(Path("bad.style"), 2); });
    EXPECT_NE(e, nullptr);
    // In the first case two whole records precede the cut and still must not arrive, so the reader
    // may hand over its data only after the whole file has been read.
    ExpectUnchanged(*dc);
  }
}

// Writers.

class FailingDefaults : public CVrkDefault {
 public:
  explicit FailingDefaults(UINT budget) : m_budget(budget) {}

 protected:
  // Replacing the file object lets a write fail after a chosen number of bytes while the rest of
  // the writer runs as usual.
  std::unique_ptr<CFile> NewWriteFile() override { return std::make_unique<qztest::FillingFile>(m_budget); }

 private:
  UINT m_budget;
};

// A file that fails to read after a number of bytes.
class UnreadableFile : public CFile {
 public:
  explicit UnreadableFile(UINT budget) : m_budget(budget) {}
  UINT Read(void* lpBuf, UINT nCount) override {
    // With a budget of 1000, a request for 4096 bytes gets at most 1000, and once the budget is
    // used up the next call throws, even at the end of the file.
    if (m_budget == 0) CFileException::ThrowOsError(ERROR_READ_FAULT, GetFilePath());
    const UINT got = CFile::Read(lpBuf, std::min(nCount, m_budget));
    m_budget -= got;
    return got;
  }

 private:
  UINT m_budget;
};

class UnreadableDefaults : public CVrkDefault {
 public:
  explicit UnreadableDefaults(UINT budget) : m_budget(budget) {}

 protected:
  // Each file gets the full budget again, so the defaults file and the section file read through
  // one object both fail after 1000 bytes.
  std::unique_ptr<CFile> NewReadFile() override { return std::make_unique<UnreadableFile>(m_budget); }

 private:
  UINT m_budget;
};

TEST_F(StyleFiles, AReadErrorGivesFactoryValuesAndLeavesTheFile) {
  Bytes saved;
  for (const RecordCase& c : AllRecordCases()) {
    Bytes r = c.fixture(c.version, Values::Sentinel(1));
    saved.insert(saved.end(), r.begin(), r.end());
  }
  WriteAll(OsPath("default.vrkdef"), AsString(saved));
  RecordBytes map;
  map.Put<int>(0);
  for (int i = 0; i < 76; ++i) PutEntry(map, 3, "Post", "L65X65X5");
  WriteAll(OsPath("default.vrksec"), AsString(map.b));
  qz::MessageBoxScript boxes;
  UnreadableDefaults d(1000);
  d.ReadFile(Path("default.vrkdef"));
  for (const RecordCase& c : AllRecordCases()) EXPECT_EQ(c.defaultsMismatch(d, Values::Factory()), "") << c.name;
  // A failed read is not treated as damage: the bytes on disk may be whole, so the file stays in
  // place, with no .damaged copy and no message.
  EXPECT_EQ(ReadAll(OsPath("default.vrkdef")), AsString(saved));
  d.ReadCompSectionFile(Path("default.vrksec"));
  ASSERT_EQ(d.m_arrCompSection.GetSize(), 76);
  EXPECT_EQ(Text(d.m_arrCompSection[0].component), "Top Rail");
  EXPECT_EQ(Text(d.m_arrCompSection[75].component), "Hole PL");
  EXPECT_EQ(ReadAll(OsPath("default.vrksec")), AsString(map.b));
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(CountEnding(".damaged"), 0);
}

TEST_F(StyleDataFiles, AReadErrorTakesNothing) {
  WriteAll(OsPath("hrc.style"), AsString(HrcFile()));
  auto dc = Reader();
  UnreadableDefaults d(100);
  // A CVrkDefault made on its own needs this pointer, because ReadVrkData puts what it reads into
  // the data centre.
  d.m_pVrkDataCenter = dc.get();
  // The file error is turned into 0, while the archive exception of a damaged file reaches the
  // caller.
  EXPECT_EQ(d.ReadVrkData(Path("hrc.style"), 2), 0);
  ExpectUnchanged(*dc);
}

TEST_F(StyleFiles, AWriteThatFailsKeepsTheOldFileWhole) {
  const std::string old = "the user's saved defaults";
  // The budgets stop the write at its first byte, on the way and one byte before the end, 3007 of
  // 3008. The old file must not be touched until the new one is complete.
  for (UINT budget : {0u, 1000u, 3007u}) {
    SCOPED_TRACE(budget);
    WriteAll(OsPath("default.vrkdef"), old);
    FailingDefaults d(budget);
    d.SetMyDefault();
    EXPECT_FALSE(d.WriteFile(Path("default.vrkdef")));
    EXPECT_EQ(ReadAll(OsPath("default.vrkdef")), old);
    EXPECT_EQ(CountEnding(".tmp"), 0);
  }
  FailingDefaults whole(3008);
  whole.SetMyDefault();
  EXPECT_TRUE(whole.WriteFile(Path("default.vrkdef")));
  EXPECT_EQ(ReadAll(OsPath("default.vrkdef")), AsString(qztest::FactoryDefaultsFile()));
}

TEST_F(StyleFiles, AWriteIntoAReadOnlyFolderFails) {
  std::filesystem::create_directories(OsPath("locked"));
  const std::string old = "kept byte for byte";
  WriteAll(OsPath("locked/default.vrkdef"), old);
  WriteAll(OsPath("locked/user.style"), old);
  chmod(OsPath("locked").c_str(), 0555);
  // Permissions do not stop the superuser; an immutable folder does.
  std::unique_ptr<qztest::ImmutableFile> immutable;
  if (geteuid() == 0) {
    immutable = std::make_unique<qztest::ImmutableFile>(OsPath("locked"));
    if (!immutable->IsOn()) GTEST_SKIP() << "the superuser writes into any folder that cannot be made immutable";
  }
  CVrkDataCenter dc(0);
  // WriteVrkData takes the style from the data centre, so one is set here to leave the locked
  // folder as the reason for the failure.
  dc.MakeStatusVrkDCCurrentlyWorking(4);
  dc.m_cVrkDefault.SetMyDefault();
  EXPECT_FALSE(dc.m_cVrkDefault.WriteFile(Path("locked\\default.vrkdef")));
  EXPECT_EQ(dc.m_cVrkDefault.WriteVrkData(Path("locked\\user.style"), 4), 0);
  // The immutable mark has to go before the mode is restored, since it blocks chmod too. Write
  // permission must be back for the folder's contents to be deleted afterwards.
  immutable.reset();
  chmod(OsPath("locked").c_str(), 0755);
  EXPECT_EQ(ReadAll(OsPath("locked/default.vrkdef")), old);
  EXPECT_EQ(ReadAll(OsPath("locked/user.style")), old);
}

}  // namespace
