// CQzRenderWnd's frame: the order of one frame, the display-list passes
// (opaque, translucent, hidden-line, pick), what is drawn without depth
// test, the level of detail, the immediate drawing of entity sets and the
// building of every entity's lists.
#include <Standard_Failure.hxx>

#include <algorithm>
#include <exception>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/auxiliary/QzEttOsnapNode.h"
#include "frame/auxiliary/QzEttRebar.h"
#include "frame/auxiliary/QzEttRefLine.h"
#include "frame/auxiliary/QzEttTin.h"
#include "frame/component/QzEttBolts.h"
#include "frame/component/QzEttComponent.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzProgressBar.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzGeoCurveArray.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/VectorArray.h"
#include "platform/afx/Exception.h"
#include "platform/afx/MapEntries.h"
#include "platform/gl/OpenGL.h"
#include "platform/win/Clock.h"
#include "platform/win/GdiObject.h"
#include "platform/win/Message.h"
#include "render/actions/QzActionBase.h"
#include "render/view/PickIndex.h"
#include "render/view/DepthBand.h"
#include "render/view/QzRenderWnd.h"

namespace {

const LONG kOptionWater = 8;
const LONG kOptionLighting = 13;
const LONG kOptionBoundCube = 16;
const LONG kOptionRefresh = 20;
const LONG kOptionLoadCase = 21;
const LONG kOptionColouredOutline = 22;
const LONG kOptionRelease = 25;
// When on, shaded entities lose their edges unless IsNear holds, and the edge shade follows
// m_dEdgeColorFactor within 0.5 to 0.8 instead of staying at 0.5.
const LONG kOptionDistanceOutline = 33;
// Options 4 and 6 must both be on before DrawQzEttObjectOne outlines an entity that is not
// highlighted.
const LONG kOptionOutline1 = 4;
const LONG kOptionOutline2 = 6;

// Kinds whose faces never fill the depth buffer of the hidden-line view.
bool IsLineKind(LONG kind) {
  switch (kind) {
    case ENT_GRIDINFO: case ENT_EDGE: case ENT_WIRE: case ENT_TIN: case ENT_OSNAPNODE: case ENT_DIMENSION:
    case ENT_REFLINE:
      return true;
    // A kind not listed counts as solid and fills the depth buffer, so a new line-like kind has to
    // be added above or it would hide edges behind it.
    default:
      return false;
  }
}

// Text is drawn by the pass without depth test only (near, never named):
// the list passes leave it out, or it would show far away and be picked.
bool IsNoDepthKind(const CQzEntityObj* e) { return e->m_nEttType == ENT_TEXT; }

void CallList(LONG id) {
  // -1 marks a list that has not been built. Such an entity is passed over without an error until
  // the lists are created.
  if (id != -1) glCallList(static_cast<GLuint>(id));
}

CQzEntityObj* Ett(void* value) { return static_cast<CQzEntityObj*>(value); }

// The modes of RenderCallList: translucent, opaque, all.
bool PassesMode(CQzEntityObj* e, long mode) {
  // Mode 2 does not look at m_bVisible here; the list passes still test IsVisible afterwards.
  if (mode == 2) return true;
  if (!e->m_bVisible) return false;
  // The test is exact: 1.0 belongs to mode 1 and 0.99 already to mode 0. The two modes share no
  // entity, so running both draws nothing twice.
  return mode == 1 ? e->m_dTrans == 1.0 : e->m_dTrans != 1.0;
}

// The entities a pick step draws: the handle map's, or only the pick
// index's candidates (in the map's order) while a fast pick runs.
template <class Draw>
void EachPicked(const CMapPtrToPtr& map, const std::vector<CQzEntityObj*>* only, Draw&& draw) {
  // The candidate list replaces the map completely. The kind, depth band and visibility tests
  // remain in the callbacks and apply to both sources.
  if (only != nullptr) {
    for (CQzEntityObj* e : *only) draw(e);
    return;
  }
  for (auto [key, value] : qz::Entries(map)) draw(Ett(value));
}

// Null means no fast pick is running, and EachPicked then walks the whole map. Otherwise the
// result points into the caller's candidates and is valid as long as they live.
const std::vector<CQzEntityObj*>* PickOnlyOfKind(const qz::PickCandidates* only, TYPE_ENTITY_OBJ kind) {
  if (only == nullptr) return nullptr;
  switch (kind) {
    case ENT_OSNAPNODE: return &only->snapNodes;
    case ENT_LINKNODE: return &only->linkNodes;
    case ENT_TIN: return &only->tins;
    case ENT_TEXT: return &only->texts;
    case ENT_REFLINE: return &only->refLines;
    default: return &only->listed;
  }
}

}  // namespace

