// The entity records: the shared record every entity kind stores first (read
// here through the component, the kind that adds nothing to it), the model
// tree's items, the records of the three base plates, of the beam-to-beam,
// post-to-beam, beam-to-column-web and clip-angle connections and of the
// splice behind their connection records, the foundation's behind its
// component record, the handrail's record with its parameter records, and
// the first-generation stair's behind its component record.
#include <iterator>
#include <memory>
#include <string>

#include "components/base/QzEttCompBasePlate.h"
#include "components/base/QzEttCompFoundation.h"
#include "components/base/QzEttCompSimpleBase.h"
#include "components/base/QzEttCompTubularBasePlate.h"
#include "components/bracing/QzEttCompBeamSplice.h"
#include "components/connection/QzEttCompBtoB.h"
#include "components/connection/QzEttCompBtoCWeb.h"
#include "components/connection/QzEttCompClipBase.h"
#include "components/connection/QzEttCompPostToBeam.h"
#include "components/handrail/QzEttCompHandrail.h"
#include "components/stair/QzEttCompStair.h"
#include "components/style/HandrailPostLayout.h"
#include "frame/component/QzEttComponent.h"
#include "frame/entity/QzEntityObjTreeItem.h"
#include "frame/manager/QzTreeInfoObj.h"
#include "platform/afx/Archive.h"
#include "tests/fuzz/FuzzModel.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using qzfuzz::LoadAndStore;

// Positions are the kind numbers given to RecordSeed below, from 0 for "component" to 13 for
// "clip-angle". Moving a row means renumbering its seeds, and inputs stored earlier would reach
// another loader.
const qzfuzz::RecordKind kKinds[] = {
    {"component", LoadAndStore<CQzEttComponent>},
    {"tree-item", LoadAndStore<CQzEntityObjTreeItem>},
    {"tree-info", LoadAndStore<CQzTreeInfoObj>},
    {"base-plate", qzfuzz::LoadEntity<CQzEttCompBasePlate>},
    {"simple-base", qzfuzz::LoadEntity<CQzEttCompSimpleBase>},
    {"tubular-base-plate", qzfuzz::LoadEntity<CQzEttCompTubularBasePlate>},
    {"beam-to-beam", qzfuzz::LoadEntity<CQzEttCompBtoB>},
    {"foundation", qzfuzz::LoadEntity<CQzEttCompFoundation>},
    {"handrail", qzfuzz::LoadEntity<CQzEttCompHandrail>},
    {"stair", qzfuzz::LoadEntity<CQzEttCompStair>},
    {"post-to-beam", qzfuzz::LoadEntity<CQzEttCompPostToBeam>},
    {"beam-splice", qzfuzz::LoadEntity<CQzEttCompBeamSplice>},
    {"beam-to-column-web", qzfuzz::LoadEntity<CQzEttCompBtoCWeb>},
    {"clip-angle", qzfuzz::LoadEntity<CQzEttCompClipBase>},
};

// The base plate's own part as a record of that schema lays it out.
void WriteBasePlatePart(CArchive& ar, const CQzEttCompBasePlate& p, int schema) {
  // The schema number goes first, since the reader needs it to know which of the fields below
  // follow. The record holds no field names, so one value too many or too few shifts everything
  // after it.
  ar << schema;
  if (schema > 0) {
    // The count is cast to int because GetSize returns INT_PTR, which is 8 bytes wide on a 64-bit
    // build. For the seed's one point (2, 0.1) this part is 1, 2, 0.1. Schema 0 has neither count
    // nor points.
    ar << static_cast<int>(p.m_arrOffsetStiffFlange.GetSize());
    for (INT_PTR i = 0; i < p.m_arrOffsetStiffFlange.GetSize(); ++i)
      ar << p.m_arrOffsetStiffFlange.GetAt(i).x << p.m_arrOffsetStiffFlange.GetAt(i).y;
  }
  // Four places that schemas 0 to 3 hold here. They must be written as 0.0: a plain 0 is an int
  // and takes 4 bytes instead of 8.
  if (schema < 4) ar << 0.0 << 0.0 << 0.0 << 0.0;
  ar << p.m_dHeightStiffFlange << p.m_dHeightStiffFlangeEdge << p.m_dWidthStiffFlangeTop << p.m_dThickStiffFlange
     << p.m_dLevelHStiff << p.m_dThickHStiff << p.m_dLengthBasePlate << p.m_dWidthBasePlate << p.m_dThickBasePlate;
  ar << p.m_bStiffFlange << p.m_bStiffFlangeSide << p.m_bHStiff;
  // Two int places of the same older schemas, after the flags.
  if (schema < 4) ar << 0 << 0;
  // From here the tests add up: schema 2 ends with the side thickness, schema 3 has the two side
  // heights as well, and schema 4 also the gap and top width. Schemas 0 and 1 stop before this
  // line.
  if (schema > 1) ar << p.m_dThickStiffFlangeSide;
  if (schema > 2) ar << p.m_dHeightStiffFlangeSide << p.m_dHeightStiffFlangeSideEdge;
  if (schema > 3) ar << p.m_dGapStiffFlangeSide << p.m_dWidthStiffFlangeSideTop;
}

