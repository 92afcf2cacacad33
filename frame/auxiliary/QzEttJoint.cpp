/*
 * Holds a node's place, support code and restraint flags, and handles its drawing, picking,
 * copying and archiving. Every write of the position ends in ChangePoint, which keeps the owning
 * model informed. The draw and text points are derived from the position: ExcuteCallList computes
 * them for the current view centre, and Render uses them as they stand, so it must run afterwards.
 * SetSupportType turns a code and release words into flags, and GetStringSupportType rebuilds the
 * words from those flags.
 */
#include "frame/auxiliary/QzEttJoint.h"

#include "frame/entity/CubeRange.h"
#include "frame/entity/ViewSnap.h"
#include "frame/manager/QzEttManage.h"
#include "geometry/TextFields.h"
#include "platform/afx/Archive.h"
#include "platform/afx/StringArray.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

IMPLEMENT_DYNAMIC(CQzEttJoint, CQzEntityObj)

namespace {

// Serialize branches on the stored number when reading, so a change to the record needs a new
// value here and a branch there for the older layout.
const int kSchema = 1;
// Two nodes this close are the same place.
const double kSamePlace = 0.01;
const double kPointSize = 10.0;
const double kHighlightScale = 2.25;
const double kPlainScale = 1.5;

// The restraint words in flag order FX, FY, FZ, MX, MY, MZ.
const char* const kFlagWords[6] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};

// Indexed directly by the TYPE_SUPPORT code, so the order must follow that enum: code 3 gives
// "FixedBut".
const char* const kSupportNames[12] = {
    "NoSupport",     "Fixed",   "Pinned",     "FixedBut",    "InclinedFixed", "InclinedPinned",
    "InclinedFixedBut", "Footing", "ElasticMat", "MultiLinear", "EnForce",       "EnForceBut",
};

}  // namespace

CQzEttJoint::CQzEttJoint() { Init(); }

// The base receives the model before Init runs, so Init's ChangePoint can already call JointMoved
// for a node that has not been added yet.
CQzEttJoint::CQzEttJoint(CQzEttManage* pManage) : CQzEntityObj(pManage) { Init(); }

// Init must come first: it resets the number to -1 and the position to the origin, and would wipe
// values set earlier.
CQzEttJoint::CQzEttJoint(LONG index, const CVector& point) {
  Init();
  m_nIndex = index;
  ChangePoint(point);
}

CQzEttJoint::CQzEttJoint(LONG index, double x, double y, double z) : CQzEttJoint(index, CVector(x, y, z)) {}

CQzEttJoint::~CQzEttJoint() { DeleteAllObjectList(); }

void CQzEttJoint::Init() {
  m_nIndex = -1;
  m_nEttType = ENT_JOINT;
  ChangePoint(CVector());
  m_vecDrawPoint = CVector();
  m_vecTextPoint = CVector();
  for (LONG& flag : m_nBC) flag = 0;
  m_nSupportType = SUPPORT_NONE;
  m_dPointSize = kPointSize;
  SetDrawColor(0.5, 0.5, 0.0);
  m_bModify = TRUE;
}

void CQzEttJoint::ChangePoint(const CVector& point) {
  // Copied by value before the overwrite; a reference would already show the new place when
  // JointMoved is called.
  const CVector from = m_vecPoint;
  m_vecPoint = point;
  if (m_pManage != nullptr) m_pManage->JointMoved(this, from, point);
}

// Passes a whole vector with the other two coordinates kept, so the model hears of one move. The
// draw points stay behind until ExcuteCallList runs again.
void CQzEttJoint::SetPointX(double x) {
  ChangePoint(CVector(x, m_vecPoint.y, m_vecPoint.z));
  m_bModify = TRUE;
}

void CQzEttJoint::SetPointY(double y) {
  ChangePoint(CVector(m_vecPoint.x, y, m_vecPoint.z));
  m_bModify = TRUE;
}

void CQzEttJoint::SetPointZ(double z) {
  ChangePoint(CVector(m_vecPoint.x, m_vecPoint.y, z));
  m_bModify = TRUE;
}

