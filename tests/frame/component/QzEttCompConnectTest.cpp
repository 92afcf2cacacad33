// The connection base: its record, references, normal, move and turn, copy,
// base composition step, the cutbacks it gives back when deleted, placing,
// and the look-ups of connections by their members.
#include "frame/component/QzEttCompConnect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/ArchiveException.h"
#include "support/CatchException.h"
#include "support/EntityRecordBytes.h"
#include "support/HistoryReplay.h"
#include "support/MemberSections.h"
#include "support/ModelViews.h"
#include "support/TestConnection.h"

namespace {

using qztest::RecordBytes;
using qztest::TestConnection;

constexpr double kPi = 3.14159265358979323846;

// The comparison is strict, so tol must be above zero. It absorbs the rounding of turns and unit
// vectors; values that are merely stored or loaded are compared with == instead, since no
// arithmetic touches them.
bool Near(const CVector& a, const CVector& b, double tol = 1e-9) { return (a - b).GetLength() < tol; }

// The component part of a connection record: no children, schema 1.
RecordBytes ComponentPart() {
  RecordBytes r;
  return qztest::ComponentBase(r, ENT_COMPONENT, 2, 0x11110020u);
}

// Steps 1 to 18 with a distinct sentinel in every slot; references as
// given. Schemas 0 and 1 lay out their older forms.
RecordBytes ConnectRecord(int schema, const std::vector<int>& refs) {
  // The order of the calls below is the record's layout, so it has to follow the loader step by
  // step. ExpectSentinels repeats the values by hand: a slot added or moved here needs the same
  // change there.
  RecordBytes r = ComponentPart();
  // The count comes from refs, so count and handles agree here, even with seven references.
  // Records whose count does not match their handles are built separately in
  // ReferenceCountIsChecked.
  r.Put(schema).Put(static_cast<int>(refs.size()));
  for (int h : refs) r.Put(h);
  if (schema > 0) r.Put(21).Put(22);                                // subtype, fix flag
  r.Point(1, 2, 3).Point(4, 5, 6).Point(7, 8, 9).Point(10, 11, 12);  // working point, vertex, plate, member
  r.Put(3);                                                          // table code
  // A reader that failed to skip this value in schemas 0 and 1 would take -99 for
  // m_bConnectedAtStt and read the following fields out of step; the check for 23 catches that.
  if (schema <= 1) r.Put(-99);                                       // the value older records kept
  r.Put(23).Put(24);                                                 // connected-at-start, value D
  r.Put(1.1).Put(2.2).Put(3.3).Put(4.4).Put(5.5);                    // A1 A2 A3 E1 E2
  r.Put(7).Put(6.6).Put(7.7).Put(8.8).Put(9.9).Put(8);               // count B, B1 B2 C1 C2, count C
  // In the two lines below, the leading 2 and 3 count points, not numbers. The first array ends
  // with the point (0.3, 0.4) and the second with (0.9, 1.0), which is where the 0.4 and 0.9 in
  // ExpectSentinels come from.
  r.Put(2).Put(0.1).Put(0.2).Put(0.3).Put(0.4);                      // first bolt array
  r.Put(3).Put(0.5).Put(0.6).Put(0.7).Put(0.8).Put(0.9).Put(1.0);    // second bolt array
  return r.Text("BTB").Text("cat").Text("mark").Text("main").Text("sub");
}

// The comparisons are exact because the same literals are written and read back. The reference
// slots are left to the caller, as their number differs between the tests.
void ExpectSentinels(const TestConnection& c) {
  EXPECT_EQ(c.m_nSubType, 21);
  EXPECT_EQ(c.m_bFixType, 22);
  EXPECT_TRUE(c.m_vWorkingPoint == CVector(1, 2, 3));
  EXPECT_TRUE(c.m_vVertexAtFrame == CVector(4, 5, 6));
  EXPECT_TRUE(c.m_vDirPlate == CVector(7, 8, 9));
  EXPECT_TRUE(c.m_vDirMember == CVector(10, 11, 12));
  EXPECT_EQ(c.m_nTypeConnectDB, 3);
  EXPECT_EQ(c.m_bConnectedAtStt, 23);
  EXPECT_EQ(c.m_nValueD, 24);
  EXPECT_EQ(c.m_dRadiusScallop, 1.1);
  EXPECT_EQ(c.m_dRadiusScallopCorner, 2.2);
  EXPECT_EQ(c.m_dGapEdge, 3.3);
  EXPECT_EQ(c.m_dGapMember, 4.4);
  EXPECT_EQ(c.m_dOffsetSplice, 5.5);
  EXPECT_EQ(c.m_nCountBoltRow, 7);
  EXPECT_EQ(c.m_dPitchBoltRow, 6.6);
  EXPECT_EQ(c.m_dDistFirstBolt, 7.7);
  EXPECT_EQ(c.m_dLengthBolt, 8.8);
  EXPECT_EQ(c.m_dDiaBolt, 9.9);
  EXPECT_EQ(c.m_nBoltOption, 8);
  // Guards the GetAt(1) below against a short array. ASSERT_EQ returns from this helper alone, so
  // the calling test still runs its remaining checks after a failure here.
  ASSERT_EQ(c.m_arrBoltArrangeX.GetSize(), 2);
  EXPECT_EQ(c.m_arrBoltArrangeX.GetAt(1).y, 0.4);
  ASSERT_EQ(c.m_arrBoltArrangeY.GetSize(), 3);
  EXPECT_EQ(c.m_arrBoltArrangeY.GetAt(2).x, 0.9);
  EXPECT_EQ(c.m_sTypeName, "BTB");
  EXPECT_EQ(c.m_stMTOInfo.m_sCategory, "cat");
  EXPECT_EQ(c.m_stMTOInfo.m_sMark, "mark");
  EXPECT_EQ(c.m_stMTOInfo.m_sSectionMain, "main");
  EXPECT_EQ(c.m_stMTOInfo.m_sSectionConnect, "sub");
}

// Walks the slots by kReferenceCount rather than by what was loaded, so an unset slot shows up as
// -1 and the result has the same length for a short record as for a full one.
std::vector<LONG> Slots(const CQzEttCompConnect& c) {
  std::vector<LONG> s;
  for (int i = 0; i < CQzEttCompConnect::kReferenceCount; ++i) s.push_back(c.GetReferenceHandle(i));
  return s;
}

TEST(ConnectRecord, EverySlotReadsAndWritesInItsPlace) {
  const RecordBytes fixture = ConnectRecord(2, {101, 102, 103, 104, 105});
  TestConnection c;
  EXPECT_EQ(qztest::LoadBytes(c, fixture.b), 0u);
  EXPECT_EQ(Slots(c), (std::vector<LONG>{101, 102, 103, 104, 105}));
  ExpectSentinels(c);
  // Comparing bytes also covers what ExpectSentinels does not look at, such as the first point of
  // the first bolt array, and shows that a store writes the schema 2 layout.
  EXPECT_EQ(qztest::StoreBytes(c), fixture.b);
}

TEST(ConnectRecord, OlderSchemasReadWithTheirGates) {
  TestConnection one;
  EXPECT_EQ(qztest::LoadBytes(one, ConnectRecord(1, {101, 102, 103, 104, 105}).b), 0u);
  ExpectSentinels(one);

  TestConnection zero;
  // Neither 0 nor the 21 of the newer records, so finding 5 after the load proves that the field
  // was left alone rather than reset or filled from the wrong slot.
  zero.m_nSubType = 5;
  // Fewer references than slots is a valid record: the three slots without a handle read -1
  // afterwards, and no exception is raised.
  RecordBytes r0 = ConnectRecord(0, {101, 102});
  EXPECT_EQ(qztest::LoadBytes(zero, r0.b), 0u);
  EXPECT_EQ(zero.m_nSubType, 5) << "no subtype in schema 0";
  EXPECT_EQ(zero.m_bFixType, 0);
  EXPECT_EQ(zero.m_nTypeConnectDB, 3);
  EXPECT_EQ(zero.m_bConnectedAtStt, 23) << "the dropped value is not taken for the next field";
  EXPECT_EQ(Slots(zero), (std::vector<LONG>{101, 102, -1, -1, -1}));
}

TEST(ConnectRecord, ReferenceCountIsChecked) {
  TestConnection seven;
  int repairs = 0;
  // Two handles more than there are slots. The loader keeps 101 to 105 and counts one repair for
  // the whole surplus, not one per handle. It still has to read past 106 and 107, or the fields
  // behind them would be out of step and ExpectSentinels would fail.
  const qztest::Bytes bytes = ConnectRecord(2, {101, 102, 103, 104, 105, 106, 107}).b;
  EXPECT_EQ(qztest::LoadWith(bytes,
                             [&](CArchive& ar) {
                               seven.Serialize(ar);
                               repairs = ar.GetRepairCount();
                             }),
            0u);
  EXPECT_EQ(repairs, 1);
  EXPECT_EQ(Slots(seven), (std::vector<LONG>{101, 102, 103, 104, 105}));
  ExpectSentinels(seven);

  // Neither count can be met: one is negative, the other asks for 1,073,741,824 handles while the
  // record ends after one. The load has to throw before it fills a slot, so even the 101 that is
  // present must not appear.
  for (int count : {-1, 0x40000000}) {
    RecordBytes r = ComponentPart();
    r.Put(2).Put(count).Put(101);
    TestConnection c;
    EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(c, r.b); }), nullptr) << count;
    EXPECT_EQ(Slots(c), (std::vector<LONG>{-1, -1, -1, -1, -1}));
  }
}

