// CQzRenderWnd's analysis and model overlays: the load arrows of the
// current load case, support symbols at restrained analysis nodes, the
// structural grids and the imported 3D Studio meshes. Everything is drawn in
// display coordinates: model point - model centre.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/exchange/drawing/QzEtt3DSObject.h"
#include "frame/manager/3DViewOption.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "geometry/VectorArray.h"
#include "platform/afx/MapEntries.h"
#include "platform/gl/OpenGL.h"
#include "render/view/DepthBand.h"
#include "render/view/QzRenderWnd.h"

namespace {

// Draws the overlays with immediate-mode OpenGL, taking its data from m_pManage and moving it by
// the centre of view m_nViewIndex so that the layers line up. RenderLoadCase picks the load items
// and hands their joints and members to the RenderLoadCase_ helpers, which share the arrow sizes
// below. Supports and grids come from a walk over m_mapEtt, meshes from m_list3DS, where DrawMesh
// reads each face through Vertices. The passes change global OpenGL state, so the context must be
// current and the attribute and matrix pushes must stay paired with their pops.
constexpr double kArrowLength = 2.0;
constexpr double kArrowHead = 0.02;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

void Line(const CVector& a, const CVector& b) {
  CQzRenderWnd::glVertex3d(a);
  CQzRenderWnd::glVertex3d(b);
}

}  // namespace

// Load cases.

void CQzRenderWnd::RenderLoadCase() {
  if (m_pManage == nullptr || m_pManage->m_pStaddData == nullptr) return;
  CQzEttManage* m = m_pManage;
  const std::vector<_STD_LOADING>& cases = m->m_pStaddData->m_vecLoading;
  // An index outside the lists (the data changed under it) draws nothing:
  // the frame still shows the model.
  const LONG current = m->m_nCurLoadCase;
  if (current < 0 || static_cast<size_t>(current) >= cases.size()) return;
  const std::vector<_STD_LOADCASE>& items = cases[static_cast<size_t>(current)].m_vecLoadCase;
  // A negative m_nCurLoadCase2 draws all items of the case, any other value just the item at that
  // index. Both index checks return before glPushAttrib, so an early exit leaves the attribute
  // stack balanced.
  const LONG only = m->m_nCurLoadCase2;
  if (only >= 0 && static_cast<size_t>(only) >= items.size()) return;
  // GL_ENABLE_BIT brings the lighting flag back at the end, but not the current colour: the
  // magenta set by the helpers outlasts this call.
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  for (size_t i = 0; i < items.size(); ++i) {
    if (only >= 0 && i != static_cast<size_t>(only)) continue;
    const _STD_LOADCASE& item = items[i];
    switch (item.m_nType) {
      case STAAD_LOAD_JOINT:
        for (INT_PTR k = 0; k < item.m_arrID.GetSize(); ++k)
          RenderLoadCase_Joint(m->GetJoint(*static_cast<int32_t*>(item.m_arrID.GetAt(k))), item.m_sText2, item.m_dValue1[0]);
        break;
      case STAAD_LOAD_MEMBER:
        for (INT_PTR k = 0; k < item.m_arrID.GetSize(); ++k) {
          CQzEttElement* member = m->GetElement(*static_cast<int32_t*>(item.m_arrID.GetAt(k)));
          if (item.m_sText3 == "UNI") {
            RenderLoadCase_Ele_Uniform(member, item.m_sText2, 0.0, 1.0, 0);
          } else if (item.m_sText3 == "CON") {
            // The last argument 1 makes m_dValue2[0] a distance from the member's start in model
            // units. The uniform load above passes 0 instead, so its 0.0 and 1.0 are fractions of
            // the length.
            RenderLoadCase_Ele_Conc(member, item.m_sText2, item.m_dValue2[0], 1);
          }
        }
        break;
      case STAAD_LOAD_FLOOR: {
        // Drawn as the member group the item names.
        const int group = m->m_pStaddData->GetIdxByGroupName(item.m_sText1);
        // This break leaves only the switch: an unknown group skips its own item, and the loop
        // goes on to the next one and still reaches glPopAttrib.
        if (group < 0) break;
        const CLongArray& ids = m->m_pStaddData->m_vecGroup[static_cast<size_t>(group)].m_arrID;
        for (INT_PTR k = 0; k < ids.GetSize(); ++k)
          RenderLoadCase_Ele_Uniform(m->GetElement(*static_cast<int32_t*>(ids.GetAt(k))), item.m_sText2, 0.0, 1.0, 0);
        break;
      }
      default:
        break;
    }
  }
  glPopAttrib();
}

