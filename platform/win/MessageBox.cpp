/*
 * Routes message boxes to a replaceable handler and works out a default answer when there is none.
 * MessageBoxA fills a request and passes it to ShowMessageBox, which calls the handler or stores
 * the request as unanswered. MessageBoxScript is such a handler, answering from a queue and
 * restoring the previous handler when it is destroyed.
 */
#include "platform/win/MessageBox.h"

#include <deque>
#include <memory>
#include <mutex>

#include "platform/win/HookSlot.h"

namespace {

// The lock guards both the handler and the list of unanswered boxes.
struct Boxes {
  std::mutex lock;
  qz::MessageBoxHandler handler;
  std::vector<qz::MessageBoxRequest> unanswered;
};

// Allocated once and not destroyed, so boxes shown during process exit still find it.
Boxes& State() {
  static Boxes* boxes = new Boxes;
  return *boxes;
}

}  // namespace

namespace qz {

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  Boxes& b = State();
  return ExchangeHook(b.lock, b.handler, std::move(handler));
}

int ShowMessageBox(const MessageBoxRequest& request) {
  MessageBoxHandler handler;
  {
    Boxes& b = State();
    std::lock_guard<std::mutex> guard(b.lock);
    if (!b.handler) {
      b.unanswered.push_back(request);
      return DefaultMessageBoxAnswer(request.type);
    }
    handler = b.handler;  // called without the lock: it may show boxes itself
  }
  return handler(request);
}

int DefaultMessageBoxAnswer(UINT type) {
  std::vector<int> buttons;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {IDOK, IDCANCEL}; break;
    case MB_ABORTRETRYIGNORE: buttons = {IDABORT, IDRETRY, IDIGNORE}; break;
    case MB_YESNOCANCEL: buttons = {IDYES, IDNO, IDCANCEL}; break;
    case MB_YESNO: buttons = {IDYES, IDNO}; break;
    case MB_RETRYCANCEL: buttons = {IDRETRY, IDCANCEL}; break;
    case MB_CANCELTRYCONTINUE: buttons = {IDCANCEL, IDTRYAGAIN, IDCONTINUE}; break;
    default: buttons = {IDOK}; break;
  }
  // Help comes last, so it can be the default only when the index reaches past the type's own
  // buttons.
  if (type & MB_HELP) buttons.push_back(IDHELP);
  // The default button number sits in bits 8 and up: MB_YESNOCANCEL with MB_DEFBUTTON2 (0x100)
  // gives index 1, IDNO.
  size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons[0];
}

std::vector<MessageBoxRequest> TakeUnansweredMessageBoxes() {
  Boxes& b = State();
  std::lock_guard<std::mutex> guard(b.lock);
  std::vector<MessageBoxRequest> taken;
  // Swapping under the lock hands over the whole list, so no box is lost or returned twice.
  taken.swap(b.unanswered);
  return taken;
}

struct MessageBoxScript::State {
  std::mutex lock;
  std::deque<int> answers;
  std::vector<MessageBoxRequest> shown;
};

MessageBoxScript::MessageBoxScript(std::vector<int> answers) : m_state(std::make_shared<State>()) {
  m_state->answers.assign(answers.begin(), answers.end());
  // The handler shares ownership of the state, so a copy still running in ShowMessageBox outlives
  // the script object.
  std::shared_ptr<State> state = m_state;
  m_previous = SetMessageBoxHandler([state](const MessageBoxRequest& request) {
    std::lock_guard<std::mutex> guard(state->lock);
    state->shown.push_back(request);
    if (state->answers.empty()) return DefaultMessageBoxAnswer(request.type);
    int answer = state->answers.front();
    state->answers.pop_front();
    return answer;
  });
}

// Puts back what was installed at construction, so nested scripts must end in reverse order.
MessageBoxScript::~MessageBoxScript() { SetMessageBoxHandler(std::move(m_previous)); }

void MessageBoxScript::Answer(int answer) {
  std::lock_guard<std::mutex> guard(m_state->lock);
  m_state->answers.push_back(answer);
}

std::vector<MessageBoxRequest> MessageBoxScript::Shown() const {
  std::lock_guard<std::mutex> guard(m_state->lock);
  return m_state->shown;
}

std::vector<std::string> MessageBoxScript::Texts() const {
  std::vector<std::string> texts;
  // Shown returns a copy, so the loop runs without the lock.
  for (const MessageBoxRequest& r : Shown()) texts.push_back(r.text);
  return texts;
}

}  // namespace qz

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  qz::MessageBoxRequest request;
  request.owner = owner;
  request.text = text != nullptr ? text : "";
  request.caption = caption != nullptr ? caption : "Error";
  request.type = type;
  return qz::ShowMessageBox(request);
}