// Code 3 with the release "FX MZ" sets all six flags and then clears two, leaving 0, 1, 1, 1, 1,
// 0.
void CQzEttJoint::SetSupportType(short code, CString release) {
  m_nSupportType = code;
  switch (code) {
    case SUPPORT_NONE:
      for (LONG& flag : m_nBC) flag = 0;
      break;
    case SUPPORT_FIXED:
    case SUPPORT_ENFORCE:
      for (LONG& flag : m_nBC) flag = 1;
      break;
    case SUPPORT_PINNED:
      // Gives 1, 1, 1, 0, 0, 0, the exact pattern that IsFix tests for.
      for (int i = 0; i < 6; ++i) m_nBC[i] = i < 3 ? 1 : 0;
      break;
    case SUPPORT_FIXED_BUT:
    case SUPPORT_ENFORCE_BUT: {
      // Starting from all restrained means release words only clear flags: a repeated word changes
      // nothing more, and an unknown word matches nothing and leaves its direction restrained.
      for (LONG& flag : m_nBC) flag = 1;
      CStringArray fields;
      SplitString(fields, release, ' ', "*", TRUE);
      for (int f = 0; f < fields.GetSize(); ++f) {
        for (int i = 0; i < 6; ++i) {
          if (fields[f] == kFlagWords[i]) m_nBC[i] = 0;
        }
      }
      break;
    }
    default:
      break;  // the inclined, footing, mat and multi-linear supports keep their flags
  }
}

// Works from the flags, not from the release text once passed in, so the words come out in flag
// order: "MZ FX" released under code 3 reads back as "FIXED BUT FX MZ".
CString CQzEttJoint::GetStringSupportType() const {
  CString text;
  switch (m_nSupportType) {
    case SUPPORT_FIXED:
      return "FIXED";
    case SUPPORT_PINNED:
      return "PINNED";
    case SUPPORT_ENFORCE:
      return "ENFORCED";
    case SUPPORT_FIXED_BUT:
      text = "FIXED BUT";
      break;
    case SUPPORT_ENFORCE_BUT:
      text = "ENFORCED BUT";
      break;
    default:
      return text;
  }
  for (int i = 0; i < 6; ++i) {
    if (m_nBC[i] == 0) {
      text += " ";
      text += kFlagWords[i];
    }
  }
  return text;
}

CString CQzEttJoint::GetSupportTypeString(LONG code) {
  if (code < 0 || code >= 12) return CString();
  return CString(kSupportNames[code]);
}

BOOL CQzEttJoint::IsRestraintJoint() const {
  for (LONG flag : m_nBC) {
    if (flag != 0) return TRUE;
  }
  return FALSE;
}

// Compares with exactly 1, whereas IsRestraintJoint accepts any nonzero flag; a flag of 2 would
// count there and fail here.
BOOL CQzEttJoint::IsFix() const {
  return (m_nBC[0] == 1 && m_nBC[1] == 1 && m_nBC[2] == 1 && m_nBC[3] == 0 && m_nBC[4] == 0 && m_nBC[5] == 0)
             ? TRUE
             : FALSE;
}

CVector CQzEttJoint::GetAngleByString(const CString& word) const {
  if (word == "FX" || word == "X" || word == "GX") return CVector(1.0, 0.0, 0.0);
  if (word == "FY" || word == "Y" || word == "GY") return CVector(0.0, 0.0, 1.0);
  if (word == "FZ" || word == "Z" || word == "GZ") return CVector(0.0, 1.0, 0.0);
  return CVector();
}

int CQzEttJoint::operator==(const CQzEttJoint& other) const {
  if (!EQUAL_Vec(m_vecPoint, other.m_vecPoint, kSamePlace)) return 0;
  if (m_nSupportType != other.m_nSupportType) return 0;
  for (int i = 0; i < 6; ++i) {
    if (m_nBC[i] != other.m_nBC[i]) return 0;
  }
  return 1;
}

CQzEttJoint& CQzEttJoint::operator=(const CQzEttJoint& src) {
  if (this == &src) return *this;
  CQzEntityObj::operator=(src);
  // Goes through the setter so that a target already in a model is reported at its new place.
  ChangePoint(src.m_vecPoint);
  for (int i = 0; i < 6; ++i) m_nBC[i] = src.m_nBC[i];
  m_nSupportType = src.m_nSupportType;
  return *this;
}

void CQzEttJoint::Render() {
  // Must precede glBegin, since OpenGL rejects a point size change inside a primitive. The default
  // size 10 gives 15 pixels, or 22.5 when highlighted.
  glPointSize(static_cast<GLfloat>(m_dPointSize * (m_bHighlight ? kHighlightScale : kPlainScale)));
  glBegin(GL_POINTS);
  glVertex3d(m_vecDrawPoint.x, m_vecDrawPoint.y, m_vecDrawPoint.z);
  qz::gl::EndPrimitiveAndRun();
  if (m_pManage == nullptr || m_pManage->IsOption(qz::OPTION_JOINT_NUMBER) == 0) return;
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  // glRasterPos captures the current colour, and would take a lit colour if lighting were on, so
  // both are settled before the raster position is set.
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  CString number;
  number.Format("%ld", m_nIndex);
  glRasterPos3d(m_vecTextPoint.x, m_vecTextPoint.y, m_vecTextPoint.z);
  FontPuts(m_pManage->m_nFontBase, number.GetString());
  glEnable(GL_DEPTH_TEST);
}

