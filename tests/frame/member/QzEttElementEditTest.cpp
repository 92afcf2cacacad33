// The member's transforms, cutback setters with their undo records, and the
// editing operations: colour, material, grips, copy and single parts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/entity/FireProofing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "support/GlWindow.h"

namespace {

// Compares each component to 1e-12, for results that pass through decimal fractions or a rotation
// and cannot be expected to match bit for bit.
void ExpectNear(const CVector& a, const CVector& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-12) << what;
  EXPECT_NEAR(a.y, b.y, 1e-12) << what;
  EXPECT_NEAR(a.z, b.z, 1e-12) << what;
}

CVectorArray Points(std::initializer_list<CVector> points) {
  CVectorArray out;
  for (const CVector& p : points) out.Add(p);
  return out;
}

bool SamePoints(const CVectorArray& a, const CVectorArray& b) {
  // The sizes are compared first, so the loop can index both arrays with one counter.
  if (a.GetSize() != b.GetSize()) return false;
  for (INT_PTR i = 0; i < a.GetSize(); ++i)
    if (std::fabs(a.GetAt(i).x - b.GetAt(i).x) > 1e-12 || std::fabs(a.GetAt(i).y - b.GetAt(i).y) > 1e-12 ||
        std::fabs(a.GetAt(i).z - b.GetAt(i).z) > 1e-12)
      return false;
  return true;
}

class ElementEditTest : public testing::Test {
 protected:
  // Whatever goes through AddEtt is left to the model, and the tests do not delete it. The
  // unregistered copy in the copy test is the one entity deleted by hand.
  CQzEttJoint* AddJoint(LONG index, CVector at) {
    CQzEttJoint* joint = new CQzEttJoint(index, at);
    model.AddEtt(joint, 0, 0);
    return joint;
  }
  CQzEttElement* AddMember(CVector stt, CVector end) {
    CQzEttElement* e = new CQzEttElement(-1, stt, end);
    // The member gets its model pointer before it is added, since the constructor used here takes
    // only the index and the two ends.
    e->m_pManage = &model;
    model.AddEtt(e, 0, 0);
    return e;
  }
  // The six outline arrays with distinct points.
  static void FillOutlines(CQzEttElement& e) {
    e.m_vArrSectionStt = Points({{0, -0.1, -0.1}, {0, 0.1, -0.1}, {0, 0.1, 0.1}});
    e.m_vArrSectionEnd = Points({{6, -0.1, -0.1}, {6, 0.1, 0.1}});
    e.m_vArrSectionInStt = Points({{0, 0, 0.05}});
    e.m_vArrSectionInEnd = Points({{6, 0, 0.05}});
    e.m_vArrSectionFPStt = Points({{0.5, 0.2, 0.2}});
    e.m_vArrSectionFPEnd = Points({{5.5, 0.2, 0.2}});
  }
  // The records come in the order they were made. The vector is a snapshot of pointers that stay
  // with the model, so it has to be fetched again after further edits.
  std::vector<CQzHistory*> History() const {
    std::vector<CQzHistory*> out;
    for (int i = 0; i < model.m_arrHistory.GetSize(); ++i)
      out.push_back(static_cast<CQzHistory*>(model.m_arrHistory.GetAt(i)));
    return out;
  }

  // GoogleTest builds a new fixture for each test, so every test starts with a model of its own
  // and counts only its own history records.
  CQzEttManage model{0, 0};
};

