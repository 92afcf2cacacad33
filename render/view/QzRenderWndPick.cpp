// CQzRenderWnd's picking and selection: the point pick through the OpenGL
// selection buffer (or the pick index, which gives the same records), the
// window and fence selection, applying candidates to a target map, the
// widening to whole components, and the selection queries.
#include <Standard_Failure.hxx>

#include <algorithm>
#include <cassert>
#include <exception>
#include <unordered_set>

#include "frame/component/QzEttComponent.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/Exception.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WinApp.h"
#include "platform/gl/OpenGL.h"
#include "platform/win/Message.h"
#include "render/view/PickIndex.h"
#include "render/view/PickMatrixStacks.h"
#include "render/view/QzRenderWnd.h"
#include "render/view/SelectionWalk.h"

namespace {

// Turns a click or a dragged rectangle into a list of candidate entities and applies it to a
// target map and to their selected or highlighted state. A point pick fills m_arrSelectBuffer,
// through SelectionPointFast or the OpenGL pass of SelectionPointReady, and SetSelectObject turns
// its records into entities; SelectionRect tests entities directly. Both paths meet in
// SelectionObj, which widens candidates to components, toggles or replaces the target and posts
// kSelectionNotice. The selection queries read m_pManage->m_mapSelection, not the target map.
const UINT kSelectionNotice = WM_USER + 110;
// glRenderMode gives a negative count when the buffer overflowed, and the pick then goes on with
// this one. It needs 65535 * 4 = 262140 words, which SetSelectObject checks against the buffer's
// size.
const int kOverflowHits = 65535;  // a full buffer, in four-word records
const LONG kManhole = ENT_COMPMANHOLE;
const LONG kPipe = ENT_COMPPIPE;

CQzEntityObj* Ett(void* p) { return static_cast<CQzEntityObj*>(p); }

// No entity matches until the manhole and pipe components exist (see FindCompByName).
bool HasName(CQzEntityObj*, const CString&) { return false; }

}  // namespace

