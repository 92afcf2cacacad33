// The member's data: defaults, construction, assignment and comparison,
// its colour, the iterator, and the node, section, cutback and
// cardinal-point setters with their undo records.
#include <gtest/gtest.h>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/entity/FireProofing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/manager/QzIterator.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"

namespace {

// Takes no tolerance of its own: the result is whatever CVector's == decides, folded into a plain
// bool for EXPECT_TRUE. A failure therefore prints only false, not the two vectors.
bool Same(const CVector& a, const CVector& b) { return a == b ? true : false; }

// Google Test builds a new fixture for each test, so the model starts with an empty undo history
// that tests can count from. Members declared inside a test body are destroyed before the fixture,
// so their pointer to the model stays valid for their whole life.
class ElementTest : public testing::Test {
 protected:
  // Hands the joint over to the model; the tests keep the returned pointer but never delete it.
  // The index given here is the number a member later reports through GetIndexJointStt and
  // GetIndexJointEnd.
  CQzEttJoint* AddJoint(LONG index, CVector at) {
    CQzEttJoint* joint = new CQzEttJoint(index, at);
    model.AddEtt(joint, 0, 0);
    return joint;
  }

  CQzEttManage model{0, 0};
};

TEST_F(ElementTest, ANewMemberHasTheDefaultsOfItsTable) {
  const CQzEttElement e(&model);
  EXPECT_EQ(e.m_pManage, &model);
  EXPECT_EQ(e.m_nEttType, ENT_ELEMENT);
  // -1 stands for "none" in the index fields, since 0 could be a real index.
  EXPECT_EQ(e.m_nIndex, -1);
  EXPECT_EQ(e.GetAttrName(), "BEAM");
  EXPECT_EQ(e.GetAttrMaterial(), "SS400");
  EXPECT_TRUE(e.GetAttrProfile().IsEmpty());
  EXPECT_EQ(e.GetCardinalPoint(), 5);
  EXPECT_TRUE(Same(e.GetOrientationVector(), CVector(0, 0, 1)));
  EXPECT_EQ(e.m_nAnalysisSegment, 2);
  EXPECT_EQ(e.m_nSdnfType, 1);
  EXPECT_EQ(e.GetIndexJointStt(), -1);
  EXPECT_EQ(e.GetIndexJointEnd(), -1);
  EXPECT_EQ(e.m_nIndexSection, -1);
  EXPECT_EQ(e.m_nIndexSectionEnd, -1);
  EXPECT_EQ(e.m_nMarkLevel1, -1);
  EXPECT_EQ(e.m_nMarkLevel2, -1);
  // Each end has six releases, numbered 0 to 5.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(e.GetEndRelease(TRUE, i), 0);
    EXPECT_EQ(e.GetEndRelease(FALSE, i), 0);
  }
  EXPECT_FALSE(e.IsEndRelease(TRUE));
  EXPECT_EQ(e.GetSection(), nullptr);
  EXPECT_EQ(e.GetSectionVar(), nullptr);
  EXPECT_EQ(e.m_pFireProofing, nullptr);
  EXPECT_FALSE(e.IsElementHasMergedElement());
  // Each cutback points back to the member that holds it. Its marker needs that link to reach the
  // model, as the ExcuteCallList checks in CutbacksKeepThisMemberAsOwner show.
  EXPECT_EQ(e.GetCutback(TRUE)->m_pOwner, &e);
  EXPECT_EQ(e.GetCutback(FALSE)->m_pOwner, &e);
  EXPECT_EQ(e.GetCutback(TRUE)->m_nPosition, 1);
  EXPECT_EQ(e.GetLengthCutback(FALSE), 0.0);
  EXPECT_TRUE(Same(e.GetOvCutback(TRUE), CVector()));
  EXPECT_TRUE(Same(e.GetDrawColor(), e.m_vDrawColor)) << "the entity's own colour";
}

