// The analysis model as a tree: the whole listing of a small model, and the
// edge cases of empty lists, nameless sections, large indexes and a control
// that already holds items.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttShell.h"
#include "platform/afx/Controls.h"

namespace {

// Every item under parent (the root for TVI_ROOT), one line each: indent,
// text with CR and LF shown as \r and \n, and the value in hex when not 0.
std::string Listing(const CTreeCtrl& tree, HTREEITEM parent = TVI_ROOT, int depth = 0) {
  // Walks siblings in order and recurses into each item's children before moving on, so the text
  // follows the tree from top to bottom. Two spaces are added per level.
  std::string out;
  HTREEITEM item = parent == TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(parent);
  for (; item != nullptr; item = tree.GetNextSiblingItem(item)) {
    // Starting from -1 means the checks for 0 pass only if GetItemImage really delivered both
    // indexes.
    int image = -1, selected = -1;
    tree.GetItemImage(item, image, selected);
    EXPECT_EQ(image, 0);
    EXPECT_EQ(selected, 0);
    out += std::string(2 * depth, ' ');
    for (char c : std::string(tree.GetItemText(item).GetString())) {
      out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    // In the expected listings the low half of the value tells the kind of item (1 for nodes, 2
    // for beams) and the high half a number or position. A value of 0 prints no brackets, so a
    // missing value shows up as a plain line.
    if (const DWORD_PTR value = tree.GetItemData(item); value != 0) {
      char hex[24];
      std::snprintf(hex, sizeof hex, " [%08X]", static_cast<unsigned>(value));
      out += hex;
    }
    out += '\n';
    out += Listing(tree, item, depth + 1);
  }
  return out;
}

class WorkTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, "Dialog", "", WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
    // The tree is a child of parent, so it needs the parent window to exist first, and destroying
    // the parent in TearDown takes the tree's window with it.
    ASSERT_TRUE(tree.Create(WS_VISIBLE, RECT{0, 0, 200, 150}, &parent, 1));
  }
  void TearDown() override { parent.DestroyWindow(); }

  // Support 0 leaves the joint free and out of the Support list. Types 1 and 2 appear in the
  // listing as [111111] and [111000].
  CQzEttJoint* Joint(LONG index, double x, double y, double z, short support = 0) {
    auto* joint = new CQzEttJoint(index, x, y, z);
    if (support != 0) joint->SetSupportType(support, "");
    model.AddEtt(joint, 0, 0);
    return joint;
  }

  // The joints must be made first, because the member is tied to them by pointer; its line in the
  // tree shows their numbers, as in "1 : (1 - 2)".
  CQzEttElement* Member(LONG index, CQzEttJoint* start, CQzEttJoint* end) {
    auto* member = new CQzEttElement(&model);
    member->m_nIndex = index;
    member->SetJointStt(start);
    member->SetJointEnd(end);
    model.AddEtt(member, 0, 0);
    return member;
  }

  // Fills just the first element of each value array, which is what the listed load texts draw on;
  // the rest keep the record's defaults.
  static _STD_LOADCASE Load(int type, const char* text1, const char* text2, const char* text3, double value1,
                            double value2 = 0.0) {
    _STD_LOADCASE load;
    load.m_nType = type;
    load.m_sText1 = text1;
    load.m_sText2 = text2;
    load.m_sText3 = text3;
    load.m_dValue1[0] = value1;
    load.m_dValue2[0] = value2;
    return load;
  }

  CQzEttManage model{0, 0};
  CWnd parent;
  CTreeCtrl tree;
};