// The shaft starts at the joint and runs kArrowLength along d, and the head is put at the joint
// end. The size of the load is not used, so arrows have the same length whatever the value. A null
// joint is skipped, so callers pass lookups on unchecked.
void CQzRenderWnd::RenderLoadCase_Joint(CQzEttJoint* joint, CString direction, double) {
  if (joint == nullptr || m_pManage == nullptr) return;
  const CVector d = joint->GetAngleByString(direction);
  const CVector p = joint->GetPoint() - m_pManage->GetcbCenterVector(m_nViewIndex);
  glColor3d(1.0, 0.0, 1.0);
  glBegin(GL_LINES);
  Line(p, p + d * kArrowLength);
  glEnd();
  DrawArrowHead(p, d, kArrowHead);
}

void CQzRenderWnd::RenderLoadCase_Ele_Conc(CQzEttElement* member, CString direction, double position, int absolute) {
  if (member == nullptr || m_pManage == nullptr) return;
  const CVector d = member->GetAngleByString(direction);
  const CVector s = member->GetPosStt(FALSE, FALSE);
  const CVector e = member->GetPosEnd(FALSE, FALSE);
  const CVector u = (e - s).Unit();
  const double length = (e - s).GetLength();
  // On a member of length 6, position 2 with absolute set lies 2 from the start, while position
  // 0.5 without it lies at 6 * 0.5 = 3. Only then is the point moved to display coordinates.
  const CVector p = s + u * (absolute != 0 ? position : length * position) -
                    m_pManage->GetcbCenterVector(m_nViewIndex);
  glColor3d(1.0, 0.0, 1.0);
  glBegin(GL_LINES);
  Line(p, p + d * kArrowLength);
  glEnd();
  DrawArrowHead(p, d, kArrowHead);
}

void CQzRenderWnd::RenderLoadCase_Ele_Uniform(CQzEttElement* member, CString direction, double from, double to,
                                              int absolute) {
  if (member == nullptr || m_pManage == nullptr) return;
  const CVector d = member->GetAngleByString(direction);
  const CVector s = member->GetPosStt(FALSE, FALSE);
  const CVector e = member->GetPosEnd(FALSE, FALSE);
  const CVector u = (e - s).Unit();
  const double length = (e - s).GetLength();
  const CVector centre = m_pManage->GetcbCenterVector(m_nViewIndex);
  const CVector p1 = s + u * (absolute != 0 ? from : length * from) - centre;
  const CVector p2 = s + u * (absolute != 0 ? to : length * to) - centre;
  glColor3d(1.0, 0.0, 1.0);
  glBegin(GL_LINES);
  // This line joins the outer ends of the arrows, kArrowLength away from the member, so that the
  // row reads as one distributed load.
  Line(p1 + d * kArrowLength, p2 + d * kArrowLength);
  glEnd();
  // The bound is inclusive: five intervals give six arrows. A member of length 10 gets them at 0,
  // 2, 4, 6, 8 and 10, the first and last on its ends.
  for (int i = 0; i <= 5; ++i) {
    const CVector q = p1 + u * (length * i / 5.0);
    glBegin(GL_LINES);
    Line(q, q + d * kArrowLength);
    glEnd();
    DrawArrowHead(q, d, kArrowHead);
  }
}

// Kinds 0 to 2 turn with the member's local axes, while 3 to 5 are fixed model directions. A null
// member and an unknown kind both give the zero vector, so a caller cannot tell them apart.
CVector CQzRenderWnd::GetForceDir(CQzEttElement* member, long kind) {
  if (member == nullptr) return CVector(0.0, 0.0, 0.0);
  CVector x, y, z;
  member->GetLocalAxis(x, y, z);
  switch (kind) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return CVector(-1.0, 0.0, 0.0);
    case 4: return CVector(0.0, 1.0, 0.0);
    case 5: return CVector(0.0, 0.0, 1.0);
    default: return CVector(0.0, 0.0, 0.0);
  }
}

// Supports.