TEST_F(ElementEditTest, MovingThereAndBackRestoresOutlinesAndKeepsCutVectors) {
  CQzEttElement* e = AddMember(CVector(0, 0, 0), CVector(6, 0, 0));
  FillOutlines(*e);
  CQzEttElement* sub = new CQzEttElement(-1, CVector(0, 0, 0), CVector(3, 0, 0));
  e->AddMergedElement(sub, TRUE);
  // Cut vectors are directions, so a move must leave them alone; they are compared exactly at the
  // end, while the outline points get a tolerance.
  e->GetCutback(TRUE)->SetCutOv(CVector(1, 0, 0));
  e->GetCutback(FALSE)->SetCutOv(CVector(0.6, 0.8, 0));
  const CVectorArray before[] = {e->m_vArrSectionStt,   e->m_vArrSectionEnd,   e->m_vArrSectionInStt,
                                 e->m_vArrSectionInEnd, e->m_vArrSectionFPStt, e->m_vArrSectionFPEnd};

  const CVector v(1.5, -2.25, 0.5);
  e->Move(v);
  // (5.5, 0.2, 0.2) + (1.5, -2.25, 0.5) = (7, -2.05, 0.7).
  ExpectNear(e->m_vArrSectionFPEnd.GetAt(0), CVector(7, -2.05, 0.7), "every array moves, fire-proofing too");
  ExpectNear(sub->GetPosEnd(FALSE, FALSE), CVector(4.5, -2.25, 0.5), "the sub-member moves");
  e->Move(CVector() - v);

  const CVectorArray after[] = {e->m_vArrSectionStt,   e->m_vArrSectionEnd,   e->m_vArrSectionInStt,
                                e->m_vArrSectionInEnd, e->m_vArrSectionFPStt, e->m_vArrSectionFPEnd};
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(SamePoints(before[i], after[i])) << "outline " << i;
  EXPECT_TRUE(e->GetOvCutback(TRUE) == CVector(1, 0, 0));
  EXPECT_TRUE(e->GetOvCutback(FALSE) == CVector(0.6, 0.8, 0));
}

TEST_F(ElementEditTest, MovingFindsTheNodesAtTheNewEndsOrDetaches) {
  CQzEttJoint* a = AddJoint(1, CVector(0, 0, 0));
  CQzEttJoint* b = AddJoint(2, CVector(6, 0, 0));
  CQzEttJoint* c = AddJoint(3, CVector(6, 4, 0));
  // Both ends are given as the origin, so the positions (0, 10, 0) and (6, 10, 0) checked below
  // can only come from the attached nodes plus the move.
  CQzEttElement* e = AddMember(CVector(), CVector());
  e->SetJointStt(a);
  e->SetJointEnd(b);

  // Neither new end has a node, so both joints are dropped and the member carries its end
  // positions itself.
  e->Move(CVector(0, 10, 0));  // no node there
  EXPECT_EQ(e->GetJointStt(), nullptr);
  EXPECT_EQ(e->GetJointEnd(), nullptr);
  EXPECT_TRUE(e->GetPosStt(FALSE, FALSE) == CVector(0, 10, 0));
  EXPECT_TRUE(e->GetPosEnd(FALSE, FALSE) == CVector(6, 10, 0));

  // The two moves add up to (0, 4, 0): the start comes to (0, 4, 0), where there is no node, and
  // the end to (6, 4, 0), where c lies. Each end is looked up separately.
  e->Move(CVector(0, -6, 0));  // the end lands on c, the start on nothing
  EXPECT_EQ(e->GetJointStt(), nullptr);
  EXPECT_EQ(e->GetJointEnd(), c);
  EXPECT_TRUE(e->GetPosEnd(FALSE, FALSE) == CVector(6, 4, 0));
}

