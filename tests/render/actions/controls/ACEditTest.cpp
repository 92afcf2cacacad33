// The auto-complete field on real edit controls and combo boxes: matching,
// the keys, word and path completion, the notifications, the list's timer,
// painting and scrolling.
#include "render/actions/controls/ACEdit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/afx/DataExchange.h"
#include "platform/afx/Dialog.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "platform/win/Cursor.h"
#include "platform/win/GdiText.h"
#include "platform/win/Input.h"
#include "platform/win/MemoryDC.h"
#include "tests/support/TempFolderFixture.h"

namespace {

// The window that holds the field: records what the field tells it.
class Holder : public CWnd {
 public:
  // The notifications in order of arrival: the code in wParam and the field's control id in
  // lParam.
  std::vector<std::pair<WPARAM, LPARAM>> told;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Recorded and then still passed on, so the window handles the message as it would without the
    // test.
    if (message == ENAC_UPDATE) told.emplace_back(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Opens ReadDirectory to the tests and counts how often the window is about to be subclassed,
// which shows whether a second data exchange binds the field again.
class Field : public CACEdit {
 public:
  using CACEdit::ReadDirectory;
  int presubclassed = 0;

 protected:
  void PreSubclassWindow() override { ++presubclassed; }
};

constexpr int kFieldId = 7;

// Puts a field on a real edit control inside a holder window. The tests drive it with window
// messages and read the results from the edit, the list and the holder's record.
class ACEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(holder.Create("Dialog", "", WS_VISIBLE, RECT{100, 300, 500, 560}, nullptr, 0));
  }
  void TearDown() override {
    // The field goes first, while the control it has subclassed still exists.
    field.reset();
    holder.DestroyWindow();
  }
  // A new field on a new edit control at (110, 500) on the screen.
  Field& MakeField(int mode, const std::vector<std::pair<const char*, int>>& entries = {}) {
    // The old field is dropped before its edit control is destroyed. A test can therefore call
    // this several times, each time with a fresh field and list.
    field.reset();
    if (edit != nullptr) ::DestroyWindow(edit);
    edit = qz::CreateControlWindow("Edit", "", WS_VISIBLE | ES_AUTOHSCROLL, RECT{10, 200, 210, 220}, holder.m_hWnd,
                                   kFieldId);
    field = std::make_unique<Field>();
    EXPECT_TRUE(field->SubclassWindow(edit));
    field->SetMode(mode);
    for (const auto& e : entries) field->AddSearchString(e.first, e.second);
    // Setting up may already have sent notifications, and the tests expect only those they cause.
    holder.told.clear();
    return *field;
  }
  void Type(const std::string& text) {
    // The cast keeps a character above 127 from turning into a negative, sign-extended wParam.
    for (char c : text) ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
  }
  // Sends the key press alone. No WM_CHAR follows from it, so characters have to go through Type.
  void Key(UINT key) { ::SendMessageA(edit, WM_KEYDOWN, key, 0); }
  std::string Text() const { return qz::WindowText(edit); }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    // A hidden list counts as showing nothing, even if its entries are still stored. An empty
    // result therefore does not tell a hidden list from an empty one.
    if (!field->m_Liste.IsWindowVisible()) return out;
    for (const qz::SearchEntry& e : field->m_Liste.m_DisplayList) out.push_back(e.text.Bytes());
    return out;
  }
  // The full stock of entries before filtering, whether or not the list is visible.
  std::vector<std::string> Searchable() const {
    std::vector<std::string> out;
    for (const qz::SearchEntry& e : field->m_Liste.m_SearchList) out.push_back(e.text.Bytes());
    return out;
  }
  // The selection's start and end as character positions; the two are equal when there is only a
  // caret.
  std::pair<int, int> Sel() const {
    DWORD from = 0, to = 0;
    ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return {static_cast<int>(from), static_cast<int>(to)};
  }

  Holder holder;
  HWND edit = nullptr;
  std::unique_ptr<Field> field;
};

// The number is the key stored with each entry. In the text, ">>" separates a group from what lies
// in it, so A1>>B belongs to A1.
const std::vector<std::pair<const char*, int>> kGroups = {{"A1", 0}, {"A1>>B", 1}, {"A2", 2}};

