// The view's raster output on real OSMesa frames: the back buffer as a DIB,
// the picture stretched into a bitmap, screen captures of the view and of a
// main window, printing on a page, the DIB functions, the error box and the
// CAD colour table. A DIB written as a BMP file is read by ImageMagick.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/afx/Bitmap.h"
#include "platform/afx/DC.h"
#include "platform/afx/WinApp.h"
#include "platform/win/DeviceCaps.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/MessageBox.h"
#include "render/view/QzDib.h"
#include "tests/render/support/FrameHost.h"
#include "tests/support/ImageFiles.h"

namespace {

using qztest::FramePixel;
using qztest::HostWindow;

// A view of a plain model showing four coloured quadrants (1 model unit a pixel).
struct Quadrants {
  // Member order matters: the window is built before the view that draws in it, and the view,
  // declared last, is destroyed first while its window still exists.
  Quadrants(int width, int height) : window(width, height), w(width), h(height) {
    model = qztest::NewPlainModel();
    view = qztest::OpenExposed(model, window);
    qztest::PixelCamera(*view, width, height, 1.0);
    const CVector colours[4] = {CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1), CVector(1, 1, 0)};
    for (int i = 0; i < 4; ++i) {
      auto* e = new qztest::PatchEntity(model, ENT_FACE, "Q");
      // i % 2 picks the column and i / 2 the row, counted from the bottom: 0 is red at lower left,
      // 1 green at lower right, 2 blue at upper left, 3 yellow at upper right. A width of 101 puts
      // the split at 50.5.
      const double x0 = (i % 2) * width / 2.0;
      const double y0 = (i / 2) * height / 2.0;
      e->Face(x0, y0, x0 + width / 2.0, y0 + height / 2.0, 0);
      e->m_vDrawColor = colours[i];
      model->AddEtt(e, 0, 0);
    }
    // A diagonal of grey steps, so that no two rows are alike.
    for (int i = 0; i < 8; ++i) {
      auto* e = new qztest::PatchEntity(model, ENT_FACE, "D");
      // Each patch is 3 by 2 units and lies at z = 0.5, off the plane of the quadrants, so the two
      // never share a depth. The grey runs from 0 to 7/8.
      e->Face(i * width / 8.0, i * height / 8.0, i * width / 8.0 + 3, i * height / 8.0 + 2, 0.5);
      e->m_vDrawColor = CVector(i / 8.0, i / 8.0, i / 8.0);
      model->AddEtt(e, 0, 0);
    }
    // The lists are built after the last AddEtt and before the frame is drawn, so that they cover
    // all twelve entities.
    view->CreateAllDataCallList(0, -1, 0);
    view->Render();
  }
  COLORREF Pixel(int x, int y) const { return FramePixel(window.m_hWnd, x, y); }  // from the bottom left

  HostWindow window;
  int w, h;
  CQzEttManage* model;  // the view deletes it
  std::unique_ptr<qztest::ExposedView> view;
};

// The locked block of a DIB handle with its size.
struct Locked {
  // The lock lasts as long as this object, but the handle stays with the caller, who still has to
  // free it. Header() and Pixel() use p unchecked, so tests assert that the handle is not null
  // first.
  explicit Locked(HGLOBAL h) : handle(h), size(GlobalSize(h)), p(static_cast<const BYTE*>(GlobalLock(h))) {}
  ~Locked() {
    if (p != nullptr) GlobalUnlock(handle);
  }
  const BITMAPINFOHEADER& Header() const { return *reinterpret_cast<const BITMAPINFOHEADER*>(p); }
  // Pixel (x, y) of a 24-bit DIB, rows from the bottom, as a COLORREF.
  COLORREF Pixel(int x, int y) const {
    // Only the header is skipped, which is right for 24 bits, where no colour table follows. With
    // width 101 a row takes 304 bytes, so pixel (40, 5) starts at 40 + 5 * 304 + 120 = 1680.
    const BYTE* q = p + Header().biSize + static_cast<size_t>(y) * qz::DibRowBytes(Header().biWidth, 24) + x * 3;
    return RGB(q[2], q[1], q[0]);
  }
  HGLOBAL handle;
  size_t size;
  const BYTE* p;
};

