// The bolt group: fields, record, editing, the piercing test and the DGN
// output. Drawing is in QzEttBoltsDraw.cpp.
#include "frame/component/QzEttBolts.h"

#include "frame/entity/CubeRange.h"
#include "frame/exchange/analysis/ImpExpZRT.h"
#include "frame/manager/QzEttManage.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/afx/Archive.h"

// Keeps many like bolts as one entity: a list of positions sharing one axis and one set of sizes,
// so an edit loops over the points but handles the axis once. GetPosBolt turns a position into the
// line from head top to shank end, which the piercing test uses, while the DGN output builds its
// solids from the same fields. The range and the window test look only at the first and last
// positions, so the order of the list matters to them. The record must be read in the order it is
// written, with the schema deciding where it ends.
IMPLEMENT_DYNAMIC(CQzEttBolts, CQzEntityObj)

namespace {

const int kSchema = 1;
const ULONGLONG kPointBytes = 3 * sizeof(double);
const int kDefaultSides = 8;
const double kHeadFactor = 0.8;
const double kShankFactor = 0.5;

// A corner count from a file drives allocations when the group is drawn.
int CheckedSides(CArchive& ar, int sides, const char* part) {
  // The limit itself is allowed: 1024 is kept, while 1025 is replaced.
  if (sides <= CQzEttBolts::kMaxSides) return sides;
  CString note;
  note.Format("bolt group: %s corner count %d, set to %d", part, sides, kDefaultSides);
  ar.NoteRepair(note);
  return kDefaultSides;
}

}  // namespace

CQzEttBolts::CQzEttBolts() { Init(); }

CQzEttBolts::CQzEttBolts(CQzEttManage* pManage) : CQzEntityObj(pManage) { Init(); }

CQzEttBolts::~CQzEttBolts() { m_arrPosBolt.RemoveAll(); }

void CQzEttBolts::Init() {
  // The base defaults come first, so that they cannot overwrite the kind, colour and outline flag
  // set below.
  InitMember();
  m_nEttType = ENT_BOLTS;
  m_dDiaBolt = 0.0;
  m_arrPosBolt.RemoveAll();
  m_vecNormal = CVector();
  m_nCode = 0;
  m_strGrade.Empty();
  m_dLengthBolt = 0.0;
  m_bAnchor = 0;
  m_dLengthNut = 0.0;
  m_dSizeHead = m_dSizeNut = m_dSizeShank = m_dHeightHead = 0.0;
  m_nSideHead = m_nSideShank = kDefaultSides;
  SetDrawColor(0.69, 1.0, 0.69);
  // Bolts draw no outline over their faces.
  m_bDrawLine = FALSE;
}

CQzEttBolts& CQzEttBolts::operator=(const CQzEttBolts& src) {
  if (this == &src) return *this;
  m_dDiaBolt = src.m_dDiaBolt;
  m_arrPosBolt = src.m_arrPosBolt;
  m_vecNormal = src.m_vecNormal;
  m_nCode = src.m_nCode;
  m_strGrade = src.m_strGrade;
  m_dLengthBolt = src.m_dLengthBolt;
  m_bAnchor = src.m_bAnchor;
  m_dLengthNut = src.m_dLengthNut;
  m_dSizeHead = src.m_dSizeHead;
  m_dSizeNut = src.m_dSizeNut;
  m_dSizeShank = src.m_dSizeShank;
  m_dHeightHead = src.m_dHeightHead;
  m_nSideHead = src.m_nSideHead;
  m_nSideShank = src.m_nSideShank;
  return *this;
}

void CQzEttBolts::SetDiaBolt(double d) {
  m_dDiaBolt = d;
  m_dSizeHead = m_dSizeNut = kHeadFactor * d;
  m_dSizeShank = m_dHeightHead = kShankFactor * d;
}

void CQzEttBolts::GetPosBolt(CVector& top, CVector& bottom, int index) const {
  // With axis (0, 0, 1), a position at z 1.0, head height 0.01 and shank length 0.08, top is at z
  // 1.01 and bottom at z 0.92. The index is not checked here.
  const CVector p = m_arrPosBolt.GetAt(index);
  top = p + m_vecNormal * m_dHeightHead;
  bottom = p - m_vecNormal * m_dLengthBolt;
}

void CQzEttBolts::Serialize(CArchive& ar) {
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema;
    ar << static_cast<int>(m_arrPosBolt.GetSize());
    for (INT_PTR i = 0; i < m_arrPosBolt.GetSize(); ++i) ar << m_arrPosBolt.GetAt(i);
    ar << m_nCode << m_strGrade << m_dDiaBolt << m_dLengthBolt << m_dLengthNut << m_bAnchor << m_vecNormal;
    ar << m_dSizeHead << m_dSizeNut << m_dSizeShank << m_dHeightHead;
    ar << m_nSideHead << m_nSideShank;
    return;
  }
  int schema = 0;
  ar >> schema;
  int count = 0;
  ar >> count;
  // The count is checked against 24 bytes a point before the old positions are dropped and the
  // loop runs on it.
  ar.CheckCount(count, kPointBytes);
  m_arrPosBolt.RemoveAll();
  for (int i = 0; i < count; ++i) {
    CVector p;
    ar >> p;
    m_arrPosBolt.Add(p);
  }
  ar >> m_nCode >> m_strGrade >> m_dDiaBolt >> m_dLengthBolt >> m_dLengthNut >> m_bAnchor >> m_vecNormal;
  // A schema-0 record ends at the axis, so reading on would run into whatever follows. The corner
  // counts keep what the group held, 8 after Init.
  if (schema < 1) {
    SetDiaBolt(m_dDiaBolt);
    return;
  }
  ar >> m_dSizeHead >> m_dSizeNut >> m_dSizeShank >> m_dHeightHead;
  // Read into locals, so that the fields receive only checked counts.
  int head = 0, shank = 0;
  ar >> head >> shank;
  m_nSideHead = CheckedSides(ar, head, "head");
  m_nSideShank = CheckedSides(ar, shank, "shank");
}

