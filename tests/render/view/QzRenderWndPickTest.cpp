// Picking and selection on real OSMesa contexts: the pick index gives the
// selection buffer exactly the records of the full pick pass (random scenes,
// cameras and edits), window and fence selection test the same entities as
// the full walk, and the selection rules: replace and toggle, highlight
// mode, components, the zero pick size, refused entities, broken parent
// chains, the name search and the property operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttDimension.h"
#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/auxiliary/QzEttLinkNode.h"
#include "frame/auxiliary/QzEttOsnapNode.h"
#include "frame/auxiliary/QzEttRebar.h"
#include "frame/auxiliary/QzEttRebarBundle.h"
#include "frame/auxiliary/QzEttRefLine.h"
#include "frame/auxiliary/QzEttText.h"
#include "frame/auxiliary/QzEttTin.h"
#include "frame/auxiliary/QzEttWeld.h"
#include "frame/component/QzEttBolts.h"
#include "frame/component/QzEttComponent.h"
#include "frame/entity/QzDrawingOption.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzEttShell.h"
#include "frame/member/QzGeoCurve.h"
#include "frame/plate/QzEttFace.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/afx/MapEntries.h"
#include "platform/win/Message.h"
#include "platform/win/MessageBox.h"
#include "render/view/PickIndex.h"
#include "tests/render/support/FrameHost.h"
#include "tests/support/MemberSections.h"