TEST_F(ElementEditTest, QuarterTurnsTurnOffsetsInPlanAndCutVectorsAboutTheAxis) {
  // The angle is passed as its cosine and sine, so (0, 1) is 90 degrees.
  const CDPoint quarter(0.0, 1.0);
  const struct {
    const char* what;
    CVector axis;
    CVector cut;
    CVector turnedCut;
    CVector end;
  } cases[] = {
      {"about z", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 6, 0}},
      {"about x", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {6, 0, 0}},
  };
  for (const auto& c : cases) {
    CQzEttElement* e = AddMember(CVector(), CVector(6, 0, 0));
    e->m_vOffsetStt = CVector(1, 0, 0);
    e->m_vOffsetEnd = CVector(0, 2, 0.5);
    e->GetCutback(TRUE)->SetCutOv(c.cut);
    e->Rotate(CVector(), c.axis, quarter);
    ExpectNear(e->m_vOffsetStt, CVector(0, 1, 0), c.what);  // in plan whatever the axis
    ExpectNear(e->m_vOffsetEnd, CVector(-2, 0, 0.5), c.what);
    ExpectNear(e->GetOvCutback(TRUE), c.turnedCut, c.what);
    // The end has no cut vector, and turning a zero vector must not produce one.
    EXPECT_TRUE(e->GetOvCutback(FALSE).IsZero()) << c.what;
    ExpectNear(e->GetPosEnd(FALSE, FALSE), c.end, c.what);
  }
  // The turned ends find their nodes.
  CQzEttJoint* n = AddJoint(9, CVector(0, 6, 0));
  CQzEttElement* e = AddMember(CVector(), CVector(6, 0, 0));
  e->Rotate(CVector(), CVector(0, 0, 1), quarter);
  EXPECT_EQ(e->GetJointEnd(), n);
}

TEST_F(ElementEditTest, ScalingDividesCutbacksAndOffsetsWithOneUndoGroupPerEnd) {
  CQzEttElement* e = AddMember(CVector(1, 2, 3), CVector(7, 2, 3));
  FillOutlines(*e);
  e->GetCutback(TRUE)->SetLength(0.5);
  e->GetCutback(FALSE)->SetLength(0.25);
  e->m_vOffsetStt = CVector(100, 200, 300);
  e->m_vOffsetEnd = CVector(-50, 0, 0);
  // Translate multiplies by its factor here: a cutback of 0.5 becomes 0.0005 and an offset of 100
  // becomes 0.1. The outlines are scaled too, but the fire-proofing outlines and the member's end
  // points keep their values.
  e->Translate(0.001);

  EXPECT_DOUBLE_EQ(e->GetLengthCutback(TRUE), 0.0005);
  EXPECT_DOUBLE_EQ(e->GetLengthCutback(FALSE), 0.00025);
  ExpectNear(e->m_vOffsetStt, CVector(0.1, 0.2, 0.3), "start offset");
  ExpectNear(e->m_vOffsetEnd, CVector(-0.05, 0, 0), "end offset");
  ExpectNear(e->m_vArrSectionEnd.GetAt(0), CVector(0.006, -0.0001, -0.0001), "outline");
  ExpectNear(e->m_vArrSectionFPEnd.GetAt(0), CVector(5.5, 0.2, 0.2), "fire-proofing outlines stay");
  EXPECT_TRUE(e->GetPosEle(TRUE) == CVector(1, 2, 3));
  EXPECT_TRUE(e->GetPosEle(FALSE) == CVector(7, 2, 3));

  const std::vector<CQzHistory*> h = History();
  ASSERT_EQ(h.size(), 4u);
  // Each end makes two records, first the length and then the cutback, with the start end done
  // before the other.
  const LONG actions[] = {CQzHistory::ACTION_CHANGECUTBACKLENGTH, CQzHistory::ACTION_CUTBACK,
                          CQzHistory::ACTION_CHANGECUTBACKLENGTH, CQzHistory::ACTION_CUTBACK};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(h[i]->m_nAction, actions[i]) << i;
    // The first record of a pair carries the start flag and the second the end flag, so each end
    // can be undone as one group.
    EXPECT_EQ(h[i]->m_bStart != 0, i % 2 == 0) << i;
    EXPECT_EQ(h[i]->m_bEnd != 0, i % 2 == 1) << i;
  }
  EXPECT_EQ(h[0]->m_dValue, 0.5);   // the old lengths
  EXPECT_EQ(h[2]->m_dValue, 0.25);
  // Every group that was opened has been closed again; a count above 0 would leave later records
  // inside it.
  EXPECT_EQ(model.m_nHistoryNest, 0);
  // The cutback actions' points: start end from the origin, end end from the end point.
  ExpectNear(h[1]->m_vPoint1, CVector(), "start action, first point");
  // The start point (1, 2, 3) moved along the member by the new cutback of 0.0005. For the other
  // end, below, the second point is the bare vector (0.00025, 0, 0), not added to any position.
  ExpectNear(h[1]->m_vPoint2, CVector(1.0005, 2, 3), "start action, second point");
  ExpectNear(h[3]->m_vPoint1, CVector(7, 2, 3), "end action, first point");
  ExpectNear(h[3]->m_vPoint2, CVector(0.00025, 0, 0), "end action, second point");
}

