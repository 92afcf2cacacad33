// What the frame and camera tests give a view: a view with its protected
// steps opened, a plain model (no picture background, no lighting), a
// camera in which model units map to pixels by a known length, an entity
// that draws a patch and a segment through its lists and records the passes
// that draw it, and an action that records the frame's hooks.
#pragma once

#include <Standard_Failure.hxx>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Exception.h"
#include "platform/gl/DeviceContext.h"
#include "platform/gl/OpenGL.h"
#include "render/actions/QzActionBase.h"
#include "render/view/QzRenderWnd.h"
#include "tests/render/support/ViewHost.h"

namespace qztest {

class ExposedView : public CQzRenderWnd {
 public:
  using CQzRenderWnd::CalcClippingVolume;
  using CQzRenderWnd::EraseBackground;
  using CQzRenderWnd::GetAxisVector;
  using CQzRenderWnd::GetRotatePos;
  using CQzRenderWnd::GetUnitVector;
  using CQzRenderWnd::GetVectorFromAngle;
  using CQzRenderWnd::InAreaLineTo;
  using CQzRenderWnd::MaxMinChange;
  using CQzRenderWnd::SetClippingVolume;
  using CQzRenderWnd::SetRtnLineRate;
  using CQzRenderWnd::VectorRotate;
};

inline std::unique_ptr<ExposedView> OpenExposed(CQzEttManage* model, HostWindow& window) {
  auto view = std::make_unique<ExposedView>();
  view->m_pManage = model;
  auto* dc = new CClientDC(&window);
  if (!view->InitializeOpenGL(window.m_hWnd, dc)) delete dc;
  return view;
}

// A model whose frames clear to the flat top colour and draw colours as given.
inline CQzEttManage* NewPlainModel() {
  auto* m = new CountedModel;
  m->SetOption(0, 12);
  m->SetOption(0, 13);
  m->SetOption(0, 16);
  return m;
}

// Top view (no rotation) of the window 0..width x p by 0..height x p: model
// point (x, y) lies at pixel (x / p, y / p) counted from the bottom left.
inline void PixelCamera(ExposedView& v, int width, int height, double p) {
  v.m_dRotateX = v.m_dRotateY = v.m_dRotateZ = 0.0;
  v.SetSize(width, height);
  v.m_dOrthoLeft = 0.0;
  v.m_dOrthoRight = width * p;
  v.m_dOrthoBottom = 0.0;
  v.m_dOrthoTop = height * p;
  v.OpenGLRenderStart();
  v.SetClippingVolume(0);
  v.OpenGLRenderEnd();
}

// The published frame's pixel at (x, y) from the bottom left.
inline COLORREF FramePixel(HWND window, int x, int y) {
  qz::gl::Frame frame;
  if (!qz::gl::GetPublishedFrame(window, &frame)) return CLR_INVALID;
  return frame.Pixel(x, frame.height - 1 - y);
}

inline DWORD FrameSerial(HWND window) {
  qz::gl::Frame frame;
  return qz::gl::GetPublishedFrame(window, &frame) ? frame.serial : 0;
}

// Faces: the rectangle (x0, y0)-(x1, y1) at height z. Lines: the segment a-b.
// SetColor (called before the faces of every list pass) records the name
// with "+" when the depth test is on and "-" when off, and throws while
// m_nThrow is set: 1 a std::exception, 2 a CException*, 3 an Open CASCADE
// Standard_Failure.
class PatchEntity : public CQzEntityObj {
 public:
  PatchEntity(CQzEttManage* model, TYPE_ENTITY_OBJ kind, std::string name) : CQzEntityObj(model), m_sName(name) {
    m_nEttType = kind;
    m_vDrawColor = CVector(1, 1, 1);
  }
  void GetRange(CCubeRange& range) override {
    range.Apply(CVector(m_dX0, m_dY0, m_dZ));
    range.Apply(CVector(m_dX1, m_dY1, m_dZ));
  }
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT, LONG view) override {
    if (type != CALL_LIST_FACE && type != CALL_LIST_LINE) return TRUE;
    if (!BeginCallList(type, view)) return TRUE;
    if (type == CALL_LIST_FACE && m_bFace) {
      glBegin(GL_QUADS);
      glVertex3d(m_dX0, m_dY0, m_dZ);
      glVertex3d(m_dX1, m_dY0, m_dZ);
      glVertex3d(m_dX1, m_dY1, m_dZ);
      glVertex3d(m_dX0, m_dY1, m_dZ);
      glEnd();
    }
    if (type == CALL_LIST_LINE && m_bLine) {
      glBegin(GL_LINES);
      glVertex3d(m_vA.x, m_vA.y, m_vA.z);
      glVertex3d(m_vB.x, m_vB.y, m_vB.z);
      glEnd();
    }
    EndCallList(type, view);
    return TRUE;
  }
  void SetColor() const override {
    if (m_pLog != nullptr) m_pLog->push_back(m_sName + (glIsEnabled(GL_DEPTH_TEST) ? "+" : "-"));
    if (m_nThrow == 1) throw std::runtime_error("drawing failed");
    if (m_nThrow == 2) AfxThrowInvalidArgException();
    if (m_nThrow == 3) throw Standard_Failure("drawing failed");
    CQzEntityObj::SetColor();
  }
  // Faces of the rectangle, or nothing.
  PatchEntity& Face(double x0, double y0, double x1, double y1, double z) {
    m_bFace = true;
    m_dX0 = x0;
    m_dY0 = y0;
    m_dX1 = x1;
    m_dY1 = y1;
    m_dZ = z;
    return *this;
  }
  PatchEntity& Line(CVector a, CVector b) {
    m_bLine = true;
    m_vA = a;
    m_vB = b;
    return *this;
  }

  std::string m_sName;
  std::vector<std::string>* m_pLog = nullptr;
  int m_nThrow = 0;
  bool m_bFace = false;
  bool m_bLine = false;
  double m_dX0 = 0, m_dY0 = 0, m_dX1 = 0, m_dY1 = 0, m_dZ = 0;
  CVector m_vA, m_vB;
};

// The frame's hooks, in the order they ran, with the frame serial at each.
class HookAction : public CQzActionBase {
 public:
  explicit HookAction(std::vector<std::string>* log) : m_pLog(log) {}
  void RenderInScene(CQzRenderWnd* wnd) override { Note("scene", wnd); }
  void RenderOverlay(CQzRenderWnd* wnd) override { Note("overlay", wnd); }
  void RenderAfterSwap(CQzRenderWnd* wnd) override { Note("afterswap", wnd); }
  void Note(const char* what, CQzRenderWnd* wnd) {
    m_pLog->push_back(what);
    m_arrSerial.push_back(FrameSerial(wnd->GetWnd()));
  }
  std::vector<std::string>* m_pLog;
  std::vector<DWORD> m_arrSerial;
};

// Replaces the view's action 0 (the current one) by a hook recorder.
inline HookAction* InstallHooks(CQzRenderWnd& view, std::vector<std::string>* log) {
  CQzActionBase* old = nullptr;
  if (view.m_mapAction.Lookup(0, old)) delete old;
  auto* hooks = new HookAction(log);
  view.m_mapAction.SetAt(0, hooks);
  return hooks;
}

}  // namespace qztest