// The beam-to-column-web connection's own part as a record of that schema
// lays it out, its skipped values 0.
void WriteBtoCWebPart(CArchive& ar, const CQzEttCompBtoCWeb& c, int schema) {
  // Unlike the base plate's part, this layout drops places as well as adding fields, so the
  // conditions work in both directions and their order is the order in the record.
  ar << schema;
  ar << c.m_dThickStiffNear << c.m_dThickStiff << c.m_dThickPlate << c.m_dOffsetCorner << c.m_dSetbackStiffWeb
     << c.m_dMinWidthStiff << c.m_dReservedSize << c.m_dGapUpperDnStiff;
  // A double that schema 0 alone has, between the gap and the slot length.
  if (schema == 0) ar << 0.0;
  ar << c.m_dSlotLength;
  // Schemas 0 and 1 have an int ahead of the slotted-hole flag; schema 2 goes straight from the
  // slot length to the flag.
  if (schema < 2) ar << 0;
  ar << c.m_bSlottedHole;
  if (schema == 0) ar << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
  ar << c.m_bHStiffUpNear << c.m_bHStiffDnNear << c.m_bHStiffUpFar << c.m_bHStiffDnFar << c.m_bVStiffFar
     << c.m_bSideStiffUpper << c.m_bUpperDnStiff << c.m_bSideStiffLower << c.m_bBracket;
  // Schema 0 ends with the bracket flag. Whatever is written below belongs to schema 1 and later.
  if (schema == 0) return;
  // The layout holds the slotted-hole flag a second time from schema 1 on. Both come from the same
  // member, so the two places agree.
  ar << c.m_dThickStiffFar << c.m_dHeight1 << c.m_dHeightSplice << c.m_dDistTopToFirstBolt << c.m_bSlottedHole;
  // Reached for schemas 1 and 2 alone, as schema 0 has returned above.
  if (schema < 3) ar << 0;
  ar << c.m_bHeight1BySubMember << c.m_bBoltInOneRow;
}

// The beam-to-beam connection's own part as a record of that schema lays
// it out.
void WriteBtoBPart(CArchive& ar, const CQzEttCompBtoB& c, int schema) {
  // Schema 0 differs from schema 1 in two ways: it has extra places among the fields and it stops
  // earlier. The other conditions follow from these.
  ar << schema;
  // An int that schemas 0 and 1 hold right after the schema number, ahead of the thicknesses.
  if (schema < 2) ar << 0;
  ar << c.m_dThickHStiff << c.m_dThickVStiff << c.m_dThickPlate << c.m_bSlottedHole << c.m_dSlotLength
     << c.m_bFrontVStiff << c.m_bBackVStiff << c.m_bHStiff;
  // Schema 0 has six doubles here and one more between the cut height and the cut width, so the
  // two cut sizes are not neighbours in that record.
  if (schema == 0) ar << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
  ar << c.m_dCutHeightBackVStiff;
  if (schema == 0) ar << 0.0;
  ar << c.m_dCutWidthBackVStiff << c.m_dHeight2 << c.m_bHunched;
  // Schema 0 ends with the hunched flag; the five values below came with schema 1.
  if (schema == 0) return;
  ar << c.m_bHeight2ToBottomFlange << c.m_bHeight1BySubMember << c.m_dWidthAddPlate << c.m_dDistTopToFirstBolt
     << c.m_dHeight1;
}

