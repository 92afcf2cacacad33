/*
 * Builds a straight handrail as child members and stores the data it was built from. SetInitVars
 * fixes the run, and ComposeHandrail then goes through axes, post positions, sections, posts,
 * rails and take-off in that order, calling virtual steps that a style overrides. A style hands
 * its sections and parameters to the Build methods in a StraightParts; these turn positions along
 * the run into points, shift them by the style's offsets and create members with SetBeam. The
 * local axes and m_arrPostPos are shared by all the building steps, so both must be ready before
 * the first post is made.
 */
#include "components/handrail/QzEttHandrailComp.h"

#include <cmath>

#include "components/style/HandrailPlacement.h"
#include "components/style/HandrailPostLayout.h"
#include "components/style/HandrailRailShape.h"
#include "components/style/VrkRecords.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/Rounding.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/WinApp.h"

IMPLEMENT_DYNAMIC(CQzEttHandrailComp, CQzEttComponent)

namespace {

constexpr double kDensity = 7.805;
// The post-position loop may raise the bay count this often (n up to 1000).
constexpr int kMaxSpacingSteps = 999;

// Matches the text anywhere in the mark and is case-sensitive, so a mark may carry more before or
// after the part name.
bool Contains(const CString& mark, const char* text) { return mark.Find(text) >= 0; }

}  // namespace

// Within a constructor this runs only this class's Init; an override in a derived style is not
// reached from here.
CQzEttHandrailComp::CQzEttHandrailComp() { CQzEttHandrailComp::Init(); }

CQzEttHandrailComp::CQzEttHandrailComp(CQzEttManage* pManage) : CQzEttComponent(pManage) {
  CQzEttHandrailComp::Init();
}

CQzEttHandrailComp::~CQzEttHandrailComp() = default;

void CQzEttHandrailComp::Init() {
  CQzEttComponent::Init();
  m_pManage = nullptr;
  m_nEttType = static_cast<TYPE_ENTITY_OBJ>(0);
  SetVrkType(0);
  m_nEndType = 0;
  m_bSectionResolved = 0;
  m_bOnePiece = 0;
  m_arrPostPos.RemoveAll();
  m_arrSectionName.RemoveAll();
  m_arrPartName.RemoveAll();
}

CQzEttHandrailComp& CQzEttHandrailComp::operator=(const CQzEttHandrailComp& src) {
  if (this == &src) return *this;
  CQzEttComponent::operator=(src);
  m_nEndType = src.m_nEndType;
  // The copied flag may be set while the target's section references are still null.
  // ResolveSections tests the references too, so it looks them up again in that case.
  m_bSectionResolved = src.m_bSectionResolved;
  m_bOnePiece = src.m_bOnePiece;
  m_arrSectionName.Copy(src.m_arrSectionName);
  m_arrPartName.Copy(src.m_arrPartName);
  m_arrPostPos = src.m_arrPostPos;
  return *this;
}

// With onePiece at 0, composing does not lay out posts, so the caller has to fill m_arrPostPos
// itself beforehand.
void CQzEttHandrailComp::SetInitVars(CVector start, CVector end, int onePiece) {
  m_bOnePiece = onePiece;
  m_vSttPoint = start;
  m_vEndPoint = end;
  m_vLocalOrigin = start;
}

// Replaces the axes the base call sets. Z stays vertical even on a sloping run, so X and Z are at
// right angles only when the run is level, while Y is horizontal in both cases. A run along +x
// gives Y along +y.
void CQzEttHandrailComp::SetLocalVectors() {
  CQzEttComponent::SetLocalVectors();
  m_vDirection = (m_vEndPoint - m_vSttPoint).Unit();
  m_vLocalX = m_vDirection;
  m_vLocalZ = CVector(0.0, 0.0, 1.0);
  m_vLocalY = m_vLocalZ.Cross(m_vLocalX).Unit();
}

void CQzEttHandrailComp::CopySectionArray(CStringArray& sections) {
  m_arrSectionName.Copy(sections);
  // Without clearing the flag, ResolveSections would go on using the sections found for the
  // previous names.
  m_bSectionResolved = 0;
}

