// Poly members from chains of selected members meeting end to end: the
// chain walk over the selection, its undo groups, and the indexed walk
// against the plain walk of the selection on random chains.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzEttElementPoly.h"
#include "frame/member/QzSection.h"
#include "platform/afx/MapEntries.h"
#include "support/HistoryReplay.h"

namespace qztest {

// The model's chain helpers, which walk the selection itself.
struct ChainWalk {
  // Hands out a chain end, a piece that meets the rest of the selection exactly once, takes it out
  // of the selection and puts its meeting end in point; null when no such piece is left.
  static CQzEttElement* First(CQzEttManage& m, CVector& point) { return m.GetFirstItem(point); }
  static CQzEttElement* Next(CQzEttManage& m, CQzEttElement* piece, CVector& point) {
    return m.GetNextItem(piece, point);
  }
  static CQzEttElement* Lone(CQzEttManage& m) { return m.GetItemOfOneLine(); }
  // The chains as the helpers take them out of the selection.
  static std::vector<std::vector<CQzEttElement*>> Chains(CQzEttManage& m) {
    // Calling this uses up the selection: chain pieces are gone from it afterwards, while rings,
    // forks without a chain end and lone pieces remain. A caller that needs the selection again
    // must rebuild it.
    std::vector<std::vector<CQzEttElement*>> chains;
    CVector point;
    while (CQzEttElement* piece = First(m, point)) {
      chains.push_back({piece});
      while ((piece = Next(m, piece, point)) != nullptr) chains.back().push_back(piece);
    }
    return chains;
  }
};

}  // namespace qztest

namespace {

using qztest::ChainWalk;

typedef std::pair<CVector, CVector> Segment;

// The returned pointer lets the tests tell pieces apart by address. Selecting right after adding
// makes the order of the calls the order of selection.
CQzEttElement* AddSelected(CQzEttManage& m, const CVector& a, const CVector& b) {
  auto* member = new CQzEttElement(-1, a, b);
  m.AddElement(-1, member);
  member->SetSelection(1);
  return member;
}

// Walks the whole entity map, keeps the poly members and sorts them by handle. Map order says
// nothing about creation order, so the sort is what lets polys[0], polys[1] and so on be matched
// to the chains in the order they were made.
std::vector<CQzEttElementPoly*> Polys(const CQzEttManage& m) {
  std::vector<CQzEttElementPoly*> out;
  for (auto [h, v] : qz::Entries(m.m_mapEtt))
    if (static_cast<CQzEntityObj*>(v)->m_nEttType == ENT_ELEMENTPOLY) out.push_back(static_cast<CQzEttElementPoly*>(v));
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->m_nHandle < b->m_nHandle; });
  return out;
}

// An edge or piece as its two ends in a fixed order, so that a reversed
// edge compares equal.
std::pair<std::vector<double>, std::vector<double>> Key(const CVector& a, const CVector& b) {
  // Vectors compare by x, then y, then z, so the lesser end goes first: (4,0,0)-(0,0,0) and
  // (0,0,0)-(4,0,0) both give the pair (0,0,0), (4,0,0). The comparison is exact, with no
  // tolerance, so it suits only coordinates that were carried over unchanged.
  std::vector<double> p{a.x, a.y, a.z}, q{b.x, b.y, b.z};
  return p < q ? std::make_pair(p, q) : std::make_pair(q, p);
}

// A multiset ignores the order and direction of the path's edges but still shows an edge that was
// taken twice.
std::multiset<std::pair<std::vector<double>, std::vector<double>>> PathOf(const CQzEttElementPoly* poly) {
  std::multiset<std::pair<std::vector<double>, std::vector<double>>> out;
  for (INT_PTR i = 0; i < poly->m_arrPath.GetSize(); ++i) {
    const CQzEttEdge e = poly->m_arrPath.GetAt(i);
    out.insert(Key(e.m_Curve.m_vStt, e.m_Curve.m_vEnd));
  }
  return out;
}

std::vector<CQzEttElement*> SelectedMembers(const CQzEttManage& m) {
  std::vector<CQzEttElement*> out;
  for (auto [k, v] : qz::Entries(m.m_mapSelection)) out.push_back(static_cast<CQzEttElement*>(v));
  return out;
}

