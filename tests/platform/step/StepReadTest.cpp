// Reading ISO 10303-21 into designs: the hand-written fixtures of
// StepSamples.h through the schema classes, cursors, selects, used-in
// searches and the generic instances of types outside the table or without
// a known record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/step/Cis2Schema.h"
#include "platform/step/RoseCursor.h"
#include "platform/step/RoseDesign.h"
#include "platform/win/CodePage.h"
#include "tests/platform/step/StepSamples.h"
#include "tests/platform/step/StepTestSupport.h"

namespace {

using namespace cis2;

// The numbers used in these tests are those of the sample texts, which reading keeps. Saving gives
// new ones, so texts that were written back are searched with the new numbers.
class StepRead : public qztest::StepFixture {};

// The order is kept, so the comparisons below check the sequence as well as the members.
std::vector<unsigned> Numbers(const std::vector<step::Object*>& objects) {
  std::vector<unsigned> out;
  for (const step::Object* o : objects) out.push_back(o->GetInstanceNumber());
  return out;
}

// Gives the instances of the type and of its subtypes, in file order. Generic instances are passed
// over even when the type is null, so an empty result doesn't mean an empty design.
std::vector<unsigned> Walk(RoseDesign* design, const step::EntityType* type) {
  RoseCursor cursor;
  cursor.Traverse(design);
  cursor.Domain(type);
  std::vector<step::Object*> all;
  while (step::Object* o = cursor.Next()) all.push_back(o);
  return Numbers(all);
}

// The first instance of the type in the design.
template <class T>
T* FirstOf(RoseDesign* design) {
  // The cursor is local, but the instance belongs to the design, so the pointer stays good after
  // the return. The design may hold no such instance, so callers test the result first.
  RoseCursor cursor;
  cursor.Traverse(design);
  cursor.Domain<T>();
  return step::Cast<T>(cursor.Next());
}

// Searches by position through GetAt and not with a cursor, because the tests also need the
// generic instances, which cursors skip. Gives null when no instance has the number.
step::Object* ByNumber(RoseDesign* d, unsigned number) {
  for (size_t i = 0; i < d->GetCount(); ++i) {
    if (d->GetAt(i)->GetInstanceNumber() == number) return d->GetAt(i);
  }
  return nullptr;
}

TEST_F(StepRead, ASmallDesignModelWithForwardReferencesAndComplexUnits) {
  RoseDesign* d = ReadText(qztest::kFrameModel);
  ASSERT_NE(d, nullptr) << Boxes();
  EXPECT_TRUE(m_boxes.Texts().empty()) << Boxes();
  EXPECT_EQ(RoseDesign::GetCurrent(), d);
  EXPECT_EQ(d->GetSchema(), &cis2::Schema());
  ASSERT_EQ(d->GetDescription().size(), 1u);
  EXPECT_STREQ(d->GetDescription()[0], "a small design model");
  EXPECT_STREQ(d->GetOriginatingSystem(), "another CIS/2 program");

  // The representation refers forward to its context, a complex instance.
  auto* rep = FirstOf<representation>(d);
  ASSERT_NE(rep, nullptr);
  EXPECT_EQ(Walk(d, &representation::Type()), std::vector<unsigned>{1});
  ASSERT_EQ(rep->items().Count(), 1);
  auto* point = step::Cast<cartesian_point>(rep->items().Get(0));
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->coordinates().Count(), 3);
  EXPECT_EQ(point->coordinates().Get(2), 3000.0);
  representation_context* context = rep->context_of_items();
  ASSERT_NE(context, nullptr);
  EXPECT_TRUE(context->IsComplex());
  EXPECT_STREQ(context->context_identifier(), "Length");
  // The context is one instance with several parts, and each Cast reaches the attributes of one of
  // them: the dimension here, the units below.
  EXPECT_EQ(step::Cast<geometric_representation_context>(context)->coordinate_space_dimension(), 3);
  auto* units = step::Cast<global_unit_assigned_context>(context);
  ASSERT_NE(units, nullptr);
  ASSERT_EQ(units->units().Count(), 2);

