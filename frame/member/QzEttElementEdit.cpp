// The member's transforms and cutback changes, and its smaller editing
// operations: colour, material, grips and what dragging them does, copying,
// bolt groups and the single-part comparison.
#include <cmath>

#include "frame/component/QzEttBolts.h"
#include "frame/entity/FireProofing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/entity/SnapPointsChange.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/MapEntries.h"
#include "platform/gl/OpenGL.h"

namespace {

// Edits a member in place and answers questions the model asks about it. Move and Rotate carry the
// stored outlines, end points and merged members along together, then look up the joints at the
// new ends. Grip edits change a cutback or one end and finish in Rebuild, which remakes the
// outlines before the drawing. The cutback setters hand the old value to the model's history
// first, when recording is asked for and there is a model. The bolt queries run piercing tests
// over groups, and SetMTOInfo fills the covering's text and value fields for the take-off.
const char* const kMaterialText[] = {"Steel", "Concrete", "Aluminum", "Timber"};
// Must equal the number of texts above: it bounds both the lookup by index and the search by text.
constexpr int kMaterialCount = 4;

void ScalePoints(CVectorArray& points, double factor) {
  for (INT_PTR i = 0; i < points.GetSize(); ++i) points.SetAt(i, points.GetAt(i) * factor);
}

}  // namespace

// ---------------------------------------------------------------------------
// Transforms

void CQzEttElement::Translate(double factor) {
  // The factor multiplies coordinates about the origin and nothing is shifted: with 2, an outline
  // point (1, 0, 3) becomes (2, 0, 6) and a cutback of 5 becomes 10.
  for (CVectorArray* outline : {&m_vArrSectionStt, &m_vArrSectionEnd, &m_vArrSectionInStt, &m_vArrSectionInEnd})
    ScalePoints(*outline, factor);
  // Recording is on, so with a model each end's change of length forms its own history group.
  SetLengthCutback(TRUE, factor * GetLengthCutback(TRUE), 1);
  SetLengthCutback(FALSE, factor * GetLengthCutback(FALSE), 1);
  SetOffset(TRUE, m_vOffsetStt * factor);
  SetOffset(FALSE, m_vOffsetEnd * factor);
  for (const MergedEntry& entry : m_arrMergedElement) entry.element->Translate(factor);
}

void CQzEttElement::Move(const CVector& v) {
  for (CVectorArray* outline : {&m_vArrSectionStt, &m_vArrSectionEnd, &m_vArrSectionInStt, &m_vArrSectionInEnd,
                                &m_vArrSectionFPStt, &m_vArrSectionFPEnd})
    outline->Move(v);
  for (const MergedEntry& entry : m_arrMergedElement) entry.element->Move(v);
  // Both new ends are worked out before any setter runs, so nothing the setters do to the stored
  // ends can alter them. Positions go in after the joints, which leaves the computed points as the
  // last ones written. Without a model both joints become null.
  const CVector stt = m_vStt + v;
  const CVector end = m_vEnd + v;
  SetJointStt(m_pManage != nullptr ? m_pManage->GetJoint(stt) : nullptr);
  SetJointEnd(m_pManage != nullptr ? m_pManage->GetJoint(end) : nullptr);
  SetPosStt(stt);
  SetPosEnd(end);
}

