// The layer's state: designs current and released, cursors across a
// release, schema set-up repeated, and the release checks that stop a use
// of an instance after its design is gone.
#include <gtest/gtest.h>

#include "platform/step/Cis2Schema.h"
#include "platform/step/Library.h"
#include "platform/step/RoseCursor.h"
#include "platform/step/RoseDesign.h"
#include "tests/platform/step/StepSamples.h"
#include "tests/platform/step/StepTestSupport.h"

namespace {

using namespace cis2;

class StepLifecycle : public qztest::StepFixture {};

TEST_F(StepLifecycle, AfterReleaseTheLayerAnswersAsNew) {
  EXPECT_EQ(RoseDesign::GetCurrent(), nullptr);
  qztest::RegisterStepSetUp();  // again: harmless
  RoseDesign* read = ReadText(qztest::kFrameModel);
  ASSERT_NE(read, nullptr) << Boxes();
  RoseDesign* made = RoseDesign::Create(Path("new.stp"));
  EXPECT_EQ(RoseDesign::GetCurrent(), made);
  made->New<cartesian_point>();

  RoseCursor cursor;
  cursor.Traverse(read);
  cursor.Domain<cartesian_point>();
  EXPECT_EQ(cursor.GetSize(), 1u);
  ASSERT_NE(cursor.Next(), nullptr);
  cursor.Rewind();

  step::Release();
  EXPECT_EQ(RoseDesign::GetCurrent(), nullptr);
  EXPECT_EQ(cursor.Next(), nullptr);
  EXPECT_EQ(cursor.GetSize(), 0u);
  EXPECT_EQ(step::GetFirstSchema(), nullptr);
  EXPECT_EQ(step::FindEncodingOfPath("x.stp"), CString());

  // Nothing registered: the same file has only generic instances until the
  // schema is set up again.
  RoseDesign* bare = ReadText(qztest::kFrameModel);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetSchema(), nullptr);
  qztest::RegisterStepSetUp();
  RoseDesign* again = ReadText(qztest::kFrameModel);
  ASSERT_NE(again, nullptr);
  RoseCursor fresh;
  fresh.Traverse(again);
  fresh.Domain<cartesian_point>();
  EXPECT_NE(fresh.Next(), nullptr);
}

TEST_F(StepLifecycle, CursorsWalkInCreationOrderWithSubtypes) {
  RoseDesign* d = RoseDesign::Create(Path("new.stp"));
  qztest::FillEveryValueForm(*d);
  RoseCursor all;
  all.Traverse(d);
  size_t typed = 0;
  while (step::Object* o = all.Next()) {
    EXPECT_FALSE(o->IsGeneric());
    ++typed;
  }
  EXPECT_EQ(typed, d->GetCount() - 1);  // all but the record of a type outside the schema
  RoseCursor items;
  items.Traverse(d);
  items.Domain<representation_item>();
  std::vector<std::string> names;
  while (step::Object* o = items.Next()) names.push_back(o->GetTypeNames().front());
  EXPECT_EQ(names, (std::vector<std::string>{"cartesian_point", "cartesian_point", "direction", "axis2_placement_3d",
                                             "trimmed_curve"}));
  // A new instance joins the walk at its end.
  d->New<cis2::line>();
  EXPECT_EQ(items.Next()->GetTypeNames().front(), "line");
  EXPECT_EQ(items.Next(), nullptr);
}

using StepLifecycleDeathTest = StepLifecycle;

TEST_F(StepLifecycleDeathTest, UsingAnInstanceAfterReleaseStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const bool checks = step::GetReleaseChecks();
  step::SetReleaseChecks(true);
  RoseDesign* d = RoseDesign::Create(Path("new.stp"));
  cartesian_point* p = d->New<cartesian_point>();
  p->name("kept");
  step::Release();
  EXPECT_DEATH(p->name(), "an instance was used after the designs were released");
  step::SetReleaseChecks(checks);
}

}  // namespace
