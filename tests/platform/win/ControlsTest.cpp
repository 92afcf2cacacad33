// The standard controls keep their state per window and talk to their parent
// as Windows' do; window texts and child ids find controls in a dialog.
#include "platform/win/Controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/Window.h"

namespace {

// The window procedure is a plain function with no link to the fixture, so what it hears goes into
// this global. SetUp empties it, so a test sees just its own notifications, in the order they
// came.
std::vector<std::pair<int, int>> g_commands;  // (id, notification code)

// Takes a WM_COMMAND apart into control id (low word) and notification code (high word), then lets
// DefWindowProc handle the message as usual, so recording changes nothing for the sender.
LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) g_commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
  return DefWindowProc(window, message, wParam, lParam);
}

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_commands.clear();
    parent = qz::CreateWindowObject(&ParentProc, "Parent", "", WS_VISIBLE, 0, RECT{0, 0, 200, 100}, nullptr);
  }
  // Destroying the parent takes its child controls with it, which is why no test here destroys
  // what Make returned.
  void TearDown() override { DestroyWindow(parent); }

  // The controls share one rectangle and overlap, so tests tell them apart by handle or id, not by
  // position. The result is not checked here: a class that cannot be created comes back as null.
  HWND Make(const char* className, DWORD style, int id, const char* text = "") {
    return qz::CreateControlWindow(className, text, style | WS_VISIBLE, RECT{0, 0, 20, 10}, parent, id);
  }

  HWND parent = nullptr;
};

TEST_F(ControlsTest, ChildIdsAndTextsFindAndNameTheControls) {
  HWND edit = Make("Edit", 0, 7, "first");
  HWND other = Make("Static", 0, 8);
  EXPECT_EQ(edit, GetDlgItem(parent, 7));
  EXPECT_EQ(other, GetDlgItem(parent, 8));
  EXPECT_EQ(nullptr, GetDlgItem(parent, 9));
  EXPECT_EQ(7, GetDlgCtrlID(edit));
  EXPECT_EQ("first", qz::WindowText(edit));
  SetWindowText(edit, "a longer text");
  char cut[5];
  // The size passed includes the terminating NUL, so 5 bytes hold "a lo" plus the NUL and the
  // result is 4. The control's own text is not cut: its length stays 13.
  EXPECT_EQ(4, GetWindowText(edit, cut, sizeof cut));
  EXPECT_STREQ("a lo", cut);
  EXPECT_EQ(13, GetWindowTextLength(edit));
  // A class name the function does not know yields null, not a generic window.
  EXPECT_EQ(nullptr, qz::CreateControlWindow("ListBox", "", 0, RECT{}, parent, 3));
}

TEST_F(ControlsTest, ClicksToggleAutomaticButtonsAndTellTheParent) {
  HWND box = Make("Button", BS_AUTOCHECKBOX, 10);
  HWND plain = Make("Button", BS_CHECKBOX, 11);
  HWND radioA = Make("Button", BS_AUTORADIOBUTTON, 12);
  HWND radioB = Make("Button", BS_AUTORADIOBUTTON, 13);
  HWND disabled = Make("Button", BS_PUSHBUTTON | WS_DISABLED, 14);
  // Two clicks take the automatic box to checked and back again, and both are told to the parent,
  // which accounts for the two entries of id 10 at the end.
  SendMessage(box, BM_CLICK, 0, 0);
  EXPECT_EQ(BST_CHECKED, SendMessage(box, BM_GETCHECK, 0, 0));
  SendMessage(box, BM_CLICK, 0, 0);
  EXPECT_EQ(BST_UNCHECKED, SendMessage(box, BM_GETCHECK, 0, 0));
  SendMessage(plain, BM_CLICK, 0, 0);  // a plain check box leaves its state to the program
  EXPECT_EQ(BST_UNCHECKED, SendMessage(plain, BM_GETCHECK, 0, 0));
  // Checking radioB must clear radioA, although the program sends nothing to radioA. The two were
  // made one after the other under the same parent and so count as one group.
  SendMessage(radioA, BM_CLICK, 0, 0);
  SendMessage(radioB, BM_CLICK, 0, 0);
  EXPECT_EQ(BST_UNCHECKED, SendMessage(radioA, BM_GETCHECK, 0, 0));
  EXPECT_EQ(BST_CHECKED, SendMessage(radioB, BM_GETCHECK, 0, 0));
  // A disabled button ignores the click. The proof is in the last comparison, where id 14 does not
  // appear.
  SendMessage(disabled, BM_CLICK, 0, 0);
  HWND group = Make("Button", BS_GROUPBOX, 15, "Frame");
  SendMessage(group, BM_CLICK, 0, 0);  // a frame is no button to press
  // Once hidden, the box no longer answers BM_CLICK; a third entry of id 10 in the list would show
  // that it did.
  ShowWindow(box, SW_HIDE);
  SendMessage(box, BM_CLICK, 0, 0);
  // Comparing the whole list checks what must be missing as well as what must be there: nothing
  // from the disabled button, the group box or the hidden check box.
  EXPECT_EQ((std::vector<std::pair<int, int>>{{10, BN_CLICKED}, {10, BN_CLICKED}, {11, BN_CLICKED},
                                              {12, BN_CLICKED}, {13, BN_CLICKED}}),
            g_commands);
}