void CQzRenderWnd::Render() {
  if (m_nViewIndex < 0 || m_pManage == nullptr) return;
  CQzEttManage* m = m_pManage;
  // Kept and put back at the end, since the manager is shared by several views and code called
  // during the frame reads its current view.
  const LONG savedView = m->m_nCurView;
  m->m_nCurView = m_nViewIndex;
  OpenGLRenderStart();
  glMatrixMode(GL_MODELVIEW);
  // RenderRotateAndTrans multiplies onto the current matrix, so it must start from the identity,
  // or each frame would add to the last.
  glLoadIdentity();
  RenderRotateAndTrans();
  CQzActionBase* action = GetAction(m_nActionType);
  bool moved = false;
  bool complete = false;
  // The stack depths before drawing. If a pass throws, the code after the try block pops back to
  // exactly these.
  GLint attribDepth = 0, modelDepth = 1, projectionDepth = 1;
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attribDepth);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelDepth);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionDepth);
  // A drawing that fails abandons the frame: nothing half drawn is shown.
  try {
    EraseBackground();
    SetClipPlan();
    if (m_bMoveCenter != 0) {
      glPushMatrix();
      glTranslated(m_vMoveCenter.x, m_vMoveCenter.y, m_vMoveCenter.z);
      moved = true;
    }
    // A locked model skips the entity passes, but the action, the centre symbol and the axes are
    // still drawn and the frame is shown.
    if (!m->IsLockRender()) {
      // Must come before the list passes: they take m_dEdgeColorFactor from here and narrow it.
      SetRtnLineRate();
      if (m->GetTransCount() != 0) {
        RenderCallListAndTrans();
      } else {
        RenderCallList(2);
      }
      RenderWithoutSelection();
      if (m->IsOption(kOptionLoadCase)) RenderLoadCase();
      RenderImportedObject();
      m->m_MeshScene.Render(m->GetcbCenterVector(m_nViewIndex), static_cast<int>(m_nViewIndex));
      // The argument 1 makes it load pick names as well; OpenGL ignores those outside selection
      // mode, so the picture is the same.
      DrawJoint(1);
      RenderNoDepth(0);
    }
    // Drawn while the move translation is in force, so the action's drawing, the centre symbol and
    // the axes shift with the model. The box and the water come after the pop and stay put.
    if (action != nullptr) action->RenderInScene(this);
    DrawCenterSymbol();
    DrawCoordinate();
    if (moved) glPopMatrix();
    // Both corners at the origin mean that no clip volume has been set, and there is no box to
    // draw.
    const bool emptyClip = m_cubeClip.m_vMin.IsZero() && m_cubeClip.m_vMax.IsZero();
    if (!emptyClip && m->IsOption(kOptionBoundCube)) DrawBoundCube();
    if (m->IsOption(kOptionWater)) DrawWater();
    if (m_bFixedView == 0) EraseBackgroundFocusRound();
    // Last statement of the block, so an exception from whichever pass leaves it false and the
    // frame is neither overlaid nor swapped.
    complete = true;
  } catch (CException* e) {
    // An MFC exception caught by pointer belongs to the catcher and has to be released with
    // Delete.
    e->Delete();
  } catch (const Standard_Failure&) {
  } catch (const std::exception&) {
  }
  if (!complete) {
    // What the abandoned passes left open: a list being compiled, pushed
    // state and matrices (a later frame would overflow the stacks).
    GLint list = 0;
    glGetIntegerv(GL_LIST_INDEX, &list);
    // The open list is ended first: while one is being compiled, the pops below could be recorded
    // into it instead of being carried out.
    if (list != 0) glEndList();
    GLint depth = 0;
    for (glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth); depth > attribDepth; --depth) glPopAttrib();
    // glPopMatrix works on the stack of the current matrix mode, so each stack needs its mode set.
    // Model-view comes last and is left current, as the drawing code expects.
    glMatrixMode(GL_PROJECTION);
    for (glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth); depth > projectionDepth; --depth) glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    for (glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth); depth > modelDepth; --depth) glPopMatrix();
  }
  if (complete) {
    // The overlay goes on before the swap and so belongs to the frame. RenderAfterSwap runs once
    // glFinish has returned, when OpenGL has completed its work.
    if (action != nullptr) action->RenderOverlay(this);
    // A suspended view does everything but show the result.
    if (m_bSuspend == 0) SwapBuffers(GetDC());
    glFinish();
    if (action != nullptr) action->RenderAfterSwap(this);
  }
  OpenGLRenderEnd();
  GdiFlush();
  m->m_nCurView = savedView;
}

// Needs the model-view mode with the identity loaded. OpenGL applies the last call to a vertex
// first, so the code reads backwards: in a parallel view a point is moved, turned into the user
// axes, then rotated about z, y and x.
void CQzRenderWnd::RenderRotateAndTrans() {
  const CVector centre = m_pManage != nullptr ? m_pManage->GetcbCenterVector(m_nViewIndex) : CVector();
  if (m_nViewType == VIEW_PARALLEL) {
    // The point that ends up at the origin of the view and therefore stays still while rotating:
    // the pivot if set, otherwise the clip volume's centre.
    const CVector c = m_bPivot != 0 ? m_vPivot - centre : m_cubeClip.GetCenter();
    glRotated(m_dRotateX, 1.0, 0.0, 0.0);
    glRotated(m_dRotateY, 0.0, 1.0, 0.0);
    glRotated(m_dRotateZ, 0.0, 0.0, 1.0);
    const QZ_3DVIEW_OPTION* record = GetCurViewOption();
    if (record != nullptr && record->m_bUCS) {
      GLdouble matrix[16];
      // Read to have a full 4 by 4 matrix to fill. The loop replaces its upper 3 by 3 part with
      // the user axes as columns; the rest is still that of the identity, as rotations alone have
      // been applied.
      glGetDoublev(GL_MODELVIEW_MATRIX, matrix);
      const CVector axes[3] = {ChangeUCSApplyPosition(CVector(1, 0, 0), 1, 0),
                               ChangeUCSApplyPosition(CVector(0, 1, 0), 1, 0),
                               ChangeUCSApplyPosition(CVector(0, 0, 1), 1, 0)};
      for (int col = 0; col < 3; ++col) {
        matrix[col * 4 + 0] = axes[col].x;
        matrix[col * 4 + 1] = axes[col].y;
        matrix[col * 4 + 2] = axes[col].z;
      }
      glMultMatrixd(matrix);
    }
    glTranslated(-c.x, -c.y, -c.z);
    return;
  }
  // The translation below acts on a vertex before this scale and is therefore in model lengths:
  // with scale 2 and u = (1, 0, 0), the point (3, 0, 0) lands at (4, 0, 0).
  glScaled(m_dViewScale, m_dViewScale, m_dViewScale);
  const CVector u = m_bPivot != 0 ? (m_vPivot - centre) - m_cubeClip.GetCenter() : m_vViewTrans;
  glTranslated(-u.x, -u.y, -u.z);
}