TEST(PolyBeam, ThreeMembersInAnyOrientationBecomeOneUndoableMember) {
  const CVector p[4] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {4, 3, 5}};
  // Each bit of flips reverses one piece, so 0 to 7 covers all eight orientations; 5 is binary 101
  // and reverses pieces 0 and 2.
  for (int flips = 0; flips < 8; ++flips) {
    for (int deletePieces = 0; deletePieces < 2; ++deletePieces) {
      CQzEttManage m(0, 0);
      std::vector<CQzEttElement*> pieces;
      std::multiset<std::pair<std::vector<double>, std::vector<double>>> expected;
      for (int i = 0; i < 3; ++i) {
        const bool flip = (flips >> i & 1) != 0;
        pieces.push_back(AddSelected(m, flip ? p[i + 1] : p[i], flip ? p[i] : p[i + 1]));
        expected.insert(Key(p[i], p[i + 1]));
      }
      pieces[1]->m_nShapeType = 3;
      const std::set<CQzEntityObj*> before(pieces.begin(), pieces.end());
      // Drops the records of the three adds, so that the flags read below belong to the poly
      // operation alone.
      m.ClearHistory();
      m.MakePolyBeamOnSelect(deletePieces);
      const auto polys = Polys(m);
      ASSERT_EQ(polys.size(), 1u) << flips;
      EXPECT_EQ(PathOf(polys[0]), expected) << flips;
      EXPECT_EQ(polys[0]->GetPathSize(), 3);
      EXPECT_EQ(m.m_mapSelection.GetCount(), 0);
      for (CQzEttElement* e : pieces) EXPECT_EQ(m.IsValid(e), deletePieces != 0 ? 0 : 1);
      // Deleting gives four records in one group, three pieces gone and one poly member added,
      // hence four flags from S to E. Without deletion the single add is a group of its own, shown
      // as B.
      EXPECT_EQ(qztest::HistoryFlags(m), deletePieces != 0 ? "S..E" : "B") << "one group";
      qztest::UndoReplay replay(m);
      replay.Undo();
      EXPECT_TRUE(Polys(m).empty());
      std::set<CQzEntityObj*> now;
      for (auto [h, v] : qz::Entries(m.m_mapEtt)) now.insert(static_cast<CQzEntityObj*>(v));
      EXPECT_EQ(now, before) << "the pieces back, the poly member gone";
    }
  }
}

TEST(PolyBeam, TwoChainsTwoGroupsAndRingsAndLonePiecesStaySelected) {
  CQzEttManage m(0, 0);
  AddSelected(m, CVector(0, 0, 0), CVector(1, 0, 0));
  AddSelected(m, CVector(1, 0, 0), CVector(2, 0, 0));
  AddSelected(m, CVector(0, 5, 0), CVector(1, 5, 0));
  AddSelected(m, CVector(1, 5, 0), CVector(1, 6, 0));
  // A closed triangle and a lone member.
  std::set<CQzEttElement*> left = {AddSelected(m, CVector(0, 9, 0), CVector(1, 9, 0)),
                                   AddSelected(m, CVector(1, 9, 0), CVector(0, 10, 0)),
                                   AddSelected(m, CVector(0, 10, 0), CVector(0, 9, 0)),
                                   AddSelected(m, CVector(7, 7, 7), CVector(8, 8, 8))};
  m.ClearHistory();
  m.MakePolyBeamOnSelect(1);
  const auto polys = Polys(m);
  ASSERT_EQ(polys.size(), 2u);
  EXPECT_EQ(polys[0]->GetPathSize(), 2);
  EXPECT_EQ(polys[1]->GetPathSize(), 2);
  // Two groups of three records: two pieces deleted and one poly member added per chain, so the
  // chains are separate undo steps.
  EXPECT_EQ(qztest::HistoryFlags(m), "S.ES.E");
  const auto selected = SelectedMembers(m);
  // A triangle piece meets two others and the lone one meets none. A chain starts only at a piece
  // with exactly one meeting, so these four are not taken.
  EXPECT_EQ(std::set<CQzEttElement*>(selected.begin(), selected.end()), left);
}

