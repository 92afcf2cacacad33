/*
 * Checks the catalogue of weld definitions: its bytes when stored and loaded, the search by
 * component, and the names that go with the type codes. The byte tests build archives by hand,
 * load them into a catalogue and store it again, so a change in the layout shows at once. Loading
 * empties the catalogue before it reads, and a damaged archive therefore leaves it empty.
 * Definitions added to a catalogue are left to it to free, while search results only point to
 * them.
 */
#include "frame/entity/BaseWeldCtl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/ArchiveBytes.h"
#include "support/CatchException.h"

namespace {

using qztest::Bytes;
using qztest::CatchException;

// Returns a new definition. Most callers add it to a catalogue, which then holds it; a caller that
// doesn't must free it, as the last test does through a unique_ptr.
CBaseWeld* Weld(const char* component, const char* mark1, const char* mark2, int weld, int groove, int install) {
  CBaseWeld* w = new CBaseWeld;
  w->m_sComponent = component;
  w->m_sEntityMark1 = mark1;
  w->m_sEntityMark2 = mark2;
  w->m_nWeldType = weld;
  w->m_nImproveType = groove;
  w->m_nInstallType = install;
  return w;
}

// Version 0, one definition: version 0, three texts with one-byte lengths, codes 1, 5, 3.
Bytes OneWeldFixture() {
  Bytes b = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  // Appends to the bytes above, so the order of the calls is the order in the archive. One length
  // byte is enough for short texts only: MFC reads 0xFF as the sign that a longer length follows.
  auto text = [&](const std::string& s) {
    b.push_back(static_cast<BYTE>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
  };
  text("ENT_COMPCONNECT_BASEPLATE");
  text("COLUMN_FLANGE");
  text("BASEPLATE_STIFF_FLANGE");
  // Each code is stored in four bytes, lowest first.
  for (BYTE code : {1, 5, 3}) b.insert(b.end(), {code, 0, 0, 0});
  return b;
}

TEST(BaseWeldCtl, RecordBytes) {
  // Two definitions with empty texts: 8 + 2 * (4 + 3 * 1 + 12) bytes.
  CBaseWeldCtl empty;
  empty.m_arrBaseWeld.Add(new CBaseWeld);
  empty.m_arrBaseWeld.Add(new CBaseWeld);
  Bytes expected = {0, 0, 0, 0, 2, 0, 0, 0};
  // A new definition is all zeros when stored: 4 bytes of version, 3 empty texts of one length
  // byte each and 3 codes of 4 bytes, 19 in all.
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), 19, 0);
  EXPECT_EQ(qztest::StoreBytes(empty), expected);

  const Bytes fixture = OneWeldFixture();
  CBaseWeldCtl ctl;
  EXPECT_EQ(qztest::LoadBytes(ctl, fixture), 0u);
  ASSERT_EQ(ctl.m_arrBaseWeld.GetSize(), 1);
  const CBaseWeld* w = ctl.m_arrBaseWeld[0];
  EXPECT_EQ(w->m_sComponent, "ENT_COMPCONNECT_BASEPLATE");
  EXPECT_EQ(w->m_sEntityMark1, "COLUMN_FLANGE");
  EXPECT_EQ(w->m_sEntityMark2, "BASEPLATE_STIFF_FLANGE");
  EXPECT_EQ(w->m_nWeldType, 1);
  EXPECT_EQ(w->m_nImproveType, 5);
  EXPECT_EQ(w->m_nInstallType, 3);
  EXPECT_EQ(qztest::StoreBytes(ctl), fixture);

  // Versions are read and not looked at.
  Bytes other = fixture;
  // Byte 0 belongs to the catalogue's version and byte 8 to that of the first definition, after
  // the four bytes of the count.
  other[0] = 7;
  other[8] = 3;
  CBaseWeldCtl again;
  EXPECT_EQ(qztest::LoadBytes(again, other), 0u);
  EXPECT_EQ(again.m_arrBaseWeld.GetSize(), 1);
}

