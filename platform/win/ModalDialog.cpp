/*
 * Keeps a table of open modal dialogs and hands them to an installed handler that plays the user.
 * A dialog class calls BeginModalDialog, then RunDialogHandler, and last FinishModalDialog, which
 * gives the result and drops the entry; EndDialog in between merely records the result.
 * DialogDriver turns the handler's calls into messages to the controls, and DialogScript installs
 * a handler that works through a queue of steps. The table's mutex is not recursive, so handlers
 * run with it released.
 */
#include "platform/win/ModalDialog.h"

#include <deque>
#include <mutex>

#include "platform/win/Controls.h"
#include "platform/win/HookSlot.h"
#include "platform/win/WinConst.h"
#include "platform/win/Window.h"

namespace {

struct Modal {
  UINT templateId = 0;
  bool ended = false;
  INT_PTR result = IDCANCEL;
};

struct Dialogs {
  std::mutex lock;
  qz::DialogHandler handler;
  std::map<HWND, Modal> open;
  std::vector<UINT> unanswered;
};

// Allocated once and not deleted, so a call made during static destruction at exit still finds a
// live table.
Dialogs& State() {
  static Dialogs* dialogs = new Dialogs;
  return *dialogs;
}

}  // namespace

BOOL EndDialog(HWND dialog, INT_PTR result) {
  Dialogs& d = State();
  std::lock_guard<std::mutex> guard(d.lock);
  auto it = d.open.find(dialog);
  if (it == d.open.end()) return FALSE;
  it->second.ended = true;
  it->second.result = result;
  return TRUE;
}

namespace qz {

UINT DialogDriver::TemplateId() const {
  Dialogs& d = State();
  std::lock_guard<std::mutex> guard(d.lock);
  auto it = d.open.find(m_dialog);
  return it == d.open.end() ? 0 : it->second.templateId;
}

std::string DialogDriver::Caption() const { return WindowText(m_dialog); }

bool DialogDriver::IsOpen() const {
  Dialogs& d = State();
  std::lock_guard<std::mutex> guard(d.lock);
  auto it = d.open.find(m_dialog);
  return it != d.open.end() && !it->second.ended;
}

BOOL DialogDriver::SetText(int id, const std::string& text) {
  HWND control = GetDlgItem(m_dialog, id);
  return control != nullptr ? SetWindowTextA(control, text.c_str()) : FALSE;
}

std::string DialogDriver::Text(int id) const { return WindowText(GetDlgItem(m_dialog, id)); }

// TRUE says the click or command was sent, not that the dialog closed; its own handler may refuse,
// so ask IsOpen afterwards.
BOOL DialogDriver::Press(int id) {
  HWND control = GetDlgItem(m_dialog, id);
  if (control != nullptr) {
    SendMessageA(control, BM_CLICK, 0, 0);
    return TRUE;
  }
  if (id != IDOK && id != IDCANCEL) return FALSE;
  SendMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  return TRUE;
}

BOOL DialogDriver::SetCheck(int id, int state) {
  HWND control = GetDlgItem(m_dialog, id);
  if (control == nullptr) return FALSE;
  SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(state), 0);
  return TRUE;
}

int DialogDriver::Check(int id) const {
  HWND control = GetDlgItem(m_dialog, id);
  return control != nullptr ? static_cast<int>(SendMessageA(control, BM_GETCHECK, 0, 0)) : BST_UNCHECKED;
}

BOOL DialogDriver::Select(int id, int index) {
  HWND control = GetDlgItem(m_dialog, id);
  if (control == nullptr) return FALSE;
  return SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0) != CB_ERR ? TRUE : FALSE;
}

int DialogDriver::Selection(int id) const {
  HWND control = GetDlgItem(m_dialog, id);
  return control != nullptr ? static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0)) : CB_ERR;
}

std::vector<std::string> DialogDriver::Items(int id) const {
  std::vector<std::string> items;
  HWND control = GetDlgItem(m_dialog, id);
  if (control == nullptr) return items;
  LRESULT count = SendMessageA(control, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    LRESULT length = SendMessageA(control, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    // The length leaves out the terminator: for "abc" it is 3, the buffer takes 4 bytes and the
    // resize below trims it to 3. A negative length gives an empty item, so later items keep their
    // combo-box index.
    std::string item(static_cast<size_t>(length < 0 ? 0 : length) + 1, '\0');
    SendMessageA(control, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item[0]));
    item.resize(item.size() - 1);
    items.push_back(item);
  }
  return items;
}