TEST_F(ACEditTest, GroupsOfferTheirSubEntriesOnlyOnceTaken) {
  MakeField(1, kGroups);
  EXPECT_EQ(field->m_iType, 1);
  Type("a");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A1", "A2"}));  // A1>>B is one group deeper
  RECT list;
  field->m_Liste.GetWindowRect(&list);
  // The holder is at (100, 300) and the edit at (10, 200) in it, so the field's top left is (110,
  // 500). The list is 150 high and sits directly above, from 350 to 500.
  EXPECT_EQ(list.left, 110);  // above the field, 300 by 150
  EXPECT_EQ(list.top, 350);
  EXPECT_EQ(list.right - list.left, 300);
  EXPECT_EQ(list.bottom - list.top, 150);
  EXPECT_NE(::GetWindowExStyle(field->m_Liste.m_hWnd) & WS_EX_TOPMOST, 0);
  EXPECT_NE(::GetWindowExStyle(field->m_Liste.m_hWnd) & WS_EX_TOOLWINDOW, 0);

  Key(VK_RETURN);  // A1 is a group: ">>" follows and its entries are offered
  EXPECT_EQ(Text(), "A1>>");
  // The caret stands at the end with nothing selected, so the next character typed adds to the
  // text and does not replace it.
  EXPECT_EQ(Sel(), std::make_pair(4, 4));
  EXPECT_EQ(Shown(), std::vector<std::string>{"A1>>B"});
  Type("b");
  EXPECT_EQ(Shown(), std::vector<std::string>{"A1>>B"});
  // Key 1: the text is taken and Enter is left to the default processing.
  EXPECT_FALSE(field->HandleKey(VK_RETURN, false));
  EXPECT_EQ(Text(), "A1>>B");
  ::SetWindowTextA(edit, "nothing");
  // Text that matches no entry must be left as typed.
  EXPECT_FALSE(field->HandleKey(VK_RETURN, false));  // no such entry
  EXPECT_EQ(Text(), "nothing");
}

// One row of the matching table; a prefix of 0 means that none is set.
struct MatchCase {
  int mode;
  char prefix;
  const char* typed;
  std::vector<std::string> shown;
};

TEST_F(ACEditTest, MatchingTable) {
  const MatchCase cases[] = {
      {1, 0, "a", {"A1", "A2"}},
      {1, 0, "a1", {"A1"}},
      {1, 0, "a1>>", {"A1>>B"}},
      {1, 0, "b", {}},
      {0x21, 0, "1", {"A1", "A1>>B"}},  // anywhere, whatever the group depth
      {0x21, 0, ">", {"A1>>B"}},
      {2, '@', "@a", {"A1", "A2"}},     // the prefix stands in front of every entry
      {2, '@', "a", {}},
  };
  for (const MatchCase& c : cases) {
    // A new field for each row, as the prefix, the mode and the typed text would otherwise carry
    // over to the next.
    MakeField(c.mode, kGroups);
    // The separator call also sets the prefix character, so it has to come before the typing.
    if (c.prefix != 0) field->SetSeparator(" ", c.prefix);
    Type(c.typed);
    EXPECT_EQ(Shown(), c.shown) << c.typed << " in mode " << c.mode;
  }
  MakeField(1, kGroups);
  Type("a");
  ASSERT_TRUE(field->m_Liste.IsWindowVisible());
  ::SendMessageA(edit, WM_CHAR, VK_BACK, 0);  // an empty text hides the list
  EXPECT_FALSE(field->m_Liste.IsWindowVisible());
  EXPECT_EQ(field->m_Liste.FindString(-1, ""), -1);
  EXPECT_EQ(field->m_Liste.FindString(5, "A"), -1);  // a start past the list
}