void CQzRenderWnd::SetRtnLineRate() {
  if (m_nViewType == VIEW_PARALLEL) {
    m_dLineRate = m_dPixelLength;
  } else {
    // Two per cent of the distance from the eye to the scaled centre of the clip volume: a
    // distance of 50 gives 1.0.
    m_dLineRate = 0.02 * (m_cubeClip.GetCenter() * m_dViewScale - m_vEyePos).GetLength();
  }
  // A rate of 0.02 gives 0.6. RenderCallList holds the factor between 0.5 and 0.8 with the
  // distance option on, and sets it to 0.5 with it off.
  m_dEdgeColorFactor = 0.5 + 5.0 * m_dLineRate;
}

// Draws the entities of one mode. In the normal case a single walk draws faces and edges. In the
// hidden-line case it takes up to three: faces into the depth buffer alone, then covered edges
// dotted, then visible edges solid.
void CQzRenderWnd::RenderCallList(long mode) {
  if (m_pManage == nullptr || m_nViewIndex < 0) return;
  const LONG view = m_nViewIndex;
  const bool distance = m_pManage->IsOption(kOptionDistanceOutline) != 0;
  // The edge shade of every edge drawn in this pass.
  if (distance) {
    m_dEdgeColorFactor = std::min(0.8, std::max(0.5, m_dEdgeColorFactor));
  } else {
    m_dEdgeColorFactor = 0.5;
  }
  auto faces = [&](CQzEntityObj* e) {
    e->SetColor();
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the faces slightly away from the eye, so that edges lying on them pass the depth test
    // instead of breaking up.
    glPolygonOffset(1.0f, 1.0f);
    // A suspended view goes through the entity's own ExcuteCallList, with the model's current view
    // already set by the caller, rather than calling the stored list number.
    if (m_bSuspend != 0) {
      e->ExcuteCallList(CALL_LIST_FACE, 0, view);
    } else {
      CallList(e->m_nCallList[view][CALL_LIST_FACE]);
    }
    glPolygonOffset(0.0f, 0.0f);
    glDisable(GL_POLYGON_OFFSET_FILL);
  };
  auto edges = [&](CQzEntityObj* e) {
    e->SetColorBoundary(m_dEdgeColorFactor);
    if (m_bSuspend != 0) {
      e->ExcuteCallList(CALL_LIST_LINE, 0, view);
    } else {
      CallList(e->m_nCallList[view][CALL_LIST_LINE]);
    }
  };
  auto highlight = [&](CQzEntityObj* e) {
    if (!e->m_bHighlight || !e->m_bHighlightLine) return;
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
    // The highlight repeats edges already drawn at the same depth; with GL_LESS they would be
    // rejected. The pushed groups do not hold the depth function, so it is set back by hand below.
    glDepthFunc(GL_LEQUAL);
    glLineWidth(2.0f);
    glDisable(GL_LIGHTING);
    glColor3f(1.0f, 1.0f, 1.0f);
    CallList(e->m_nCallList[view][CALL_LIST_LINE]);
    glPopAttrib();
    glDepthFunc(GL_LESS);
  };

  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
  int hidden = m_nHiddenLineView;
  int dots = m_nHiddenLineDotView;
  // View kinds other than 2 are forced to hidden-line with dots, whatever the two settings say.
  if (GetCurViewKind() != 2) hidden = dots = 1;
  if (hidden != 0) {
    // The faces write depth but no colour. They stay invisible and still decide which edges count
    // as covered.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
  }
  for (auto [key, value] : qz::Entries(m_pManage->m_mapEtt)) {
    CQzEntityObj* e = Ett(value);
    if (!PassesMode(e, mode) || IsNoDepthKind(e)) continue;
    glLineWidth(1.0f);
    if (!e->IsVisible()) continue;
    const bool hole = e->m_nHostHandle != 0;
    // In the normal view faces need shading and no host handle. The hidden-line fill ignores both
    // and leaves out just the line kinds.
    if (hidden == 0 ? (e->IsShade() && !hole) : !IsLineKind(e->m_nEttType)) faces(e);
    // In hidden-line drawing the edges must wait until the depth of all the faces is known.
    if (hidden != 0) continue;
    // Unshaded and hosted entities get no faces above, so their edges are drawn unconditionally or
    // they would vanish. RenderCallListForPick repeats this rule; change both together.
    const bool edgeRule = !e->IsShade() || hole || (e->m_bDrawLine && (!distance || IsNear()));
    if (edgeRule && e->m_nEttType != ENT_DIMENSION) edges(e);
    highlight(e);
  }
  if (hidden != 0) {
    // Without this the line passes below would leave no mark on the picture.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (dots != 0) {
      GLint logicOp = GL_COPY;
      GLint pattern = 0xFFFF;
      GLint repeat = 1;
      glEnable(GL_COLOR_LOGIC_OP);
      glGetIntegerv(GL_LOGIC_OP_MODE, &logicOp);
      glEnable(GL_LINE_STIPPLE);
      glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
      glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &repeat);
      // Four pixels blank, four drawn, in turn. The previous pattern is read first and set again
      // after the pass.
      glLineStipple(1, 0xF0F0);
      // Passes fragments that lie behind the stored depth, which are the covered parts of the
      // edges. The offset applied to the faces keeps edges on a visible face from counting as
      // covered.
      glDepthFunc(GL_GREATER);
      for (auto [key, value] : qz::Entries(m_pManage->m_mapEtt)) {
        CQzEntityObj* e = Ett(value);
        if (!PassesMode(e, mode) || IsNoDepthKind(e) || !e->IsVisible() || e->m_nHostHandle != 0 ||
            e->m_nEttType == ENT_DIMENSION) {
          continue;
        }
        edges(e);
      }
      glLineStipple(repeat, static_cast<GLushort>(pattern));
      glLogicOp(static_cast<GLenum>(logicOp));
      glDepthFunc(GL_LESS);
      glDisable(GL_COLOR_LOGIC_OP);
      glDisable(GL_LINE_STIPPLE);
    }
    // Back under GL_LESS and without stipple, the same edges are drawn once more; now the
    // uncovered parts pass and come out solid.
    for (auto [key, value] : qz::Entries(m_pManage->m_mapEtt)) {
      CQzEntityObj* e = Ett(value);
      if (!PassesMode(e, mode) || IsNoDepthKind(e)) continue;
      glLineWidth(1.0f);
      if (!e->IsVisible() || e->m_nHostHandle != 0) continue;
      if (e->m_nEttType != ENT_DIMENSION) edges(e);
      highlight(e);
    }
  }
  glPopAttrib();
}

