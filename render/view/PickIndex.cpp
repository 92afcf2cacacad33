/*
 * Keeps a bounding-box tree over a view's entities, so that a pick looks only at those whose boxes
 * meet its volume. Update takes the changed handles from the journal and swaps their items through
 * Remove and Put, where Measure finds two boxes: pick for what is drawn, rect for the points the
 * window tests use. New items wait in m_loose until Rebuild sorts everything into a fresh tree.
 * PointCandidates and Collect turn slots into entity lists in map order. Items hold plain entity
 * pointers, so Update has to run before a query once entities have changed.
 */
#include "render/view/PickIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/auxiliary/QzEttTin.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/DrawnExtent.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzEttElementPoly.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/afx/MapEntries.h"
#include "platform/gl/OpenGL.h"
#include "render/view/QzRenderWnd.h"

namespace qz {

namespace {

// Decides which candidate list PointCandidates puts an item in.
enum Step { STEP_NONE = -1, STEP_LISTED = 0, STEP_JOINT = 1, STEP_TIN = 2, STEP_TEXT = 3 };

const int kLeafSize = 8;
const double kCoarseScale = 1e9;      // the first feedback pass: anything within this of the origin
// 1048576 floats; a drawing that needs more overflows the buffer and is then treated as unbounded.
const size_t kFeedbackFloats = 1u << 20;
const double kTinArm = 1.0;           // the survey point's cross, as it draws it

// The kinds whose drawing the index does not bound: tested at every pick.
bool IsLinearKind(LONG kind) { return kind == ENT_OSNAPNODE || kind == ENT_LINKNODE || kind == ENT_REFLINE; }

// An id of -1 means that the view has no list in that place.
void CallLists(CQzEntityObj* e, LONG view) {
  for (LONG id : e->m_nCallList[view]) {
    if (id != -1) glCallList(static_cast<GLuint>(id));
  }
}

// Vertices per feedback token (after the token); polygons give their count.
int TokenVertices(GLfloat token) {
  // A polygon falls to the default 0 because its vertex count follows the token in the buffer,
  // where MeasureFeedback reads it.
  switch (static_cast<int>(token)) {
    case GL_POINT_TOKEN: case GL_BITMAP_TOKEN: case GL_DRAW_PIXEL_TOKEN: case GL_COPY_PIXEL_TOKEN: return 1;
    case GL_LINE_TOKEN: case GL_LINE_RESET_TOKEN: return 2;
    default: return 0;
  }
}

}  // namespace

// The first point sets both corners whatever lo and hi held before, so only the empty flag tells
// whether they mean anything.
void PickIndex::Box::Add(double x, double y, double z) {
  const double p[3] = {x, y, z};
  for (int k = 0; k < 3; ++k) {
    if (empty || p[k] < lo[k]) lo[k] = p[k];
    if (empty || p[k] > hi[k]) hi[k] = p[k];
  }
  empty = false;
}

void PickIndex::Box::Add(const Box& b) {
  if (b.empty) return;
  if (empty) {
    *this = b;
    return;
  }
  for (int k = 0; k < 3; ++k) {
    lo[k] = std::min(lo[k], b.lo[k]);
    hi[k] = std::max(hi[k], b.hi[k]);
  }
}

// The size takes in the distance from the origin as well as the extent, because rounding grows
// with the coordinates: a single point at x = 1000 padded by 1e-5 still grows by 0.01 each way. An
// empty box stays empty.
void PickIndex::Box::Pad(double relative, double absolute) {
  if (empty) return;
  double size = 0.0;
  for (int k = 0; k < 3; ++k) size = std::max({size, std::fabs(lo[k]), std::fabs(hi[k]), hi[k] - lo[k]});
  const double pad = size * relative + absolute;
  for (int k = 0; k < 3; ++k) {
    lo[k] -= pad;
    hi[k] += pad;
  }
}

PickIndex::PickIndex(CQzRenderWnd& view) : m_view(view) {}
PickIndex::~PickIndex() = default;

// Returns false, with the index untouched, when there is no model or the view index is out of
// range. Measuring plays display lists back, so the GL context that holds them must be current.
bool PickIndex::Update() {
  CQzEttManage* m = m_view.m_pManage;
  const LONG record = m_view.m_nViewIndex;
  if (m == nullptr || record < 0 || record >= CQzEttManage::VIEW_COUNT) return false;
  // Joints and survey points draw at their position less the model's centre.
  const CVector centre = m->GetcbCenterVector(-1);
  // The stored boxes are relative to the old centre, so a shift makes them all stale at once.
  if (!(centre == m_vCentre)) m_bAll = true;
  // Take stands before m_bAll so that the short circuit cannot skip it when a full rebuild is due
  // anyway.
  const bool all = m->m_PickJournal.Take(static_cast<int>(record), m_pending) || m_bAll;
  if (all) {
    m_bAll = false;
    // Must be set before the Put calls below, since Measure subtracts it from every position.
    m_vCentre = centre;
    m_items.clear();
    m_slot.clear();
    m_free.clear();
    m_loose.clear();
    m_rectWalk.clear();
    m_linear.clear();
    m_nLive = 0;
    const size_t count = static_cast<size_t>(m->m_mapEtt.GetCount());
    m_items.reserve(count);
    m_slot.reserve(count);
    for (auto [key, value] : qz::Entries(m->m_mapEtt)) Put(static_cast<CQzEntityObj*>(value), false);
    Rebuild();
    return true;
  }
  // A handle noted several times is measured once only, which matters as measuring may draw the
  // entity twice.
  std::sort(m_pending.begin(), m_pending.end());
  m_pending.erase(std::unique(m_pending.begin(), m_pending.end()), m_pending.end());
  for (DWORD handle : m_pending) {
    // Remove comes first for changed entities too, so Put never leaves two items for one handle. A
    // deleted entity is no longer found by GetEtt and just stays removed.
    Remove(handle);
    if (CQzEntityObj* e = m->GetEtt(handle)) Put(e, true);
  }
  // Every query scans the items outside the tree, and a rebuild costs about
  // n log n: taking them in after about sqrt(n) of them keeps the sum of
  // both least.
  const size_t limit = 64 + static_cast<size_t>(4.0 * std::sqrt(static_cast<double>(m_nLive)));
  // With 10000 live items the limit is 64 + 4 * 100 = 464, so the 465th loose entry brings the
  // rebuild. The constant 64 spares small models from rebuilding at nearly every change.
  if (m_loose.size() > limit) Rebuild();
  return true;
}

void PickIndex::Remove(DWORD handle) {
  auto found = m_slot.find(handle);
  if (found == m_slot.end()) {
    // Kinds outside the tree are kept by handle only.
    m_rectWalk.erase(std::remove(m_rectWalk.begin(), m_rectWalk.end(), handle), m_rectWalk.end());
    m_linear.erase(std::remove(m_linear.begin(), m_linear.end(), handle), m_linear.end());
    return;
  }
  Item& it = m_items[static_cast<size_t>(found->second)];
  if (it.rectWalk) m_rectWalk.erase(std::remove(m_rectWalk.begin(), m_rectWalk.end(), handle), m_rectWalk.end());
  // Clearing the item drops its live flag, but m_order and m_loose may go on naming the slot until
  // the next Rebuild, even after Put has reused it.
  it = Item();
  m_free.push_back(found->second);
  m_slot.erase(found);
  --m_nLive;
}

void PickIndex::Put(CQzEntityObj* e, bool loose) {
  // These kinds get no slot and no box and do not count in m_nLive; their handles are looked up
  // again at each query.
  if (IsLinearKind(e->m_nEttType)) {
    m_linear.push_back(e->m_nHandle);
    m_rectWalk.push_back(e->m_nHandle);
    return;
  }
  int s = 0;
  if (!m_free.empty()) {
    s = m_free.back();
    m_free.pop_back();
  } else {
    s = static_cast<int>(m_items.size());
    m_items.emplace_back();
  }
  Item& it = m_items[static_cast<size_t>(s)];
  it.e = e;
  it.handle = e->m_nHandle;
  it.live = true;
  // A reused slot may still stand in m_order at its former owner's place, whose node box was not
  // made for this entity.
  it.inTree = false;
  Measure(it);
  if (it.rectWalk) m_rectWalk.push_back(it.handle);
  m_slot[it.handle] = s;
  // On a full update nothing is loose, because the Rebuild that follows takes in every live item.
  if (loose) m_loose.push_back(Loose{it.pick, it.rect, it.handle, s});
  ++m_nLive;
}

// Fills both boxes, the step and rectWalk from the entity's present state, starting from empty. An
// entity without lists or known points ends with empty boxes.
void PickIndex::Measure(Item& it) {
  CQzEntityObj* e = it.e;
  const LONG view = m_view.m_nViewIndex;
  const CVector c = m_vCentre;
  it.pick = Box();
  it.rect = Box();
  it.rectWalk = false;
  it.step = e->m_nEttType == ENT_TEXT ? STEP_TEXT : STEP_LISTED;
  const bool hasLists = e->m_nCallList[view][CALL_LIST_FACE] != -1 || e->m_nCallList[view][CALL_LIST_LINE] != -1;
  // The kinds whose drawing is known geometry tell where it lies; the
  // others' lists are played back. (A pass fitted to an entity's range
  // cannot see a primitive that lies wholly outside the range, so those
  // kinds keep the huge first pass.)
  CCube drawn;
  if (hasLists && DrawnExtent(*e, drawn)) {
    it.pick.Add(drawn.m_vMin.x - c.x, drawn.m_vMin.y - c.y, drawn.m_vMin.z - c.z);
    it.pick.Add(drawn.m_vMax.x - c.x, drawn.m_vMax.y - c.y, drawn.m_vMax.z - c.z);
  } else if (hasLists) {
    it.pick = MeasureFeedback([](CQzRenderWnd& v, CQzEntityObj* x) { CallLists(x, v.m_nViewIndex); }, e);
  }
  // The typeid comparisons below match the exact class only. A class derived from a member or
  // plate may be tested in another way, so it falls through to rectWalk instead of getting a box
  // that might not fit.
  const std::type_info& type = typeid(*e);
  if (e->m_nEttType == ENT_JOINT && dynamic_cast<CQzEttJoint*>(e) != nullptr) {
    const CVector p = static_cast<CQzEttJoint*>(e)->GetPoint() - c;
    it.pick.Add(p.x, p.y, p.z);
    it.rect.Add(p.x, p.y, p.z);
    it.step = STEP_JOINT;
  } else if (e->m_nEttType == ENT_TIN && dynamic_cast<CQzEttTin*>(e) != nullptr) {
    const CVector p = static_cast<CQzEttTin*>(e)->GetPoint() - c;
    // The cross reaches kTinArm from the point along the axes, so the pick box has to hold its
    // arms, while rect needs the point alone.
    it.pick.Add(p.x - kTinArm, p.y - kTinArm, p.z - kTinArm);
    it.pick.Add(p.x + kTinArm, p.y + kTinArm, p.z + kTinArm);
    it.rect.Add(p.x, p.y, p.z);
    it.step = STEP_TIN;
  } else if (type == typeid(CQzEttElement) || type == typeid(CQzEttElementArc) || type == typeid(CQzEttElementPoly)) {
    // The window and fence tests of members project the two axis ends.
    auto* member = static_cast<CQzEttElement*>(e);
    const CVector a = member->GetPosStt(FALSE, FALSE) - c;
    const CVector b = member->GetPosEnd(FALSE, FALSE) - c;
    it.rect.Add(a.x, a.y, a.z);
    it.rect.Add(b.x, b.y, b.z);
  } else if (type == typeid(CQzEttPlate)) {
    auto* plate = static_cast<CQzEttPlate*>(e);
    const CVector dc = c;  // the plate's drawing centre
    for (const CVectorArray* outline : {&plate->m_arrTop, &plate->m_arrBottom}) {
      for (INT_PTR i = 0; i < outline->GetSize(); ++i) {
        const CVector p = outline->GetAt(i) - dc;
        it.rect.Add(p.x, p.y, p.z);
      }
    }
  } else {
    // No known points bound the window test of this entity, so its handle is kept in m_rectWalk
    // rather than relying on rect.
    it.rectWalk = true;
  }
  // OpenGL transforms in single precision: the bounds allow for it.
  it.pick.Pad(1e-5, 1e-9);
  // These points were computed in double precision, so far less padding will do: at coordinates up
  // to 10000 pick grows by about 0.1, rect by about 0.00001.
  it.rect.Pad(1e-9, 1e-9);
  it.both = it.pick;
  it.both.Add(it.rect);
  // This is twice the centre, which serves as well because Rebuild only compares these values and
  // scales them to their own range.
  for (int k = 0; k < 3; ++k) it.centre[k] = it.both.empty ? 0.0 : it.both.lo[k] + it.both.hi[k];
}

// Draws the entity in feedback mode, where OpenGL returns the transformed vertices instead of
// pixels, and converts them back to drawing coordinates. Matrices, viewport and enable flags are
// put back before it returns.
PickIndex::Box PickIndex::MeasureFeedback(void (*draw)(CQzRenderWnd&, CQzEntityObj*), CQzEntityObj* e) {
  std::vector<float>& buffer = m_feedback;
  if (buffer.size() < kFeedbackFloats) buffer.resize(kFeedbackFloats);
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  glPushAttrib(GL_ENABLE_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
  // An enabled clip plane would cut vertices away and make the box too small.
  for (int k = 0; k < 6; ++k) glDisable(GL_CLIP_PLANE0 + k);
  glViewport(0, 0, 1024, 1024);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  Box result;
  // A first pass with a huge volume finds the extent, a second one fitted
  // to it reads the coordinates precisely.
  Box coarse;
  coarse.Add(-kCoarseScale, -kCoarseScale, -kCoarseScale);
  coarse.Add(kCoarseScale, kCoarseScale, kCoarseScale);
  bool unbounded = false;
  for (int pass = 0; pass < 2 && !unbounded; ++pass) {
    double centre[3], half = 0.0;
    for (int k = 0; k < 3; ++k) {
      centre[k] = (coarse.lo[k] + coarse.hi[k]) / 2.0;
      half = std::max(half, (coarse.hi[k] - coarse.lo[k]) / 2.0);
    }
    half = std::max(half, 1e-6);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-half, half, -half, half, -half, half);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(-centre[0], -centre[1], -centre[2]);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw(m_view, e);
    const GLint n = glRenderMode(GL_RENDER);
    Box found;
    // A negative count means that the buffer overflowed, so the extent is unknown.
    if (n < 0) {
      unbounded = true;
      break;
    }
    // Window coordinates of the 1024 x 1024 viewport back to drawing ones.
    auto take = [&](const float* v) {
      // With half = 1000 and centre 0, a window x of 768 gives (1.5 - 1) * 1000 = 500.
      const double x = (v[0] / 1024.0 * 2.0 - 1.0) * half + centre[0];
      const double y = (v[1] / 1024.0 * 2.0 - 1.0) * half + centre[1];
      // Window depth grows away from the eye while z falls, hence the minus sign: depth 0.25 gives
      // z = 500 with the same numbers.
      const double z = -(v[2] * 2.0 - 1.0) * half + centre[2];
      found.Add(x, y, z);
      // Clipped at the edge of the volume: the drawing reaches beyond it.
      if (v[0] <= 0.0f || v[0] >= 1024.0f || v[1] <= 0.0f || v[1] >= 1024.0f || v[2] <= 0.0f || v[2] >= 1.0f) {
        // Only the first pass decides this; the second volume is fitted to the drawing.
        unbounded = pass == 0 ? true : unbounded;
      }
    };
    for (GLint i = 0; i < n;) {
      const GLfloat token = buffer[static_cast<size_t>(i++)];
      if (static_cast<int>(token) == GL_PASS_THROUGH_TOKEN) {
        ++i;
        continue;
      }
      int count = TokenVertices(token);
      // A triangle takes 11 floats: the token, the count 3 and three vertices of x, y and z.
      if (static_cast<int>(token) == GL_POLYGON_TOKEN) {
        if (i >= n) break;
        count = static_cast<int>(buffer[static_cast<size_t>(i++)]);
      }
      for (int k = 0; k < count && i + 3 <= n; ++k, i += 3) take(&buffer[static_cast<size_t>(i)]);
    }
    if (found.empty) {
      result = Box();
      break;
    }
    result = found;
    coarse = found;
    // At half = 1e9 one float step in window coordinates near the middle is already about 119
    // units, so the first extent is widened by a further 1000 units lest the second pass cut the
    // drawing.
    coarse.Pad(0.01, 1e-6 + (pass == 0 ? kCoarseScale * 1e-6 : 0.0));
  }
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  if (unbounded) {
    // Reaching beyond the measured volume: always a candidate.
    result = Box();
    // Finite limits rather than infinities keep the later arithmetic valid: lo + hi gives 0 here,
    // where infinities would give NaN.
    result.Add(-1e300, -1e300, -1e300);
    result.Add(1e300, 1e300, 1e300);
  }
  return result;
}

namespace {

// The bits of x spread to every third place (21 bits in, 63 out).
uint64_t Spread(uint64_t x) {
  // For example 5, binary 101, becomes binary 1000001, which is 65. Shifted by 0, 1 and 2, three
  // such results interlace without sharing a bit.
  x &= 0x1FFFFF;
  x = (x | x << 32) & 0x1F00000000FFFFULL;
  x = (x | x << 16) & 0x1F0000FF0000FFULL;
  x = (x | x << 8) & 0x100F00F00F00F00FULL;
  x = (x | x << 4) & 0x10C30C30C30C30C3ULL;
  x = (x | x << 2) & 0x1249249249249249ULL;
  return x;
}

}  // namespace

void PickIndex::Rebuild() {
  m_nodes.clear();
  m_loose.clear();
  // The items in the order of their centres along a Z-order curve over the
  // box of all centres; the tree halves that order, leaf by leaf, so that
  // each node holds items near one another. Empty items sort last.
  m_build.clear();
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool any = false;
  for (size_t s = 0; s < m_items.size(); ++s) {
    Item& it = m_items[s];
    // From here on the flag is true for exactly the live items, as each of them gets a place in
    // m_order.
    it.inTree = it.live;
    if (!it.live) continue;
    m_build.push_back(BuildEntry{0, static_cast<int>(s)});
    if (it.both.empty) continue;
    for (int k = 0; k < 3; ++k) {
      lo[k] = any ? std::min(lo[k], it.centre[k]) : it.centre[k];
      hi[k] = any ? std::max(hi[k], it.centre[k]) : it.centre[k];
    }
    any = true;
  }
  const double cells = double{1 << 21} - 1;
  for (BuildEntry& b : m_build) {
    const Item& it = m_items[static_cast<size_t>(b.slot)];
    if (it.both.empty) {
      // The codes use 63 bits, so all 64 bits set is greater than any of them.
      b.key = ~uint64_t{0};
      continue;
    }
    uint64_t code = 0;
    for (int k = 0; k < 3; ++k) {
      const double span = hi[k] - lo[k];
      // When all centres agree along an axis the span is 0; the axis then adds nothing to the key
      // and the division is avoided.
      const double t = span > 0.0 ? (it.centre[k] - lo[k]) / span : 0.0;
      // With centres from 0 to 200, one at 50 gives t = 0.25 and cell 524287 of 0 to 2097151. The
      // clamp keeps rounding from leaving the 21 bits that Spread accepts.
      const uint64_t cell = static_cast<uint64_t>(std::min(cells, std::max(0.0, t * cells)));
      code |= Spread(cell) << k;
    }
    b.key = code;
  }
  // Equal keys fall back to the slot, so the order is the same for the same items although
  // std::sort is not stable.
  std::sort(m_build.begin(), m_build.end(),
            [](const BuildEntry& a, const BuildEntry& b) { return a.key != b.key ? a.key < b.key : a.slot < b.slot; });
  m_order.resize(m_build.size());
  for (size_t i = 0; i < m_build.size(); ++i) m_order[i] = m_build[i].slot;
  // Without live items there is no node at all, so node 0 exists only when m_order is not empty.
  if (!m_order.empty()) BuildNode(0, static_cast<int>(m_order.size()));
}

// Builds the subtree over m_order[first, first + count) and returns its node index; the first call
// makes the root, node 0. Twenty items split into 10 and 10, then into four leaves of 5.
int PickIndex::BuildNode(int first, int count) {
  const int n = static_cast<int>(m_nodes.size());
  m_nodes.emplace_back();
  if (count <= kLeafSize) {
    Box box;
    for (int i = first; i < first + count; ++i) box.Add(m_items[static_cast<size_t>(m_order[static_cast<size_t>(i)])].both);
    Node& leaf = m_nodes[static_cast<size_t>(n)];
    leaf.box = box;
    // Counts places in m_order, not slots in m_items.
    leaf.first = first;
    leaf.count = count;
    return n;
  }
  const int half = count / 2;
  const int left = BuildNode(first, half);
  const int right = BuildNode(first + half, count - half);
  // Fetched only now, because the recursive calls append to m_nodes and may move it; a reference
  // taken before them would dangle.
  Node& node = m_nodes[static_cast<size_t>(n)];
  node.left = left;
  node.right = right;
  node.box = m_nodes[static_cast<size_t>(left)].box;
  node.box.Add(m_nodes[static_cast<size_t>(right)].box);
  return n;
}

namespace {

// A box fails only if it lies wholly outside one half-space. For a = (1, 0, 0) and d = -5, a box
// with x from 0 to 4 gives 4 - 5 = -1 and is dropped. A box near a corner of the volume may pass
// without meeting it, so the result is a superset.
bool MeetsAll(const std::vector<HalfSpace>& volume, const PickIndex::Box& b) {
  for (const HalfSpace& h : volume) {
    // The corner furthest along the normal.
    double v = h.d;
    for (int k = 0; k < 3; ++k) v += h.a[k] * (h.a[k] >= 0.0 ? b.hi[k] : b.lo[k]);
    if (v < 0.0) return false;
  }
  return true;
}

}  // namespace

void PickIndex::PointCandidates(const std::vector<HalfSpace>& volume, PickCandidates& out) const {
  std::vector<int> slots;
  Query(true, [&](const Box& b) { return MeetsAll(volume, b); }, slots);
  out = PickCandidates();
  for (int s : slots) {
    const Item& it = m_items[static_cast<size_t>(s)];
    switch (it.step) {
      case STEP_LISTED: out.listed.push_back(it.e); break;
      case STEP_TEXT: out.texts.push_back(it.e); break;
      case STEP_JOINT: out.joints.push_back(it.e); break;
      case STEP_TIN: out.tins.push_back(it.e); break;
      default: break;
    }
    // Joints and survey points may have lists of their own too.
    if ((it.step == STEP_JOINT || it.step == STEP_TIN)) out.listed.push_back(it.e);
  }
  CQzEttManage* m = m_view.m_pManage;
  // These have no box, so they are added whatever the volume is.
  for (DWORD handle : m_linear) {
    CQzEntityObj* e = m->GetEtt(handle);
    if (e == nullptr) continue;
    if (e->m_nEttType == ENT_OSNAPNODE) out.snapNodes.push_back(e);
    if (e->m_nEttType == ENT_LINKNODE) out.linkNodes.push_back(e);
    // A reference line goes into two lists, as it is a candidate both in its own right and through
    // its display lists.
    if (e->m_nEttType == ENT_REFLINE) {
      out.refLines.push_back(e);
      out.listed.push_back(e);
    }
  }
  for (std::vector<CQzEntityObj*>* v :
       {&out.listed, &out.joints, &out.snapNodes, &out.linkNodes, &out.tins, &out.texts, &out.refLines}) {
    SortByMapOrder(*v);
  }
}

// Joins the entities of the found slots with those of the handles that are taken without a box
// test. An entity may come from both; SortByMapOrder leaves it once.
void PickIndex::Collect(const std::vector<int>& slots, const std::vector<DWORD>& always,
                        std::vector<CQzEntityObj*>& out) const {
  out.clear();
  for (int s : slots) out.push_back(m_items[static_cast<size_t>(s)].e);
  for (DWORD handle : always) {
    if (CQzEntityObj* e = m_view.m_pManage->GetEtt(handle)) out.push_back(e);
  }
  SortByMapOrder(out);
}

// Restores the order of a walk over the entity map, which the tree and the reuse of slots have
// lost. The sort also brings equal pointers together, which std::unique needs to drop duplicates.
void PickIndex::SortByMapOrder(std::vector<CQzEntityObj*>& v) const {
  const CMapPtrToPtr& map = m_view.m_pManage->m_mapEtt;
  std::sort(v.begin(), v.end(), [&](CQzEntityObj* a, CQzEntityObj* b) {
    return map.CompareWalkOrder(HandleKey(a->m_nHandle), HandleKey(b->m_nHandle)) < 0;
  });
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace qz