TEST_F(ACEditTest, NavigationOnThirtyEntriesWithAPageOfFive) {
  MakeField(1);
  for (int i = 0; i < 30; ++i) field->AddSearchString(("E" + std::to_string(i)).c_str(), 1);
  CACListWnd& list = field->m_Liste;
  struct Case {
    UINT key;
    int from;
    int to;
  } cases[] = {{VK_DOWN, 4, 5},   {VK_DOWN, 29, 0},  {VK_UP, 0, 29},    {VK_UP, 5, 4},    {VK_PRIOR, 12, 7},
               {VK_PRIOR, 3, 0},  {VK_NEXT, 10, 15}, {VK_NEXT, 27, 29}, {VK_HOME, 17, 0}, {VK_END, 4, 29}};
  for (const Case& c : cases) {
    // The list's state is set by hand, without typing, so that each case starts from an exact
    // selection and page size.
    list.m_DisplayList = list.m_SearchList;
    list.m_lCount = 30;
    list.m_VisibleItems = 5;
    list.m_lSelItem = c.from;
    // Puts the selected item third from the top where possible. The limit 25 is 30 entries less a
    // page of 5, so starting from 4 gives top 2 and from 29 gives 25.
    list.m_lTopIndex = std::max(0, std::min(c.from - 2, 25));
    // Single steps wrap round the ends, 29 to 0 and 0 to 29. Pages stop there: 12 - 5 = 7, but 3 -
    // 5 gives 0 and 27 + 5 gives 29.
    EXPECT_EQ(list.GetNextString(static_cast<int>(c.key)), ("E" + std::to_string(c.to)).c_str())
        << c.key << " from " << c.from;
    EXPECT_EQ(list.m_lSelItem, c.to);
    EXPECT_TRUE(list.m_lTopIndex <= c.to && c.to < list.m_lTopIndex + 5) << "the selected item is in view";
  }
  list.m_lSelItem = 99;
  EXPECT_EQ(list.GetString(), "E0");  // out of range: the first
  CString text;
  EXPECT_TRUE(list.GetText(29, text));
  EXPECT_EQ(text, "E29");
  EXPECT_FALSE(list.GetText(30, text));
  EXPECT_FALSE(list.GetText(-1, text));
  // Valid indices are 0 to 29. An index past the end is refused with FALSE, the last one is taken.
  EXPECT_FALSE(list.SelectItem(31));
  EXPECT_TRUE(list.SelectItem(30 - 1));
  list.m_DisplayList.clear();
  // With no entries there is no first one to fall back on, so the result is an empty string.
  EXPECT_EQ(list.GetString(), "");
}

TEST_F(ACEditTest, WordModeReplacesTheWordUnderTheCaret) {
  const std::vector<std::pair<const char*, int>> words = {
      {"LINE", 1}, {"LINESTRING", 1}, {"10", 1}, {"100", 1}, {"CIRCLE", 1}};
  // The character is typed in the middle of a text with several words, and only the word it
  // belongs to may change. Typing E into LIN offers LINE and LINESTRING, and Down moves from the
  // first to the second.
  struct Case {
    const char* before;  // the text before the last character is typed
    int caret;           // where it is typed
    char typed;
    const char* after;   // after Down
    // After the replacement the new word is selected: LINESTRING is 0 to 10, and 100 after "LINE "
    // is 5 to 8. CIRCLE is the only match in its case, so Down wraps round to it.
    std::pair<int, int> selection;
  } cases[] = {
      {"LIN 10 CIR", 3, 'E', "LINESTRING 10 CIR", {0, 10}},
      {"LINE 1 CIR", 6, '0', "LINE 100 CIR", {5, 8}},
      {"LINE 10 CI", 10, 'R', "LINE 10 CIRCLE", {8, 14}},
  };
  for (const Case& c : cases) {
    MakeField(1, words);
    field->SetSeparator(" ");
    // Setting a separator turns mode 1 into the word mode 2.
    EXPECT_EQ(field->m_iMode, 2);
    ::SetWindowTextA(edit, c.before);
    ::SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(c.caret), c.caret);
    Type(std::string(1, c.typed));
    ASSERT_TRUE(field->m_Liste.IsWindowVisible()) << c.before;
    Key(VK_DOWN);
    EXPECT_EQ(Text(), c.after);
    EXPECT_EQ(Sel(), c.selection) << c.after;
    // A replaced word must count as an edit by the user, so the control's modified flag is set.
    EXPECT_EQ(::SendMessageA(edit, EM_GETMODIFY, 0, 0), TRUE);
  }
}

