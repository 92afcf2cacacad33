// ExportEps of a real view: its display lists drawn through the camera in
// feedback mode, a scene larger than the first feedback buffer, bitmap text
// left out, and the paths that write nothing. Every file is read by
// ghostscript.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/afx/FileDialog.h"
#include "platform/win/MessageBox.h"
#include "platform/win/ModalDialog.h"
#include "render/view/QzPsRenderer.h"
#include "tests/render/support/EpsFiles.h"
#include "tests/render/support/FrameHost.h"
#include "tests/support/TempFolderFixture.h"

namespace {

using qztest::FedVertex;

// The window size in pixels. The bounding box and the filled background in the exported file are
// expected to be exactly 200 by 150.
constexpr int kW = 200;
constexpr int kH = 150;

// Draws its triangles (three vertices each, with their colours) and, when
// asked, a line of bitmap text, through its face list.
class ShadedEntity : public CQzEntityObj {
 public:
  explicit ShadedEntity(CQzEttManage* model) : CQzEntityObj(model) { m_nEttType = ENT_FACE; }
  // The range grows vertex by vertex, so an entity that has only text adds nothing to it.
  void GetRange(CCubeRange& range) override {
    for (const FedVertex& v : m_arrVertex) range.Apply(CVector(v.x, v.y, v.z));
  }
  // Only the face list is drawn. For another list type, or when BeginCallList refuses, nothing is
  // drawn and EndCallList is not called, but the result is still TRUE.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT, LONG view) override {
    if (type != CALL_LIST_FACE || !BeginCallList(type, view)) return TRUE;
    glBegin(GL_TRIANGLES);
    for (const FedVertex& v : m_arrVertex) {
      glColor3f(v.r, v.g, v.b);
      glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
    if (m_bText) {
      static const GLubyte glyph[8] = {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF};
      glRasterPos2f(50, 50);
      for (int i = 0; i < 4; ++i) glBitmap(8, 8, 0, 0, 9, 0, glyph);
    }
    EndCallList(type, view);
    return TRUE;
  }
  std::vector<FedVertex> m_arrVertex;
  bool m_bText = false;
};

class ViewEpsTest : public qztest::TempFolderFixture {
 protected:
  ViewEpsTest() : TempFolderFixture("qzvieweps"), m_window(kW, kH) {}
  void SetUp() override {
    TempFolderFixture::SetUp();
    m_model = qztest::NewPlainModel();
    m_view = qztest::OpenExposed(m_model, m_window);
    // One model unit per pixel, so the vertex coordinates given in the tests come back unchanged
    // as the numbers in the EPS lines.
    qztest::PixelCamera(*m_view, kW, kH, 1.0);
    m_entity = new ShadedEntity(m_model);
    m_model->AddEtt(m_entity, 0, 0);
  }
  void TearDown() override {
    // The view goes first, and the model with it, while the window it draws in still exists.
    // m_model must not be used after this.
    m_view.reset();
    TempFolderFixture::TearDown();
  }
  // Builds the lists and exports; ghostscript reads every file written.
  std::vector<std::string> Export(const char* name) {
    // The export draws the display lists, so they have to be built after the test has filled in
    // the entity's vertices.
    m_view->CreateAllDataCallList(0, -1, 0);
    m_view->ExportEps(Path(name));
    // An empty result means that no file was written; the tests of the failing paths rely on this.
    if (!std::filesystem::exists(OsPath(name))) return {};
    qztest::Ghostscript(OsPath(name), OsPath((std::string(name) + ".png").c_str()));
    return qztest::EpsLines(OsPath(name));
  }

