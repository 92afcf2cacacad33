// CQzRenderWnd apart from its OpenGL context: construction and defaults,
// the action table, destruction, view positions and the settings.
#include "render/view/QzRenderWnd.h"

#include <cstring>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/DC.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/gl/OpenGL.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/Message.h"
#include "platform/win/Window.h"
#include "render/actions/QzActionAttachHole.h"
#include "render/actions/QzActionBelongToComp.h"
#include "render/actions/QzActionCopyMember.h"
#include "render/actions/QzActionCutback.h"
#include "render/actions/QzActionCutbackBeamToBeam.h"
#include "render/actions/QzActionInsertArcBeam.h"
#include "render/actions/QzActionInsertBeam.h"
#include "render/actions/QzActionInsertConnection.h"
#include "render/actions/QzActionInsertDimension.h"
#include "render/actions/QzActionInsertJoint.h"
#include "render/actions/QzActionInsertLinkNode.h"
#include "render/actions/QzActionInsertOsnapNode.h"
#include "render/actions/QzActionInsertPlate.h"
#include "render/actions/QzActionInsertPlatformByBeams.h"
#include "render/actions/QzActionInsertPlatformByPoints.h"
#include "render/actions/QzActionInsertRefLine.h"
#include "render/actions/QzActionInsertStairLadder.h"
#include "render/actions/QzActionInsertVrk.h"
#include "render/actions/QzActionMeasure.h"
#include "render/actions/QzActionMoveHole.h"
#include "render/actions/QzActionMoveMember.h"
#include "render/actions/QzActionPan.h"
#include "render/actions/QzActionPickConnectionParts.h"
#include "render/actions/QzActionPickLine.h"
#include "render/actions/QzActionPickMemberDistance.h"
#include "render/actions/QzActionPickPivot.h"
#include "render/actions/QzActionPickPoint.h"
#include "render/actions/QzActionPickPointOffset.h"
#include "render/actions/QzActionRotateBeta.h"
#include "render/actions/QzActionRotateMember.h"
#include "render/actions/QzActionRotateView.h"
#include "render/actions/QzActionSelect.h"
#include "render/actions/QzActionSelectArea.h"
#include "render/actions/QzActionSelectMembers.h"
#include "render/actions/QzActionZoom.h"
#include "render/view/PickIndex.h"

namespace {

// The actions by id; ids 16 and 28 have none.
CQzActionBase* MakeAction(int id) {
  // Each call makes a new object that the caller owns; Init stores it in m_mapAction and
  // DeleteActions frees it.
  switch (id) {
    case 0: return new CQzActionSelect;
    case 1: return new CQzActionMeasure;
    case 2: return new CQzActionZoom;
    case 3: return new CQzActionPan;
    case 4: return new CQzActionRotateView;
    case 5: return new CQzActionSelectArea;
    case 6: return new CQzActionInsertBeam;
    case 7: return new CQzActionInsertArcBeam;
    case 8: return new CQzActionInsertPlate;
    case 9: return new CQzActionMoveMember;
    case 10: return new CQzActionRotateMember;
    case 11: return new CQzActionInsertDimension;
    case 12: return new CQzActionInsertJoint;
    case 13: return new CQzActionInsertStairLadder;
    case 14: return new CQzActionInsertConnection;
    case 15: return new CQzActionPickConnectionParts;
    case 17: return new CQzActionInsertOsnapNode;
    case 18: return new CQzActionInsertPlatformByBeams;
    case 19: return new CQzActionInsertPlatformByPoints;
    case 20: return new CQzActionPickPoint;
    case 21: return new CQzActionPickLine;
    case 22: return new CQzActionSelectMembers;
    case 23: return new CQzActionPickPointOffset;
    case 24: return new CQzActionPickMemberDistance;
    case 25: return new CQzActionPickPivot;
    case 26: return new CQzActionInsertLinkNode;
    case 27: return new CQzActionBelongToComp;
    case 29: return new CQzActionCutback;
    case 30: return new CQzActionRotateBeta;
    case 31: return new CQzActionCutbackBeamToBeam;
    case 32: return new CQzActionInsertVrk;
    case 33: return new CQzActionInsertRefLine;
    case 34: return new CQzActionAttachHole;
    case 35: return new CQzActionMoveHole;
    case 36: return new CQzActionCopyMember;
    default: return nullptr;
  }
}

// Init's loop includes this id, so an action added above 36 is not created until this is raised.
const int kLastActionId = 36;
// The member insertion actions need a current section.
const LONG kInsertBeamAction = 6;
const LONG kInsertArcBeamAction = 7;

}  // namespace

