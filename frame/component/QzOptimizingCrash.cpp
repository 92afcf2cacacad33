// The optimiser's clash checks: the selection check through the entities'
// own tests, the whole-model check of merged members by flange and web
// boxes, plate collision through the drawing library's outline objects,
// and the fire-proofing pass.
#include <algorithm>
#include <vector>

#include "frame/component/OptimizingQuery.h"
#include "frame/component/QzOptimizing.h"
#include "frame/entity/FireProofing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzProgressBar.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/DoubleArray.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WaitCursor.h"
#include "platform/karto/solid/ObVector3d.h"

namespace {

// Searches for members that run into each other and adjusts fire proofing on level ones. The
// selection check leaves the test to the entities; the whole-model check collects, for each merged
// member, the members found at its nodes and hands each pair to IsCrashed. That builds temporary
// box plates, rules out distant ones by their bounds and turns the rest into outline objects,
// whose distance IsOverlapPlate grades. These objects are made by CreateObVector3d and deleted by
// the function that asked for them.
std::vector<CQzEttElement*> MemberMap(const CQzEttManage& model) {
  std::vector<CQzEttElement*> members;
  for (auto [key, value] : qz::Entries(model.m_mapEttType[ENT_ELEMENT])) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (e->IsKindOf(RUNTIME_CLASS(CQzEttElement))) members.push_back(static_cast<CQzEttElement*>(e));
  }
  return members;
}

// Outline point indices of the flange and web boxes, in test order: the top
// quadrilateral's start a and b, then the bottom's.
struct BoxIndex {
  int topA, topB, bottomA, bottomB;
};
constexpr BoxIndex kBoxes[3] = {{6, 7, 5, 8}, {2, 11, 1, 0}, {3, 4, 10, 9}};
// The box table reaches outline index 11, so an outline needs 12 points before MakeBox may read
// it.
constexpr INT_PTR kHOutlinePoints = 12;

bool IsHSection(const CQzEttElement* m) {
  return m->GetSection() != nullptr && m->GetSection()->GetSectionType() == SECTION_HB;
}

// The box of member m as a temporary plate, shortened by c at both ends.
void MakeBox(const CQzEttElement& m, const BoxIndex& box, double c, CQzEttPlate& plate) {
  const CVectorArray stt = m.GetSectionVertexArr(TRUE);
  const CVectorArray end = m.GetSectionVertexArr(FALSE);
  const CVector move = m.GetDirection(TRUE) * c;
  // Goes round the quadrilateral in order: start a, start b, end b, end a. Swapping the last two
  // would make its sides cross.
  auto quad = [&](int a, int b, CVectorArray& out) {
    out.RemoveAll();
    out.Add(stt.GetAt(a) + move);
    out.Add(stt.GetAt(b) + move);
    out.Add(end.GetAt(b) - move);
    out.Add(end.GetAt(a) - move);
  };
  quad(box.topA, box.topB, plate.GetTopArray());
  quad(box.bottomA, box.bottomB, plate.GetBottomArray());
}

