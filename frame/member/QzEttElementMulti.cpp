// The multi-section member: its three lists, the pieces made from them for
// drawing and for the solid, and its record.
#include "frame/member/QzEttElementMulti.h"

#include <BRepAlgoAPI_Fuse.hxx>
#include <algorithm>

#include "frame/entity/FireProofing.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"
#include "platform/gl/OpenGL.h"

// Assembles a member from consecutive pieces, for the screen and for the solid. DrawMain and
// GetSolidSection each walk the parallel lists from index 0 upwards, passing GetElement a running
// start point and used length that it advances, so pieces cannot be skipped or taken out of order.
// Each pass sets up a temporary member that is drawn or lofted and then dropped. InsertSection
// adds one entry to every list, and Serialize brings the lists back to equal length after reading.
IMPLEMENT_DYNAMIC(CQzEttElementMulti, CQzEttElement)

namespace {

const int kSchema = 0;

// The list holds pointers to doubles, so the index must be in range and the entry not null.
double Position(const CDoubleArray& positions, INT_PTR i) { return *static_cast<double*>(positions.GetAt(i)); }

}  // namespace

CQzEttElementMulti::CQzEttElementMulti() { InitData(); }

CQzEttElementMulti::CQzEttElementMulti(CQzEttManage* pManage) : CQzEttElement(pManage) { InitData(); }

CQzEttElementMulti::CQzEttElementMulti(LONG kind, CQzEttJoint* stt, CQzEttJoint* end)
    : CQzEttElement(kind, stt, end) {
  InitData();
}

CQzEttElementMulti::CQzEttElementMulti(LONG kind, const CVector& stt, const CVector& end)
    : CQzEttElement(kind, stt, end) {
  InitData();
}

CQzEttElementMulti::~CQzEttElementMulti() { m_arrEndPosition.RemoveAll(); }

void CQzEttElementMulti::InitData() {
  // Constructors call this in their bodies, after the base class is built, so this kind replaces
  // the one set there.
  m_nEttType = ENT_ELEMENTMULTI;
  m_nShapeType = 0;
}

CQzEttElementMulti& CQzEttElementMulti::operator=(const CQzEttElementMulti& src) {
  if (this == &src) return *this;
  CQzEttElement::operator=(src);
  m_arrStartSection.Copy(src.m_arrStartSection);
  m_arrEndSection.Copy(src.m_arrEndSection);
  m_arrEndPosition = src.m_arrEndPosition;
  return *this;
}

CQzEntityObj* CQzEttElementMulti::Copy(int add) {
  auto* member = new CQzEttElementMulti(m_pManage);
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(member, 1, 1);
  *member = *this;
  return member;
}

void CQzEttElementMulti::InsertSection(double endPosition, const CString& startName, const CString& endName) {
  // Positions are cumulative and should ascend: pieces of 40% and 60% go in as 0.4 and then 1.0.
  m_arrEndPosition.Add(new double(endPosition));
  m_arrStartSection.Add(startName);
  m_arrEndSection.Add(endName.IsEmpty() ? startName : endName);
}

void CQzEttElementMulti::GetElement(CQzEttElement* piece, long index, CVector& start, CVector& end,
                                    double& used) const {
  const INT_PTR count = m_arrEndPosition.GetSize();
  // An early return leaves start, end and used as they were.
  if (piece == nullptr || index < 0 || index >= count) return;
  // Position times full length is where the piece ends; taking off used leaves its own length. On
  // a member of 10 with positions 0.4 and 1.0, the first piece is 4 long and the second 10 - 4 =
  // 6.
  const double length = GetLength(0, 0) * Position(m_arrEndPosition, index) - used;
  end = start + GetDirection(0) * length;
  if (index == 0) {
    piece->SetCutback(TRUE, *GetCutback(TRUE));
  } else if (index == count - 1) {
    piece->SetCutback(FALSE, *GetCutback(FALSE));
  }
  if (m_pFireProofing != nullptr) {
    // The piece gets a copy of its own, replacing any it had, so the two members never share one
    // covering object.
    delete piece->m_pFireProofing;
    piece->m_pFireProofing = new CFireProofing(*m_pFireProofing);
  }
  piece->SetCardinalPoint(m_nCardinalPoint, 0);
  const CString& startName = m_arrStartSection.GetAt(static_cast<int>(index));
  const CString& endName = m_arrEndSection.GetAt(static_cast<int>(index));
  piece->SetSection(m_pManage != nullptr ? m_pManage->GetSectionBySectionName(startName) : nullptr, 0);
  if (startName != endName)
    piece->SetSectionVar(m_pManage != nullptr ? m_pManage->GetSectionBySectionName(endName) : nullptr);
  piece->SetPosStt(start);
  piece->SetPosEnd(end);
  // Built only once the section, cardinal point and ends are set. The covering outlines start from
  // copies of the steel ones, so they follow.
  piece->CreateSection3D();
  piece->CreateSectionFP3D();
  start = end;
  used += length;
}

