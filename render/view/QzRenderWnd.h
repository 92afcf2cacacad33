// CQzRenderWnd: the 3D view of a model. It is not a window: the host owns
// the window and its device context and hands both to InitializeOpenGL; the
// view makes its own OpenGL context on that device context, takes one of
// the model's four view records, keeps the view's settings, owns the mouse
// actions (one object per action id, made with the view) and passes every
// input event to the current one.
//
// All OpenGL work of the view, its actions and the entities runs between
// OpenGLRenderStart and OpenGLRenderEnd, the model's nested bracket on this
// view's record. A view that holds no record (not initialised, or refused
// because the model's four records were taken) draws nothing.
//
// A fixed view (the dialog control's preview) always takes record 0, never
// gives it back and never deletes the model; every other view deletes the
// model when it is destroyed as the model's last attached view.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "frame/entity/TypeEntityObj.h"
#include "geometry/Cube.h"
#include "geometry/Vector.h"
#include "platform/afx/Map.h"
#include "platform/afx/MapPtrToPtr.h"
#include "platform/afx/ObArray.h"
#include "platform/afx/Point.h"
#include "platform/afx/PtrArray.h"
#include "platform/afx/Rect.h"
#include "platform/afx/String.h"
#include "platform/afx/TypedPtrArray.h"
#include "platform/win/GdiObject.h"
#include "platform/win/WinTypes.h"
#include "render/actions/SkyDome.h"
#include "render/view/TrackBall.h"

class CBitmap;
class CDC;
class CQzActionBase;
class CQzEntityObj;
class CQzEttCompPipe;
class CQzEttElement;
class CQzEttJoint;
class CQzEttManage;
class CPtrArray;
class CQzGeoCurveArray;
class CVectorArray;
struct GLUtesselator;
struct QZ_3DVIEW_OPTION;  // CQzEttManage::_3DVIEW_OPTION_
namespace qz {
class PickIndex;
struct PickCandidates;
}

// Projection of a view.
enum VIEW_TYPE {
  VIEW_PERSPECTIVE = 0,  // the look-at camera
  VIEW_PARALLEL = 1,     // turned by the three rotation angles
};

// What GetDIB captures: the main window's whole window, or the view's client area.
enum CSaveBMPFlag {
  SAVE_BMP_MAIN_WINDOW = 1,
  SAVE_BMP_VIEW_CLIENT = 2,
};

// The preset view directions.
enum VIEW_POS {
  VIEW_POS_TOP = 0,
  VIEW_POS_BOTTOM = 1,
  VIEW_POS_FRONT = 2,
  VIEW_POS_BACK = 3,
  VIEW_POS_LEFT = 4,
  VIEW_POS_RIGHT = 5,
  VIEW_POS_ISO = 6,
};

class CQzRenderWnd {
 public:
  // One entry of the object-snap table: a snap kind's bit and its search.
  typedef int (CQzRenderWnd::*OSNAP_FUNC)(CMapPtrToPtr* entities, CVector reference, CVector* result);
  struct OSNAP_ENTRY {
    LONG m_nBit;
    OSNAP_FUNC m_pfnSnap;
  };

  static constexpr int ZOOM_STACK_SIZE = 30;       // saved views in the ring
  static constexpr int ZOOM_ENTRY_SIZE = 13;       // doubles a saved view
  static constexpr int SELECT_BUFFER_SIZE = 0x40000;  // 32-bit name words
  static constexpr int OSNAP_TABLE_SIZE = 14;
  static constexpr int FONT_LIST_COUNT = 224;       // characters 32 to 255

  explicit CQzRenderWnd(int fixedView = 0);
  virtual ~CQzRenderWnd();  // Destroy
  CQzRenderWnd(const CQzRenderWnd&) = delete;
  CQzRenderWnd& operator=(const CQzRenderWnd&) = delete;

  // Every default of the fields, the zoom stack and the selection buffer,
  // the 35 actions in the action map by id (the ones it held before are
  // deleted) and the object-snap table. The constructor calls it.
  void Init();
  // Releases the fonts, the tessellator, the device context and the context
  // (inside the bracket, after every entity's display lists of this view's
  // record are deleted), gives the record back (not a fixed view) and
  // deletes the model when it was its last attached view; then frees the
  // buffers and the actions. A view without a record releases only its
  // buffers and actions. Safe to call twice.
  void Destroy();

  // Takes a view record (record 0 for a fixed view, else the model's first
  // free one) and makes the context on dc, which the view owns from now on:
  // pixel format, context, default state and fonts, tessellator, sky dome.
  // FALSE, taking nothing (no record, no count, no context, dc still the
  // caller's), without a model, when the view already holds a record, and
  // when all four records are taken; TRUE otherwise.
  BOOL InitializeOpenGL(HWND hwnd, CDC* dc);
  // The state every context starts with, and the two bitmap fonts: "MS Sans
  // Serif", height 12, bold (700) then normal (400). Lighting only while the
  // model's drawing option 13 is on.
  void SetOpenGLDefaultOption();
  // The model's bracket on this view's record with the suspend flag; nothing
  // without a model or a record.
  void OpenGLRenderStart();
  void OpenGLRenderEnd();