// m_bFixedView is set here and left alone by Init; it decides whether Destroy gives back the
// view's record and may delete the model.
CQzRenderWnd::CQzRenderWnd(int fixedView) : m_bFixedView(fixedView), m_mapAction(10) { Init(); }

CQzRenderWnd::~CQzRenderWnd() { Destroy(); }

// Members such as m_pDC, m_pTess and m_hDIB are set to null without being released, so on a view
// already in use Destroy must come first.
void CQzRenderWnd::Init() {
  m_hWnd = nullptr;
  m_pDC = nullptr;
  m_nPixelFormat = 0;
  m_nZoomStackPos = 0;
  m_nZoomStackCount = 0;
  m_dOrthoLeft = -1000.0;
  m_dOrthoTop = 1000.0;
  m_dOrthoRight = 1000.0;
  m_dOrthoBottom = -1000.0;
  m_nClientWidth = 0;
  m_nClientHeight = 0;
  m_vEyePos = CVector(-100.0, 70.0, 100.0);
  m_vViewDir = CVector();
  m_dFovy = 30.0;
  m_nHiddenLineView = 0;
  m_nHiddenLineDotView = 0;
  m_pTess = nullptr;
  m_vSnapAxis = CVector();
  m_bFirstPoint = 0;
  m_nViewType = VIEW_PARALLEL;
  m_crBackTop = RGB(104, 151, 202);
  m_crBackBottom = RGB(200, 217, 236);
  m_crNodeText = RGB(0, 0, 0);
  m_crElementText = RGB(255, 0, 0);
  m_vLight[0] = CVector(-50.0, 0.0, 5.0).Unit();
  m_vLight[1] = CVector(50.0, 0.0, 1.0).Unit();
  m_vColorGrid = CVector(0.25, 0.25, 0.25);
  m_vColorNode = CVector(0.4, 0.2, 0.5);
  m_vColorSelectedNode = CVector(1.0, 0.0, 0.0);
  m_vColorElement = CVector(1.0, 1.0, 0.0);
  m_vColorMergeElement = CVector(0.5, 1.0, 0.0);
  m_vColorSelectedElement = CVector(1.0, 1.0, 0.0);
  m_dElementAlpha = 0.8;
  m_arrZoomStack.assign(ZOOM_STACK_SIZE, {});
  m_rcZoomWindow = CRect(0, 0, 0, 0);
  m_dRotateX = -45.0;
  m_dRotateY = 0.0;
  m_dRotateZ = -45.0;
  m_dPixelLength = 0.05;
  m_dDepthRange = 1000.0;
  m_dDepthRatio = 1.0;
  m_vViewTrans = CVector();
  m_dSkyRadius = 1000.0;
  m_sizeSelection = CSize(10, 10);
  std::memset(&m_lfBold, 0, sizeof m_lfBold);
  std::memset(&m_lfNormal, 0, sizeof m_lfNormal);
  m_nActionType = 0;
  m_nEraseBackList = -1;
  m_dViewScale = 0.001;
  m_dLineRate = 0.01;
  m_dEdgeColorFactor = 0.0;
  m_nVHDraw = 0;
  // -1 means no record yet: GetCurViewOption returns null and Destroy skips its OpenGL part.
  m_nViewIndex = -1;
  m_cubeClip = CCube();
  m_bSuspend = 0;
  m_pManage = nullptr;
  m_arrSelectBuffer.assign(SELECT_BUFFER_SIZE, 0);
  for (int i = 0; i < 4; ++i) {
    m_bClipPlane[i] = 0;
    m_vClipNormal[i] = CVector();
    m_vClipPoint[i] = CVector();
  }
  m_TrackBall = CTrackBall();
  m_bOsnapMarkerDrawn[0] = m_bOsnapMarkerDrawn[1] = 0;
  m_ptOsnapMarker[0] = m_ptOsnapMarker[1] = CPoint(-1, -1);
  m_ptBoundCrossEnd[0] = m_ptBoundCrossEnd[1] = CPoint(-1, -1);
  // Read against the masks of the table below, 0xE0CF holds the bits of GetEndPoint, GetMidPoint,
  // GetCenPoint, GetPerPoint, GetCrossPoint, GetNodePoint and GetRefCross; its bits 0x4000 and
  // 0x8000 have no row there.
  m_nOsnapMode = 0xE0CF;
  m_nOsnapModeSaved = 0;
  m_bOsnapModeHeld = FALSE;
  m_nOsnapOnlyMode = 0;
  m_nOsnapMarkerKind = -1;
  m_nSelectionRectSize = 10;
  m_vBasePoint = CVector();
  m_vCurPoint = CVector();
  m_nPickSnapMask = 0xFFFF;
  m_nInsertSteelType = 1;
  m_bPivot = 0;
  m_vPivot = CVector();
  m_bMoveCenter = 0;
  m_vMoveCenter = CVector();
  m_vOsnapOffset = CVector();
  m_vDrawnAxis = CVector();
  m_hDIB = nullptr;
  m_bPointInput = 0;
  m_nConnectionKind = 0;
  m_bBracingWorkPoint = 0;
  m_bBracingComp = 0;
  m_ptLastMouse = CPoint(0, 0);
  m_nHoverMarker[0] = m_nHoverMarker[1] = -1;
  m_nPickCount[0] = m_nPickCount[1] = 0;
  m_bMaxMinFirst[0] = m_bMaxMinFirst[1] = m_bMaxMinFirst[2] = 0;
  m_bFitArea = 0;
  m_pPickIndex.reset();

  // Clears the map before refilling, because SetAt replaces a pointer without deleting the old
  // action.
  DeleteActions();
  for (int id = 0; id <= kLastActionId; ++id) {
    if (CQzActionBase* action = MakeAction(id)) m_mapAction.SetAt(static_cast<WORD>(id), action);
  }

  // Pairs each mode bit from 0x0001 to 0x2000 with its method. The rows are not in bit order, so a
  // row index says nothing about the bit, and 0x0200 and 0x0400 share GetBoundCross.
  const OSNAP_ENTRY table[OSNAP_TABLE_SIZE] = {
      {0x0001, &CQzRenderWnd::GetEndPoint},    {0x0100, &CQzRenderWnd::GetEndPointBound},
      {0x0008, &CQzRenderWnd::GetPerPoint},    {0x0010, &CQzRenderWnd::GetNearPoint},
      {0x0020, &CQzRenderWnd::GetNearBoundPoint}, {0x0002, &CQzRenderWnd::GetMidPoint},
      {0x0004, &CQzRenderWnd::GetCenPoint},    {0x0080, &CQzRenderWnd::GetNodePoint},
      {0x0040, &CQzRenderWnd::GetCrossPoint},  {0x0400, &CQzRenderWnd::GetBoundCross},
      {0x0200, &CQzRenderWnd::GetBoundCross},  {0x0800, &CQzRenderWnd::GetLineAndFace},
      {0x1000, &CQzRenderWnd::GetAxisNearPoint}, {0x2000, &CQzRenderWnd::GetRefCross},
  };
  std::copy(table, table + OSNAP_TABLE_SIZE, m_OsnapTable);
}

