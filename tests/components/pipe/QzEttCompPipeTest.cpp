// The buried pipe run: its record laid out by hand, defaults, copies and
// assignment, the label a compose gives a circular pipe, and the small
// accessors.
#include "components/pipe/QzEttCompPipe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/pipe/QzEttCompManhole.h"
#include "frame/auxiliary/QzEttText.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzSectionPipe.h"
#include "support/EntityRecordBytes.h"
#include "support/HistoryReplay.h"

namespace {

using qztest::ComponentPart;
using qztest::RecordBytes;

// The eight values of a manhole block, from base.
void Block(RecordBytes& r, double base) {
  // Ten numbers make eight values because the position takes three of them. With base 200 the
  // position is (203, 204, 205) and the angle, the last one, is 209.
  for (int i = 0; i < 10; ++i) r.Put(base + i);
}

// The pipe's record after its component part: the four owned records, then
// the own part of the schema with a distinct sentinel in every slot.
RecordBytes PipeRecord(int schema, int typeUp, int typeDown, double reserved = 99.0) {
  // The order of these calls is the file layout. A slot added, dropped or swapped here shifts
  // everything behind it, so it has to change together with the pipe's own reading and writing.
  RecordBytes r = ComponentPart(ENT_COMPPIPE);
  r.Put(0).Put(1).Put(2).Point(0.1, 0.2, 0.3).Put(0.4);  // up section: ditch end, trench
  r.Put(0).Put(0).Put(1).Point(1.1, 1.2, 1.3).Put(1.4);  // down section: ditch
  r.Put(0).Text("UP").Text("P-2");
  // The record numbers these values from 7, but they are read into m_dValue[6] to m_dValue[12].
  // Number 13 is written as 10 + 13 = 23 and turns up in m_dValue[12].
  for (int i = 7; i <= 13; ++i) r.Put(10.0 + i);         // up end piece, values 7 to 13
  r.Put(0).Text("DOWN").Text("P-4");
  for (int i = 7; i <= 13; ++i) r.Put(20.0 + i);
  // The schema number comes only after the four owned records, so those have the same layout
  // whatever the schema. Four flags follow it.
  r.Put(schema).Put(11).Put(12).Put(13).Put(14);
  r.Text("12").Text("PE").Text("MH-1").Text("MH-2");
  // The two end types stand well ahead of the manhole blocks, so a reader knows by then which
  // blocks to expect.
  r.Put(15).Put(typeUp).Put(typeDown).Put(0.016).Put(reserved);
  r.Put(-1.17).Put(-1.18);
  r.Put(0.19).Put(0.20).Put(0.21);   // down: width, height, thickness
  // The up end has height before width, the reverse of the down end. Putting both in the same
  // order would swap two sizes without changing the length of the record.
  r.Put(0.22).Put(0.23).Put(0.24);   // up: height, width, thickness
  r.Put(0.25).Put(0.26).Put(0.27).Put(0.28).Put(0.29);
  r.Point(30, 31, 32);
  // Only schema 2 and later hold the arc's normal, placed between the arc centre and the end
  // positions. Older records are three numbers shorter here.
  if (schema >= 2) r.Point(0, 1, 0);
  // In order: the up and down positions, the up and down directions, then the cuts, where down
  // comes before up.
  r.Point(33, 34, 35).Point(36, 37, 38).Point(1, 0, 0).Point(-1, 0, 0).Point(0, -1, 0).Point(0, 1, 0);
  r.Put(0.39).Put(0.40).Put(0.41).Put(42);
  r.Put(0x11110043u).Put(0x11110044u).Put(0.45).Put(0.46);
  r.Put(0.47).Put(0.48).Put(0.49);
  // A block is present only for an end of type 1, and the up block goes first. With both types at
  // 0 the item texts follow straight on.
  if (typeUp == 1) Block(r, 100);
  if (typeDown == 1) Block(r, 200);
  r.Text("I1").Text("I2").Text("I3").Text("I4");
  for (int i = 0; i < 6; ++i) r.Put(50.0 + i);
  // The arc flag closes the record from schema 1 on; schema 0 ends with the item values.
  if (schema >= 1) r.Put(1);
  return r;
}

// The eight block values read into a manhole record, from base.
void ExpectBlock(const CQzEttCompManhole& m, double base) {
  EXPECT_EQ(m.m_dProjBottom, base);
  EXPECT_EQ(m.m_dThick, base + 1);
  EXPECT_EQ(m.m_dThickPartition, base + 2);
  // The three numbers of the position sit in the middle of the block, so the width is at base + 6.
  EXPECT_EQ(m.m_vPos, CVector(base + 3, base + 4, base + 5));
  EXPECT_EQ(m.m_dWidth, base + 6);
  EXPECT_EQ(m.m_dWidthRoom1, base + 7);
  EXPECT_EQ(m.m_dLength, base + 8);
  EXPECT_EQ(m.m_dAngle, base + 9);
}

void ExpectUntouchedBlock(const CQzEttCompManhole& m) {
  // A width of 0.6 and a position at the origin are what a new manhole has, so an end without a
  // block must show them still.
  EXPECT_EQ(m.m_dWidth, 0.6);
  EXPECT_EQ(m.m_vPos, CVector());
}

TEST(QzEttCompPipeRecord, HandWrittenRecordsOfEachSchemaAndEndType) {
  struct Case {
    int schema, typeUp, typeDown;
  };
  // The cases cover an up block, both blocks and a down block under schema 2, then the two older
  // layouts. Schema 3 stands for a later number and is read with the layout of schema 2.
  for (const Case c : {Case{2, 1, 0}, Case{2, 1, 1}, Case{2, 0, 1}, Case{1, 0, 0}, Case{0, 0, 0}, Case{3, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.schema << " " << c.typeUp << " " << c.typeDown);
    const RecordBytes r = PipeRecord(c.schema, c.typeUp, c.typeDown);
    CQzEttCompPipe p;
    ASSERT_EQ(qztest::LoadBytes(p, r.b), 0u);
    EXPECT_EQ(p.m_nEttType, ENT_COMPPIPE);
    EXPECT_EQ(p.m_pSectionUp->m_nKind, 2);
    // The section's point fills values 0 to 2, and the number after it is value 3.
    EXPECT_EQ(p.m_pSectionUp->m_dValue[3], 0.4);
    EXPECT_EQ(p.m_pSectionDown->m_nKind, 1);
    EXPECT_EQ(p.m_pEndUp->m_strShape, "P-2");
    EXPECT_EQ(p.m_pEndUp->m_dValue[12], 23.0);
    EXPECT_EQ(p.m_pEndDown->m_strName, "DOWN");
    EXPECT_EQ(p.m_pEndDown->m_dValue[6], 27.0);
    EXPECT_EQ(p.m_bNoLink, 11);
    EXPECT_EQ(p.m_bDoubleCir, 12);
    EXPECT_EQ(p.m_bDitchTrap, 13);
    EXPECT_EQ(p.m_bGrating, 14);
    EXPECT_EQ(p.m_strSize, "12");
    EXPECT_EQ(p.m_strKind, "PE");
    EXPECT_EQ(p.m_strNodeUp, "MH-1");
    EXPECT_EQ(p.m_strNodeDown, "MH-2");
    EXPECT_EQ(p.m_nSupportType, 15);
    EXPECT_EQ(p.m_nTypeUp, c.typeUp);
    EXPECT_EQ(p.m_nTypeDown, c.typeDown);
    EXPECT_EQ(p.m_dGapDouble, 0.016);
    EXPECT_EQ(p.m_dElevUp, -1.17);
    EXPECT_EQ(p.m_dElevDown, -1.18);
    EXPECT_EQ(p.m_dWidthDown, 0.19);
    EXPECT_EQ(p.m_dHeightDown, 0.20);
    EXPECT_EQ(p.m_dThickDown, 0.21);
    EXPECT_EQ(p.m_dHeightUp, 0.22);
    EXPECT_EQ(p.m_dWidthUp, 0.23);
    EXPECT_EQ(p.m_dThickUp, 0.24);
    EXPECT_EQ(p.m_dPartition, 0.25);
    EXPECT_EQ(p.m_dMiterUp, 0.26);
    EXPECT_EQ(p.m_dMiterDown, 0.27);
    EXPECT_EQ(p.m_dExtraUp, 0.28);
    EXPECT_EQ(p.m_dExtraDown, 0.29);
    EXPECT_EQ(p.m_vCenterArc, CVector(30, 31, 32));
    // Records before schema 2 lack the normal, so the pipe keeps its default, the z axis.
    EXPECT_EQ(p.m_vNormalArc, c.schema >= 2 ? CVector(0, 1, 0) : CVector(0, 0, 1));
    EXPECT_EQ(p.m_vPosUp, CVector(33, 34, 35));
    EXPECT_EQ(p.m_vPosDown, CVector(36, 37, 38));
    EXPECT_EQ(p.m_vDirUp, CVector(1, 0, 0));
    EXPECT_EQ(p.m_vDirDown, CVector(-1, 0, 0));
    EXPECT_EQ(p.m_vCutDown, CVector(0, -1, 0));
    EXPECT_EQ(p.m_vCutUp, CVector(0, 1, 0));
    EXPECT_EQ(p.m_dConnThick, 0.39);
    EXPECT_EQ(p.m_dConnPitch, 0.40);
    EXPECT_EQ(p.m_dConnLength, 0.41);
    EXPECT_EQ(p.m_bConnection, 42);
    EXPECT_EQ(p.m_hNodeUp, 0x11110043u);
    EXPECT_EQ(p.m_hNodeDown, 0x11110044u);
    EXPECT_EQ(p.m_dOffsetUp, 0.45);
    EXPECT_EQ(p.m_dOffsetDown, 0.46);
    EXPECT_EQ(p.m_dExtra2Up, 0.47);
    EXPECT_EQ(p.m_dExtra2Down, 0.48);
    EXPECT_EQ(p.m_dExtra3, 0.49);
    // Bases 100 and 200 differ so that an up block read into the down manhole would be noticed.
    if (c.typeUp == 1) ExpectBlock(*p.m_pManholeUp, 100); else ExpectUntouchedBlock(*p.m_pManholeUp);
    if (c.typeDown == 1) ExpectBlock(*p.m_pManholeDown, 200); else ExpectUntouchedBlock(*p.m_pManholeDown);
    EXPECT_EQ(p.m_itemPipe.m_strText[0], "I1");
    EXPECT_EQ(p.m_itemPipe.m_strText[3], "I4");
    EXPECT_EQ(p.m_itemPipe.m_dValue[0], 50.0);
    EXPECT_EQ(p.m_itemPipe.m_dValue[5], 55.0);
    // Without the flag in a schema 0 record the pipe stays a straight one.
    EXPECT_EQ(p.m_bArc, c.schema >= 1 ? 1 : 0);

    // Written back: the reserved value as 0, the same bytes otherwise.
    if (c.schema == 2) {
      EXPECT_EQ(qztest::StoreBytes(p), PipeRecord(2, c.typeUp, c.typeDown, 0.0).b);
    }
  }
}

TEST(QzEttCompPipeRecord, WrittenAndReadBackKeepsAllButTheLabelAndElbowSizes) {
  CQzEttCompPipe p;
  // Type 1 makes the up manhole part of the record; otherwise its angle of 30 would be lost.
  p.m_nTypeUp = 1;
  p.m_pManholeUp->m_dAngle = 30;
  p.m_strSize = "12";
  p.m_vDirDown = CVector(0, -1, 0);
  // The label text, height and colour and the three elbow sizes have no slot in the record. They
  // are set here to show that they come back as defaults.
  p.m_strText = "LABEL";
  p.m_dHeightText = 0.5;
  p.m_vColorText = CVector(1, 0, 0);
  p.m_dRadiusElbowL = 0.45;
  p.m_dLengthElbowT = 0.3;
  p.m_dLengthElbowR = 0.4;
  const qztest::Bytes bytes = qztest::StoreBytes(p);
  CQzEttCompPipe back;
  ASSERT_EQ(qztest::LoadBytes(back, bytes), 0u);
  // Storing the pipe again compares all recorded fields at once, including those not named below.
  EXPECT_EQ(qztest::StoreBytes(back), bytes);
  EXPECT_EQ(back.m_pManholeUp->m_dAngle, 30);
  EXPECT_EQ(back.m_strSize, "12");
  EXPECT_TRUE(back.m_strText.IsEmpty());
  EXPECT_EQ(back.m_dHeightText, 0);
  EXPECT_EQ(back.m_vColorText, CVector());
  EXPECT_EQ(back.m_dRadiusElbowL + back.m_dLengthElbowT + back.m_dLengthElbowR, 0);
}

TEST(QzEttCompPipeLife, NewPipeInitTwiceAssignmentAndCopies) {
  CQzEttCompPipe p;
  EXPECT_STREQ(p.GetRuntimeClass()->m_lpszClassName, "CQzEttCompPipe");
  EXPECT_EQ(p.m_nEttType, ENT_COMPPIPE);
  EXPECT_EQ(p.m_nTypeUp, 0);
  EXPECT_EQ(p.m_nTypeDown, 0);
  EXPECT_EQ(p.m_nSupportType, 1);
  EXPECT_EQ(p.m_vNormalArc, CVector(0, 0, 1));
  EXPECT_EQ(p.m_dHeightUp + p.m_dWidthUp + p.m_dThickUp + p.m_dHeightDown + p.m_dWidthDown + p.m_dThickDown, 0);
  EXPECT_EQ(p.IsValid(), 0);

  // A second Init resets the same records (LeakSanitizer sees no second set).
  CQzSectionPipe* section = p.m_pSectionUp;
  // The pointers are kept to show that Init reuses the four owned kinds of record in place, so a
  // pointer taken earlier stays good.
  CQzEttCompManhole* manhole = p.m_pManholeDown;
  section->m_nKind = 2;
  manhole->m_dWidth = 3;
  p.m_nSupportType = 2;
  p.Init();
  EXPECT_EQ(p.m_pSectionUp, section);
  EXPECT_EQ(p.m_pManholeDown, manhole);
  // The records are the same objects, but their contents are back at the defaults: kind 0 and
  // width 0.6.
  EXPECT_EQ(section->m_nKind, 0);
  EXPECT_EQ(manhole->m_dWidth, 0.6);
  EXPECT_EQ(p.m_nSupportType, 1);

  // Assignment keeps the target's vectors, item, elbow sizes and label.
  CQzEttCompPipe src;
  src.m_bArc = 1;
  src.m_vCenterArc = CVector(1, 2, 3);
  src.m_vNormalArc = CVector(0, 1, 0);
  src.m_vDirDown = CVector(1, 0, 0);
  src.m_vCutUp = CVector(0, 1, 0);
  src.m_strSize = "24";
  src.m_pEndDown->m_strShape = "P-3";
  src.m_itemPipe.m_strText[0] = "SRC";
  src.m_dRadiusElbowL = 0.9;
  src.m_strText = "SRC LABEL";
  CQzEttCompPipe dst;
  // This differs from the source's direction, so a copied vector could not pass for a kept one.
  dst.m_vDirDown = CVector(0, 0, 1);
  dst = src;
  EXPECT_EQ(dst.m_vDirDown, CVector(0, 0, 1));
  EXPECT_EQ(dst.m_vCutUp, CVector());
  EXPECT_TRUE(dst.m_itemPipe.m_strText[0].IsEmpty());
  EXPECT_EQ(dst.m_dRadiusElbowL, 0);
  EXPECT_TRUE(dst.m_strText.IsEmpty());
  EXPECT_EQ(dst.m_strSize, "24");
  EXPECT_EQ(dst.m_pEndDown->m_strShape, "P-3");
  // The end piece is copied by value into the target's own record. Sharing the pointer would leave
  // two pipes holding one record.
  EXPECT_NE(dst.m_pEndDown, src.m_pEndDown);
  EXPECT_EQ(dst.m_bArc, 1);
  // The arc's centre and normal do travel with the arc flag, unlike the direction and cut vectors.
  EXPECT_EQ(dst.m_vCenterArc, CVector(1, 2, 3));
  EXPECT_EQ(dst.m_vNormalArc, CVector(0, 1, 0));
  // Assigning a pipe to itself must not clear the fields it is about to read.
  dst = dst;
  EXPECT_EQ(dst.m_strSize, "24");

  // Copy (1) joins the model before it is assigned and is not valid.
  CQzEttManage model(0, 0);
  auto* arc = new CQzEttCompPipe(&model);
  model.AddEtt(arc, 0, 0);
  *arc = src;
  const int before = model.GetCountAllEtt();
  auto* copy = static_cast<CQzEttCompPipe*>(arc->Copy(1));
  // Copy adds exactly one entity to the model: the pipe has no label yet that could be copied
  // along.
  EXPECT_EQ(model.GetCountAllEtt(), before + 1);
  EXPECT_EQ(model.GetEtt(copy->m_nHandle), copy);
  EXPECT_EQ(copy->IsValid(), 0);
  EXPECT_EQ(copy->m_bArc, 1);
  EXPECT_EQ(copy->m_vCenterArc, CVector(1, 2, 3));
  EXPECT_EQ(copy->m_vNormalArc, CVector(0, 1, 0));
}

// A circular run from (0, 0, 0) up to (4, 0, 0) in a model.
CQzEttCompPipe* CircularRun(CQzEttManage& model, int kind) {
  auto* p = new CQzEttCompPipe(&model);
  model.AddEtt(p, 0, 0);
  p->m_strKind = "PE";
  p->m_strSize = "12";
  // The kind of the down section alone decides the shape: 0 is circular, 1 a ditch and 2 a trench.
  p->m_pSectionDown->m_nKind = kind;
  p->SetPosUp(CVector(4, 0, 0));
  p->SetPosDown(CVector(0, 0, 0));
  // Each direction points along the run towards the other end.
  p->m_vDirDown = CVector(1, 0, 0);
  p->m_vDirUp = CVector(-1, 0, 0);
  return p;
}

std::vector<CQzEttText*> Labels(CQzEttManage& model, CQzEttCompPipe& p) {
  std::vector<CQzEttText*> texts;
  // GetNext moves the position on as it returns an entry, so the loop head has no step of its own.
  for (POSITION pos = p.GetEntityList().GetHeadPosition(); pos != nullptr;) {
    CQzEntityObj* e = model.GetEtt(qz::KeyHandle(p.GetEntityList().GetNext(pos)));
    // An entry the model no longer finds is skipped, and the type is checked before the cast
    // because a pipe may hold other children.
    if (e != nullptr && e->is(ENT_TEXT)) texts.push_back(static_cast<CQzEttText*>(e));
  }
  return texts;
}

TEST(QzEttCompPipeLabel, ACircularRunGetsOneFlatLabelAtItsMiddle) {
  CQzEttManage model(0, 0);
  CQzEttCompPipe* p = CircularRun(model, 0);
  p->ComposeComponent(1);
  const std::vector<CQzEttText*> first = Labels(model, *p);
  ASSERT_EQ(first.size(), 1u);
  // The handle is saved because the next compose removes this label, after which the pointer in
  // first must not be used.
  const DWORD firstHandle = first[0]->m_nHandle;
  p->ComposeComponent(1);
  const std::vector<CQzEttText*> texts = Labels(model, *p);
  ASSERT_EQ(texts.size(), 1u);
  // The old label is gone from the model, not merely dropped from the pipe's list.
  EXPECT_EQ(model.GetEtt(firstHandle), nullptr);
  const CQzEttText& t = *texts[0];
  // The text is put together from the kind PE and the size 12, with two single quotes as the inch
  // mark.
  EXPECT_EQ(t.m_strText, "[PE Pipe 12'']");
  // Halfway between the ends: (0 + 4) / 2 = 2.
  EXPECT_EQ(t.m_vPos, CVector(2, 0, 0));
  EXPECT_EQ(t.m_vDir, CVector(1, 0, 0));
  EXPECT_EQ(t.m_dAngle, 0);
  EXPECT_EQ(t.m_dLineHeight, 0);
  EXPECT_EQ(t.m_dTextHeight, 0.2);
  EXPECT_FALSE(t.m_bUseDepth || t.m_bBoundLine || t.m_bLinkLine);
  EXPECT_EQ(t.m_vDrawTextColor, CVector(0, 0, 0));
  EXPECT_EQ(t.m_vDrawColor, CVector(0, 0, 0));
  // A count of 0 means that each history group opened while composing was closed again, which the
  // undo below depends on.
  EXPECT_EQ(model.m_nHistoryNest, 0);
  const DWORD secondHandle = t.m_nHandle;

  // Undo of the second compose brings the first label back; redo reverses.
  qztest::Undo(model);
  // Undo restores the removed label under its old handle, so keys that refer to it resolve again.
  EXPECT_NE(model.GetEtt(firstHandle), nullptr);
  EXPECT_EQ(model.GetEtt(secondHandle), nullptr);
  qztest::Redo(model);
  EXPECT_EQ(model.GetEtt(firstHandle), nullptr);
  EXPECT_NE(model.GetEtt(secondHandle), nullptr);

  // An edited label survives the next compose.
  p->m_strText = "EDITED";
  p->m_vColorText = CVector(1, 0, 0);
  p->ComposeComponent(1);
  ASSERT_EQ(Labels(model, *p).size(), 1u);
  EXPECT_EQ(Labels(model, *p)[0]->m_strText, "EDITED");
  EXPECT_EQ(Labels(model, *p)[0]->m_vDrawTextColor, CVector(1, 0, 0));

  // Ditches and trenches get none.
  for (int kind : {1, 2}) {
    CQzEttCompPipe* other = CircularRun(model, kind);
    other->ComposeComponent(1);
    EXPECT_TRUE(Labels(model, *other).empty()) << kind;
  }
}

TEST(QzEttCompPipeAccessors, SizesAndTheTooltipUnderTheUnitFactor) {
  CQzEttManage model(0, 0);
  CQzEttCompPipe p(&model);
  p.m_dHeightDown = 0.3;
  p.m_dHeightUp = 0.5;
  // The size in inches follows the down height of 0.3; the up height of 0.5 does not enter.
  EXPECT_DOUBLE_EQ(p.GetDiaPipe(), 12);
  model.m_dUnitFactor = 1000;
  // The argument picks the end, 1 for up and 0 for down, and the height is multiplied by the unit
  // factor: 0.5 * 1000 = 500.
  EXPECT_DOUBLE_EQ(p.GetHeightDitchEnd(1), 500);
  EXPECT_DOUBLE_EQ(p.GetHeightDitchEnd(0), 300);
  // A height set in the end piece takes the place of the pipe's own height, so the answer goes
  // from 500 to 700.
  p.m_pEndUp->m_dValue[12] = 0.7;
  EXPECT_DOUBLE_EQ(p.GetHeightDitchEnd(1), 700);
  EXPECT_DOUBLE_EQ(p.GetDataAPipeSupport(), 450);
  EXPECT_DOUBLE_EQ(p.GetDataBPipeSupport(), 500);
  CQzEttCompManhole m;
  m.m_dWidth = 1.2;
  m.m_dThick = 0.1;
  // The result is half the clear width of the manhole: (1.2 - 2 * 0.1) / 2 = 0.5, times 1000.
  EXPECT_DOUBLE_EQ(p.GetWidthDitchEnd(&m, 1), 500);
  // A width in the end piece replaces the clear width and is halved too: 0.8 / 2 = 0.4, times
  // 1000.
  p.m_pEndUp->m_dValue[11] = 0.8;
  EXPECT_DOUBLE_EQ(p.GetWidthDitchEnd(&m, 1), 400);

  model.m_dUnitFactor = 2;
  p.SetPosUp(CVector(1.5, 2.5, -3));
  p.SetPosDown(CVector(4, 5, 6));
  // The getter multiplies by the factor of 2, while the setter took the numbers as they were. The
  // tooltip below prints them without the factor.
  EXPECT_EQ(p.GetPosUp(), CVector(3, 5, -6));
  const std::string tip = static_cast<const char*>(p.GetTooltipPropInfoTable());
  // The qualified call runs the base class version on the same pipe, so the test pins only the
  // rows the pipe adds after it.
  const std::string base = static_cast<const char*>(p.CQzEntityObj::GetTooltipPropInfoTable());
  EXPECT_EQ(tip, base +
                     "<tr><td>Start Pos East</td><td align=right>1.5</td></tr>\n"
                     "<tr><td>Start Pos North</td><td align=right>2.5</td></tr>\n"
                     "<tr><td>Start Pos EL</td><td align=right>-3</td></tr>\n"
                     "<tr><td>End Pos East</td><td align=right>4</td></tr>\n"
                     "<tr><td>End Pos North</td><td align=right>5</td></tr>\n"
                     "<tr><td>End Pos EL</td><td align=right>6</td></tr>\n");
}

}  // namespace
