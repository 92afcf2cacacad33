// Straight runs of members replaced by one member that keeps the run as
// its merged sub-members, and the take-over of a member read from another
// model by the member of this model it corresponds to.
#include <cmath>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/OptimizingQuery.h"
#include "frame/component/QzOptimizing.h"
#include "frame/entity/FireProofing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzProgressBar.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WaitCursor.h"

using qz::AsMember;

namespace {

constexpr double kTolerance = 0.01;
constexpr double kMidpointTolerance = 1.0;

template <class Map>
std::vector<CQzEttElement*> MembersOf(const Map& map) {
  std::vector<CQzEttElement*> out;
  for (auto [key, value] : qz::Entries(map)) {
    if (CQzEttElement* m = AsMember(value)) out.push_back(m);
  }
  return out;
}

bool Same(const CVector& a, const CVector& b) { return CQzEntityObj::EQUAL_Vec(a, b, kTolerance) != FALSE; }

CVector Start(const CQzEttElement* m) { return m->GetPosStt(FALSE, FALSE); }
CVector End(const CQzEttElement* m) { return m->GetPosEnd(FALSE, FALSE); }

// The imported-member cases: the end whose node moves and where it goes.
enum TakeOver { kNone, kMoveEnd, kMoveStart, kJoints };

struct Case {
  TakeOver kind = kNone;
  BOOL start = FALSE;  // the end that moves
  CVector to;
};

Case Match(const CQzEttElement* m, const CQzEttElement* imported, bool needMidpoint) {
  const CVector ms = Start(m), me = End(m), is = Start(imported), ie = End(imported);
  const bool ss = Same(ms, is), es = Same(me, is), se = Same(ms, ie), ee = Same(me, ie);
  Case c;
  if (ss && !es && !se && !ee) c = {kMoveEnd, FALSE, ie};
  else if (es && !ss && !se && !ee) c = {kMoveStart, TRUE, ie};
  else if (se && !ss && !es && !ee) c = {kMoveEnd, FALSE, is};
  else if (ee && !ss && !es && !se) c = {kMoveStart, TRUE, is};
  else if (Same(m->GetDirection(FALSE), imported->GetDirection(FALSE)) &&
           (!needMidpoint || CQzEntityObj::EQUAL_Vec((ms + me) / 2.0, (is + ie) / 2.0, kMidpointTolerance)))
    c.kind = kJoints;
  return c;
}

}  // namespace

// ---------------------------------------------------------------------------
// Runs

BOOL CQzOptimizing::IsValidMergeArr(CElementArray& members) {
  if (members.GetSize() == 0) return FALSE;
  CElementArray ordered;
  SortElementArrByDir(members, ordered, members.GetAt(0)->GetDirection(FALSE));
  const INT_PTR n = ordered.GetSize();
  const CVector d = ordered.GetAt(0)->GetDirection(FALSE);
  for (INT_PTR i = 0; i < n; ++i) {
    CQzEttElement* m = ordered.GetAt(i);
    const bool along = Same(m->GetDirection(FALSE), d);
    if (!along && !Same(m->GetDirection(FALSE), CVector() - d)) return FALSE;
    const bool s = GetElementConnected(m, 1, 1, 1) != nullptr;
    const bool e = GetElementConnected(m, 0, 1, 1) != nullptr;
    if (s && e) continue;
    // The run's first member is open at its leading end, the last at its trailing end.
    const bool openFirst = along ? (!s && e) : (s && !e);
    const bool openLast = along ? (s && !e) : (!s && e);
    if (i == 0 && openFirst) continue;
    if (i == n - 1 && openLast) continue;
    return FALSE;
  }
  return TRUE;
}