TEST(PolyBeam, EndsMeetBelowTheToleranceAndBranchesAreNoChainEnds) {
  struct Case {
    const char* name;
    double gap;
    bool chain;
  };
  // The limit lies at 0.001, so the two gaps fall on either side of it. Only the number of poly
  // members is checked here, not their edges.
  for (const Case& c : {Case{"0.0009 apart", 0.0009, true}, Case{"0.002 apart", 0.002, false}}) {
    CQzEttManage m(0, 0);
    AddSelected(m, CVector(0, 0, 0), CVector(1, 0, 0));
    AddSelected(m, CVector(1 + c.gap, 0, 0), CVector(2, 0, 0));
    m.MakePolyBeamOnSelect(0);
    EXPECT_EQ(Polys(m).size(), c.chain ? 1u : 0u) << c.name;
    EXPECT_EQ(m.m_mapSelection.GetCount(), c.chain ? 0 : 2) << c.name;
  }
  // A Y: every piece meets the two others at the fork, so none is a chain end.
  CQzEttManage m(0, 0);
  AddSelected(m, CVector(0, 0, 0), CVector(1, 0, 0));
  AddSelected(m, CVector(1, 0, 0), CVector(2, 0, 0));
  AddSelected(m, CVector(1, 0, 0), CVector(1, 1, 0));
  m.MakePolyBeamOnSelect(1);
  EXPECT_TRUE(Polys(m).empty());
  EXPECT_EQ(m.m_mapSelection.GetCount(), 3);
}

TEST(PolyBeam, ArcPiecesBecomeArcEdgesAndTheFirstPieceGivesTheSection) {
  CQzEttManage m(0, 0);
  auto* arc = new CQzEttElementArc(&m);
  arc->SetPosStt(CVector(4, 0, 0));
  arc->SetPosEnd(CVector(0, 4, 0));
  arc->SetCenter(CVector(0, 0, 0), CVector(0, 0, 1));
  arc->m_nShapeType = 2;
  m.AddEtt(arc, 0, 0);
  arc->SetSelection(1);
  CQzEttElement* straight = AddSelected(m, CVector(0, 4, 0), CVector(-3, 4, 0));
  straight->m_nShapeType = 5;
  arc->SetSection(m.AddSection("ARC", SECTION_RT, 0.2, 0.1, 0, 0), 0);
  // Sections and shape types (2 and 5) differ between the pieces, so the checks at the end can
  // tell which piece gave them.
  straight->SetSection(m.AddSection("STRAIGHT", SECTION_RT, 0.3, 0.1, 0, 0), 0);
  // The chain starts at whichever chain end comes first in the selection.
  const CQzEttElement* first = SelectedMembers(m).front();
  // first was read before this call because the call empties the selection; the 0 keeps the pieces
  // alive for the comparison below.
  m.MakePolyBeamOnSelect(0);
  const auto polys = Polys(m);
  ASSERT_EQ(polys.size(), 1u);
  ASSERT_EQ(polys[0]->GetPathSize(), 2);
  int arcs = 0;
  for (INT_PTR i = 0; i < 2; ++i) {
    const CQzGeoCurve& c = polys[0]->m_arrPath.GetAt(i).m_Curve;
    // Only an edge running from (4,0,0) to (0,4,0) counts, so the arc must keep its own direction
    // even when the walk reaches it from the straight piece.
    if (c.m_vCen.GetLength() < 1e-12 && (c.m_vStt - CVector(4, 0, 0)).GetLength() + (c.m_vEnd - CVector(0, 4, 0)).GetLength() < 1e-9)
      ++arcs;
  }
  EXPECT_EQ(arcs, 1) << "the arc keeps its centre";
  EXPECT_EQ(polys[0]->GetSection(), first->GetSection());
  EXPECT_EQ(polys[0]->m_nShapeType, first->m_nShapeType);
}

