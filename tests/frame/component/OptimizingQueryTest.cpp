// The optimiser's query index against the walks it stands in for: random
// frames with stacked columns, members passing through nodes, nodes just
// inside and just outside the 0.01 tolerance and several selections, changed
// step by step while the index stays open. Every indexed answer must equal
// the walk's, element by element.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/OptimizingQuery.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/MapEntries.h"

namespace {

using Members = std::vector<CQzEttElement*>;

// Owns a small frame and the random source that changes it. Joints and members are handed out as
// raw pointers that stay with the model, apart from the nodes kept in m_held.
class Frame {
 public:
  explicit Frame(unsigned seed) : m_random(seed) {
    m_model.SetOption(1, qz::OPTION_NO_HISTORY);
    // Two bays of stacked columns on supports, girders at each level.
    for (int x = 0; x < 3; ++x) {
      // Six column lines, 4 apart in x and 5 in y, with nodes at 0, 3 and 6. The foot at (4, 5, 0)
      // is the one given support type 0.
      for (int y = 0; y < 2; ++y) {
        CQzEttJoint* below = AddNode(CVector(4.0 * x, 5.0 * y, 0.0));
        below->SetSupportType(x == 1 && y == 1 ? 0 : 1, "");
        for (int level = 1; level <= 2; ++level) {
          CQzEttJoint* above = AddNode(CVector(4.0 * x, 5.0 * y, 3.0 * level));
          AddMember(below, above);
          // The upper column starts on the very joint where the lower one ends, so the stack is
          // connected by joint and not just by position.
          below = above;
        }
      }
    }
    for (int level = 1; level <= 2; ++level) {
      for (int y = 0; y < 2; ++y) {
        // The joints are looked up by position so that the girders share the columns' joints
        // instead of bringing their own.
        for (int x = 0; x < 2; ++x)
          AddMember(Find(CVector(4.0 * x, 5.0 * y, 3.0 * level)), Find(CVector(4.0 * (x + 1), 5.0 * y, 3.0 * level)));
      }
      // A beam through the middle column's node without a joint there.
      AddFree(CVector(-1, 0, 3.0 * level), CVector(9, 0, 3.0 * level));
    }
    // Braces, a post on a beam, nodes on both sides of the tolerance.
    AddMember(Find(CVector(0, 0, 0)), Find(CVector(4, 0, 3)));
    AddMember(Find(CVector(0, 0, 3)), Find(CVector(4, 5, 3)));
    // The post's foot is at the middle of the girder from (0, 0, 3) to (4, 0, 3), which has no
    // joint there.
    AddMember(AddNode(CVector(2, 0, 3)), AddNode(CVector(2, 0, 4.5)));
    AddNode(CVector(2, 0.0099, 3));
    AddNode(CVector(2, 0.0101, 3));
    // Added after the look-up of (0, 0, 0) for the brace above: this node is within 0.01 of that
    // point, and an earlier one could have been a second candidate for it.
    AddNode(CVector(0.0099, 0, 0));
    AddNode(CVector(0, 0.0101, 6));
  }

  CQzEttManage& Model() { return m_model; }
  CQzOptimizing& Optimizing() { return *m_model.m_pOptimizing; }

  CQzEttJoint* AddNode(const CVector& at) {
    auto* j = new CQzEttJoint(-1, at);
    m_model.AddEtt(j, 0, 0);
    return j;
  }
  CQzEttElement* AddMember(CQzEttJoint* a, CQzEttJoint* b) {
    auto* e = new CQzEttElement(-1, a, b);
    m_model.AddEtt(e, 0, 0);
    return e;
  }
  // Makes a member from two points without giving it joints, unlike AddMember.
  CQzEttElement* AddFree(const CVector& a, const CVector& b) {
    auto* e = new CQzEttElement(-1, a, b);
    m_model.AddEtt(e, 0, 0);
    return e;
  }
  CQzEttJoint* Find(const CVector& at) { return m_model.GetJoint(at); }

