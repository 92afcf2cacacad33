// The entity factory. Documents name each record by the class of the entity
// (before version 6 by kind code), so every class that can be stored has a
// row here. A class whose record cannot be read yet has a row whose creator
// answers null, so a file holding one is refused like an unknown class.
#include <string>
#include <unordered_map>

#include "components/base/QzEttCompBasePlate.h"
#include "components/base/QzEttCompFoundation.h"
#include "components/base/QzEttCompSimpleBase.h"
#include "components/base/QzEttCompTubularBasePlate.h"
#include "components/bracing/QzEttCompBeamSplice.h"
#include "components/connection/QzEttCompBtoB.h"
#include "components/connection/QzEttCompBtoCWeb.h"
#include "components/connection/QzEttCompClipBase.h"
#include "components/connection/QzEttCompPostToBeam.h"
#include "components/handrail/QzEttCompHandrail.h"
#include "components/pipe/QzEttCompManhole.h"
#include "components/pipe/QzEttCompPipe.h"
#include "components/stair/QzEttCompStair.h"
#include "components/style/QzEttCompAny.h"
#include "frame/auxiliary/QzEttDimension.h"
#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/auxiliary/QzEttLinkNode.h"
#include "frame/auxiliary/QzEttOsnapNode.h"
#include "frame/auxiliary/QzEttRange.h"
#include "frame/auxiliary/QzEttRebar.h"
#include "frame/auxiliary/QzEttRebarBundle.h"
#include "frame/auxiliary/QzEttRefLine.h"
#include "frame/auxiliary/QzEttText.h"
#include "frame/auxiliary/QzEttTin.h"
#include "frame/auxiliary/QzEttWeld.h"
#include "frame/component/QzEttBolts.h"
#include "frame/component/QzEttComponent.h"
#include "frame/exchange/drawing/QzEtt3DSObject.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzEttElementMulti.h"
#include "frame/member/QzEttElementPoly.h"
#include "frame/member/QzEttShell.h"
#include "frame/member/QzEttSolid.h"
#include "frame/member/QzEttWire.h"
#include "frame/plate/QzEttBSplineSurface.h"
#include "frame/plate/QzEttEdge.h"
#include "frame/plate/QzEttExtrudeSolid.h"
#include "frame/plate/QzEttFace.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzEttPolygonBar.h"
#include "render/document/QzManage.h"

