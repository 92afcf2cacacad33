/*
 * Looks on a worker thread for a snap point that projects close to the cursor and reports it to
 * the view's window. The constructors and Start copy the view's matrices, centre, snap points and
 * change counts before the worker begins. DoWork then projects the points one by one until one
 * falls inside the search square or IsStopping sees an abort, a model being cleared or a changed
 * count. A worker that is no longer the latest one when DoWork begins gives up at once. The
 * drawing methods mark a position by inverting pixels, so repeating a mark removes it.
 */
#include "frame/manager/QzMagnetThread.h"

#include <climits>
#include <cstring>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzIterator.h"
#include "frame/manager/SnapPointStore.h"
#include "platform/afx/DC.h"
#include "platform/gl/OpenGL.h"
#include "platform/win/Message.h"
#include "platform/win/Window.h"

// The worker constructed last; DoWork compares itself with it to notice that it has been
// superseded.
std::atomic<CQzMagnetThread*> CQzMagnetThread::m_pCurrentMagnetThread{nullptr};
std::atomic<LONG> CQzMagnetThread::m_nCountThread{0};

namespace {

// Truncation toward zero, as a C cast does, for values an int holds; a point
// that projects outside that range is nowhere near any cursor.
bool TruncateToInt(double value, int& out) {
  // Fractions just outside the int limits still truncate into range: -2147483648.5 becomes
  // INT_MIN. The negated form also rejects NaN, for which both comparisons are false.
  if (!(value > static_cast<double>(INT_MIN) - 1.0 && value < static_cast<double>(INT_MAX) + 1.0)) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

// Needs the view's OpenGL context current on the calling thread, since the viewport and matrices
// are read from it.
CQzMagnetThread::CQzMagnetThread(CWnd* pView, CPoint ptCursor, CQzEttManage* pManage, HWND hViewHandle)
    : m_ptCursor(ptCursor),
      m_pView(pView),
      m_pManage(pManage),
      m_nDrawnMarker(0),
      m_nViewport{},
      m_dModelView{},
      m_dProjection{},
      m_pFound(nullptr),
      m_hViewHandle(hViewHandle) {
  // Must come before Start: the worker may run at once, and DoWork quits if it does not find
  // itself here.
  m_pCurrentMagnetThread.store(this);
  glGetIntegerv(GL_VIEWPORT, m_nViewport);
  glGetDoublev(GL_MODELVIEW_MATRIX, m_dModelView);
  glGetDoublev(GL_PROJECTION_MATRIX, m_dProjection);
  Start();
}

// Takes the viewport and matrices from the caller, so no OpenGL context is needed here.
CQzMagnetThread::CQzMagnetThread(CWnd* pView, CPoint ptCursor, CQzEttManage* pManage, HWND hViewHandle,
                                 const int viewport[4], const double modelView[16], const double projection[16])
    : m_ptCursor(ptCursor),
      m_pView(pView),
      m_pManage(pManage),
      m_nDrawnMarker(0),
      m_pFound(nullptr),
      m_hViewHandle(hViewHandle) {
  m_pCurrentMagnetThread.store(this);
  std::memcpy(m_nViewport, viewport, sizeof m_nViewport);
  std::memcpy(m_dModelView, modelView, sizeof m_dModelView);
  std::memcpy(m_dProjection, projection, sizeof m_dProjection);
  Start();
}

void CQzMagnetThread::Start() {
  // The centre is read here, on the view's thread, like the matrices: the
  // search then reads nothing of the view records.
  // So are the snap points, which may have to be asked of the entities.
  if (m_pManage != nullptr) {
    m_vCenter = m_pManage->GetcbCenterVector(-1);
    m_pSnapPoints = m_pManage->GetSnapPoints();
    // IsStopping compares these counts with the live ones, so a later change to the model ends the
    // search.
    m_nSnapChanges = m_pManage->GetSnapChangeCount();
    m_nTreeChanges = m_pManage->m_TreeRoot.GetChangeCount();
  }
  // Begin comes last because the worker may read all the members above immediately.
  Begin(m_pView, NOTIFY_MESSAGE);
}

CQzMagnetThread::~CQzMagnetThread() {
  // DoWork uses this object's members: wait before any of them goes.
  WaitIdle();
}

BOOL CQzMagnetThread::Begin(CWnd* pWnd, UINT nMsg) { return BeginAt(pWnd, nMsg, THREAD_PRIORITY_IDLE); }

// Reads m_pManage without a null test, so it may be called only for a worker that has a manager;
// DoWork checks that before searching.
BOOL CQzMagnetThread::IsStopping() const {
  return IsAbort() || m_pManage->IsMagnetClearing() || m_pManage->GetSnapChangeCount() != m_nSnapChanges ||
         m_pManage->m_TreeRoot.GetChangeCount() != m_nTreeChanges;
}

// Returns -1 when superseded, 0 when a point was found, even if no message was sent, and 1 when
// nothing was found or no search could begin.
UINT CQzMagnetThread::DoWork() {
  if (m_pCurrentMagnetThread.load() != this) return static_cast<UINT>(-1);
  ++m_nCountThread;
  UINT result = 1;
  // A successful BeginMagnetSearch must be matched by EndMagnetSearch, so nothing in this block
  // may return early.
  if (m_pManage != nullptr && m_pManage->BeginMagnetSearch()) {
    m_rcSearch.SetRect(m_ptCursor.x - SEARCH_HALF, m_ptCursor.y - SEARCH_HALF, m_ptCursor.x + SEARCH_HALF,
                       m_ptCursor.y + SEARCH_HALF);
    m_rcSearch.NormalizeRect();
    m_ptFound = CPoint(0, 0);
    m_pFound = nullptr;
    SearchSnapPoints();
    if (m_pFound != nullptr) {
      result = 0;
      // A model being emptied is about to free the point: nothing is sent.
      // Otherwise one exchange of both coordinates decides, among workers
      // running at once, which one reports a new position.
      if (!m_pManage->IsMagnetClearing() && m_pManage->m_ptMagnet.Exchange(m_ptFound) != m_ptFound) {
        // The message carries the address of the snap point itself, not a copy. SendMessage waits
        // for the handler, so the handler has finished before EndMagnetSearch is called.
        SendMessage(m_pView->GetSafeHwnd(), WM_MAGNET_POINT, 0, reinterpret_cast<LPARAM>(m_pFound));
      }
    }
    m_pManage->EndMagnetSearch();
  }
  --m_nCountThread;
  return result;
}

// TRUE means this entity had no hit; FALSE means either a hit or a stop, and m_pFound tells which.
// Keeping the point after the iterator is gone works because the iterator does not own its items.
BOOL CQzMagnetThread::SeachPointProc(DWORD_PTR context, CQzEntityObj* entity) {
  auto* self = reinterpret_cast<CQzMagnetThread*>(context);
  CQzIterator points;
  entity->GetIterator(points, 0);
  points.start(1, 1);
  if (points.done() != 0) return TRUE;
  while (!self->IsStopping()) {
    auto* point = static_cast<CVector*>(points.get());
    if (self->SearchPointInRectSub(point, self->m_rcSearch, self->m_ptFound)) {
      self->m_pFound = point;
      return FALSE;
    }
    points.step(1, 1);
    if (points.done() != 0) return TRUE;
  }
  return FALSE;
}

// The coordinates lie in step with the pointers, three doubles to a point: point 2 uses xyz[6] to
// xyz[8]. The first hit in list order wins, even if a later point is nearer the cursor.
void CQzMagnetThread::SearchSnapPoints() {
  if (!m_pSnapPoints) return;
  const std::vector<CVector*>& points = m_pSnapPoints->points;
  const double* xyz = m_pSnapPoints->xyz.data();
  for (size_t i = 0; i < points.size(); ++i, xyz += 3) {
    if (IsStopping()) return;
    if (SearchXyzInRect(xyz[0], xyz[1], xyz[2], m_rcSearch, m_ptFound)) {
      m_pFound = points[i];
      return;
    }
  }
}

BOOL CQzMagnetThread::SearchPointInRectSub(CVector* point, CRect square, CPoint& screen) {
  return SearchXyzInRect(point->x, point->y, point->z, square, screen);
}

BOOL CQzMagnetThread::SearchXyzInRect(double x, double y, double z, const CRect& square, CPoint& screen) const {
  // The same differences as CVector's subtraction.
  const double qx = x - m_vCenter.x, qy = y - m_vCenter.y, qz = z - m_vCenter.z;
  GLdouble wx = 0.0, wy = 0.0, wz = 0.0;
  // A point the view cannot project (w = 0) lands nowhere.
  if (gluProject(qx, qy, qz, m_dModelView, m_dProjection, m_nViewport, &wx, &wy, &wz) != GL_TRUE) return FALSE;
  int sx = 0, sy = 0;
  // OpenGL measures y upward and the cursor downward, so y is mirrored within the viewport. With a
  // viewport origin of 10 and height 600, wy = 450 gives 20 + 600 - 450 = 170.
  if (!TruncateToInt(wx, sx) || !TruncateToInt(2 * m_nViewport[1] + m_nViewport[3] - wy, sy)) return FALSE;
  // Written even when the point misses the square, so the position means something only together
  // with a TRUE result.
  screen = CPoint(sx, sy);
  return square.PtInRect(screen);
}

// Depth 0 puts the result on the near plane. It is relative to the view's centre, like the points
// given to gluProject, so it can be drawn without subtracting the centre.
CVector CQzMagnetThread::GetPointOnOpenGLView(CPoint screen) {
  RECT client{};
  GetClientRect(m_hViewHandle, &client);
  const int height = client.bottom - client.top;
  GLdouble x = 0.0, y = 0.0, z = 0.0;
  gluUnProject(screen.x, height - screen.y, 0.0, m_dModelView, m_dProjection, m_nViewport, &x, &y, &z);
  return CVector(x, y, z);
}

// Drawing the same marker again would invert it away, so an unchanged type is skipped.
void CQzMagnetThread::DrawMagnetCursorGL(const CPoint& p, LONG type) {
  if (type == m_nDrawnMarker) return;
  DrawMagnetCursorGLSub(p, type);
  m_nDrawnMarker = type;
}

void CQzMagnetThread::DrawMagnetCursorGLSub(const CPoint& p, LONG type) {
  if (type != 1) return;
  glDisable(GL_LINE_SMOOTH);
  glLineWidth(2.0f);
  glEnable(GL_COLOR_LOGIC_OP);
  GLint logicOp = GL_COPY;
  glGetIntegerv(GL_LOGIC_OP_MODE, &logicOp);
  glColor3d(1.0, 1.0, 1.0);
  // Inversion ignores the colour set above and flips what is already on screen.
  glLogicOp(GL_INVERT);
  glDisable(GL_DEPTH_TEST);
  glDrawBuffer(GL_FRONT);

  const CPoint corners[5] = {CPoint(p.x - 5, p.y - 5), CPoint(p.x - 5, p.y + 5), CPoint(p.x + 5, p.y + 5),
                             CPoint(p.x + 5, p.y - 5), CPoint(p.x - 5, p.y - 5)};
  glBegin(GL_LINE_LOOP);
  for (const CPoint& corner : corners) {
    const CVector v = GetPointOnOpenGLView(corner);
    glVertex3d(v.x, v.y, v.z);
  }
  glEnd();

  // Drawing to the front buffer has no buffer swap to complete it, so it is finished here.
  glFinish();
  glEnable(GL_DEPTH_TEST);
  glLogicOp(static_cast<GLenum>(logicOp));
  glDisable(GL_COLOR_LOGIC_OP);
  glDrawBuffer(GL_BACK);
  glEnable(GL_LINE_SMOOTH);
}

// Under XOR the first call erases the old marker and the second draws the new one: going from 1 to
// 2 removes the rectangle and adds the triangle. Both use p, so the old marker must have been
// drawn at that same point.
void CQzMagnetThread::DrawMagnetCursor(const CPoint& p, LONG type) {
  if (type == m_nDrawnMarker) return;
  CClientDC dc(m_pView);
  CPen pen(PS_SOLID, 2, RGB(255, 255, 0));
  CBrush brush(RGB(0, 0, 0));  // black leaves the inside unchanged under XOR
  CPen* oldPen = dc.SelectObject(&pen);
  CBrush* oldBrush = dc.SelectObject(&brush);
  const int oldRop = dc.SetROP2(R2_XORPEN);
  DrawMagnetCursorSub(&dc, p, m_nDrawnMarker);
  DrawMagnetCursorSub(&dc, p, type);
  dc.SetROP2(oldRop);
  // The old objects go back first because the local brush and pen are destroyed before the device
  // context, and must not still be selected then.
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
  m_nDrawnMarker = type;
}

// Types other than 1 and 2 draw nothing, so type 0 serves as no marker.
void CQzMagnetThread::DrawMagnetCursorSub(CDC* dc, const CPoint& p, LONG type) {
  if (type == 1) {
    dc->Rectangle(p.x - 5, p.y - 5, p.x + 5, p.y + 5);
  } else if (type == 2) {
    const POINT triangle[3] = {{p.x, p.y - 7}, {p.x - 6, p.y + 3}, {p.x + 6, p.y + 3}};
    dc->Polygon(triangle, 3);
  }
}