void CQzRenderWnd::DrawRestraint() {
  if (m_pManage == nullptr || m_nViewIndex < 0 || !m_pManage->IsOption(qz::OPTION_SUPPORT)) return;
  CQzEttManage* m = m_pManage;
  const CVector centre = m->GetcbCenterVector(m_nViewIndex);
  const LONG kind = GetCurViewKind();
  const CVector z(0.0, 0.0, 1.0);
  glColor3d(1.0, 0.5, 0.5);
  glPushAttrib(GL_LINE_BIT);
  glLineWidth(3.0f);
  // One symbol in the vertical plane along a: fixed, pinned or roller.
  auto symbol = [&](const CVector& p, const CVector& a, bool force, bool moment, bool vertical) {
    // The order of the tests ranks the symbols: force with moment is the fixed foot, force alone
    // the pinned triangle, and the disc appears only without force. A moment alone draws nothing.
    // Each shape hangs 0.7 below the node.
    if (force && moment) {
      glColor3d(1.0, 0.0, 0.0);
      glLineWidth(5.0f);
      glBegin(GL_LINES);
      Line(p, p - z * 0.7);
      Line(p - z * 0.7 - a * 0.35, p - z * 0.7 + a * 0.35);
      glEnd();
      glLineWidth(1.0f);
    } else if (force) {
      glColor3d(1.0, 0.0, 0.0);
      CVectorArray triangle;
      triangle.Add(p);
      triangle.Add(p - z * 0.7 + a * 0.35);
      triangle.Add(p - z * 0.7 - a * 0.35);
      Entity_Tess(triangle, 0.05);
    } else if (vertical) {
      glColor3d(0.0, 1.0, 0.0);
      const CVector c = p - z * 0.35;
      CVectorArray disc;
      // The centre lies one radius below the node, so the disc touches it: k = 12 gives 180
      // degrees, where the cosine of -1 lifts the point by 0.35 back to p. Step 24 reaches 360
      // degrees and closes the outline on its first point.
      for (int k = 0; k <= 24; ++k) {
        const double angle = 15.0 * k * kDegree;
        disc.Add(c + a * (0.35 * std::sin(angle)) - z * (0.35 * std::cos(angle)));
      }
      Entity_Tess(disc, 0.05);
    }
  };
  for (auto [key, value] : qz::Entries(m->m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    auto* joint = e->m_nEttType == ENT_JOINT ? dynamic_cast<CQzEttJoint*>(e) : nullptr;
    if (joint == nullptr || !e->IsVisible()) continue;
    if ((kind == 0 || kind == 1) && !qz::InDepthBand(m, m_nViewIndex, e)) continue;
    const CVector p = joint->GetPoint() - centre;
    const bool fz = joint->GetBC(2) != 0;
    // Each joint gets two symbols, one in the XZ and one in the YZ plane. Conditions 0 and 4
    // decide the first, 1 and 3 the second, and both share condition 2. With only 0, 1 and 2 set,
    // both are triangles; with only 2 set, both are discs.
    symbol(p, CVector(1.0, 0.0, 0.0), joint->GetBC(0) != 0, joint->GetBC(4) != 0, fz);
    symbol(p, CVector(0.0, 1.0, 0.0), joint->GetBC(1) != 0, joint->GetBC(3) != 0, fz);
  }
  glPopAttrib();
}

// Grids.

void CQzRenderWnd::DrawGrid() {
  if (m_pManage == nullptr || m_nViewIndex < 0) return;
  CQzEttManage* m = m_pManage;
  const CVector centre = m->GetcbCenterVector(m_nViewIndex);
  const bool lighting = m->IsOption(qz::OPTION_LIGHTING) != 0;
  glDisable(GL_LIGHTING);
  glDisable(GL_LINE_SMOOTH);
  glPushAttrib(GL_LINE_BIT);
  glLineWidth(1.0f);
  glColor3ub(255, 255, 255);
  for (auto [key, value] : qz::Entries(m->m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    auto* grid = e->m_nEttType == ENT_GRIDINFO ? dynamic_cast<CQzEttGridInfo*>(e) : nullptr;
    if (grid == nullptr) continue;
    // In a selection pass this name goes into the hit record, and SetSelectObject turns it back
    // into the entity through GetEtt. It has to be loaded before glBegin, since OpenGL refuses it
    // inside a primitive.
    glLoadName(grid->m_nHandle);
    if (!grid->IsVisible()) continue;
    glLineWidth(grid->IsSelection() ? 3.0f : 1.0f);
    const bool flat = !grid->IsShade();
    if (flat) {
      if (lighting) glDisable(GL_LIGHTING);
      glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    }
    const CVector dx = grid->GetDirectionX();
    const CVector dy = grid->GetDirectionY();
    const CVector dz = grid->GetDirectionZ();
    const double ext = grid->m_dExtension;
    // The start and end arrays are paired by index, so the shorter one sets the count: 5 starts
    // with 4 ends draw 4 lines.
    const INT_PTR xLines = std::min(grid->m_arrXLineStart.GetSize(), grid->m_arrXLineEnd.GetSize());
    const INT_PTR yLines = std::min(grid->m_arrYLineStart.GetSize(), grid->m_arrYLineEnd.GetSize());
    glBegin(GL_LINES);
    for (INT_PTR i = 0; i < xLines; ++i)
      Line(grid->m_arrXLineStart.GetAt(i) - dy * ext - centre, grid->m_arrXLineEnd.GetAt(i) + dy * ext - centre);
    for (INT_PTR i = 0; i < yLines; ++i)
      Line(grid->m_arrYLineStart.GetAt(i) - dx * ext - centre, grid->m_arrYLineEnd.GetAt(i) + dx * ext - centre);
    glEnd();
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glColor3d(m_vColorGrid.x, m_vColorGrid.y, m_vColorGrid.z);
    auto label = [&](const CVector& at, const CString& text) {
      m->OutVectorText(at - centre, dx, dz, text, 1.0, 1.0, 1, 1, 0.0, 0, m_vColorGrid, 1, 0.0);
    };
    for (INT_PTR i = 0; i < xLines; ++i) {
      const CString name = grid->GetName(0, static_cast<int>(i));
      // The label at the start sits one unit beyond the extended line, the one at the end right on
      // its tip. With an extension of 2 they lie 3 before the start and 2 past the end.
      label(grid->m_arrXLineStart.GetAt(i) - dy * (ext + 1.0), name);
      label(grid->m_arrXLineEnd.GetAt(i) + dy * ext, name);
    }
    for (INT_PTR i = 0; i < yLines; ++i) {
      const CString name = grid->GetName(1, static_cast<int>(i));
      label(grid->m_arrYLineStart.GetAt(i) - dx * (ext + 1.0), name);
      label(grid->m_arrYLineEnd.GetAt(i) + dx * ext, name);
    }
    glPopAttrib();
    if (flat) {
      if (lighting) glEnable(GL_LIGHTING);
      glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
  }
  glPopAttrib();
  // These calls must follow the pop: GL_LINE_BIT also holds the line smoothing flag, which was off
  // at the push, so an earlier glEnable would be undone. The pass leaves all three on, whatever
  // they were on entry.
  glEnable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glEnable(GL_LINE_SMOOTH);
}

// 3D Studio meshes.

namespace {

void ApplyMaterial(CQzEtt3DSObject& root, LONG material) {
  float ambient[4], diffuse[4], specular[4], emission[4], shininess = 0.0f, transparency = 0.0f;
  root.SetMaterial(ambient, diffuse, specular, emission, &shininess, &transparency, material);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
  // OpenGL takes a shininess from 0 to 128, so the stored value is scaled as a fraction: 0.25
  // becomes 32.
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess * 128.0f);
}

// The vertex of index position k, or false when the list names none.
bool VertexAt(const CQzEtt3DSObject& mesh, LONG k, CVector& out) {
  // Vertices are stored as three consecutive numbers, so index 2 reads elements 6, 7 and 8. The
  // caller must keep k inside the index list and have checked both arrays for null, as DrawMesh
  // does.
  const int32_t v = mesh.m_pCoordIndex[k];
  if (v < 0 || v >= mesh.m_nVerticesNum) return false;
  out = CVector(mesh.m_pVertices[3 * v], mesh.m_pVertices[3 * v + 1], mesh.m_pVertices[3 * v + 2]);
  return true;
}

// The index list from position k to its -1; false when it names a vertex
// outside the array or runs past the list: the face is drawn up to there and
// the mesh ends.
bool Vertices(const CQzEtt3DSObject& mesh, LONG& k) {
  // k is the caller's cursor and moves on from face to face. For the list 0, 1, 2, -1, 2, 3, 0, -1
  // the first call emits three vertices and leaves k at 4, the start of the second face. Runs
  // between glBegin and glEnd.
  for (; k < mesh.m_nCoordIndexNum; ++k) {
    if (mesh.m_pCoordIndex[k] == -1) {
      ++k;
      return true;
    }
    CVector p;
    if (!VertexAt(mesh, k, p)) return false;
    CQzRenderWnd::glVertex3d(p);
  }
  return false;
}

void DrawMesh(CQzEtt3DSObject& root, CQzEtt3DSObject& mesh) {
  // Materials come from the root of the chain, also for the meshes behind it. Starting with
  // material 0 keeps a mesh from inheriting the last face material of the mesh before it.
  ApplyMaterial(root, 0);
  if (mesh.m_pVertices == nullptr || mesh.m_pCoordIndex == nullptr || mesh.m_nVerticesNum <= 0 ||
      mesh.m_nCoordIndexNum <= 0 || mesh.m_nFaceNum <= 0)
    return;
  const bool storedNormals = mesh.m_nNormalVectorNum >= 1 && mesh.m_pNormals != nullptr;
  const LONG binding = mesh.m_nNormalBinding;
  LONG k = 0;
  if (mesh.m_nFaceSetType == 41) {
    glPolygonMode(GL_FRONT_AND_BACK, mesh.m_nDrawStyle == 51 ? GL_LINE : GL_FILL);
    glFrontFace(GL_CCW);
    const bool faceMaterials = mesh.m_nMaterialBinding == 27 && mesh.m_nMaterialIndexNum > 0 &&
                               mesh.m_pMaterialIndex != nullptr;
    for (LONG f = 0; f < mesh.m_nFaceNum && k < mesh.m_nCoordIndexNum; ++f) {
      // Faces beyond the material list keep the last one applied: with 2 entries and 5 faces,
      // faces 2 to 4 are drawn in the material of face 1.
      if (faceMaterials && f < mesh.m_nMaterialIndexNum) ApplyMaterial(root, mesh.m_pMaterialIndex[f]);
      glBegin(GL_POLYGON);
      // These bindings use one normal for the whole face, and it must be set before the vertices,
      // since OpenGL attaches the current normal to each vertex as it arrives. Without a stored
      // normal it is computed from the face's first three index positions.
      if (binding == 0 || binding == 21 || binding == 26) {
        if (storedNormals && f < mesh.m_nNormalVectorNum) {
          glNormal3dv(mesh.m_pNormals + 3 * f);
        } else {
          const coord3 n = mesh.CalcFaceNormal(k, k + 1, k + 2);
          glNormal3d(n.x, n.y, n.z);
        }
      }
      const bool whole = Vertices(mesh, k);
      glEnd();
      // After a bad index k no longer stands at the start of a face, so going on would read the
      // rest out of step. glEnd has already closed the partial polygon.
      if (!whole) break;
    }
  } else if (mesh.m_nFaceSetType == 42) {
    for (LONG f = 0; f < mesh.m_nFaceNum && k < mesh.m_nCoordIndexNum; ++f) {
      glBegin(GL_TRIANGLE_STRIP);
      if ((binding == 21 || binding == 26) && storedNormals && f < mesh.m_nNormalVectorNum)
        glNormal3dv(mesh.m_pNormals + 3 * f);
      const bool whole = Vertices(mesh, k);
      glEnd();
      if (!whole) break;
    }
  }
}

}  // namespace

void CQzRenderWnd::Draw3DSObject() {
  if (m_pManage == nullptr) return;
  CQzEttManage* m = m_pManage;
  const CVector centre = m->GetcbCenterVector(m_nViewIndex);
  glPushMatrix();
  // A wire-frame mesh leaves its polygon mode to nothing drawn after it.
  glPushAttrib(GL_POLYGON_BIT);
  // While colour material is on, the tracked material values follow glColor and the glMaterialfv
  // calls for them do not hold.
  glDisable(GL_COLOR_MATERIAL);
  POSITION pos = m->m_list3DS.GetHeadPosition();
  while (pos != nullptr) {
    auto* root = static_cast<CQzEtt3DSObject*>(m->m_list3DS.GetNext(pos));
    if (root == nullptr) continue;
    glPushMatrix();
    const CVector at = root->m_vInsertPoint - centre;
    glTranslated(at.x, at.y, at.z);
    for (CQzEtt3DSObject* mesh = root; mesh != nullptr; mesh = mesh->m_pNext) DrawMesh(*root, *mesh);
    glPopMatrix();
  }
  glPopAttrib();
  // The polygon attributes popped above do not include materials, so the last mesh's material is
  // replaced by hand, and light 0 is set up again with it. An empty list changed no material and
  // skips this.
  if (!m->m_list3DS.IsEmpty()) {
    // OpenGL transforms a light position by the modelview matrix current at the call, so the
    // identity fixes the light relative to the eye. The w of 0 makes it a directional light. The
    // last glPopMatrix brings the view's matrix back.
    glLoadIdentity();
    const GLfloat ambient[4] = {0.7f, 0.7f, 0.7f, 1.0f};
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT, GL_SPECULAR, white);
    glMaterialf(GL_FRONT, GL_SHININESS, 128.0f);
    const GLfloat position[4] = {1.0f, 1.0f, -0.25f, 0.0f};
    const GLfloat lightAmbient[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    const GLfloat lightDiffuse[4] = {0.7f, 0.7f, 0.7f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, lightAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lightDiffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
  }
  glEnable(GL_COLOR_MATERIAL);
  glPopMatrix();
}
