// Small STEP samples of our own for the layer's tests and the reader's fuzz
// seeds: hand-written exchange structures, and designs made in memory that
// the writer turns into files.
#pragma once

#include <string>
#include <vector>

#include "platform/step/Cis2Schema.h"
#include "platform/step/Library.h"
#include "platform/step/RoseDesign.h"
#include "platform/step/Value.h"

namespace qztest {

// The set-up the exchange makes before every read and write: the CIS/2
// schema and the six extensions of ISO 10303-21.
inline void RegisterStepSetUp() {
  cis2::RegisterSchema();
  for (const char* ext : {"stp", "step", "pdes", "STP", "STEP", "PDES"}) step::RegisterExtension(ext, "step");
}

struct StepText {
  const char* name;
  std::string text;
};

// An exchange structure of the CIS/2 schema around the records of its DATA
// section; the first record is on line 8.
inline std::string WrapRecords(const std::string& records) {
  return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
         "FILE_NAME('x.stp','2024-01-01T00:00:00',(''),(''),'','','');\nFILE_SCHEMA(('STRUCTURAL_FRAME_SCHEMA'));\n"
         "ENDSEC;\nDATA;\n" +
         records + "ENDSEC;\nEND-ISO-10303-21;\n";
}

// A small design model: a representation whose context is defined after it,
// a complex millimetre unit with '*' in its NAMED_UNIT part, a design part
// placed by a coordinate system (a type without a known record, kept
// generic), two managed data items, a grid with a level and a record of a
// type outside the schema. Used-in of #3: #1, #21 and #70, in that order.
inline const char kFrameModel[] = R"step(ISO-10303-21;
HEADER;
/* written by hand */
FILE_DESCRIPTION(('a small design model'),'2;1');
FILE_NAME('frame.stp','2024-01-01T00:00:00',('someone'),('somewhere'),'','another CIS/2 program','');
FILE_SCHEMA(('STRUCTURAL_FRAME_SCHEMA'));
ENDSEC;
DATA;
#1=REPRESENTATION('',(#3),#5);
#3=CARTESIAN_POINT('',(0.,0.,3000.));
#5=(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNIT_ASSIGNED_CONTEXT((#7,#8))
    REPRESENTATION_CONTEXT('Length','3D'));
#7=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));
#8=(NAMED_UNIT(*)PLANE_ANGLE_UNIT()SI_UNIT($,.RADIAN.));
#10=DESIGN_PART('BEAM-1',(#20),#30,());
#20=COORD_SYSTEM_CARTESIAN_3D('cs',1,#21,$);
#21=AXIS2_PLACEMENT_3D('',#3,#22,#23);
#22=DIRECTION('',(0.,0.,1.));
#23=DIRECTION('',(1.,0.,0.));
#30=PART_SHEET(1,'plate',$,$,.ROLLED.,$,#31);
#31=POSITIVE_LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(20.),#7);
#40=MANAGED_DATA_ITEM('guid-1',$,#10,(),.T.);
#41=MANAGED_DATA_ITEM('guid-2',$,#50,(),.T.);
#50=GRID('G1',$,$);
#60=GRID_LEVEL('Level 1',#21,#50);
#70=SOME_OTHER_TYPE('x',(1,(2,3),()),#3,"0AF",.ANY.);
ENDSEC;
END-ISO-10303-21;
)step";

// Instance numbers out of order and with gaps (two parts whose numbers
// share their low 16 bits), and a second DATA section.
inline const std::string kNumbers = WrapRecords(R"step(#65541=PART_SHEET(2,'second',$,$,.ROLLED.,$,$);
#5=PART_SHEET(1,'first',$,$,.ROLLED.,$,$);
ENDSEC;
DATA;
#100=DESIGN_PART('a',(),#65541,());
#7=DESIGN_PART('b',(),#5,());
)step");

// A record with one parameter too many and one with one too few.
inline const std::string kParameterCounts = WrapRecords(R"step(#1=CARTESIAN_POINT('p',(1.,2.,3.),'surplus');
#2=VECTOR('v',#3);
#3=DIRECTION('',(1.,0.));
)step");

// A dangling reference and values of the wrong kind: a string where a
// reference stands, a list where a real stands, an integer past 32 bits.
inline const std::string kBadValues = WrapRecords(R"step(#1=LINE('l',#99,'not a vector');
#2=VECTOR('v',#3,(1.));
#3=DIRECTION('',(0.,1.));
#4=GRID_LEVEL('x',$,#50);
#5=SECTION_PROFILE(99999999999,'p',$,$,5,.U.);
)step");

