// Archive forms of the collections, against byte fixtures written out by
// hand from MFC's layout: a WORD count (0xFFFF and a DWORD from 0xFFFF on),
// then the elements; strings with their length prefix; maps in walk order.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/ByteArray.h"
#include "platform/afx/DWordArray.h"
#include "platform/afx/Map.h"
#include "platform/afx/MapPtrToPtr.h"
#include "platform/afx/MapStringToOb.h"
#include "platform/afx/MapStringToPtr.h"
#include "platform/afx/MapStringToString.h"
#include "platform/afx/MapWordToPtr.h"
#include "platform/afx/MemFile.h"
#include "platform/afx/ObArray.h"
#include "platform/afx/PtrArray.h"
#include "platform/afx/PtrList.h"
#include "platform/afx/StringArray.h"
#include "platform/afx/StringList.h"
#include "platform/afx/TypedPtrMap.h"
#include "platform/afx/UIntArray.h"
#include "platform/afx/WordArray.h"
#include "support/CatchException.h"

namespace {

using Bytes = std::vector<BYTE>;
using qztest::CatchException;

template <class T, class = void>
struct HasSerialize : std::false_type {};
template <class T>
struct HasSerialize<T, std::void_t<decltype(std::declval<T&>().Serialize(std::declval<CArchive&>()))>>
    : std::true_type {};

// Only the value collections have an archive form.
static_assert(HasSerialize<CStringArray>::value && HasSerialize<CByteArray>::value);
static_assert(HasSerialize<CWordArray>::value && HasSerialize<CDWordArray>::value);
static_assert(HasSerialize<CMapStringToString>::value);
static_assert(!HasSerialize<CPtrArray>::value && !HasSerialize<CObArray>::value);
static_assert(!HasSerialize<CUIntArray>::value && !HasSerialize<CPtrList>::value);
static_assert(!HasSerialize<CStringList>::value);
static_assert(!HasSerialize<CMapPtrToPtr>::value && !HasSerialize<CMapStringToPtr>::value);
static_assert(!HasSerialize<CMapStringToOb>::value && !HasSerialize<CMapWordToPtr>::value);
static_assert(!HasSerialize<CTypedPtrMap<CMapStringToPtr, CString, int*>>::value);

Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

template <class C>
Bytes Stored(C& collection) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    collection.Serialize(ar);
    ar.Close();
  }
  Bytes out(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

// Loads the collection from the bytes; an archive exception comes back as its cause.
template <class C>
int Load(C& collection, Bytes bytes) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  auto e = CatchException<CArchiveException>([&] { collection.Serialize(ar); });
  return e ? e->m_cause : CArchiveException::none;
}

template <class A>
std::vector<long long> Values(const A& a) {
  std::vector<long long> v;
  for (int i = 0; i < a.GetSize(); ++i) v.push_back(static_cast<long long>(a[i]));
  return v;
}

TEST(CollectionArchive, NumberArrays) {
  const Bytes bytesForm = {0x03, 0x00, 0x00, 0x7F, 0xFF};
  const Bytes wordsForm = {0x03, 0x00, 0x34, 0x12, 0xFF, 0xFF, 0x00, 0x00};
  const Bytes dwordsForm = {0x02, 0x00, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF};

  CByteArray bytes;
  for (BYTE b : {0x00, 0x7F, 0xFF}) bytes.Add(b);
  CWordArray words;
  for (WORD w : {0x1234, 0xFFFF, 0x0000}) words.Add(w);
  CDWordArray dwords;
  for (DWORD d : {0x12345678u, 0xFFFFFFFFu}) dwords.Add(d);
  EXPECT_EQ(Stored(bytes), bytesForm);
  EXPECT_EQ(Stored(words), wordsForm);
  EXPECT_EQ(Stored(dwords), dwordsForm);

  // Loading resizes to the stored count and replaces what was there.
  CByteArray b2;
  CWordArray w2;
  CDWordArray d2;
  for (int i = 0; i < 5; ++i) {
    b2.Add(9);
    w2.Add(9);
    d2.Add(9);
  }
  EXPECT_EQ(Load(b2, bytesForm), CArchiveException::none);
  EXPECT_EQ(Load(w2, wordsForm), CArchiveException::none);
  EXPECT_EQ(Load(d2, dwordsForm), CArchiveException::none);
  EXPECT_EQ(Values(b2), Values(bytes));
  EXPECT_EQ(Values(w2), Values(words));
  EXPECT_EQ(Values(d2), Values(dwords));
}

TEST(CollectionArchive, StringArray) {
  const Bytes form = {0x03, 0x00, 0x00, 0x01, 'A', 0x04, 0xB0, 0xA1, 0xB3, 0xAA};
  CStringArray a;
  a.Add("");
  a.Add("A");
  a.Add("가나");  // code page 949: B0 A1 B3 AA
  EXPECT_EQ(Stored(a), form);
  CStringArray loaded;
  loaded.Add("old");
  EXPECT_EQ(Load(loaded, form), CArchiveException::none);
  ASSERT_EQ(loaded.GetSize(), 3);
  EXPECT_STREQ(loaded[0], "");
  EXPECT_STREQ(loaded[1], "A");
  EXPECT_STREQ(loaded[2], "가나");
}

