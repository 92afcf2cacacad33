// Damaged design files do not open, and reading them never leaves the bytes
// (the AddressSanitizer build checks that part).
#include "platform/dgn/DgnReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DgnTestSupport.h"
#include "platform/dgn/DgnFile.h"
#include "support/TempFolderFixture.h"

namespace {

using dgn::DPoint3;
using dgn::IDgnFile;
using dgn::IElement;
using qztest::NewElement;
using qztest::NewLine;
using qztest::NewPointList;

using Bytes = std::vector<unsigned char>;

// Each test damages a copy of one good file at a known offset. SetUp builds that file with the
// layer's own writer, keeps its bytes in m_good and the offset of each element in m_starts.
class DgnDamageTest : public qztest::TempFolderFixture {
 protected:
  DgnDamageTest() : TempFolderFixture("qzdgnbad") {}

  // A file of every element type this layer writes, nesting included.
  void SetUp() override {
    TempFolderFixture::SetUp();
    IDgnFile file;
    NewLine(file, DPoint3{1, 2, 3}, DPoint3{4, 5, 6});
    IElement* arc = NewElement(file, dgn::kElementArc);
    dgn::GELA3 rec;
    rec.primaryRadius = rec.secondaryRadius = 1.0;
    rec.sweepAngle = 1.0;
    arc->SetArcData(rec);
    arc->Complete();
    dgn::IEntity* shape = NewElement(file, dgn::kElementComplexShape)->AsEntity();
    shape->AddComponent(NewLine(file, DPoint3{0, 0, 0}, DPoint3{5, 0, 0}));
    shape->AddComponent(NewLine(file, DPoint3{5, 0, 0}, DPoint3{0, 0, 0}));
    shape->Complete();
    dgn::IEntity* solid = NewElement(file, dgn::kElementSolid)->AsEntity();
    std::vector<DPoint3> ring;
    // 130 vertices are more than one element holds (101), so this shape is written as a complex
    // element with two line strings. That gives the file a second level of nesting and the line
    // strings that First looks for.
    for (int i = 0; i < 130; ++i) ring.push_back(DPoint3{1.0 * i, 1.0 * (i % 3), 0});
    solid->AddComponent(NewPointList(file, dgn::kElementShape, ring));
    solid->AddComponent(NewLine(file, DPoint3{}, DPoint3{0, 0, 9}));
    IElement* ellipse = NewElement(file, dgn::kElementEllipse);
    dgn::GELA3 circle;
    circle.primaryRadius = circle.secondaryRadius = 2.0;
    ellipse->SetEllipseData(circle);
    ellipse->Complete();
    solid->AddComponent(ellipse);
    solid->Complete();
    dgn::IEntity* surface = NewElement(file, dgn::kElementBSplineSurface)->AsEntity();
    surface->AddComponent(NewPointList(file, dgn::kElementBSplinePole, {DPoint3{}, DPoint3{1, 1, 1}}));
    IElement* weights = NewElement(file, dgn::kElementBSplineWeight);
    weights->SetWeightCount(2);
    weights->Complete();
    surface->AddComponent(weights);
    surface->Complete();
    // A plain line comes last, so m_starts.back() is an element with nothing nested in it.
    NewLine(file, DPoint3{7, 8, 9}, DPoint3{1, 1, 1});
    ASSERT_TRUE(file.Save(Path("good.dgn")));
    const std::string s = ReadAll(OsPath("good.dgn"));
    m_good.assign(s.begin(), s.end());
    // Where each element starts, in file order, components included.
    for (size_t at = 0; at + 1 < m_good.size() && !(m_good[at] == 0xFF && m_good[at + 1] == 0xFF);
         at += 4 + 2 * static_cast<size_t>(m_good[at + 2] | (m_good[at + 3] << 8))) {
      // The word at byte 2 counts the words that follow the first four bytes. A line has 28 there:
      // 4 + 2 * 28 = 60 bytes to the next element. Headers count just themselves here, so the walk
      // steps into their components; two 0xFF bytes end it.
      m_starts.push_back(at);
    }
  }

  // Reads the bytes into a new file; the reason when that fails.
  static bool Reads(const Bytes& bytes, CString* pError = nullptr, size_t* pElements = nullptr) {
    // The element count is taken after a failed read too, so a test can check that nothing was
    // kept.
    IDgnFile file;
    CString error;
    const bool ok = qz::DgnReader::Read(bytes, file, error);
    if (pError != nullptr) *pError = error;
    if (pElements != nullptr) *pElements = qztest::AllRecords(file).size();
    return ok;
  }

  // The index in m_starts of the first element of the type.
  size_t First(UINT type) const {
    for (size_t i = 0; i < m_starts.size(); ++i) {
      // The low seven bits of the second byte are the type; the top bit marks a deleted element.
      if ((m_good[m_starts[i] + 1] & 0x7F) == type) return i;
    }
    // The failure is recorded, and index 0 lets the caller go on without leaving m_starts.
    ADD_FAILURE() << "no element of type " << type;
    return 0;
  }

