// The design-file layer written and read back by itself: units, every
// element type, both B-spline blocks, long point lists, the one design model,
// and the errors of calls and data that do not fit.
#include "platform/dgn/DgnFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "DgnTestSupport.h"
#include "platform/dgn/DgnException.h"
#include "support/CatchException.h"
#include "support/TempFolderFixture.h"

namespace {

using dgn::DPoint3;
using dgn::IDgnFile;
using dgn::IElement;
using qztest::AllRecords;
using qztest::NewElement;
using qztest::NewLine;
using qztest::NewPointList;

constexpr double kPi = 3.14159265358979323846;

// The default tolerance of 0 asks for exact equality, which suits values that fall on the stored
// grid.
void ExpectPoint(const DPoint3& got, const DPoint3& want, double tolerance = 0.0) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// Tests build a file in memory, send it through SaveAndOpen and compare what Graphics lists. What
// they compare has therefore passed both the writer and the reader, so a mistake shared by the two
// would not show; the tests that look at raw bytes or start from them cover that.
class DgnFileTest : public qztest::TempFolderFixture {
 protected:
  DgnFileTest() : TempFolderFixture("qzdgn") {}

  // Saves the file and opens it again.
  std::unique_ptr<IDgnFile> SaveAndOpen(const IDgnFile& file, const char* name = "out.dgn") {
    // A failure is recorded but does not stop the test, and the result may then be null. Callers
    // have to check it with ASSERT_TRUE before use.
    CString error;
    EXPECT_TRUE(file.Save(Path(name), &error)) << error.GetString();
    std::unique_ptr<IDgnFile> read = IDgnFile::Open(Path(name), &error);
    EXPECT_TRUE(read) << error.GetString();
    return read;
  }

