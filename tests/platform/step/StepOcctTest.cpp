// Open CASCADE's reader on files the writer makes from designs of every
// kind (every save of these tests goes through it; see OcctCheck.h).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/step/Cis2Schema.h"
#include "platform/step/RoseDesign.h"
#include "tests/platform/step/OcctCheck.h"
#include "tests/platform/step/StepSamples.h"
#include "tests/platform/step/StepTestSupport.h"

namespace {

using namespace cis2;

class StepOcct : public qztest::StepFixture {};

TEST_F(StepOcct, ReadsTheDesignWithEveryValueForm) {
  RoseDesign* d = RoseDesign::Create(Path("every.stp"));
  qztest::FillEveryValueForm(*d);
  SaveText(*d);
  // The sample design holds two points, a direction and a placement, which makes the four. Both
  // bounds are minimums, so the sample can grow without breaking this test. The counts are filled
  // by the save, so they are read after it.
  EXPECT_GE(m_occt.known, 4);
  EXPECT_GE(m_occt.undefined, 3);
}

// Members written as the export writes them: units, a context, a
// representation of the start points, design parts placed in memory by
// coordinate systems (which are not written) and their prismatic parts.
TEST_F(StepOcct, ReadsAnExportOfMembers) {
  RoseDesign* d = RoseDesign::Create(Path("members.stp"));
  d->SetOriginatingSystem("Merrow IT Orvane");
  d->AddDescription("CIS/2 Format");
  // NewComplex makes one instance of several entity types, and Cast picks the type whose
  // attributes are to be set.
  step::Object* steradian = d->NewComplex<si_unit, solid_angle_unit>();
  step::Cast<si_unit>(steradian)->name("STERADIAN");
  step::Object* degree = d->NewComplex<context_dependent_unit, plane_angle_unit>();
  step::Cast<context_dependent_unit>(degree)->name("DEGREE");
  auto* zero = d->New<dimensional_exponents>();
  zero->length_exponent(0.0);
  step::Cast<named_unit>(degree)->dimensions(zero);
  step::Object* mm = d->NewComplex<length_unit, si_unit>();
  step::Cast<si_unit>(mm)->prefix("MILLI");
  step::Cast<si_unit>(mm)->name("METRE");
  step::Object* context = d->NewComplex<geometric_representation_context, global_uncertainty_assigned_context,
                                        global_unit_assigned_context>();
  step::Cast<geometric_representation_context>(context)->context_identifier("Length Representation");
  step::Cast<geometric_representation_context>(context)->context_type("3D");
  step::Cast<geometric_representation_context>(context)->coordinate_space_dimension(3);
  // The three units are of different types, but each can be cast to named_unit, the variant the
  // select takes here. The millimetre is used again for the uncertainty and the cut lengths.
  for (step::Object* u : {mm, degree, steradian}) {
    step::Cast<global_unit_assigned_context>(context)->units().Append()._named_unit(step::Cast<named_unit>(u));
  }
  auto* uncertainty = d->New<uncertainty_measure_with_unit>();
  uncertainty->value_component()._length_measure(1e-6);
  uncertainty->unit_component()._named_unit(step::Cast<named_unit>(mm));
  uncertainty->name("DISTANCE_ACCURACY_VALUE");
  step::Cast<global_uncertainty_assigned_context>(context)->uncertainty().Append(uncertainty);
  auto* rep = d->New<representation>();
  rep->context_of_items(step::Cast<representation_context>(context));
  for (int m = 0; m < 3; ++m) {
    auto* part = d->New<design_part>();
    part->design_part_name("BEAM-286331153l");
    // The placement is referred to only by this coordinate system. It is still written when the
    // system is not, as the three placements counted at the end show.
    auto* cs = d->New<coord_system_cartesian_3d>();
    auto* placement = d->New<axis2_placement_3d>();
    cs->axes_definition(placement);
    auto* start = d->New<cartesian_point>();
    for (double v : {1000.0 * m, 2000.0, 3000.5}) start->coordinates().Append(v);
    // The same point serves as an item of the representation and as the placement's location, so
    // it counts once for each member.
    rep->items().Append(start);
    auto* z = d->New<cis2::direction>();
    auto* x = d->New<cis2::direction>();
    for (double v : {0.0, 0.0, 1.0}) z->direction_ratios().Append(v);
    // The direction has unit length, 0.36 + 0.64 = 1, and is perpendicular to z. Its unequal
    // components would show a swap that an axis direction could hide.
    for (double v : {0.6, 0.8, 0.0}) x->direction_ratios().Append(v);
    placement->location(start);
    placement->axis(z);
    placement->ref_direction(x);
    part->locations().Append(cs);
    // One part of this complex instance is part_prismatic_simple_curved, and that keeps the whole
    // instance out of the file. The count below names it by that type alone.
    step::Object* spec = d->NewComplex<part_prismatic_simple_curved, structural_frame_product_with_material>();
    part->design_part_spec(step::Cast<cis2::part>(spec));
    auto* cut = d->New<positive_length_measure_with_unit>();
    cut->value_component()._length_measure(6000.0);
    cut->unit_component()._named_unit(step::Cast<named_unit>(mm));
    step::Cast<part_prismatic_simple>(spec)->cut_length(cut);
    part->parent_assemblies().Append(step::Cast<assembly_design>(d->New<assembly_design_structural_member_linear>()));
  }
  SaveText(*d);
  // The map is compared whole, so a further type left out of the file fails the test too. Each
  // entry is 3, one for each turn of the loop.
  EXPECT_EQ(d->GetUnwrittenCounts(),
            (std::map<std::string, int>{{"assembly_design_structural_member_linear", 3},
                                        {"coord_system_cartesian_3d", 3},
                                        {"part_prismatic_simple_curved", 3}}));
  // Each member gives 1 point + 2 directions + 1 placement = 4, and three members give 12. The
  // check is exact, so a lost or doubled instance shows.
  EXPECT_EQ(m_occt.known, 12);  // three points, six directions, three placements
}

// A file of another program, read and written back by the layer.
TEST_F(StepOcct, ReadsAHandWrittenFileWrittenBack) {
  RoseDesign* d = ReadText(qztest::kFrameModel);
  ASSERT_NE(d, nullptr) << Boxes();
  // Saving the design as read also takes its generic instances through the writer and so to Open
  // CASCADE.
  SaveText(*d);
  EXPECT_GE(m_occt.undefined, 6);
}

}  // namespace
