// The extruded polygon's record, copies, moves, colour gains and plate
// proximity.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "frame/exchange/drawing/QzObPolyExtrudeRender.h"
#include "support/CatchException.h"
#include "support/ExpectVector.h"
#include "support/RecordBytes.h"

namespace {

using qztest::ExpectNear;
using qztest::RecordBytes;

// A box plate: the rectangle (x, y) to (x + w, y + h) at height z below,
// the same rectangle t higher above.
CQzObPolyExtrudeRender Plate(double x, double y, double z, double w, double h, double t) {
  // Both outlines run counterclockwise seen from above, and point i of the top stands directly
  // over point i of the bottom. Plate(1.5, 0, 0, 1, 1, 0.1), for example, covers x from 1.5 to 2.5
  // and z from 0 to 0.1.
  CQzObPolyExtrudeRender p;
  for (int side = 0; side < 2; ++side) {
    const double at = z + side * t;
    CVectorArray& outline = p.GetvArr(side);
    outline.Add(CVector(x, y, at));
    outline.Add(CVector(x + w, y, at));
    outline.Add(CVector(x + w, y + h, at));
    outline.Add(CVector(x, y + h, at));
  }
  return p;
}

// Takes the points out as plain values, so a test can still compare against them after the object
// that held them is destroyed.
std::vector<CVector> Points(const CVectorArray& a) {
  std::vector<CVector> out;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) out.push_back(a.GetAt(i));
  return out;
}

// The size assertion leaves this helper at once on a mismatch, which keeps the loop from indexing
// past the shorter list; the calling test carries on.
void ExpectPoints(const CVectorArray& a, const std::vector<CVector>& expected) {
  ASSERT_EQ(a.GetSize(), static_cast<INT_PTR>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) ExpectNear(a.GetAt(static_cast<INT_PTR>(i)), expected[i]);
}

// The record with two four-point outlines and one extra point, every
// scalar distinct; lead is the first int32.
RecordBytes Fixture(int lead) {
  // Fields are packed without padding and their order matters: data L (2) comes before data W (5).
  // Seven four-byte values and the one lucid byte make 29 bytes, each outline takes 4 + 4 * 24 =
  // 100, and the extra point 28, so the record is 257 bytes long.
  RecordBytes r;
  r.Put<int32_t>(lead).Put(0.375f).Put<int32_t>(3).Put<uint32_t>(0x00102030u).Put<uint8_t>(128);
  r.Put<uint32_t>(2).Put<uint32_t>(5).Put<int32_t>(9);
  r.Put<int32_t>(4).Point(0, 0, 0).Point(1, 0, 0).Point(1, 2, 0).Point(0, 2, 0);
  r.Put<int32_t>(4).Point(0, 0, 0.5).Point(1, 0, 0.5).Point(1, 2, 0.5).Point(0, 2, 0.5);
  r.Put<int32_t>(1).Point(7, 8, 9);
  return r;
}

TEST(PolyExtrudeRender, StartValuesAccessorsAndTheCombinedList) {
  CQzObPolyExtrudeRender o;
  EXPECT_EQ(o.m_nEttType, 8);
  EXPECT_EQ(o.GetStringEntType(), "Unknown");
  EXPECT_EQ(o.GetDataW(), 0u);
  EXPECT_EQ(o.GetDataL(), 0u);
  EXPECT_EQ(o.GetPolygonVertexPointer(), nullptr);
  EXPECT_EQ(o.m_nPolygonVertex, 0);
  EXPECT_EQ(o.GetHoleRadius(), 0.0f);
  EXPECT_EQ(o.GetAttrArr(), nullptr);
  EXPECT_EQ(o.GetTextureArrayNum(), -1);
  EXPECT_EQ(o.GetRGB(), 0xFFFFFFu);
  EXPECT_EQ(o.GetLucid(), 255);
  EXPECT_EQ(o.GetTextureMapNumber(), -1);
  EXPECT_EQ(o.GetSizevArrEx(), 0);
  EXPECT_EQ(o.GetSizeAlloc(), 496);
  EXPECT_NE(qztest::CatchException<CInvalidArgException>([&] { o.GetvArr(2); }), nullptr);

  o.GetvArr(0).Add(CVector(1, 0, 0));
  o.GetvArr(0).Add(CVector(2, 0, 0));
  o.GetvArr(1).Add(CVector(3, 0, 0));
  // The combined list runs through the bottom first and then the top: with two bottom points,
  // index 1 is the bottom's last and index 2 the top's first.
  ASSERT_EQ(o.GetSizevArrEx(), 3);
  EXPECT_EQ(o.GetvArrEx(1).x, 2);
  EXPECT_EQ(o.GetvArrEx(2).x, 3);
  // Each outline point adds 32 to the fixed 496, so three points give 592.
  EXPECT_EQ(o.GetSizeAlloc(), 496 + 32 * 3);
  o.MakeVertex();
  // The count is of coordinates, not points: three points give 9. The buffer then adds 24 per
  // point to the size, 592 + 72 = 664.
  EXPECT_EQ(o.m_nPolygonVertex, 9);
  EXPECT_EQ(o.GetSizeAlloc(), 496 + 32 * 3 + 24 * 3);

  o.SetAttrSize(3);
  ASSERT_NE(o.GetAttrArr(), nullptr);
  // Checks the last of the three entries, which must be zero without anyone having written it.
  EXPECT_EQ(o.GetAttrArr()[2], 0u);
  o.SetAttrSize(0);
  EXPECT_EQ(o.GetAttrArr(), nullptr);
}

