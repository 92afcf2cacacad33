// CQzMagnetThread: the cursor-snapping worker. The host makes one at each
// cursor move over a view; the constructor captures the view's viewport and
// matrices and the centre of the view's model range, and starts the search
// at idle priority. The worker projects the model's snap points with the
// captured view, in the order of the tree's level-by-level walk and then
// each entity's own order, and stops at the first one inside the 20 x 20
// pixel square around the cursor. It searches the model's copy of the snap
// points (CQzEttManage::GetSnapPoints, taken by the constructor on the
// model's thread) instead of asking every entity again: the results are
// those of the walk with SeachPointProc. A copy the model has changed since
// is not searched (nothing is found). When that point's
// screen position differs from the one last reported for the model, it
// sends WM_MAGNET_POINT to the view window and waits until it is handled.
//
// Giving way: a newer worker makes every older one that has not yet started
// return -1 at once; one already searching goes on unless the host aborts it
// (Abort(TRUE), tested before every point) or the model is being emptied.
//
// Threads. The search runs on the worker and needs no rendering context;
// nothing draws OpenGL there. The markers are drawn on the view's thread
// (the OpenGL one with the view's context current, typically while handling
// WM_MAGNET_POINT). The host owns and deletes its workers; deleting one that
// runs waits for its search while handling the messages sent to the
// deleting thread. The model must not change while a worker runs, except
// through RemoveAllData, which stops and waits for the workers searching it;
// a worker whose model reported any other change since it was made stops
// before its next point and reports nothing.
#pragma once

#include <atomic>
#include <memory>

#include "geometry/ThreadWork.h"
#include "geometry/Vector.h"
#include "platform/afx/Point.h"
#include "platform/afx/Rect.h"
#include "platform/win/WinConst.h"

class CDC;
class CQzEntityObj;
class CQzEttManage;
namespace qz {
struct SnapPoints;
}

// Sent by the worker to the view window: wParam 0, lParam the found model
// point (const CVector*), owned by its entity and valid during the message.
#define WM_MAGNET_POINT (WM_APP + 1001)

class CQzMagnetThread : public CThreadWork {
 public:
  // The worker's notification message, handed to Begin; never posted.
  static constexpr UINT NOTIFY_MESSAGE = WM_APP + 1000;
  // Half the side of the search square, in pixels.
  static constexpr int SEARCH_HALF = 10;

  // The view's OpenGL context must be current on the calling thread: the
  // viewport and the two matrices are read from it.
  CQzMagnetThread(CWnd* pView, CPoint ptCursor, CQzEttManage* pManage, HWND hViewHandle);
  // The same with the view already captured (OpenGL's column order), for a
  // caller that keeps the view's matrices itself.
  CQzMagnetThread(CWnd* pView, CPoint ptCursor, CQzEttManage* pManage, HWND hViewHandle, const int viewport[4],
                  const double modelView[16], const double projection[16]);
  // Waits until a running search has returned.
  ~CQzMagnetThread() override;

  // The number of workers inside DoWork now.
  static LONG GetCountThread() { return m_nCountThread.load(); }

  // The base's Begin at THREAD_PRIORITY_IDLE.
  BOOL Begin(CWnd* pWnd, UINT nMsg) override;
  // -1 when a newer worker exists, 0 when a point was found, 1 when none was.
  UINT DoWork() override;
  // Model-tree callback of the walk that the snap-point copy stands for;
  // context is the worker. FALSE stops the walk (a point was found, or the
  // search is to stop).
  static BOOL SeachPointProc(DWORD_PTR context, CQzEntityObj* entity);

  // The OpenGL marker, on the view's thread with its context current: type 1
  // inverts a 10 x 10 pixel square around p on the front buffer (drawing it
  // again removes it); other types draw nothing. DrawMagnetCursorGL draws
  // only when type differs from the marker drawn last.
  void DrawMagnetCursorGL(const CPoint& p, LONG type);
  void DrawMagnetCursorGLSub(const CPoint& p, LONG type);

  // The GDI marker on the view window's client area, on the view's thread:
  // a yellow 2-pixel outline drawn with R2_XORPEN, so drawing it again
  // removes it. DrawMagnetCursor, when type differs from the marker drawn
  // last, draws that marker again at p (erasing it there) and then type;
  // DrawMagnetCursorSub draws one shape: 1 square, 2 triangle, else nothing.
  void DrawMagnetCursor(const CPoint& p, LONG type);
  void DrawMagnetCursorSub(CDC* dc, const CPoint& p, LONG type);

  // What the search found: the screen position, and the model point (null
  // when none).
  CPoint GetFoundScreenPoint() const { return m_ptFound; }
  const CVector* GetFoundPoint() const { return m_pFound; }

  // The most recently made worker; only ever compared once it is gone.
  static std::atomic<CQzMagnetThread*> m_pCurrentMagnetThread;
  static std::atomic<LONG> m_nCountThread;

 protected:
  // Projects the point (less the view centre) with the captured view into
  // screen, y downwards; TRUE when it falls in the square (left and top
  // edges in, right and bottom out).
  BOOL SearchPointInRectSub(CVector* point, CRect square, CPoint& screen);
  // The model point at window depth 0 under a screen position of the view.
  CVector GetPointOnOpenGLView(CPoint screen);
  // TRUE once the host aborted the worker, the model is being emptied, or
  // the model's snap points changed since the worker took its copy.
  BOOL IsStopping() const;
  // SearchPointInRectSub for coordinates held apart from their point.
  BOOL SearchXyzInRect(double x, double y, double z, const CRect& square, CPoint& screen) const;
  // The search over the copy of the snap points.
  void SearchSnapPoints();

  CPoint m_ptCursor;       // client coordinates of the view, y downwards
  CWnd* m_pView;           // receives WM_MAGNET_POINT
  CQzEttManage* m_pManage;
  LONG m_nDrawnMarker;     // marker drawn last: 0 none, 1 square, 2 triangle
  int m_nViewport[4];      // x, y, width, height
  double m_dModelView[16];
  double m_dProjection[16];
  CVector m_vCenter;       // centre of the view's model range, which the view draws at the origin
  CRect m_rcSearch;
  CPoint m_ptFound;
  CVector* m_pFound;
  HWND m_hViewHandle;      // its client height turns screen y into window y
  // The model's snap points when the worker was made, and the model's
  // change counts then.
  std::shared_ptr<const qz::SnapPoints> m_pSnapPoints;
  unsigned m_nSnapChanges = 0;
  unsigned long long m_nTreeChanges = 0;

 private:
  void Start();
};
