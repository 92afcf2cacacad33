// The object snap on a real OSMesa context: the candidate search with test
// entities that offer chosen points and with real members, plates and
// grids, the one-shot mode, the working plane of plan and elevation views,
// the position text to the main window, the pairwise caps and the pick box,
// the markers read back in pixels, and the measuring line.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/manager/3DViewOption.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/VectorArray.h"
#include "platform/afx/DC.h"
#include "platform/afx/PtrArray.h"
#include "platform/afx/WinApp.h"
#include "render/actions/QzActionBase.h"
#include "tests/render/support/FrameHost.h"
#include "tests/support/MemberSections.h"

namespace {

using qztest::GlWindow;
using qztest::HostWindow;

// The window covers 80 * 0.125 = 10 by 64 * 0.125 = 8 model units. A pixel length that is a power
// of two keeps the points at pixel centres exact in binary.
const int kW = 80;
const int kH = 64;
const double kP = 0.125;

// The values are the indices of the view's snap table, which also name the marker shapes. Index 10
// is the second GetBoundCross row and 12 the near point on an axis, so neither has a name here. 14
// lies past the table, for the crossing in HV mode.
enum Kind { kEnd = 0, kEndBound, kPer, kNear, kNearBound, kMid, kCen, kNode, kCross, kBoundCross, kLineFace = 11,
            kRefCross = 13, kHV = 14 };

// An entity that offers one chosen point per snap kind, following the
// best-point and first-flag contract, and counts the calls of each kind.
class SnapEntity : public CQzEntityObj {
 public:
  explicit SnapEntity(CQzEttManage* model) : CQzEntityObj(model) {}
  void GetRange(CCubeRange&) override {}
  BOOL GetOsnapEndPoint(CVector pick, CVector& out, int& first) override { return Offer(kEnd, pick, out, first); }
  BOOL GetOsnapEndPointBound(CVector pick, CVector& out, int& first) override {
    return Offer(kEndBound, pick, out, first);
  }
  BOOL GetOsnapPerPoint(CVector pick, CVector& out, int& first, CVector, HWND, LONG, LONG) override {
    return Offer(kPer, pick, out, first);
  }
  BOOL GetOsnapNearPoint(CVector pick, CVector& out, int& first, HWND) override {
    return Offer(kNear, pick, out, first);
  }
  BOOL GetOsnapNearPointBound(CVector pick, CVector& out, int& first, HWND) override {
    return Offer(kNearBound, pick, out, first);
  }
  BOOL GetOsnapMidPoint(CVector pick, CVector& out, int& first) override { return Offer(kMid, pick, out, first); }
  BOOL GetOsnapCenPoint(CVector pick, CVector& out, int& first) override { return Offer(kCen, pick, out, first); }
  BOOL GetOsnapNodePoint(CVector pick, CVector& out, int& first) override { return Offer(kNode, pick, out, first); }
  // The other entity of the pair is ignored. Each call counts on the entity that was asked, so the
  // sum over all entities is the number of pairs tried.
  BOOL GetOsnapCrossPoint(CQzEntityObj*, CVector pick, CVector& out, int& first) override {
    return Offer(kCross, pick, out, first);
  }
  BOOL GetOsnapBoundCrossPoint(CQzEntityObj*, CVector pick, CVector& out, int& first) override {
    return Offer(kBoundCross, pick, out, first);
  }
  BOOL GetOsnapCrossLineToFace(CQzEntityObj*, CVector pick, CVector& out, int& first) override {
    return Offer(kLineFace, pick, out, first);
  }
  BOOL GetOsnapHVCrossPoint(CVector, CVector, CVector pick, CVector& out, int& first, LONG flags) override {
    // Kept so that a test can check which mode bits the view handed on.
    m_nHVFlags = flags;
    return Offer(kHV, pick, out, first);
  }
  BOOL GetOsnapRefCross(CQzEntityObj*, CVector pick, CVector& out, int& first, HWND, LONG, LONG, LONG) override {
    return Offer(kRefCross, pick, out, first);
  }

  // Follows the contract of the searches. While first is nonzero there is no best point yet and
  // the offer is taken as it is. After that it replaces out only when strictly nearer to pick. The
  // answer is TRUE even if the earlier point stays.
  BOOL Offer(int kind, CVector pick, CVector& out, int& first) {
    // Counted before the offer is looked up, so that entities without offers can still serve to
    // count the calls.
    ++m_calls[kind];
    auto it = m_offers.find(kind);
    if (it == m_offers.end()) return FALSE;
    if (first != 0) {
      out = it->second;
      // Tells the next entity that out now holds a point to beat. If it stayed set, the last
      // entity asked would win whatever its distance.
      first = 0;
    } else if ((it->second - pick).GetLength() < (out - pick).GetLength()) {
      out = it->second;
    }
    return TRUE;
  }
  // Looks the kind up with find, because operator[] would insert an entry and is not allowed in a
  // const method.
  int Calls(int kind) const {
    auto it = m_calls.find(kind);
    return it == m_calls.end() ? 0 : it->second;
  }
  int AllCalls() const {
    int n = 0;
    for (auto [kind, count] : m_calls) n += count;
    return n;
  }

