/*
 * Pins the byte layout and the failure behaviour of CArchive. Stored runs a write callback against
 * a storing archive over a memory file and returns the resulting bytes, while Loader puts a
 * loading archive over a given byte vector. Several tests push one hand-written fixture through
 * both, so a mistake shared by writer and reader still shows. Failure tests catch the thrown
 * exception and look at its cause, and compile-time traits at the end check which types the stream
 * operators accept.
 */
#include "platform/afx/Archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/afx/MemFile.h"
#include "support/CatchException.h"

namespace {

using Bytes = std::vector<BYTE>;
using qztest::CatchException;

// Byte fixtures are written out by hand from the archive layout; the writer
// under test never produces them.
Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes Fill(size_t n, BYTE value = 'x') { return Bytes(n, value); }

// An archive that loads from a copy of the bytes.
class Loader {
 public:
  // Members are built in declaration order: the bytes, the file over their buffer, then the
  // archive over the file. Reordering the fields would hand the file a pointer from a vector not
  // yet constructed.
  explicit Loader(Bytes bytes, int bufSize = 4096)
      : m_bytes(std::move(bytes)), m_file(m_bytes.data(), static_cast<UINT>(m_bytes.size())),
        m_ar(&m_file, CArchive::load, bufSize) {}
  CArchive& ar() { return m_ar; }
  CMemFile& file() { return m_file; }

 private:
  Bytes m_bytes;
  CMemFile m_file;
  CArchive m_ar;
};

// The bytes that a storing archive leaves in its file.
template <class F>
Bytes Stored(F&& write, int bufSize = 4096) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store, bufSize);
    write(ar);
    // Closing writes out what is still buffered, so the file is complete when its length and
    // contents are read below.
    ar.Close();
  }
  Bytes out(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

struct StringCase {
  size_t length;
  Bytes prefix;
};

TEST(CArchive, StringLengthPrefixBothWays) {
  // One length byte covers 0 to 254; 0xFF announces a WORD, and WORD 0xFFFF announces a DWORD.
  // Length 65534 already needs the DWORD, because WORD 0xFFFE marks Unicode strings. 70000 is
  // 0x00011170, stored low byte first as 70 11 01 00.
  const StringCase cases[] = {
      {0, {0x00}},
      {1, {0x01}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {65533, {0xFF, 0xFD, 0xFF}},
      {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.length);
    Bytes fixture = Cat(c.prefix, Fill(c.length));
    CString text(std::string(c.length, 'x').c_str());
    EXPECT_EQ(Stored([&](CArchive& ar) { ar << text; }), fixture);
    Loader in(fixture);
    // Text in the target beforehand makes the zero-length case show that loading replaces the old
    // value.
    CString read("not empty");
    in.ar() >> read;
    EXPECT_EQ(read.GetLength(), static_cast<int>(c.length));
    EXPECT_TRUE(read == text);
    EXPECT_EQ(in.ar().GetBytesLeft(), 0u);
  }
}

TEST(CArchive, CountsBothWays) {
  // A count has no Unicode marker to avoid, so 0xFFFE still fits the WORD and 0xFFFF is the first
  // value that needs the DWORD.
  const std::pair<DWORD_PTR, Bytes> cases[] = {
      {0, {0x00, 0x00}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteCount(c.first); }), c.second);
    Loader in(c.second);
    EXPECT_EQ(in.ar().ReadCount(), c.first);
  }
}

