// The small records of the model: mesh triangles, tree-information leaves
// and the entities' item cursor.
#include <gtest/gtest.h>

#include <vector>

#include "frame/manager/QzIterator.h"
#include "frame/manager/QzThreeNode.h"
#include "frame/manager/QzTreeInfoObj.h"
#include "platform/afx/ArchiveException.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"

namespace {

using qztest::Bytes;
using qztest::LoadBytes;
using qztest::StoreBytes;

// The record is four 32-bit numbers, low byte first: a zero, then the three nodes. m_nExtra has no
// place in it, yet an assignment between nodes does copy it.
TEST(QzThreeNode, StoresAZeroThenTheNodesAndSkipsTheFirstValueOnLoading) {
  CQzThreeNode node;
  EXPECT_EQ(StoreBytes(node), Bytes(16, 0));
  node.m_nExtra = 99;  // not stored
  node.m_nNode1 = 4;
  node.m_nNode2 = 5;
  node.m_nNode3 = -6;
  // -6 is 0xFFFFFFFA, hence FA first and then three times FF.
  EXPECT_EQ(StoreBytes(node), (Bytes{0, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 0xFA, 0xFF, 0xFF, 0xFF}));

  CQzThreeNode read;
  read.m_nExtra = 9;
  // The leading 7 is read and dropped, leaving m_nExtra at 9. The result 0 is the number of bytes
  // left unread.
  EXPECT_EQ(LoadBytes(read, {7, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0}), 0u);
  EXPECT_EQ(read.m_nExtra, 9);
  EXPECT_EQ(read.m_nNode1, 4);
  EXPECT_EQ(read.m_nNode2, 5);
  EXPECT_EQ(read.m_nNode3, 6);

  CQzThreeNode copy;
  copy = node;
  EXPECT_EQ(copy.m_nExtra, 99);
  EXPECT_EQ(copy.m_nNode3, -6);
  // Eight bytes are half a record, so loading runs out of data and throws.
  EXPECT_NE(qztest::CatchException<CArchiveException>([&] { LoadBytes(read, {0, 0, 0, 0, 1, 0, 0, 0}); }), nullptr);
}

TEST(QzTreeInfoObj, RecordIsOneZeroAndTheFieldsStayOutOfIt) {
  CQzTreeInfoObj info;
  EXPECT_EQ(info.GetItemType(), 1u);
  EXPECT_TRUE(info.IsKindOf(RUNTIME_CLASS(CQzEntityItem)));
  EXPECT_EQ(info.m_nInfo, 0);
  info.SetItemPathName("Site/Block A");
  info.m_nInfo = 5;
  info.m_sInfo = "note";
  EXPECT_EQ(StoreBytes(info), Bytes(4, 0));

  // Four of the five bytes are consumed and one is left. The fields keep their values, since the
  // record holds nothing for them.
  EXPECT_EQ(LoadBytes(info, {0x12, 0x34, 0x56, 0x78, 0xAB}), 1u);  // any value, four bytes
  EXPECT_EQ(info.GetItemPathName(), "Site/Block A");
  EXPECT_EQ(info.m_nInfo, 5);
  EXPECT_EQ(info.m_sInfo, "note");
}

// The first argument of step gives the direction, 1 for forwards and 0 for backwards. done()
// answers 0 only while the cursor stands on an item.
TEST(QzIterator, WalksBothWaysAndKeepsTheLastItemPastTheEnd) {
  int a = 1, b = 2, c = 3;
  CQzIterator it;
  EXPECT_EQ(it.done(), 1);
  it.start(1, 1);  // empty
  EXPECT_EQ(it.done(), 1);
  EXPECT_EQ(it.get(), nullptr);

  it.m_list.AddTail(&a);
  it.m_list.AddTail(&b);
  it.m_list.AddTail(&c);
  EXPECT_EQ(it.done(), 1);  // not started
  it.start(0, 0);
  std::vector<void*> seen;
  for (; it.done() == 0; it.step(1, 0)) seen.push_back(it.get());
  EXPECT_EQ(seen, (std::vector<void*>{&a, &b, &c}));
  // Stepping off the end finishes the walk but leaves the last item in place, so get() alone
  // cannot tell that the walk is over.
  EXPECT_EQ(it.get(), &c);
  it.step(1, 0);  // past the end again
  EXPECT_EQ(it.done(), 1);

  it.start(1, 1);
  it.step(1, 1);
  it.step(0, 1);
  EXPECT_EQ(it.get(), &a);
  it.step(0, 1);  // before the first
  EXPECT_EQ(it.done(), 1);
  EXPECT_EQ(it.get(), &a);
}

}  // namespace