  HWND GetWnd() const { return m_hWnd; }
  void SetWnd(HWND hwnd) { m_hWnd = hwnd; }
  CDC* GetWindowDC() const { return m_pDC; }
  // The host window's whole client area without erasing when a window object
  // owns it; otherwise WM_PAINT (0, 0) posted to it. Nothing without a window.
  void InvalidateWnd();

  // Makes id current: FALSE for a negative id and for an id without an
  // action (16, 28, above 36), with nothing changed; FALSE with the warning
  // box "Select Section First !!" for ids 6 and 7 while the model has no
  // current section (the current id and the nesting count stay). Otherwise
  // InitAction with init set, SetStep (step, "") for a step of 0 or more,
  // the previous id into the action, WM_SETCURSOR (0, 0) to the host window
  // and the focus to it; TRUE.
  BOOL SetAction(LONG id, LONG step, int init);
  CQzActionBase* GetAction(LONG id) const;  // null for an id without an action
  LONG GetActionTypeCur() const { return m_nActionType; }

  // The rotation angles and the trackball preset of a position, then
  // InvalidateWnd; any other value only invalidates.
  void SetViewPos(VIEW_POS pos);

  // Bitmap fonts: 224 display lists for the characters 32 to 255 in the
  // current context. CreateBitmapFont answers the first list, 0 (no list
  // kept) without lists, the record's device context or a font, and copies
  // the realised font (its height the one drawn) back into lf.
  int CreateBitmapFont(LOGFONT& lf) const;
  void DeleteBitmapFont(int base) const;  // nothing for a base of 0 or below
  // Replaces the model's list base of that weight by a new font from lf and
  // keeps the realised lf. The lists belong to this view's context: every
  // context makes its two fonts first, so the bases come out the same in
  // every view, but a later SetFont in one view leaves the base wrong for
  // the others.
  void SetFont(LOGFONT& lf, int bold);
  void GetFont(LOGFONT& lf, int bold) const { lf = bold != 0 ? m_lfBold : m_lfNormal; }
  // One list per unsigned byte from base - 32 at the raster position;
  // nothing for a base of 0 or a null text.
  void FontPuts(int base, const char* text) const;

  // The clip volume emptied and the orthographic window back to +-1000.
  void InitRect();

  // This view's record; null while it holds none.
  QZ_3DVIEW_OPTION* GetCurViewOption() const;
  // The record's view kind and view type (2 and 0, as a free record has
  // them, while the view holds none).
  LONG GetCurViewKind() const;
  LONG GetCurViewType() const;
  BOOL IsViewType(VIEW_TYPE type) const { return type == m_nViewType ? TRUE : FALSE; }
  GLUtesselator* GetTessObj() const { return m_pTess; }

  // Settings.
  void SetBackColor(int top, COLORREF color);
  COLORREF GetBackColor(int top) const { return top != 0 ? m_crBackTop : m_crBackBottom; }
  void SetHiddenLineView(int on) { m_nHiddenLineView = on; }
  int GetHiddenLineView() const { return m_nHiddenLineView; }
  void SetHiddenLineDotView(int on) { m_nHiddenLineDotView = on; }
  int GetHiddenLineDotView() const { return m_nHiddenLineDotView; }
  void SetNodeTextColor(COLORREF color) { m_crNodeText = color; }
  COLORREF GetNodeTextColor() const { return m_crNodeText; }
  void SetElementTextColor(COLORREF color) { m_crElementText = color; }
  COLORREF GetElementTextColor() const { return m_crElementText; }
  void SetElementAlpha(double alpha) { m_dElementAlpha = alpha; }
  double GetElementAlpha() const { return m_dElementAlpha; }
  LONG GetVHDraw() const { return m_nVHDraw; }
  // Stores the mode; with a first point set, the current action's ortho flag becomes 1.
  void SetVHDraw(LONG mode);
  CCube GetClipVolumn() const { return m_cubeClip; }
  void SetClipVolumn(CVector min, CVector max);
  CVector GetColorGrid() const { return m_vColorGrid; }
  CVector GetColorNode() const { return m_vColorNode; }
  CVector GetColorSelectedNode() const { return m_vColorSelectedNode; }
  CVector GetColorElement() const { return m_vColorElement; }
  CVector GetColorSelectedElement() const { return m_vColorSelectedElement; }
  CVector GetColorMergeElement() const { return m_vColorMergeElement; }
  // Each stores the colour, then gives it to every entity of its kind and
  // selection state (and marks them modified): grids (kind 5), unselected
  // and selected joints (kind 1), unselected and selected members (kind 2).
  void SetColorGrid(CVector color);
  void SetColorNode(CVector color);
  void SetColorSelectedNode(CVector color);
  void SetColorElement(CVector color);
  void SetColorSelectedElement(CVector color);
  void SetColorMergeElement(CVector color) { m_vColorMergeElement = color; }
  void SetInsertSteelType(LONG type) { m_nInsertSteelType = type; }
  LONG GetInsertSteelType() const { return m_nInsertSteelType; }
  CSize GetSlectionSize() const { return m_sizeSelection; }
  void SetSelectionRectSize(LONG size) { m_nSelectionRectSize = size; }
  LONG GetSelectionRectSize() const { return m_nSelectionRectSize; }
  // Stores the mode and clears the saved mode.
  void SetOsnapMode(LONG mode);
  LONG GetOsnapMode() const { return m_nOsnapMode; }
  void SetOsnapOnlyMode(LONG mode) { m_nOsnapOnlyMode = mode; }
  // The end of a one-shot mode: the saved mode, when one is saved (0
  // included), becomes the mode again; nothing is saved afterwards.
  void RestoreOsnapMode();
  LONG GetOsnapOnlyMode() const { return m_nOsnapOnlyMode; }
  CVector GetSttDistPoint() const { return m_vBasePoint; }

