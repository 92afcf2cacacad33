// The multi-section member: its pieces (lengths, cutbacks, sections,
// tapers), copies, the fused solid checked by Open CASCADE, and its record
// against hand-written bytes.
#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <cmath>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/entity/FireProofing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElementMulti.h"
#include "frame/member/QzSection.h"
#include "platform/afx/ArchiveException.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/RecordBytes.h"

namespace {

// Checks a member made of several sections by taking it apart into plain members and examining
// each one. The fixture puts a 6 long member with a different cutback at each end into a model;
// the tests add sections by name with an end position given as a fraction of the length, then walk
// the pieces from the start. The solid tests compare the fused body with the sum of its pieces.
// The record tests store the plain member's part, append the lists by hand, and load the result to
// see what is kept, repaired or refused.
double Volume(const TopoDS_Shape& s) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(s, props);
  return props.Mass();
}

class MultiTest : public ::testing::Test {
 protected:
  MultiTest() {
    small = model.AddSection("SMALL", SECTION_RT, 0.2, 0.1, 0, 0);  // 0.2 wide, 0.1 deep
    big = model.AddSection("BIG", SECTION_RT, 0.4, 0.3, 0, 0);
    member = new CQzEttElementMulti(&model);
    member->SetPosStt(CVector(1, 2, 3));
    member->SetPosEnd(CVector(7, 2, 3));
    model.AddEtt(member, 0, 0);
    // The two cutbacks differ in length and in direction, so a piece that received the wrong end's
    // cut would show.
    member->GetCutback(TRUE)->SetLength(0.1);
    member->GetCutback(TRUE)->SetCutOv(CVector(1, 0, 1));
    member->GetCutback(FALSE)->SetLength(0.2);
    member->GetCutback(FALSE)->SetCutOv(CVector(1, 0, -1));
  }
  // Every piece of the member, in order.
  struct Piece {
    CQzEttElement e;
    double length = 0;
  };
  std::vector<Piece> Pieces(CQzEttElementMulti& m) {
    // Sized at once and filled in place, so no filled piece has to be copied while the vector
    // grows; assigning a member would lose its cutbacks.
    std::vector<Piece> out(static_cast<size_t>(m.m_arrEndPosition.GetSize()));
    // Carried from call to call, so the pieces must be asked for in order from index 0.
    CVector start = m.GetPosEle(TRUE);
    double used = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      out[i].e.m_pManage = &model;
      CVector end;
      // GetElement moves start on to the piece's end, so the old value is kept to measure the
      // length.
      const CVector from = start;
      m.GetElement(&out[i].e, static_cast<long>(i), start, end, used);
      out[i].length = (end - from).GetLength();
      EXPECT_TRUE(start == end) << "start moves on to the piece's end";
    }
    return out;
  }

  CQzEttManage model{0, 0};
  CQzSection* small = nullptr;
  CQzSection* big = nullptr;
  CQzEttElementMulti* member = nullptr;
};

TEST_F(MultiTest, KindAndClassification) {
  EXPECT_EQ(member->m_nEttType, ENT_ELEMENTMULTI);
  CQzEttElementMulti byPoints(5, CVector(), CVector(1, 0, 0));
  EXPECT_EQ(byPoints.m_nEttType, ENT_ELEMENTMULTI) << "whatever kind is passed";
  EXPECT_EQ(byPoints.GetShapeType(), 0);
}

