// The generic component and the component text records: their archive
// forms, byte for byte, and the generic component's copy.
#include <gtest/gtest.h>

#include <memory>

#include "components/style/QzCompTextInfo.h"
#include "components/style/QzEttCompAny.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"
#include "support/RecordBytes.h"

namespace {

using qztest::Bytes;
using qztest::LoadBytes;
using qztest::RecordBytes;
using qztest::StoreBytes;

// The component part of a new generic component as the base writes it.
Bytes ComponentPart(CQzEttCompAny& any) {
  // The qualified name turns off virtual dispatch, so only the base's Serialize runs and the bytes
  // stop where the component's own schema, number and text would begin.
  return qztest::StoreWith([&](CArchive& ar) { any.CQzEttComponent::Serialize(ar); });
}

TEST(QzEttCompAnyTest, NewComponentHasKind22ZeroAndNoText) {
  CQzEttManage model(0, 0);
  // The model is declared first, so it outlives the component built on it.
  for (CQzEttCompAny* any : {new CQzEttCompAny, new CQzEttCompAny(&model)}) {
    std::unique_ptr<CQzEttCompAny> owned(any);
    EXPECT_EQ(any->m_nEttType, ENT_COMPANY);
    EXPECT_EQ(any->value, 0);
    EXPECT_TRUE(any->text.IsEmpty());
    EXPECT_STREQ(any->GetRuntimeClass()->m_lpszClassName, "CQzEttCompAny");
    EXPECT_TRUE(any->IsKindOf(RUNTIME_CLASS(CQzEttComponent)));
  }
  CQzEttCompAny any;
  any.value = 4;
  any.text = "KEPT";
  // Init puts the number back to 0 but leaves the text alone, so a caller that wants both cleared
  // has to empty the text itself.
  any.Init();
  EXPECT_EQ(any.value, 0);
  EXPECT_EQ(any.text, "KEPT");
}

// Its own part follows the component part: schema 0, the number, the text;
// a stored schema other than 0 reads the same two items.
TEST(QzEttCompAnyTest, OwnPartFollowsTheComponentPart) {
  CQzEttCompAny source;
  source.value = -17;
  source.text = "PUMP BASE";
  source.m_sName = "ANY";
  // Taken after the name is set, so these bytes already hold ANY and the expected array needs no
  // knowledge of the base layout. The loads below start with the same prefix.
  const Bytes base = ComponentPart(source);
  Bytes expected = base;
  const Bytes own = RecordBytes().Put<int>(0).Put<int>(-17).Text("PUMP BASE").b;
  expected.insert(expected.end(), own.begin(), own.end());
  EXPECT_EQ(StoreBytes(source), expected);

  for (int schema : {0, 1, 7, -1}) {
    Bytes stored = base;
    const Bytes part = RecordBytes().Put<int>(schema).Put<int>(-17).Text("PUMP BASE").b;
    stored.insert(stored.end(), part.begin(), part.end());
    CQzEttCompAny back;
    EXPECT_EQ(LoadBytes(back, stored), 0u) << schema;
    EXPECT_EQ(back.value, -17) << schema;
    EXPECT_EQ(back.text, "PUMP BASE") << schema;
    EXPECT_EQ(back.m_sName, "ANY") << schema;
  }
}

TEST(QzEttCompAnyTest, AssignmentCopiesChildrenNumberAndText) {
  CQzEttManage model(0, 0);
  auto* source = new CQzEttCompAny(&model);
  model.AddEtt(source, 0, 0);
  source->AttachEtt(new CQzEttJoint(-1, CVector(1, 2, 3)), 0, 1);
  source->value = 3;
  source->text = "T";
  auto* target = new CQzEttCompAny(&model);
  model.AddEtt(target, 0, 0);
  *target = *source;
  EXPECT_EQ(target->value, 3);
  EXPECT_EQ(target->text, "T");
  ASSERT_EQ(target->GetEntityCount(), 1);
  CQzEntityObj* child = model.GetEtt(qz::KeyHandle(target->GetEntityList().GetHead()));
  ASSERT_NE(child, nullptr);
  // The copied child has to be an entity of its own: registered in the model, parented to the
  // target and under a handle other than the source child's. Sharing the handle would leave one
  // joint in two child lists.
  EXPECT_EQ(child->m_nParent, target->m_nHandle);
  EXPECT_NE(child->m_nHandle, qz::KeyHandle(source->GetEntityList().GetHead()));
}

TEST(QzCompTextInfoTest, RecordsLayOutTheirSchemaBlocks) {
  CQzCompTextInfoEx empty;
  const Bytes emptyBytes = StoreBytes(empty);
  // 52 bytes: the schema takes 4, four empty texts 1 length byte each, the second schema 4 and
  // five doubles 40.
  EXPECT_EQ(emptyBytes.size(), 52u);
  EXPECT_EQ(emptyBytes, RecordBytes().Put<int>(0).Text("").Text("").Text("").Text("").Put<int>(0)
                            .Put(0.0).Put(0.0).Put(0.0).Put(0.0).Put(0.0).b);

  CQzCompTextInfoEx filled;
  filled.object_name = "HANDRAIL";
  filled.mto_category = "FIXED";
  filled.type_code = "HR001";
  filled.mark = "HR-3";
  filled.top_rail_level = 1.1;
  filled.post_length = 1.05;
  filled.top_rail_length = 12.5;
  filled.weight_per_length = 4.0;
  filled.total_weight = 50.0;
  const Bytes fixture = RecordBytes().Put<int>(0).Text("HANDRAIL").Text("FIXED").Text("HR001").Text("HR-3")
                            .Put<int>(0).Put(1.1).Put(1.05).Put(12.5).Put(4.0).Put(50.0).b;
  EXPECT_EQ(StoreBytes(filled), fixture);

  // Stored schemas are ignored; the items after them are read as they stand.
  Bytes otherSchemas = fixture;
  otherSchemas[0] = 5;
  // Skips the first schema and the four texts, each a length byte plus its characters: 4 + 9 + 6 +
  // 6 + 5 = 30, the low byte of the second schema. Changing one byte is enough, as the ints are
  // stored little-endian, so 0 becomes 2.
  otherSchemas[4 + 9 + 6 + 6 + 5] = 2;
  CQzCompTextInfoEx back;
  EXPECT_EQ(LoadBytes(back, otherSchemas), 0u);
  EXPECT_EQ(back.mark, "HR-3");
  EXPECT_EQ(back.type_code, "HR001");
  EXPECT_EQ(back.total_weight, 50.0);
  EXPECT_EQ(back.weight_per_length, 4.0);

  CQzCompTextInfo plain;
  plain.object_name = "STAIR";
  // The plain record ends after the mark, with no second schema or numbers: 4 + 6 + 1 + 1 + 1 = 13
  // bytes.
  EXPECT_EQ(StoreBytes(plain), RecordBytes().Put<int>(0).Text("STAIR").Text("").Text("").Text("").b);
  CQzCompTextInfo plainBack;
  EXPECT_EQ(LoadBytes(plainBack, StoreBytes(plain)), 0u);
  EXPECT_EQ(plainBack.object_name, "STAIR");
}

}  // namespace
