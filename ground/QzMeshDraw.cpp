// Drawing of the mesh scene in a view's OpenGL context: the meshes' display
// lists, their immediate drawing, the vertex marker and the scene's textures.
#include "ground/QzMesh3d.h"
#include "ground/QzMeshScene.h"
#include "ground/QzMeshVertex.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/Sphere.h"

namespace {

// Guards the arrays kept per view record, which are indexed with the view number.
bool IsRecord(int view) { return view >= 0 && view < CQzObject3d::kViewCount; }

// Maps 0..255 to 0..1, so 51 becomes 0.2; alpha is not passed on.
void Colour(const qz::MeshColor& c) { glColor3f(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f); }

// One glGetError call returns and clears a single flag, so it is repeated until none is left.
void DrainErrors() {
  while (glGetError() != GL_NO_ERROR) {
  }
}

}  // namespace

int CQzMeshVertex::Render(CVector offset) {
  glPushMatrix();
  glColor3ub(m_Color.r, m_Color.g, m_Color.b);
  // The offset is subtracted in double, before OpenGL reduces the matrix. The push and pop restore
  // the matrix, but the colour set above stays in force.
  glTranslated(m_dX - offset.x, m_dY - offset.y, m_dZ - offset.z);
  qz::gl::SolidSphere(0.01, 8, 8);
  glPopMatrix();
  return 1;
}

int CQzMesh3d::Draw(CVector offset) {
  if (m_arrVertex.GetSize() == 0 || m_arrFace.GetSize() == 0) return 0;
  const CQzMeshTransform& t = m_Transform;
  glPushMatrix();
  // OpenGL applies the last matrix call first: a point is rotated, then scaled, then moved.
  glTranslatef(t.m_vTranslation.x - static_cast<float>(offset.x), t.m_vTranslation.y - static_cast<float>(offset.y),
               t.m_vTranslation.z - static_cast<float>(offset.z));
  glScalef(t.m_vScale.x, t.m_vScale.y, t.m_vScale.z);
  glRotatef(t.m_fAngle, t.m_vAxis.x, t.m_vAxis.y, t.m_vAxis.z);
  // The colour in force is the record last emitted, by identity.
  const qz::MeshColor* inForce = &m_arrFace[0]->m_Color;
  Colour(*inForce);
  const bool textured = m_nTextureIndex != -1;
  glBegin(GL_TRIANGLES);
  for (int i = 0; i < m_arrFace.GetSize(); ++i) {
    const CQzMeshFace* f = m_arrFace[i];
    // A normal stays in force until the next one, so one call serves all three corners.
    if (m_nNormalMode == kNormalPerFace) glNormal3f(f->m_vNormal.x, f->m_vNormal.y, f->m_vNormal.z);
    if (m_nColorMode == kColorPerFace && &f->m_Color != inForce) {
      inForce = &f->m_Color;
      Colour(*inForce);
    }
    for (int j = 0; j < 3; ++j) {
      const CQzMeshVertex* v = f->m_pVertex[j];
      if (v == nullptr) continue;
      if (m_nNormalMode == kNormalPerVertex) glNormal3f(v->m_vNormal.x, v->m_vNormal.y, v->m_vNormal.z);
      // Addresses are compared, not colour values: a vertex that ends one face and starts the next
      // is not emitted twice, while equal colours in two vertices are. With a mode that is neither
      // per corner nor per face, the whole mesh keeps the first face's colour.
      if (m_nColorMode == kColorPerCorner && &v->m_Color != inForce) {
        inForce = &v->m_Color;
        Colour(*inForce);
      }
      if (textured) {
        // Corner 1 of face 2 uses entry 2 * 3 + 1 = 7. If the entry or its coordinate is out of
        // range, the last texture coordinate stays in force.
        const size_t entry = static_cast<size_t>(i) * 3 + j;
        if (entry < m_arrTexCoordIndex.size()) {
          const int k = m_arrTexCoordIndex[entry];
          if (k >= 0 && static_cast<size_t>(k) < m_arrTexCoord.size()) {
            glTexCoord2d(m_arrTexCoord[k][0], m_arrTexCoord[k][1]);
          }
        }
      }
      // glVertex3f takes the current normal, colour and texture coordinate, so it comes after
      // them.
      glVertex3f(static_cast<float>(v->m_dX), static_cast<float>(v->m_dY), static_cast<float>(v->m_dZ));
    }
  }
  glEnd();
  glPopMatrix();
  return 1;
}

int CQzMesh3d::BuildList(CVector offset) {
  const int view = m_nView;
  if (!IsRecord(view) || m_arrVertex.GetSize() == 0 || m_arrFace.GetSize() == 0) return 0;
  const bool current = m_bListBuilt[view] != 0 && m_bListStale[view] == 0 && m_vListOffset[view] == offset;
  // The answer 0 here means that nothing was compiled, not that the list is unusable.
  if (current) return 0;
  // Also resets the record's flags, so if glGenLists fails the mesh counts as having no list and
  // the next Render tries again.
  DeleteList(view);
  const GLuint list = glGenLists(1);
  if (list == 0) return 0;
  glNewList(list, GL_COMPILE);
  // GL_COMPILE records the calls without drawing. The list keeps the values read now, so later
  // changes to the mesh show only after MarkListStale.
  Draw(offset);
  glEndList();
  m_nDisplayList[view] = list;
  m_vListOffset[view] = offset;
  m_bListBuilt[view] = 1;
  m_bListStale[view] = 0;
  return 1;
}