void CQzEttElement::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  // Lives until the function returns, so its destructor runs only after the ends, cutbacks,
  // offsets and joints are all updated.
  const qz::SnapPointsChange snapPointsChange(this);
  for (CVectorArray* outline : {&m_vArrSectionStt, &m_vArrSectionEnd, &m_vArrSectionInStt, &m_vArrSectionInEnd,
                                &m_vArrSectionFPStt, &m_vArrSectionFPEnd})
    outline->Rotate(centre, axis, cosSin);
  for (const MergedEntry& entry : m_arrMergedElement) entry.element->Rotate(centre, axis, cosSin);
  m_vStt = m_vStt.Rotate(centre, axis, cosSin);
  m_vEnd = m_vEnd.Rotate(centre, axis, cosSin);
  // Cut-plane normals are directions: about the axis through the origin.
  for (CQzCutback* cutback : {&m_CutbackStt, &m_CutbackEnd}) {
    const CVector ov = cutback->GetCutOv();
    // A zero normal has no direction to turn and is left alone.
    if (!ov.IsZero()) cutback->SetCutOv(ov.Rotate(CVector(), axis, cosSin));
  }
  // End offsets turn in plan whatever the axis.
  for (BOOL start : {TRUE, FALSE}) {
    const CVector o = GetOffset(start);
    if (o.IsZero()) continue;
    // cosSin.x is the cosine and cosSin.y the sine. For a quarter turn (0, 1), an offset (1, 0, 5)
    // becomes (0, 1, 5); z is kept.
    SetOffset(start, CVector(o.x * cosSin.x - o.y * cosSin.y, o.x * cosSin.y + o.y * cosSin.x, o.z));
  }
  const CVector stt = m_vStt;
  const CVector end = m_vEnd;
  SetJointStt(m_pManage != nullptr ? m_pManage->GetJoint(stt) : nullptr);
  SetJointEnd(m_pManage != nullptr ? m_pManage->GetJoint(end) : nullptr);
}

// ---------------------------------------------------------------------------
// Cutbacks

void CQzEttElement::SetLengthCutback(BOOL start, double length, int record) {
  // One pointer stands for both conditions, recording wanted and model present, so the group
  // opened below is closed under the same test.
  CQzEttManage* model = record != 0 ? m_pManage : nullptr;
  if (model != nullptr) {
    model->SetHistoryStart();
    // Has to come before SetLength, because it stores the length that is about to be replaced.
    model->AddHistory_ChangeCutbackLength(m_nHandle, start, GetLengthCutback(start));
  }
  GetCutback(start)->SetLength(length);
  if (model != nullptr) {
    // What the cutback action replays with; the length record before it
    // restores the length.
    const CVector along = GetDirection(FALSE) * length;
    if (start) {
      model->AddHistory_ActionCutback(m_nHandle, CVector(), GetPosStt(FALSE, FALSE) + along, start);
    } else {
      model->AddHistory_ActionCutback(m_nHandle, GetPosEnd(FALSE, FALSE), along, start);
    }
    model->SetHistoryEnd();
  }
  m_bModify = TRUE;
}

void CQzEttElement::AddLengthCutback(BOOL start, double length, int record) {
  // A single record of the old length, without a history group of its own, unlike
  // SetLengthCutback.
  if (record != 0 && m_pManage != nullptr)
    m_pManage->AddHistory_ChangeCutbackLength(m_nHandle, start, GetLengthCutback(start));
  GetCutback(start)->AddLength(length);
}

void CQzEttElement::SetOvCutback(BOOL start, const CVector& v, int record) {
  if (record != 0 && m_pManage != nullptr) m_pManage->AddHistory_ChangeCutback(m_nHandle, start, GetOvCutback(start));
  GetCutback(start)->SetCutOv(v);
  m_bModify = TRUE;
}

// ---------------------------------------------------------------------------
// Colour and material

void CQzEttElement::SetColor() {
  // Mode 2 takes the model's default colour; other modes, or a member without a model, use the
  // base class's choice.
  if (m_nColorMode == 2 && m_pManage != nullptr) {
    const CVector& c = m_pManage->m_vColorDefault;
    glColor3f(static_cast<GLfloat>(c.x), static_cast<GLfloat>(c.y), static_cast<GLfloat>(c.z));
  } else {
    CQzEntityObj::SetColor();
  }
  m_bModify = TRUE;
}

CString CQzEttElement::GetMaterialString() const {
  // Keeps the index inside the table: -1 or 4 gives the fallback text, 3 gives "Timber".
  if (m_nMaterial < 0 || m_nMaterial >= kMaterialCount) return "Unknown Material";
  return kMaterialText[m_nMaterial];
}