TEST_F(MultiTest, TwoHalvesCarryOneCutbackEach) {
  member->InsertSection(0.5, "SMALL", "");
  member->InsertSection(1.0, "BIG", "");
  std::vector<Piece> p = Pieces(*member);
  ASSERT_EQ(p.size(), 2u);
  // Lengths run between the nodes, (0.5 - 0) * 6 and (1.0 - 0.5) * 6; the cutbacks of 0.1 and 0.2
  // are not taken off.
  EXPECT_NEAR(p[0].length, 3.0, 1e-12);
  EXPECT_NEAR(p[1].length, 3.0, 1e-12);
  EXPECT_TRUE(p[0].e.GetPosStt(0, 0) == CVector(1, 2, 3));
  EXPECT_TRUE(p[1].e.GetPosEnd(0, 0) == CVector(7, 2, 3));
  EXPECT_EQ(p[0].e.GetLengthCutback(TRUE), 0.1);
  EXPECT_TRUE(p[0].e.GetOvCutback(TRUE) == CVector(1, 0, 1));
  EXPECT_EQ(p[0].e.GetLengthCutback(FALSE), 0.0) << "inner ends get no cut";
  EXPECT_TRUE(p[0].e.GetOvCutback(FALSE).IsZero());
  EXPECT_EQ(p[1].e.GetLengthCutback(TRUE), 0.0);
  EXPECT_EQ(p[1].e.GetLengthCutback(FALSE), 0.2);
  EXPECT_TRUE(p[1].e.GetOvCutback(FALSE) == CVector(1, 0, -1));
  EXPECT_EQ(p[0].e.GetSection(), small);
  EXPECT_EQ(p[1].e.GetSection(), big);
  // A rectangle's four corners plus the first one repeated to close the outline.
  EXPECT_EQ(p[0].e.m_vArrSectionStt.GetSize(), 5) << "outlines built";
}

TEST_F(MultiTest, ASinglePieceCarriesTheStartCutbackOnly) {
  member->InsertSection(1.0, "SMALL", "");
  std::vector<Piece> p = Pieces(*member);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_NEAR(p[0].length, 6.0, 1e-12);
  EXPECT_EQ(p[0].e.GetLengthCutback(TRUE), 0.1);
  // Index 0 is both first and last here, and it is handled as the first: the member's end cut of
  // 0.2 is not passed on.
  EXPECT_EQ(p[0].e.GetLengthCutback(FALSE), 0.0);
  EXPECT_TRUE(p[0].e.GetOvCutback(FALSE).IsZero());
}

TEST_F(MultiTest, PiecesTakeTheCardinalPointAndFireProofing) {
  member->SetCardinalPoint(2, 0);
  member->m_pFireProofing = new CFireProofing();
  // An unusual value, so that a piece given a fresh default covering could not pass for one with
  // copied data.
  member->m_pFireProofing->m_dThickness = 0.07;
  member->InsertSection(1.0, "SMALL", "");
  std::vector<Piece> p = Pieces(*member);
  EXPECT_EQ(p[0].e.GetCardinalPoint(), 2);
  ASSERT_NE(p[0].e.m_pFireProofing, nullptr);
  EXPECT_NE(p[0].e.m_pFireProofing, member->m_pFireProofing) << "its own copy";
  EXPECT_EQ(p[0].e.m_pFireProofing->m_dThickness, 0.07);
}

TEST_F(MultiTest, PrismaticAndTaperedPieces) {
  member->InsertSection(0.5, "SMALL", "");
  member->InsertSection(1.0, "SMALL", "BIG");
  // Adding does not check the name; it stays in the list and only fails to find a section when the
  // piece is made. The repeated position 1.0 gives (1.0 - 1.0) * 6 = 0 length.
  member->InsertSection(1.0, "UNKNOWN", "");
  EXPECT_EQ(member->m_arrEndSection.GetAt(0), "SMALL") << "an empty end name is the start name";
  std::vector<Piece> p = Pieces(*member);
  // Equal start and end names must leave the end section null, as that is what marks a piece as
  // not tapered.
  EXPECT_EQ(p[0].e.GetSectionVar(), nullptr) << "prismatic";
  EXPECT_EQ(p[1].e.GetSection(), small);
  EXPECT_EQ(p[1].e.GetSectionVar(), big) << "tapered";
  // Its end outline is the big section's, placed as on a straight member.
  CQzEttElement ref(&model);
  // The reference has no cutbacks, and the comparison holds because piece 1 lies between the first
  // and last pieces and so has none either.
  ref.SetPosStt(p[1].e.GetPosStt(0, 0));
  ref.SetPosEnd(p[1].e.GetPosEnd(0, 0));
  ref.SetSection(big, 0);
  ref.CreateSection3D();
  ASSERT_EQ(p[1].e.m_vArrSectionEnd.GetSize(), ref.m_vArrSectionEnd.GetSize());
  for (INT_PTR i = 0; i < ref.m_vArrSectionEnd.GetSize(); ++i)
    EXPECT_NEAR((p[1].e.m_vArrSectionEnd.GetAt(i) - ref.m_vArrSectionEnd.GetAt(i)).GetLength(), 0, 1e-12) << i;
  // A name the model does not know leaves the piece without a section.
  EXPECT_EQ(p[2].e.GetSection(), nullptr);
  EXPECT_EQ(p[2].e.m_vArrSectionStt.GetSize(), 0);
  EXPECT_NEAR(p[2].length, 0.0, 1e-12) << "a position that does not grow gives an empty piece";
}

