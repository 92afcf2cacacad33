/*
 * Exercises the GDI wrapper classes and the bitmap surface behind a window's client area. Client
 * and paint contexts draw on that surface, which outlives them, so tests close a context and then
 * read the pixels back through the surface's handle or a later context. The remaining tests cover
 * who owns a selected object and drawing into a bitmap held by a memory context.
 */
#include "platform/afx/DC.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/afx/ResourceException.h"
#include "platform/afx/Wnd.h"
#include "platform/win/BitmapResource.h"
#include "platform/win/Message.h"

namespace {

// Copies the window's surface row by row, bmWidthBytes times bmHeight bytes. Without a surface
// GetObject returns 0 and the result is empty, so callers also check the size through info.
std::vector<BYTE> SurfaceBits(HWND window, BITMAP* info = nullptr) {
  HBITMAP surface = qz::GetWindowSurface(window);
  BITMAP bm{};
  if (GetObject(surface, sizeof bm, &bm) == 0) return {};
  if (info != nullptr) *info = bm;
  std::vector<BYTE> bits(static_cast<size_t>(bm.bmWidthBytes * bm.bmHeight));
  GetBitmapBits(surface, static_cast<LONG>(bits.size()), bits.data());
  return bits;
}

// A view window of 120 x 80 client pixels inside a frame.
class ClientDC : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame.Create("Frame", "frame", WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}, nullptr, 0));
    ASSERT_TRUE(view.Create("View", "", WS_CHILD | WS_VISIBLE, RECT{10, 10, 130, 90}, &frame, 1));
  }
  // The view is declared after its parent frame and is therefore destroyed before it.
  CWnd frame;
  CWnd view;
};

// The marker of a snapping cursor: drawn once it shows, drawn again it is gone.
void DrawMarker(CWnd* wnd, CPoint p, int type) {
  CClientDC dc(wnd);
  CPen pen(PS_SOLID, 2, RGB(255, 255, 0));
  CPen* oldPen = dc.SelectObject(&pen);
  CGdiObject* oldBrush = dc.SelectStockObject(BLACK_BRUSH);
  // XOR with the same colour twice restores a pixel: (120, 120, 77) becomes (135, 135, 77) under
  // the yellow pen and then turns back. The black brush is all zero bits, so the inside stays
  // unchanged.
  const int oldRop = dc.SetROP2(R2_XORPEN);
  if (type == 1) {
    dc.Rectangle(p.x - 5, p.y - 5, p.x + 5, p.y + 5);
  } else {
    const POINT triangle[3] = {{p.x, p.y - 7}, {p.x - 6, p.y + 3}, {p.x + 6, p.y + 3}};
    dc.Polygon(triangle, 3);
  }
  dc.SetROP2(oldRop);
  dc.SelectObject(oldBrush);
  // The pen is destroyed before the context, being declared later, so it must be deselected first.
  dc.SelectObject(oldPen);
}

TEST_F(ClientDC, XorMarkersDrawnTwiceLeaveTheSurfaceAsItWas) {
  {
    CClientDC dc(&view);
    EXPECT_EQ(GetObjectType(dc.GetSafeHdc()), static_cast<DWORD>(OBJ_DC));
    // The gradient gives neighbouring pixels different colours, so a pixel restored in the wrong
    // place is noticed. The largest values, 238 and 237, still fit a byte.
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 120; ++x) dc.SetPixel(x, y, RGB(x * 2, y * 3, 77));
  }
  BITMAP bm{};
  const std::vector<BYTE> before = SurfaceBits(view.GetSafeHwnd(), &bm);
  EXPECT_EQ(bm.bmWidth, 120);
  EXPECT_EQ(bm.bmHeight, 80);
  for (int type : {1, 2}) {
    DrawMarker(&view, CPoint(60, 40), type);
    const std::vector<BYTE> shown = SurfaceBits(view.GetSafeHwnd());
    EXPECT_NE(shown, before) << type;
    DrawMarker(&view, CPoint(60, 40), type);
    EXPECT_EQ(SurfaceBits(view.GetSafeHwnd()), before) << type;
  }
  // A marker at the edge is clipped and still goes away.
  DrawMarker(&view, CPoint(118, 1), 2);
  // The triangle spans x 112 to 124 and y -6 to 4, past the right and top edges of the 120 x 80
  // surface.
  DrawMarker(&view, CPoint(118, 1), 2);
  EXPECT_EQ(SurfaceBits(view.GetSafeHwnd()), before);
}

TEST_F(ClientDC, EachContextStartsFreshOnTheWindowsSurface) {
  {
    CClientDC dc(&view);
    dc.SetROP2(R2_XORPEN);
    dc.MoveTo(5, 5);
    dc.SetPixel(3, 4, RGB(1, 2, 3));
  }
  CClientDC dc(&view);
  // Drawing mode and position belong to the closed context and are back at their defaults; the
  // pixel belongs to the surface and is still there.
  EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(0, 0));
  EXPECT_EQ(dc.GetPixel(3, 4), RGB(1, 2, 3));
  // A bitmap cannot be selected into a window's context.
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(2, 2, 1, 32, nullptr));
  EXPECT_EQ(dc.SelectObject(&bitmap), nullptr);
}

