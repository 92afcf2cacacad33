// The CIS/2 export: the instances made in memory for each straight member,
// the units, context and header; and the written file, read back with the
// STEP layer, checked by the strict syntax check and Open CASCADE's reader,
// its records counted against the attribute table.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/entity/TypeEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/step/Cis2Schema.h"
#include "platform/step/RoseCursor.h"
#include "tests/frame/exchange/analysis/Cis2TestSupport.h"

namespace {

using namespace cis2;

// Absolute, and used for millimetre lengths and unit directions alike; it covers the rounding of
// lengths that are multiplied by 1000.
const double kTol = 1e-9;

// The explicit attribute counts of the attribute table: of a type's whole
// record, and of its own partial record in a complex instance.
struct AttributeCounts {
  // Keyed by type name in lower case. The record count includes inherited attributes, the partial
  // count only those the type declares itself.
  std::map<std::string, size_t> record;
  std::map<std::string, size_t> partial;
};

// Each row gives one attribute of the type in column 0, and column 5 names the type that declares
// it. A type with three rows, one of them its own, gets 3 in record and 1 in partial.
AttributeCounts ReadAttributeCounts() {
  AttributeCounts counts;
  std::ifstream in(std::string(QZ_STEP_SOURCE_DIR) + "/cis2-attributes.csv");
  // If the table cannot be opened both maps stay empty, and the later count checks would skip
  // every record, so this line is what makes the test fail.
  EXPECT_TRUE(in);
  std::string line;
  std::getline(in, line);  // the column names
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream row(line);
    for (std::string f; std::getline(row, f, ',');) fields.push_back(f);
    if (fields.size() < 6) continue;
    const std::string& type = fields[0];
    // Indexing creates the entry with a zero count. A type without attributes is thus known to the
    // table and its record must be empty, instead of being skipped as an unknown type.
    counts.record[type];
    counts.partial[type];
    // A 0 here marks a row that stands for the type alone, without an attribute to count.
    if (fields[1] == "0") continue;
    ++counts.record[type];
    if (fields[5] == type) ++counts.partial[type];
  }
  return counts;
}

std::string Lower(std::string s) {
  // The file's keywords are in capitals and the table's names are not. The cast matters because
  // tolower is undefined for negative char values.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::vector<double> Values(step::Agg<double> values) {
  std::vector<double> out;
  for (int i = 0; i < values.Count(); ++i) out.push_back(values.Get(i));
  return out;
}

void ExpectVector(const std::vector<double>& got, const CVector& want) {
  // Stops this helper before the three elements are indexed.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_NEAR(got[0], want.x, kTol);
  EXPECT_NEAR(got[1], want.y, kTol);
  EXPECT_NEAR(got[2], want.z, kTol);
}

bool Same(const step::Object* a, const step::Object* b) {
  // Two nulls do not count as the same, so a reference lost on both sides fails the check instead
  // of passing it.
  return a != nullptr && b != nullptr && a->GetInstance() == b->GetInstance();
}

design_part* Named(const std::vector<design_part*>& parts, const char* name) {
  for (design_part* p : parts) {
    if (p->design_part_name() == name) return p;
  }
  return nullptr;
}

// Collects the instances of T in the order the cursor meets them, which some tests rely on to pair
// results with members.
template <class T>
std::vector<T*> All(RoseDesign* d) {
  std::vector<T*> out;
  RoseCursor cursor;
  cursor.Traverse(d);
  cursor.Domain<T>();
  while (step::Object* o = cursor.Next()) out.push_back(step::Cast<T>(o));
  return out;
}