TEST_F(MultiTest, MovingTheEndLengthensEveryPieceInProportion) {
  member->InsertSection(0.25, "SMALL", "");
  member->InsertSection(0.75, "BIG", "");
  member->InsertSection(1.0, "SMALL", "");
  // The stored positions are fractions and stay as they are: the shares 0.25, 0.5 and 0.25 of the
  // new length 12 give 3, 6 and 3.
  member->SetPosEnd(CVector(1, 2, 15));  // 12 long, now upwards
  std::vector<Piece> p = Pieces(*member);
  const double expected[] = {3, 6, 3};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(p[i].length, expected[i], 1e-12) << i;
    EXPECT_NEAR((p[i].e.GetDirection(0) - CVector(0, 0, 1)).GetLength(), 0, 1e-12) << i;
  }
  EXPECT_NEAR((p[2].e.GetPosEnd(0, 0) - CVector(1, 2, 15)).GetLength(), 0, 1e-12);
}

TEST_F(MultiTest, CopyKeepsNodesSectionsAndListsButNotCutbacks) {
  auto* a = new CQzEttJoint(1, CVector(1, 2, 3));
  auto* b = new CQzEttJoint(2, CVector(7, 2, 3));
  model.AddEtt(a, 0, 0);
  model.AddEtt(b, 0, 0);
  member->SetJointStt(a);
  member->SetJointEnd(b);
  member->SetSection(small, 0);
  member->InsertSection(0.4, "SMALL", "BIG");
  member->InsertSection(1.0, "BIG", "");
  auto* copy = static_cast<CQzEttElementMulti*>(member->Copy(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CQzEttElementMulti)));
  EXPECT_EQ(copy->GetJointStt(), a);
  EXPECT_EQ(copy->GetJointEnd(), b);
  EXPECT_EQ(copy->GetSection(), small);
  ASSERT_EQ(copy->m_arrStartSection.GetSize(), 2);
  EXPECT_EQ(copy->m_arrStartSection.GetAt(1), "BIG");
  EXPECT_EQ(copy->m_arrEndSection.GetAt(0), "BIG");
  ASSERT_EQ(copy->m_arrEndPosition.GetSize(), 2);
  // The array holds untyped pointers to doubles, so each read needs the cast.
  EXPECT_EQ(*static_cast<double*>(copy->m_arrEndPosition.GetAt(0)), 0.4);
  // Joints and sections are shared with the source, but the position values must be separate
  // objects, or changing one member's position would change the other's.
  EXPECT_NE(copy->m_arrEndPosition.GetAt(0), member->m_arrEndPosition.GetAt(0)) << "its own values";
  EXPECT_EQ(copy->GetLengthCutback(TRUE), 0.0) << "assigning a member never copies its cutbacks";
  EXPECT_TRUE(copy->GetOvCutback(FALSE).IsZero());
  // The copy was not added to the model, so the test deletes it.
  delete copy;
}