// Replaces the top of the projection stack, so the caller must have pushed it, and leaves
// GL_MODELVIEW as the current matrix mode.
void CQzRenderWnd::SetPickProjection(const CPoint& point, CSize pickSize) {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  glMatrixMode(GL_PROJECTION);
  // The pick matrix has to come first, so that it narrows whatever projection is multiplied in
  // after it. Client y counts down from the top and OpenGL's up from the bottom: in a viewport 600
  // high, y = 100 becomes 500.
  glLoadIdentity();
  // In doubles: the client point of a coordinate far off the screen may be
  // INT_MIN, as ExtToClient gives it.
  gluPickMatrix(point.x, static_cast<double>(viewport[3]) - point.y, pickSize.cx, pickSize.cy, viewport);
  const double d = m_dDepthRange;
  if (m_nViewType == VIEW_PARALLEL) {
    // The ratio stretches the near side only: a depth range of 100 gives -100 to 100 at ratio 1,
    // and -200 to 100 at ratio 1.5.
    glOrtho(m_dOrthoLeft, m_dOrthoRight, m_dOrthoBottom, m_dOrthoTop, -(2.0 * d * m_dDepthRatio - d), d);
  } else {
    const CVector target = m_cubeClip.GetCenter() * m_dViewScale;
    const double aspect = m_nClientHeight != 0 ? static_cast<double>(m_nClientWidth) / m_nClientHeight : 1.0;
    gluPerspective(m_dFovy, aspect, 0.001, m_vEyePos.GetLength() + 100.0 * m_dSkyRadius + d);
    gluLookAt(m_vEyePos.x, m_vEyePos.y, m_vEyePos.z, target.x, target.y, target.z, 0.0, 0.0, 1.0);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  RenderRotateAndTrans();
}

// Leaves OpenGL in selection mode: the caller must follow with glRenderMode(GL_RENDER), which
// returns the hit count and ends the pass. Until then the buffer must not be resized, because
// OpenGL holds its address.
void CQzRenderWnd::SelectionPointReady(const CPoint& point, CSize pickSize, int, int useFilter, int ignoreFilter) {
  if (m_arrSelectBuffer.size() < static_cast<size_t>(SELECT_BUFFER_SIZE)) m_arrSelectBuffer.resize(SELECT_BUFFER_SIZE);
  // The pushes below have no pops of their own. Taking the depths before the try lets
  // RestoreMatrixStacks unwind them on the normal path and after an exception alike.
  const qz::MatrixStackDepths depths = qz::SaveMatrixStackDepths();
  // A failure inside the pass is dropped: the hits read afterwards are
  // whatever OpenGL recorded.
  try {
    // OpenGL needs the buffer before it enters selection mode; the other way round is an error.
    glSelectBuffer(SELECT_BUFFER_SIZE, m_arrSelectBuffer.data());
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glRenderMode(GL_SELECT);
    SetPickProjection(point, pickSize);
    if (m_bMoveCenter != 0) {
      glPushMatrix();
      glTranslated(m_vMoveCenter.x, m_vMoveCenter.y, m_vMoveCenter.z);
    }
    RenderCallListForPick(useFilter, ignoreFilter);
  } catch (CException* e) {
    // CException objects are thrown by pointer, so the handler has to release them.
    e->Delete();
  } catch (const Standard_Failure&) {
  } catch (const std::exception&) {
  }
  qz::RestoreMatrixStacks(depths);
}

void CQzRenderWnd::SelectionPoint(const CPoint& point, CSize pickSize, long maxHits, int toggle,
                                  CMapPtrToPtr* target, int highlight, int mark, int useFilter, int ignoreFilter) {
  // An empty pick area returns before SetSelectObject, so unlike a click that hits nothing it
  // leaves the target as it was.
  if (pickSize.cx == 0 || pickSize.cy == 0) return;
  int hits = 0;
  if (SelectionPointFast(point, pickSize, useFilter, ignoreFilter, &hits)) {
#ifndef NDEBUG
    // Debug builds compare every indexed pick with the full pass.
    const auto fastEnd = m_arrSelectBuffer.begin() + 4 * std::min(hits, kOverflowHits);
    // The full pass writes into the same buffer, so the indexed records are copied out before it
    // runs.
    const std::vector<UINT> fast(m_arrSelectBuffer.begin(), fastEnd);
    SelectionPointReady(point, pickSize, highlight, useFilter, ignoreFilter);
    int full = glRenderMode(GL_RENDER);
    if (full < 0) full = kOverflowHits;
    assert(full == hits && std::equal(fast.begin(), fast.end(), m_arrSelectBuffer.begin()) &&
           "the pick index gave other records than the full pass");
#endif
  } else {
    SelectionPointReady(point, pickSize, highlight, useFilter, ignoreFilter);
    hits = glRenderMode(GL_RENDER);
    if (hits < 0) hits = kOverflowHits;
  }
  // useFilter arrives as noExtend: a filtered pick keeps the single entities and is not widened to
  // components.
  SetSelectObject(hits, maxHits, toggle, target, highlight, mark, useFilter);
}

void CQzRenderWnd::SetSelectObject(int hitCount, long maxHits, int toggle, CMapPtrToPtr* target, int highlight,
                                   int mark, int noExtend) {
  CPtrArray candidates;
  // With no hits, or a buffer too short for the count, the candidates stay empty but SelectionObj
  // still runs. In replace mode a click on empty space therefore clears the target.
  if (hitCount > 0 && m_arrSelectBuffer.size() >= static_cast<size_t>(hitCount) * 4) {
    // Every record is four words: one name, its depths, the entity's handle.
    std::vector<const UINT*> records(static_cast<size_t>(hitCount));
    for (int i = 0; i < hitCount; ++i) records[static_cast<size_t>(i)] = &m_arrSelectBuffer[static_cast<size_t>(i) * 4];
    int n = hitCount;
    // A limit of -1 keeps every hit, and other negative values keep none. With 5 hits and a limit
    // of 1 the records are sorted by their minimum depth and the nearest wins; the stable sort
    // leaves equal depths in recorded order. When nothing is cut off, no sort is needed.
    if (maxHits != -1) {
      n = static_cast<int>(std::min<long>(hitCount, std::max<long>(maxHits, 0)));
      if (maxHits < hitCount) {
        std::stable_sort(records.begin(), records.end(), [](const UINT* a, const UINT* b) { return a[1] < b[1]; });
      }
    }
    for (int i = 0; i < n; ++i) {
      const UINT name = records[static_cast<size_t>(i)][3];
      candidates.Add(m_pManage != nullptr ? m_pManage->GetEtt(name) : nullptr);
    }
  }
  SelectionObj(candidates, toggle, target, highlight, mark, noExtend, 0);
  if (highlight == 0) InvalidateAllWnd();
}

void CQzRenderWnd::SelectionRect(CPoint p1, CPoint p2, int window, int toggle, CMapPtrToPtr* target,
                                 int highlight) {
  CPtrArray candidates;
  if (m_pManage != nullptr && m_nViewIndex >= 0) {
    // The rectangle is a normalised copy: corners (200,50) and (100,150) give left 100 and right
    // 200. p1 and p2 stay as dragged, because the fence test works on the points themselves.
    CRect rect(p1, p2);
    rect.NormalizeRect();
    std::vector<CQzEntityObj*> tested;
    // The fast path only narrows the list, as each entity still has to pass IsRectCandidate. When
    // it fails, anything it left behind is dropped and the whole entity map is tested.
    if (!SelectionRectFast(rect, p1, p2, window, tested)) {
      tested.clear();
      for (auto [key, value] : qz::Entries(m_pManage->m_mapEtt)) tested.push_back(Ett(value));
    }
    for (CQzEntityObj* e : tested) {
      if (IsRectCandidate(e, rect, p1, p2, window)) candidates.Add(e);
    }
  }
  SelectionObj(candidates, toggle, target, highlight, 1, 0, 1);
  if (highlight == 0) InvalidateAllWnd();
}

// Needs a manager and a view index of at least 0, which SelectionRect has checked. Depth is tested
// in states 0 and 1 only: state 0 uses axis 2, state 1 the axis in m_nDepthMode.
BOOL CQzRenderWnd::IsRectCandidate(CQzEntityObj* e, const CRect& rect, CPoint p1, CPoint p2, int window) {
  if (!e->IsVisible() || !e->m_bSelectEnable || !e->m_bSelectable) return FALSE;
  const QZ_3DVIEW_OPTION& record = m_pManage->m_View[m_nViewIndex];
  if (record.m_nDepthState == 0 || record.m_nDepthState == 1) {
    const LONG axis = record.m_nDepthState == 0 ? 2 : record.m_nDepthMode;
    if (!e->IsMemberDepthOk(axis, record.m_dDepth1, record.m_dDepth2, record.m_dDepth3, record.m_nDepthValue, -1,
                            static_cast<DWORD>(-1))) {
      return FALSE;
    }
  }
  if (!e->IsCreateCallList(m_nViewIndex)) return FALSE;
  return window != 0 ? e->IsInRect(rect) : e->IsFence(p1, p2);
}

void CQzRenderWnd::SelectionObj(CPtrArray& candidates, int toggle, CMapPtrToPtr* target, int highlight, int mark,
                                int noExtend, int wholeInside) {
  const bool components = m_pManage != nullptr && m_pManage->m_nSelectMode != 0;
  // This has to run before the widening: it asks which children really were inside the rectangle,
  // and once the widening has added the others that can no longer be told.
  if (wholeInside != 0 && components) SelectionObjComponentRectIn(candidates);
  if (noExtend == 0) SelectionObjComponentExtend(candidates, 0);
  auto unmarkEntity = [&](CQzEntityObj* e) {
    if (highlight != 0) {
      e->m_bHighlight = FALSE;
    } else {
      e->SetSelection(FALSE);
    }
  };
  if (target != nullptr) {
    if (toggle == 0) {
      // The old entries are copied out and the map emptied first, so that it is not being walked
      // while SetSelection runs on them.
      std::vector<CQzEntityObj*> previous;
      for (auto [key, value] : qz::Entries(*target)) previous.push_back(Ett(value));
      target->RemoveAll();
      for (CQzEntityObj* e : previous) {
        if (e != nullptr) unmarkEntity(e);
      }
    }
    for (INT_PTR i = 0; i < candidates.GetSize(); ++i) {
      CQzEntityObj* e = Ett(candidates.GetAt(i));
      void* held = nullptr;
      // A repeated candidate in replace mode is already in the target: it
      // is taken again like any other and the pass goes on.
      if (toggle != 0 && target->Lookup(e, held)) {
        if (e == nullptr) continue;
        if (mark != 0) unmarkEntity(e);
        target->RemoveKey(e);
        continue;
      }
      if (e == nullptr) continue;
      if (mark != 0) {
        if (highlight != 0) {
          e->m_bHighlight = TRUE;
        } else if (!e->SetSelection(TRUE)) {
          continue;  // refused: the target never holds what is not selected
        }
      }
      target->SetAt(e, e);
    }
  }
  // The notice goes out after every selection pass, even one that changed nothing, and carries the
  // size of the manager's selection, not of the target. Highlight passes post none.
  if (highlight == 0 && m_hWnd != nullptr) {
    const WPARAM count = m_pManage != nullptr ? static_cast<WPARAM>(m_pManage->m_mapSelection.GetCount()) : 0;
    PostMessage(m_hWnd, kSelectionNotice, count, 0);
  }
}

void CQzRenderWnd::SelectionObjComponentExtend(CPtrArray& candidates, int useFilter) {
  if (m_pManage == nullptr || m_pManage->m_nSelectMode == 0) return;
  // The map serves as a set: two picked parts of one component lead to the same top parent and end
  // up as one result. Afterwards the candidates stand in the map's order, no longer in pick order.
  CMapPtrToPtr widened(10);
  for (INT_PTR i = 0; i < candidates.GetSize(); ++i) {
    CQzEntityObj* e = Ett(candidates.GetAt(i));
    if (e == nullptr) continue;
    if (CQzEntityObj* top = qz::TopParent(*m_pManage, e)) SelectionObjComponentExtendMap(widened, top, useFilter);
  }
  candidates.RemoveAll();
  for (auto [key, value] : qz::Entries(widened)) candidates.Add(key);
}

void CQzRenderWnd::SelectionObjComponentExtendMap(CMapPtrToPtr& into, CQzEntityObj* entity, int useFilter) {
  if (m_pManage == nullptr) return;
  std::unordered_set<const CQzEntityObj*> open;
  qz::WidenComponent(*m_pManage, into, entity, useFilter != 0, open);
}

// True only when every direct child of the top component is among the candidates: with 2 of 3
// children inside, it fails. An entity whose top is no component passes, and so does a component
// without children.
BOOL CQzRenderWnd::IsAllSelectedComp(CQzEntityObj* entity, CMapPtrToPtr& candidates) {
  if (entity == nullptr || m_pManage == nullptr) return FALSE;
  CQzEntityObj* top = qz::TopParent(*m_pManage, entity);
  if (top == nullptr) return FALSE;
  CQzEttComponent* component = qz::AsComponent(top);
  if (component == nullptr) return TRUE;
  const CPtrList& children = component->GetEntityList();
  for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) {
    CQzEntityObj* child = m_pManage->GetEtt(qz::KeyHandle(children.GetNext(pos)));
    void* value = nullptr;
    if (child == nullptr || !candidates.Lookup(child, value)) return FALSE;
  }
  return TRUE;
}