  // The millimetre unit: length and SI unit at once, '*' in its NAMED_UNIT part.
  cis2::unit first = units->units().Get(0);
  EXPECT_TRUE(first.is_named_unit());
  EXPECT_TRUE(first.Is("_named_unit"));
  EXPECT_FALSE(first.is_derived_unit());
  EXPECT_STREQ(first.GetVariant(), "named_unit");
  named_unit* mm = first._named_unit();
  ASSERT_NE(mm, nullptr);
  EXPECT_TRUE(step::Is<length_unit>(mm));
  EXPECT_FALSE(step::Is<plane_angle_unit>(mm));
  ASSERT_NE(step::Cast<si_unit>(mm), nullptr);
  EXPECT_STREQ(step::Cast<si_unit>(mm)->prefix(), "MILLI");
  EXPECT_STREQ(step::Cast<si_unit>(mm)->name(), "METRE");
  // A derived value reads as null through the accessor, just as an unset one does. Only the kind
  // of the stored value tells the two apart.
  EXPECT_EQ(mm->dimensions(), nullptr);
  ASSERT_NE(mm->FindValue("dimensions"), nullptr);
  EXPECT_EQ(mm->FindValue("dimensions")->GetKind(), step::Value::kDerived);
  // Casts of a complex instance to its different types are compared through GetInstance, which
  // gives the same instance for each.
  EXPECT_EQ(step::Cast<length_unit>(mm)->GetInstance(), mm->GetInstance());
  auto* radian = step::Cast<si_unit>(units->units().Get(1)._named_unit());
  ASSERT_NE(radian, nullptr);
  EXPECT_FALSE(radian->has_prefix());
  EXPECT_STREQ(radian->name(), "RADIAN");

  // A measure: its value by the measure's name, and as a real.
  auto* sheet = FirstOf<part_sheet>(d);
  ASSERT_NE(sheet, nullptr);
  EXPECT_STREQ(sheet->fabrication_method(), "ROLLED");
  positive_length_measure_with_unit* thickness = sheet->sheet_thickness();
  ASSERT_NE(thickness, nullptr);
  EXPECT_TRUE(thickness->value_component().is_length_measure());
  EXPECT_FALSE(thickness->value_component().is_ratio_measure());
  EXPECT_EQ(thickness->value_component()._length_measure(), 20.0);
  EXPECT_EQ(thickness->value_component().Real(), 20.0);
  // This compares pointers: the sheet's unit must be the very instance that the context lists, not
  // an equal copy.
  EXPECT_EQ(thickness->unit_component()._named_unit(), mm);

  // Grid levels are planes.
  auto* level = step::Cast<grid_level>(ByNumber(d, 60));
  ASSERT_NE(level, nullptr);
  EXPECT_STREQ(level->name(), "Level 1");
  ASSERT_NE(level->position(), nullptr);
  // Follows #60 to its placement #21 and on to #3, the same point that the representation holds as
  // its item.
  EXPECT_EQ(level->position()->location(), point);
  EXPECT_STREQ(level->parent_grid()->grid_name(), "G1");
  EXPECT_TRUE(step::Is<plane>(level));

  // The walk takes in subtypes: the point, the placement, two directions and the grid level, which
  // is a plane.
  EXPECT_EQ(Walk(d, &representation_item::Type()), (std::vector<unsigned>{3, 21, 22, 23, 60}));
  // Each unit is complex, with more than one part that is a named_unit, yet the walk gives it
  // once.
  EXPECT_EQ(Walk(d, &named_unit::Type()), (std::vector<unsigned>{7, 8}));
}