// The post-to-beam connection's own part as a record of that schema lays
// it out: later schemas add items at its end.
void WritePostToBeamPart(CArchive& ar, const CQzEttCompPostToBeam& c, int schema) {
  // This part is the same in every schema, the reserved values included: they are written as the
  // object holds them and keep their places.
  ar << schema << c.m_bPostAboveBeam << c.m_bFixedEnd << c.m_bStiffnerInMain << c.m_dWidthPlate << c.m_dHeightPlate
     << c.m_dThickBasePlate << c.m_dThickRib << c.m_dThickStiffInMain << c.m_dGauge1 << c.m_dGauge2
     << c.m_dOutstandMain << c.m_dReserved1 << c.m_dReserved2 << c.m_dClearDepthMain << c.m_dReserved3
     << c.m_dHeightRibTop << c.m_dHeightRibOuter;
  // The tests add up, so schema 2 writes both items, schema 1 the setback alone and schema 0
  // neither. A new item belongs after these, or older records would no longer line up.
  if (schema >= 1) ar << c.m_dSetbackRibTop;
  if (schema >= 2) ar << c.m_bWebAcrossBeam;
}

}  // namespace

QZ_FUZZ_ENTRY(data, size) { return qzfuzz::LoadRecord(kKinds, std::size(kKinds), data, size); }