// The run direction and the axes are not touched, because a translation does not change them.
void CQzEttHandrailComp::Move(const CVector& move) {
  CQzEttComponent::Move(move);
  m_vLocalOrigin = MoveAPoint(m_vLocalOrigin, move);
  m_vSttPoint = MoveAPoint(m_vSttPoint, move);
  m_vEndPoint = MoveAPoint(m_vEndPoint, move);
}

void CQzEttHandrailComp::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  m_vLocalOrigin = m_vLocalOrigin.Rotate(centre, axis, cosSin);
  m_vSttPoint = m_vSttPoint.Rotate(centre, axis, cosSin);
  m_vEndPoint = m_vEndPoint.Rotate(centre, axis, cosSin);
  // The direction is a vector, not a point: turning it about centre would mix the offset of centre
  // into it, so it turns about zero.
  m_vDirection = m_vDirection.Rotate(CVector(), axis, cosSin);
  CQzEttComponent::Rotate(centre, axis, cosSin);
}

void CQzEttHandrailComp::GetSnapMoveAllPointArray(CVectorArray& points) {
  points.Add(m_vSttPoint);
  points.Add(m_vEndPoint);
}

// Derives the take-off from the children, so it is right only after the parts are built. The two
// sums restart at zero, which lets it be called repeatedly. Level and post length come from the
// first matching member, while rail length adds up all top-rail members: two of 3 m and a total
// weight of 120 give 20 per metre.
void CQzEttHandrailComp::SetMTOInfo() {
  m_TextInfo.object_name = "HANDRAIL";
  m_TextInfo.top_rail_length = 0.0;
  m_TextInfo.total_weight = 0.0;
  bool railSeen = false;
  bool postSeen = false;
  // A handle that no longer resolves is skipped.
  ForEachChild([&](CQzEntityObj* child) {
    const CString mark = child->GetEntityMark();
    if (CQzEttElement* m = qz::AsMember(child)) {
      if (Contains(mark, "HR/TOPRAIL")) {
        if (!railSeen) m_TextInfo.top_rail_level = m->GetPosStt(1, 1).z;
        railSeen = true;
        m_TextInfo.top_rail_length += m->GetLength(0, 0);
      }
      if (!postSeen && Contains(mark, "HR/POST")) {
        m_TextInfo.post_length = m->GetLength(1, 1);
        postSeen = true;
      }
    }
    // Stands outside the member test, so children that are not members count towards the weight
    // too.
    m_TextInfo.total_weight += child->GetWeight(0, kDensity);
  });
  // Without any top-rail length the division is skipped, as it would be by zero.
  if (m_TextInfo.top_rail_length > 0.0)
    m_TextInfo.weight_per_length = m_TextInfo.total_weight / m_TextInfo.top_rail_length;
}

void CQzEttHandrailComp::Serialize(CArchive& ar) {
  CQzEttComponent::Serialize(ar);
  if (ar.IsStoring()) {
    // The leading 0 fills the schema slot. Loading reads it to step past it, and no field here
    // depends on it.
    ar << 0 << m_nEndType << m_bSectionResolved << m_bOnePiece;
  } else {
    int schema = 0;
    ar >> schema >> m_nEndType >> m_bSectionResolved >> m_bOnePiece;
  }
  m_arrSectionName.Serialize(ar);
  m_arrPartName.Serialize(ar);
  m_arrPostPos.Serialize(ar);
}

void CQzEttHandrailComp::SerializeStyleRecord(CArchive& ar) {
  m_TextInfo.Serialize(ar);
  Serialize_VrkData(ar);
  int tail = 0;
  if (ar.IsStoring()) {
    ar << tail;
  } else {
    ar >> tail;
  }
}

void CQzEttHandrailComp::SerializeVrkHead(CArchive& ar, LONG type, const char* wrongText) {
  // The type is compared only on loading; storing writes whatever GetVrkType returns and leaves.
  if (ar.IsStoring()) {
    ar << 0 << static_cast<int>(GetVrkType());
    return;
  }
  int schema = 0;
  int stored = 0;
  ar >> schema >> stored;
  SetVrkType(stored);
  if (stored != type) {
    AfxMessageBox(wrongText);
    AfxThrowArchiveException(CArchiveException::badSchema);
  }
}