void CQzRenderWnd::SelectionObjComponentRectIn(CPtrArray& candidates) {
  // The lookups need the complete input, so it is copied into a map and the survivors go to a
  // separate array. Null candidates are kept here, and the later steps skip them.
  CMapPtrToPtr all(10);
  for (INT_PTR i = 0; i < candidates.GetSize(); ++i) all.SetAt(candidates.GetAt(i), candidates.GetAt(i));
  CPtrArray kept;
  for (INT_PTR i = 0; i < candidates.GetSize(); ++i) {
    CQzEntityObj* e = Ett(candidates.GetAt(i));
    if (e == nullptr || IsAllSelectedComp(e, all)) kept.Add(e);
  }
  candidates.RemoveAll();
  candidates.Append(kept);
}

void CQzRenderWnd::ResetSelection(int selection, int highlight, int dropGrips) {
  if (m_pManage != nullptr) m_pManage->ResetSelection(selection, highlight);
  if (dropGrips != 0) DropDefaultActionGrips();
  InvalidateAllWnd();
}

// A null entity just clears the selection, the highlight and the grips.
void CQzRenderWnd::SelectEntity(CQzEntityObj* e) {
  ResetSelection(1, 1, 1);
  if (e != nullptr) e->SetSelection(TRUE);
  InvalidateAllWnd();
}