TEST_F(ElementEditTest, AddingAndSettingCutbacks) {
  CQzEttElement* e = AddMember(CVector(), CVector(6, 0, 0));
  e->GetCutback(TRUE)->SetLength(0.25);
  e->m_bModify = FALSE;
  // The last argument decides whether the change is recorded. 0.25 - 0.125 = 0.125 is exact in
  // binary, so the second step reaches exactly 0, which is the value that switches the cutback
  // off.
  e->AddLengthCutback(TRUE, -0.125, 1);
  EXPECT_EQ(e->GetLengthCutback(TRUE), 0.125);
  e->AddLengthCutback(TRUE, -0.125, 0);
  EXPECT_EQ(e->GetLengthCutback(TRUE), 0.0);
  EXPECT_FALSE(e->GetCutback(TRUE)->IsExist()) << "exactly 0 switches the cutback off";
  // Changing the length leaves the modified flag alone, while setting the cut vector below raises
  // it.
  EXPECT_FALSE(e->m_bModify);
  std::vector<CQzHistory*> h = History();
  ASSERT_EQ(h.size(), 1u);  // recorded once, outside any group
  EXPECT_EQ(h[0]->m_nAction, CQzHistory::ACTION_CHANGECUTBACKLENGTH);
  // The record keeps the length from before the change; the second, unrecorded step adds nothing.
  EXPECT_EQ(h[0]->m_dValue, 0.25);
  EXPECT_FALSE(h[0]->m_bStart);

  e->SetOvCutback(FALSE, CVector(0, 0, 1), 1);
  EXPECT_TRUE(e->GetOvCutback(FALSE) == CVector(0, 0, 1));
  EXPECT_TRUE(e->m_bModify);
  h = History();
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[1]->m_nAction, CQzHistory::ACTION_CHANGECUTBACK);
  EXPECT_TRUE(h[1]->m_vValue1.IsZero());  // the old vector

  // With 0 as the last argument the length is set without a record, so the history stays at two.
  e->SetLengthCutback(FALSE, 0.4, 0);
  EXPECT_EQ(e->GetLengthCutback(FALSE), 0.4);
  EXPECT_EQ(History().size(), 2u);
}

TEST_F(ElementEditTest, MaterialTexts) {
  const struct {
    const char* text;
    LONG code;
  } set[] = {{"Steel", 0}, {"Concrete", 1}, {"Aluminum", 2}, {"Timber", 3}, {"steel", 2}, {"Wood", 2}, {"", 2}};
  CQzEttElement e(&model);
  e.m_nMaterial = 2;
  for (const auto& c : set) {
    // A text that names no material leaves the code as it was, so the code is put at 2 first.
    // Matching is case-sensitive: "steel" keeps the 2 and does not become 0.
    if (c.code == 2) e.m_nMaterial = 2;
    e.m_bModify = FALSE;
    e.SetMaterialString(c.text);
    EXPECT_EQ(e.m_nMaterial, c.code) << c.text;
    // The modified flag is raised even when the text is not recognised and the code stays the
    // same.
    EXPECT_TRUE(e.m_bModify) << c.text;
  }
  const struct {
    LONG code;
    const char* text;
  } get[] = {{0, "Steel"}, {1, "Concrete"}, {2, "Aluminum"}, {3, "Timber"}, {7, "Unknown Material"},
             {-1, "Unknown Material"}};
  for (const auto& c : get) {
    e.m_nMaterial = c.code;
    EXPECT_EQ(std::string(e.GetMaterialString().GetString()), c.text);
  }
}