TEST(ConnectNormal, IsTheMemberDirectionAcrossThePlateDirection) {
  struct Case {
    CVector plate, member, normal;
  };
  // The normal is the cross product member x plate, scaled to length 1. In the third row (3,0,0) x
  // (0,0,2) gives (0,-6,0), hence (0,-1,0). In the last row the directions are parallel and the
  // product is zero, so the result must stay the zero vector instead of being divided by its
  // length.
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 2}, {3, 0, 0}, {0, -1, 0}},
      {{1, 0, 0}, {2, 0, 0}, {0, 0, 0}},
  };
  for (const Case& k : cases) {
    TestConnection c;
    c.m_vDirPlate = k.plate;
    c.m_vDirMember = k.member;
    EXPECT_TRUE(Near(c.GetNormalVector(), k.normal)) << k.plate.x << k.plate.y << k.plate.z;
  }
}

// Members and connections enter the model through AddEtt without history records, so the history
// holds just what a test does itself. Slot 0 takes the main member and slot 1 the connected one.
struct ConnectModel : ::testing::Test {
  CQzEttElement* Member(CVector a, CVector b) {
    auto* m = new CQzEttElement(&model);
    qztest::Place(*m, a, b, &shape.section);
    model.AddEtt(m, 0, 0);
    return m;
  }
  TestConnection* Connection(CQzEntityObj* main, CQzEntityObj* connected) {
    auto* c = new TestConnection(&model);
    model.AddEtt(c, 0, 0);
    // A null argument leaves the slot as it was, so on a new connection it stays unset. Tests pass
    // nullptr to get a connection that lacks a member.
    c->SetEntityOfReference(main, 0);
    c->SetEntityOfReference(connected, 1);
    return c;
  }
  qztest::HShape shape;
  // Has to stay declared after shape: fields are destroyed in reverse order, so the section whose
  // address the members were placed with outlives the model.
  CQzEttManage model{0, 0};
};

