// Open CASCADE's STEP reader as the independent check of the files the
// writer makes. STEPControl_Reader::ReadFile itself takes them: it reads the
// ISO 10303-21 structure of any schema and keeps the entities its own schemas
// lack as undefined entities. It must report no syntax failure, hold as many
// entities as were written, name the undefined ones as we do (complex ones
// complex), and give the points, directions and placements it knows our
// coordinates.
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Check.hxx>
#include <STEPControl_Reader.hxx>
#include <StepData_StepModel.hxx>
#include <StepData_UndefinedEntity.hxx>
#include <StepGeom_Axis2Placement3d.hxx>
#include <StepGeom_CartesianPoint.hxx>
#include <StepGeom_Direction.hxx>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/step/Cis2Schema.h"
#include "platform/step/Instance.h"
#include "platform/step/Layout.h"
#include "platform/step/RoseDesign.h"
#include "platform/win/OsPath.h"
#include "tests/platform/step/ClearTextChecker.h"
#include "tests/platform/step/StepSamples.h"
#include "tests/platform/step/StepTestSupport.h"

namespace {

using namespace cis2;

std::vector<double> Coordinates(const Handle(StepGeom_CartesianPoint) & p) {
  std::vector<double> out;
  for (int i = 1; i <= p->NbCoordinates(); ++i) out.push_back(p->CoordinatesValue(i));
  return out;
}

std::vector<double> Ratios(const Handle(StepGeom_Direction) & d) {
  std::vector<double> out;
  for (int i = 1; i <= d->NbDirectionRatios(); ++i) out.push_back(d->DirectionRatiosValue(i));
  return out;
}

template <class T>
std::vector<double> Ours(step::Agg<double> values) {
  std::vector<double> out;
  for (int i = 0; i < values.Count(); ++i) out.push_back(values.Get(i));
  return out;
}

// The name Open CASCADE gives an undefined entity: the record's type, the
// first partial record's for a complex one.
std::string FirstRecordName(const step::Object& o) {
  const step::Instance& i = *o.GetInstance();
  if (i.layout != nullptr) return step::UpperName(i.layout->GetPartials().front().type->GetName());
  return step::UpperName(i.extra->parts.front().name);
}

// The syntax failures of Open CASCADE's ISO 10303-21 parser, which it keeps in
// the model's global check ("Undefined Parsing: Line ...: Incorrect
// syntax"), apart from the checks of its own schemas on each entity (such
// as a name left unset where its schema wants a string).
std::string SyntaxFailures(const Handle(StepData_StepModel) & model) {
  std::string out;
  const Handle(Interface_Check) check = model->GlobalCheck();
  for (int i = 1; i <= check->NbFails(); ++i) out += std::string(check->CFail(i)) + "\n";
  return out;
}

class StepOcct : public qztest::StepFixture {
 protected:
  // Reads the design's file with Open CASCADE and compares it with the design.
  void Check(RoseDesign& d) {
    const std::string text = ReadAll(qz::ToOsPath(d.GetPath()));
    ASSERT_TRUE(qztest::CheckClearText(text).problems.empty()) << text;
    std::vector<step::Object*> written;
    for (size_t i = 0; i < d.GetCount(); ++i) {
      if (d.GetAt(i)->GetInstanceNumber() != 0) written.push_back(d.GetAt(i));
    }
    STEPControl_Reader reader;
    ASSERT_EQ(reader.ReadFile(qz::ToOsPath(d.GetPath()).c_str()), IFSelect_RetDone);
    Handle(StepData_StepModel) model = reader.StepModel();
    ASSERT_FALSE(model.IsNull());
    EXPECT_EQ(SyntaxFailures(model), "") << text;
    ASSERT_EQ(model->NbEntities(), static_cast<int>(written.size())) << text;
    for (int n = 1; n <= model->NbEntities(); ++n) {
      const step::Object& ours = *written[n - 1];
      SCOPED_TRACE("#" + std::to_string(n) + " " + FirstRecordName(ours));
      ASSERT_EQ(ours.GetInstanceNumber(), static_cast<unsigned>(n));
      Handle(Standard_Transient) entity = model->Value(n);
      EXPECT_EQ(model->IdentLabel(entity), n);
      if (auto undefined = Handle(StepData_UndefinedEntity)::DownCast(entity); !undefined.IsNull()) {
        EXPECT_EQ(std::string(undefined->StepType()), FirstRecordName(ours));
        EXPECT_EQ(undefined->IsComplex() == Standard_True, ours.IsComplex());
        ++m_undefined;
      } else if (auto point = Handle(StepGeom_CartesianPoint)::DownCast(entity); !point.IsNull()) {
        EXPECT_EQ(Coordinates(point), Ours<double>(step::Cast<cartesian_point>(&ours)->coordinates()));
        ++m_known;
      } else if (auto direction = Handle(StepGeom_Direction)::DownCast(entity); !direction.IsNull()) {
        EXPECT_EQ(Ratios(direction), Ours<double>(step::Cast<cis2::direction>(&ours)->direction_ratios()));
        ++m_known;
      } else if (auto placement = Handle(StepGeom_Axis2Placement3d)::DownCast(entity); !placement.IsNull()) {
        const auto* a = step::Cast<axis2_placement_3d>(&ours);
        EXPECT_EQ(Coordinates(placement->Location()), Ours<double>(a->location()->coordinates()));
        EXPECT_EQ(placement->HasAxis() == Standard_True, a->axis() != nullptr);
        if (a->axis() != nullptr) {
          EXPECT_EQ(Ratios(placement->Axis()), Ours<double>(a->axis()->direction_ratios()));
        }
        EXPECT_EQ(placement->HasRefDirection() == Standard_True, a->ref_direction() != nullptr);
        if (a->ref_direction() != nullptr) {
          EXPECT_EQ(Ratios(placement->RefDirection()), Ours<double>(a->ref_direction()->direction_ratios()));
        }
        ++m_known;
      }
    }
  }

