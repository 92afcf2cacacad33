// One frame of the view on real OSMesa contexts in hidden windows: the order
// of its passes and hooks, the hidden-line passes, the level of detail, the
// highlight, an abandoned frame, the window tests, building every list with
// its progress texts, and the names of the pick pass.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzEttBolts.h"
#include "frame/entity/JqFrameModule.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/VectorArray.h"
#include "platform/win/Clock.h"
#include "tests/render/support/FrameHost.h"

namespace {

using qztest::ExposedView;
using qztest::FramePixel;
using qztest::FrameSerial;
using qztest::HostWindow;
using qztest::NewPlainModel;
using qztest::OpenExposed;
using qztest::PatchEntity;
using qztest::PixelCamera;

// At 0.01 per pixel the window shows 0.64 by 0.48 model units, so a pixel number times kP gives a
// model coordinate.
const int kW = 64;
const int kH = 48;
const double kP = 0.01;  // model length per pixel: a near view

// A view of a new plain model in its own window, with pixel-exact lines.
struct Scene {
  Scene() : window(kW, kH) {
    model = NewPlainModel();
    view = OpenExposed(model, window);
    PixelCamera(*view, kW, kH, kP);
    // Line smoothing belongs to the context, so it can only be switched off while the context is
    // current, and it stays off for later frames. Smoothed lines would blend with the background
    // and spoil the exact pixel checks.
    view->OpenGLRenderStart();
    glDisable(GL_LINE_SMOOTH);
    view->OpenGLRenderEnd();
  }
  PatchEntity* Add(TYPE_ENTITY_OBJ kind, const std::string& name) {
    auto* e = new PatchEntity(model, kind, name);
    model->AddEtt(e, 0, 0);
    return e;
  }
  void BuildAndRender() {
    // Render draws from the display lists, so entities changed after this call need their lists
    // built again.
    view->CreateAllDataCallList(0, -1, 0);
    view->Render();
  }
  COLORREF Pixel(int x, int y) const { return FramePixel(window.m_hWnd, x, y); }

