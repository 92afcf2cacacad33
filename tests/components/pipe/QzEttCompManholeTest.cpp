// The manhole: defaults, room sizes, moves and turns, assignment, the
// compose it runs before its solids exist, the label, and its record with
// the runs it lists.
#include "components/pipe/QzEttCompManhole.h"

#include <gtest/gtest.h>

#include <cmath>

#include "components/pipe/QzEttCompPipe.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/auxiliary/QzEttLinkNode.h"
#include "frame/auxiliary/QzEttText.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzSectionPipe.h"
#include "geometry/VectorArray.h"
#include "platform/afx/ArchiveException.h"
#include "support/CatchException.h"
#include "support/EntityRecordBytes.h"

namespace {

using qztest::ComponentPart;
using qztest::RecordBytes;

// Exercises the manhole on its own, inside a model, and through its archive record. The central
// matter is the list of runs: it holds plain pointers, and the manhole owns only the runs it read
// from a record, while runs added from outside belong to someone else. Copying shares the pointers
// without the ownership, and loading a new list must free just the owned ones. Entities made with
// new are handed to the model, whereas local pipes have to leave the list before they go out of
// scope.
bool Near(const CVector& a, const CVector& b) { return (a - b).GetLength() < 1e-12; }

TEST(QzEttCompManholeLife, DefaultsAndTwoRoomSizes) {
  CQzEttCompManhole m;
  EXPECT_STREQ(m.GetRuntimeClass()->m_lpszClassName, "CQzEttCompManhole");
  EXPECT_EQ(m.m_nEttType, ENT_COMPMANHOLE);
  EXPECT_EQ(m.m_dWidth, 0.6);
  EXPECT_EQ(m.m_dLength, 0.6);
  EXPECT_EQ(m.m_dThickBottom, 0.2);
  EXPECT_EQ(m.m_dHeight, 0);
  EXPECT_EQ(m.m_dThick, 0);
  EXPECT_EQ(m.m_dSpaceLadder, 0.3);
  EXPECT_EQ(m.m_dSpaceLadder2, 0.3);
  EXPECT_EQ(m.m_dRadiusOpening, 0.3);
  EXPECT_EQ(m.m_dDepthPenetration, 1.5);
  EXPECT_EQ(m.m_nLocationRung, 1);
  EXPECT_EQ(m.m_nPosOpening, 1);
  EXPECT_EQ(m.m_nWallSec + m.m_nCoverSec + m.m_nSpare, 3);
  EXPECT_EQ(m.IsTypeManhole(), 0);
  EXPECT_EQ(m.IsTwoRoom(), 0);
  EXPECT_EQ(m.IsSteelCover(), 1);
  EXPECT_EQ(m.IsValid(), 1);

  // Init resets the manhole but must not move it.
  m.m_vPos = CVector(1, 2, 3);
  m.Init();
  EXPECT_EQ(m.m_vPos, CVector(1, 2, 3));

  m.m_bTwoRoom = 1;
  m.m_dWidth = 2.4;
  m.m_dThick = 0.3;
  m.m_dThickPartition = 0.2;
  m.m_dWidthRoom1 = 0.9;
  // The partition sits 0.3 from the middle: half the width, 1.2, less the 0.9 of m_dWidthRoom1.
  EXPECT_NEAR(m.GetPosPartition(), 0.3, 1e-12);
  // Room 1 loses the outer wall and half the partition: 0.9 - 0.3 - 0.1 = 0.5. Room 0 gets the
  // rest, 1.5 - 0.3 - 0.1 = 1.1. Both rooms, the partition and two walls add up to 2.4 again.
  EXPECT_NEAR(m.GetWidthRoom1(), 0.5, 1e-12);
  EXPECT_NEAR(m.GetWidthRoom0(), 1.1, 1e-12);
  EXPECT_EQ(m.IsMainRoom(), 0);
  // This is m_dWidthRoom1 as set, with no wall taken off.
  EXPECT_EQ(m.GetWidthRoom(), 0.9);
  // The value goes from below half the width of 2.4 to above it, and the main room answer flips
  // from 0 to 1.
  m.m_dWidthRoom1 = 1.5;
  EXPECT_EQ(m.IsMainRoom(), 1);
}

TEST(QzEttCompManholeLife, TurnsKeepTheAngleMovesTakeTheChildren) {
  CQzEttManage model(0, 0);
  auto* m = new CQzEttCompManhole(&model);
  model.AddEtt(m, 0, 0);
  m->m_vPos = CVector(5, 5, 0);
  m->m_dAngle = 30;
  auto* child = new CQzEttJoint(1, CVector(6, 5, 0));
  m->AttachEtt(child, 0, 1);
  // The last argument is the cosine and sine of the turn, here 90 degrees. The child's offset (1,
  // 0) from the centre becomes (0, 1), so it lands on (5, 6). The manhole stands on the centre and
  // keeps both its place and its own angle of 30.
  m->Rotate(CVector(5, 5, 0), CVector(0, 0, 1), CDPoint(0, 1));
  EXPECT_TRUE(Near(m->m_vPos, CVector(5, 5, 0)));
  EXPECT_EQ(m->m_dAngle, 30);
  EXPECT_TRUE(Near(child->GetPoint(), CVector(5, 6, 0)));

  m->Move(1, 0, 2);
  EXPECT_TRUE(Near(m->m_vPos, CVector(6, 5, 2)));
  EXPECT_TRUE(Near(child->GetPoint(), CVector(6, 6, 2)));
  EXPECT_EQ(m->GetEntityCount(), 1);

  // A shift of -2 in height comes with a half turn, cosine -1 and sine 0. The manhole lies on the
  // upright axis through (6, 5), so only the shift shows: 2 - 2 = 0.
  m->MoveOrigin(CVector(0, 0, -2), CVector(6, 5, 2), 2, CDPoint(-1, 0));
  EXPECT_TRUE(Near(m->m_vPos, CVector(6, 5, 0)));
  CVectorArray grips;
  m->GetSnapMoveAllPointArray(grips);
  ASSERT_EQ(grips.GetSize(), 1);
  EXPECT_TRUE(Near(grips.GetAt(0), m->m_vPos));
}

TEST(QzEttCompManholeLife, ComposeLabelsFromTheNameAndCopiesSkipTheLabel) {
  CQzEttManage model(0, 0);
  auto* m = new CQzEttCompManhole(&model);
  model.AddEtt(m, 0, 0);
  m->m_strName = "MH-1";
  m->m_vPos = CVector(1, 2, 0);
  m->ComposeComponent(1);
  ASSERT_EQ(m->GetEntityCount(), 1);
  // The child list holds keys, not pointers, so the label is reached by turning the key into a
  // handle and asking the model.
  auto* label = dynamic_cast<CQzEttText*>(model.GetEtt(qz::KeyHandle(m->GetEntityList().GetHead())));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->m_strText, "MH-1");
  EXPECT_EQ(label->m_vPos, CVector(1, 2, 0));
  EXPECT_EQ(label->m_dAngle, 0);
  EXPECT_EQ(label->m_dTextHeight, 0.2);
  EXPECT_EQ(label->m_vDrawTextColor, CVector(0, 0, 1));