void CQzOptimizing::MergeSectionArr(CElementArray& members, int) {
  if (m_pManage == nullptr || members.GetSize() == 0) return;
  m_pManage->SetHistoryStart();
  CElementArray ordered;
  SortElementArrFromMinIndex(members, ordered);
  CQzEttElement* first = ordered.GetAt(0);
  CQzEttElement* last = ordered.GetAt(ordered.GetSize() - 1);
  CVector t = GetDirectionOfTwinElm(first, last);
  // A run of one has no second midpoint: it keeps its own direction.
  if (t == CVector()) t = first->GetDirection(FALSE);
  const bool u = Same(first->GetDirection(FALSE), t);
  const bool v = Same(last->GetDirection(FALSE), t);

  auto* merged = new CQzEttElement(m_pManage);
  m_pManage->AddEtt(merged, 1, 1);
  *merged = *first;

  // Fire-proofing set-backs summed along the run.
  double startSum = 0.0, endSum = 0.0, total = 0.0;
  const CFireProofing* lastRecord = nullptr;
  for (INT_PTR i = 0; i < ordered.GetSize(); ++i) {
    const CQzEttElement* m = ordered.GetAt(i);
    const double length = m->GetLength(FALSE, FALSE);
    const BOOL along = Same(m->GetDirection(FALSE), t) ? TRUE : FALSE;
    if (m->m_pFireProofing != nullptr) {
      lastRecord = m->m_pFireProofing;
      startSum += m->GetLengthSetBackFP(along);
      endSum += length - m->GetLengthSetBackFP(!along);
    } else if (lastRecord == nullptr) {
      startSum += length;
      endSum += length;
    }
    total += length;
  }
  if (lastRecord != nullptr && std::fabs(startSum - endSum) > kTolerance) {
    auto* record = new CFireProofing(*lastRecord);
    // (flags AND 0xFF2F) OR 0x20 on the flag word: the set-back mode becomes 2 (set-back lengths).
    record->m_nSetbackMode = static_cast<WORD>((record->m_nSetbackMode & 0x2) | 0x2);
    record->m_dSetbackLength1 = startSum;
    record->m_dSetbackLength2 = total - endSum;
    delete merged->m_pFireProofing;
    merged->m_pFireProofing = record;
  }

  merged->SetJointStt(u ? first->GetJointStt() : first->GetJointEnd());
  merged->SetJointEnd(v ? last->GetJointEnd() : last->GetJointStt());
  merged->SetPosStt(merged->GetPosStt(FALSE, FALSE));
  merged->SetPosEnd(merged->GetPosEnd(FALSE, FALSE));
  // Releases are only added to those copied from the first member.
  for (int i = 0; i < 6; ++i) {
    if ((u ? first->m_nReleaseStt[i] : first->m_nReleaseEnd[i]) != 0) merged->m_nReleaseStt[i] = 1;
    if ((v ? last->m_nReleaseEnd[i] : last->m_nReleaseStt[i]) != 0) merged->m_nReleaseEnd[i] = 1;
  }

  merged->RemoveAllMergedElement();
  for (INT_PTR i = 0; i < ordered.GetSize(); ++i) {
    CQzEttElement* m = ordered.GetAt(i);
    m_pManage->AddHistory_ActionDisconnect(m);
    m_pManage->DisconnectEtt(m);
    merged->AddMergedElementOutOfModel(m);
  }
  merged->m_nShapeType = merged->GetMergedElement(0)->GetShapeType();
  merged->SetDrawColorByShapeType();
  merged->CreateSection3D();
  merged->CreateCallList(-1);
  m_pManage->SetHistoryEnd();
}