void CQzRenderWnd::RenderCallListAndTrans() {
  // With the depth test off OpenGL writes no depth either, so this first translucent pass cannot
  // hide the opaque entities drawn next. The hidden-line case of RenderCallList turns the test on
  // for itself.
  glDisable(GL_DEPTH_TEST);
  RenderCallList(0);
  glEnable(GL_DEPTH_TEST);
  RenderCallList(1);
  // Repeats the translucent entities with the depth test on, so that they blend over the opaque
  // ones where they lie in front.
  RenderCallList(0);
}

void CQzRenderWnd::RenderCallListForPick(int useFilter, int ignoreFilter) {
  if (m_pManage == nullptr || m_nViewIndex < 0) return;
  const LONG view = m_nViewIndex;
  const bool distance = m_pManage->IsOption(kOptionDistanceOutline) != 0;
  glInitNames();
  // glLoadName replaces the top name and is an error on an empty stack, so one slot is pushed here
  // and popped at the end.
  glPushName(0);
  EachPicked(m_pManage->m_mapEtt, m_pPickOnly != nullptr ? &m_pPickOnly->listed : nullptr, [&](CQzEntityObj* e) {
    if (!e->m_bSelectEnable || !e->IsVisible() || IsNoDepthKind(e)) return;
    const LONG kind = e->m_nEttType;
    // The kind filter applies when asked for and not overridden. The range test guards the array;
    // a kind outside it passes unfiltered.
    if (ignoreFilter == 0 && useFilter != 0 && kind >= 0 && kind < QZ_ENTITY_KIND_COUNT &&
        !m_pManage->m_bPickKind[kind]) {
      return;
    }
    // Every entity drawn here is named, selectable or not, so that its hits
    // never go to the entity named before it.
    glLoadName(e->m_nHandle);
    const bool hole = e->m_nHostHandle != 0;
    // Faces can be hit in view kind 2 alone. In other kinds nothing is filled on the screen, so an
    // entity there is picked by its edges.
    if (GetCurViewKind() == 2 && e->IsShade() && !hole) CallList(e->m_nCallList[view][CALL_LIST_FACE]);
    const bool edgeRule = !e->IsShade() || hole || (e->m_bDrawLine && (!distance || IsNear()));
    if (edgeRule && kind != ENT_DIMENSION) CallList(e->m_nCallList[view][CALL_LIST_LINE]);
  });
  // Joints and the entities drawn without depth test follow and load their own names. While a fast
  // pick runs they take their candidates from m_pPickOnly too.
  DrawJoint(1);
  RenderNoDepth(1);
  glPopName();
}

namespace {

// In the pick pass an entity with pick-enable loads its handle; any other
// loads 0, so its hits become a null candidate.
void PickName(int pick, CQzEntityObj* e, bool named) {
  if (pick == 0) return;
  glLoadName(named && e->m_bSelectEnable ? e->m_nHandle : 0);
}

}  // namespace

