// The model's small records: weld definitions and the weld catalogue,
// fire-proofing, ranges, drawing ranges with their marks, the drawing
// switches, the view records, the mesh triangles of the model and its
// texture images.
#include <iterator>
#include <memory>
#include <string>

#include "frame/entity/BaseWeld.h"
#include "frame/entity/BaseWeldCtl.h"
#include "frame/entity/CubeRange.h"
#include "frame/entity/FireProofing.h"
#include "frame/entity/QzDrawingMarkData.h"
#include "frame/entity/QzDrawingOption.h"
#include "frame/entity/QzDrawingRange.h"
#include "frame/manager/3DViewOption.h"
#include "frame/manager/QzTexture.h"
#include "frame/manager/QzThreeNode.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using qzfuzz::LoadAndStore;

// Has its own loader because the constructor takes an argument, here null. The object that was
// just read is the one written back, so the store runs on whatever state the input left in it.
void LoadDrawingRange(CArchive& ar) {
  CQzDrawingRange range(nullptr);
  range.Serialize(ar);
  qzfuzz::StoreWith([&](CArchive& out) { range.Serialize(out); });
}

// The class spells its method Seralize, so this loader calls it by that name in both directions.
void LoadDrawingOption(CArchive& ar) {
  CQzDrawingOption option;
  option.Seralize(ar);
  qzfuzz::StoreWith([&](CArchive& out) { option.Seralize(out); });
}

// The document's version comes first: the record's form depends on it.
void LoadViewOption(CArchive& ar) {
  int version = 0;
  // The version is part of the input, so Serialize is given whatever integer the bytes hold, not
  // just the versions that are seeded below.
  ar >> version;
  QZ_3DVIEW_OPTION view;
  view.Serialize(ar, version);
  // Stored under the version it was read with, so that both passes use the same form of the
  // record.
  qzfuzz::StoreWith([&](CArchive& out) { view.Serialize(out, version); });
}

// The order matters: the number each seed passes to RecordSeed is the row's position here, from 0
// for weld to 9 for texture. Moving a row means renumbering its seeds.
const qzfuzz::RecordKind kKinds[] = {
    {"weld", LoadAndStore<CBaseWeld>},
    {"weld-catalogue", LoadAndStore<CBaseWeldCtl>},
    {"fire-proofing", LoadAndStore<CFireProofing>},
    {"cube-range", LoadAndStore<CCubeRange>},
    {"drawing-range", LoadDrawingRange},
    {"drawing-mark", LoadAndStore<CQzDrawingMarkData>},
    {"drawing-option", LoadDrawingOption},
    {"view-option", LoadViewOption},
    {"three-node", LoadAndStore<CQzThreeNode>},
    {"texture", LoadAndStore<CQzTexture>},
};

// Returns a new weld that the caller must take over. The improve type is derived from the weld
// type: type 3 gives 4, beside the fixed install type 2.
CBaseWeld* MakeWeld(const char* component, const char* mark1, const char* mark2, int type) {
  auto* weld = new CBaseWeld();
  weld->m_sComponent = component;
  weld->m_sEntityMark1 = mark1;
  weld->m_sEntityMark2 = mark2;
  weld->m_nWeldType = type;
  weld->m_nImproveType = type + 1;
  weld->m_nInstallType = 2;
  return weld;
}

// Returns a new mark that the caller must take over. The one string fills both text fields, while
// the above and below values are the same for every mark.
CQzDrawingMarkData* MakeMark(const char* mark, double level, int number) {
  auto* data = new CQzDrawingMarkData();
  data->m_sMark = mark;
  data->m_sText2 = mark;
  data->m_dLevel = level;
  data->m_dAbove = 1.5;
  data->m_dBelow = -0.5;
  data->m_nNumber = number;
  return data;
}

}  // namespace

QZ_FUZZ_ENTRY(data, size) { return qzfuzz::LoadRecord(kKinds, std::size(kKinds), data, size); }