namespace {

using qztest::HostWindow;
using qztest::NewPlainModel;
using qztest::PatchEntity;
using qztest::WindowMessage;

const int kW = 64;
const int kH = 48;
// Size of one pixel in model units, so the 64 by 48 window shows 0.64 by 0.48 of the model from
// the origin. A patch from 0.1 to 0.3 therefore covers pixels 10 to 30, which is how the pick
// points below are chosen.
const double kP = 0.01;
// The message the window receives when a selection changes. The tests expect its wParam to be the
// number of entities in the selection afterwards: 0 after clearing, 2 when two are held.
const UINT kNotice = WM_USER + 110;

// Republishes inherited members, so a test can run the index's half of a pick alone and compare it
// with the full pass.
class PickView : public qztest::ExposedView {
 public:
  using CQzRenderWnd::IsRectCandidate;
  using CQzRenderWnd::SelectionObj;
  using CQzRenderWnd::SelectionPointFast;
  using CQzRenderWnd::SelectionRectFast;
  using CQzRenderWnd::SetPickProjection;
};

// A patch whose window and fence tests answer by its rectangle's corners
// on the screen, as a kind the index cannot bound.
class RectPatch : public PatchEntity {
 public:
  using PatchEntity::PatchEntity;
  // Two opposite corners decide, and PtInRect leaves out the right and bottom edges, so a corner
  // lying exactly on those edges counts as outside.
  BOOL IsInRect(CRect rect) override {
    return rect.PtInRect(Corner(m_dX0, m_dY0)) && rect.PtInRect(Corner(m_dX1, m_dY1)) ? TRUE : FALSE;
  }
  BOOL IsFence(CPoint a, CPoint b) override {
    // The fence may be dragged in any direction, and PtInRect is false for an inverted rectangle,
    // hence the normalizing. The one-pixel margin gives a level or upright fence some area: from
    // (10,20) to (30,20) the rectangle has no height, but inflated it holds rows 19 and 20.
    CRect r(a, b);
    r.NormalizeRect();
    r.InflateRect(1, 1);
    return r.PtInRect(Corner(m_dX0, m_dY0)) ? TRUE : FALSE;
  }
  CPoint Corner(double x, double y) { return m_pManage->ExtToClient(CVector(x, y, m_dZ), -1); }
};

// The hit records (four words each) of the last selection pass.
std::vector<std::array<UINT, 4>> Records(const CQzRenderWnd& v, int hits) {
  // An OpenGL hit record is a name count, the least and greatest depth, then the names, so the
  // stride of four holds for records with exactly one name. A negative count, which glRenderMode
  // returns when the buffer overflows, gives an empty list.
  std::vector<std::array<UINT, 4>> out;
  for (int i = 0; i < hits; ++i) {
    std::array<UINT, 4> r;
    for (int k = 0; k < 4; ++k) r[static_cast<size_t>(k)] = v.m_arrSelectBuffer[static_cast<size_t>(i * 4 + k)];
    out.push_back(r);
  }
  return out;
}

// Model, window and OpenGL view ready for picking. A test adds entities, calls Build to make their
// display lists, then picks. The message queue is emptied at the end of the constructor, so later
// checks see just what the test itself caused.
struct Scene {
  Scene() : window(kW, kH) {
    model = NewPlainModel();
    auto v = std::make_unique<PickView>();
    v->m_pManage = model;
    // The view keeps the device context when InitializeOpenGL succeeds; only after a failure is it
    // deleted here.
    auto* dc = new CClientDC(&window);
    if (!v->InitializeOpenGL(window.m_hWnd, dc)) delete dc;
    view = std::move(v);
    // Nodes draw at their position less the range's centre: the origin here.
    for (QZ_3DVIEW_OPTION& r : model->m_View) r.m_rangeModel.Clear();
    model->SetOption(1, qz::OPTION_JOINT_VISIBLE);
    model->SetOption(1, qz::OPTION_SURVEY_POINT);
    qztest::PixelCamera(*view, kW, kH, kP);
    Drain();
  }
  // Makes an axis-parallel rectangle with its diagonal at height z and adds it to the model, after
  // which its handle can be read. T must have PatchEntity's constructor of model, kind and name.
  template <class T = PatchEntity>
  T* Patch(TYPE_ENTITY_OBJ kind, double x0, double y0, double x1, double y1, double z) {
    auto* e = new T(model, kind, "p");
    e->Face(x0, y0, x1, y1, z);
    e->Line(CVector(x0, y0, z), CVector(x1, y1, z));
    model->AddEtt(e, 0, 0);
    return e;
  }
  // Needed after adding entities and before the first pick, since the passes draw from the display
  // lists. The frame rendered afterwards leaves the view's state as a user's pick would find it.
  void Build() {
    view->CreateAllDataCallList(1, -1, 0);
    view->Render();
  }
  // The records of the full pass and of the index's pass for one pick.
  void BothPaths(CPoint at, CSize size, int useFilter, std::vector<std::array<UINT, 4>>& full,
                 std::vector<std::array<UINT, 4>>& fast) {
    view->OpenGLRenderStart();
    view->SelectionPointReady(at, size, 0, useFilter, 0);
    // SelectionPointReady has drawn the full pass in selection mode; switching back to render mode
    // ends it and yields the hit count.
    int hits = glRenderMode(GL_RENDER);
    // Copied out before the second pass, because both passes write their records to the same
    // m_arrSelectBuffer.
    full = Records(*view, hits);
    ASSERT_TRUE(view->SelectionPointFast(at, size, useFilter, 0, &hits));
    fast = Records(*view, hits);
    view->OpenGLRenderEnd();
  }
  void Pick(CPoint at, long maxHits, int toggle, int highlight, CSize size = CSize(3, 3)) {
    // The target map and the highlight flag go together: highlighting fills m_mapHighlight,
    // selecting fills m_mapSelection.
    CMapPtrToPtr* target = highlight != 0 ? &model->m_mapHighlight : &model->m_mapSelection;
    view->OpenGLRenderStart();
    view->SelectionPoint(at, size, maxHits, toggle, target, highlight, 1, 0, 0);
    view->OpenGLRenderEnd();
  }
  // Pixel (x, y) from the bottom left as a client point.
  static CPoint At(int x, int y) { return CPoint(x, kH - 1 - y); }
  // Handling one message can post another, so the queue is pumped until nothing is left. The
  // recorded messages are handed over once and then forgotten.
  std::vector<WindowMessage> Drain() {
    while (qz::PumpMessages() > 0) {
    }
    std::vector<WindowMessage> got = window.messages;
    window.messages.clear();
    return got;
  }
  // Drains everything and keeps only the selection notices. A test that also counts paints has to
  // call Drain itself, since the other messages are gone after this.
  std::vector<WPARAM> Notices() {
    std::vector<WPARAM> n;
    for (const WindowMessage& m : Drain()) {
      if (m.message == kNotice) n.push_back(m.wParam);
    }
    return n;
  }
  // Members are destroyed in reverse order, so the view goes before the window it draws in. Keep
  // the window declared first.
  HostWindow window;
  CQzEttManage* model;
  std::unique_ptr<PickView> view;
};

// Handles of a target map in the map's order.
std::vector<DWORD> Held(const CMapPtrToPtr& m) {
  std::vector<DWORD> h;
  // The selection and highlight maps carry the entity as their key, unlike m_mapEtt, where it is
  // read from the value.
  for (auto [key, value] : qz::Entries(m)) h.push_back(static_cast<CQzEntityObj*>(key)->m_nHandle);
  // Sorted by handle, so comparisons do not depend on where the entities lie in memory. Expected
  // lists must be in ascending order too.
  std::sort(h.begin(), h.end());
  return h;
}

// ---------------------------------------------------------------------------
// Equivalence of the two point-pick paths and of the two window walks.

struct RandomScene : Scene {
  explicit RandomScene(unsigned seed) : rng(seed) {}
  double U(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
  // Both ends are included, so I(0, 3) == 0 is true one time in four.
  int I(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
  // Adds one entity of a random kind. Of the 14 equally likely values, 0 to 4 give a patch and 8
  // and 13 fall through to the component; each other value gives one kind of node, line, grid or
  // member.
  CQzEntityObj* AddRandom() {
    const int what = I(0, 13);
    const double x = U(-0.1, 0.7), y = U(-0.1, 0.5), z = U(-0.5, 0.5);
    CQzEntityObj* e = nullptr;
    if (what <= 4) {
      static const TYPE_ENTITY_OBJ kinds[] = {ENT_ELEMENT, ENT_PLATE, ENT_FACE, ENT_TEXT, ENT_DIMENSION};
      // The rectangle may have almost no width or height, and it may begin outside the window, so
      // edge cases of clipping come up too.
      auto* p = Patch<RectPatch>(kinds[I(0, 4)], x, y, x + U(0.0, 0.2), y + U(0.0, 0.2), z);
      p->m_bFace = I(0, 3) != 0;
      if (I(0, 4) == 0) p->SetShade(0, 0);
      e = p;
    } else if (what == 5) {
      e = new CQzEttJoint(I(1, 100000), x, y, z);
    } else if (what == 6) {
      e = new CQzEttTin(I(1, 100000), x, y, z);
    } else if (what == 7) {
      e = new CQzEttOsnapNode(I(1, 100000), x, y, z);
    } else if (what == 10) {
      e = new CQzEttLinkNode(I(1, 100000), x, y, z);
    } else if (what == 11) {
      auto* line = new CQzEttRefLine(model);
      line->m_vecStart = CVector(x, y, z);
      line->m_vecEnd = CVector(x + U(-0.3, 0.3), y + U(-0.3, 0.3), z);
      e = line;
    } else if (what == 12) {
      e = new CQzEttGridInfo(model);
    } else if (what == 9) {
      // A real member: its window and fence tests are bounded by its axis.
      static qztest::HShape shape;
      auto* member = new CQzEttElement(model);
      qztest::Place(*member, CVector(x, y, z), CVector(x + U(-0.3, 0.3), y + U(-0.3, 0.3), z + U(-0.2, 0.2)),
                    &shape.section);
      // Both cut-back marks shown: two line loops in a row in its line list.
      member->GetCutback(TRUE)->SetLength(0.05);
      member->GetCutback(FALSE)->SetLength(0.05);
      model->m_nSettings12[0] = 1;
      e = member;
    } else {
      // A component of two patches, one of them nested in a sub-component.
      auto* c = new CQzEttComponent(model);
      model->AddEtt(c, 0, 0);
      auto* inner = new CQzEttComponent(model);
      model->AddEtt(inner, 0, 0);
      c->AttachEtt(inner, 0, 0);
      c->AttachEtt(Patch(ENT_PLATE, x, y, x + 0.05, y + 0.05, z), 0, 0);
      inner->AttachEtt(Patch(ENT_PLATE, x + 0.05, y, x + 0.1, y + 0.05, z), 0, 0);
      // Returns early: the component and its parts are already in the model, and they keep their
      // default selection flags.
      return c;
    }
    // The node constructors take no model, so the link is set before AddEtt. Patches were added by
    // Patch already, and the IsValid test keeps them from being added twice.
    if (e->m_pManage == nullptr) e->m_pManage = model;
    if (model->IsValid(e) == 0) model->AddEtt(e, 0, 0);
    // One entity in ten refuses selection by each flag, so the index must treat refused entities
    // as the full pass does.
    if (I(0, 9) == 0) e->m_bSelectEnable = FALSE;
    if (I(0, 9) == 0) e->m_bSelectable = FALSE;
    return e;
  }
  CQzEntityObj* AnyEntity() {
    std::vector<CQzEntityObj*> all;
    for (auto [key, value] : qz::Entries(model->m_mapEtt)) all.push_back(static_cast<CQzEntityObj*>(value));
    return all.empty() ? nullptr : all[static_cast<size_t>(I(0, static_cast<int>(all.size()) - 1))];
  }
  // Makes one random change that could leave the index stale, then rebuilds the missing display
  // lists. Some draws change nothing, for instance a move that falls on a reference line or a
  // component.
  void RandomEdit() {
    CQzEntityObj* e = AnyEntity();
    if (e == nullptr) return;
    switch (I(0, 5)) {
      case 0:
        if (auto* member = dynamic_cast<CQzEttElement*>(e)) {
          member->SetPosEnd(member->GetPosEnd(FALSE, FALSE) + CVector(0.1, 0.05, 0));
          // A member's solid is derived from its axis, so it is made again after the end point
          // moves, and only then are its lists recreated from it.
          member->CreateSection3D();
          member->RecreateCallList(-1);
        } else if (auto* joint = dynamic_cast<CQzEttJoint*>(e)) {
          // No list is recreated for a joint: its position is applied when it is drawn, so the
          // index has to notice the move by itself.
          joint->Move(CVector(0.05, 0.1, 0));
        } else if (auto* p = dynamic_cast<PatchEntity*>(e)) {
          p->Face(p->m_dX0 + 0.1, p->m_dY0, p->m_dX1 + 0.1, p->m_dY1, p->m_dZ);
          p->RecreateCallList(-1);
        }
        break;
      case 1:
        // Parts of components and components themselves are kept, so no deletion breaks a parent
        // chain.
        if (e->m_nParent == 0 && !e->IsComponent()) model->DeleteEtt(e, 0, 0, 1);
        break;
      case 2: AddRandom(); break;
      // The flag is flipped directly, with no call that could tell the index about it.
      case 3: e->m_bVisible = !e->m_bVisible; break;
      // Switches picking of all plates on or off at once, whichever entity was drawn.
      case 4: model->m_bPickKind[ENT_PLATE] = !model->m_bPickKind[ENT_PLATE]; break;
      // Drops the entity's lists; the rebuild below makes new ones, which the index must not
      // confuse with the old.
      default: e->DeleteCallList(-1); break;
    }
    view->CreateAllDataCallList(1, -1, 0);
  }
  // Sets a random centre, pivot, clip planes, depth limits and projection. Half of the cameras are
  // parallel, with turns up to 60 degrees and pixels of 0.005 to 0.02 units; the rest are in
  // perspective.
  void RandomCamera() {
    view->m_bMoveCenter = I(0, 3) == 0;
    view->m_vMoveCenter = CVector(U(-0.05, 0.05), U(-0.05, 0.05), 0);
    view->m_bPivot = I(0, 3) == 0;
    view->m_vPivot = CVector(U(0, 0.5), U(0, 0.4), 0);
    for (int k = 0; k < 2; ++k) {
      view->m_bClipPlane[k] = I(0, 2) == 0;
      view->m_vClipNormal[k] = CVector(U(-1, 1), U(-1, 1), U(-1, 1)).Unit();
      view->m_vClipPoint[k] = CVector(U(0, 0.6), U(0, 0.4), 0);
    }
    QZ_3DVIEW_OPTION& r = model->m_View[view->m_nViewIndex];
    r.m_nDepthState = I(0, 2);
    r.m_nDepthMode = I(0, 1);
    r.m_dDepth1 = U(-0.3, 0.3);
    r.m_dDepth2 = U(0, 0.5);
    r.m_dDepth3 = U(0, 0.5);
    if (I(0, 1) == 0) {
      view->m_nViewType = VIEW_PARALLEL;
      qztest::PixelCamera(*view, kW, kH, kP * U(0.5, 2.0));
      view->m_dRotateX = U(-60, 60);
      view->m_dRotateZ = U(-60, 60);
    } else {
      view->m_nViewType = VIEW_PERSPECTIVE;
      // The clip cube spans the 0.64 by 0.48 area of the window and the heights that AddRandom
      // uses, so the perspective view looks at the scene.
      view->m_cubeClip.m_vMin = CVector(0, 0, -0.5);
      view->m_cubeClip.m_vMax = CVector(0.64, 0.48, 0.5);
      view->m_vEyePos = CVector(U(-2, 2), U(-2, 2), U(0.5, 2));
      view->m_vViewTrans = CVector(U(-0.1, 0.1), U(-0.1, 0.1), 0);
      // SetClippingVolume works on OpenGL state, so the context is made current around it.
      view->OpenGLRenderStart();
      view->SetClippingVolume(1);
      view->OpenGLRenderEnd();
    }
    view->Render();  // the clip planes as a frame leaves them
  }
  std::mt19937 rng;
};

TEST(PickIndex, GivesTheRecordsOfTheFullPassAfterRandomScenesCamerasAndEdits) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    RandomScene s(seed);
    for (int i = 0; i < 40; ++i) s.AddRandom();
    s.Build();
    // Counts the picks that hit something. Two empty lists are equal as well, so without this
    // count the test could pass while comparing nothing.
    int compared = 0;
    for (int round = 0; round < 12; ++round) {
      s.RandomCamera();
      for (int pick = 0; pick < 8; ++pick) {
        const CPoint at(s.I(0, kW - 1), s.I(0, kH - 1));
        // One pick in four uses a box of 128 by 96 pixels, which reaches half that far to each
        // side and so covers the whole window from any point in it. The others are 1 to 12 pixels
        // a side.
        const CSize size = s.I(0, 3) == 0 ? CSize(2 * kW, 2 * kH) : CSize(s.I(1, 12), s.I(1, 12));
        std::vector<std::array<UINT, 4>> full, fast;
        s.BothPaths(at, size, s.I(0, 1), full, fast);
        // The vectors are compared in order and with their depths, so the index must reproduce the
        // draw order and the depth values, not just the set of handles.
        ASSERT_EQ(full, fast) << "seed " << seed << " round " << round << " pick " << pick;
        compared += full.empty() ? 0 : 1;
      }
      // Edits come after the picks of a round, so the next round uses an index that was already
      // built and has to catch up.
      for (int edit = 0; edit < 3; ++edit) s.RandomEdit();
    }
    EXPECT_GT(compared, 10) << "the scenes must be hit";
  }
}

// A model with one entity of each drawable kind and every drawing option
// on: each kind's lists are called in selection mode by the pick pass over
// the whole window and in feedback mode by the pick index. Mesa crashes
// on a list whose primitives of mixed modes share one vertex run.
TEST(PickIndex, EveryDrawableKindIsPickedAndIndexed) {
  Scene s;
  CQzEttManage* m = s.model;
  for (int option = 0; option < CQzDrawingOption::OPTION_COUNT; ++option) {
    if (option != qz::OPTION_IMMEDIATE_DRAWING && option != qz::OPTION_NO_HISTORY) m->SetOption(1, option);
  }
  m->m_nSettings12[0] = 1;  // cut-back marks
  LONG index = 1;
  std::vector<CQzEntityObj*> drawn;  // each must be hit by the pick over the whole window
  // Adds an entity and notes that the big pick must hit it. Entities that need not be hit are
  // passed to AddEtt directly.
  auto add = [m, &drawn](CQzEntityObj* e) {
    if (e->m_pManage == nullptr) e->m_pManage = m;
    m->AddEtt(e, 0, 0);
    drawn.push_back(e);
    return e;
  };
  // Corners run anticlockwise from (x0, y0), seen from above.
  auto rect = [](double x0, double y0, double x1, double y1, double z) {
    CVectorArray a;
    for (const CVector& p : {CVector(x0, y0, z), CVector(x1, y0, z), CVector(x1, y1, z), CVector(x0, y1, z)}) a.Add(p);
    return a;
  };

  static qztest::HShape shape;
  for (const CVector& from : {CVector(0.05, 0.05, 0), CVector(0.05, 0.30, 0.1)}) {
    auto* member = new CQzEttElement(m);
    qztest::Place(*member, from, from + CVector(0.3, 0.05, 0.05), &shape.section);
    member->GetCutback(TRUE)->SetLength(0.05);
    member->GetCutback(FALSE)->SetLength(0.05);
    add(member);
  }
  // Round bars and deck sheets draw their bodies as fans, strips and quads.
  static CQzSection roundBar, sheet;
  qztest::SetSection(roundBar, SECTION_CC, 0.02, 0.1);
  qztest::SetSection(sheet, SECTION_SHEET, 0.05, 0.2, 0.001);
  for (CQzSection* section : {&roundBar, &sheet}) {
    auto* member = new CQzEttElement(m);
    const CVector from(0.05, section == &roundBar ? 0.2 : 0.4, 0);
    qztest::Place(*member, from, from + CVector(0.25, 0, 0), section);
    add(member);
  }
  auto* arc = new CQzEttElementArc(m);
  arc->SetPosStt(CVector(0.5, 0.05, 0));
  arc->SetPosEnd(CVector(0.3, 0.25, 0));
  // A quarter circle of radius 0.2: the start lies 0.2 to the right of the centre and the end 0.2
  // above it.
  arc->SetCenter(CVector(0.3, 0.05, 0), CVector(0, 0, 1));
  arc->m_pSection = &shape.section;
  // Comes after the axis and the section are set, since the solid is built from both.
  arc->CreateSection3D();
  add(arc);
  CQzEttJoint* corners[4];
  for (int i = 0; i < 4; ++i) {
    // Gives (0.4, 0.1), (0.6, 0.1), (0.6, 0.2) and (0.4, 0.2), a ring in order, as the shell below
    // uses the four joints as its corners.
    corners[i] = new CQzEttJoint(index++, i == 1 || i == 2 ? 0.6 : 0.4, i < 2 ? 0.1 : 0.2, 0);
    add(corners[i]);
  }
  add(new CQzEttElement(index++, corners[0], corners[1]));  // analytic only
  add(new CQzEttShell(index++, corners[0], corners[1], corners[2], corners[3]));

  auto* plate = new CQzEttPlate;
  plate->SetArray(rect(0.1, 0.1, 0.3, 0.3, 0), 0.01, 1);
  CQzHole square, round;
  // Both holes lie inside the outline from 0.1 to 0.3 and do not touch each other.
  square.m_arrVertex = rect(0.12, 0.12, 0.16, 0.16, 0);
  round.SetCircleHole(CVector(0.25, 0.25, 0), CVector(0, 0, 1), 0.02);
  plate->m_arrPlateHole.Add(square);
  plate->m_arrPlateHole.Add(round);
  add(plate);
  auto* face = new CQzEttFace;
  face->SetTriangle(CVector(0.4, 0.3, 0), CVector(0.5, 0.3, 0), CVector(0.45, 0.4, 0));
  add(face);

  auto* bolts = new CQzEttBolts(m);
  bolts->m_vecNormal = CVector(1, 1, 1).Unit();
  bolts->SetDiaBolt(20);
  bolts->m_dLengthBolt = 20;
  bolts->m_dLengthNut = 12;
  for (double x : {0.2, 0.25}) bolts->m_arrPosBolt.Add(CVector(x, 0.2, 0));
  add(bolts);
  auto* weld = new CQzEttWeld;
  for (double x : {0.1, 0.2, 0.3}) weld->m_arrWeldLine.Add(CVector(x, 0.1, 0));
  add(weld);

  // Bars of a straight leg, a sharp corner, a second leg and an arc: their
  // joints get spheres in the cylinder and solid styles.
  auto bar = [](double y) {
    auto* r = new CQzEttRebar(static_cast<LONG>(0));
    CQzGeoCurve first(CVector(0.1, y, 0), CVector(0.3, y, 0));
    CQzGeoCurve second(CVector(0.3, y, 0), CVector(0.3, y + 0.05, 0));
    // The arc turns a quarter of radius 0.05 about (0.35, y + 0.05). Each piece starts exactly
    // where the one before ends, so the bar is one connected chain.
    CQzGeoCurve arc(CVector(0.3, y + 0.05, 0), CVector(0.35, y + 0.1, 0), CVector(0.35, y + 0.05, 0),
                    CVector(0, 0, 1));
    for (CQzGeoCurve* piece : {&first, &second, &arc}) r->AddEdge(*piece, 0);
    r->m_dDia = 0.01;
    return r;
  };
  for (LONG type : {CQzEttRebar::TYPE_CYLINDER, CQzEttRebar::TYPE_SOLID}) {
    CQzEttRebar* r = bar(0.35);
    add(r);
    r->m_nRebarType = type;  // the model gives an added bar its drawing type
  }
  auto* bundle = new CQzEttRebarBundle(m);
  // These bars belong to the bundle and are not added to the model, so the pick is expected to
  // return the bundle's handle.
  for (double y : {0.2, 0.25}) bundle->m_arrRebar.Add(bar(y));
  add(bundle);

  auto* grid = new CQzEttGridInfo(m);
  grid->m_ptOrigin = CDPoint(0.05, 0.05);
  grid->m_ptXDirPos = CDPoint(0.15, 0.05);
  grid->m_strSpacingX = "0 100 200";
  grid->m_strSpacingY = "0 100";
  grid->m_strLevel = "0 50";
  grid->GenerateGridPoint();
  add(grid);
  auto* dimension = new CQzEttDimension(m);
  dimension->m_vecStart = CVector(0.1, 0.42, 0);
  dimension->m_vecEnd = CVector(0.4, 0.42, 0);
  dimension->m_vecOffsetDir = CVector(0, 1, 0);
  dimension->m_dOffset = 0.02;
  m->AddEtt(dimension, 0, 0);
  auto* text = new CQzEttText(m);
  text->SetText("A1");
  text->SetPos(CVector(0.5, 0.2, 0));
  text->SetTextHeight(0.05);
  m->AddEtt(text, 0, 0);  // drawn by the pass without depth test, never named
  add(new CQzEttTin(index++, 0.55, 0.35, 0));
  add(new CQzEttOsnapNode(index++, 0.5, 0.05, 0));
  add(new CQzEttLinkNode(index++, 0.55, 0.05, 0));
  auto* line = new CQzEttRefLine(m);
  line->m_vecStart = CVector(0.0, 0.45, 0);
  line->m_vecEnd = CVector(0.6, 0.45, 0);
  add(line);
  auto* component = new CQzEttComponent(m);
  m->AddEtt(component, 0, 0);
  // Patch has already added this plate to the model, so it is noted by hand rather than through
  // the lambda. The component is not expected among the hits, but its parts are.
  drawn.push_back(s.Patch(ENT_PLATE, 0.5, 0.4, 0.55, 0.45, 0));
  component->AttachEtt(drawn.back(), 0, 0);
  auto* child = new CQzEttElement(m);
  qztest::Place(*child, CVector(0.45, 0.25, 0), CVector(0.6, 0.25, 0), &shape.section);
  add(child);
  component->AttachEtt(child, 0, 0);

  s.Build();
  std::vector<std::array<UINT, 4>> full, fast;
  s.BothPaths(Scene::At(kW / 2, kH / 2), CSize(kW, kH), 0, full, fast);  // the index is built here
  EXPECT_FALSE(full.empty());
  EXPECT_EQ(full, fast);
  std::vector<UINT> hit;
  // The fourth word of a record is the name drawn with the primitive, which is the entity's
  // handle.
  for (const auto& r : full) hit.push_back(r[3]);
  for (CQzEntityObj* e : drawn) {
    EXPECT_NE(std::find(hit.begin(), hit.end(), e->m_nHandle), hit.end()) << "kind " << e->m_nEttType;
  }
}

TEST(PickIndex, FollowsAMovedNodeAndRebuiltLists) {
  Scene s;
  auto* node = new CQzEttJoint(1, 0.1, 0.1, 0.0);
  node->m_pManage = s.model;
  s.model->AddEtt(node, 0, 0);
  PatchEntity* patch = s.Patch(ENT_PLATE, 0.3, 0.3, 0.35, 0.35, 0.0);
  s.Build();
  std::vector<std::array<UINT, 4>> full, fast;
  s.BothPaths(Scene::At(10, 10), CSize(3, 3), 0, full, fast);  // the index is built here
  ASSERT_EQ(1u, fast.size());
  // The node goes from pixel (10, 10) to (40, 10) and the patch from around (32, 32) to around
  // (52, 12). Build is not called again, so the index must find both changes at the next pick.
  node->Move(CVector(0.3, 0.0, 0.0));
  patch->Face(0.5, 0.1, 0.55, 0.15, 0.0);
  patch->RecreateCallList(-1);
  // Both new places and both old ones are tried: a stale index would miss at the new places or
  // still report hits at the old ones.
  for (CPoint at : {Scene::At(40, 10), Scene::At(52, 12), Scene::At(10, 10), Scene::At(32, 32)}) {
    s.BothPaths(at, CSize(3, 3), 0, full, fast);
    EXPECT_EQ(full, fast) << at.x << "," << at.y;
  }
  s.BothPaths(Scene::At(40, 10), CSize(3, 3), 0, full, fast);
  // Equal lists could both be empty, so the hit itself is checked as well.
  EXPECT_EQ(1u, fast.size()) << "the node where it went";
}

TEST(PickIndex, WindowAndFenceTestTheEntitiesOfTheFullWalk) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    RandomScene s(seed + 100);
    for (int i = 0; i < 40; ++i) s.AddRandom();
    s.Build();
    for (int round = 0; round < 10; ++round) {
      s.RandomCamera();
      for (int k = 0; k < 6; ++k) {
        // Points may lie up to five pixels outside the window, as in a drag that leaves it.
        const CPoint p1(s.I(-5, kW + 5), s.I(-5, kH + 5)), p2(s.I(-5, kW + 5), s.I(-5, kH + 5));
        const int window = s.I(0, 1);
        CRect rect(p1, p2);
        // The rectangle is put in order, while p1 and p2 keep the direction of the drag, which a
        // fence test may need.
        rect.NormalizeRect();
        s.view->OpenGLRenderStart();
        std::vector<CQzEntityObj*> tested;
        ASSERT_TRUE(s.view->SelectionRectFast(rect, p1, p2, window, tested));
        std::vector<CQzEntityObj*> fast, full;
        for (CQzEntityObj* e : tested) {
          // The index may offer too many entities; what counts is that none is missing after the
          // exact test. Its order must also match the walk over m_mapEtt, since the vectors are
          // compared in order.
          if (s.view->IsRectCandidate(e, rect, p1, p2, window)) fast.push_back(e);
        }
        for (auto [key, value] : qz::Entries(s.model->m_mapEtt)) {
          auto* e = static_cast<CQzEntityObj*>(value);
          if (s.view->IsRectCandidate(e, rect, p1, p2, window)) full.push_back(e);
        }
        s.view->OpenGLRenderEnd();
        ASSERT_EQ(full, fast) << "seed " << seed << " round " << round;
      }
      s.RandomEdit();
    }
  }
}

