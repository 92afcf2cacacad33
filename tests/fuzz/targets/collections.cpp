// The platform's collections that have an archive form, the geometry's
// owning arrays, and the string form every record uses.
#include <iterator>
#include <memory>
#include <string>

#include "geometry/DPointArray.h"
#include "geometry/DoubleArray.h"
#include "geometry/LongArray.h"
#include "geometry/VectorArray.h"
#include "platform/afx/ByteArray.h"
#include "platform/afx/DWordArray.h"
#include "platform/afx/Map.h"
#include "platform/afx/MapStringToString.h"
#include "platform/afx/StringArray.h"
#include "platform/afx/WordArray.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using qzfuzz::LoadAndStore;

// Loading a map adds to what it holds.
template <class T>
void LoadIntoFilledMap(CArchive& ar) {
  // One map takes both loads, so the second Serialize meets the keys of the first. A seed writes
  // the same map twice, so each of its keys arrives again.
  T map;
  map.Serialize(ar);
  map.Serialize(ar);
  qzfuzz::StoreWith([&](CArchive& out) { map.Serialize(out); });
}

// Strings until the data ends.
void LoadStrings(CArchive& ar) {
  CString text;
  // The loop has no exit of its own: it ends when a read past the data throws out of it.
  for (;;) {
    ar >> text;
    qzfuzz::StoreWith([&](CArchive& out) { out << text; });
  }
}

using CMapLabelToIndex = CMap<CString, LPCTSTR, int, int>;
using CMapIndexToLabel = CMap<int, int, CString, LPCTSTR>;

// A row's position is its kind number, and the seeds below pass that number to RecordSeed: 0 for
// "string-array" up to 11 for "strings". A row put in the middle would send the later seeds to the
// wrong loader, so add new kinds at the end.
const qzfuzz::RecordKind kKinds[] = {
    {"string-array", LoadAndStore<CStringArray>},
    {"byte-array", LoadAndStore<CByteArray>},
    {"word-array", LoadAndStore<CWordArray>},
    {"dword-array", LoadAndStore<CDWordArray>},
    {"string-map", LoadIntoFilledMap<CMapStringToString>},
    {"label-map", LoadIntoFilledMap<CMapLabelToIndex>},
    {"index-map", LoadIntoFilledMap<CMapIndexToLabel>},
    {"vector-array", LoadAndStore<CVectorArray>},
    {"point-array", LoadAndStore<CDPointArray>},
    {"double-array", LoadAndStore<CDoubleArray>},
    {"long-array", LoadAndStore<CLongArray>},
    {"strings", LoadStrings},
};

}  // namespace

QZ_FUZZ_ENTRY(data, size) { return qzfuzz::LoadRecord(kKinds, std::size(kKinds), data, size); }

QZ_FUZZ_SEEDS(out) {
  CStringArray strings;
  strings.Add("one");
  strings.Add("");
  strings.Add(CString('x', 300));  // the longer length prefix
  out.Add("string-array", qzfuzz::RecordSeed(0, [&](CArchive& ar) { strings.Serialize(ar); }));
  CByteArray bytes;
  // Gives 0, 50, 100, 150 and 200: the last two are above 127, so they would turn negative if read
  // as signed, and none overflows a BYTE.
  for (int i = 0; i < 5; ++i) bytes.Add(static_cast<BYTE>(i * 50));
  out.Add("byte-array", qzfuzz::RecordSeed(1, [&](CArchive& ar) { bytes.Serialize(ar); }));
  CWordArray words;
  words.Add(1);
  words.Add(0xFFFF);
  out.Add("word-array", qzfuzz::RecordSeed(2, [&](CArchive& ar) { words.Serialize(ar); }));
  CDWordArray dwords;
  // This value needs both 16-bit halves of the DWORD, the 7 after it just the low one.
  dwords.Add(0x11110001u);
  dwords.Add(7);
  out.Add("dword-array", qzfuzz::RecordSeed(3, [&](CArchive& ar) { dwords.Serialize(ar); }));
  // The map kinds load twice, so their seeds hold two records.
  CMapStringToString names;
  names.SetAt("A", "first");
  names.SetAt("B", "\xB1\xE2\xB5\xD5");
  out.Add("string-map", qzfuzz::RecordSeed(4, [&](CArchive& ar) {
            names.Serialize(ar);
            names.Serialize(ar);
          }));
  CMapLabelToIndex labels;
  labels.SetAt("N1", 1);
  labels.SetAt("N2", 2);
  out.Add("label-map", qzfuzz::RecordSeed(5, [&](CArchive& ar) {
            labels.Serialize(ar);
            labels.Serialize(ar);
          }));
  CMapIndexToLabel indexes;
  indexes.SetAt(1, "N1");
  // A negative key, so the sign has to survive the round trip as well.
  indexes.SetAt(-3, "G3");
  out.Add("index-map", qzfuzz::RecordSeed(6, [&](CArchive& ar) {
            indexes.Serialize(ar);
            indexes.Serialize(ar);
          }));
  CVectorArray vectors;
  vectors.Add(CVector(1, 2, 3));
  vectors.Add(CVector(-4, 5, 6));
  out.Add("vector-array", qzfuzz::RecordSeed(7, [&](CArchive& ar) { vectors.Serialize(ar); }));
  CDPointArray points;
  points.Add(CDPoint(1, 2));
  points.Add(CDPoint(3, 4));
  out.Add("point-array", qzfuzz::RecordSeed(8, [&](CArchive& ar) { points.Serialize(ar); }));
  CDoubleArray doubles;
  // The array stores pointers and owns what they point to, so every value needs its own heap
  // allocation; the address of a local would be freed wrongly.
  doubles.Add(new double(0.5));
  doubles.Add(new double(-2.0));
  out.Add("double-array", qzfuzz::RecordSeed(9, [&](CArchive& ar) { doubles.Serialize(ar); }));
  CLongArray longs;
  longs.Add(new int32_t(42));
  out.Add("long-array", qzfuzz::RecordSeed(10, [&](CArchive& ar) { longs.Serialize(ar); }));
  // No count goes ahead of the strings, because LoadStrings reads on until the data runs out.
  out.Add("strings", qzfuzz::RecordSeed(11, [&](CArchive& ar) {
            ar << CString("short") << CString('y', 300) << CString("\xB1\xE2");
            // The UTF-16 form: 0xFF, the 0xFFFE mark, then the length in UTF-16 units.
            const BYTE wide[] = {0xFF, 0xFE, 0xFF, 2, 'O', 0, 'K', 0};
            // Written as raw bytes to get exactly this form: three bytes of prefix, the length 2,
            // then two units of two bytes for "OK", 8 bytes in all.
            ar.Write(wide, sizeof wide);
          }));
}