// A 24-bit DIB in global memory with pixel (x, y from the bottom) = colour(x, y).
template <class F>
HGLOBAL MakeDib(int width, int height, F colour) {
  const DWORD row = qz::DibRowBytes(width, 24);
  // GHND gives a zeroed block, so the padding bytes at the row ends stay 0 without being written.
  // The caller owns the returned handle.
  HGLOBAL h = GlobalAlloc(GHND, 40 + static_cast<size_t>(row) * height);
  auto* p = static_cast<BYTE*>(GlobalLock(h));
  BITMAPINFOHEADER header;
  qz::InitBitmapInfoHeader(&header, width, height, 24);
  std::memcpy(p, &header, sizeof header);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF c = colour(x, y);
      BYTE* q = p + 40 + static_cast<size_t>(y) * row + x * 3;
      // DIB pixels are stored blue, green, red, the reverse of the byte order in a COLORREF.
      q[0] = GetBValue(c);
      q[1] = GetGValue(c);
      q[2] = GetRValue(c);
    }
  }
  GlobalUnlock(h);
  return h;
}

// The DIB as a BMP file: the file header, then the block.
void WriteBmp(const std::string& path, HGLOBAL dib) {
  Locked l(dib);
  BITMAPFILEHEADER file{};
  file.bfType = QZ_BITMAP_FILE_TYPE;
  file.bfSize = static_cast<DWORD>(sizeof file + l.size);
  // The offset to the pixels counts file header, info header and colour table. A 24-bit DIB has no
  // table, which gives 14 + 40 + 0 = 54.
  file.bfOffBits = static_cast<DWORD>(sizeof file + l.Header().biSize + qz::DibPaletteSize(l.p, l.size));
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(l.p), static_cast<std::streamsize>(l.size));
}

TEST(ViewRaster, ReadDIBitmapHoldsTheFrameBlueFirstBottomRowFirstInPaddedRows) {
  // The odd width forces padding: 101 pixels take 303 bytes, rounded up to 304. A reader that
  // ignored the padding would slip by one byte more on every row.
  Quadrants q(101, 40);
  HGLOBAL dib = q.view->ReadDIBitmap(24);
  ASSERT_NE(dib, nullptr);
  {
    Locked l(dib);
    EXPECT_EQ(l.Header().biSize, 40u);
    EXPECT_EQ(l.Header().biWidth, 101);
    EXPECT_EQ(l.Header().biHeight, 40);
    EXPECT_EQ(l.Header().biBitCount, 24);
    EXPECT_EQ(l.Header().biSizeImage, 304u * 40);
    EXPECT_EQ(l.size, 40u + 304u * 40);
    // Mismatches are counted and checked once, so a wrong frame gives one failure instead of up to
    // 4040.
    int differing = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 101; ++x) differing += l.Pixel(x, y) != q.Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(l.Pixel(40, 5), RGB(255, 0, 0));
    EXPECT_EQ(l.Pixel(100, 39), RGB(255, 255, 0));
  }
  // The frame as ImageMagick reads it: our BMP against one made from the published frame.
  qztest::TempDir dir;
  WriteBmp(dir / "view.bmp", dib);
  HGLOBAL frame = MakeDib(101, 40, [&](int x, int y) { return q.Pixel(x, y); });
  WriteBmp(dir / "frame.bmp", frame);
  std::string output;
  // The / binds tighter than the +, so each path is joined before it is put between quotes. The AE
  // metric is the number of differing pixels, and null: discards the difference picture.
  EXPECT_EQ(qztest::Run("compare -metric AE '" + dir / "view.bmp" + "' '" + dir / "frame.bmp" + "' null:", &output), 0);
  EXPECT_EQ(output, "0");
  GlobalFree(frame);
  GlobalFree(dib);
  // Only 24 bits is supported; each other depth returns null, so there is no handle to free here.
  for (unsigned bits : {1u, 4u, 8u, 16u, 32u}) EXPECT_EQ(q.view->ReadDIBitmap(bits), nullptr) << bits;
}