  // The elements read back without the control block.
  static std::vector<IElement*> Graphics(const IDgnFile& file) {
    // The pointers refer to elements of the file, so the file must stay alive as long as the list
    // is used.
    std::vector<IElement*> all = AllRecords(file);
    EXPECT_FALSE(all.empty());
    // Guards the access to the first entry, since the EXPECT above does not leave the function.
    if (!all.empty()) {
      EXPECT_EQ(all[0]->GetElementType(), dgn::kElementControlBlock);
      all.erase(all.begin());
    }
    return all;
  }
};

TEST_F(DgnFileTest, ANewFileHasItsOwnUnitsAndTheElementFlag) {
  IDgnFile file;
  EXPECT_EQ(file.GetMasterUnitName(), "m");
  EXPECT_EQ(file.GetSubUnitName(), "mm");
  EXPECT_EQ(file.GetSubUnitsPerMasterUnit(), 1000);
  EXPECT_EQ(file.GetPositionalUnitsPerSubUnit(), 10);
  // The factor is the number of positional units in a master unit: 1000 sub-units times 10.
  EXPECT_EQ(file.GetUnitFactor(0), 10000.0);
  EXPECT_EQ(file.GetUnitFactor(7), 10000.0) << "one design model for every model number";
  ExpectPoint(file.GetGlobalOrigin(), DPoint3{});
  EXPECT_EQ(file.GetElementFlag(), 0);
  file.SetElementFlag(0x0200);
  // This line is created for its flag alone and never completed, which the empty list at the end
  // of the test relies on.
  EXPECT_EQ(file.CreateElement(dgn::kElementLine, 0)->GetProperties(), 0x0200) << "new elements copy the flag";

  std::unique_ptr<IDgnFile> read = SaveAndOpen(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetMasterUnitName(), "m");
  EXPECT_EQ(read->GetSubUnitName(), "mm");
  EXPECT_EQ(read->GetUnitFactor(0), 10000.0);
  EXPECT_EQ(Graphics(*read).size(), 0u) << "an element never completed is not written";
}

// The units table of the layer.
TEST_F(DgnFileTest, UnitsFollowTheTable) {
  IDgnFile file;
  // A GELA3 arc of radius 2 in model units.
  IElement* arc = NewElement(file, dgn::kElementArc);
  // Lengths go in and come out in different units. Arcs and poles are set in model units and read
  // back in positional units, multiplied by the factor 10000; lines use positional units both
  // ways. Code that copies an arc from one file to another has to divide by GetUnitDivisor first.
  dgn::GELA3 rec;
  rec.primaryRadius = rec.secondaryRadius = 2.0;
  rec.origin[0] = 1.5;
  rec.sweepAngle = kPi / 2;
  arc->SetArcData(rec);
  arc->Complete();
  // A line in positional units.
  NewLine(file, DPoint3{12345, -6789, 42}, DPoint3{0, 1, 2});
  // A pole row in model units.
  NewPointList(file, dgn::kElementBSplinePole, {DPoint3{1.5, -2, 0.25}, DPoint3{0, 0, 1}});

  std::unique_ptr<IDgnFile> read = SaveAndOpen(file);
  ASSERT_TRUE(read);
  std::vector<IElement*> e = Graphics(*read);
  ASSERT_EQ(e.size(), 3u);
  for (IElement* x : e) EXPECT_EQ(x->GetUnitDivisor(), 10000.0);
  dgn::GELA3 back;
  e[0]->GetArcData(back);
  // 2.0 * 10000; the origin's 1.5 becomes 15000 in the same way.
  EXPECT_EQ(back.primaryRadius, 20000.0);
  EXPECT_EQ(back.secondaryRadius, 20000.0);
  EXPECT_EQ(back.origin[0], 15000.0);
  ExpectPoint(e[1]->GetPoint(0), DPoint3{12345, -6789, 42});
  // 1.5, -2 and 0.25 times 10000.
  ExpectPoint(e[2]->GetPoint(0), DPoint3{15000, -20000, 2500});
}

TEST_F(DgnFileTest, WritesAndReadsEveryElementType) {
  IDgnFile file;
  IElement* line = NewElement(file, dgn::kElementLine, 5, 7);
  // Level, colour and class get values that differ from each other and from 0, so a mix-up of the
  // fields would show.
  line->SetClass(4);
  line->SetPoint(0, DPoint3{10000, 20000, 30000});
  // Negative coordinates and one that is no round number test the sign and the low digits of the
  // stored integers.
  line->SetPoint(1, DPoint3{-40000, 50000, -60001});
  line->Complete();

  // A tilted arc with a known quaternion: its values come back as stored.
  IElement* arc = NewElement(file, dgn::kElementArc, 3, 4);
  dgn::GELA3 rec;
  rec.startAngle = 0.5;
  rec.sweepAngle = -1.25;
  rec.primaryRadius = 3.0;
  rec.secondaryRadius = 2.0;
  // The squares add up to 1, and the one negative component shows whether sign and order survive.
  const double q[4] = {0.5, -0.5, 0.5, 0.5};
  for (int i = 0; i < 4; ++i) rec.quat[i] = q[i];
  rec.origin[0] = 1.0;
  rec.origin[1] = -2.0;
  rec.origin[2] = 0.5;
  arc->SetArcData(rec);
  arc->Complete();

  // A complex shape of lines and an arc, components completed before adding.
  dgn::IEntity* shape = NewElement(file, dgn::kElementComplexShape, 2, 9)->AsEntity();
  ASSERT_NE(shape, nullptr);
  shape->AddComponent(NewLine(file, DPoint3{0, 0, 0}, DPoint3{20000, 0, 0}));
  IElement* bend = NewElement(file, dgn::kElementArc);
  dgn::GELA3 half;
  // The arc joins the two lines. With centre (2, 1) and radius 1 it spans y from 0 to 2 at x = 2,
  // which in positional units are the points (20000, 0) and (20000, 20000) where the lines end and
  // begin.
  half.startAngle = -kPi / 2;
  half.sweepAngle = kPi;
  half.primaryRadius = half.secondaryRadius = 1.0;
  half.origin[0] = 2.0;
  half.origin[1] = 1.0;
  bend->SetArcData(half);
  bend->Complete();
  shape->AddComponent(bend);
  shape->AddComponent(NewLine(file, DPoint3{20000, 20000, 0}, DPoint3{0, 0, 0}));
  shape->Complete();

  // A solid with attributes and two line components.
  dgn::ISolid* solid = NewElement(file, dgn::kElementSolid, 6, 1)->AsSolid();
  ASSERT_NE(solid, nullptr);
  // The values use both bytes of the 16-bit attribute and the sign of the 32-bit one.
  solid->SetGraphicAttribute(0x1234);
  solid->SetElementAttribute(-123456789);
  solid->SetAttributeWord(0);
  solid->AddComponent(NewLine(file, DPoint3{0, 0, 0}, DPoint3{0, 0, 10000}));
  solid->AddComponent(NewLine(file, DPoint3{10000, 0, 0}, DPoint3{10000, 0, 10000}));
  solid->Complete();

  std::unique_ptr<IDgnFile> read = SaveAndOpen(file);
  ASSERT_TRUE(read);
  std::vector<IElement*> e = Graphics(*read);
  // The line, the arc, the complex shape with three components and the solid with two. The list is
  // flat, so the shape's header is at index 2 and the solid's at 6, each followed by its
  // components.
  ASSERT_EQ(e.size(), 1u + 1u + 4u + 3u);

  EXPECT_EQ(e[0]->GetElementType(), dgn::kElementLine);
  EXPECT_EQ(e[0]->GetLevel(), 5u);
  EXPECT_EQ(e[0]->GetColor(), 7);
  EXPECT_EQ(e[0]->GetClass(), 4u);
  EXPECT_EQ(e[0]->GetPointCount(), 2u);
  ExpectPoint(e[0]->GetPoint(1), DPoint3{-40000, 50000, -60001});
  EXPECT_EQ(e[0]->GetParent(), nullptr);

  dgn::GELA3 back;
  e[1]->GetArcData(back);
  EXPECT_EQ(e[1]->GetLevel(), 3u);
  EXPECT_EQ(e[1]->GetColor(), 4);
  // Angles are stored as whole numbers of 1/360000 degree, about 4.8e-8 radians, so rounding costs
  // at most half of that.
  EXPECT_NEAR(back.startAngle, 0.5, 1e-7);
  EXPECT_NEAR(back.sweepAngle, -1.25, 1e-7);
  // Radii and origins are stored as doubles, so these products come back exactly.
  EXPECT_EQ(back.primaryRadius, 30000.0);
  EXPECT_EQ(back.secondaryRadius, 20000.0);
  // Components are stored as 32-bit fractions of 2^31 - 1, a step of about 4.7e-10.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(back.quat[i], q[i], 1e-9) << i;
  EXPECT_EQ(back.origin[0], 10000.0);
  EXPECT_EQ(back.origin[1], -20000.0);
  EXPECT_EQ(back.origin[2], 5000.0);

  ASSERT_NE(e[2]->AsEntity(), nullptr);
  EXPECT_EQ(e[2]->GetElementType(), dgn::kElementComplexShape);
  EXPECT_EQ(e[2]->AsEntity()->GetComponentCount(), 3u);
  const UINT shapeTypes[] = {dgn::kElementLine, dgn::kElementArc, dgn::kElementLine};
  for (UINT i = 0; i < 3; ++i) {
    EXPECT_EQ(e[3 + i]->GetElementType(), shapeTypes[i]);
    // The same relation is checked from both ends: the component knows its parent, and below the
    // parent lists the component.
    EXPECT_EQ(e[3 + i]->GetParent(), e[2]) << "components follow their header";
    EXPECT_EQ(e[2]->AsEntity()->GetComponent(i), e[3 + i]);
  }
  // Reuses the record of the first arc; GetArcData overwrites the fields checked here.
  e[4]->GetArcData(back);
  EXPECT_EQ(back.origin[0], 20000.0);
  EXPECT_NEAR(back.sweepAngle, kPi, 1e-7);

  ASSERT_NE(e[6]->AsSolid(), nullptr);
  EXPECT_EQ(e[6]->AsSolid()->GetGraphicAttribute(), 0x1234);
  EXPECT_EQ(e[6]->AsSolid()->GetElementAttribute(), -123456789);
  EXPECT_EQ(e[6]->AsSolid()->GetAttributeWord(), 0);
  EXPECT_EQ(e[6]->AsSolid()->GetSolidType(), 0);
  EXPECT_EQ(e[6]->AsEntity()->GetComponentCount(), 2u);
  ExpectPoint(e[8]->GetPoint(1), DPoint3{10000, 0, 10000});
}

// A tilted ellipse inside a solid: its axes, quaternion and centre come
// back as they were passed, in positional units, at the byte places other
// readers of the format expect.
TEST_F(DgnFileTest, EllipsesKeepAxesQuaternionAndCentre) {
  IDgnFile file;
  dgn::ISolid* solid = NewElement(file, dgn::kElementSolid, 4, 2)->AsSolid();
  IElement* ellipse = NewElement(file, dgn::kElementEllipse, 4, 6);
  dgn::GELA3 rec;
  rec.startAngle = 1.0;  // not part of an ellipse
  rec.sweepAngle = 0.5;
  // Unlike an arc, an ellipse is given in positional units, so 1500 is stored as 1500 and not
  // multiplied by the factor.
  rec.primaryRadius = 1500.0;
  rec.secondaryRadius = 1000.0;
  const double q[4] = {0.5, 0.5, -0.5, 0.5};
  for (int i = 0; i < 4; ++i) rec.quat[i] = q[i];
  rec.origin[0] = 10000.0;
  rec.origin[1] = -20000.0;
  rec.origin[2] = 2500.0;
  ellipse->SetEllipseData(rec);
  ellipse->Complete();
  solid->AddComponent(ellipse);
  solid->Complete();
  ASSERT_TRUE(file.Save(Path("ellipse.dgn")));

  const std::string bytes = ReadAll(OsPath("ellipse.dgn"));
  // Fixed offsets work because the solid comes first in the file and the ellipse is its first
  // component.
  const size_t at = 1536 + 48;  // after the control block and the solid header
  // The element takes 92 bytes and the end marker 2; the check keeps the reads below inside the
  // string.
  ASSERT_GE(bytes.size(), at + 92 + 2);
  EXPECT_EQ(static_cast<unsigned char>(bytes[at]), 0x84) << "level 4, component";
  EXPECT_EQ(static_cast<unsigned char>(bytes[at + 1]), 15);
  EXPECT_EQ(static_cast<unsigned char>(bytes[at + 2]), 44) << "92 bytes";
  // 1500 is 0.732421875 * 2^11. The exponent field is 128 + 11 = 139, which gives the 16-bit words
  // 45BB and 8000, each written low byte first.
  EXPECT_EQ(bytes.substr(at + 36, 8), qztest::HexBytes("bb45 0080 0000 0000")) << "1500 in VAX D";
  // 0.5 * (2^31 - 1) = 1073741823.5 rounds up to 2^30, hex 40000000. The high word comes first,
  // and each word has its low byte first.
  EXPECT_EQ(bytes.substr(at + 52, 4), qztest::HexBytes("0040 0000")) << "w = 2^30 / (2^31 - 1)";
  EXPECT_EQ(bytes.substr(at + 68, 8), qztest::HexBytes("1c47 0040 0000 0000")) << "the centre's x, 10000";

  std::unique_ptr<IDgnFile> read = IDgnFile::Open(Path("ellipse.dgn"));
  ASSERT_TRUE(read);
  std::vector<IElement*> e = Graphics(*read);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[1]->GetElementType(), dgn::kElementEllipse);
  EXPECT_EQ(e[1]->GetParent(), e[0]);
  EXPECT_EQ(e[1]->GetLevel(), 4u);
  EXPECT_EQ(e[1]->GetColor(), 6);
  dgn::GELA3 back;
  e[1]->GetEllipseData(back);
  EXPECT_EQ(back.primaryRadius, 1500.0);
  EXPECT_EQ(back.secondaryRadius, 1000.0);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(back.quat[i], q[i], 1e-9) << i;
  EXPECT_EQ(back.origin[0], 10000.0);
  EXPECT_EQ(back.origin[1], -20000.0);
  EXPECT_EQ(back.origin[2], 2500.0);
  // The angles that were set are not stored. An ellipse always reads back as a full turn from 0.
  EXPECT_EQ(back.startAngle, 0.0);
  EXPECT_NEAR(back.sweepAngle, 2 * kPi, 1e-15);
}

