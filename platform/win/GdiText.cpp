/*
 * Keeps the text state of device contexts, measures text with fixed metrics, logs draw calls and
 * fills rectangles. The attribute calls lock the GDI table and swap or read one field of the
 * context's DcData. Measuring goes through MetricsOf, which turns the selected font into cell
 * sizes, and Extent, which adds them up. DrawTextA copies what it needs from the context, releases
 * the table and then appends to a log with its own lock, which TakeDrawTextCalls empties. FillRect
 * reduces a brush to a colour and leaves the painting to FillSolidRect.
 */
#include "platform/win/GdiText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/win/CodePage.h"
#include "platform/win/GdiTable.h"
#include "platform/win/Raster.h"
#include "platform/win/WinConst.h"

using qz::gdi::BitmapData;
using qz::gdi::DcData;
using qz::gdi::GdiRecord;
using qz::gdi::GdiTable;

namespace {

// Null also for bitmaps that are not 32-bit, since Pixel32 assumes four bytes a pixel.
BitmapData* Target(GdiTable& t, const DcData& dc) {
  GdiRecord* r = qz::gdi::FindHeld(t, dc.bitmap);
  return r != nullptr && r->bitmap.bitsPixel == 32 ? &r->bitmap : nullptr;
}

struct Metrics {
  LONG height;
  LONG single;
  LONG wide;
};

Metrics MetricsOf(GdiTable& t, const DcData& dc) {
  // The stock font is matched by handle, because its lfHeight of -12 would give a height of 12 by
  // the general rule, not 13.
  if (dc.font == t.stock[DEFAULT_GUI_FONT]) return {13, 6, 12};
  // FindHeld, not FindObject, so a font deleted while selected still measures as before.
  GdiRecord* f = qz::gdi::FindHeld(t, dc.font);
  LONG h = f != nullptr ? std::labs(f->font.lfHeight) : 16;
  if (h == 0) h = 16;
  // A height of -15 gives 15, 7 and 15. The lower bound keeps a font of height 1 from having
  // characters of width 0.
  return {h, std::max<LONG>(h / 2, 1), h};
}

SIZE Extent(const Metrics& m, const char* text, int count) {
  SIZE size{0, m.height};
  for (int i = 0; i < count; ++i) {
    // A lead byte takes the next byte with it, unless it is the last one, which then counts as a
    // single. In the stock GUI font, one ASCII letter and one double-byte character make 6 + 12 =
    // 18 pixels. Line breaks get no special treatment, so the result is one line high, even for no
    // text.
    if (qz::IsCp949LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < count) {
      size.cx += m.wide;
      ++i;
    } else {
      size.cx += m.single;
    }
  }
  return size;
}

// Guards g_log alone. DrawTextA lets go of the table's lock before taking this one, so the two are
// not nested.
std::mutex g_logLock;
std::vector<qz::DrawTextCall> g_log;

}  // namespace

int SetBkMode(HDC dc, int mode) {
  std::lock_guard<std::mutex> guard(qz::gdi::Table().lock);
  DcData* d = qz::gdi::FindDcData(qz::gdi::Table(), dc);
  // An unknown mode leaves the context unchanged and returns 0, which is neither of the two valid
  // modes.
  if (d == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(d->bkMode, mode);
}

int GetBkMode(HDC dc) {
  std::lock_guard<std::mutex> guard(qz::gdi::Table().lock);
  DcData* d = qz::gdi::FindDcData(qz::gdi::Table(), dc);
  return d != nullptr ? d->bkMode : 0;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  std::lock_guard<std::mutex> guard(qz::gdi::Table().lock);
  DcData* d = qz::gdi::FindDcData(qz::gdi::Table(), dc);
  // Failure needs CLR_INVALID, because 0 is a real colour, black.
  return d != nullptr ? std::exchange(d->textColor, color) : CLR_INVALID;
}

COLORREF GetTextColor(HDC dc) {
  std::lock_guard<std::mutex> guard(qz::gdi::Table().lock);
  DcData* d = qz::gdi::FindDcData(qz::gdi::Table(), dc);
  return d != nullptr ? d->textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  std::lock_guard<std::mutex> guard(qz::gdi::Table().lock);
  DcData* d = qz::gdi::FindDcData(qz::gdi::Table(), dc);
  return d != nullptr ? std::exchange(d->bkColor, color) : CLR_INVALID;
}

COLORREF GetBkColor(HDC dc) {
  std::lock_guard<std::mutex> guard(qz::gdi::Table().lock);
  DcData* d = qz::gdi::FindDcData(qz::gdi::Table(), dc);
  return d != nullptr ? d->bkColor : CLR_INVALID;
}

DWORD GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    // 0 is also the window text's black, so the result does not tell an unknown index apart.
    default: return 0;
  }
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
  // Null text is accepted with a count of 0; the result is then width 0 and the font's height.
  if (size == nullptr || count < 0 || (text == nullptr && count > 0)) return FALSE;
  std::lock_guard<std::mutex> guard(qz::gdi::Table().lock);
  GdiTable& t = qz::gdi::Table();
  DcData* d = qz::gdi::FindDcData(t, dc);
  if (d == nullptr) return FALSE;
  *size = Extent(MetricsOf(t, *d), text, count);
  return TRUE;
}