class Cis2Export : public qztest::Cis2Fixture {
 protected:
  // The handle is set before the member joins the model. It matters where a test looks a part up
  // by name, because the exported name ends with it.
  CQzEttElement* AddMember(const CVector& from, const CVector& to, DWORD handle = 0) {
    auto* e = new CQzEttElement(-1, from, to);
    e->m_nHandle = handle;
    model.AddEtt(e, 0, 0);
    return e;
  }
  // The model as ExpHead and ExpDesignPart make it, in a new design.
  RoseDesign* Exported(qztest::Cis2Exchange& exchange) {
    // Nothing is written to this path here; the design stays in memory. ExpDesignPart fills the
    // representation passed to it, so one is made beforehand.
    RoseDesign* d = RoseDesign::Create(Path("memory.stp"));
    auto* r = d->New<representation>();
    exchange.ExpHead(d);
    exchange.ExpDesignPart(d, r);
    return d;
  }
  // The file Save wrote: the layer reads it, and it passes the strict check,
  // Open CASCADE's reader and the attribute table's counts.
  RoseDesign* SavedAndReadBack(qztest::Cis2Exchange& exchange, const char* name = "out.stp") {
    // A result of 1 does not prove that a file was written, since Save also returns it for a path
    // it cannot write. The checks on the text that follow are the proof.
    EXPECT_EQ(exchange.Save(Path(name), 0, 0), 1);
    text = ReadAll(OsPath(name));
    const qztest::ClearTextCheck check = qztest::CheckClearText(text);
    // The message is built only when the expectation fails, so front() is reached only with a
    // problem in the list.
    EXPECT_TRUE(check.problems.empty()) << check.problems.front() << "\n" << text;
    const AttributeCounts table = ReadAttributeCounts();
    for (const qztest::ClearTextRecord& record : check.records) {
      for (const auto& [keyword, parameters] : record.parts) {
        const std::string type = Lower(keyword);
        // A simple record lists inherited attributes together with its own, while each part of a
        // complex record lists just its own, so the two need different counts.
        const auto& counts = record.parts.size() == 1 ? table.record : table.partial;
        const auto found = counts.find(type);
        if (found == counts.end()) continue;  // not a type of the table
        EXPECT_EQ(parameters, found->second) << "#" << record.number << " " << keyword;
      }
    }
    qztest::RegisterStepSetUp();  // Save released the layer
    RoseDesign* read = RoseDesign::Read(Path(name));
    // A fatal assertion cannot be used in a function that returns a value, so null is passed on
    // and the callers assert on it.
    EXPECT_NE(read, nullptr) << Boxes();
    if (read != nullptr) m_occt = qztest::ExpectOpenCascadeReads(*read);
    return read;
  }

  std::string text;
};

