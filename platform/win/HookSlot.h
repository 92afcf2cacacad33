// A process-wide hook (a handler or an observer that the host or a test
// installs) guarded by its lock. Callers take a copy and call it without the
// lock, since a hook may install hooks or raise what it handles itself.
#pragma once

#include <mutex>
#include <utility>

namespace qz {

// Puts hook into slot and returns the one it held.
template <class Hook>
Hook ExchangeHook(std::mutex& lock, Hook& slot, Hook hook) {
  std::lock_guard<std::mutex> guard(lock);
  Hook previous = std::move(slot);
  slot = std::move(hook);
  return previous;
}

// A copy of the hook in slot.
template <class Hook>
Hook CopyHook(std::mutex& lock, const Hook& slot) {
  std::lock_guard<std::mutex> guard(lock);
  return slot;
}

}  // namespace qz