namespace {

using Creator = CQzEntityObj* (*)(CQzManage*);

template <class T>
CQzEntityObj* Make(CQzManage* document) {
  return new T(document);
}

struct FactoryRow {
  const char* name;
  TYPE_ENTITY_OBJ kind;
  Creator create;   // null: the class's record cannot be read yet
  bool byKind;      // the kind form makes it too
};

#define QZ_ROW(cls, kind) {#cls, static_cast<TYPE_ENTITY_OBJ>(kind), &Make<cls>, true}
// A row whose class cannot read its record yet; each carries its marker.
#define QZ_ROW_NOT_BUILT(name, kind) {name, static_cast<TYPE_ENTITY_OBJ>(kind), nullptr, true}

const FactoryRow kRows[] = {
    QZ_ROW(CQzEttJoint, 1),
    QZ_ROW(CQzEttElement, 2),
    QZ_ROW(CQzEttPlate, 4),
    QZ_ROW(CQzEttGridInfo, 5),
    QZ_ROW(CQzEtt3DSObject, 7),
    QZ_ROW(CQzEttFace, 9),
    QZ_ROW(CQzEttEdge, 10),
    QZ_ROW(CQzEttRebar, 12),
    QZ_ROW(CQzEttRebarBundle, 13),
    QZ_ROW(CQzEttWire, 14),
    QZ_ROW(CQzEttSolid, 15),
    QZ_ROW(CQzEttText, 16),
    QZ_ROW(CQzEttDimension, 40),
    QZ_ROW(CQzEttBolts, 11),
    QZ_ROW(CQzEttComponent, 17),
    QZ_ROW(CQzEttCompHandrail, 18),
    QZ_ROW(CQzEttCompStair, 19),
    QZ_ROW_NOT_BUILT("CQzEttCompLadder", 20),  // Deferred: the class, completed by issue 99.
    QZ_ROW(CQzEttTin, 21),
    QZ_ROW(CQzEttShell, 3),
    QZ_ROW(CQzEttCompBasePlate, 23),
    QZ_ROW(CQzEttCompTubularBasePlate, 74),
    QZ_ROW(CQzEttCompSimpleBase, 43),
    QZ_ROW(CQzEttCompClipBase, 78),
    QZ_ROW(CQzEttCompBtoB, 24),
    QZ_ROW(CQzEttCompBtoCWeb, 25),
    QZ_ROW_NOT_BUILT("CQzEttCompBtoCFlange", 26),  // Deferred: the class, completed by issue 78.
    QZ_ROW(CQzEttCompBeamSplice, 27),
    QZ_ROW(CQzEttCompPostToBeam, 28),
    QZ_ROW_NOT_BUILT("CQzEttCompBracing", 29),  // Deferred: the class, completed by issue 83.
    QZ_ROW_NOT_BUILT("CQzEttCompStrut", 30),  // Deferred: the class, completed by issue 87.
    QZ_ROW_NOT_BUILT("CQzEttCompBtoCConcreate", 31),  // Deferred: the class, completed by issue 78.
    QZ_ROW(CQzEttCompAny, 22),
    QZ_ROW(CQzEttBSplineSurface, 34),
    QZ_ROW_NOT_BUILT("CQzEttCompPlatForm", 35),  // Deferred: the class, completed by issue 94.
    QZ_ROW(CQzEttOsnapNode, 32),
    QZ_ROW(CQzEttLinkNode, 41),
    QZ_ROW(CQzEttElementArc, 39),
    QZ_ROW(CQzEttCompManhole, 36),
    QZ_ROW(CQzEttCompPipe, 37),
    QZ_ROW(CQzEttCompFoundation, 38),
    QZ_ROW_NOT_BUILT("CQzEttCompElbow", 42),  // Deferred: the class, completed by issue 107.
    QZ_ROW_NOT_BUILT("CQzEttCompHR001", 45),  // Deferred: the class, completed by issue 97.
    QZ_ROW_NOT_BUILT("CQzEttCompHR002", 46),  // Deferred: the class, completed by issue 98.
    QZ_ROW_NOT_BUILT("CQzEttCompHR003", 47),  // Deferred: the class, completed by issue 98.
    QZ_ROW_NOT_BUILT("CQzEttCompHR004", 48),  // Deferred: the class, completed by issue 97.
    QZ_ROW_NOT_BUILT("CQzEttCompHR005", 49),  // Deferred: the class, completed by issue 98.
    QZ_ROW_NOT_BUILT("CQzEttCompHR006", 50),  // Deferred: the class, completed by issue 98.
    QZ_ROW_NOT_BUILT("CQzEttCompST001", 55),  // Deferred: the class, completed by issue 91.
    QZ_ROW_NOT_BUILT("CQzEttCompST002", 56),  // Deferred: the class, completed by issue 91.
    QZ_ROW_NOT_BUILT("CQzEttCompCL001", 60),  // Deferred: the class, completed by issue 101.
    QZ_ROW_NOT_BUILT("CQzEttCompCL002", 61),  // Deferred: the class, completed by issue 101.
    QZ_ROW_NOT_BUILT("CQzEttCompCL003", 62),  // Deferred: the class, completed by issue 101.
    QZ_ROW_NOT_BUILT("CQzEttCompCL004", 63),  // Deferred: the class, completed by issue 101.
    QZ_ROW(CQzEttWeld, 70),
    QZ_ROW(CQzEttExtrudeSolid, 71),
    QZ_ROW(CQzEttRefLine, 72),
    QZ_ROW(CQzEttElementMulti, 73),
    // The poly member and the polygon bar are made by name only: kind 75 has
    // no row, and kind 9 stays the face. The writer names a bar by its own
    // class, so without its row a document holding one could not be read
    // back. Files framed by kind code (versions 0 to 5) predate bars.
    {"CQzEttElementPoly", ENT_ELEMENTPOLY, &Make<CQzEttElementPoly>, false},
    QZ_ROW(CQzEttRange, 76),
    {"CQzEttPolygonBar", ENT_FACE, &Make<CQzEttPolygonBar>, false},
};

#undef QZ_ROW
#undef QZ_ROW_NOT_BUILT

// The names are unique, so one look-up by name gives the first match of the
// table's order.
const std::unordered_map<std::string, const FactoryRow*>& RowsByName() {
  static const std::unordered_map<std::string, const FactoryRow*> rows = [] {
    std::unordered_map<std::string, const FactoryRow*> made;
    for (const FactoryRow& row : kRows) made.emplace(row.name, &row);
    return made;
  }();
  return rows;
}

}  // namespace

CQzEntityObj* CQzManage::CreateEntityObj(const CString& className) {
  const auto& rows = RowsByName();
  const auto found = rows.find(std::string(static_cast<LPCTSTR>(className), className.GetLength()));
  if (found == rows.end() || found->second->create == nullptr) return nullptr;
  CQzEntityObj* e = found->second->create(this);
  e->m_nEttType = found->second->kind;
  return e;
}

CQzEntityObj* CQzManage::CreateEntityObj(TYPE_ENTITY_OBJ kind) {
  for (const FactoryRow& row : kRows) {
    if (row.byKind && row.kind == kind) return row.create != nullptr ? row.create(this) : nullptr;
  }
  return nullptr;
}
