/*
 * Checks a section from three sides: its stored record, the mapping between catalogue texts and
 * type codes, and the outlines, areas and girths derived from its dimensions. Fill and Fixture
 * describe the same section, once as an object and once as bytes, so a change to one needs the
 * same change in the other and in ExpectFilled. The geometry tests build a Section from a type and
 * its leading dimensions and compare the result with expected numbers. The shape generators append
 * their points, so those tests start from empty arrays unless appending or replacing is itself
 * under test.
 */
#include "frame/member/QzSection.h"

#include <gtest/gtest.h>

#include "support/CatchException.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/afx/ArchiveException.h"
#include "platform/afx/MapEntries.h"
#include "support/RecordBytes.h"

namespace {

using qztest::Bytes;
using qztest::LoadBytes;
using qztest::RecordBytes;
using qztest::StoreBytes;

struct XY {
  double x, y;
};

// Points are compared by position, so the starting corner, the direction of travel and the
// repeated closing point are all part of the expectation. The default tolerance leaves room for
// rounding only, at coordinates below 1. A wrong size ends this helper but not the test that
// called it.
void ExpectOutline(const CVectorArray& arr, const std::vector<XY>& expected, double tol = 1e-15) {
  ASSERT_EQ(arr.GetSize(), static_cast<INT_PTR>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const CVector p = arr.GetAt(static_cast<INT_PTR>(i));
    EXPECT_NEAR(p.x, expected[i].x, tol) << "point " << i;
    EXPECT_NEAR(p.y, expected[i].y, tol) << "point " << i;
    EXPECT_EQ(p.z, 0.0) << "point " << i;
  }
}

// A section of the type with the leading dimensions given.
class Section : public CQzSection {
 public:
  // Index 0 is JW1, so {0.3, 0.2} sets JW1 and JW2 and the other dimensions stay 0.
  Section(int type, std::vector<double> dims) {
    SetSectionType(type);
    for (size_t i = 0; i < dims.size(); ++i) SetSectionPropValue(static_cast<int>(i), dims[i]);
  }
};

// A section with every field set, two points in the first outline and one
// in the second.
void Fill(CQzSection& s) {
  // Setting the cone type through the setter also raises m_bCone. ExpectFilled and the flags in
  // Fixture rely on that.
  s.SetSectionType(SECTION_CONE);
  s.SetPropCode("TABLE ST");
  const char* names[] = {"H-300X300", "W12X40", "HEA300", "PDS", "PDMS"};
  for (int i = 0; i < 5; ++i) s.SetName(i, names[i]);
  // Fixture and ExpectFilled repeat this very expression so that the doubles match bit for bit. A
  // literal would not do: 0.1 * 3 is not the same double as 0.3.
  for (int i = 0; i < 9; ++i) s.SetSectionPropValue(i, 0.1 * (i + 1));
  s.m_bForceProperty = 1;
  s.m_bSkipAnalysis = 1;
  s.m_vArrUser1.Add(CVector(1, 2, 3));
  s.m_vArrUser1.Add(CVector(4, 5, 6));
  s.m_vArrUser2.Add(CVector(-1, -2, -3));
}

// The record as the given schema lays it out, with the values of Fill.
RecordBytes Fixture(int schema) {
  RecordBytes r;
  // The type is written as its number, 20 for the cone, ahead of the property code and the five
  // names.
  r.Put(schema).Put(20).Text("TABLE ST");
  for (const char* n : {"H-300X300", "W12X40", "HEA300", "PDS", "PDMS"}) r.Text(n);
  for (int i = 0; i < 9; ++i) r.Put(0.1 * (i + 1));
  // Fill sets no field to 77, and a reader that did not skip it would take it for the first flag
  // and shift all that follows.
  if (schema < 2) r.Put(77);  // the integer older records keep after the dimensions
  r.Put(1).Put(1).Put(1);
  // Schema 0 ends after the three flags. Schema 1 adds the outlines but still has the extra
  // integer, and schema 2 has the outlines without it. Each outline is a point count followed by
  // its points.
  if (schema >= 1) {
    r.Put(2).Point(1, 2, 3).Point(4, 5, 6);
    r.Put(1).Point(-1, -2, -3);
  }
  return r;
}

// Leaves the outlines out, because a schema 0 record has none; the callers check them where they
// apply.
void ExpectFilled(const CQzSection& s) {
  EXPECT_EQ(s.GetSectionType(), SECTION_CONE);
  EXPECT_STREQ(s.GetPropCode(), "TABLE ST");
  EXPECT_STREQ(s.GetName(0), "H-300X300");
  EXPECT_STREQ(s.GetName(4), "PDMS");
  for (int i = 0; i < 9; ++i) EXPECT_EQ(s.GetProperty(i), 0.1 * (i + 1)) << i;
  EXPECT_TRUE(s.IsCone());
  EXPECT_EQ(s.m_bForceProperty, 1);
  EXPECT_EQ(s.m_bSkipAnalysis, 1);
}

TEST(QzSection, NewAndInitRecord) {
  CQzSection s;
  EXPECT_EQ(s.GetSectionType(), SECTION_NONE);
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(s.GetName(i), "");
  for (int i = 0; i < 9; ++i) EXPECT_EQ(s.GetProperty(i), 0.0);
  EXPECT_FALSE(s.IsForceProperty());
  EXPECT_EQ(s.m_vArrUser1.GetSize(), 0);

  // Init clears everything but the stored outlines.
  Fill(s);
  s.Init();
  EXPECT_EQ(s.GetSectionType(), SECTION_NONE);
  EXPECT_STREQ(s.GetName(2), "");
  EXPECT_STREQ(s.GetPropCode(), "");
  EXPECT_EQ(s.GetProperty(8), 0.0);
  EXPECT_EQ(s.m_bCone + s.m_bForceProperty + s.m_bSkipAnalysis, 0);
  // These are the sizes Fill produced, so code that reuses a section after Init has to empty the
  // outlines itself.
  EXPECT_EQ(s.m_vArrUser1.GetSize(), 2);
  EXPECT_EQ(s.m_vArrUser2.GetSize(), 1);
}

TEST(QzSection, NamesAndDimensions) {
  CQzSection s;
  s.SetNameAll("L-100X100X10");
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(s.GetName(i), "L-100X100X10");
  // Indexes outside read as empty and are not written.
  s.SetName(5, "x");
  s.SetName(-1, "x");
  EXPECT_STREQ(s.GetName(5), "");
  s.SetSectionPropValue(9, 1.0);
  EXPECT_EQ(s.GetProperty(9), 0.0);
  EXPECT_EQ(s.GetProperty(-1), 0.0);

  const double nine[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The overload that takes an array fills all nine dimensions and leaves the force-property flag
  // alone. Height and diameter are both read from JW1, width from JW2.
  s.SetSectionPropValue(nine);
  EXPECT_EQ(s.JW9, 9.0);
  EXPECT_FALSE(s.IsForceProperty());
  EXPECT_EQ(s.GetHeight(), 1.0);
  EXPECT_EQ(s.GetDia(), 1.0);
  EXPECT_EQ(s.GetWidth(), 2.0);

  // The overload with six numbers writes JW1 to JW6 and raises the force-property flag. JW7 keeps
  // the 7 from the array above.
  s.SetSectionPropValue(0.5, 0.6, 0.7, 0.8, 0.9, 1.0);
  EXPECT_TRUE(s.IsForceProperty());
  EXPECT_EQ(s.JW1, 0.5);
  EXPECT_EQ(s.JW6, 1.0);
  EXPECT_EQ(s.JW7, 7.0);
}

TEST(QzSection, StoresSchemaTwoByteForByte) {
  CQzSection s;
  Fill(s);
  EXPECT_EQ(StoreBytes(s), Fixture(2).b);

  CQzSection back;
  EXPECT_EQ(LoadBytes(back, Fixture(2).b), 0u);
  ExpectFilled(back);
  EXPECT_TRUE(back == s);
  // Equality does not look at the outlines, so they need checks of their own.
  ASSERT_EQ(back.m_vArrUser1.GetSize(), 2);
  EXPECT_TRUE(back.m_vArrUser1.GetAt(1) == CVector(4, 5, 6));
  EXPECT_TRUE(back.m_vArrUser2.GetAt(0) == CVector(-1, -2, -3));
}

TEST(QzSection, ReadsOlderSchemas) {
  // Schema 1: the integer after the dimensions is skipped, the outlines follow.
  CQzSection one;
  EXPECT_EQ(LoadBytes(one, Fixture(1).b), 0u);
  ExpectFilled(one);
  EXPECT_EQ(one.m_vArrUser1.GetSize(), 2);
  EXPECT_EQ(one.m_vArrUser2.GetSize(), 1);

  // Schema 0: the same integer is skipped, and no outline is read: the
  // outlines already there stay.
  CQzSection zero;
  // A point set beforehand tells "not read" apart from "read as empty".
  zero.m_vArrUser1.Add(CVector(9, 9, 9));
  EXPECT_EQ(LoadBytes(zero, Fixture(0).b), 0u);
  ExpectFilled(zero);
  ASSERT_EQ(zero.m_vArrUser1.GetSize(), 1);
  EXPECT_TRUE(zero.m_vArrUser1.GetAt(0) == CVector(9, 9, 9));
  EXPECT_EQ(zero.m_vArrUser2.GetSize(), 0);
}

TEST(QzSection, TruncatedRecordThrows) {
  Bytes b = Fixture(2).b;
  // The cut takes the end of the record, where the outlines lie, so the load fails only after the
  // names, dimensions and flags have been read.
  b.resize(b.size() - 30);
  CQzSection s;
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { LoadBytes(s, b); }));
}

