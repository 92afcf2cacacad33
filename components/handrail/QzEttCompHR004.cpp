/*
 * Builds a straight handrail whose top rail can turn back at either end in a return reaching down
 * to the mid bar height. The parameters are single fields in millimetres plus one shared record,
 * and Parts() passes them to the base class builders that make the posts, bars, toe plates and
 * sockets. ComposeComponent leaves the sequence to ComposeHandrail, with the sections and post
 * positions needed before the members. The top rail step remembers its first and last segments,
 * because the returns are attached to their outer ends.
 */
#include "components/handrail/QzEttCompHR004.h"

#include "components/style/RecordFieldArchiver.h"
#include "components/style/VrkRecordArchive.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/Archive.h"
#include "platform/afx/WinApp.h"

IMPLEMENT_DYNAMIC(CQzEttCompHR004, CQzEttHandrailComp)

CQzEttCompHR004::CQzEttCompHR004() { CQzEttCompHR004::Init(); }

CQzEttCompHR004::CQzEttCompHR004(CQzEttManage* pManage) : CQzEttHandrailComp(pManage) { CQzEttCompHR004::Init(); }

CQzEttCompHR004::CQzEttCompHR004(CQzEttManage* pManage, CVector start, CVector end, int onePiece)
    : CQzEttCompHR004(pManage) {
  SetInitVars(start, end, onePiece);
}

void CQzEttCompHR004::Init() {
  CQzEttHandrailComp::Init();
  m_nEttType = ENT_COMPHR004;
  SetVrkType(4);
  SetFivePartNames();
  m_pSecPost = m_pSecTopRail = m_pSecMidBar = m_pSecToePlate = m_pSecSocket = nullptr;
  m_pFirstTopRail = m_pLastTopRail = nullptr;
}

// Both returns start switched off, but their reach, the bent flag and the bend radius already hold
// usable values, so setting m_nStartReturn or m_nEndReturn is enough to get a return.
void CQzEttCompHR004::SetTypeDefault() {
  m_fMaxSpacingBwtPosts = 1500;
  m_nTopRail = 1;
  m_fHeight = 1100;
  m_nMidBar = 1;
  m_fMidBarHeight = 600;
  m_nToePlate = 1;
  m_fToePlateLift = 15;
  m_fTopRailBeta = m_fMidBarBeta = m_fToePlateBeta = 0;
  m_stType2 = {0, 0, 0, 0, 0, 1, 125, 0, 0, 0, 0, 0, 0, 0};
  m_nBentReturn = 1;
  m_fBendRadius = 100;
  m_nNoStartPost = 0;
  m_nStartReturn = 0;
  m_fStartReturnReach = 500;
  m_nNoEndPost = 0;
  m_nEndReturn = 0;
  m_fEndReturnReach = 500;
}

void CQzEttCompHR004::CopyVrkVars(const CQzEttComponent* src) {
  const auto* h = dynamic_cast<const CQzEttCompHR004*>(src);
  if (h == nullptr || h == this) return;
  // The parameters are listed one by one, so a new one has to be added here as well as in
  // SetTypeDefault and Serialize_VrkData, or copies will lose it.
  m_fMaxSpacingBwtPosts = h->m_fMaxSpacingBwtPosts;
  m_nTopRail = h->m_nTopRail;
  m_fHeight = h->m_fHeight;
  m_nMidBar = h->m_nMidBar;
  m_fMidBarHeight = h->m_fMidBarHeight;
  m_nToePlate = h->m_nToePlate;
  m_fToePlateLift = h->m_fToePlateLift;
  m_fTopRailBeta = h->m_fTopRailBeta;
  m_fMidBarBeta = h->m_fMidBarBeta;
  m_fToePlateBeta = h->m_fToePlateBeta;
  m_stType2 = h->m_stType2;
  m_nBentReturn = h->m_nBentReturn;
  m_fBendRadius = h->m_fBendRadius;
  m_nNoStartPost = h->m_nNoStartPost;
  m_nStartReturn = h->m_nStartReturn;
  m_fStartReturnReach = h->m_fStartReturnReach;
  m_nNoEndPost = h->m_nNoEndPost;
  m_nEndReturn = h->m_nEndReturn;
  m_fEndReturnReach = h->m_fEndReturnReach;
}

CQzEttCompHR004& CQzEttCompHR004::operator=(const CQzEttCompHR004& src) {
  if (this == &src) return *this;
  CQzEttHandrailComp::operator=(src);
  CopyVrkVars(&src);
  // Sections are shared with the source. The first and last top rail pointers are not taken over,
  // since they refer to members built for the source.
  m_pSecPost = src.m_pSecPost;
  m_pSecTopRail = src.m_pSecTopRail;
  m_pSecMidBar = src.m_pSecMidBar;
  m_pSecToePlate = src.m_pSecToePlate;
  m_pSecSocket = src.m_pSecSocket;
  return *this;
}

CQzEntityObj* CQzEttCompHR004::Copy() { return CopyStyle(*this); }

void CQzEttCompHR004::Serialize(CArchive& ar) {
  CQzEttHandrailComp::Serialize(ar);
  SerializeStyleRecord(ar);
}