// ---------------------------------------------------------------------------
// Hand-made point picks.

struct HandCase {
  const char* name;
  long maxHits;
  std::vector<int> expected;  // indexes of the patches selected
};

// The pixel (25, 25) lies in both low (10 to 30) and high (20 to 40), and high is nearer, being at
// 0.2. A hit limit of 1 takes the nearest record and -1 takes all. The text at 0.3 uses up the
// single record but names nothing, so the member beneath it is found only without the limit.
TEST(PickPoint, HandMadeCases) {
  const HandCase cases[] = {
      {"the nearer of two overlapping members", 1, {1}},
      {"both overlapping members", -1, {0, 1}},
      {"an empty spot", -1, {}},
      {"a text in front of a member: the nearest record names nothing", 1, {}},
      {"a text in front of a member, every record", -1, {2}},
  };
  for (const HandCase& c : cases) {
    Scene s;
    s.model->m_nSelectMode = 0;
    PatchEntity* low = s.Patch(ENT_ELEMENT, 0.1, 0.1, 0.3, 0.3, 0.0);
    PatchEntity* high = s.Patch(ENT_ELEMENT, 0.2, 0.2, 0.4, 0.4, 0.2);
    PatchEntity* under = s.Patch(ENT_ELEMENT, 0.5, 0.1, 0.6, 0.2, 0.0);
    s.Patch(ENT_TEXT, 0.5, 0.1, 0.6, 0.2, 0.3);
    s.Build();
    const std::string name = c.name;
    CPoint at = Scene::At(25, 25);
    // The pick point follows from words in the case's name, so renaming a case can move its pick.
    // A new name must avoid "empty" and "text" unless it means those spots.
    if (name.find("empty") != std::string::npos) at = Scene::At(5, 40);
    if (name.find("text") != std::string::npos) at = Scene::At(55, 15);
    s.Pick(at, c.maxHits, 0, 0);
    std::vector<DWORD> expected;
    PatchEntity* all[] = {low, high, under};
    for (int i : c.expected) expected.push_back(all[i]->m_nHandle);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, Held(s.model->m_mapSelection)) << c.name;
  }
}