  // The camera: the two projections, framing, clip planes, the user
  // coordinate system from the selection, conversions and the texture lists.
  // Sizes below 1 are ignored; otherwise the orthographic window keeps its
  // centre and pixel size.
  void SetSize(long cx, long cy);
  int GetWidth() const { return m_nClientWidth; }
  int GetHeight() const { return m_nClientHeight; }
  void SetOrtho(const CCube& box, int recompute, long steps);
  void SetViewType(VIEW_TYPE type);
  void SetClipPlan();
  CPoint ExtToClient(CVector p);
  CVector ClientToExt(CPoint p, long depth);
  CVector GetNormalByDepth(HWND wnd, long kind, long type);
  // The current view's plane direction (GetNormalByDepth of its kind and type).
  CVector GetPlanVector();
  CVector ChangeUCSApplyPosition(CVector p, int a, int b);
  BOOL SetUcsOnSelectedElement();
  void ResetDepthByUCS();
  // Texture display lists of the model's textures (-1: all), one per view
  // record in use, each compiled inside its record's own bracket.
  // DeleteMapping leaves the ids as they are; CompileMapping of one texture
  // deletes its old lists first, of all (-1) it does not.
  void DeleteMapping(long index);
  void CompileMapping(long index);
  // Pans by a pixel distance; frames the model range of this view.
  void Move(long dx, long dy);
  void ZoomAll(long steps);