TEST_F(StepRead, ManagedDataItemsAnswerTheVariantTheyHold) {
  RoseDesign* d = ReadText(qztest::kFrameModel);
  ASSERT_NE(d, nullptr) << Boxes();
  RoseCursor cursor;
  cursor.Traverse(d);
  cursor.Domain<managed_data_item>();
  auto* item = step::Cast<managed_data_item>(cursor.Next());
  ASSERT_NE(item, nullptr);
  EXPECT_STREQ(item->instance_id(), "guid-1");
  EXPECT_EQ(item->original_data(), step::Logical::kTrue);
  select_data_item data = item->data_item();
  // The select is nested: the data item holds a select_design_item, which in turn holds a
  // design_part. The is_ methods and GetVariant answer for the outer level, while Is also accepts
  // the name of the inner type.
  EXPECT_TRUE(data.is_select_design_item());
  EXPECT_TRUE(data.Is("design_part"));
  EXPECT_FALSE(data.is_select_analysis_item());
  EXPECT_FALSE(data.is_select_physical_item());
  EXPECT_FALSE(data.is_select_structural_item());
  EXPECT_STREQ(data.GetVariant(), "select_design_item");
  select_design_item design = data._select_design_item();
  EXPECT_TRUE(design.is_design_part());
  EXPECT_FALSE(design.is_assembly_design());
  design_part* part = design._design_part();
  ASSERT_NE(part, nullptr);
  EXPECT_STREQ(part->design_part_name(), "BEAM-1");
  // Asking for a variant the select doesn't hold gives null, so a caller may try the variants in
  // turn.
  EXPECT_EQ(design._assembly_design(), nullptr);

  auto* grid_item = step::Cast<managed_data_item>(cursor.Next());
  ASSERT_NE(grid_item, nullptr);
  EXPECT_TRUE(grid_item->data_item().is_select_structural_item());
  EXPECT_FALSE(grid_item->data_item().is_select_design_item());
  ASSERT_NE(grid_item->data_item()._select_structural_item()._grid(), nullptr);
  EXPECT_EQ(cursor.Next(), nullptr);
}

TEST_F(StepRead, UsedInGivesTheReferrersInFileOrderEachOnce) {
  RoseDesign* d = ReadText(qztest::kFrameModel);
  ASSERT_NE(d, nullptr) << Boxes();
  // #3 is referred to by #1 (items), #21 (location) and the outside type #70;
  // #7 twice by #5 (units) and once by #31.
  EXPECT_EQ(Numbers(d->FindUsedIn(ByNumber(d, 3))), (std::vector<unsigned>{1, 21, 70}));
  EXPECT_EQ(Numbers(d->FindUsedIn(ByNumber(d, 7))), (std::vector<unsigned>{5, 31}));
  // #20 is a generic instance, so the search looks through raw parameters as well as schema
  // attributes.
  EXPECT_EQ(Numbers(d->FindUsedIn(ByNumber(d, 21))), (std::vector<unsigned>{20, 60}));
  EXPECT_EQ(Numbers(d->FindUsedIn(ByNumber(d, 40))), (std::vector<unsigned>{}));
  EXPECT_TRUE(d->FindUsedIn(nullptr).empty());
  // A change is seen by the next search.
  auto* line = d->New<cis2::line>();
  line->pnt(step::Cast<cartesian_point>(ByNumber(d, 3)));
  // The new line was created last, so it comes after the referrers read from the file.
  EXPECT_EQ(d->FindUsedIn(ByNumber(d, 3)).back(), line);
}