QZ_FUZZ_SEEDS(out) {
  // This weld goes into no catalogue, so the unique_ptr frees it; the lambda only borrows it.
  std::unique_ptr<CBaseWeld> weld(MakeWeld("BasePlate", "C-1", "BP-1", 3));
  out.Add("weld", qzfuzz::RecordSeed(0, [&](CArchive& ar) { weld->Serialize(ar); }));

  CBaseWeldCtl catalogue;
  catalogue.m_arrBaseWeld.Add(MakeWeld("BasePlate", "C-1", "BP-1", 1));
  catalogue.m_arrBaseWeld.Add(MakeWeld("Splice", "B-2", "SP-2", 4));
  out.Add("weld-catalogue", qzfuzz::RecordSeed(1, [&](CArchive& ar) { catalogue.Serialize(ar); }));

  CFireProofing fire;
  fire.m_nType = 2;
  fire.m_nSetbackMode = 3;
  fire.m_dSetbackRatio = 0.1;
  fire.m_sText1 = "UL X528";
  fire.m_dValue6 = 6.5;
  fire.SetMark(0, "FP-1");
  // Each Hangul character takes two bytes in this code page, so these four bytes are two
  // characters and put non-ASCII text in the record.
  fire.SetMark(9, "\xB3\xBB\xC8\xAD");  // code page 949 text
  out.Add("fire-proofing", qzfuzz::RecordSeed(2, [&](CArchive& ar) { fire.Serialize(ar); }));

  CCubeRange cube;
  cube.Apply(1, 2, 3);
  cube.Apply(-4, 5, 6.5);
  out.Add("cube-range", qzfuzz::RecordSeed(3, [&](CArchive& ar) { cube.Serialize(ar); }));

  CQzDrawingRange range(nullptr);
  range.m_sName = "Plan EL+10";
  range.m_sName2 = "P-1";
  // The corners straddle the origin and span 25000 by 12500, so negative coordinates are stored
  // too.
  range.m_vCorner1 = CDPoint(-1000, -500);
  range.m_vCorner2 = CDPoint(24000, 12000);
  range.m_nGridHandle = 0x11110003u;
  range.m_nGroupID = 2;
  // Two plan marks against one section mark give the arrays different lengths. Numbering starts at
  // 1 in each.
  range.m_arrPlanMark.Add(MakeMark("B-1", 10.0, 1));
  range.m_arrPlanMark.Add(MakeMark("B-2", 10.0, 2));
  range.m_arrSectionMark.Add(MakeMark("C-1", 0.0, 1));
  out.Add("drawing-range", qzfuzz::RecordSeed(4, [&](CArchive& ar) { range.Serialize(ar); }));

  std::unique_ptr<CQzDrawingMarkData> mark(MakeMark("G-7", 3.5, 7));
  out.Add("drawing-mark", qzfuzz::RecordSeed(5, [&](CArchive& ar) { mark->Serialize(ar); }));

  CQzDrawingOption option;
  option.SetOption(1, 0);
  option.SetOption(5, 34);
  out.Add("drawing-option", qzfuzz::RecordSeed(6, [&](CArchive& ar) { option.Seralize(ar); }));

  QZ_3DVIEW_OPTION view;
  view.m_sName = "Elevation A";
  view.m_nDepthState = 1;
  view.m_dDepth1 = 250.0;
  view.m_rangeModel.Apply(0, 0, 0);
  view.m_rangeModel.Apply(100, 50, 20);
  // The last two vectors are unit length and perpendicular; their cross product is (0, 0, 1).
  view.SetUCS(CVector(1, 2, 0), CVector(0, 1, 0), CVector(-1, 0, 0));
  // One view is written in five forms, all under kind 7.
  for (int version : {1, 2, 3, 5, 9}) {
    out.Add("view-option-v" + std::to_string(version), qzfuzz::RecordSeed(7, [&](CArchive& ar) {
              // Must precede the record, since LoadViewOption reads the version first.
              ar << version;
              view.Serialize(ar, version);
            }));
  }

  CQzThreeNode node;
  node.m_nNode1 = 4;
  node.m_nNode2 = 5;
  node.m_nNode3 = 6;
  out.Add("three-node", qzfuzz::RecordSeed(8, [&](CArchive& ar) { node.Serialize(ar); }));

  // A padded 24-bit image, and a 32-bit one.
  for (UINT depth : {24u, 32u}) {
    CQzTexture texture;
    texture.Alloc(5, 3, depth);
    // The loop covers whole rows, padding included, so no byte is left unset. Five 24-bit pixels
    // need 15 bytes before padding, five 32-bit ones 20. Values wrap at a byte: i = 37 gives 259,
    // stored as 3.
    for (UINT i = 0; i < texture.GetWidthByte32() * texture.GetHeight(); ++i) texture.GetData()[i] = static_cast<BYTE>(i * 7);
    texture.SetSymbol("brick");
    out.Add("texture-" + std::to_string(depth), qzfuzz::RecordSeed(9, [&](CArchive& ar) { texture.Serialize(ar); }));
  }
}