TEST_F(ConnectModel, TurningAndMovingCarryTheFrameAndTheNormal) {
  TestConnection* c = Connection(nullptr, nullptr);
  c->m_vWorkingPoint = CVector(1, 2, 3);
  c->m_vVertexAtFrame = CVector(-1, 0, 2);
  c->m_vDirPlate = CVector(0, 0, 1);
  c->m_vDirMember = CVector(1, 0, 0);
  const CVector normal = c->GetNormalVector();
  const CVector axes[] = {{0, 0, 1}, {1, 1, 0}};
  for (const CVector& axis : axes) {
    const CVector centre(5, -4, 2);
    // Eight turns of 45 degrees make a full circle, so points and normal must come back to where
    // they started, and the second axis begins from the same state. The centre lies off the
    // origin, which would show up if a direction were turned about it like a point.
    for (int i = 0; i < 8; ++i) c->Rotate(centre, axis.Unit(), CDPoint(std::cos(kPi / 4), std::sin(kPi / 4)));
    EXPECT_TRUE(Near(c->m_vWorkingPoint, CVector(1, 2, 3), 1e-9));
    EXPECT_TRUE(Near(c->m_vVertexAtFrame, CVector(-1, 0, 2), 1e-9));
    EXPECT_TRUE(Near(c->GetNormalVector(), normal, 1e-9));
  }
  // Cosine 0 and sine 1 are a quarter turn about z, which takes (x, y) to (-y, x). The normal
  // (0,-1,0) therefore becomes (1,0,0), although the centre is far away.
  c->Rotate(CVector(7, 7, 7), CVector(0, 0, 1), CDPoint(0, 1));
  EXPECT_TRUE(Near(c->GetNormalVector(), CVector(1, 0, 0)));

  auto* part = new qztest::TestEntity(&model, CVector(1, 1, 1));
  c->AttachEtt(part, 0, 1);
  const CVector before = c->GetNormalVector();
  const CVector wp = c->m_vWorkingPoint;
  c->Move(CVector(1, 2, 3));
  // Directions must ignore a move while points follow it. Adding the offset to the plate or member
  // direction as well would tilt the normal.
  EXPECT_TRUE(Near(c->GetNormalVector(), before));
  EXPECT_TRUE(Near(c->m_vWorkingPoint, wp + CVector(1, 2, 3)));
}