  std::vector<CQzEttJoint*> Joints() {
    std::vector<CQzEttJoint*> out;
    for (auto [key, value] : qz::Entries(m_model.m_mapEttType[ENT_JOINT])) out.push_back(static_cast<CQzEttJoint*>(value));
    return out;
  }
  Members AllMembers() {
    Members out;
    for (auto [key, value] : qz::Entries(m_model.m_mapEttType[ENT_ELEMENT]))
      out.push_back(static_cast<CQzEttElement*>(value));
    return out;
  }

  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_random); }
  // Needs n of at least 1: with 0 the upper bound n - 1 wraps round to the largest size_t, and the
  // pick would index outside the list.
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_random); }
  // Moves the point by one of five distances in a random direction: none at all, two inside the
  // 0.01 tolerance, one just outside it and one far away. Most results therefore fall where a
  // look-up by cells could differ from a comparison of distances.
  CVector Near(const CVector& p) {
    const double r[] = {0.0, 0.0099, 0.0101, 0.005, 1.0};
    const double d = r[Pick(5)];
    CVector dir(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
    return p + dir.Unit() * d;
  }

  // One random change of the model.
  void Change() {
    // Both lists are taken afresh for each change, since the change before may have removed or
    // added entries.
    std::vector<CQzEttJoint*> joints = Joints();
    Members members = AllMembers();
    switch (Pick(9)) {
      case 0:
        // The two picks may hit the same joint, which gives a member of no length with both ends
        // on one node.
        AddMember(joints[Pick(joints.size())], joints[Pick(joints.size())]);
        break;
      case 1:
        // The limit keeps at least five members here, so the picks from the member list in the
        // other cases do not meet an empty one.
        if (members.size() > 5) m_model.DeleteEtt(members[Pick(members.size())], 1, 0, 1);
        break;
      case 2: {
        CQzEttJoint* j = joints[Pick(joints.size())];
        j->SetPoint(Near(j->GetPoint()));
        break;
      }
      case 3: {
        CQzEttElement* e = members[Pick(members.size())];
        if (Pick(2) == 0) {
          e->SetJointStt(joints[Pick(joints.size())]);
        } else {
          // One time in three the end joint is taken away, which leaves a free end that case 4 can
          // move later.
          e->SetJointEnd(Pick(3) == 0 ? nullptr : joints[Pick(joints.size())]);
        }
        break;
      }
      case 4: {
        CQzEttElement* e = members[Pick(members.size())];
        // Applies just to a member without an end joint; an end on a joint is moved through the
        // joint in case 2.
        if (e->GetJointEnd() == nullptr) e->SetPosEnd(Near(e->GetPosEnd(FALSE, FALSE)));
        break;
      }
      case 5:
        AddNode(Near(joints[Pick(joints.size())]->GetPoint()));
        break;
      case 7: {
        // A node leaves the model, its members still on it, and another
        // node takes its number.
        CQzEttJoint* j = joints[Pick(joints.size())];
        const LONG number = j->m_nIndex;
        m_model.DeleteEtt(j, 1, 0, 0);
        // The node is used after its removal, because members still point to it, so m_held takes
        // it over. Its number was read beforehand for the newcomer, which lets an index that mixes
        // up number and node give itself away.
        m_held.emplace_back(j);
        auto* other = new CQzEttJoint(number, Near(CVector(Uniform(0, 8), Uniform(0, 5), Uniform(0, 6))));
        m_model.AddEtt(other, 0, 0);
        break;
      }
      case 8:
        if (!m_held.empty()) {
          CQzEttJoint* j = m_held[Pick(m_held.size())].get();
          // Moves a node that is no longer in the model. Members standing on it change position
          // all the same, and the index has to follow.
          j->SetPoint(Near(j->GetPoint()));
        }
        break;
      case 6: {
        // Another selection.
        m_model.m_mapSelection.RemoveAll();
        for (CQzEttElement* e : members) {
          if (Pick(3) == 0) m_model.m_mapSelection.SetAt(e, e);
        }
        break;
      }
    }
  }

 private:
  // Nodes taken out of the model that members still stand on; freed after it.
  std::vector<std::unique_ptr<CQzEttJoint>> m_held;
  CQzEttManage m_model{0, 0};
  std::mt19937 m_random;
};

// Every look-up the index answers, as text, so that a difference shows where.
std::string Answers(Frame& f) {
  CQzOptimizing& o = f.Optimizing();
  std::string out;
  // Keeps the order of the list, so an index that finds the right members in another order fails
  // as well. Joint 12 with members 3 and 7 reads "J12[3 7 ]"; a missing single answer is written
  // as -1.
  auto names = [](const Members& list) {
    std::string s = "[";
    for (CQzEttElement* e : list) s += std::to_string(e->m_nIndex) + " ";
    return s + "]";
  };
  std::vector<CVector> points;
  for (CQzEttJoint* j : f.Joints()) {
    for (int include = 0; include < 2; ++include) {
      Members at;
      o.GetElementArrIncludeJoint(j, at, include);
      out += "J" + std::to_string(j->m_nIndex) + names(at);
    }
    CQzEttElement* first = o.GetElementByJoint(j);
    out += "B" + std::to_string(first != nullptr ? first->m_nIndex : -1);
    points.push_back(j->GetPoint());
  }
  for (CQzEttElement* e : f.AllMembers()) {
    points.push_back(e->GetPosStt(FALSE, FALSE));
    // The middle of a member often has no node, so look-ups by position are also asked where they
    // may find nothing but a member passing through.
    points.push_back((e->GetPosStt(FALSE, FALSE) + e->GetPosEnd(FALSE, FALSE)) * 0.5);
    for (int end = 0; end < 2; ++end) {
      CQzEttElement* next = o.GetElementConnected(e, end, end, 0);
      out += "C" + std::to_string(next != nullptr ? next->m_nIndex : -1);
    }
  }
  for (const CVector& p : points) {
    for (int selection = 0; selection < 2; ++selection) {
      Members at;
      o.GetElementArrAtJointPos(p, at, selection, selection);
      out += "P" + names(at);
    }
    Members vertical;
    o.GetElementArrVerticalAtSamePos(CDPoint(p.x, p.y), vertical);
    CQzEttJoint* lowest = o.GetJointLowerEL(CDPoint(p.x, p.y));
    out += "V" + names(vertical) + "L" + std::to_string(lowest != nullptr ? lowest->m_nIndex : -1) + "R" +
           std::to_string(o.IsColumnPos(CDPoint(p.x, p.y)));
  }
  return out;
}

