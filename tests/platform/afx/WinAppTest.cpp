/*
 * Checks the application object and what hangs on it: the main window, worker threads, the
 * profile, message boxes and the wait cursor. A CWinApp registers itself while it lives, so the
 * tests create one in a block or function scope and the global lookups find none again once it is
 * gone. Profile values are held in memory until a file is named and are then written to an INI
 * file whose exact bytes are compared. Message boxes are answered by a script or by their default
 * button, and wait cursor calls are recorded, so nothing waits for a user.
 */
#include "platform/afx/WinApp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/afx/WaitCursor.h"
#include "platform/afx/Wnd.h"
#include "platform/win/MessageBox.h"
#include "platform/win/OsPath.h"

namespace {

class CountingWnd : public CWnd {
 public:
  std::vector<std::pair<UINT, WPARAM>> got;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Only messages from WM_USER up are recorded, which keeps window creation and other system
    // messages out of the expected lists.
    if (message >= WM_USER) got.emplace_back(message, wParam);
    // The answer 1 cannot be mistaken for the 0 that a send to no window returns.
    return message == WM_USER + 100 ? 1 : CWnd::WindowProc(message, wParam, lParam);
  }
};

// Runs on the worker thread and turns the main window's reply into an exit code: 0 if the reply
// was 1, otherwise 1.
UINT ReportMainWindow(LPVOID) { return AfxGetMainWnd()->SendMessage(WM_USER + 100, 9) == 1 ? 0 : 1; }

TEST(WinApp, NoApplicationUntilTheHostMakesOneAndMessagesToNoMainWindowAreDropped) {
  EXPECT_EQ(AfxGetApp(), nullptr);
  EXPECT_STREQ(AfxGetAppName(), "");
  // Without an application there is still a window object, only one without a handle, so code may
  // send through it without testing for null.
  ASSERT_NE(AfxGetMainWnd(), nullptr);
  EXPECT_EQ(AfxGetMainWnd()->GetSafeHwnd(), nullptr);
  EXPECT_EQ(AfxGetMainWnd()->SendMessage(WM_USER + 100, 1), 0);
  EXPECT_FALSE(AfxGetMainWnd()->PostMessage(WM_USER + 111, 1));
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));  // nothing went to the thread's queue

  // Declared outside the block so that it outlives the application, which holds no more than a
  // pointer to it.
  CountingWnd main;
  {
    CWinApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxGetThread(), &app);
    EXPECT_STREQ(AfxGetAppName(), "QzPlatformTests");  // named after the executable
    EXPECT_EQ(AfxGetMainWnd()->GetSafeHwnd(), nullptr);
    ASSERT_TRUE(main.Create("Frame", "", WS_OVERLAPPEDWINDOW, RECT{0, 0, 640, 480}, nullptr, 0));
    app.m_pMainWnd = &main;
    EXPECT_EQ(AfxGetMainWnd(), &main);
    EXPECT_EQ(AfxGetMainWnd()->SendMessage(WM_USER + 100, 3), 1);

    // A worker reaches the same main window; its send is handled here, on the window's thread.
    CWinThread* worker = AfxBeginThread(&ReportMainWindow, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    // The thread is created suspended so that this can be set before it runs. With automatic
    // deletion on, a quick worker could delete the object whose handle is used below.
    worker->m_bAutoDelete = FALSE;
    worker->ResumeThread();
    while (main.got.size() < 2) WaitMessage();  // returns once it has handled the worker's send
    // The worker's send waits until this thread handles it, so waiting for the thread's end any
    // sooner would leave both waiting for each other.
    WaitForSingleObject(worker->m_hThread, INFINITE);
    // Starts at a value the worker does not return, so a failed query cannot pass for success.
    DWORD code = 7;
    GetExitCodeThread(worker->m_hThread, &code);
    EXPECT_EQ(code, 0u);
    delete worker;
    EXPECT_EQ(main.got, (std::vector<std::pair<UINT, WPARAM>>{{WM_USER + 100, 3}, {WM_USER + 100, 9}}));
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
  EXPECT_EQ(AfxGetMainWnd()->GetSafeHwnd(), nullptr);
}

