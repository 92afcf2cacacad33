// CQzRenderWnd::ExportEps: the view's display lists drawn once more in
// feedback mode and written as EPS.
#include <climits>
#include <exception>
#include <memory>
#include <new>

#include <Standard_Failure.hxx>

#include "frame/manager/QzEttManage.h"
#include "platform/afx/Exception.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/WinApp.h"
#include "platform/gl/OpenGL.h"
#include "render/view/QzPsRenderer.h"
#include "render/view/QzRenderWnd.h"

namespace {

// Floats of the first feedback buffer; a scene that does not fit is drawn
// again into a buffer twice as large.
constexpr GLsizei kFeedbackFloats = 6000000;

}  // namespace

void CQzRenderWnd::ExportEps(CString path) {
  if (path.IsEmpty()) {
    CFileDialog dialog(FALSE, "*.eps", "mesh.eps", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "EPS Files (*.eps)|*.eps");
    if (dialog.DoModal() != IDOK) return;
    path = dialog.GetPathName();
  }
  if (m_pManage == nullptr || m_nViewIndex < 0) return;
  CQzEttManage* m = m_pManage;
  const LONG savedView = m->m_nCurView;
  m->m_nCurView = m_nViewIndex;
  bool first = true;
  for (GLsizei size = kFeedbackFloats;;) {
    std::unique_ptr<GLfloat[]> buffer(new (std::nothrow) GLfloat[static_cast<size_t>(size)]);
    if (buffer == nullptr) {
      AfxMessageBox("Picture too large for EPS export", MB_OK);
      break;
    }
    OpenGLRenderStart();
    glFeedbackBuffer(size, GL_3D_COLOR, buffer.get());
    glRenderMode(GL_FEEDBACK);
    bool drawn = false;
    try {
      if (first) ResetSelection(1, 1, 1);
      first = false;
      glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      // The camera, as a frame sets it, so that an export before any frame shows the view too.
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      RenderRotateAndTrans();
      RenderCallList(2);
      drawn = true;
    } catch (CException* e) {
      e->Delete();
    } catch (const Standard_Failure&) {
    } catch (const std::exception&) {
    }
    const GLint count = glRenderMode(GL_RENDER);
    if (drawn && count >= 0) {
      CQzPsRenderer renderer;
      renderer.Run(path, buffer.get(), count, 1);
    }
    OpenGLRenderEnd();
    if (!drawn || count >= 0) break;
    if (size > INT_MAX / 2) {
      AfxMessageBox("Picture too large for EPS export", MB_OK);
      break;
    }
    size *= 2;
  }
  m->m_nCurView = savedView;
}