// Strings with every control directive, comments between tokens, a file of
// another schema's name in a second FILE_SCHEMA entry, and measures of a
// name outside the select and of no name.
inline const char kDirectives[] = R"step(ISO-10303-21;
HEADER;
FILE_DESCRIPTION(('directives'),'2;1');
FILE_NAME('d.stp','2024-01-01T00:00:00',(''),(''),'','','');
FILE_SCHEMA(('OTHER_SCHEMA','structural_frame_schema {1 2 3}'));
ENDSEC;
DATA;
#1=REPRESENTATION_ITEM('\X2\CCA0ACE8\X0\ \X\E9 \S\i \PA\\S\i \X4\0001F600\X0\ it''s a\\b');
#2=REPRESENTATION_ITEM(/* a comment */'C:\path\X');
#3=REPRESENTATION_ITEM('
broken
line');
#4=MEASURE_WITH_UNIT(AREA_MEASURE(2.5),$);
#5=MEASURE_WITH_UNIT(7,$);
ENDSEC;
END-ISO-10303-21;
)step";

inline const std::vector<StepText>& HandWrittenTexts() {
  static const std::vector<StepText> texts = {{"frame-model", kFrameModel},
                                              {"numbers", kNumbers},
                                              {"parameter-counts", kParameterCounts},
                                              {"bad-values", kBadValues},
                                              {"directives", kDirectives}};
  return texts;
}

// A design with every value form: reals that need care, strings with an
// apostrophe, a backslash and Korean text, integers, enumerations, logicals
// and booleans, unset and derived values, typed select values, nested lists
// and a binary (in a record of a type outside the schema), and complex
// instances.
inline void FillEveryValueForm(RoseDesign& d) {
  using namespace cis2;
  auto* a = d.New<cartesian_point>();
  a->name("reals");
  for (double v : {0.1, 1e-6, -0.0}) a->coordinates().Append(v);
  auto* b = d.New<cartesian_point>();
  b->name("it's a \\ and 철골 구조물");
  for (double v : {1e300, 6000.0, -2.5e-300}) b->coordinates().Append(v);
  auto* dir = d.New<direction>();
  for (double v : {0.0, 0.0, 1.0}) dir->direction_ratios().Append(v);
  auto* placement = d.New<axis2_placement_3d>();
  placement->name("");
  placement->location(a);
  placement->axis(dir);

  step::Object* mm = d.NewComplex<length_unit, si_unit>();
  step::Cast<si_unit>(mm)->prefix("MILLI");
  step::Cast<si_unit>(mm)->name("METRE");
  auto* length = d.New<positive_length_measure_with_unit>();
  length->value_component()._length_measure(6000.0);
  length->unit_component()._named_unit(step::Cast<named_unit>(mm));

  step::Object* context = d.NewComplex<geometric_representation_context, global_unit_assigned_context>();
  step::Cast<geometric_representation_context>(context)->context_identifier("Length Representation");
  step::Cast<geometric_representation_context>(context)->context_type("3D");
  step::Cast<geometric_representation_context>(context)->coordinate_space_dimension(3);
  step::Cast<global_unit_assigned_context>(context)->units().Append()._named_unit(step::Cast<named_unit>(mm));

  auto* rep = d.New<representation>();
  rep->items().Append(a);
  rep->items().Append(b);
  rep->context_of_items(step::Cast<representation_context>(context));

  auto* profile = d.New<section_profile>();
  profile->item_number(-7);
  profile->item_name("H-300x150x6.5x9");
  profile->cardinal_point(5);
  profile->mirrored(step::Logical::kUnknown);

  auto* trimmed = d.New<trimmed_curve>();
  trimmed->trim_1().Append()._cartesian_point(a);
  trimmed->trim_1().Append()._parameter_value(0.5);
  trimmed->trim_2().Append()._parameter_value(-1.25);
  trimmed->sense_agreement(true);
  trimmed->master_representation("parameter");

  d.NewGeneric("our_own_record", {step::Value::List({step::Value::Integer(1),
                                                      step::Value::List({step::Value::Real(2.5), step::Value::List()}),
                                                      step::Value::Reference(rep)}),
                                  step::Value::Binary("0AF"), step::Value::Enum("X"),
                                  step::Value::Typed("LENGTH_MEASURE", step::Value::Real(1.0)), step::Value()});
}

}  // namespace qztest
