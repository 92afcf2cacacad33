// CQzEttManage: the drawing export. The drawing is made in the DWG kit's
// database and written as release-2000 DXF; the kit runs for this call
// only, with a services object on the stack.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttRebar.h"
#include "frame/auxiliary/QzEttRebarBundle.h"
#include "frame/exchange/drawing/QzDwgServices.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/MemberOutlines.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttSolid.h"
#include "frame/plate/QzEttFace.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/afx/MapEntries.h"
#include "platform/dwg/DwgKit.h"
#include "platform/dwg/ObjectCoordinates.h"
#include "platform/dwg/OdDbArc.h"
#include "platform/dwg/OdDbBlockTableRecord.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdDbLine.h"
#include "platform/dwg/OdDbPolyFaceMesh.h"
#include "platform/dwg/OdStreamBuf.h"
#include "platform/win/CRuntime.h"

namespace {

// Plate outlines of a smaller area are not written.
constexpr double kMinPlateArea = 0.001;

// The length test comes first, because stepping four characters back in a shorter string would
// point before its start. Case is ignored, so ".DWG" matches too.
bool IsDwgPath(const std::string& path) {
  return path.size() >= 4 && _stricmp(path.c_str() + path.size() - 4, ".dwg") == 0;
}

// A draw colour channel of 0 to 1 as 0 to 255, truncated (outside values held
// at the ends).
std::uint8_t Channel(double value) {
  // Written as a negated comparison so that a NaN also ends here; converting one to an integer is
  // undefined. A value of 0.5 gives 127.5 and so 127.
  if (!(value > 0.0)) return 0;
  if (value >= 1.0) return 255;
  return static_cast<std::uint8_t>(value * 255);
}

OdCmColor TrueColour(const CVector& colour) {
  OdCmColor c;
  c.setRGB(Channel(colour.x), Channel(colour.y), Channel(colour.z));
  return c;
}

OdGePoint3d Point(const CVector& v) { return OdGePoint3d(v.x, v.y, v.z); }

// One face as one polyface mesh: its points, then one face record per
// triangle. A triangle naming a point the face lacks is left out.
void WriteFaceMesh(CQzEttManage& manage, OdDbBlockTableRecord& block, const CQzEttFace& face) {
  auto created = std::make_unique<OdDbPolyFaceMesh>();
  // The plain pointer is taken before the move, which leaves the unique_ptr empty. The block holds
  // the mesh from then on, while the points and faces are still being added through this pointer.
  OdDbPolyFaceMesh* mesh = created.get();
  block.appendOdDbEntity(std::move(created));
  mesh->setColor(TrueColour(face.GetDrawColor()), false);
  const int points = static_cast<int>(face.m_arrVector.GetSize());
  // Every point is written, even one no triangle uses, so that a point's place in the mesh stays
  // its index in the face.
  for (int i = 0; i < points; ++i) {
    const CVector p = face.m_arrVector.GetAt(i);
    manage.appendPfMeshVertex(mesh, p.x, p.y, p.z);
  }
  for (INT_PTR i = 0; i < face.m_arrTriangle.GetSize(); ++i) {
    const CQzThreeNode& t = *static_cast<const CQzThreeNode*>(face.m_arrTriangle.GetAt(i));
    const bool named = t.m_nNode1 >= 0 && t.m_nNode1 < points && t.m_nNode2 >= 0 && t.m_nNode2 < points &&
                       t.m_nNode3 >= 0 && t.m_nNode3 < points;
    // Face records number vertices from 1, and 0 means no vertex. Triangle 0, 1, 2 is therefore
    // written as 1, 2, 3 with 0 in the fourth place.
    if (named) manage.appendFaceRecord(mesh, t.m_nNode1 + 1, t.m_nNode2 + 1, t.m_nNode3 + 1, 0);
  }
}

void WriteSolidFaces(CQzEttManage& manage, OdDbBlockTableRecord& block, const CQzEttSolid& solid) {
  for (int i = 0; i < solid.GetFaceSize(); ++i) WriteFaceMesh(manage, block, *solid.GetFace(i));
}

}  // namespace