  // Not valid: the children stay.
  m->m_dWidth = 0;
  m->ComposeComponent(1);
  ASSERT_EQ(m->GetEntityCount(), 1);
  // The same object under the same handle shows that the label was kept, not removed and made
  // again.
  EXPECT_EQ(model.GetEtt(label->m_nHandle), label);

  CQzEttCompPipe run;
  m->m_arrPipe.Add(&run);
  m->m_dWidth = 1.2;
  CQzEttCompManhole copy;
  copy = *m;
  EXPECT_EQ(copy.m_dWidth, 1.2);
  EXPECT_EQ(copy.m_strName, "MH-1");
  ASSERT_EQ(copy.m_arrPipe.GetSize(), 1);
  // The copy's list points to the very same run; it is neither cloned nor owned.
  EXPECT_EQ(copy.m_arrPipe[0], &run);
  EXPECT_FALSE(copy.OwnsPipe(&run));
  EXPECT_TRUE(copy.m_strText.IsEmpty());
  EXPECT_EQ(copy.m_dHeightText, 0);
  EXPECT_EQ(copy.GetEntityCount(), 0);
  // The run is a local that dies before the model, so the manhole must not keep a pointer to it.
  m->m_arrPipe.RemoveAll();
}

// A manhole record after its component part with n runs, each a default
// pipe's record with its size key.
RecordBytes ManholeRecord(int count, int runs) {
  // The count and the number of runs written are separate, so a test can claim runs that do not
  // follow. The sentinels step by one, which makes a slot read out of order visible.
  RecordBytes r = ComponentPart(ENT_COMPMANHOLE);
  r.Put(0).Text("MH-9").Text("900x900").Put(45.0).Put(0.0).Point(1, 2, 3);
  // The doubles run from 0.5, read as the height, to 16.5, read as the opening radius. The
  // integers after them run from 0, the rung location, to 6, the two-room flag.
  for (int i = 0; i < 17; ++i) r.Put(0.5 + i);
  for (int i = 0; i < 7; ++i) r.Put(i);
  r.Put(count);
  for (int i = 0; i < runs; ++i) {
    CQzEttCompPipe p;
    p.m_strSize.Format("%d", 10 + i);
    // A pipe writes the block of its down manhole only when this type is 1; without it the angle
    // set below would not reach the record.
    p.m_nTypeDown = 1;
    p.m_pManholeDown->m_dAngle = i;
    r.Append(RecordBytes{qztest::StoreBytes(p)});
  }
  r.Text("T1").Text("T2");
  for (int i = 0; i < 5; ++i) r.Put(7.5 + i);
  return r;
}

