// The plate entity's record side: defaults, copies, corner records,
// material texts, the SDNF id, the archive record of schemas 0 to 4 and
// what loading repairs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "PlateRecordBytes.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzTexture.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/MemFile.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/LineFeedback.h"
#include "support/ModelViews.h"

namespace {

using qztest::PlateFixture;

::testing::AssertionResult Near(const CVector& a, const CVector& b, double tol = 1e-12) {
  // Each component is compared on its own, so the tolerance is not a distance. A NaN component
  // fails its comparison and ends in the failure message.
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

// Takes a brace list of points, so outlines can be written inline; their order is the vertex order
// that the corner indexes refer to.
CVectorArray Points(const std::vector<CVector>& points) {
  CVectorArray a;
  for (const CVector& p : points) a.Add(p);
  return a;
}

// Loads the record into a fresh plate; the repair notes the archive collected.
std::vector<CString> Load(CQzEttPlate& plate, const qztest::Bytes& bytes) {
  // The const_cast only satisfies the file's constructor; the archive is opened for loading, so
  // the test's bytes are read, not written.
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  plate.Serialize(ar);
  // The record must be consumed to its last byte. A field skipped for some schema would otherwise
  // go unnoticed here, yet shift whatever is stored after the plate in a model.
  EXPECT_EQ(ar.GetBytesLeft(), 0u);
  return ar.GetRepairTexts();
}

// Pins the constructor's values one by one, because records of older schemas leave the fields they
// lack at these defaults.
TEST(QzEttPlate, NewPlatesHaveTheDefaults) {
  CQzEttPlate p;
  EXPECT_EQ(p.m_nEttType, ENT_PLATE);
  EXPECT_EQ(p.m_nIndex, 0) << "not -1";
  EXPECT_TRUE(p.IsKindOf(RUNTIME_CLASS(CQzEttSolid)));
  for (double v : {p.m_dTextureOriginX, p.m_dTextureOriginY, p.m_dTextureScaleX, p.m_dTextureScaleY}) EXPECT_EQ(v, 1.0);
  EXPECT_EQ(p.m_sName, "SLAB");
  EXPECT_EQ(p.m_sGrade, "SS400");
  EXPECT_EQ(p.m_nOffsetMode, 1);
  EXPECT_EQ(p.m_dThickness, 0.01);
  EXPECT_EQ(p.m_nVertexCount, 4);
  EXPECT_EQ(p.m_nSdnfValue4, 99);
  EXPECT_EQ(p.m_nZrtCode, 8);
  EXPECT_EQ(p.m_dSdnfPointValue1, 1.0);
  EXPECT_EQ(p.m_dSdnfPointValue2, 1.0);
  EXPECT_EQ(p.m_nMaterial, 0);
  EXPECT_TRUE(p.m_vSlotDirection == CVector());
  EXPECT_FALSE(p.IsValidPlate()) << "no outline yet";
  // LONG{12} picks the constructor that takes an index; the one taking a model pointer is used in
  // the tests below.
  EXPECT_EQ(CQzEttPlate(LONG{12}).m_nIndex, 12);

  // Init empties the faces and the records but keeps base and holes.
  p.SetArray(Points(qztest::Square(0)), 0.02, 1);
  // SetArray alone leaves a new plate without corner records. This setter creates four, so the
  // zero count after Init shows that they were removed.
  p.SetAttribType(1, 1);
  CQzHole hole;
  hole.SetCircleHole(CVector(0.5, 0.5, 0), CVector(0, 0, 1), 0.1);
  p.m_arrPlateHole.Add(hole);
  p.m_sName = "P";
  // Every kind of content is filled by now: faces, base, corner records, a hole and a changed
  // name. What is zero afterwards was therefore emptied, and what remains was kept.
  p.Init();
  EXPECT_EQ(p.m_arrTop.GetSize(), 0);
  EXPECT_EQ(p.m_arrBottom.GetSize(), 0);
  EXPECT_EQ(p.m_arrAttrib.GetSize(), 0);
  EXPECT_EQ(p.m_arrBase.GetSize(), 4);
  EXPECT_EQ(p.m_arrPlateHole.GetSize(), 1);
  EXPECT_EQ(p.m_sName, "SLAB");
}

// Covers both forms of Copy and self-assignment. A field added to the plate needs a line here too,
// since a copy that drops it still looks like a valid plate.
TEST(QzEttPlate, CopiesCarryMaterialExchangeValuesAndTexture) {
  CQzEttManage model(0, 0);
  auto* src = new CQzEttPlate(&model);
  model.AddEtt(src, 0, 0);
  // With offset mode 0 the top lies on the base and the bottom one thickness away along the
  // normal: base z 0 and thickness 0.02 put the bottom at z 0.02, as checked on the copy.
  src->SetArray(Points(qztest::Square(0)), 0.02, 0);
  src->SetAttribType(2, 2);
  src->SetAttribValue(2, 0.1, 1, 2, 3);
  src->m_nMaterial = CQzEttPlate::MATERIAL_CONCRETE;
  src->m_sExchangeType = "ZRTPLATE";
  src->m_nZrtCode = 3;
  src->m_dTextureOriginX = 5;
  src->m_dTextureOriginY = 6;
  src->m_dTextureScaleX = 7;
  src->m_dTextureScaleY = 8;
  src->m_nGrateType = 1;
  src->m_sName = "GRATING";
  src->m_bSlottedHole = 1;
  src->m_dSlotLength = 0.05;
  src->m_vSlotDirection = CVector(0, 1, 0);
  src->SetDrawColor(0.1, 0.2, 0.3);
  // Fills the working outlines, and the next line sets the built flag by hand. Both are then
  // non-empty in the source, so finding them empty in the copy proves that they are not carried
  // over.
  src->RegenVertex();
  src->m_bSolidBuilt = 1;

  const LONG before = model.GetCountAllEtt();
  // Copy(1) also enters the copy in the model: the entity count grows by one and the copy gets a
  // handle of its own.
  auto* copy = static_cast<CQzEttPlate*>(src->Copy(1));
  EXPECT_EQ(model.GetCountAllEtt(), before + 1);
  EXPECT_NE(copy->m_nHandle, src->m_nHandle);
  EXPECT_EQ(copy->m_nMaterial, CQzEttPlate::MATERIAL_CONCRETE);
  EXPECT_EQ(copy->GetMaterialString(), "Concrete");
  EXPECT_EQ(copy->m_sExchangeType, "ZRTPLATE");
  EXPECT_EQ(copy->m_nZrtCode, 3);
  EXPECT_EQ(copy->m_dTextureOriginX, 5);
  EXPECT_EQ(copy->m_dTextureOriginY, 6);
  EXPECT_EQ(copy->m_dTextureScaleX, 7);
  EXPECT_EQ(copy->m_dTextureScaleY, 8);
  EXPECT_EQ(copy->m_nGrateType, 1);
  EXPECT_EQ(copy->m_nOffsetMode, 0);
  EXPECT_EQ(copy->m_dThickness, 0.02);
  EXPECT_EQ(copy->m_sName, "GRATING");
  EXPECT_EQ(copy->m_bSlottedHole, 1);
  EXPECT_EQ(copy->m_dSlotLength, 0.05);
  EXPECT_TRUE(copy->m_vSlotDirection == CVector(0, 1, 0));
  EXPECT_TRUE(copy->GetDrawColor() == CVector(0.1, 0.2, 0.3));
  ASSERT_EQ(copy->m_arrTop.GetSize(), 4);
  EXPECT_TRUE(copy->m_arrBottom.GetAt(2) == CVector(1, 1, 0.02));
  EXPECT_EQ(copy->GetAttribType(2), 2);
  // The values went in as 0.1, 1, 2, 3, so index 3 must give 3.
  EXPECT_EQ(copy->GetAttribValue(2, 3), 3.0);
  // Derived data stays behind: it is rebuilt by the copy's next drawing.
  EXPECT_EQ(copy->m_arrVertexTop.GetSize(), 0);
  EXPECT_EQ(copy->m_bSolidBuilt, 0);
  // The copy owns its own points.
  src->m_arrTop.SetAt(0, CVector(9, 9, 9));
  EXPECT_TRUE(copy->m_arrTop.GetAt(0) == CVector(0, 0, 0));

  // Copy(0) leaves the model's count alone although the copy still points to that model. The
  // caller owns such a copy, hence the delete below.
  CQzEttPlate* loose = static_cast<CQzEttPlate*>(src->Copy(0));
  EXPECT_EQ(model.GetCountAllEtt(), before + 1);
  EXPECT_EQ(loose->m_pManage, &model);
  delete loose;
  *src = *src;
  EXPECT_EQ(src->m_arrTop.GetSize(), 4) << "self-assignment";
}

// Corner records are made lazily: the setters create them, one per base vertex, and getters answer
// 0 while there are none.
TEST(QzEttPlate, CornerRecordsFollowTheBaseOutline) {
  CQzEttPlate p;
  CVectorArray five = Points({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}});
  p.SetArray(five, 0.01, 1);
  EXPECT_EQ(p.GetAttribType(4), 0) << "an empty list answers 0";
  EXPECT_EQ(p.GetAttribValue(4, 0), 0.0);

  // The first setter creates five zeroed records and then changes number 2, so the others must
  // read as type 0 with four zero values.
  p.SetAttribType(2, 1);
  ASSERT_EQ(p.m_arrAttrib.GetSize(), 5);
  for (LONG i = 0; i < 5; ++i) {
    EXPECT_EQ(p.GetAttribType(i), i == 2 ? 1 : 0) << i;
    for (LONG k = 0; k < 4; ++k) EXPECT_EQ(p.GetAttribValue(i, k), 0.0);
  }
  p.SetAttribValue(2, 0.1, 0.2, 0.3, 0.4);
  p.SetAttribType(0, 3);
  EXPECT_EQ(p.GetAttribType(2), 1) << "the same base count keeps the records";
  EXPECT_EQ(p.GetAttribValue(2, 3), 0.4);

  // Another base count: the next setter starts all records afresh.
  p.SetArray(Points(qztest::Square(0)), 0.01, 1);
  // The list still holds five records for a base that now has four points. The setter notices the
  // difference and starts again, which is why index 0 no longer has the type 3 given above.
  p.SetAttribValue(1, 0.5, 0, 0, 0);
  ASSERT_EQ(p.m_arrAttrib.GetSize(), 4);
  EXPECT_EQ(p.GetAttribType(0), 0);
  EXPECT_EQ(p.GetAttribValue(1, 0), 0.5);
  // An index outside the records is refused, not read.
  EXPECT_TRUE(qztest::CatchException<CInvalidArgException>([&] { p.GetAttribType(4); }));
}

TEST(QzEttPlate, MaterialTextsAndTheSdnfId) {
  CQzEttPlate p;
  const char* names[] = {"Steel", "Concrete", "Aluminum", "Timber"};
  for (int kind = 0; kind < 4; ++kind) {
    p.m_nMaterial = kind;
    EXPECT_EQ(p.GetMaterialString(), names[kind]);
    // A value outside the four kinds is set first, so a setter that did nothing would be noticed.
    p.m_nMaterial = 7;
    p.SetMaterialString(names[kind]);
    EXPECT_EQ(p.m_nMaterial, kind);
  }
  p.m_nMaterial = 7;
  EXPECT_EQ(p.GetMaterialString(), "Unknown Material");
  p.m_nMaterial = 2;
  p.SetMaterialString("steel");
  EXPECT_EQ(p.m_nMaterial, 2) << "the comparison is case-sensitive";
  p.SetMaterialString("");
  EXPECT_EQ(p.m_nMaterial, 2);

  p.m_nIndex = 3;
  p.SetDataBeforeExportSdnf();
  // The id is index * 65536 + 4: for index 3 that is 196608 + 4 = 196612.
  EXPECT_EQ(p.m_nSdnfId, 196612);
  p.m_nIndex = 4;
  p.SetDataBeforeExportSdnf();
  EXPECT_EQ(p.m_nSdnfId, 196612) << "an id once set stays";
  // Zero means that no id has been given, so clearing it lets the next call compute one.
  p.m_nSdnfId = 0;
  // 0x12345 needs more than 16 bits. Multiplied by 65536 it would not fit in 32 bits, so only
  // 0x2345 goes into the upper half of the id.
  p.m_nIndex = 0x12345;
  p.SetDataBeforeExportSdnf();
  EXPECT_EQ(p.m_nSdnfId, 0x2345 * 65536 + 4) << "the low 16 bits of the index";
}

// Stores a plate with nearly every field set to its own value, so two fields swapped between
// storing and loading show up as wrong values.
TEST(QzEttPlate, RecordRoundTripAndTheSchema4Layout) {
  CQzEttPlate src;
  src.m_nIndex = 9;
  src.SetArray(Points({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}), 0.03, 2);
  src.SetAttribType(1, 2);
  src.SetAttribValue(1, 0.1, 0.2, 0.3, 0.4);
  CQzHole round, outline;
  // One circular hole and one hole given by three vertices, so both forms of the hole record are
  // written and read.
  round.SetExpansionCircleHole(CVector(1, 0.5, 0), CVector(0, 0, 1), CVector(1, 0, 0), 0.02, 0.08);
  outline.m_arrVertex = Points({{0.2, 0.2, 0}, {0.3, 0.2, 0}, {0.3, 0.3, 0}});
  src.m_arrPlateHole.Add(round);
  src.m_arrPlateHole.Add(outline);
  src.m_nGrateType = 1;
  src.m_nSdnfId = 11;
  src.m_nSdnfValue2 = 12;
  src.m_nSdnfValue3 = 13;
  src.m_nSdnfValue4 = 14;
  src.m_sName = "NAME";
  src.m_nSdnfValue6 = 16;
  src.m_sSdnfText = "TEXT";
  src.m_sGrade = "SM520";
  src.m_dOffsetDistance = 0.7;
  src.m_nSdnfShapeCode = 2;
  src.m_dSdnfPointValue1 = 0.8;
  src.m_dSdnfPointValue2 = 0.9;
  src.m_dTextureOriginX = 1.5;
  src.m_dTextureOriginY = 2.5;
  src.m_dTextureScaleX = 3.5;
  src.m_dTextureScaleY = 4.5;
  src.m_nMaterial = 3;
  src.m_sExchangeType = "EXCH";
  src.m_nZrtCode = 17;
  src.m_bSlottedHole = 1;
  src.m_vSlotDirection = CVector(0, 1, 0);
  src.m_dSlotLength = 0.08;

  const qztest::Bytes bytes = qztest::StoreBytes(src);
  CQzEttPlate back;
  EXPECT_TRUE(Load(back, bytes).empty());
  EXPECT_EQ(back.m_nIndex, 9);
  EXPECT_EQ(back.m_nGrateType, 1);
  ASSERT_EQ(back.m_arrBase.GetSize(), 4);
  // Offset mode 2 is the reverse of mode 0: the bottom lies on the base at z 0 and the top at
  // minus the thickness, -0.03.
  EXPECT_TRUE(back.m_arrTop.GetAt(2) == CVector(2, 1, -0.03));
  EXPECT_TRUE(back.m_arrBottom.GetAt(2) == CVector(2, 1, 0));
  EXPECT_EQ(back.m_nOffsetMode, 2) << "kept, not rebuilt";
  EXPECT_EQ(back.m_dThickness, 0.03);
  EXPECT_EQ(back.GetAttribType(1), 2);
  EXPECT_EQ(back.GetAttribValue(1, 2), 0.3);
  ASSERT_EQ(back.m_arrPlateHole.GetSize(), 2);
  EXPECT_EQ(back.m_arrPlateHole.GetAt(0).m_nType, CQzHole::HOLE_CIRCLE);
  EXPECT_EQ(back.m_arrPlateHole.GetAt(1).m_arrVertex.GetSize(), 3);
  EXPECT_EQ(back.m_nSdnfId, 11);
  EXPECT_EQ(back.m_nSdnfValue4, 14);
  EXPECT_EQ(back.m_sName, "NAME");
  EXPECT_EQ(back.m_nSdnfValue6, 16);
  EXPECT_EQ(back.m_sSdnfText, "TEXT");
  EXPECT_EQ(back.m_sGrade, "SM520");
  EXPECT_EQ(back.m_dOffsetDistance, 0.7);
  EXPECT_EQ(back.m_nSdnfShapeCode, 2);
  EXPECT_EQ(back.m_dSdnfPointValue2, 0.9);
  EXPECT_EQ(back.m_dTextureOriginX, 1.5);
  EXPECT_EQ(back.m_dTextureScaleY, 4.5);
  EXPECT_EQ(back.m_nMaterial, 3);
  EXPECT_EQ(back.m_sExchangeType, "EXCH");
  EXPECT_EQ(back.m_nZrtCode, 17);
  EXPECT_EQ(back.m_bSlottedHole, 1);
  EXPECT_TRUE(back.m_vSlotDirection == CVector(0, 1, 0));
  EXPECT_EQ(back.m_dSlotLength, 0.08);
  // The byte comparison also covers the fields not checked singly above, such as m_nSdnfValue2 and
  // m_dTextureOriginY.
  EXPECT_EQ(qztest::StoreBytes(back), bytes) << "stored again, the same bytes";

  // The hand-written schema-4 layout loads and is written back unchanged.
  PlateFixture f;
  f.base = qztest::Square(0);
  f.top = qztest::Square(0.01);
  f.bottom = qztest::Square(-0.01);
  f.cornerTypes = {0, 1, 0, 2};
  f.roundHoles = 1;
  const qztest::RecordBytes fixture = qztest::PlateRecord(f);
  CQzEttPlate hand;
  EXPECT_TRUE(Load(hand, fixture.b).empty());
  // The faces are only 0.02 apart. Getting 0.5 back shows that a record with its own base keeps
  // the stored thickness instead of measuring it.
  EXPECT_EQ(hand.m_dThickness, 0.5) << "as stored";
  EXPECT_EQ(hand.m_nOffsetMode, 2);
  EXPECT_EQ(hand.m_dSlotLength, 0.04);
  EXPECT_EQ(hand.m_dTextureScaleX, 2.0);
  EXPECT_EQ(hand.m_dTextureOriginX, 0.5);
  EXPECT_EQ(hand.m_sGrade, "SM490");
  EXPECT_EQ(qztest::StoreBytes(hand), fixture.b);
}

TEST(QzEttPlate, OlderSchemasLoadWithTheirFields) {
  // The flags tell which fields a schema brings: the ZRT code from 1 on, corner records from 2,
  // base and offset mode from 3.
  struct Case {
    int schema;
    bool zrt, corners, mode;
  } cases[] = {{0, false, false, false}, {1, true, false, false}, {2, true, true, false}, {3, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.schema);
    PlateFixture f;
    f.schema = c.schema;
    // The height 0.003 is deliberately off the middle between the faces, which is 0, so a stored
    // base can be told from a rebuilt one.
    f.base = qztest::Square(0.003);  // stored from schema 3 on
    f.top = qztest::Square(0.01);
    f.bottom = qztest::Square(-0.01);
    f.cornerTypes = {1, 0, 0, 0};
    CQzEttPlate p;
    EXPECT_TRUE(Load(p, qztest::PlateRecord(f).b).empty());
    // 5 is the value in the record; 8 is the constructor's default, which stays when the schema
    // has no such field.
    EXPECT_EQ(p.m_nZrtCode, c.zrt ? 5 : 8);
    EXPECT_EQ(p.m_arrAttrib.GetSize(), c.corners ? 4 : 0);
    EXPECT_EQ(p.m_nMaterial, 1);
    EXPECT_EQ(p.m_dSlotLength, 0.0) << "no slot data before schema 4";
    EXPECT_EQ(p.m_bSlottedHole, 0);
    ASSERT_EQ(p.m_arrBase.GetSize(), 4);
    if (c.mode) {
      // Schema 3 has its base and offset mode: nothing is rebuilt.
      EXPECT_TRUE(p.m_arrBase.GetAt(2) == CVector(1, 1, 0.003));
      EXPECT_EQ(p.m_nOffsetMode, 2);
      EXPECT_EQ(p.m_dThickness, 0.5);
    } else {
      // Below schema 3: base = midpoints, mode 1, thickness |top 0 - bottom 0|.
      EXPECT_TRUE(Near(p.m_arrBase.GetAt(2), CVector(1, 1, 0)));
      EXPECT_EQ(p.m_nOffsetMode, 1);
      // Measured between the first points of the faces, 0.01 - (-0.01) = 0.02, in place of the 0.5
      // in the record.
      EXPECT_NEAR(p.m_dThickness, 0.02, 1e-15);
      EXPECT_EQ(p.m_nVertexCount, 4);
    }
  }

  // A schema-4 record whose base is stored empty beside a top is rebuilt so too.
  PlateFixture empty;
  empty.top = qztest::Square(0.01);
  empty.bottom = qztest::Square(-0.01);
  // A wrong count on purpose: the rebuild must replace it with the 4 vertices of the outline.
  empty.vertexCount = 9;
  CQzEttPlate p;
  EXPECT_TRUE(Load(p, qztest::PlateRecord(empty).b).empty());
  ASSERT_EQ(p.m_arrBase.GetSize(), 4);
  EXPECT_TRUE(Near(p.m_arrBase.GetAt(1), CVector(1, 0, 0)));
  EXPECT_EQ(p.m_nOffsetMode, 1);
  EXPECT_NEAR(p.m_dThickness, 0.02, 1e-15);
  EXPECT_EQ(p.m_nVertexCount, 4);
}

// Unlike a mismatch between outlines, which is repaired with a note, a count the record cannot
// hold or a missing end must stop the load with an archive exception.
TEST(QzEttPlate, StructuralDamageThrows) {
  PlateFixture f;
  f.base = qztest::Square(0);
  f.top = qztest::Square(0.01);
  f.bottom = qztest::Square(-0.01);
  f.cornerTypes = {0, 0, 0, 0};
  const qztest::Bytes good = qztest::PlateRecord(f).b;
  // Where the counts stand in the record: after the entity base record and
  // the three int32 (schema, index, grating) comes the base count.
  qztest::RecordBytes base;
  // Written only to measure how long the entity base record is, so the offset below follows its
  // layout.
  qztest::EntityBase(base, 4, 3, 0x11110042u);
  const size_t baseCount = base.b.size() + 12;
  // Counted back from the end: 40 bytes follow the corner records, which take 36 bytes each (an
  // int32 type and four doubles), and their count stands in the 4 bytes before them. A field
  // appended to the record changes this sum.
  const size_t cornerCount = good.size() - 4 - (4 + 24 + 8) - 4 * 36 - 4;
  for (size_t at : {baseCount, cornerCount}) {
    SCOPED_TRACE(at);
    qztest::Bytes damaged = good;
    int stored = 0;
    // Both counts are 4 in the undamaged record. Checking this first keeps a shifted layout from
    // damaging some other field and passing for the wrong reason.
    std::memcpy(&stored, &damaged[at], 4);
    ASSERT_EQ(stored, 4) << "a count of the record";
    // The value is positive, so a test for negative counts would not stop it; at 24 bytes a point
    // it would claim about 6 GB.
    const int huge = 0x10000000;
    std::memcpy(&damaged[at], &huge, 4);
    CQzEttPlate p;
    EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(p, damaged); }));
  }
  // A record cut short.
  CQzEttPlate p;
  const qztest::Bytes cut(good.begin(), good.end() - 10);
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(p, cut); }));
}

