#include "frame/manager/QzMagnetThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzIterator.h"
#include "platform/afx/DC.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Clock.h"
#include "platform/win/MemoryDC.h"
#include "platform/win/Message.h"
#include "platform/win/Thread.h"

namespace {

// A 256 x 256 view whose projection maps one model unit to one pixel without
// rounding: window x = x - centre x, window y = y - centre y.
constexpr int kSize = 256;
const int kViewport[4] = {0, 0, kSize, kSize};
const double kModelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const double kProjection[16] = {2.0 / kSize, 0, 0, 0, 0, 2.0 / kSize, 0, 0, 0, 0, -0.001, 0, -1, -1, 0, 1};
const CVector kCenter(100, 50, 7);

// The model point that the view shows at screen position (sx, sy), y downwards.
CVector At(double sx, double sy) { return CVector(sx + kCenter.x, (kSize - sy) + kCenter.y, kCenter.z); }

std::atomic<int> g_liveSnapEntities{0};

// An entity whose snap points are given; it counts how often it was asked.
class SnapEntity : public CQzEntityObj {
 public:
  explicit SnapEntity(std::vector<CVector> points) : m_points(std::move(points)) { ++g_liveSnapEntities; }
  ~SnapEntity() override { --g_liveSnapEntities; }
  void GetRange(CCubeRange&) override {}
  void GetIterator(CQzIterator& iterator, int) override {
    ++m_nAsked;
    for (CVector& p : m_points) iterator.m_list.AddTail(&p);
  }

  // The points change the way a kind's setters change them: with the model told.
  void MovePoints(const CVector& v) {
    for (CVector& p : m_points) p += v;
    SnapPointsChanged();
  }
  void SetPoints(std::vector<CVector> points) {
    m_points = std::move(points);
    SnapPointsChanged();
  }
  void Move(const CVector& v) override { MovePoints(v); }

  std::vector<CVector> m_points;
  std::atomic<int> m_nAsked{0};
};

struct Report {
  const CVector* point;
  CVector value;
  bool onViewThread;
};

class ViewWnd : public CWnd {
 public:
  std::vector<Report> reports;
  std::function<void(const CVector*)> onReport;
  DWORD thread = GetCurrentThreadId();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MAGNET_POINT) {
      const auto* p = reinterpret_cast<const CVector*>(lParam);
      reports.push_back(Report{p, *p, wParam == 0 && GetCurrentThreadId() == thread});
      if (onReport) onReport(p);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class MagnetThreadTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(view.Create("View", "", WS_VISIBLE, RECT{0, 0, kSize, kSize}, nullptr, 0));
    SetCenter();
    model->m_ptMagnet.Set(CPoint(-1, -1));
  }
  void TearDown() override {
    model.reset();
    EXPECT_EQ(g_liveSnapEntities.load(), 0);
    EXPECT_EQ(CQzMagnetThread::GetCountThread(), 0);
  }

  void SetCenter() {
    model->m_View[0].m_rangeModel.Apply(kCenter - CVector(100, 50, 7));
    model->m_View[0].m_rangeModel.Apply(kCenter + CVector(100, 50, 7));
  }

  SnapEntity* Add(std::vector<CVector> points, const char* path = "") {
    auto* e = new SnapEntity(std::move(points));
    e->SetItemPathName(path);
    model->AddEtt(e, 0, 0);
    return e;
  }

  std::unique_ptr<CQzMagnetThread> Start(CPoint cursor) {
    return std::make_unique<CQzMagnetThread>(&view, cursor, model.get(), view.m_hWnd, kViewport, kModelView,
                                             kProjection);
  }

  // Waits for the worker, handling what it sends to the view meanwhile.
  static UINT Finish(CQzMagnetThread& worker) {
    while (worker.m_pThread.load() != nullptr) {
      if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_SENDMESSAGE) == WAIT_OBJECT_0) {
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
      }
    }
    return worker.m_nResult;
  }

  UINT Search(CPoint cursor) { return Finish(*Start(cursor)); }

  ViewWnd view;
  std::unique_ptr<CQzEttManage> model = std::make_unique<CQzEttManage>(0, 0);
};