TEST(PolyExtrudeRender, HandWrittenRecordLoadsAndStoresBackWithALeadingZero) {
  CQzObPolyExtrudeRender o;
  o.MakeVertexCircle(4);  // nothing to size it by: no buffer
  // Gives the object an attribute buffer beforehand, so the null check after loading shows that
  // loading drops it.
  o.SetAttrSize(2);
  EXPECT_EQ(qztest::LoadBytes(o, Fixture(7).b), 0u);
  EXPECT_EQ(o.GetAttrArr(), nullptr);
  EXPECT_EQ(o.GetHoleRadius(), 0.375f);
  EXPECT_EQ(o.GetTextureArrayNum(), 3);
  EXPECT_EQ(o.GetRGB(), 0x00102030u);
  EXPECT_EQ(o.GetLucid(), 128);
  EXPECT_EQ(o.GetDataL(), 2u);
  EXPECT_EQ(o.GetDataW(), 5u);
  EXPECT_EQ(o.GetTextureMapNumber(), 9);
  ExpectPoints(o.GetvArr(0), {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}});
  ExpectPoints(o.GetvArr(1), {{0, 0, 0.5}, {1, 0, 0.5}, {1, 2, 0.5}, {0, 2, 0.5}});
  ExpectPoints(o.m_vArrExtra, {{7, 8, 9}});
  // The leading 7 is read but not kept: storing writes 0 there, while every other byte, the extra
  // point included, comes back unchanged.
  EXPECT_EQ(qztest::StoreBytes(o), Fixture(0).b);

  // A buffer made before loading is gone after it.
  o.MakeVertex();
  // Without a real buffer here, the null check after the second load would prove nothing.
  ASSERT_NE(o.GetPolygonVertexPointer(), nullptr);
  qztest::LoadBytes(o, Fixture(0).b);
  EXPECT_EQ(o.GetPolygonVertexPointer(), nullptr);
}

TEST(PolyExtrudeRender, ShortRecordsThrowAndLeaveNoOutlineHalfRead) {
  const size_t scalars = 29;  // the bytes before the bottom's count
  // A four-byte count and four points of three doubles, 100 bytes. The top's count is therefore at
  // 129 and the extra count at 229; the last case cuts at 243, ten bytes into the extra point.
  const size_t bottom = 4 + 4 * 24;
  struct Case {
    const char* what;
    size_t at;       // where the count is rewritten, or the record cut
    int32_t count;   // 0: cut the record at `at`
  } cases[] = {
      {"cut inside the scalars", 10, 0},
      {"bottom count past the end", scalars, 1000},
      {"negative bottom count", scalars, -1},
      {"top count past the end", scalars + bottom, 50},
      {"extra count past the end", scalars + 2 * bottom, 2},
      {"cut inside the extra point", scalars + 2 * bottom + 4 + 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qztest::Bytes bytes = Fixture(0).b;
    // Zero doubles as the marker for a cut, so this table cannot express a count rewritten to
    // zero.
    if (c.count == 0) {
      bytes.resize(c.at);
    } else {
      // Offsets such as 29 are not aligned for an int32, so the count is copied in bytewise rather
      // than assigned through a pointer.
      std::memcpy(&bytes[c.at], &c.count, 4);
    }
    // Starting from a filled object makes the empty lists below show that the old points are gone
    // too, not just the partly read ones.
    CQzObPolyExtrudeRender o = Plate(0, 0, 0, 1, 1, 1);
    o.m_vArrExtra.Add(CVector(1, 1, 1));
    EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(o, bytes); }), nullptr);
    // When the cut falls in the scalars, the test only requires the exception and says nothing
    // about the outlines.
    if (c.at >= scalars) {
      EXPECT_EQ(o.GetvArr(0).GetSize(), 0);
      EXPECT_EQ(o.GetvArr(1).GetSize(), 0);
      EXPECT_EQ(o.m_vArrExtra.GetSize(), 0);
    }
  }
}