// A surplus of corner records is no damage: it loads without a note and stays until a setter is
// called.
TEST(QzEttPlate, ACornerListOfAnotherLengthIsKeptAsRead) {
  PlateFixture f;
  f.base = qztest::Square(0);
  f.top = qztest::Square(0.005);
  f.bottom = qztest::Square(-0.005);
  f.cornerTypes = {0, 2, 0, 0, 1, 1};  // six records for four vertices
  CQzEttPlate p;
  EXPECT_TRUE(Load(p, qztest::PlateRecord(f).b).empty());
  EXPECT_EQ(p.m_arrAttrib.GetSize(), 6);
  // The working outlines treat the four indexes that exist: the fillet at 1.
  p.RegenVertex();
  // The fillet replaces vertex 1 with 17 points and the other three vertices stay single, giving
  // 20. The records at 4 and 5 have no vertex and add nothing.
  EXPECT_EQ(p.m_arrVertexTop.GetSize(), 3 + 17);
  EXPECT_EQ(p.m_arrVertexBottom.GetSize(), 3 + 17);
  // A setter restores one record per base vertex.
  p.SetAttribType(0, 0);
  EXPECT_EQ(p.m_arrAttrib.GetSize(), 4);
  // Restoring the length starts the records afresh, so the fillet at vertex 1 is lost as well.
  EXPECT_EQ(p.GetAttribType(1), 0);
}