TEST_F(MagnetThreadTest, SquareTakesTenPixelsBeforeTheCursorAndNineAfter) {
  struct Case {
    CPoint cursor;
    double dx, dy;
    bool found;
  };
  const Case cases[] = {
      {{128, 128}, -10, -10, true}, {{128, 128}, 9, 9, true},      {{128, 128}, -10, 9, true},
      {{128, 128}, 9.9, -10, true}, {{128, 128}, 10, 0, false},    {{128, 128}, 0, 10, false},
      {{128, 128}, -11, 0, false},  {{128, 128}, 0, -10.5, false},
      // Screen positions are truncated toward zero: -15.5 is -15, inside.
      {{-5, -5}, -10.5, -10.5, true}, {{-5, -5}, -11, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cursor.x << "," << c.cursor.y << " + " << c.dx << "," << c.dy);
    model->RemoveAllData(0);
    view.reports.clear();
    model->m_ptMagnet.Set(CPoint(-1000, -1000));
    SnapEntity* e = Add({At(c.cursor.x + c.dx, c.cursor.y + c.dy)});
    auto worker = Start(c.cursor);
    EXPECT_EQ(Finish(*worker), c.found ? 0u : 1u);
    ASSERT_EQ(view.reports.size(), c.found ? 1u : 0u);
    if (!c.found) continue;
    EXPECT_EQ(view.reports[0].point, &e->m_points[0]);  // the entity's own point
    EXPECT_TRUE(view.reports[0].onViewThread);
    const CPoint expected(static_cast<int>(c.cursor.x + c.dx), static_cast<int>(c.cursor.y + c.dy));
    EXPECT_EQ(worker->GetFoundScreenPoint(), expected);
    EXPECT_EQ(model->m_ptMagnet.Get(), expected);
  }
}

TEST_F(MagnetThreadTest, FirstPointInTreeOrderWins) {
  const CPoint cursor(60, 60);
  SnapEntity* first = Add({At(200, 200), At(55, 58), At(60, 60)});
  Add({At(61, 61)});
  EXPECT_EQ(Search(cursor), 0u);
  ASSERT_EQ(view.reports.size(), 1u);
  EXPECT_EQ(view.reports[0].point, &first->m_points[1]);

  // Level by level: an item one level down comes after the items above it,
  // whenever its entities were placed.
  model->RemoveAllData(0);
  view.reports.clear();
  Add({At(60, 60)}, "deep/er");
  SnapEntity* shallow = Add({At(62, 62)}, "top");
  EXPECT_EQ(Search(cursor), 0u);
  ASSERT_EQ(view.reports.size(), 1u);
  EXPECT_EQ(view.reports[0].point, &shallow->m_points[0]);
}

TEST_F(MagnetThreadTest, ReportsOnlyWhenTheFoundScreenPositionChanges) {
  SnapEntity* a = Add({At(40, 40)});
  SnapEntity* b = Add({At(100, 100)});
  EXPECT_EQ(Search(CPoint(40, 40)), 0u);
  EXPECT_EQ(Search(CPoint(41, 39)), 0u);  // the cursor moved, the point did not
  EXPECT_EQ(Search(CPoint(100, 100)), 0u);
  EXPECT_EQ(Search(CPoint(40, 40)), 0u);
  ASSERT_EQ(view.reports.size(), 3u);
  EXPECT_EQ(view.reports[0].point, &a->m_points[0]);
  EXPECT_EQ(view.reports[1].point, &b->m_points[0]);
  EXPECT_EQ(view.reports[2].point, &a->m_points[0]);
}

TEST_F(MagnetThreadTest, NothingNearReportsNothing) {
  EXPECT_EQ(Search(CPoint(10, 10)), 1u);  // empty model
  Add({});
  Add({At(100, 100), At(10, 30)});
  EXPECT_EQ(Search(CPoint(10, 10)), 1u);
  EXPECT_TRUE(view.reports.empty());
  EXPECT_EQ(model->m_ptMagnet.Get(), CPoint(-1, -1));
}