QZ_FUZZ_SEEDS(out) {
  CQzEttComponent e;
  // The fields get values that differ from each other, so two fields swapped between storing and
  // loading would show in the bytes.
  e.m_nIndex = 3;
  e.m_nOriginIndex = 7;
  e.m_dTrans = 0.5;
  e.m_vAttr = CVector(1, 2, 3);
  e.m_sAttr7 = "attr7";
  e.m_vDrawColor = CVector(0.25, 0.5, 0.75);
  e.m_sItemPathName = "Site/Block A";
  e.m_sEntityMark = "B-12";
  e.m_sBlockName = "BLK";
  e.m_sGUID = "{6B29FC40-CA47-1067-B31D-00DD010662DA}";
  e.m_sAttr1 = "\xB1\xE2\xB5\xD5";  // code page 949 text
  e.m_sAttrXML = "<ITEM A=\"1\"/>";
  e.m_sPropName = "Prop";
  e.m_nHandle = 0x11110005u;
  e.m_nParent = 0x11110001u;
  e.m_nHostHandle = 0x11110009u;
  // This array takes heap pointers, while m_arrWeld below takes the number itself, hence the new
  // here and none there.
  e.m_arrHole.Add(new int32_t(0x11110010));
  e.m_arrHole.Add(new int32_t(0x11110011));
  e.m_arrWeld.Add(0x11110020u);
  e.m_sAttr10 = "a10";
  e.m_sAttr11 = "a11";
  // The lambda holds e by reference and runs when RecordSeed calls it, so every field has to be
  // set before that.
  auto store = [&](CArchive& ar) { e.Serialize(ar); };
  qzfuzz::Bytes current = qzfuzz::RecordSeed(0, store);
  out.Add("component", current);
  // The schemas older files hold, read by the same record.
  for (uint8_t schema : {0, 1, 3, 4, 5}) {
    // Each pass starts from a fresh copy, so one schema's change does not carry into the next
    // seed.
    qzfuzz::Bytes older = current;
    // Index 0 is the kind number, so the record begins at 1 with its schema. Just this number
    // changes: the bytes after it keep the current layout and are read by the older schema's
    // rules. The seeds built with the Write...Part functions lay their fields out anew instead.
    older[1] = schema;
    out.Add("component-schema" + std::to_string(schema), older);
  }
  // A component with nothing set, so its strings and lists are stored as the constructor leaves
  // them.
  out.Add("component-empty", qzfuzz::RecordSeed(0, [](CArchive& ar) { CQzEttComponent().Serialize(ar); }));
  CQzEntityObjTreeItem item;
  out.Add("tree-item", qzfuzz::RecordSeed(1, [&](CArchive& ar) { item.Serialize(ar); }));
  CQzTreeInfoObj info;
  out.Add("tree-info", qzfuzz::RecordSeed(2, [&](CArchive& ar) { info.Serialize(ar); }));

  CQzEttCompBasePlate base;
  base.m_nHandle = 0x11110040u;
  base.m_arrBoltArrangeX.Add(CDPoint(1, 0.07));
  base.m_arrBoltArrangeX.Add(CDPoint(1, 0.36));
  base.m_arrBoltArrangeY.Add(CDPoint(1, 0.05));
  base.m_arrBoltArrangeY.Add(CDPoint(1, 0.4));
  base.m_arrOffsetStiffFlange.Add(CDPoint(2, 0.1));
  base.m_dLengthBasePlate = base.m_dWidthBasePlate = 0.5;
  base.m_dThickBasePlate = 0.025;
  base.m_bStiffFlange = base.m_bHStiff = TRUE;
  // Of this thickness and the gap below, the seeds laid out by hand carry just the thickness, in
  // schemas 2 and 3; WriteBasePlatePart writes the gap from schema 4 on.
  base.m_dThickStiffFlangeSide = 0.01;
  base.m_dGapStiffFlangeSide = 0.02;
  out.Add("base-plate", qzfuzz::RecordSeed(3, [&](CArchive& ar) { base.Serialize(ar); }));
  for (int schema : {0, 1, 2, 3}) {
    out.Add("base-plate-schema" + std::to_string(schema), qzfuzz::RecordSeed(3, [&](CArchive& ar) {
              // The qualified call stores the connection record alone. A plain base.Serialize
              // would add the base plate's part in its current form, and the older part could not
              // take its place. The other connections below do the same.
              base.CQzEttCompConnect::Serialize(ar);
              WriteBasePlatePart(ar, base, schema);
            }));
  }

  CQzEttCompSimpleBase simple;
  simple.m_nHandle = 0x11110050u;
  // The defaults are filled in first, so that the anchor flag set after them stays as given.
  simple.SetDataDefaultDim();
  simple.SetDataDefaultBoltArrange();
  simple.m_bAnchor = 1;
  out.Add("simple-base", qzfuzz::RecordSeed(4, [&](CArchive& ar) { simple.Serialize(ar); }));

  CQzEttCompTubularBasePlate tubular;
  tubular.m_nHandle = 0x11110060u;
  tubular.m_arrPointSpare.Add(CDPoint(0.1, 0.2));
  tubular.m_arrBoltArrangeX.Add(CDPoint(0.2, 0.0));
  tubular.m_arrBoltArrangeX.Add(CDPoint(-0.2, 0.0));
  tubular.m_dDiaBasePlate = 0.5;
  tubular.m_dThickBasePlate = 0.02;
  tubular.m_dThickStiff = 0.012;
  tubular.m_dHeightStiff = 0.15;
  tubular.m_nCountStiff = 4;
  out.Add("tubular-base-plate", qzfuzz::RecordSeed(5, [&](CArchive& ar) { tubular.Serialize(ar); }));

  CQzEttCompBtoB btob;
  btob.m_nHandle = 0x11110070u;
  btob.m_nSubType = 3;
  btob.m_arrBoltArrangeX.Add(CDPoint(1, 0.04));
  btob.m_arrBoltArrangeY.Add(CDPoint(1, 0.04));
  btob.m_arrBoltArrangeY.Add(CDPoint(3, 0.06));
  btob.m_dThickHStiff = btob.m_dThickVStiff = btob.m_dThickPlate = 0.009;
  btob.m_bFrontVStiff = btob.m_bBackVStiff = btob.m_bHStiff = TRUE;
  btob.m_dHeight2 = 0.05;
  out.Add("beam-to-beam", qzfuzz::RecordSeed(6, [&](CArchive& ar) { btob.Serialize(ar); }));
  for (int schema : {0, 1}) {
    out.Add("beam-to-beam-schema" + std::to_string(schema), qzfuzz::RecordSeed(6, [&](CArchive& ar) {
              btob.CQzEttCompConnect::Serialize(ar);
              // With schema 1 the part is the number 1, an int 0, the fields common to all schemas
              // without the extra doubles, then the five later values. With schema 0 the extra
              // doubles are there and the later values are not.
              WriteBtoBPart(ar, btob, schema);
            }));
  }
  // Every list of the foundation holds entries, the aux outlines two lists.
  CQzEttCompFoundation foundation;
  foundation.m_nHandle = 0x11110080u;
  foundation.m_sFoundationName = "F1";
  foundation.m_nTypeFooting = CQzEttCompFoundation::FOOTING_FREE;
  // Three corners of a triangle, the first not repeated at the end, to go with the free footing
  // type set above.
  foundation.m_arrFreeFooting.Add(CDPoint(0, 0));
  foundation.m_arrFreeFooting.Add(CDPoint(3, 0));
  foundation.m_arrFreeFooting.Add(CDPoint(3, 2));
  foundation.m_arrPosPileUser.Add(CDPoint(1, 1));
  foundation.m_arrAuxPos.Add(CVector(1, 2, 3));
  foundation.m_arrAuxPos2D.Add(CDPoint(4, 5));
  foundation.m_arrAuxValue.Add(new double(6));
  // The resize has to come before the index below. The first list stays empty and the second gets
  // one point, so the seed covers an empty list inside a filled one.
  foundation.m_vecAuxOutline.resize(2);
  foundation.m_vecAuxOutline[1].Add(CVector(7, 8, 9));
  foundation.m_arrAuxPos3.Add(CVector(1, 1, 1));
  for (int i = 0; i < 2; ++i) {
    // A pedestal is spread over five parallel lists, where the same index means the same pedestal,
    // so each pass adds one entry to every list. For i = 1 that is position (2, 1, 0), size 0.6 by
    // 0.4, type 1, height 1.0 and angle 30.
    foundation.m_arrPosPedestal.Add(CVector(1 + i, 1, 0));
    foundation.m_arrSizePedestal.Add(CDPoint(0.6, 0.4));
    foundation.m_arrTypePedestal.Add(new int32_t(i));
    foundation.m_arrHeightPedestal.Add(new double(1.0));
    foundation.m_arrAnglePedestal.Add(new double(30.0 * i));
  }
  out.Add("foundation", qzfuzz::RecordSeed(7, [&](CArchive& ar) { foundation.Serialize(ar); }));
  // Handrails of the straight type A, type D, type E and an unknown type,
  // with their records and two stations.
  for (LONG type : {0, 3, 4, 7}) {
    CQzEttCompHandrail handrail(nullptr, CVector(0, 0, 1), CVector(3, 0, 1), type, 1);
    // Adding the type keeps the handles apart: they end in 90, 93, 94 and 97.
    handrail.m_nHandle = 0x11110090u + static_cast<DWORD>(type);
    // The handrail holds its parameter records by pointer, so each pass allocates new ones for its
    // own handrail. The values go in by position: their order must follow the fields of the
    // struct.
    handrail.m_pstHandrailType1 = new _handrail_type1{0, 1500, 0, 0, 40, 1, 1100, 1, 600, 1, 10, 0, 0, 0};
    handrail.m_pstHandrailType2 = new _handrail_type2{};
    handrail.m_pstHandrailType3 = new _handrail_type3{};
    handrail.m_pstHandrailType7 = new _handrail_type7{};
    handrail.m_pstHandrailType8 = new _handrail_type8{};
    handrail.m_pstHandrailType9 = new _handrail_type9{150, 1, 50};
    handrail.m_pstHandrailConn1 = new _handrail_connection_1{};
    qz::AddHeapDouble(handrail.m_arrPostPos, 0);
    // The second station, 3000, is 1000 times the 3 between the handrail's end points, so the two
    // stations stand at its ends.
    qz::AddHeapDouble(handrail.m_arrPostPos, 3000);
    handrail.m_strSectionName[1] = "L50X50X5";
    handrail.m_bSectionNameSet = 1;
    out.Add("handrail-type" + std::to_string(type), qzfuzz::RecordSeed(8, [&](CArchive& ar) { handrail.Serialize(ar); }));
  }
  // Stairs of both styles and of an unknown one, with names, texts and
  // every record set; one of schema 0, which ends before the connection
  // record.
  for (LONG style : {6, 7, 9}) {
    CQzEttCompStair stair(nullptr, CVector(0, 0, 0), CVector(3, 0, 2.7));
    stair.m_nHandle = 0x111100A0u + static_cast<DWORD>(style);
    // Styles 6 and 7 are the two known ones and 9 is the unknown one.
    stair.SetVrkType(style);
    stair.m_bSectionNameReady = 1;
    stair.m_sSectionName[0] = "C200X90";
    stair.m_stMTOInfo.object_name = "STAIR";
    stair.m_stMTOInfo.m_dLengthStringer = 4.5;
    // These braces fill the records by position, so a field added to or moved within a struct
    // shifts the values after it, often without a compile error.
    stair.m_stStairType1 = {1, 150, 125, 1, 100, 2700, 3000, 600, 1, 500, 5};
    stair.m_stStairType2 = {1, 500, 5, 600, 2700, 3000, 1, 500, 5};
    stair.m_stStairType3.tread_count = 10;
    stair.m_stStairType3.reference_option_1 = 1;
    stair.m_stStairConn1.end_a_on = 1;
    stair.m_stStairConn1.conn1_plate = {0, 200, 150, 12, CVector()};
    out.Add("stair-style" + std::to_string(style), qzfuzz::RecordSeed(9, [&](CArchive& ar) { stair.Serialize(ar); }));
    // One record of the old schema is enough, so just style 6 goes on to build it.
    if (style != 6) continue;
    out.Add("stair-schema0", qzfuzz::RecordSeed(9, [&](CArchive& ar) {
              // Stores the component record alone, for the same reason as with the connections;
              // the stair's own part is then written by hand.
              stair.CQzEttComponent::Serialize(ar);
              // The schema number, as an int. From here on the type of each literal sets its width
              // in the record.
              ar << 0;
              for (int i = 0; i < 5; ++i) ar << CString();
              // The lone 0 after the first two doubles is an int and takes 4 bytes; seven doubles,
              // an empty string and three more doubles follow it. Changing 0 to 0.0, or the
              // reverse, would move all the names and records behind it.
              ar << 0.0 << 0.0 << 0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << CString() << 0.0 << 0.0 << 0.0;
              ar << 1;
              // Every entry is written whether set or not; here just the first one holds text.
              for (const CString& name : stair.m_sSectionName) ar << name;
              // The type records go through the stair's own functions, so their layout is not
              // repeated here. The last argument is 0, the same as the schema number written
              // above.
              stair.SerializeST_Type1(ar, 1, 0);
              stair.SerializeST_Type2(ar, 1, 0);
              stair.SerializeST_Type3(ar, 1, 0);
            }));
  }

  CQzEttCompPostToBeam post;
  post.m_nHandle = 0x111100B0u;
  post.m_arrBoltArrangeX.Add(CDPoint(1, 0.04));
  post.m_arrBoltArrangeX.Add(CDPoint(1, 0.23));
  post.m_arrBoltArrangeY.Add(CDPoint(1, 0.04));
  post.m_arrBoltArrangeY.Add(CDPoint(1, 0.23));
  post.m_dWidthPlate = post.m_dHeightPlate = 0.31;
  post.m_dThickBasePlate = 0.016;
  post.m_dThickRib = post.m_dThickStiffInMain = 0.012;
  post.m_bSlottedSplice = TRUE;
  post.m_dSlotLengthSplice = 0.03;
  out.Add("post-to-beam", qzfuzz::RecordSeed(10, [&](CArchive& ar) { post.Serialize(ar); }));
  for (int schema : {0, 2}) {
    out.Add("post-to-beam-schema" + std::to_string(schema), qzfuzz::RecordSeed(10, [&](CArchive& ar) {
              post.CQzEttCompConnect::Serialize(ar);
              // Schema 2 holds the rib setback and the web flag at its end, and schema 0 stops
              // before both.
              WritePostToBeamPart(ar, post, schema);
            }));
  }

  // A column splice with both web lists and ribs.
  CQzEttCompBeamSplice splice;
  splice.m_nHandle = 0x111100A0u;
  splice.m_nTypeConnectDB = DB_SPLICE_COLUMN;
  splice.m_arrBoltArrangeX.Add(CDPoint(1, 0.04));
  splice.m_arrBoltArrangeY.Add(CDPoint(3, 0.06));
  splice.m_arrBoltArrangeWebX.Add(CDPoint(1, 0.04));
  splice.m_arrBoltArrangeWebX.Add(CDPoint(1, 0.06));
  splice.m_arrBoltArrangeWebY.Add(CDPoint(2, 0.06));
  splice.m_nCountRib = 2;
  splice.m_dThickRib = 0.012;
  splice.m_dWidthRib = 0.2;
  splice.m_dThickBasePlate = 0.025;
  splice.m_bStaggerBolt = 1;
  out.Add("beam-splice", qzfuzz::RecordSeed(11, [&](CArchive& ar) { splice.Serialize(ar); }));

  CQzEttCompBtoCWeb web;
  // The splice and the clip angle use this handle too; each is stored in a seed of its own, so
  // they do not meet.
  web.m_nHandle = 0x111100A0u;
  web.m_arrBoltArrangeX.Add(CDPoint(1, 0.04));
  web.m_arrBoltArrangeY.Add(CDPoint(1, 0.04));
  web.m_arrBoltArrangeY.Add(CDPoint(3, 0.06));
  web.m_dThickStiffNear = web.m_dThickStiffFar = web.m_dThickStiff = web.m_dThickPlate = 0.009;
  web.m_bHStiffUpNear = web.m_bHStiffDnNear = web.m_bVStiffFar = web.m_bBracket = TRUE;
  // Written from schema 1 on, like the far stiffener thickness, so the schema 0 seed carries
  // neither.
  web.m_dHeightSplice = 0.282;
  out.Add("beam-to-column-web", qzfuzz::RecordSeed(12, [&](CArchive& ar) { web.Serialize(ar); }));
  for (int schema : {0, 1, 2}) {
    out.Add("beam-to-column-web-schema" + std::to_string(schema), qzfuzz::RecordSeed(12, [&](CArchive& ar) {
              web.CQzEttCompConnect::Serialize(ar);
              // Schema 1 has both int places, ahead of the first slotted-hole flag and after the
              // second; schema 0 has just the former and schema 2 just the latter.
              WriteBtoCWebPart(ar, web, schema);
            }));
  }
  // Every list of the clip-angle connection holds entries.
  CQzEttCompClipBase clip;
  clip.m_nHandle = 0x111100A0u;
  clip.SetLengthClipWeb(0.15);
  clip.SetLengthClipFlange(0.12);
  clip.SetIsFarMid(1);
  clip.SetIsTopMid(1);
  // The lists are named by pointer so that the rows land in the clip's own arrays and not in
  // copies. A bolt list added to the class has to be added here as well, or its seed entry would
  // stay empty.
  for (CDPointArray* rows : {&clip.m_arrBoltArrangeX, &clip.m_arrBoltArrangeY, &clip.m_arrBoltHorzWebAtFlange,
                             &clip.m_arrBoltVertWebAtFlange, &clip.m_arrBoltHorzFlangeAtWeb,
                             &clip.m_arrBoltVertFlangeAtWeb, &clip.m_arrBoltHorzWebAtWeb, &clip.m_arrBoltVertWebAtWeb}) {
    // Each of the eight lists gets the same two rows, so a list left out or stored twice changes
    // the record's length, but two lists swapped would not show.
    rows->Add(CDPoint(1, 0.03));
    rows->Add(CDPoint(1, 0.09));
  }
  clip.SetBoltDiaAtWeb(0.022);
  out.Add("clip-angle", qzfuzz::RecordSeed(13, [&](CArchive& ar) { clip.Serialize(ar); }));
}