TEST_F(ACEditTest, AnArrowInAnEmptyFieldOpensEveryEntry) {
  MakeField(16, kGroups);
  // The flag 16 is kept and the plain mode 1 is added to it.
  EXPECT_EQ(field->m_iMode, 17);
  Key(VK_DOWN);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A1", "A1>>B", "A2"}));  // unfiltered
  // Without the flag the same key in an empty field opens nothing.
  MakeField(1, kGroups);
  Key(VK_DOWN);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ACEditTest, NotificationsAfterEveryChangeAndAfterATakenEntry) {
  MakeField(1, {{"LINE", 1}, {"LINK", 1}});
  Type("l");
  Key(VK_DOWN);  // the next entry is taken
  EXPECT_EQ(Text(), "LINK");
  // The typed letter gives one change. Down replaces the text, which gives a second change, and
  // only then the message that an entry was taken.
  const std::vector<std::pair<WPARAM, LPARAM>> expected = {
      {ENAC_CHANGED, kFieldId}, {ENAC_CHANGED, kFieldId}, {ENAC_TAKEN, kFieldId}};
  EXPECT_EQ(holder.told, expected);

  // Starts a fresh record for the mouse, which has to end in the same notification as the key.
  holder.told.clear();
  ::SetWindowTextA(edit, "");
  Type("l");
  ASSERT_TRUE(field->m_Liste.IsWindowVisible());
  const int h = field->m_Liste.m_ItemHeight;
  EXPECT_EQ(h, 13);  // "Hg" in the default GUI font
  // With items 13 high, y = 16 falls in the second row, LINK.
  field->m_Liste.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, h + 3));  // the second item
  EXPECT_EQ(Text(), "LINK");
  EXPECT_FALSE(field->m_Liste.IsWindowVisible());
  ASSERT_GE(holder.told.size(), 2u);
  // Only the last entry is fixed: the taken message comes after the changes.
  EXPECT_EQ(holder.told.back(), std::make_pair(WPARAM(ENAC_TAKEN), LPARAM(kFieldId)));
}

TEST_F(ACEditTest, MovingTheHoldingWindowHidesTheListAtTheNextTick) {
  // With the clock under the test's control the list's timer fires only when time is advanced, so
  // what happens before a tick can be told from what happens at it.
  qz::UseManualClock(true);
  MakeField(1, kGroups);
  Type("a");
  ASSERT_TRUE(field->m_Liste.IsWindowVisible());
  EXPECT_EQ(field->m_Liste.m_nIDTimer, 10u);
  qz::AdvanceManualClock(200);
  // The timer message is handled only when the queue is pumped, so each advance of the clock needs
  // a pump after it.
  qz::PumpMessages();
  EXPECT_TRUE(field->m_Liste.IsWindowVisible());  // nothing moved
  // Moved off the first item so that the return to 0 on hiding can be seen.
  field->m_Liste.m_lSelItem = 1;
  holder.MoveWindow(120, 300, 400, 260);
  qz::PumpMessages();
  EXPECT_TRUE(field->m_Liste.IsWindowVisible());  // not before the tick
  qz::AdvanceManualClock(200);
  qz::PumpMessages();
  EXPECT_FALSE(field->m_Liste.IsWindowVisible());
  // Hiding also stops the timer, so a hidden list causes no further ticks.
  EXPECT_EQ(field->m_Liste.m_nIDTimer, 0u);
  EXPECT_EQ(field->m_Liste.m_lSelItem, 0);
  EXPECT_EQ(field->m_Liste.m_lTopIndex, 0);
  // The clock setting is not tied to this field, so the real clock is put back for the tests that
  // follow.
  qz::UseManualClock(false);
}

// The path modes on a real temporary folder that holds a subfolder, a file and a name beginning
// with a dot.
class ACEditPathTest : public qztest::TempFolderFixture {
 protected:
  ACEditPathTest() : TempFolderFixture("qz-acedit") {}
  void SetUp() override {
    // The base creates the folder, so it has to run before anything is put in it.
    TempFolderFixture::SetUp();
    std::filesystem::create_directory(OsPath("sub"));
    WriteAll(OsPath("plan.txt"), "x");
    WriteAll(OsPath(".hidden"), "x");
    ASSERT_TRUE(holder.Create("Dialog", "", WS_VISIBLE, RECT{100, 300, 500, 560}, nullptr, 0));
  }
  void TearDown() override {
    field.reset();
    holder.DestroyWindow();
    // The folder goes last, after the field and the window.
    TempFolderFixture::TearDown();
  }
  // Unlike MakeField, this does not destroy the previous edit. The older edits stay as children of
  // the holder and go with it in TearDown.
  void Make(int mode) {
    field.reset();
    HWND edit = qz::CreateControlWindow("Edit", "", WS_VISIBLE, RECT{10, 200, 210, 220}, holder.m_hWnd, 3);
    field = std::make_unique<Field>();
    field->SubclassWindow(edit);
    field->SetMode(mode);
  }
  // Types the path's last character at its end, as a user completing it would.
  void TypePath(const CString& path) {
    ::SetWindowTextA(field->m_hWnd, path.Left(path.GetLength() - 1));
    ::SendMessageA(field->m_hWnd, EM_SETSEL, static_cast<WPARAM>(path.GetLength()), path.GetLength());
    ::SendMessageA(field->m_hWnd, WM_CHAR, static_cast<unsigned char>(path[path.GetLength() - 1]), 0);
  }
  std::vector<std::string> Searchable() const {
    std::vector<std::string> out;
    for (const qz::SearchEntry& e : field->m_Liste.m_SearchList) out.push_back(e.text.Bytes());
    return out;
  }
  Holder holder;
  std::unique_ptr<Field> field;
};

