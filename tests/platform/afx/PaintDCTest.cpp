// CPaintDC validates its window and draws on the window's surface;
// AfxRegisterClass registers a class once.
#include "platform/afx/PaintDC.h"

#include <gtest/gtest.h>

#include "platform/afx/Exception.h"
#include "platform/afx/ResourceException.h"
#include "platform/afx/WndClass.h"
#include "platform/afx/Wnd.h"

namespace {

TEST(PaintDCTest, ValidatesTheWindowAndDrawsOnItsSurface) {
  CWnd window;
  ASSERT_TRUE(window.Create("Test", "", WS_VISIBLE, RECT{0, 0, 8, 6}, nullptr, 0));
  // Gives the window something to repaint; without it the first GetUpdateRect would report FALSE.
  window.Invalidate(FALSE);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(window.m_hWnd, &update, FALSE));
  {
    // Constructing the DC validates the window. The block ends its life before the pixel is read
    // through a second DC, so the pixel must have reached the surface of the window.
    CPaintDC dc(&window);
    EXPECT_FALSE(GetUpdateRect(window.m_hWnd, &update, FALSE));
    EXPECT_EQ(qz::WindowOfSurfaceDC(dc.m_hDC), window.m_hWnd);
    dc.SetPixel(2, 3, RGB(9, 8, 7));
  }
  HDC surface = qz::CreateWindowSurfaceDC(window.m_hWnd);
  EXPECT_EQ(GetPixel(surface, 2, 3), RGB(9, 8, 7));
  DeleteDC(surface);
  CWnd none;
  bool thrown = false;
  try {
    // A CWnd without a window behind it makes the constructor throw.
    CPaintDC dc(&none);
  } catch (CResourceException* e) {
    e->Delete();
    thrown = true;
  }
  EXPECT_TRUE(thrown);
}

TEST(PaintDCTest, AfxRegisterClassRegistersOnceAndRefusesNoName) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &DefWindowProcA;
  wc.lpszClassName = "QzOnceClass";
  EXPECT_TRUE(AfxRegisterClass(&wc));
  // Registering the same name again must succeed too, where RegisterClass alone would fail.
  EXPECT_TRUE(AfxRegisterClass(&wc));
  wc.lpszClassName = "";
  EXPECT_FALSE(AfxRegisterClass(&wc));
  EXPECT_FALSE(AfxRegisterClass(nullptr));
}

}  // namespace