TEST(ViewRaster, SaveAsBitmapOnSizeStretchesThePicture) {
  Quadrants q(400, 300);
  CBitmap bitmap;
  // Both sides are halved, 400 x 300 to 200 x 150, so each bitmap pixel stands for a 2 x 2 block
  // of the frame.
  q.view->SaveAsBitmapOnSize(&bitmap, 200, 150);
  BITMAP info{};
  ASSERT_EQ(bitmap.GetBitmap(&info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 200);
  EXPECT_EQ(info.bmHeight, 150);
  // The buffer follows bmWidthBytes, the real row stride, and the sampling below uses the same
  // stride.
  std::vector<BYTE> bits(static_cast<size_t>(info.bmWidthBytes) * info.bmHeight);
  ASSERT_EQ(bitmap.GetBitmapBits(static_cast<DWORD>(bits.size()), bits.data()), bits.size());
  // Bitmap pixel (x, y), top row first, shows frame pixel (2x + 1, 2y + 1) counted from the top.
  int differing = 0;
  // Steps of 7 give 22 rows of 29 samples, and being odd they hit even and odd positions alike.
  for (int y = 0; y < 150; y += 7) {
    for (int x = 0; x < 200; x += 7) {
      const BYTE* p = bits.data() + static_cast<size_t>(y) * info.bmWidthBytes + x * 4;
      // The bitmap counts rows from the top and FramePixel from the bottom, hence the flip: bitmap
      // row 0 is frame row 300 - 1 - 1 = 298, and row 149 is frame row 0.
      differing += RGB(p[2], p[1], p[0]) != q.Pixel(2 * x + 1, 300 - 1 - (2 * y + 1)) ? 1 : 0;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST(ViewRaster, GetDIBOfTheClientAreaEqualsThePublishedFrame) {
  Quadrants q(64, 48);
  // Away from the screen origin, client and screen coordinates differ, so a capture that mixed
  // them up would show other pixels.
  q.window.MoveWindow(30, 20, 64, 48);
  q.view->Render();
  q.window.ShowWindow(SW_SHOW);
  q.view->GetDIB(SAVE_BMP_VIEW_CLIENT);
  // The test has to stop here on null, because Locked would read the header through a null
  // pointer.
  ASSERT_NE(q.view->m_hDIB, nullptr);
  {
    Locked l(q.view->m_hDIB);
    EXPECT_EQ(l.Header().biWidth, 64);
    EXPECT_EQ(l.Header().biHeight, 48);
    int differing = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) differing += l.Pixel(x, y) != q.Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
  }
  // Any other flag keeps none; FreeDIB forgets it and may be called again.
  q.view->GetDIB(static_cast<CSaveBMPFlag>(3));
  EXPECT_EQ(q.view->m_hDIB, nullptr);
  q.view->FreeDIB();
  q.window.ShowWindow(SW_HIDE);
}

TEST(ViewRaster, GetDIBOfAMainWindowPartlyOffTheLeftStartsAtTheScreenEdge) {
  Quadrants q(16, 16);
  q.view->GetDIB(SAVE_BMP_MAIN_WINDOW);  // no main window: none kept
  EXPECT_EQ(q.view->m_hDIB, nullptr);
  // The application object is created only after the first capture, which therefore ran without
  // one.
  CWinApp app;
  HostWindow main(100, 50);
  // With its left edge at -30, 30 of the 100 columns lie off the screen and 70 can be captured.
  main.MoveWindow(-30, 10, 100, 50);
  main.ShowWindow(SW_SHOW);
  {
    CClientDC dc(&main);
    // The colour encodes the place: red is the column and green twice the row. The largest values
    // are 99 and 98, so nothing wraps in a byte.
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 100; ++x) dc.SetPixel(x, y, RGB(x, 2 * y, 7));
  }
  app.m_pMainWnd = &main;
  q.view->GetDIB(SAVE_BMP_MAIN_WINDOW);
  // The pointer is cleared as soon as the capture is done, since main is a local that is destroyed
  // before app.
  app.m_pMainWnd = nullptr;
  main.ShowWindow(SW_HIDE);
  ASSERT_NE(q.view->m_hDIB, nullptr);
  Locked l(q.view->m_hDIB);
  EXPECT_EQ(l.Header().biWidth, 70);
  EXPECT_EQ(l.Header().biHeight, 50);
  // DIB row 49 is the top row, window row 0, so green is 0.
  EXPECT_EQ(l.Pixel(0, 49), RGB(30, 0, 7));    // top left: window column 30
  // DIB column 69 is window column 69 + 30 = 99, and DIB row 0 is window row 49, which gives green
  // 2 * 49 = 98.
  EXPECT_EQ(l.Pixel(69, 0), RGB(99, 98, 7));  // bottom right
}

TEST(ViewRaster, PrintDIBPaintsTheKeptDibAcrossThePageWidth) {
  Quadrants q(8, 8);
  CDC page;
  // The CDC takes over the attached handle and deletes it when it goes out of scope.
  page.Attach(qz::CreatePageDC(4800, 3700, 600, 600));
  q.view->PrintDIB(&page);  // no DIB: nothing
  EXPECT_EQ(page.GetPixel(0, 0), RGB(255, 255, 255));
  // The view takes over this handle, and FreeDIB releases it below. Red marks the left half and
  // green the lower half, so each quarter has its own colour.
  q.view->m_hDIB = MakeDib(400, 300, [](int x, int y) { return RGB(x < 200 ? 255 : 0, y < 150 ? 255 : 0, 9); });
  q.view->PrintDIB(&page);
  struct Sample {
    int x, y;
    COLORREF expected;
  };
  // A width of 400 spread over 4800 is a factor of 12, so the height becomes 300 * 12 = 3600 and
  // row 3600 is the first left white. Pixels (2399, 1799) and (2400, 1800) touch the centre from
  // both sides: source column 199 against 200, source row 149 against 150 from the top.
  const std::vector<Sample> samples{{0, 3599, RGB(255, 255, 9)}, {4799, 3599, RGB(0, 255, 9)},
                                    {0, 0, RGB(255, 0, 9)},      {4799, 0, RGB(0, 0, 9)},
                                    {2399, 1799, RGB(255, 0, 9)}, {2400, 1800, RGB(0, 255, 9)},
                                    {100, 3600, RGB(255, 255, 255)}};
  for (const Sample& s : samples) EXPECT_EQ(page.GetPixel(s.x, s.y), s.expected) << s.x << "," << s.y;
  q.view->FreeDIB();
  EXPECT_EQ(q.view->m_hDIB, nullptr);
  q.view->FreeDIB();
  // A DIB of width 0 prints nothing.
  CDC blank;
  blank.Attach(qz::CreatePageDC(100, 100, 600, 600));
  // The pixels are black, so any painting would show on the white page.
  q.view->m_hDIB = MakeDib(4, 4, [](int, int) { return RGB(0, 0, 0); });
  {
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(q.view->m_hDIB));
    // Only the width is changed and the rest of the DIB stays valid, so nothing but the width can
    // stop the printing.
    header->biWidth = 0;
    GlobalUnlock(q.view->m_hDIB);
  }
  q.view->PrintDIB(&blank);
  EXPECT_EQ(blank.GetPixel(0, 0), RGB(255, 255, 255));
  q.view->PrintDIB(nullptr);
}

TEST(ViewRaster, DibFieldsOfBothHeadersAndBlocksThatDoNotFit) {
  // The old 12-byte header has 3-byte palette entries. The last 4 bytes are the one pixel row: 2
  // pixels at 8 bits, padded to 4.
  std::vector<BYTE> core(12 + 256 * 3 + 4, 0);
  const WORD coreFields[4] = {2, 1, 1, 8};  // width, height, planes, bits
  const DWORD coreSize = 12;
  std::memcpy(core.data(), &coreSize, 4);
  std::memcpy(core.data() + 4, coreFields, sizeof coreFields);
  EXPECT_EQ(qz::DibWidth(core.data(), core.size()), 2);
  EXPECT_EQ(qz::DibHeight(core.data(), core.size()), 1);
  EXPECT_EQ(qz::DibNumColors(core.data(), core.size()), 256);
  EXPECT_EQ(qz::DibPaletteSize(core.data(), core.size()), 768u);
  EXPECT_EQ(qz::FindDibBits(core.data(), core.size()), core.data() + 12 + 768);
  // One byte less and the pixel row no longer fits, so no pointer is given.
  EXPECT_EQ(qz::FindDibBits(core.data(), core.size() - 1), nullptr);

  BITMAPINFOHEADER info;
  // The 5 bits are rounded up to 8, the next depth a DIB can have. A row of 3 bytes is padded to
  // 4, and two rows make the 8 bytes of biSizeImage.
  qz::InitBitmapInfoHeader(&info, 3, 2, 5);
  EXPECT_EQ(info.biBitCount, 8);
  EXPECT_EQ(info.biSizeImage, 8u);
  // A biClrUsed other than 0 replaces the full 256 entries; with the 4-byte entries of this header
  // the palette takes 5 * 4 = 20 bytes.
  info.biClrUsed = 5;
  std::vector<BYTE> block(40 + 20 + 8, 0);
  std::memcpy(block.data(), &info, sizeof info);
  EXPECT_EQ(qz::DibNumColors(block.data(), block.size()), 5);
  EXPECT_EQ(qz::DibPaletteSize(block.data(), block.size()), 20u);
  EXPECT_NE(qz::FindDibBits(block.data(), block.size()), nullptr);
  EXPECT_EQ(qz::FindDibBits(block.data(), block.size() - 1), nullptr);
  for (int bits : {0, 1, 4, 24, 32}) {
    // The header is filled anew each time, so the 5 colours set above must not carry over. Depth 0
    // counts as 1 bit and gives 2 colours; 24 and 32 bits have no palette.
    qz::InitBitmapInfoHeader(&info, 3, 2, bits);
    EXPECT_EQ(qz::DibNumColors(&info, sizeof info), bits <= 1 ? 2 : bits == 4 ? 16 : 0) << bits;
  }
  EXPECT_EQ(qz::DibWidth(block.data(), 30), 0);  // header cut short
  EXPECT_EQ(qz::DibNumColors(nullptr, 0), 0);
  // Left and right are both 5, so the rectangle is empty and there is nothing to copy.
  EXPECT_EQ(qz::CopyScreenToDib(RECT{5, 5, 5, 9}), nullptr);
  EXPECT_EQ(qz::CopyWindowToDib(nullptr, 2), nullptr);
  EXPECT_EQ(qz::GetScreenPalette(), nullptr);  // true colour: no palette

  // A damaged DIB paints nothing.
  HGLOBAL bad = GlobalAlloc(GHND, 40);
  // After the loop info describes 3 x 2 pixels at 32 bits, which need 24 bytes, but the block ends
  // right after the 40-byte header.
  std::memcpy(GlobalLock(bad), &info, sizeof info);
  GlobalUnlock(bad);
  HDC page = qz::CreatePageDC(10, 10, 96, 96);
  EXPECT_EQ(qz::PaintDib(page, RECT{0, 0, 3, 2}, bad, RECT{0, 0, 3, 2}, nullptr), 0);
  EXPECT_EQ(GetPixel(page, 0, 0), RGB(255, 255, 255));
  DeleteDC(page);
  GlobalFree(bad);
}

TEST(ViewRaster, DibErrorBoxesShowTheirTextsToTheFocusWindow) {
  qz::MessageBoxScript boxes;
  // 0 and 27 are the ends of the range of known texts; 28 and -1 lie just outside it and get the
  // common fallback.
  for (int index : {0, 12, 27, 28, -1}) qz::DibError(index);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Not a DIB file!", "SetDIBitsToDevice() failed!",
                                                      "Error writing DIB file!", "Undefined Error!",
                                                      "Undefined Error!"}));
  EXPECT_EQ(boxes.Shown()[0].type, static_cast<UINT>(MB_ICONERROR | MB_OK));
  // The focus is read only now, so nothing between the DibError calls and this line may move it.
  EXPECT_EQ(boxes.Shown()[0].owner, GetFocus());
}

TEST(ViewRaster, CadColours) {
  // The literals are COLORREFs, with blue in the high byte: 0xE10000 is RGB(0, 0, 225) and
  // 0x007AF0 is RGB(240, 122, 0). Numbers outside 1 to 255 give white.
  const std::vector<std::pair<long, COLORREF>> cases{
      {1, 0xE10000},  {14, 0xB0B0B0}, {15, 0xF0F000}, {16, 0xF0F0F0}, {22, 0x007AF0}, {23, 0xF0F000},
      {31, 0xE1E100}, {33, 0xE10000}, {64, 0xC3C6C3}, {72, 0xC3C6C3}, {253, 0x1E001E}, {254, 0xC0C0C0},
      {255, 0x000000}, {0, 0xFFFFFF}, {256, 0xFFFFFF}, {-3, 0xFFFFFF}};
  for (const auto& c : cases) EXPECT_EQ(CQzRenderWnd::GetRGBFromCADColor(c.first), c.second) << c.first;
  EXPECT_EQ(CQzRenderWnd::GetRGBFromCADColor(33), CQzRenderWnd::GetRGBFromCADColor(1));
}

}  // namespace