TEST_F(ACEditPathTest, FolderListingsByModeAndFilter) {
  const std::string folder = Path("").Bytes();  // ends with '\'
  // Mode 4 lists files and folders with their full path, the flag 0x10000 files only and 0x20000
  // folders only. Folders end in a backslash, and the name with the dot is in none of the lists.
  struct Case {
    int mode;
    std::vector<std::string> listed;
  } cases[] = {
      {4, {folder + "plan.txt", folder + "sub\\"}},
      {4 | 0x10000, {folder + "plan.txt"}},
      {4 | 0x20000, {folder + "sub\\"}},
  };
  for (const Case& c : cases) {
    Make(c.mode);
    TypePath(Path("p"));
    EXPECT_EQ(Searchable(), c.listed) << c.mode;
    // The typed path ends in p, which matches plan.txt. With folders only there is nothing but
    // sub\, so there is no match to check.
    if (!(c.mode & 0x20000)) {
      ASSERT_EQ(field->m_Liste.m_DisplayList.size(), 1u);
      EXPECT_EQ(field->m_Liste.m_DisplayList[0].text, (folder + "plan.txt").c_str());
      // Entries read from a folder carry the key -1.
      EXPECT_EQ(field->m_Liste.m_DisplayList[0].key, -1);
    }
  }
  Make(4);
  TypePath(Path("p"));
  ::SendMessageA(field->m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(qz::WindowText(field->m_hWnd), folder + "plan.txt");

  Make(8);
  // In mode 8 the folder is given by this call and read at once, without typing.
  field->SetStartDirectory(Path(""));
  EXPECT_EQ(Searchable(), (std::vector<std::string>{"plan.txt", "sub\\"}));  // bare names
  WriteAll(OsPath("new.txt"), "x");
  field->SetStartDirectory(Path(""));  // the same folder is not read again
  // Still two entries: new.txt would make three if the folder were read again.
  EXPECT_EQ(Searchable().size(), 2u);
  field->ReadDirectory(Path("nowhere\\"));  // cannot be listed: the lists stay
  EXPECT_EQ(Searchable().size(), 2u);
  // A folder name longer than the folder part holds is cut; what is left names nothing.
  field->ReadDirectory(CString("\\") + CString(std::string(600, 'd').c_str()) + "\\x");
  EXPECT_EQ(Searchable().size(), 2u);
}

// A dialog with a combo box bound to an auto-complete field.
constexpr UINT kComboTemplate = 64300;
constexpr int kComboId = 31, kStaticId = 32;

// The lambda is called on the spot to build the template. The object is made at start-up, so the
// template is there before the dialog is created by its number.
const qz::DialogTemplateEntry g_comboTemplate(kComboTemplate, [] {
  qz::DialogTemplate t;
  t.caption = "Snap nodes";
  t.cx = 150;
  t.cy = 80;
  qz::DialogItemTemplate combo;
  combo.className = "ComboBox";
  combo.id = kComboId;
  combo.style = CBS_DROPDOWN;
  combo.x = 5;
  combo.y = 30;
  combo.cx = 100;
  combo.cy = 60;
  t.items.push_back(combo);
  // Starts as a copy of the combo box, so the position and width across are shared and only what
  // differs is set.
  qz::DialogItemTemplate label = combo;
  label.className = "Static";
  label.id = kStaticId;
  label.y = 5;
  label.cy = 10;
  t.items.push_back(label);
  return t;
}());

// Binds the field to the combo box through the usual data exchange, which first runs while the
// dialog is being created.
class ComboDlg : public CDialog {
 public:
  ComboDlg() : CDialog(kComboTemplate) {}
  Field m_field;

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kComboId, m_field); }
};