TEST_F(StepRead, TypesWithoutARecordAndOutsideTheTableStayGeneric) {
  RoseDesign* d = ReadText(qztest::kFrameModel);
  ASSERT_NE(d, nullptr) << Boxes();
  step::Object* cs = ByNumber(d, 20);
  ASSERT_NE(cs, nullptr);
  EXPECT_TRUE(cs->IsGeneric());
  // A generic instance keeps its type name but matches no schema type, not even a supertype of the
  // one it is named after.
  EXPECT_FALSE(step::Is<coord_system>(cs));
  EXPECT_EQ(step::Cast<coord_system_cartesian_3d>(cs), nullptr);
  EXPECT_EQ(cs->GetTypeNames(), std::vector<std::string>{"coord_system_cartesian_3d"});
  EXPECT_TRUE(Walk(d, &coord_system_cartesian_3d::Type()).empty());
  EXPECT_TRUE(Walk(d, &coord_system::Type()).empty());
  // Only the type that the schema has but the layer holds no record for is counted. The outside
  // type of #70 is generic too, yet doesn't appear here.
  EXPECT_EQ(d->GetUnreadCounts(), (std::map<std::string, int>{{"coord_system_cartesian_3d", 1}}));
  // The design part's reference to it resolves, but to no schema type.
  auto* part = step::Cast<design_part>(ByNumber(d, 10));
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->locations().Count(), 1);
  // The typed list keeps its length and gives null for an element that isn't of the schema type. A
  // caller must therefore test each element, and can reach the instance itself through FindValue,
  // as the next check does.
  EXPECT_EQ(part->locations().Get(0), nullptr);
  EXPECT_EQ(part->FindValue("locations")->GetList()[0].GetObject(), cs);

  step::Object* other = ByNumber(d, 70);
  EXPECT_TRUE(other->IsGeneric());
  EXPECT_EQ(other->GetTypeNames(), std::vector<std::string>{"some_other_type"});
  ASSERT_EQ(other->GetRawPartCount(), 1);
  const std::vector<step::Value>& p = other->GetRawPart(0).parameters;
  ASSERT_EQ(p.size(), 5u);
  // Nesting is kept as written: in (1,(2,3),()) element 1 is (2,3), and element 1 of that is 3.
  EXPECT_EQ(p[1].GetList()[1].GetList()[1].GetInteger(), 3);
  EXPECT_EQ(p[2].GetObject(), ByNumber(d, 3));
  EXPECT_EQ(p[3].GetKind(), step::Value::kBinary);
  // The binary is kept as its digits, the leading 0 included, so it can be written back unchanged.
  EXPECT_EQ(p[3].GetText(), "0AF");

  // Written back as they were read, their references renumbered.
  const std::string text = SaveText(*d);
  // #20 became #7, and its reference to #21 became #8. References inside raw parameters are
  // renumbered with the rest, or they would point to other instances.
  EXPECT_NE(text.find("#7=COORD_SYSTEM_CARTESIAN_3D('cs',1,#8,$);"), std::string::npos) << text;
  EXPECT_NE(text.find("=SOME_OTHER_TYPE('x',(1,(2,3),()),#2,\"0AF\",.ANY.);"), std::string::npos) << text;
  RoseDesign* again = ReadText(text, "again.stp");
  ASSERT_NE(again, nullptr) << Boxes();
  // Reading the written text again shows that the generic instances survive a full round trip,
  // beyond the two records searched for above.
  qztest::ExpectSameDesign(*d, *again);
}

TEST_F(StepRead, ComplexInstancesWithAPartOfUnknownRecordOrOutsideTypeStayGeneric) {
  // Replacing zero characters inserts the two records before the last ENDSEC that a DATA follows,
  // so they join the section that ends there.
  const std::string text = std::string(qztest::kNumbers)
      .replace(std::string(qztest::kNumbers).rfind("ENDSEC;\nDATA;"), 0,
               "#8=(PART()PART_PRISMATIC()PART_PRISMATIC_SIMPLE(#9,$)PART_PRISMATIC_SIMPLE_CURVED($)"
               "STRUCTURAL_FRAME_ITEM(8,'curved',$)STRUCTURAL_FRAME_PRODUCT($)"
               "STRUCTURAL_FRAME_PRODUCT_WITH_MATERIAL(#9,$,$));\n"
               "#9=(MATERIAL()OUR_OWN_PART(1)STRUCTURAL_FRAME_ITEM(9,'S355',$));\n");
  RoseDesign* d = ReadText(text);
  ASSERT_NE(d, nullptr) << Boxes();
  step::Object* curved = ByNumber(d, 8);
  EXPECT_TRUE(curved->IsGeneric());
  EXPECT_TRUE(curved->IsComplex());
  // One part without a record makes the whole instance generic: its parts with known types can't
  // be reached through the schema classes either.
  EXPECT_FALSE(step::Is<structural_frame_product_with_material>(curved));
  EXPECT_TRUE(ByNumber(d, 9)->IsGeneric());
  // #9 is generic because of OUR_OWN_PART, a type outside the table, and such types aren't counted
  // here.
  EXPECT_EQ(d->GetUnreadCounts(), (std::map<std::string, int>{{"part_prismatic_simple_curved", 1}}));
  // #8 has a PART among its types but is missing from the walk, since cursors skip generic
  // instances.
  EXPECT_EQ(Walk(d, &part::Type()), (std::vector<unsigned>{65541, 5}));
  const std::string written = SaveText(*d);
  // The parts come back in the order read, with their own parameters. Both references to #9 now
  // say #4, as #9 is the fourth instance in file order.
  EXPECT_NE(written.find("=(PART()PART_PRISMATIC()PART_PRISMATIC_SIMPLE(#4,$)PART_PRISMATIC_SIMPLE_CURVED($)"
                         "STRUCTURAL_FRAME_ITEM(8,'curved',$)STRUCTURAL_FRAME_PRODUCT($)"
                         "STRUCTURAL_FRAME_PRODUCT_WITH_MATERIAL(#4,$,$));"),
            std::string::npos)
      << written;
}