TEST_F(WorkTreeTest, SmallModelListsEveryItemInOrder) {
  CQzEttJoint* j1 = Joint(1, 0, 0, 0, 1);  // all six restrained
  CQzEttJoint* j2 = Joint(2, 5, 0, 0);
  CQzEttJoint* j3 = Joint(3, 5, 0, 3.5, 2);  // forces only
  // The number does not fit in 16 bits: 70000 is 0x11170, so the item's value keeps the low 0x1170
  // and reads 11700001, while the text still shows 70000. The large coordinate checks the six
  // significant digits, 1.23457e+06.
  CQzEttJoint* j4 = Joint(70000, 1234567, -2, 0.125);
  // Added as 3, 1, 2 but expected as 1, 2, 3, so the listing must be ordered by number and not by
  // insertion.
  Member(3, j3, j4);
  Member(1, j1, j2);
  // The nonzero start offset alone puts this member under Beam End Offsets; the end value is then
  // printed as 0.
  Member(2, j2, j3)->m_dRidgedOffsetStt = 0.25;
  // The shell counts in "Elements : 4" but has no line of its own, and "Beam : 3" leaves it out.
  model.AddEtt(new CQzEttShell(1), 0, 0);
  model.AddSection("H-200x100");
  // The nameless section gets no line yet still counts and keeps its place: the header says 3, and
  // P-100 is shown as number 3 with position 2 in its value.
  model.AddSection("");
  model.AddSection("P-100");

  CStaddData& data = *model.m_pStaddData;
  // The first field sorts groups under a header: 0 node, 1 element, 2 floor. The value keeps the
  // position in this mixed list, so _TOP carries 3 although it is the second node group.
  data.m_vecGroup = {{1, "_BEAMS", {}}, {0, "_BASE", {}}, {2, "_FLOOR", {}}, {0, "_TOP", {}}};
  data.m_sMaterialName = "STEEL";
  data.m_dE = 2.05e8;
  data.m_dPoisson = 0.3;
  data.m_dDensity = 7.85;
  data.m_dAlpha = 1.2e-5;
  data.m_dDamp = 0.03;
  data.m_vecMaterial.resize(2);
  data.m_vecMaterial[0].m_sName = "STEEL";
  data.m_vecMaterial[1].m_sName = "CONCRETE";
  data.m_vecLoading.resize(2);
  data.m_vecLoading[0].m_sTitle = "DEAD";
  // The LIN member load is left out of the tree, but positions are not closed up: the UNI load
  // after it still carries 4. CON prints both of its values, UNI just the first, so the 9 must not
  // appear.
  data.m_vecLoading[0].m_vecLoadCase = {
      Load(STAAD_LOAD_SELFWEIGHT, "", "Y", "", -1),       Load(STAAD_LOAD_JOINT, "", "FY", "", -10.5),
      Load(STAAD_LOAD_MEMBER, "", "GY", "CON", -5, 1.5),  Load(STAAD_LOAD_MEMBER, "", "GY", "LIN", -1, 2),
      Load(STAAD_LOAD_MEMBER, "", "GY", "UNI", -2.25, 9),
  };
  data.m_vecLoading[1].m_sTitle = "LIVE";
  // A wind load prints OPEN when its second value is 1.0, and 0.999 is not enough; the text then
  // ends in the blank before the line break. Type 9 matches none of the listed kinds and must give
  // no item.
  data.m_vecLoading[1].m_vecLoadCase = {
      Load(STAAD_LOAD_FLOOR, "YRANGE", "GY", "", -0.5),     Load(STAAD_LOAD_ONEWAY, "XRANGE", "GY", "", -0.75),
      Load(STAAD_LOAD_WIND, "", "X", "1", 1.2, 1.0),       Load(STAAD_LOAD_WIND, "", "Z", "2", -1, 0.999),
      Load(STAAD_LOAD_TEMPERATURE, "", "", "", 30),        Load(9, "", "GY", "", 1),
  };
  data.m_vecLoadComb.resize(1);
  // The number 4 is not what the tree shows: the heading says "Combination Load Case 1", counted
  // from the position in the list. The factors below print their load index unchanged, starting at
  // 0.
  data.m_vecLoadComb[0].m_nNumber = 4;
  data.m_vecLoadComb[0].m_sTitle = "DEAD+LIVE";
  data.m_vecLoadComb[0].m_vecFactor = {{0, 1.2}, {1, 1.6}};
  data.m_vecEnvelope.resize(1);
  data.m_vecEnvelope[0].m_sText = "TENSION";

  model.CreateWorkTree(tree);
  EXPECT_EQ(Listing(tree),
            "Structures\n"
            "  Nodes : 4 [FFFF0001]\n"
            "    1 : (0, 0, 0) [00010001]\n"
            "    2 : (5, 0, 0) [00020001]\n"
            "    3 : (5, 0, 3.5) [00030001]\n"
            "    70000 : (1.23457e+06, -2, 0.125) [11700001]\n"
            "  Elements : 4\n"
            "    Beam : 3 [FFFF0002]\n"
            "      1 : (1 - 2) [00010002]\n"
            "      2 : (2 - 3) [00020002]\n"
            "      3 : (3 - 70000) [00030002]\n"
            "Group\n"
            "  Node Group : 2 [FFFF0003]\n"
            "    _BASE [00010003]\n"
            "    _TOP [00030003]\n"
            "  Element Group : 1\n"
            "    _BEAMS [00000003]\n"
            "  Floor Group : 1\n"
            "    _FLOOR [00020003]\n"
            "Properties\n"
            "  Material Define\n"
            "    ISOTROPIC : STEEL\n"
            "    E 2.05e+08\n"
            "    POISSON : 0.3\n"
            "    DENSITY : 7.85\n"
            "    ALPHA : 1.2e-05\n"
            "    DAMP : 0.03\n"
            "  Material : 2\n"
            "    STEEL [0000000A]\n"
            "    CONCRETE [0001000A]\n"
            "  Section : 3\n"
            "    1 : H-200x100 [00000004]\n"
            "    3 : P-100 [00020004]\n"
            "Boundaries\n"
            "  Support : 2\n"
            "    1 [111111] [00010005]\n"
            "    3 [111000] [00030005]\n"
            "  Point Spring Supports : 0\n"
            "  Elastic Link : 0\n"
            "  Beam End Offsets : 1\n"
            "    2 : Element RGIi=0.25 RGDj=0 [00020006]\n"
            "Static Loads\n"
            "  LOAD DEAD [00000007]\n"
            "    SELFWEIGHT Y -1\\r\\n [00000008]\n"
            "    FY -10.5\\r\\n [00010008]\n"
            "    CON GY -5 1.5\\r\\n [00020008]\n"
            "    UNI GY -2.25\\r\\n [00040008]\n"
            "  LOAD LIVE [00010007]\n"
            "    YRANGE FLOAD -0.5 GY\\r\\n [00000008]\n"
            "    XRANGE ONE -0.75 GY\\r\\n [00010008]\n"
            "    WIND LOAD X 1.2 TYPE 1 OPEN\\r\\n [00020008]\n"
            "    WIND LOAD Z -1 TYPE 2 \\r\\n [00030008]\n"
            "    TEMP LOAD 30\\r\\n [00040008]\n"
            "Combination\n"
            "  Combination Load Case 1 : DEAD+LIVE\n"
            "    Load : 0 [Factor : 1.2] [00000009]\n"
            "    Load : 1 [Factor : 1.6] [00000009]\n"
            "Envelope\n"
            "  Index 1 : TENSION\n");
  // Filling the tree must leave it scrolled to its first item and not to the last one inserted.
  EXPECT_EQ(tree.GetFirstVisibleItem(), tree.GetRootItem());
}