TEST_F(ElementTest, TheConstructorsFromNodesAndPoints) {
  CQzEttJoint* a = AddJoint(3, CVector(1, 2, 3));
  CQzEttJoint* b = AddJoint(4, CVector(7, 2, 3));
  const CQzEttElement byNodes(9, a, b);
  EXPECT_EQ(byNodes.m_nIndex, 9);
  EXPECT_EQ(byNodes.GetJointStt(), a);
  EXPECT_EQ(byNodes.GetIndexJointEnd(), 4);
  // GetPosEle reads the member's own stored point, so this shows that the constructor copied the
  // node's position as well as keeping the node.
  EXPECT_TRUE(Same(byNodes.GetPosEle(TRUE), a->GetPoint()));
  EXPECT_TRUE(Same(byNodes.GetPosEle(FALSE), b->GetPoint()));
  EXPECT_TRUE(byNodes.IsElementHasJoint());

  const CQzEttElement halfNodes(2, nullptr, b);
  EXPECT_TRUE(Same(halfNodes.GetPosEle(TRUE), CVector())) << "no start node, no start point copied";
  // One node is not enough: IsElementHasJoint wants both ends set.
  EXPECT_FALSE(halfNodes.IsElementHasJoint());

  const CQzEttElement byPoints(5, CVector(0, 0, 0), CVector(0, 0, 4));
  EXPECT_EQ(byPoints.m_pManage, nullptr);
  EXPECT_TRUE(Same(byPoints.GetPosEle(FALSE), CVector(0, 0, 4)));
  EXPECT_EQ(byPoints.GetAttrName(), "BEAM") << "InitData";
  EXPECT_EQ(byPoints.GetCutback(FALSE)->m_pOwner, &byPoints);
}

// The target first gets a recognisable value in each field that assignment must leave alone, and
// the source gets a different one or a default. A field copied by mistake then shows up as a wrong
// value.
TEST_F(ElementTest, AssignmentKeepsTheTargetsNodesSectionsAndCutbacks) {
  CQzEttJoint* a = AddJoint(1, CVector(0, 0, 0));
  CQzEttJoint* b = AddJoint(2, CVector(5, 0, 0));
  CQzSection h, taper;
  CQzEttElement target(1, a, b);
  target.SetSection(&h, 0);
  target.SetSectionVar(&taper);
  CQzCutback cut;
  cut.SetLength(0.3);
  cut.SetCutOv(CVector(1, 0, 1));
  target.SetCutback(TRUE, cut);
  target.SetMarkElement("M-1");
  // Differs from node a's index 1, so the later check can tell the stored number from one read off
  // the node.
  target.m_nIndexJointStt = 11;
  target.m_bSectionMissing = 1;
  target.m_bSolidBuilt = 1;
  target.m_vReleaseMarkStt = CVector(9, 9, 9);

  // Built from points, so both of its node pointers are null; this is the case in which the target
  // has to keep its own nodes.
  CQzEttElement src(2, CVector(1, 1, 1), CVector(2, 2, 2));
  src.SetAttrName("COLUMN");
  src.SetAttrProfile("H-200");
  src.m_dBetaAngle = 90;
  src.m_nCardinalPoint = 8;
  src.SetEndRelease(FALSE, 4);
  src.m_vOffsetEnd = CVector(0, 0, 0.5);
  src.m_sMark5 = "m5";
  src.m_nSectionMergeMark = 7;
  src.m_vArrSectionStt.Add(CVector(1, 0, 0));
  src.m_pFireProofing = new CFireProofing;
  src.m_pFireProofing->m_dThickness = 0.07;
  // Owned by src and freed with it. Had the assignment copied the pointer together with its
  // ownership, both members would free the same sub-member.
  src.AddMergedElement(new CQzEttElement, TRUE);
  src.SetMarkElement("M-2");
  src.m_CutbackEnd.SetLength(0.9);

  target = src;
  EXPECT_EQ(target.GetJointStt(), a) << "a null node of the source keeps the target's";
  EXPECT_EQ(target.GetJointEnd(), b);
  EXPECT_EQ(target.GetSection(), &h);
  EXPECT_EQ(target.GetSectionVar(), &taper);
  EXPECT_EQ(target.GetLengthCutback(TRUE), 0.3) << "cutbacks are never copied";
  EXPECT_TRUE(Same(target.GetOvCutback(TRUE), CVector(1, 0, 1)));
  // The source's end cutback was 0.9, so 0 here shows the end was left alone as well as the start.
  EXPECT_EQ(target.GetLengthCutback(FALSE), 0.0);
  EXPECT_EQ(target.GetCutback(TRUE)->m_pOwner, &target);
  EXPECT_EQ(target.GetMarkElement(), "M-1");
  EXPECT_EQ(target.m_nIndexJointStt, 11);
  EXPECT_EQ(target.m_bSectionMissing, 1);
  EXPECT_EQ(target.m_bSolidBuilt, 1);
  EXPECT_TRUE(Same(target.m_vReleaseMarkStt, CVector(9, 9, 9)));
  EXPECT_FALSE(target.IsElementHasMergedElement());
  // What is copied.
  EXPECT_EQ(target.GetAttrName(), "COLUMN");
  EXPECT_EQ(target.GetAttrProfile(), "H-200");
  EXPECT_EQ(target.GetBetaAngleDegree(), 90);
  EXPECT_EQ(target.GetCardinalPoint(), 8);
  EXPECT_EQ(target.GetEndRelease(FALSE, 4), 1);
  EXPECT_TRUE(Same(target.m_vOffsetEnd, CVector(0, 0, 0.5)));
  // The own points are copied even though the nodes are kept: the target now stores (1, 1, 1)
  // while its start node a still lies at the origin.
  EXPECT_TRUE(Same(target.GetPosEle(TRUE), CVector(1, 1, 1)));
  EXPECT_EQ(target.m_sMark5, "m5");
  EXPECT_EQ(target.m_nSectionMergeMark, 7);
  ASSERT_EQ(target.m_vArrSectionStt.GetSize(), 1);
  EXPECT_TRUE(Same(target.m_vArrSectionStt.GetAt(0), CVector(1, 0, 0)));
  ASSERT_NE(target.m_pFireProofing, nullptr) << "made for the copy";
  // A separate object with an equal thickness, so a later change to one member's fireproofing does
  // not reach the other.
  EXPECT_NE(target.m_pFireProofing, src.m_pFireProofing);
  EXPECT_EQ(target.m_pFireProofing->m_dThickness, 0.07);

  CQzEttElement withNodes(3, a, b);
  CQzEttElement other(4, CVector(), CVector());
  other = withNodes;
  EXPECT_EQ(other.GetJointEnd(), b) << "a node of the source is taken";
}