// ---------------------------------------------------------------------------
// The selection rules.

TEST(PickPoint, ReplaceOnAnEmptySpotEmptiesTheTargetAndStillPosts) {
  Scene s;
  PatchEntity* a = s.Patch(ENT_ELEMENT, 0.1, 0.1, 0.3, 0.3, 0.0);
  s.Build();
  a->SetSelection(TRUE);
  // Discards the messages caused by the direct selection, so those checked below come from the
  // pick.
  s.Drain();
  s.Pick(Scene::At(50, 40), 1, 0, 0);
  EXPECT_EQ(0, s.model->m_mapSelection.GetCount());
  EXPECT_FALSE(a->IsSelection());
  std::vector<WPARAM> notices;
  int paints = 0;
  // Notices and paints are read from one Drain, because a second call would find the list empty.
  for (const WindowMessage& m : s.Drain()) {
    if (m.message == kNotice) notices.push_back(m.wParam);
    paints += m.message == WM_PAINT ? 1 : 0;
  }
  EXPECT_EQ(std::vector<WPARAM>{0}, notices);
  EXPECT_GE(paints, 1) << "every view of the model is invalidated";
}

TEST(PickPoint, ToggleRemovesAndAddsInOnePass) {
  Scene s;
  s.model->m_nSelectMode = 0;
  PatchEntity* a = s.Patch(ENT_ELEMENT, 0.1, 0.1, 0.3, 0.3, 0.0);
  PatchEntity* b = s.Patch(ENT_ELEMENT, 0.1, 0.1, 0.3, 0.3, 0.1);
  s.Build();
  a->SetSelection(TRUE);
  s.Drain();
  // Both patches cover the same pixels at different heights, so the unlimited pick returns both: a
  // is switched off, b is switched on, and a single notice reports one entity.
  s.Pick(Scene::At(20, 20), -1, 1, 0);
  EXPECT_FALSE(a->IsSelection());
  EXPECT_TRUE(b->IsSelection());
  EXPECT_EQ((std::vector<DWORD>{b->m_nHandle}), Held(s.model->m_mapSelection));
  EXPECT_EQ(std::vector<WPARAM>{1}, s.Notices());
}