TEST_F(ControlsTest, ComboBoxListAndSelection) {
  HWND combo = Make("ComboBox", CBS_DROPDOWNLIST, 20);
  // CB_ADDSTRING takes the text as a pointer in LPARAM and returns the index the entry landed on.
  auto add = [combo](const char* text) { return SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); };
  EXPECT_EQ(0, add("zero"));
  EXPECT_EQ(1, add("two"));
  // Adding entries selects none of them; the selection stays at CB_ERR until it is set.
  EXPECT_EQ(CB_ERR, SendMessage(combo, CB_GETCURSEL, 0, 0));
  EXPECT_EQ(1, SendMessage(combo, CB_SETCURSEL, 1, 0));
  EXPECT_EQ("two", qz::WindowText(combo));
  // An entry inserted before the selection keeps the same entry selected.
  EXPECT_EQ(1, SendMessage(combo, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("one")));
  // The selection follows the entry and not the index: "one" went in at 1, so "two" moved from 1
  // to 2.
  EXPECT_EQ(2, SendMessage(combo, CB_GETCURSEL, 0, 0));
  // CB_GETLBTEXT is given no buffer size, so the buffer must have room for the text and its NUL.
  // "one" needs 4 of these 8 bytes.
  char text[8];
  EXPECT_EQ(3, SendMessage(combo, CB_GETLBTEXTLEN, 1, 0));
  EXPECT_EQ(3, SendMessage(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text)));
  EXPECT_STREQ("one", text);
  // The list holds zero, one and two, so index 3 is the first one past its end.
  EXPECT_EQ(CB_ERR, SendMessage(combo, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(text)));
  // The result is the number of entries left, here 2. The deleted entry was the selected one, so
  // the next line finds no selection instead of a neighbour taking its place.
  EXPECT_EQ(2, SendMessage(combo, CB_DELETESTRING, 2, 0));
  EXPECT_EQ(CB_ERR, SendMessage(combo, CB_GETCURSEL, 0, 0));
  EXPECT_EQ(CB_ERR, SendMessage(combo, CB_SETCURSEL, 5, 0));
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(0, SendMessage(combo, CB_GETCOUNT, 0, 0));
}

TEST_F(ControlsTest, SortedComboBoxAndItemData) {
  HWND sorted = Make("ComboBox", CBS_DROPDOWNLIST | CBS_SORT, 21);
  HWND plain = Make("ComboBox", CBS_DROPDOWNLIST, 22);
  auto add = [](HWND combo, const char* text) {
    return SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  };
  // Reads the list back through messages. CB_GETLBTEXTLEN leaves out the NUL that CB_GETLBTEXT
  // writes, hence one byte more for the call and one less afterwards.
  auto items = [](HWND combo) {
    std::vector<std::string> out;
    const int n = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      std::string text(static_cast<size_t>(SendMessage(combo, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
      SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
      text.resize(text.size() - 1);
      out.push_back(text);
    }
    return out;
  };
  // Each string goes to its place, case aside, after the ones equal to it;
  // its value goes with it as others come in before it.
  EXPECT_EQ(0, add(sorted, "W12X26"));
  // 1226 marks this entry, so the later checks can tell whether the value moved along with it.
  EXPECT_EQ(0, SendMessage(sorted, CB_SETITEMDATA, 0, 1226));
  // The returned indexes trace the sorting: HW200 goes before W12X26 (0), w12x26 after its equal
  // (2), and L50 between HW200 and W12X26 (1).
  EXPECT_EQ(0, add(sorted, "HW200"));
  EXPECT_EQ(2, add(sorted, "w12x26"));
  EXPECT_EQ(1, add(sorted, "L50"));
  EXPECT_EQ((std::vector<std::string>{"HW200", "L50", "W12X26", "w12x26"}), items(sorted));
  EXPECT_EQ(1226, SendMessage(sorted, CB_GETITEMDATA, 2, 0));
  EXPECT_EQ(0, SendMessage(sorted, CB_GETITEMDATA, 3, 0));  // added with 0
  EXPECT_EQ(CB_ERR, SendMessage(sorted, CB_GETITEMDATA, 4, 0));
  EXPECT_EQ(CB_ERR, SendMessage(sorted, CB_SETITEMDATA, -1, 5));
  // Inserting and deleting keep every value with its item.
  SendMessage(sorted, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("first"));
  // "first" at index 0 pushes W12X26 from 2 to 3. Deleting HW200 at index 1 then brings it back to
  // 2, and the value must follow both ways.
  EXPECT_EQ(1226, SendMessage(sorted, CB_GETITEMDATA, 3, 0));
  SendMessage(sorted, CB_DELETESTRING, 1, 0);
  EXPECT_EQ(1226, SendMessage(sorted, CB_GETITEMDATA, 2, 0));
  SendMessage(sorted, CB_RESETCONTENT, 0, 0);
  add(sorted, "again");
  // A reset drops the item values together with the texts: the new entry at index 0 starts with 0
  // and inherits nothing.
  EXPECT_EQ(0, SendMessage(sorted, CB_GETITEMDATA, 0, 0));
  // Without the style the list keeps the order of adding.
  add(plain, "b");
  add(plain, "A");
  EXPECT_EQ((std::vector<std::string>{"b", "A"}), items(plain));
}

}  // namespace