TEST_F(ElementTest, EqualityComparesOwnPointsExactlyAndVectorsWithinAHundredth) {
  CQzEttJoint* a = AddJoint(1, CVector(0, 0, 0));
  CQzEttJoint* b = AddJoint(2, CVector(6, 0, 0));
  CQzEttElement e1(1, a, b), e2(2, a, b);
  EXPECT_TRUE(e1 == e2);

  // Moves only the own point; both members still share node a. Equal nodes therefore do not excuse
  // a difference in the own points.
  e2.SetPosStt(CVector(1e-9, 0, 0));
  EXPECT_FALSE(e1 == e2) << "own points 1e-9 apart";
  EXPECT_TRUE(e1 != e2);
  // Each case restores what it changed, so that the next comparison differs in one thing only.
  e2.SetPosStt(e1.GetPosEle(TRUE));

  e2.SetOrientationVector(CVector(0, 0.009, 1));
  EXPECT_TRUE(e1 == e2) << "orientations 0.009 apart";
  // The limit is 0.01 on the vector: 0.009 passed above, 0.011 fails here.
  e2.SetOrientationVector(CVector(0, 0.011, 1));
  EXPECT_FALSE(e1 == e2);
  e2.SetOrientationVector(CVector(0, 0, 1));

  e2.m_vOffsetStt = CVector(0.02, 0, 0);
  EXPECT_FALSE(e1 == e2);
  e2.m_vOffsetStt = CVector();
  e2.m_nAttr1 = 3;
  EXPECT_FALSE(e1 == e2) << "attribute numbers";
  e2.m_nAttr1 = 0;

  CQzSection s1, s2;
  s2.JW1 = 0.3;
  e1.SetSection(&s1, 0);
  // Sections are compared only when both members have one, so a missing section never makes two
  // members unequal.
  EXPECT_TRUE(e1 == e2) << "only one member has a section";
  e2.SetSection(&s2, 0);
  EXPECT_FALSE(e1 == e2);

  // Nodes: equal ones within 0.01; a node on one side only is unequal;
  // without nodes on both sides the own points decide.
  CQzEttElement free1(3, CVector(0, 0, 0), CVector(6, 0, 0));
  CQzEttElement free2(4, CVector(0, 0, 0), CVector(6, 0, 0));
  EXPECT_TRUE(free1 == free2);
  // Node a lies exactly on free2's own start point, so the positions still agree and only the
  // presence of a node differs. Both operand orders are checked, as the answer must not depend on
  // which side has the node.
  free2.SetJointStt(a);
  EXPECT_FALSE(free1 == free2);
  EXPECT_FALSE(free2 == free1);
  CQzEttJoint* near = AddJoint(7, CVector(0.005, 0, 0));
  CQzEttElement e3(5, near, b);
  // The constructor copied 0.005 into the own start point, which the exact comparison would
  // reject. Setting it back to 0 leaves the nodes as the only difference.
  e3.SetPosStt(CVector(0, 0, 0));
  CQzEttElement e4(6, a, b);
  EXPECT_TRUE(e3 == e4) << "nodes 0.005 apart are equal nodes";
}