  // The frame.
  void Render();
  void RenderRotateAndTrans();
  void RenderCallList(long mode);
  void RenderCallListAndTrans();
  void RenderCallListForPick(int useFilter, int ignoreFilter);
  void RenderNoDepth(int pick);
  void RenderWithoutSelection();
  void DrawJoint(int pick);
  void DrawElmRelease();
  void RenderImportedObject();
  void SetMoveCenter(CVector centre);
  void RefreshAndWait(int zoomAll, DWORD timeout);
  BOOL IsMouseMove();
  void DrawQzEttObjectOne(CQzEntityObj* e, UINT flags, long view, CQzEntityObj* owner, int unused, int outline);
  void DrawQzEttObjectOnes(CQzEntityObj* e, UINT flags, long view, CQzEntityObj* owner, int unused, int outline);
  void DrawQzEttObject(const CMapPtrToPtr& set, int translucent, UINT flags, long view, int snapNodesOnly, int unused,
                       int outline);
  void CreateAllDataCallList(int skipBuilt, long view, int selectedOnly);
  void CreateAllDataCallListAvoidJoint(long view, int selectedOnly);
  void RemoveAllDataCallList(long view);
  // Overlays drawn by the frame (QzRenderWndDecor.cpp, QzRenderWndOverlay.cpp,
  // QzRenderWndDim.cpp), in display coordinates: model point - model centre.
  // Supports at restrained analysis nodes (option 24).
  void DrawRestraint();
  // The model's 3D Studio chains, each at its insertion point.
  void Draw3DSObject();
  // The dimensions of the one selected member (option 5).
  void DrawDim3DElement();
  // The footing's width, height and depth of every selected foundation
  // (option 5), along its plan angle.
  void DrawDim3DFooting();
  // Deferred: the manhole's dimensions (an empty body), completed by issue 106.
  void DrawDim3DManhole();
  // Deferred: the pipe runs' dimensions, circles and ditch outlines (empty bodies), completed by issue 105.
  void DrawDim3DConnect();
  void DrawCirclePipe(CQzEttCompPipe* pipe);
  void DrawDitch(CQzEttCompPipe* pipe);
  // Magenta arrows of the current load case of the analysis data: every
  // item of it while the manager's item index is negative, else that one.
  // Indexes outside the lists draw nothing.
  void RenderLoadCase();
  void RenderLoadCase_Joint(CQzEttJoint* joint, CString direction, double value);
  void RenderLoadCase_Ele_Conc(CQzEttElement* member, CString direction, double position, int absolute);
  void RenderLoadCase_Ele_Uniform(CQzEttElement* member, CString direction, double from, double to, int absolute);
  CVector GetForceDir(CQzEttElement* member, long kind);
  // The structural grids, each named by its handle for picking.
  void DrawGrid();
  void DrawCenterSymbol();
  void DrawCoordinate();
  void DrawBoundCube();
  void DrawWater();
  // Scene decorations the host and the overlays use. Sizes in pixels go
  // through the model length per pixel.
  void DrawSky();
  void DrawLightPos();
  void DrawSymbol(CVector position, long kind);
  void DrawCoordinateByPos(CVector origin, CVector xAxis, CVector yAxis, CVector zAxis);
  void DrawUCSIcon(CVector position);
  void DrawArrow(CVector* origin, CVector direction, double length, double ignored);
  void DrawArrowHead(CVector position, CVector direction, double length);
  void Entity_Sphere(CVector centre, double radius, CVector colour, double alpha, int wire);
  // glVertex3d of a point; the three-double form keeps OpenGL's own call
  // usable unqualified inside the view.
  static void glVertex3d(const CVector& p);
  static void glVertex3d(double x, double y, double z);
  // Polygons through the view's tessellator, into whatever list or frame is
  // open (QzRenderWndTess.cpp). Outlines of any length; a top shorter than
  // the bottom, or a quadrilateral of fewer than four points, draws nothing.
  void Entity_Tess_FaceAndHole(CVectorArray& outline, CVectorArray& hole);
  void Entity_Tess(CVectorArray& outline, double height);
  void Entity_Tess_Change(CVectorArray& bottom, CVectorArray& top, const CVector& origin);
  void Entity_Quad(CVectorArray& quad, double height, double inset, int flipSides, int caps);

  // The background.
  void DeleteEraseBackList();

  // Input forwarding to the current action. Points are client coordinates.
  // Every call but the key and cursor ones runs inside the rendering
  // bracket; right and middle button down, mouse move and wheel do nothing
  // while the view is suspended. Middle-button-up and the left double click
  // are passed on a second time to the action that the first call made
  // current. The wheel is passed on (in screen coordinates) only while the
  // cursor lies inside the host window.
  void OnLButtonDown(UINT flags, CPoint p);
  void OnLButtonUp(UINT flags, CPoint p);
  void OnLButtonDblClk(UINT flags, CPoint p);
  void OnRButtonDown(UINT flags, CPoint p);
  void OnRButtonUp(UINT flags, CPoint p);
  void OnMButtonDown(UINT flags, CPoint p);
  void OnMButtonUp(UINT flags, CPoint p);
  void OnMouseMove(UINT flags, CPoint p);
  void OnMouseWheel(UINT flags, short delta, CPoint p);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  BOOL OnSetCursor();
  // The dialog control's timer tick: skipped while the model is locked, the
  // host window hidden or the view suspended.
  void OnRealTimeSelectionThread();
  // The dialog control's rotate drag: press point, capture, action 4 step 1;
  // on release action 0 and the capture let go.
  void OnLButtonDownControl(UINT flags, CPoint p);
  void OnLButtonUpControl(UINT flags, CPoint p);

  // Picking and selection. The targets are entity -> entity maps (the
  // model's selection, its highlight set or the caller's own).
  // A point pick: nothing at all when a side of pickSize is 0.
  void SelectionPoint(const CPoint& point, CSize pickSize, long maxHits, int toggle, CMapPtrToPtr* target,
                      int highlight, int mark, int useFilter, int ignoreFilter);
  // The full pick pass into the selection buffer (highlight unused).
  void SelectionPointReady(const CPoint& point, CSize pickSize, int highlight, int useFilter, int ignoreFilter);
  // Window (window non-zero) or fence selection.
  void SelectionRect(CPoint p1, CPoint p2, int window, int toggle, CMapPtrToPtr* target, int highlight);
  // The model's ResetSelection, then InvalidateAllWnd; with dropGrips the
  // default action's grip sets go too (DropDefaultActionGrips).
  void ResetSelection(int selection, int highlight, int dropGrips);
  // The grip call points: the default action's grip sets removed (the
  // drop-grips flag, undo and redo of codes 5 and 6), and its grips rebuilt
  // for a changed selection (property code 100). Nothing without action 0.
  void DropDefaultActionGrips();
  void RefreshDefaultActionGrips();
  void SelectEntity(CQzEntityObj* e);
  BOOL IsSelectedEntity() const;
  // The selected entities' top parents that are visible; an entity whose
  // parent chain does not resolve (or loops) is left out.
  void GetSelectedObjectTopOnly(CMapPtrToPtr& out);
  // Appends the selected members; the list's size.
  long GetListElementOnSelection(CTypedPtrArray<CObArray, CQzEttElement*>* list);
  // The visible, pickable manholes named name and the pipes with an end
  // node of that name (letter case ignored), zoomed to; a box when none.
  void FindCompByName(CString name);
  // The snap markers erased (ResetOsnapCursor), then WM_PAINT (0, 0) to
  // the window of every view of the model.
  void InvalidateAllWnd();