void CQzEttJoint::DrawSphere(CVector centre, double radius, int wire) const { EntitySphere(centre, radius, wire); }

void CQzEttJoint::GetRange(CCubeRange& range) { range.Apply(m_vecPoint); }

// Shifting all three points by the same vector keeps the draw points correct for an unchanged view
// centre without another ExcuteCallList.
void CQzEttJoint::Move(const CVector& move) {
  ChangePoint(MoveAPoint(m_vecPoint, move));
  m_vecDrawPoint = MoveAPoint(m_vecDrawPoint, move);
  m_vecTextPoint = MoveAPoint(m_vecTextPoint, move);
}

// The arguments are ignored. With the centre at (100, 0, 0), a node at (105, 2, 3) gets draw
// points at (5, 2, 3); without a model the centre counts as zero.
BOOL CQzEttJoint::ExcuteCallList(CALL_LIST_TYPE, UINT, LONG) {
  const CVector centre = m_pManage != nullptr ? m_pManage->GetcbCenterVector(-1) : CVector();
  m_vecDrawPoint = m_vecPoint - centre;
  m_vecTextPoint = m_vecPoint - centre;
  return TRUE;
}

// Scales about the origin, despite the name: value 2 takes a position of (1, 3, 0) to (2, 6, 0).
void CQzEttJoint::Translate(double value) {
  ChangePoint(m_vecPoint * value);
  m_vecDrawPoint = m_vecDrawPoint * value;
}

void CQzEttJoint::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  ChangePoint(m_vecPoint.Rotate(centre, axis, cosSin));
  m_vecDrawPoint = m_vecDrawPoint.Rotate(centre, axis, cosSin);
  m_vecTextPoint = m_vecTextPoint.Rotate(centre, axis, cosSin);
}

// Recomputes the offset from the stored position, so the answer does not depend on an earlier
// ExcuteCallList.
BOOL CQzEttJoint::IsInRect(CRect rect) {
  if (m_pManage == nullptr) return FALSE;
  return rect.PtInRect(m_pManage->ExtToClient(m_vecPoint - m_pManage->GetcbCenterVector(-1), -1));
}

BOOL CQzEttJoint::IsVisible() {
  if (!m_bVisible) return FALSE;
  return (m_pManage == nullptr || m_pManage->IsOption(qz::OPTION_JOINT_VISIBLE) != 0) ? TRUE : FALSE;
}

BOOL CQzEttJoint::GetOsnapNodePoint(CVector pick, CVector& out, int& first) {
  // Without a model there is no view to measure in, so out and first are left untouched.
  if (m_pManage == nullptr) return FALSE;
  const CVector candidate = m_vecPoint - m_pManage->GetcbCenterVector(-1);
  return qz::TakeNearerInView(*m_pManage, pick, candidate, out, first) ? TRUE : FALSE;
}

void CQzEttJoint::GetSnapMoveAllPointArray(CVectorArray& points) { points.Add(m_vecPoint); }

// The node is added while still at the origin, and the assignment then reports its real place
// through ChangePoint. Without adding, the caller holds a node that only points at the model.
CQzEntityObj* CQzEttJoint::Copy(int add) {
  auto* copy = new CQzEttJoint(m_pManage);
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
  *copy = *this;
  return copy;
}

void CQzEttJoint::Serialize(CArchive& ar) {
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema << m_vecPoint << static_cast<int>(m_nSupportType);
    for (LONG flag : m_nBC) ar << flag;
    ar << m_dPointSize;
    return;
  }
  int schema = 0;
  ar >> schema;
  // Read into a local because extracting straight into m_vecPoint would bypass the notice to the
  // model.
  CVector point;
  ar >> point;
  ChangePoint(point);
  int code = 0;
  ar >> code;
  m_nSupportType = code;
  for (LONG& flag : m_nBC) ar >> flag;
  // These fields must be consumed although unused; otherwise the point size would be read from the
  // wrong place in the archive.
  if (schema == 0) {
    // Values the older record carried and nothing reads.
    int dropped = 0;
    CString droppedText;
    ar >> dropped >> dropped >> dropped >> droppedText >> droppedText;
  }
  ar >> m_dPointSize;
}

// Both the kind and the runtime class must match before the static_cast, and the null test comes
// first so that neither is asked of a null pointer.
CQzEttJoint* qz::AsJoint(CQzEntityObj* e) {
  return e != nullptr && e->is(ENT_JOINT) && e->IsKindOf(RUNTIME_CLASS(CQzEttJoint)) ? static_cast<CQzEttJoint*>(e)
                                                                                     : nullptr;
}