TEST(ACEditCombo, ABoundComboBoxCompletesThroughItsEdit) {
  ComboDlg dlg;
  ASSERT_TRUE(dlg.Create(kComboTemplate));
  dlg.ShowWindow(SW_SHOW);
  Field& f = dlg.m_field;
  char name[16];
  ::GetClassNameA(f.m_hWnd, name, sizeof name);
  EXPECT_STREQ(name, "ComboBox");
  EXPECT_EQ(f.presubclassed, 1);
  dlg.UpdateData(FALSE);
  // A later exchange finds the field already attached and must not subclass it a second time.
  EXPECT_EQ(f.presubclassed, 1);

  f.SetSeparator(" ");
  EXPECT_EQ(f.m_iType, 2);
  // For a combo box the text lives in its inner edit control. The field keeps that edit
  // separately, and it is a child of the combo box.
  ASSERT_NE(f.m_pEdit, nullptr);
  EXPECT_EQ(::GetParent(f.m_pEdit->m_hWnd), f.m_hWnd);
  f.AddSearchString("LINE", 1);
  // ABOVE would match the first word, AB. Its absence from the list below shows that the word at
  // the caret is the one completed.
  f.AddSearchString("ABOVE", 1);
  HWND edit = f.m_pEdit->m_hWnd;
  ::SetWindowTextA(edit, "AB L");
  ::SendMessageA(edit, EM_SETSEL, 4, 4);
  ::SendMessageA(edit, WM_CHAR, 'I', 0);  // the word at the combo edit's caret is "LI"
  ASSERT_TRUE(f.m_Liste.IsWindowVisible());
  ASSERT_EQ(f.m_Liste.m_DisplayList.size(), 1u);
  EXPECT_EQ(f.m_Liste.m_DisplayList[0].text, "LINE");

  // Up and Down reach the list before the combo box while it is shown.
  ::PostMessageA(edit, WM_KEYDOWN, VK_DOWN, 0);
  // The key was posted and not sent, so it passes through the message loop, where it can be caught
  // before the edit gets it.
  qz::PumpMessages();
  EXPECT_EQ(qz::WindowText(f.m_hWnd), "AB LINE");
  ::SendMessageA(f.m_hWnd, CB_SHOWDROPDOWN, TRUE, 0);  // CBN_DROPDOWN hides the list
  EXPECT_FALSE(f.m_Liste.IsWindowVisible());

  // From here on the calls work on the combo box's own items, which are separate from the search
  // entries added above.
  EXPECT_EQ(f.AddString("first"), 0);
  EXPECT_EQ(f.AddString("second"), 1);
  // The search compares beginnings and ignores case, and -1 starts it before the first item.
  EXPECT_EQ(f.FindString(-1, "SEC"), 1);
  EXPECT_EQ(f.SelectString(-1, "fir"), 0);
  EXPECT_EQ(f.GetCurSel(), 0);
  CString item;
  f.GetLBText(1, item);
  EXPECT_EQ(item, "second");
  EXPECT_GE(f.SetDroppedWidth(400), 400);
  f.ResetContent();
  // An empty box finds nothing and returns the combo box's error value.
  EXPECT_EQ(f.FindString(-1, "SEC"), CB_ERR);

  Field label;  // a static text is no field: nothing is taken
  ASSERT_TRUE(label.SubclassWindow(::GetDlgItem(dlg.m_hWnd, kStaticId)));
  label.SetMode(1);
  // An edit gives type 1 and a combo box type 2. For other controls it is -1, and the calls below
  // then do nothing and return an error.
  EXPECT_EQ(label.m_iType, -1);
  label.AddSearchString("LINE", 1);
  EXPECT_TRUE(label.m_Liste.m_SearchList.empty());
  EXPECT_EQ(label.AddString("x"), CB_ERR);
  EXPECT_EQ(label.GetCurSel(), CB_ERR);
  dlg.DestroyWindow();
}