void CQzRenderWnd::DeleteActions() {
  for (auto [id, action] : qz::Entries(m_mapAction)) delete action;
  m_mapAction.RemoveAll();
}

// The OpenGL part needs the model alive and a record taken; a view that never got one only frees
// its memory. A second call finds the index at -1 and empty containers, and does nothing.
void CQzRenderWnd::Destroy() {
  if (m_pManage != nullptr && m_nViewIndex >= 0) {
    QZ_3DVIEW_OPTION* record = GetCurViewOption();
    // Lists and fonts belong to this view's context, so they are deleted inside this bracket and
    // before wglDeleteContext ends the context.
    OpenGLRenderStart();
    // The entities keep list ids per record: a later view on this record
    // must build its own instead of calling ids that name nothing in its
    // context (or its own fonts).
    for (auto [key, entity] : qz::Entries(m_pManage->m_mapEtt)) {
      static_cast<CQzEntityObj*>(entity)->DeleteCallList(m_nViewIndex);
    }
    m_pManage->m_MeshScene.DeleteViewLists(static_cast<int>(m_nViewIndex));
    DeleteMappingOfThisView();
    DeleteEraseBackList();
    DeleteBitmapFont(m_pManage->m_nFontBaseBold);
    DeleteBitmapFont(m_pManage->m_nFontBase);
    if (m_pTess != nullptr) gluDeleteTess(m_pTess);
    m_pTess = nullptr;
    record->m_pTess = nullptr;
    delete m_pDC;
    m_pDC = nullptr;
    OpenGLRenderEnd();
    // The context is made non-current before it is deleted. GetRC reads the handle through
    // m_nViewIndex, so this has to happen before the index becomes -1.
    wglMakeCurrent(nullptr, nullptr);
    if (HGLRC rc = GetRC()) wglDeleteContext(rc);
    // The model keeps no pointer into a view that is gone.
    if (m_pManage->m_pRenderWndData == &m_dPixelLength) m_pManage->m_pRenderWndData = nullptr;
    // A fixed view keeps its record taken; the view itself holds it no more.
    const LONG index = m_nViewIndex;
    m_nViewIndex = -1;
    if (m_bFixedView == 0) {
      m_pManage->DeleteView(index);
      // A count of 0 after DeleteView means this was the last view, and the model goes with it. A
      // fixed view never gets here, so its owner deletes the model, as ~CQzRenderStatic does.
      if (m_pManage->m_nViewCount == 0) {
        delete m_pManage;
        m_pManage = nullptr;
      }
    }
  }
  if (m_hDIB != nullptr) {
    GlobalUnlock(m_hDIB);
    GlobalFree(m_hDIB);
    m_hDIB = nullptr;
  }
  // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
  std::vector<std::array<double, ZOOM_ENTRY_SIZE>>().swap(m_arrZoomStack);
  std::vector<UINT>().swap(m_arrSelectBuffer);
  m_pPickIndex.reset();
  DeleteActions();
}

