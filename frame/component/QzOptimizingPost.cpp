// Whether a post frames into a beam's span at a node, and whether its web
// runs along the beam.
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/VectorArray.h"

namespace {

// With a unit direction, this cut keeps a beam that merely ends at the tested point from matching:
// its end lies 0.1 outside the shrunken span, more than kTolerance allows.
constexpr double kShrink = 0.1;  // a beam's span is shrunk by this at each end
constexpr double kTolerance = 0.01;
constexpr double kDegreesPerRadian = 57.29577951308232;

CQzEttElement* FirstPost(const std::vector<CQzEttElement*>& members) {
  for (CQzEttElement* m : members) {
    if (m->GetShapeType() == CQzOptimizing::SHAPE_POST) return m;
  }
  return nullptr;
}

// The first beam or girder whose shrunken span holds the point.
CQzEttElement* BeamHolding(const std::vector<CQzEttElement*>& members, const CVector& point) {
  for (CQzEttElement* m : members) {
    if (m->GetShapeType() != CQzOptimizing::SHAPE_BEAM && m->GetShapeType() != CQzOptimizing::SHAPE_GIRDER) continue;
    const CVector d = m->GetDirection(FALSE);
    // For a beam from x = 0 to x = 1000 the span tested is 0.1 to 999.9. A point on its line at x
    // = 0.05 is 0.05 off and fails, while one at x = 0.095 is within 0.01 and passes.
    if (CQzOptimizing::IsPointInRange3D(point, m->GetPosStt(FALSE, FALSE) + d * kShrink,
                                        m->GetPosEnd(FALSE, FALSE) - d * kShrink, kTolerance))
      return m;
  }
  return nullptr;
}

// The numbers are written even when the answer is 0. A post without a beam leaves its own number
// in post and -1 in beam, so callers must test the result and not post alone.
int Answer(CQzEttElement* beamFound, CQzEttElement* postFound, LONG& beam, LONG& post) {
  beam = beamFound != nullptr ? beamFound->m_nIndex : -1;
  post = postFound != nullptr ? postFound->m_nIndex : -1;
  return beamFound != nullptr && postFound != nullptr ? 1 : 0;
}

}  // namespace

int CQzOptimizing::IsPostVerticalToBeam(CQzEttJoint* joint, int upper, LONG& beam, LONG& post) {
  // Both outputs are reset before the first early return, so no exit leaves the caller's old
  // numbers in place.
  beam = -1;
  post = -1;
  if (joint == nullptr) return 0;
  std::vector<CQzEttElement*> members;
  GetElementArrIncludeJoint(joint, members, 0);
  const CVector at = joint->GetPoint();
  if (!(upper != 0 ? IsPostPosUpper(at) : IsPostPosLower(at))) return 0;
  CQzEttElement* found = FirstPost(members);
  if (found == nullptr) return 0;
  const bool startHigher = found->GetPosStt(FALSE, FALSE).z > found->GetPosEnd(FALSE, FALSE).z;
  // Picks the post's higher end for upper and its lower end otherwise, whichever way the post was
  // drawn. With start z 0 and end z 3000, startHigher is false, so upper takes the end joint and
  // lower the start joint.
  const CQzEttJoint* end = (upper != 0) == startHigher ? found->GetJointStt() : found->GetJointEnd();
  return Answer(end != nullptr ? BeamHolding(members, end->GetPoint()) : nullptr, found, beam, post);
}

// Same test for a bare position: the post's end comes from its coordinates instead of a joint, so
// a post without end joints can still be answered for.
int CQzOptimizing::IsPostVerticalToBeamWithoutJoint(CVector position, int upper, LONG& beam, LONG& post) {
  beam = -1;
  post = -1;
  std::vector<CQzEttElement*> members;
  GetElementArrAtJointPos(position, members, 0, 0);
  if (!(upper != 0 ? IsPostPosUpper(position) : IsPostPosLower(position))) return 0;
  CQzEttElement* found = FirstPost(members);
  if (found == nullptr) return 0;
  const CVector s = found->GetPosStt(FALSE, FALSE);
  const CVector e = found->GetPosEnd(FALSE, FALSE);
  // On equal heights the end point is the upper end and the start the lower.
  CVector end;
  if (upper != 0)
    end = s.z > e.z ? s : e;
  else
    end = e.z < s.z ? e : s;
  return Answer(BeamHolding(members, end), found, beam, post);
}

int CQzOptimizing::IsPostWebDirSameWithBeam(CQzEttElement* beam, CQzEttElement* post) {
  if (beam == nullptr || post == nullptr || post->GetSection() == nullptr) return 0;
  const CVector d = beam->GetDirection(TRUE);
  const CVectorArray outline = post->GetSectionVertexArr(TRUE);
  const bool channel = post->GetSection()->GetSectionType() == SECTION_C1;
  // The web direction is read from the outline edge that ends at vertex 4. For SECTION_C1 that
  // edge starts at vertex 5, otherwise at vertex 3, so this depends on the vertex order of
  // GetSectionVertexArr.
  const int from = channel ? 5 : 3;
  if (outline.GetSize() <= from) return 0;
  const CVector web = (outline.GetAt(4) - outline.GetAt(from)).Unit();
  // Multiplying by the conjugate subtracts the web's plan angle from the beam's, and heights play
  // no part. Beam (1, 0) with web (-1, 0) gives 180 degrees, which counts as parallel because only
  // the edge's sense differs.
  const double a = CDPoint(d.x, d.y).MulConjugate(web.x, web.y).GetAngle() * kDegreesPerRadian;
  return a <= 5.0 || (175.0 <= a && a <= 185.0) ? 1 : 0;
}
