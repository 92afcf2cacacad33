// The model's entity makers and look-ups, and the split of a member in two
// that the node maker and the host use.
#include <gtest/gtest.h>

#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/auxiliary/QzEttLinkNode.h"
#include "frame/auxiliary/QzEttOsnapNode.h"
#include "frame/auxiliary/QzEttText.h"
#include "frame/auxiliary/QzEttTin.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttSolid.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/afx/MapEntries.h"
#include "support/ExpectVector.h"

namespace {

// A member of the model between two new nodes.
CQzEttElement* AddMember(CQzEttManage& m, LONG index, const CVector& a, const CVector& b, LONG ja = -1, LONG jb = -1) {
  // Both nodes must exist first, because the member is built from pointers to them. The last
  // argument 0 matters: with 1, AddJoint would split a member that already passes through the
  // point, and the cases below count nodes and members exactly. The helper hands everything to the
  // model and the tests never delete it.
  CQzEttJoint* stt = m.AddJoint(ja, a, "J", 0);
  CQzEttJoint* end = m.AddJoint(jb, b, "J", 0);
  auto* member = new CQzEttElement(index, stt, end);
  m.AddElement(index, member);
  return member;
}

// Walks the model's node map instead of asking a look-up, since a look-up would return one node
// and hide a second one stacked on the same spot. Points within 0.001 count as the same place.
int CountJointsAt(const CQzEttManage& m, const CVector& p) {
  int n = 0;
  for (auto [key, value] : qz::Entries(m.m_mapEttType[ENT_JOINT])) {
    if (CQzEntityObj::EQUAL_Vec(static_cast<CQzEttJoint*>(value)->GetPoint(), p, 0.001)) ++n;
  }
  return n;
}

// Expects i to be a valid position. Callers take the list size before an action and use it as the
// position of the first record the action writes.
CQzHistory* Record(const CQzEttManage& m, int i) { return static_cast<CQzHistory*>(m.m_arrHistory.GetAt(i)); }

TEST(ModelMake, IndexesSettleFromTheLargestOfTheKind) {
  CQzEttManage m(0, 0);
  EXPECT_EQ(m.AddJoint(-1, CVector(0, 0, 0), "A", 0)->m_nIndex, 0) << "the first node made with -1";
  EXPECT_EQ(m.AddJoint(-1, CVector(1, 0, 0), "B", 0)->m_nIndex, 1);
  EXPECT_EQ(m.AddJoint(7, CVector(2, 0, 0), "C", 0)->m_nIndex, 7) << "a given index";
  // Index 7 is the largest so far, so the second request for 7 gives 7 + 1 = 8, and the following
  // -1 gives 8 + 1 = 9. The gap from 2 to 6 is not filled.
  EXPECT_EQ(m.AddJoint(7, CVector(3, 0, 0), "D", 0)->m_nIndex, 8) << "a taken index moves up";
  EXPECT_EQ(m.AddJoint(-1, CVector(4, 0, 0), "E", 0)->m_nIndex, 9);
  // Each kind counts for itself: the nodes have reached 9, yet the first snap node, tin and solid
  // still start at 0.
  EXPECT_EQ(m.AddOsnapNode(-1, CVector(1, 2, 3))->m_nIndex, 0);
  EXPECT_EQ(m.AddTin(-1, CVector(1, 2, 3), "unused")->m_nIndex, 0);
  auto* solid = new CQzEttSolid();
  m.AddSolid(-1, solid);
  EXPECT_EQ(solid->m_nIndex, 0);
  auto* plate = new CQzEttPlate();
  m.AddPlate(4, plate, 0);
  EXPECT_EQ(plate->m_nIndex, 4);
  // The plate made above took the given index 4, so -1 now settles at 5. The import maker hands
  // back the pointer it was given, not a copy.
  auto* imported = new CQzEttPlate();
  EXPECT_EQ(m.AddPlateImport(-1, imported, 1), imported);
  EXPECT_EQ(imported->m_nIndex, 5);
}

TEST(ModelMake, MakersSetWhatTheySay) {
  CQzEttManage m(0, 0);
  // Counting before the call lets the checks below read the new record at this position, whatever
  // the model already holds in its history.
  const LONG records = m.m_arrHistory.GetSize();
  CQzEttJoint* joint = m.AddJoint(-1, CVector(1, 2, 3), "Grid/A1", 0);
  qztest::ExpectNear(joint->GetPoint(), CVector(1, 2, 3));
  qztest::ExpectNear(joint->m_vDrawColor, CVector(0.5, 0.5, 0.0));
  EXPECT_TRUE(joint->m_bModify);
  EXPECT_EQ(joint->GetItemPathName(), CString("Grid/A1"));
  EXPECT_EQ(joint->m_pManage, &m);
  EXPECT_EQ(m.m_arrHistory.GetSize(), records + 1);
  EXPECT_EQ(Record(m, records)->m_nAction, CQzHistory::ACTION_CREATE);
  EXPECT_EQ(Record(m, records)->m_nHandle, joint->m_nHandle);

  // The colour and the modified flag are set to other values first, so the checks prove that this
  // form of AddJoint overwrites both on a ready-made node, and not merely that the constructor
  // chose them.
  auto* given = new CQzEttJoint(-1, CVector(5, 0, 0));
  given->m_vDrawColor = CVector(1, 1, 1);
  given->m_bModify = FALSE;
  m.AddJoint(-1, given, 0);
  qztest::ExpectNear(given->m_vDrawColor, CVector(0.5, 0.5, 0.0));
  EXPECT_TRUE(given->m_bModify);
  // The first node took index 0, so -1 resolves to 1. The look-up below must return the same
  // pointer, which shows that the model keeps the object itself.
  EXPECT_EQ(given->m_nIndex, 1);
  EXPECT_EQ(m.GetJoint(1), given);

  auto* tin = new CQzEttTin(-1, CVector(0, 0, 9));
  // Cleared so that the TRUE expected below can only come from AddTin. The tin was built with
  // index -1 and must take the 3 passed to the maker.
  tin->m_bModify = FALSE;
  m.AddTin(3, tin);
  qztest::ExpectNear(tin->m_vDrawColor, CVector(0.5, 0.0, 0.0));
  EXPECT_TRUE(tin->m_bModify);
  EXPECT_EQ(tin->m_nIndex, 3);
  EXPECT_EQ(m.GetEtt(tin->m_nHandle), tin);
  qztest::ExpectNear(m.AddTin(-1, CVector(4, 5, 6), "not used")->GetPoint(), CVector(4, 5, 6));

  CQzEttOsnapNode* snap = m.AddOsnapNode(2, CVector(7, 8, 9));
  EXPECT_EQ(snap->m_nIndex, 2);
  qztest::ExpectNear(snap->m_vecPoint, CVector(7, 8, 9));

  // The two numbers after the text come back as m_nBoundType (3) and m_nLinkElement (17). They
  // have neighbouring places in the argument list, so different values are used to reveal a swap.
  CQzEttText* text = m.AddText(CVector(1, 1, 0), 0.25, CVector(0, 1, 0), "group", "hello", 3, 17, "Texts/Notes");
  EXPECT_EQ(m.GetEtt(text->m_nHandle), text);
  EXPECT_EQ(text->GetText(), CString("hello"));
  EXPECT_EQ(text->m_strGroupKey, CString("group"));
  qztest::ExpectNear(text->m_vPos, CVector(1, 1, 0));
  qztest::ExpectNear(text->m_vDir, CVector(0, 1, 0));
  EXPECT_EQ(text->m_dLineHeight, 0.25);
  EXPECT_EQ(text->m_nBoundType, 3) << "code 1";
  EXPECT_EQ(text->m_nLinkElement, 17) << "code 2";
  qztest::ExpectNear(text->m_vSpare, CVector(1.0, 0.5, 0.5));
  // The maker sets m_vSpare to a colour of its own but leaves the drawing colour as a new text has
  // it, so the expected value is read from a fresh object instead of being written out.
  qztest::ExpectNear(text->m_vDrawColor, CQzEttText().m_vDrawColor);
  EXPECT_EQ(text->GetItemPathName(), CString("Texts/Notes"));
}

TEST(ModelMake, LookUps) {
  // On a model without entities each of these look-ups answers null, for a point as well as for an
  // index, so callers have to test the result.
  CQzEttManage empty(0, 0);
  EXPECT_EQ(empty.GetLinkNode(CVector()), nullptr);
  EXPECT_EQ(empty.GetElementAtIncludeMergedElm(0), nullptr);
  EXPECT_EQ(empty.GetJoint(CVector()), nullptr);
  EXPECT_EQ(empty.GetJoint(0), nullptr);
  EXPECT_EQ(empty.GetElement(0), nullptr);

  CQzEttManage m(0, 0);
  auto* link = new CQzEttLinkNode(0, CVector(2, 3, 10));
  m.AddEtt(link, 0, 0);
  // Height is ignored: the link node stands at z = 10 and is found from -4 and from 50. In plan an
  // offset of 0.005 is within the 0.01 limit, while 0.02 is not.
  EXPECT_EQ(m.GetLinkNode(CVector(2, 3, -4)), link) << "below: only the plan is compared";
  EXPECT_EQ(m.GetLinkNode(CVector(2.005, 3, 50)), link) << "above, within 0.01";
  EXPECT_EQ(m.GetLinkNode(CVector(2.02, 3, 10)), nullptr) << "further off in plan";

  CQzEttElement* plain = AddMember(m, 5, CVector(0, 0, 0), CVector(1, 0, 0));
  CQzEttElement* host = AddMember(m, 6, CVector(0, 1, 0), CVector(2, 1, 0));
  // The sub-member is never added to the model by itself, only to its host. Index 40 can therefore
  // be found only if the look-up goes into each host's merged members.
  auto* sub = new CQzEttElement(40, CVector(0, 1, 0), CVector(1, 1, 0));
  host->AddMergedElement(sub, TRUE);
  EXPECT_EQ(m.GetElementAtIncludeMergedElm(5), plain);
  EXPECT_EQ(m.GetElementAtIncludeMergedElm(40), sub) << "a sub-member by its own index";
  // Member 6 is in the model, yet asking for 6 gives null, because a host is replaced by its
  // sub-members in this look-up. Code that needs the host itself has to use another one.
  EXPECT_EQ(m.GetElementAtIncludeMergedElm(6), nullptr) << "a member with sub-members answers through them only";
  EXPECT_EQ(m.GetElementAtIncludeMergedElm(99), nullptr);
}

TEST(ModelSplit, RatioFormOnTheWorkedCase) {
  CQzEttManage m(0, 0);
  // Member 4 from node 1 to node 2; the highest node is 10, the highest member 20.
  m.AddJoint(10, CVector(50, 50, 0), "J", 0);
  // Nodes 3 and 5 stay below node 10, so the largest node and the largest member belong to
  // entities the split does not touch. The new ones must come out as 11 and 21, not as member 4's
  // own numbers plus one.
  AddMember(m, 20, CVector(0, 5, 0), CVector(1, 5, 0), 3, 5);
  CQzEttElement* member = AddMember(m, 4, CVector(0, 0, 0), CVector(4, 0, 0), 1, 2);
  // FALSE selects the end and TRUE the start. Different lengths, 0.3 and 0.1, show afterwards
  // which of the two travelled to the new member.
  member->SetLengthCutback(FALSE, 0.3, 0);
  member->SetLengthCutback(TRUE, 0.1, 0);
  // Taken after the whole set-up, since the nodes, members and cutbacks above write records too
  // and must stay out of the comparison below.
  const LONG records = m.m_arrHistory.GetSize();

  // Ratio 0.5 on a member from x = 0 to x = 4 puts the node at x = 2. The -1 leaves the node's
  // number to the model, which gives 10 + 1 = 11.
  const CString report = m.m_pOptimizing->SplitElement(member, 0.5, -1);
  EXPECT_EQ(report, CString("Element 4 Splited\r\n"));
  CQzEttJoint* node = m.GetJoint(11);
  ASSERT_NE(node, nullptr);
  qztest::ExpectNear(node->GetPoint(), CVector(2, 0, 0));
  CQzEttElement* added = m.GetElement(21);
  ASSERT_NE(added, nullptr);
  // The existing member keeps its start and becomes the first half. The new member takes the
  // second half, from the new node to the old end node 2.
  EXPECT_EQ(added->GetJointStt(), node);
  EXPECT_EQ(added->GetJointEnd(), m.GetJoint(2));
  EXPECT_DOUBLE_EQ(added->GetLengthCutback(FALSE), 0.3) << "carries member 4's end cutback";
  EXPECT_EQ(member->GetJointEnd(), node);
  // The old end's cutback belongs to node 2 and has moved with it, so member 4 must end at the new
  // node with none. Left in place, the 0.3 would open a gap in the middle of the former member.
  EXPECT_EQ(member->GetLengthCutback(FALSE), 0.0);
  EXPECT_DOUBLE_EQ(member->GetLengthCutback(TRUE), 0.1);
  qztest::ExpectNear(member->GetPosEnd(FALSE, FALSE), CVector(2, 0, 0));

  // One create record per new entity, one record group per cutback change,
  // a joint-change record for member 4's end after the node's create
  // record; the new member's cutback after it is added.
  std::vector<std::pair<LONG, DWORD>> got;
  // Collects action and handle of each record written since the split began. Comparing the whole
  // list checks order and number at once, so a missing, extra or swapped record fails.
  for (LONG i = records; i < m.m_arrHistory.GetSize(); ++i) got.emplace_back(Record(m, i)->m_nAction, Record(m, i)->m_nHandle);
  const std::vector<std::pair<LONG, DWORD>> expected = {
      {CQzHistory::ACTION_CREATE, node->m_nHandle},
      {CQzHistory::ACTION_CREATE, added->m_nHandle},
      {CQzHistory::ACTION_CHANGECUTBACKLENGTH, added->m_nHandle},
      {CQzHistory::ACTION_CUTBACK, added->m_nHandle},
      {CQzHistory::ACTION_CHANGEJOINT, member->m_nHandle},
      {CQzHistory::ACTION_CHANGECUTBACKLENGTH, member->m_nHandle},
      {CQzHistory::ACTION_CUTBACK, member->m_nHandle},
  };
  EXPECT_EQ(got, expected);
  EXPECT_EQ(m.GetEtt(Record(m, records + 2)->m_nHandle), added) << "the record finds the new member";
  // A cutback record stores the value from before the change. The new member starts with 0.0 and
  // is then given 0.3, so 0.0 is what the record has to hold.
  EXPECT_EQ(Record(m, records + 2)->m_dValue, 0.0) << "the new member's length before";
  // The fifth record of the list above. It keeps what the change replaces: which end, the handle
  // of the former node, and that node's position at x = 4. The handle sits in a general value
  // field, hence the cast.
  const CQzHistory* joint = Record(m, records + 4);
  EXPECT_EQ(joint->m_nEnd, 0) << "the end";
  EXPECT_EQ(static_cast<DWORD>(joint->m_nValue), m.GetJoint(2)->m_nHandle) << "the joint it had";
  qztest::ExpectNear(joint->m_vPoint1, CVector(4, 0, 0));
}

TEST(ModelSplit, PointFormAndInsertJoint) {
  CQzEttManage m(0, 0);
  CQzEttElement* member = AddMember(m, 0, CVector(0, 0, 0), CVector(0, 0, 10));
  // This form takes the split point itself, and the last argument is the number for the new node,
  // here 30 instead of the next free one.
  m.m_pOptimizing->SplitElement(member, CVector(0, 0, 2.5), 30);
  ASSERT_NE(m.GetJoint(30), nullptr) << "the number given";
  qztest::ExpectNear(m.GetJoint(30)->GetPoint(), CVector(0, 0, 2.5));

  // The ratio applies to the member as it is now. The first split left it running from z = 0 to
  // 2.5, so half-way is 1.25, not 5.
  m.InsertJointOnElement(0, 0.5);
  qztest::ExpectNear(member->GetPosEnd(FALSE, FALSE), CVector(0, 0, 1.25));
  const LONG count = m.GetCountAllEtt();
  m.InsertJointOnElement(77, 0.5);
  EXPECT_EQ(m.GetCountAllEtt(), count) << "no member of that index: nothing";
}

TEST(ModelSplit, PointInRange) {
  struct Case {
    CVector p;
    double tolerance;
    BOOL in;
  } cases[] = {
      {{5, 0.1, 0}, 0.1, TRUE},     // on the tolerance
      {{5, 0.1001, 0}, 0.1, FALSE},
      {{-0.05, 0, 0}, 0.1, TRUE},  // beyond an end, measured from it
      {{10.2, 0, 0}, 0.1, FALSE},
  };
  // The segment runs from x = 0 to x = 10. The limit itself counts as inside: 0.1 passes and
  // 0.1001 fails. Past an end the distance is taken to the end point, so x = 10.2 is 0.2 away and
  // fails.
  for (const Case& c : cases)
    EXPECT_EQ(CQzOptimizing::IsPointInRange3D(c.p, CVector(0, 0, 0), CVector(10, 0, 0), c.tolerance), c.in);
}

TEST(ModelSplit, AddJointSplitsAtTheNodeItself) {
  // The last case separates two ways of measuring. Against the full axis (0, 0.05, 0) is only 0.05
  // away and would split; against the span shortened at the ends it is too far, so a node close to
  // an end does not cut off a sliver.
  struct Case {
    const char* what;
    CVector at;
    bool splits;
  } cases[] = {
      {"halfway on the axis", {2, 0, 0}, true},
      {"0.05 off the axis", {2, 0.05, 0}, true},
      {"inside the shortened span", {0.15, 0.0, 0}, true},
      {"more than 0.1 from the shortened span", {2, 0.11, 0}, false},
      {"near an end, outside the shortened span", {0.0, 0.05, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Form 0 lets the model make the node from a point; form 1 passes in a finished node. Both
    // must leave the same model behind.
    for (int form = 0; form < 2; ++form) {
      CQzEttManage m(0, 0);
      CQzEttElement* member = AddMember(m, 0, CVector(0, 0, 0), CVector(4, 0, 0));
      CQzEttJoint* end = member->GetJointEnd();
      const LONG joints = m.GetCount(ENT_JOINT);
      CQzEttJoint* joint = nullptr;
      if (form == 0) {
        joint = m.AddJoint(-1, c.at, "J", 1);
        // When nothing is split, the point form returns null although the node has been added.
        // AddMember took indexes 0 and 1, so the new node is fetched as number 2. A null result
        // here does not mean that no node was made.
        if (!c.splits) {
          EXPECT_EQ(joint, nullptr);
          joint = m.GetJoint(2);
        }
      } else {
        joint = new CQzEttJoint(-1, c.at);
        m.AddJoint(-1, joint, 1);
      }
      ASSERT_NE(joint, nullptr);
      EXPECT_EQ(m.GetEtt(joint->m_nHandle), joint) << "the node stays in the model";
      // The split has to use the node just added. If it made one of its own at the same place,
      // this count and the one at the point would both be one too high.
      EXPECT_EQ(m.GetCount(ENT_JOINT), joints + 1) << "one new node only";
      EXPECT_EQ(CountJointsAt(m, c.at), 1);
      if (!c.splits) {
        EXPECT_EQ(m.GetCount(ENT_ELEMENT), 1);
        EXPECT_EQ(member->GetJointEnd(), end);
        continue;
      }
      ASSERT_EQ(m.GetCount(ENT_ELEMENT), 2);
      CQzEttElement* added = m.GetElement(1);
      ASSERT_NE(added, nullptr);
      EXPECT_EQ(member->GetJointEnd(), joint) << "the split member ends at the node";
      EXPECT_EQ(added->GetJointStt(), joint) << "the new member starts at it";
      EXPECT_EQ(added->GetJointEnd(), end);
      // The halves meet at the node itself, not at its foot on the old axis. For the node at y =
      // 0.05 both members therefore get a slight kink.
      qztest::ExpectNear(member->GetPosEnd(FALSE, FALSE), c.at);
      qztest::ExpectNear(added->GetPosStt(FALSE, FALSE), c.at);
    }
  }
}

TEST(ModelSplit, AddJointSplitsTheFirstMemberThatPasses) {
  CQzEttManage m(0, 0);
  CQzEttElement* first = AddMember(m, 0, CVector(0, 0, 0), CVector(4, 0, 0));
  CQzEttElement* second = AddMember(m, 1, CVector(2, -2, 0), CVector(2, 2, 0));
  // Both pass at (2, 0, 0); the kind map's walk order decides.
  CQzEttElement* walkedFirst = nullptr;
  // The test reads the order from the same map AddJoint walks, instead of assuming that the member
  // made first comes first.
  for (auto [key, value] : qz::Entries(m.m_mapEttType[ENT_ELEMENT])) {
    walkedFirst = static_cast<CQzEttElement*>(value);
    break;
  }
  CQzEttElement* other = walkedFirst == first ? second : first;
  // Saved before the call, so that the last check can show this member still ends where it did,
  // although the node lies on its axis too.
  CQzEttJoint* otherEnd = other->GetJointEnd();
  CQzEttJoint* joint = m.AddJoint(-1, CVector(2, 0, 0), "J", 1);
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(m.GetCount(ENT_ELEMENT), 3) << "one member split";
  EXPECT_EQ(walkedFirst->GetJointEnd(), joint) << "the first in kind-map order";
  EXPECT_EQ(other->GetJointEnd(), otherEnd);
}

}  // namespace