  qztest::HostWindow m_window;
  CQzEttManage* m_model = nullptr;  // the view deletes it
  std::unique_ptr<qztest::ExposedView> m_view;
  ShadedEntity* m_entity = nullptr;
};

TEST_F(ViewEpsTest, AnExportBeforeAnyFrameShowsTheSceneThroughTheCameraOnWhite) {
  // The first triangle has one colour and is expected as a flat "T" line, its corners in reverse
  // order. The second has a different colour at each corner and must become a gouraudtriangle,
  // with its x values listed before its y values.
  m_entity->m_arrVertex = {{10, 10, 0, 1, 0, 0}, {20, 10, 0, 1, 0, 0}, {30, 40, 0, 1, 0, 0},
                           {100, 20, 0, 1, 0, 0}, {180, 20, 0, 0, 1, 0}, {140, 130, 0, 0, 0, 1}};
  // Whatever model-view matrix the context holds, the export loads the view's camera.
  m_view->OpenGLRenderStart();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslated(1000, 1000, 0);
  // A black clear colour is left behind on purpose: the picture must still get a white background.
  glClearColor(0, 0, 0, 1);
  m_view->OpenGLRenderEnd();
  const std::vector<std::string> lines = Export("view.eps");
  const std::vector<std::string> primitives = qztest::EpsPrimitives(lines);
  ASSERT_EQ(primitives.size(), 2u);
  EXPECT_EQ(qztest::CountEnding(primitives, "30 40 20 10 10 10 1 0 0 T"), 1);
  EXPECT_EQ(qztest::CountEnding(primitives, "[100 180 140 20 20 130] [1 0 0] [0 1 0] [0 0 1] gouraudtriangle"), 1);
  EXPECT_EQ(qztest::CountEnding(lines, "%%BoundingBox: 0 0 200 150"), 1);
  EXPECT_EQ(qztest::CountEnding(lines, "1 1 1 setrgbcolor"), 1);
  EXPECT_EQ(qztest::CountEnding(lines, "0 0 200 150 rectfill"), 1);
}

TEST_F(ViewEpsTest, BitmapTextLeavesNothingInThePicture) {
  m_entity->m_bText = true;
  const std::vector<std::string> lines = Export("text.eps");
  // The file must exist and hold lines; otherwise an empty list of primitives would prove nothing.
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(qztest::EpsPrimitives(lines).empty());
}

TEST_F(ViewEpsTest, ASceneLargerThanTheFirstBufferExportsWhole) {
  // 23 floats a triangle: 270,000 of them do not fit 6,000,000 floats.
  const int count = 270000;
  // A triangle takes 23 floats in GL_3D_COLOR: a token, a vertex count, and three vertices of 7
  // floats (x, y, z and four colour values). 270,000 triangles make 6,210,000 floats, above
  // 6,000,000 and below the 8,000,000 used further down.
  m_entity->m_arrVertex.reserve(static_cast<size_t>(count) * 3);
  for (int i = 0; i < count; ++i) {
    // x runs from 1 to 190 and y from 1 to 140, so every triangle lies inside the 200 by 150
    // window and none is lost to clipping. The 26,600 positions repeat about ten times, so
    // triangles lying exactly on each other must be kept too.
    const float x = static_cast<float>(i % 190) + 1;
    const float y = static_cast<float>(i / 190 % 140) + 1;
    m_entity->m_arrVertex.push_back({x, y, 0, 0, 0.5f, 0});
    m_entity->m_arrVertex.push_back({x + 0.5f, y, 0, 0, 0.5f, 0});
    m_entity->m_arrVertex.push_back({x, y + 0.5f, 0, 0, 0.5f, 0});
  }
  const int exported = qztest::CountEnding(qztest::EpsPrimitives(Export("large.eps")), " T");
  // The same scene unsorted from a buffer large enough at once.
  std::vector<GLfloat> buffer(8000000);
  m_view->OpenGLRenderStart();
  // OpenGL wants the feedback buffer named before feedback mode is entered; the other order is an
  // error.
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  m_view->RenderRotateAndTrans();
  m_view->RenderCallList(2);
  const GLint floats = glRenderMode(GL_RENDER);
  // Leaving feedback mode returns the number of floats written, or a negative value on overflow,
  // so this also rejects a buffer that was too small.
  ASSERT_GT(floats, 6000000);
  CQzPsRenderer renderer;
  EXPECT_TRUE(renderer.Run(Path("unsorted.eps"), buffer.data(), floats, 0));
  m_view->OpenGLRenderEnd();
  const int unsorted = qztest::CountEnding(qztest::EpsPrimitives(qztest::EpsLines(OsPath("unsorted.eps"))), " T");
  EXPECT_EQ(unsorted, count);
  EXPECT_EQ(exported, unsorted);
}

TEST_F(ViewEpsTest, AnUnwritablePathShowsTheMessageAndWritesNothing) {
  // The script has to be in place before the export, because it answers the message box and keeps
  // its text.
  qz::MessageBoxScript boxes;
  m_entity->m_arrVertex = {{10, 10, 0, 1, 0, 0}, {20, 10, 0, 1, 0, 0}, {30, 40, 0, 1, 0, 0}};
  EXPECT_TRUE(Export("no such folder\\view.eps").empty());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Unable to open file for writing"});
}

TEST_F(ViewEpsTest, AnEmptyPathAsksForOneAndACancelWritesNothing) {
  m_entity->m_arrVertex = {{10, 10, 0, 1, 0, 0}, {20, 10, 0, 1, 0, 0}, {30, 40, 0, 1, 0, 0}};
  m_view->CreateAllDataCallList(0, -1, 0);
  // The answers are used in order: the first dialog gets a name without an extension and OK, the
  // second gets Cancel. The file is then expected as chosen.eps, so the extension is added for the
  // user.
  qz::DialogScript script({qz::DialogScript::Type({{qz::kFileNameEditId, std::string(Path("chosen"))}}, IDOK),
                           qz::DialogScript::Press(IDCANCEL)});
  m_view->ExportEps("");
  const std::vector<qz::DialogScript::Shown> shown = script.ShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].templateId, qz::kSaveFileDialogId);
  EXPECT_EQ(shown[0].texts.at(qz::kFileNameEditId), "mesh.eps");
  EXPECT_EQ(shown[0].texts.at(qz::kFileFilterTextId), "EPS Files (*.eps)|*.eps");
  ASSERT_TRUE(std::filesystem::exists(OsPath("chosen.eps")));
  qztest::Ghostscript(OsPath("chosen.eps"), OsPath("chosen.png"));
  EXPECT_EQ(qztest::EpsPrimitives(qztest::EpsLines(OsPath("chosen.eps"))),
            std::vector<std::string>{"30 40 20 10 10 10 1 0 0 T"});
  // Removing the first file lets the last check show that the cancelled export did not write it
  // again.
  std::filesystem::remove(OsPath("chosen.eps"));
  m_view->ExportEps("");
  EXPECT_EQ(script.ShownDialogs().size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(OsPath("chosen.eps")));
}

}  // namespace