TEST_F(MultiTest, FusedSolidIsTheSumOfThePieces) {
  // Both cuts are cleared so that the solids reach the full node-to-node length that the hand
  // calculation assumes.
  member->GetCutback(TRUE)->Init();
  member->GetCutback(FALSE)->Init();
  // The pieces are 1.8, 2.4 and 1.8 long and meet with equal sections. Their volumes are 0.036,
  // 0.152 and 0.216, together 0.404.
  member->InsertSection(0.3, "SMALL", "");
  member->InsertSection(0.7, "SMALL", "BIG");
  member->InsertSection(1.0, "BIG", "");
  const TopoDS_Shape solid = member->GetSolidSection();
  ASSERT_FALSE(solid.IsNull());
  EXPECT_TRUE(BRepCheck_Analyzer(solid).IsValid());
  double sum = 0;
  for (Piece& p : Pieces(*member)) sum += Volume(p.e.GetSolidSection());
  // The pieces only touch at their end faces, so fusing must neither lose nor double any volume.
  // The tolerance is relative to the sum.
  EXPECT_NEAR(Volume(solid), sum, 1e-9 * sum);
  // 1.8 of 0.02, a 2.4 long prismatoid from 0.02 through 0.06 to 0.12, 1.8 of 0.12.
  EXPECT_NEAR(sum, 1.8 * 0.02 + 2.4 / 6 * (0.02 + 4 * 0.06 + 0.12) + 1.8 * 0.12, 1e-9);
  CQzEttElementMulti empty(&model);
  EXPECT_TRUE(empty.GetSolidSection().IsNull());
}

// ---------------------------------------------------------------------------
// The record

qztest::Bytes MemberPart(CQzEttElementMulti& m) {
  // The qualified call bypasses the override and writes only the plain member's part, so that the
  // multi-section tail can be appended by hand.
  return qztest::StoreWith([&](CArchive& ar) { m.CQzEttElement::Serialize(ar); });
}

// Names as a string array in the short count form.
void Names(qztest::RecordBytes& r, std::initializer_list<const char*> names) {
  // Valid for fewer than 0xFFFF names, since that count value announces the long form.
  r.Put(static_cast<WORD>(names.size()));
  for (const char* n : names) r.Text(n);
}

TEST_F(MultiTest, RecordMatchesTheHandWrittenLayout) {
  member->InsertSection(0.5, "SMALL", "");
  member->InsertSection(1.0, "SMALL", "BIG");
  qztest::Bytes expected = MemberPart(*member);
  qztest::RecordBytes tail;
  tail.Put(0);
  Names(tail, {"SMALL", "SMALL"});
  // The first entry is SMALL although it was added with an empty end name: the record holds the
  // resolved name.
  Names(tail, {"SMALL", "BIG"});
  // The position count is written as a full int, unlike the 16-bit counts of the name lists.
  tail.Put(2).Put(0.5).Put(1.0);
  expected.insert(expected.end(), tail.b.begin(), tail.b.end());
  const qztest::Bytes stored = qztest::StoreBytes(*member);
  EXPECT_EQ(stored, expected);

  CQzEttElementMulti loaded(&model);
  // Starts at an impossible value, so a load that never reached the count would not pass as zero
  // repairs. The count is taken inside the lambda because the archive is only available there.
  int repairs = -1;
  EXPECT_EQ(qztest::LoadWith(stored, [&](CArchive& ar) {
              loaded.Serialize(ar);
              repairs = ar.GetRepairCount();
            }),
            0u);
  EXPECT_EQ(repairs, 0);
  ASSERT_EQ(loaded.m_arrEndSection.GetSize(), 2);
  EXPECT_EQ(loaded.m_arrEndSection.GetAt(1), "BIG");
  EXPECT_EQ(*static_cast<double*>(loaded.m_arrEndPosition.GetAt(1)), 1.0);
  EXPECT_EQ(loaded.m_nEttType, ENT_ELEMENTMULTI);
}