TEST(PickPoint, HighlightModePostsNothingAndLeavesTheSelectedBits) {
  Scene s;
  PatchEntity* a = s.Patch(ENT_ELEMENT, 0.1, 0.1, 0.3, 0.3, 0.0);
  s.Build();
  s.Drain();
  s.Pick(Scene::At(20, 20), 1, 0, 1);
  EXPECT_TRUE(a->m_bHighlight);
  EXPECT_FALSE(a->IsSelection());
  EXPECT_EQ(0, s.model->m_mapSelection.GetCount());
  EXPECT_TRUE(s.Notices().empty());
}

TEST(PickPoint, AZeroSideOfThePickSizeDoesNothingAtAll) {
  Scene s;
  PatchEntity* a = s.Patch(ENT_ELEMENT, 0.1, 0.1, 0.3, 0.3, 0.0);
  s.Build();
  a->SetSelection(TRUE);
  s.Drain();
  // The point is an empty spot, where a replacing pick of normal size would clear the selection.
  // That a stays selected shows the call stopped before doing anything.
  for (CSize size : {CSize(0, 5), CSize(5, 0)}) s.Pick(Scene::At(50, 40), 1, 0, 0, size);
  EXPECT_TRUE(a->IsSelection());
  EXPECT_TRUE(s.Drain().empty()) << "no notice, no invalidation";
}