TEST(QzSection, EqualityAndAssignment) {
  CQzSection a;
  Fill(a);
  CQzSection b;
  b = a;
  ExpectFilled(b);
  EXPECT_TRUE(b == a);

  // The copy's outlines are its own points.
  a.m_vArrUser1.SetAt(0, CVector(7, 7, 7));
  EXPECT_TRUE(b.m_vArrUser1.GetAt(0) == CVector(1, 2, 3));
  // Self-assignment must not empty the outlines before copying them from the same object.
  b = b;
  EXPECT_EQ(b.m_vArrUser1.GetSize(), 2);

  // Not compared: force-property and analysis-skip flags, the outlines.
  b = a;
  b.m_bForceProperty = 0;
  b.m_bSkipAnalysis = 0;
  b.m_vArrUser1.RemoveAll();
  EXPECT_TRUE(b == a);
  EXPECT_FALSE(b != a);

  // Compared exactly: names and property code are case-sensitive; the
  // property code is what IsSameSection leaves out.
  b = a;
  // Each check below starts again from b = a, so only one difference is in play at a time.
  b.SetPropCode("table st");
  EXPECT_FALSE(b == a);
  EXPECT_TRUE(b.IsSameSection(a));
  b = a;
  b.SetName(3, "pds");
  EXPECT_FALSE(b == a);
  EXPECT_FALSE(b.IsSameSection(a));
  b = a;
  // The smallest possible step up from 0.9 already makes the sections unequal: dimensions are
  // compared without a tolerance.
  b.JW9 = std::nextafter(b.JW9, 1.0);
  EXPECT_FALSE(b == a);
  b = a;
  b.m_bCone = 0;
  EXPECT_FALSE(b == a);
  b = a;
  b.m_nSectionType = SECTION_PP;
  EXPECT_FALSE(b.IsSameSection(a));
}