BOOL CQzRenderWnd::IsSelectedEntity() const {
  return m_pManage != nullptr && m_pManage->m_mapSelection.GetCount() > 0 ? TRUE : FALSE;
}

// Parts of the same component collapse into one entry, since the map is keyed by the top parent.
// Entries already in out stay there.
void CQzRenderWnd::GetSelectedObjectTopOnly(CMapPtrToPtr& out) {
  if (m_pManage == nullptr) return;
  for (auto [key, value] : qz::Entries(m_pManage->m_mapSelection)) {
    CQzEntityObj* top = qz::TopParent(*m_pManage, Ett(key));
    if (top != nullptr && top->IsVisible()) out.SetAt(top, top);
  }
}

// Appends to the list and returns its full size, so members that were in it before the call count
// too.
long CQzRenderWnd::GetListElementOnSelection(CTypedPtrArray<CObArray, CQzEttElement*>* list) {
  if (list == nullptr) return 0;
  if (m_pManage != nullptr) {
    for (auto [key, value] : qz::Entries(m_pManage->m_mapSelection)) {
      CQzEntityObj* e = Ett(key);
      if (e->m_nEttType != ENT_ELEMENT) continue;
      if (auto* member = dynamic_cast<CQzEttElement*>(e)) list->Add(member);
    }
  }
  return static_cast<long>(list->GetSize());
}