// The box of a plate's two outlines. A solid made from them lies inside it,
// so boxes apart by more than the distance of interest (and the solid
// kernel's precision) hold solids that cannot meet.
struct Bounds {
  // Starts inside out, so the first point added sets both corners. Bounds without points count as
  // apart from everything.
  CVector lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
  void Add(const CVectorArray& points) {
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
      const CVector p = points.GetAt(i);
      lo = CVector(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
      hi = CVector(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
  }
  // A gap on one axis is enough. Boxes that just touch have a gap of 0, are not apart and go on to
  // the exact test.
  bool Apart(const Bounds& o, double margin) const {
    return o.lo.x - hi.x > margin || lo.x - o.hi.x > margin || o.lo.y - hi.y > margin || lo.y - o.hi.y > margin ||
           o.lo.z - hi.z > margin || lo.z - o.hi.z > margin;
  }
};
// Above the solid kernel's precision, within which it takes solids as touching.
constexpr double kKernelMargin = 1e-6;

}  // namespace

void CQzOptimizing::FindCrashedMembersOnSelection(CCrashPairArray& pairs, CDoubleArray& values, double tolerance) {
  if (m_pManage == nullptr) return;
  CWaitCursor wait;
  // Clears the marks of the whole model, not just of the selection; an old mark would make the
  // loop below skip its entity.
  for (auto [key, value] : qz::Entries(m_pManage->m_mapEtt)) static_cast<CQzEntityObj*>(value)->ClearCrashInfo();
  std::vector<CQzEntityObj*> selected;
  for (auto [key, value] : qz::Entries(m_pManage->m_mapSelection)) {
    selected.push_back(static_cast<CQzEntityObj*>(value));
  }
  CQzProgressBar progress(m_pManage->m_hMessageWnd);
  progress.Start("Start Clash check..");
  double total = static_cast<double>(selected.size());
  int done = 0;
  for (CQzEntityObj* e : selected) {
    // An entity already marked as clashed is not checked again and leaves the total, so that the
    // percentage still runs over the entities really checked.
    if (e->m_bCrash) {
      total -= 1.0;
      continue;
    }
    for (CQzEntityObj* f : selected) {
      double value = 0.0;
      if (e->CrashCheck(f, tolerance, &value)) {
        pairs.emplace_back(e, f);
        // The array holds pointers, so each value is placed on the heap. A pair and its value are
        // added together and share the same index.
        values.qz::PtrArray::Add(new double(value));
        // One partner is enough: each entity heads at most one pair.
        break;
      }
    }
    ++done;
    progress.SetPos(static_cast<LONG>(100.0 / total * (done - 1)), "Check Clashed Member %d", done);
  }
  progress.Stop();
}

// Lists clashing pairs as text lines and marks both members. Braces and members without merged
// elements do not start a check, but they can still turn up as the other member of a pair.
void CQzOptimizing::FindCrashedElement(CStringArray& report) {
  if (m_pManage == nullptr) return;
  CWaitCursor wait;
  qz::OptimizingQueryScope scope(*m_pManage);
  report.Add("\r\nStart Clash check\r\n");
  const std::vector<CQzEttElement*> members = MemberMap(*m_pManage);
  for (CQzEttElement* m : members) m->m_bElementCrash = 0;
  CQzProgressBar progress(m_pManage->m_hMessageWnd);
  progress.Start("Start Clash check..");
  double total = static_cast<double>(members.size());
  int done = 0;
  for (CQzEttElement* m : members) {
    // A member marked earlier as the other half of a pair is passed over here, so that pair is not
    // reported a second time from its side.
    if (m->m_bElementCrash != 0 || IsElementBracing(m, 1) || IsElementBracing(m, 0) ||
        !m->IsElementHasMergedElement()) {
      total -= 1.0;
      continue;
    }
    CElementArray candidates;
    GetElementsToCrashCkeck(m, candidates);
    for (INT_PTR i = 0; i < candidates.GetSize(); ++i) {
      CQzEttElement* r = candidates.GetAt(i);
      // A member is found at its own nodes as well and must not be tested against itself.
      if (r == m || !IsCrashed(m, r)) continue;
      m->m_bElementCrash = 1;
      r->m_bElementCrash = 1;
      CString line;
      line.Format("Find Clashed [Elm%d - Elm%d]\r\n", static_cast<int>(m->m_nIndex), static_cast<int>(r->m_nIndex));
      report.Add(line);
    }
    progress.SetPos(static_cast<LONG>(100.0 / total * done), "Check Clashed Element %d", static_cast<int>(m->m_nIndex));
    ++done;
  }
  report.Add("End Clash check\r\n");
  progress.Stop();
}

// For a merged member the ends of every piece are searched, which also reaches the members that
// join between its two outer ends.
void CQzOptimizing::GetElementsToCrashCkeck(CQzEttElement* member, CElementArray& members) {
  if (member == nullptr) return;
  auto atEnds = [&](const CQzEttElement& m) {
    std::vector<CQzEttElement*> found;
    GetElementArrAtJointPos(m.GetPosStt(FALSE, FALSE), found, 0, 0);
    GetElementArrAtJointPos(m.GetPosEnd(FALSE, FALSE), found, 0, 0);
    for (CQzEttElement* e : found) members.Add(e);
  };
  if (member->IsElementHasMergedElement()) {
    for (int i = 0; i < member->GetMergedElementSize(); ++i) atEnds(*member->GetMergedElement(i));
  } else {
    atEnds(*member);
  }
  // A member found at several of these nodes is added several times; the duplicates go before any
  // pair is tested.
  RemoveSameElement(members);
}

// Tests two H members box by box and stops at the first hit. Null members and other sections give
// 0.
int CQzOptimizing::IsCrashed(CQzEttElement* a, CQzEttElement* b) {
  if (a == nullptr || b == nullptr || !IsHSection(a) || !IsHSection(b)) return 0;
  // The section generator's H outline; a shorter one has no boxes.
  for (const CQzEttElement* m : {a, b}) {
    if (m->GetSectionVertexArr(TRUE).GetSize() < kHOutlinePoints ||
        m->GetSectionVertexArr(FALSE).GetSize() < kHOutlinePoints) {
      return 0;
    }
  }
  // The larger section height shortens both members: with heights 300 and 200 each box is cut back
  // by 300. This keeps the ordinary meeting at a shared node from counting as a clash.
  const double c = std::max(a->GetHeightSection(), b->GetHeightSection());
  for (const BoxIndex& box : kBoxes) {
    CQzEttPlate boxA, boxB;
    MakeBox(*a, box, c, boxA);
    MakeBox(*b, box, c, boxB);
    // Most pairs meet only at a node: their shortened boxes are far apart,
    // and the solids need not be made.
    Bounds boundsA, boundsB;
    boundsA.Add(boxA.GetTopArray());
    boundsA.Add(boxA.GetBottomArray());
    boundsB.Add(boxB.GetTopArray());
    boundsB.Add(boxB.GetBottomArray());
    if (boundsA.Apart(boundsB, kKernelMargin)) continue;
    CObVector3d* objA = CreateObVector3d(&boxA);
    CObVector3d* objB = CreateObVector3d(&boxB);
    double value = 0.0;
    // With a tolerance of 0.0 only a distance of zero or less is a hit; near misses do not count.
    const int hit = IsCollisionPlate(objA, objB, 0.0, value);
    delete objA;
    delete objB;
    if (hit) return 1;
  }
  return 0;
}

// Builds both outline objects, tests them and deletes them again. A null plate gives a null
// object, which the overload below answers with 0, and deleting null does nothing.
int CQzOptimizing::IsCollisionPlate(CQzEttPlate* a, CQzEttPlate* b, double tolerance, double& value) {
  CObVector3d* objA = CreateObVector3d(a);
  CObVector3d* objB = CreateObVector3d(b);
  const int hit = IsCollisionPlate(objA, objB, tolerance, value);
  delete objA;
  delete objB;
  return hit;
}

int CQzOptimizing::IsCollisionPlate(CObVector3d* a, CObVector3d* b, double tolerance, double& /*value*/) {
  if (a == nullptr || b == nullptr) return 0;
  double distance = 0.0;
  return IsOverlapPlate(a, b, tolerance, distance) != 0 ? 1 : 0;
}

// Returns 2 for touching or overlapping plates, 1 for a gap below the tolerance and 0 otherwise.
// With a tolerance of 5, a distance of 0 gives 2, 3 gives 1 and 5 gives 0. The distance is left
// unset when an object is null.
long CQzOptimizing::IsOverlapPlate(CObVector3d* a, CObVector3d* b, double tolerance, double& distance) {
  if (a == nullptr || b == nullptr) return 0;
  distance = a->GetDisPlate(b, 0);
  if (distance <= 0.0) return 2;
  return distance < tolerance ? 1 : 0;
}

// The caller owns the returned object and must delete it. The top outline goes into m_arrPoint1
// and the bottom one into m_arrPoint2.
CObVector3d* CQzOptimizing::CreateObVector3d(CQzEttPlate* plate) {
  if (plate == nullptr) return nullptr;
  auto* object = new CObVector3d(nullptr);
  object->SetsLayer("");
  object->SetLucid(0);
  object->SetValue(2);
  const CVectorArray& top = plate->GetTopArray();
  const CVectorArray& bottom = plate->GetBottomArray();
  for (INT_PTR i = 0; i < top.GetSize(); ++i) object->m_arrPoint1.Add(top.GetAt(i));
  for (INT_PTR i = 0; i < bottom.GetSize(); ++i) object->m_arrPoint2.Add(bottom.GetAt(i));
  return object;
}

void CQzOptimizing::ModifyFireProofing(CStringArray& /*report*/) {
  if (m_pManage == nullptr) return;
  CWaitCursor wait;
  CQzProgressBar progress(m_pManage->m_hMessageWnd);
  progress.Start("Modify Fire Proofing..");
  for (CQzEttElement* m : MemberMap(*m_pManage)) {
    // The installed test comes first because m_pFireProofing is dereferenced right after it.
    if (!m->IsInstallFireProofing() || !m->IsHorz()) continue;
    CFireProofing& fp = *m->m_pFireProofing;
    // Four-sided covers of level members become their three-sided kinds.
    if (fp.m_nType == 1) fp.m_nType = 2;
    else if (fp.m_nType == 3) fp.m_nType = 4;
    // The section is rebuilt after the type has changed, and the call list after the section, so
    // that each step works from the new state.
    m->CreateSectionFP3D();
    m->RecreateCallList(-1);
    progress.SetPos(0, CString());
  }
  progress.Stop();
}