TEST_F(Cis2Export, OneDesignPartPerStraightMember) {
  CQzSection* section = model.AddSection("H-300X300X10X15");
  section->SetName(1, "H300X300X10X15");
  // The beam is vertical and carries a section, material, handle and cardinal point; the sloping
  // member below leaves those at their defaults. The loop further down checks both against the
  // member's own getters.
  CQzEttElement* beam = AddMember(CVector(1, 2, 3), CVector(1, 2, 9), 286331153u);
  beam->SetAttrName("BEAM");
  beam->SetAttrMaterial("SS400");
  beam->SetSection(section, 0);
  beam->SetCardinalPoint(8, 0);
  CQzEttElement* sloping = AddMember(CVector(0, 0, 0), CVector(3, 4, 5));
  sloping->SetBetaAngle(30.0);
  sloping->SetAttrName("SLOPE");

  qztest::Cis2Exchange exchange(&model, 1);
  // The same 1 is passed to GetLocalAxisZ when the placements are checked.
  exchange.SetColumnAngleType(1);
  RoseDesign* d = Exported(exchange);
  EXPECT_STREQ(d->GetOriginatingSystem(), "Merrow IT Orvane");
  ASSERT_EQ(d->GetDescription().size(), 1u);
  EXPECT_STREQ(d->GetDescription()[0], "CIS/2 Format");

  const std::vector<design_part*> parts = All<design_part>(d);
  ASSERT_EQ(parts.size(), 2u);
  const std::vector<representation*> reps = All<representation>(d);
  ASSERT_EQ(reps.size(), 1u);
  ASSERT_EQ(reps[0]->items().Count(), 2);
  // SearchDomain order: the parts follow the members as the model walks them.
  model.SearchDomain(ENT_ELEMENT);
  for (size_t i = 0; i < parts.size(); ++i) {
    // Must advance exactly once for each part, or the remaining parts would be compared with the
    // wrong members.
    auto* member = static_cast<CQzEttElement*>(model.SearchNext());
    SCOPED_TRACE(i);
    design_part* part = parts[i];
    ASSERT_EQ(part->locations().Count(), 1);
    auto* cs = step::Cast<coord_system_cartesian_3d>(part->locations().Get(0));
    ASSERT_NE(cs, nullptr);
    axis2_placement_3d* placement = cs->axes_definition();
    ASSERT_NE(placement, nullptr);
    // A pointer comparison: the representation holds the placement's own start point, not a second
    // point with equal coordinates.
    EXPECT_EQ(step::Cast<cartesian_point>(reps[0]->items().Get(static_cast<int>(i))), placement->location());
    // The model is in metres and the export in millimetres, hence the factor of 1000.
    ExpectVector(Values(placement->location()->coordinates()), member->GetPosStt(TRUE, TRUE) * 1000.0);
    ExpectVector(Values(placement->axis()->direction_ratios()), member->GetLocalAxisZ(1));
    ExpectVector(Values(placement->ref_direction()->direction_ratios()), member->GetLocalAxisX());

    step::Object* spec = part->design_part_spec();
    ASSERT_NE(spec, nullptr);
    // One instance is both the prismatic part and the product with material, so the two casts
    // below give two views of the same object.
    EXPECT_TRUE(spec->IsComplex());
    auto* prismatic = step::Cast<part_prismatic_simple_curved>(spec);
    ASSERT_NE(prismatic, nullptr);
    EXPECT_FALSE(prismatic->has_axis_definition());
    section_profile* profile = prismatic->profile();
    ASSERT_NE(profile, nullptr);
    // The exact type list shows a plain section_profile; a cast alone would also accept a subtype.
    EXPECT_EQ(profile->GetTypeNames(), std::vector<std::string>{"section_profile"});
    EXPECT_EQ(profile->cardinal_point(), member->GetCardinalPoint());
    EXPECT_STREQ(profile->item_name(), member->GetSectionName(1));
    EXPECT_FALSE(profile->has_item_number());
    auto* withMaterial = step::Cast<structural_frame_product_with_material>(spec);
    ASSERT_NE(withMaterial, nullptr);
    auto* material = step::Cast<material_isotropic>(withMaterial->material_definition());
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(material->item_name(), member->GetAttrMaterial());
    positive_length_measure_with_unit* cut = prismatic->cut_length();
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(cut->value_component().is_length_measure());
    EXPECT_NEAR(cut->value_component()._length_measure(), member->GetLength(TRUE, TRUE) * 1000.0, kTol);
    // Looked up by a name that says metre, although the unit has the prefix MILLI, as the end of
    // this test checks.
    EXPECT_EQ(cut->unit_component()._named_unit(), step::Cast<named_unit>(d->FindByName("__CONSTANT UNIT metre")));
    ASSERT_EQ(part->parent_assemblies().Count(), 1);
    auto* assembly = part->parent_assemblies().Get(0);
    EXPECT_TRUE(step::Is<assembly_design_structural_member_linear>(assembly));
    EXPECT_FALSE(assembly->has_item_name());
  }

  // The beam: the name with its handle, the start in millimetres, the cut
  // length, the STAAD name of name column 1.
  design_part* part = Named(parts, "BEAM-286331153l");
  // The part name is the member name, a hyphen, the handle in decimal and a final letter l.
  ASSERT_NE(part, nullptr);
  ExpectVector(Values(step::Cast<coord_system_cartesian_3d>(part->locations().Get(0))
                          ->axes_definition()
                          ->location()
                          ->coordinates()),
               CVector(1000, 2000, 3000));
  auto* prismatic = step::Cast<part_prismatic_simple>(part->design_part_spec());
  // From z = 3 to z = 9 is 6 m, so 6000 mm.
  EXPECT_NEAR(prismatic->cut_length()->value_component().Real(), 6000.0, kTol);
  EXPECT_STREQ(prismatic->profile()->item_name(), "H300X300X10X15");
  EXPECT_EQ(prismatic->profile()->cardinal_point(), 8);
  EXPECT_STREQ(step::Cast<structural_frame_product_with_material>(prismatic)->material_definition()->item_name(),
               "SS400");
  // The vertical beam's axes as the column angle type gives them.
  EXPECT_FALSE(beam->GetLocalAxisZ(1) == beam->GetLocalAxisZ(0));
  // The cut-length unit is a millimetre of its own.
  auto* cutUnit = step::Cast<si_unit>(d->FindByName("__CONSTANT UNIT metre"));
  ASSERT_NE(cutUnit, nullptr);
  EXPECT_STREQ(cutUnit->prefix(), "MILLI");
  EXPECT_STREQ(cutUnit->name(), "METRE");
  EXPECT_TRUE(step::Is<length_unit>(cutUnit));
  EXPECT_EQ(d->FindByName("__CONSTANT UNIT millimetre"), nullptr);  // Save makes the context's units
}