// Builds the whole drawing in memory from the selected entities and writes it at the end. Four
// walks over the selection put rebars first, then solids, plates and members. Plates and members
// have no faces of their own here, so each gets a temporary solid that goes through the same face
// writer as a real one.
void CQzEttManage::SaveAsDWG(const char* path) {
  const std::string file = path != nullptr ? path : "";
  CQzDwgServices services;
  // Declared after the services and before the database and stream. Locals are destroyed in
  // reverse order, so the drawing is released while the kit still runs, and the kit ends before
  // the services it uses.
  qz::DwgKitSession kit(services);
  kit.RegisterModule("ModelerGeometry");
  // The output is DXF, so a .dwg name is refused before a database is made or a file touched.
  if (IsDwgPath(file)) qz::ThrowOdError(OdResult::UnsupportedFormat, file);

  std::unique_ptr<OdDbDatabase> db = services.createDatabase(true, OdDb::kEnglish);
  // A new drawing's active layout is model space.
  auto* block = static_cast<OdDbBlockTableRecord*>(db->getActiveLayoutBTRId().safeOpenObject(OdDb::kForWrite));

  for (auto [key, value] : qz::Entries(m_mapSelection)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (e->is(ENT_REBAR)) {
      SaveAsDWG_Rebar(block, static_cast<CQzEttRebar*>(e));
    } else if (e->is(ENT_REBARBUNDLE)) {
      // A bundle is written as its separate rebars, through the same routine as a single one.
      const auto* bundle = static_cast<CQzEttRebarBundle*>(e);
      for (INT_PTR i = 0; i < bundle->m_arrRebar.GetSize(); ++i) SaveAsDWG_Rebar(block, bundle->m_arrRebar.GetAt(i));
    }
  }
  for (auto [key, value] : qz::Entries(m_mapSelection)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (e->is(ENT_SOLID)) WriteSolidFaces(*this, *block, *static_cast<CQzEttSolid*>(e));
  }
  for (auto [key, value] : qz::Entries(m_mapSelection)) {
    auto* plate = static_cast<CQzEntityObj*>(value)->is(ENT_PLATE) ? static_cast<CQzEttPlate*>(value) : nullptr;
    if (plate == nullptr) continue;
    CQzEttSolid solid;
    // Both outlines have to reach the limit. If the top measures 0.5 and the bottom 0.0005, the
    // plate writes nothing, not even its top.
    if (plate->GetTopArray().GetArea(nullptr, TRUE) >= kMinPlateArea &&
        plate->GetBottomArray().GetArea(nullptr, TRUE) >= kMinPlateArea) {
      // Only the top and bottom faces are added; the plate's edges are not drawn.
      solid.AddFace(plate->GetTopArray());
      solid.AddFace(plate->GetBottomArray());
      WriteSolidFaces(*this, *block, solid);
    }
  }
  for (auto [key, value] : qz::Entries(m_mapSelection)) {
    auto* member = static_cast<CQzEntityObj*>(value)->is(ENT_ELEMENT) ? static_cast<CQzEttElement*>(value) : nullptr;
    if (member == nullptr) continue;
    CQzEttSolid solid;
    // Argument 1 asks for the section outline at the start of the member, 0 for the one at its
    // end.
    const CVectorArray start = member->GetSectionVertexArr(1);
    const CVectorArray end = member->GetSectionVertexArr(0);
    solid.AddFace(start);
    solid.AddFace(end);
    std::vector<CVectorArray> sides;
    // The two outlines close the ends of the member, and the quads between them form its sides.
    qz::AppendSideQuads(start, end, sides);
    for (const CVectorArray& side : sides) solid.AddFace(side);
    WriteSolidFaces(*this, *block, solid);
  }

  // The file is opened only once the drawing is complete, because CreateAlways empties an existing
  // file. An exception thrown further up therefore leaves the old file as it was.
  OdStreamBufPtr stream = services.createFile(file.c_str(), OdDbSystemServices::kWrite,
                                              OdDbSystemServices::Share::DenyReadWrite,
                                              OdDbSystemServices::Creation::CreateAlways);
  db->writeFile(*stream, OdDb::kDxf, OdDb::vAC15, false, 16);
  stream->close();
}

void CQzEttManage::appendPfMeshVertex(OdDbPolyFaceMesh* pMesh, double x, double y, double z) {
  auto created = std::make_unique<OdDbPolyFaceMeshVertex>();
  OdDbPolyFaceMeshVertex* vertex = created.get();
  pMesh->appendVertex(std::move(created));
  vertex->setPosition(OdGePoint3d(x, y, z));
}

void CQzEttManage::appendFaceRecord(OdDbPolyFaceMesh* pMesh, int v0, int v1, int v2, int v3) {
  // As with the mesh itself, the pointer is kept before ownership moves to the mesh, and the
  // vertex numbers are then set through it.
  auto created = std::make_unique<OdDbFaceRecord>();
  OdDbFaceRecord* face = created.get();
  pMesh->appendFaceRecord(std::move(created));
  face->setVertexAt(0, v0);
  face->setVertexAt(1, v1);
  face->setVertexAt(2, v2);
  face->setVertexAt(3, v3);
}

// Writes one line or arc entity per curve, all in the rebar's draw colour; a curve of another type
// writes nothing.
void CQzEttManage::SaveAsDWG_Rebar(OdDbBlockTableRecord* pBlock, CQzEttRebar* pRebar) {
  const OdCmColor colour = TrueColour(pRebar->GetDrawColor());
  for (INT_PTR i = 0; i < pRebar->m_arrCurve.GetSize(); ++i) {
    const CQzGeoCurve& curve = *pRebar->m_arrCurve.GetPtr(i);
    if (curve.m_nType == CQzGeoCurve::LINE) {
      auto line = std::make_unique<OdDbLine>();
      line->setStartPoint(Point(curve.m_vStt));
      line->setEndPoint(Point(curve.m_vEnd));
      line->setColor(colour, true);
      pBlock->appendOdDbEntity(std::move(line));
    } else if (curve.m_nType == CQzGeoCurve::ARC) {
      const CVector n = curve.GetNormal();
      // DXF measures an arc's angles in the plane across its normal, from an x axis derived from
      // that normal and not from the world's x axis. The angles and the stored normal must
      // therefore come from this same object, or the arc would be turned about its centre.
      const qz::ObjectCoordinates ocs(OdGeVector3d(n.x, n.y, n.z));
      auto arc = std::make_unique<OdDbArc>();
      arc->setCenter(Point(curve.m_vCen));
      arc->setRadius(curve.GetR());
      arc->setStartAngle(ocs.Angle(Point(curve.m_vStt) - Point(curve.m_vCen)));
      arc->setEndAngle(ocs.Angle(Point(curve.m_vEnd) - Point(curve.m_vCen)));
      arc->setNormal(ocs.zAxis());
      arc->setColor(colour, true);
      pBlock->appendOdDbEntity(std::move(arc));
    }
  }
}