void CQzEttHandrailComp::SetFivePartNames() {
  // Emptied first, so that a second call does not list the parts twice.
  m_arrPartName.RemoveAll();
  for (const char* part : {"Post", "Top Rail", "Mid Bar", "Toe Plate", "Post Socket"}) m_arrPartName.Add(part);
}

void CQzEttHandrailComp::SetFixedMTOInfo(const char* code) {
  // The qualified name bypasses virtual dispatch: a style that calls this from its own SetMTOInfo
  // would otherwise call itself without end.
  CQzEttHandrailComp::SetMTOInfo();
  m_TextInfo.mto_category = "FIXED";
  m_TextInfo.type_code = code;
  // Index 12 gives the mark "HR-12".
  m_TextInfo.mark.Format("HR-%d", static_cast<int>(m_nIndex));
}

// ---------------------------------------------------------------------------
// Build order

void CQzEttHandrailComp::ComposeHandrail(const char* failText, bool bars) {
  // A handrail is composed in its model: without one nothing is built.
  if (m_pManage == nullptr) return;
  // Comes first because every later step places its parts along these axes.
  SetLocalVectors();
  // For a handrail that is not one piece, the positions already in the array are used as they
  // stand.
  if (m_bOnePiece != 0 && SetPostPosFor1Piece() == 0) {
    AfxMessageBox(failText);
    return;
  }
  // Posts and rails need their section pointers, so a failure here ends composing before any part
  // is built.
  if (CreateComponentSection() == 0) {
    AfxMessageBox("Can't generate sections!");
    return;
  }
  CreateComponentPost();
  CreateComponentTopRail();
  if (bars) {
    CreateComponentMidBar();
    CreateComponentToePlate();
  }
  RecreateCallListChilds(-1);
  SetColor(0.0, 0.75, 1.0);
  // Has to follow the building steps, since it reads the lengths and weights of the finished
  // children.
  SetMTOInfo();
  SetPropChild();
}

// Returns 1 only when every reference is filled. The names pair with refs by position, so their
// number must match: four names for five references fail before any lookup.
int CQzEttHandrailComp::ResolveSections(std::initializer_list<CQzSection**> refs) {
  if (m_bSectionResolved != 0) {
    bool all = true;
    for (CQzSection** ref : refs) all = all && *ref != nullptr;
    if (all) return 1;
  }
  if (m_arrSectionName.GetSize() != static_cast<INT_PTR>(refs.size()) || m_pManage == nullptr) return 0;
  INT_PTR i = 0;
  for (CQzSection** ref : refs) {
    *ref = m_pManage->GetSectionBySectionName(m_arrSectionName[i++], 0);
    // References found before the failing name stay filled, but the null one makes the next call
    // search again.
    if (*ref == nullptr) return 0;
  }
  m_bSectionResolved = 1;
  return 1;
}

int CQzEttHandrailComp::LayOutPostPositions(double maxSpacing) {
  m_arrPostPos.RemoveAll();
  // Rounding the end points to four decimals, a tenth of a millimetre, keeps coordinate noise from
  // pushing a run just over a spacing limit and adding a bay. The factor turns metres into the
  // millimetres the positions use.
  const double length = (RoundVector(m_vEndPoint, 4) - RoundVector(m_vSttPoint, 4)).GetLength() * 1000.0;
  // A run of 5 m with maxSpacing 1500 takes four bays, as three would need 1667: positions 0,
  // 1250, 2500, 3750 and 5000.
  if (!qz::AddEqualStations(m_arrPostPos, length, maxSpacing, kMaxSpacingSteps)) return 0;
  return m_arrPostPos.GetSize() > 1 ? 1 : 0;
}

double CQzEttHandrailComp::PostPos(INT_PTR i) const { return qz::HeapDoubleAt(m_arrPostPos, i); }

// ---------------------------------------------------------------------------
// Placement

qz::HandrailFrame CQzEttHandrailComp::Frame(CQzSection* post, CQzSection* socket) const {
  return {const_cast<CQzEttHandrailComp*>(this), m_vLocalX, m_vLocalY, m_vLocalZ, post, socket, nullptr};
}

double CQzEttHandrailComp::GetPostRotAngleInDegree(CQzSection* post, CVector x, CVector z, double addDeg) {
  return qz::GetPostRotAngleInDegree(post, x, z, addDeg);
}