TEST_F(ConnectModel, MovingMovesTheChildren) {
  CQzEttElement* child = Member(CVector(0, 0, 0), CVector(1, 0, 0));
  TestConnection* c = Connection(nullptr, nullptr);
  // The last argument is 0 because Member has already put the child into the model; the call just
  // links it.
  c->AttachEtt(child, 0, 0);
  c->Move(CVector(0, 0, 2));
  EXPECT_TRUE(Near(child->GetPosStt(FALSE, FALSE), CVector(0, 0, 2)));
}

TEST_F(ConnectModel, AssignmentCopiesOnlyTheConnectionsOwnFields) {
  CQzEttElement* a = Member(CVector(0, 0, 0), CVector(0, 0, 3));
  CQzEttElement* b = Member(CVector(0, 0, 2), CVector(4, 0, 2));
  TestConnection source;
  EXPECT_EQ(qztest::LoadBytes(source, ConnectRecord(2, {101, 102, 103, 104, 105}).b), 0u);
  // Set on the source to show that the assignment leaves this field out, although it belongs to
  // the connection. The name, the origin and the attached part checked below belong to the
  // component base and stay the target's own.
  source.m_sMarkBolt = "work";
  TestConnection* target = Connection(a, b);
  auto* part = new qztest::TestEntity(&model);
  target->AttachEtt(part, 0, 1);
  target->m_sName = "own";
  target->m_vLocalOrigin = CVector(9, 9, 9);

  *target = source;

  ExpectSentinels(*target);
  EXPECT_EQ(Slots(*target), (std::vector<LONG>{101, 102, 103, 104, 105}));
  EXPECT_EQ(target->m_sMarkBolt, "");
  EXPECT_EQ(target->GetEntityCount(), 1);
  EXPECT_EQ(target->m_sName, "own");
  EXPECT_TRUE(target->m_vLocalOrigin == CVector(9, 9, 9));
}

