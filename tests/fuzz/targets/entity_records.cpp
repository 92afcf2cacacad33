// The entity records: the shared record every entity kind stores first (read
// here through the component, the kind that adds nothing to it) and the model
// tree's items.
#include <iterator>
#include <memory>
#include <string>

#include "frame/component/QzEttComponent.h"
#include "frame/entity/QzEntityObjTreeItem.h"
#include "frame/manager/QzTreeInfoObj.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using qzfuzz::LoadAndStore;

const qzfuzz::RecordKind kKinds[] = {
    {"component", LoadAndStore<CQzEttComponent>},
    {"tree-item", LoadAndStore<CQzEntityObjTreeItem>},
    {"tree-info", LoadAndStore<CQzTreeInfoObj>},
};

}  // namespace

QZ_FUZZ_ENTRY(data, size) { return qzfuzz::LoadRecord(kKinds, std::size(kKinds), data, size); }

QZ_FUZZ_SEEDS(out) {
  CQzEttComponent e;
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
  e.m_arrHole.Add(new int32_t(0x11110010));
  e.m_arrHole.Add(new int32_t(0x11110011));
  e.m_arrWeld.Add(0x11110020u);
  e.m_sAttr10 = "a10";
  e.m_sAttr11 = "a11";
  auto store = [&](CArchive& ar) { e.Serialize(ar); };
  qzfuzz::Bytes current = qzfuzz::RecordSeed(0, store);
  out.Add("component", current);
  // The schemas older files hold, read by the same record.
  for (uint8_t schema : {0, 1, 3, 4, 5}) {
    qzfuzz::Bytes older = current;
    older[1] = schema;
    out.Add("component-schema" + std::to_string(schema), older);
  }
  out.Add("component-empty", qzfuzz::RecordSeed(0, [](CArchive& ar) { CQzEttComponent().Serialize(ar); }));
  CQzEntityObjTreeItem item;
  out.Add("tree-item", qzfuzz::RecordSeed(1, [&](CArchive& ar) { item.Serialize(ar); }));
  CQzTreeInfoObj info;
  out.Add("tree-info", qzfuzz::RecordSeed(2, [&](CArchive& ar) { info.Serialize(ar); }));
}