TEST_F(DgnFileTest, SurfaceBlocksRoundTripByteForByte) {
  IDgnFile file;
  BYTE uv[dgn::kUVDescriptionBytes];
  BYTE poleKnot[dgn::kPoleKnotDescriptionBytes];
  // Neighbouring bytes differ in both patterns, so a block that is shifted or has swapped bytes
  // cannot pass. The blocks mean nothing as descriptions; the layer must carry them without
  // looking at them.
  for (UINT i = 0; i < sizeof uv; ++i) uv[i] = static_cast<BYTE>(0xF0 - 3 * i);
  for (UINT i = 0; i < sizeof poleKnot; ++i) poleKnot[i] = static_cast<BYTE>(7 + 5 * i);
  dgn::IEntity* surface = NewElement(file, dgn::kElementBSplineSurface, 0, 5)->AsEntity();
  surface->SetUVDescription(uv);
  surface->SetPoleKnotDescription(poleKnot);
  // Each row is a pole element followed by its weight element, and the reading loop below counts
  // on that order.
  for (int row = 0; row < 2; ++row) {
    surface->AddComponent(NewPointList(file, dgn::kElementBSplinePole,
                                       {DPoint3{0, 1.0 * row, 0}, DPoint3{1, 1.0 * row, 0.5}, DPoint3{2, 1.0 * row, 1}}));
    IElement* weights = NewElement(file, dgn::kElementBSplineWeight);
    weights->SetWeightCount(3);
    // Row 0 has 0.25, 0.5 and 0.75, row 1 has 0.375, 0.625 and 0.875. They must stay at or below
    // 1, since a larger weight is refused on completion.
    for (UINT i = 0; i < 3; ++i) weights->SetWeight(i, 0.25 * (i + 1) + 0.125 * row);
    weights->Complete();
    surface->AddComponent(weights);
  }
  surface->Complete();

  std::unique_ptr<IDgnFile> read = SaveAndOpen(file);
  ASSERT_TRUE(read);
  std::vector<IElement*> e = Graphics(*read);
  // The surface header and two elements for each of the two rows; row r has its poles at 1 + 2r
  // and its weights at 2 + 2r.
  ASSERT_EQ(e.size(), 5u);
  BYTE uvBack[dgn::kUVDescriptionBytes];
  BYTE poleKnotBack[dgn::kPoleKnotDescriptionBytes];
  e[0]->GetUVDescription(uvBack);
  e[0]->GetPoleKnotDescription(poleKnotBack);
  // Strings built with a length compare the whole block; a zero byte does not end the comparison.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(uvBack), sizeof uvBack), std::string(reinterpret_cast<char*>(uv), sizeof uv));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(poleKnotBack), sizeof poleKnotBack),
            std::string(reinterpret_cast<char*>(poleKnot), sizeof poleKnot));
  EXPECT_EQ(e[0]->GetLevel(), 0u);
  EXPECT_EQ(e[0]->GetColor(), 5);
  EXPECT_EQ(e[0]->AsEntity()->GetComponentCount(), 4u);
  for (int row = 0; row < 2; ++row) {
    IElement* poles = e[1 + 2 * row];
    IElement* weights = e[2 + 2 * row];
    EXPECT_EQ(poles->GetElementType(), dgn::kElementBSplinePole);
    ASSERT_EQ(poles->GetPointCount(), 3u);
    // The pole (1, row, 0.5) in model units times 10000.
    ExpectPoint(poles->GetPoint(1), DPoint3{10000, 10000.0 * row, 5000});
    EXPECT_EQ(weights->GetElementType(), dgn::kElementBSplineWeight);
    ASSERT_EQ(weights->GetWeightCount(), 3u);
    for (UINT i = 0; i < 3; ++i) EXPECT_NEAR(weights->GetWeight(i), 0.25 * (i + 1) + 0.125 * row, 1e-9);
  }
}