int CQzMesh3d::Render(CVector offset) {
  const int view = m_nView;
  if (m_bVisible == 0 || !IsRecord(view)) return 0;
  if (m_bListBuilt[view] == 0 || m_bListStale[view] != 0 || !(m_vListOffset[view] == offset)) BuildList(offset);
  // List names belong to a context, so the name is checked in the current one before it is called.
  if (m_nDisplayList[view] == 0 || !glIsList(m_nDisplayList[view])) return 0;
  glCallList(m_nDisplayList[view]);
  return 1;
}

void CQzMesh3d::DeleteList(int view) {
  if (!IsRecord(view)) return;
  if (m_nDisplayList[view] != 0) glDeleteLists(m_nDisplayList[view], 1);
  m_nDisplayList[view] = 0;
  m_bListBuilt[view] = 0;
  m_bListStale[view] = 1;
}

int CQzMeshScene::BuildLists(CVector offset) {
  const int view = m_nView;
  if (!IsRecord(view)) return 0;
  for (int i = 0; i < m_arrObject.GetSize(); ++i) {
    CQzObject3d* object = m_arrObject[i];
    // BuildList picks its record by the mesh's own m_nView, so this has to be set first.
    if (object->GetType() == CQzObject3d::kMesh) static_cast<CQzMesh3d*>(object)->m_nView = view;
    object->BuildList(offset);
  }
  std::vector<unsigned int>& names = m_arrTextureName[view];
  if (m_arrTexture.GetSize() > 0) {
    if (!names.empty()) glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
    // Name i belongs to image i, which lets a mesh's texture index select its name directly.
    names.assign(static_cast<size_t>(m_arrTexture.GetSize()), 0);
    glGenTextures(static_cast<GLsizei>(names.size()), names.data());
    DrainErrors();
    for (int i = 0; i < m_arrTexture.GetSize(); ++i) {
      const CQzTextureM* image = m_arrTexture[i];
      DrainErrors();
      glBindTexture(GL_TEXTURE_2D, names[static_cast<size_t>(i)]);
      glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
      glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
      glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      // The default minifying filter needs mipmaps; only level 0 is loaded, so without this line
      // the texture would be incomplete.
      glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
      DrainErrors();
      // An image without its pixels is not handed to OpenGL: it gives no texture image.
      const size_t needed = static_cast<size_t>(image->m_nRowBytes) * image->m_nHeight;
      if (!image->m_Pixels.empty() && image->m_Pixels.size() >= needed && needed > 0) {
        glTexImage2D(GL_TEXTURE_2D, 0, 3, static_cast<GLsizei>(image->m_nWidth),
                     static_cast<GLsizei>(image->m_nHeight), 0, GL_RGB, GL_UNSIGNED_BYTE, image->m_Pixels.data());
      }
      DrainErrors();
    }
  }
  // Set even without images, otherwise Render would call BuildLists at every frame.
  m_bTexturesBuilt[view] = 1;
  return 1;
}

void CQzMeshScene::Render(CVector offset, int view) {
  if (!IsRecord(view)) return;
  m_nView = view;
  if (m_bTexturesBuilt[view] == 0) BuildLists(offset);
  const std::vector<unsigned int>& names = m_arrTextureName[view];
  for (int i = 0; i < m_arrObject.GetSize(); ++i) {
    CQzObject3d* object = m_arrObject[i];
    if (object->GetType() == CQzObject3d::kMesh) {
      auto* mesh = static_cast<CQzMesh3d*>(object);
      mesh->m_nView = view;
      const int t = mesh->m_nTextureIndex;
      // The mesh's list holds texture coordinates but no binding, so the texture is bound before
      // the list is called. An index without a name leaves the previous binding.
      if (t >= 0 && static_cast<size_t>(t) < names.size()) glBindTexture(GL_TEXTURE_2D, names[static_cast<size_t>(t)]);
    }
    object->Render(offset);
  }
}

void CQzMeshScene::DeleteViewLists(int view) {
  if (!IsRecord(view)) return;
  for (int i = 0; i < m_arrObject.GetSize(); ++i) {
    CQzObject3d* object = m_arrObject[i];
    if (object->GetType() == CQzObject3d::kMesh) static_cast<CQzMesh3d*>(object)->DeleteList(view);
  }
  std::vector<unsigned int>& names = m_arrTextureName[view];
  if (!names.empty()) glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
  names.clear();
  // The next Render in this record then builds lists and names again.
  m_bTexturesBuilt[view] = 0;
}