// With pick set, it also loads names for the selection buffer. The depth test is turned on at the
// end regardless of its earlier state.
void CQzRenderWnd::RenderNoDepth(int pick) {
  if (m_pManage == nullptr || m_nViewIndex < 0) return;
  const LONG view = m_nViewIndex;
  CQzEttManage* m = m_pManage;
  glDisable(GL_DEPTH_TEST);
  // The attributes are saved around the thick, unlit highlight alone; the ordinary case uses the
  // entity's own colour under the current state.
  auto drawHighlighted = [&](CQzEntityObj* e, const CVector& colour, auto draw) {
    if (e->m_bHighlight) {
      glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
      glLineWidth(2.5f);
      glDisable(GL_LIGHTING);
      glColor3d(colour.x, colour.y, colour.z);
      draw();
      glPopAttrib();
    } else {
      e->SetColor();
      draw();
    }
  };
  auto each = [&](TYPE_ENTITY_OBJ kind, bool filtered, auto draw) {
    EachPicked(m->m_mapEtt, PickOnlyOfKind(m_pPickOnly, kind), [&](CQzEntityObj* e) {
      // Needed because the whole map holds all kinds mixed; it is what makes each call draw a
      // single kind.
      if (e->m_nEttType != kind) return;
      if (filtered && !qz::InDepthBand(m, view, e)) return;
      if (!e->IsVisible()) return;
      draw(e);
    });
  };
  auto node = [&](CQzEntityObj* e) {
    auto* n = dynamic_cast<CQzEttOsnapNode*>(e);
    if (n == nullptr) return;
    PickName(pick, e, true);
    e->ExcuteCallList(CALL_LIST_FACE, 0, view);  // its draw point in this view
    drawHighlighted(e, m_vColorSelectedElement, [n] { n->Render(); });
  };
  each(ENT_OSNAPNODE, true, node);
  each(ENT_LINKNODE, true, node);
  // Triangulations and text appear at close range only. As the pick pass runs the same code,
  // distant ones cannot be hit either.
  if (IsNear()) {
    each(ENT_TIN, true, [&](CQzEntityObj* e) {
      auto* t = dynamic_cast<CQzEttTin*>(e);
      if (t == nullptr) return;
      PickName(pick, e, true);
      e->ExcuteCallList(CALL_LIST_FACE, 0, view);
      drawHighlighted(e, m_vColorSelectedElement, [t] { t->Render(); });
    });
    each(ENT_TEXT, true, [&](CQzEntityObj* e) {
      PickName(pick, e, false);  // text is never found by picking
      drawHighlighted(e, m_vColorSelectedElement, [&] { CallList(e->m_nCallList[view][CALL_LIST_FACE]); });
    });
  }
  // Reference lines pass false: they are shown outside the view's depth band as well, at whatever
  // distance, and are highlighted in white.
  each(ENT_REFLINE, false, [&](CQzEntityObj* e) {
    auto* line = dynamic_cast<CQzEttRefLine*>(e);
    if (line == nullptr) return;
    PickName(pick, e, true);
    drawHighlighted(e, CVector(1.0, 1.0, 1.0), [&] { line->ExcuteCallListNoDepth(CALL_LIST_FACE, 0, view); });
  });
  glEnable(GL_DEPTH_TEST);
}

void CQzRenderWnd::DrawJoint(int pick) {
  if (m_pManage == nullptr || m_nViewIndex < 0) return;
  const LONG view = m_nViewIndex;
  // Joints have a candidate list of their own, apart from the listed entities.
  EachPicked(m_pManage->m_mapEtt, m_pPickOnly != nullptr ? &m_pPickOnly->joints : nullptr, [&](CQzEntityObj* e) {
    // The kind is compared first, which spares the dynamic cast for the many entities that are no
    // joints.
    auto* joint = e->m_nEttType == ENT_JOINT ? dynamic_cast<CQzEttJoint*>(e) : nullptr;
    if (joint == nullptr || !qz::InDepthBand(m_pManage, view, e)) return;
    if (!e->IsVisible()) return;
    PickName(pick, e, true);
    joint->ExcuteCallList(CALL_LIST_FACE, 0, view);  // the draw points of this view
    if (e->m_bHighlight) {
      glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
      glLineWidth(2.5f);
      glDisable(GL_LIGHTING);
      glColor3d(m_vColorSelectedElement.x, m_vColorSelectedElement.y, m_vColorSelectedElement.z);
      joint->Render();
      glPopAttrib();
    } else {
      e->SetColor();
      joint->Render();
    }
  });
}

// Called from the frame and not from the pick pass, so nothing drawn here can be picked. The
// pushed groups keep its enables and line settings from the later passes.
void CQzRenderWnd::RenderWithoutSelection() {
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
  DrawElmRelease();
  DrawRestraint();
  Draw3DSObject();
  DrawDim3DElement();
  DrawDim3DManhole();
  DrawDim3DConnect();
  DrawDim3DFooting();
  glPopAttrib();
}

void CQzRenderWnd::DrawElmRelease() {
  if (m_pManage == nullptr || !m_pManage->IsOption(kOptionRelease)) return;
  glColor3d(0.7, 0.2, 0.2);
  glPointSize(7.0f);
  // Release marks are left out at a distance; the test covers the view as a whole, so the walk
  // over the entities is saved too.
  if (!IsNear()) return;
  for (auto [key, value] : qz::Entries(m_pManage->m_mapEtt)) {
    CQzEntityObj* e = Ett(value);
    auto* member = e->m_nEttType == ENT_ELEMENT ? dynamic_cast<CQzEttElement*>(e) : nullptr;
    if (member != nullptr && e->IsVisible()) member->DrawElementRelease();
  }
}