TEST_F(ConnectModel, ReferencesResolveThroughTheModel) {
  CQzEttElement* a = Member(CVector(0, 0, 0), CVector(0, 0, 3));
  CQzEttElement* b = Member(CVector(0, 0, 2), CVector(4, 0, 2));
  TestConnection* c = Connection(a, b);
  // Storing null does not clear a slot: the main member set by Connection is still there
  // afterwards.
  c->SetEntityOfReference(nullptr, 0);
  EXPECT_EQ(c->GetEntityOfReference(0), a);
  EXPECT_EQ(c->GetEntityOfReference(2), nullptr);
  // The look-up returns the connection itself when the two members match slots 0 and 1 in that
  // order.
  EXPECT_EQ(c->GetConnection(a, b), c);
  EXPECT_EQ(c->GetConnection(b, a), nullptr) << "slot order matters";
  model.DeleteEtt(b, 0, 0, 1);
  // The slot is resolved through the model at the time of the call, so a deleted member yields
  // null and not a pointer to the removed object.
  EXPECT_EQ(c->GetEntityOfReference(1), nullptr);
}

TEST_F(ConnectModel, BaseStepSetsTheEndFlagByDistanceSums) {
  CQzEttElement* column = Member(CVector(0, 0, 0), CVector(0, 0, 3));
  // The beam's start lies about 2.01 and 1.02 from the column's two ends, its other end about 5.39
  // and 5.10. The sums are 3.03 against 10.48, so the start is the connected end. The next beam is
  // the same one reversed.
  CQzEttElement* towardsStart = Member(CVector(0.2, 0, 2), CVector(5, 0, 2));
  CQzEttElement* towardsEnd = Member(CVector(5, 0, 2), CVector(0.2, 0, 2));
  TestConnection* c = Connection(column, towardsStart);
  // The qualified name bypasses virtual dispatch, so the base step runs by itself, without a
  // composition step of TestConnection.
  c->CQzEttCompConnect::ComposeComponent();
  EXPECT_EQ(c->IsConnectedAtSttSubElm(), TRUE);
  c->SetEntityOfReference(towardsEnd, 1);
  c->CQzEttCompConnect::ComposeComponent();
  EXPECT_EQ(c->IsConnectedAtSttSubElm(), FALSE);
  TestConnection* missing = Connection(column, nullptr);
  // Neither TRUE nor FALSE, so an unchanged 5 proves that the step leaves the flag alone when a
  // member is missing.
  missing->m_bConnectedAtStt = 5;
  missing->CQzEttCompConnect::ComposeComponent();
  EXPECT_EQ(missing->m_bConnectedAtStt, 5);
}