TEST_F(ElementEditTest, GripsAndDraggingThem) {
  CQzEttElement* e = AddMember(CVector(0, 0, 0), CVector(10, 0, 0));
  e->m_vOffsetStt = CVector(0, 0, 1);  // grips ignore offsets
  CVectorArray grips;
  // Each call appends to the array, so the order of the calls gives the start, the end and then
  // the midpoint, (0 + 10) / 2 = 5.
  e->GetSnapMovePointArrayStt(grips);
  e->GetSnapMovePointArrayEnd(grips);
  e->GetSnapMoveAllPointArray(grips);
  ASSERT_EQ(grips.GetSize(), 3);
  EXPECT_TRUE(grips.GetAt(0) == CVector(0, 0, 0));
  EXPECT_TRUE(grips.GetAt(1) == CVector(10, 0, 0));
  EXPECT_TRUE(grips.GetAt(2) == CVector(5, 0, 0));

  e->GetCutback(TRUE)->SetLength(1.0);
  // A drag changes the length by its distance along the member, counted positive into the member:
  // 1 + (3 - 1) = 3, then 3 - 1.5 = 1.5. At the other end, going from 9 to 8 leads inward and
  // gives 0 + 1 = 1.
  e->MoveCutback(CVector(1, 0, 0), CVector(3, 0, 0), 1);  // toward the end
  EXPECT_DOUBLE_EQ(e->GetLengthCutback(TRUE), 3.0);
  e->MoveCutback(CVector(3, 0, 0), CVector(1.5, 0, 0), 1);  // back
  EXPECT_DOUBLE_EQ(e->GetLengthCutback(TRUE), 1.5);
  e->MoveCutback(CVector(9, 0, 0), CVector(8, 0, 0), 0);  // the end grip toward the start
  EXPECT_DOUBLE_EQ(e->GetLengthCutback(FALSE), 1.0);

  CQzEttJoint* node = AddJoint(4, CVector(10, 2, 0));
  // The node is 0.004 away, so the end attaches to it, but the member's own position stays at the
  // dragged point and is not moved onto the node.
  CVector to(10, 2.004, 0);  // within 0.01 of the node
  e->MoveOnePoint(CVector(), to, 0);
  EXPECT_EQ(e->GetJointEnd(), node);
  EXPECT_TRUE(e->GetPosEle(FALSE) == to);
  // No node is near this point, so the joint is dropped. The member now runs from 0 to -1 and
  // still has a length; only when the start is dragged to the same point does its volume count as
  // zero.
  CVector away(-1, 0, 0);
  e->MoveOnePoint(CVector(), away, 0);
  EXPECT_EQ(e->GetJointEnd(), nullptr);
  EXPECT_TRUE(e->GetPosEnd(FALSE, FALSE) == away);
  EXPECT_FALSE(e->IsZeroVolume());
  e->MoveOnePoint(CVector(), away, 1);
  EXPECT_TRUE(e->IsZeroVolume());
}