TEST_F(ElementTest, TheSameElementTests) {
  CQzEttElement e1(1, CVector(0, 0, 0), CVector(6, 0, 0));
  // The starts are 0.005 apart: within tolerance for IsSameElementGeometry, though operator==
  // would reject own points that differ this much.
  CQzEttElement e2(2, CVector(0.005, 0, 0), CVector(6, 0, 0));
  EXPECT_TRUE(e1.IsSameElementGeometry(e2));
  // A cutback at one end of one member is enough to make the geometries differ.
  e2.m_CutbackStt.SetLength(0.1);
  EXPECT_FALSE(e1.IsSameElementGeometry(e2)) << "ends with cutbacks";
  e2.m_CutbackStt.SetLength(0);

  CQzSection s1, s2;
  s1.SetPropCode("SS400");
  s2.SetPropCode("SM490");
  e1.SetSection(&s1, 0);
  EXPECT_TRUE(e1.IsSameElementSection(e2));
  e2.SetSection(&s2, 0);
  EXPECT_TRUE(e1.IsSameElementSection(e2)) << "the property code is not compared";
  s2.JW2 = 0.2;
  EXPECT_FALSE(e1.IsSameElementSection(e2));
  // IsSameElement fails as soon as one part fails, here the section and below the fireproofing; it
  // holds at the end, once geometry, section and fireproofing all agree.
  EXPECT_FALSE(e1.IsSameElement(e2));
  s2.JW2 = 0;

  e1.m_pFireProofing = new CFireProofing;
  // As with sections, fireproofing on one side only counts as the same.
  EXPECT_TRUE(e1.IsSameElementFireProofing(e2));
  e2.m_pFireProofing = new CFireProofing;
  e2.m_pFireProofing->m_dThickness = 0.09;
  EXPECT_FALSE(e1.IsSameElementFireProofing(e2));
  EXPECT_FALSE(e1.IsSameElement(e2));
  e2.m_pFireProofing->m_dThickness = e1.m_pFireProofing->m_dThickness;
  EXPECT_TRUE(e1.IsSameElement(e2));
}

TEST_F(ElementTest, TheDrawColour) {
  CQzEttElement e(&model);
  e.SetDrawColor(0.2, 0.3, 0.4);
  EXPECT_TRUE(Same(e.GetDrawColor(), CVector(0.2, 0.3, 0.4)));
  // The colours have a precedence: merged sub-members override the member's own colour, and a
  // missing section overrides both.
  e.AddMergedElement(new CQzEttElement, TRUE);
  EXPECT_TRUE(Same(e.GetDrawColor(), CVector(0.5, 1.0, 0.0)));
  e.m_bSectionMissing = 1;
  const CQzEntityObj& asEntity = e;
  EXPECT_TRUE(Same(asEntity.GetDrawColor(), CVector(0.0, 0.7, 0.0))) << "through the entity base too";
}

TEST_F(ElementTest, TheIteratorHandsOutTheStoredPoints) {
  CQzEttJoint* a = AddJoint(1, CVector(1, 0, 0));
  // One end with a node and one without, so that both sources of a point are covered.
  CQzEttElement e(1, a, nullptr);
  e.SetPosEnd(CVector(4, 0, 0));
  CQzIterator it;
  // A dummy entry, the iterator itself: if GetIterator did not clear the list, the count would be
  // 3 instead of 2.
  it.m_list.AddTail(&it);  // emptied first
  e.GetIterator(it, 0);
  ASSERT_EQ(it.m_list.GetCount(), 2);
  it.start(0, 0);
  // get() is cast back without any check, so the cast must match what GetIterator stored, which is
  // pointers to CVector.
  CVector* stt = static_cast<CVector*>(it.get());
  EXPECT_EQ(stt, &a->GetPointRef()) << "the node's stored position";
  it.step(1, 0);
  CVector* end = static_cast<CVector*>(it.get());
  EXPECT_EQ(end, &e.m_vEnd) << "the own end point without a node";
  *stt = CVector(2, 0, 0);
  EXPECT_TRUE(Same(a->GetPoint(), CVector(2, 0, 0))) << "changing it through the iterator moves the node";
  // GetPosStt follows the node when there is one, unlike GetPosEle, which reads the stored own
  // point.
  EXPECT_TRUE(Same(e.GetPosStt(FALSE, FALSE), CVector(2, 0, 0)));

  CQzIterator other;
  e.GetIterator(other, 1);
  EXPECT_EQ(other.m_list.GetCount(), 0) << "another mode leaves the iterator";
}