TEST(PolyBeam, AnEdgeThePolyMemberRefusesLeavesItsPiece) {
  // The pieces meet (0.0009 apart) but the path joins only ends 0.0001
  // apart: the second edge is refused and its piece stays in the model.
  CQzEttManage m(0, 0);
  CQzEttElement* a = AddSelected(m, CVector(0, 0, 0), CVector(1, 0, 0));
  CQzEttElement* b = AddSelected(m, CVector(1.0009, 0, 0), CVector(2, 0, 0));
  m.MakePolyBeamOnSelect(1);
  const auto polys = Polys(m);
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0]->GetPathSize(), 1);
  // Selection order decides which piece comes first and so which one is deleted; the sum holds in
  // either case.
  EXPECT_EQ(m.IsValid(a) + m.IsValid(b), 1) << "the piece whose edge was taken is deleted, the other kept";
  EXPECT_EQ(m.m_mapSelection.GetCount(), 0);
}

TEST(PolyBeam, TheChainHelpersTakeChainEndsTheirNextPiecesAndLonePieces) {
  CQzEttManage m(0, 0);
  CQzEttElement* a = AddSelected(m, CVector(0, 0, 0), CVector(1, 0, 0));
  CQzEttElement* b = AddSelected(m, CVector(2, 0, 0), CVector(1, 0, 0));
  CQzEttElement* lone = AddSelected(m, CVector(7, 7, 7), CVector(8, 8, 8));
  EXPECT_EQ(ChainWalk::Lone(m), lone);
  EXPECT_EQ(ChainWalk::Lone(m), nullptr) << "each piece left meets one other";
  EXPECT_EQ(m.m_mapSelection.GetCount(), 2);

  CVector point;
  CQzEttElement* first = ChainWalk::First(m, point);
  ASSERT_TRUE(first == a || first == b);
  EXPECT_TRUE(point == CVector(1, 0, 0)) << "the chain end's meeting end";
  EXPECT_EQ(m.m_mapSelection.GetCount(), 1);
  point = CVector(9, 9, 42);
  EXPECT_EQ(ChainWalk::Next(m, first, point), first == a ? b : a);
  EXPECT_TRUE(point == CVector(1, 0, 42)) << "x and y of the meeting end, z as it was";
  EXPECT_EQ(m.m_mapSelection.GetCount(), 0);
  EXPECT_EQ(ChainWalk::Next(m, first, point), nullptr);
  EXPECT_EQ(ChainWalk::First(m, point), nullptr);
}

// The walk over the selection itself: chains of pieces (positions in the
// selection order) as the chain walk takes them.
std::vector<std::vector<int>> PlainWalk(const std::vector<Segment>& pieces, std::vector<bool>& in) {
  auto meet = [](const CVector& a, const CVector& b) { return (a - b).GetLength() < 0.001; };
  // Counts pairs of ends that coincide, not pieces. Two pieces sharing both ends give 2, so
  // neither counts as a chain end on account of the other alone.
  auto meetings = [&](int p, int q) {
    const Segment &a = pieces[static_cast<size_t>(p)], &b = pieces[static_cast<size_t>(q)];
    return int(meet(a.first, b.first)) + int(meet(a.second, b.second)) + int(meet(a.first, b.second)) +
           int(meet(a.second, b.first));
  };
  const int n = static_cast<int>(pieces.size());
  std::vector<std::vector<int>> chains;
  // The search starts again from position 0 after each chain, since taking pieces out can lower a
  // neighbour's count to 1 and make a new chain end.
  for (;;) {
    int first = -1;
    for (int p = 0; p < n && first < 0; ++p) {
      if (!in[static_cast<size_t>(p)]) continue;
      int count = 0;
      for (int q = 0; q < n; ++q)
        if (q != p && in[static_cast<size_t>(q)]) count += meetings(p, q);
      if (count == 1) first = p;
    }
    if (first < 0) return chains;
    in[static_cast<size_t>(first)] = false;
    std::vector<int> chain{first};
    // Any shared end carries the chain on, not just the far end of cur. Take (0,0,0)-(1,0,0),
    // (1,0,0)-(2,0,0), (2,0,0)-(3,0,0) and (2,0,0)-(2,1,0) in this order: the third piece still
    // meets the fourth at the fork, so the chain is 0, 1, 2, 3.
    for (int cur = first;;) {
      int next = -1;
      for (int q = 0; q < n && next < 0; ++q)
        if (q != cur && in[static_cast<size_t>(q)] && meetings(cur, q) > 0) next = q;
      if (next < 0) break;
      in[static_cast<size_t>(next)] = false;
      chain.push_back(next);
      cur = next;
    }
    // A chain has at least two pieces: its first one met exactly one end of another piece that was
    // still in.
    chains.push_back(chain);
  }
}