void CQzEttCompHR004::Serialize_VrkData(CArchive& ar) {
  SerializeVrkHead(ar, 4, "Not HR004 type!");
  qz::FieldArchiver f(ar, 0);
  // The same calls serve storing and loading, so their order is the layout of the record; moving
  // one would misread records already stored.
  f(m_fMaxSpacingBwtPosts), f(m_nTopRail), f(m_fHeight), f(m_nMidBar), f(m_fMidBarHeight), f(m_nToePlate);
  f(m_fToePlateLift), f(m_fTopRailBeta), f(m_fMidBarBeta), f(m_fToePlateBeta);
  // The offsets-and-sockets record in the style library's field order.
  qz::ArchiveRecordFields(ar, m_stType2, ar.IsStoring() != FALSE, 1);
  f(m_nBentReturn), f(m_fBendRadius), f(m_nNoStartPost), f(m_nStartReturn), f(m_fStartReturnReach);
  f(m_nNoEndPost), f(m_nEndReturn), f(m_fEndReturnReach);
}

void CQzEttCompHR004::SetMTOInfo() { SetFixedMTOInfo("HR004"); }

void CQzEttCompHR004::ComposeComponent(int) {
  ComposeHandrail("Error SetPostPosFor1Piece() in void CQzEttCompHR004::ComposeComponent() !!!", true);
}

int CQzEttCompHR004::CreateComponentSection() {
  return ResolveSections({&m_pSecPost, &m_pSecTopRail, &m_pSecMidBar, &m_pSecToePlate, &m_pSecSocket});
}

int CQzEttCompHR004::SetPostPosFor1Piece() { return LayOutPostPositions(m_fMaxSpacingBwtPosts); }

CQzEttHandrailComp::StraightParts CQzEttCompHR004::Parts() const {
  // Filled by position in the order of StraightParts, with the single fields standing in for the
  // records of the HR001 style. It points at this object's m_stType2, so it is made afresh for
  // each builder call.
  return {m_pSecPost,       m_pSecTopRail,   m_pSecMidBar,    m_pSecToePlate, m_pSecSocket,   &m_stType2,
          m_fHeight,        m_nMidBar,       m_fMidBarHeight, m_nToePlate,    m_fToePlateLift, m_fTopRailBeta,
          m_fMidBarBeta,    m_fToePlateBeta, m_nNoStartPost,  m_nNoEndPost};
}

void CQzEttCompHR004::CreateComponentPost() { BuildStraightPosts(Parts()); }

void CQzEttCompHR004::CreateComponentASocket(CVector base, double beta) { BuildStraightSocket(Parts(), base, beta); }

void CQzEttCompHR004::CreateComponentTopRail() {
  // The members of an earlier compose are deleted by now.
  m_pFirstTopRail = m_pLastTopRail = nullptr;
  if (m_pSecTopRail == nullptr) {
    AfxMessageBox("Section property not found for toprail component!");
    return;
  }
  if (m_nTopRail == 0) return;
  const StraightParts p = Parts();
  // Segments run from post to post without overhangs. With no post or a single one the loop does
  // nothing, both pointers stay null and no return is built either.
  for (INT_PTR i = 0; i + 1 < m_arrPostPos.GetSize(); ++i) {
    CQzEttElement* segment = BuildTopRailSegment(p, PostPos(i), PostPos(i + 1));
    // A segment that was not built is passed over, so the two pointers name the outermost segments
    // that exist.
    if (segment == nullptr) continue;
    if (m_pFirstTopRail == nullptr) m_pFirstTopRail = segment;
    m_pLastTopRail = segment;
  }
  const CVector down(0.0, 0.0, -1.0);
  // The return drops from the top rail to the mid bar: 1100 and 600 give 0.5 m. The factor turns
  // millimetres into the model's metres.
  const double drop = (m_fHeight - m_fMidBarHeight) * 0.001;
  const double radius = m_fBendRadius * 0.001;
  if (m_nStartReturn != 0 && m_pFirstTopRail != nullptr) {
    // The return's position is given relative to the start point of the run, not in model
    // coordinates.
    const CVector at = m_pFirstTopRail->GetPosStt(0, 0) - m_vSttPoint;
    // The first segment's direction points into the run, so it is reversed to make the return
    // reach outwards; at the end of the run the last segment's direction already does.
    CreateAdditionalHR005(m_pSecTopRail, m_pFirstTopRail->GetDirection(0) * -1.0, down, at,
                          m_fStartReturnReach * 0.001, drop, m_nBentReturn, radius);
  }
  if (m_nEndReturn != 0 && m_pLastTopRail != nullptr) {
    const CVector at = m_pLastTopRail->GetPosEnd(0, 0) - m_vSttPoint;
    CreateAdditionalHR005(m_pSecTopRail, m_pLastTopRail->GetDirection(0), down, at, m_fEndReturnReach * 0.001,
                          drop, m_nBentReturn, radius);
  }
}

void CQzEttCompHR004::CreateComponentMidBar() { BuildStraightMidBars(Parts()); }

void CQzEttCompHR004::CreateComponentToePlate() { BuildStraightToePlates(Parts()); }