CVector CQzEttHandrailComp::GetTOSTOG(CVector p, int atSteel, double rise, CVector& top) {
  return qz::GetTOSTOG(p, atSteel, rise, top);
}

void CQzEttHandrailComp::Move2PosAlongLocalY(CVector& a, CVector& b, double d) {
  // Both points move by the same distance, so the member keeps its length and direction.
  MoveLocalXY(a, m_vLocalX, 0.0, d);
  MoveLocalXY(b, m_vLocalX, 0.0, d);
}

void CQzEttHandrailComp::Move1PosAlongLocalZ(CVector& a, double d) { a = a + m_vLocalZ * d; }

void CQzEttHandrailComp::GetProjectionLocalCoord(CVector& x, CVector& y, CVector& z) {
  qz::GetProjectionLocalCoord(Frame(nullptr, nullptr), x, y, z);
}

CVector CQzEttHandrailComp::GetPostPosBySection(CQzSection* post, CVector p, double rotDeg) {
  return qz::GetPostPosBySection(Frame(post, nullptr), post, p, rotDeg);
}

void CQzEttHandrailComp::MoveSocketToPostEdge(CQzSection* post, CQzSection* socket, CVector& a, CVector& b) {
  if (!qz::MoveSocketToPostEdge(Frame(post, socket), a, b))
    AfxMessageBox("Section type of both post and socket components shall be 'L1'", MB_OK);
}

int CQzEttHandrailComp::CreateAdditionalHR005(CQzSection* rail, CVector along, CVector down, CVector at,
                                              double reach, double drop, int bent, double radius) {
  const double theta = along.GetBetweenAngle(down).GetAngle() * 57.29577951308232;
  // Since cos(90 - theta) equals sin(theta), this is the length along the slope whose distance
  // square to down is reach. At 90 degrees a equals reach; at 30 degrees it is twice reach. The
  // two directions must not be parallel.
  const double a = reach / std::cos((90.0 - theta) * 0.017453292519943295);
  const CString rails("HR/TOPRAIL");
  const qz::RailShapeMarks marks{rails, rails, rails, CString("HR/ARC")};
  // A bend needs both bent equal to 1 and a positive radius.
  qz::BuildRailShape(*this, rail, marks, at, along, a, down * drop, radius, bent == 1 && radius > 0.0);
  return 1;
}

// ---------------------------------------------------------------------------
// The parts of the straight styles

void CQzEttHandrailComp::BuildStraightPosts(const StraightParts& p) {
  if (p.post == nullptr) {
    AfxMessageBox("Section property not found for post component!");
    return;
  }
  const _handrail_type2& o = *p.options;
  const bool isAngle = qz::IsAngleSection(p.post);
  const double beta = GetPostRotAngleInDegree(p.post, m_vLocalX, m_vLocalZ, o.post_rotation);
  const INT_PTR count = m_arrPostPos.GetSize();
  for (INT_PTR i = 0; i < count; ++i) {
    // Only the post is left out. Its position stays in the array, so the bars still run to that
    // end.
    if ((i == 0 && p.noStartPost == 1) || (i == count - 1 && p.noEndPost == 1)) continue;
    // Points are relative to the start of the run, which is why m_vSttPoint is not added.
    CVector c = m_vLocalX * (PostPos(i) * 0.001);
    CVector top;
    const CVector foot = GetTOSTOG(c, o.tos_tog_mode, o.tos_tog_offset * 0.001, top);
    CVector d = foot + CVector(0.0, 0.0, p.height * 0.001);
    // An angle post stops half of JW1 below the rail height: with height 1000 and JW1 0.05, its
    // top is 0.975 above the foot.
    if (isAngle && p.topRail != nullptr) d.z -= p.topRail->JW1 / 2.0;
    c = foot;
    Move2PosAlongLocalY(c, d, o.offset_y * 0.001);
    // Moves only the lower end, so offset_z changes the post's length and not its top: -100 makes
    // it 100 mm longer.
    Move1PosAlongLocalZ(c, o.offset_z * 0.001);
    c = GetPostPosBySection(p.post, c, o.post_rotation);
    d = GetPostPosBySection(p.post, d, o.post_rotation);
    SetBeam(p.post, "HR/POST", c, d, beta, 0.0, 0.0);
    // The socket takes the shifted x and y but the height of the foot before offset_z, so lowering
    // the post does not lower its socket.
    CreateComponentASocket(CVector(c.x, c.y, foot.z), beta);
  }
}