TEST_F(StepRead, InstanceNumbersAsReadInFileOrder) {
  RoseDesign* d = ReadText(qztest::kNumbers);
  ASSERT_NE(d, nullptr) << Boxes();
  ASSERT_EQ(d->GetCount(), 4u);
  // The order is that of the file and not of the numbers, so #65541 comes before #5.
  EXPECT_EQ(Numbers({d->GetAt(0), d->GetAt(1), d->GetAt(2), d->GetAt(3)}), (std::vector<unsigned>{65541, 5, 100, 7}));
  EXPECT_EQ(Walk(d, &part_sheet::Type()), (std::vector<unsigned>{65541, 5}));
  auto* a = step::Cast<design_part>(ByNumber(d, 100));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->design_part_spec()->GetInstanceNumber(), 65541u);
  // 65541 is 65536 + 5, so #65541 and #5 share their low 16 bits. A number cut to 16 bits anywhere
  // would mix up the two, and the check above needs the full one.
  EXPECT_EQ(a->design_part_spec()->GetInstanceNumber() & 0xFFFF, 5u);
  EXPECT_STREQ(step::Cast<design_part>(ByNumber(d, 7))->design_part_spec()->item_name(), "first");
}

TEST_F(StepRead, SurplusParametersAreKeptAndMissingOnesUnset) {
  RoseDesign* d = ReadText(qztest::kParameterCounts);
  ASSERT_NE(d, nullptr) << Boxes();
  ASSERT_EQ(m_boxes.Texts().size(), 1u);
  EXPECT_NE(m_boxes.Texts()[0].find("in.stp: 2 values read as unset or kept raw"), std::string::npos) << Boxes();
  // One is the parameter too many of #1, the other the missing magnitude of #2. Both go into a
  // single message, and the design is still given.
  EXPECT_EQ(d->GetBadValueCount(), 2);
  auto* point = step::Cast<cartesian_point>(ByNumber(d, 1));
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->coordinates().Get(1), 2.0);
  // The point is a schema instance and yet has a raw part: that is where the surplus parameter
  // waits for the save, which writes it after the known ones.
  ASSERT_EQ(point->GetRawPartCount(), 1);
  EXPECT_EQ(point->GetRawPart(0).parameters.at(0).GetText(), "surplus");
  auto* v = step::Cast<vector>(ByNumber(d, 2));
  ASSERT_NE(v, nullptr);
  EXPECT_NE(v->orientation(), nullptr);
  EXPECT_FALSE(v->has_magnitude());
  const std::string text = SaveText(*d);
  EXPECT_NE(text.find("#1=CARTESIAN_POINT('p',(1.,2.,3.),'surplus');"), std::string::npos) << text;
  // The missing parameter is written as $, so the record has its full count after a save.
  EXPECT_NE(text.find("#2=VECTOR('v',#3,$);"), std::string::npos) << text;
}