TEST_F(ConnectModel, DeletingAConnectionGivesTheBeamItsNearEndBack) {
  CQzEttElement* column = Member(CVector(0, 0, 0), CVector(0, 0, 3));
  CQzEttElement* beam = Member(CVector(0.2, 0, 2), CVector(5, 0, 2));
  beam->SetLengthCutback(TRUE, 0.1, 0);
  // Both ends get a cutback and an offset with different values, so that resetting the wrong end,
  // or both, is noticed.
  beam->SetLengthCutback(FALSE, 0.3, 0);
  beam->m_vOffsetStt = CVector(0.01, 0, 0);
  beam->m_vOffsetEnd = CVector(0.02, 0, 0);
  TestConnection* c = Connection(column, beam);
  model.ClearHistory();

  model.DeleteEtt(c, 0, 1, 1);

  EXPECT_EQ(beam->GetLengthCutback(TRUE), 0.0);
  EXPECT_TRUE(beam->m_vOffsetStt == CVector());
  EXPECT_EQ(beam->GetLengthCutback(FALSE), 0.3) << "the far end keeps its cutback";
  EXPECT_TRUE(beam->m_vOffsetEnd == CVector(0.02, 0, 0));
  // The old length (with the cutback action's record of the length's
  // setter) and the old offset, then the delete record, in one group.
  ASSERT_EQ(qztest::HistoryFlags(model), "S..E");
  // The index follows the flags "S..E": record 0 opens the group and record 3, the delete, closes
  // it. The member's old values have to be recorded ahead of the delete and in its group, or one
  // undo could not bring both back.
  const CQzHistory* length = qztest::HistoryAt(model, 0);
  EXPECT_EQ(length->m_nAction, CQzHistory::ACTION_CHANGECUTBACKLENGTH);
  EXPECT_EQ(length->m_nHandle, beam->m_nHandle);
  EXPECT_EQ(length->m_dValue, 0.1) << "the old length";
  EXPECT_EQ(qztest::HistoryAt(model, 1)->m_nAction, CQzHistory::ACTION_CUTBACK);
  const CQzHistory* offset = qztest::HistoryAt(model, 2);
  EXPECT_EQ(offset->m_nAction, CQzHistory::ACTION_CHANGEOFFSET);
  EXPECT_EQ(offset->m_nHandle, beam->m_nHandle);
  EXPECT_EQ(offset->m_nValue, 1) << "the start";
  EXPECT_TRUE(offset->m_vValue1 == CVector(0.01, 0, 0)) << "the old offset";
  EXPECT_EQ(qztest::HistoryAt(model, 3)->m_nAction, CQzHistory::ACTION_DELETE);

  // One undo gives the connection and the beam's end back; a redo resets it again.
  EXPECT_EQ(qztest::Undo(model), 4);
  // The same object returns, not a copy, because the delete record holds it. That is also why c
  // may still be read after the redo below has taken it out again.
  EXPECT_EQ(model.GetEtt(c->m_nHandle), c);
  EXPECT_EQ(beam->GetLengthCutback(TRUE), 0.1);
  EXPECT_TRUE(beam->m_vOffsetStt == CVector(0.01, 0, 0));
  EXPECT_EQ(qztest::Redo(model), 4);
  EXPECT_EQ(model.GetEtt(c->m_nHandle), nullptr);
  EXPECT_EQ(beam->GetLengthCutback(TRUE), 0.0);
  EXPECT_TRUE(beam->m_vOffsetStt == CVector());
  // A second undo after the redo shows that replaying leaves the records reusable in both
  // directions.
  EXPECT_EQ(qztest::Undo(model), 4);
  EXPECT_EQ(beam->GetLengthCutback(TRUE), 0.1);
  EXPECT_TRUE(beam->m_vOffsetStt == CVector(0.01, 0, 0));
}

TEST_F(ConnectModel, UndoingAPlacementLeavesTheMembersAsTheyWere) {
  CQzEttElement* column = Member(CVector(0, 0, 0), CVector(0, 0, 3));
  CQzEttElement* beam = Member(CVector(0.2, 0, 2), CVector(5, 0, 2));
  beam->SetLengthCutback(TRUE, 0.1, 0);
  beam->SetOffset(TRUE, CVector(0.01, 0, 0));
  model.ClearHistory();
  TestConnection* c = Connection(column, beam);
  // Connection adds without a record, so the create record is written by hand. It is the sole
  // record the undo replays, which is why 1 is expected there.
  model.AddHistory_ActionCreate(c->m_nHandle);
  // The replay takes the connection out: the records, not a reset, decide
  // what its members have.
  EXPECT_EQ(qztest::Undo(model), 1);
  EXPECT_EQ(model.GetEtt(c->m_nHandle), nullptr);
  EXPECT_EQ(beam->GetLengthCutback(TRUE), 0.1);
  EXPECT_TRUE(beam->GetOffset(TRUE) == CVector(0.01, 0, 0));
  EXPECT_EQ(model.m_arrHistory.GetSize(), 1) << "nothing recorded by the replay";
  EXPECT_EQ(qztest::Redo(model), 1);
  EXPECT_EQ(model.GetEtt(c->m_nHandle), c);
  EXPECT_EQ(beam->GetLengthCutback(TRUE), 0.1);
}

