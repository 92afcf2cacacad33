#include "frame/entity/QzDrawingOption.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "support/ArchiveBytes.h"
#include "support/CatchException.h"

namespace {

using qztest::Bytes;

Bytes Ints(const std::vector<int>& values) {
  Bytes b(values.size() * 4);
  if (!values.empty()) std::memcpy(b.data(), values.data(), b.size());
  return b;
}

Bytes Store(CQzDrawingOption& o) {
  return qztest::StoreWith([&](CArchive& ar) { o.Seralize(ar); });
}

// Loads the option record from the bytes and then reads one int32 marker,
// so that a reader that stops in the wrong place is seen.
int LoadThenMarker(CQzDrawingOption& o, Bytes bytes) {
  int marker = 0;
  qztest::LoadWith(std::move(bytes), [&](CArchive& ar) {
    o.Seralize(ar);
    ar >> marker;
  });
  return marker;
}

std::vector<int> Switches(const CQzDrawingOption& o) {
  return std::vector<int>(o.m_nOption, o.m_nOption + CQzDrawingOption::OPTION_COUNT);
}

TEST(QzDrawingOption, NewSetHasOnlySwitch29AndToggleKnowsOnlyZero) {
  CQzDrawingOption o;
  std::vector<int> expected(35, 0);
  expected[29] = 1;
  EXPECT_EQ(Switches(o), expected);

  o.SetOption(5, 3);
  o.Toggle(3);
  EXPECT_EQ(o.IsOption(3), 0);  // 5 is "on": toggled to 0
  o.Toggle(3);
  EXPECT_EQ(o.IsOption(3), 1);

  // Indexes outside the set neither read nor write memory.
  o.SetOption(7, 35);
  o.SetOption(7, -1);
  o.Toggle(40);
  EXPECT_EQ(o.IsOption(35), 0);
  EXPECT_EQ(o.IsOption(-1), 0);
}

TEST(QzDrawingOption, StackRestoresInReverseOrderAndCopiesLeaveItBehind) {
  CQzDrawingOption o;
  o.Pop();  // empty stack: nothing
  EXPECT_EQ(o.IsOption(29), 1);

  o.SetOption(1, 0);
  o.Push();
  o.SetOption(2, 0);
  o.Push();
  o.SetOption(3, 0);
  o.SetOption(9, 34);

  CQzDrawingOption copy(o);
  CQzDrawingOption assigned;
  assigned.Push();
  assigned = o;
  EXPECT_EQ(Switches(copy), Switches(o));
  EXPECT_EQ(Switches(assigned), Switches(o));
  EXPECT_EQ(copy.GetPushCount(), 0);
  EXPECT_EQ(assigned.GetPushCount(), 1);  // its own stack stays

  o.Pop();
  EXPECT_EQ(o.IsOption(0), 2);
  EXPECT_EQ(o.IsOption(34), 0);
  o.Pop();
  EXPECT_EQ(o.IsOption(0), 1);
  o.Pop();
  EXPECT_EQ(o.IsOption(0), 1);
}

TEST(QzDrawingOption, RecordIsVersionCountAndTheSwitches) {
  CQzDrawingOption o;
  for (int i = 0; i < 35; ++i) o.SetOption(i * 3 - 7, i);
  std::vector<int> fields = {0, 35};
  for (int i = 0; i < 35; ++i) fields.push_back(i * 3 - 7);
  const Bytes stored = Store(o);
  EXPECT_EQ(stored.size(), 148u);
  EXPECT_EQ(stored, Ints(fields));

  CQzDrawingOption back;
  Bytes withMarker = Ints(fields);
  const Bytes marker = Ints({0x5A5A});
  withMarker.insert(withMarker.end(), marker.begin(), marker.end());
  EXPECT_EQ(LoadThenMarker(back, withMarker), 0x5A5A);
  EXPECT_EQ(Switches(back), Switches(o));
}

TEST(QzDrawingOption, LoadReadsTheStoredCountAndNeverPastTheSwitches) {
  struct Case {
    int version;
    int count;
    std::vector<int> expectFirst;  // switches 0 .. n-1 after loading
  };
  // Version is not checked; short sets change only their switches; a count
  // of 37 reads all 37 values and keeps the last two out of the switches.
  const Case cases[] = {{7, 3, {100, 101, 102, 0}}, {0, 0, {0, 0}}, {0, -2, {0, 0}}, {0, 37, {100, 101}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<int> fields = {c.version, c.count};
    for (int i = 0; i < c.count; ++i) fields.push_back(100 + i);
    fields.push_back(0x5A5A);
    CQzDrawingOption o;
    EXPECT_EQ(LoadThenMarker(o, Ints(fields)), 0x5A5A);
    for (size_t i = 0; i < c.expectFirst.size(); ++i) EXPECT_EQ(o.IsOption(static_cast<LONG>(i)), c.expectFirst[i]);
    if (c.count == 37) {
      EXPECT_EQ(o.IsOption(34), 134);
    }
    if (c.count <= 0) {
      EXPECT_EQ(o.IsOption(29), 1);
    }
  }

  // A count larger than the data fails before any switch changes.
  CQzDrawingOption o;
  Bytes damaged = Ints({0, 1000, 5, 6});
  auto e = qztest::CatchException<CArchiveException>([&] { LoadThenMarker(o, damaged); });
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
  EXPECT_EQ(o.IsOption(0), 0);
}

}  // namespace