void CQzOptimizing::MergeSectionAuto(int selection) {
  if (m_pManage == nullptr) return;
  CWaitCursor wait;
  qz::OptimizingQueryScope scope(*m_pManage);
  CQzProgressBar progress(m_pManage->m_hMessageWnd);
  progress.Start("Start Merge Element..");
  std::vector<CQzEttElement*> candidates;
  for (CQzEttElement* m : MembersOf(selection != 0 ? m_pManage->m_mapSelection : m_pManage->m_mapEttType[ENT_ELEMENT])) {
    if (!m->IsElementHasJoint()) continue;
    m->m_nSectionMergeMark = 0;
    candidates.push_back(m);
  }

  int remaining = static_cast<int>(candidates.size());
  int runs = 0;
  for (CQzEttElement* p : candidates) {
    if (p->m_nSectionMergeMark != 0) continue;
    CElementArray run;
    run.Add(p);
    p->m_nSectionMergeMark = 1;
    // Backwards from p's start, then forwards from its end. Each step looks
    // on from the far end of the member just joined.
    for (BOOL backwards : {TRUE, FALSE}) {
      CQzEttElement* cur = p;
      BOOL curEnd = backwards;  // the end of cur the search leaves from
      CQzEttElement* c = GetElementConnected(p, curEnd, 1, selection);
      while (c != nullptr) {
        const CVector at = curEnd ? Start(cur) : End(cur);
        const BOOL touchStart = Same(Start(c), at) ? TRUE : (Same(End(c), at) ? FALSE : !backwards);
        const bool joins = c->GetSectionName(0) == cur->GetSectionName(0) && !IsEndReleaseHinge(cur, curEnd) &&
                           !IsEndReleaseHinge(c, touchStart);
        if (!joins || c->m_nSectionMergeMark != 0) break;
        run.Add(c);
        c->m_nSectionMergeMark = 1;
        cur = c;
        curEnd = !touchStart;
        c = GetElementConnected(c, curEnd, 1, selection);
      }
    }
    MergeSectionArr(run, 0);
    remaining -= static_cast<int>(run.GetSize()) - 1;
    const LONG percent = static_cast<LONG>(100.0 / remaining * runs);
    ++runs;
    progress.SetPos(percent, "[%d/%d] Merge Element - %d", runs, remaining, static_cast<int>(p->m_nIndex));
  }
  progress.Stop();
}

// ---------------------------------------------------------------------------
// Imported members

// The members an imported member can be taken over by, in member-map
// order: all of them, or with a query scope open those sharing an end or
// the direction.
std::vector<CQzEttElement*> CQzOptimizing::ImportCandidates(CQzEttElement* imported) {
  qz::OptimizingQueryIndex* index = Index();
  if (index == nullptr) return MembersOf(m_pManage->m_mapEttType[ENT_ELEMENT]);
  std::vector<CQzEttElement*> found;
  index->ImportCandidates(*this, Start(imported), End(imported), imported->GetDirection(FALSE), found);
  return found;
}

CQzEttElement* CQzOptimizing::GetWillBeMoveElementAtManage(CQzEttElement* imported) {
  if (m_pManage == nullptr || imported == nullptr) return nullptr;
  const CString name = imported->GetSectionName(0);
  for (CQzEttElement* m : ImportCandidates(imported)) {
    if (m == imported || m->GetSectionName(0) != name) continue;
    if (Match(m, imported, false).kind != kNone) return m;
  }
  return nullptr;
}

CQzEttElement* CQzOptimizing::SetMoveDataToElementAtManage(CQzEttElement* imported) {
  if (m_pManage == nullptr || imported == nullptr) return nullptr;
  const CString name = imported->GetSectionName(0);
  for (CQzEttElement* m : ImportCandidates(imported)) {
    if (m == imported || m->GetSectionName(0) != name) continue;
    const Case c = Match(m, imported, true);
    if (c.kind == kNone) continue;
    if (c.kind == kJoints) {
      // This model's nodes of the imported joints' numbers; an end whose
      // number has no node here keeps its own.
      for (BOOL start : {TRUE, FALSE}) {
        const LONG number = start ? imported->GetIndexJointStt() : imported->GetIndexJointEnd();
        CQzEttJoint* here = number >= 0 ? m_pManage->GetJoint(number) : nullptr;
        if (here != nullptr) ChangeJoint(m, start, here);
      }
    } else {
      // The node moves and takes every member on it along; an end without
      // a node takes the imported position itself.
      CQzEttJoint* node = c.start ? m->GetJointStt() : m->GetJointEnd();
      if (node != nullptr)
        node->SetPoint(c.to);
      else if (c.start)
        m->SetPosStt(c.to);
      else
        m->SetPosEnd(c.to);
    }
    m->CreateSection3D();
    m->m_bOptimizerMoved = 1;
    m->RecreateCallList(-1);
    return m;
  }
  return nullptr;
}