TEST_F(DgnFileTest, AnyModelNumberWritesIntoTheOneDesignModel) {
  IDgnFile file;
  // Model 5 was never set up; the number is accepted and the element joins the others.
  IElement* e = file.CreateElement(dgn::kElementLine, 5);
  e->SetPoint(1, DPoint3{1, 2, 3});
  e->Complete();
  file.CreateElement(dgn::kElementLine, 0)->Complete();
  std::unique_ptr<IDgnFile> read = SaveAndOpen(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetUnitFactor(5), read->GetUnitFactor(0));
  dgn::IEnumRecords model5 = read->GetRecords(5);
  std::vector<IElement*> all = AllRecords(*read);
  // The control block and the two lines.
  ASSERT_EQ(all.size(), 3u);
  // Compares pointers, so the listing for model 5 must hand out the very same elements, not
  // copies.
  for (IElement* x : all) EXPECT_EQ(model5.Next(), x) << "every model number reads the one model";
  ExpectPoint(all[1]->GetPoint(1), DPoint3{1, 2, 3});
}

// Lists above 101 vertices become complex elements of line strings that each
// start where the one before ends; 101 vertices stay one element.
TEST_F(DgnFileTest, LongPointListsBecomeComplexElements) {
  // One row describes a point list, where it is placed and what must be found after reading. A
  // first part holds 101 vertices and each later one adds up to 100 new ones, because its first
  // vertex repeats the last of the part before.
  struct Case {
    const char* name;
    UINT type;
    UINT count;
    UINT parent;           // 0: top level
    UINT header;           // the header type expected at the top of what is read
    UINT parts;            // line strings written
  };
  // 250 vertices need parts that reach 101, 201 and 250, so three. 150 need two. 202 is one more
  // than two full parts can hold, which forces a third part of just two vertices.
  const Case cases[] = {
      {"shape of 101", dgn::kElementShape, 101, 0, dgn::kElementShape, 0},
      {"shape of 250", dgn::kElementShape, 250, 0, dgn::kElementComplexShape, 3},
      {"line string of 150", dgn::kElementLineString, 150, 0, dgn::kElementComplexChain, 2},
      {"shape of 150 in a solid", dgn::kElementShape, 150, dgn::kElementSolid, dgn::kElementSolid, 2},
      {"line string of 202 in a complex shape", dgn::kElementLineString, 202, dgn::kElementComplexShape,
       dgn::kElementComplexShape, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IDgnFile file;
    std::vector<DPoint3> points;
    // x grows with the index, so no two vertices are equal and one that is lost, doubled or out of
    // order is noticed. The values are whole numbers and survive the integer grid unchanged.
    for (UINT i = 0; i < c.count; ++i) points.push_back(DPoint3{1.0 * i, 2.0 * (i % 5), 3.0 * (i % 2)});
    IElement* list = NewPointList(file, c.type, points, 4, 6);
    if (c.parent != 0) {
      dgn::IEntity* parent = NewElement(file, c.parent)->AsEntity();
      parent->AddComponent(list);
      parent->Complete();
    }
    std::unique_ptr<IDgnFile> read = SaveAndOpen(file);
    ASSERT_TRUE(read);
    std::vector<IElement*> e = Graphics(*read);
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e[0]->GetElementType(), c.header);
    if (c.parts == 0) {
      // At the limit of 101 the list stays a single element, with no header above it.
      ASSERT_EQ(e.size(), 1u);
      EXPECT_EQ(e[0]->GetPointCount(), c.count);
      continue;
    }
    // The vertices of the line strings, each part's shared first vertex once.
    std::vector<DPoint3> back;
    // Counts line strings wherever they are nested, so the same loop serves the lists at the top
    // level and those inside a parent.
    UINT parts = 0;
    for (IElement* x : e) {
      if (x->GetElementType() != dgn::kElementLineString) continue;
      ++parts;
      EXPECT_LE(x->GetPointCount(), dgn::kMaxElementVertices);
      // Level and colour of the list must be passed on to each part, as the caller never sees the
      // parts.
      EXPECT_EQ(x->GetLevel(), 4u);
      EXPECT_EQ(x->GetColor(), 6);
      ASSERT_NE(x->GetParent(), nullptr);
      EXPECT_TRUE(x->GetParent()->GetElementType() == dgn::kElementComplexShape ||
                  x->GetParent()->GetElementType() == dgn::kElementComplexChain);
      if (!back.empty()) ExpectPoint(x->GetPoint(0), back.back());  // starts where the last one ended
      // Skips the first vertex of each part but the first, which the check above has matched with
      // the end of the last part.
      for (UINT i = back.empty() ? 0 : 1; i < x->GetPointCount(); ++i) back.push_back(x->GetPoint(i));
    }
    EXPECT_EQ(parts, c.parts);
    // Asserted before the loop below, which reads back[i] for each original point.
    ASSERT_EQ(back.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) ExpectPoint(back[i], points[i]);
  }
}