TEST_F(Cis2Export, PlatesCurvedMembersAndEmptyModelsWriteNoDesignPart) {
  qztest::Cis2Exchange exchange(&model, 0);
  RoseDesign* empty = SavedAndReadBack(exchange, "empty.stp");
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(All<design_part>(empty).empty());
  const std::vector<representation*> reps = All<representation>(empty);
  ASSERT_EQ(reps.size(), 1u);
  // The list is set but empty, which is not the same as an attribute left unset.
  EXPECT_TRUE(reps[0]->has_items());
  EXPECT_EQ(reps[0]->items().Count(), 0);
  EXPECT_FALSE(reps[0]->has_name());
  EXPECT_TRUE(m_boxes.Texts().empty()) << Boxes();  // everything was written
  // Ends the work on the design read back before the same exchange makes another one in memory.
  step::Release();

  model.AddPlate(-1, new CQzEttPlate(), 0);
  auto* arc = new CQzEttElementArc(&model);
  arc->SetPosStt(CVector(0, 0, 0));
  arc->SetPosEnd(CVector(2, 0, 0));
  model.AddEtt(arc, 0, 0);
  // Makes sure the model holds a curved member of its own type, so that finding no design part
  // below means something.
  ASSERT_EQ(arc->m_nEttType, 39);
  RoseDesign* d = Exported(exchange);
  EXPECT_TRUE(All<design_part>(d).empty());
  EXPECT_EQ(All<representation>(d)[0]->items().Count(), 0);
}

