// Modal dialogs, answered by the host.
//
// A modal dialog, once its controls are made and initialised, goes to the
// dialog handler the host installed. The handler works the dialog as a user
// would, through a DialogDriver: it types control texts, checks boxes,
// chooses combo-box entries and presses buttons by id (a press is a click, so
// the dialog's own OK and button handlers run and may keep it open). The
// dialog is over when EndDialog was called; one the handler leaves open is
// closed as by its close box (IDCANCEL). With no handler the dialog is closed
// that way at once and its template id is kept for the host to read.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

// Ends a modal dialog with the result; DoModal returns it. FALSE for a window
// that is no open modal dialog.
BOOL EndDialog(HWND dialog, INT_PTR result);

namespace qz {

// What a handler sees of the dialog. Every call by id acts on the dialog's
// control with that id; a control it lacks answers FALSE or empty.
class DialogDriver {
 public:
  explicit DialogDriver(HWND dialog) : m_dialog(dialog) {}

  HWND Window() const { return m_dialog; }
  UINT TemplateId() const;
  std::string Caption() const;
  bool IsOpen() const;  // until EndDialog

  BOOL SetText(int id, const std::string& text);
  std::string Text(int id) const;
  // A click on the button with the id. IDOK and IDCANCEL without a button of
  // their own reach the dialog as Enter and Escape do.
  BOOL Press(int id);
  BOOL SetCheck(int id, int state);
  int Check(int id) const;
  BOOL Select(int id, int index);  // a combo box's selection
  int Selection(int id) const;
  std::vector<std::string> Items(int id) const;
  bool IsVisible(int id) const;

 private:
  HWND m_dialog;
};

using DialogHandler = std::function<void(DialogDriver&)>;

// Installs a handler (an empty one removes it) and returns the one before.
DialogHandler SetDialogHandler(DialogHandler handler);

// For dialog classes: a modal dialog begins (once its controls exist), runs
// the handler, and finishes; FinishModalDialog returns the result (IDCANCEL
// when it never ended) and forgets the dialog.
void BeginModalDialog(HWND dialog, UINT templateId);
void RunDialogHandler(HWND dialog);
bool IsModalDialogEnded(HWND dialog);
INT_PTR FinishModalDialog(HWND dialog);

// Template ids of the dialogs shown while no handler was installed, oldest
// first; taking them empties the list.
std::vector<UINT> TakeUnansweredDialogs();

// A handler for tests and scripted hosts: answers the dialogs in order with
// the steps given (a dialog past the end of the script is left to close by
// itself, as IDCANCEL) and records each dialog as it was shown. Installed for
// its lifetime; the previous handler comes back afterwards.
class DialogScript {
 public:
  struct Shown {
    UINT templateId = 0;
    std::string caption;
    std::map<int, std::string> texts;  // every control's text when the dialog was shown
  };

  explicit DialogScript(std::vector<DialogHandler> steps = {});
  ~DialogScript();
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  void Then(DialogHandler step);  // appends to the script
  std::vector<Shown> ShownDialogs() const;

  // Common steps: type the texts by id, then press the button.
  static DialogHandler Type(std::map<int, std::string> texts, int press = 1);
  static DialogHandler Press(int id);

 private:
  struct State;
  std::shared_ptr<State> m_state;
  DialogHandler m_previous;
};

}  // namespace qz
