// The member record: hand-laid fixtures of each schema, a model written and
// read back with merged sub-members, the binding of nodes and sections by
// stored index and name, and damaged records (counts, nesting, outlines).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/entity/FireProofing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/Archive.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/EntityRecordBytes.h"

namespace {

using qztest::Bytes;
using qztest::LoadBytes;
using qztest::RecordBytes;
using qztest::StoreBytes;

// The conditional turns whatever type the vector comparison returns into the plain bool that
// EXPECT_TRUE takes.
bool Same(const CVector& a, const CVector& b) { return a == b ? true : false; }

// An outline is an int32 count and three doubles per point: 4 bytes when empty, 52 with two
// points. The offsets worked out in later tests depend on these sizes.
RecordBytes& Outline(RecordBytes& r, std::vector<CVector> points) {
  r.Put(static_cast<int>(points.size()));
  for (const CVector& p : points) r.Point(p.x, p.y, p.z);
  return r;
}

// A cutback record: schema, length, position flag, cut-plane vector.
RecordBytes& Cutback(RecordBytes& r, int schema, double length, int position, CVector ov) {
  // One cutback takes 4 + 8 + 4 + 24 = 40 bytes, which is where the 80 for two of them in the
  // fire-proofing test comes from.
  return r.Put(schema).Put(length).Put(position).Point(ov.x, ov.y, ov.z);
}

// The member's part of the record laid out item by item as the table gives
// it for a schema, with values that differ from every default; subs are
// whole records of merged sub-members (an int32 count first).
RecordBytes MemberPart(int schema, const std::vector<RecordBytes>& subs = {}) {
  RecordBytes r;
  r.Put(schema).Put(0.11).Put(0.12);                                                // 1-3
  // The start flags run 0, 1, 0, 1, 0, 1 and the end flags are their opposites, so a reader that
  // swapped the two ends would fail on the first pair.
  for (int i = 0; i < 6; ++i) r.Put(i % 2).Put((i + 1) % 2);                        // 4 release pairs
  // The end section index is -1, meaning none, while the start section names entry 1. Both sorts
  // of value pass through the reader.
  r.Put(21).Put(22).Put(1).Put(-1);                                                 // 5-8 node and section indexes
  r.Point(1, 2, 3).Point(4, 5, 6);                                                  // 9, 10 own points
  r.Put(31).Put(32).Text("tB");                                                     // 11-13
  Outline(r, {{0, 0, 0}, {1, 0, 0}});                                               // 14 start outline
  Outline(r, {{0, 0, 1}, {1, 0, 1}});                                               // 15 end outline
  for (int i = 0; i < 4; ++i) Outline(r, {});                                       // 16-19
  r.Put(5).Text("tA").Put(2).Put(1).Put(33).Put(41).Put(8).Put(42).Put(6).Put(43);  // 20-29
  r.Text("GIRDER");                                                                 // 30
  // Records before schema 2 carry a text and a number here that later ones lack. The reader has to
  // step over both, or the items after them shift.
  if (schema < 2) r.Text("old").Put(77);
  r.Text("H-300").Text("SM490").Point(0, 1, 0).Put(0.5).Put(0.6);  // 31-35
  r.Point(0.1, 0, 0).Point(0, 0.2, 0);                             // 36, 37 offsets
  r.Text("P1");                                                    // 38
  // One more number that schema 5 no longer has. ExpectFixture looks for it nowhere; it has to be
  // consumed for the marks behind it to be read properly.
  if (schema < 5) r.Put(99);
  r.Text("E1").Text("S1");                            // 39, 40
  if (schema >= 3) r.Text("M4").Text("M5");           // 41, 42
  r.Put(90.0).Put(3).Put(4);                          // 43-45
  if (schema >= 1) r.Put(1);                          // 46 clash mark
  r.Put(2).Put(4);                                    // 47, 48
  // A flag of 0 means that no fire-proofing bytes follow, which is why item 50 is missing from
  // this layout.
  r.Put(0);                                           // 49 no fire-proofing
  r.Put(9);                                           // 51
  Cutback(r, 0, 0.1, 1, CVector(1, 0, 1));            // 52
  Cutback(r, 0, 0.2, 0, CVector());                   // 53
  r.Put(static_cast<int>(subs.size()));               // 54
  for (const RecordBytes& sub : subs) r.Append(sub);  // 55
  // The text takes three bytes, a length byte and two characters. Offsets counted back from the
  // end of a record start with this 3.
  if (schema >= 4) r.Text("MK");                      // 56
  return r;
}

// The common entity header comes first, with the index 7 that ExpectFixture looks for, followed by
// the member's own part.
RecordBytes MemberRecord(int schema, const std::vector<RecordBytes>& subs = {}) {
  RecordBytes r;
  qztest::EntityBase(r, ENT_ELEMENT, 7, 0x11110007u);
  return r.Append(MemberPart(schema, subs));
}

// What MemberPart laid out, as read back by a record of that schema.
void ExpectFixture(const CQzEttElement& e, int schema) {
  SCOPED_TRACE("schema " + std::to_string(schema));
  EXPECT_EQ(e.m_nIndex, 7);
  EXPECT_EQ(e.m_nEttType, ENT_ELEMENT);
  EXPECT_EQ(e.GetRidgedOffsetStt(), 0.11);
  EXPECT_EQ(e.GetRidgedOffsetEnd(), 0.12);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(e.GetEndRelease(TRUE, i), i % 2);
    EXPECT_EQ(e.GetEndRelease(FALSE, i), (i + 1) % 2);
  }
  // These are the indexes as stored. Nodes and sections are bound to them later, by
  // InitAfterSerialize, which these fixtures do not call.
  EXPECT_EQ(e.m_nIndexJointStt, 21);
  EXPECT_EQ(e.m_nIndexJointEnd, 22);
  EXPECT_EQ(e.m_nIndexSection, 1);
  EXPECT_EQ(e.m_nIndexSectionEnd, -1);
  EXPECT_TRUE(Same(e.GetPosEle(TRUE), CVector(1, 2, 3)));
  EXPECT_TRUE(Same(e.GetPosEle(FALSE), CVector(4, 5, 6)));
  EXPECT_EQ(e.m_nStoredA, 31);
  EXPECT_EQ(e.m_nStoredB, 32);
  EXPECT_EQ(e.m_sStoredB, "tB");
  ASSERT_EQ(e.m_vArrSectionStt.GetSize(), 2);
  EXPECT_TRUE(Same(e.m_vArrSectionEnd.GetAt(1), CVector(1, 0, 1)));
  EXPECT_EQ(e.m_vArrSectionFPStt.GetSize(), 0);
  EXPECT_EQ(e.GetShapeType(), 5);
  EXPECT_EQ(e.m_sStoredA, "tA");
  EXPECT_EQ(e.m_nColorMode, 2);
  EXPECT_EQ(e.m_bOptimizerMoved, 1);
  EXPECT_EQ(e.m_nStoredC, 33);
  EXPECT_EQ(e.m_nSdnfNumber, 41);
  EXPECT_EQ(e.GetCardinalPoint(), 8);
  EXPECT_EQ(e.m_nSdnfStatus, 42);
  EXPECT_EQ(e.m_nSdnfType, 6);
  EXPECT_EQ(e.m_nSdnfCode, 43);
  EXPECT_EQ(e.GetAttrName(), "GIRDER");
  EXPECT_EQ(e.GetAttrProfile(), "H-300");
  EXPECT_EQ(e.GetAttrMaterial(), "SM490");
  EXPECT_TRUE(Same(e.GetOrientationVector(), CVector(0, 1, 0)));
  EXPECT_EQ(e.GetDisOnPlane(), 0.5);
  EXPECT_EQ(e.GetDisAtDepth(), 0.6);
  EXPECT_TRUE(Same(e.m_vOffsetStt, CVector(0.1, 0, 0)));
  EXPECT_TRUE(Same(e.m_vOffsetEnd, CVector(0, 0.2, 0)));
  EXPECT_EQ(e.m_sMarkPlan, "P1");
  EXPECT_EQ(e.m_sMarkElevation, "E1");
  EXPECT_EQ(e.m_sMarkSection, "S1");
  // An item that the schema lacks has to leave the member at its default: an empty text here, 0
  // for the clash mark and an empty member mark further down.
  EXPECT_EQ(e.m_sMark4, schema >= 3 ? "M4" : "");
  EXPECT_EQ(e.m_sMark5, schema >= 3 ? "M5" : "");
  EXPECT_EQ(e.GetBetaAngleDegree(), 90.0);
  EXPECT_EQ(e.m_nMarkLevel1, 3);
  EXPECT_EQ(e.m_nMarkLevel2, 4);
  EXPECT_EQ(e.m_bElementCrash, schema >= 1 ? 1 : 0);
  EXPECT_EQ(e.m_nMaterial, 2);
  EXPECT_EQ(e.m_nAnalysisSegment, 4);
  EXPECT_EQ(e.m_pFireProofing, nullptr);
  EXPECT_EQ(e.m_nSectionMergeMark, 9);
  EXPECT_EQ(e.GetLengthCutback(TRUE), 0.1);
  EXPECT_TRUE(Same(e.GetOvCutback(TRUE), CVector(1, 0, 1)));
  EXPECT_EQ(e.GetCutback(TRUE)->m_nPosition, 1);
  EXPECT_EQ(e.GetLengthCutback(FALSE), 0.2);
  EXPECT_EQ(e.GetCutback(FALSE)->m_nPosition, 0);
  // The owner is not part of the record. After loading, the cutback still has to point at the
  // member that contains it.
  EXPECT_EQ(e.GetCutback(FALSE)->m_pOwner, &e);
  EXPECT_EQ(e.GetMarkElement(), schema >= 4 ? "MK" : "");
}