TEST(BaseWeldCtl, LoadingReplacesTheCatalogue) {
  CBaseWeldCtl ctl;
  ctl.m_arrBaseWeld.Add(Weld("A", "B", "C", 0, 0, 0));
  ctl.m_arrBaseWeld.Add(Weld("D", "E", "F", 0, 0, 0));
  qztest::LoadBytes(ctl, OneWeldFixture());
  ASSERT_EQ(ctl.m_arrBaseWeld.GetSize(), 1);
  EXPECT_EQ(ctl.m_arrBaseWeld[0]->m_sComponent, "ENT_COMPCONNECT_BASEPLATE");
}

TEST(BaseWeldCtl, DamagedCountsThrowBeforeAnythingIsRead) {
  // The first two counts are -1 and the largest positive value. In the text case 24 bytes follow
  // the count, enough for one definition of at least 19, so the count passes and it is the text's
  // length that fails.
  struct {
    const char* name;
    Bytes bytes;
    int cause;
  } cases[] = {
      {"negative", {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, CArchiveException::badIndex},
      {"huge", {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}, CArchiveException::endOfFile},
      {"more records than the data can hold", OneWeldFixture(), CArchiveException::endOfFile},
      {"text longer than the data", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F,
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       CArchiveException::endOfFile},
  };
  // The count becomes 5, which needs at least 95 bytes. The check has to compare it with the bytes
  // left after the count, not with the whole archive.
  cases[2].bytes[4] = 5;  // at least 5 * 19 bytes; 79 are left
  for (auto& c : cases) {
    CBaseWeldCtl ctl;
    // An old entry is put in so that the final check shows it gone even though the load threw.
    ctl.m_arrBaseWeld.Add(Weld("OLD", "", "", 0, 0, 0));
    auto e = CatchException<CArchiveException>([&] { qztest::LoadBytes(ctl, c.bytes); });
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->m_cause, c.cause) << c.name;
    EXPECT_EQ(ctl.m_arrBaseWeld.GetSize(), 0) << c.name;
  }
}

TEST(BaseWeldCtl, DefinitionsOfAComponent) {
  CBaseWeldCtl ctl;
  ctl.m_arrBaseWeld.Add(Weld("ENT_COMPCONNECT_BASEPLATE", "COLUMN_FLANGE", "BASEPLATE_STIFF_FLANGE", 0, 0, 0));
  ctl.m_arrBaseWeld.Add(Weld("ENT_COMPCONNECT_OTHER", "COLUMN_WEB", "BASEPLATE", 0, 0, 0));
  ctl.m_arrBaseWeld.Add(Weld("ENT_COMPCONNECT_BASEPLATE", "COLUMN_WEB", "BASEPLATE_STIFF_FLANGE_SIDE", 0, 0, 0));
  // The same name in lower case is not found: the comparison minds case.
  ctl.m_arrBaseWeld.Add(Weld("ent_compconnect_baseplate", "BASEPLATE", "COLUMN_WEB", 0, 0, 0));

  CBaseWeldArray found;
  // On the stack and already in the result list: the search has to drop it from the list without
  // deleting it.
  CBaseWeld stale;
  found.Add(&stale);
  ctl.GetArrBaseWeldByComponent(&found, "ENT_COMPCONNECT_BASEPLATE");
  ASSERT_EQ(found.GetSize(), 2);
  // The result holds the catalogue's own pointers in catalogue order, so it is good only as long
  // as the catalogue keeps them.
  EXPECT_EQ(found[0], ctl.m_arrBaseWeld[0]);
  EXPECT_EQ(found[1], ctl.m_arrBaseWeld[2]);

  ctl.GetArrBaseWeldByComponent(&found, "ENT_COMPCONNECT_NONE");
  EXPECT_EQ(found.GetSize(), 0);
}