TEST(CollectionArchive, CountForms) {
  struct Case {
    int count;
    Bytes prefix;
  };
  const Case cases[] = {
      {0, {0x00, 0x00}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    const Bytes form = Cat(c.prefix, Bytes(static_cast<size_t>(c.count), 0x5A));
    CByteArray a;
    a.SetSize(c.count);
    for (int i = 0; i < c.count; ++i) a[i] = 0x5A;
    EXPECT_EQ(Stored(a), form) << c.count;
    CByteArray loaded;
    EXPECT_EQ(Load(loaded, form), CArchiveException::none) << c.count;
    EXPECT_EQ(loaded.GetSize(), c.count);
  }
}

// A count larger than the data left throws before anything is allocated.
TEST(CollectionArchive, CountBeyondTheDataThrows) {
  CWordArray words;
  words.Add(7);
  EXPECT_EQ(Load(words, {0x03, 0x00, 0x34, 0x12}), CArchiveException::endOfFile);
  EXPECT_EQ(Values(words), (std::vector<long long>{7}));
  CStringArray texts;
  EXPECT_EQ(Load(texts, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), CArchiveException::endOfFile);
  EXPECT_EQ(texts.GetSize(), 0);
  EXPECT_EQ(Load(texts, {0x02, 0x00, 0x01, 'A', 0x05, 'a'}), CArchiveException::endOfFile);  // a short string
  CMapStringToString map;
  map.SetAt("keep", "1");
  EXPECT_EQ(Load(map, {0x05, 0x00, 0x01, 'A'}), CArchiveException::endOfFile);  // 5 entries need 10 bytes
  EXPECT_EQ(map.GetCount(), 1);
  EXPECT_EQ(Load(map, {0x01}), CArchiveException::endOfFile);
}

// "ID" goes to bucket 12 of 17, "X" and "가" to bucket 3, "Y" to bucket 4.
const Bytes kTextMapForm = {0x03, 0x00,                          // count
                            0x02, 0xB0, 0xA1, 0x02, 0xB0, 0xAA,  // "가" -> "값", newest in bucket 3
                            0x01, 'X',  0x01, 'x',               // "X" -> "x"
                            0x02, 'I',  'D',  0x01, '1'};        // "ID" -> "1"

std::vector<std::pair<std::string, std::string>> Entries(const CMapStringToString& map) {
  std::vector<std::pair<std::string, std::string>> out;
  for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
    CString key, value;
    map.GetNextAssoc(pos, key, value);
    out.emplace_back(key.GetString(), value.GetString());
  }
  return out;
}

TEST(CollectionArchive, TextMapInWalkOrder) {
  CMapStringToString map;
  map.SetAt("ID", "1");
  map.SetAt("X", "x");
  map.SetAt("가", "값");
  EXPECT_EQ(Stored(map), kTextMapForm);
  // Entries are added in stored order, so a bucket's entries come back
  // reversed, as MFC's SetAt puts each in front.
  CMapStringToString loaded;
  EXPECT_EQ(Load(loaded, kTextMapForm), CArchiveException::none);
  const std::vector<std::pair<std::string, std::string>> expected = {{"X", "x"}, {"가", "값"}, {"ID", "1"}};
  EXPECT_EQ(Entries(loaded), expected);
}

TEST(CollectionArchive, LoadingAMapAddsToItsEntries) {
  CMapStringToString map;
  map.SetAt("ID", "old");
  map.SetAt("Y", "y");
  EXPECT_EQ(Load(map, kTextMapForm), CArchiveException::none);
  // "ID" gets the stored value in its old place; "Y" stays.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"X", "x"}, {"가", "값"}, {"Y", "y"}, {"ID", "1"}};
  EXPECT_EQ(Entries(map), expected);
}

// A map of 32-bit keys to texts, as the document stores its marks: each key
// as its 4 raw bytes, then the text. -1 hashes to bucket 15.
TEST(CollectionArchive, PlainValueMaps) {
  const Bytes form = {0x03, 0x00,                                   // count
                      0x01, 0x00, 0x00, 0x00, 0x01, 'a',            // 1 -> "a", bucket 0
                      0x11, 0x00, 0x00, 0x00, 0x01, 'b',            // 17 -> "b", bucket 1
                      0xFF, 0xFF, 0xFF, 0xFF, 0x00};                // -1 -> "", bucket 15
  CMap<int, int, CString, LPCTSTR> marks;
  marks.SetAt(-1, "");
  marks.SetAt(17, "b");
  marks.SetAt(1, "a");
  EXPECT_EQ(Stored(marks), form);
  CMap<int, int, CString, LPCTSTR> loaded;
  loaded.SetAt(2, "two");
  EXPECT_EQ(Load(loaded, form), CArchiveException::none);
  EXPECT_EQ(loaded.GetCount(), 4);
  CString text;
  EXPECT_TRUE(loaded.Lookup(-1, text));
  EXPECT_STREQ(text, "");
  EXPECT_TRUE(loaded.Lookup(2, text));
  EXPECT_STREQ(text, "two");

  const Bytes doubles = {0x01, 0x00, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F};
  CMap<WORD, WORD, double, double> scale;
  scale[0x0102] = 1.5;
  EXPECT_EQ(Stored(scale), doubles);
  CMap<WORD, WORD, double, double> scaleLoaded;
  EXPECT_EQ(Load(scaleLoaded, doubles), CArchiveException::none);
  EXPECT_EQ(scaleLoaded[0x0102], 1.5);
}

}  // namespace