TEST(PolyExtrudeRender, CopiesTakeTheOutlinesButNeitherBuffersNorExtraPoints) {
  auto source = std::make_unique<CQzObPolyExtrudeRender>(Plate(0, 0, 0, 1, 2, 0.5));
  source->SetRGB(0x123456);
  source->SetHoleRadius(0.25f);
  source->SetLucid(7);
  source->SetDataW(11);
  source->SetDataL(2);
  source->SetTextureMapNumber(4);
  source->SetTextureArrayNum(6);
  source->m_vArrExtra.Add(CVector(9, 9, 9));
  source->MakeVertex();
  source->SetAttrSize(4);

  CQzObPolyExtrudeRender constructed(source.get());
  CQzObPolyExtrudeRender assigned;
  // The target gets a point and both buffers of its own, so the assignment has to replace the
  // outline rather than append to it, and drop the buffers.
  assigned.GetvArr(0).Add(CVector(5, 5, 5));
  assigned.MakeVertex();
  assigned.SetAttrSize(1);
  assigned = *source;
  CQzObPolyExtrudeRender copied(*source);
  const std::vector<CVector> bottom = Points(source->GetvArr(0));
  const std::vector<CVector> top = Points(source->GetvArr(1));
  source.reset();  // the copies own their points

  for (CQzObPolyExtrudeRender* c : {&constructed, &assigned, &copied}) {
    EXPECT_EQ(c->GetRGB(), 0x123456u);
    EXPECT_EQ(c->GetHoleRadius(), 0.25f);
    EXPECT_EQ(c->GetLucid(), 7);
    EXPECT_EQ(c->GetDataW(), 11u);
    EXPECT_EQ(c->GetDataL(), 2u);
    EXPECT_EQ(c->GetTextureMapNumber(), 4);
    EXPECT_EQ(c->GetTextureArrayNum(), 6);
    ExpectPoints(c->GetvArr(0), bottom);
    ExpectPoints(c->GetvArr(1), top);
    EXPECT_EQ(c->m_vArrExtra.GetSize(), 0);
    EXPECT_EQ(c->GetPolygonVertexPointer(), nullptr);
    EXPECT_EQ(c->GetAttrArr(), nullptr);
  }
  // With the source gone, the buffers can only be built from each copy's own points; eight points
  // of three coordinates give 24.
  constructed.MakeVertex();
  EXPECT_EQ(constructed.m_nPolygonVertex, 3 * 8);
  assigned.MakeVertexCircle(5);
  EXPECT_EQ(assigned.m_nPolygonVertex, 5 * 8 * 6);
}