  // The point offered for each kind. A kind without an entry finds nothing.
  std::map<int, CVector> m_offers;
  std::map<int, int> m_calls;
  LONG m_nHVFlags = 0;
};

// The view with its snap steps opened and its pick replaced by the
// entities a test names; the boxes and hit counts asked are kept.
class SnapView : public qztest::ExposedView {
 public:
  using CQzRenderWnd::DrawOSnapCursor;
  using CQzRenderWnd::GetArrayByType;
  using CQzRenderWnd::GetBoundCross;
  using CQzRenderWnd::GetCrossPoint;
  using CQzRenderWnd::GetLineAndFace;
  using CQzRenderWnd::GetPerPoint;
  using CQzRenderWnd::GetRefCross;
  // Stands in for the pick under the cursor, so a test decides which entities are candidates and
  // no drawing or selection is needed.
  void SelectOsnapEntities(CSize box, LONG maxHits, CMapPtrToPtr* entities) override {
    // Recorded before the check for an empty box, so that a test can also see a box of size 0.
    m_arrBox.push_back(box);
    m_arrHits.push_back(maxHits);
    if (box.cx == 0 || box.cy == 0) return;  // an empty box finds nothing
    // The entity is both key and value, the form the searches are given in the hand-made maps
    // below.
    for (CQzEntityObj* e : m_arrPicked) entities->SetAt(e, e);
  }
  std::vector<CQzEntityObj*> m_arrPicked;
  std::vector<CSize> m_arrBox;
  std::vector<LONG> m_arrHits;
};

// The main window: the position texts it is sent (copied), "" for wParam 0.
class PositionWindow : public CWnd {
 public:
  // A real window is created at once, since the view sends its texts to a window handle.
  PositionWindow() { Create("Frame", "", WS_OVERLAPPEDWINDOW, RECT{0, 0, 100, 100}, nullptr, 0); }
  std::vector<std::string> texts;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // A wParam of 0 means that no position is to be shown and is kept as an empty text. A real
    // text is copied while the message is being handled.
    if (message == WM_USER + 10) {
      texts.push_back(wParam != 0 ? reinterpret_cast<const char*>(wParam) : "");
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A top view of a plain model with the context current: model (x, y) at
// pixel (x / p, y / p) from the bottom left.
struct Snap {
  explicit Snap(double p = kP) : window(kW, kH), pixel(p) {
    model = qztest::NewPlainModel();
    view = std::make_unique<SnapView>();
    view->m_pManage = model;
    auto* dc = new CClientDC(&window);
    // On success the view keeps the device context; it is deleted here only if the initialisation
    // failed.
    if (!view->InitializeOpenGL(window.m_hWnd, dc)) delete dc;
    qztest::PixelCamera(*view, kW, kH, p);
    // The context stays current from here until the destructor, so the tests can draw and read
    // pixels without further preparation.
    view->OpenGLRenderStart();
    // On a black picture any lit pixel belongs to something the test drew.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    app.m_pMainWnd = &main;
  }
  // The body runs before the members are destroyed. The context is released first; then the view,
  // declared last, goes while its window and the main window still exist.
  ~Snap() {
    app.m_pMainWnd = nullptr;
    view->OpenGLRenderEnd();
  }
  // The display point at the centre of window pixel (x, y), y down.
  CVector At(int x, int y) const { return CVector((x + 0.5) * pixel, (kH - y + 0.5) * pixel, 0); }
  // Adds an entity to the model and also to the pick, so it is a candidate at every cursor
  // position until m_arrPicked changes.
  SnapEntity* Entity() {
    auto* e = new SnapEntity(model);
    model->AddEtt(e, 0, 0);
    view->m_arrPicked.push_back(e);
    return e;
  }
  std::vector<BYTE> Pixels() const {
    std::vector<BYTE> rgba(static_cast<size_t>(kW) * kH * 4);
    // The rows come from the bottom up. With four bytes a pixel no row is padded, so the buffer
    // size of width * height * 4 is exact.
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  }
  // Picks at the cursor (window pixel), the reference point under it.
  int Pick(int x, int y, CVector* out) {
    view->m_ptLastMouse = CPoint(x, y);
    *out = view->ClientToExt(CPoint(x, y), 0);
    // The point goes in as the reference under the cursor and comes back as the snapped point. The
    // 5 is the hit limit that the first test expects to see passed on.
    return view->GetOSnapPoint(*out, CRect(), view->m_nPickSnapMask, 5);
  }

  CWinApp app;
  PositionWindow main;
  HostWindow window;
  double pixel;
  CQzEttManage* model;  // the view deletes it
  std::unique_ptr<SnapView> view;
};

void ExpectNear(const CVector& want, const CVector& got, double tolerance = 1e-9) {
  EXPECT_NEAR(want.x, got.x, tolerance);
  EXPECT_NEAR(want.y, got.y, tolerance);
  EXPECT_NEAR(want.z, got.z, tolerance);
}

// Distances are compared in pixels, and the near kinds carry 10 extra, so that a characteristic
// point beats a point that merely lies close.
TEST(Snap, TheNearestCandidateWinsWithTheNearKindsBonus) {
  Snap s;
  SnapEntity* e = s.Entity();
  e->m_offers[kNear] = s.At(43, 32);  // 3 pixels, plus the bonus of 10
  e->m_offers[kEnd] = s.At(48, 32);   // 8 pixels
  // End and near together. The near point counts 3 + 10 = 13 against 8 for the end point, so the
  // farther end point wins.
  s.view->SetOsnapMode(0x0011);
  CVector p;
  ASSERT_EQ(1, s.Pick(40, 32, &p));
  ExpectNear(s.At(48, 32), p);
  EXPECT_EQ(5, s.view->m_arrHits.back()) << "the caller's maxHits";

  // Equal pixel distances: the lower table index (end before mid).
  e->m_offers.clear();
  // The mid point lies 5 pixels below the cursor and the end point 5 pixels beside it, so only the
  // order of the table decides.
  e->m_offers[kMid] = s.At(40, 37);
  e->m_offers[kEnd] = s.At(45, 32);
  s.view->SetOsnapMode(0x0003);
  ASSERT_EQ(1, s.Pick(40, 32, &p));
  ExpectNear(s.At(45, 32), p);

  // Bits that name no kind find nothing; the point stays.
  s.view->SetOsnapMode(0x4000);
  const CVector reference = s.At(40, 32);
  // Starts at the reference, so that a search that finds nothing can be seen to leave the point
  // alone.
  p = reference;
  s.view->m_ptLastMouse = CPoint(40, 32);
  EXPECT_EQ(0, s.view->GetOSnapPoint(p, CRect(), 0xFFFF, 3));
  EXPECT_EQ(reference, p);
  s.view->SetOsnapMode(0);
  EXPECT_EQ(0, s.view->GetOSnapPoint(p, CRect(), 0xFFFF, 3));
}

TEST(Snap, WithABasePointInHVModeOnlyTheHVCrossingIsSearched) {
  Snap s;
  SnapEntity* e = s.Entity();
  // Only one pixel from the cursor. It would win any ordinary search over the HV point 10 pixels
  // away.
  e->m_offers[kEnd] = s.At(41, 32);
  e->m_offers[kHV] = s.At(50, 32);
  s.view->SetOsnapMode(0xFFFF);
  // A base point and a nonzero m_nVHDraw together switch the search over, even with every mode bit
  // on.
  s.view->m_bFirstPoint = 1;
  s.view->m_vBasePoint = s.At(20, 32);
  s.view->m_nVHDraw = 1;
  CVector p;
  ASSERT_EQ(1, s.Pick(40, 32, &p));
  ExpectNear(s.At(50, 32), p);
  EXPECT_EQ(e->AllCalls(), e->Calls(kHV)) << "no table kind asked";
  EXPECT_EQ(0xFFFF, e->m_nHVFlags) << "every bit of the mode handed on";
}

TEST(Snap, ThePerpendicularNeedsABasePointOtherThanTheReference) {
  Snap s;
  SnapEntity* e = s.Entity();
  e->m_offers[kPer] = s.At(30, 30);
  CMapPtrToPtr map;
  // The search is called directly with a map of its own, past the pick and the choice among the
  // kinds.
  map.SetAt(e, e);
  CVector result;
  EXPECT_EQ(0, s.view->GetPerPoint(&map, s.At(1, 1), &result)) << "no base point";
  s.view->m_bFirstPoint = 1;
  s.view->m_vBasePoint = s.At(10, 10);
  // Set to a foreign value, to show that the search writes the reference into it although it
  // answers 0.
  result = CVector(-1, -1, -1);
  EXPECT_EQ(0, s.view->GetPerPoint(&map, s.At(10, 10), &result));
  EXPECT_EQ(s.At(10, 10), result) << "the reference itself";
  // In both refused cases the entity was not even asked.
  EXPECT_EQ(0, e->Calls(kPer));
  // Two pixels away from the base point is enough for the search to run.
  EXPECT_EQ(1, s.view->GetPerPoint(&map, s.At(12, 10), &result));
  ExpectNear(s.At(30, 30), result);
}

TEST(Snap, TheSnapOffsetMovesThePointAndMarkerOneSitsOnTheEntity) {
  Snap s;
  SnapEntity* e = s.Entity();
  e->m_offers[kEnd] = s.At(40, 30);
  // Four pixels, or 4 * 0.125 = 0.5 model units, along x.
  s.view->m_vOsnapOffset = CVector(4 * kP, 0, 0);
  CVector p;
  ASSERT_EQ(1, s.Pick(40, 30, &p));
  ExpectNear(s.At(44, 30), p);

  s.view->m_ptLastMouse = CPoint(40, 30);
  // One hover tick. It searches at m_ptLastMouse, then moves the markers. Marker 0 goes to the
  // shifted point at x = 44 and marker 1 to the entity's own point at x = 40.
  s.view->CheckOsnapSub(0);
  EXPECT_EQ(CPoint(44, 30), s.view->m_ptOsnapMarker[0]);
  EXPECT_EQ(CPoint(40, 30), s.view->m_ptOsnapMarker[1]) << "on the entity's own point";
  EXPECT_EQ(1, s.view->m_bOsnapMarkerDrawn[0]);
  EXPECT_EQ(1, s.view->m_bOsnapMarkerDrawn[1]);
  // The next tick finds another kind elsewhere: both old markers must go
  // with the shape they were drawn in.
  e->m_offers.clear();
  // A mid point is marked with another shape than an end point. Erasing the old markers with the
  // new shape would leave pixels behind, which the count at the end would show.
  e->m_offers[kMid] = s.At(30, 20);
  s.view->m_ptLastMouse = CPoint(31, 20);
  s.view->CheckOsnapSub(0);
  // The found x of 30 plus the offset of 4.
  EXPECT_EQ(CPoint(34, 20), s.view->m_ptOsnapMarker[0]);
  s.view->ResetOsnapCursor();
  EXPECT_EQ(CPoint(-1, -1), s.view->m_ptOsnapMarker[0]);
  EXPECT_EQ(CPoint(-1, -1), s.view->m_ptOsnapMarker[1]);
  EXPECT_EQ(0, qztest::LitPixels(kW, kH)) << "every marker erased";
}

TEST(Snap, AnOnlyModeServesTheHoverTicksUntilTheNextPick) {
  Snap s;
  SnapEntity* e = s.Entity();
  e->m_offers[kEnd] = s.At(41, 32);
  e->m_offers[kMid] = s.At(48, 32);
  s.view->SetOsnapMode(0x0003);
  // The one-shot mode takes effect at the next tick or pick and puts the ordinary mode aside until
  // it has been served.
  s.view->SetOsnapOnlyMode(0x0002);
  // Two ticks, because a hover must not use the one-shot mode up. If the first did, the second
  // would go to the end point at x = 41.
  for (int x : {40, 39}) {
    s.view->m_ptLastMouse = CPoint(x, 32);
    s.view->CheckOsnapSub(0);
    EXPECT_EQ(CPoint(48, 32), s.view->m_ptOsnapMarker[0]) << "mid points only";
  }
  // While the one-shot mode is in force, it is what the view reports as its mode.
  EXPECT_EQ(0x0002, s.view->GetOsnapMode());
  // The next pick finds nothing and still puts the mode back.
  s.view->m_arrPicked.clear();
  CVector p;
  EXPECT_EQ(0, s.Pick(40, 32, &p));
  EXPECT_EQ(0x0003, s.view->GetOsnapMode());
  EXPECT_EQ(0, s.view->GetOsnapOnlyMode());
  // Nothing is left in store, so a later pick has nothing to restore.
  EXPECT_EQ(0, s.view->m_nOsnapModeSaved);
}

// Snapping off (mode 0) is a mode like any other: a one-shot end-point
// snap serves one pick and leaves snapping off again.
TEST(Snap, AnOnlyModeWhileSnappingIsOffTurnsItOffAgain) {
  Snap s;
  SnapEntity* e = s.Entity();
  e->m_offers[kEnd] = s.At(41, 32);
  s.view->SetOsnapMode(0);
  s.view->SetOsnapOnlyMode(0x0001);
  // The ticks put the one-shot mode in force, and the mode put aside is 0. A stored 0 must not be
  // mistaken for nothing stored.
  for (int x : {40, 39}) {
    s.view->m_ptLastMouse = CPoint(x, 32);
    s.view->CheckOsnapSub(0);
  }
  EXPECT_EQ(0x0001, s.view->GetOsnapMode());
  CVector p;
  ASSERT_EQ(1, s.Pick(40, 32, &p));
  ExpectNear(s.At(41, 32), p);
  EXPECT_EQ(0, s.view->GetOsnapMode()) << "snapping is off again";
  EXPECT_EQ(0, s.view->GetOsnapOnlyMode());
  // The entity still offers its end point, so only the mode can be the reason that nothing is
  // found.
  EXPECT_EQ(0, s.Pick(40, 32, &p)) << "the next pick snaps to nothing";
  // Cancelled before the pick, the one-shot mode goes the same way.
  s.view->SetOsnapOnlyMode(0x0001);
  // The tick puts the mode in force, so that the cancel has something to undo.
  s.view->CheckOsnapSub(0);
  ASSERT_EQ(0x0001, s.view->GetOsnapMode());
  s.view->GetAction(0)->CancelAction(s.view.get());
  EXPECT_EQ(0, s.view->GetOsnapMode());
}

TEST(Snap, ThePositionTextAndAnUnchangedHover) {
  Snap s;
  // A model range centred on (10, 20, 0): display points are model points less it.
  s.model->m_View[s.view->m_nViewIndex].m_rangeModel.Apply(CVector(9, 19, -1));
  // The two corners give the centre ((9 + 11) / 2, (19 + 21) / 2, 0) = (10, 20, 0).
  s.model->m_View[s.view->m_nViewIndex].m_rangeModel.Apply(CVector(11, 21, 1));
  const CVector centre = s.model->GetcbCenterVector(s.view->m_nViewIndex);
  ASSERT_EQ(CVector(10, 20, 0), centre);
  SnapEntity* e = s.Entity();
  const CVector found = s.At(40, 32);
  e->m_offers[kEnd] = found;
  s.view->m_ptLastMouse = CPoint(42, 32);
  s.view->CheckOsnapSub(0);
  CString want;
  // The text gives model coordinates times 1000. The found point is (5.0625, 4.0625), so with the
  // centre added it reads x=15062.500, y=24062.500, z=0.000.
  want.Format("Position : x=%.3f,  y=%.3f,  z=%.3f", (found.x + 10) * 1000, (found.y + 20) * 1000, 0.0);
  ASSERT_EQ(1u, s.main.texts.size());
  EXPECT_EQ(std::string(want), s.main.texts[0]);

  // An unchanged position draws and sends nothing.
  const std::vector<BYTE> before = s.Pixels();
  s.view->CheckOsnapSub(0);
  EXPECT_EQ(1u, s.main.texts.size());
  EXPECT_EQ(before, s.Pixels());

  // With a base point, the distance.
  s.view->m_bFirstPoint = 1;
  s.view->m_vBasePoint = found - CVector(0.3, 0.4, 0);
  // The point has to move, because an unchanged position sends no text. One pixel further the
  // distance is the length of (0.425, 0.4), shown as 583.631.
  e->m_offers[kEnd] = s.At(41, 32);
  s.view->CheckOsnapSub(0);
  ASSERT_EQ(2u, s.main.texts.size());
  const CVector moved = s.At(41, 32);
  CString dist;
  dist.Format(" - Dist : %.3f", (moved - s.view->m_vBasePoint).GetLength() * 1000);
  // The distance is looked for anywhere in the text, while the next check fixes the position at
  // its beginning.
  EXPECT_NE(std::string::npos, s.main.texts[1].find(std::string(dist)));
  EXPECT_EQ(0u, s.main.texts[1].find("Position : x="));

  // Nothing found: the markers go and the host gets 0.
  s.view->m_arrPicked.clear();
  // With no candidates left, the tick must clear the display and not leave the last position
  // standing.
  s.view->CheckOsnapSub(0);
  ASSERT_EQ(3u, s.main.texts.size());
  EXPECT_EQ("", s.main.texts[2]);
  EXPECT_EQ(CPoint(-1, -1), s.view->m_ptOsnapMarker[0]);
  EXPECT_EQ(0, s.view->m_bOsnapMarkerDrawn[0]);
  EXPECT_EQ(3, s.view->m_arrHits.back()) << "the hover asks the three nearest";
}

// Searches over pairs grow with the square of the entities. The cap depends on the mode bit and
// not on the search: GetBoundCross runs capped under 0x0400 and uncapped under 0x0200.
TEST(Snap, OnlyTheBoundCrossBitCapsTheTwoCappedSearches) {
  Snap s;
  CMapPtrToPtr map;
  std::vector<SnapEntity*> all;
  for (int i = 0; i < 20; ++i) {
    SnapEntity* e = s.Entity();
    map.SetAt(e, e);
    all.push_back(e);
  }
  // Sums one kind over all entities, since the calls of a pairwise search are spread over them.
  auto calls = [&](int kind) {
    int n = 0;
    for (SnapEntity* e : all) n += e->Calls(kind);
    return n;
  };
  struct Case {
    LONG mode;
    int (SnapView::*search)(CMapPtrToPtr*, CVector, CVector*);
    int kind;
    int want;
  };
  // Twenty entities make 20 * 20 = 400 pairs without a cap and 11 * 12 = 132 with it.
  // GetCrossPoint and GetRefCross keep all 400 even under the bit that caps the other two.
  const Case cases[] = {
      {0x0400, &SnapView::GetBoundCross, kBoundCross, 11 * 12}, {0x0200, &SnapView::GetBoundCross, kBoundCross, 400},
      {0x0400, &SnapView::GetLineAndFace, kLineFace, 11 * 12},  {0x0800, &SnapView::GetLineAndFace, kLineFace, 400},
      {0x0400, &SnapView::GetCrossPoint, kCross, 400},          {0x0400, &SnapView::GetRefCross, kRefCross, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 100 + c.kind);
    // The same entities serve every case, so their counts start again from nothing.
    for (SnapEntity* e : all) e->m_calls.clear();
    s.view->SetOsnapMode(c.mode);
    CVector result;
    ((*s.view).*(c.search))(&map, CVector(), &result);
    EXPECT_EQ(c.want, calls(c.kind));
  }
}

// The box for the cross kinds is 0.4 model units turned into pixels, so it grows without limit as
// the view zooms in. It has to be clamped before it becomes an int, since converting a double
// beyond the int range is undefined.
TEST(Snap, ThePickBoxOfPointFourModelUnitsIsClampedAtExtremeZoom) {
  struct Case {
    LONG mode;
    double pixelLength;
    CSize want;
  };
  // 0.4 / 0.03 is 13.3 and becomes 13. 0.4 / 1e-12 is far above INT_MAX and is held there. 0.4 /
  // 1.0 becomes 0, which picks nothing. Without a cross bit the pixel length plays no part.
  const Case cases[] = {
      {0x0001, 1e-20, CSize(10, 10)},              // the pick size
      {0x0400, 0.01, CSize(40, 40)},               // 0.4 / 0.01
      {0x0800, 0.03, CSize(13, 13)},               // truncated
      {0x0400, 1e-12, CSize(INT_MAX, INT_MAX)},    // beyond the int range
      {0x0400, 1.0, CSize(0, 0)},                  // below 1: empty, finds nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixelLength);
    Snap s;
    SnapEntity* e = s.Entity();
    e->m_offers[kEnd] = s.At(40, 32);
    // The end bit is always added, so that the entity's offer is found whenever the box lets the
    // entity through.
    s.view->SetOsnapMode(c.mode | 0x0001);
    // Set after the camera, to put the extreme zoom in place without changing the projection.
    s.view->m_dPixelLength = c.pixelLength;
    CVector p;
    const int found = s.Pick(40, 32, &p);
    ASSERT_FALSE(s.view->m_arrBox.empty());
    EXPECT_EQ(c.want.cx, s.view->m_arrBox.back().cx);
    EXPECT_EQ(c.want.cy, s.view->m_arrBox.back().cy);
    EXPECT_EQ(c.want.cx != 0 ? 1 : 0, found);
  }
}

// A plan replaces z and an elevation replaces y or x of the found point by the position of the
// view's plane. A 3D view leaves the point as it is.
TEST(Snap, TheWorkingPlaneOfPlanAndElevationViews) {
  Snap s;
  auto* grid = new CQzEttGridInfo(s.model);
  // Each spacing text gives three lines, so the indices 0 to 2 exist and index 3 is already
  // outside.
  grid->m_strSpacingX = "0 2@1000";
  grid->m_strSpacingY = "0 2@1000";
  grid->m_strLevel = "0 3000 5000";
  grid->GenerateGridPoint();
  s.model->AddEtt(grid, 0, 0);
  ASSERT_EQ(3, grid->m_arrLevel.GetSize());
  const double level1 = *static_cast<double*>(grid->m_arrLevel.GetAt(1));
  const CVector y1 = grid->m_arrYLineStart.GetAt(1);
  const CVector x2 = grid->m_arrXLineStart.GetAt(2);
  SnapEntity* e = s.Entity();
  // Lifted off the drawing plane, so that a replaced z differs from the entity's own.
  const CVector entity = s.At(40, 32) + CVector(0, 0, 2.5);
  e->m_offers[kEnd] = entity;
  // A reference into the model's view table. Each case below changes the view's own record through
  // it.
  QZ_3DVIEW_OPTION& record = s.model->m_View[s.view->m_nViewIndex];

  struct Case {
    const char* name;
    int kind, type, index;
    bool namesGrid;
    CVector want;
  };
  // The offset of 1.5 is used when the index is -1, when it lies outside the grid and when no grid
  // is named. Index 7 with three levels therefore falls back to z = 1.5, while index 1 gives the
  // second level.
  const Case cases[] = {
      {"3D: unprojected", 2, 0, 1, true, entity},
      {"plan, offset", 0, 0, -1, true, CVector(entity.x, entity.y, 1.5)},
      {"plan, grid level", 0, 0, 1, true, CVector(entity.x, entity.y, level1)},
      {"plan, level outside the grid", 0, 0, 7, true, CVector(entity.x, entity.y, 1.5)},
      {"plan, no grid named", 0, 0, 1, false, CVector(entity.x, entity.y, 1.5)},
      {"XZ elevation, offset", 1, 0, -1, true, CVector(entity.x, 1.5, entity.z)},
      {"XZ elevation, Y line", 1, 0, 1, true, CVector(entity.x, y1.y, entity.z)},
      {"YZ elevation, X line", 1, 1, 2, true, CVector(x2.x, entity.y, entity.z)},
      {"YZ elevation, line outside", 1, 1, 3, true, CVector(1.5, entity.y, entity.z)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record.m_nDepthState = c.kind;
    record.m_nDepthMode = c.type;
    record.m_dDepth1 = 1.5;
    record.m_nDepthParam1 = c.index;
    // The grid is named by its handle; 0 names none.
    record.m_nDepthParam2 = c.namesGrid ? static_cast<int>(grid->m_nHandle) : 0;
    CVector p;
    ASSERT_EQ(1, s.Pick(40, 32, &p));
    ExpectNear(c.want, p);
  }
}

// The same search with the geometry of real entities instead of chosen points, hence the wider
// tolerance of 1e-6.
TEST(Snap, RealMembersPlatesAndGridsOfferTheirPoints) {
  Snap s;
  CQzSection* section = s.model->AddSection("H-300", SECTION_HB, 0.3, 0.3, 0.02, 0.01);
  auto* member = new CQzEttElement(1, s.At(10, 32), s.At(60, 32));
  s.model->AddEtt(member, 0, 0);
  // The member gets its section, and its solid is built from it, before the member is offered to
  // the search.
  member->SetSection(section, 0);
  member->CreateSection3D();
  s.view->m_arrPicked = {member};
  s.view->SetOsnapMode(0x0003);
  CVector p;
  // From (58, 33) the end at x = 60 is about 2 pixels away and the middle, at x = (10 + 60) / 2 =
  // 35, about 23. The next pick at (36, 31) reverses this.
  ASSERT_EQ(1, s.Pick(58, 33, &p));
  ExpectNear(s.At(60, 32), p, 1e-6);
  ASSERT_EQ(1, s.Pick(36, 31, &p));
  ExpectNear(s.At(35, 32), p, 1e-6);  // the mid point

  auto* plate = new CQzEttPlate(s.model);
  CVectorArray base;
  for (const CVector& v : {s.At(10, 50), s.At(30, 50), s.At(30, 40), s.At(10, 40)}) base.Add(v);
  plate->SetArray(base, 0.01, 1);
  s.model->AddEtt(plate, 0, 0);
  s.view->m_arrPicked = {plate};
  s.view->SetOsnapMode(0x0001);
  ASSERT_EQ(1, s.Pick(29, 41, &p));
  // Compared in whole pixels, as the plate's thickness of 0.01 is far below the pixel length of
  // 0.125.
  EXPECT_EQ(CPoint(30, 40), s.view->ExtToClient(p)) << "the plate's corner";

  auto* grid = new CQzEttGridInfo(s.model);
  grid->m_strSpacingX = "0 4@1000";
  grid->m_strSpacingY = "0 4@1000";
  grid->m_strLevel = "0";
  grid->GenerateGridPoint();
  s.model->AddEtt(grid, 0, 0);
  // The grid keeps the crossings of the view it drew last.
  s.model->m_nCurView = s.view->m_nViewIndex;
  // Running the list for this view fills the crossings. Without it the array checked below could
  // be empty and the pick would find nothing.
  grid->ExcuteCallList(CALL_LIST_FACE, 0, s.view->m_nViewIndex);
  s.view->m_arrPicked = {grid};
  s.view->SetOsnapMode(0x0040);
  // Display points are model points less the centre of the view. The grid lines lie 1000 apart in
  // the text and 1 apart in the model, so (2, 1) is a crossing.
  const CVector crossing = CVector(2, 1, 0) - s.model->GetcbCenterVector(s.view->m_nViewIndex);
  const CPoint at = s.view->ExtToClient(crossing);
  ASSERT_GT(grid->m_arrCrossPoint.GetSize(), 0);
  ASSERT_EQ(1, s.Pick(at.x, at.y, &p));
  ExpectNear(crossing, p, 1e-6);
}

// The view whose snap finds its entities either as the view does (the pick
// through the pick index) or through the Part's full selection pass of the
// whole model.
class FullPassView : public qztest::ExposedView {
 public:
  void SelectOsnapEntities(CSize box, LONG maxHits, CMapPtrToPtr* entities) override {
    if (!m_bFullPass) {
      CQzRenderWnd::SelectOsnapEntities(box, maxHits, entities);
      return;
    }
    // Starts the selection pass around the cursor. The steps must follow one another: prepare and
    // draw, leave the selection mode, then read the records.
    SelectionPointReady(m_ptLastMouse, box, 1, 1, 0);
    // Leaving the selection mode returns the number of hit records, or a negative number if they
    // overflowed the buffer.
    int hits = glRenderMode(GL_RENDER);
    // After an overflow the true count is unknown, so a large one is passed on to have the records
    // that fit looked through.
    if (hits < 0) hits = 65535;
    SetSelectObject(hits, maxHits, 0, entities, 1, 0, 1);
  }
  bool m_bFullPass = false;
};

// The seven snaps of members in a view of a few hundred of them, at random
// cursor points, with the few nearest (3) and all (-1) entities under the
// pick box: the same point, kind and answer as through the full pass.
TEST(Snap, MemberSnapsThroughThePickIndexAreThoseOfTheFullPass) {
  HostWindow window(kW, kH);
  CQzEttManage* model = qztest::NewPlainModel();
  auto view = std::make_unique<FullPassView>();
  view->m_pManage = model;
  auto* dc = new CClientDC(&window);
  if (!view->InitializeOpenGL(window.m_hWnd, dc)) delete dc;
  // At 0.05 a pixel the window shows 4 by 3.2 model units, the range in which the members start
  // below.
  qztest::PixelCamera(*view, kW, kH, 0.05);
  // Static, so that it outlives the view and the model, whose members are given a pointer to its
  // section.
  static qztest::HShape shape;
  // A fixed seed, so a failure can be repeated.
  std::mt19937 rng(3);
  auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  for (int i = 0; i < 300; ++i) {
    auto* member = new CQzEttElement(model);
    const CVector a(u(0, 4), u(0, 3.2), u(-0.5, 0.5));
    qztest::Place(*member, a, a + CVector(u(-1, 1), u(-1, 1), u(-0.3, 0.3)), &shape.section);
    model->AddEtt(member, 0, 0);
  }
  // The display lists are made and the picture rendered before the first snap, so both ways look
  // at the same finished state.
  view->CreateAllDataCallList(1, -1, 0);
  view->Render();
  view->SetOsnapMode(0x0001 | 0x0100 | 0x0008 | 0x0010 | 0x0020 | 0x0002 | 0x0040);
  // The perpendicular search answers 0 without a base point and would otherwise not be compared at
  // all.
  view->m_bFirstPoint = 1;
  view->m_vBasePoint = CVector(1, 1, 0);
  view->OpenGLRenderStart();
  int snapped = 0;
  for (int i = 0; i < 200; ++i) {
    const CPoint at(static_cast<int>(u(0, kW)), static_cast<int>(u(0, kH)));
    view->m_ptLastMouse = at;
    for (LONG maxHits : {3L, -1L}) {
      CVector found[2];
      int answer[2];
      for (int full = 0; full < 2; ++full) {
        view->m_bFullPass = full != 0;
        // Both ways start from the same reference point, since the call overwrites it.
        found[full] = view->ClientToExt(at, 0);
        answer[full] = view->GetOSnapPoint(found[full], CRect(), 0, maxHits);
      }
      ASSERT_EQ(answer[0], answer[1]) << at.x << "," << at.y << " max " << maxHits;
      // Compared exactly and not within a tolerance: the same candidates must lead to the same
      // arithmetic.
      ASSERT_TRUE(found[0] == found[1]) << at.x << "," << at.y << " max " << maxHits;
      snapped += answer[0];
    }
  }
  view->OpenGLRenderEnd();
  // Guards against agreement on nothing. Of the 400 comparisons, more than 100 must have found a
  // point.
  EXPECT_GT(snapped, 100) << "the cursors must find members";
}

TEST(SnapMarker, EachKindIsDrawnOnceAndErasedByTheSecondDraw) {
  Snap s;
  // A picture under the markers.
  qztest::PixelProjection(kW, kH);
  // The rectangle must reach the buffer whatever depth values are there.
  glDisable(GL_DEPTH_TEST);
  glColor3d(0.3, 0.5, 0.7);
  // A marker is inverted over what lies beneath it, so the background is part coloured and part
  // black. Erasing has to restore both.
  glRecti(10, 10, 60, 50);
  qztest::PixelCamera(*s.view, kW, kH, kP);
  s.view->m_vBasePoint = s.At(20, 20);
  // The axis marker, kind 12, is drawn along this direction.
  s.view->m_vSnapAxis = CVector(1, 0, 0);
  s.model->m_vBoundCrossRef1 = s.At(5, 5);
  s.model->m_vBoundCrossRef2 = s.At(70, 10);
  const std::vector<BYTE> before = s.Pixels();
  // The 14 rows of the snap table and the HV crossing after them.
  for (LONG kind = 0; kind <= 14; ++kind) {
    SCOPED_TRACE(kind);
    s.view->DrawOSnapCursor(CPoint(40, 32), 1, kind, 0, CVector(1, 1, 1));
    EXPECT_NE(before, s.Pixels()) << "drawn";
    // Drawing twice over the same pixels would erase the marker, so the drawn flag has to stop the
    // second call.
    s.view->DrawOSnapCursor(CPoint(40, 32), 1, kind, 0, CVector(1, 1, 1));
    EXPECT_EQ(1, s.view->m_bOsnapMarkerDrawn[0]) << "a second draw while drawn changes nothing";
    // The erasing call names no kind. The view has to remember the shape it drew last.
    s.view->DrawOSnapCursor(CPoint(40, 32), 0, -1, 0, CVector(1, 1, 1));
    EXPECT_EQ(before, s.Pixels()) << "erased";
  }
  // The axis marker erases its own axis after the snap axis changed.
  s.view->DrawOSnapCursor(CPoint(40, 32), 1, 12, 0, CVector(1, 1, 1));
  // The erasure must use the axis stored with the drawing. With the new one, the old line would
  // stay and another would appear.
  s.view->m_vSnapAxis = CVector(0, 1, 0);
  s.view->DrawOSnapCursor(CPoint(40, 32), 0, -1, 0, CVector(1, 1, 1));
  EXPECT_EQ(before, s.Pixels());
  // The drawing leaves the logic operation off, the depth test on and the attribute stack empty,
  // so that later rendering is not inverted or hidden.
  EXPECT_EQ(GL_FALSE, glIsEnabled(GL_COLOR_LOGIC_OP));
  EXPECT_EQ(GL_TRUE, glIsEnabled(GL_DEPTH_TEST));
  GLint depth = 0;
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
  EXPECT_EQ(0, depth);
}

TEST(SnapMarker, ThePublishedFrameIsUntouched) {
  Snap s;
  // Render runs outside the section opened by the fixture. It is opened again afterwards, because
  // the marker needs the current context and the destructor closes it.
  s.view->OpenGLRenderEnd();
  s.view->Render();
  // Row 32 from the top is row 64 - 1 - 32 = 31 from the bottom.
  const COLORREF before = qztest::FramePixel(s.window.m_hWnd, 40, kH - 1 - 32);
  const DWORD serial = qztest::FrameSerial(s.window.m_hWnd);
  s.view->OpenGLRenderStart();
  s.view->DrawOSnapCursor(CPoint(40, 32), 1, 8, 0, CVector(1, 1, 1));
  const COLORREF inBuffer = GlWindow::ReadPixel(40, kH - 1 - 32);
  EXPECT_NE(before, inBuffer) << "the marker is in the buffer";
  EXPECT_EQ(before, qztest::FramePixel(s.window.m_hWnd, 40, kH - 1 - 32)) << "not in the published frame";
  // An unchanged serial shows that no new frame was published in between.
  EXPECT_EQ(serial, qztest::FrameSerial(s.window.m_hWnd));
}

TEST(SnapLine, TheLengthLabelOnlyBetweenDistinctEnds) {
  Snap s;
  const int bold = static_cast<int>(s.model->m_nFontBaseBold);
  ASSERT_GT(bold, 0);
  // The lit pixels off the line's own row band.
  auto offLine = [&](int row) {
    std::vector<BYTE> px = s.Pixels();
    std::vector<int> lit;
    for (int y = 0; y < kH; ++y) {
      // Rows up to two away from the line are skipped, so that only the pixels of the label are
      // left.
      if (std::abs(y - row) <= 2) continue;
      for (int x = 0; x < kW; ++x) {
        // Judged by the red channel alone, which is enough for white on black.
        if (px[(static_cast<size_t>(y) * kW + x) * 4] > 128) lit.push_back(y * kW + x);
      }
    }
    return lit;
  };
  const CVector a = s.At(10, 50);
  const int row = kH - 1 - 50;
  // A short line gets no label at all, although its ends differ.
  s.view->DrawLine(a, a + CVector(0.05, 0, 0), 1.0, CVector(1, 1, 1), 0x1503);
  EXPECT_TRUE(offLine(row).empty()) << "no text for 0.05";

  glClear(GL_COLOR_BUFFER_BIT);
  // A length of 0.2 is labelled as 0.2 * 1000 with two decimals, hence "200.00".
  const CVector b = a + CVector(0.2, 0, 0);
  s.view->DrawLine(a, b, 1.0, CVector(1, 1, 1), 0x1503);
  const std::vector<int> drawn = offLine(row);
  EXPECT_FALSE(drawn.empty());
  // The same text put by hand at the middle.
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glColor3d(1, 1, 1);
  const CVector mid = (a + b) * 0.5;
  // The raster position fixes where the text begins. Equal pixels prove both the wording and the
  // place of the label.
  glRasterPos3d(mid.x, mid.y, mid.z);
  s.view->FontPuts(bold, "200.00");
  EXPECT_EQ(offLine(row), drawn) << "\"200.00\" at the middle";

  // Inverting twice restores; the window-point form converts at the near plane.
  glClear(GL_COLOR_BUFFER_BIT);
  const std::vector<BYTE> before = s.Pixels();
  s.view->DrawLine(CPoint(5, 5), CPoint(60, 40), 2.0, CVector(1, 1, 1), 0x150A);
  EXPECT_NE(before, s.Pixels());
  // The very same line again. Each pixel is inverted twice and comes back to its old value, which
  // is how a rubber line is moved without a repaint.
  s.view->DrawLine(CPoint(5, 5), CPoint(60, 40), 2.0, CVector(1, 1, 1), 0x150A);
  EXPECT_EQ(before, s.Pixels());
}

TEST(Snap, ArraysByKindReachIntoVisibleComponents) {
  Snap s;
  SnapEntity* visible = s.Entity();
  visible->m_nEttType = ENT_JOINT;
  SnapEntity* hidden = s.Entity();
  hidden->m_nEttType = ENT_JOINT;
  // Hidden after it was added. It is still in the map, so the search by kind itself has to leave
  // it out.
  hidden->SetVisible(0, 0);
  CMapPtrToPtr map;
  map.SetAt(visible, visible);
  map.SetAt(hidden, hidden);
  CPtrArray out;
  s.view->GetArrayByType(&map, ENT_JOINT, &out);
  ASSERT_EQ(1, out.GetSize());
  EXPECT_EQ(visible, out.GetAt(0));
}

TEST(Snap, RepaintingEveryViewErasesTheMarkersFirst) {
  Snap s;
  SnapEntity* e = s.Entity();
  e->m_offers[kEnd] = s.At(40, 30);
  s.view->m_ptLastMouse = CPoint(41, 30);
  s.view->CheckOsnapSub(0);
  ASSERT_EQ(1, s.view->m_bOsnapMarkerDrawn[0]);
  // The markers must go while the picture they were inverted over is still in the buffer. After a
  // repaint the same drawing would put them on instead of taking them off.
  s.view->InvalidateAllWnd();
  EXPECT_EQ(0, s.view->m_bOsnapMarkerDrawn[0]);
  EXPECT_EQ(CPoint(-1, -1), s.view->m_ptOsnapMarker[0]);
  EXPECT_EQ(0, qztest::LitPixels(kW, kH));
}

TEST(Snap, TheContextMenuFlagAndThePlanePointUnderTheCursor) {
  Snap s;
  // The flag is static and shared by all views, so it is set to a known value here and not left as
  // an earlier test had it.
  CQzActionBase::m_bContextMenu = 0;
  EXPECT_EQ(0, s.view->IsEnableContextMeun());
  EXPECT_EQ(1, s.view->IsEnableContextMeun()) << "set to 1 by the first call";

  QZ_3DVIEW_OPTION& record = s.model->m_View[s.view->m_nViewIndex];
  // A foreign value, to show that a 3D view, which has no working plane, leaves the point
  // untouched.
  CVector p(7, 7, 7);
  EXPECT_EQ(0, s.view->GetMatchPointByDepth(CPoint(40, 32), p)) << "a 3D view";
  EXPECT_EQ(CVector(7, 7, 7), p);
  record.m_nDepthState = 0;
  record.m_dDepth1 = 0.75;
  EXPECT_EQ(1, s.view->GetMatchPointByDepth(CPoint(40, 32), p));
  // The height comes from the plane exactly, while x and y are checked only to within one pixel.
  EXPECT_EQ(0.75, p.z) << "on the plan's plane";
  EXPECT_NEAR(s.At(40, 32).x, p.x, kP);
  EXPECT_NEAR(s.At(40, 32).y, p.y, kP);
}

}  // namespace