TEST(CArchive, ScalarBytes) {
  const Bytes fixture = {
      0xFE, 0xFF, 0xFF, 0xFF,                          // LONG -2
      0x78, 0x56, 0x34, 0x12,                          // DWORD 0x12345678
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F,  // double 1.5
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,  // double -2
      0x00, 0x00, 0x80, 0x3F,                          // float 1
      0x34, 0x12,                                      // WORD 0x1234
      0xFF, 0xFF,                                      // short -1
      0xAB,                                            // BYTE
      0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80,  // LONGLONG min + 1
      0x01, 0x00, 0x00, 0x00,                          // BOOL TRUE
  };
  EXPECT_EQ(Stored([](CArchive& ar) {
              ar << static_cast<LONG>(-2) << static_cast<DWORD>(0x12345678) << 1.5 << -2.0 << 1.0f
                 << static_cast<WORD>(0x1234) << static_cast<short>(-1) << static_cast<BYTE>(0xAB)
                 << static_cast<LONGLONG>(0x8000000000000001ull) << static_cast<BOOL>(TRUE);
            }),
            fixture);
  Loader in(fixture);
  LONG l;
  DWORD d;
  double a, b;
  float f;
  WORD w;
  short s;
  BYTE by;
  LONGLONG ll;
  BOOL flag;
  in.ar() >> l >> d >> a >> b >> f >> w >> s >> by >> ll >> flag;
  EXPECT_EQ(l, -2);
  EXPECT_EQ(d, 0x12345678u);
  EXPECT_EQ(a, 1.5);
  EXPECT_EQ(b, -2.0);
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(w, 0x1234);
  EXPECT_EQ(s, -1);
  EXPECT_EQ(by, 0xAB);
  EXPECT_EQ(ll, static_cast<LONGLONG>(0x8000000000000001ull));
  EXPECT_EQ(flag, TRUE);
}

// Values that straddle the buffer's end are stored and loaded whole.
TEST(CArchive, ValuesAcrossTheBufferEdge) {
  // A record is a double and a byte, 9 bytes. With a 128-byte buffer, 14 records end at byte 126,
  // so the double of record 14 lies in bytes 126 to 133 and crosses the edge.
  Bytes expected;
  for (int i = 0; i < 100; ++i) {
    double v = i * 0.1;
    BYTE raw[8];
    std::memcpy(raw, &v, 8);
    expected.insert(expected.end(), raw, raw + 8);
    expected.push_back(static_cast<BYTE>(i));
  }
  EXPECT_EQ(Stored(
                [](CArchive& ar) {
                  for (int i = 0; i < 100; ++i) ar << i * 0.1 << static_cast<BYTE>(i);
                },
                128),
            expected);
  Loader in(expected, 128);
  for (int i = 0; i < 100; ++i) {
    double v;
    BYTE by;
    in.ar() >> v >> by;
    ASSERT_EQ(v, i * 0.1);
    ASSERT_EQ(by, i);
  }
}

TEST(CArchive, UnicodeMarkedStringsBecomeCodePage949) {
  // "가A" as UTF-16 after the marker 0xFF 0xFFFE, with short and word lengths.
  Bytes shortForm = {0xFF, 0xFE, 0xFF, 0x02, 0x00, 0xAC, 0x41, 0x00};
  // Both lengths count UTF-16 units, not bytes: 2 units are the 4 bytes 00 AC 41 00. Here a
  // further 0xFF says that the length follows as a WORD.
  Bytes wordForm = {0xFF, 0xFE, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0xAC, 0x41, 0x00};
  for (const Bytes& fixture : {shortForm, wordForm}) {
    Loader in(fixture);
    CString s;
    in.ar() >> s;
    EXPECT_STREQ(s, "가A");
    // The string must equal both the literal above and these raw bytes, which also holds the build
    // to code page 949 for narrow literals.
    EXPECT_STREQ(s, "\xB0\xA1\x41");
  }
}