TEST_F(ConnectModel, TheEndOffsetRecordSwapsInBothDirections) {
  CQzEttElement* beam = Member(CVector(0.2, 0, 2), CVector(5, 0, 2));
  beam->SetOffset(FALSE, CVector(0, 0, 0.05));
  model.ClearHistory();
  model.SetHistoryStart();
  // The old value has to be recorded before SetOffset overwrites it. The 0 selects the end, where
  // 1 would be the start.
  model.AddHistory_ChangeOffset(beam->m_nHandle, 0, beam->GetOffset(FALSE));
  beam->SetOffset(FALSE, CVector(0, 0, -0.2));
  model.SetHistoryEnd();
  ASSERT_EQ(qztest::HistoryFlags(model), "B");
  // Measured with the new offset in place, so the comparison after the redo shows that the length
  // is back as well as the offset.
  const double length = beam->GetLength(TRUE, FALSE);
  qztest::Undo(model);
  EXPECT_TRUE(beam->GetOffset(FALSE) == CVector(0, 0, 0.05));
  EXPECT_TRUE(beam->GetOffset(TRUE) == CVector()) << "the other end stays";
  // Undo exchanges the values: the beam gets 0.05 back and the record keeps -0.2, which the redo
  // then applies.
  EXPECT_TRUE(qztest::HistoryAt(model, 0)->m_vValue1 == CVector(0, 0, -0.2));
  qztest::Redo(model);
  EXPECT_TRUE(beam->GetOffset(FALSE) == CVector(0, 0, -0.2));
  EXPECT_DOUBLE_EQ(beam->GetLength(TRUE, FALSE), length);

  // A handle that names no member changes nothing.
  auto* part = new qztest::TestEntity(&model);
  model.AddEtt(part, 0, 0);
  // The first handle exists but belongs to an entity that is no member; the second is not in the
  // model. In both cases the record must keep its value, since a swap with nothing would lose it.
  for (DWORD handle : {part->m_nHandle, DWORD{0x7777}}) {
    CQzHistory r;
    r.ActionChangeOffset(handle, 1, CVector(1, 2, 3));
    model.ExecuteChangeOffset(r);
    EXPECT_TRUE(r.m_vValue1 == CVector(1, 2, 3));
  }
}

TEST_F(ConnectModel, WithoutAConnectedMemberTheMainMemberIsReset) {
  CQzEttElement* column = Member(CVector(0, 0, 0), CVector(0, 0, 3));
  column->SetLengthCutback(TRUE, 0.1, 0);
  column->SetLengthCutback(FALSE, 0.2, 0);
  TestConnection* base = Connection(column, nullptr);
  // Set by hand to choose the start of the column, as there is no connected member to work it out
  // from. The end must therefore keep its 0.2.
  base->m_bConnectedAtStt = TRUE;
  model.DeleteEtt(base, 0, 0, 1);
  EXPECT_EQ(column->GetLengthCutback(TRUE), 0.0);
  EXPECT_EQ(column->GetLengthCutback(FALSE), 0.2);
}

TEST_F(ConnectModel, MembersFindTheirConnectionByEndCode) {
  CQzEttElement* column = Member(CVector(0, 0, 0), CVector(0, 0, 3));
  CQzEttElement* beam = Member(CVector(0.2, 0, 2), CVector(5, 0, 2));
  EXPECT_EQ(beam->GetConnection(1), nullptr);
  TestConnection* atStart = Connection(column, beam);
  atStart->m_bConnectedAtStt = 1;
  TestConnection* atEnd = Connection(column, beam);
  atEnd->m_bConnectedAtStt = 0;
  Connection(beam, column)->m_bConnectedAtStt = 1;  // the beam as main member
  EXPECT_EQ(beam->GetConnection(1), atStart);
  EXPECT_EQ(beam->GetConnection(0), atEnd);
  // The column is the main member of atEnd, whose flag is 0, and the connected one just where the
  // flag is 1. Null therefore shows that a member finds a connection through slot 1, not slot 0.
  EXPECT_EQ(column->GetConnection(0), nullptr);
}

