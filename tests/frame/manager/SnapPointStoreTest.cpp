// The snapping worker's copy of the snap points against the walk of the
// model tree that it stands for: after edits of every kind built, both must
// find the same point, at the same screen position, with the same report.
#include "frame/manager/SnapPointStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/entity/CubeRange.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzIterator.h"
#include "frame/manager/QzMagnetThread.h"
#include "frame/member/QzEttElement.h"
#include "frame/plate/QzEttFace.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Message.h"
#include "platform/win/Thread.h"

namespace {

// One model unit is one pixel: screen (sx, sy) shows model (sx + cx, 256 - sy + cy).
constexpr int kSize = 256;
const int kViewport[4] = {0, 0, kSize, kSize};
const double kModelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const double kProjection[16] = {2.0 / kSize, 0, 0, 0, 0, 2.0 / kSize, 0, 0, 0, 0, -0.001, 0, -1, -1, 0, 1};
const CVector kCenter(40, 20, 3);

CVector At(double sx, double sy, double z = 0) { return CVector(sx + kCenter.x, kSize - sy + kCenter.y, z + kCenter.z); }
CPoint ScreenOf(const CVector& p) {
  return CPoint(static_cast<int>(p.x - kCenter.x), static_cast<int>(kSize - (p.y - kCenter.y)));
}

// A kind of the tests' own whose points are set at will, telling the model
// as every kind's setters do.
class PointsEntity : public CQzEntityObj {
 public:
  explicit PointsEntity(std::vector<CVector> points) : m_points(std::move(points)) {}
  void GetRange(CCubeRange&) override {}
  void GetIterator(CQzIterator& iterator, int) override {
    for (CVector& p : m_points) iterator.m_list.AddTail(&p);
  }
  void Move(const CVector& v) override {
    for (CVector& p : m_points) p += v;
    SnapPointsChanged();
  }
  void SetPoints(std::vector<CVector> points) {
    m_points = std::move(points);
    SnapPointsChanged();
  }
  std::vector<CVector> m_points;
};

class ViewWnd : public CWnd {
 public:
  std::vector<const CVector*> reports;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MAGNET_POINT) {
      reports.push_back(reinterpret_cast<const CVector*>(lParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A worker that, once its own search is over, also walks the tree the way
// the copy stands for.
class Probe : public CQzMagnetThread {
 public:
  using CQzMagnetThread::CQzMagnetThread;
  std::pair<const CVector*, CPoint> Walk() {
    m_rcSearch.SetRect(m_ptCursor.x - SEARCH_HALF, m_ptCursor.y - SEARCH_HALF, m_ptCursor.x + SEARCH_HALF,
                       m_ptCursor.y + SEARCH_HALF);
    m_rcSearch.NormalizeRect();
    m_ptFound = CPoint(0, 0);
    m_pFound = nullptr;
    m_pManage->m_TreeRoot.LoopDrawObject(reinterpret_cast<DWORD_PTR>(this), &CQzMagnetThread::SeachPointProc);
    return {m_pFound, m_ptFound};
  }
};

class SnapPointStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(view.Create("View", "", WS_VISIBLE, RECT{0, 0, kSize, kSize}, nullptr, 0));
    model->m_View[0].m_rangeModel.Apply(kCenter - CVector(10, 10, 1));
    model->m_View[0].m_rangeModel.Apply(kCenter + CVector(10, 10, 1));
    model->m_ptMagnet.Set(CPoint(-1000, -1000));
  }

  static void Finish(CQzMagnetThread& worker) {
    while (worker.m_pThread.load() != nullptr) {
      if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_SENDMESSAGE) == WAIT_OBJECT_0) {
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
      }
    }
  }

  // One search by the copy and one by the walk at the cursor: the same
  // point, screen position, result and report. Answers the point.
  const CVector* Check(CPoint cursor) {
    SCOPED_TRACE(testing::Message() << "cursor " << cursor.x << "," << cursor.y);
    const CPoint before = model->m_ptMagnet.Get();
    const size_t reports = view.reports.size();
    // The thread waits at the gate until the probe is whole (its constructor
    // runs after the worker's, which starts the thread).
    std::unique_ptr<Probe> probe;
    {
      qz::ThreadStartGate gate;
      probe = std::make_unique<Probe>(&view, cursor, model.get(), view.m_hWnd, kViewport, kModelView, kProjection);
    }
    Probe& worker = *probe;
    Finish(worker);
    const UINT result = worker.m_nResult;
    const CVector* found = worker.GetFoundPoint();
    const CPoint screen = worker.GetFoundScreenPoint();
    const auto [walkFound, walkScreen] = worker.Walk();
    EXPECT_EQ(found, walkFound);
    EXPECT_EQ(screen, walkScreen);
    EXPECT_EQ(result, walkFound != nullptr ? 0u : 1u);
    const bool sent = walkFound != nullptr && walkScreen != before;
    EXPECT_EQ(view.reports.size(), reports + (sent ? 1 : 0));
    if (sent && view.reports.size() == reports + 1) {
      EXPECT_EQ(view.reports.back(), walkFound);
    }
    EXPECT_TRUE(qz::SnapPointStore::MatchesWalk(*model->GetSnapPoints(), model->m_TreeRoot));
    return found;
  }

