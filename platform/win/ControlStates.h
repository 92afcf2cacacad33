// The per-window state of a family of child controls, under one lock: the
// control procedures read and change a control's state only through With,
// and drop it when the window goes. Internal to the platform layer.
#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "platform/win/WinTypes.h"

namespace qz {

template <typename State>
class ControlStates {
 public:
  // Runs f on the window's state (a new default one for a window not seen
  // before) under the lock; the result of f is the answer.
  template <typename F>
  LRESULT With(HWND window, F f) {
    std::lock_guard<std::mutex> guard(m_lock);
    return f(m_states[window]);
  }

  void Forget(HWND window) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_states.erase(window);
  }

  // Every window that has a state, but the one given.
  std::vector<HWND> OthersThan(HWND window) {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<HWND> others;
    for (auto& entry : m_states) {
      if (entry.first != window) others.push_back(entry.first);
    }
    return others;
  }

 private:
  std::mutex m_lock;
  std::map<HWND, State> m_states;
};

}  // namespace qz