TEST(ConnectEmptyModel, FindsNothing) {
  CQzEttManage model(0, 0);
  CQzEttElement free(&model);
  TestConnection c(&model);
  EXPECT_EQ(free.GetConnection(1), nullptr);
  EXPECT_EQ(c.GetConnection(&free, &free), nullptr);
}

TEST(ConnectBolts, DistanceToTheEdgeComesFromTheGroupsFirstPoint) {
  TestConnection c;
  // With no bolt points the distance falls back to 0.04. Once there are some, it is the y of the
  // first point, taken from the first array for 1 and from the second for 0.
  EXPECT_EQ(c.GetDistBoltToEdge(1), 0.04);
  EXPECT_EQ(c.GetDistBoltToEdge(0), 0.04);
  c.m_arrBoltArrangeX.Add(CDPoint(2, 0.05));
  c.m_arrBoltArrangeY.Add(CDPoint(3, 0.06));
  EXPECT_EQ(c.GetDistBoltToEdge(1), 0.05);
  EXPECT_EQ(c.GetDistBoltToEdge(0), 0.06);
  c.m_nTypeConnectDB = DB_HINGE;
  EXPECT_TRUE(c.IsTypeConnectDB(DB_HINGE));
  EXPECT_FALSE(c.IsTypeConnectDB(DB_BASEPLATE));
  EXPECT_TRUE(c.IsConnection() && c.IsComponent());
  EXPECT_EQ(c.m_sTypeName, "USER");
}

// Steps 2 to 7 of placing, in a model with one view.
TEST(ConnectPlacing, AValidConnectionStaysWithItsListsAndAnInvalidOneIsDeleted) {
  qztest::HShape shape;
  qztest::ModelViews views(1, 32, 32);
  CQzEttManage& model = views.model;
  auto* column = new CQzEttElement(&model);
  qztest::Place(*column, CVector(0, 0, 0), CVector(0, 0, 3), &shape.section);
  model.AddEtt(column, 0, 0);
  auto* beam = new CQzEttElement(&model);
  // The beam runs towards the column, so its end is the near one and the placed connection must
  // carry FALSE in m_bConnectedAtStt.
  qztest::Place(*beam, CVector(5, 0, 2), CVector(0.2, 0, 2), &shape.section);
  model.AddEtt(beam, 0, 0);
  model.ClearHistory();

  auto* valid = new TestConnection(&model);
  EXPECT_TRUE(qztest::PlaceConnection(model, valid, column, beam, DB_HINGE));
  EXPECT_EQ(model.GetEtt(valid->m_nHandle), valid);
  EXPECT_EQ(valid->GetEntityCount(), 2);
  EXPECT_TRUE(valid->IsCreateCallList(0));
  EXPECT_EQ(valid->m_nDefaultsTaken, 1);
  EXPECT_EQ(valid->m_bConnectedAtStt, FALSE);
  EXPECT_EQ(valid->m_nTypeConnectDB, DB_HINGE);

  auto* invalid = new TestConnection(&model);
  // Makes the placement fail. The connection must then leave the model through a recorded delete,
  // with at least two records added in all.
  invalid->m_bValid = 0;
  const int before = model.m_arrHistory.GetSize();
  EXPECT_FALSE(qztest::PlaceConnection(model, invalid, column, beam, DB_HINGE));
  const auto* last = static_cast<CQzHistory*>(model.m_arrHistory.GetAt(model.m_arrHistory.GetSize() - 1));
  EXPECT_EQ(last->m_nAction, CQzHistory::ACTION_DELETE);
  EXPECT_EQ(last->m_pEtt, invalid) << "the record holds the deleted connection";
  EXPECT_EQ(model.GetEtt(last->m_nHandle), nullptr);
  EXPECT_GT(model.m_arrHistory.GetSize(), before + 1);
  // The failed placement used the same two members, so this also checks that the earlier
  // connection still refers to both.
  EXPECT_EQ(valid->GetConnection(column, beam), valid);
}

}  // namespace