TEST_F(ElementEditTest, CopyGivesAnEqualMemberWithANewHandle) {
  CQzSection section;
  CQzEttElement* e = AddMember(CVector(0, 0, 1), CVector(4, 0, 1));
  e->SetSection(&section, 0);
  e->m_vOffsetEnd = CVector(0.1, 0, 0);
  e->SetAttrProfile("W12X26");
  // An argument of 1 enters the copy in the model under a handle of its own. Equality therefore
  // cannot depend on the handle, since the copy compares equal to its source.
  CQzEntityObj* copy = e->Copy(1);
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CQzEttElement)));
  auto* member = static_cast<CQzEttElement*>(copy);
  EXPECT_NE(member->m_nHandle, 0u);
  EXPECT_NE(member->m_nHandle, e->m_nHandle);
  EXPECT_EQ(model.GetEtt(member->m_nHandle), member);
  EXPECT_TRUE(*member == *e);
  // The copy points to the same section record as the source; the section is shared, not
  // duplicated.
  EXPECT_EQ(member->GetSection(), &section);
  EXPECT_EQ(std::string(member->GetAttrProfile().GetString()), "W12X26");

  CQzEttElement* loose = static_cast<CQzEttElement*>(e->Copy(0));
  // The model does not find this copy under its handle, so it belongs to the caller, who has to
  // delete it.
  EXPECT_EQ(model.GetEtt(loose->m_nHandle) == loose, false);
  EXPECT_TRUE(*loose == *e);
  delete loose;
}

TEST_F(ElementEditTest, SingleParts) {
  CQzSection first;
  CQzSection second;  // equal names, another record
  first.SetName(0, "H-200X100X5.5X8");
  second.SetName(0, "H-200X100X5.5X8");
  const struct {
    const char* what;
    double length;
    CQzSection* section;
    bool same;
  } cases[] = {
      {"6.00005", 6.00005, &first, true},
      {"6.001", 6.001, &first, false},
      {"other record", 6.0, &second, false},
      {"no section", 6.0, nullptr, false},
  };
  CQzEttElement base(1, CVector(), CVector(6, 0, 0));
  base.SetSection(&first, 0);
  for (const auto& c : cases) {
    CQzEttElement other(2, CVector(0, 1, 0), CVector(c.length, 1, 0));
    other.SetSection(c.section, 0);
    EXPECT_EQ(base.IsSameTypeSinglePart(&other) != 0, c.same) << c.what;
  }
  EXPECT_FALSE(base.IsSameTypeSinglePart(nullptr));
  // Lengths count offsets and cutbacks.
  CQzEttElement cut(3, CVector(), CVector(6.5, 0, 0));
  cut.SetSection(&first, 0);
  cut.GetCutback(TRUE)->SetLength(0.5);
  EXPECT_TRUE(base.IsSameTypeSinglePart(&cut));
}

TEST_F(ElementEditTest, ComponentPartsAndColourMode) {
  CQzEttElement e(&model);
  EXPECT_FALSE(e.IsVrkElement());
  e.m_nParent = 0x11110005;
  EXPECT_TRUE(e.IsVrkElement());

  // Setting and reading the current colour needs a current OpenGL context, which this small window
  // provides.
  qztest::GlWindow window(8, 8);
  ASSERT_TRUE(window.MakeCurrent());
  model.m_vColorDefault = CVector(0.25, 0.5, 0.75);
  e.m_vDrawColor = CVector(1, 0, 0);
  GLfloat c[4];
  // Mode 2 takes the model's default colour and mode 0 the member's own. Black is set before each
  // call so that a colour left from the previous round cannot pass.
  for (LONG mode : {2, 0}) {
    e.m_nColorMode = mode;
    e.m_bModify = FALSE;
    glColor3f(0, 0, 0);
    e.SetColor();
    glGetFloatv(GL_CURRENT_COLOR, c);
    const CVector expected = mode == 2 ? CVector(0.25, 0.5, 0.75) : CVector(1, 0, 0);
    EXPECT_FLOAT_EQ(c[0], static_cast<float>(expected.x)) << mode;
    EXPECT_FLOAT_EQ(c[1], static_cast<float>(expected.y)) << mode;
    EXPECT_FLOAT_EQ(c[2], static_cast<float>(expected.z)) << mode;
    EXPECT_TRUE(e.m_bModify) << mode;
  }
  // The context is released before the window is destroyed at the end of the test.
  wglMakeCurrent(nullptr, nullptr);
}