TEST_F(DgnFileTest, OffGridPointsRoundToThePositionalGrid) {
  IDgnFile file;
  NewLine(file, DPoint3{0.4, 0.6, -0.6}, DPoint3{1234.5001, -7.49, 2.5});
  std::unique_ptr<IDgnFile> read = SaveAndOpen(file);
  ASSERT_TRUE(read);
  std::vector<IElement*> e = Graphics(*read);
  ASSERT_EQ(e.size(), 1u);
  // Rounds to the nearest whole unit on both sides of zero: 0.4 to 0, 0.6 to 1 and -0.6 to -1.
  ExpectPoint(e[0]->GetPoint(0), DPoint3{0, 1, -1});
  // The half 2.5 goes up to 3 and not to the even 2, while -7.49 stays at -7.
  ExpectPoint(e[0]->GetPoint(1), DPoint3{1235, -7, 3});
}

TEST_F(DgnFileTest, ElementsAreWrittenWhenCompletedAndComponentsWithTheirParent) {
  IDgnFile file;
  // The order of an extrusion: profiles added to the solid before they get
  // their points, completed last; the solid completed after them.
  dgn::IEntity* solid = NewElement(file, dgn::kElementSolid)->AsEntity();
  IElement* bottom = NewElement(file, dgn::kElementShape);
  // Adding an element that is not complete yet is allowed, as long as it is completed before its
  // parent is.
  solid->AddComponent(bottom);
  NewLine(file, DPoint3{}, DPoint3{});  // completed, stays at the top
  IElement* rule = NewLine(file, DPoint3{0, 0, 0}, DPoint3{0, 0, 5});
  solid->AddComponent(rule);
  bottom->SetPointCount(4);
  // The low bit of i gives x and the next bit y: (0,0), (1,0), (0,1), (1,1).
  for (UINT i = 0; i < 4; ++i) bottom->SetPoint(i, DPoint3{1.0 * (i & 1), 1.0 * (i >> 1), 0});
  bottom->Complete();
  solid->Complete();
  NewElement(file, dgn::kElementLine);  // never completed: not written

  std::unique_ptr<IDgnFile> read = SaveAndOpen(file);
  ASSERT_TRUE(read);
  std::vector<IElement*> e = Graphics(*read);
  // The solid with its two components, then the loose line. The rule was created after that line
  // but is listed before it, since joining the solid moved it below the solid's header.
  ASSERT_EQ(e.size(), 4u) << "creation order at the top, components after their header";
  EXPECT_EQ(e[0]->GetElementType(), dgn::kElementSolid);
  EXPECT_EQ(e[1]->GetElementType(), dgn::kElementShape);
  EXPECT_EQ(e[1]->GetPointCount(), 4u);
  EXPECT_EQ(e[2]->GetElementType(), dgn::kElementLine);
  EXPECT_EQ(e[2]->GetParent(), e[0]);
  EXPECT_EQ(e[3]->GetElementType(), dgn::kElementLine);
  EXPECT_EQ(e[3]->GetParent(), nullptr);
}