  // Commands on the selection; reports go to the main window (WM_USER + 111).
  void MergeSectionOnSelection();
  void ClearMergeOnSelection();
  void ReCreateSectionOnSelection();
  void SplitElementOnSelection();
  void MergeElementOnSelectionAndDeleteNode();
  void RemoveElementOnSelection();
  void RemoveJointOnSelection();
  void RecreateCallListTotal(TYPE_ENTITY_OBJ kind);

  // Property operations: codes 100 selection, 101 shade, 102 visibility;
  // value points to an int.
  BOOL IsSelectionAllSameProperty(long code);
  void SetValueProprety(CQzEntityObj* e, long code, const void* value);
  // After code 100 the default action's grips are rebuilt (RefreshDefaultActionGrips).
  void SetAllObjectProperty(long code, const void* value);
  void SetLastObjectProperty(long code, const void* value);
  void SetAllObjectPropertyReverse(long code);

  // Navigation.
  void PushZoomStack();
  void PopZoomStack();
  BOOL CanPopZoom() const;
  void Zoom(const CRect& r);
  void ZoomRatio(double ratio);
  void ZoomIn(double ratio);
  void ZoomOut(double ratio);
  // The wheel zoom about screenPoint (screen coordinates); always TRUE.
  BOOL ZoomPlusNegaExtOnBasePoint(int zoomIn, CPoint& screenPoint, int unused, double factor);
  void FitArea(int avoidJoints, long view, int removeLists, int rangeSelectedOnly, int rangeDepthFilter,
               int listsSelectedOnly, int selectAll);
  void ZoomAndGoSelectedMember(CPtrArray* entities, int unused, int zoomAllFirst);
  void ZooInOfSelection(int on);
  void TrackBallRotate(int x1, int y1, int x2, int y2);
  // The arrow keys (37 to 40).
  void MovePerspectivePos(UINT key);
  // Turns the view by pixel deltas; only for records of kind 2.
  void Rotate(double dz, double dx, double unused);

  // The fast pick index of this view (null until the first pick builds it).
  qz::PickIndex* GetPickIndex() const { return m_pPickIndex.get(); }
  // Object snap (QzRenderWndSnap.cpp). Points are display coordinates: the
  // model shifted by its centre. GetOSnapPoint moves point (the reference
  // point at the cursor on entry) to the best point of the enabled snap
  // kinds among the entities under the view's cursor and answers 1; 0 with
  // the point unchanged when none is found. The rectangle and the kinds are
  // not used (the view's snap mode decides); maxHits goes to the pick. Any
  // one-shot mode is put back first, found or not.
  int GetOSnapPoint(CVector& point, const CRect& unusedRect, LONG unusedKinds, LONG maxHits);
  // The hover snap at the cursor point: the marker of the found kind, the
  // position text to the main window (WM_USER + 10), or the markers erased
  // and wParam 0. The argument is not used.
  void CheckOsnapSub(LONG unused);
  // Erases marker 0 (and marker 1 while the snap offset is set) and forgets
  // its position, (-1, -1).
  void ResetOsnapCursor();
  // One measuring line on the front buffer with the logic operation given
  // (0x150A inverts, 0x1503 copies); the model-point form labels it with
  // 1000 times its length ("%.2f") when the ends differ by more than 0.1.
  void DrawLine(const CVector& a, const CVector& b, double width, CVector colour, int logicOp);
  void DrawLine(const CPoint& a, const CPoint& b, double width, CVector colour, int logicOp);
  // The point on the working plane of a plan (kind 0) or elevation (kind 1)
  // view under the window point: 1; 0 and the point unchanged otherwise.
  int GetMatchPointByDepth(CPoint at, CVector& point);
  // The current action's shared context-menu flag, which it sets to 1.
  int IsEnableContextMeun();
  void RenderMouseLine(int /*unused*/) {}

