/*
 * Checks that a grid's cells follow its row and column counts: growing keeps texts and adds empty
 * cells, shrinking discards them, and positions outside read as empty and refuse writes. The fixed
 * row count is held within the row count in both directions. A derived grid shows that texts can
 * be computed on request instead of stored.
 */
#include "platform/grid/GridCtrl.h"

#include <gtest/gtest.h>

namespace {

TEST(GridCtrlTest, CellsSurviveGrowingAndAreDroppedByShrinking) {
  CGridCtrl grid;
  ASSERT_TRUE(grid.SetRowCount(2, 0));
  ASSERT_TRUE(grid.SetColumnCount(3, 0));
  ASSERT_TRUE(grid.SetTextMatrix(1, 2, "c", 1, 0));
  EXPECT_TRUE(grid.IsItemModified(1, 2));
  EXPECT_FALSE(grid.SetTextMatrix(2, 0, "x", 1, 0));  // outside: nothing grows
  EXPECT_EQ(grid.GetRowCount(), 2);

  grid.SetRowCount(5, 0);
  grid.SetColumnCount(4, 0);
  EXPECT_STREQ(grid.GetItemText(1, 2), "c");
  EXPECT_STREQ(grid.GetItemText(4, 3), "");

  grid.SetColumnCount(2, 0);
  // Going from 2 back to 3 columns brings column 2 back empty.
  grid.SetColumnCount(3, 0);
  EXPECT_STREQ(grid.GetItemText(1, 2), "");  // the column was dropped, not hidden
  EXPECT_STREQ(grid.GetItemText(-1, 0), "");
  EXPECT_FALSE(grid.SetRowCount(-1, 0));
}

TEST(GridCtrlTest, FixedRowsNeverExceedTheRows) {
  CGridCtrl grid(0, 2);
  // The grid starts with 0 rows, so even one fixed row is too many.
  EXPECT_FALSE(grid.SetFixedRowCount(1));
  grid.SetRowCount(3, 0);
  EXPECT_TRUE(grid.SetFixedRowCount(1));
  EXPECT_EQ(grid.GetFixedRowCount(), 1);
  grid.SetRowCount(0, 0);
  EXPECT_EQ(grid.GetFixedRowCount(), 0);
}

// A grid that computes its texts answers through the virtual query.
class NumberGrid : public CGridCtrl {
 public:
  using CGridCtrl::CGridCtrl;
  CString GetItemText(int nRow, int nCol) const override {
    CString s;
    s.Format("%d:%d", nRow, nCol);
    return s;
  }
};

TEST(GridCtrlTest, CellTextQueryIsVirtual) {
  NumberGrid grid(2, 2);
  const CGridCtrl& base = grid;
  EXPECT_STREQ(base.GetItemText(1, 0), "1:0");
  grid.SetTextMatrix(0, 0, "a", 0, 0);
  EXPECT_FALSE(grid.IsItemModified(0, 0));
}

}  // namespace