TEST_F(ClientDC, ANewClientSizeGivesANewSurface) {
  { CClientDC dc(&view); }
  view.MoveWindow(10, 10, 50, 30);
  { CClientDC dc(&view); }
  BITMAP bm{};
  SurfaceBits(view.GetSafeHwnd(), &bm);
  EXPECT_EQ(bm.bmWidth, 50);
  EXPECT_EQ(bm.bmHeight, 30);
  // No context was opened on the frame in this test, and it has no surface.
  EXPECT_EQ(qz::GetWindowSurface(frame.GetSafeHwnd()), nullptr);
}

TEST(ClientDCWithoutWindow, ThrowsResourceException) {
  CWnd none;
  bool thrown = false;
  try {
    CClientDC dc(&none);
  } catch (CResourceException* e) {
    thrown = true;
    // The exception is thrown by pointer, so the handler has to release it.
    e->Delete();
  }
  EXPECT_TRUE(thrown);
}

TEST(PaintDC, ValidatesTheWindowAndDrawsOnItsSurface) {
  CWnd window;
  ASSERT_TRUE(window.Create("Test", "", WS_VISIBLE, RECT{0, 0, 8, 6}, nullptr, 0));
  window.Invalidate(FALSE);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(window.m_hWnd, &update, FALSE));
  {
    CPaintDC dc(&window);
    EXPECT_FALSE(GetUpdateRect(window.m_hWnd, &update, FALSE));
    EXPECT_EQ(qz::WindowOfSurfaceDC(dc.m_hDC), window.m_hWnd);
    dc.SetPixel(2, 3, RGB(9, 8, 7));
  }
  HDC surface = qz::CreateWindowSurfaceDC(window.m_hWnd);
  EXPECT_EQ(GetPixel(surface, 2, 3), RGB(9, 8, 7));
  DeleteDC(surface);
}

TEST(GdiWrappers, SelectObjectGivesBackTheOwnerOrATemporary) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
  // The black pen selected at the start has no wrapper of its own, so a temporary one is returned,
  // and FromHandle finds the same one again. Selecting it back returns &pen itself, the owning
  // object.
  CPen* stock = dc.SelectObject(&pen);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->GetSafeHandle(), GetStockObject(BLACK_PEN));
  EXPECT_TRUE(stock->IsKindOf(RUNTIME_CLASS(CPen)));
  EXPECT_EQ(CPen::FromHandle(static_cast<HPEN>(GetStockObject(BLACK_PEN))), stock);
  EXPECT_EQ(dc.SelectObject(stock), &pen);
  LOGPEN lp{};
  EXPECT_EQ(pen.GetLogPen(&lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnColor, RGB(0, 0, 255));
  // Temporary wrappers end here, so stock must not be used below.
  CGdiObject::DeleteTempMap();

  HGDIOBJ handle = nullptr;
  {
    CBrush brush(RGB(1, 1, 1));
    handle = brush.GetSafeHandle();
    EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_BRUSH));
  }
  EXPECT_EQ(GetObjectType(handle), 0u);  // the owner deleted it
  CPen* none = nullptr;
  EXPECT_EQ(dc.SelectObject(none), nullptr);
  EXPECT_THROW(CPen(99, 1, 0), CResourceException*);
}

TEST(GdiWrappers, MemoryContextDrawsIntoASelectedResourceBitmap) {
  // A 2 x 2 24-bit file: bottom row blue, green; top row red, white.
  const BYTE bmp[] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                      40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,
                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                      255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
  // Rows are stored bottom up in blue, green, red order and padded to 4 bytes: 6 bytes become 8,
  // two rows make 16, and 54 header bytes bring the file to 70.
  ASSERT_TRUE(qz::RegisterBitmapResource(4600, bmp, sizeof bmp));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadBitmap(4600));
  BITMAP bm{};
  EXPECT_EQ(bitmap.GetBitmap(&bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(bm.bmWidthBytes, 8);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap* old = dc.SelectObject(&bitmap);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(1, 0), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(0, 1), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 255, 0));
  dc.SelectStockObject(NULL_PEN);
  dc.SelectStockObject(BLACK_BRUSH);
  // The right and bottom edges are excluded, and without a pen the fill shrinks by one more pixel,
  // so 3 is needed to cover columns and rows 0 and 1.
  dc.Rectangle(0, 0, 3, 3);
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 0, 0));
  dc.SelectObject(old);
  BYTE bits[16];
  EXPECT_EQ(bitmap.GetBitmapBits(sizeof bits, bits), 16u);
  // Byte 13 is the green part of pixel (1, 1), which was 255 before the black rectangle.
  EXPECT_EQ(bits[4 * 3 + 1], 0);
  EXPECT_FALSE(bitmap.LoadBitmap(4600));  // holds one already
  CBitmap unknown;
  EXPECT_FALSE(unknown.LoadBitmap(4601));
  qz::UnregisterBitmapResource(4600);
}

}  // namespace