  // Tracking and rubber bands (QzRenderWndTrack.cpp). The bands draw
  // inverting into the front buffer, so drawing one twice removes it.
  // The band starts and ends at p.
  void SetRCZoomWindow(CPoint p);
  // The band's outline, dashed when dragged up or to the left, with its
  // diagonals when asked; the first two arguments are not used.
  void DrawZoomWindowOnDC(int unused1, int unused2, int diagonals);
  // The fence line from the band's start to its current point.
  void DrawZoomWindowLineOnDC(int unused);
  // The working-plane marker of the HV mode at p, 0.4 model units wide.
  void DrawPlanRectOnDC(CVector p);
  // The point of HV working plane 1, 2 or 3 under the cursor moved onto the
  // nearer-to-cursor axis line through the base point; (0, 0, 0) for another
  // plane number.
  CVector GetVHNearPoint(CPoint cursor, LONG plane);
  // The point of the line from base through towards under the cursor.
  CVector GetDirectionPoint(CPoint cursor, CVector base, CVector towards);

  // Undo and redo (QzRenderWndUndo.cpp): the newest record or group taken
  // back, the next one done again, everything taken back. A non-zero flag
  // invalidates every view afterwards; a view with a window is told the
  // selection count (WM_USER + 110) after undo and redo.
  // Deferred: a plate added back under a platform sinks into it (SinkPlate), completed by issue 94.
  void OnUnDo(int invalidate);
  void OnReDo(int invalidate);
  void OnAllUndo(int invalidate);

  // Pictures of the view. ExportEps writes an EPS file of the view's
  // display lists through the camera (an empty path asks for one); the
  // selection is cleared for it and not restored.
  void ExportEps(CString path);
  // The back buffer as a DIB (24 bits only; null otherwise or without the
  // memory); the caller owns the handle.
  HGLOBAL ReadDIBitmap(unsigned bits);
  // A bitmap compatible with the host window holding the picture stretched to width x height.
  void SaveAsBitmapOnSize(CBitmap* bitmap, long width, long height);
  // Frees the kept DIB, then keeps a screen capture of the main window (1)
  // or of the view's client area (2); none for any other flag.
  void GetDIB(CSaveBMPFlag flag);
  // The kept DIB across the page width of dc; nothing without one.
  void PrintDIB(CDC* dc);
  void FreeDIB();
  static COLORREF GetRGBFromCADColor(long index);

 protected:
  BOOL SetupPixelFormat();
  // Trivial rejection of a window segment: FALSE only when both ends lie
  // beyond one side of the client rectangle.
  BOOL CheckDraw(int x1, int y1, int x2, int y2) const;
  // The device context and rendering context of this view's record (null
  // without one); the setters store them there.
  HDC GetDC() const;
  HGLRC GetRC() const;
  void SetDC(HDC dc);
  void SetRC(HGLRC rc);

  // The object-snap searches of the snap table, and the horizontal and
  // vertical crossing.
  int GetEndPoint(CMapPtrToPtr* entities, CVector reference, CVector* result);
  int GetEndPointBound(CMapPtrToPtr* entities, CVector reference, CVector* result);
  int GetPerPoint(CMapPtrToPtr* entities, CVector reference, CVector* result);
  int GetNearPoint(CMapPtrToPtr* entities, CVector reference, CVector* result);
  int GetNearBoundPoint(CMapPtrToPtr* entities, CVector reference, CVector* result);
  int GetMidPoint(CMapPtrToPtr* entities, CVector reference, CVector* result);
  int GetCenPoint(CMapPtrToPtr* entities, CVector reference, CVector* result);
  int GetNodePoint(CMapPtrToPtr* entities, CVector reference, CVector* result);
  int GetCrossPoint(CMapPtrToPtr* entities, CVector reference, CVector* result);
  int GetBoundCross(CMapPtrToPtr* entities, CVector reference, CVector* result);
  int GetLineAndFace(CMapPtrToPtr* entities, CVector reference, CVector* result);
  int GetAxisNearPoint(CMapPtrToPtr* entities, CVector reference, CVector* result);
  int GetRefCross(CMapPtrToPtr* entities, CVector reference, CVector* result);
  int GetHVCross(CMapPtrToPtr* entities, CVector reference, CVector* result);
  // Draws (draw 1) or erases (draw 0) marker 0 or 1 at a window point; only
  // a change of the marker's drawn flag draws. A kind of 0 or more becomes
  // the current marker kind, -1 keeps it.
  void DrawOSnapCursor(const CPoint& at, int draw, LONG kind, LONG marker, CVector colour);
  // Appends the visible entities of the kind in the map and the children of
  // that kind of the visible components in it.
  void GetArrayByType(CMapPtrToPtr* entities, TYPE_ENTITY_OBJ kind, CPtrArray* out);
  // The entities the snap asks: SelectionPoint at the cursor point with
  // the box and maxHits, toggle 0, highlight 1, mark 0, the filter used and
  // not ignored.
  virtual void SelectOsnapEntities(CSize box, LONG maxHits, CMapPtrToPtr* entities);

