// The background and the mesh scene in frames of real views: the flat clear,
// the gradient kept in the background list, the focus frame, and the scene
// drawn by several views at their own model centres, also by a view that
// takes the record of one destroyed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "frame/manager/QzTexture.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/VectorArray.h"
#include "ground/QzMesh3d.h"
#include "platform/win/Window.h"
#include "tests/render/support/FrameHost.h"

namespace {

using qztest::ExposedView;
using qztest::FramePixel;
using qztest::HostWindow;
using qztest::NewPlainModel;
using qztest::OpenExposed;
using qztest::PixelCamera;

const int kW = 64;
const int kH = 48;
// Model units per pixel: the 64 x 48 frame shows 0.64 x 0.48 units, and pixel (35, 10) lies near
// the model point (0.35, 0.10).
const double kP = 0.01;

// Each channel is compared by itself, with the tolerance included. The bytes are promoted to int
// before the subtraction, so a negative difference is not wrapped before abs sees it.
bool Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

TEST(Background, AFlatClearFollowsTheColourAtOnce) {
  HostWindow w(kW, kH);
  CQzEttManage* model = NewPlainModel();
  auto view = OpenExposed(model, w);
  PixelCamera(*view, kW, kH, kP);
  // Colour 1 is the one a flat background uses; in the gradient it is the top colour and colour 0
  // the bottom one.
  view->SetBackColor(1, RGB(255, 0, 0));
  view->Render();
  EXPECT_EQ(RGB(255, 0, 0), FramePixel(w.m_hWnd, 5, 5));
  view->SetBackColor(1, RGB(0, 0, 255));
  view->Render();
  EXPECT_EQ(RGB(0, 0, 255), FramePixel(w.m_hWnd, 5, 5));
  // -1 means that no list was compiled, which is why a new colour shows in the very next frame.
  EXPECT_EQ(-1, view->m_nEraseBackList);
}

TEST(Background, TheGradientIsKeptInItsListUntilThatIsDeleted) {
  HostWindow w(kW, kH);
  CQzEttManage* model = NewPlainModel();
  // This option switches the background from the flat clear to the gradient.
  model->SetOption(1, 12);
  auto view = OpenExposed(model, w);
  PixelCamera(*view, kW, kH, kP);
  // Both colours are read before the first frame, because the top one is still needed for
  // comparison after it has been replaced.
  const COLORREF top = view->GetBackColor(1);
  const COLORREF bottom = view->GetBackColor(0);
  view->Render();
  // Frame rows count from the bottom, so kH - 1 is the top row.
  EXPECT_TRUE(Near(top, FramePixel(w.m_hWnd, 10, kH - 1), 3)) << std::hex << FramePixel(w.m_hWnd, 10, kH - 1);
  EXPECT_TRUE(Near(bottom, FramePixel(w.m_hWnd, 10, 0), 3)) << std::hex << FramePixel(w.m_hWnd, 10, 0);
  EXPECT_NE(-1, view->m_nEraseBackList);
  view->SetBackColor(1, RGB(255, 0, 0));
  view->Render();
  // The colour is already red, but Render replays the list compiled with the old one. Changing a
  // gradient colour therefore takes effect only after DeleteEraseBackList.
  EXPECT_TRUE(Near(top, FramePixel(w.m_hWnd, 10, kH - 1), 3)) << "the list keeps its colours";
  view->DeleteEraseBackList();
  EXPECT_EQ(-1, view->m_nEraseBackList);
  view->Render();
  EXPECT_TRUE(Near(RGB(255, 0, 0), FramePixel(w.m_hWnd, 10, kH - 1), 6)) << std::hex << FramePixel(w.m_hWnd, 10, kH - 1);
  // While a refresh runs the background is drawn directly, into no list.
  view->DeleteEraseBackList();
  // The list is deleted before the option is set, so the -1 checked below shows that this Render
  // compiled none.
  model->SetOption(1, 20);
  view->SetBackColor(1, RGB(0, 255, 0));
  view->Render();
  EXPECT_EQ(-1, view->m_nEraseBackList);
  EXPECT_TRUE(Near(RGB(0, 255, 0), FramePixel(w.m_hWnd, 10, kH - 1), 6));
  model->SetOption(0, 20);
}

TEST(Background, OnlyTheFocusedViewHasAFrameColouredBySelection) {
  HostWindow w1(kW, kH), w2(kW, kH);
  CQzEttManage* model = NewPlainModel();
  auto focused = OpenExposed(model, w1);
  auto other = OpenExposed(model, w2);
  PixelCamera(*focused, kW, kH, kP);
  PixelCamera(*other, kW, kH, kP);
  ::SetFocus(w1.m_hWnd);
  focused->Render();
  other->Render();
  EXPECT_TRUE(Near(RGB(255, 128, 128), FramePixel(w1.m_hWnd, 1, 1), 2)) << std::hex << FramePixel(w1.m_hWnd, 1, 1);
  EXPECT_EQ(other->GetBackColor(1), FramePixel(w2.m_hWnd, 1, 1));
  // The centre still has the plain background, so the frame does not fill the view.
  EXPECT_EQ(focused->GetBackColor(1), FramePixel(w1.m_hWnd, kW / 2, kH / 2)) << "a frame along the border only";
  auto* e = new qztest::PatchEntity(model, ENT_FACE, "e");
  model->AddEtt(e, 0, 0);
  // The entity has no face of its own here. What counts is that the selection is no longer empty,
  // which turns the frame from (255, 128, 128) to (0, 128, 128).
  model->m_mapSelection.SetAt(e, e);
  focused->Render();
  EXPECT_TRUE(Near(RGB(0, 128, 128), FramePixel(w1.m_hWnd, 1, 1), 2)) << std::hex << FramePixel(w1.m_hWnd, 1, 1);
  // The selection is emptied while the model and its entity still exist.
  model->m_mapSelection.RemoveAll();
  ::SetFocus(nullptr);
}

// A red right triangle (0.2, 0.05) (0.4, 0.05) (0.4, 0.25) in the scene.
CQzMesh3d* AddTriangle(CQzEttManage* model) {
  auto* mesh = new CQzMesh3d;
  mesh->m_arrVertex.Add(new CQzMeshVertex(0, 0, 0));
  mesh->m_arrVertex.Add(new CQzMeshVertex(1, 0, 0));
  mesh->m_arrVertex.Add(new CQzMeshVertex(1, 1, 0));
  auto& v = mesh->m_arrVertex;
  // The face refers to vertices already in the array, so they have to be added first.
  mesh->m_arrFace.Add(new CQzMeshFace(v[0], v[1], v[2]));
  mesh->m_arrFace[0]->m_Color = {255, 0, 0, 255};
  // The transform scales the unit triangle by 0.2 and then moves it: corner (1, 1) becomes (0.2 +
  // 0.2, 0.05 + 0.2) = (0.4, 0.25).
  mesh->m_Transform.m_vTranslation.Set(0.2f, 0.05f, 0.0f);
  mesh->m_Transform.m_vScale.Set(0.2f, 0.2f, 0.2f);
  // The red is stored in the face, so the mesh has to take its colour per face for it to show.
  mesh->SetColorMode(CQzMesh3d::kColorPerFace);
  // The mesh is handed to the scene and not deleted by the tests, which keep the pointer only to
  // look at its lists.
  model->m_MeshScene.AddObject(mesh);
  return mesh;
}

void CentreOn(CQzEttManage* model, LONG view, const CVector& centre) {
  CCubeRange& range = model->m_View[view].m_rangeModel;
  // The old range has to go first, or the new points would only widen it and the centre would lie
  // between old and new. The two points at equal distance on either side put the middle exactly at
  // centre.
  range.Clear();
  range.Apply(centre - CVector(0.01, 0.01, 0.01));
  range.Apply(centre + CVector(0.01, 0.01, 0.01));
}

TEST(SceneDrawing, EveryViewDrawsTheSceneAtItsOwnCentre) {
  HostWindow w1(kW, kH), w2(kW, kH);
  CQzEttManage* model = NewPlainModel();
  auto first = OpenExposed(model, w1);
  auto second = OpenExposed(model, w2);
  PixelCamera(*first, kW, kH, kP);
  PixelCamera(*second, kW, kH, kP);
  CQzMesh3d* mesh = AddTriangle(model);
  CentreOn(model, first->m_nViewIndex, CVector());
  // A view draws the scene relative to its centre. With 0.1 in x the triangle, from 0.2 to 0.4,
  // appears from 0.1 to 0.3, so pixel column 25 is inside and 35 outside.
  CentreOn(model, second->m_nViewIndex, CVector(0.1, 0, 0));
  first->Render();
  second->Render();
  EXPECT_EQ(RGB(255, 0, 0), FramePixel(w1.m_hWnd, 35, 10));
  EXPECT_EQ(RGB(255, 0, 0), FramePixel(w2.m_hWnd, 25, 10)) << "moved by its own centre";
  EXPECT_EQ(second->GetBackColor(1), FramePixel(w2.m_hWnd, 35, 10));
  // Display lists are kept per view record, and 0 stands for none, so both views must have
  // compiled one of their own.
  EXPECT_NE(mesh->m_nDisplayList[first->m_nViewIndex], 0u);
  EXPECT_NE(mesh->m_nDisplayList[second->m_nViewIndex], 0u);
  // The first view's range moves: its next frame follows.
  CentreOn(model, first->m_nViewIndex, CVector(-0.1, 0, 0));
  first->Render();
  EXPECT_EQ(RGB(255, 0, 0), FramePixel(w1.m_hWnd, 45, 10));
  EXPECT_EQ(first->GetBackColor(1), FramePixel(w1.m_hWnd, 25, 10));
}

TEST(SceneDrawing, AViewOnTheRecordOfADestroyedOneDrawsTheSceneAgain) {
  HostWindow w1(kW, kH), w2(kW, kH);
  CQzEttManage* model = NewPlainModel();
  auto keeper = OpenExposed(model, w2);  // keeps the model alive
  auto first = OpenExposed(model, w1);
  // The index is copied because first is gone by the time the record is checked.
  const LONG record = first->m_nViewIndex;
  CQzMesh3d* mesh = AddTriangle(model);
  CentreOn(model, record, CVector());
  PixelCamera(*first, kW, kH, kP);
  first->Render();
  ASSERT_EQ(RGB(255, 0, 0), FramePixel(w1.m_hWnd, 35, 10));
  first.reset();
  // The mesh outlives the view, so an id left here would be taken by the next view on this record
  // for a list of its own context.
  EXPECT_EQ(0u, mesh->m_nDisplayList[record]) << "deleted with its context";
  EXPECT_EQ(0, model->m_MeshScene.m_bTexturesBuilt[record]);
  auto again = OpenExposed(model, w1);
  // The freed record is given out again. Without that the test would not exercise reuse, so it
  // stops here.
  ASSERT_EQ(record, again->m_nViewIndex);
  PixelCamera(*again, kW, kH, kP);
  again->Render();
  EXPECT_EQ(RGB(255, 0, 0), FramePixel(w1.m_hWnd, 35, 10));
}

// A uniform 2 x 2 texture named "SKY" in the model's texture table.
CQzTexture* AddSky(CQzEttManage* model) {
  // Two pixels of 3 bytes make a row of 6, without padding. All four pixels are equal, so neither
  // orientation nor filtering can change the result.
  const BYTE pixels[12] = {200, 50, 50, 200, 50, 50, 200, 50, 50, 200, 50, 50};  // red, green, blue
  auto* sky = new CQzTexture;
  sky->ReadBuffer(pixels, 2, 2, 24);
  sky->SetSymbol("SKY");
  const INT_PTR index = model->m_arrTexture.Add(sky);
  // The map holds the index in m_arrTexture cast to a pointer, not the address of the texture, so
  // a reader has to cast it back to a number.
  model->m_mapTexture.SetAt("SKY", reinterpret_cast<void*>(index));
  return sky;
}

TEST(TextureLists, EveryViewCallsTheListOfItsOwnRecord) {
  HostWindow w1(kW, kH), w2(kW, kH), w3(kW, kH);
  CQzEttManage* model = NewPlainModel();
  model->SetOption(1, 10);  // the sky picture
  model->SetOption(1, 12);
  auto first = OpenExposed(model, w1);
  auto second = OpenExposed(model, w2);
  CQzTexture* sky = AddSky(model);
  // Lists of the second context's own, so that one id names different lists in the two.
  second->OpenGLRenderStart();
  glGenLists(5);
  second->OpenGLRenderEnd();
  // -1 stands for all textures. The call goes through the first view but fills the records of
  // both, as the next checks show.
  first->CompileMapping(-1);
  const LONG r1 = first->m_nViewIndex, r2 = second->m_nViewIndex;
  ASSERT_NE(-1, sky->m_nCallList[r1]);
  ASSERT_NE(-1, sky->m_nCallList[r2]);
  EXPECT_EQ(0, model->m_View[r1].m_nGLCount + model->m_View[r2].m_nGLCount) << "every bracket closed";
  const COLORREF picture = RGB(200, 50, 50);
  for (ExposedView* v : {first.get(), second.get()}) {
    PixelCamera(*v, kW, kH, kP);
    v->Render();
    EXPECT_TRUE(Near(picture, FramePixel(v->GetWnd(), 20, 20), 2)) << std::hex << FramePixel(v->GetWnd(), 20, 20);
  }
  // A view that joins compiles the textures the others have.
  auto third = OpenExposed(model, w3);
  const LONG r3 = third->m_nViewIndex;
  ASSERT_NE(-1, sky->m_nCallList[r3]);
  PixelCamera(*third, kW, kH, kP);
  third->Render();
  EXPECT_TRUE(Near(picture, FramePixel(w3.m_hWnd, 20, 20), 2)) << std::hex << FramePixel(w3.m_hWnd, 20, 20);
  // One texture again: its old lists go first, in every record.
  const int old = sky->m_nCallList[r2];
  second->CompileMapping(0);
  second->OpenGLRenderStart();
  EXPECT_TRUE(glIsList(static_cast<GLuint>(sky->m_nCallList[r2])));
  // OpenGL may hand out a freed id again. If it did, the old number names the new list and is
  // rightly still valid, so it is checked only when the two differ.
  if (old != sky->m_nCallList[r2]) {
    EXPECT_FALSE(glIsList(static_cast<GLuint>(old)));
  }
  second->OpenGLRenderEnd();
  // A view that goes deletes and forgets its record's lists.
  third.reset();
  // Only the record of the closed view is reset; the first view keeps its list.
  EXPECT_EQ(-1, sky->m_nCallList[r3]);
  EXPECT_NE(-1, sky->m_nCallList[r1]);
}

TEST(TextureLists, TwoViewsDrawATexturedPlateWithItsTexture) {
  HostWindow w1(kW, kH), w2(kW, kH);
  CQzEttManage* model = NewPlainModel();
  // The setting is made before the plate is given its shape and before any list is built.
  model->m_nSettings12[4] = 1;  // texture coordinates on the top face
  auto first = OpenExposed(model, w1);
  auto second = OpenExposed(model, w2);
  AddSky(model);
  CVectorArray outline;
  for (const CVector& p : {CVector(0.1, 0.1, 0), CVector(0.4, 0.1, 0), CVector(0.4, 0.4, 0), CVector(0.1, 0.4, 0)}) {
    outline.Add(p);
  }
  auto* plate = new CQzEttPlate(model);
  plate->SetArray(outline, 0.01, 1);
  // White leaves the texture's own colour unchanged where the two are multiplied, so the frame can
  // be compared with (200, 50, 50).
  plate->m_vDrawColor = CVector(1, 1, 1);
  plate->m_nAttr4 = 0;
  model->AddEtt(plate, 0, 0);
  for (ExposedView* v : {first.get(), second.get()}) {
    CentreOn(model, v->m_nViewIndex, CVector());
    PixelCamera(*v, kW, kH, kP);
  }
  // The second context has lists of its own first, so that the same ids
  // name different lists in the two contexts.
  second->OpenGLRenderStart();
  // The ids stay reserved while both views draw, so a list id of the first context used in the
  // second would call the wrong list or an empty one.
  const GLuint spare = glGenLists(7);
  second->OpenGLRenderEnd();
  first->CompileMapping(-1);
  // The plate's lists are built after the texture lists, whose ids exist by then. Both calls go
  // through the first view, yet the second must show the texture too.
  first->CreateAllDataCallList(0, -1, 0);
  for (ExposedView* v : {first.get(), second.get()}) {
    v->Render();
    // Pixel (25, 25) is near (0.25, 0.25), the middle of the plate, which reaches from 0.1 to 0.4.
    EXPECT_TRUE(Near(RGB(200, 50, 50), FramePixel(v->GetWnd(), 25, 25), 3))
        << std::hex << FramePixel(v->GetWnd(), 25, 25);
  }
  second->OpenGLRenderStart();
  // The spare ids belong to the second context and are deleted while it is current; in the first
  // the same numbers may name lists in use.
  glDeleteLists(spare, 7);
  second->OpenGLRenderEnd();
}

}  // namespace