TEST_F(ElementTest, NodeSetters) {
  CQzEttJoint* a = AddJoint(6, CVector(3, 4, 5));
  CQzEttElement e(&model);
  e.SetPosStt(CVector(1, 1, 1));
  // A stale index, to show that setting a null node resets it to -1 even though the point is kept.
  e.m_nIndexJointStt = 12;
  e.SetJointStt(nullptr);
  EXPECT_TRUE(Same(e.GetPosEle(TRUE), CVector(1, 1, 1))) << "null keeps the stored start point";
  EXPECT_EQ(e.GetIndexJointStt(), -1);
  EXPECT_TRUE(e.m_bModify);
  // Cleared so that the flag seen at the end can only come from SetJointEnd.
  e.m_bModify = FALSE;
  e.SetJointEnd(a);
  EXPECT_EQ(e.GetJointEnd(), a);
  EXPECT_TRUE(Same(e.GetPosEle(FALSE), CVector(3, 4, 5)));
  EXPECT_EQ(e.GetIndexJointEnd(), 6);
  EXPECT_TRUE(e.m_bModify);
}

TEST_F(ElementTest, SetSectionWithTheHistoryFlagRecordsThePreviousSection) {
  CQzSection* first = model.AddSection("H-100");
  CQzSection* second = model.AddSection("H-200");
  CQzEttElement* e = new CQzEttElement(&model);
  model.AddEtt(e, 0, 0);
  e->SetSection(first, 0);
  // With flag 0 the section changes without an undo record.
  EXPECT_EQ(model.m_arrHistory.GetSize(), 0);
  e->SetSection(second, 1);
  EXPECT_EQ(e->GetSection(), second);
  ASSERT_EQ(model.m_arrHistory.GetSize(), 1) << "one undo step";
  const CQzHistory* step = static_cast<const CQzHistory*>(model.m_arrHistory.GetAt(0));
  EXPECT_EQ(step->m_nAction, CQzHistory::ACTION_CHANGESECTION);
  EXPECT_EQ(step->m_nHandle, e->m_nHandle);
  // The record holds the section that was replaced, not the new one, because that is what an undo
  // has to put back.
  EXPECT_EQ(step->m_pSection, first);
}

TEST_F(ElementTest, SetCardinalPointPassesOnToTheMergedSubMembers) {
  CQzEttElement* e = new CQzEttElement(&model);
  model.AddEtt(e, 0, 0);
  CQzEttElement* sub1 = new CQzEttElement(&model);
  CQzEttElement* sub2 = new CQzEttElement(&model);
  e->AddMergedElement(sub1, TRUE);
  e->AddMergedElement(sub2, TRUE);
  e->SetCardinalPoint(8, 1);
  // One record for the member plus one for each of the two sub-members makes 3.
  EXPECT_EQ(model.m_arrHistory.GetSize(), 3) << "the member and each sub-member";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(static_cast<const CQzHistory*>(model.m_arrHistory.GetAt(i))->m_nValue, 5) << "the old code";
  }
  EXPECT_EQ(sub2->GetCardinalPoint(), 8);
  EXPECT_TRUE(e->m_bModify);
  e->SetCardinalPoint(2, 0);
  // Flag 0 leaves out the records but not the change: the count stays at 3 while the sub-members
  // still take code 2.
  EXPECT_EQ(model.m_arrHistory.GetSize(), 3);
  EXPECT_EQ(sub1->GetCardinalPoint(), 2);
}

TEST_F(ElementTest, MergedSubMembersAreFreedOnlyWhenOwned) {
  // Lives on the stack outside the inner block, so it must outlive e and must never be deleted by
  // it; hence FALSE when it is added.
  CQzEttElement kept(&model);
  {
    CQzEttElement e(&model);
    e.AddMergedElement(new CQzEttElement, TRUE);
    e.AddMergedElement(&kept, FALSE);
    e.AddMergedElement(nullptr, TRUE);
    EXPECT_EQ(e.GetMergedElementSize(), 2) << "null is not appended";
    EXPECT_TRUE(e.IsMergedElementOwned(0));
    EXPECT_FALSE(e.IsMergedElementOwned(1));
  }
  kept.SetAttrName("still here");  // AddressSanitizer: not freed with e
  EXPECT_EQ(kept.GetAttrName(), "still here");
}