TEST_F(ElementEditTest, FireProofingTakeOff) {
  CQzSection h;
  h.SetSectionType(SECTION_HB);
  h.SetSectionPropValue(0.3, 0.3, 0.015, 0.01, 0.018, 0);
  CQzEttElement* e = AddMember(CVector(0, 0, 0), CVector(5, 0, 0));
  e->SetSection(&h, 0);
  e->SetMTOInfo();
  EXPECT_EQ(e->m_pFireProofing, nullptr) << "without fire-proofing nothing changes";

  e->m_pFireProofing = new CFireProofing;
  CFireProofing& fp = *e->m_pFireProofing;
  // The setback mode is the upper half of the kind byte and the covering type the lower half. With
  // type 0 there is no covering, so a setback alone fills in nothing.
  fp.m_nSetbackMode = 3;  // kind byte 0x30: covering kind 0
  fp.m_dSetbackRatio = 10;
  e->SetMTOInfo();
  EXPECT_TRUE(fp.m_sText1.IsEmpty() && fp.m_sText3.IsEmpty() && fp.m_dValue2 == 0.0) << "covering kind 0";

  const struct {
    int type;
    int setback;
    double first;
    double second;
    const char* description;
    const char* size;
    double a, lfp, b;
  } cases[] = {
      {1, 3, 0, 0, "CONTOUR FULLY ENCASED", "[0.500]-[4.000]-[0.500]", 0.5, 4.0, 0.5},  // 0x31, 10 %
      {2, 2, 0.2, 0.3, "CONTOUR TOP FLANGE ENCASED", "[0.200]-[4.500]-[0.300]", 0.2, 4.5, 0.3},
      {3, 1, 0, 0, "BLOCK FULLY ENCASED", "[0.000]-[5.000]-[0.000]", 0, 5.0, 0},
      {4, 0, 0, 0, "BLOCK TOP FLANGE ENCASED", "[0.000]-[5.000]-[0.000]", 0, 5.0, 0},
  };
  for (const auto& c : cases) {
    fp.m_nType = static_cast<WORD>(c.type);
    fp.m_nSetbackMode = static_cast<WORD>(c.setback);
    fp.m_dSetbackLength1 = c.first;
    fp.m_dSetbackLength2 = c.second;
    fp.m_dThickness = 0.04;
    // The same object is filled again for each row, so every text and value has to be overwritten
    // by the call and not added to.
    e->SetMTOInfo();
    EXPECT_EQ(std::string(fp.m_sText1.GetString()), "FIRE PROOFING");
    EXPECT_EQ(std::string(fp.m_sText2.GetString()), c.description);
    EXPECT_EQ(std::string(fp.m_sText3.GetString()), c.size);
    EXPECT_EQ(std::string(fp.m_sText4.GetString()), "FP-" + std::to_string(e->m_nIndex));
    EXPECT_NEAR(fp.m_dValue1, c.a, 1e-12) << c.type;
    EXPECT_NEAR(fp.m_dValue2, c.lfp, 1e-12) << c.type;
    EXPECT_NEAR(fp.m_dValue3, c.b, 1e-12) << c.type;
    // The volume and the surface are taken from the member's own calculations with argument 1, so
    // the take-off agrees with them exactly.
    EXPECT_EQ(fp.m_dValue4, e->GetVolume(1));
    EXPECT_GT(fp.m_dValue4, e->GetVolume(0)) << "the coating's volume";
    EXPECT_EQ(fp.m_dValue5, e->GetSurfaceArea(1));
    EXPECT_EQ(fp.m_dValue6, 0.04);
  }
  // For a type without a description the second text takes the same mark as the fourth, "FP-" and
  // the member's index.
  fp.m_nType = 5;  // no description of its own
  e->SetMTOInfo();
  EXPECT_EQ(std::string(fp.m_sText2.GetString()), "FP-" + std::to_string(e->m_nIndex));
}

}  // namespace