  // Picking: the hits into candidates, the candidates into the target, and
  // the widening to whole components.
  void SetSelectObject(int hitCount, long maxHits, int toggle, CMapPtrToPtr* target, int highlight, int mark,
                       int noExtend);
  void SelectionObj(CPtrArray& candidates, int toggle, CMapPtrToPtr* target, int highlight, int mark, int noExtend,
                    int wholeInside);
  void SelectionObjComponentExtend(CPtrArray& candidates, int useFilter);
  void SelectionObjComponentExtendMap(CMapPtrToPtr& into, CQzEntityObj* entity, int useFilter);
  BOOL IsAllSelectedComp(CQzEntityObj* entity, CMapPtrToPtr& candidates);
  void SelectionObjComponentRectIn(CPtrArray& candidates);
  // The pick projection and model-view of the current camera around point,
  // the camera fields left as they are.
  void SetPickProjection(const CPoint& point, CSize pickSize);
  // The point pick through the pick index into the selection buffer, the
  // records those of the full pass; FALSE (nothing done) when the index
  // cannot serve (suspended, drawing directly, no index).
  BOOL SelectionPointFast(const CPoint& point, CSize pickSize, int useFilter, int ignoreFilter, int* hitCount);
  // The entities SelectionRect must test, in the handle map's order; FALSE
  // when the index cannot say (the caller walks every entity).
  BOOL SelectionRectFast(const CRect& rect, CPoint p1, CPoint p2, int window, std::vector<CQzEntityObj*>& out);
  // SelectionRect's filters and test for one entity.
  BOOL IsRectCandidate(CQzEntityObj* e, const CRect& rect, CPoint p1, CPoint p2, int window);

  // The camera's own steps.
  void SetClippingVolume(int recompute);
  BOOL CalcClippingVolume(double l, double r, double b, double t, double margin, int recompute, long steps);
  CVector GetRotatePos(CVector p, CVector axis, double angle) const;
  CVector GetVectorFromAngle(double a, double b) const;
  CVector GetAxisVector(char c) const;
  CVector GetUnitVector(CVector* base, char axis, char mode) const;
  void VectorRotate(CVector a, CVector b) const;
  void MaxMinChange(CCube& box, long axis, double v);
  // The level of detail of the frame: line rate and edge colour factor.
  void SetRtnLineRate();
  // "near": the line rate below 0.05.
  bool IsNear() const { return m_dLineRate < 0.05; }
  void SetColorInDrawQzEttObject(int selected, CQzEntityObj* e);
  BOOL InAreaLineTo(const CVector& a, const CVector& b);
  BOOL InAreaLineTo(const CVectorArray& p);
  BOOL InAreaLineTo(const CVectorArray& p, const CVectorArray& q);
  BOOL InAreaLineTo(const CQzGeoCurveArray& c);
  void EraseBackground();
  void EraseBackgroundFocusRound();
  // In this view's context: the lists of every texture that another record
  // has one of (a new view joins), and deleting and forgetting this
  // record's own (the view goes).
  void CompileMappingOfOtherViews();
  void DeleteMappingOfThisView();

 private:
  // Gives the colour to every entity of the kind that is selected (1), not
  // selected (0) or either (-1), marking it modified.
  void RecolorEntities(TYPE_ENTITY_OBJ kind, int selected, const CVector& color);
  void DeleteActions();
  // The candidate search of both snap entry points: the entities under the
  // cursor point, then the HV crossing alone or every enabled kind of the
  // table; the winner's index (14 the HV crossing) and point, -1 for none.
  LONG SearchOsnap(LONG maxHits, CVector reference, CVector* found);

  // While set, the pick pass draws only these candidates (the pick index's).
  const qz::PickCandidates* m_pPickOnly = nullptr;