// A hand-written file of one 3D arc: factor 10000, level 3, colour 4, start
// 30 degrees, sweep -45 degrees, axes 30000 and 20000, quaternion
// (0.5, -0.5, 0.5, 0.5), origin (10000, -20000, 5000).
TEST_F(DgnFileTest, ReadsAHandWrittenArc) {
  // The rest of the control block stays zero, so this also shows which fields the reader needs to
  // open a file.
  std::string tcb(1536, '\0');
  // Replaces as many bytes as the hex text gives, so the block keeps its length of 1536 and later
  // offsets hold.
  auto put = [&](size_t at, const char* hex) { tcb.replace(at, qztest::HexBytes(hex).size(), qztest::HexBytes(hex)); };
  // The word count is 02FE hex, 766, and 4 + 2 * 766 = 1536 bytes, the whole control block.
  put(0, "c809 fe02");
  // A 32-bit number has its high word first and each word its low byte first: 0000 then 03E8.
  put(1112, "0000 e803");  // 1000 sub-units per master unit
  put(1116, "0000 0a00");  // 10 positional units per sub-unit
  put(1120, "6d00 6d6d");  // "m", "mm"
  put(1214, "40");         // 3D
  // The 48 words make 4 + 96 = 100 bytes. Angles count 1/360000 degree: 30 * 360000 = 10800000,
  // hex 00A4CB80. The sweep is stored as a sign bit and a magnitude, not as two's complement: 45 *
  // 360000 = 16200000 is 00F73140, and the top bit makes it 80F73140.
  const std::string arc = qztest::HexBytes(
      "0310 3000"                                          // level 3, type 16, 48 words follow
      "ff7fe0b1 ff7fb03c ff7f589e 0080409c 00801027 0080b888"  // range
      "0000 2200 0000 0004"                                // group, attribute index 34, properties, colour 4
      "a400 80cb"                                          // start: 10800000 = 30 degrees
      "f780 4031"                                          // sweep: sign bit and 16200000
      "ea47 0060 0000 0000"                                // primary axis 30000
      "9c47 0040 0000 0000"                                // secondary axis 20000
      "0040 0000 00c0 0000 0040 0000 0040 0000"            // quaternion 2^30 / (2^31 - 1) and its negative
      "1c47 0040 0000 0000 9cc7 0040 0000 0000 9c46 0040 0000 0000"  // origin
      "ffff");
  WriteAll(OsPath("arc.dgn"), tcb + arc);
  CString error;
  std::unique_ptr<IDgnFile> read = IDgnFile::Open(Path("arc.dgn"), &error);
  ASSERT_TRUE(read) << error.GetString();
  std::vector<IElement*> e = Graphics(*read);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0]->GetElementType(), dgn::kElementArc);
  EXPECT_EQ(e[0]->GetLevel(), 3u);
  EXPECT_EQ(e[0]->GetColor(), 4);
  EXPECT_EQ(e[0]->GetUnitDivisor(), 10000.0);
  dgn::GELA3 back;
  e[0]->GetArcData(back);
  // Both angles are whole numbers of the stored unit, so nothing was rounded and the tolerance can
  // be far tighter than in the round trip.
  EXPECT_NEAR(back.startAngle, kPi / 6, 1e-12);
  EXPECT_NEAR(back.sweepAngle, -kPi / 4, 1e-12);
  EXPECT_EQ(back.primaryRadius, 30000.0);
  EXPECT_EQ(back.secondaryRadius, 20000.0);
  const double q[4] = {0.5, -0.5, 0.5, 0.5};
  // 2^30 / (2^31 - 1) is slightly more than 0.5, hence a tolerance and not equality.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(back.quat[i], q[i], 1e-9) << "stored order, component " << i;
  EXPECT_EQ(back.origin[0], 10000.0);
  EXPECT_EQ(back.origin[1], -20000.0);
  EXPECT_EQ(back.origin[2], 5000.0);
}

TEST_F(DgnFileTest, DeletedElementsAreLeftOutWithTheirComponents) {
  IDgnFile file;
  NewLine(file, DPoint3{}, DPoint3{1, 1, 1});
  dgn::IEntity* chain = NewElement(file, dgn::kElementComplexChain)->AsEntity();
  // The component itself is not marked as deleted below; it has to vanish because its header does.
  chain->AddComponent(NewLine(file, DPoint3{}, DPoint3{1, 0, 0}));
  chain->Complete();
  NewLine(file, DPoint3{}, DPoint3{2, 2, 2});
  ASSERT_TRUE(file.Save(Path("d.dgn")));
  std::string bytes = ReadAll(OsPath("d.dgn"));
  // The first line (60 bytes after the control block) and the chain header.
  bytes[1536 + 1] = static_cast<char>(bytes[1536 + 1] | 0x80);
  // The second byte holds the type in its low seven bits and the deleted mark in the top one. The
  // chain's header starts at 1536 + 60, right after the first line.
  bytes[1536 + 60 + 1] = static_cast<char>(bytes[1536 + 60 + 1] | 0x80);
  WriteAll(OsPath("d.dgn"), bytes);
  std::unique_ptr<IDgnFile> read = IDgnFile::Open(Path("d.dgn"));
  ASSERT_TRUE(read);
  std::vector<IElement*> e = Graphics(*read);
  ASSERT_EQ(e.size(), 1u);
  // The end point tells which line is left: (2, 2, 2) belongs to the last one.
  ExpectPoint(e[0]->GetPoint(1), DPoint3{2, 2, 2});
}