void CQzRenderWnd::InvalidateWnd() {
  if (m_hWnd == nullptr) return;
  if (CWnd* window = CWnd::FromHandlePermanent(m_hWnd)) {
    window->InvalidateRect(nullptr, FALSE);
  } else {
    ::PostMessage(m_hWnd, WM_PAINT, 0, 0);
  }
}

CQzActionBase* CQzRenderWnd::GetAction(LONG id) const {
  // The map key is a WORD: without this test id 65536 would be cut to 0 and return the selection
  // action.
  if (id < 0 || id > 0xFFFF) return nullptr;
  CQzActionBase* action = nullptr;
  return m_mapAction.Lookup(static_cast<WORD>(id), action) ? action : nullptr;
}

BOOL CQzRenderWnd::SetAction(LONG id, LONG step, int init) {
  // An id without an action would leave every later event calling through nothing.
  CQzActionBase* action = GetAction(id);
  if (action == nullptr) return FALSE;
  OpenGLRenderStart();
  const LONG previous = m_nActionType;
  // Checked before m_nActionType changes, so a refused insertion leaves the current action as it
  // was. This early exit needs its own OpenGLRenderEnd to close the bracket.
  if ((id == kInsertBeamAction || id == kInsertArcBeamAction) && (m_pManage == nullptr || m_pManage->m_nCurAction < 0)) {
    AfxMessageBox("Select Section First !!", MB_OK | MB_ICONWARNING);
    OpenGLRenderEnd();
    return FALSE;
  }
  m_nActionType = id;
  if (init != 0) action->InitAction(this);
  if (step >= 0) action->SetStep(step, "");
  // Written last, so InitAction and SetStep cannot alter it. Going from action 0 to 6 stores 0 in
  // action 6; choosing 6 again stores 6.
  action->m_nPrevActionType = previous;
  if (m_hWnd != nullptr) ::SendMessage(m_hWnd, WM_SETCURSOR, 0, 0);
  OpenGLRenderEnd();
  // SetFocus sends focus messages before it returns, so it waits until the bracket is closed.
  if (m_hWnd != nullptr) ::SetFocus(m_hWnd);
  return TRUE;
}

