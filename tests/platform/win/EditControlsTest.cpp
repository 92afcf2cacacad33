// The edit control, the combo box with its edit, and the scroll controls, as
// a dialog sees them through WM_COMMAND and WM_xSCROLL.
#include "platform/win/EditControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/Input.h"
#include "platform/win/ScrollControls.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"

namespace {

// One message the parent received. The id is filled in for WM_COMMAND and is 0 for scrolling; code
// is the notification code or the scroll code.
struct Heard {
  UINT message;
  int id;
  int code;
};
// Points at the running fixture's list. It is null outside a test, and ParentProc then drops what
// it hears.
std::vector<Heard>* g_heard = nullptr;

// WM_COMMAND carries the id in the low word of wParam and the code in the high word. Scroll
// messages carry their code in the low word, so the entry is corrected after it is added.
LRESULT CALLBACK ParentProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (g_heard != nullptr && (message == WM_COMMAND || message == WM_VSCROLL || message == WM_HSCROLL)) {
    g_heard->push_back(Heard{message, message == WM_COMMAND ? LOWORD(wParam) : 0, HIWORD(wParam)});
    if (message != WM_COMMAND) g_heard->back().code = LOWORD(wParam);
  }
  return 0;
}

class EditControls : public ::testing::Test {
 protected:
  void SetUp() override {
    g_heard = &heard;
    parent = qz::CreateWindowObject(&ParentProc, "Dialog", "", WS_VISIBLE, 0, RECT{0, 0, 300, 200}, nullptr);
  }
  void TearDown() override {
    // The window goes first, while the list is still there to take messages sent during
    // destruction. The pointer is cleared afterwards because the list dies with the fixture.
    DestroyWindow(parent);
    g_heard = nullptr;
  }
  HWND Make(const char* cls, DWORD style, int id) {
    HWND w = qz::CreateControlWindow(cls, "", style | WS_VISIBLE, RECT{10, 10, 130, 30}, parent, id);
    EXPECT_NE(w, nullptr) << cls;
    return w;
  }
  // Sends one WM_CHAR for each byte. The cast keeps bytes above 127 from being sign-extended into
  // a huge wParam where char is signed.
  void Type(HWND edit, const std::string& text) {
    for (char c : text) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
  }
  // Picks one control's WM_COMMAND codes in order of arrival, so that scrolling and other controls
  // do not disturb the comparison.
  std::vector<int> Codes(int id) const {
    std::vector<int> out;
    for (const Heard& h : heard) {
      if (h.message == WM_COMMAND && h.id == id) out.push_back(h.code);
    }
    return out;
  }
  // EM_GETSEL writes both ends through the pointers, from first and to second. With no selection
  // the two are equal and give the caret.
  std::pair<int, int> Sel(HWND edit) {
    DWORD from = 0, to = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return {static_cast<int>(from), static_cast<int>(to)};
  }
  std::vector<Heard> heard;
  HWND parent = nullptr;
};

TEST_F(EditControls, TypingLowerCasesAndEveryChangeIsTold) {
  HWND edit = Make("Edit", ES_LOWERCASE, 5);
  char name[16];
  GetClassNameA(edit, name, sizeof name);
  EXPECT_STREQ(name, "Edit");
  Type(edit, "LiNe");
  EXPECT_EQ(qz::WindowText(edit), "line");
  std::vector<int> changes;
  // Other codes may arrive with a keystroke, so the EN_CHANGE ones are counted alone: four
  // characters, four changes.
  for (int code : Codes(5)) {
    if (code == EN_CHANGE) changes.push_back(code);
  }
  EXPECT_EQ(changes.size(), 4u) << "one EN_CHANGE a character";
  EXPECT_EQ(SendMessageA(edit, EM_GETMODIFY, 0, 0), TRUE);
  // Text set by the program is lower-cased like typed text, but it clears the modified flag and
  // puts the caret at the start.
  SetWindowTextA(edit, "CIRCLE");
  EXPECT_EQ(qz::WindowText(edit), "circle");
  EXPECT_EQ(SendMessageA(edit, EM_GETMODIFY, 0, 0), FALSE);
  EXPECT_EQ(Sel(edit), std::make_pair(0, 0));
  EXPECT_EQ(SendMessageA(edit, WM_GETDLGCODE, VK_RETURN, 0) & DLGC_WANTALLKEYS, 0);  // Enter is the dialog's

  heard.clear();
  SetFocus(edit);
  SetFocus(parent);
  EXPECT_EQ(Codes(5), (std::vector<int>{EN_SETFOCUS, EN_KILLFOCUS}));
}

