// Samples of our own for the CIS/2 exchange's tests and its fuzz target's
// seeds: section-name mapping files, the statements of a small section
// catalogue, and a design of section profiles.
#pragma once

#include <string>

#include "tests/platform/step/StepSamples.h"

namespace qztest {

// A mapping file: one standard, a short name mapped to a catalogue name, an
// empty external name and a section without one.
inline const char kBritishMapping[] = R"(<?xml version="1.0"?>
<SectionMapping>
  <SectionStandard>
    <Standard externalname="BRITISH"/>
    <Sections>
      <Section name="UB305" externalname="UB305X165X40"/>
      <Section name="BLANK" externalname=""/>
      <Section name="NOEXT"/>
    </Sections>
  </SectionStandard>
</SectionMapping>
)";

// Element names in other cases, attributes in the other order, an entry of
// the first file overwritten and a new one; a tag over two lines.
inline const char kAmericanMapping[] = R"(<?xml version="1.0"?>
<MAPPING>
  <sectionstandard>
    <STANDARD externalname="AMERICAN"/>
    <SeCtIoNs>
      <section externalname="W14X34" name="UB305"/>
      <SECTION name="NEW"
               externalname="H-300X300X10X15"/>
    </SeCtIoNs>
  </sectionstandard>
</MAPPING>
)";

// The statements of a catalogue of our own, one a line: the tables JAPANESE
// (the default, found as "Japanese") and BRITISH, a table without the
// dimension columns and one whose name holds a bracket.
inline const char kColumns[] =
    "(ID INTEGER PRIMARY KEY, SERIES TEXT, Name TEXT, Staad TEXT, XSteel TEXT, PDS TEXT, PDMS TEXT, TYPE TEXT, "
    "JW1 REAL, JW2 REAL, JW3 REAL, JW4 REAL, JW5 REAL, JW6 REAL, JW7 REAL, JW8 REAL, JW9 REAL)";
inline std::string CatalogueScript() {
  return std::string("CREATE TABLE JAPANESE ") + kColumns +
         ";\n"
         "INSERT INTO JAPANESE VALUES (1, 'H', 'H-300X300X10X15', 'H300X300X10X15', 'H300*300*10*15', "
         "'H-300x300x10x15', '300x300x94.0H', 'H SHAPE', 300, 300, 10, 15, 13, 0, 0, 0, 0);\n"
         "INSERT INTO JAPANESE VALUES (2, 'L', 'O''BRIEN', 'OBRIEN', 'O''BRIEN*', 'o''brien', 'OB', 'ANGLE', "
         "100, 75, 7, 7, 10, 5, 0, 0, 0);\n"
         "CREATE TABLE BRITISH " +
         kColumns +
         ";\n"
         "INSERT INTO BRITISH VALUES (1, 'UB', 'UB305X165X40', 'UB305X165X40', 'UB305*165*40', 'UB305x165x40', "
         "'305x165x40UB', 'UB SHAPE', 303.4, 165, 10.2, 6, 8.9, 0, 0, 0, 0);\n"
         "CREATE TABLE NOJW (ID INTEGER PRIMARY KEY, SERIES TEXT, Name TEXT, Staad TEXT, XSteel TEXT, PDS TEXT, "
         "PDMS TEXT, TYPE TEXT);\n"
         "INSERT INTO NOJW VALUES (1, 'H', 'H-1', 'S-1', 'X-1', 'P-1', 'M-1', 'CHANNEL');\n"
         "CREATE TABLE \"A]B\" " +
         kColumns +
         ";\n"
         "INSERT INTO \"A]B\" VALUES (1, 'H', 'ABSENT', 'ABSENT', 'ABSENT', 'ABSENT', 'ABSENT', 'H SHAPE', "
         "1, 1, 1, 1, 1, 1, 1, 1, 1);\n";
}

// Profiles of the types with a record: those with dimensions (in metres, one
// I in millimetres) and plain ones for the catalogue look-ups.
inline const std::string kProfiles = qztest::WrapRecords(R"step(#1=SECTION_PROFILE_CIRCLE_HOLLOW(1,'PIPE',$,$,1,.F.,#11,#12);
#2=SECTION_PROFILE_CIRCLE(2,'ROD',$,$,2,.F.,#13);
#3=SECTION_PROFILE_RECTANGLE_HOLLOW(3,'RHS',$,$,3,.F.,#14,#15,$,#12,$);
#4=SECTION_PROFILE_I_TYPE_ASYMMETRIC(4,'ASYM',$,$,4,.F.,#16,#15,#17,#18,$,$,$,$,#15,#15,#18,$,$,$);
#5=SECTION_PROFILE_RECTANGLE(5,'FLAT',$,$,6,.F.,#14,$,$);
#6=SECTION_PROFILE_I_TYPE(6,'H300',$,$,7,.F.,#21,#22,#23,#24,$,$,$,$);
#7=SECTION_PROFILE(7,'UB305',$,$,9,.F.);
#8=SECTION_PROFILE(8,'H-300X300X10X15',$,$,5,.F.);
#9=SECTION_PROFILE(9,'H300*300*10*15',$,$,5,.F.);
#10=SECTION_PROFILE(10,'O''BRIEN',$,$,5,.F.);
#30=SECTION_PROFILE(30,'NOPE',$,$,5,.F.);
#31=SECTION_PROFILE(31,'BLANK',$,$,5,.F.);
#32=SECTION_PROFILE(32,'H-1',$,$,5,.F.);
#33=SECTION_PROFILE(33,'BRACKET',$,$,5,.F.);
#34=SECTION_PROFILE(34,'H300X300X10X15',$,$,5,.F.);
#11=POSITIVE_LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.1),#90);
#12=POSITIVE_LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.01),#90);
#13=POSITIVE_LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.05),#90);
#14=POSITIVE_LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.2),#90);
#15=POSITIVE_LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.12),#90);
#16=POSITIVE_LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.4),#90);
#17=POSITIVE_LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.008),#90);
#18=POSITIVE_LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.013),#90);
#21=POSITIVE_LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(300.),#91);
#22=POSITIVE_LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(150.),#91);
#23=POSITIVE_LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(6.5),#91);
#24=POSITIVE_LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(10.),#91);
#90=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT($,.METRE.));
#91=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));
)step");

}  // namespace qztest