// Data that cannot be encoded raises at completion; saving a file whose
// elements cannot be encoded fails and writes nothing.
TEST_F(DgnFileTest, RefusesWhatCannotBeEncoded) {
  const double nan = std::nan("");
  struct Case {
    const char* name;
    // Builds an element that takes each setting without complaint; the refusal must come from
    // Complete, which the loop below calls.
    std::function<IElement*(IDgnFile&)> make;
  };
  const Case cases[] = {
      {"a vertex outside 32 bits", [](IDgnFile& f) {
         IElement* e = NewElement(f, dgn::kElementLine);
         // 3e9 is above 2147483647, the largest coordinate a signed 32-bit integer can hold.
         e->SetPoint(1, DPoint3{3e9, 0, 0});
         return e;
       }},
      {"a vertex that is not a number", [nan](IDgnFile& f) {
         IElement* e = NewElement(f, dgn::kElementLine);
         e->SetPoint(0, DPoint3{0, nan, 0});
         return e;
       }},
      {"a shape of one point", [](IDgnFile& f) {
         IElement* e = NewElement(f, dgn::kElementShape);
         e->SetPointCount(1);
         return e;
       }},
      {"a quaternion component above 1", [](IDgnFile& f) {
         IElement* e = NewElement(f, dgn::kElementArc);
         dgn::GELA3 rec;
         rec.quat[0] = 1.5;
         e->SetArcData(rec);
         return e;
       }},
      {"a sweep beyond the 32-bit angles", [](IDgnFile& f) {
         IElement* e = NewElement(f, dgn::kElementArc);
         dgn::GELA3 rec;
         // 200 radians are about 11459 degrees, and times 360000 that is about 4.1e9, too much for
         // 32 bits.
         rec.sweepAngle = 200.0;
         e->SetArcData(rec);
         return e;
       }},
      {"a radius beyond the doubles of the file", [](IDgnFile& f) {
         IElement* e = NewElement(f, dgn::kElementArc);
         dgn::GELA3 rec;
         // The file's VAX D doubles end near 1.7e38.
         rec.primaryRadius = 1e300;
         e->SetArcData(rec);
         return e;
       }},
      {"a weight above 1", [](IDgnFile& f) {
         IElement* e = NewElement(f, dgn::kElementBSplineWeight);
         e->SetWeightCount(2);
         e->SetWeight(1, 2.0);
         return e;
       }},
      {"an empty weight row", [](IDgnFile& f) { return NewElement(f, dgn::kElementBSplineWeight); }},
      {"a shape too long for a complex shape's word count", [](IDgnFile& f) {
         IElement* e = NewElement(f, dgn::kElementShape);
         // A vertex takes 12 bytes, or 6 words, so the points alone need 65400 words. The headers
         // and repeated vertices of the parts push the sum over 65535, the most a 16-bit count can
         // hold.
         e->SetPointCount(10900);
         return e;
       }},
      {"a solid whose components overflow its word count", [](IDgnFile& f) {
         dgn::IEntity* solid = NewElement(f, dgn::kElementSolid)->AsEntity();
         // 101 vertices are the most that stay in one element. Each such shape has 606 words of
         // points, and 110 of them need 66660, already above 65535.
         std::vector<DPoint3> square(101);
         for (int i = 0; i < 110; ++i) solid->AddComponent(NewPointList(f, dgn::kElementShape, square));
         return static_cast<IElement*>(solid);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IDgnFile file;
    IElement* e = c.make(file);
    auto thrown = qztest::CatchException<dgn::CDgnException>([&] { e->Complete(); });
    ASSERT_TRUE(thrown);
    EXPECT_FALSE(thrown->m_strMessage.IsEmpty());
    // After the refusal the element is still open, so it does not count as written.
    EXPECT_FALSE(e->IsCompleted());
  }

  // Completed, then made too large: the save fails and leaves no file.
  IDgnFile file;
  dgn::IEntity* solid = NewElement(file, dgn::kElementSolid)->AsEntity();
  // An empty solid can be completed. The components added afterwards are not measured until the
  // file is saved, so Save needs this check of its own.
  solid->Complete();
  std::vector<DPoint3> square(101);
  for (int i = 0; i < 110; ++i) solid->AddComponent(NewPointList(file, dgn::kElementShape, square));
  CString error;
  EXPECT_FALSE(file.Save(Path("big.dgn"), &error));
  EXPECT_NE(std::string(error.GetString()).find("16-bit word count"), std::string::npos) << error.GetString();
  // No partial file may stay behind when saving fails.
  EXPECT_FALSE(std::ifstream(OsPath("big.dgn")).good());
}

// Calls that do not fit the element or the file raise the layer's exception.
TEST_F(DgnFileTest, CallsThatDoNotFitTheElementThrow) {
  IDgnFile file;
  // These elements serve the whole table below. The line and the shape are complete and so reach
  // the saved file; chain and surface are left open and do not.
  IElement* line = NewLine(file, DPoint3{}, DPoint3{1, 1, 1});
  IElement* shape = NewPointList(file, dgn::kElementShape, {DPoint3{}, DPoint3{1, 0, 0}, DPoint3{}});
  dgn::IEntity* chain = NewElement(file, dgn::kElementComplexShape)->AsEntity();
  dgn::IEntity* surface = NewElement(file, dgn::kElementBSplineSurface)->AsEntity();
  IDgnFile other;
  // A complete line, so that adding it to the chain can fail only because it belongs to another
  // file.
  IElement* foreign = NewLine(other, DPoint3{}, DPoint3{});
  ASSERT_TRUE(file.Save(Path("r.dgn")));
  std::unique_ptr<IDgnFile> read = IDgnFile::Open(Path("r.dgn"));
  ASSERT_TRUE(read);
  // Index 0 is the control block and index 1 the first line.
  IElement* readLine = AllRecords(*read)[1];
  dgn::GELA3 rec;
  BYTE block[dgn::kUVDescriptionBytes];

  // The calls run from top to bottom on the same elements, so their order matters. The line must
  // be refused by the surface header before it joins the chain in the call that adds it twice. The
  // units can no longer be changed because the file has elements by then; the same holds for the
  // global origin.
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"arc data of a line", [&] { line->GetArcData(rec); }},
      {"points of an arc", [&] { NewElement(file, dgn::kElementArc)->GetPointCount(); }},
      {"weights of a shape", [&] { shape->SetWeightCount(2); }},
      {"blocks of a line", [&] { line->GetUVDescription(block); }},
      {"a point past the end", [&] { shape->GetPoint(3); }},
      {"a line of three points", [&] { line->SetPointCount(3); }},
      {"a pole row of 102", [&] { NewElement(file, dgn::kElementBSplinePole)->SetPointCount(102); }},
      {"level 64", [&] { line->SetLevel(64); }},
      {"colour 256", [&] { line->SetColor(256); }},
      {"class 16", [&] { line->SetClass(16); }},
      {"an element type not written", [&] { file.CreateElement(17, 0); }},
      {"ellipse data of an arc", [&] { NewElement(file, dgn::kElementArc)->SetEllipseData(rec); }},
      {"arc data of an ellipse", [&] { NewElement(file, dgn::kElementEllipse)->GetArcData(rec); }},
      {"an ellipse in a complex chain", [&] { chain->AddComponent(NewElement(file, dgn::kElementEllipse)); }},
      {"a shape in a complex shape", [&] { chain->AddComponent(shape); }},
      {"a line in a surface header", [&] { surface->AddComponent(line); }},
      {"a component added twice", [&] {
         chain->AddComponent(line);
         chain->AddComponent(line);
       }},
      {"a header as its own component", [&] {
         dgn::IEntity* solid = NewElement(file, dgn::kElementSolid)->AsEntity();
         solid->AddComponent(solid);
       }},
      {"a component of another file", [&] { chain->AddComponent(foreign); }},
      {"no component", [&] { chain->AddComponent(nullptr); }},
      {"a component index past the end", [&] { surface->GetComponent(0); }},
      {"units after the first element", [&] { file.SetUnits("m", "mm", 100, 10); }},
      {"a global origin after the first element", [&] { file.SetGlobalOrigin(DPoint3{1, 2, 3}); }},
      {"a unit name of three characters", [&] { other.SetUnits("mmm", "mm", 1000, 10); }},
      {"a unit count of 0", [&] { IDgnFile().SetUnits("m", "mm", 0, 10); }},
      {"an element of an opened file changed", [&] { readLine->SetLevel(2); }},
      {"an element created in an opened file", [&] { read->CreateElement(dgn::kElementLine, 0); }},
  };
  for (const auto& call : calls) {
    auto thrown = qztest::CatchException<dgn::CDgnException>(call.second);
    EXPECT_TRUE(thrown) << call.first;
    if (thrown) {
      char text[256];
      // The message must also be available through the MFC call that copies it to a buffer.
      EXPECT_TRUE(thrown->GetErrorMessage(text, sizeof text));
      EXPECT_NE(text[0], '\0') << call.first;
    }
  }
  line->SetColor(-1);  // the colour of no index leaves the default
  EXPECT_EQ(line->GetColor(), 0);
}