int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
  if (rect == nullptr || text == nullptr) return 0;
  if (count < 0) count = static_cast<int>(std::strlen(text));
  qz::DrawTextCall call;
  SIZE extent;
  {
    std::lock_guard<std::mutex> guard(qz::gdi::Table().lock);
    GdiTable& t = qz::gdi::Table();
    DcData* d = qz::gdi::FindDcData(t, dc);
    if (d == nullptr) return 0;
    extent = Extent(MetricsOf(t, *d), text, count);
    call.color = d->textColor;
    call.bkMode = d->bkMode;
  }
  // Left and top stay as the caller set them. From (10, 20), "abc" in the stock GUI font gives
  // right 28 and bottom 33, and the call returns 13.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + extent.cx;
    rect->bottom = rect->top + extent.cy;
    return extent.cy;
  }
  call.dc = dc;
  call.text.assign(text, static_cast<size_t>(count));
  call.rect = *rect;
  call.format = format;
  std::lock_guard<std::mutex> guard(g_logLock);
  g_log.push_back(std::move(call));
  return extent.cy;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  if (rect == nullptr) return 0;
  COLORREF color;
  {
    std::lock_guard<std::mutex> guard(qz::gdi::Table().lock);
    GdiRecord* b = qz::gdi::FindObject(qz::gdi::Table(), brush);
    if (b == nullptr || b->type != OBJ_BRUSH) return 0;
    // A hollow brush succeeds without painting, and before the device context is looked at.
    if (b->brush.lbStyle == BS_NULL) return 1;
    color = b->brush.lbColor;
  }
  // The block above has released the table's lock by now; FillSolidRect takes it again and would
  // block if it were still held.
  return qz::FillSolidRect(dc, *rect, color);
}

namespace qz {

BOOL FillSolidRect(HDC dc, const RECT& rect, COLORREF color) {
  std::lock_guard<std::mutex> guard(gdi::Table().lock);
  GdiTable& t = gdi::Table();
  DcData* d = qz::gdi::FindDcData(t, dc);
  if (d == nullptr) return FALSE;
  d->bkColor = color;  // as the ExtTextOut that MFC fills with leaves it
  BitmapData* target = Target(t, *d);
  // The background colour is already set by this point, so a context without a 32-bit bitmap still
  // succeeds with its state changed.
  if (target == nullptr) return TRUE;
  // Clips to the bitmap, which Pixel32 relies on. On a 10 x 10 bitmap, left -5 and right 3 paint
  // columns 0 to 2. A reversed rectangle or one wholly outside leaves the loops empty.
  const LONG left = std::max<LONG>(rect.left, 0), right = std::min(rect.right, target->width);
  const LONG top = std::max<LONG>(rect.top, 0), bottom = std::min(rect.bottom, target->height);
  const DWORD pixel = gdi::PixelOf(color);
  for (LONG y = top; y < bottom; ++y) {
    for (LONG x = left; x < right; ++x) std::memcpy(target->Pixel32(x, y), &pixel, 4);
  }
  return TRUE;
}

std::vector<DrawTextCall> TakeDrawTextCalls() {
  std::lock_guard<std::mutex> guard(g_logLock);
  // Swaps in an empty log under the lock, so a recorded call is handed out once. Until someone
  // takes it, the log keeps growing.
  return std::exchange(g_log, {});
}

}  // namespace qz