// A point far off the screen (the client point of a huge coordinate is
// INT_MIN) is flipped to OpenGL's rows in doubles, not in int.
TEST(PickPoint, APointFarOffTheScreenGivesTheProjectionOfItsOwnRow) {
  Scene s;
  s.view->OpenGLRenderStart();
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLdouble view[16];  // the view's own projection: a pick box of the whole viewport
  // A box centred on the viewport and as large as it makes the pick matrix the identity, which
  // leaves the plain view projection to read back. This needs even sides, because the centre is
  // found by integer division; 64 and 48 are even.
  s.view->SetPickProjection(CPoint(viewport[2] / 2, viewport[3] / 2), CSize(viewport[2], viewport[3]));
  glGetDoublev(GL_PROJECTION_MATRIX, view);
  for (int y : {INT_MIN, INT_MAX, -7}) {
    GLdouble got[16];
    GLdouble expected[16];
    s.view->SetPickProjection(CPoint(5, y), CSize(3, 3));
    glGetDoublev(GL_PROJECTION_MATRIX, got);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The reference is built by hand as pick matrix times view. For INT_MIN the row is 48 +
    // 2147483648 = 2147483696, which a double holds exactly but an int cannot.
    gluPickMatrix(5, static_cast<double>(viewport[3]) - y, 3, 3, viewport);
    glMultMatrixd(view);
    glGetDoublev(GL_PROJECTION_MATRIX, expected);
    // The tolerance grows with the value, since rows this far away give entries of huge size.
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(got[k], expected[k], 1e-9 * (1 + std::fabs(expected[k]))) << y << " " << k;
  }
  s.view->OpenGLRenderEnd();
}