void CQzEttElementMulti::DrawMain(CALL_LIST_TYPE type, UINT mode, LONG view) {
  if (m_pManage == nullptr || (type != CALL_LIST_FACE && type != CALL_LIST_LINE)) return;
  const INT_PTR count = m_arrEndPosition.GetSize();
  if (count == 0) return;
  const bool bodies = m_pManage->IsOption(qz::OPTION_MEMBER_BODY) != 0;
  // The cut solid is the whole member: drawn once, not once per piece.
  if (type == CALL_LIST_LINE) glDisable(GL_LIGHTING);
  // The solid is tried only when bodies are shown. If it is drawn, or bodies are off, the pieces
  // below are skipped; if it fails, they are the fallback.
  const bool solid = bodies && DrawSolid(type, mode, view);
  if (type == CALL_LIST_LINE) glEnable(GL_LIGHTING);
  if (!bodies || solid) return;
  CVector start = m_vStt;
  double used = 0.0;
  for (INT_PTR i = 0; i < count; ++i) {
    CQzEttElement piece(m_pManage);
    CVector end;
    GetElement(&piece, static_cast<long>(i), start, end, used);
    if (type == CALL_LIST_LINE) {
      glDisable(GL_LIGHTING);
      // The flags mark the member's real ends: of three pieces the first gets true, false and the
      // last false, true; a lone piece gets both.
      piece.DrawElementOutLine(i == 0, i == count - 1);
      glEnable(GL_LIGHTING);
    } else {
      piece.DrawElementFull();
    }
  }
}

TopoDS_Shape CQzEttElementMulti::GetSolidSection() {
  CVector start = m_vStt;
  double used = 0.0;
  TopoDS_Shape shape;
  for (INT_PTR i = 0; i < m_arrEndPosition.GetSize(); ++i) {
    CQzEttElement piece(m_pManage);
    CVector end;
    GetElement(&piece, static_cast<long>(i), start, end, used);
    const TopoDS_Shape part = piece.GetSolidSection();
    // A piece whose section the model lacks has no solid to unite.
    if (part.IsNull()) continue;
    // The first solid is taken as it is, since there is nothing yet to fuse it with. If no piece
    // has one, the result stays null.
    shape = shape.IsNull() ? part : BRepAlgoAPI_Fuse(shape, part).Shape();
  }
  return shape;
}

void CQzEttElementMulti::Serialize(CArchive& ar) {
  CQzEttElement::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema;
    m_arrStartSection.Serialize(ar);
    m_arrEndSection.Serialize(ar);
    m_arrEndPosition.Serialize(ar);
    return;
  }
  int schema = 0;
  // Read to move the archive on to the lists that follow.
  ar >> schema;
  m_arrStartSection.Serialize(ar);
  m_arrEndSection.Serialize(ar);
  m_arrEndPosition.Serialize(ar);
  // Every piece reads all three lists: a record whose lists differ keeps
  // the pieces all three describe.
  const INT_PTR n = std::min<INT_PTR>({static_cast<INT_PTR>(m_arrStartSection.GetSize()),
                              static_cast<INT_PTR>(m_arrEndSection.GetSize()), m_arrEndPosition.GetSize()});
  if (m_arrStartSection.GetSize() == n && m_arrEndSection.GetSize() == n && m_arrEndPosition.GetSize() == n) return;
  // Three start names, three end names and two positions leave two pieces.
  m_arrStartSection.SetSize(static_cast<int>(n));
  m_arrEndSection.SetSize(static_cast<int>(n));
  CDoubleArray kept;
  // Fresh doubles are made so that kept does not share pointers with the list it replaces.
  for (INT_PTR i = 0; i < n; ++i) kept.Add(new double(Position(m_arrEndPosition, i)));
  m_arrEndPosition = kept;
  ar.NoteRepair("multi-section member: lists of different lengths cut to the shortest");
}