TEST(PolyExtrudeRender, MovesAndRotatesBothOutlinesAndOnlyThose) {
  CQzObPolyExtrudeRender o;
  o.GetvArr(0).Add(CVector(2, 0, 0));
  // This point lies on the axis of the rotation below and must stay where it is, while (2, 0, 0)
  // swings round it.
  o.GetvArr(0).Add(CVector(1, 0, 0));
  o.GetvArr(1).Add(CVector(2, 0, 3));
  // Placed on the first bottom point, so any move or rotation that also reached the extra list
  // would show in the check further down.
  o.m_vArrExtra.Add(CVector(2, 0, 0));

  o.Move(CVector(1, 1, 1));
  ExpectPoints(o.GetvArr(0), {{3, 1, 1}, {2, 1, 1}});
  ExpectPoints(o.GetvArr(1), {{3, 1, 4}});
  o.Move(-1, -1, -1);

  // The entity base's slot: 90 degrees about z through (1, 0, 0).
  CQzEntityObj& base = o;
  // The angle is passed as its cosine and sine, (0, 1) for 90 degrees. From the centre (1, 0, 0),
  // the offset (1, 0, 0) becomes (0, 1, 0), which takes (2, 0, 0) to (1, 1, 0).
  base.Rotate(CVector(1, 0, 0), CVector(0, 0, 1), CDPoint(0, 1));
  ExpectPoints(o.GetvArr(0), {{1, 1, 0}, {1, 0, 0}});
  ExpectPoints(o.GetvArr(1), {{1, 1, 3}});
  o.Rotate(CVector(1, 0, 0), CVector(0, 0, 1), CDPoint(0, -1));
  ExpectPoints(o.GetvArr(0), {{2, 0, 0}, {1, 0, 0}});
  ExpectNear(o.m_vArrExtra.GetAt(0), CVector(2, 0, 0));

  // These three calls leave the outlines as they are. A real quarter turn about the origin would
  // have taken (2, 0, 0) to (0, 2, 0).
  o.Rotate(CDPoint(0, 0), CDPoint(0, 1));
  o.Mirror(0.5, 0);
  o.MirrorByPoint(CDPoint(0, 0), CDPoint(1, 1));
  ExpectPoints(o.GetvArr(0), {{2, 0, 0}, {1, 0, 0}});
  ExpectPoints(o.GetvArr(1), {{2, 0, 3}});

  CCubeRange range;
  // The box spans both outlines: z reaches 3 only through the top's single point.
  o.GetRange(range);
  ExpectNear(range.m_vMin, CVector(1, 0, 0));
  ExpectNear(range.m_vMax, CVector(2, 0, 3));
}

TEST(PolyExtrudeRender, ThicknessAndThePanThatKeepsNothing) {
  struct Case {
    std::vector<CVector> bottom, top;
    double thick;
  } cases[] = {
      {{{0, 0, 0}, {1, 0, 0}}, {}, 0},
      {{}, {{0, 0, 1}}, 0},
      {{{1, 1, 1}, {2, 1, 1}}, {{1, 1.3, 1.4}}, 0.5},
  };
  for (const Case& c : cases) {
    CQzObPolyExtrudeRender o;
    for (const CVector& p : c.bottom) o.GetvArr(0).Add(p);
    for (const CVector& p : c.top) o.GetvArr(1).Add(p);
    // With either outline empty the thickness is 0. In the last case the first points differ by
    // (0, 0.3, 0.4), so the result is the slanted length 0.5, not the height difference 0.4.
    EXPECT_NEAR(o.GetThick(), c.thick, 1e-12);
  }

  CQzObPolyExtrudeRender o = Plate(0, 0, 0, 1, 1, 0.2);
  CVectorArray outline;
  outline.Add(CVector(0.5, 0.5, 0));
  // One object goes through all three modes, so points added by an earlier pass would still be
  // counted in a later one.
  for (DWORD mode : {1u, 2u, 3u}) {
    o.SetDataL(mode);
    o.InnerCirclePan(outline, 0);
    EXPECT_EQ(o.GetSizevArrEx(), 8);
    EXPECT_EQ(o.m_vArrExtra.GetSize(), 0);
    ExpectNear(o.GetvArr(1).GetAt(0), CVector(0, 0, 0.2));
  }
}

TEST(PolyExtrudeRender, ColourGainClampsEachByteAndDropsTheTop) {
  const DWORD rgb = 96 | (64 << 8) | (32 << 16);  // high 32, middle 64, low 96
  struct Case {
    DWORD rgb;
    int gain;
    DWORD expected;
  } cases[] = {
      {rgb, 50, 146 | (114 << 8) | (82 << 16)},
      {rgb, -100, 0},
      {rgb, 200, 255 | (255 << 8) | (232 << 16)},
      {0xFFFFFF, -50, 205 | (205 << 8) | (205 << 16)},
      {0xAB000000u | rgb, 0, rgb},
  };
  for (const Case& c : cases) {
    // The gain is added to each byte separately and limited to 0 to 255: with 200, 96 and 64 would
    // pass 255 and stop there, while 32 becomes 232. No carry reaches the neighbouring byte.
    EXPECT_EQ(CQzObPolyExtrudeRender::RGBGain(c.rgb, c.gain), c.expected) << c.gain;
  }
  EXPECT_EQ(CQzObPolyExtrudeRender::GetRGBGain(10, -20), 0);
  EXPECT_EQ(CQzObPolyExtrudeRender::GetRGBGain(250, 20), 255);
}