TEST(PickPoint, AnEntityThatMayNotBeSelectedIsHighlightedButNeverSelected) {
  Scene s;
  PatchEntity* a = s.Patch(ENT_ELEMENT, 0.1, 0.1, 0.3, 0.3, 0.0);
  a->m_bSelectable = FALSE;
  s.Build();
  s.Pick(Scene::At(20, 20), 1, 0, 1);
  EXPECT_TRUE(a->m_bHighlight);
  // The same pick as before, now into the selection: the flag bars the entity from being selected,
  // though not from being highlighted.
  s.Pick(Scene::At(20, 20), 1, 0, 0);
  EXPECT_EQ(0, s.model->m_mapSelection.GetCount());
  EXPECT_FALSE(a->IsSelection());
}

TEST(PickPoint, ARepeatedCandidateInReplaceModeGoesOnAndPosts) {
  Scene s;
  s.model->m_nSelectMode = 0;
  PatchEntity* a = s.Patch(ENT_ELEMENT, 0.1, 0.1, 0.3, 0.3, 0.0);
  PatchEntity* b = s.Patch(ENT_ELEMENT, 0.4, 0.1, 0.5, 0.3, 0.0);
  s.Drain();
  CPtrArray candidates;
  candidates.Add(a);
  candidates.Add(a);
  candidates.Add(b);
  // Called directly with a made-up candidate list, so no display lists are needed. The second a
  // must neither switch the first off nor stop the loop before b.
  s.view->SelectionObj(candidates, 0, &s.model->m_mapSelection, 0, 1, 1, 0);
  // Works unsorted because a was added first and has the lower handle.
  EXPECT_EQ((std::vector<DWORD>{a->m_nHandle, b->m_nHandle}), Held(s.model->m_mapSelection));
  EXPECT_EQ(std::vector<WPARAM>{2}, s.Notices());
}

// A component of two plates and a nested component of one.
struct ComponentScene : Scene {
  ComponentScene() {
    outer = new CQzEttComponent(model);
    model->AddEtt(outer, 0, 0);
    inner = new CQzEttComponent(model);
    model->AddEtt(inner, 0, 0);
    outer->AttachEtt(inner, 0, 0);
    left = Patch<RectPatch>(ENT_PLATE, 0.05, 0.05, 0.15, 0.15, 0.0);
    right = Patch<RectPatch>(ENT_PLATE, 0.35, 0.05, 0.45, 0.15, 0.0);
    nested = Patch<RectPatch>(ENT_PLATE, 0.2, 0.3, 0.3, 0.4, 0.0);
    outer->AttachEtt(left, 0, 0);
    outer->AttachEtt(right, 0, 0);
    inner->AttachEtt(nested, 0, 0);
    Build();
  }
  CQzEttComponent* outer;
  CQzEttComponent* inner;
  PatchEntity *left, *right, *nested;
};

TEST(PickPoint, OnePlateSelectsItsComponentWholeOnlyWithTheSwitchOn) {
  for (int on : {1, 0}) {
    ComponentScene s;
    // With the mode on, one plate stands for its outermost component and everything in it, five
    // entities with both components; with it off, just the plate is taken.
    s.model->m_nSelectMode = on;
    s.Pick(Scene::At(10, 10), 1, 0, 0);
    std::vector<DWORD> expected{s.left->m_nHandle};
    if (on != 0) {
      expected = {s.outer->m_nHandle, s.inner->m_nHandle, s.left->m_nHandle, s.right->m_nHandle, s.nested->m_nHandle};
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, Held(s.model->m_mapSelection)) << on;
  }
}

