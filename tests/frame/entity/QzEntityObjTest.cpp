// The entity base: defaults, assignment, the kind names, selection with the
// selection map's invariant, transparency, colours and DGN colours.
#include "frame/entity/QzEntityObj.h"

#include <TopoDS_Shape.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/entity/JqFrameModule.h"
#include "frame/entity/SelectMapPtrToPtr.h"
#include "frame/manager/QzEttManage.h"
#include "platform/win/Message.h"
#include "support/TestEntity.h"

namespace {

using qztest::TestEntity;

// The path functions and the product name are reached through the entity base.
static_assert(std::is_base_of_v<qz::EntityPath, CQzEntityObj>);

// Gives every field a value that differs from its default; the flags of an
// odd seed are the opposite of an even seed's, so that two scribbled
// entities differ in every field.
void Scribble(CQzEntityObj& e, int seed) {
  // Seed 1 and seed 2 are the pair used by the assignment test. With seed 1 the flags taking `odd`
  // are TRUE and those taking `even` are FALSE, and seed 2 swaps them, so even a BOOL shows which
  // entity it came from.
  const BOOL odd = seed % 2 != 0 ? TRUE : FALSE;
  const BOOL even = odd ? FALSE : TRUE;
  e.m_nHandle = 0x11110100u + seed;
  e.m_nParent = 0x11110200u + seed;
  // An odd seed makes the entity its own parent and an even one leaves null, which lets the
  // assignment test see that the pointer stays behind.
  e.m_pParentEtt = odd ? &e : nullptr;
  e.m_nEttType = odd ? ENT_PLATE : ENT_ELEMENT;
  e.m_nIndex = 10 + seed;
  // Writing the status directly sets the selected bit without putting the entity into a model's
  // selection map. SetSelection would need a model and both flags.
  e.m_nStatus = odd ? 1u : 0u;
  e.m_bNew = e.m_bModify = odd;
  e.m_bDrawLine = even;
  e.m_nAttr1 = 20 + seed;
  e.m_bSelectEnable = e.m_bHighlightLine = e.m_bSelectable = e.m_bFilterPass = even;
  e.m_bDisconnected = e.m_bCrash = odd;
  e.m_sGUID.Format("G%d", seed);
  e.m_sBlockName.Format("B%d", seed);
  e.m_sAttr1.Format("1-%d", seed);
  e.m_sAttr6.Format("6-%d", seed);
  e.m_sAttrXML.Format("X%d", seed);
  e.m_nAttr3 = 30 + seed;
  e.m_nFileIndex = 40 + seed;
  e.m_nAttr4 = 50 + seed;
  e.m_sAttr7.Format("7-%d", seed);
  e.m_vAttr = CVector(seed, 1, 2);
  e.m_sEntityMark.Format("M%d", seed);
  e.m_nUserData1 = 60 + seed;
  e.m_nUserData2 = 70 + seed;
  e.m_sPropName.Format("P%d", seed);
  e.m_nHostHandle = 0x11110300u + seed;
  // The array holds pointers, so the number goes on the heap. Add appends: a second Scribble on
  // the same entity would leave two holes, and the size checks of 1 rely on a single call.
  e.m_arrHole.Add(new int32_t(80 + seed));
  // Seed 1 gives 0.51 and seed 2 gives 0.52, both below the opaque default of 1.0. The field is
  // written directly, without SetTrans.
  e.m_dTrans = 0.5 + seed * 0.01;
  e.m_vDrawColor = CVector(0.1 * seed, 0, 0);
  e.m_vDrawTextColor = CVector(0, 0.1 * seed, 0);
  e.m_bShade = e.m_bVisible = even;
  e.m_nOriginIndex = 90 + seed;
  e.m_sItemPathName.Format("path%d", seed);
  e.m_sAttr8.Format("8-%d", seed);
  e.m_sAttr11.Format("11-%d", seed);
  e.m_arrWeld.Add(100 + seed);
  e.m_bHighlight = odd;
  e.m_nCallList[2][1] = seed;
}

// Index-like fields start at -1 because 0 is a usable index, while handles start at 0.
TEST(EntityObj, DefaultsOfANewEntity) {
  // The model is declared before the entity, so it is destroyed after it and the entity's
  // m_pManage stays valid for the entity's whole life.
  CQzEttManage model{0, 0};
  TestEntity e(&model);
  EXPECT_EQ(e.m_pManage, &model);
  EXPECT_EQ(TestEntity().m_pManage, nullptr);
  EXPECT_EQ(e.m_nHandle, 0u);
  EXPECT_EQ(e.m_nEttType, ENT_NONE);
  EXPECT_EQ(e.m_nIndex, -1);
  EXPECT_EQ(e.m_nAttr4, -1);
  EXPECT_EQ(e.m_nOriginIndex, -1);
  EXPECT_EQ(e.m_nAttr3, 0);
  EXPECT_EQ(e.m_bDrawLine, 1);
  EXPECT_EQ(e.m_bSelectEnable, 1);
  EXPECT_EQ(e.m_bHighlightLine, 1);
  EXPECT_EQ(e.m_bSelectable, 1);
  EXPECT_EQ(e.m_bFilterPass, 1);
  EXPECT_EQ(e.m_bShade, 1);
  EXPECT_EQ(e.m_bVisible, 1);
  EXPECT_EQ(e.m_dTrans, 1.0);
  EXPECT_TRUE(e.m_vDrawColor == CVector(0, 1, 0));
  EXPECT_TRUE(e.m_vDrawTextColor == CVector(1, 0, 0));
  EXPECT_EQ(e.m_sPropName, "Property Component");
  EXPECT_EQ(e.m_sAttr10, "1");
  EXPECT_EQ(e.m_sAttr11, "1");
  EXPECT_EQ(e.IsSelection(), 0);
  for (int view = 0; view < 4; ++view) EXPECT_FALSE(e.IsCreateCallList(view));
  EXPECT_EQ(e.GetItemType(), 0u);
  EXPECT_TRUE(e.GetSolidSection().IsNull());
  EXPECT_STREQ(e.GetRuntimeClass()->m_pBaseClass->m_lpszClassName, "CQzEntityItem");
  EXPECT_EQ(CQzEntityObj::m_dTolerancePlant, 0.0001);
  EXPECT_EQ(CQzEntityObj::m_nToleranceLevel, 4);
  EXPECT_EQ(CQzEntityObj::m_dToleranceDegPlant, 0.1);
}

// InitMember is a partial reset, and the split does not follow the names: m_sAttr8 and m_sAttr11
// return to their defaults while m_sAttr1 and m_sAttr7 keep their text. A new field needs a
// decision about which side it belongs on, and a check in the matching group.
TEST(EntityObj, InitMemberKeepsNamesTextsAttributesListsAndModel) {
  CQzEttManage model{0, 0};
  TestEntity e(&model);
  Scribble(e, 1);
  e.InitMember();
  // Reset.
  EXPECT_EQ(e.m_nHandle, 0u);
  EXPECT_EQ(e.m_nIndex, -1);
  EXPECT_EQ(e.IsSelection(), 0);
  EXPECT_EQ(e.m_bSelectable, 1);
  EXPECT_TRUE(e.m_sGUID.IsEmpty());
  EXPECT_EQ(e.m_sPropName, "Property Component");
  EXPECT_EQ(e.m_nHostHandle, 0u);
  EXPECT_TRUE(e.m_sAttr8.IsEmpty());
  EXPECT_EQ(e.m_sAttr11, "1");
  // Scribble stored 1 here. The reset puts back -1, not 0.
  EXPECT_EQ(e.m_nCallList[2][1], -1);
  // Kept.
  EXPECT_EQ(e.m_sBlockName, "B1");
  EXPECT_EQ(e.m_sEntityMark, "M1");
  EXPECT_EQ(e.m_sItemPathName, "path1");
  EXPECT_EQ(e.m_sAttr1, "1-1");
  EXPECT_EQ(e.m_sAttr7, "7-1");
  EXPECT_EQ(e.m_sAttrXML, "X1");
  EXPECT_TRUE(e.m_vAttr == CVector(1, 1, 2));
  EXPECT_EQ(e.m_nAttr3, 31);
  // The lists survive with their contents, so code that reuses an entity after InitMember must
  // empty or replace them, or new holes and welds join the old ones.
  EXPECT_EQ(e.m_arrHole.GetSize(), 1);
  EXPECT_EQ(e.m_arrWeld.GetSize(), 1);
  EXPECT_EQ(e.m_pManage, &model);
}

TEST(EntityObj, AssignmentCopiesTheLookAndAttributesNotTheIdentity) {
  CQzEttManage model{0, 0};
  TestEntity source(&model), target;
  Scribble(source, 1);
  // The target starts with seed 2 values, so afterwards a seed 1 value proves a copy and a seed 2
  // value proves that the field was left alone. For m_nAttr1, 21 means copied and 22 would mean
  // kept.
  Scribble(target, 2);
  target = source;

  // Copied.
  EXPECT_EQ(target.m_nEttType, ENT_PLATE);
  EXPECT_EQ(target.m_bDrawLine, FALSE);
  EXPECT_EQ(target.m_nAttr1, 21);
  EXPECT_EQ(target.m_bSelectEnable, FALSE);
  EXPECT_EQ(target.m_bDisconnected, TRUE);
  EXPECT_EQ(target.m_bCrash, TRUE);
  // The GUID travels with the copy although the handle does not, so after an assignment two
  // entities share one GUID and the handle is what tells them apart.
  EXPECT_EQ(target.m_sGUID, "G1");
  EXPECT_EQ(target.m_sBlockName, "B1");
  EXPECT_EQ(target.m_sAttr1, "1-1");
  EXPECT_EQ(target.m_sAttr6, "6-1");
  EXPECT_EQ(target.m_sAttrXML, "X1");
  EXPECT_EQ(target.m_nAttr3, 31);
  EXPECT_EQ(target.m_nFileIndex, 41);
  EXPECT_EQ(target.m_nAttr4, 51);
  EXPECT_EQ(target.m_sAttr7, "7-1");
  EXPECT_TRUE(target.m_vAttr == source.m_vAttr);
  EXPECT_EQ(target.m_sEntityMark, "M1");
  EXPECT_EQ(target.m_sPropName, "P1");
  // The host handle is copied, but the hole and weld lists checked further down are not.
  EXPECT_EQ(target.m_nHostHandle, 0x11110301u);
  EXPECT_EQ(target.m_dTrans, source.m_dTrans);
  EXPECT_TRUE(target.m_vDrawColor == source.m_vDrawColor);
  EXPECT_TRUE(target.m_vDrawTextColor == source.m_vDrawTextColor);
  EXPECT_EQ(target.m_bShade, FALSE);
  EXPECT_EQ(target.m_bVisible, FALSE);
  EXPECT_EQ(target.m_sItemPathName, "path1");
  EXPECT_EQ(target.m_sAttr8, "8-1");
  EXPECT_EQ(target.m_sAttr11, "11-1");

  // Kept.
  EXPECT_EQ(target.m_nHandle, 0x11110102u);
  EXPECT_EQ(target.m_nParent, 0x11110202u);
  EXPECT_EQ(target.m_pParentEtt, nullptr);
  EXPECT_EQ(target.m_nIndex, 12);
  EXPECT_EQ(target.m_nStatus, 0u);
  EXPECT_EQ(target.m_bNew, FALSE);
  // Assignment changes many fields without raising m_bModify, unlike the setters tested below. A
  // caller that needs the change marked has to do it itself.
  EXPECT_EQ(target.m_bModify, FALSE);
  EXPECT_EQ(target.m_bHighlightLine, TRUE);
  EXPECT_EQ(target.m_bSelectable, TRUE);
  EXPECT_EQ(target.m_bFilterPass, TRUE);
  EXPECT_EQ(target.m_nUserData1, 62);
  EXPECT_EQ(target.m_nUserData2, 72);
  EXPECT_EQ(target.m_nOriginIndex, 92);
  ASSERT_EQ(target.m_arrHole.GetSize(), 1);
  // 82 is 80 + 2, the target's own hole. The source's pointer was neither added nor put in its
  // place, so the two entities do not share a heap int.
  EXPECT_EQ(*static_cast<int32_t*>(target.m_arrHole[0]), 82);
  ASSERT_EQ(target.m_arrWeld.GetSize(), 1);
  EXPECT_EQ(target.m_arrWeld[0], 102u);
  // The target was built without a model and does not join the source's, so it still cannot be
  // selected after the assignment.
  EXPECT_EQ(target.m_pManage, nullptr);
  EXPECT_EQ(target.m_bHighlight, FALSE);
  EXPECT_EQ(target.m_nCallList[2][1], 2);

  // Self-assignment changes nothing.
  source = source;
  EXPECT_EQ(source.m_sGUID, "G1");
  EXPECT_EQ(source.m_nHandle, 0x11110101u);
  EXPECT_EQ(source.m_arrHole.GetSize(), 1);
}

TEST(EntityObj, KindNames) {
  struct Case {
    LONG code;
    const char* name;
  } cases[] = {
      {1, "Node(FEM)"}, {2, "Beam"}, {3, "Shell(FEM)"}, {4, "Plate"}, {5, "Grid"}, {9, "Face"}, {10, "Edge"},
      {11, "Bolts"}, {12, "Rebar"}, {14, "Wire"}, {15, "Solid"}, {16, "Text"}, {18, "Handrail (Comp)"},
      {19, "Stair (Comp)"}, {23, "Base Plate"}, {24, "Beam to Girder Connection"}, {25, "Beam to Column Web"},
      {27, "Beam And Beam Splice"}, {28, "Post To Beam Connection"}, {29, "Bracing Connection"},
      {30, "Strut Connection"}, {32, "OSnap Node"}, {33, "Cutback"}, {35, "Platform (Comp)"},
      {36, "Manhole (Comp)"}, {37, "Pipe (Comp)"}, {38, "Footing (Comp)"}, {39, "Arc Beam"}, {41, "Link Node"},
      {42, "Pipe Elbow (Comp)"}, {43, "Simple Base Plate"}, {44, "Bent Plate"}, {71, "Solid Hole"},
      {72, "Reference Line"}, {75, "PolyBeam"}, {76, "Range"}, {78, "Clip Base"},
      // Codes with a class but no name of their own, and codes without a class.
      {0, "Unknown"}, {6, "Unknown"}, {7, "Unknown"}, {13, "Unknown"}, {17, "Unknown"}, {20, "Unknown"},
      {26, "Unknown"}, {31, "Unknown"}, {40, "Unknown"}, {45, "Unknown"}, {70, "Unknown"}, {73, "Unknown"},
      {77, "Unknown"}, {85, "Unknown"}, {-1, "Unknown"},
  };
  // The static form takes a raw code and has to accept whatever arrives, including -1 and numbers
  // beyond the last named kind, answering "Unknown" for a code without a name.
  for (const Case& c : cases) EXPECT_EQ(CQzEntityObj::GetStringEntType(c.code), c.name) << c.code;
  // The member form looks up the entity's own m_nEttType and gives the same text as code 19 in the
  // table.
  TestEntity e;
  e.m_nEttType = ENT_COMPSTAIR;
  EXPECT_EQ(e.GetStringEntType(), "Stair (Comp)");
  EXPECT_TRUE(e.is(ENT_COMPSTAIR));
}

TEST(EntityObj, OriginIndexFallsBackToTheIndexAndSettersMarkModified) {
  TestEntity e;
  e.m_nIndex = 7;
  EXPECT_EQ(e.GetOriginIndex(), 7);
  // Zero is a real origin index. The fallback to m_nIndex belongs to the unset value -1, so a
  // plain test for nonzero would wrongly answer 7 here.
  e.SetOriginIndex(0);
  EXPECT_EQ(e.GetOriginIndex(), 0);
  EXPECT_TRUE(e.m_bModify);

  // Captureless lambdas convert to plain function pointers, which lets setters with different
  // parameters share one table.
  struct Setter {
    const char* name;
    void (*call)(TestEntity&);
  } setters[] = {
      {"SetUserData", [](TestEntity& x) { x.SetUserData(1, 2); }},
      {"SetItemPathName", [](TestEntity& x) { x.SetItemPathName("P"); }},
      {"SetEntityMark", [](TestEntity& x) { x.SetEntityMark("M"); }},
      {"SetDrawColor", [](TestEntity& x) { x.SetDrawColor(1, 1, 1); }},
      {"SetDrawTextColor", [](TestEntity& x) { x.SetDrawTextColor(CVector(1, 1, 1)); }},
  };
  for (const Setter& s : setters) {
    // A fresh entity per setter: the flag stays set once raised, so a shared one would hide a
    // setter that fails to raise it.
    TestEntity x;
    s.call(x);
    EXPECT_TRUE(x.m_bModify) << s.name;
  }
  e.SetUserData(3, 4);
  EXPECT_EQ(e.m_nUserData1, 3);
  EXPECT_EQ(e.m_nUserData2, 4);
}

TEST(EntityObj, SelectionGoesThroughTheModelsMapWhenBothFlagsAllowIt) {
  CQzEttManage model{0, 0};
  TestEntity e(&model);
  EXPECT_TRUE(e.SetSelection(1));
  // The result is -1, not TRUE, so callers must test it for nonzero; a comparison with TRUE would
  // fail for a selected entity.
  EXPECT_EQ(e.IsSelection(), -1) << "all bits set when selected";
  void* value = nullptr;
  EXPECT_TRUE(model.m_mapSelection.Lookup(&e, value));
  EXPECT_EQ(value, &e);
  // 2 is binary 10, so bit 0 is clear and the call deselects. It answers TRUE because the entity
  // was in the map to be removed.
  EXPECT_TRUE(e.SetSelection(2)) << "bit 0 of the argument decides";
  EXPECT_EQ(e.IsSelection(), 0);
  EXPECT_EQ(model.m_mapSelection.GetCount(), 0);
  EXPECT_FALSE(e.SetSelection(0)) << "the removal found nothing";

  // Three separate reasons to refuse: m_bSelectable off, m_bSelectEnable off, and no model to hold
  // the map. Each flag is tried with the other one on, so neither can stand in for the other.
  TestEntity locked(&model), free;
  locked.m_bSelectable = FALSE;
  EXPECT_FALSE(locked.SetSelection(1));
  locked.m_bSelectable = TRUE;
  locked.m_bSelectEnable = FALSE;
  EXPECT_FALSE(locked.SetSelection(1));
  EXPECT_FALSE(free.SetSelection(1));
  EXPECT_EQ(locked.IsSelection() | free.IsSelection(), 0);
  EXPECT_EQ(model.m_mapSelection.GetCount(), 0);
}

// Here the map is driven directly, without SetSelection. The map itself sets and clears the
// entity's bits, so that membership and IsSelection agree whichever way an entry comes or goes.
TEST(EntityObj, SelectionMapKeepsTheSelectedBits) {
  CQzEttManage model{0, 0};
  TestEntity a(&model), b(&model), refuses(&model);
  CSelectMapPtrToPtr& map = model.m_mapSelection;

  map.SetAt(&a, &a);
  EXPECT_EQ(a.IsSelection(), -1);
  EXPECT_TRUE(map.RemoveKey(&a));
  EXPECT_EQ(a.IsSelection(), 0);
  EXPECT_EQ(map.GetCount(), 0);
  // Sets the bit by hand while the entity is not in the map, a mismatch that RemoveKey must clear
  // up even though it finds no entry.
  a.m_nStatus = 1;
  EXPECT_FALSE(map.RemoveKey(&a)) << "not in the map";
  EXPECT_EQ(a.IsSelection(), 0) << "the bit is cleared all the same";

  map.SetAt(&a, &a);
  map.SetAt(&b, &b);
  map.SetAt(&refuses, &refuses);
  // The flag is turned off after the entity has entered the map. RemoveAll then leaves both the
  // entry and the bits in place, so callers cannot assume that the map is empty afterwards.
  refuses.m_bSelectEnable = FALSE;
  map.RemoveAll();
  EXPECT_EQ(map.GetCount(), 1);
  void* value = nullptr;
  EXPECT_TRUE(map.Lookup(&refuses, value));
  EXPECT_EQ(refuses.IsSelection(), -1);
  EXPECT_EQ(a.IsSelection() | b.IsSelection(), 0);
}

// The count is of entities that are not opaque, and it moves when an entity crosses 1.0. Going
// from 0.5 to 0.7 adds nothing, so e and other make 2, and e returning to 1.0 leaves 1.
TEST(EntityObj, TransparencyKeepsTheModelsCount) {
  CQzEttManage model{0, 0};
  TestEntity e(&model), other(&model);
  e.SetTrans(0.5);
  e.SetTrans(0.7);
  other.SetTrans(0.2);
  EXPECT_EQ(model.GetTransCount(), 2);
  e.SetTrans(1.0);
  EXPECT_EQ(model.GetTransCount(), 1);
  EXPECT_TRUE(e.IsNotTrans());
  EXPECT_TRUE(e.m_bModify);

  TestEntity free;
  free.SetTrans(0.5);
  EXPECT_EQ(free.GetTrans(), 0.5);
  EXPECT_FALSE(free.m_bModify) << "an entity without a model only stores the value";
}

TEST(EntityObj, DrawEnableAndShadeAndVisibility) {
  TestEntity e;
  // Argument 0 asks about drawing among the opaque entities and 1 among the transparent ones. A
  // visible entity answers TRUE to one of them, depending on its transparency.
  EXPECT_TRUE(e.IsDrawEnable(0));
  EXPECT_FALSE(e.IsDrawEnable(1));
  e.SetTrans(0.3);
  EXPECT_TRUE(e.IsDrawEnable(1));
  EXPECT_FALSE(e.IsDrawEnable(0));
  e.SetVisible(0, 0);
  // At 0.3 this call answered TRUE a moment ago, so the FALSE can come only from hiding the
  // entity.
  EXPECT_FALSE(e.IsDrawEnable(1));
  EXPECT_FALSE(e.IsVisible());
  e.SetShade(0, 1);
  EXPECT_FALSE(e.IsShade());
  // SetTrans above did not raise the flag either, because this entity has no model; otherwise this
  // check could not single out shade and visibility.
  EXPECT_FALSE(e.m_bModify) << "shade and visibility are not modifications";
}

TEST(EntityObj, ASelectedEntityIsShownTinted) {
  CQzEttManage model{0, 0};
  TestEntity e(&model);
  e.SetDrawColor(1, 0, 0);
  e.SetDrawTextColor(CVector(0, 0, 1));
  EXPECT_TRUE(e.GetColor(0) == CVector(1, 0, 0));
  ASSERT_TRUE(e.SetSelection(1));
  const CVector c = e.GetColor(0);
  // The expected values fit 0.7 + 0.15 times the channel: a full channel becomes 0.85 and an empty
  // one 0.7. They are computed, hence the comparison with rounding room, while the unselected
  // colour is compared exactly.
  EXPECT_DOUBLE_EQ(c.x, 0.85);
  EXPECT_DOUBLE_EQ(c.y, 0.7);
  EXPECT_DOUBLE_EQ(c.z, 0.7);
  // Argument 1 picks the text colour, whose full channel is blue, and it gets the same tint.
  EXPECT_DOUBLE_EQ(e.GetColor(1).z, 0.85);
}

TEST(EntityObj, DgnColours) {
  // Setting and getting are not a round trip. Several indices share a colour and the search
  // answers one of them, so 90 reads back as 3 and 255 as 0. An answer of -1 means that no index
  // matched.
  struct Case {
    LONG set;
    LONG get;
  } cases[] = {
      {3, 3}, {90, 3}, {7, 0}, {255, 0}, {10, 1}, {0, 0}, {300, 7}, {-2, 7},
      // The channels are truncated after the scaling: 0xC6 comes back as
      // 0xC5, which no index has.
      {15, -1},
  };
  for (const Case& c : cases) {
    TestEntity e;
    e.SetDGNColor(c.set);
    EXPECT_EQ(e.GetDGNColor(), c.get) << c.set;
    // Unlike SetDrawColor, this setter leaves m_bModify alone.
    EXPECT_FALSE(e.m_bModify);
  }
  TestEntity e;
  e.SetDGNColor(-1);
  // Index -1 has a colour of its own, with red at 85/255, about 0.333, whereas 300 below falls
  // back to black.
  EXPECT_DOUBLE_EQ(e.m_vDrawColor.x, 0x55 / 255.0);
  EXPECT_EQ(e.GetDGNColor(), -1) << "index -1 is not searched";
  e.SetDGNColor(300);
  EXPECT_TRUE(e.m_vDrawColor == CVector(0, 0, 0));
  // A colour from a damaged record, far outside 0 to 1: its channels
  // convert as the x86 conversion does (to 0), not as undefined behaviour.
  e.m_vDrawColor = CVector(1e12, -1e300, NAN);
  // With all three channels at 0 the colour counts as black, which gives the same answer as index
  // 300 in the table.
  EXPECT_EQ(e.GetDGNColor(), 7);
}

TEST(EntityObj, TooltipBufferFormCopiesWithTheTerminator) {
  // Overriding the CString form hides the buffer form of the same name, so the using-declaration
  // is needed for the call below to compile. The buffer form must reach the override through the
  // virtual call.
  struct Tipped : TestEntity {
    CString GetTooltipPropInfoTable() override { return "<b>tip</b>"; }
    using TestEntity::GetTooltipPropInfoTable;
  } e;
  char buffer[16];
  // The filler makes a missing terminator visible: the text takes 10 characters, and without a
  // zero in the eleventh byte the comparison would run on into the x's.
  std::memset(buffer, 'x', sizeof buffer);
  char* at = buffer;
  e.GetTooltipPropInfoTable(&at, sizeof buffer);
  EXPECT_STREQ(buffer, "<b>tip</b>");
}

TEST(JqFrameModule, RegistersTheProgressMessageWhenLoaded) {
  // Windows hands out registered message numbers from 0xC000 upwards, so a variable left at zero
  // fails here.
  EXPECT_GE(WM_REGMSG_SETPROGRESSBAR, 0xC000u);
  // Registering the same string again returns the same number, which shows that the module used
  // exactly this name.
  EXPECT_EQ(WM_REGMSG_SETPROGRESSBAR, RegisterWindowMessage("WM_REGMSG_SETPROGRESSBAR"));
}

}  // namespace
