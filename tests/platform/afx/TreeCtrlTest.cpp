// The tree control: insertion places, navigation, deletion, selection and
// the first visible item, through CTreeCtrl made by the program and bound to
// a dialog's control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"

namespace {

constexpr UINT kTemplate = 64210;
constexpr int kTree = 30;

// As a namespace-scope object this is constructed before the tests run, so a CDialog given the
// same id can find the template.
const qz::DialogTemplateEntry g_template(kTemplate, [] {
  qz::DialogTemplate t;
  t.caption = "Files";
  t.cx = 160;
  t.cy = 120;
  t.items.push_back(qz::MakeDialogItem(WC_TREEVIEW, kTree, "", TVS_HASLINES, 7, 7, 140, 100));
  return t;
}());

// The texts of an item's children in order (of the top level for null).
std::vector<std::string> Children(const CTreeCtrl& tree, HTREEITEM parent) {
  std::vector<std::string> out;
  // The top level has no item of its own to ask for a first child, so a null parent starts the
  // walk at the root item.
  HTREEITEM item = parent != nullptr ? tree.GetChildItem(parent) : tree.GetRootItem();
  for (; item != nullptr; item = tree.GetNextSiblingItem(item)) out.push_back(tree.GetItemText(item).GetString());
  return out;
}

class TreeCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The parent window must exist first, as the tree is created as its child; a failed assertion
    // here keeps the test body from running.
    ASSERT_TRUE(parent.CreateEx(0, "Dialog", "", WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS, RECT{0, 0, 200, 150}, &parent, 5));
  }
  // Destroying the parent window destroys the tree's window with it, so the tree needs no call of
  // its own.
  void TearDown() override { parent.DestroyWindow(); }

  CWnd parent;
  CTreeCtrl tree;
};