TEST(ElementRecordTest, HandLaidFixturesOfEachSchemaReadToTheLastByte) {
  // 6 is a schema from a later writer: read as 5.
  for (int schema : {5, 4, 3, 2, 1, 0, 6}) {
    // A new member for every schema, so that a value missing from an old record cannot be covered
    // by one left from a newer record.
    CQzEttElement e;
    EXPECT_EQ(LoadBytes(e, MemberRecord(schema).b), 0u) << "schema " << schema;
    // The layout conditions in MemberPart are thresholds, so schema 6 is laid out exactly as 5 and
    // has to give the same values.
    ExpectFixture(e, schema > 5 ? 5 : schema);
  }
}

TEST(ElementRecordTest, TheWriterLaysOutTheFixtureOfSchemaFive) {
  CQzEttElement e;
  LoadBytes(e, MemberRecord(5).b);
  // The section index is written from the model's list: none here.
  Bytes expected = MemberRecord(5).b;
  RecordBytes noSection;
  qztest::EntityBase(noSection, ENT_ELEMENT, 7, 0x11110007u);
  // Behind the header come the schema (4), two offsets (16), six release pairs (48) and two node
  // indexes (8), so item 7 starts 76 bytes further on.
  const size_t at = noSection.b.size() + 4 + 16 + 48 + 8;  // item 7
  // Four 0xFF bytes are the int32 value -1. Item 8 needs no such change because the fixture
  // already holds -1 there.
  expected[at] = expected[at + 1] = expected[at + 2] = expected[at + 3] = 0xFF;
  // Items 5 and 6 come from the nodes: none attached.
  for (size_t i = at - 8; i < at; ++i) expected[i] = 0xFF;
  EXPECT_EQ(StoreBytes(e), expected);
}

