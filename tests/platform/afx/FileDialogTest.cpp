// The file dialogs as a scripted host answers them: the chosen path, the
// default extension, the overwrite question and cancelling.
#include "platform/afx/FileDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win/MessageBox.h"
#include "tests/support/TempFolderFixture.h"

namespace {

// Answers CFileDialog from a script and checks the result of DoModal together with GetPathName.
// The handler types into the name field and presses OK; the dialog then completes the name with
// the default extension, asks or refuses through a message box where needed, and either closes
// with IDOK or stays open. The fixture's temporary folder holds the file that the existence and
// overwrite checks look for.
class FileDialogTest : public qztest::TempFolderFixture {
 protected:
  FileDialogTest() : TempFolderFixture("qz-filedialog") {}
};

TEST_F(FileDialogTest, TheHandlerSeesTheDialogAndChoosesAPath) {
  // The extension is given as a pattern, yet only ".qzx" is added to the typed name, which has
  // none of its own.
  CFileDialog dlg(FALSE, "*.qzx", "mesh", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Export (*.qzx)|*.qzx||");
  std::string typed = std::string(Path("out"));
  qz::DialogScript script({qz::DialogScript::Type({{qz::kFileNameEditId, typed}}, IDOK)});
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(typed + ".qzx", std::string(dlg.GetPathName()));
  qz::DialogScript::Shown shown = script.ShownDialogs().at(0);
  EXPECT_EQ(qz::kSaveFileDialogId, shown.templateId);
  EXPECT_EQ("Save As", shown.caption);
  EXPECT_EQ("mesh", shown.texts[qz::kFileNameEditId]);
  EXPECT_EQ("Export (*.qzx)|*.qzx||", shown.texts[qz::kFileFilterTextId]);
}

TEST_F(FileDialogTest, PathsAndAnswers) {
  WriteAll(OsPath("old.eps"), "x");
  const std::string old = std::string(Path("old.eps"));
  struct Case {
    const char* name;
    BOOL open;
    DWORD flags;
    std::string typed;
    int box;  // the answer to a message box, 0 when none may come
    INT_PTR result;
    std::string path;  // chosen, when the result is IDOK
  };
  // In the last row "none" is completed to none.eps, and without OFN_FILEMUSTEXIST that file need
  // not exist.
  const Case cases[] = {
      {"extension kept", FALSE, OFN_OVERWRITEPROMPT, std::string(Path("a.dat")), 0, IDOK, std::string(Path("a.dat"))},
      {"empty name stays open", FALSE, 0, "  ", 0, IDCANCEL, ""},
      {"overwrite yes", FALSE, OFN_OVERWRITEPROMPT, old, IDYES, IDOK, old},
      {"overwrite no stays open", FALSE, OFN_OVERWRITEPROMPT, old, IDNO, IDCANCEL, ""},
      {"no prompt without the flag", FALSE, OFN_HIDEREADONLY, old, 0, IDOK, old},
      {"open an existing file", TRUE, OFN_FILEMUSTEXIST, old, 0, IDOK, old},
      {"open a missing file", TRUE, OFN_FILEMUSTEXIST, std::string(Path("none.eps")), IDOK, IDCANCEL, ""},
      {"open without the check", TRUE, 0, std::string(Path("none")), 0, IDOK, std::string(Path("none.eps"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFileDialog dlg(c.open, "eps", nullptr, c.flags, "EPS Files (*.eps)|*.eps");
    qz::MessageBoxScript boxes;
    if (c.box != 0) boxes.Answer(c.box);
    qz::DialogScript script({[&](qz::DialogDriver& d) {
      d.SetText(qz::kFileNameEditId, c.typed);
      d.Press(IDOK);
      // A dialog that refused the name is still open, so Cancel ends it; IDCANCEL in a row
      // therefore means that OK was not accepted.
      if (d.IsOpen()) d.Press(IDCANCEL);
    }});
    EXPECT_EQ(c.result, dlg.DoModal());
    EXPECT_EQ(c.path, std::string(dlg.GetPathName()));
    EXPECT_EQ(c.box != 0 ? 1u : 0u, boxes.Shown().size());
  }
}

TEST_F(FileDialogTest, CancelChoosesNothing) {
  // A starting name is given, so the empty path below shows that cancelling does not take it as a
  // choice.
  CFileDialog dlg(TRUE, "qzx", "x.qzx");
  qz::DialogScript script({qz::DialogScript::Press(IDCANCEL)});
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ("", std::string(dlg.GetPathName()));
  EXPECT_EQ("Open", script.ShownDialogs().at(0).caption);
}

}  // namespace