TEST(CArchive, ShortDataThrowsWithoutReadingPastTheEnd) {
  // Declared sizes against the bytes present: 5 against 2, half a WORD prefix, 0x0100 = 256
  // against 10, 0x7FFFFFFF against 1, and 3 UTF-16 units, which need 6 bytes, against 5.
  const std::pair<const char*, Bytes> strings[] = {
      {"body cut", {0x05, 'a', 'b'}},
      {"prefix cut", {0xFF, 0x10}},
      {"word length past the end", Cat({0xFF, 0x00, 0x01}, Fill(10))},
      {"dword length just below 2^31", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}},
      {"unicode length past the end", {0xFF, 0xFE, 0xFF, 0x03, 0x41, 0x00, 0x42, 0x00, 0x43}},
  };
  for (const auto& c : strings) {
    SCOPED_TRACE(c.first);
    Loader in(c.second);
    CString s;
    auto e = CatchException<CArchiveException>([&] { in.ar() >> s; });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
  }
  // A length beyond what a string holds is refused as it stands.
  Loader huge(Bytes{0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF});
  CString s;
  // 0xFFFFFF00 is above the largest int, so the cause is badIndex. The DWORD length 0x7FFFFFFF
  // above still fits an int and ends as endOfFile.
  auto e = CatchException<CArchiveException>([&] { huge.ar() >> s; });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_cause, CArchiveException::badIndex);

  Loader cutDouble(Bytes{1, 2, 3, 4, 5});
  double d;
  auto ed = CatchException<CArchiveException>([&] { cutDouble.ar() >> d; });
  ASSERT_TRUE(ed);
  EXPECT_EQ(ed->m_cause, CArchiveException::endOfFile);

  Loader cutCount(Bytes{0xFF, 0xFF, 0x01});
  EXPECT_TRUE(CatchException<CArchiveException>([&] { cutCount.ar().ReadCount(); }));
}

TEST(CArchive, CountCheck) {
  // After the int is read, 70 of the 74 bytes are left: two elements of 24 need 48 and pass, three
  // need 72 and throw.
  Loader in(Fill(4 + 70));
  int skip;
  in.ar() >> skip;  // the check counts what the buffer holds and what the file has left
  EXPECT_EQ(in.ar().GetBytesLeft(), 70u);
  in.ar().CheckCount(2, 24);
  in.ar().CheckCount(70, 1);
  in.ar().CheckCount(0, 24);
  in.ar().CheckCount(1000000, 0);
  auto tooMany = CatchException<CArchiveException>([&] { in.ar().CheckCount(3, 24); });
  ASSERT_TRUE(tooMany);
  EXPECT_EQ(tooMany->m_cause, CArchiveException::endOfFile);
  // In wrapping signed 64-bit arithmetic this count times 24 gives -24, which would look smaller
  // than the 70 bytes left, so the overflow itself has to be noticed.
  auto overflow = CatchException<CArchiveException>([&] { in.ar().CheckCount(0x7FFFFFFFFFFFFFFFll, 24); });
  ASSERT_TRUE(overflow);
  auto negative = CatchException<CArchiveException>([&] { in.ar().CheckCount(-1, 24); });
  ASSERT_TRUE(negative);
  EXPECT_EQ(negative->m_cause, CArchiveException::badIndex);
}

TEST(CArchive, RepairNotesCountAllAndKeepTheFirstTexts) {
  Loader in(Fill(8));
  EXPECT_EQ(in.ar().GetRepairCount(), 0);
  EXPECT_TRUE(in.ar().GetRepairTexts().empty());

  const int notes = CArchive::kRepairTextsKept + 3;
  for (int i = 0; i < notes; ++i) {
    CString text;
    text.Format("repair %d", i);
    in.ar().NoteRepair(text);
  }
  EXPECT_EQ(in.ar().GetRepairCount(), notes);
  const std::vector<CString>& kept = in.ar().GetRepairTexts();
  ASSERT_EQ(kept.size(), static_cast<size_t>(CArchive::kRepairTextsKept));
  EXPECT_EQ(kept.front(), "repair 0");
  // The last kept text is number 7, which ties this line to a limit of 8.
  EXPECT_EQ(kept.back(), "repair 7");

  // Notes leave the data alone.
  int value = 0;
  in.ar() >> value;
  EXPECT_EQ(in.ar().GetBytesLeft(), 4u);
}

TEST(CArchive, ReadGivesShortCountAtTheEnd) {
  Loader in(Bytes{1, 2, 3});
  BYTE buf[10] = {};
  EXPECT_EQ(in.ar().Read(buf, 10), 3u);
  EXPECT_EQ(buf[2], 3);
  EXPECT_EQ(in.ar().Read(buf, 10), 0u);
}