TEST(ElementRecordTest, FireProofingIsReadWhenFlagged) {
  CFireProofing fp;
  fp.m_nType = 2;
  fp.m_dThickness = 0.04;
  // The fire-proofing writes its own bytes, so this test does not repeat that layout and keeps to
  // where the block sits in the member record.
  const Bytes fpBytes = StoreBytes(fp);
  Bytes base = MemberRecord(5).b;
  // Item 49 of MemberPart sits 4 + 4 + 80 + 4 + 3 bytes before the end
  // (merge mark, two cutbacks, count, member mark).
  const size_t flag = base.size() - (3 + 4 + 80 + 4) - 4;
  // Proves that the offset hits a byte of value 0 before it is changed. If the tail of the record
  // grows, the test stops here instead of damaging some other item.
  ASSERT_EQ(base[flag], 0);
  base[flag] = 1;
  // The block goes directly behind the four bytes of the flag, as item 50.
  base.insert(base.begin() + static_cast<long>(flag) + 4, fpBytes.begin(), fpBytes.end());
  CQzEttElement e;
  EXPECT_EQ(LoadBytes(e, base), 0u);
  ASSERT_NE(e.m_pFireProofing, nullptr);
  EXPECT_EQ(e.m_pFireProofing->m_nType, 2);
  EXPECT_EQ(e.m_pFireProofing->m_dThickness, 0.04);
  // The merge mark is the next item after the block, so a correct 9 shows that the block was read
  // to its exact length.
  EXPECT_EQ(e.m_nSectionMergeMark, 9);

  base[flag] = 2;  // neither absent nor present: the record is damaged
  CQzEttElement damaged;
  // The fire-proofing bytes are still in place, so the flag value is the sole difference from the
  // record that loaded above.
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { LoadBytes(damaged, base); }));
}

TEST(ElementRecordTest, ACutbackRecordLoadsWhateverItsSchema) {
  // Unlike the member record, a cutback has one layout whatever number it carries, so even -1 is
  // read the same way.
  for (int schema : {0, 3, -1}) {
    RecordBytes r;
    Cutback(r, schema, 0.35, 7, CVector(0, 1, 1));
    CQzCutback c;
    EXPECT_EQ(LoadBytes(c, r.b), 0u);
    EXPECT_EQ(c.GetLength(), 0.35);
    // The position is kept as stored: 7 is neither rejected nor brought back to 0 or 1.
    EXPECT_EQ(c.m_nPosition, 7);
    EXPECT_TRUE(Same(c.GetCutOv(), CVector(0, 1, 1)));
  }
  CQzCutback c;
  c.SetLength(0.5);
  RecordBytes r;
  // Besides the length, this pins what a new cutback holds: schema 0, position 1 and a zero
  // cut-plane vector.
  Cutback(r, 0, 0.5, 1, CVector());
  EXPECT_EQ(StoreBytes(c), r.b);
}