TEST(PolyBeam, TheIndexedWalkAndTheChainHelpersMakeThePlainWalksChains) {
  std::mt19937 rng(42);
  size_t made = 0;
  for (int round = 0; round < 20; ++round) {
    CQzEttManage m(0, 0);
    std::uniform_int_distribution<int> coord(0, 6), len(1, 6), dir(0, 5);
    const CVector steps[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::set<std::pair<std::vector<double>, std::vector<double>>> used;
    std::vector<CQzEttElement*> order;  // the pieces in the order they were selected
    // Random walks on a small lattice: they cross, branch and close rings.
    for (int walk = 0; walk < 6; ++walk) {
      CVector at(coord(rng), coord(rng), coord(rng));
      for (int k = len(rng); k > 0; --k) {
        const CVector to = at + steps[dir(rng)];
        // Skips an edge already laid in either direction, so that no two pieces share both ends.
        if (used.insert(Key(at, to)).second) {
          order.push_back(rng() % 2 != 0 ? AddSelected(m, at, to) : AddSelected(m, to, at));
        }
        at = to;
      }
    }
    std::vector<Segment> pieces;
    const auto selected = SelectedMembers(m);
    // pieces[p] and selected[p] are the same piece, which lets the positions PlainWalk answers be
    // turned back into members.
    for (CQzEttElement* e : selected) pieces.emplace_back(e->GetPosStt(0, 0), e->GetPosEnd(0, 0));
    std::vector<bool> in(pieces.size(), true);
    const auto chains = PlainWalk(pieces, in);
    // The helpers walk the selection as the plain walk does; then the
    // selection is made again in the order it was made first.
    const auto walked = ChainWalk::Chains(m);
    ASSERT_EQ(walked.size(), chains.size()) << round;
    for (size_t c = 0; c < chains.size(); ++c) {
      std::vector<CQzEttElement*> expected;
      for (int p : chains[c]) expected.push_back(selected[static_cast<size_t>(p)]);
      EXPECT_EQ(walked[c], expected) << round << " chain " << c;
    }
    // Rings and lone pieces are still in the map here. It is emptied and refilled in the first
    // order because the map's walk order can depend on how it was filled, and both walks must see
    // the same order for their chains to match.
    m.m_mapSelection.RemoveAll();
    for (CQzEttElement* e : order) m.m_mapSelection.SetAt(e, e);
    ASSERT_EQ(SelectedMembers(m), selected) << "the selection in its first order";
    m.MakePolyBeamOnSelect(0);
    const auto polys = Polys(m);
    ASSERT_EQ(polys.size(), chains.size()) << round;
    made += chains.size();
    for (size_t c = 0; c < chains.size(); ++c) {
      std::multiset<std::pair<std::vector<double>, std::vector<double>>> expected;
      for (int p : chains[c]) expected.insert(Key(pieces[static_cast<size_t>(p)].first, pieces[static_cast<size_t>(p)].second));
      EXPECT_EQ(PathOf(polys[c]), expected) << round << " chain " << c;
    }
    std::set<CQzEttElement*> left;
    for (size_t p = 0; p < pieces.size(); ++p)
      if (in[p]) left.insert(selected[p]);
    const auto now = SelectedMembers(m);
    EXPECT_EQ(std::set<CQzEttElement*>(now.begin(), now.end()), left) << round;
  }
  // Guards against a test that passes with nothing compared: twenty rounds could otherwise make no
  // chain at all.
  EXPECT_GT(made, 20u) << "the walks must make chains to compare";
}

}  // namespace