TEST_F(ElementTest, CutbacksKeepThisMemberAsOwner) {
  CQzEttElement e(&model), other(&model);
  CQzCutback given;
  given.SetLength(0.25);
  given.SetCutOv(CVector(0, 1, 0));
  given.m_nPosition = 3;
  // A foreign owner on purpose: SetCutback takes over length, vector and position, but must set
  // the owner to the receiving member.
  given.m_pOwner = &other;
  e.m_bModify = FALSE;
  e.SetCutback(FALSE, given);
  EXPECT_EQ(e.GetCutback(FALSE)->m_pOwner, &e);
  EXPECT_EQ(e.GetLengthCutback(FALSE), 0.25);
  EXPECT_TRUE(Same(e.GetOvCutback(FALSE), CVector(0, 1, 0)));
  EXPECT_EQ(e.GetCutback(FALSE)->m_nPosition, 3);
  EXPECT_TRUE(e.m_bModify);

  const CQzCutback copy(given);
  // The copy constructor drops the owner, so a copy belongs to no member until SetCutback gives it
  // one.
  EXPECT_EQ(copy.m_pOwner, nullptr);
  EXPECT_EQ(copy.GetLength(), 0.25);

  CQzCutback c;
  EXPECT_FALSE(c.IsExist());
  c.SetCutOv(CVector(1, 0, 1));
  EXPECT_FALSE(c.IsExist()) << "a vector alone is no cutback";
  // IsExist applies no tolerance: any length other than exactly 0 counts, even 1e-12.
  c.AddLength(1e-12);
  EXPECT_TRUE(c.IsExist());
  c.AddLength(-1e-12);
  EXPECT_FALSE(c.IsExist()) << "exactly 0";
  EXPECT_FALSE(c.IsLinkedManage());
  EXPECT_EQ(c.GetArrayDrawCut().GetSize(), 0);

  // The marker answers FALSE without length or without the owner's model.
  EXPECT_FALSE(e.GetCutback(TRUE)->ExcuteCallList(CALL_LIST_LINE, 0, 0));
  // This end has both things the marker needs: a length of 0.25 and an owner with a model.
  EXPECT_TRUE(e.GetCutback(FALSE)->ExcuteCallList(CALL_LIST_LINE, 0, 0));
  CQzEttElement free;
  free.SetCutback(TRUE, given);
  // The length is there, but the owner was built without a model.
  EXPECT_FALSE(free.GetCutback(TRUE)->ExcuteCallList(CALL_LIST_LINE, 0, 0));
}

TEST_F(ElementTest, ReleasesAndAccessorsSetNoModifiedFlag) {
  CQzEttElement e(&model);
  e.m_bModify = FALSE;
  e.SetEndRelease(TRUE, 5);
  // Only 0 to 5 are valid. The setter ignores 6 and -1, and the getter answers 0 for 6, so neither
  // reaches outside the six values.
  e.SetEndRelease(TRUE, 6);  // outside: nothing
  e.SetEndRelease(FALSE, -1);
  e.SetAttrName("GIRDER");
  e.SetAttrProfile("P");
  e.SetAttrMaterial("SM490");
  e.SetMarkElement("B1");
  e.SetOrientationVector(CVector(0, 3, 0));
  e.SetPosStt(CVector(1, 0, 0));
  e.SetPosEnd(CVector(2, 0, 0));
  e.SetSectionVar(nullptr);
  // Callers that need the modified flag must set it themselves after these setters; SetJointStt,
  // SetCardinalPoint and SetCutback do set it.
  EXPECT_FALSE(e.m_bModify);
  EXPECT_EQ(e.GetEndRelease(TRUE, 5), 1);
  EXPECT_EQ(e.GetEndRelease(TRUE, 6), 0);
  EXPECT_TRUE(e.IsEndRelease(TRUE));
  EXPECT_FALSE(e.IsEndRelease(FALSE));
  // The length of 3 survives, so readers of the orientation vector cannot assume a unit vector.
  EXPECT_TRUE(Same(e.GetOrientationVector(), CVector(0, 3, 0))) << "stored unchanged";
}

}  // namespace