// Every field the record stores, compared between two members.
void ExpectSameRecord(const CQzEttElement& a, const CQzEttElement& b) {
  EXPECT_EQ(a.m_nHandle, b.m_nHandle);
  EXPECT_EQ(a.m_nIndex, b.m_nIndex);
  EXPECT_EQ(a.m_dRidgedOffsetStt, b.m_dRidgedOffsetStt);
  EXPECT_EQ(a.m_dRidgedOffsetEnd, b.m_dRidgedOffsetEnd);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(a.m_nReleaseStt[i], b.m_nReleaseStt[i]);
    EXPECT_EQ(a.m_nReleaseEnd[i], b.m_nReleaseEnd[i]);
  }
  EXPECT_EQ(a.GetIndexJointStt(), b.GetIndexJointStt());
  EXPECT_EQ(a.GetIndexJointEnd(), b.GetIndexJointEnd());
  // Sections are compared by name, with a dash for none, so one missing section cannot match a
  // named one and no null pointer is followed.
  EXPECT_EQ(a.GetSection() != nullptr ? CString(a.GetSection()->GetName(0)) : CString("-"),
            b.GetSection() != nullptr ? CString(b.GetSection()->GetName(0)) : CString("-"));
  EXPECT_EQ(a.GetSectionVar() != nullptr, b.GetSectionVar() != nullptr);
  EXPECT_TRUE(Same(a.m_vStt, b.m_vStt));
  EXPECT_TRUE(Same(a.m_vEnd, b.m_vEnd));
  EXPECT_EQ(a.m_nStoredA, b.m_nStoredA);
  EXPECT_EQ(a.m_nStoredB, b.m_nStoredB);
  EXPECT_EQ(a.m_nStoredC, b.m_nStoredC);
  EXPECT_EQ(a.m_sStoredA, b.m_sStoredA);
  EXPECT_EQ(a.m_sStoredB, b.m_sStoredB);
  // The two arrays list the six outlines in the same order and are walked by one index. An outline
  // added to one must be added to the other at the same place.
  const CVectorArray* outlinesA[] = {&a.m_vArrSectionStt,   &a.m_vArrSectionEnd,   &a.m_vArrSectionFPStt,
                                     &a.m_vArrSectionFPEnd, &a.m_vArrSectionInStt, &a.m_vArrSectionInEnd};
  const CVectorArray* outlinesB[] = {&b.m_vArrSectionStt,   &b.m_vArrSectionEnd,   &b.m_vArrSectionFPStt,
                                     &b.m_vArrSectionFPEnd, &b.m_vArrSectionInStt, &b.m_vArrSectionInEnd};
  for (int k = 0; k < 6; ++k) {
    // A fatal assertion, because the loop below takes its limit from the first member and would
    // read past a shorter outline in the second.
    ASSERT_EQ(outlinesA[k]->GetSize(), outlinesB[k]->GetSize());
    for (INT_PTR i = 0; i < outlinesA[k]->GetSize(); ++i) {
      EXPECT_TRUE(Same(outlinesA[k]->GetAt(i), outlinesB[k]->GetAt(i)));
    }
  }
  EXPECT_EQ(a.m_nShapeType, b.m_nShapeType);
  EXPECT_EQ(a.m_nColorMode, b.m_nColorMode);
  EXPECT_EQ(a.m_bOptimizerMoved, b.m_bOptimizerMoved);
  EXPECT_EQ(a.m_nSdnfNumber, b.m_nSdnfNumber);
  EXPECT_EQ(a.m_nCardinalPoint, b.m_nCardinalPoint);
  EXPECT_EQ(a.m_nSdnfStatus, b.m_nSdnfStatus);
  EXPECT_EQ(a.m_nSdnfType, b.m_nSdnfType);
  EXPECT_EQ(a.m_nSdnfCode, b.m_nSdnfCode);
  EXPECT_EQ(a.m_sAttrName, b.m_sAttrName);
  EXPECT_EQ(a.m_sAttrProfile, b.m_sAttrProfile);
  EXPECT_EQ(a.m_sAttrMaterial, b.m_sAttrMaterial);
  EXPECT_TRUE(Same(a.m_vOrientation, b.m_vOrientation));
  EXPECT_EQ(a.m_dDisOnPlane, b.m_dDisOnPlane);
  EXPECT_EQ(a.m_dDisAtDepth, b.m_dDisAtDepth);
  EXPECT_TRUE(Same(a.m_vOffsetStt, b.m_vOffsetStt));
  EXPECT_TRUE(Same(a.m_vOffsetEnd, b.m_vOffsetEnd));
  EXPECT_EQ(a.m_sMarkPlan, b.m_sMarkPlan);
  EXPECT_EQ(a.m_sMarkElevation, b.m_sMarkElevation);
  EXPECT_EQ(a.m_sMarkSection, b.m_sMarkSection);
  EXPECT_EQ(a.m_sMark4, b.m_sMark4);
  EXPECT_EQ(a.m_sMark5, b.m_sMark5);
  EXPECT_EQ(a.m_dBetaAngle, b.m_dBetaAngle);
  EXPECT_EQ(a.m_nMarkLevel1, b.m_nMarkLevel1);
  EXPECT_EQ(a.m_nMarkLevel2, b.m_nMarkLevel2);
  EXPECT_EQ(a.m_bElementCrash, b.m_bElementCrash);
  EXPECT_EQ(a.m_nMaterial, b.m_nMaterial);
  EXPECT_EQ(a.m_nAnalysisSegment, b.m_nAnalysisSegment);
  // Fatal as well: the lines below dereference both pointers after testing just the first.
  ASSERT_EQ(a.m_pFireProofing != nullptr, b.m_pFireProofing != nullptr);
  if (a.m_pFireProofing != nullptr) {
    EXPECT_TRUE(*a.m_pFireProofing == *b.m_pFireProofing);
    EXPECT_EQ(a.m_pFireProofing->GetMark(0), b.m_pFireProofing->GetMark(0));
  }
  EXPECT_EQ(a.m_nSectionMergeMark, b.m_nSectionMergeMark);
  for (BOOL end : {TRUE, FALSE}) {
    EXPECT_EQ(a.GetLengthCutback(end), b.GetLengthCutback(end));
    EXPECT_TRUE(Same(a.GetOvCutback(end), b.GetOvCutback(end)));
    EXPECT_EQ(a.GetCutback(end)->m_nPosition, b.GetCutback(end)->m_nPosition);
  }
  // Owners are not compared with each other. Each cutback must point at its own member, which
  // would fail if a load had copied the pointer along.
  EXPECT_EQ(a.GetCutback(TRUE)->m_pOwner, &a);
  EXPECT_EQ(b.GetCutback(TRUE)->m_pOwner, &b);
  EXPECT_EQ(a.m_sMarkElement, b.m_sMarkElement);
  // The sizes must agree before the recursion, which then compares sub-members of sub-members by
  // the same rules, down to the last level.
  ASSERT_EQ(a.GetMergedElementSize(), b.GetMergedElementSize());
  for (int i = 0; i < a.GetMergedElementSize(); ++i) {
    SCOPED_TRACE("sub-member " + std::to_string(i));
    ExpectSameRecord(*a.GetMergedElement(i), *b.GetMergedElement(i));
  }
}