// Painting: the items from the top index into a memory bitmap, the
// selected one highlighted from x = 0, the size grip.
class ACListPaintTest : public ACEditTest {
 protected:
  // Leaves count + 1 entries in the list, as a lone "@" is added after the numbered ones and stays
  // last.
  void Show(int count) {
    MakeField(1);
    for (int i = 0; i < count; ++i) field->AddSearchString(("@E" + std::to_string(i)).c_str(), 1);
    field->AddSearchString("@", 1);  // shorter than the prefix's numeric value
    Type("@");
    ASSERT_TRUE(field->m_Liste.IsWindowVisible());
  }
  // Reads from the whole window's surface, frame included, so (0, 0) is the window's corner and
  // (299, 149) the opposite one of the 300 by 150 list.
  COLORREF Pixel(int x, int y) {
    HDC dc = qz::CreateWindowSurfaceDC(field->m_Liste.m_hWnd);
    COLORREF c = GetPixel(dc, x, y);
    DeleteDC(dc);
    return c;
  }
};

TEST_F(ACListPaintTest, ItemsFromTheTopIndexTheHighlightAndTheGrip) {
  Show(19);  // 20 entries: more than a page, the scroll bar shows
  CACListWnd& list = field->m_Liste;
  // Set directly on the list, after the entries were matched, so it affects only how they are
  // drawn.
  list.m_PrefixChar = '@';
  // 11 whole rows of 13 pixels fit into 150.
  EXPECT_EQ(list.m_VisibleItems, 150 / 13);
  EXPECT_TRUE(list.m_VertBar.IsWindowVisible());
  list.m_lTopIndex = 4;
  list.m_lSelItem = 6;
  // Taking the calls also empties the record, so what was drawn when the list opened does not mix
  // with the paint below.
  qz::TakeDrawTextCalls();
  list.SendMessage(WM_PAINT);
  const std::vector<qz::DrawTextCall> calls = qz::TakeDrawTextCalls();
  // 20 entries less the top index 4. Drawing runs on to the last entry and does not stop after the
  // 11 rows of a page.
  ASSERT_EQ(calls.size(), 16u);  // items 4 to 19
  EXPECT_EQ(calls[0].text, "E4");  // the prefix the entries begin with is not shown
  EXPECT_EQ(calls[0].rect.left, 2);
  EXPECT_EQ(calls[0].rect.top, 0);
  // The scroll bar takes 17 pixels off the right, so the text ends at 283.
  EXPECT_EQ(calls[0].rect.right, 300 - 17);
  EXPECT_EQ(calls[0].format, 0x8824u);
  EXPECT_EQ(calls[0].bkMode, TRANSPARENT);
  EXPECT_EQ(calls[0].color, GetSysColor(COLOR_WINDOWTEXT));
  // Call 2 is item 4 + 2 = 6, the selected one.
  EXPECT_EQ(calls[2].color, GetSysColor(COLOR_HIGHLIGHTTEXT));
  EXPECT_EQ(calls[15].text, "");  // the entry "@" itself: nothing after its prefix, and nothing read past it
  // The text begins at x = 2, so a highlighted pixel at x = 0 shows that the bar covers the full
  // row from its left edge.
  EXPECT_EQ(Pixel(0, 2 * 13 + 5), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(Pixel(0, 1 * 13 + 5), GetSysColor(COLOR_WINDOW));
  // The grip, on the screen under the scroll bar: line i is i pixels left of the corner.
  const COLORREF grip[5] = {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW),
                            GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_WINDOW)};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Pixel(299 - i, 149), grip[i]) << i;
  EXPECT_EQ(Pixel(299 - 16, 149 - 16), GetSysColor(COLOR_BTNFACE));  // the square's far corner: face only
}