// Every catalogue text the section class knows, with the code it gives.
struct TypeTexts : CQzSection {
  // InitSectionTypes is called before the map is read, so the list does not depend on a lookup
  // having run earlier. The texts are copied into std::string.
  static std::vector<std::pair<std::string, int>> All() {
    InitSectionTypes();
    std::vector<std::pair<std::string, int>> out;
    for (auto [text, code] : qz::Entries(m_mapSectionType)) out.emplace_back(text.GetString(), code);
    return out;
  }
};

std::string Lower(std::string s) {
  // The cast to unsigned char matters for bytes above 127: std::tolower is undefined for negative
  // values other than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Every other letter lower case: "HsS RoUnD".
std::string Mixed(std::string s) {
  // Positions are counted with the spaces: in "HSS ROUND" the odd positions are 1, 3, 5 and 7,
  // that is S, the space, O and N.
  for (size_t i = 1; i < s.size(); i += 2) s[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
  return s;
}

TEST(QzSectionTypes, EveryCatalogueTextInAnyCaseGivesATypeThatBuilds) {
  // The types that draw an outline from their dimensions (and the user
  // type, from its stored outline); the others build none.
  const std::vector<int> withOutline = {SECTION_HB, SECTION_C1, SECTION_C2, SECTION_CT,    SECTION_L1, SECTION_L2,
                                        SECTION_PP, SECTION_RT, SECTION_CC, SECTION_SHEET, SECTION_USER};
  const auto texts = TypeTexts::All();
  std::vector<bool> reached(SECTION_TYPE_COUNT, false);
  for (const auto& [text, code] : texts) {
    // The range check must come first, since the code is used as an index on the next line.
    ASSERT_TRUE(code >= 0 && code < SECTION_TYPE_COUNT) << text;
    reached[static_cast<size_t>(code)] = true;
    EXPECT_EQ(CQzSection::GetSectionTypeFromString(Lower(text).c_str()), code) << text;
    EXPECT_EQ(CQzSection::GetSectionTypeFromString(Mixed(text).c_str()), code) << text;
    // Deck-sheet proportions, which every generator accepts.
    Section s(SECTION_NONE, {0.05, 0.2, 0.001, 0.001, 0.001, 0.001});
    // Only the user type draws these points. For a type without an outline they must not turn up
    // in the result.
    s.m_vArrUser1.Add(CVector(0, 0, 0));
    s.m_vArrUser1.Add(CVector(0.1, 0, 0));
    s.m_vArrUser1.Add(CVector(0, 0.1, 0));
    s.SetSectionTypeByString(Mixed(text).c_str());
    ASSERT_EQ(s.GetSectionType(), code) << text;
    CVectorArray outer, inner;
    s.GetSectionPointArray(outer, inner, 0);
    const bool builds = std::find(withOutline.begin(), withOutline.end(), code) != withOutline.end();
    EXPECT_EQ(outer.GetSize() > 0, builds) << text << " (type " << code << ")";
  }
  // Every code needs at least one catalogue text, so a type added without one fails here.
  for (int code = 0; code < SECTION_TYPE_COUNT; ++code) EXPECT_TRUE(reached[static_cast<size_t>(code)]) << code;
  // Anchors: catalogue names whose type is not plain from the name.
  const std::pair<const char*, int> anchors[] = {
      {"W SHAPE", SECTION_HB},     {"UPN SHAPE", SECTION_C1}, {"DOUBLECHANNEL", SECTION_C2}, {"WT SHAPE", SECTION_CT},
      {"DOUBLEANGLE", SECTION_L2}, {"SOLID SQUARE", SECTION_BX}, {"HSS ROUND", SECTION_PP},  {"SOLID ROUND", SECTION_PP},
      {"FOOTING", SECTION_RT},     {"PLATE STRIP", SECTION_RT}, {"CC", SECTION_CC},            {"SHEET", SECTION_SHEET},
  };
  // The loop over the map takes its expected codes from the map itself and cannot notice a wrong
  // entry. These pairs state the codes independently.
  for (const auto& [text, code] : anchors) EXPECT_EQ(CQzSection::GetSectionTypeFromString(text), code) << text;
}

TEST(QzSectionTypes, UnknownTextsGiveNoType) {
  // Apart from letter case the whole text has to match: hyphens, doubled spaces and blanks at
  // either end are not forgiven.
  for (const char* text : {"H-SHAPE", "HSHAPE", "H  SHAPE", " HB", "HB ", "BOX", "DOUBLE ANGLE", "", "H형강"}) {
    EXPECT_EQ(CQzSection::GetSectionTypeFromString(text), SECTION_NONE) << text;
  }
  CQzSection s;
  // Starting from a valid type shows that a failed lookup overwrites it and does not leave the old
  // one in place.
  s.SetSectionType(SECTION_HB);
  s.SetSectionTypeByString("H-SHAPE");
  EXPECT_EQ(s.GetSectionType(), SECTION_NONE);
}

TEST(QzSectionTypes, CanonicalTexts) {
  CStringArray all;
  // The entry must be gone afterwards: the function empties the array before filling it, so the
  // index of a text equals its type code.
  all.Add("left over");
  CQzSection::GetSupportedSectionTypes(all);
  ASSERT_EQ(all.GetSize(), 22);
  EXPECT_EQ(all[0], "HB");
  EXPECT_EQ(all[19], "SHEET");
  EXPECT_EQ(all[21], "USER");
  // Each canonical text maps back to its own code.
  for (int code = 0; code < 22; ++code) EXPECT_EQ(CQzSection::GetSectionTypeFromString(all[code]), code);
  // Valid codes run from 0 to 21; one step outside at either end gives an empty text.
  EXPECT_EQ(CQzSection::GetSectionTypeString(-1), "");
  EXPECT_EQ(CQzSection::GetSectionTypeString(22), "");
  CQzSection s;
  s.SetSectionType(SECTION_L2);
  EXPECT_EQ(s.GetSectionTypeString(), "L2");
}

TEST(QzSectionTypes, ConeFlagIsSetNeverCleared) {
  CQzSection s;
  s.SetSectionTypeByString("cone");
  EXPECT_EQ(s.GetSectionType(), SECTION_CONE);
  EXPECT_EQ(s.m_bCone, 1);
  EXPECT_TRUE(s.IsCone());
  EXPECT_EQ(s.SetSectionType(SECTION_PP), SECTION_PP);
  EXPECT_EQ(s.m_bCone, 1);
  // IsCone needs both the flag and type 20. The flag outlives the change to a pipe, so m_bCone
  // alone does not tell what the section is now.
  EXPECT_FALSE(s.IsCone());
  // Type 20 without the flag is not a cone either.
  CQzSection t;
  // Writing the member directly goes round the setter, so the flag is not raised.
  t.m_nSectionType = SECTION_CONE;
  EXPECT_FALSE(t.IsCone());
}

// ---------------------------------------------------------------------------
// Outlines

TEST(QzSectionOutline, HShapeThirteenPoints) {
  // Half the depth is 0.15 and half the width 0.1. The flange faces lie at 0.15 - 0.015 = 0.135
  // and the web faces at 0.01 / 2 = 0.005. The fifth dimension, the fillet radius, leaves no
  // trace: the corners are sharp. The points run clockwise from the lower right.
  Section s(SECTION_HB, {0.3, 0.2, 0.015, 0.01, 0.018});
  CVectorArray outer, inner;
  s.GetSectionPointArray(outer, inner, 1);  // the mirror flag is ignored
  ExpectOutline(outer, {{0.1, -0.15},
                        {-0.1, -0.15},
                        {-0.1, -0.135},
                        {-0.005, -0.135},
                        {-0.005, 0.135},
                        {-0.1, 0.135},
                        {-0.1, 0.15},
                        {0.1, 0.15},
                        {0.1, 0.135},
                        {0.005, 0.135},
                        {0.005, -0.135},
                        {0.1, -0.135},
                        {0.1, -0.15}},
                1e-15);
  EXPECT_EQ(inner.GetSize(), 0);
  // Outer corners are exact, and the outline is closed exactly.
  EXPECT_TRUE(outer.GetAt(0) == outer.GetAt(12));
  EXPECT_EQ(outer.GetAt(6).y, 0.15);
}

TEST(QzSectionOutline, TeeAngleChannelRectangle) {
  CVectorArray a, b;
  // The flange is at the top, from y = 0.1 down to 0.1 - 0.02 = 0.08. A mirrored list would start
  // at x = 0.005, so the start at -0.005 shows that the flag passed as 1 has no effect.
  Section(SECTION_CT, {0.2, 0.3, 0.02, 0.01}).GetSectionPointArray(a, b, 1);
  ExpectOutline(a, {{-0.005, -0.1},
                    {-0.005, 0.08},
                    {-0.15, 0.08},
                    {-0.15, 0.1},
                    {0.15, 0.1},
                    {0.15, 0.08},
                    {0.005, 0.08},
                    {0.005, -0.1},
                    {-0.005, -0.1}});

  // The angle is centred on its bounding box. JW3 = 0.01 is the thickness of the upright leg (x
  // from -0.05 to -0.04) and JW4 = 0.008 that of the lower leg (y from -0.05 to -0.042).
  const std::vector<XY> angle = {{-0.04, 0.05}, {-0.04, -0.042}, {0.05, -0.042}, {0.05, -0.05},
                                 {-0.05, -0.05}, {-0.05, 0.05},  {-0.04, 0.05}};
  // The channel is not centred in x: its back stands at half the width, 0.04, and its flanges
  // reach 0.04 + 0.08 = 0.12. The web ends at 0.04 + 0.0075 = 0.0475, and the flange faces are at
  // 0.1 - 0.011 = 0.089.
  const std::vector<XY> channel = {{0.04, -0.1},     {0.04, 0.1},     {0.12, 0.1},  {0.12, 0.089}, {0.0475, 0.089},
                                   {0.0475, -0.089}, {0.12, -0.089}, {0.12, -0.1}, {0.04, -0.1}};
  struct Case {
    int type;
    std::vector<double> dims;
    const std::vector<XY>* expected;
  };
  // The double types L2 and C2 give the outline of a single profile, the same one as L1 and C1.
  const Case cases[] = {
      {SECTION_L1, {0.1, 0.1, 0.01, 0.008}, &angle},
      {SECTION_L2, {0.1, 0.1, 0.01, 0.008}, &angle},
      {SECTION_C1, {0.2, 0.08, 0.011, 0.0075}, &channel},
      {SECTION_C2, {0.2, 0.08, 0.011, 0.0075}, &channel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Section s(c.type, c.dims);
    CVectorArray plain, mirrored, none;
    s.GetSectionPointArray(plain, none, 0);
    ExpectOutline(plain, *c.expected);
    // Mirrored: every x negated.
    s.GetSectionPointArray(mirrored, none, 1);
    // The points keep their order while x changes sign, so a mirrored outline runs round in the
    // opposite direction.
    std::vector<XY> negated = *c.expected;
    for (XY& p : negated) p.x = -p.x;
    ExpectOutline(mirrored, negated);
    EXPECT_EQ(none.GetSize(), 0);
  }

  CVectorArray r, n;
  // JW1 is the height and JW2 the width, so the corners lie at x = ±0.05 and y = ±0.1.
  Section(SECTION_RT, {0.2, 0.1}).GetSectionPointArray(r, n, 0);
  ExpectOutline(r, {{0.05, -0.1}, {-0.05, -0.1}, {-0.05, 0.1}, {0.05, 0.1}, {0.05, -0.1}});
}

// Sixteen steps of 22.5 degrees plus the repeated start make 17 points. Point 4, for instance, is
// a quarter turn clockwise, at (0, -radius). Inner and outer rings run the same way.
void ExpectRing(const CVectorArray& ring, double radius) {
  ASSERT_EQ(ring.GetSize(), 17);
  EXPECT_TRUE(ring.GetAt(0) == CVector(radius, 0, 0));
  EXPECT_TRUE(ring.GetAt(16) == CVector(radius, 0, 0));
  for (int i = 1; i < 16; ++i) {
    const CVector p = ring.GetAt(i);
    const double a = -i * M_PI / 8.0;  // clockwise
    EXPECT_NEAR(p.x, radius * std::cos(a), 1e-15) << i;
    EXPECT_NEAR(p.y, radius * std::sin(a), 1e-15) << i;
  }
}

TEST(QzSectionOutline, PipeAndConeRings) {
  CVectorArray outer, inner;
  Section(SECTION_PP, {0.3, 0.01}).GetSectionPointArray(outer, inner, 0);
  ExpectRing(outer, 0.15);
  ExpectRing(inner, 0.15 - 0.01);
  EXPECT_LT(outer.GetAt(1).y, 0.0);  // the first step turns clockwise

  // A cone gives nothing through the two-array dispatcher; the four-array
  // one gives the start rings from JW1 and JW2, the end rings from JW4 and JW3.
  Section cone(SECTION_CONE, {0.3, 0.01, 0.02, 0.5});
  CVectorArray a1, a2, a3, a4;
  cone.GetSectionPointArray(a1, a2, 0);
  EXPECT_EQ(a1.GetSize() + a2.GetSize(), 0);
  // At the end of the cone the order of the dimensions is swapped: the wall, JW3 = 0.02, comes
  // before the diameter, JW4 = 0.5. The end radii are therefore 0.25 and 0.25 - 0.02 = 0.23.
  cone.GetSectionPointArray(a1, a2, a3, a4);
  ExpectRing(a1, 0.15);
  ExpectRing(a2, 0.15 - 0.01);
  ExpectRing(a3, 0.25);
  ExpectRing(a4, 0.5 / 2 - 0.02);  // Ri = Ro - wall
  CVectorArray b1, b2, b3, b4;
  Section(SECTION_PP, {0.3, 0.01}).GetSectionPointArray(b1, b2, b3, b4);
  // A pipe in turn gives nothing through the form with four arrays, so the caller has to pick the
  // form by section type.
  EXPECT_EQ(b1.GetSize() + b2.GetSize() + b3.GetSize() + b4.GetSize(), 0);
}

TEST(QzSectionOutline, CircleReadsTheWidthOnly) {
  CVectorArray arr, none;
  Section(SECTION_CC, {5.0, 0.1}).GetSectionPointArray(arr, none, 0);
  // Points 16 and 17 are both the return to the start, which makes one more point than a pipe ring
  // has. The 5.0 in JW1 plays no part: the radius is JW2 / 2 = 0.05.
  ASSERT_EQ(arr.GetSize(), 18);
  EXPECT_TRUE(arr.GetAt(0) == CVector(0.05, 0, 0));
  EXPECT_LT(arr.GetAt(1).y, 0.0);
  for (int i = 0; i < 18; ++i) EXPECT_NEAR(arr.GetAt(i).GetLength(), 0.05, 1e-15) << i;
  EXPECT_TRUE(arr.GetAt(16) == arr.GetAt(17));
  EXPECT_NEAR(arr.GetAt(17).x, 0.05, 1e-15);
}

TEST(QzSectionOutline, DeckSheet) {
  const double H = 0.05, P = 0.2, t = 0.001;
  CVectorArray arr, none;
  Section(SECTION_SHEET, {H, P, t}).GetSectionPointArray(arr, none, 0);
  ASSERT_EQ(arr.GetSize(), 13);
  // Half the width of the raised flat: 0.1 - 0.065 = 0.035. The webs stand at 83 degrees, so each
  // foot lies 0.05 * cot 83° ≈ 0.0061 further out, at about 0.0411.
  const double c = P / 2 - 0.065;
  const double cot83 = std::cos(83 * M_PI / 180) / std::sin(83 * M_PI / 180);
  const double outer[][2] = {{-0.1, 0}, {-c - H * cot83, 0}, {-c, H}, {c, H}, {c + H * cot83, 0}, {0.1, 0}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(arr.GetAt(i).x, outer[i][0], 1e-15) << i;
    EXPECT_NEAR(arr.GetAt(i).y, outer[i][1], 1e-15) << i;
  }
  // Then the under side from right to left, and the first point again.
  const double innerY[] = {-t, -t, H - t, H - t, -t, -t};
  for (int i = 6; i < 12; ++i) EXPECT_NEAR(arr.GetAt(i).y, innerY[i - 6], 1e-15) << i;
  EXPECT_EQ(arr.GetAt(6).x, 0.1);
  EXPECT_EQ(arr.GetAt(11).x, -0.1);
  EXPECT_TRUE(arr.GetAt(12) == arr.GetAt(0));
  // The under faces of the webs run parallel to the webs at distance t.
  auto distToLine = [](CVector p, double px, double py, double deg) {
    const double a = deg * M_PI / 180;
    return std::fabs((p.x - px) * std::sin(a) - (p.y - py) * std::cos(a));
  };
  // The right web passes through (c, H) at 97 degrees, the left one through (-c, H) at 83.
  for (int i : {7, 8}) EXPECT_NEAR(distToLine(arr.GetAt(i), c, H, 97), t, 1e-12) << i;
  for (int i : {9, 10}) EXPECT_NEAR(distToLine(arr.GetAt(i), -c, H, 83), t, 1e-12) << i;
  EXPECT_LT(arr.GetAt(10).x, arr.GetAt(9).x);  // the left web leans inwards
}

TEST(QzSectionOutline, DeckSheetEmptyCases) {
  CVectorArray none;
  // A rib too high for its width: the right web meets the bottom outside P/2.
  CVectorArray high;
  // The foot of the web would be at 0.035 + 0.6 * cot 83° ≈ 0.109, beyond P/2 = 0.1.
  Section(SECTION_SHEET, {0.6, 0.2, 0.001}).GetSectionPointArray(high, none, 0);
  EXPECT_EQ(high.GetSize(), 0);
  // Appending to an array that holds points leaves more than 13: emptied,
  // the earlier points with it.
  CVectorArray used;
  used.Add(CVector(1, 1, 1));
  // One earlier point and 13 new ones make 14. Unlike the rectangle, a deck sheet therefore needs
  // an empty array to draw into.
  Section(SECTION_SHEET, {0.05, 0.2, 0.001}).GetSectionPointArray(used, none, 0);
  EXPECT_EQ(used.GetSize(), 0);
}

TEST(QzSectionOutline, GeneratorsAppendAndUserOutlinesReplace) {
  CVectorArray outer, inner;
  outer.Add(CVector(9, 9, 9));
  Section s(SECTION_RT, {0.2, 0.1});
  s.GetSectionPointArray(outer, inner, 0);
  // The earlier point plus the five of the closed rectangle.
  EXPECT_EQ(outer.GetSize(), 6);
  EXPECT_TRUE(outer.GetAt(0) == CVector(9, 9, 9));

  CQzSection user;
  user.SetSectionType(SECTION_USER);
  user.m_vArrUser1.Add(CVector(1, 0, 0));
  user.m_vArrUser1.Add(CVector(0, 1, 0));
  user.m_vArrUser2.Add(CVector(0, 0, 1));
  user.GetSectionPointArray(outer, inner, 0);
  // The array still held six points before the first call, and the second call would double the
  // outline if it appended. Sizes of 2 and 1 show that both arrays are replaced.
  user.GetSectionPointArray(outer, inner, 0);
  ASSERT_EQ(outer.GetSize(), 2);
  ASSERT_EQ(inner.GetSize(), 1);
  EXPECT_TRUE(outer.GetAt(1) == CVector(0, 1, 0));
  EXPECT_TRUE(inner.GetAt(0) == CVector(0, 0, 1));
}

TEST(QzSectionOutline, TypesWithoutOutline) {
  for (int type : {-1, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20}) {
    Section s(type, {0.3, 0.2, 0.01, 0.01, 0.01, 0.01});
    CVectorArray outer, inner;
    s.GetSectionPointArray(outer, inner, 0);
    EXPECT_EQ(outer.GetSize() + inner.GetSize(), 0) << type;
    // Area and girth are not asked of type 20, the cone.
    if (type != 20) {
      EXPECT_EQ(s.GetArea(0, 0.0) + s.GetGirth(0, 0.0), 0.0) << type;
    }
  }
}

// ---------------------------------------------------------------------------
// Areas and girths

TEST(QzSectionArea, HShapeByEncasement) {
  // D 0.3, B 0.3, tf 0.015, tw 0.01, r 0.018; fire-proofing 0.05 thick.
  Section h(SECTION_HB, {0.3, 0.3, 0.015, 0.01, 0.018});
  const double t = 0.05;
  // The flanges give 2 * 0.3 * 0.015 = 0.009, the web 0.27 * 0.01 = 0.0027 and the four fillets
  // 0.8584 * 0.018² = 0.0002781216, with 4 - π rounded to 0.8584. A more exact factor would miss
  // the tolerance of 1e-15.
  const double steel = 0.0119781216;
  struct Row {
    UINT mode;
    double area, girth;
  };
  // The areas of modes 1 to 4 are those of the fire-proofing alone, with the steel taken off. Mode
  // 3 is a box: 0.4 * 0.4 - 0.0119781216 = 0.1480218784. Mode 1 follows the profile at distance t:
  // 0.1107 less the steel. Modes 2 and 4 have 0.4 * 0.05 = 0.02 less area than modes 1 and 3. A
  // mode beyond 4 gives 0.
  const Row rows[] = {
      {0, steel, 1.78},  // the bare steel: As and 4B - 2tw + 2D
      {1, 0.0987218784, 2.18},
      {2, 0.0787218784, 1.78},
      {3, 0.1480218784, 1.2},
      {4, 0.1280218784, 0.8},
      {5, 0.0, 0.0},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(h.GetArea(r.mode, t), r.area, 1e-15) << r.mode;
    EXPECT_NEAR(h.GetGirth(r.mode, t), r.girth, 1e-15) << r.mode;
  }
  // Mode 0 ignores the thickness; a box of thickness 0 is D·B less the steel.
  EXPECT_EQ(h.GetArea(0, 0.2), h.GetArea(0, 0.0));
  EXPECT_NEAR(h.GetArea(3, 0.0), 0.3 * 0.3 - steel, 1e-15);
  // The girth of mode 1 is that of the bare steel plus 8t: 1.78 + 0.4 = 2.18 at 0.05, and 1.78
  // again at 0.
  EXPECT_NEAR(h.GetGirth(1, 0.0), h.GetGirth(0, 0.0), 1e-15);
}

TEST(QzSectionArea, OtherShapes) {
  struct Row {
    int type;
    std::vector<double> dims;
    double area, girth;
  };
  // The tee shows how the areas are made up: flange 0.15 * 0.01, web 0.14 * 0.007 and two fillets
  // 0.4292 * 0.011² add up to 0.0025319332. For the channel and the angle the rounded toes are
  // also taken off. The angle has its thickness in JW4, so JW3 is left at 0. C2, L2 and the deck
  // sheet give 0 for both values although they do draw an outline.
  const Row rows[] = {
      {SECTION_C1, {0.2, 0.08, 0.011, 0.0075, 0.012, 0.006}, 0.0031413536, 0.6515486677646164},
      {SECTION_CT, {0.15, 0.15, 0.01, 0.007, 0.011}, 0.0025319332, 0.5905575191894876},
      {SECTION_L1, {0.1, 0.1, 0.0, 0.01, 0.01, 0.005}, 0.00191073, 0.37570796326794903},
      {SECTION_PP, {0.3, 0.5, 0.0, 0.01}, 0.00911061869541041, 0.9424777960769379},  // wall from JW4
      {SECTION_RT, {0.2, 0.1}, 0.02, 0.6},
      {SECTION_CC, {0.05, 9.0}, 0.007853981633974483, 0.3141592653589793},  // JW1 is the radius
      {SECTION_C2, {0.2, 0.08, 0.011, 0.0075, 0.012, 0.006}, 0.0, 0.0},
      {SECTION_L2, {0.1, 0.1, 0.0, 0.01, 0.01, 0.005}, 0.0, 0.0},
      {SECTION_SHEET, {0.05, 0.2, 0.001}, 0.0, 0.0},
  };
  for (const Row& r : rows) {
    Section s(r.type, r.dims);
    for (UINT mode : {0u, 3u}) {  // only the H shape reads mode and thickness
      EXPECT_NEAR(s.GetArea(mode, 0.05), r.area, 1e-15) << r.type;
      EXPECT_NEAR(s.GetGirth(mode, 0.05), r.girth, 1e-15) << r.type;
    }
  }
}

}  // namespace