TEST(PolyExtrudeRender, PlateDistancesWorkedOutByHand) {
  const CQzObPolyExtrudeRender a = Plate(0, 0, 0, 1, 1, 0.1);
  struct Case {
    const char* what;
    CQzObPolyExtrudeRender b;
    double distance;
  } cases[] = {
      {"stacked 0.5 apart", Plate(0, 0, 0.6, 1, 1, 0.1), 0.5},
      {"side by side 0.5 apart", Plate(1.5, 0, 0, 1, 1, 0.1), 0.5},
      {"overlapping in one plane", Plate(0.5, 0.5, 0, 1, 1, 0.1), 0},
      {"crossing through the middle", Plate(0.45, -0.5, -0.5, 0.1, 2, 1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each pair is measured both ways, as the distance must not depend on which plate is asked. In
    // the crossing case the outlines themselves are at least 0.4 apart, so the 0 has to come from
    // the sides.
    EXPECT_NEAR(a.GetDisPlate(c.b), c.distance, 1e-9);
    EXPECT_NEAR(c.b.GetDisPlate(a), c.distance, 1e-9);
  }

  // Beside a side face of a thick plate: the outlines lie sqrt(0.2) apart,
  // the side strip 0.2.
  const CQzObPolyExtrudeRender block = Plate(0, 0, 0, 1, 1, 1);
  // Its bottom is 0.2 beside and 0.4 above the block's lower edge, hence sqrt(0.04 + 0.16) between
  // outlines. The block's side face at x = 1 spans that height, leaving just the 0.2 across.
  const CQzObPolyExtrudeRender beside = Plate(1.2, 0.4, 0.4, 0.2, 0.2, 0.1);
  EXPECT_NEAR(block.GetDisPlate(beside), 0.2, 1e-9);
  EXPECT_NEAR(beside.GetDisPlate(block), 0.2, 1e-9);
}

TEST(PolyExtrudeRender, ATopShorterThanTheBottomBoundsTheSideStrip) {
  CQzObPolyExtrudeRender damaged = Plate(0, 0, 0, 1, 1, 1);
  // Drops the top's corner over (0, 1), leaving four points below and three above. Corners 1 and
  // 2, which bound the face at x = 1, still exist in both outlines.
  damaged.GetvArr(1).RemoveAt(3);
  const CQzObPolyExtrudeRender beside = Plate(1.2, 0.4, 0.4, 0.2, 0.2, 0.1);
  // The strip over three corners still covers the side face at x = 1.
  EXPECT_NEAR(damaged.GetDisPlate(beside), 0.2, 1e-9);
  EXPECT_NEAR(beside.GetDisPlate(damaged), 0.2, 1e-9);
}

TEST(PolyExtrudeRender, OverlapAnswersApartNearOrTouching) {
  const CQzObPolyExtrudeRender a = Plate(0, 0, 0, 1, 1, 0.1);
  struct Case {
    const char* what;
    CQzObPolyExtrudeRender b;
    double gap;
    int expected;
  } cases[] = {
      {"bottoms 0.5 apart", Plate(1.5, 0, 0, 1, 1, 0.1), 0.3, 0},
      {"stacked and touching", Plate(0, 0, 0.1, 1, 1, 0.1), 0.3, 2},
      {"bottoms overlapping", Plate(0.5, 0, 0, 1, 1, 0.1), 0.3, 2},
      {"0.2 apart", Plate(1.2, 0, 0, 1, 1, 0.1), 0.3, 1},
      {"0.35 apart, within the band", Plate(1.35, 0, 0, 1, 1, 0.1), 0.3, 0},
  };
  for (const Case& c : cases) {
    // The answer is 2 for contact, 1 for a distance inside the gap (0.2 against 0.3) and 0 beyond
    // it. Contact comes first: the stacked plates have bottoms only 0.1 apart, yet give 2 because
    // their faces meet.
    EXPECT_EQ(a.IsOverlapPlate(c.b, c.gap), c.expected) << c.what;
  }
}

}  // namespace