TEST_F(Cis2Export, TheWrittenFile) {
  // A 4 m column and a 6 m beam; only the column gets a handle, and its part is looked up by it
  // below.
  CQzEttElement* column = AddMember(CVector(0, 0, 0), CVector(0, 0, 4), 0x11112222u);
  column->SetAttrName("COLUMN");
  column->SetAttrMaterial("SS400");
  AddMember(CVector(0, 0, 4), CVector(6, 0, 4))->SetAttrName("BEAM");
  qztest::Cis2Exchange exchange(&model, 0);
  RoseDesign* read = SavedAndReadBack(exchange);
  ASSERT_NE(read, nullptr);

  // One report of what the layer cannot write yet.
  ASSERT_EQ(m_boxes.Texts().size(), 1u) << Boxes();
  // All the types go into one message, each with its number of instances: two members leave two of
  // each.
  EXPECT_EQ(m_boxes.Texts()[0],
            "CIS/2 export: records of types whose attribute layout is not known were not written: "
            "assembly_design_structural_member_linear (2), coord_system_cartesian_3d (2), material_isotropic (2), "
            "part_prismatic_simple_curved (2)");
  EXPECT_STREQ(read->GetOriginatingSystem(), "Merrow IT Orvane");
  ASSERT_EQ(read->GetDescription().size(), 1u);
  EXPECT_STREQ(read->GetDescription()[0], "CIS/2 Format");
  ASSERT_EQ(read->GetFileSchemas().size(), 1u);
  EXPECT_STREQ(read->GetFileSchemas()[0], "STRUCTURAL_FRAME_SCHEMA");
  EXPECT_EQ(m_occt.known, 8);  // two points, four directions, two placements

  // The context: three units in order, the uncertainty in millimetres.
  const std::vector<representation*> reps = All<representation>(read);
  ASSERT_EQ(reps.size(), 1u);
  representation_context* context = reps[0]->context_of_items();
  ASSERT_NE(context, nullptr);
  EXPECT_STREQ(context->context_identifier(), "Length Representation");
  EXPECT_STREQ(context->context_type(), "3D");
  // The context is one complex instance, so the dimension, the units and the uncertainty are each
  // reached by a cast of the same pointer.
  EXPECT_EQ(step::Cast<geometric_representation_context>(context)->coordinate_space_dimension(), 3);
  const step::Agg<unit> units = step::Cast<global_unit_assigned_context>(context)->units();
  ASSERT_EQ(units.Count(), 3);
  auto* millimetre = step::Cast<si_unit>(units.Get(0)._named_unit());
  ASSERT_NE(millimetre, nullptr);
  EXPECT_TRUE(step::Is<length_unit>(millimetre));
  EXPECT_STREQ(millimetre->prefix(), "MILLI");
  EXPECT_STREQ(millimetre->name(), "METRE");
  auto* degree = step::Cast<context_dependent_unit>(units.Get(1)._named_unit());
  ASSERT_NE(degree, nullptr);
  EXPECT_TRUE(step::Is<plane_angle_unit>(degree));
  EXPECT_STREQ(degree->name(), "DEGREE");
  ASSERT_NE(degree->dimensions(), nullptr);
  // An angle has no dimension, so its exponents are zero; the first and the last of them are
  // checked.
  EXPECT_EQ(degree->dimensions()->length_exponent(), 0.0);
  EXPECT_EQ(degree->dimensions()->luminous_intensity_exponent(), 0.0);
  auto* steradian = step::Cast<si_unit>(units.Get(2)._named_unit());
  ASSERT_NE(steradian, nullptr);
  EXPECT_TRUE(step::Is<solid_angle_unit>(steradian));
  EXPECT_STREQ(steradian->name(), "STERADIAN");
  const step::Agg<uncertainty_measure_with_unit*> uncertainty =
      step::Cast<global_uncertainty_assigned_context>(context)->uncertainty();
  ASSERT_EQ(uncertainty.Count(), 1);
  EXPECT_EQ(uncertainty.Get(0)->value_component()._length_measure(), 1e-6);
  // The tolerance uses the context's own millimetre, not the separate one made for cut lengths.
  EXPECT_TRUE(Same(uncertainty.Get(0)->unit_component()._named_unit(), millimetre));
  EXPECT_STREQ(uncertainty.Get(0)->name(), "DISTANCE_ACCURACY_VALUE");
  EXPECT_STREQ(uncertainty.Get(0)->description(),
            "Maximum model space distance between geometric entities at asserted connectivities");

  // The design parts, their placements and profiles; what has no record
  // yet is left out of its aggregate or written unset.
  const std::vector<design_part*> parts = All<design_part>(read);
  ASSERT_EQ(parts.size(), 2u);
  // 0x11112222 is 286335522 in decimal.
  design_part* part = Named(parts, "COLUMN-286335522l");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->locations().Count(), 0);
  EXPECT_FALSE(part->has_design_part_spec());
  EXPECT_EQ(part->parent_assemblies().Count(), 0);
  // The placements are in the file although the coordinate systems that refer to them are not, so
  // they are found by searching the design and not through the part.
  EXPECT_EQ(All<axis2_placement_3d>(read).size(), 2u);
  EXPECT_EQ(All<direction>(read).size(), 4u);
  ASSERT_EQ(reps[0]->items().Count(), 2);
  std::vector<std::vector<double>> starts;
  for (axis2_placement_3d* placement : All<axis2_placement_3d>(read)) {
    starts.push_back(Values(placement->location()->coordinates()));
    EXPECT_TRUE(Same(placement->location(), reps[0]->items().Get(0)) ||
                Same(placement->location(), reps[0]->items().Get(1)));
  }
  // Sorted so that the check does not depend on the order of the placements in the file.
  std::sort(starts.begin(), starts.end());
  EXPECT_EQ(starts, (std::vector<std::vector<double>>{{0, 0, 0}, {0, 0, 4000}}));
  const std::vector<section_profile*> profiles = All<section_profile>(read);
  ASSERT_EQ(profiles.size(), 2u);
  // Relies on the profiles coming in the order of the members, the column having been added first.
  EXPECT_EQ(profiles[0]->cardinal_point(), column->GetCardinalPoint());
  const std::vector<positive_length_measure_with_unit*> cuts = All<positive_length_measure_with_unit>(read);
  ASSERT_EQ(cuts.size(), 2u);
  // 4000 + 6000; the sum holds whichever cut length comes first.
  EXPECT_EQ(cuts[0]->value_component().Real() + cuts[1]->value_component().Real(), 10000.0);
  auto* cutUnit = step::Cast<si_unit>(cuts[0]->unit_component()._named_unit());
  ASSERT_NE(cutUnit, nullptr);
  EXPECT_FALSE(Same(cutUnit, millimetre));  // a second millimetre
  EXPECT_STREQ(cutUnit->prefix(), "MILLI");
  // Both cut lengths refer to one shared unit instance.
  EXPECT_TRUE(Same(cuts[1]->unit_component()._named_unit(), cutUnit));
  EXPECT_TRUE(read->GetUnreadCounts().empty());
  step::Release();

  // The file holds no managed data item: the design-model import adds nothing.
  const int before = model.m_mapEtt.GetCount();
  EXPECT_EQ(exchange.Load(Path("out.stp"), 1, 0), 1);
  EXPECT_EQ(model.m_mapEtt.GetCount(), before);
  // The factor follows from the file's millimetres and turns them back into the model's metres.
  EXPECT_DOUBLE_EQ(exchange.LengthFactor(), 0.001);
}