  // The window is declared before the view, so it is destroyed after it and outlives the view's
  // context.
  HostWindow window;
  CQzEttManage* model;  // the view deletes it
  std::unique_ptr<ExposedView> view;
};

// An edge drawn in the boundary shade (grey 0.5) over the flat blue background.
bool IsEdge(COLORREF c) { return GetBValue(c) < 160; }

TEST(Frame, PassesAndHooksRunInTheirOrder) {
  Scene s;
  std::vector<std::string> log;
  auto* hooks = qztest::InstallHooks(*s.view, &log);
  // The translucent patch is added first, yet "T+" is expected after "O+": the order of drawing
  // must not follow the order of adding.
  PatchEntity* translucent = s.Add(ENT_FACE, "T");
  translucent->Face(0.1, 0.1, 0.2, 0.2, 0);
  translucent->SetTrans(0.5);
  PatchEntity* opaque = s.Add(ENT_FACE, "O");
  opaque->Face(0.3, 0.1, 0.4, 0.2, 0);
  translucent->m_pLog = opaque->m_pLog = &log;
  ASSERT_EQ(1, s.model->GetTransCount());
  const DWORD before = FrameSerial(s.window.m_hWnd);
  s.BuildAndRender();
  const std::vector<std::string> expected = {"T-", "O+", "T+", "scene", "overlay", "afterswap"};
  EXPECT_EQ(expected, log);
  // The hooks note the frame serial as they run, in the order scene, overlay, after-swap. The
  // serial grows by one with a swap, so equal and plus one tell which side of the swap a hook ran
  // on.
  ASSERT_EQ(3u, hooks->m_arrSerial.size());
  EXPECT_EQ(before, hooks->m_arrSerial[1]) << "the overlay comes before the swap";
  EXPECT_EQ(before + 1, hooks->m_arrSerial[2]) << "and the after-swap hook after it";

  // A locked model draws the background and runs the hooks, and nothing else.
  log.clear();
  s.model->LockRender();
  // A new background colour tells a freshly drawn frame from the one before it.
  s.view->SetBackColor(1, RGB(0, 255, 0));
  s.view->Render();
  const std::vector<std::string> hooksOnly = {"scene", "overlay", "afterswap"};
  EXPECT_EQ(hooksOnly, log);
  EXPECT_EQ(RGB(0, 255, 0), s.Pixel(15, 15)) << "where the opaque patch was";
  s.model->UnLockRender();
}

TEST(Frame, AFailingDrawingAbandonsTheFrame) {
  for (int kind : {1, 2, 3}) {  // std::exception, CException*, Standard_Failure
    SCOPED_TRACE(kind);
    Scene s;
    std::vector<std::string> log;
    qztest::InstallHooks(*s.view, &log);
    PatchEntity* e = s.Add(ENT_FACE, "E");
    e->Face(0.1, 0.1, 0.2, 0.2, 0);
    e->m_pLog = &log;
    s.view->CreateAllDataCallList(0, -1, 0);
    // A value that the view would not leave here itself, so the check below can tell that the
    // current view is put back after a failure too.
    s.model->m_nCurView = 3;
    // The failure is switched on only after the lists are built, so it strikes during Render.
    e->m_nThrow = kind;
    const DWORD before = FrameSerial(s.window.m_hWnd);
    s.view->Render();
    EXPECT_EQ(std::vector<std::string>{"E+"}, log) << "no hook after the failure";
    EXPECT_EQ(before, FrameSerial(s.window.m_hWnd)) << "nothing swapped";
    EXPECT_EQ(0, s.model->m_View[s.view->m_nViewIndex].m_nGLCount);
    // The failed frame must also release the context, or later calls on this thread would still
    // draw into it.
    EXPECT_EQ(nullptr, wglGetCurrentContext());
    EXPECT_EQ(3, s.model->m_nCurView);
    GLint depth = 0;
    s.view->OpenGLRenderStart();
    // The stack depth can only be asked with a context current, hence the extra start and end. A
    // depth above 0 would mean that each failed frame uses up some of the limited attribute stack.
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    s.view->OpenGLRenderEnd();
    EXPECT_EQ(0, depth) << "the pushed state of the abandoned passes is given back";
    // The next frame is whole again.
    e->m_nThrow = 0;
    s.view->Render();
    EXPECT_EQ(before + 1, FrameSerial(s.window.m_hWnd));
  }
}

TEST(Frame, MouseMovesAreLookedAtAndLeftWaiting) {
  HostWindow w;
  CQzRenderWnd view;
  view.SetWnd(w.m_hWnd);
  EXPECT_FALSE(view.IsMouseMove());
  ::PostMessage(w.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
  EXPECT_TRUE(view.IsMouseMove());
  EXPECT_TRUE(view.IsMouseMove()) << "still waiting";
  MSG msg;
  // The queue is emptied so that the earlier move cannot answer the next question.
  while (::PeekMessage(&msg, w.m_hWnd, 0, 0, PM_REMOVE)) {
  }
  ::PostMessage(w.m_hWnd, WM_MOUSEMOVE, 0, 0);
  EXPECT_FALSE(view.IsMouseMove()) << "a move at (0, 0) does not count";
  while (::PeekMessage(&msg, w.m_hWnd, 0, 0, PM_REMOVE)) {
  }
}

// Row 24 of a frame with a grey edge across the window behind (z = -1) an
// occluder in front (z = +1) of its left half.
std::vector<bool> EdgeRow(Scene& s, TYPE_ENTITY_OBJ occluderKind) {
  PatchEntity* occluder = s.Add(occluderKind, "occluder");
  // The occluder covers pixel columns 0 to 31 over the full height, so one row shows both the
  // hidden and the visible part of the edge.
  occluder->Face(0, 0, 32 * kP, kH * kP, 1.0);
  PatchEntity* edge = s.Add(ENT_FACE, "edge");
  edge->SetShade(0, 0);
  // y is 24.5 pixels, the centre of a pixel row, so the line falls on that row alone instead of on
  // the border of two.
  edge->Line(CVector(0, 24.5 * kP, -1.0), CVector(kW * kP, 24.5 * kP, -1.0));
  s.BuildAndRender();
  std::vector<bool> row;
  for (int x = 0; x < kW; ++x) row.push_back(IsEdge(s.Pixel(x, 24)));
  return row;
}

// The runs of equal values between the first and the last change.
std::vector<int> InnerRuns(const std::vector<bool>& row, int from, int to) {
  // Runs are measured from one change to the next, so the pieces cut off at both ends are left
  // out. Changes at columns 5, 9 and 13 give the runs 4 and 4; fewer than two changes give an
  // empty list.
  std::vector<int> runs;
  int start = -1;
  for (int x = from + 1; x < to; ++x) {
    if (row[x] == row[x - 1]) continue;
    if (start >= 0) runs.push_back(x - start);
    start = x;
  }
  return runs;
}

TEST(Frame, HiddenEdgesAreDashedAndVisibleOnesSolid) {
  struct Case {
    const char* what;
    int hidden, dots, viewKind;
  };
  // Either the two hidden-line settings or the view's own record must be enough to bring the
  // dashes.
  const Case cases[] = {
      {"hidden-line view with dots", 1, 1, 2},
      {"a plan record, settings off", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.view->SetHiddenLineView(c.hidden);
    s.view->SetHiddenLineDotView(c.dots);
    s.model->m_View[s.view->m_nViewIndex].m_nDepthState = c.viewKind;
    const std::vector<bool> row = EdgeRow(s, ENT_FACE);
    for (int run : InnerRuns(row, 2, 30)) EXPECT_EQ(4, run) << "0xF0F0 dashes behind the occluder";
    // The pattern changes every 4 pixels, so columns 2 to 29 hold at least five whole runs.
    // Without this check a fully solid or missing edge would give no runs, and the loop above
    // would pass.
    EXPECT_GE(InnerRuns(row, 2, 30).size(), 4u);
    // The check starts two pixels beyond the occluder's side at column 32 and stops before the
    // last column, leaving out pixels that depend on rounding.
    for (int x = 34; x < kW - 1; ++x) EXPECT_TRUE(row[x]) << "solid where nothing hides it, x " << x;
  }
}

TEST(Frame, GridsWiresAndDimensionsFillNoDepth) {
  for (TYPE_ENTITY_OBJ kind : {ENT_GRIDINFO, ENT_WIRE, ENT_DIMENSION}) {
    SCOPED_TRACE(kind);
    Scene s;
    // The same settings that dash the edge behind a face, so an unbroken row here comes from the
    // occluder's kind alone.
    s.view->SetHiddenLineView(1);
    s.view->SetHiddenLineDotView(1);
    const std::vector<bool> row = EdgeRow(s, kind);
    for (int x = 1; x < kW - 1; ++x) EXPECT_TRUE(row[x]) << "nothing hides the edge, x " << x;
  }
}

TEST(Frame, LevelOfDetailHidesOutlinesAndTextFarAway) {
  struct Case {
    const char* what;
    TYPE_ENTITY_OBJ kind;
    double pixel;
    bool drawn;
  };
  // The two pixel sizes lie on either side of the limit: drawn at 0.04 model units per pixel, left
  // out at 0.05.
  const Case cases[] = {
      {"outline of a shaded member, near", ENT_ELEMENT, 0.04, true},
      {"outline of a shaded member, far", ENT_ELEMENT, 0.05, false},
      {"text, near", ENT_TEXT, 0.04, true},
      {"text, far", ENT_TEXT, 0.05, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.model->SetOption(1, 33);
    PixelCamera(*s.view, kW, kH, c.pixel);
    // All coordinates are scaled by the pixel size, so the shape covers the same pixels near and
    // far. Only the level of detail can then change the result.
    const double p = c.pixel;
    PatchEntity* e = s.Add(c.kind, "e");
    if (c.kind == ENT_TEXT) {
      e->Face(10 * p, 10 * p, 30 * p, 30 * p, 0);
    } else {
      e->m_bDrawLine = TRUE;  // a shaded entity that shows its outline
      e->m_vDrawColor = CVector(0, 0, 0);
      e->Line(CVector(0, 24.5 * p, 0), CVector(kW * p, 24.5 * p, 0));
    }
    s.BuildAndRender();
    const COLORREF background = s.view->GetBackColor(1);
    // The text patch fills pixels 10 to 30, so anything but background at (20, 20) counts. The
    // outline must show its own black, because the background alone would not tell it from another
    // colour.
    const bool shown = c.kind == ENT_TEXT ? s.Pixel(20, 20) != background : s.Pixel(32, 24) == RGB(0, 0, 0);
    EXPECT_EQ(c.drawn, shown);
  }
}

TEST(Frame, AHighlightedEntityIsOutlinedWhiteTwoPixelsWide) {
  Scene s;
  PatchEntity* e = s.Add(ENT_FACE, "e");
  e->SetShade(0, 0);
  e->m_vDrawColor = CVector(0, 0, 0);
  // y is exactly 24 pixels, the border between rows 23 and 24, so a line two pixels wide covers
  // both and leaves row 26 as background.
  e->Line(CVector(0, 24 * kP, 0), CVector(kW * kP, 24 * kP, 0));
  e->m_bHighlight = TRUE;
  s.BuildAndRender();
  EXPECT_EQ(RGB(255, 255, 255), s.Pixel(30, 23));
  EXPECT_EQ(RGB(255, 255, 255), s.Pixel(30, 24));
  EXPECT_EQ(s.view->GetBackColor(1), s.Pixel(30, 26));
  // Without its edge-highlight flag it keeps its own (black) edge.
  e->m_bHighlightLine = FALSE;
  // The lists are not built again: the flag has to act when the frame is drawn.
  s.view->Render();
  EXPECT_NE(RGB(255, 255, 255), s.Pixel(30, 23));
  EXPECT_NE(RGB(255, 255, 255), s.Pixel(30, 24));
  // A line one pixel wide on the border of two rows may land on either, so one black row is
  // enough.
  EXPECT_TRUE(s.Pixel(30, 23) == RGB(0, 0, 0) || s.Pixel(30, 24) == RGB(0, 0, 0));
}

TEST(Frame, WindowTestsOfSegmentsAndPointLists) {
  Scene s;
  s.model->m_View[s.view->m_nViewIndex].m_rangeModel.Clear();  // model centre at the origin
  s.view->OpenGLRenderStart();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The camera is loaded by hand because no frame is being drawn. With it the window shows x from
  // 0 to 0.64 and y from 0 to 0.48.
  s.view->RenderRotateAndTrans();
  const CVector inside(0.2, 0.2, 0), inside2(0.3, 0.3, 0);
  const CVector left1(-1, 0.1, 0), left2(-2, 0.3, 0);
  EXPECT_TRUE(s.view->InAreaLineTo(inside, inside2));
  EXPECT_FALSE(s.view->InAreaLineTo(left1, left2)) << "both ends beyond the left side";
  // Neither end is in the window here, so testing the end points alone would not be enough.
  EXPECT_TRUE(s.view->InAreaLineTo(left1, CVector(2, 0.1, 0))) << "across the window";
  CVectorArray one, two, three;
  one.Add(inside);
  two.Add(left1);
  two.Add(inside);
  three.Add(left1);
  three.Add(left2);
  three.Add(CVector(-3, 0.2, 0));
  // The point itself is visible, but a single point makes no segment.
  EXPECT_FALSE(s.view->InAreaLineTo(one)) << "one point";
  EXPECT_TRUE(s.view->InAreaLineTo(two));
  EXPECT_FALSE(s.view->InAreaLineTo(three));
  EXPECT_FALSE(s.view->InAreaLineTo(one, two)) << "different counts";
  EXPECT_FALSE(s.view->InAreaLineTo(CVectorArray(), CVectorArray())) << "no points";
  EXPECT_TRUE(s.view->InAreaLineTo(two, two));
  s.view->OpenGLRenderEnd();
}

TEST(Frame, MoveCentreFlagFollowsTheCentre) {
  CQzRenderWnd view;
  // Any centre other than the origin sets the flag, and the origin clears it, so the origin cannot
  // serve as a chosen centre.
  view.SetMoveCenter(CVector(0, 0, 1));
  EXPECT_EQ(1, view.m_bMoveCenter);
  view.SetMoveCenter(CVector(0, 0, 0));
  EXPECT_EQ(0, view.m_bMoveCenter);
  EXPECT_TRUE(view.m_vMoveCenter.IsZero());
}

// Records the progress texts the model reports (valid only during the call).
class ProgressWindow : public CWnd {
 public:
  ProgressWindow() { Create("Progress", "", WS_CHILD, RECT{0, 0, 10, 10}, nullptr, 0); }
  std::vector<std::string> texts;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_REGMSG_SETPROGRESSBAR) {
      const char* text = reinterpret_cast<const char*>(wParam);
      // The text is copied at once into a string. A null pointer is the signal to stop and is
      // stored as "<stop>", so the order of all reports can be checked in one list.
      texts.push_back(text != nullptr ? text : "<stop>");
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(Frame, BuildingEveryListSkipsTheBuiltOnesAndReportsProgress) {
  Scene s;
  ProgressWindow progress;
  s.model->SetMessageWindowHandle(progress.m_hWnd);
  PatchEntity* built = s.Add(ENT_FACE, "built");
  built->Face(0.1, 0.1, 0.2, 0.2, 0);
  PatchEntity* missing = s.Add(ENT_FACE, "missing");
  missing->Face(0.3, 0.1, 0.4, 0.2, 0);
  const LONG view = s.view->m_nViewIndex;
  // Only this entity gets its lists beforehand; -1 marks a list that has not been built.
  built->CreateCallList(view);
  const LONG builtList = built->m_nCallList[view][CALL_LIST_FACE];
  ASSERT_NE(-1, builtList);
  ASSERT_EQ(-1, missing->m_nCallList[view][CALL_LIST_FACE]);
  // With 1 as the first argument, the lists already there are kept, which is checked by the list
  // number staying the same.
  s.view->CreateAllDataCallList(1, -1, 0);
  EXPECT_EQ(builtList, built->m_nCallList[view][CALL_LIST_FACE]) << "left as it was";
  EXPECT_NE(-1, missing->m_nCallList[view][CALL_LIST_FACE]);
  EXPECT_NE(-1, missing->m_nCallList[view][CALL_LIST_LINE]);
  ASSERT_GE(progress.texts.size(), 4u);
  EXPECT_EQ("Create Objects...", progress.texts.front());
  EXPECT_EQ("<stop>", progress.texts.back());
  int skipped = 0, counted = 0;
  for (const std::string& t : progress.texts) {
    // This text has a space before the dots and the opening text has none, so the two are not
    // mixed up.
    skipped += t == "Create Objects ..." ? 1 : 0;
    // Either number is accepted, because the test does not fix which of the two entities is
    // visited first.
    counted += t == "Create Objects ... [1/2]" || t == "Create Objects ... [2/2]" ? 1 : 0;
  }
  EXPECT_EQ(1, skipped);
  EXPECT_EQ(1, counted);
  progress.texts.clear();
  s.view->RemoveAllDataCallList(-1);
  EXPECT_EQ(-1, built->m_nCallList[view][CALL_LIST_FACE]);
  EXPECT_EQ("Remove Objects ...", progress.texts.front());
  // The progress window is destroyed before the scene, being declared after it, so the model must
  // forget its handle first.
  s.model->SetMessageWindowHandle(nullptr);
}

TEST(Frame, RefreshAndWaitReturnsWhenThePaintingIsDoneOrTheTimeIsUp) {
  Scene s;
  // Hidden windows are not painted on their own: the host's paint request waits in the queue.
  s.window.messages.clear();
  ::PostMessage(s.window.m_hWnd, WM_PAINT, 0, 0);
  s.view->RefreshAndWait(0, 2000);
  EXPECT_GE(s.window.Count(WM_PAINT), 1) << "handled before it returns";
  EXPECT_EQ(0, s.model->IsOption(20)) << "the direct-background option is cleared again";
  // A window that asks for another paint each time it paints.
  class Repainting : public HostWindow {
   protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      // Each paint posts the next one, so the queue never runs empty and only the time limit can
      // end the wait.
      if (message == WM_PAINT) ::PostMessage(m_hWnd, WM_PAINT, 0, 0);
      return HostWindow::WindowProc(message, wParam, lParam);
    }
  } endless;
  s.view->SetWnd(endless.m_hWnd);
  ::PostMessage(endless.m_hWnd, WM_PAINT, 0, 0);
  const DWORD start = GetTickCount();
  s.view->RefreshAndWait(0, 100);
  // The unsigned difference stays right even if the tick count wraps round. The bound is far above
  // the 100 ms limit, to allow for slow painting.
  EXPECT_LT(GetTickCount() - start, 5000u);
  EXPECT_GE(endless.Count(WM_PAINT), 2);
  // The view gets its own window back before the local one is destroyed at the end of the test.
  s.view->SetWnd(s.window.m_hWnd);
}

// The hit records of the pick pass: (name, min depth, max depth).
struct Hit {
  GLuint name, zmin, zmax;
};

TEST(Frame, ThePickPassNamesEveryEntityItDrawsByHandle) {
  Scene s;
  s.model->m_View[s.view->m_nViewIndex].m_rangeModel.Clear();
  s.model->SetOption(1, 0);  // joints are shown
  PatchEntity* a = s.Add(ENT_FACE, "a");
  // The patches lie at different depths, 0.5 and -0.5, so the depths in the records can tell them
  // apart.
  a->Face(0.1, 0.1, 0.2, 0.2, 0.5);
  PatchEntity* b = s.Add(ENT_FACE, "b");
  b->Face(0.3, 0.1, 0.4, 0.2, -0.5);
  b->m_bSelectable = FALSE;  // pick-enabled, never selected
  PatchEntity* text = s.Add(ENT_TEXT, "text");
  text->Face(0.1, 0.3, 0.2, 0.4, 0.25);
  auto* joint = new CQzEttJoint(0, CVector(0.25, 0.25, 0.1));
  s.model->AddEtt(joint, 0, 0);
  s.model->m_nCurView = s.view->m_nViewIndex;
  joint->m_bSelectEnable = FALSE;
  s.view->CreateAllDataCallList(0, -1, 0);

  std::vector<GLuint> buffer(1024);
  s.view->OpenGLRenderStart();
  // As with feedback, the buffer has to be given before select mode is entered.
  glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
  glRenderMode(GL_SELECT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  s.view->RenderRotateAndTrans();
  s.view->RenderCallListForPick(0, 1);
  // Leaving select mode returns the number of hit records, or -1 if the buffer overflowed; then
  // the loop is skipped and the check for four hits fails.
  const GLint count = glRenderMode(GL_RENDER);
  s.view->OpenGLRenderEnd();
  std::vector<Hit> hits;
  for (GLint i = 0, at = 0; i < count; ++i) {
    // A record is the name count, the smallest depth, the largest depth and then the names. The
    // fixed step of 4 below holds only for one name a record.
    ASSERT_EQ(1u, buffer[at]) << "one name a record";
    hits.push_back({buffer[at + 3], buffer[at + 1], buffer[at + 2]});
    at += 4;
  }
  ASSERT_EQ(4u, hits.size());
  // The two patches in drawing order, each under its own handle and depth.
  const bool aFirst = hits[0].name == a->m_nHandle;
  const PatchEntity* first = aFirst ? a : b;
  const PatchEntity* second = aFirst ? b : a;
  EXPECT_EQ(first->m_nHandle, hits[0].name);
  EXPECT_EQ(second->m_nHandle, hits[1].name);
  EXPECT_EQ(hits[0].zmin, hits[0].zmax) << "a flat patch";
  EXPECT_EQ(hits[1].zmin, hits[1].zmax);
  EXPECT_NE(hits[0].zmin, hits[1].zmin);
  // Then the joint and the text, neither named.
  EXPECT_EQ(0u, hits[2].name);
  EXPECT_EQ(0u, hits[3].name);
  // If the text did not start a record of its own, its depth would be merged into the record
  // before it.
  EXPECT_NE(hits[1].zmin, hits[3].zmin) << "the text's hits are not the last patch's";
}

CQzEttPlate* SquarePlate(CQzEttManage* model, double x, double y, double side) {
  CVectorArray outline;
  // The corners run counter-clockwise from (x, y), all at z = 0.
  for (const CVector& p : {CVector(x, y, 0), CVector(x + side, y, 0), CVector(x + side, y + side, 0),
                           CVector(x, y + side, 0)}) {
    outline.Add(p);
  }
  auto* plate = new CQzEttPlate(model);
  plate->SetArray(outline, 0.01, 1);
  model->AddEtt(plate, 0, 0);
  return plate;
}

TEST(Frame, ImmediateDrawingSkipsPlatesOutsideTheWindow) {
  Scene s;
  s.model->m_View[s.view->m_nViewIndex].m_rangeModel.Clear();
  CQzEttPlate* inside = SquarePlate(s.model, 0.1, 0.1, 0.1);
  // The plate starts at x = 2.0, well right of the visible 0.64, while the first one spans 0.1 to
  // 0.2 in both directions.
  CQzEttPlate* outside = SquarePlate(s.model, 2.0, 0.1, 0.1);
  CMapPtrToPtr set;
  set.SetAt(inside, inside);
  set.SetAt(outside, outside);
  const LONG view = s.view->m_nViewIndex;
  s.model->SetOption(1, 20);  // the entities draw at once, as the host's set drawing has them
  s.view->OpenGLRenderStart();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  s.view->RenderRotateAndTrans();
  s.view->SetRtnLineRate();
  s.view->DrawQzEttObject(set, 0, 0, view, 0, 0, 0);
  EXPECT_TRUE(inside->m_bInWindow);
  EXPECT_FALSE(outside->m_bInWindow) << "its outline lies right of the window";
  // The pick pass goes by the stored flags: only the plate inside is hit.
  std::vector<GLuint> buffer(256);
  glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
  glRenderMode(GL_SELECT);
  glInitNames();
  // OpenGL can only replace a name that is already on the stack, so a 0 is pushed first. Both name
  // calls come after the switch to select mode, because outside it they are ignored.
  glPushName(0);
  s.view->DrawQzEttObject(set, 0, 0, view, 0, 0, 0);
  const GLint hits = glRenderMode(GL_RENDER);
  s.view->OpenGLRenderEnd();
  s.model->SetOption(0, 20);
  ASSERT_EQ(1, hits);
  // The fourth value of the first record is its name, after the count and the two depths.
  EXPECT_EQ(inside->m_nHandle, buffer[3]);
}

CQzEttBolts* BoltPair(CQzEttManage* model, double x, double y) {
  auto* bolts = new CQzEttBolts(model);
  bolts->SetDiaBolt(0.02);
  bolts->m_vecNormal = CVector(0, 0, 1);
  bolts->m_arrPosBolt.Add(CVector(x, y, 0));
  // The second bolt lies 0.05 to the right, so a group at x = 2.0 has bolts at 2.0 and 2.05, both
  // out of sight.
  bolts->m_arrPosBolt.Add(CVector(x + 0.05, y, 0));
  model->AddEtt(bolts, 0, 0);
  return bolts;
}

TEST(Frame, ImmediateDrawingSkipsBoltGroupsOutsideTheWindow) {
  Scene s;
  s.model->m_View[s.view->m_nViewIndex].m_rangeModel.Clear();
  CQzEttBolts* inside = BoltPair(s.model, 0.1, 0.1);
  CQzEttBolts* outside = BoltPair(s.model, 2.0, 0.1);
  CQzEttBolts* empty = new CQzEttBolts(s.model);
  s.model->AddEtt(empty, 0, 0);
  // The flag is set to FALSE beforehand, so that a drawing which marks the empty group as visible
  // would show.
  empty->m_bInWindow = FALSE;
  CMapPtrToPtr set;
  for (CQzEttBolts* b : {inside, outside, empty}) set.SetAt(b, b);
  s.model->SetOption(1, 20);
  s.view->OpenGLRenderStart();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  s.view->RenderRotateAndTrans();
  s.view->SetRtnLineRate();
  s.view->DrawQzEttObject(set, 0, 0, s.view->m_nViewIndex, 0, 0, 0);
  s.view->OpenGLRenderEnd();
  // The option is switched off again once the immediate drawing is done, as in the plate test.
  s.model->SetOption(0, 20);
  EXPECT_TRUE(inside->m_bInWindow);
  EXPECT_FALSE(outside->m_bInWindow) << "both bolts lie right of the window";
  EXPECT_FALSE(empty->m_bInWindow) << "a group without bolts keeps its flag";
}

}  // namespace
