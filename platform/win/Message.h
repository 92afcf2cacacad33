// Window messages: sending, posting, the per-thread queue and its pump,
// registered messages and timers.
//
// Every thread that uses messages has one queue. SendMessage calls the window
// procedure at once when the window belongs to the calling thread; otherwise
// it waits until the window's thread handles the message, and while it waits
// it handles the messages other threads send to it (so two threads that send
// to each other do not deadlock). A thread handles messages sent to it only
// inside SendMessage, PeekMessage, GetMessage and WaitMessage: a window whose
// thread never pumps leaves its senders waiting, as on Windows.
//
// PeekMessage and GetMessage handle pending sent messages first, then return
// posted messages in the order they were posted, then WM_QUIT, then WM_PAINT
// for invalidated visible windows, then WM_TIMER for due timers. Timers are
// not queued: a due timer is reported when the queue is read, once however
// late it is, so timers fire only while the thread pumps.
#pragma once

#include "platform/win/WinConst.h"
#include "platform/win/WinRect.h"
#include "platform/win/WinTypes.h"

typedef LRESULT(CALLBACK* WNDPROC)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
typedef void(CALLBACK* TIMERPROC)(HWND window, UINT message, UINT_PTR id, DWORD time);

typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG, *PMSG, *LPMSG;

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(window, message, wParam, lParam);
}
// A null window posts to the calling thread's queue (a thread message).
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessageA(window, message, wParam, lParam);
}
BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
inline BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostThreadMessageA(threadId, message, wParam, lParam);
}
void PostQuitMessage(int exitCode);

// Filters: a null window takes every message of the thread, (HWND)-1 only
// thread messages; a range of 0 to 0 takes every message number.
BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
inline BOOL PeekMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  return PeekMessageA(msg, window, filterMin, filterMax, removeFlags);
}
// Waits for a message; 0 for WM_QUIT, -1 for a window filter that is no window.
BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
inline BOOL GetMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  return GetMessageA(msg, window, filterMin, filterMax);
}
// Waits until a message can be read or a sent message was handled.
BOOL WaitMessage();
// Waits until one of the objects is signalled (WAIT_OBJECT_0 + its index,
// taking the signal where the kind does) or the calling thread's queue holds
// input of the wakeMask kinds (WAIT_OBJECT_0 + count), or the time runs out
// (WAIT_TIMEOUT). It handles nothing itself: after WAIT_OBJECT_0 + count the
// caller reads the queue (PeekMessage handles the sent messages). Input
// already in the queue counts, as with MWMO_INPUTAVAILABLE. Key and mouse
// input arrive as posted messages here, so the QS_INPUT kinds wait for any
// posted message, as QS_POSTMESSAGE does. waitAll is not supported (WAIT_FAILED).
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask);
// A key-down of a key that types a character posts WM_CHAR (WM_SYSCHAR for
// system keys) ahead of the rest of the queue: letters by the shift, caps lock
// and control states of GetKeyState, digits, space, return, backspace, tab,
// escape and the numeric pad. Non-zero for every key message.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
inline LRESULT DispatchMessage(const MSG* msg) { return DispatchMessageA(msg); }

// The same id for the same name (compared without regard to case), from 0xC000
// up; 0 for an empty name. Safe to call from static initialisers.
UINT RegisterWindowMessageA(LPCSTR name);
inline UINT RegisterWindowMessage(LPCSTR name) { return RegisterWindowMessageA(name); }

// A timer of a window belongs to the window's thread and replaces an earlier
// one with the same id; a timer without a window belongs to the calling thread
// and gets a new id unless the id names one of its timers. Periods are kept
// between USER_TIMER_MINIMUM and USER_TIMER_MAXIMUM. With a procedure, the
// WM_TIMER message carries it in lParam and DispatchMessage calls it.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);

namespace qz {

// Reads and dispatches every message available to the calling thread without
// waiting; a WM_QUIT stops it and stays in the queue. Each message is first
// offered to the pre-translation hook; one it takes is neither translated nor
// dispatched. Returns how many were read.
int PumpMessages();

// The pumps' pre-translation (the MFC layer installs its walk over the
// windows' PreTranslateMessage); TRUE when the message was handled. Returns
// the hook it replaces.
using PreTranslateHook = BOOL (*)(MSG* msg);
PreTranslateHook SetPreTranslateHook(PreTranslateHook hook);
// The installed hook's answer; FALSE without one.
BOOL PreTranslate(MSG* msg);

// Queue life of the threads that CreateThread starts: the queue is made before
// the thread runs, taken up by the thread and released when its routine ends.
void PrepareThreadQueue(DWORD threadId);
void ForgetThreadQueue(DWORD threadId);
void BindThreadQueue();
void ReleaseThreadQueue();

// Wakes every waiting GetMessage (the clock moved).
void WakeMessageQueues();

}  // namespace qz