void CQzEttBolts::GetRange(CCubeRange& range) {
  const INT_PTR n = m_arrPosBolt.GetSize();
  // An empty group leaves the range untouched; a single bolt is applied as both first and last.
  if (n == 0) return;
  range.Apply(m_arrPosBolt.GetAt(0));
  range.Apply(m_arrPosBolt.GetAt(n - 1));
}

void CQzEttBolts::Move(const CVector& move) {
  // The axis is a direction, so a shift leaves it alone.
  for (INT_PTR i = 0; i < m_arrPosBolt.GetSize(); ++i) m_arrPosBolt.SetAt(i, MoveAPoint(m_arrPosBolt.GetAt(i), move));
}

void CQzEttBolts::GetIterator(CQzIterator&, int) {}

void CQzEttBolts::Translate(double) {}

void CQzEttBolts::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  const CVector a = axis.Unit();
  // Turning the axis about centre would add an offset to a direction. GetPosBolt multiplies it by
  // lengths, so rounding from repeated turns must not change its length.
  m_vecNormal = m_vecNormal.Rotate(CVector(), a, cosSin).Unit();
  for (INT_PTR i = 0; i < m_arrPosBolt.GetSize(); ++i)
    m_arrPosBolt.SetAt(i, m_arrPosBolt.GetAt(i).Rotate(centre, a, cosSin));
}

BOOL CQzEttBolts::IsInRect(CRect rect) {
  const INT_PTR n = m_arrPosBolt.GetSize();
  if (n == 0 || m_pManage == nullptr) return FALSE;
  const CVector c = m_pManage->GetcbCenterVector(-1);
  const CPoint first = m_pManage->ExtToClient(m_arrPosBolt.GetAt(0) - c, -1);
  const CPoint last = m_pManage->ExtToClient(m_arrPosBolt.GetAt(n - 1) - c, -1);
  return rect.PtInRect(first) && rect.PtInRect(last) ? TRUE : FALSE;
}

CQzEntityObj* CQzEttBolts::Copy(int add) {
  auto* copy = new CQzEttBolts(m_pManage);
  // Added before the fields are filled: the assignment copies only the group's own fields, so
  // whatever the model set in the entity part stays. With add 0 the copy is filed nowhere and the
  // caller owns it.
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 0);
  *copy = *this;
  return copy;
}

int CQzEttBolts::IsClashRefLine(CQzEntityObj* other, int index) const {
  if (other == nullptr || other == this) return 0;
  QzPolygonArray polygons;
  other->GetPolygonArray(polygons, 0);
  const int n = static_cast<int>(m_arrPosBolt.GetSize());
  for (const CVectorArray& polygon : polygons) {
    const CVector normal = polygon.GetNormal(0);
    for (int i = 0; i < n; ++i) {
      // An index that is neither -1 nor a position skips every bolt and gives 0. Only the centre
      // line is tested; the shank's thickness does not count.
      if (index != -1 && i != index) continue;
      CVector top, bottom;
      GetPosBolt(top, bottom, i);
      if (polygon.IsCrossSeg(top, bottom, normal, FALSE)) return 1;
    }
  }
  return 0;
}

void CQzEttBolts::CreateDGN(dgn::IDgnFile* file, UINT model, UINT level) {
  CQzEttPlate plate;
  plate.Init();
  // The scratch plate's type, as the plant-text export writes bolt prisms.
  plate.m_nMaterial = 2;
  plate.m_pManage = m_pManage;
  const CVector n = m_vecNormal;
  for (INT_PTR i = 0; i < m_arrPosBolt.GetSize(); ++i) {
    const CVector p = m_arrPosBolt.GetAt(i);
    // Head and shank start from the same point and run opposite ways. The one plate is refilled
    // for each prism, so each must be written out before the next is built.
    CImpExpZRT::GetQzPlateInBolts(&plate, p, n, m_nSideHead, m_dSizeHead, m_dHeightHead);
    plate.CreateDGN(file, model, level);
    CImpExpZRT::GetQzPlateInBolts(&plate, p, -n, m_nSideShank, m_dSizeShank, m_dLengthBolt);
    plate.CreateDGN(file, model, level);
    if (m_bAnchor == 0) {
      CImpExpZRT::GetQzPlateInBolts(&plate, p - n * m_dLengthNut, n, m_nSideShank, m_dSizeNut, kNutThickness);
      plate.CreateDGN(file, model, level);
    }
  }
  // The model was only lent to the scratch plate, which is destroyed without a link to it.
  plate.m_pManage = nullptr;
}