TEST(BaseWeldCtl, TypeNamesAndCodes) {
  // The names are code page 949 bytes.
  EXPECT_EQ(CBaseWeldCtl::GetWeldTypeByIndex(0).Bytes(), "\xC7\xCA\xB7\xBF \xBF\xEB\xC1\xA2");

  // Codes 1 and 3 share one name, so a name can't always be turned back into the code it came
  // from; the lookup gives 1.
  const char* welds[] = {"필렛 용접", "맞대기 용접", "T형 홈용접", "맞대기 용접", "플래어 용접", "압접 용접"};
  const char* grooves[] = {"I형 개선",     "L형 개선",     "K형 개선",
                           "V형 개선",     "X형 개선",     "두께에 따라 V형 또는 X형 개선",
                           "L형+필렛용접", "K형+필렛용접", "두께에 따라 필렛 또는 K형개선+필렛용접",
                           "개선하지 않음"};
  const char* installs[] = {"편면용접", "양면용접", "편면+백킹강판", "온둘레용접"};
  for (LONG i = 0; i < 6; ++i) {
    EXPECT_EQ(CBaseWeldCtl::GetWeldTypeByIndex(i), welds[i]) << i;
    EXPECT_EQ(CBaseWeldCtl::GetItemValue(welds[i]), i == 3 ? 1 : i) << i;
  }
  for (LONG i = 0; i < 10; ++i) {
    EXPECT_EQ(CBaseWeldCtl::GetImproveTypeByIndex(i), grooves[i]) << i;
    // One lookup serves all three lists, so its result is a code within a list and doesn't tell
    // which list: the first name of each gives 0.
    EXPECT_EQ(CBaseWeldCtl::GetItemValue(grooves[i]), i) << i;
  }
  for (LONG i = 0; i < 4; ++i) {
    EXPECT_EQ(CBaseWeldCtl::GetInstallTypeByIndex(i), installs[i]) << i;
    EXPECT_EQ(CBaseWeldCtl::GetItemValue(installs[i]), i) << i;
  }

  // This name is accepted for code 3, although code 3 itself gives the name it shares with code 1.
  EXPECT_EQ(CBaseWeldCtl::GetItemValue("모서리 용접"), 3);
  // Names must match exactly: a missing or trailing space is enough for -1.
  for (const char* unknown : {"필렛용접", "필렛 용접 ", "", "FILLET"}) EXPECT_EQ(CBaseWeldCtl::GetItemValue(unknown), -1);
  // The values just below and just above the range give an empty text.
  for (LONG outside : {-1, 6}) EXPECT_EQ(CBaseWeldCtl::GetWeldTypeByIndex(outside), "");
  for (LONG outside : {-1, 10}) EXPECT_EQ(CBaseWeldCtl::GetImproveTypeByIndex(outside), "");
  for (LONG outside : {-1, 4}) EXPECT_EQ(CBaseWeldCtl::GetInstallTypeByIndex(outside), "");
}

TEST(BaseWeld, AssignmentCopiesEveryField) {
  // Three different codes, so that fields mixed up in the copy would show.
  std::unique_ptr<CBaseWeld> b(Weld("ENT_COMPCONNECT_BASEPLATE", "COLUMN_WEB", "BASEPLATE", 2, 7, 1));
  CBaseWeld a;
  a = *b;
  EXPECT_EQ(a.m_sComponent, b->m_sComponent);
  EXPECT_EQ(a.m_sEntityMark1, b->m_sEntityMark1);
  EXPECT_EQ(a.m_sEntityMark2, b->m_sEntityMark2);
  EXPECT_EQ(a.m_nWeldType, 2);
  EXPECT_EQ(a.m_nImproveType, 7);
  EXPECT_EQ(a.m_nInstallType, 1);
  CBaseWeld& same = a;
  // Assigning an object to itself must leave its texts as they were.
  a = same;
  EXPECT_EQ(a.m_sEntityMark2, "BASEPLATE");
}

}  // namespace