TEST_F(MultiTest, ListsOfDifferentLengthsAreCutToTheShortest) {
  struct Case {
    const char* what;
    std::initializer_list<const char*> starts, ends;
    std::vector<double> positions;
    // The number of repairs is per record, not per list: with 3, 2 and 3 entries both longer lists
    // lose one, yet one repair is reported.
    int pieces, repairs;
  };
  const Case cases[] = {
      {"end names short", {"A", "B", "C"}, {"A", "B"}, {0.2, 0.5, 1.0}, 2, 1},
      {"positions short", {"A", "B"}, {"A", "B"}, {1.0}, 1, 1},
      {"start names short", {}, {"A"}, {1.0}, 0, 1},
      {"all equal", {"A", "B"}, {"A", "C"}, {0.5, 1.0}, 2, 0},
  };
  for (const Case& k : cases) {
    qztest::Bytes bytes = MemberPart(*member);
    qztest::RecordBytes tail;
    tail.Put(0);
    Names(tail, k.starts);
    Names(tail, k.ends);
    tail.Put(static_cast<int>(k.positions.size()));
    for (double p : k.positions) tail.Put(p);
    bytes.insert(bytes.end(), tail.b.begin(), tail.b.end());
    CQzEttElementMulti loaded(&model);
    // The old entry must not survive: in the case without start names the lists must end up with 0
    // entries, not 1.
    loaded.InsertSection(0.1, "OLD", "");  // replaced by the file's lists
    int repairs = -1;
    EXPECT_EQ(qztest::LoadWith(bytes, [&](CArchive& ar) {
                loaded.Serialize(ar);
                repairs = ar.GetRepairCount();
              }),
              0u)
        << k.what;
    EXPECT_EQ(repairs, k.repairs) << k.what;
    EXPECT_EQ(loaded.m_arrStartSection.GetSize(), k.pieces) << k.what;
    EXPECT_EQ(loaded.m_arrEndSection.GetSize(), k.pieces) << k.what;
    EXPECT_EQ(loaded.m_arrEndPosition.GetSize(), k.pieces) << k.what;
    // Cutting drops entries from the back, so the remaining positions must be the first ones of
    // the file.
    for (int i = 0; i < k.pieces; ++i)
      EXPECT_EQ(*static_cast<double*>(loaded.m_arrEndPosition.GetAt(i)), k.positions[static_cast<size_t>(i)]);
  }
}

TEST_F(MultiTest, DamagedCountsThrowBeforeAllocating) {
  struct Case {
    const char* what;
    qztest::RecordBytes tail;
  };
  std::vector<Case> cases;
  cases.push_back({"long count form beyond the data", {}});
  // 0xFFFF switches to the long form, and the 32-bit count after it claims far more names than the
  // record holds.
  cases.back().tail.Put(0).Put(static_cast<WORD>(0xFFFF)).Put(static_cast<DWORD>(0x7FFFFFF0u));
  cases.push_back({"position count beyond the data", {}});
  // Two empty name lists come first, so the read gets as far as the position count. 1 << 30
  // doubles would take 8 GiB.
  cases.back().tail.Put(0).Put(WORD{0}).Put(WORD{0}).Put(1 << 30);
  cases.push_back({"negative position count", {}});
  // A negative count needs its own check, because a test for too large a value alone would let it
  // through.
  cases.back().tail.Put(0).Put(WORD{0}).Put(WORD{0}).Put(-1);
  cases.push_back({"record cut short", {}});
  // One start name is complete, then the end names announce one entry and the data stops.
  cases.back().tail.Put(0).Put(WORD{1}).Text("A").Put(WORD{1});
  for (Case& k : cases) {
    // The member's part is valid, so the exception must come from the damaged tail.
    qztest::Bytes bytes = MemberPart(*member);
    bytes.insert(bytes.end(), k.tail.b.begin(), k.tail.b.end());
    CQzEttElementMulti loaded(&model);
    EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(loaded, bytes); }), nullptr)
        << k.what;
  }
}

}  // namespace