void CQzRenderWnd::SetViewPos(VIEW_POS pos) {
  struct Preset {
    double x, y, z;
    void (CTrackBall::*trackBall)();
  };
  // Indexed by the value of VIEW_POS, so the rows must keep that enumeration's order. Value 4 sets
  // the angles -90, 0, 0 and calls LeftView; a value outside the table changes nothing and only
  // repaints.
  static const Preset kPresets[] = {
      {0, 0, 0, &CTrackBall::TopView},      {0, 0, 90, &CTrackBall::BottomView},  {-90, 0, -90, &CTrackBall::FrontView},
      {-90, 0, 90, &CTrackBall::BackView},  {-90, 0, 0, &CTrackBall::LeftView},   {90, 180, 0, &CTrackBall::RightView},
      {-45, 0, -45, &CTrackBall::IsoView},
  };
  const int index = static_cast<int>(pos);
  if (index >= 0 && index < static_cast<int>(sizeof kPresets / sizeof kPresets[0])) {
    const Preset& p = kPresets[index];
    m_dRotateX = p.x;
    m_dRotateY = p.y;
    m_dRotateZ = p.z;
    (m_TrackBall.*p.trackBall)();
  }
  InvalidateWnd();
}

// Restores the clip cube and the orthographic bounds that Init sets; keep the two sets of numbers
// the same.
void CQzRenderWnd::InitRect() {
  m_cubeClip = CCube();
  m_dOrthoLeft = -1000.0;
  m_dOrthoRight = 1000.0;
  m_dOrthoTop = 1000.0;
  m_dOrthoBottom = -1000.0;
}

// Gives each end a code of the client edges it lies beyond. A shared bit means the whole line is
// off that side: (-5, 10) to (-1, 90) is 1 & 1, so FALSE. TRUE means only that the line may be
// visible: with a 100 by 100 client, (-60, 50) to (50, -60) gives 1 & 8 = 0 and TRUE, though it
// passes outside the corner.
BOOL CQzRenderWnd::CheckDraw(int x1, int y1, int x2, int y2) const {
  auto outcode = [this](int x, int y) {
    int code = 0;
    if (x < 0) code |= 1;
    if (x > m_nClientWidth) code |= 2;
    if (y > m_nClientHeight) code |= 4;
    if (y < 0) code |= 8;
    return code;
  };
  return (outcode(x1, y1) & outcode(x2, y2)) != 0 ? FALSE : TRUE;
}

// The pointer leads into the model's own m_View array, so it is not to be deleted and ends with
// the model. It is null without a model or an index in range, which the accessors below turn into
// defaults.
QZ_3DVIEW_OPTION* CQzRenderWnd::GetCurViewOption() const {
  if (m_pManage == nullptr || m_nViewIndex < 0 || m_nViewIndex >= CQzEttManage::VIEW_COUNT) return nullptr;
  return &m_pManage->m_View[m_nViewIndex];
}

LONG CQzRenderWnd::GetCurViewKind() const {
  const QZ_3DVIEW_OPTION* record = GetCurViewOption();
  return record != nullptr ? record->m_nDepthState : 2;
}

LONG CQzRenderWnd::GetCurViewType() const {
  const QZ_3DVIEW_OPTION* record = GetCurViewOption();
  // 0 is also a real view type, so this result alone does not show whether a record exists;
  // GetCurViewOption does.
  return record != nullptr ? record->m_nDepthMode : 0;
}