TEST(PickRect, AWindowKeepsPartsOfAComponentOnlyWhenItHoldsAllOfThem) {
  Scene s;
  s.model->m_nSelectMode = 1;
  auto* c = new CQzEttComponent(s.model);
  s.model->AddEtt(c, 0, 0);
  PatchEntity* left = s.Patch<RectPatch>(ENT_PLATE, 0.05, 0.05, 0.15, 0.15, 0.0);
  PatchEntity* right = s.Patch<RectPatch>(ENT_PLATE, 0.35, 0.05, 0.45, 0.15, 0.0);
  c->AttachEtt(left, 0, 0);
  c->AttachEtt(right, 0, 0);
  s.Build();
  s.view->OpenGLRenderStart();
  // The window ends at column 25, so it holds the left plate (5 to 15) but not the right one (35
  // to 45). With m_nSelectMode on, the incomplete component drops the left plate too.
  s.view->SelectionRect(CPoint(0, 0), CPoint(25, kH), 1, 0, &s.model->m_mapSelection, 0);
  EXPECT_EQ(0, s.model->m_mapSelection.GetCount()) << "half of the component";
  s.view->SelectionRect(CPoint(0, 0), CPoint(kW, kH), 1, 0, &s.model->m_mapSelection, 0);
  s.view->OpenGLRenderEnd();
  EXPECT_TRUE(left->IsSelection());
  EXPECT_TRUE(right->IsSelection());
  EXPECT_TRUE(c->IsSelection()) << "and the component they make";
}

TEST(Selection, BrokenParentChainsDropTheEntity) {
  Scene s;
  s.model->m_nSelectMode = 1;
  PatchEntity* orphan = s.Patch(ENT_PLATE, 0.1, 0.1, 0.2, 0.2, 0.0);
  PatchEntity* looped = s.Patch(ENT_PLATE, 0.3, 0.1, 0.4, 0.2, 0.0);
  PatchEntity* loopMate = s.Patch(ENT_PLATE, 0.3, 0.3, 0.4, 0.4, 0.0);
  PatchEntity* plain = s.Patch(ENT_PLATE, 0.5, 0.1, 0.6, 0.2, 0.0);
  orphan->m_nParent = 0x7FFFFFF0;  // resolves to nothing
  looped->m_nParent = loopMate->m_nHandle;
  // The two patches are each other's parent, so a climb that waits for a parent of 0 would never
  // end.
  loopMate->m_nParent = looped->m_nHandle;
  for (PatchEntity* e : {orphan, looped, plain}) e->SetSelection(TRUE);
  CMapPtrToPtr top;
  s.view->GetSelectedObjectTopOnly(top);
  EXPECT_EQ((std::vector<DWORD>{plain->m_nHandle}), Held(top));
  CPtrArray candidates;
  for (PatchEntity* e : {orphan, looped, plain}) candidates.Add(e);
  // The same rule is checked on the candidate path, where highlighting is used and so the
  // selection made above is not touched.
  s.view->SelectionObj(candidates, 0, &s.model->m_mapHighlight, 1, 1, 0, 0);
  EXPECT_EQ((std::vector<DWORD>{plain->m_nHandle}), Held(s.model->m_mapHighlight));
}

TEST(Selection, FindCompByNameWithNothingToMatchSaysSo) {
  Scene s;
  s.Patch(ENT_COMPMANHOLE, 0.1, 0.1, 0.2, 0.2, 0.0);
  // Must exist before the search, so that it records the message box instead of one being shown.
  qz::MessageBoxScript boxes;
  s.view->FindCompByName("M-1");
  ASSERT_EQ(1u, boxes.Shown().size());
  EXPECT_EQ(std::string("No Find Object !"), std::string(boxes.Shown()[0].text));
  EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), boxes.Shown()[0].type);
}

TEST(Selection, PropertyOperationsAndTheirUndoRecords) {
  Scene s;
  // Asked before any entity is added: with nothing selected, no entity can differ, so the answer
  // is true.
  EXPECT_TRUE(s.view->IsSelectionAllSameProperty(101)) << "an empty selection";
  PatchEntity* a = s.Patch(ENT_PLATE, 0.1, 0.1, 0.2, 0.2, 0.0);
  PatchEntity* b = s.Patch(ENT_PLATE, 0.3, 0.1, 0.4, 0.2, 0.0);
  b->m_bSelectEnable = FALSE;  // the whole-model operations pass it by
  const int off = 0;
  // The number of undo records so far. Each whole-model operation below is expected to add one
  // record in all, not one for each entity.
  const int history = s.model->m_arrHistory.GetSize();
  s.view->SetAllObjectProperty(101, &off);
  EXPECT_FALSE(a->IsShade());
  EXPECT_TRUE(b->IsShade());
  EXPECT_EQ(history + 1, s.model->m_arrHistory.GetSize()) << "one shade record";
  s.view->SetAllObjectProperty(102, &off);
  EXPECT_FALSE(a->IsVisible());
  EXPECT_EQ(history + 2, s.model->m_arrHistory.GetSize()) << "one visibility record";
  a->SetVisible(1, 0);
  const int on = 1;
  // As the checks show, property 100 is selection, 101 shading and 102 visibility. The value is
  // passed by address.
  s.view->SetAllObjectProperty(100, &on);
  EXPECT_TRUE(a->IsSelection());
  a->SetShade(1, 0);
  b->SetSelection(0);
  // Enabled again before it is selected, because the next checks need both patches in the
  // selection, with a shaded and b not.
  b->m_bSelectEnable = TRUE;
  b->SetSelection(TRUE);
  b->SetShade(0, 0);
  EXPECT_FALSE(s.view->IsSelectionAllSameProperty(101));
  EXPECT_TRUE(s.view->IsSelectionAllSameProperty(100));
  // Both patches are selected, so reversing the selection leaves none.
  s.view->SetAllObjectPropertyReverse(100);
  EXPECT_FALSE(a->IsSelection());
  EXPECT_FALSE(b->IsSelection());
  // The second plain map holds what nothing of the system puts there.
  s.model->m_mapLastObject.SetAt(a, a);
  // Works on the entities in m_mapLastObject rather than on the selection, which is empty by now.
  // Patch a was shaded again above, so the change can be seen.
  s.view->SetLastObjectProperty(101, &off);
  EXPECT_FALSE(a->IsShade());
}

}  // namespace