// Takes the open index off the model while the same questions are asked, so the look-ups have to
// walk, then puts it back. The index object is neither closed nor rebuilt, and nothing changes the
// model meanwhile.
std::string Walked(Frame& f) {
  CQzEttManage& m = f.Model();
  qz::OptimizingQueryIndex* open = m.m_pOptimizingQuery;
  m.m_pOptimizingQuery = nullptr;
  std::string answers = Answers(f);
  m.m_pOptimizingQuery = open;
  return answers;
}

TEST(OptimizingQueryIndex, AnswersAsTheWalksThroughChanges) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    Frame f(seed);
    // Opened once for all 40 steps, so the index has to keep up with each change instead of being
    // built anew.
    qz::OptimizingQueryScope scope(f.Model());
    // Without an open index both sides of the comparison would walk and agree whatever the index
    // does.
    ASSERT_NE(f.Model().m_pOptimizingQuery, nullptr);
    for (int step = 0; step < 40; ++step) {
      f.Change();
      ASSERT_EQ(Answers(f), Walked(f)) << "seed " << seed << " step " << step;
    }
  }
}

TEST(OptimizingQueryIndex, ClassificationWithAndWithout) {
  for (unsigned seed = 5; seed <= 7; ++seed) {
    Frame f(seed);
    for (int step = 0; step < 10; ++step) f.Change();
    CQzOptimizing& o = f.Optimizing();
    // The bulk pass opens the index itself.
    o.SetElementTypeTotal();
    std::vector<std::pair<LONG, CVector>> indexed;
    // Type and colour are listed in the map's order. No member is added or removed before the
    // second list is made, so the two line up entry by entry.
    for (CQzEttElement* e : f.AllMembers()) indexed.emplace_back(e->GetShapeType(), e->m_vDrawColor);
    // The same pass by the walks.
    ASSERT_EQ(f.Model().m_pOptimizingQuery, nullptr);
    // Clears the first pass's types so that the second cannot simply inherit them.
    o.ResetElementShapeType();
    for (int walk = 0; walk < 2; ++walk) {
      for (CQzEttElement* e : f.AllMembers()) {
        // Round 0 takes the vertical members and round 1 the rest, so each is classified once and
        // the columns are done before the others.
        if ((e->IsVert() != FALSE) != (walk == 0)) continue;
        o.SetElementType(e);
        e->SetDrawColorByShapeType();
      }
    }
    std::vector<std::pair<LONG, CVector>> walked;
    for (CQzEttElement* e : f.AllMembers()) walked.emplace_back(e->GetShapeType(), e->m_vDrawColor);
    EXPECT_EQ(indexed, walked) << "seed " << seed;
  }
}

TEST(OptimizingQueryIndex, ScopesNestAndTheModelEmpties) {
  Frame f(9);
  CQzEttManage& m = f.Model();
  {
    qz::OptimizingQueryScope outer(m);
    qz::OptimizingQueryIndex* index = m.m_pOptimizingQuery;
    {
      qz::OptimizingQueryScope inner(m);
      EXPECT_EQ(m.m_pOptimizingQuery, index) << "shared";
    }
    // The end of the inner scope must leave the index open, as the outer one still uses it.
    EXPECT_EQ(m.m_pOptimizingQuery, index);
    // The model is emptied under an open index. Entries for the removed members must go too, or
    // the look-up below could return a member that no longer exists.
    m.RemoveAllData(0);
    CQzEttJoint* j = f.AddNode(CVector(1, 1, 1));
    CQzEttElement* e = f.AddMember(j, f.AddNode(CVector(1, 1, 4)));
    Members at;
    f.Optimizing().GetElementArrIncludeJoint(j, at, 1);
    // Exactly the new member is expected: a leftover entry would lengthen the list, and an index
    // that stopped following the model would leave it empty.
    EXPECT_EQ(at, Members{e});
  }
  EXPECT_EQ(m.m_pOptimizingQuery, nullptr);
}

}  // namespace