// A member of the model with every stored field set from seed.
CQzEttElement* MakeMember(CQzEttManage& model, int seed, CQzEttJoint* stt, CQzEttJoint* end, CQzSection* section) {
  // The new member is returned without being registered. The caller hands it on, to the model
  // through AddEtt or to another member through AddMergedElement.
  CQzEttElement* e = new CQzEttElement(&model);
  e->m_nIndex = 100 + seed;
  e->m_nHandle = 0x11120000u + static_cast<DWORD>(seed);
  e->SetJointStt(stt);
  e->SetJointEnd(end);
  e->SetSection(section, 0);
  e->m_dRidgedOffsetStt = seed * 0.01;
  e->m_dRidgedOffsetEnd = seed * 0.02;
  // Different components are released at the two ends: seed 1 gives 1 at the start and 3 at the
  // end, so swapped ends would be noticed.
  e->SetEndRelease(TRUE, seed % 6);
  e->SetEndRelease(FALSE, (seed + 2) % 6);
  e->m_nStoredA = seed + 1;
  e->m_nStoredB = seed + 2;
  e->m_nStoredC = seed + 3;
  e->m_sStoredA.Format("A%d", seed);
  e->m_sStoredB.Format("B%d", seed);
  for (int i = 0; i < 3; ++i) {
    // Start and end outlines get the same number of points here and in the next pair. The reader
    // empties a pair whose counts differ, so unequal ones would not come back.
    e->m_vArrSectionStt.Add(CVector(i, seed, 0));
    e->m_vArrSectionEnd.Add(CVector(i, seed, 6));
  }
  e->m_vArrSectionFPStt.Add(CVector(seed, 0, 0));
  e->m_vArrSectionFPEnd.Add(CVector(seed, 0, 6));
  e->m_nShapeType = seed % 8;
  e->m_nColorMode = 2;
  e->m_bOptimizerMoved = 1;
  // Uses both halves of the integer: seed 1 gives 65538, which would come back as 2 if it passed
  // through 16 bits.
  e->m_nSdnfNumber = seed * 65536 + 2;
  // Stays within 1 to 9: seed 0 gives 1, seed 3 gives 4.
  e->m_nCardinalPoint = 1 + seed % 9;
  e->m_nSdnfStatus = seed;
  e->m_nSdnfType = 13;
  e->m_nSdnfCode = -seed;
  e->SetAttrName("VBRACE");
  // Two double-byte characters, written as escapes so that the encoding of the source does not
  // matter. They must survive as raw bytes.
  e->SetAttrProfile("\xB1\xE2\xB5\xD5");  // code page 949 text
  e->SetAttrMaterial("SS490");
  e->SetOrientationVector(CVector(0, -1, 0));
  e->m_dDisOnPlane = 1.5;
  e->m_dDisAtDepth = -2.5;
  e->m_vOffsetStt = CVector(0.05, 0, 0);
  e->m_vOffsetEnd = CVector(0, 0, -0.05);
  e->m_sMarkPlan = "PL";
  e->m_sMarkElevation = "EL";
  e->m_sMarkSection = "SC";
  e->m_sMark4 = "4";
  e->m_sMark5 = "5";
  e->m_dBetaAngle = 30.0 * seed;
  e->m_nMarkLevel1 = seed;
  e->m_nMarkLevel2 = seed + 1;
  e->m_bElementCrash = 1;
  e->m_nMaterial = 3;
  e->m_nAnalysisSegment = 5;
  e->m_pFireProofing = new CFireProofing;
  e->m_pFireProofing->m_nType = 1 + seed % 4;
  // The + 1 keeps the thickness above zero for seed 0, so a value lost in loading cannot pass for
  // the one stored. The cutback length below does the same.
  e->m_pFireProofing->m_dThickness = 0.01 * (seed + 1);
  e->m_pFireProofing->SetMark(0, "FP");
  e->m_nSectionMergeMark = seed;
  e->m_CutbackStt.SetLength(0.1 * (seed + 1));
  e->m_CutbackStt.SetCutOv(CVector(1, 0, seed));
  e->m_CutbackEnd.SetLength(0.05);
  e->m_CutbackEnd.m_nPosition = 0;
  CString mark;
  mark.Format("MK%d", seed);
  e->SetMarkElement(mark);
  return e;
}

