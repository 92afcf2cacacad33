// What the style library reaches of the handrail, the stair and the ladder:
// their kinds and run-time classes, and their section names by part.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/handrail/QzEttCompHandrail.h"
#include "components/ladder/QzEttCompLadder.h"
#include "components/stair/QzEttCompStair.h"
#include "components/style/VrkDataCenter.h"
#include "frame/manager/QzEttManage.h"

namespace {

// Puts a handrail, a stair and a ladder on one model, checks what their constructors set, and then
// checks that section names are stored by index and read back by part text. NamesOf wraps an
// object's three name calls in a Names, so that ExpectPartNames can run one check on objects of
// different classes. The order of a part list is the index order: in the stair's list "Treads"
// comes second and must return the name set at index 1. The last test covers who frees a
// handrail's records.
struct Names {
  std::function<CString(CString)> get;
  std::function<void(LONG, CString)> set;
  std::function<void()> clear;
};

template <class T>
Names NamesOf(T& c) {
  // The lambdas hold a reference to the object, so a Names must not outlive it.
  return {[&c](CString part) { return c.GetSectionNameByComponent(part); },
          [&c](LONG i, CString name) { c.SetSectionName(i, name); }, [&c]() { c.InitSectionNamaArray(); }};
}

void ExpectPartNames(Names names, const std::vector<std::string>& parts) {
  for (size_t i = 0; i < parts.size(); ++i) names.set(static_cast<LONG>(i), ("name " + std::to_string(i)).c_str());
  // The indices just below and just past the range must be ignored; the loop below would find any
  // name they had overwritten.
  names.set(-1, "outside");
  names.set(static_cast<LONG>(parts.size()), "outside");
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(std::string(names.get(parts[i].c_str())), "name " + std::to_string(i)) << parts[i];
    std::string lower = parts[i];
    for (char& ch : lower) ch = static_cast<char>(tolower(ch));
    // The lookup is case-sensitive: "top rail" is no part.
    EXPECT_EQ(std::string(names.get(lower.c_str())), "Unknown") << lower;
  }
  EXPECT_EQ(std::string(names.get("Handrail")), "Unknown");
  names.clear();
  // A cleared part is still known, so it gives an empty name and not "Unknown".
  for (const std::string& part : parts) EXPECT_EQ(std::string(names.get(part.c_str())), "") << part;
}

TEST(StyleComponentParts, KindsClassesAndSectionNames) {
  CQzEttManage model(0, 0);
  CVrkDataCenter dc(&model, 0);
  // Set before the stair is built, since its constructor takes its style from here; the handrail
  // is given 3 and the ladder starts at -1.
  dc.m_nCurWorkingComponentType = 7;
  model.m_pVrkDataCenter = &dc;

  CQzEttCompHandrail handrail(&model, CVector(1, 0, 0), CVector(2, 0, 0), 3, 1);
  EXPECT_EQ(handrail.m_nEttType, ENT_COMPHANDRAIL);
  EXPECT_EQ(handrail.m_pManage, &model);
  EXPECT_EQ(handrail.GetVrkType(), 3);
  EXPECT_EQ(handrail.m_bSetPostPos, 1);
  EXPECT_EQ(std::string(handrail.GetRuntimeClass()->m_lpszClassName), "CQzEttCompHandrail");
  EXPECT_TRUE(handrail.IsComponent());
  ExpectPartNames(NamesOf(handrail), {"Top Rail", "Post", "Mid Bar", "Toe Plate", "Post Socket"});

  CQzEttCompStair stair(&model);
  EXPECT_EQ(stair.m_nEttType, ENT_COMPSTAIR);
  EXPECT_EQ(stair.GetVrkType(), 7) << "the data centre's current style";
  EXPECT_EQ(std::string(stair.GetRuntimeClass()->m_lpszClassName), "CQzEttCompStair");
  EXPECT_EQ(stair.GetRuntimeClass()->m_pBaseClass, RUNTIME_CLASS(CObject));
  ExpectPartNames(NamesOf(stair), {"Stringer", "Treads", "Footing", "Connection"});

  CQzEttCompLadder ladder(&model);
  EXPECT_EQ(ladder.m_nEttType, ENT_COMPLADDER);
  EXPECT_EQ(ladder.m_pManage, &model);
  EXPECT_EQ(ladder.GetVrkType(), -1);
  EXPECT_EQ(std::string(ladder.GetRuntimeClass()->m_lpszClassName), "CQzEttCompLadder");
  ExpectPartNames(NamesOf(ladder), {"Side Rail 1", "Side Rail 2", "Rung", "Top Side", "Support", "Footing", "Cage",
                                    "Vertical Cage", "Hoop Cage", "Bottom Cage", "Bottom Connection"});
  // dc is declared after model and destroyed first, so the model must let go of the pointer.
  model.m_pVrkDataCenter = nullptr;
}

TEST(StyleComponentParts, TheHandrailOwnsItsRecords) {
  // Records given to a handrail go with it (the leak checker of the
  // sanitizer build sees any left over), also through Init.
  auto h = std::make_unique<CQzEttCompHandrail>(nullptr, CVector(), CVector(), CVector(0, 1, 0), 5);
  EXPECT_TRUE(h->m_vPos3 == CVector());
  EXPECT_TRUE(h->m_vEndPoint == CVector(0, 1, 0));
  h->m_pstHandrailType1 = new _handrail_type1{};
  h->m_pstHandrailConn1 = new _handrail_connection_1{};
  h->Init();
  EXPECT_EQ(h->m_pstHandrailType1, nullptr);
  EXPECT_EQ(h->m_pstHandrailConn1, nullptr);
  // Given after Init, so only the destructor is left to free it.
  h->m_pstHandrailType10 = new _handrail_type10{};
}

}  // namespace