TEST_F(MagnetThreadTest, OnlyTheNewestOfTenHeldWorkersSearches) {
  SnapEntity* e = Add({At(30, 30)});
  std::vector<std::unique_ptr<CQzMagnetThread>> workers;
  {
    qz::ThreadStartGate gate;
    for (int i = 0; i < 10; ++i) workers.push_back(Start(CPoint(30, 30)));
    EXPECT_EQ(gate.Held(), 10);
    EXPECT_EQ(CQzMagnetThread::m_pCurrentMagnetThread.load(), workers.back().get());
  }
  std::vector<UINT> results;
  for (auto& w : workers) results.push_back(Finish(*w));
  std::vector<UINT> expected(9, static_cast<UINT>(-1));
  expected.push_back(0);
  EXPECT_EQ(results, expected);
  EXPECT_EQ(e->m_nAsked.load(), 1);  // asked once, for the model's copy
  EXPECT_EQ(view.reports.size(), 1u);
}

TEST_F(MagnetThreadTest, AbortStopsTheSearchBeforeTheFirstPoint) {
  Add({At(30, 30)});
  std::unique_ptr<CQzMagnetThread> worker;
  {
    qz::ThreadStartGate gate;
    worker = Start(CPoint(30, 30));
    worker->Abort(TRUE);
  }
  EXPECT_EQ(Finish(*worker), 1u);
  EXPECT_TRUE(view.reports.empty());
}

// A worker searches the copy of the snap points it took when it was made.
// Once the model has changed, that copy may name freed or moved points:
// the worker then finds nothing and reports nothing (the next cursor move
// makes a worker with a fresh copy).
TEST_F(MagnetThreadTest, AWorkerWhoseModelChangedBeforeItStartedFindsNothing) {
  struct Case {
    const char* name;
    std::function<void(CQzEttManage&, SnapEntity&)> change;
    bool foundByTheNext;  // a worker made after the change
  };
  const Case cases[] = {
      {"emptied", [](CQzEttManage& m, SnapEntity&) { m.RemoveAllData(0); }, false},
      {"deleted", [](CQzEttManage& m, SnapEntity& e) { m.DeleteEtt(&e, 1, 0, 1); }, false},
      {"moved", [](CQzEttManage&, SnapEntity& e) { e.MovePoints(CVector(100, 0, 0)); }, false},
      {"moved in the tree", [](CQzEttManage& m, SnapEntity& e) {
         m.m_TreeRoot.RemoveEntityObj(&e);
         e.SetItemPathName("elsewhere");
         m.m_TreeRoot.AddEntityObj(&e, "");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model->RemoveAllData(0);
    view.reports.clear();
    SnapEntity* e = Add({At(30, 30)});
    std::unique_ptr<CQzMagnetThread> worker;
    {
      qz::ThreadStartGate gate;
      worker = Start(CPoint(30, 30));
      c.change(*model, *e);
    }
    EXPECT_EQ(Finish(*worker), 1u);
    EXPECT_TRUE(view.reports.empty());
    EXPECT_EQ(Search(CPoint(30, 30)), c.foundByTheNext ? 0u : 1u);
  }
}

// The model's entities are asked for their snap points once; afterwards
// only an entity that reports a change is asked again.
TEST_F(MagnetThreadTest, OnlyChangedEntitiesAreAskedAgain) {
  SnapEntity* a = Add({At(30, 30)});
  SnapEntity* b = Add({At(90, 90)});
  SnapEntity* none = Add({});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Search(CPoint(90, 90)), 0u);
  EXPECT_EQ(a->m_nAsked.load(), 1);
  EXPECT_EQ(none->m_nAsked.load(), 1);
  b->MovePoints(CVector(-55, 55, 0));  // now at screen (35, 35), after a's point
  EXPECT_EQ(Search(CPoint(90, 90)), 1u);
  EXPECT_EQ(Search(CPoint(30, 30)), 0u);
  EXPECT_EQ(view.reports.back().point, &a->m_points[0]);
  EXPECT_EQ(a->m_nAsked.load(), 1);
  EXPECT_EQ(b->m_nAsked.load(), 2);
  a->SetPoints({});  // a has no point left: b's, moved near the cursor, is first
  EXPECT_EQ(Search(CPoint(30, 30)), 0u);
  EXPECT_EQ(view.reports.back().point, &b->m_points[0]);
  EXPECT_EQ(none->m_nAsked.load(), 1);
}

TEST_F(MagnetThreadTest, EmptyingTheModelHandlesTheReportOfAWaitingWorker) {
  SnapEntity* e = Add({At(30, 30)});
  bool pointAlive = false;
  view.onReport = [&](const CVector* p) { pointAlive = model->GetCountAllEtt() == 1 && *p == At(30, 30); };
  auto worker = Start(CPoint(30, 30));
  // The worker now waits in SendMessage until this thread handles its report.
  ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_SENDMESSAGE), WAIT_OBJECT_0);
  EXPECT_EQ(e->m_nAsked.load(), 1);
  model->RemoveAllData(1);
  EXPECT_EQ(view.reports.size(), 1u);
  EXPECT_TRUE(pointAlive);
  EXPECT_EQ(model->GetCountAllEtt(), 0);
  EXPECT_EQ(Finish(*worker), 0u);
}

