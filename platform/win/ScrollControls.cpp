/*
 * Implements a scroll bar and a slider as two window procedures over one shared table of
 * ScrollState records, keyed by window. WM_CREATE resets a window's record, the SBM_ and TBM_
 * messages read or change it through With, and WM_NCDESTROY drops it. The controls differ in who
 * moves the position: a press on the bar just sends codes to the parent, which has to set the new
 * position itself, while a key on the slider changes the position first and tells the parent
 * afterwards. Both classes are registered during static initialization.
 */
#include "platform/win/ScrollControls.h"

#include <algorithm>

#include "platform/win/ControlStates.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"

namespace {

// One record type serves both controls, and neither takes the defaults unchanged: on WM_CREATE the
// bar sets max to 0 and the slider sets page to 20.
struct ScrollState {
  int min = 0;
  int max = 100;
  int page = 0;
  int pos = 0;
  int track = 0;
  int line = 1;
};

// Made on first use, so it does not depend on the order of static initialization, and never
// deleted, so windows destroyed during exit can still reach it.
qz::ControlStates<ScrollState>& TheStates() {
  static auto* states = new qz::ControlStates<ScrollState>;
  return *states;
}

template <typename F>
LRESULT With(HWND window, F f) {
  return TheStates().With(window, f);
}

void Forget(HWND window) { TheStates().Forget(window); }

// The last position is the one that puts the end of the page on max: with 0 to 100 and a page of
// 20 it is 100 - 19 = 81. A page of 0 or 1 leaves max itself reachable, and a page larger than the
// range pins the position to min.
int ClampScroll(const ScrollState& s, int pos) {
  const int top = std::max(s.min, s.max - std::max(s.page - 1, 0));
  return std::min(std::max(pos, s.min), top);
}

// The code travels in the low word of wParam with a high word of 0, so a parent has to ask the
// control for its position. SendMessageA returns after the parent has handled the message.
void TellParent(HWND window, UINT message, int code) {
  HWND parent = GetParent(window);
  if (parent == nullptr) return;
  SendMessageA(parent, message, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(window));
}

LRESULT CALLBACK ScrollBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      With(window, [](ScrollState& s) {
        s = ScrollState();
        s.max = 0;
        return LRESULT(0);
      });
      return 0;
    case SBM_SETPOS:
      return With(window, [wParam](ScrollState& s) {
        // The reply is the position before the call, unlike SBM_SETRANGE and SBM_SETSCROLLINFO,
        // which reply with the position after clamping.
        const int before = s.pos;
        s.pos = ClampScroll(s, static_cast<int>(wParam));
        return static_cast<LRESULT>(before);
      });
    case SBM_GETPOS:
      return With(window, [](ScrollState& s) { return static_cast<LRESULT>(s.pos); });
    case SBM_SETRANGE:
      return With(window, [wParam, lParam](ScrollState& s) {
        s.min = static_cast<int>(wParam);
        s.max = static_cast<int>(lParam);
        s.pos = ClampScroll(s, s.pos);
        return static_cast<LRESULT>(s.pos);
      });
    case SBM_GETRANGE:
      return With(window, [wParam, lParam](ScrollState& s) {
        if (wParam != 0) *reinterpret_cast<int*>(wParam) = s.min;
        if (lParam != 0) *reinterpret_cast<int*>(lParam) = s.max;
        return LRESULT(0);
      });
    case SBM_SETSCROLLINFO: {
      const SCROLLINFO* info = reinterpret_cast<const SCROLLINFO*>(lParam);
      if (info == nullptr) return 0;
      return With(window, [info](ScrollState& s) {
        if (info->fMask & SIF_RANGE) {
          s.min = info->nMin;
          // A maximum below the minimum collapses the range to the single value nMin.
          s.max = std::max(info->nMin, info->nMax);
        }
        // nPage is unsigned but page is a signed int, so larger values are capped instead of
        // turning negative.
        if (info->fMask & SIF_PAGE) s.page = static_cast<int>(std::min<UINT>(info->nPage, 0x7FFFFFFF));
        if (info->fMask & SIF_POS) s.pos = info->nPos;
        // Clamping comes last so that a position sent together with a new range or page is judged
        // against the new values. It also runs without SIF_POS, as a smaller range can push the
        // old position out.
        s.pos = ClampScroll(s, s.pos);
        return static_cast<LRESULT>(s.pos);
      });
    }
    case SBM_GETSCROLLINFO: {
      SCROLLINFO* info = reinterpret_cast<SCROLLINFO*>(lParam);
      if (info == nullptr) return FALSE;
      return With(window, [info](ScrollState& s) {
        if (info->fMask & SIF_RANGE) {
          info->nMin = s.min;
          info->nMax = s.max;
        }
        if (info->fMask & SIF_PAGE) info->nPage = static_cast<UINT>(s.page);
        if (info->fMask & SIF_POS) info->nPos = s.pos;
        if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.track;
        return static_cast<LRESULT>(TRUE);
      });
    }
    case WM_LBUTTONDOWN: {
      const bool vertical = (GetWindowStyle(window) & SBS_VERT) != 0;
      RECT r;
      GetClientRect(window, &r);
      // Client coordinates are signed 16-bit values; the cast to short keeps a negative one
      // negative.
      const int at = vertical ? static_cast<short>(HIWORD(lParam)) : static_cast<short>(LOWORD(lParam));
      const int length = vertical ? r.bottom : r.right;
      const int arrow = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
      // The geometry is worked out on a copy, so With has returned before the parent is told and
      // the parent's handler can send SBM_ messages back to this bar.
      ScrollState s;
      With(window, [&s](ScrollState& state) {
        s = state;
        return LRESULT(0);
      });
      // The thumb: as long as the page is to the range (at least the arrow's length) within the track.
      const int track = std::max(length - 2 * arrow, 0);
      const int range = s.max - s.min + 1;
      // For a 200 pixel bar with 16 pixel arrows, range 0 to 100 and page 20, the track is 168 and
      // the thumb 168 * 20 / 101 = 33. Without a page the thumb is as long as an arrow. The inner
      // max keeps the divisor above 0 when max is below min.
      const int thumb = s.page > 0 ? std::max(arrow, track * std::min(s.page, range) / std::max(range, 1)) : arrow;
      // The number of steps from min to the last position, here 101 - 20 = 81; at least 1, since
      // the next line divides by it.
      const int room = std::max(range - std::max(s.page, 1), 1);
      // At position 81 the example gives 16 + (168 - 33) * 81 / 81 = 151, so the thumb ends at
      // 184, where the lower arrow starts. A thumb longer than the track gets no travel.
      const int thumbTop = arrow + (track - std::min(thumb, track)) * (s.pos - s.min) / room;
      int code;
      // The arrows are tested before the page areas, so they win where a short bar makes them
      // overlap the thumb.
      if (at < arrow) {
        code = SB_LINEUP;
      } else if (at >= length - arrow) {
        code = SB_LINEDOWN;
      } else if (at < thumbTop) {
        code = SB_PAGEUP;
      } else if (at >= thumbTop + thumb) {
        code = SB_PAGEDOWN;
      } else {
        return 0;  // on the thumb
      }
      const UINT scroll = vertical ? WM_VSCROLL : WM_HSCROLL;
      TellParent(window, scroll, code);
      TellParent(window, scroll, SB_ENDSCROLL);
      return 0;
    }
    case WM_NCDESTROY:
      Forget(window);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK SliderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Unlike ClampScroll this ignores the page, so a slider can reach max itself.
  auto clamp = [](ScrollState& s) { s.pos = std::min(std::max(s.pos, s.min), s.max); };
  switch (message) {
    case WM_CREATE:
      With(window, [](ScrollState& s) {
        s = ScrollState();
        s.page = 20;
        return LRESULT(0);
      });
      return 0;
    case TBM_GETPOS:
      return With(window, [](ScrollState& s) { return static_cast<LRESULT>(s.pos); });
    case TBM_GETRANGEMIN:
      return With(window, [](ScrollState& s) { return static_cast<LRESULT>(s.min); });
    case TBM_GETRANGEMAX:
      return With(window, [](ScrollState& s) { return static_cast<LRESULT>(s.max); });
    case TBM_SETPOS:
      return With(window, [&](ScrollState& s) {
        s.pos = static_cast<int>(lParam);
        clamp(s);
        return LRESULT(0);
      });
    case TBM_SETRANGE:
      return With(window, [&](ScrollState& s) {
        // Both ends are packed in lParam as signed 16-bit values, so this message can state -32768
        // to 32767; TBM_SETRANGEMIN and TBM_SETRANGEMAX take a full int.
        s.min = static_cast<short>(LOWORD(lParam));
        s.max = std::max(s.min, static_cast<int>(static_cast<short>(HIWORD(lParam))));
        clamp(s);
        return LRESULT(0);
      });
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
      return With(window, [&](ScrollState& s) {
        (message == TBM_SETRANGEMIN ? s.min : s.max) = static_cast<int>(lParam);
        // The minimum wins whichever end was set: on 0 to 100, a new minimum of 150 gives 150 to
        // 150, and a new maximum of -5 gives 0 to 0.
        if (s.max < s.min) s.max = s.min;
        clamp(s);
        return LRESULT(0);
      });
    case TBM_SETPAGESIZE:
    case TBM_SETLINESIZE:
      return With(window, [&](ScrollState& s) {
        int& size = message == TBM_SETPAGESIZE ? s.page : s.line;
        const int before = size;
        size = static_cast<int>(lParam);
        return static_cast<LRESULT>(before);
      });
    case TBM_GETPAGESIZE:
      return With(window, [](ScrollState& s) { return static_cast<LRESULT>(s.page); });
    case TBM_GETLINESIZE:
      return With(window, [](ScrollState& s) { return static_cast<LRESULT>(s.line); });
    case WM_KEYDOWN: {
      // TB_ codes start at 0, so -1 marks a key the slider does not use, which goes on to
      // DefWindowProcA below.
      int code = -1;
      With(window, [&](ScrollState& s) {
        switch (wParam) {
          case VK_LEFT: case VK_UP: code = TB_LINEUP; s.pos -= s.line; break;
          case VK_RIGHT: case VK_DOWN: code = TB_LINEDOWN; s.pos += s.line; break;
          case VK_PRIOR: code = TB_PAGEUP; s.pos -= s.page; break;
          case VK_NEXT: code = TB_PAGEDOWN; s.pos += s.page; break;
          case VK_HOME: code = TB_TOP; s.pos = s.min; break;
          case VK_END: code = TB_BOTTOM; s.pos = s.max; break;
          default: break;
        }
        // Page Down at 95 with a page of 20 gives 115, cut to 100 here. The parent is told even
        // when the position ends up unchanged.
        clamp(s);
        return LRESULT(0);
      });
      if (code < 0) return DefWindowProcA(window, message, wParam, lParam);
      const UINT scroll = (GetWindowStyle(window) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
      TellParent(window, scroll, code);
      TellParent(window, scroll, TB_ENDTRACK);
      return 0;
    }
    case WM_NCDESTROY:
      Forget(window);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// The comma expression turns a void call into an initializer, which makes the registration run
// when this constant is initialized.
const bool g_registered = (qz::RegisterScrollControls(), true);

}  // namespace

namespace qz {

void RegisterScrollControls() {
  WNDCLASSA wc{};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = &ScrollBarProc;
  wc.lpszClassName = WC_SCROLLBAR;
  WNDCLASSA existing;
  // The lookup makes repeated calls harmless: a class that already exists is left as it is.
  if (!GetClassInfoA(nullptr, WC_SCROLLBAR, &existing)) RegisterClassA(&wc);
  wc.lpfnWndProc = &SliderProc;
  wc.lpszClassName = TRACKBAR_CLASS;
  if (!GetClassInfoA(nullptr, TRACKBAR_CLASS, &existing)) RegisterClassA(&wc);
}

}  // namespace qz