TEST_F(ACListPaintTest, WithoutAScrollBarTheGripGoesIntoTheBitmap) {
  Show(3);
  CACListWnd& list = field->m_Liste;
  // Four entries fit on a page of 11. With no bar the text may use the full width of 300.
  EXPECT_FALSE(list.m_VertBar.IsWindowVisible());
  list.m_PrefixChar = 0;  // every entry drawn whole
  qz::TakeDrawTextCalls();
  list.SendMessage(WM_PAINT);
  const std::vector<qz::DrawTextCall> calls = qz::TakeDrawTextCalls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].text, "@E0");
  EXPECT_EQ(calls[0].rect.right, 300);
  EXPECT_EQ(Pixel(298, 149), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(Pixel(297, 149), GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(ACListPaintTest, ScrollBarOnlyPastAPageAndScrollingClamps) {
  // The count includes the lone "@". 11 entries fill the page exactly and need no bar; the twelfth
  // brings it up.
  for (int count : {11, 12}) {
    Show(count - 1);
    EXPECT_EQ(field->m_Liste.m_VertBar.IsWindowVisible() != FALSE, count - 1 >= 11) << count;
  }
  Show(19);  // 20 entries, page 11: the top index runs from 0 to 9
  CACListWnd& list = field->m_Liste;
  struct Case {
    int code;
    int pos;
    int from;
    int to;
  } cases[] = {{SB_LINEUP, 0, 0, 0},   {SB_LINEUP, 0, 5, 4},     {SB_LINEDOWN, 0, 9, 9}, {SB_LINEDOWN, 0, 3, 4},
               {SB_PAGEUP, 0, 5, 0},   {SB_PAGEDOWN, 0, 0, 9},   {SB_THUMBTRACK, 4, 0, 4}};
  for (const Case& c : cases) {
    list.m_lTopIndex = c.from;
    // The thumb position travels in the high word and matters only for SB_THUMBTRACK. The results
    // are kept within 0 and 20 - 11 = 9, so a page up from 5 ends at 0 and a page down from 0 at
    // 9.
    list.SendMessage(WM_VSCROLL, MAKEWPARAM(c.code, c.pos), 0);
    EXPECT_EQ(list.m_lTopIndex, c.to) << c.code << " from " << c.from;
  }
  list.m_lTopIndex = 0;
  ::SendMessageA(list.m_VertBar.m_hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 125));  // the bar's own lower arrow (the bar is 134 high)
  EXPECT_EQ(list.m_lTopIndex, 1);
  // The bar has to follow the list, or the thumb would no longer show the true position.
  EXPECT_EQ(list.m_VertBar.GetScrollPos(), 1);
}

TEST_F(ACListPaintTest, FrameHitTestAndTrackingSizes) {
  Show(2);  // 3 entries
  CACListWnd& list = field->m_Liste;
  RECT w;
  list.GetWindowRect(&w);
  // The grip is a square of 17 pixels in the lower right corner. 3 pixels in from the right is
  // inside it, 20 is outside and belongs to the client area.
  EXPECT_EQ(list.OnNcHitTest(CPoint(w.right - 3, w.bottom - 3)), HTBOTTOMRIGHT);
  EXPECT_EQ(list.OnNcHitTest(CPoint(w.right - 20, w.bottom - 3)), HTCLIENT);
  EXPECT_EQ(list.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(w.left + 5, w.top + 5)), HTCLIENT);
  // The least height is that of the entries plus 2 for the frame, but at most 55. Three entries
  // give 41, while five would give 67 and are held at 55.
  struct Case {
    int count;
    int height;
  } cases[] = {{3, 3 * 13 + 2}, {5, 55}, {20, 55}};  // 55: frame 4 + two scroll arrows 34 + thumb 17
  for (const Case& c : cases) {
    list.m_lCount = c.count;
    // Zeroed, so the sizes read below can only come from the list's handler.
    MINMAXINFO info{};
    list.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 4 * 17);
    EXPECT_EQ(info.ptMinTrackSize.y, c.height) << c.count;
  }
  NCCALCSIZE_PARAMS params{};
  params.rgrc[0] = RECT{10, 20, 110, 220};
  list.OnNcCalcSize(TRUE, &params);
  // The frame takes one pixel on each side: left goes from 10 to 11 and bottom from 220 to 219.
  EXPECT_EQ(params.rgrc[0].left, 11);
  EXPECT_EQ(params.rgrc[0].bottom, 219);
  list.OnNcPaint();
  // One pixel on the left edge and one in the top right corner, both in the frame's colour.
  EXPECT_EQ(Pixel(0, 40), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(Pixel(299, 0), GetSysColor(COLOR_WINDOWTEXT));
  // 0 says that the background was not erased; the paint fills it along with the items.
  EXPECT_EQ(list.SendMessage(WM_ERASEBKGND), 0);
  EXPECT_EQ(list.SendMessage(WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_ARROW));
  // The list is a topmost window, so it would stay above other programs if it were not hidden when
  // the application loses activation.
  list.SendMessage(WM_ACTIVATEAPP, FALSE);
  EXPECT_FALSE(list.IsWindowVisible());
}

}  // namespace
