/*
 * Keeps one process-wide record of the cursor, 256 key bytes and a table of metrics. The setters
 * write into that record and the Windows-style getters read it back, each under the record's one
 * lock. The lock is not recursive, so no function here may call another while it holds it.
 */
#include "platform/win/Input.h"

#include <map>
#include <mutex>

namespace {

struct InputState {
  std::mutex lock;
  POINT cursor{0, 0};
  BYTE keys[256] = {};  // bit 0x80 down, bit 0x01 toggled
  std::map<int, int> metrics{
      {SM_CXSCREEN, 1920},     {SM_CYSCREEN, 1080},        {SM_CXVSCROLL, 17},     {SM_CYHSCROLL, 17},
      {SM_CYCAPTION, 23},      {SM_CXBORDER, 1},           {SM_CYBORDER, 1},       {SM_CXDLGFRAME, 3},
      {SM_CYDLGFRAME, 3},      {SM_CYVTHUMB, 17},          {SM_CXHTHUMB, 17},      {SM_CXICON, 32},
      {SM_CYICON, 32},         {SM_CXCURSOR, 32},          {SM_CYCURSOR, 32},      {SM_CYMENU, 20},
      {SM_CXFULLSCREEN, 1920}, {SM_CYFULLSCREEN, 1017},    {SM_MOUSEPRESENT, 1},   {SM_CYVSCROLL, 17},
      {SM_CXHSCROLL, 17},      {SM_CXMIN, 136},            {SM_CYMIN, 39},         {SM_CXSIZE, 36},
      {SM_CYSIZE, 22},         {SM_CXFRAME, 4},            {SM_CYFRAME, 4},        {SM_CXDOUBLECLK, 4},
      {SM_CYDOUBLECLK, 4},     {SM_CMOUSEBUTTONS, 3},      {SM_CXEDGE, 2},         {SM_CYEDGE, 2},
      {SM_CXSMICON, 16},       {SM_CYSMICON, 16},          {SM_CXMAXIMIZED, 1928}, {SM_CYMAXIMIZED, 1048},
      {SM_CXDRAG, 4},          {SM_CYDRAG, 4},             {SM_MOUSEWHEELPRESENT, 1},
      {SM_CXVIRTUALSCREEN, 1920}, {SM_CYVIRTUALSCREEN, 1080}, {SM_CMONITORS, 1}};
};

InputState& State() {
  // Allocated at first use and never deleted, so a call made late in process exit still finds a
  // live lock.
  static InputState* state = new InputState;
  return *state;
}

SHORT KeyState(int virtualKey) {
  // Keeps the index inside the 256-entry array; any other code reads as up and not toggled.
  if (virtualKey < 0 || virtualKey > 255) return 0;
  InputState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  BYTE k = s.keys[virtualKey];
  // A stored 0x81 comes back as 0x8001, which is negative as a SHORT, so callers may test for
  // "down" with < 0.
  return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

}  // namespace

BOOL GetCursorPos(LPPOINT point) {
  if (point == nullptr) return FALSE;
  InputState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  *point = s.cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  InputState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.cursor.x = x;
  s.cursor.y = y;
  return TRUE;
}

SHORT GetKeyState(int virtualKey) { return KeyState(virtualKey); }

SHORT GetAsyncKeyState(int virtualKey) {
  // Drops the toggle bit: 0x8001 becomes 0x8000, and a key that is only toggled gives 0.
  return static_cast<SHORT>(KeyState(virtualKey) & static_cast<SHORT>(0x8000));
}

int GetSystemMetrics(int index) {
  InputState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  auto it = s.metrics.find(index);
  return it == s.metrics.end() ? 0 : it->second;
}

namespace qz {

void SetKeyState(int virtualKey, bool down, bool toggled) {
  if (virtualKey < 0 || virtualKey > 255) return;
  InputState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  // Both bits are replaced, so a call that leaves toggled at its default also clears an earlier
  // toggle.
  s.keys[virtualKey] = static_cast<BYTE>((down ? 0x80 : 0) | (toggled ? 0x01 : 0));
}

void ClearKeyStates() {
  InputState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  for (BYTE& k : s.keys) k = 0;
}

void SetSystemMetric(int index, int value) {
  InputState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  // Adds an index the table lacks as well as replacing one it has.
  s.metrics[index] = value;
}

}  // namespace qz
