// qz::PickIndex: the fast point and window picking of one view. It keeps,
// for every entity that the pick pass can draw, the bounds of what its pick
// drawing emits (for members, plates and bolt groups from their geometry,
// qz::DrawnExtent; for the other kinds measured through an OpenGL feedback
// pass of the same drawing; in the drawing's own coordinates), and for the
// kinds whose window and fence tests it knows, the bounds of the points
// those tests project. A bounding-volume tree over both answers the entities whose
// bounds may meet a pick volume or a screen rectangle; the view then draws
// only those in selection mode (so the hit records are those of the full
// pass), or tests only those with IsInRect and IsFence.
//
// The model's pick journal names the entities to measure again; Update
// takes it before every query, on the view's thread with its context
// current. Filters that can change between picks (visibility, pick enable,
// pick filter, depth band, level of detail) are not part of the bounds:
// the drawing and the tests apply them to the candidates.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "geometry/Vector.h"
#include "platform/win/WinTypes.h"

class CQzEntityObj;
class CQzRenderWnd;

namespace qz {

// The candidates of a point pick, one list per step of the pick pass, each
// in the handle map's order.
struct PickCandidates {
  std::vector<CQzEntityObj*> listed;  // the display-list step
  std::vector<CQzEntityObj*> joints;
  std::vector<CQzEntityObj*> snapNodes;
  std::vector<CQzEntityObj*> linkNodes;
  std::vector<CQzEntityObj*> tins;
  std::vector<CQzEntityObj*> texts;
  std::vector<CQzEntityObj*> refLines;
};

// A half-space a . p + d >= 0 in drawing coordinates.
struct HalfSpace {
  double a[3];
  double d;
};

class PickIndex {
 public:
  explicit PickIndex(CQzRenderWnd& view);
  ~PickIndex();
  PickIndex(const PickIndex&) = delete;
  PickIndex& operator=(const PickIndex&) = delete;

  // Takes the model's journal of the view's record and measures what it
  // names; false when the index cannot be had (no model, no record).
  bool Update();
  // The entities whose pick bounds meet every half-space (the pick volume
  // and the enabled clip planes), grouped by step of the pick pass.
  void PointCandidates(const std::vector<HalfSpace>& volume, PickCandidates& out) const;
  // The entities SelectionRect must test for a screen region: those whose
  // test-point bounds meet it (meets answers for a box in drawing
  // coordinates) and every entity of a kind whose tests it cannot bound,
  // in the handle map's order.
  template <class Meets>
  void RectCandidates(const Meets& meets, std::vector<CQzEntityObj*>& out) const {
    std::vector<int> slots;
    Query(false, [&](const Box& b) { return meets(b.lo, b.hi); }, slots);
    Collect(slots, m_rectWalk, out);
  }
  // Everything measured again at the next Update.
  void Invalidate() { m_bAll = true; }
  int GetSize() const { return m_nLive; }

  struct Box {
    double lo[3] = {0, 0, 0};
    double hi[3] = {0, 0, 0};
    bool empty = true;
    void Add(double x, double y, double z);
    void Add(const Box& b);
    void Pad(double relative, double absolute);
  };

 private:
  struct Item {
    CQzEntityObj* e = nullptr;
    DWORD handle = 0;
    int step = 0;       // which step of the pick pass draws it; -1 none
    Box pick;           // what its pick drawing emits
    Box rect;           // the points its window and fence tests project
    Box both;           // pick and rect together, for the tree
    double centre[3] = {0, 0, 0};  // of both, for the tree's order
    bool rectWalk = false;  // its tests cannot be bounded
    bool live = false;
    bool inTree = false;
  };
  struct Node {
    Box box;
    int left = -1, right = -1;
    int first = 0, count = 0;
  };

  void Measure(Item& item);
  Box MeasureFeedback(void (*draw)(CQzRenderWnd&, CQzEntityObj*), CQzEntityObj* e);
  void Remove(DWORD handle);
  // Files e, outside the tree until the next Rebuild; loose: also in the
  // list that queries scan meanwhile (not while the whole model is filed).
  void Put(CQzEntityObj* e, bool loose);
  void Rebuild();
  int BuildNode(int first, int count);
  template <class Pred>
  void Query(bool pick, const Pred& meets, std::vector<int>& out) const {
    if (!m_nodes.empty()) QueryNode(0, pick, meets, out);
    for (const Loose& l : m_loose) {
      const Box& b = pick ? l.pick : l.rect;
      if (b.empty || !meets(b)) continue;
      // An entry that its item has outlived (removed, or measured again).
      const Item& it = m_items[static_cast<size_t>(l.slot)];
      if (it.live && !it.inTree && it.handle == l.handle) out.push_back(l.slot);
    }
  }
  template <class Pred>
  void QueryNode(int n, bool pick, const Pred& meets, std::vector<int>& out) const {
    const Node& node = m_nodes[static_cast<size_t>(n)];
    if (node.box.empty || !meets(node.box)) return;
    if (node.left < 0) {
      for (int i = node.first; i < node.first + node.count; ++i) {
        const int s = m_order[static_cast<size_t>(i)];
        const Item& it = m_items[static_cast<size_t>(s)];
        if (it.live && it.inTree && MeetsItem(it, pick, meets)) out.push_back(s);
      }
      return;
    }
    QueryNode(node.left, pick, meets, out);
    QueryNode(node.right, pick, meets, out);
  }
  template <class Pred>
  static bool MeetsItem(const Item& it, bool pick, const Pred& meets) {
    const Box& b = pick ? it.pick : it.rect;
    return !b.empty && meets(b);
  }
  // The slots' entities and the always-tested ones, in the handle map's order.
  void Collect(const std::vector<int>& slots, const std::vector<DWORD>& always, std::vector<CQzEntityObj*>& out) const;
  void SortByMapOrder(std::vector<CQzEntityObj*>& v) const;

  CQzRenderWnd& m_view;
  bool m_bAll = true;
  CVector m_vCentre;  // the drawing centre the direct drawings were measured with
  std::vector<Item> m_items;
  std::unordered_map<DWORD, int> m_slot;
  std::vector<int> m_free;
  // The items outside the tree, with copies of their bounds: every query
  // scans them, the copies in one run of memory.
  struct Loose {
    Box pick, rect;
    DWORD handle;
    int slot;
  };
  std::vector<Loose> m_loose;
  std::vector<Node> m_nodes;
  std::vector<int> m_order;       // the tree's slots, leaf by leaf
  struct BuildEntry {
    uint64_t key;  // the centre's place along a Z-order curve
    int slot;
  };
  std::vector<BuildEntry> m_build;  // scratch of Rebuild
  std::vector<DWORD> m_rectWalk;  // tested by every SelectionRect
  std::vector<DWORD> m_linear;    // snap nodes, link nodes, reference lines: tested by every point pick
  std::vector<float> m_feedback;
  std::vector<DWORD> m_pending;
  int m_nLive = 0;
};

}  // namespace qz
