// The style data centre: style names and codes, the current component, the
// copies between a component and the current set, section names of parts,
// the cage-ladder checks and the stair connection clean-up.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "StyleModelFixture.h"
#include "StyleRecordLayouts.h"
#include "components/handrail/QzEttCompHandrail.h"
#include "components/ladder/QzEttCompLadder.h"
#include "components/stair/QzEttCompStair.h"
#include "platform/afx/StringArray.h"

namespace {

using qztest::RecordCaseNamed;
using qztest::Values;

// Every record of the current set at its own sentinels.
void SetAllCurrent(CVrkDataCenter& dc, int seed) {
  // One seed serves all records. With seed 7, slot index 4 gets 7005 as an int and 7004.5 as a
  // double, so a value shows both its slot and its round. Seed -1 makes every slot zero.
  for (const auto& c : qztest::AllRecordCases()) c.setCurrent(dc, Values::Sentinel(seed));
}

// The names of the current records that no longer hold the sentinels.
std::vector<std::string> ChangedCurrent(CVrkDataCenter& dc, int seed) {
  // Names come out in the order of AllRecordCases(), so the expected lists in the tests must
  // follow that order too. A record counts as changed as soon as one slot differs.
  std::vector<std::string> changed;
  for (const auto& c : qztest::AllRecordCases())
    if (!c.currentMismatch(dc, Values::Sentinel(seed)).empty()) changed.push_back(c.name);
  return changed;
}

// Records of another object filled through the current set's setter: the
// data centre's own current set is the only writer the layouts know.
template <class R>
R SentinelRecord(const char* name, R CVrkDataCenter::*member, int seed) {
  // The scratch data centre keeps the one under test untouched. The record is returned by value
  // and so outlives it.
  CVrkDataCenter scratch(0);
  RecordCaseNamed(name).setCurrent(scratch, Values::Sentinel(seed));
  return scratch.*member;
}

// The bytes of the stair's four records, padding included.
std::vector<unsigned char> RecordBytes(const CQzEttCompStair& stair) {
  // Meant for comparing a stair with its own earlier state. Two stairs with equal fields could
  // still differ in padding bytes.
  std::vector<unsigned char> bytes;
  const auto append = [&bytes](const auto& record) {
    const auto* p = reinterpret_cast<const unsigned char*>(&record);
    bytes.insert(bytes.end(), p, p + sizeof record);
  };
  append(stair.m_stStairType1);
  append(stair.m_stStairType2);
  append(stair.m_stStairType3);
  append(stair.m_stStairConn1);
  return bytes;
}

class DataCenterTest : public qztest::StyleModelTest {
 protected:
  // Hands back the same typed pointer, so a test can create, add and keep a component in one
  // expression. History 0 leaves no undo record.
  template <class T>
  T* Add(T* e) {
    model->AddEtt(e, 0, 0);
    return e;
  }
  CQzEttCompHandrail* NewHandrail(LONG style) {
    return Add(new CQzEttCompHandrail(model.get(), CVector(), CVector(1, 0, 0), style));
  }
  // Entries are named "part 0", "part 1" and so on, which are not real part names. The copies
  // tested with them must therefore place sections by their order in the list.
  void AddCurrentSections(LONG style, std::vector<std::string> sections) {
    for (size_t i = 0; i < sections.size(); ++i)
      dc->AddCurCompSectionData(style, ("part " + std::to_string(i)).c_str(), sections[i].c_str());
  }
};

TEST_F(DataCenterTest, StyleNamesAndGenerationCodes) {
  // The rows include one style below the range and one above it. Style 12 has a name but no
  // generation code, so it expects -1 like the unknown ones.
  const struct {
    LONG style;
    const char* name;
    LONG gen;
  } cases[] = {{-1, "Unknown", -1}, {0, "HR-A", 0},  {3, "HR-D", 18}, {5, "HR-F", 62}, {6, "ST-A", 28},
               {7, "ST-B", 33},     {11, "CL-D", 56}, {12, "PF-PL", -1}, {13, "Unknown", -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(std::string(dc->GetVrkTypeByString(c.style)), c.name) << c.style;
    CQzEttComponent component(model.get());
    component.SetVrkType(c.style);
    // A start value that no row expects, so a call that leaves gen unwritten fails in every row,
    // including those expecting -1.
    LONG gen = 1234;
    dc->GetVrkGenType(&component, gen);
    EXPECT_EQ(gen, c.gen) << c.style;
  }
}

TEST_F(DataCenterTest, CopyingAComponentChangesOnlyItsStylesRecords) {
  const struct {
    LONG style;
    std::vector<std::string> records;
  } cases[] = {
      {0, {"_handrail_type1", "_handrail_type2", "_handrail_type3", "_handrail_connection_1"}},
      {2, {"_handrail_type2", "_handrail_type5", "_handrail_type6", "_handrail_connection_1"}},
      {3, {"_handrail_type2", "_handrail_type7", "_handrail_type8", "_handrail_connection_1"}},
      {4, {"_handrail_type9"}},
      {5, {"_handrail_type1", "_handrail_type2", "_handrail_type10", "_handrail_connection_1"}},
      {7, {"_stair_type1", "_stair_type2", "_stair_type3", "_stair_connection_1"}},
      {9, {"_cage_ladder_type1", "_cage_ladder_type2", "_cage_ladder_type3", "_cage_ladder_connection_1"}},
  };
  for (const auto& c : cases) {
    CQzEttComponent* component;
    if (c.style <= 5) {
      // A handrail holding every record, all zero.
      CQzEttCompHandrail* h = NewHandrail(c.style);
      // Zeros in the handrail's records are certain to differ from the seed 7 sentinels set later,
      // so each record copied back shows as changed.
      SetAllCurrent(*dc, -1);
      dc->m_arrCurCompSection.RemoveAll();
      // The first argument, not the handrail's own style, chooses the records. A record that is
      // still null is created on the way in, so going through styles 0 to 5 gathers the records of
      // all of them in one handrail.
      dc->CopyVrkCurInfoToVrkCompInfo(0, h);
      dc->CopyVrkCurInfoToVrkCompInfo(1, h);
      dc->CopyVrkCurInfoToVrkCompInfo(2, h);
      dc->CopyVrkCurInfoToVrkCompInfo(3, h);
      dc->CopyVrkCurInfoToVrkCompInfo(4, h);
      dc->CopyVrkCurInfoToVrkCompInfo(5, h);
      component = h;
    } else if (c.style <= 7) {
      // A stair or ladder needs no such filling: the records it starts with already differ from
      // the sentinels.
      component = Add(new CQzEttCompStair(model.get()));
    } else {
      component = Add(new CQzEttCompLadder(model.get()));
    }
    component->SetVrkType(c.style);
    // This must come after the filling above, which used the current set as its source. From here
    // on, a record that still holds seed 7 was not touched by the copy.
    SetAllCurrent(*dc, 7);
    dc->CopyVrkCompInfoToVrkCurInfo(c.style, component);
    // For style 4 only "_handrail_type9" may change, although the handrail holds the other records
    // as well. A copy that took every non-null record would fail here.
    EXPECT_EQ(ChangedCurrent(*dc, 7), c.records) << c.style;
  }
}

TEST_F(DataCenterTest, StairSectionSlotsByStyle) {
  // Style 7 has no use for the third slot: its third entry lands in the fourth slot and the third
  // is emptied. Entries after that are dropped, so "D" and "E" appear nowhere. Style 6 fills all
  // four slots in order.
  const struct {
    LONG style;
    std::vector<std::string> entries;
    std::vector<std::string> slots;
  } cases[] = {
      {7, {"C200X90", "FB100X5", "L65X65X5"}, {"C200X90", "FB100X5", "", "L65X65X5"}},
      {7, {"C200X90", "FB100X5"}, {"C200X90", "FB100X5", "", ""}},
      {7, {"A", "B", "C", "D", "E"}, {"A", "B", "", "C"}},
      {6, {"C200X90", "FB100X5", "FT330X350", "L65X65X5"}, {"C200X90", "FB100X5", "FT330X350", "L65X65X5"}},
  };
  for (const auto& c : cases) {
    CQzEttCompStair* stair = Add(new CQzEttCompStair(model.get()));
    stair->SetVrkType(c.style);
    // Old text in every slot makes a skipped slot visible: it would read "old" where an empty name
    // is expected.
    for (CString& s : stair->m_sSectionName) s = "old";
    dc->SetCurWorkingVrkComponent(stair, 1);
    // The data centre is shared by all rows, so the entries of the previous row have to go first.
    dc->RemoveAllCurCompSectionData();
    AddCurrentSections(c.style, c.entries);
    dc->CopyVrkCurInfoToVrkCompInfo(c.style, stair);
    std::vector<std::string> got;
    for (const CString& s : stair->m_sSectionName) got.emplace_back(s);
    EXPECT_EQ(got, c.slots) << c.style << " " << c.entries.size();
  }
}

TEST_F(DataCenterTest, HandrailEGetsTheNamesAndOnlyItsOwnRecord) {
  CQzEttCompHandrail* h = NewHandrail(4);
  dc->SetCurWorkingVrkComponent(h, 1);
  // Two entries for a handrail with more name slots, so the check on the third slot shows what
  // happens when the list runs out.
  AddCurrentSections(4, {"SGP 1 1/4", "SGP 1 1/2"});
  SetAllCurrent(*dc, 3);
  dc->CopyVrkCurInfoToVrkCompInfo(4, h);
  EXPECT_EQ(std::string(h->m_strSectionName[0]), "SGP 1 1/4");
  EXPECT_EQ(std::string(h->m_strSectionName[1]), "SGP 1 1/2");
  EXPECT_EQ(std::string(h->m_strSectionName[2]), "");
  ASSERT_NE(h->m_pstHandrailType9, nullptr);
  // The expected record comes from a separate data centre with the same seed, so it does not
  // depend on the copy under test.
  const _handrail_type9 expected = SentinelRecord("_handrail_type9", &CVrkDataCenter::m_stCurHandrailType9, 3);
  EXPECT_EQ(h->m_pstHandrailType9->value_1, expected.value_1);
  EXPECT_EQ(h->m_pstHandrailType9->value_2, expected.value_2);
  EXPECT_EQ(h->m_pstHandrailType9->value_3, expected.value_3);
  // The records have different types, so their pointers are compared as plain addresses in one
  // loop. A null pointer shows that the copy did not even create a record the style does not use.
  for (const void* other : {static_cast<const void*>(h->m_pstHandrailType1), static_cast<const void*>(h->m_pstHandrailType2),
                            static_cast<const void*>(h->m_pstHandrailType7), static_cast<const void*>(h->m_pstHandrailType10),
                            static_cast<const void*>(h->m_pstHandrailConn1)})
    EXPECT_EQ(other, nullptr);
}

TEST_F(DataCenterTest, NullHandrailRecordsAreCreatedOnTheWayInAndSkippedOnTheWayOut) {
  // A new handrail starts with its record pointers null, which is the state this test needs.
  CQzEttCompHandrail* h = NewHandrail(0);
  // Out of a handrail without records: the current set stays.
  SetAllCurrent(*dc, 5);
  dc->CopyVrkCompInfoToVrkCurInfo(0, h);
  // A null record is skipped rather than copied as zeros, so the seed 5 values are still there to
  // be copied in next.
  EXPECT_TRUE(ChangedCurrent(*dc, 5).empty());
  // In: the four records of HR-A are created and filled.
  dc->CopyVrkCurInfoToVrkCompInfo(0, h);
  ASSERT_NE(h->m_pstHandrailType1, nullptr);
  ASSERT_NE(h->m_pstHandrailType3, nullptr);
  ASSERT_NE(h->m_pstHandrailConn1, nullptr);
  // Only the records of the requested style are created; the others stay null.
  EXPECT_EQ(h->m_pstHandrailType4, nullptr);
  // And back out over other values.
  SetAllCurrent(*dc, 6);
  dc->CopyVrkCompInfoToVrkCurInfo(0, h);
  for (const char* name : {"_handrail_type1", "_handrail_type2", "_handrail_type3", "_handrail_connection_1"})
    EXPECT_EQ(RecordCaseNamed(name).currentMismatch(*dc, Values::Sentinel(5)), "") << name;
  // Seed 6 must survive here: HR-A does not use this record, so the copy back leaves the current
  // set's value alone.
  EXPECT_EQ(RecordCaseNamed("_handrail_type4").currentMismatch(*dc, Values::Sentinel(6)), "");
}

TEST_F(DataCenterTest, AComponentOfAnotherKindIsLeftByteForByte) {
  CQzEttCompStair* stair = Add(new CQzEttCompStair(model.get()));
  // A stair style, while both copies below are asked for style 2, a handrail style. The
  // component's real kind has to stop them, because a handrail's fields do not exist in a stair.
  stair->SetVrkType(6);
  stair->m_stStairType1 = SentinelRecord("_stair_type1", &CVrkDataCenter::m_stCurStairType1, 2);
  stair->m_stStairConn1 = SentinelRecord("_stair_connection_1", &CVrkDataCenter::m_stCurStairConn1, 2);
  stair->m_sSectionName[0] = "C200X90";
  // The stair's names are marked ready, so a lookup that ignored the component's kind would have a
  // name to return.
  stair->m_bSectionNameReady = 1;
  // Taken after the last change to the stair and before the first copy.
  const std::vector<unsigned char> records = RecordBytes(*stair);
  dc->SetCurWorkingVrkComponent(stair, 1);
  AddCurrentSections(2, {"SGP 1 1/4"});
  // Seed 4 differs from the stair's seed 2, so a copy in either direction would leave a trace.
  SetAllCurrent(*dc, 4);

  dc->CopyVrkCurInfoToVrkCompInfo(2, stair);
  EXPECT_TRUE(RecordBytes(*stair) == records);
  EXPECT_EQ(std::string(stair->m_sSectionName[0]), "C200X90");
  dc->CopyVrkCompInfoToVrkCurInfo(2, stair);
  EXPECT_TRUE(ChangedCurrent(*dc, 4).empty());
  // Its own names are not a handrail's: the current list answers.
  EXPECT_EQ(std::string(dc->GetComponentSectionName(2, "part 0")), "SGP 1 1/4");
}

TEST_F(DataCenterTest, SettingTheCurrentComponent) {
  CQzEttCompHandrail* h = NewHandrail(2);
  // Only one of the records that style 2 uses is present; the others stay null and must be skipped
  // when the handrail becomes current.
  h->m_pstHandrailType6 = new _handrail_type6{150, 250};
  // A style other than the handrail's own 2, so the test can see whether setting the component
  // changes it.
  dc->m_nCurWorkingComponentType = 0;
  SetAllCurrent(*dc, 8);

  // Keep flag: only the pointer.
  dc->SetCurWorkingVrkComponent(h, 1);
  EXPECT_EQ(dc->GetCurWorkingVrkComponent(), h);
  EXPECT_EQ(dc->m_nCurWorkingComponentType, 0);
  EXPECT_TRUE(ChangedCurrent(*dc, 8).empty());

  // Null: only the pointer.
  dc->SetCurWorkingVrkComponent(nullptr, 0);
  EXPECT_EQ(dc->GetCurWorkingVrkComponent(), nullptr);
  EXPECT_EQ(dc->m_nCurWorkingComponentType, 0);
  EXPECT_TRUE(ChangedCurrent(*dc, 8).empty());

  // Flag 0: the style and the records the handrail has.
  dc->SetCurWorkingVrkComponent(h, 0);
  EXPECT_EQ(dc->m_nCurWorkingComponentType, 2);
  // Style 2 also uses types 2 and 5 and the connection, but this handrail has none of them, so
  // their sentinels stay.
  EXPECT_EQ(ChangedCurrent(*dc, 8), std::vector<std::string>{"_handrail_type6"});
  // The 250 is the second value given to the record above, so the contents were copied and not
  // just marked as changed.
  EXPECT_EQ(dc->m_stCurHandrailType6.end_distance, 250);
}

TEST_F(DataCenterTest, DefaultsGoToTheCurrentSetOnlyWithoutACurrentComponent) {
  // The defaults are filled first; otherwise the copy at the end would have no factory values to
  // deliver.
  dc->m_cVrkDefault.SetMyDefault();
  CQzEttCompHandrail* h = NewHandrail(0);
  dc->SetCurWorkingVrkComponent(h, 1);
  SetAllCurrent(*dc, 9);
  dc->CopyVrkDefaultInfoToVrkCurInfo();
  // A current component protects the current set: the defaults are not copied while one is set,
  // and no record loses its seed 9.
  EXPECT_TRUE(ChangedCurrent(*dc, 9).empty());

  dc->SetCurWorkingVrkComponent(nullptr, 0);
  dc->CopyVrkDefaultInfoToVrkCurInfo();
  for (const auto& c : qztest::AllRecordCases()) EXPECT_EQ(c.currentMismatch(*dc, Values::Factory()), "") << c.name;
  // Runs on a set that has just been checked to hold factory values, so the zeros below come from
  // this call.
  dc->SetCurVarsZero();
  for (const auto& c : qztest::AllRecordCases()) EXPECT_EQ(c.currentMismatch(*dc, Values::Zero()), "") << c.name;
}

TEST_F(DataCenterTest, CurrentComponentListAppends) {
  dc->m_cVrkDefault.SetMyDefaultCompSection();
  CStringArray parts;
  // An entry already in the caller's array shows whether the list is added to it or replaces it.
  parts.Add("kept");
  dc->m_nCurWorkingComponentType = -1;
  // With no valid style the call reports the error and returns 0.
  EXPECT_EQ(dc->GetCurVrkComponentList(parts), 0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{
                         "Error in CVrkDataCenter::GetCurComponentList()!, m_nCurWorkingComponentType = -1"});
  dc->m_nCurWorkingComponentType = 7;
  EXPECT_EQ(dc->GetCurVrkComponentList(parts), 1);
  std::vector<std::string> got;
  for (int i = 0; i < parts.GetSize(); ++i) got.emplace_back(parts[i]);
  // The failed call before added nothing, and the successful one put its three part names after
  // the existing entry.
  EXPECT_EQ(got, (std::vector<std::string>{"kept", "Stringer", "Treads", "Connection"}));
}

TEST_F(DataCenterTest, SectionNameOfAPart) {
  dc->m_cVrkDefault.SetMyDefaultCompSection();
  // Changes the default entry of the part. Names are matched with case, so the "post" on the next
  // line finds no entry and adds none.
  dc->ChangeSection(0, "Post", "FB100X5");
  dc->ChangeSection(0, "post", "ignored");  // no entry of that name
  dc->ChangeSection(0, "Mid Bar", "A-NAME-OF-25-CHARACTERS!");
  EXPECT_EQ(std::string(dc->GetComponentDefaultSection(0, "Mid Bar")), "A-NAME-OF-25-CHARAC");  // 19 bytes
  // The same part now has "FB100X5" in the defaults map and "L65X65X5" in the current list, so the
  // returned name tells which of them answered.
  dc->AddCurCompSectionData(0, "Post", "L65X65X5");
  // No current component: the defaults map.
  EXPECT_EQ(std::string(dc->GetComponentSectionName(0, "Post")), "FB100X5");
  // A part without an entry in the defaults map reads as an empty name, not as "Unknown".
  EXPECT_EQ(std::string(dc->GetComponentSectionName(0, "post")), "");
  EXPECT_EQ(std::string(dc->GetComponentDefaultSection(0, "Top Rail")), "SGP 1 1/4");

  CQzEttCompHandrail* h = NewHandrail(0);
  // A third name for the same part, held by the handrail itself. It must stay unseen until the
  // handrail's flag is set.
  h->m_strSectionName[1] = "OWN POST";
  dc->SetCurWorkingVrkComponent(h, 1);
  // Names not set up: the current list.
  EXPECT_EQ(std::string(dc->GetComponentSectionName(0, "Post")), "L65X65X5");
  // The current list has no such part, so the answer is empty. The lookup does not go on to the
  // defaults map, which does have "SGP 1 1/4".
  EXPECT_EQ(std::string(dc->GetComponentSectionName(0, "Top Rail")), "");
  // Set up: the handrail's own names, neither list.
  h->m_bSectionNameSet = 1;
  EXPECT_EQ(std::string(dc->GetComponentSectionName(0, "Post")), "OWN POST");
  // Once the handrail's own names answer, a part it does not have reads "Unknown", unlike the
  // empty result of the two lists.
  EXPECT_EQ(std::string(dc->GetComponentSectionName(0, "Rung")), "Unknown");
  // A style that is not a handrail's gives an empty name, even with the handrail current and its
  // names set up.
  EXPECT_EQ(std::string(dc->GetComponentSectionName(12, "Post")), "");

  CQzEttCompLadder* ladder = Add(new CQzEttCompLadder(model.get()));
  ladder->m_bSectionNameSet = 1;
  // For a ladder the part's position picks the name as well: "Bottom Connection" reads slot 10.
  ladder->m_strSectionName[10] = "L100X100X10";
  dc->SetCurWorkingVrkComponent(ladder, 1);
  EXPECT_EQ(std::string(dc->GetComponentSectionName(8, "Bottom Connection")), "L100X100X10");
}

TEST_F(DataCenterTest, LadderHeightLimits) {
  // Equal limits are refused just like reversed ones. The last row breaks both rules, a zero and a
  // minimum above the maximum, and expects the zero message, so the zero check has to come first.
  const struct {
    double low, high;
    int result;
    const char* box;
  } cases[] = {{4, 9, 1, nullptr},
               {9, 9, 0, "Ladder Min >= Ladder Max"},
               {10, 9, 0, "Ladder Min >= Ladder Max"},
               {0, 9, 0, "Ladder Min=0 or Ladder Max=0"},
               {4, 0, 0, "Ladder Min=0 or Ladder Max=0"}};
  for (const auto& c : cases) {
    qz::MessageBoxScript local;
    dc->m_stCurCageLadderType1.ladder_min_height = c.low;
    dc->m_stCurCageLadderType1.ladder_max_height = c.high;
    EXPECT_EQ(dc->CheckCLData(), c.result) << c.low << "/" << c.high;
    // A row without a box must stay silent; a valid pair of limits shows no message at all.
    EXPECT_EQ(local.Texts(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
  }
}

TEST_F(DataCenterTest, LadderTopValuesFollowOnlyHoopKind2) {
  for (int hoop : {1, 2}) {
    SetAllCurrent(*dc, 1);
    // Must follow SetAllCurrent, which would overwrite it. It also takes this record off its
    // sentinels, which is why type 3 is expected as changed in both rounds.
    dc->m_stCurCageLadderType3.hoop_kind = hoop;
    // A copy by value, because SetCLAutoData() writes into the same record that the reference
    // below refers to.
    const _cage_ladder_type1 before = dc->m_stCurCageLadderType1;
    dc->SetCLAutoData();
    _cage_ladder_type1& after = dc->m_stCurCageLadderType1;
    if (hoop == 2) {
      // The first top value comes from the handrail record of the current set and the other from
      // the ladder's own width. The option between them becomes 1.
      EXPECT_EQ(after.top_value_1, dc->m_stCurHandrailType1.top_rail_height);
      EXPECT_EQ(after.top_option_2, 1);
      EXPECT_EQ(after.top_value_2, before.ladder_width);
      // Once checked, the three derived fields get their old values back. The whole ladder record
      // can then be compared with its sentinels, so a change to a fourth field would still show.
      after.top_value_1 = before.top_value_1;
      after.top_option_2 = before.top_option_2;
      after.top_value_2 = before.top_value_2;
    }
    // Nothing else changed (the hoop kind was set above).
    EXPECT_EQ(ChangedCurrent(*dc, 1), std::vector<std::string>{"_cage_ladder_type3"}) << hoop;
  }
}

// The fields of _stair_connection_1 by number (53 in its two plates).
using Conn = _stair_connection_1;
// Three functions around one field hide its type, so ints, doubles, hole sets, items and arrays
// can share one list and one loop.
struct ConnField {
  std::string label;
  std::function<void(Conn&, int)> fill;
  std::function<bool(const Conn&, const Conn&)> same;
  std::function<bool(const Conn&)> zero;
};

void Fill(int& v, int s) { v = s; }
// The half keeps the fraction visible; a double that went through an int would no longer compare
// equal.
void Fill(double& v, int s) { v = s + 0.5; }
// The parts differ from each other, so an exchange within the struct shows: a fill value of 1800
// gives 1800, 1801 and 1802.
void Fill(_bolt_holes& v, int s) { v = {s, s + 1, s + 2}; }
void Fill(_connection_item& v, int s) { v = {s, s + 0.25, s + 0.5, s + 0.75, CVector(s, -s, 2.0 * s)}; }
template <class T, size_t N>
void Fill(T (&v)[N], int s) {
  // Element i gets the fill value plus i and goes to the overload for its own type, so arrays of
  // structs are filled as well.
  for (size_t i = 0; i < N; ++i) Fill(v[i], s + static_cast<int>(i));
}
bool Same(int a, int b) { return a == b; }
// Exact comparison is right here, because a kept value is never calculated anew.
bool Same(double a, double b) { return a == b; }
bool Same(const _bolt_holes& a, const _bolt_holes& b) { return a.first == b.first && a.second == b.second && a.third == b.third; }
bool Same(const _connection_item& a, const _connection_item& b) {
  return a.enabled == b.enabled && a.size_1 == b.size_1 && a.size_2 == b.size_2 && a.size_3 == b.size_3 &&
         a.offset == b.offset;
}
template <class T, size_t N>
bool Same(const T (&a)[N], const T (&b)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (!Same(a[i], b[i])) return false;
  return true;
}
template <class T>
bool Zero(const T& v) {
  // Value initialisation also works when T is an array type, so array fields need no version of
  // their own.
  T zero{};
  return Same(v, zero);
}

// T can be an array type too; the member pointer then refers to the whole array, which is filled
// and compared as one field.
template <class T>
ConnField Field(std::string label, T Conn::*member) {
  return {std::move(label), [member](Conn& r, int s) { Fill(r.*member, s); },
          [member](const Conn& a, const Conn& b) { return Same(a.*member, b.*member); },
          [member](const Conn& r) { return Zero(r.*member); }};
}
// The two plates are separate entries because each belongs to one end: the first to end A, the
// second to end B. One entry for the pair could not describe one kept and one cleared.
ConnField Plate(std::string label, int i) {
  return {std::move(label), [i](Conn& r, int s) { Fill(r.conn3_plates[i], s); },
          [i](const Conn& a, const Conn& b) { return Same(a.conn3_plates[i], b.conn3_plates[i]); },
          [i](const Conn& r) { return Zero(r.conn3_plates[i]); }};
}

std::vector<ConnField> ConnFields() {
  // The order is part of the test: entry i goes with character i of the expected strings. Since
  // field 53 takes two entries, there are 62, and each later field sits one place further on.
  return {Field("1", &Conn::end_b_on),           Field("2", &Conn::end_b_kind),
          Field("3", &Conn::end_a_on),           Field("4", &Conn::end_a_kind),
          Field("5", &Conn::option_1_on),        Field("6", &Conn::option_2_on),
          Field("7", &Conn::option_1_value),     Field("8", &Conn::option_2_value),
          Field("9", &Conn::conn1_plate),        Field("10", &Conn::conn1_value_1),
          Field("11", &Conn::conn1_value_2),     Field("12", &Conn::conn1_value_3),
          Field("13", &Conn::conn1_value_4),     Field("14", &Conn::conn1_bolts_on),
          Field("15", &Conn::conn1_bolt_diameter), Field("16", &Conn::conn1_bolt_length),
          Field("17", &Conn::conn1_bolt_layout), Field("18", &Conn::conn1_holes_1),
          Field("19", &Conn::conn1_holes_2),     Field("20", &Conn::conn2_value_1),
          Field("21", &Conn::conn2_value_2),     Field("22", &Conn::conn2_bolts_on),
          Field("23", &Conn::conn2_bolt_diameter), Field("24", &Conn::conn2_bolt_length),
          Field("25", &Conn::conn2_bolt_layout), Field("26", &Conn::conn2_holes_1),
          Field("27", &Conn::conn2_holes_2),     Field("28", &Conn::conn2_bolts_2_on),
          Field("29", &Conn::conn2_bolt_diameter_2), Field("30", &Conn::conn2_bolt_length_2),
          Field("31", &Conn::conn2_bolt_layout_2), Field("32", &Conn::conn2_holes_3),
          Field("33", &Conn::conn2_holes_4),     Field("34", &Conn::conn2_plate),
          Field("35", &Conn::conn3_a_value_1),   Field("36", &Conn::conn3_b_value_1),
          Field("37", &Conn::conn3_a_value_2),   Field("38", &Conn::conn3_b_value_2),
          Field("39", &Conn::conn3_a_value_3),   Field("40", &Conn::conn3_b_value_3),
          Field("41", &Conn::conn3_a_bolts_on),  Field("42", &Conn::conn3_a_bolt_diameter),
          Field("43", &Conn::conn3_a_bolt_length), Field("44", &Conn::conn3_a_bolt_layout),
          Field("45", &Conn::conn3_b_bolts_on),  Field("46", &Conn::conn3_b_bolt_diameter),
          Field("47", &Conn::conn3_b_bolt_length), Field("48", &Conn::conn3_b_bolt_layout),
          Field("49", &Conn::conn3_a_value_4),   Field("50", &Conn::conn3_b_value_4),
          Field("51", &Conn::conn3_a_holes),     Field("52", &Conn::conn3_b_holes),
          Plate("53a", 0),                       Plate("53b", 1),
          Field("54", &Conn::end_a_value),       Field("55", &Conn::end_b_value),
          Field("56", &Conn::conn4_a_value),     Field("57", &Conn::conn4_b_value),
          Field("58", &Conn::conn4_a_holes),     Field("59", &Conn::conn4_b_holes),
          Field("60", &Conn::extra_numbers),     Field("61", &Conn::extra_ints)};
}

TEST_F(DataCenterTest, UnusedStairConnectionFieldsAreZeroed) {
  // Each row: the switches before, then per field (1 to 61, 53 as its two
  // plates) 'k' kept or '0' cleared.
  const struct {
    // In the first row the switches that are off hold -1 and -3, not 0. Only 1 counts as on, and
    // the clearing of the switch itself becomes visible. Its end B also keeps a stale kind 2,
    // which must not save the kind 2 fields.
    const char* name;
    int endBOn, endBKind, endAOn, endAKind, option1On, option2On;
    const char* expected;
  } cases[] = {
      // End A on with kind 1, end B off (its kind left over from before).
      {"A kind 1, B off", -1, 2, 1, 1, 1, -3,
       "00kkk0k0"            // 1 to 8
       "00000kkkk00"         // 9 to 19: kind 0, its bolts 14 to 17 kept
       "kkkkkkkkkkkkkkk"     // 20 to 34: kind 1
       "000000000000000000"  // 35 to 52: kind 2 of both ends
       "00"                  // 53: the two kind-2 plates
       "kk" "0000" "kk"},    // 54, 55; 56 to 59: kind 3; 60, 61
      // Both ends on, A kind 2, B kind 3.
      {"A kind 2, B kind 3", 1, 3, 1, 2, 1, 1,
       "kkkkkkkk"
       "00000kkkk00"
       "000000000000000"
       "k0k0k0" "kkkk" "0000" "k0k0"  // 35 to 52: end A's kept, end B's cleared
       "k0"
       "kk" "0k0k" "kk"},
  };
  const std::vector<ConnField> fields = ConnFields();
  for (const auto& c : cases) {
    const std::string expected = std::string(c.expected);
    // Stops on a miscounted string, since one character too many or too few would shift every
    // later field.
    ASSERT_EQ(expected.size(), fields.size()) << c.name;
    Conn r{};
    // Field i starts from 100 * (i + 1), so the first gets 100 and the last 6200. None is zero
    // beforehand, so a '0' in the result means the call cleared it.
    for (size_t i = 0; i < fields.size(); ++i) fields[i].fill(r, 100 * static_cast<int>(i + 1));
    // The loop has filled the switches with large numbers as well, so the row's own values have to
    // be written after it.
    r.end_b_on = c.endBOn;
    r.end_b_kind = c.endBKind;
    r.end_a_on = c.endAOn;
    r.end_a_kind = c.endAKind;
    r.option_1_on = c.option1On;
    r.option_2_on = c.option2On;
    // Taken after the switches are set, so that these too can be judged as kept.
    const Conn before = r;
    dc->SetZeroForUnusedVars(&r);
    std::string got;
    // Zero is tested first, then equality with the earlier state. A '?' marks a field that was
    // changed to something other than zero, which no row expects.
    for (const ConnField& f : fields) got += f.zero(r) ? '0' : f.same(r, before) ? 'k' : '?';
    EXPECT_EQ(got, expected) << c.name;
  }
}

}  // namespace