// The view's GDI surface, 4 bytes a pixel (blue, green, red, unused).
std::vector<BYTE> SurfaceBits(HWND window) {
  HBITMAP surface = qz::GetWindowSurface(window);
  BITMAP bm{};
  if (GetObject(surface, sizeof bm, &bm) == 0) return {};
  std::vector<BYTE> bits(static_cast<size_t>(bm.bmWidthBytes * bm.bmHeight));
  GetBitmapBits(surface, static_cast<LONG>(bits.size()), bits.data());
  return bits;
}

TEST_F(MagnetThreadTest, XorMarkerDrawnTwiceLeavesTheViewAsItWas) {
  {
    CClientDC dc(&view);
    for (int y = 20; y < 60; ++y)
      for (int x = 20; x < 60; ++x) dc.SetPixel(x, y, RGB(x * 4, y * 3, 77));
  }
  const std::vector<BYTE> before = SurfaceBits(view.m_hWnd);
  auto worker = Start(CPoint(0, 0));
  Finish(*worker);
  const CPoint p(40, 40);

  worker->DrawMagnetCursor(p, 1);
  const std::vector<BYTE> square = SurfaceBits(view.m_hWnd);
  int changed = 0;
  for (size_t i = 0; i < square.size(); i += 4) {
    if (square[i + 1] == before[i + 1] && square[i + 2] == before[i + 2]) continue;
    ++changed;
    const int x = static_cast<int>(i / 4) % kSize, y = static_cast<int>(i / 4) / kSize;
    EXPECT_TRUE(x >= p.x - 6 && x <= p.x + 5 && y >= p.y - 6 && y <= p.y + 5) << x << "," << y;
    EXPECT_EQ(square[i], before[i]);                // yellow leaves blue alone
    EXPECT_EQ(square[i + 2], 255 - before[i + 2]);  // and inverts red
  }
  EXPECT_GT(changed, 20);
  const size_t centre = (static_cast<size_t>(p.y) * kSize + static_cast<size_t>(p.x)) * 4;
  EXPECT_EQ(square[centre + 2], before[centre + 2]);  // the black inside changes nothing

  worker->DrawMagnetCursor(p, 1);  // already shown: nothing drawn
  EXPECT_EQ(SurfaceBits(view.m_hWnd), square);
  worker->DrawMagnetCursor(p, 2);  // the square goes, the triangle comes
  const std::vector<BYTE> triangle = SurfaceBits(view.m_hWnd);
  EXPECT_NE(triangle, square);
  EXPECT_NE(triangle, before);
  worker->DrawMagnetCursor(p, 0);
  EXPECT_EQ(SurfaceBits(view.m_hWnd), before);

  CPen pen(PS_SOLID, 2, RGB(255, 255, 0));
  CClientDC dc(&view);
  dc.SelectObject(&pen);
  dc.SetROP2(R2_XORPEN);
  worker->DrawMagnetCursorSub(&dc, p, 2);
  worker->DrawMagnetCursorSub(&dc, p, 2);
  worker->DrawMagnetCursorSub(&dc, p, 3);
  EXPECT_EQ(SurfaceBits(view.m_hWnd), before);
}

}  // namespace