TEST_F(StepRead, DanglingReferencesAndWrongKindsReadAsUnsetAndAreCounted) {
  RoseDesign* d = ReadText(qztest::kBadValues);
  ASSERT_NE(d, nullptr) << Boxes();
  // The five are the attributes that answer false to their has_ test below: pnt, dir, magnitude,
  // parent_grid and item_number.
  EXPECT_EQ(d->GetBadValueCount(), 5);
  ASSERT_EQ(m_boxes.Texts().size(), 1u);
  EXPECT_NE(m_boxes.Texts()[0].find(": 5 values read as unset"), std::string::npos) << Boxes();
  auto* l = step::Cast<line>(ByNumber(d, 1));
  ASSERT_NE(l, nullptr);
  // A bad value costs only its own attribute; the others of the same instance still read.
  EXPECT_STREQ(l->name(), "l");
  EXPECT_FALSE(l->has_pnt());
  EXPECT_FALSE(l->has_dir());
  auto* v = step::Cast<vector>(ByNumber(d, 2));
  EXPECT_NE(v->orientation(), nullptr);
  EXPECT_FALSE(v->has_magnitude());
  auto* level = step::Cast<grid_level>(ByNumber(d, 4));
  EXPECT_FALSE(level->has_parent_grid());
  auto* profile = step::Cast<section_profile>(ByNumber(d, 5));
  EXPECT_FALSE(profile->has_item_number());
  EXPECT_EQ(profile->cardinal_point(), 5);
  EXPECT_EQ(profile->mirrored(), step::Logical::kUnknown);
}

TEST_F(StepRead, StringDirectivesAndMeasuresOfAnyName) {
  RoseDesign* d = ReadText(qztest::kDirectives);
  ASSERT_NE(d, nullptr) << Boxes();
  EXPECT_EQ(d->GetSchema(), &cis2::Schema());  // the second FILE_SCHEMA name, with its object identifier
  ASSERT_EQ(d->GetCount(), 5u);
  EXPECT_EQ(d->GetBadValueCount(), 0);
  // Takes a position in the design, not an instance number, and reads the name through the
  // supertype that these instances share.
  auto text = [&](size_t i) { return std::string(step::Cast<representation_item>(d->GetAt(i))->name().GetString()); };
  // Names are given in code page 949, so the expected UTF-8 text goes through the same conversion
  // before the comparison.
  EXPECT_EQ(text(0), qz::Utf8ToCp949("\xEC\xB2\xA0\xEA\xB3\xA8 \xC3\xA9 \xC3\xA9 \xC3\xA9 \xF0\x9F\x98\x80 it's a\\b"));
  EXPECT_EQ(text(1), "C:\\path\\X");
  EXPECT_EQ(text(2), "brokenline");
  // A typed value of any measure name, or a plain number, reads as a measure.
  measure_value area = step::Cast<measure_with_unit>(d->GetAt(3))->value_component();
  EXPECT_EQ(area.Real(), 2.5);
  EXPECT_STREQ(area.GetVariant(), "area_measure");
  EXPECT_FALSE(area.is_length_measure());
  // Real gives the number whatever the measure is called, but an accessor for another measure
  // gives 0. A caller that asks for a length must check is_length_measure first, or it takes this
  // area of 2.5 for a length of zero.
  EXPECT_EQ(area._length_measure(), 0.0);
  EXPECT_EQ(step::Cast<measure_with_unit>(d->GetAt(4))->value_component().Real(), 7.0);
}

TEST_F(StepRead, AFileOfAnotherSchemaHasOnlyGenericInstances) {
  std::string text = qztest::kFrameModel;
  // 23 is the length of STRUCTURAL_FRAME_SCHEMA, so the whole name is replaced and the quotes
  // around it stay.
  text.replace(text.find("STRUCTURAL_FRAME_SCHEMA"), 23, "AUTOMOTIVE_DESIGN");
  RoseDesign* d = ReadText(text);
  ASSERT_NE(d, nullptr) << Boxes();
  EXPECT_EQ(d->GetSchema(), nullptr);
  // With no type given the walk is still empty, because every instance is generic without a
  // schema. They are in the design all the same, as GetAt shows below.
  EXPECT_EQ(Walk(d, nullptr), std::vector<unsigned>{});
  EXPECT_EQ(Walk(d, &cartesian_point::Type()), std::vector<unsigned>{});
  EXPECT_TRUE(d->GetAt(1)->IsGeneric());
  // The same text counts one coord_system_cartesian_3d when its schema is known. Without a schema
  // no type can be found lacking a record, so nothing is counted.
  EXPECT_TRUE(d->GetUnreadCounts().empty());
}

}  // namespace