void CQzRenderWnd::FindCompByName(CString name) {
  CPtrArray found;
  if (m_pManage != nullptr) {
    for (auto [key, value] : qz::Entries(m_pManage->m_mapEtt)) {
      CQzEntityObj* e = Ett(value);
      if (e->m_nEttType != kManhole && e->m_nEttType != kPipe) continue;
      if (e->IsVisible() && e->m_bSelectEnable && HasName(e, name)) found.Add(e);
    }
  }
  if (found.GetSize() == 0) {
    AfxMessageBox("No Find Object !", MB_ICONINFORMATION);
    return;
  }
  ZoomAndGoSelectedMember(&found, 0, 1);
}

void CQzRenderWnd::InvalidateAllWnd() {
  // A repaint replaces the front buffer: the XOR markers go first, or the
  // next erase would draw them back.
  ResetOsnapCursor();
  if (m_pManage == nullptr) return;
  // The views share one manager and its selection, so all of them are repainted. The messages are
  // only posted: the drawing happens after this call has returned.
  for (LONG record = 0; record < CQzEttManage::VIEW_COUNT; ++record) {
    auto* view = static_cast<CQzRenderWnd*>(m_pManage->GetRenderWnd(record));
    if (view != nullptr && view->m_hWnd != nullptr) PostMessage(view->m_hWnd, WM_PAINT, 0, 0);
  }
}