  // Low byte first, as the file stores its words. Bits above 16 are dropped, so a caller must
  // expect 0x10000 to become 0.
  static void PutWord(Bytes& b, size_t at, unsigned v) {
    b[at] = static_cast<unsigned char>(v & 0xFF);
    b[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
  }
  static unsigned Word(const Bytes& b, size_t at) { return b[at] | (b[at + 1] << 8); }

  Bytes m_good;
  std::vector<size_t> m_starts;
};

TEST_F(DgnDamageTest, TheUndamagedFileReads) {
  CString error;
  size_t elements = 0;
  EXPECT_TRUE(Reads(m_good, &error, &elements)) << error.GetString();
  // Both counts include the control block.
  EXPECT_EQ(elements, m_starts.size());
}

TEST_F(DgnDamageTest, EveryTruncationFailsToOpen) {
  for (size_t n = 0; n < m_good.size(); ++n) {
    // Starts at 1, so the 0 expected below has to come from the read.
    size_t elements = 1;
    ASSERT_FALSE(Reads(Bytes(m_good.begin(), m_good.begin() + n), nullptr, &elements)) << n << " bytes";
    EXPECT_EQ(elements, 0u) << "a file that fails keeps no element";
  }
  // Through the file: no file object at all.
  const std::string cut(m_good.begin(), m_good.begin() + m_starts.back() + 7);
  // The cut falls 7 bytes into the last line: its word count is intact and promises 60 bytes, but
  // the file ends before them.
  WriteAll(OsPath("cut.dgn"), cut);
  CString error;
  EXPECT_FALSE(IDgnFile::Open(Path("cut.dgn"), &error));
  EXPECT_NE(std::string(error.GetString()).find("past the end"), std::string::npos) << error.GetString();
}

TEST_F(DgnDamageTest, CountsThatDoNotFitFailToOpen) {
  // In complex and solid headers the word at 36 counts the words of header and components, and the
  // word at 38 the components. In a surface header the cases below change the word count at 38
  // instead.
  const size_t complexShape = m_starts[First(dgn::kElementComplexShape)];
  const size_t solid = m_starts[First(dgn::kElementSolid)];
  const size_t surface = m_starts[First(dgn::kElementBSplineSurface)];
  // Despite the variable's name this is the first line string, a part of the long shape inside the
  // solid; the word at 36 is its vertex count.
  const size_t shape = m_starts[First(dgn::kElementLineString)];
  const size_t lastLine = m_starts.back();
  const size_t arc = m_starts[First(dgn::kElementArc)];
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* reason;
  };
  // The sum is unsigned and wraps, so a delta of -1 works: 3 becomes 2 once PutWord has kept the
  // low 16 bits.
  auto add = [](size_t at, int delta) { return [at, delta](Bytes& b) { PutWord(b, at, Word(b, at) + delta); }; };
  auto put = [](size_t at, unsigned v) { return [at, v](Bytes& b) { PutWord(b, at, v); }; };
  // Each case names a piece of the message it must cause, so a file refused for another reason
  // fails the test.
  const Case cases[] = {
      {"a word count past the end", put(lastLine + 2, 0xFFFF), "past the end"},
      {"a complex header that claims one component more", add(complexShape + 38, +1), "more components"},
      {"a solid that claims one component more", add(solid + 38, +1), "more components"},
      {"a complex header that claims one component less", add(complexShape + 38, -1), "do not fill"},
      {"a header word count past the end of the file", put(solid + 36, 0xFFFF), "past the end"},
      {"a header word count short of its components", add(complexShape + 36, -1), "past the end"},
      {"a header word count below its own header", put(complexShape + 36, 2), "past the end"},
      {"a surface word count past the end", add(surface + 38, +0x4000), "past the end"},
      {"a surface word count short of its components", add(surface + 38, -5), "past the end"},
      {"a vertex count past its element", add(shape + 36, +1), "too short"},
      {"a component without its component bit", [shape](Bytes& b) { b[shape] &= 0x7F; }, "should be a component"},
      {"an element too short for an arc",
       [arc](Bytes& b) {
         // The arc loses its last word; the file stays walkable.
         PutWord(b, arc + 2, Word(b, arc + 2) - 1);
         // An arc takes 100 bytes, 4 + 2 * 48. With the count lowered to 47 it has to end at byte
         // 98, so bytes 98 and 99 go, and the next element starts where the walk expects it.
         b.erase(b.begin() + static_cast<long>(arc + 98), b.begin() + static_cast<long>(arc + 100));
       },
       "too short"},
  };
  for (const Case& c : cases) {
    Bytes b = m_good;
    c.damage(b);
    CString error;
    EXPECT_FALSE(Reads(b, &error)) << c.name;
    EXPECT_NE(std::string(error.GetString()).find(c.reason), std::string::npos) << c.name << ": " << error.GetString();
  }
}

// Word counts of every element set to values around and far from the right
// one: each file is refused with a reason or read with no more elements than
// the good one holds, and reading never leaves the bytes.
TEST_F(DgnDamageTest, WrongWordCountsNeverReadOutside) {
  // A changed count may still give a readable file, so both outcomes are accepted: success without
  // extra elements, or failure with a message.
  auto check = [&](const Bytes& b, size_t start, unsigned v) {
    CString error;
    size_t elements = 0;
    if (Reads(b, &error, &elements))
      EXPECT_LE(elements, m_starts.size()) << "element at " << start << ", count " << v;
    else
      EXPECT_FALSE(error.IsEmpty()) << "element at " << start << ", count " << v;
  };
  for (size_t start : m_starts) {
    const unsigned words = Word(m_good, start + 2);
    // For a line, whose right count is 28, this tries 27, 29 and 30 among the fixed values; a step
    // that is off by a word makes the reader take the middle of an element for the start of one.
    for (unsigned v : {0u, 1u, 15u, 16u, 17u, words - 1, words + 1, words + 2, 0x7FFFu, 0xFFFFu}) {
      Bytes b = m_good;
      PutWord(b, start + 2, v & 0xFFFF);
      check(b, start, v);
    }
    for (size_t field : {36u, 38u}) {  // counts of headers and lists
      for (unsigned v : {0u, 1u, 0xFFFFu}) {
        Bytes b = m_good;
        // For an element near the end of the file the field may lie beyond the bytes; then the
        // copy stays as it was and must simply read.
        if (start + field + 2 <= m_good.size()) PutWord(b, start + field, v);
        check(b, start, v);
      }
    }
  }
}

TEST_F(DgnDamageTest, NestingIsBounded) {
  // Solids inside solids, each holding the next and a line at the bottom.
  auto nested = [&](int depth) {
    const Bytes& line = m_good;  // the first line after the control block
    Bytes lineBytes(line.begin() + 1536, line.begin() + 1536 + 60);
    // The top bit of the first byte marks a component, which the line has to carry inside a solid.
    lineBytes[0] |= 0x80;
    Bytes inner = lineBytes;
    // Built from the inside out: each pass puts a new 48-byte header in front of what exists so
    // far.
    for (int i = 0; i < depth; ++i) {
      Bytes header(48, 0);
      header[1] = dgn::kElementSolid;
      PutWord(header, 2, (48 - 4) / 2);
      PutWord(header, 30, (48 - 32) / 2);
      // Counts the words from byte 38 to the end of the components. Around the 60-byte line this
      // is (10 + 60) / 2 = 35, and one level further out (10 + 108) / 2 = 59.
      PutWord(header, 36, static_cast<unsigned>((48 - 38 + inner.size()) / 2));
      PutWord(header, 38, 1);
      // The last header made is the outermost one and stays at the top level, without the
      // component bit.
      if (i + 1 < depth) header[0] = 0x80;
      header.insert(header.end(), inner.begin(), inner.end());
      inner = header;
    }
    Bytes file(m_good.begin(), m_good.begin() + 1536);
    file.insert(file.end(), inner.begin(), inner.end());
    file.push_back(0xFF);
    file.push_back(0xFF);
    return file;
  };
  size_t elements = 0;
  EXPECT_TRUE(Reads(nested(qz::DgnReader::kMaxNesting), nullptr, &elements));
  // The control block, one solid per level and the line at the bottom.
  EXPECT_EQ(elements, 1u + qz::DgnReader::kMaxNesting + 1u);
  CString error;
  // One level more is the first depth refused, which pins the limit from both sides.
  EXPECT_FALSE(Reads(nested(qz::DgnReader::kMaxNesting + 1), &error));
  EXPECT_NE(std::string(error.GetString()).find("nested too deep"), std::string::npos) << error.GetString();
}

TEST_F(DgnDamageTest, FilesThatAreNotDesignFilesDoNotOpen) {
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* reason;
  };
  // The 3D mark is at byte 1214. Bytes 1114 and 1115 are the low word of the sub-units per master
  // unit, so clearing them turns 1000 into 0. A word count of 100 leaves the control block 204
  // bytes instead of 1536.
  const Case cases[] = {
      {"text", [](Bytes& b) { b.assign({'h', 'e', 'l', 'l', 'o'}); }, "control block"},
      {"a 2D file", [](Bytes& b) { b[1214] = 0; }, "2D"},
      {"no units", [](Bytes& b) { b[1114] = b[1115] = 0; }, "no units"},
      {"a control block cut short", [](Bytes& b) { PutWord(b, 2, 100); }, "cut short"},
      {"no end marker", [](Bytes& b) { b.resize(b.size() - 2); }, "end marker"},
  };
  for (const Case& c : cases) {
    Bytes b = m_good;
    c.damage(b);
    WriteAll(OsPath("bad.dgn"), std::string(b.begin(), b.end()));
    CString error;
    EXPECT_FALSE(IDgnFile::Open(Path("bad.dgn"), &error)) << c.name;
    EXPECT_NE(std::string(error.GetString()).find(c.reason), std::string::npos) << c.name << ": " << error.GetString();
  }
  CString error;
  EXPECT_FALSE(IDgnFile::Open(Path("missing.dgn"), &error));
  // A file that cannot be found must give a reason too, not just a null pointer.
  EXPECT_FALSE(error.IsEmpty());
}

}  // namespace