TEST(QzEttCompManholeRecord, RunsReadAreOwnedAndHostPipesAreLeftAlone) {
  {
    CQzEttCompManhole m;
    const RecordBytes r = ManholeRecord(3, 3);
    ASSERT_EQ(qztest::LoadBytes(m, r.b), 0u);
    EXPECT_EQ(m.m_strName, "MH-9");
    EXPECT_EQ(m.m_strSection, "900x900");
    EXPECT_EQ(m.m_dAngle, 45);
    EXPECT_EQ(m.m_vPos, CVector(1, 2, 3));
    EXPECT_EQ(m.m_dHeight, 0.5);
    EXPECT_EQ(m.m_dRadiusOpening, 16.5);
    EXPECT_EQ(m.m_nLocationRung, 0);
    EXPECT_EQ(m.m_bTwoRoom, 6);
    EXPECT_EQ(m.m_itemManhole.m_strText2, "T2");
    EXPECT_EQ(m.m_itemManhole.m_dValue[4], 11.5);
    ASSERT_EQ(m.m_arrPipe.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
      auto* p = static_cast<CQzEttCompPipe*>(m.m_arrPipe[i]);
      EXPECT_TRUE(m.OwnsPipe(p));
      EXPECT_EQ(p->m_strSize, CString(std::to_string(10 + i).c_str()));
      EXPECT_EQ(p->m_pManholeDown->m_dAngle, i);
    }
    // Byte equality also covers the fields not checked one by one above.
    EXPECT_EQ(qztest::StoreBytes(m), r.b);

    // Assigned back from a copy: its own runs stay its own, unfreed.
    CQzEttCompManhole copy;
    copy = m;
    EXPECT_FALSE(copy.OwnsPipe(static_cast<CQzEttCompPipe*>(m.m_arrPipe[0])));
    // The list coming back holds the pointers that m itself owns. Freeing the old runs before
    // taking the list would leave them dangling.
    m = copy;
    ASSERT_EQ(m.m_arrPipe.GetSize(), 3);
    EXPECT_TRUE(m.OwnsPipe(static_cast<CQzEttCompPipe*>(m.m_arrPipe[2])));
    EXPECT_EQ(qztest::StoreBytes(m), r.b);

    // A negative count keeps the list.
    ASSERT_EQ(qztest::LoadBytes(m, ManholeRecord(-1, 0).b), 0u);
    EXPECT_EQ(m.m_arrPipe.GetSize(), 3);
  }
  {
    CQzEttCompManhole m;
    // The count promises a thousand million runs with none of them in the bytes. Loading must end
    // in an archive exception with the list still empty.
    EXPECT_NE(qztest::CatchException<CArchiveException>(
                  [&] { qztest::LoadBytes(m, ManholeRecord(1000000000, 0).b); }),
              nullptr);
    EXPECT_EQ(m.m_arrPipe.GetSize(), 0);
  }
  {
    // Model pipes in the list are dropped, not freed or overwritten.
    CQzEttManage model(0, 0);
    auto* a = new CQzEttCompPipe(&model);
    auto* b = new CQzEttCompPipe(&model);
    model.AddEtt(a, 0, 0);
    model.AddEtt(b, 0, 0);
    a->m_strSize = "A";
    b->m_strSize = "B";
    CQzEttCompManhole m;
    m.m_arrPipe.Add(a);
    m.m_arrPipe.Add(b);
    // The one run in the record must be a new object; reading it into a pipe already in the list
    // would overwrite a or b.
    ASSERT_EQ(qztest::LoadBytes(m, ManholeRecord(1, 1).b), 0u);
    ASSERT_EQ(m.m_arrPipe.GetSize(), 1);
    EXPECT_NE(m.m_arrPipe[0], a);
    EXPECT_NE(m.m_arrPipe[0], b);
    // Both pipes are still registered under their handles, so the model has not lost them.
    EXPECT_EQ(model.GetEtt(a->m_nHandle), a);
    EXPECT_EQ(model.GetEtt(b->m_nHandle), b);
    EXPECT_EQ(a->m_strSize, "A");
    EXPECT_EQ(b->m_strSize, "B");
  }
}

