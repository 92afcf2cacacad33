/*
 * Checks the untyped pointer array and the typed arrays built on it, from growth and removal to
 * archiving, copying and sorting. Small helpers build archive bytes by hand or let the array write
 * them, and the loaded array is then compared by value and, through Probe, by the address of its
 * heap objects. Those addresses matter because callers may hold element pointers while the array
 * grows, reloads or is written to. Each test builds its own arrays, so the tests can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "geometry/DPointArray.h"
#include "geometry/DoubleArray.h"
#include "geometry/LongArray.h"
#include "geometry/PtrArray.h"
#include "geometry/VectorArray.h"
#include "platform/afx/MemFile.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"

namespace {

using qztest::Bytes;
using qztest::CatchException;
using qztest::StoreBytes;

// Exposes the growth step and the slots of an array.
template <class A>
struct Probe : A {
  // The base class depends on A, so the member is found only when it is named through this.
  INT_PTR GrowBy() const { return this->m_nGrowBy; }
  // The qualified call bypasses the typed GetAt, which returns an element by value, and gives the
  // stored pointer itself.
  void* Slot(INT_PTR i) const { return this->qz::PtrArray::GetAt(i); }
};

// Loads the array from the bytes, which it must read to the end.
template <class A>
void Load(A& array, Bytes bytes) {
  // Taking the bytes by value leaves a caller's fixture intact for a later comparison; the
  // expected 0 is the count of unread bytes.
  EXPECT_EQ(qztest::LoadBytes(array, std::move(bytes)), 0u);
}

Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Copies the int in memory order, low byte first on Windows, which is the order of the archive's
// count: 3 becomes 3, 0, 0, 0 and -1 becomes four 0xFF bytes.
Bytes Int32(int v) {
  Bytes b(4);
  std::memcpy(b.data(), &v, 4);
  return b;
}

TEST(PtrArray, GrowsByItsStepAndKeepsMfcSemantics) {
  qz::PtrArray a;
  // Sets a step of 16 without adding elements, so that the first Add already reserves 16 slots.
  // The pointers stored below are addresses of locals, which the array must not delete.
  a.SetSize(0, 16);
  int x = 0, y = 0;
  EXPECT_EQ(a.Add(&x), 0);
  void** block = a.GetData();
  for (int i = 1; i < 16; ++i) a.Add(&x);
  EXPECT_EQ(a.GetData(), block);  // 16 slots fit the first block
  a.Add(&y);
  EXPECT_NE(a.GetData(), block);
  EXPECT_EQ(a.GetSize(), 17);
  EXPECT_EQ(a.GetAt(16), &y);

  a.SetSize(20);
  EXPECT_EQ(a[19], nullptr);  // new slots are null
  // Two copies go in at index 1, so 20 elements become 22 and the old element 1 moves to index 3.
  a.InsertAt(1, &y, 2);
  EXPECT_EQ(a.GetSize(), 22);
  EXPECT_EQ(a[0], &x);
  EXPECT_EQ(a[1], &y);
  EXPECT_EQ(a[2], &y);
  EXPECT_EQ(a[3], &x);
  // Takes out the first &x and both copies of &y; the old index 3 becomes index 0 and 22 - 3 = 19
  // remain.
  a.RemoveAt(0, 3);
  EXPECT_EQ(a.GetSize(), 19);
  EXPECT_EQ(a[0], &x);
  // Index 25 lies beyond the 19 elements, so the array is first extended to 26.
  a.SetAtGrow(25, &y);
  EXPECT_EQ(a.GetSize(), 26);
  EXPECT_EQ(a.GetUpperBound(), 25);
  a.ElementAt(0) = &y;
  EXPECT_EQ(a.GetAt(0), &y);

  EXPECT_TRUE(CatchException<CInvalidArgException>([&] { a.GetAt(26); }));
  EXPECT_TRUE(CatchException<CInvalidArgException>([&] { a.GetAt(-1); }));
  // The start 20 is valid, but 20 + 7 = 27 passes the size of 26, so the range as a whole must be
  // refused.
  EXPECT_TRUE(CatchException<CInvalidArgException>([&] { a.RemoveAt(20, 7); }));
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.GetData(), nullptr);
}

TEST(CSimpleTypedArray, ArchiveSizesAndBytes) {
  CVectorArray v;
  CDPointArray p;
  CDoubleArray d;
  CLongArray l;
  for (int i = 0; i < 3; ++i) {
    v.Add(CVector(i, i, i));
    p.Add(CDPoint(i, i));
    // These two arrays take a heap pointer where the vector and point arrays take a value. Nothing
    // here deletes it afterwards, as the array owns it from then on.
    d.Add(new double(i));
    l.Add(new int32_t(i));
  }
  EXPECT_EQ(StoreBytes(v).size(), 4u + 24 * 3);
  EXPECT_EQ(StoreBytes(p).size(), 4u + 16 * 3);
  EXPECT_EQ(StoreBytes(d).size(), 4u + 8 * 3);
  EXPECT_EQ(StoreBytes(l), (Bytes{3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}));
  CVectorArray empty;
  EXPECT_EQ(StoreBytes(empty), Int32(0));

  // Two points written out by hand: count, then x, y of each.
  Bytes fixture = {2, 0, 0, 0,                                        // count
                   0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0,  // (1.5, -2)
                   0, 0, 0, 0, 0, 0, 0, 0,    0, 0, 0, 0, 0, 0, 0xF0, 0x3F};  // (0, 1)
  CDPointArray read;
  Load(read, fixture);
  ASSERT_EQ(read.GetSize(), 2);
  EXPECT_EQ(read.GetAt(0).x, 1.5);
  EXPECT_EQ(read.GetAt(0).y, -2.0);
  EXPECT_EQ(read.GetAt(1).y, 1.0);
  EXPECT_EQ(StoreBytes(read), fixture);
}

TEST(CSimpleTypedArray, LoadingReusesTheHeapObjects) {
  Probe<CVectorArray> a;
  for (int i = 0; i < 3; ++i) a.Add(CVector(9, 9, 9));
  // The addresses are noted before loading; comparing values alone could not tell an overwritten
  // object from a new one.
  std::vector<void*> before = {a.Slot(0), a.Slot(1), a.Slot(2)};

  CVectorArray seven;
  for (int i = 0; i < 7; ++i) seven.Add(CVector(i, 2 * i, 3 * i));
  Load(a, StoreBytes(seven));
  ASSERT_EQ(a.GetSize(), 7);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.Slot(i), before[i]);  // kept and overwritten
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(a.GetAt(i) == CVector(i, 2 * i, 3 * i));
  EXPECT_EQ(a.GrowBy(), 16);

  Probe<CDPointArray> b;
  b.SetSize(5, 4);
  EXPECT_EQ(b.GrowBy(), 4);
  // A count of 0 empties the array and still sets the growth step to 16, replacing the 4 chosen
  // above.
  Load(b, Int32(0));
  EXPECT_EQ(b.GetSize(), 0);
  EXPECT_EQ(b.GrowBy(), 16);
}

TEST(CSimpleTypedArray, BadCountsThrowBeforeAllocating) {
  struct Case {
    const char* name;
    Bytes bytes;
    int cause;
  };
  // A CVector takes 24 bytes, so two need 48 and 47 fall one byte short. The largest count times
  // 24 does not fit in 32 bits, so the length comparison must not wrap around.
  const Case cases[] = {
      {"count larger than the file", Cat(Int32(0x7FFFFFFF), Bytes(24, 0)), CArchiveException::endOfFile},
      {"one element short", Cat(Int32(2), Bytes(47, 0)), CArchiveException::endOfFile},
      {"negative count", Int32(-1), CArchiveException::badIndex},
      {"count cut", Bytes{1, 0}, CArchiveException::endOfFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVectorArray a;
    a.Add(CVector(1, 2, 3));
    // CMemFile takes a non-const buffer, but loading just reads it. The bytes belong to the table
    // and outlive the file and the archive.
    CMemFile file(const_cast<BYTE*>(c.bytes.data()), static_cast<UINT>(c.bytes.size()));
    CArchive ar(&file, CArchive::load);
    auto e = CatchException<CArchiveException>([&] { a.Serialize(ar); });
    // Stops here if nothing was thrown, since the next line dereferences the exception.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_cause, c.cause);
    ASSERT_EQ(a.GetSize(), 1);  // nothing was added or deleted
    EXPECT_TRUE(a.GetAt(0) == CVector(1, 2, 3));
  }
}

TEST(CSimpleTypedArray, CopiesAreDeepAndSelfAssignmentKeepsElements) {
  Probe<CVectorArray> a;
  for (int i = 0; i < 4; ++i) a.Add(CVector(i, 0, 0));
  void* first = a.Slot(0);
  // Two references to the base class run CVectorArray's own assignment with one object on both
  // sides. Deleting the old elements before copying would destroy the source.
  CVectorArray& base = a;
  const CVectorArray& self = a;
  base = self;
  EXPECT_EQ(a.Slot(0), first);
  EXPECT_EQ(a.GetSize(), 4);

  CVectorArray copy(a);
  copy.SetAt(0, CVector(7, 7, 7));
  EXPECT_TRUE(a.GetAt(0) == CVector(0, 0, 0));
  CVectorArray assigned;
  // An element already present shows that assignment replaces the contents: the size becomes 4,
  // not 5.
  assigned.Add(CVector(5, 5, 5));
  assigned = a;
  ASSERT_EQ(assigned.GetSize(), 4);
  assigned.SetAt(3, CVector(8, 8, 8));
  EXPECT_TRUE(a.GetAt(3) == CVector(3, 0, 0));

  CDoubleArray d;
  d.Add(new double(1.5));
  CDoubleArray dc(d);
  *static_cast<double*>(dc[0]) = 2.5;
  EXPECT_EQ(*static_cast<double*>(d[0]), 1.5);
  CLongArray l;
  l.Add(new int32_t(-7));
  CLongArray lc;
  lc = l;
  EXPECT_NE(lc[0], l[0]);
  EXPECT_EQ(*static_cast<int32_t*>(lc[0]), -7);
}

TEST(CSimpleTypedArray, PointersSurviveGrowthAndSetAt) {
  CVectorArray a;
  a.Add(CVector(1, 2, 3));
  // The slots hold pointers to separately allocated objects, so growth moves the slots and leaves
  // the objects where they are.
  CVector* held = static_cast<CVector*>(a[0]);
  for (int i = 0; i < 100; ++i) a.Add(CVector(i, i, i));  // the pointer block moves several times
  EXPECT_EQ(a[0], held);
  a.SetAt(0, CVector(4, 5, 6));
  EXPECT_TRUE(*held == CVector(4, 5, 6));
  EXPECT_TRUE(a.GetAt(0) == CVector(4, 5, 6));
}

TEST(CSimpleTypedArray, RemoveAtAndSetSize) {
  CVectorArray a;
  for (int i = 0; i < 6; ++i) a.Add(CVector(i, 0, 0));
  // Removes the elements 2, 3 and 4 of 0 to 5, leaving 0, 1 and 5.
  a.RemoveAt(2, 3);
  ASSERT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a.GetAt(0).x, 0);
  EXPECT_EQ(a.GetAt(1).x, 1);
  EXPECT_EQ(a.GetAt(2).x, 5);
  a.RemoveAt(0);
  EXPECT_EQ(a.GetAt(0).x, 1);
  a.RemoveAll();
  EXPECT_EQ(a.GetSize(), 0);

  CDPointArray p;
  p.Add(CDPoint(1, 1));
  p.SetSize(3);
  ASSERT_EQ(p.GetSize(), 3);
  EXPECT_EQ(p.GetAt(2).x, 0);  // new points are zeroed heap objects
  EXPECT_NE(p[2], nullptr);
  p.SetSize(1);
  ASSERT_EQ(p.GetSize(), 1);
  EXPECT_EQ(p.GetAt(0).x, 1);
}

TEST(DPointArray, SetAtAndStableSortOnEitherKey) {
  CDPointArray p;
  // (key x, tag y) pairs; equal keys keep their order both ways.
  for (CDPoint q : {CDPoint(2, 1), CDPoint(1, 2), CDPoint(2, 3), CDPoint(0, 4), CDPoint(1, 5)}) p.Add(q);
  // The point (2, 1) comes first now and again after the last sort, so its address can be compared
  // at slot 0 at the end.
  const CDPoint* held = &*static_cast<CDPoint*>(p.qz::PtrArray::GetAt(0));
  auto tags = [&] {
    std::vector<double> out;
    for (INT_PTR i = 0; i < p.GetSize(); ++i) out.push_back(p.GetAt(i).y);
    return out;
  };
  // The first argument picks the key, 1 for x and 0 for y; the second is 1 for ascending and 0 for
  // descending.
  p.Sort(1, 1);
  EXPECT_EQ(tags(), (std::vector<double>{4, 2, 5, 1, 3}));
  // Descending order is not the ascending result reversed: tags 1 and 3 share x = 2 and stay in
  // that order, where a reversal would give 3, 1.
  p.Sort(1, 0);
  EXPECT_EQ(tags(), (std::vector<double>{1, 3, 2, 5, 4}));
  p.Sort(0, 1);
  EXPECT_EQ(tags(), (std::vector<double>{1, 2, 3, 4, 5})) << "by y, ascending";
  p.SetAt(0, CDPoint(7, 8));
  EXPECT_EQ(&*static_cast<CDPoint*>(p.qz::PtrArray::GetAt(0)), held) << "the point is written in place";
  EXPECT_EQ(p.GetAt(0).x, 7.0);
  EXPECT_NE(CatchException<CInvalidArgException>([&] { p.SetAt(5, CDPoint()); }), nullptr);
  CDPointArray one;
  one.Add(CDPoint(3, 3));
  one.Sort(1, 0);
  EXPECT_EQ(one.GetAt(0).x, 3.0);
}

}  // namespace
