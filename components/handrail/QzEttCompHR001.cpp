/*
 * Builds a straight handrail from three parameter records and five section references, leaving
 * most of the geometry to the handrail base class. ComposeComponent hands over to ComposeHandrail,
 * and the overridden steps supply what is particular to this style: the post spacing, the sections
 * and the top rail with its overhangs. Parts() gathers the records and sections into the one
 * bundle that the shared straight builders take. The sections must therefore be resolved and the
 * post positions laid out before any members are built.
 */
#include "components/handrail/QzEttCompHR001.h"

#include "components/style/HandrailPlacement.h"
#include "components/style/VrkRecordArchive.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"
#include "platform/afx/WinApp.h"

IMPLEMENT_DYNAMIC(CQzEttCompHR001, CQzEttHandrailComp)

CQzEttCompHR001::CQzEttCompHR001() { CQzEttCompHR001::Init(); }

CQzEttCompHR001::CQzEttCompHR001(CQzEttManage* pManage) : CQzEttHandrailComp(pManage) { CQzEttCompHR001::Init(); }

// Delegates first, so Init has set the type and cleared the sections before SetInitVars takes the
// run's ends.
CQzEttCompHR001::CQzEttCompHR001(CQzEttManage* pManage, CVector start, CVector end, int onePiece)
    : CQzEttCompHR001(pManage) {
  SetInitVars(start, end, onePiece);
}

void CQzEttCompHR001::Init() {
  CQzEttHandrailComp::Init();
  m_nEttType = ENT_COMPHR001;
  SetVrkType(1);
  SetFivePartNames();
  m_pSecPost = m_pSecTopRail = m_pSecMidBar = m_pSecToePlate = m_pSecSocket = nullptr;
}

// The values fill each record by position, so they must follow the order of its fields; a field
// added in the middle of a record would shift the later defaults. Lengths are in millimetres.
void CQzEttCompHR001::SetTypeDefault() {
  m_stType1 = {3750, 1500, 1, 100, 40, 1, 1100, 1, 600, 1, 15, 0, 0, 0};
  m_stType2 = {0, 0, 0, 0, 0, 1, 125, 0, 0, 0, 0, 0, 0, 0};
  m_stType3 = {0, 0, 0, 0, 20, 60, 0, 0, 0, 0, 20, 60};
}

void CQzEttCompHR001::CopyVrkVars(const CQzEttComponent* src) {
  const auto* h = dynamic_cast<const CQzEttCompHR001*>(src);
  // A null source or one of another style fails the cast and leaves the parameters untouched.
  if (h == nullptr || h == this) return;
  m_stType1 = h->m_stType1;
  m_stType2 = h->m_stType2;
  m_stType3 = h->m_stType3;
}

CQzEttCompHR001& CQzEttCompHR001::operator=(const CQzEttCompHR001& src) {
  if (this == &src) return *this;
  CQzEttHandrailComp::operator=(src);
  CopyVrkVars(&src);
  // The section pointers are shared with the source, not cloned.
  m_pSecPost = src.m_pSecPost;
  m_pSecTopRail = src.m_pSecTopRail;
  m_pSecMidBar = src.m_pSecMidBar;
  m_pSecToePlate = src.m_pSecToePlate;
  m_pSecSocket = src.m_pSecSocket;
  return *this;
}

CQzEntityObj* CQzEttCompHR001::Copy() { return CopyStyle(*this); }

void CQzEttCompHR001::Serialize(CArchive& ar) {
  CQzEttHandrailComp::Serialize(ar);
  SerializeStyleRecord(ar);
}

void CQzEttCompHR001::Serialize_VrkData(CArchive& ar) {
  // The head carries this style's type number and the message for a record of another type; the
  // three blocks follow in a fixed order that storing and loading share.
  SerializeVrkHead(ar, 1, "Not HR001 type!");
  // The block is the three style records field by field, every field
  // present: read as the style library's latest record version.
  const bool storing = ar.IsStoring() != FALSE;
  qz::ArchiveRecordFields(ar, m_stType1, storing, 1);
  qz::ArchiveRecordFields(ar, m_stType2, storing, 1);
  qz::ArchiveRecordFields(ar, m_stType3, storing, 1);
}

void CQzEttCompHR001::SetMTOInfo() { SetFixedMTOInfo("HR001"); }

void CQzEttCompHR001::ComposeComponent(int) {
  ComposeHandrail("Error SetPostPosFor1Piece() in void CQzEttCompHR001::ComposeComponent() !!!", true);
}

int CQzEttCompHR001::CreateComponentSection() {
  // Passes the addresses of the members so that they can be filled in, in part order.
  return ResolveSections({&m_pSecPost, &m_pSecTopRail, &m_pSecMidBar, &m_pSecToePlate, &m_pSecSocket});
}

int CQzEttCompHR001::SetPostPosFor1Piece() { return LayOutPostPositions(m_stType1.max_post_spacing); }

CQzEttHandrailComp::StraightParts CQzEttCompHR001::Parts() const {
  // Filled by position, so the order must match StraightParts. The bundle holds a pointer to this
  // object's m_stType2 and copies of the section pointers, so it is rebuilt for each use rather
  // than kept.
  const _handrail_type1& a = m_stType1;
  return {m_pSecPost,        m_pSecTopRail,      m_pSecMidBar,      m_pSecToePlate,
          m_pSecSocket,      &m_stType2,         a.top_rail_height, a.mid_bar_on,
          a.mid_bar_height,  a.toe_plate_on,     a.toe_plate_level, a.top_rail_offset,
          a.mid_bar_offset,  a.toe_plate_offset, m_stType3.start_post_omitted, m_stType3.end_post_omitted};
}

void CQzEttCompHR001::CreateComponentPost() { BuildStraightPosts(Parts()); }

void CQzEttCompHR001::CreateComponentASocket(CVector base, double beta) { BuildStraightSocket(Parts(), base, beta); }

void CQzEttCompHR001::CreateComponentTopRail() {
  if (m_pSecTopRail == nullptr) {
    AfxMessageBox("Section property not found for toprail component!");
    return;
  }
  // Without posts, last would be -1 and there would be no first post to start from.
  if (m_stType1.top_rail_on == 0 || m_arrPostPos.GetSize() == 0) return;
  // An end type outside 1 to 4 takes the overhangs of a whole run (4).
  double startExt = 0.0;
  double endExt = 0.0;
  qz::TopRailOverhangs(m_nEndType, m_stType1, m_stType3, startExt, endExt);
  const StraightParts p = Parts();
  const INT_PTR last = m_arrPostPos.GetSize() - 1;
  // The rail is split at each post: three posts give two segments between them plus one overhang
  // at each end. A single post gets just the two overhangs.
  BuildTopRailSegment(p, PostPos(0) - startExt, PostPos(0));
  for (INT_PTR i = 0; i < last; ++i) BuildTopRailSegment(p, PostPos(i), PostPos(i + 1));
  BuildTopRailSegment(p, PostPos(last), PostPos(last) + endExt);
}

void CQzEttCompHR001::CreateComponentMidBar() { BuildStraightMidBars(Parts()); }

void CQzEttCompHR001::CreateComponentToePlate() { BuildStraightToePlates(Parts()); }