TEST(ElementRecordTest, AMemberWithMergedSubMembersIsReadBackFieldByField) {
  CQzEttManage model(0, 0);
  CQzSection* h = model.AddSection("H-200X100");
  CQzSection* l = model.AddSection("L-50X50");
  // Four nodes with indexes 10 to 13 at x = 0, 3, 6 and 9. The member spans the first and the
  // last, and its three sub-members the gaps between neighbours.
  CQzEttJoint* joints[4];
  for (int i = 0; i < 4; ++i) {
    joints[i] = new CQzEttJoint(10 + i, CVector(3.0 * i, 0, 0));
    model.AddEtt(joints[i], 0, 0);
  }
  // Seed 0 goes to the outer member and 1 to 3 to the sub-members, so a value read into the wrong
  // level differs in most fields.
  CQzEttElement* merged = MakeMember(model, 0, joints[0], joints[3], h);
  merged->SetSectionVar(l);
  for (int i = 0; i < 3; ++i) merged->AddMergedElement(MakeMember(model, i + 1, joints[i], joints[i + 1], l), TRUE);
  model.AddEtt(merged, 0, 0);

  const Bytes bytes = StoreBytes(*merged);
  CQzEttElement back(&model);
  EXPECT_EQ(LoadBytes(back, bytes), 0u);
  // Loading leaves indexes behind. This call turns them into node and section pointers, for the
  // sub-members too, and needs the model that back was constructed with.
  back.InitAfterSerialize();
  ExpectSameRecord(*merged, back);
  EXPECT_EQ(back.GetJointStt(), joints[0]);
  EXPECT_EQ(back.GetSection(), h);
  EXPECT_EQ(back.GetSectionVar(), l);
  ASSERT_EQ(back.GetMergedElementSize(), 3);
  EXPECT_TRUE(back.IsMergedElementOwned(2)) << "read from the file: owned";
  const CQzEttElement* sub = back.GetMergedElement(1);
  // The sub-members were created during loading, so they must have been given the model for their
  // own nodes and sections to be found.
  EXPECT_EQ(sub->m_pManage, &model);
  EXPECT_EQ(sub->GetJointStt(), joints[1]);
  EXPECT_EQ(sub->GetJointEnd(), joints[2]);
  EXPECT_EQ(sub->GetSection(), l);
  // Sub-member 1 was made with seed 2, hence MK2.
  EXPECT_EQ(sub->GetMarkElement(), "MK2");
  // Covers what the comparison by fields might leave out, since any stored item that changed on
  // the way would alter the bytes.
  EXPECT_EQ(StoreBytes(back), bytes) << "written again, the same bytes";
}