void CQzEttElement::SetMaterialString(const CString& text) {
  // Text that matches no entry leaves the material as it was, so a caller gets no sign of an
  // unknown name.
  for (int i = 0; i < kMaterialCount; ++i)
    if (text == kMaterialText[i]) m_nMaterial = i;
  m_bModify = TRUE;
}

BOOL CQzEttElement::IsZeroVolume() const {
  // Only the two ends are compared; the section plays no part, so a member with no section can
  // still return FALSE.
  return GetPosStt(FALSE, FALSE) == GetPosEnd(FALSE, FALSE) ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// Grips

void CQzEttElement::GetSnapMovePointArrayStt(CVectorArray& points) { points.Add(GetPosStt(FALSE, FALSE)); }

void CQzEttElement::GetSnapMovePointArrayEnd(CVectorArray& points) { points.Add(GetPosEnd(FALSE, FALSE)); }

void CQzEttElement::GetSnapMoveAllPointArray(CVectorArray& points) {
  // The grip for moving the whole member sits midway: ends at x = 2 and x = 10 put it at x = 6.
  points.Add((GetPosStt(FALSE, FALSE) + GetPosEnd(FALSE, FALSE)) * 0.5);
}

void CQzEttElement::MoveCutback(CVector from, CVector to, int start) {
  // The distance has no sign, so the comparison with the opposite end supplies it. With ends at 0
  // and 10, dragging the start grip from 0 to 1 brings it nearer to 10 (10 to 9) and adds 1 to the
  // cutback; dragging it to -2 takes it further away (10 to 12) and adds -2.
  double d = (to - from).GetLength();
  const CVector reference = start != 0 ? GetPosEnd(FALSE, FALSE) : GetPosStt(FALSE, FALSE);
  // A grip pulled away from the other end lies outside the member: shorter.
  if ((reference - from).GetLength() < (reference - to).GetLength()) d = -d;
  GetCutback(start != 0 ? TRUE : FALSE)->AddLength(d);
  Rebuild();
}

void CQzEttElement::MoveOnePoint(CVector, CVector& to, int start) {
  // Looked up at the target point, so the dragged end is tied to whatever GetJoint returns there;
  // without a model the end gets no joint.
  CQzEttJoint* joint = m_pManage != nullptr ? m_pManage->GetJoint(to) : nullptr;
  if (start != 0) {
    SetJointStt(joint);
    SetPosStt(to);
  } else {
    SetJointEnd(joint);
    SetPosEnd(to);
  }
  Rebuild();
}

void CQzEttElement::Rebuild() {
  // The order matters: CreateSectionFP3D starts from copies of the outlines made here, so running
  // it first would cover the old shape. The drawing list comes last, when both sets are current.
  CreateSection3D();
  CreateSectionFP3D();
  RecreateCallList(-1);
}

// ---------------------------------------------------------------------------
// Copy, bolts and single parts

CQzEntityObj* CQzEttElement::Copy(int add) {
  CQzEttElement* member = new CQzEttElement(m_pManage);
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(member, 1, 1);
  *member = *this;
  return member;
}

void CQzEttElement::GetBoltsDiged(CTypedPtrArray<CPtrArray, CQzEttBolts*>& bolts) const {
  if (m_pManage == nullptr) return;
  // The piercing test reads this member's polygons, which it does not change.
  CQzEttElement* self = const_cast<CQzEttElement*>(this);
  for (auto [key, value] : qz::Entries(m_pManage->m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    // The kind and the runtime class are both checked before the downcast below, since the map
    // holds entities of other classes too.
    if (e == nullptr || !e->is(ENT_BOLTS) || !e->IsKindOf(RUNTIME_CLASS(CQzEttBolts))) continue;
    auto* group = static_cast<CQzEttBolts*>(e);
    // Minus one stands in place of a bolt index, so a group is added once however many of its
    // bolts pierce. The caller's list is appended to, not cleared.
    if (group->IsClashRefLine(self, -1) != 0) bolts.Add(group);
  }
}

namespace {

// The bolts of the groups that pierce member, one by one.
int CountBoltsDiged(CQzEttElement* member, const CTypedPtrArray<CPtrArray, CQzEttBolts*>& groups) {
  int count = 0;
  for (INT_PTR g = 0; g < groups.GetSize(); ++g) {
    const CQzEttBolts* group = groups.GetAt(g);
    if (group == nullptr) continue;
    for (int i = 0; i < static_cast<int>(group->m_arrPosBolt.GetSize()); ++i) {
      // Here the bolt's own index is passed, so a group of four with three bolts through the
      // member adds 3.
      if (group->IsClashRefLine(member, i) != 0) ++count;
    }
  }
  return count;
}

}  // namespace

BOOL CQzEttElement::IsSameTypeSinglePartBolts(const CTypedPtrArray<CPtrArray, CQzEttBolts*>& first,
                                              const CTypedPtrArray<CPtrArray, CQzEttBolts*>& second) const {
  CQzEttElement* self = const_cast<CQzEttElement*>(this);
  // Only totals are compared, not positions or grouping: two groups with 2 piercing bolts each
  // match one group with 4.
  return CountBoltsDiged(self, first) == CountBoltsDiged(self, second) ? TRUE : FALSE;
}

BOOL CQzEttElement::IsSameTypeSinglePart(const CQzEttElement* other) const {
  if (other == nullptr || m_pSection == nullptr || other->m_pSection == nullptr) return FALSE;
  // Compares pointers, so both members must refer to the same section object; equal dimensions in
  // two objects do not count.
  if (m_pSection != other->m_pSection) return FALSE;
  // A difference equal to the tolerance still passes: with 0.5, lengths 10 and 10.5 match.
  return std::fabs(GetLength(TRUE, TRUE) - other->GetLength(TRUE, TRUE)) <= m_dTolerancePlant ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// Take-off

void CQzEttElement::SetMTOInfo() {
  // Ordered by covering type, with type 1 at index 0.
  static const char* const kEncasement[] = {"CONTOUR FULLY ENCASED", "CONTOUR TOP FLANGE ENCASED",
                                            "BLOCK FULLY ENCASED", "BLOCK TOP FLANGE ENCASED"};
  CFireProofing* fp = m_pFireProofing;
  // With no covering, or type 0, the fields keep what they held before.
  if (fp == nullptr || fp->m_nType == 0) return;
  const double length = GetLength(TRUE, TRUE);
  const double lengthFP = GetLengthFP();
  double a = 0.0;
  double b = 0.0;
  // The mode is shifted by four bits, so mode 2 meets case 0x20 and mode 3 case 0x30.
  switch (fp->m_nSetbackMode << 4) {
    case 0x20:
      a = fp->m_dSetbackLength1;
      b = fp->m_dSetbackLength2;
      break;
    case 0x30:
      // The ratio is a percentage: 10 on a length of 6 gives 0.6 at each end.
      a = b = length * fp->m_dSetbackRatio * 0.01;
      break;
    default: break;
  }
  CString mark;
  mark.Format("FP-%d", static_cast<int>(m_nIndex));
  fp->m_sText1 = "FIRE PROOFING";
  // The range test guards the table: type 2 reads entry 1, while a type above 4 falls back to the
  // mark.
  fp->m_sText2 = fp->m_nType >= 1 && fp->m_nType <= 4 ? CString(kEncasement[fp->m_nType - 1]) : mark;
  fp->m_sText3.Format("[%.3f]-[%.3f]-[%.3f]", a, lengthFP, b);
  fp->m_sText4 = mark;
  fp->m_dValue4 = GetVolume(1);
  fp->m_dValue5 = GetSurfaceArea(1);
  // The numbers behind the bracketed text, stored unrounded where the text keeps three decimals.
  fp->m_dValue1 = a;
  fp->m_dValue2 = lengthFP;
  fp->m_dValue3 = b;
  fp->m_dValue6 = fp->m_dThickness;
}