bool DialogDriver::IsVisible(int id) const {
  HWND control = GetDlgItem(m_dialog, id);
  return control != nullptr && IsWindowVisible(control);
}

DialogHandler SetDialogHandler(DialogHandler handler) {
  Dialogs& d = State();
  return ExchangeHook(d.lock, d.handler, std::move(handler));
}

void BeginModalDialog(HWND dialog, UINT templateId) {
  Dialogs& d = State();
  std::lock_guard<std::mutex> guard(d.lock);
  Modal& m = d.open[dialog];
  // A window handle can come up again for a later dialog; the reset keeps an old ended flag or
  // result out of it.
  m = Modal();
  m.templateId = templateId;
}

void RunDialogHandler(HWND dialog) {
  DialogHandler handler;
  {
    Dialogs& d = State();
    std::lock_guard<std::mutex> guard(d.lock);
    auto it = d.open.find(dialog);
    // The dialog may have been ended before the handler's turn; then it is neither handled nor
    // counted as unanswered.
    if (it == d.open.end() || it->second.ended) return;
    if (!d.handler) {
      d.unanswered.push_back(it->second.templateId);
      return;
    }
    handler = d.handler;  // called without the lock: it may open dialogs itself
  }
  DialogDriver driver(dialog);
  handler(driver);
}

bool IsModalDialogEnded(HWND dialog) {
  Dialogs& d = State();
  std::lock_guard<std::mutex> guard(d.lock);
  auto it = d.open.find(dialog);
  // An unknown window counts as ended, so a loop waiting on this stops for a dialog already
  // finished.
  return it == d.open.end() || it->second.ended;
}

INT_PTR FinishModalDialog(HWND dialog) {
  Dialogs& d = State();
  std::lock_guard<std::mutex> guard(d.lock);
  auto it = d.open.find(dialog);
  if (it == d.open.end()) return IDCANCEL;
  INT_PTR result = it->second.ended ? it->second.result : IDCANCEL;
  d.open.erase(it);
  return result;
}

std::vector<UINT> TakeUnansweredDialogs() {
  Dialogs& d = State();
  std::lock_guard<std::mutex> guard(d.lock);
  std::vector<UINT> taken;
  taken.swap(d.unanswered);
  return taken;
}

struct DialogScript::State {
  std::mutex lock;
  std::deque<DialogHandler> steps;
  std::vector<Shown> shown;
};

DialogScript::DialogScript(std::vector<DialogHandler> steps) : m_state(std::make_shared<State>()) {
  m_state->steps.assign(steps.begin(), steps.end());
  // The handler captures the shared state and not this: RunDialogHandler works on a copy of the
  // handler, which can outlive the script.
  std::shared_ptr<State> state = m_state;
  m_previous = SetDialogHandler([state](DialogDriver& dialog) {
    Shown shown;
    shown.templateId = dialog.TemplateId();
    shown.caption = dialog.Caption();
    // Read before the step runs, so the record has the texts as first shown. Children with the
    // same id share one entry, and the last one wins.
    for (HWND child : ChildWindows(dialog.Window())) shown.texts[GetDlgCtrlID(child)] = WindowText(child);
    DialogHandler step;
    {
      std::lock_guard<std::mutex> guard(state->lock);
      state->shown.push_back(shown);
      if (state->steps.empty()) return;
      step = std::move(state->steps.front());
      state->steps.pop_front();
    }
    // Runs with the lock released, since a step may call Then or open a dialog that comes back
    // into this handler. An empty step uses up its turn and leaves the dialog open.
    if (step) step(dialog);
  });
}

// Puts back the handler saved at construction, whatever is installed now, so nested scripts must
// end in reverse order.
DialogScript::~DialogScript() { SetDialogHandler(std::move(m_previous)); }

void DialogScript::Then(DialogHandler step) {
  std::lock_guard<std::mutex> guard(m_state->lock);
  m_state->steps.push_back(std::move(step));
}

std::vector<DialogScript::Shown> DialogScript::ShownDialogs() const {
  std::lock_guard<std::mutex> guard(m_state->lock);
  return m_state->shown;
}

DialogHandler DialogScript::Type(std::map<int, std::string> texts, int press) {
  // texts is a map, so controls are filled in ascending id order; a missing control is passed over
  // and the button is still pressed.
  return [texts, press](DialogDriver& dialog) {
    for (const auto& entry : texts) dialog.SetText(entry.first, entry.second);
    dialog.Press(press);
  };
}

DialogHandler DialogScript::Press(int id) {
  return [id](DialogDriver& dialog) { dialog.Press(id); };
}

}  // namespace qz