void CQzRenderWnd::RenderImportedObject() {
  if (m_pManage == nullptr || m_nViewIndex < 0) return;
  // Paired with the end call below, inside the pair Render already holds.
  OpenGLRenderStart();
  const CVector& c = m_pManage->m_vColorImported;
  // One colour, set once for the three arrays, as the loop sets none per entity.
  glColor3d(c.x, c.y, c.z);
  for (CObArray* list : {&m_pManage->m_arrImported1, &m_pManage->m_arrImported2, &m_pManage->m_arrImported3}) {
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
      auto* e = dynamic_cast<CQzEntityObj*>(list->GetAt(i));
      // Objects in the arrays that are not entities, and those flagged to be skipped, are passed
      // over.
      if (e == nullptr || e->m_bSkipImported) continue;
      if (m_bSuspend != 0) {
        e->ExcuteCallList(CALL_LIST_FACE, 0, m_nViewIndex);
      } else {
        CallList(e->m_nCallList[m_nViewIndex][CALL_LIST_FACE]);
      }
    }
  }
  OpenGLRenderEnd();
}

void CQzRenderWnd::SetMoveCenter(CVector centre) {
  m_vMoveCenter = centre;
  // A zero vector switches the translation off, so Render and the fast point pick skip the extra
  // matrix.
  m_bMoveCenter = centre.IsZero() ? 0 : 1;
}

void CQzRenderWnd::RefreshAndWait(int zoomAll, DWORD timeout) {
  // The refresh option is on while the messages are handled and turned off before returning,
  // including after a timeout.
  if (m_pManage != nullptr) m_pManage->SetOption(1, kOptionRefresh);
  if (zoomAll != 0 && m_pManage != nullptr) {
    m_pManage->ResetBoundRange(-1, 0, 0);
    ZoomAll(1);
  } else {
    InvalidateWnd();
  }
  Sleep(0);
  const DWORD start = GetTickCount();
  MSG msg;
  // Takes messages numbered up to WM_PAINT, so the pending paint is carried out here, while mouse
  // and keyboard messages have higher numbers and stay queued.
  while (PeekMessage(&msg, nullptr, 0, WM_PAINT, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    // Checked after a message has been handled, so one slow paint may exceed the limit. The
    // unsigned difference survives the counter's wrap: from 0xFFFFFFF0 to 0x10 it gives 32
    // milliseconds.
    if (GetTickCount() - start > timeout) break;
  }
  if (m_pManage != nullptr) m_pManage->SetOption(0, kOptionRefresh);
}

// Looks for a waiting mouse move without taking it from the queue, so long work can notice it and
// normal handling still receives it. A move to client position (0, 0) has lParam 0 and counts as
// none.
BOOL CQzRenderWnd::IsMouseMove() {
  MSG msg;
  if (m_hWnd == nullptr || !PeekMessage(&msg, m_hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE)) return FALSE;
  return msg.lParam != 0 ? TRUE : FALSE;
}

// Immediate drawing of entity sets.

void CQzRenderWnd::SetColorInDrawQzEttObject(int selected, CQzEntityObj* e) {
  const CVector c = e->GetDrawColor();
  CVector colour = c;
  if (selected != 0) {
    // Keeps 15 per cent of the colour over light grey: red (1, 0, 0) becomes (0.85, 0.7, 0.7).
    colour = c * 0.15 + CVector(0.7, 0.7, 0.7);
  } else {
    // The colour call is spared when the last colour and transparency drawn are already the ones
    // wanted.
    if (CQzEntityObj::GetDrawnTrans() == e->m_dTrans && CQzEntityObj::GetDrawnColor() == c) return;
    // Entities with a file index are paled towards mid grey: red becomes (0.65, 0.5, 0.5).
    if (e->m_nFileIndex != 0) colour = c * 0.15 + CVector(0.5, 0.5, 0.5);
  }
  CQzEntityObj::glColor4fQz(colour.x, colour.y, colour.z, e->m_dTrans);
}

// Draws the geometry of e by the state of owner: shading, selection, highlight and edge flag come
// from owner. A component's parts thus look like the component; for a single entity both are the
// same object.
void CQzRenderWnd::DrawQzEttObjectOne(CQzEntityObj* e, UINT flags, long view, CQzEntityObj* owner, int,
                                      int outline) {
  GLint renderMode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &renderMode);
  const bool selecting = renderMode == GL_SELECT;
  BOOL drawn = FALSE;
  if (owner->IsShade()) {
    if (!selecting) SetColorInDrawQzEttObject(owner->IsSelection() != 0 ? 1 : 0, e);
    drawn = e->ExcuteCallList(CALL_LIST_FACE, flags, view);
  } else {
    // OpenGL reports the front and back modes as two values, so the array needs two places and
    // both sides are restored separately.
    GLint fill[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, fill);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    drawn = e->ExcuteCallList(CALL_LIST_LINE, flags, view);
    glPolygonMode(GL_FRONT, static_cast<GLenum>(fill[0]));
    glPolygonMode(GL_BACK, static_cast<GLenum>(fill[1]));
  }
  // No outline follows when nothing was drawn, and none in selection mode, where colours and
  // widths have no use.
  if (!drawn || outline == 0 || selecting || m_pManage == nullptr) return;
  const bool highlighted = owner->m_bHighlight != 0;
  const bool outlined = m_pManage->IsOption(kOptionOutline1) && m_pManage->IsOption(kOptionOutline2) &&
                        owner->m_bDrawLine;
  if (!highlighted && !outlined) return;
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  // Snap nodes are outlined through whatever lies in front of them.
  if (owner->m_nEttType == ENT_OSNAPNODE) glDisable(GL_DEPTH_TEST);
  bool draw = true;
  if (highlighted) {
    glDisable(GL_LIGHTING);
    glLineWidth(3.0f);
    glColor3d(m_vColorSelectedElement.x, m_vColorSelectedElement.y, m_vColorSelectedElement.z);
  } else if (m_pManage->IsOption(kOptionColouredOutline)) {
    if (owner->IsSelection()) {
      glLineWidth(2.0f);
      CQzEntityObj::glColor4fQz(0.9, 0.9, 0.9, e->m_dTrans);
    } else if (!IsNear()) {
      draw = false;
    } else {
      glLineWidth(0.7f);
      const CVector c = owner->GetDrawColor();
      const double f = m_dEdgeColorFactor;
      // The minimum keeps an edge from becoming brighter than its face: 0.5 with a factor of 0.6
      // gives 0.3, with a factor of 2 it stays 0.5.
      CQzEntityObj::glColor4fQz(std::min(c.x, c.x * f), std::min(c.y, c.y * f), std::min(c.z, c.z * f), e->m_dTrans);
    }
  } else {
    glLineWidth(1.0f);
    glColor3d(0.2, 0.2, 0.2);
  }
  if (draw) e->ExcuteCallList(CALL_LIST_LINE, flags, view);
  if (highlighted) glEnable(GL_LIGHTING);
  glPopAttrib();
}