  ViewWnd view;
  std::unique_ptr<CQzEttManage> model = std::make_unique<CQzEttManage>(0, 0);
};

// Random models of every kind that hands out snap points, random edits
// between searches, cursors near and away from the points.
TEST_F(SnapPointStoreTest, SearchesTheCopyWithTheResultsOfTheWalk) {
  std::mt19937 rng(20261227);
  auto uniform = [&rng](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  auto anywhere = [&] { return At(uniform(-20, 276), uniform(-20, 276), uniform(-5, 5)); };
  const char* const paths[] = {"", "a", "a/b", "c", "a/b/d"};

  std::vector<CQzEntityObj*> entities;  // in the model, joints apart
  std::vector<CQzEttJoint*> joints;
  LONG nextIndex = 1;
  auto place = [&](CQzEntityObj* e) {
    e->SetItemPathName(paths[pick(std::size(paths))]);
    model->AddEtt(e, 0, 0);
    entities.push_back(e);
  };
  auto outline = [&](int n) {
    CVectorArray points;
    const CVector c = anywhere();
    for (int k = 0; k < n; ++k) points.Add(c + CVector(uniform(-15, 15), uniform(-15, 15), 0));
    return points;
  };
  auto addOne = [&] {
    switch (pick(5)) {
      case 0: {
        std::vector<CVector> points(pick(4));
        for (CVector& p : points) p = anywhere();
        place(new PointsEntity(points));
        break;
      }
      case 1:
        place(new CQzEttElement(nextIndex++, anywhere(), anywhere()));
        break;
      case 2: {
        auto* a = new CQzEttJoint(nextIndex++, anywhere());
        auto* b = new CQzEttJoint(nextIndex++, anywhere());
        model->AddEtt(a, 0, 0);
        model->AddEtt(b, 0, 0);
        joints.push_back(a);
        joints.push_back(b);
        place(new CQzEttElement(nextIndex++, a, b));
        break;
      }
      case 3: {
        auto* plate = new CQzEttPlate;
        plate->SetArray(outline(3 + static_cast<int>(pick(3))), CVector(0, 0, -2));
        place(plate);
        break;
      }
      default: {
        auto* face = new CQzEttFace;
        face->SetTriangle(anywhere(), anywhere(), anywhere());
        place(face);
        break;
      }
    }
  };
  auto reshape = [&](CQzEntityObj* e) {
    if (auto* points = dynamic_cast<PointsEntity*>(e)) {
      std::vector<CVector> fresh(pick(5));
      for (CVector& p : fresh) p = anywhere();
      points->SetPoints(fresh);
    } else if (auto* member = dynamic_cast<CQzEttElement*>(e)) {
      member->SetPosStt(anywhere());
    } else if (auto* plate = dynamic_cast<CQzEttPlate*>(e)) {
      plate->SetArray(outline(3 + static_cast<int>(pick(4))), uniform(1, 5), 0);
    } else if (auto* face = dynamic_cast<CQzEttFace*>(e)) {
      face->SetRectangle(anywhere(), anywhere(), anywhere(), anywhere());
    }
  };

  for (int i = 0; i < 12; ++i) addOne();
  for (int step = 0; step < 250; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    const size_t edit = entities.empty() ? 0 : pick(10);
    CQzEntityObj* e = entities.empty() ? nullptr : entities[pick(entities.size())];
    switch (edit) {
      case 0:
        addOne();
        break;
      case 1:  // deleted and freed
        model->DeleteEtt(e, 1, 0, 1);
        entities.erase(std::find(entities.begin(), entities.end(), e));
        break;
      case 2:  // deleted into the undo history, where it lives on
        model->DeleteEtt(e, 1, 1, 0);
        entities.erase(std::find(entities.begin(), entities.end(), e));
        break;
      case 3:
        e->Move(CVector(uniform(-30, 30), uniform(-30, 30), uniform(-2, 2)));
        break;
      case 4:
        e->Rotate(At(128, 128), CVector(0, 0, 1), CDPoint(std::cos(0.3), std::sin(0.3)));
        break;
      case 5:  // to another item of the tree
        model->m_TreeRoot.RemoveEntityObj(e);
        e->SetItemPathName(paths[pick(std::size(paths))]);
        model->m_TreeRoot.AddEntityObj(e, "");
        break;
      case 6:
        if (!joints.empty()) joints[pick(joints.size())]->SetPoint(anywhere());
        break;
      case 7:
        reshape(e);
        break;
      case 8:
        model->Move(CVector(uniform(-5, 5), uniform(-5, 5), 0));
        break;
      default:
        if (pick(8) == 0) {
          model->RemoveAllData(0);
          entities.clear();
          joints.clear();
        } else {
          addOne();
        }
        break;
    }
    // Cursors on or near the points (of either search) and anywhere.
    const std::shared_ptr<const qz::SnapPoints> copy = model->GetSnapPoints();
    for (int k = 0; k < 4; ++k) {
      CPoint cursor(static_cast<int>(uniform(-10, 266)), static_cast<int>(uniform(-10, 266)));
      if (k < 3 && !copy->points.empty()) {
        const CPoint at = ScreenOf(*copy->points[pick(copy->points.size())]);
        cursor = CPoint(at.x + static_cast<int>(uniform(-12, 12)), at.y + static_cast<int>(uniform(-12, 12)));
      }
      Check(cursor);
    }
    if (HasFailure()) break;
  }
}

TEST_F(SnapPointStoreTest, EdgeCasesMatchTheWalk) {
  struct Case {
    const char* name;
    // Builds and edits the model; answers the point the search must find (or null).
    std::function<const CVector*(CQzEttManage&)> run;
  };
  const CPoint cursor(100, 100);
  const Case cases[] = {
      {"empty model", [](CQzEttManage&) -> const CVector* { return nullptr; }},
      {"model being emptied",
       [](CQzEttManage& m) -> const CVector* {
         m.AddEtt(new PointsEntity({At(100, 100)}), 0, 0);
         m.RemoveAllData(0);
         return nullptr;
       }},
      {"moved out of the square",
       [](CQzEttManage& m) -> const CVector* {
         auto* e = new PointsEntity({At(95, 95)});
         m.AddEtt(e, 0, 0);
         e->Move(CVector(15, 0, 0));  // screen x 110: the right edge is outside
         return nullptr;
       }},
      {"moved into the square",
       [](CQzEttManage& m) -> const CVector* {
         auto* e = new PointsEntity({At(80, 90)});
         m.AddEtt(e, 0, 0);
         e->Move(CVector(10, 0, 0));  // screen x 90: the left edge is inside
         return &e->m_points[0];
       }},
      {"last point of one entity before the first of the next",
       [](CQzEttManage& m) -> const CVector* {
         auto* a = new PointsEntity({At(10, 10), At(109, 109)});
         auto* b = new PointsEntity({At(100, 100), At(20, 20)});
         m.AddEtt(a, 0, 0);
         m.AddEtt(b, 0, 0);
         return &a->m_points[1];
       }},
      {"the next entity's first once the last point has gone",
       [](CQzEttManage& m) -> const CVector* {
         auto* a = new PointsEntity({At(10, 10), At(109, 109)});
         auto* b = new PointsEntity({At(100, 100), At(20, 20)});
         m.AddEtt(a, 0, 0);
         m.AddEtt(b, 0, 0);
         a->SetPoints({At(10, 10)});
         return &b->m_points[0];
       }},
      {"a member following its node",
       [](CQzEttManage& m) -> const CVector* {
         auto* node = new CQzEttJoint(1, At(10, 10));
         auto* other = new CQzEttJoint(2, At(20, 10));
         m.AddEtt(node, 0, 0);
         m.AddEtt(other, 0, 0);
         m.AddEtt(new CQzEttElement(3, node, other), 0, 0);
         node->SetPoint(At(101, 99));
         return &node->GetPointRef();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Check(cursor), nullptr);  // a copy taken before the case
    const CVector* expected = c.run(*model);
    EXPECT_EQ(Check(cursor), expected);
    model->RemoveAllData(0);
    model->m_ptMagnet.Set(CPoint(-1000, -1000));
  }
}

}  // namespace