TEST(QzEttPlate, TheTextureNameIsLookedUpAfterLoading) {
  CQzEttManage model(0, 0);
  model.m_arrTexture.Add(new CQzTexture);
  model.m_arrTexture.Add(new CQzTexture);
  // The map holds the texture's index packed into the pointer, not an address. Two textures are
  // added so that index 1 exists.
  model.m_mapTexture["STEEL"] = reinterpret_cast<void*>(INT_PTR{1});
  CQzEttPlate p(&model);
  p.m_sAttr7 = "STEEL";
  p.InitAfterSerialize();
  EXPECT_EQ(p.m_nAttr4, 1);
  p.m_sAttr7 = "WOOD";
  p.m_nAttr4 = -1;
  p.InitAfterSerialize();
  EXPECT_EQ(p.m_nAttr4, -1) << "an unknown name leaves the index";
}

// A bottom two points shorter than the top: loaded with one note, the top
// kept whole, and drawn (both lists, both ways) without reading past an
// outline, which the sanitizer builds check.
TEST(QzEttPlate, AShortBottomLoadsWithOneNoteAndDraws) {
  PlateFixture f;
  // Schema 2 has corner records but no stored base, so loading must build the base from two faces
  // of different length.
  f.schema = 2;
  f.top = {{0, 0, 0.01}, {1, 0, 0.01}, {2, 0.5, 0.01}, {1, 1, 0.01}, {0.5, 1.5, 0.01}, {0, 1, 0.01}};
  f.bottom = {{0, 0, -0.01}, {1, 0, -0.01}, {1, 1, -0.01}, {0, 1, -0.01}};
  f.vertexCount = 6;
  // The types 0 and 1 at indexes 4 and 5 belong to top vertices without a bottom partner, where
  // drawing could run past the shorter outline.
  f.cornerTypes = {0, 1, 2, 3, 0, 1};
  f.roundHoles = 1;

  qztest::ModelViews views(1, 64, 64);
  CQzEttManage& m = views.model;
  m.m_nCurView = 0;
  m.m_View[0].m_rangeModel.Apply(CVector(0, 0, -1));
  m.m_View[0].m_rangeModel.Apply(CVector(2, 2, 1));
  // The view needs a tessellator before the first draw. Its callbacks pass the triangles straight
  // to OpenGL, and the casts are needed because GLU takes every callback as one general function
  // type.
  GLUtesselator* tess = gluNewTess();
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&glBegin));
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&glVertex3dv));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&glEnd));
  m.m_View[0].m_pTess = tess;

  auto* p = new CQzEttPlate(&m);
  const std::vector<CString> notes = Load(*p, qztest::PlateRecord(f).b);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(std::string(notes[0].GetString()).find("bottom outline of 4 points for a top of 6"), std::string::npos)
      << notes[0].GetString();
  EXPECT_EQ(p->m_arrTop.GetSize(), 6) << "the top is primary data";
  EXPECT_EQ(p->m_arrBottom.GetSize(), 4);
  // Six top points against four bottom points give four midpoints, while the vertex count stays at
  // the top's 6.
  EXPECT_EQ(p->m_arrBase.GetSize(), 4) << "midpoints where both faces have the vertex";
  EXPECT_EQ(p->m_nVertexCount, 6);
  m.AddEtt(p, 0, 0);

  m.OpenGLRenderStart(0, 0);
  qztest::GlWindow::UsePixelProjection(64, 64);
  for (int direct : {0, 1}) {
    m.SetOption(direct, qz::OPTION_IMMEDIATE_DRAWING);
    // Lists from the previous round are dropped after the option changes, so each round draws the
    // plate in its own way.
    p->DeleteCallList(-1);
    for (CALL_LIST_TYPE type : {CALL_LIST_FACE, CALL_LIST_LINE}) EXPECT_TRUE(p->ExcuteCallList(type, 0, 0));
  }
  // Picking, snapping and the measures stay within the outlines too.
  CVector hit;
  // The ray starts above the plate and points straight down. The results of this and the next few
  // calls are not compared; the calls matter because they walk outlines of different length.
  p->GetPickPoint(CVector(0.5, 0.5, 5), CVector(0, 0, -1), hit);
  CVector best;
  int first = 1;
  p->GetOsnapMidPoint(CVector(), best, first);
  p->GetOsnapNearPoint(CVector(), best, first, views.windows[0]->hwnd);
  CVector to(0.1, 0.1, 0);
  p->MoveOnePoint(CVector(1, 1, 0), to, 0);
  EXPECT_GT(p->GetSurfaceArea(0), 0.0);
  QzLinePairArray lines;
  p->GetBoundLineArray(lines, 0);
  EXPECT_EQ(lines.size(), 8u);
  m.OpenGLRenderEnd(0, 0);
  // The view's pointer is cleared before the tessellator is deleted, because the views outlive it
  // and would otherwise keep a dangling pointer.
  m.m_View[0].m_pTess = nullptr;
  gluDeleteTess(tess);
}

}  // namespace