// Walks down a component to its parts and draws those, passing the topmost owner along unchanged.
// A handle the manager does not know is skipped. The recursion ends at entities that are no
// components, so component lists must not contain each other in a circle.
void CQzRenderWnd::DrawQzEttObjectOnes(CQzEntityObj* e, UINT flags, long view, CQzEntityObj* owner, int unused,
                                       int outline) {
  CQzEttComponent* component = qz::AsComponent(e);
  if (component != nullptr && m_pManage != nullptr) {
    const CPtrList& children = component->GetEntityList();
    for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) {
      if (CQzEntityObj* child = m_pManage->GetEtt(qz::KeyHandle(children.GetNext(pos)))) {
        DrawQzEttObjectOnes(child, flags, view, owner, unused, outline);
      }
    }
    return;
  }
  DrawQzEttObjectOne(e, flags, view, owner, unused, outline);
}

void CQzRenderWnd::DrawQzEttObject(const CMapPtrToPtr& set, int translucent, UINT flags, long view,
                                   int snapNodesOnly, int unused, int outline) {
  if (m_pManage == nullptr) return;
  if (m_pManage->IsOption(kOptionLighting)) {
    glEnable(GL_LIGHTING);
  } else {
    glDisable(GL_LIGHTING);
  }
  GLint renderMode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &renderMode);
  const bool selecting = renderMode == GL_SELECT;
  for (auto [key, value] : qz::Entries(set)) {
    CQzEntityObj* e = Ett(value);
    if (!e->IsVisible()) continue;
    if (snapNodesOnly != 0 && e->m_nEttType != ENT_OSNAPNODE) continue;
    // Selection mode ignores the split into opaque and translucent, so one pass can reach both.
    if (!selecting && !e->IsDrawEnable(translucent)) continue;
    // At close range entities outside the window are skipped. The flag is refreshed while drawing
    // and merely read in selection mode, so a pick relies on the last drawing.
    if (m_bSuspend == 0 && IsNear()) {
      if (!selecting) {
        switch (e->m_nEttType) {
          case ENT_ELEMENT:
            if (auto* member = dynamic_cast<CQzEttElement*>(e)) {
              e->m_bInWindow = InAreaLineTo(member->GetPosStt(FALSE, FALSE), member->GetPosEnd(FALSE, FALSE));
            }
            break;
          case ENT_PLATE:
            if (auto* plate = dynamic_cast<CQzEttPlate*>(e)) e->m_bInWindow = InAreaLineTo(plate->m_arrBase);
            break;
          case ENT_REBAR:
            if (auto* rebar = dynamic_cast<CQzEttRebar*>(e)) e->m_bInWindow = InAreaLineTo(rebar->m_arrCurve);
            break;
          case ENT_BOLTS:
            // The bolt group's extent is its first and last bolt, as its range.
            if (auto* bolts = dynamic_cast<CQzEttBolts*>(e)) {
              const CVectorArray& at = bolts->m_arrPosBolt;
              // An empty bolt group has no first or last bolt to test and keeps its earlier flag.
              if (at.GetSize() > 0) e->m_bInWindow = InAreaLineTo(at.GetAt(0), at.GetAt(at.GetSize() - 1));
            }
            break;
          // Kind 33 has no entity class (its cut outline would come from
          // GetArrayDrawCut): such entities keep their flag.
          default:
            break;
        }
      }
      if (!e->m_bInWindow) continue;
    }
    if (selecting) PickName(1, e, true);
    if (!selecting || e->m_bSelectable) DrawQzEttObjectOne(e, flags, view, e, unused, outline);
  }
}

BOOL CQzRenderWnd::InAreaLineTo(const CVector& a, const CVector& b) {
  const CVector centre = m_pManage != nullptr ? m_pManage->GetcbCenterVector(m_nViewIndex) : CVector();
  // The points come in model coordinates; the view's centre is subtracted before they are
  // projected to client pixels for CheckDraw.
  const CPoint p = ExtToClient(a - centre);
  const CPoint q = ExtToClient(b - centre);
  return CheckDraw(p.x, p.y, q.x, q.y);
}

BOOL CQzRenderWnd::InAreaLineTo(const CVectorArray& p) {
  if (p.GetSize() < 2) return FALSE;
  for (INT_PTR i = 1; i < p.GetSize(); ++i) {
    // Joins each later point to the first: for four points the lines tested are 1-0, 2-0 and 3-0.
    // The first hit ends the search.
    if (InAreaLineTo(p.GetAt(i), p.GetAt(0))) return TRUE;
  }
  return FALSE;
}