HDC CQzRenderWnd::GetDC() const {
  const QZ_3DVIEW_OPTION* record = GetCurViewOption();
  return record != nullptr ? record->m_hDC : nullptr;
}

HGLRC CQzRenderWnd::GetRC() const {
  const QZ_3DVIEW_OPTION* record = GetCurViewOption();
  return record != nullptr ? record->m_hRC : nullptr;
}

void CQzRenderWnd::SetDC(HDC dc) {
  // Without a record the handle is dropped silently, so the model and m_nViewIndex have to be set
  // first.
  if (QZ_3DVIEW_OPTION* record = GetCurViewOption()) record->m_hDC = dc;
}

void CQzRenderWnd::SetRC(HGLRC rc) {
  if (QZ_3DVIEW_OPTION* record = GetCurViewOption()) record->m_hRC = rc;
}

void CQzRenderWnd::SetBackColor(int top, COLORREF color) {
  if (top != 0) {
    m_crBackTop = color;
  } else {
    m_crBackBottom = color;
  }
}

void CQzRenderWnd::SetVHDraw(LONG mode) {
  m_nVHDraw = mode;
  // Before the first point the mode is only stored; after it, the current action is marked as
  // well.
  if (m_bFirstPoint == 0) return;
  if (CQzActionBase* action = GetAction(m_nActionType)) action->m_bOrtho = 1;
}

void CQzRenderWnd::SetClipVolumn(CVector min, CVector max) {
  m_cubeClip.m_vMin = min;
  m_cubeClip.m_vMax = max;
}

void CQzRenderWnd::SetOsnapMode(LONG mode) {
  m_nOsnapMode = mode;
  // Forgets any saved mode, so a later RestoreOsnapMode does not undo this choice.
  m_nOsnapModeSaved = 0;
  m_bOsnapModeHeld = FALSE;
}

void CQzRenderWnd::RestoreOsnapMode() {
  // The flag lets a saved mode of 0 count: held with 0 saved sets the mode to 0, while not held
  // with 0 saved leaves it unchanged. Clearing both afterwards makes a second call do nothing.
  if (m_bOsnapModeHeld || m_nOsnapModeSaved != 0) m_nOsnapMode = m_nOsnapModeSaved;
  m_nOsnapModeSaved = 0;
  m_bOsnapModeHeld = FALSE;
}

// Entities carry their own draw colour, so a changed setting has to be written into those already
// in the model. selected is 1 for selected entities, 0 for unselected ones and negative for both.
void CQzRenderWnd::RecolorEntities(TYPE_ENTITY_OBJ kind, int selected, const CVector& color) {
  if (m_pManage == nullptr) return;
  for (auto [key, value] : qz::Entries(m_pManage->m_mapEtt)) {
    CQzEntityObj* e = static_cast<CQzEntityObj*>(value);
    if (e->m_nEttType != kind) continue;
    if (selected >= 0 && (e->IsSelection() != 0 ? 1 : 0) != selected) continue;
    e->SetDrawColor(color);
  }
}

void CQzRenderWnd::SetColorGrid(CVector color) {
  // Stored even without a model, where the recolouring does nothing. The grid passes -1 because
  // its one colour applies whatever the selection.
  m_vColorGrid = color;
  RecolorEntities(ENT_GRIDINFO, -1, color);
}

void CQzRenderWnd::SetColorNode(CVector color) {
  m_vColorNode = color;
  RecolorEntities(ENT_JOINT, 0, color);
}

void CQzRenderWnd::SetColorSelectedNode(CVector color) {
  m_vColorSelectedNode = color;
  RecolorEntities(ENT_JOINT, 1, color);
}

void CQzRenderWnd::SetColorElement(CVector color) {
  m_vColorElement = color;
  RecolorEntities(ENT_ELEMENT, 0, color);
}

void CQzRenderWnd::SetColorSelectedElement(CVector color) {
  m_vColorSelectedElement = color;
  // Reaches only the elements selected now; changing the selection later does not go through here.
  RecolorEntities(ENT_ELEMENT, 1, color);
}