TEST_F(TreeCtrlTest, InsertPlacesAndItemFields) {
  // The order builds up step by step: "b", then "a b" with TVI_FIRST, then "a b d" as the default
  // place is the end, and last "a b c d" with "c" put after b's handle. The 3 and 4 given to "d"
  // are its image and selected image.
  HTREEITEM b = tree.InsertItem("b");
  HTREEITEM a = tree.InsertItem("a", TVI_ROOT, TVI_FIRST);
  HTREEITEM d = tree.InsertItem("d", 3, 4);
  HTREEITEM c = tree.InsertItem("c", TVI_ROOT, b);  // after a sibling
  EXPECT_EQ(Children(tree, nullptr), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(tree.GetRootItem(), a);
  EXPECT_EQ(tree.GetPrevSiblingItem(c), b);
  EXPECT_EQ(tree.GetNextSiblingItem(d), nullptr);

  HTREEITEM d2 = tree.InsertItem("d2", d);
  HTREEITEM d1 = tree.InsertItem("d1", d, TVI_FIRST);
  HTREEITEM d3 = tree.InsertItem("d3", 0, 0, d, TVI_LAST);
  EXPECT_EQ(Children(tree, d), (std::vector<std::string>{"d1", "d2", "d3"}));
  EXPECT_EQ(tree.GetParentItem(d2), d);
  // A top-level item reports a null parent and not TVI_ROOT, though TVI_ROOT is what insertion
  // takes.
  EXPECT_EQ(tree.GetParentItem(d), nullptr);
  EXPECT_TRUE(tree.ItemHasChildren(d));
  EXPECT_FALSE(tree.ItemHasChildren(d1));
  EXPECT_EQ(tree.GetChildItem(d3), nullptr);
  EXPECT_EQ(tree.GetCount(), 7u);

  // The starting values differ from the expected 3 and 4, so a call that succeeds without filling
  // them in is noticed.
  int image = -1, selected = -1;
  ASSERT_TRUE(tree.GetItemImage(d, image, selected));
  EXPECT_EQ(image, 3);
  EXPECT_EQ(selected, 4);
  EXPECT_EQ(tree.GetItemData(d), 0u);
  // The top bit of the 32 is set, so widening the value as a signed number on the way in or out
  // would change it.
  EXPECT_TRUE(tree.SetItemData(d, 0xFFFF0001u));
  EXPECT_EQ(tree.GetItemData(d), 0xFFFF0001u);
  const std::string longText(300, 'x');  // more than the first buffer of GetItemText
  EXPECT_TRUE(tree.SetItemText(a, longText.c_str()));
  EXPECT_EQ(tree.GetItemText(a).GetString(), longText);

  // Places that name nothing in the tree insert nothing.
  EXPECT_EQ(tree.InsertItem("x", TVI_ROOT, d1), nullptr) << "d1 is no top-level item";
  EXPECT_EQ(tree.InsertItem("x", reinterpret_cast<HTREEITEM>(9999)), nullptr);
  // The refused insertions left no half-linked item behind: a to d and d1 to d3 still make 7.
  EXPECT_EQ(tree.GetCount(), 7u);

  HTREEITEM sorted = tree.InsertItem("D2", d, TVI_SORT);  // after "d2", any case
  EXPECT_EQ(tree.GetPrevSiblingItem(sorted), d2);
  EXPECT_EQ(tree.GetNextSiblingItem(sorted), d3);
}

TEST_F(TreeCtrlTest, DeletingAMiddleChildKeepsTheWalksAndForgetsItsSubtree) {
  HTREEITEM top = tree.InsertItem("top");
  HTREEITEM first = tree.InsertItem("first", top);
  HTREEITEM middle = tree.InsertItem("middle", top);
  HTREEITEM last = tree.InsertItem("last", top);
  HTREEITEM inner = tree.InsertItem("inner", middle);
  // The selection is put inside the subtree about to go and the first visible place on its top
  // item, so one deletion must clear both.
  tree.SelectItem(inner);
  tree.EnsureVisible(middle);

  ASSERT_TRUE(tree.DeleteItem(middle));
  EXPECT_EQ(Children(tree, top), (std::vector<std::string>{"first", "last"}));
  EXPECT_EQ(tree.GetNextSiblingItem(first), last);
  EXPECT_EQ(tree.GetPrevSiblingItem(last), first);
  // Five items less "middle" and the "inner" below it.
  EXPECT_EQ(tree.GetCount(), 3u);
  EXPECT_EQ(tree.GetSelectedItem(), nullptr) << "the selection went with the subtree";
  EXPECT_EQ(tree.GetFirstVisibleItem(), nullptr);
  EXPECT_FALSE(tree.DeleteItem(inner)) << "a deleted item's handle names nothing";
  EXPECT_EQ(tree.GetItemText(inner), "");

  // Appending after the old last child still goes to the end.
  tree.InsertItem("after", top);
  // If deletion had left the parent's record of its last child wrong, the new item would be lost
  // or land in the wrong place.
  EXPECT_EQ(Children(tree, top), (std::vector<std::string>{"first", "last", "after"}));
  ASSERT_TRUE(tree.DeleteItem(first));
  // "last" is now the first child, so the two deletions take the front of the list twice and leave
  // the item added after them.
  ASSERT_TRUE(tree.DeleteItem(tree.GetChildItem(top)));
  EXPECT_EQ(Children(tree, top), (std::vector<std::string>{"after"}));
}

TEST_F(TreeCtrlTest, SelectionFirstVisibleAndDeleteAll) {
  HTREEITEM a = tree.InsertItem("a");
  HTREEITEM b = tree.InsertItem("b", a);
  // Inserting items does not select one by itself.
  EXPECT_EQ(tree.GetSelectedItem(), nullptr);
  EXPECT_TRUE(tree.SelectItem(b));
  EXPECT_EQ(tree.GetSelectedItem(), b);
  EXPECT_TRUE(tree.EnsureVisible(b));
  EXPECT_EQ(tree.GetFirstVisibleItem(), b);
  EXPECT_FALSE(tree.EnsureVisible(reinterpret_cast<HTREEITEM>(9999)));
  // The refused call with a handle that names nothing has not moved the first visible item.
  EXPECT_EQ(tree.GetFirstVisibleItem(), b);

  ASSERT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(tree.GetCount(), 0u);
  EXPECT_EQ(tree.GetRootItem(), nullptr);
  EXPECT_EQ(tree.GetSelectedItem(), nullptr);
  EXPECT_EQ(tree.GetFirstVisibleItem(), nullptr);
  HTREEITEM again = tree.InsertItem("again");
  // Code that kept a handle from before the clearing therefore cannot reach a new item by mistake.
  EXPECT_NE(again, a) << "handles are not given out twice";
  EXPECT_EQ(Children(tree, nullptr), (std::vector<std::string>{"again"}));
}

TEST(TreeCtrlDialog, BoundObjectSeesWhatAnotherInserted) {
  CDialog dialog(kTemplate);
  ASSERT_TRUE(dialog.Create(kTemplate));
  char name[32];
  ::GetClassNameA(::GetDlgItem(dialog.m_hWnd, kTree), name, sizeof name);
  EXPECT_STREQ(name, "SysTreeView32");

  // Another writer: plain messages to the control, as a host would send.
  HWND control = ::GetDlgItem(dialog.m_hWnd, kTree);
  // Sends TVM_INSERTITEM straight to the control, with no CTreeCtrl involved; the message's result
  // is the new item's handle.
  auto insert = [control](const char* text, HTREEITEM parent) {
    TVINSERTSTRUCT insertion{};
    insertion.hParent = parent;
    insertion.hInsertAfter = TVI_LAST;
    // The mask tells the control which fields of the item are filled in; here that is the text
    // alone.
    insertion.item.mask = TVIF_TEXT;
    // pszText is declared writable because the structure also serves for reading texts back; an
    // insertion only reads it.
    insertion.item.pszText = const_cast<char*>(text);
    return reinterpret_cast<HTREEITEM>(
        ::SendMessageA(control, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insertion)));
  };
  HTREEITEM top = insert("Structures", TVI_ROOT);
  ASSERT_NE(top, nullptr);
  insert("Nodes : 0", top);

  CTreeCtrl bound;
  // The object is attached to a control that already holds two items. It has to ask the control
  // for them, as it saw neither insertion.
  ASSERT_TRUE(bound.SubclassWindow(::GetDlgItem(dialog.m_hWnd, kTree)));
  EXPECT_EQ(bound.GetRootItem(), top);
  EXPECT_EQ(bound.GetCount(), 2u);
  EXPECT_EQ(bound.GetItemText(bound.GetChildItem(top)), "Nodes : 0");
  bound.DeleteAllItems();
  // The count is asked for by message and not through the bound object, so a copy of the items
  // kept in that object could not hide a difference.
  EXPECT_EQ(::SendMessageA(control, TVM_GETCOUNT, 0, 0), 0) << "one tree, held by the control";
  dialog.DestroyWindow();
}

}  // namespace
