// Poly members from chains of selected straight and arc members that meet
// end to end. The selection is the working set: pieces leave it as the
// chains use them.
#include <utility>
#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/ChainEndIndex.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzEttElementPoly.h"
#include "frame/plate/QzEttEdge.h"
#include "platform/afx/MapEntries.h"

namespace {

constexpr double kMeetTolerance = qz::ChainEndIndex::kTolerance;

CQzEttElement* AsPiece(void* value) {
  auto* e = static_cast<CQzEntityObj*>(value);
  if (e->m_nEttType != ENT_ELEMENT && e->m_nEttType != ENT_ELEMENTARC) return nullptr;
  return e->IsKindOf(RUNTIME_CLASS(CQzEttElement)) ? static_cast<CQzEttElement*>(e) : nullptr;
}

bool Meet(const CVector& a, const CVector& b) { return CQzEntityObj::EQUAL_Vec(a, b, kMeetTolerance) != FALSE; }

// The four end pairs of two pieces in the order they are tested; the
// answer is the first piece's end of the pair that meets, or null.
struct EndPair {
  bool firstStart;
  bool secondStart;
};
constexpr EndPair kPairs[4] = {{true, true}, {false, false}, {true, false}, {false, true}};

CQzEttEdge EdgeOf(CQzEttElement* piece) {
  const CVector s = piece->GetPosStt(0, 0), e = piece->GetPosEnd(0, 0);
  if (piece->m_nEttType == ENT_ELEMENTARC && piece->IsKindOf(RUNTIME_CLASS(CQzEttElementArc))) {
    const auto* arc = static_cast<CQzEttElementArc*>(piece);
    return CQzEttEdge(s, e, arc->m_ZRTarc.m_vCenter, arc->m_ZRTarc.m_vNormal, 0);
  }
  return CQzEttEdge(s, e, 0);
}

}  // namespace

int CQzEttManage::GetSttEndPoint(CQzEttElement* piece, CVector& start, CVector& end) {
  start = piece->GetPosStt(0, 0);
  end = piece->GetPosEnd(0, 0);
  return 1;
}

std::vector<CQzEttElement*> CQzEttManage::GetSelectedPieces() const {
  std::vector<CQzEttElement*> pieces;
  for (auto [key, value] : qz::Entries(m_mapSelection))
    if (CQzEttElement* p = AsPiece(value)) pieces.push_back(p);
  return pieces;
}

long CQzEttManage::GetCountLinkPoint(CQzEttElement* piece, CVector& point) {
  long count = 0;
  CVector ps, pe;
  GetSttEndPoint(piece, ps, pe);
  for (CQzEttElement* q : GetSelectedPieces()) {
    if (q == piece) continue;
    CVector qs, qe;
    GetSttEndPoint(q, qs, qe);
    for (const EndPair& pair : kPairs) {
      if (!Meet(pair.firstStart ? ps : pe, pair.secondStart ? qs : qe)) continue;
      ++count;
      point = pair.firstStart ? ps : pe;
    }
  }
  return count;
}

int CQzEttManage::IsFirstItem(CQzEttElement* piece, CVector& point) {
  return GetCountLinkPoint(piece, point) == 1 ? 1 : 0;
}

int CQzEttManage::IsOnlyOneItem(CQzEttElement* piece, CVector& point) {
  return GetCountLinkPoint(piece, point) == 0 ? 1 : 0;
}

CQzEttElement* CQzEttManage::GetFirstItem(CVector& point) {
  for (CQzEttElement* p : GetSelectedPieces()) {
    if (IsFirstItem(p, point) == 0) continue;
    m_mapSelection.RemoveKey(p);
    IsFirstItem(p, point);
    return p;
  }
  return nullptr;
}

CQzEttElement* CQzEttManage::GeLinkObject(CQzEttElement* piece, CDPoint& point) {
  CVector ps, pe;
  GetSttEndPoint(piece, ps, pe);
  for (CQzEttElement* q : GetSelectedPieces()) {
    if (q == piece) continue;
    CVector qs, qe;
    GetSttEndPoint(q, qs, qe);
    for (const EndPair& pair : kPairs) {
      if (!Meet(pair.firstStart ? ps : pe, pair.secondStart ? qs : qe)) continue;
      const CVector& at = pair.firstStart ? ps : pe;
      point.x = at.x;
      point.y = at.y;
      return q;
    }
  }
  return nullptr;
}

CQzEttElement* CQzEttManage::GetNextItem(CQzEttElement* piece, CVector& point) {
  CDPoint plan(point.x, point.y);
  CQzEttElement* next = GeLinkObject(piece, plan);
  point.x = plan.x;
  point.y = plan.y;
  if (next != nullptr) m_mapSelection.RemoveKey(next);
  return next;
}

CQzEttElement* CQzEttManage::GetItemOfOneLine() {
  CVector point;
  for (CQzEttElement* p : GetSelectedPieces()) {
    if (IsOnlyOneItem(p, point) == 0) continue;
    m_mapSelection.RemoveKey(p);
    return p;
  }
  return nullptr;
}

template <class Next>
void CQzEttManage::MakePolyBeamFromChain(CQzEttElement* first, int deletePieces, Next&& next) {
  SetHistoryStart();
  auto* poly = new CQzEttElementPoly(this);
  for (CQzEttElement* piece = first; piece != nullptr;) {
    CQzEttEdge edge = EdgeOf(piece);
    const int inserted = poly->InsertEdge(edge);
    if (inserted != 0 && poly->GetPathSize() == 1) {
      poly->SetSection(piece->GetSection(), 0);
      poly->m_nShapeType = piece->m_nShapeType;
      poly->SetDrawColorByShapeType();
    }
    // The next piece is found while this one's ends can still be read.
    CQzEttElement* following = next(piece);
    if (inserted != 0 && deletePieces != 0) DeleteEtt(piece, 0, 1, 1);
    piece = following;
  }
  poly->CreateCallList(-1);
  AddEtt(poly, 1, 1);
  SetHistoryEnd();
}

void CQzEttManage::MakePolyBeamOnSelect(int deletePieces) {
  // The pieces ranked once by the selection's order, which taking entries
  // out leaves unchanged for the rest; the index answers the chain walk's
  // questions (chain ends, the first piece meeting the current one) as the
  // walk of the selection would.
  const std::vector<CQzEttElement*> pieces = GetSelectedPieces();
  if (pieces.empty()) return;
  std::vector<std::pair<CVector, CVector>> ends(pieces.size());
  std::unordered_map<const CQzEttElement*, int> rank;
  for (size_t i = 0; i < pieces.size(); ++i) {
    GetSttEndPoint(pieces[i], ends[i].first, ends[i].second);
    rank.emplace(pieces[i], static_cast<int>(i));
  }
  qz::ChainEndIndex index(ends);
  auto takeOut = [&](int r) {
    index.Remove(r);
    m_mapSelection.RemoveKey(pieces[static_cast<size_t>(r)]);
    return pieces[static_cast<size_t>(r)];
  };
  auto next = [&](CQzEttElement* piece) -> CQzEttElement* {
    const int r = index.FirstMeeting(rank.at(piece));
    return r < 0 ? nullptr : takeOut(r);
  };
  for (int first = index.FirstChainEnd(); first >= 0; first = index.FirstChainEnd())
    MakePolyBeamFromChain(takeOut(first), deletePieces, next);
}