 public:
  // Fields, in declaration order. Those the actions, grips and dialogs reach
  // are public with the rest.
  HWND m_hWnd;                 // the host window
  CDC* m_pDC;                  // given to InitializeOpenGL, owned from then on
  int m_nPixelFormat;          // set by SetupPixelFormat
  int m_nZoomStackPos;         // the zoom stack's position ...
  int m_nZoomStackCount;       // ... and fill
  double m_dOrthoLeft;         // the orthographic window: -1000
  double m_dOrthoTop;          // 1000
  double m_dOrthoRight;        // 1000
  double m_dOrthoBottom;       // -1000
  int m_nClientWidth;          // the window's pixel size (SetSize)
  int m_nClientHeight;
  CVector m_vEyePos;           // (-100, 70, 100)
  CVector m_vViewDir;          // unit vector from the eye to the target
  double m_dFovy;              // vertical field of view of the perspective view, 30 degrees
  int m_bFixedView;            // the constructor's argument
  int m_nHiddenLineView;
  int m_nHiddenLineDotView;
  GLUtesselator* m_pTess;      // made by InitializeOpenGL
  CSkyDome m_SkyDome;
  CVector m_vSnapAxis;         // the UCS axis the axis snap matched last
  // The base point is set (the running input has a first point): enables
  // the snaps that need a previous point.
  int m_bFirstPoint;
  int m_nViewType;             // VIEW_TYPE, 1
  COLORREF m_crBackTop;        // RGB(104, 151, 202)
  COLORREF m_crBackBottom;     // RGB(200, 217, 236)
  COLORREF m_crNodeText;       // black
  COLORREF m_crElementText;    // red
  CVector m_vLight[2];         // directions of the lights 0 and 1
  CVector m_vColorGrid;
  CVector m_vColorNode;
  CVector m_vColorSelectedNode;
  CVector m_vColorElement;
  CVector m_vColorMergeElement;
  CVector m_vColorSelectedElement;  // also the highlight colour
  double m_dElementAlpha;
  std::vector<std::array<double, ZOOM_ENTRY_SIZE>> m_arrZoomStack;  // a ring of 30 saved views
  CRect m_rcZoomWindow;        // the rubber-band (drag) rectangle
  double m_dRotateX;           // rotation angles in degrees: -45, 0, -45
  double m_dRotateY;
  double m_dRotateZ;
  double m_dPixelLength;       // model length per pixel, 0.05; the model keeps a pointer to it
  double m_dDepthRange;        // half depth of the parallel view volume, 1000
  double m_dDepthRatio;        // 1
  CVector m_vViewTrans;        // translation of the perspective view
  double m_dSkyRadius;         // 1000
  CSize m_sizeSelection;       // the pick box, 10 x 10 pixels
  LOGFONT m_lfBold;
  LOGFONT m_lfNormal;
  LONG m_nActionType;          // the current action id, 0
  CMap<WORD, WORD, CQzActionBase*, CQzActionBase*> m_mapAction;  // owns the actions
  int m_nEraseBackList;        // the background display list, -1
  double m_dViewScale;         // 0.001
  double m_dLineRate;          // 0.01
  double m_dEdgeColorFactor;   // 0
  LONG m_nVHDraw;              // the HV (ortho) drawing mode
  LONG m_nViewIndex;           // the record this view took; -1 none
  CCube m_cubeClip;            // the clip volume, both corners (0, 0, 0)
  int m_bSuspend;              // set by the host only: the view leaves the context alone
  CQzEttManage* m_pManage;     // the model (a CQzManage for callers that need the document)
  std::vector<UINT> m_arrSelectBuffer;  // the OpenGL selection buffer, 262144 words
  int m_bClipPlane[4];
  CVector m_vClipNormal[4];
  CVector m_vClipPoint[4];
  CTrackBall m_TrackBall;
  OSNAP_ENTRY m_OsnapTable[OSNAP_TABLE_SIZE];
  int m_bOsnapMarkerDrawn[2];  // 0, 0
  CPoint m_ptOsnapMarker[2];   // window positions of markers 0 and 1; (-1, -1) none
  CPoint m_ptBoundCrossEnd[2]; // the dashed-line ends the bound-cross marker drew, for erasing
  LONG m_nOsnapMode;           // 0xE0CF
  LONG m_nOsnapModeSaved;      // 0
  // Not in the record: a mode is saved, also when it is 0 (snapping off);
  // a saved mode other than 0 counts as saved without it.
  BOOL m_bOsnapModeHeld = FALSE;
  LONG m_nOsnapOnlyMode;       // 0
  LONG m_nOsnapMarkerKind;     // -1
  LONG m_nSelectionRectSize;   // 10
  CVector m_vBasePoint;        // the last picked point of the actions
  CVector m_vCurPoint;         // the latest picked point; the grips write it
  LONG m_nPickSnapMask;        // 0xFFFF, the snap kinds the actions and grips pass to GetOSnapPoint
  LONG m_nInsertSteelType;     // 1
  int m_bPivot;                // the rotation centre is set
  CVector m_vPivot;
  int m_bMoveCenter;
  CVector m_vMoveCenter;
  CVector m_vOsnapOffset;      // added to every snapped point
  CVector m_vDrawnAxis;        // the axis the axis marker drew
  HGLOBAL m_hDIB;              // freed by Destroy
  // The editing actions' own state.
  int m_bPointInput;           // 0; written by the actions, read by the host
  int m_nConnectionKind;       // 0; the kind of connection action 14 places
  int m_bBracingWorkPoint;     // 0
  int m_bBracingComp;          // 0
  CPoint m_ptLastMouse;        // the last mouse position (SetViewMousePos)
  LONG m_nHoverMarker[2];      // -1, -1: no hover entity
  LONG m_nPickCount[2];        // 0, 0
  // The first-value flags of MaxMinChange, one per axis.
  int m_bMaxMinFirst[3];       // 0, 0, 0
  int m_bFitArea;              // 0; set while FitArea runs
  std::unique_ptr<qz::PickIndex> m_pPickIndex;  // made by the first point pick or SelectionRect
};