TEST(QzEttCompManholeLife, FollowingItsNodeComposesOnlyModelRuns) {
  CQzEttManage model(0, 0);
  auto* m = new CQzEttCompManhole(&model);
  model.AddEtt(m, 0, 0);
  auto* run = new CQzEttCompPipe(&model);
  model.AddEtt(run, 0, 0);
  // The down end stays at the origin, so the run has a length of 4 and composing it can produce a
  // label.
  run->SetPosUp(CVector(4, 0, 0));
  run->m_vDirDown = CVector(1, 0, 0);
  m->m_arrPipe.Add(run);
  // A run read from a file: no model, never composed.
  ASSERT_EQ(qztest::LoadBytes(*m, ManholeRecord(-1, 0).b), 0u);
  CQzEttCompPipe loose;
  m->m_arrPipe.Add(&loose);
  CQzEttLinkNode node(1, CVector(1, 1, 0));
  m->MoveLinkNode(&node, CVector(0, 0, 1));
  // The position is the node's point plus the shift, (1, 1, 0) + (0, 0, 1). The loaded (1, 2, 3)
  // plays no part.
  EXPECT_EQ(m->m_vPos, CVector(1, 1, 1));
  EXPECT_EQ(run->GetEntityCount(), 1);  // its label
  EXPECT_EQ(loose.GetEntityCount(), 0);
  // The loose pipe is a local, so the list is emptied before it is destroyed.
  m->m_arrPipe.RemoveAll();
}

}  // namespace