TEST(ElementRecordTest, TheSectionIsStoredByName) {
  CQzEttManage model(0, 0);
  // The list becomes A, B, A and an empty name, at positions 0 to 3. The cases below are worked
  // out from that order.
  CQzSection* a = model.AddSection("A");
  CQzSection* b = model.AddSection("B");
  CQzSection* twin = model.AddSection("A");
  CQzSection* unnamed = model.AddSection("");
  // A section with a name of its own that was never added to the model, so the search by name
  // finds nothing and -1 is written.
  CQzSection outside;
  outside.SetName(0, "NOT-LISTED");

  struct Case {
    CQzSection* section;
    LONG index;
    CQzSection* bound;
  } cases[] = {
      {a, 0, a}, {b, 1, b}, {twin, 0, a}, {unnamed, -1, nullptr}, {&outside, -1, nullptr}, {nullptr, -1, nullptr}};
  for (const Case& c : cases) {
    CQzEttElement e(&model);
    e.SetSection(c.section, 0);
    e.SetSectionVar(c.section);
    CQzEttElement back(&model);
    LoadBytes(back, StoreBytes(e));
    // Looked at before binding, to tell a wrong index in the record from a wrong lookup
    // afterwards. The second A is stored as 0, the position of the first.
    EXPECT_EQ(back.m_nIndexSection, c.index);
    EXPECT_EQ(back.m_nIndexSectionEnd, c.index);
    back.InitAfterSerialize();
    EXPECT_EQ(back.GetSection(), c.bound) << "duplicates bind the first";
    EXPECT_EQ(back.GetSectionVar(), c.bound);
  }

  // An index at or past the end of the list binds no section.
  for (LONG index : {4, 5, 1000}) {
    CQzEttElement e(&model);
    e.m_nIndexSection = index;
    e.m_nIndexSectionEnd = index;
    e.InitAfterSerialize();
    EXPECT_EQ(e.GetSection(), nullptr);
    EXPECT_EQ(e.GetSectionVar(), nullptr);
  }
  // Reading goes by position and not by name, so index 3 binds the unnamed section, even though a
  // member that uses it is written with -1. It is also the last valid index, next to the 4 refused
  // above.
  CQzEttElement last(&model);
  last.m_nIndexSection = 3;
  last.InitAfterSerialize();
  EXPECT_EQ(last.GetSection(), unnamed);
}

TEST(ElementRecordTest, AStoredNodeIndexThatNamesNoNodeFallsBackToTheOwnPoints) {
  CQzEttManage model(0, 0);
  // The model has the fixture's end node 22 but not its start node 21, so one member shows both
  // outcomes.
  CQzEttJoint* kept = new CQzEttJoint(22, CVector(9, 9, 9));
  model.AddEtt(kept, 0, 0);
  CQzEttElement e(&model);
  LoadBytes(e, MemberRecord(5).b);  // nodes 21 and 22
  e.InitAfterSerialize();
  EXPECT_EQ(e.GetJointStt(), nullptr) << "no node 21";
  EXPECT_TRUE(Same(e.GetPosStt(FALSE, FALSE), CVector(1, 2, 3)));
  EXPECT_EQ(e.GetJointEnd(), kept);
  // A bound node takes precedence over the stored end point, which is (4, 5, 6) in the fixture.
  EXPECT_TRUE(Same(e.GetPosEnd(FALSE, FALSE), CVector(9, 9, 9)));

  // Read again into a member that had nodes: the file's indexes decide.
  CQzEttElement reused(&model);
  // The member starts with a valid node on the side whose stored index names none. Keeping the old
  // pointer would tie the loaded member to a node from before the load.
  reused.SetJointStt(kept);
  LoadBytes(reused, MemberRecord(5).b);
  reused.InitAfterSerialize();
  EXPECT_EQ(reused.GetJointStt(), nullptr);
}

TEST(ElementRecordTest, AMergedCountLargerThanTheFileThrowsBeforeMakingMembers) {
  RecordBytes sub = MemberRecord(5);
  // Three sub-members announced, two present: their bytes cannot hold a third.
  Bytes bytes = MemberRecord(5, {sub, sub}).b;
  // Counted back from the end: the three bytes of the member mark, the two sub-records, then the
  // four bytes of the count itself.
  const size_t count = bytes.size() - 3 - 2 * sub.b.size() - 4;
  ASSERT_EQ(bytes[count], 2);
  // Changes the low byte, which turns the little-endian count from 2 into 3 while the bytes that
  // follow stay the same.
  bytes[count] = 3;
  CQzEttElement e;
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { LoadBytes(e, bytes); }));
  // Two whole sub-records are present and could have been read. An empty list shows that the count
  // is weighed against the remaining bytes before the first one is made.
  EXPECT_EQ(e.GetMergedElementSize(), 0) << "no sub-member was made";

  // The largest int32: multiplied by a record size in 32 bits it would overflow, so it tests the
  // check as well as the count.
  const int huge = 0x7FFFFFFF;
  std::memcpy(&bytes[count], &huge, 4);
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { LoadBytes(e, bytes); }));
  // A negative count must be refused like one that is too large, rather than be taken for no
  // sub-members.
  const int negative = -1;
  std::memcpy(&bytes[count], &negative, 4);
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { LoadBytes(e, bytes); }));
  EXPECT_EQ(e.GetMergedElementSize(), 0);
}