BOOL CQzRenderWnd::InAreaLineTo(const CVectorArray& p, const CVectorArray& q) {
  // The two outlines are compared point by point, so they need the same, non-zero number of
  // points.
  if (p.GetSize() != q.GetSize() || p.GetSize() == 0) return FALSE;
  for (INT_PTR i = 0; i < p.GetSize(); ++i) {
    // Tests the line that joins point i of one outline to point i of the other.
    if (InAreaLineTo(p.GetAt(i), q.GetAt(i))) return TRUE;
  }
  return FALSE;
}

BOOL CQzRenderWnd::InAreaLineTo(const CQzGeoCurveArray& c) {
  for (INT_PTR i = 0; i < c.GetSize(); ++i) {
    const CQzGeoCurve curve = c.GetAt(i);
    // Each curve is tested by the straight line from its start to its end. An empty array gives
    // FALSE.
    if (InAreaLineTo(curve.m_vStt, curve.m_vEnd)) return TRUE;
  }
  return FALSE;
}

// Building and removing every entity's lists.

namespace {

// Both lists of one entity in one view record, built in that record's
// context with the model's current view set to it meanwhile.
void BuildEntityLists(CQzEttManage& model, CQzEntityObj* e, LONG record) {
  // The current view is borrowed for the build and put back, so building for another view leaves
  // the model's state unchanged.
  const LONG saved = model.m_nCurView;
  model.m_nCurView = record;
  model.OpenGLRenderStart(record, 0);
  e->ExcuteCallList(CALL_LIST_FACE, 0, record);
  e->ExcuteCallList(CALL_LIST_LINE, 0, record);
  model.OpenGLRenderEnd(record, 0);
  model.m_nCurView = saved;
}

}  // namespace

// A negative view builds for each view record that has a window, otherwise for the given one. With
// skipBuilt set, existing lists are kept, which makes a repeated call cheap.
void CQzRenderWnd::CreateAllDataCallList(int skipBuilt, long view, int selectedOnly) {
  if (m_pManage == nullptr) return;
  CQzProgressBar progress(m_pManage->GetMessageWindowHandle());
  progress.Start("Create Objects...");
  const LONG total = m_pManage->GetCountAllEtt();
  for (LONG record = 0; record < CQzEttManage::VIEW_COUNT; ++record) {
    if ((view >= 0 && record != view) || m_pManage->GetRenderWnd(record) == nullptr) continue;
    LONG count = 0;
    for (auto [key, value] : qz::Entries(m_pManage->m_mapEtt)) {
      CQzEntityObj* e = Ett(value);
      // Counted before the tests that skip entities, so the position measures the walk over the
      // map, not the lists built. It starts again for each view record.
      ++count;
      // The face list alone decides: an entity that has it counts as built, without a look at its
      // line list.
      if (skipBuilt != 0 && e->m_nCallList[record][CALL_LIST_FACE] != -1) {
        progress.SetPos(count, total, "Create Objects ...");
        continue;
      }
      if (selectedOnly != 0 && !e->IsSelection()) continue;
      BuildEntityLists(*m_pManage, e, record);
      progress.SetPos(count, total, "Create Objects ... [%d/%d]", count, total);
    }
  }
  progress.Stop();
}

void CQzRenderWnd::CreateAllDataCallListAvoidJoint(long view, int selectedOnly) {
  if (m_pManage == nullptr) return;
  CQzProgressBar progress(m_pManage->GetMessageWindowHandle());
  progress.Start("Create Objects...");
  const LONG total = m_pManage->GetCountAllEtt();
  for (LONG record = 0; record < CQzEttManage::VIEW_COUNT; ++record) {
    if ((view >= 0 && record != view) || m_pManage->GetRenderWnd(record) == nullptr) continue;
    LONG count = 0;
    for (auto [key, value] : qz::Entries(m_pManage->m_mapEtt)) {
      CQzEntityObj* e = Ett(value);
      ++count;
      // Joints are left as they are, and there is no test for existing lists: the other entities
      // have both lists executed again.
      if (e->m_nEttType == ENT_JOINT || (selectedOnly != 0 && !e->IsSelection())) continue;
      BuildEntityLists(*m_pManage, e, record);
      // A percentage here: 30 of 120 entities give 25. The lower bound of 1 keeps an empty model's
      // total from becoming a divisor of zero.
      progress.SetPos(count * 100 / std::max<LONG>(total, 1), CString("Create Objects ..."));
    }
  }
  progress.Stop();
}

// Chooses the view records as the two creating methods do, so a negative view clears those that
// have a window. Selection plays no part: the whole map is walked.
void CQzRenderWnd::RemoveAllDataCallList(long view) {
  if (m_pManage == nullptr) return;
  CQzProgressBar progress(m_pManage->GetMessageWindowHandle());
  progress.Start("Remove Objects ...");
  const LONG total = m_pManage->GetCountAllEtt();
  for (LONG record = 0; record < CQzEttManage::VIEW_COUNT; ++record) {
    if ((view >= 0 && record != view) || m_pManage->GetRenderWnd(record) == nullptr) continue;
    LONG count = 0;
    for (auto [key, value] : qz::Entries(m_pManage->m_mapEtt)) {
      Ett(value)->DeleteCallList(record);
      ++count;
      progress.SetPos(count * 100 / std::max<LONG>(total, 1), CString("Remove Objects ..."));
    }
  }
  progress.Stop();
}