void CQzEttHandrailComp::BuildStraightSocket(const StraightParts& p, CVector base, double beta) {
  if (p.socket == nullptr) {
    AfxMessageBox("Section property not found for socket component!");
    return;
  }
  const _handrail_type2& o = *p.options;
  if (o.socket_on == 0) return;
  CVector s1 = base;
  // The value_8 shift below moves both ends: socket_value 150 with value_8 at -50 gives a socket
  // from -0.05 to 0.10 about the base.
  CVector s2 = base + CVector(0.0, 0.0, o.socket_value * 0.001);
  Move1PosAlongLocalZ(s1, o.value_8 * 0.001);
  Move1PosAlongLocalZ(s2, o.value_8 * 0.001);
  if (qz::IsAngleSection(p.post)) {
    MoveSocketToPostEdge(p.post, p.socket, s1, s2);
    // beta is this method's own copy, so the quarter turn does not reach the caller's post.
    beta -= 90.0;
  }
  SetBeam(p.socket, "HR/SOCKET", s1, s2, beta, 0.0, 0.0);
}

CQzEttElement* CQzEttHandrailComp::BuildTopRailSegment(const StraightParts& p, double a, double b) {
  return BuildSegment(p, p.topRail, "HR/TOPRAIL", p.height * 0.001, p.options->top_rail_offset_y, p.topRailBeta, a,
                      b);
}

CQzEttElement* CQzEttHandrailComp::BuildSegment(const StraightParts& p, CQzSection* section, const char* mark,
                                                double height, double offset, double beta, double a, double b) {
  // height arrives in metres, but offset, a and b in millimetres; mixing them up puts the member
  // out by a factor of 1000.
  const _handrail_type2& o = *p.options;
  const CVector up = m_vLocalZ * height;
  CVector pa = up + m_vLocalX * (a * 0.001);
  CVector pb = up + m_vLocalX * (b * 0.001);
  // The two shifts add up: offset 50 and offset_y 20 put the member 70 mm across. The second is
  // the one the posts take as well, which keeps bars and posts together.
  Move2PosAlongLocalY(pa, pb, offset * 0.001);
  Move2PosAlongLocalY(pa, pb, o.offset_y * 0.001);
  pa = GetPostPosBySection(p.post, pa, o.post_rotation);
  pb = GetPostPosBySection(p.post, pb, o.post_rotation);
  return SetBeam(section, mark, pa, pb, beta, 0.0, 0.0);
}

void CQzEttHandrailComp::BuildBetweenPosts(const StraightParts& p, CQzSection* section, const char* mark,
                                           double height, double offset, double beta) {
  // One member for each bay, so five positions give four members. With one position or none the
  // loop does not run.
  for (INT_PTR i = 0; i + 1 < m_arrPostPos.GetSize(); ++i)
    BuildSegment(p, section, mark, height, offset, beta, PostPos(i), PostPos(i + 1));
}

void CQzEttHandrailComp::BuildStraightMidBars(const StraightParts& p) {
  if (p.midBar == nullptr) {
    AfxMessageBox("Section property not found for midbar component!");
    return;
  }
  if (p.midBarOn == 0) return;
  BuildBetweenPosts(p, p.midBar, "HR/MIDBAR", p.midBarHeight * 0.001, p.options->mid_bar_offset_y, p.midBarBeta);
}

void CQzEttHandrailComp::BuildStraightToePlates(const StraightParts& p) {
  if (p.toePlate == nullptr) {
    AfxMessageBox("Section property not found for toe plate component!");
    return;
  }
  if (p.toePlateOn == 0) return;
  // Raises the member's line by half of JW1, so that the plate's lower edge sits at the lift: lift
  // 10 and JW1 0.1 give 0.06.
  const double h = p.toePlateLift * 0.001 + p.toePlate->JW1 / 2.0;
  BuildBetweenPosts(p, p.toePlate, "HR/TOEPLATE", h, p.options->toe_plate_offset_y, p.toePlateBeta);
}