TEST_F(Cis2Export, APathThatCannotBeWrittenIsReportedByTheLayerAlone) {
  AddMember(CVector(0, 0, 0), CVector(0, 0, 4));
  qztest::Cis2Exchange exchange(&model, 0);
  // Save still returns 1, so the message box is the only sign of the failure. Having exactly one
  // box also shows that the list of unwritten types is not reported on top of it.
  EXPECT_EQ(exchange.Save(Path("no-such-folder\\out.stp"), 0, 0), 1);
  ASSERT_EQ(m_boxes.Texts().size(), 1u) << Boxes();
  // Only the end of the message is matched, because the folder in front of it differs from run to
  // run.
  EXPECT_NE(m_boxes.Texts()[0].find("out.stp: cannot be written"), std::string::npos) << Boxes();
}

TEST_F(Cis2Export, TheUnitContextWithoutUncertainty) {
  RoseDesign* d = RoseDesign::Create(Path("context.stp"));
  auto* mm = step::Cast<named_unit>(d->NewComplex<length_unit, si_unit>());
  // The angle unit is null and is left out, so two of the three units remain. The same millimetre
  // fills the other two places, as only their number is checked. The null real means no
  // uncertainty, so that part of the complex instance is not made.
  representation_context* context = BuildUnitContext(d, "Two", 2, mm, nullptr, mm, step::kNullReal);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->GetTypeNames(),
            (std::vector<std::string>{"geometric_representation_context", "global_unit_assigned_context"}));
  // The text is formed from the dimension argument, here 2.
  EXPECT_STREQ(context->context_type(), "2D");
  EXPECT_EQ(step::Cast<global_unit_assigned_context>(context)->units().Count(), 2);
  EXPECT_EQ(step::Cast<global_uncertainty_assigned_context>(context), nullptr);
  // Without a design there is nothing to create the context in, and the result is null.
  EXPECT_EQ(BuildUnitContext(nullptr, "None", 3, mm, mm, mm, 1e-6), nullptr);
}

}  // namespace