TEST(ElementRecordTest, MergedSubMembersLoadSixteenLevelsDeepAndNoDeeper) {
  // A chain of levels: the member, its one sub-member, that one's, and so on.
  auto chain = [](int levels) {
    CQzEttElement* top = new CQzEttElement;
    CQzEttElement* at = top;
    for (int i = 0; i < levels; ++i) {
      CQzEttElement* sub = new CQzEttElement;
      // Numbers the members by depth: the top keeps its own index, the first sub-member gets 1 and
      // the deepest gets the number of levels.
      sub->m_nIndex = i + 1;
      // Passed as owned, so deleting the top member releases the whole chain.
      at->AddMergedElement(sub, TRUE);
      at = sub;
    }
    return top;
  };
  // Both sides of the limit: sixteen levels below the top member must load, seventeen must not.
  for (int levels : {CQzEttElement::kMaxMergedDepth, CQzEttElement::kMaxMergedDepth + 1}) {
    CQzEttElement* written = chain(levels);
    // The writer accepts the deeper chain too. The limit is applied in reading, where a record
    // decides how far the calls nest.
    const Bytes bytes = StoreBytes(*written);
    delete written;
    CQzEttElement back;
    const bool threw = qztest::CatchException<CArchiveException>([&] { LoadBytes(back, bytes); }) != nullptr;
    if (levels == CQzEttElement::kMaxMergedDepth) {
      EXPECT_FALSE(threw) << levels << " levels";
      const CQzEttElement* at = &back;
      int depth = 0;
      // Follows the first sub-member down and counts the steps, so that both the depth reached and
      // the index of the deepest member can be compared with the chain written.
      while (at->IsElementHasMergedElement()) {
        at = at->GetMergedElement(0);
        ++depth;
      }
      EXPECT_EQ(depth, levels);
      EXPECT_EQ(at->m_nIndex, levels);
    } else {
      EXPECT_TRUE(threw) << levels << " levels";
    }
  }
}

TEST(ElementRecordTest, OutlinesOfUnequalPointCountsAreEmptiedAndNoted) {
  Bytes bytes = MemberRecord(5).b;
  CQzEttElement e;
  qztest::LoadWith(bytes, [&](CArchive& ar) {
    e.Serialize(ar);
    // The unchanged record needs no repair, so the 1 expected further down can come from the added
    // point alone.
    EXPECT_EQ(ar.GetRepairCount(), 0);
  });
  EXPECT_EQ(e.m_vArrSectionStt.GetSize(), 2);

  // The same record with a third point in the end outline.
  RecordBytes base;
  qztest::EntityBase(base, ENT_ELEMENT, 7, 0x11110007u);
  // Behind the header: schema 4, offsets 16, releases 48, four indexes 16, two points 48, two
  // numbers 8, the text tB 3, and the start outline with 4 + 48. The count of the end outline is
  // therefore 195 bytes in.
  const size_t endOutline = base.b.size() + 4 + 16 + 48 + 16 + 48 + 8 + 3 + 4 + 2 * 24;
  ASSERT_EQ(bytes[endOutline], 2);
  bytes[endOutline] = 3;
  RecordBytes extra;
  extra.Point(2, 0, 1);
  // The extra point goes behind the count and the two existing points, so the record is consistent
  // in itself and just the two outlines disagree.
  bytes.insert(bytes.begin() + static_cast<long>(endOutline) + 4 + 2 * 24, extra.b.begin(), extra.b.end());
  CQzEttElement repaired;
  qztest::LoadWith(bytes, [&](CArchive& ar) {
    repaired.Serialize(ar);
    // The mismatch is noted once for the pair, and loading goes on without an exception.
    EXPECT_EQ(ar.GetRepairCount(), 1);
  });
  // The start outline is dropped although it was intact. An end with three points cannot be paired
  // with a start of two, so neither is kept.
  EXPECT_EQ(repaired.m_vArrSectionStt.GetSize(), 0);
  EXPECT_EQ(repaired.m_vArrSectionEnd.GetSize(), 0);
  // The three points were read in full before being discarded, so the items behind them are still
  // found at the right place.
  EXPECT_EQ(repaired.GetAttrName(), "GIRDER") << "the rest is read";
}

}  // namespace