std::string ReadFile(const std::string& osPath) {
  std::ifstream in(osPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(WinApp, ProfileRoundTripsThroughTheIniFile) {
  // The process id keeps test programs running at the same time from using one another's file.
  std::string os = testing::TempDir() + "qz-profile-" + std::to_string(getpid()) + ".ini";
  std::remove(os.c_str());
  // A comment, blanks around '=' and quotes stand for a file edited by hand; later writes must
  // leave these lines as they are.
  std::ofstream(os, std::ios::binary) << "; written by hand\r\n[Settings]\r\nWindow = \"maximised\"\r\n";
  std::string ini = qz::FromOsPath(os);
  {
    CWinApp app("Qz");
    app.SetProfileFile(ini.c_str());
    EXPECT_STREQ(app.m_pszProfileName, ini.c_str());
    EXPECT_EQ(app.GetProfileString("settings", "WINDOW"), "maximised");  // names ignore case, quotes go
    EXPECT_TRUE(app.WriteProfileString("Settings\\Connection", "UseWildCards", "1"));
    EXPECT_TRUE(app.WriteProfileInt("Settings", "Count", -5));
    EXPECT_TRUE(app.WriteProfileString("모델", "이름", "철골 구조물"));
    EXPECT_TRUE(app.WriteProfileString("Settings", "Gone", "x"));
    // A null value removes the key, so "Gone" must not appear in the file at all.
    EXPECT_TRUE(app.WriteProfileString("Settings", "Gone", nullptr));
  }
  // "Count" joins the end of the existing [Settings] section although [Settings\Connection] was
  // written before it. The escaped bytes are the Korean names and value in code page 949.
  EXPECT_EQ(ReadFile(os),
            "; written by hand\r\n[Settings]\r\nWindow = \"maximised\"\r\nCount=-5\r\n"
            "[Settings\\Connection]\r\nUseWildCards=1\r\n[\xB8\xF0\xB5\xA8]\r\n\xC0\xCC\xB8\xA7=\xC3\xB6\xB0\xF1 "
            "\xB1\xB8\xC1\xB6\xB9\xB0\r\n");
  {
    // A second application object reads the values, so they must come from the file and not from
    // what the first one held in memory.
    CWinApp app("Qz");
    app.SetProfileFile(ini.c_str());
    EXPECT_EQ(app.GetProfileString("Settings\\Connection", "UseWildCards"), "1");
    // The result is unsigned, and the cast brings the stored -5 back.
    EXPECT_EQ(static_cast<int>(app.GetProfileInt("Settings", "Count", 0)), -5);
    EXPECT_EQ(app.GetProfileString("모델", "이름"), "철골 구조물");
    EXPECT_EQ(app.GetProfileString("Settings", "Gone", "none"), "none");
    EXPECT_EQ(app.GetProfileString("Settings", "Gone"), "");
    EXPECT_EQ(app.GetProfileInt("Settings", "Window", 3), 0u);  // text without a number
    // The default is for a missing key only; a key that is there but holds no number gave 0 above.
    EXPECT_EQ(app.GetProfileInt("Settings", "Missing", 3), 3u);
    app.WriteProfileString("Settings", "Mask", "0x1F");
    EXPECT_EQ(app.GetProfileInt("Settings", "Mask", 0), 31u);
  }

  // Python's INI reader agrees on the file.
  if (std::system("command -v python3 >/dev/null 2>&1") == 0) {
    // configparser turns keys into lower case, hence 'usewildcards'. The four backslashes become
    // two in the command and one after the shell's double quotes, which is what the section name
    // holds.
    std::string check =
        "python3 -c \"import configparser, sys; c = configparser.ConfigParser(); c.read(sys.argv[1], "
        "encoding='cp949'); sys.exit(0 if c['Settings\\\\Connection']['usewildcards'] == '1' and "
        "c['Settings']['count'] == '-5' and len(c.sections()) == 3 else 1)\" " + os;
    EXPECT_EQ(std::system(check.c_str()), 0) << ReadFile(os);
  }
  std::remove(os.c_str());
}

TEST(WinApp, ProfileLivesInMemoryUntilAFileIsNamed) {
  CWinApp app("Qz");
  EXPECT_EQ(app.m_pszProfileName, nullptr);
  EXPECT_EQ(app.GetProfileInt("Settings\\Connection", "UseWildCards", 7), 7u);
  app.WriteProfileInt("Settings\\Connection", "UseWildCards", 1);
  // The default of 7 gives way to the stored 1, although no file has been named.
  EXPECT_EQ(app.GetProfileInt("Settings\\Connection", "UseWildCards", 7), 1u);
  app.WriteProfileString("Settings\\Connection", nullptr, nullptr);  // the whole section
  EXPECT_EQ(app.GetProfileInt("Settings\\Connection", "UseWildCards", 7), 7u);
}

TEST(WinApp, ScriptedMessageBoxesSeeTheTextsAndAnswer) {
  const UINT kPrompt = 0xF020;
  AfxRegisterString(kPrompt, "오류 정보가 없습니다.");
  CWinApp app("Orvane");
  CWnd owner;
  ASSERT_TRUE(owner.Create("Frame", "", 0, RECT{0, 0, 10, 10}, nullptr, 0));
  // The answers are used in order, one for each box shown.
  qz::MessageBoxScript script({IDNO, IDRETRY});
  EXPECT_EQ(AfxMessageBox("DEFAULT.SECQDB 파일 열기 실패 !", MB_YESNO | MB_ICONERROR), IDNO);
  EXPECT_EQ(AfxMessageBox(kPrompt, MB_ICONEXCLAMATION | MB_RETRYCANCEL), IDRETRY);
  // With both answers used, the default button decides: the second of Yes and No is No.
  EXPECT_EQ(owner.MessageBox("Pick Column Part", "Create Connection", MB_YESNO | MB_DEFBUTTON2), IDNO);  // script used up
  std::vector<qz::MessageBoxRequest> shown = script.Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "DEFAULT.SECQDB \xC6\xC4\xC0\xCF \xBF\xAD\xB1\xE2 \xBD\xC7\xC6\xD0 !");
  EXPECT_EQ(shown[0].type, MB_YESNO | MB_ICONERROR);
  EXPECT_EQ(shown[0].caption, "Orvane");
  EXPECT_EQ(shown[0].helpId, 0u);
  EXPECT_EQ(shown[1].text, "오류 정보가 없습니다.");
  // A text taken from the string table passes its id on as the help id; a text given directly has
  // 0, as in the first box.
  EXPECT_EQ(shown[1].helpId, kPrompt);
  EXPECT_EQ(shown[2].caption, "Create Connection");
  EXPECT_EQ(shown[2].owner, owner.m_hWnd);
  // The third box got no scripted answer, yet it was recorded by the script and is not kept as
  // unanswered.
  EXPECT_TRUE(qz::TakeUnansweredMessageBoxes().empty());
}

TEST(WinApp, WithoutAHandlerTheDefaultButtonAnswersAndTheTextIsKept) {
  // MB_DEFBUTTON2 and MB_DEFBUTTON3 count along the buttons of the set, so the third of Yes, No
  // and Cancel is Cancel. MB_HELP adds a button at the end, which makes Help the second one beside
  // OK.
  struct Case {
    UINT type;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_ICONERROR, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_RETRYCANCEL, IDRETRY},
      {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
      {MB_OK | MB_DEFBUTTON2, IDOK},  // no second button: the first
      {MB_OK | MB_HELP | MB_DEFBUTTON2, IDHELP},
  };
  // Empties the list of boxes kept from earlier, as the count below must cover this test alone.
  qz::TakeUnansweredMessageBoxes();
  for (const Case& c : cases) EXPECT_EQ(AfxMessageBox("text", c.type), c.answer) << std::hex << c.type;
  EXPECT_EQ(MessageBox(nullptr, "데이타 개수가 틀림 !", nullptr, MB_ICONERROR), IDOK);
  std::vector<qz::MessageBoxRequest> kept = qz::TakeUnansweredMessageBoxes();
  // The 11 cases and the direct MessageBox call make 12.
  ASSERT_EQ(kept.size(), std::size(cases) + 1);
  EXPECT_EQ(kept.back().text, "데이타 개수가 틀림 !");
  // A null caption is replaced by "Error".
  EXPECT_EQ(kept.back().caption, "Error");
  EXPECT_EQ(kept[2].type, MB_OKCANCEL | MB_DEFBUTTON2);
  EXPECT_TRUE(qz::TakeUnansweredMessageBoxes().empty());
}

class ObservedApp : public CWinApp {
 public:
  std::vector<int> codes;
  void DoWaitCursor(int code) override {
    // The code is noted first and then passed to the base class, so the usual handling still takes
    // place.
    codes.push_back(code);
    CWinApp::DoWaitCursor(code);
  }
};

TEST(WinApp, WaitCursorCallsReachTheHost) {
  std::vector<std::pair<int, int>> seen;
  qz::SetWaitCursorObserver([&](int code, int depth) { seen.emplace_back(code, depth); });
  {
    CWaitCursor outer;
    CWnd().BeginWaitCursor();
    qz::EndWaitCursor();
  }
  qz::EndWaitCursor();  // never below 0
  // Each pair is the code and the depth after it: the outer object gives 1, the window 2, the
  // first end 1, and the outer object's destructor 0. The end without a beginning is still
  // reported, but the depth stays at 0.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {-1, 1}, {-1, 0}, {-1, 0}}));
  {
    ObservedApp app;
    CWaitCursor wait;
    wait.Restore();
    app.BeginWaitCursor();
    app.EndWaitCursor();
    // With an application present the calls pass through its DoWaitCursor: 1 to begin, 0 to
    // restore, -1 to end. The list is compared while the wait object is alive, so its own closing
    // -1 is not in it yet.
    EXPECT_EQ(app.codes, (std::vector<int>{1, 0, 1, -1}));
  }
  EXPECT_EQ(qz::WaitCursorDepth(), 0);
  // The observer refers to the local list and must be removed before that list is destroyed.
  qz::SetWaitCursorObserver(nullptr);
}

}  // namespace