// Fixed headers appear even with nothing to list, and so do the material define lines, with an
// empty name and zeros. That makes 26 items, the base for the count in the last test.
TEST_F(WorkTreeTest, EmptyModelShowsTheHeadersWithCountsZero) {
  model.CreateWorkTree(tree);
  EXPECT_EQ(Listing(tree),
            "Structures\n"
            "  Nodes : 0 [FFFF0001]\n"
            "  Elements : 0\n"
            "    Beam : 0 [FFFF0002]\n"
            "Group\n"
            "  Node Group : 0 [FFFF0003]\n"
            "  Element Group : 0\n"
            "  Floor Group : 0\n"
            "Properties\n"
            "  Material Define\n"
            "    ISOTROPIC : \n"
            "    E 0\n"
            "    POISSON : 0\n"
            "    DENSITY : 0\n"
            "    ALPHA : 0\n"
            "    DAMP : 0\n"
            "  Material : 0\n"
            "  Section : 0\n"
            "Boundaries\n"
            "  Support : 0\n"
            "  Point Spring Supports : 0\n"
            "  Elastic Link : 0\n"
            "  Beam End Offsets : 0\n"
            "Static Loads\n"
            "Combination\n"
            "Envelope\n");
}

TEST_F(WorkTreeTest, OnlyMemberGroupsLeaveTheOtherGroupHeadersEmpty) {
  model.m_pStaddData->m_vecGroup = {{1, "_A", {}}, {1, "_B", {}}};
  model.CreateWorkTree(tree);
  const std::string listing = Listing(tree);
  // The searched text runs from the Group heading to Properties without a gap, so a stray line
  // under the node or floor header would break the match.
  EXPECT_NE(listing.find("Group\n"
                         "  Node Group : 0 [FFFF0003]\n"
                         "  Element Group : 2\n"
                         "    _A [00000003]\n"
                         "    _B [00010003]\n"
                         "  Floor Group : 0\n"
                         "Properties\n"),
            std::string::npos)
      << listing;
}

// Building the tree must neither clear the control nor reuse earlier headings: two calls give two
// full sets after the host's item.
TEST_F(WorkTreeTest, AppendsAfterWhatTheControlHoldsEachTime) {
  HTREEITEM host = tree.InsertItem("Host");
  tree.InsertItem("Host child", host);
  Joint(4, 1, 2, 3);
  model.CreateWorkTree(tree);
  model.CreateWorkTree(tree);

  std::string tops;
  for (HTREEITEM item = tree.GetRootItem(); item != nullptr; item = tree.GetNextSiblingItem(item)) {
    tops += std::string(tree.GetItemText(item).GetString()) + "|";
  }
  const std::string once = "Structures|Group|Properties|Boundaries|Static Loads|Combination|Envelope|";
  EXPECT_EQ(tops, "Host|" + once + once);
  // The first visible item is the host's own, so the scroll goes to the top of the whole control
  // and not to the newly added Structures.
  EXPECT_EQ(tree.GetFirstVisibleItem(), host) << "the control's first root item";
  // Two host items plus two trees of 27, each being the 26 items of an empty model and one line
  // for joint 4.
  EXPECT_EQ(tree.GetCount(), 2u + 2 * 27u);
}

}  // namespace
