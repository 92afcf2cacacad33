// Message boxes, answered by the host.
//
// Every box goes to the handler the host installed; its answer is the box's
// answer. With no handler, the box answers its default button (MB_DEFBUTTONn
// of the box's buttons, the first when there is no such button) and is kept
// for the host to read.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/WinConst.h"
#include "platform/win/WinTypes.h"

namespace qz {

struct MessageBoxRequest {
  HWND owner = nullptr;
  std::string text;     // code page 949, as given
  std::string caption;
  UINT type = MB_OK;
  UINT helpId = 0;      // the help context of AfxMessageBox, else 0
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Installs a handler (an empty one removes it) and returns the one before.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
int ShowMessageBox(const MessageBoxRequest& request);
int DefaultMessageBoxAnswer(UINT type);
// The boxes shown while no handler was installed, oldest first; taking them empties the list.
std::vector<MessageBoxRequest> TakeUnansweredMessageBoxes();

// A handler for tests and scripted hosts: records every box and answers from a
// script in order (the default button once the script is used up). Installed
// for its lifetime; the previous handler comes back afterwards.
class MessageBoxScript {
 public:
  explicit MessageBoxScript(std::vector<int> answers = {});
  ~MessageBoxScript();
  MessageBoxScript(const MessageBoxScript&) = delete;
  MessageBoxScript& operator=(const MessageBoxScript&) = delete;

  void Answer(int answer);  // appends to the script
  std::vector<MessageBoxRequest> Shown() const;
  std::vector<std::string> Texts() const;

 private:
  struct State;
  std::shared_ptr<State> m_state;
  MessageBoxHandler m_previous;
};

}  // namespace qz

// A null caption shows "Error", as on Windows.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
inline int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return MessageBoxA(owner, text, caption, type);
}