TEST_F(DgnFileTest, UnitsAndOriginOfANewFileAreWrittenAndApplied) {
  IDgnFile file;
  // Units and origin have to be set before the first element is created; later calls throw.
  file.SetUnits("ft", "in", 12, 8000);
  // The half in z falls between two positional units, which tests the rounding of points relative
  // to the origin.
  file.SetGlobalOrigin(DPoint3{1000, -2000, 500.5});
  NewLine(file, DPoint3{1, 2, 3}, DPoint3{-4, -5, -6});
  IElement* arc = NewElement(file, dgn::kElementArc);
  dgn::GELA3 rec;
  rec.origin[0] = 1.0;
  rec.primaryRadius = 0.5;
  arc->SetArcData(rec);
  arc->Complete();
  std::unique_ptr<IDgnFile> read = SaveAndOpen(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetMasterUnitName(), "ft");
  EXPECT_EQ(read->GetSubUnitName(), "in");
  // 12 sub-units times 8000 positional units.
  EXPECT_EQ(read->GetUnitFactor(0), 96000.0);
  // The origin itself is kept exactly, half unit included.
  ExpectPoint(read->GetGlobalOrigin(), DPoint3{1000, -2000, 500.5});
  std::vector<IElement*> e = Graphics(*read);
  ASSERT_EQ(e.size(), 2u);
  // Read back from the origin; the half unit of z rounds on the stored grid.
  ExpectPoint(e[0]->GetPoint(0), DPoint3{1, 2, 3}, 0.5);
  ExpectPoint(e[0]->GetPoint(1), DPoint3{-4, -5, -6}, 0.5);
  dgn::GELA3 back;
  e[1]->GetArcData(back);
  // Arc values are scaled by this file's own factor: 1.0 * 96000 here and 0.5 * 96000 = 48000 for
  // the radius. The origin that was set must not show up in them.
  EXPECT_EQ(back.origin[0], 96000.0);
  EXPECT_EQ(back.primaryRadius, 48000.0);
}

}  // namespace