TEST_F(EditControls, CaretKeysDeletionAndTheClipboard) {
  HWND edit = Make("Edit", 0, 5);
  Type(edit, "abc de");
  SendMessageA(edit, WM_KEYDOWN, VK_HOME, 0);
  SendMessageA(edit, WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageA(edit, WM_KEYDOWN, VK_DELETE, 0);  // "ac de"
  SendMessageA(edit, WM_KEYDOWN, VK_END, 0);
  SendMessageA(edit, WM_CHAR, VK_BACK, 0);       // "ac d"
  EXPECT_EQ(qz::WindowText(edit), "ac d");

  // Positions lie between characters and the end is exclusive: 1 to 3 in "ac d" is "c ". Cutting
  // it leaves "ad" and puts the piece on the clipboard.
  SendMessageA(edit, EM_SETSEL, 1, 3);  // "c "
  SendMessageA(edit, WM_CUT, 0, 0);
  EXPECT_EQ(qz::WindowText(edit), "ad");
  EXPECT_EQ(qz::GetClipboardText(), "c ");
  // Equal ends place the caret without selecting. Pasting two characters at 2 leaves it behind
  // them, at 4.
  SendMessageA(edit, EM_SETSEL, 2, 2);
  SendMessageA(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(qz::WindowText(edit), "adc ");
  EXPECT_EQ(Sel(edit), std::make_pair(4, 4));
  SendMessageA(edit, EM_SETSEL, 0, -1);  // -1: to the end
  SendMessageA(edit, WM_COPY, 0, 0);
  EXPECT_EQ(qz::GetClipboardText(), "adc ");

  // WM_KEYDOWN does not carry the Shift state, so it is set separately. It must be released again,
  // or later keys would go on extending the selection.
  qz::SetKeyState(VK_SHIFT, true);
  SendMessageA(edit, EM_SETSEL, 1, 1);
  SendMessageA(edit, WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageA(edit, WM_KEYDOWN, VK_RIGHT, 0);
  qz::SetKeyState(VK_SHIFT, false);
  EXPECT_EQ(Sel(edit), std::make_pair(1, 3));
  // A typed character replaces the selection: positions 1 to 3 of "adc " are "dc", which leaves
  // "aX ".
  Type(edit, "X");
  EXPECT_EQ(qz::WindowText(edit), "aX ");
}

TEST_F(EditControls, CharacterFromPositionFollowsTheCaret) {
  HWND edit = Make("Edit", 0, 5);
  SetWindowTextA(edit, "AB\xB0\xA1" "C");  // A B, one double-byte character, C
  // The turning points fit cells of 6 pixels, 12 for the double-byte character, where a click goes
  // to the nearer edge: A turns at 3, B at 9, the wide one (12 to 24) at 18, C at 27. Index 3 does
  // not occur, as it would split the double-byte character.
  struct Case {
    int x;
    int index;
  } cases[] = {{0, 0}, {2, 0}, {3, 1}, {8, 1}, {9, 2}, {17, 2}, {18, 4}, {26, 4}, {27, 5}, {400, 5}};
  for (const Case& c : cases) {
    LRESULT at = SendMessageA(edit, EM_CHARFROMPOS, 0, MAKELPARAM(c.x, 3));
    EXPECT_EQ(LOWORD(at), c.index) << "x " << c.x;
  }
  // The other direction: the caret's own position must lead back to the index it was set to. Index
  // 3, inside the double-byte character, is left out.
  for (int index : {0, 2, 4, 5}) {
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(index), index);
    POINT caret;
    GetCaretPos(&caret);
    EXPECT_EQ(LOWORD(SendMessageA(edit, EM_CHARFROMPOS, 0, MAKELPARAM(caret.x, caret.y))), index);
  }
}

TEST_F(EditControls, ComboBoxHasAnEditAndAnswersItsMessages) {
  HWND combo = Make("ComboBox", CBS_DROPDOWN, 9);
  HWND edit = GetWindow(combo, GW_CHILD);
  ASSERT_NE(edit, nullptr);
  char name[16];
  GetClassNameA(edit, name, sizeof name);
  EXPECT_STREQ(name, "Edit");
  for (const char* item : {"LINE", "LINK", "CIRCLE"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));

  // The search begins after the given index, so -1 starts at the first entry. It compares the
  // beginning of the text, case aside: "lin" finds LINE at 0, then LINK at 1.
  EXPECT_EQ(SendMessageA(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("lin")), 0);
  EXPECT_EQ(SendMessageA(combo, CB_FINDSTRING, 0, reinterpret_cast<LPARAM>("lin")), 1);
  EXPECT_EQ(SendMessageA(combo, CB_FINDSTRING, 1, reinterpret_cast<LPARAM>("lin")), 0);  // wraps
  // The exact search wants the whole text, and "lin" is just the beginning of two entries.
  EXPECT_EQ(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("lin")), CB_ERR);
  EXPECT_EQ(SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ci")), 2);
  EXPECT_EQ(qz::WindowText(edit), "CIRCLE");
  EXPECT_EQ(qz::WindowText(combo), "CIRCLE");
  EXPECT_EQ(SendMessageA(combo, CB_SETDROPPEDWIDTH, 300, 0), 300);

  heard.clear();
  Type(edit, "X");  // at the caret, which the selection left at the start
  EXPECT_EQ(qz::WindowText(combo), "XCIRCLE");
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
  // Selecting by message tells the parent nothing. The single CBN_SELCHANGE expected below comes
  // from the Down key, which moves from LINE to LINK.
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  SendMessageA(edit, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(qz::WindowText(combo), "LINK");
  SetFocus(edit);
  SetFocus(parent);
  // Keys and focus went to the inner edit, yet the parent hears CBN codes under the combo box's
  // id, 9: the combo box turns its edit's notifications into its own.
  EXPECT_EQ(Codes(9), (std::vector<int>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELENDOK,
                                        CBN_SELCHANGE, CBN_SETFOCUS, CBN_KILLFOCUS}));
}

TEST_F(EditControls, ScrollBarTellsItsParentAndSliderKeepsItsRange) {
  HWND bar = qz::CreateControlWindow(WC_SCROLLBAR, "", WS_VISIBLE | SBS_VERT, RECT{0, 0, 17, 117}, parent, 3);
  ASSERT_NE(bar, nullptr);
  // Range 0 to 29, page 5 and position 40. The position is limited to 29 - 5 + 1 = 25, where the
  // page just reaches the end of the range.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 29, 5, 40, 0};
  EXPECT_EQ(SendMessageA(bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info)), 25);  // max − page + 1
  heard.clear();
  // The bar is 17 wide and 117 high, so y 3 and y 110 fall on the arrows at its ends. No button
  // release is sent, yet SB_ENDSCROLL follows after each press.
  SendMessageA(bar, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 3));    // the upper arrow
  SendMessageA(bar, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 110));  // the lower arrow
  SendMessageA(bar, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 20));   // above the thumb, which is at the bottom
  std::vector<int> codes;
  for (const Heard& h : heard) {
    EXPECT_EQ(h.message, static_cast<UINT>(WM_VSCROLL));
    codes.push_back(h.code);
  }
  EXPECT_EQ(codes, (std::vector<int>{SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEUP, SB_ENDSCROLL}));

  HWND slider = qz::CreateControlWindow(TRACKBAR_CLASS, "", WS_VISIBLE, RECT{0, 0, 100, 20}, parent, 4);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMIN, 0, 0), 0);
  EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMAX, 0, 0), 100);
  // 250 lies beyond the default range of 0 to 100 and is cut to its maximum.
  SendMessageA(slider, TBM_SETPOS, TRUE, 250);
  EXPECT_EQ(SendMessageA(slider, TBM_GETPOS, 0, 0), 100);
  heard.clear();
  SendMessageA(slider, WM_KEYDOWN, VK_PRIOR, 0);
  // Page Up moves by 20 here, from 100 to 80, and the parent hears the step first and then the end
  // of tracking.
  EXPECT_EQ(SendMessageA(slider, TBM_GETPOS, 0, 0), 80);
  ASSERT_EQ(heard.size(), 2u);
  // Created without a vertical style, the slider reports through WM_HSCROLL, unlike the SBS_VERT
  // bar above.
  EXPECT_EQ(heard[0].message, static_cast<UINT>(WM_HSCROLL));
  EXPECT_EQ(heard[0].code, TB_PAGEUP);
  EXPECT_EQ(heard[1].code, TB_ENDTRACK);
}

}  // namespace
