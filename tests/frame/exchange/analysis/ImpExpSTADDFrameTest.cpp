// A small frame of our own read from end to end: two bays, two storeys, in
// feet, with every kind of section the reader knows, read with the Y axis of
// the file as the model's Z and as the model's Y.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/entity/FireProofing.h"
#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/exchange/analysis/UndefinedSectionDlg.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttShell.h"
#include "frame/member/QzSection.h"
#include "platform/afx/MapEntries.h"
#include "platform/win/ModalDialog.h"
#include "support/ExpectVector.h"
#include "tests/frame/exchange/analysis/StaddFixture.h"
#include "tests/frame/exchange/analysis/StaddFrameText.h"

namespace {

// The expectations depend on this exact factor: with 0.3048 a joint at 24 feet would be off by
// 0.000288, far beyond the tolerance of 1e-9.
constexpr double kFoot = 0.304788;

using qztest::kFrame;

using qztest::Ids;

// The parameter is the import option, 0 or 1; the class adds nothing else to the fixture.
class StaddFrameTest : public qztest::StaddFixture, public ::testing::WithParamInterface<int> {};

TEST_P(StaddFrameTest, EveryRecordOfTheFrame) {
  const int yUp = GetParam();
  // This must be set before the import, which turns the coordinates as it reads them.
  model->m_nImportOption = yUp;
  // The first undefined name asks; OK with the defaults (Add New, Apply All)
  // answers every later one.
  qz::DialogScript dialogs({qz::DialogScript::Press(IDOK)});
  ASSERT_EQ(model->ImportSTAAD(File(kFrame), 1, nullptr), 1);
  ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
  EXPECT_EQ(dialogs.ShownDialogs()[0].templateId, 12004u);
  // The dialog shows the name that raised the question, so this also fixes which undefined section
  // comes first.
  EXPECT_EQ(dialogs.ShownDialogs()[0].texts[qz::UndefinedSectionDlg::IDC_NAME_FRAME], "W12X26");
  EXPECT_EQ(model->m_nProgramType, 3);

  // Joints: the repetition numbers its joints after the model's count (6).
  const CStaddData& data = *model->m_pStaddData;
  EXPECT_EQ(data.m_nUnitLen, STAAD_UNIT_FEET);
  EXPECT_EQ(data.m_nUnitForce, STAAD_UNIT_KIP);
  // Positions are given in feet and in the axes of the file; the loop converts them to the
  // model's.
  struct JointCase {
    LONG index;
    CVector file;
  };
  const JointCase joints[] = {{1, {0, 0, 0}},    {2, {10, 0, 0}},   {3, {20, 0, 0}},   {4, {0, 12, 0}},
                              {5, {10, 12, 0}},  {6, {20, 12, 0}},  {10, {0, 24, 0}},  {11, {10, 24, 0}},
                              {12, {20, 24, 0}}};
  EXPECT_EQ(model->m_mapEttType[ENT_JOINT].GetCount(), 9);
  for (const JointCase& j : joints) {
    CQzEttJoint* joint = model->GetJoint(j.index);
    ASSERT_NE(joint, nullptr) << j.index;
    const CVector p = j.file * kFoot;
    // With the option set, x, y, z of the file become y, z, x of the model: joint 5 at (10, 12, 0)
    // feet lands at (0, 10, 12) times kFoot. Being a cyclic change, it keeps the axes
    // right-handed.
    qztest::ExpectNear(joint->GetPoint(), yUp != 0 ? CVector(p.z, p.x, p.y) : p, 1e-9);
  }

  // Members: three- and four-token lines; 11 names a missing joint; 12 is
  // the continued line.
  struct MemberCase {
    LONG index;
    LONG start, end;
  };
  const MemberCase members[] = {{1, 1, 4},  {2, 2, 5},   {3, 3, 6},   {4, 4, 5},   {5, 5, 6},  {6, 4, 10},
                                {7, 5, 11}, {8, 6, 12},  {9, 10, 11}, {10, 11, 12}, {12, 1, 5}};
  // Numbers 1 to 12 without 11, which is dropped rather than kept with an open end.
  EXPECT_EQ(model->m_mapEttType[ENT_ELEMENT].GetCount(), 11);
  EXPECT_EQ(model->GetElement(11), nullptr);
  for (const MemberCase& m : members) {
    CQzEttElement* member = model->GetElement(m.index);
    ASSERT_NE(member, nullptr) << m.index;
    // Joints keep the number of the file as their index here, so the numbers in the table serve
    // for the lookup unchanged.
    EXPECT_EQ(member->GetJointStt(), model->GetJoint(m.start)) << m.index;
    EXPECT_EQ(member->GetJointEnd(), model->GetJoint(m.end)) << m.index;
  }
  ASSERT_EQ(model->m_mapEttType[ENT_SHELL].GetCount(), 1);
  for (auto [index, value] : qz::Entries(model->m_mapEttType[ENT_SHELL])) {
    // The value is taken as a CQzEntityObj first and then narrowed to the shell, so the second
    // cast can adjust the pointer if the base does not start at the same address.
    auto* shell = static_cast<CQzEttShell*>(static_cast<CQzEntityObj*>(value));
    EXPECT_EQ(shell->m_nIndex, 13);
    // The order runs around the panel, 1, 2, 5, 4; listing the corners as 1, 2, 4, 5 would cross
    // its sides.
    const LONG corners[4] = {1, 2, 5, 4};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(shell->m_pJoint[k], model->GetJoint(corners[k])) << k;
  }

  // Supports: FIXED BUT frees the named moments only.
  EXPECT_EQ(model->GetJoint(1)->GetSupportType(), 1);
  EXPECT_EQ(model->GetJoint(2)->GetSupportType(), 2);
  EXPECT_EQ(model->GetJoint(3)->GetSupportType(), 3);
  // Directions 3 and 4 are free and the other four held. Both runs expect the same indices, so the
  // flags are not turned with the axes.
  for (int d = 0; d < 6; ++d) EXPECT_EQ(model->GetJoint(3)->GetBC(d), d == 3 || d == 4 ? 0 : 1) << d;
  EXPECT_EQ(model->GetJoint(4)->GetSupportType(), 0);

  // Releases and beta angles.
  for (int d = 0; d < 6; ++d) {
    // Both ends of both members are checked, so a release put on the wrong end fails twice.
    EXPECT_EQ(model->GetElement(4)->GetEndRelease(TRUE, d), d == 5 ? 1 : 0) << d;
    EXPECT_EQ(model->GetElement(4)->GetEndRelease(FALSE, d), 0) << d;
    EXPECT_EQ(model->GetElement(5)->GetEndRelease(FALSE, d), d >= 4 ? 1 : 0) << d;
    EXPECT_EQ(model->GetElement(5)->GetEndRelease(TRUE, d), 0) << d;
  }
  EXPECT_DOUBLE_EQ(model->GetElement(4)->GetBetaAngleDegree(), 90.0);
  EXPECT_DOUBLE_EQ(model->GetElement(5)->GetBetaAngleDegree(), 90.0);
  EXPECT_DOUBLE_EQ(model->GetElement(6)->GetBetaAngleDegree(), 0.0);

  // Sections: W12X26 and W10X12 from the catalogue (millimetres), the two
  // prisms and the user table; NOSUCH keeps its placeholder values.
  CQzSection* w12 = model->GetElement(1)->GetSection();
  ASSERT_NE(w12, nullptr);
  // Members that name the same section share one object, so a change made through one of them
  // shows on the others.
  EXPECT_EQ(model->GetElement(2)->GetSection(), w12);
  EXPECT_EQ(model->GetElement(3)->GetSection(), w12);
  EXPECT_STREQ(w12->GetName(0), "W12X26");
  EXPECT_STREQ(w12->GetName(1), "W12X26");
  EXPECT_EQ(w12->GetSectionType(), SECTION_HB);
  // The catalogue's 310 is expected as 0.310, so its millimetres must have become metres.
  EXPECT_NEAR(w12->GetProperty(0), 0.310, 1e-12);
  EXPECT_NEAR(w12->GetProperty(1), 0.165, 1e-12);
  EXPECT_STREQ(w12->GetPropCode(), "AMERICAN");
  CQzSection* w10 = model->GetElement(4)->GetSection();
  ASSERT_NE(w10, nullptr);
  EXPECT_EQ(model->GetElement(5)->GetSection(), w10);
  EXPECT_STREQ(w10->GetName(0), "W10X12");
  EXPECT_NEAR(w10->GetProperty(0), 0.251, 1e-12);
  CQzSection* prism = model->GetElement(6)->GetSection();
  ASSERT_NE(prism, nullptr);
  EXPECT_EQ(prism->GetSectionType(), SECTION_RT);
  // Prism sizes follow the length unit of the file: 1.5 feet become 0.457182.
  EXPECT_NEAR(prism->GetProperty(0), 1.0 * kFoot, 1e-12);
  EXPECT_NEAR(prism->GetProperty(1), 1.5 * kFoot, 1e-12);
  CQzSection* user = model->GetElement(9)->GetSection();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(model->GetElement(10)->GetSection(), user);
  // A section from a user table carries the same name in each of its name slots.
  for (int n = 0; n < CQzSection::NAME_COUNT; ++n) EXPECT_STREQ(user->GetName(n), "W8X10_USER");
  EXPECT_EQ(user->GetUserTableNo(), 1);
  CQzSection* given = model->GetElement(12)->GetSection();
  ASSERT_NE(given, nullptr);
  const double six[] = {0.01, 0, 0, 3e-6, 2e-6, 1e-6};
  // The zeros are compared too, so a number stored one slot too far would be noticed.
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(given->GetProperty(k), six[k]) << k;
  EXPECT_TRUE(given->IsForceProperty());
  // The six are W12X26, W10X12, the prism, the user section, the one with given values, and
  // NOSUCH, which comes last and is fetched by position.
  ASSERT_EQ(model->m_arrSection.GetSize(), 6);
  auto* missing = static_cast<CQzSection*>(model->m_arrSection.GetAt(5));
  EXPECT_STREQ(missing->GetName(0), "NOSUCH");
  EXPECT_EQ(missing->GetSectionType(), SECTION_RT);
  EXPECT_DOUBLE_EQ(missing->GetProperty(0), 0.1);
  // The whole list is compared, so a further report or a different order fails. The user section
  // is reported as W8X10 although its stored name is W8X10_USER.
  EXPECT_EQ(main.reports, (std::vector<std::string>{"Section Name : W8X10 is User Defined Member !\r\n",
                                                    "Section Name : NOSUCH Not Exist On DB !\r\n"}));

  // Groups, the isotropic material (the last E wins) and the user tables.
  ASSERT_EQ(data.m_vecGroup.size(), 4u);
  EXPECT_EQ(std::string(data.m_vecGroup[0].m_sName), "_COLS");
  EXPECT_EQ(data.m_vecGroup[0].m_nKind, 1);
  // These are the columns of both storeys, the lower three and then the upper three.
  EXPECT_EQ(Ids(data.m_vecGroup[0].m_arrID), (std::vector<int>{1, 2, 3, 6, 7, 8}));
  EXPECT_EQ(data.m_vecGroup[1].m_nKind, 0);
  EXPECT_EQ(Ids(data.m_vecGroup[1].m_arrID), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Ids(data.m_vecGroup[2].m_arrID), (std::vector<int>{1, 2, 3}));  // the 10 after a group name is not read
  EXPECT_EQ(data.m_vecGroup[3].m_nKind, 2);
  EXPECT_EQ(std::string(data.m_sMaterialName), "STEEL");
  EXPECT_DOUBLE_EQ(data.m_dE, 4.2e6);
  EXPECT_DOUBLE_EQ(data.m_dPoisson, 0.3);
  EXPECT_DOUBLE_EQ(data.m_dDensity, 0.489024);
  EXPECT_DOUBLE_EQ(data.m_dAlpha, 6.5e-6);
  EXPECT_DOUBLE_EQ(data.m_dDamp, 0.03);
  ASSERT_EQ(data.m_vecUserTable.size(), 1u);
  EXPECT_EQ(data.m_vecUserTable[0].m_nNumber, 1);
  EXPECT_EQ(std::string(data.m_vecUserTable[0].m_sName), "W-SHAPES");

  // Materials in their order: steel for all, then concrete for 1 to 3.
  ASSERT_EQ(data.m_vecMaterial.size(), 2u);
  // An empty list of ids means the material applies to all members.
  EXPECT_TRUE(Ids(data.m_vecMaterial[0].m_arrID).empty());
  // The later record wins: members 1 to 3 first get steel, 0, and then concrete, 1. Applied in the
  // opposite order, steel would cover them again.
  for (const MemberCase& m : members) EXPECT_EQ(model->GetElement(m.index)->m_nMaterial, m.index <= 3 ? 1 : 0);

  // Fire-proofing: the records as read, and the coats they give.
  ASSERT_EQ(data.m_vecFireProof.size(), 2u);
  EXPECT_EQ(std::string(data.m_vecFireProof[0].m_sType), "BFP");
  EXPECT_DOUBLE_EQ(data.m_vecFireProof[0].m_dThickness, 0.05);
  EXPECT_DOUBLE_EQ(data.m_vecFireProof[0].m_dDensity, 1.5);
  EXPECT_EQ(Ids(data.m_vecFireProof[0].m_arrID), (std::vector<int>{1, 2, 3}));
  for (LONG i : {1, 2, 3, 4}) {
    const CFireProofing* coat = model->GetElement(i)->m_pFireProofing;
    ASSERT_NE(coat, nullptr) << i;
    // Members 1 to 3 get the BFP record as type 3; member 4 has a coat of type 1 from the other
    // record.
    EXPECT_EQ(coat->m_nType, i == 4 ? 1 : 3);
    // The thickness passes from record to coat without the foot factor: 0.05 stays 0.05.
    EXPECT_DOUBLE_EQ(coat->m_dThickness, i == 4 ? 0.02 : 0.05);
    EXPECT_DOUBLE_EQ(coat->m_dSetbackLength1, 0.0);
    EXPECT_DOUBLE_EQ(coat->m_dSetbackLength2, 0.0);
  }
  // A member that no record names has no coat object at all, so users of the pointer must expect
  // null.
  EXPECT_EQ(model->GetElement(5)->m_pFireProofing, nullptr);
}

// The whole test runs once for each value, each time with a fresh fixture and model.
INSTANTIATE_TEST_SUITE_P(YUp, StaddFrameTest, ::testing::Values(0, 1));

}  // namespace
