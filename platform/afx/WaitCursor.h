// The wait cursor as calls the host observes: a depth that Begin raises and
// End lowers, reported to the host's observer at every change. With an
// application object the calls go through its DoWaitCursor, as in MFC.
#pragma once

#include <functional>

class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  void Restore();
};

namespace qz {

// code 1 begins, -1 ends (never below 0), 0 restores; the observer gets the
// code and the depth after it.
using WaitCursorObserver = std::function<void(int code, int depth)>;
WaitCursorObserver SetWaitCursorObserver(WaitCursorObserver observer);  // returns the previous one
int WaitCursorDepth();
void StepWaitCursor(int code);

void BeginWaitCursor();
void EndWaitCursor();
void RestoreWaitCursor();

}  // namespace qz