TEST(CArchive, ReadStringLines) {
  const char text[] = "ab\r\ncd\n\nlone\rcr\nend";
  Bytes bytes(text, text + sizeof text - 1);
  {
    Loader in(bytes, 128);
    CString line;
    std::vector<std::string> lines;
    while (in.ar().ReadString(line)) lines.push_back(line.GetString());
    // A carriage return is dropped before a newline and kept otherwise. The unterminated last line
    // still counts; the call after it returns false and clears the string.
    EXPECT_EQ(lines, (std::vector<std::string>{"ab", "cd", "", "lone\rcr", "end"}));
    EXPECT_FALSE(in.ar().ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
  }
  {
    Loader in(bytes);
    char buf[4];
    // The buffer form keeps the newline and folds CR LF into it. The size includes the closing
    // zero, so 4 holds "ab" and a newline, while 3 stops after "cd" and leaves its newline for the
    // next call.
    EXPECT_STREQ(in.ar().ReadString(buf, sizeof buf), "ab\n");
    EXPECT_STREQ(in.ar().ReadString(buf, 3), "cd");  // cut by the size
    EXPECT_STREQ(in.ar().ReadString(buf, sizeof buf), "\n");
  }
  Loader empty(Bytes{});
  char buf[4];
  EXPECT_EQ(empty.ar().ReadString(buf, sizeof buf), nullptr);
  EXPECT_EQ(Stored([](CArchive& ar) { ar.WriteString("a\nb"); }), (Bytes{'a', '\n', 'b'}));
}

// Closing a loading archive gives the file back at the first byte not used.
TEST(CArchive, CloseReturnsUnreadBytesToTheFile) {
  Loader in(Bytes{1, 2, 3, 4, 5, 6});
  BYTE by;
  // The default buffer has room for all six bytes, so Close must set the file back to 1 even if
  // the archive read ahead.
  in.ar() >> by;
  in.ar().Close();
  EXPECT_EQ(in.file().GetPosition(), 1u);
}

TEST(CArchive, WrongDirectionThrows) {
  Loader in(Bytes{1, 2});
  auto e = CatchException<CArchiveException>([&] { in.ar() << 1; });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_cause, CArchiveException::readOnly);
  CMemFile file;
  CArchive out(&file, CArchive::store);
  int i;
  auto e2 = CatchException<CArchiveException>([&] { out >> i; });
  ASSERT_TRUE(e2);
  EXPECT_EQ(e2->m_cause, CArchiveException::writeOnly);
  EXPECT_TRUE(out.IsStoring());
  EXPECT_FALSE(out.IsLoading());
  EXPECT_EQ(out.GetFile(), &file);
}

// The primary template answers false; the specialisation, chosen when the operator expression in
// its decltype compiles, answers true. CanLoad tries T& because extraction needs an object to
// write to.
template <class T, class = void>
struct CanStore : std::false_type {};
template <class T>
struct CanStore<T, std::void_t<decltype(std::declval<CArchive&>() << std::declval<T>())>> : std::true_type {};
template <class T, class = void>
struct CanLoad : std::false_type {};
template <class T>
struct CanLoad<T, std::void_t<decltype(std::declval<CArchive&>() >> std::declval<T&>())>> : std::true_type {};

// Types whose width differs from the stored one do not compile.
static_assert(!CanStore<bool>::value && !CanLoad<bool>::value, "bool must not change width silently");
static_assert(!CanStore<long>::value && !CanLoad<long>::value, "C++ long is 64 bits here");
static_assert(!CanStore<unsigned long>::value && !CanLoad<size_t>::value, "size_t is 64 bits here");
// A pointer converts implicitly to bool, so a careless overload could store a truth value where a
// compile error is wanted.
static_assert(!CanStore<const void*>::value, "pointers are never archived");
static_assert(CanStore<LONG>::value && CanLoad<DWORD>::value && CanStore<BOOL>::value, "Windows widths");
static_assert(CanStore<const char*>::value && CanLoad<CString>::value, "strings");

}  // namespace