  int m_undefined = 0;
  int m_known = 0;
};

TEST_F(StepOcct, ReadsTheDesignWithEveryValueForm) {
  RoseDesign* d = RoseDesign::Create(Path("every.stp"));
  qztest::FillEveryValueForm(*d);
  ASSERT_TRUE(d->Save()) << Boxes();
  Check(*d);
  EXPECT_GE(m_known, 4);
  EXPECT_GE(m_undefined, 3);
}

// Members written as the export writes them: units, a context, a
// representation of the start points, design parts placed in memory by
// coordinate systems (which are not written) and their prismatic parts.
TEST_F(StepOcct, ReadsAnExportOfMembers) {
  RoseDesign* d = RoseDesign::Create(Path("members.stp"));
  d->SetOriginatingSystem("Merrow IT Orvane");
  d->AddDescription("CIS/2 Format");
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
    auto* cs = d->New<coord_system_cartesian_3d>();
    auto* placement = d->New<axis2_placement_3d>();
    cs->axes_definition(placement);
    auto* start = d->New<cartesian_point>();
    for (double v : {1000.0 * m, 2000.0, 3000.5}) start->coordinates().Append(v);
    rep->items().Append(start);
    auto* z = d->New<cis2::direction>();
    auto* x = d->New<cis2::direction>();
    for (double v : {0.0, 0.0, 1.0}) z->direction_ratios().Append(v);
    for (double v : {0.6, 0.8, 0.0}) x->direction_ratios().Append(v);
    placement->location(start);
    placement->axis(z);
    placement->ref_direction(x);
    part->locations().Append(cs);
    step::Object* spec = d->NewComplex<part_prismatic_simple_curved, structural_frame_product_with_material>();
    part->design_part_spec(step::Cast<cis2::part>(spec));
    auto* cut = d->New<positive_length_measure_with_unit>();
    cut->value_component()._length_measure(6000.0);
    cut->unit_component()._named_unit(step::Cast<named_unit>(mm));
    step::Cast<part_prismatic_simple>(spec)->cut_length(cut);
    part->parent_assemblies().Append(step::Cast<assembly_design>(d->New<assembly_design_structural_member_linear>()));
  }
  ASSERT_TRUE(d->Save()) << Boxes();
  EXPECT_EQ(d->GetUnwrittenCounts(),
            (std::map<std::string, int>{{"assembly_design_structural_member_linear", 3},
                                        {"coord_system_cartesian_3d", 3},
                                        {"part_prismatic_simple_curved", 3}}));
  Check(*d);
  EXPECT_EQ(m_known, 12);  // three points, six directions, three placements
}

// A file of another program, read and written back by the layer.
TEST_F(StepOcct, ReadsAHandWrittenFileWrittenBack) {
  RoseDesign* d = ReadText(qztest::kFrameModel);
  ASSERT_NE(d, nullptr) << Boxes();
  ASSERT_TRUE(d->Save()) << Boxes();
  Check(*d);
  EXPECT_GE(m_undefined, 6);
}

}  // namespace
