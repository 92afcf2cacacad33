// Hand-written model documents: the items in the order and with the version
// conditions of the document layout, filled with values that differ from a
// new model's. Sub-records (a section, a node, a member, the drawing
// options and the other records the document embeds) come from their own
// classes' writers; the document's own items are written here field by
// field, never by the document's writer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/entity/BaseWeldCtl.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "render/document/QzManage.h"
#include "support/RecordBytes.h"

namespace qztest {

// One framed entity record of a fixture.
struct FixtureEntity {
  std::string className;
  LONG kind;
  Bytes record;
};

struct DocumentFixture {
  int layout = 9;     // the version whose items are written
  int values = 9;     // the version whose fields carry fixture values; the rest carry a new model's
  std::vector<FixtureEntity> entities;  // empty: the node and the member below
  // An int32 table item (9, 11, 13, 16, 20, 22, 31, 33) given countValue
  // as its count; a negative count is followed by no records.
  int countItem = 0;
  int countValue = 1000000000;
  DWORD handleCounter = 0x11110010u;
  int extraPerKind = 0;  // values after the per-kind table's 86, counted in item 33
};

// The node 0x11110001, the node 0x11110002 and the member 0x11110003
// between them on section "H-300X300", as their classes write them.
// The section "H-300X300" and the fixtures' member on it, from node 1 at
// the origin to node 2 at (6, 0, 3), added to the model.
struct FixtureMember {
  CQzEttJoint* a;
  CQzEttJoint* b;
  CQzEttElement* member;
};
inline FixtureMember AddFixtureMember(CQzManage& model) {
  CQzSection* h = model.AddSection("H-300X300");
  auto* a = new CQzEttJoint(1, CVector(0.0, 0.0, 0.0));
  auto* b = new CQzEttJoint(2, CVector(6.0, 0.0, 3.0));
  model.AddEtt(a, 0, 0);
  model.AddEtt(b, 0, 0);
  auto* m = new CQzEttElement(1, a, b);
  m->m_pManage = &model;
  m->SetSection(h, 0);
  model.AddEtt(m, 0, 0);
  return {a, b, m};
}

struct FixtureRecords {
  Bytes section;
  FixtureEntity joint1;
  FixtureEntity joint2;
  FixtureEntity member;
  Bytes drawOption;
  Bytes stadd;
  Bytes selectFilter;
  Bytes markMap;
  Bytes meshScene;
  Bytes weld;
  FixtureRecords() {
    CQzManage model(0, 0, 0);
    auto [a, b, m] = AddFixtureMember(model);
    section = StoreBytes(*m->GetSection());
    // The fixtures' current block: a record without one would take it.
    for (CQzEntityObj* e : {static_cast<CQzEntityObj*>(a), static_cast<CQzEntityObj*>(b), static_cast<CQzEntityObj*>(m)}) {
      e->m_sBlockName = "BLOCK-A";
    }
    joint1 = {"CQzEttJoint", ENT_JOINT, StoreBytes(*a)};
    joint2 = {"CQzEttJoint", ENT_JOINT, StoreBytes(*b)};
    member = {"CQzEttElement", ENT_ELEMENT, StoreBytes(*m)};
    drawOption = StoreWith([&](CArchive& ar) { model.m_DrawOption.Seralize(ar); });
    stadd = StoreBytes(*model.m_pStaddData);
    selectFilter = StoreBytes(model.m_SelectFilter);
    markMap = StoreBytes(model.m_mapMarkForBM);
    meshScene = StoreBytes(model.m_MeshScene);
    weld = StoreBytes(*model.m_pWeldCtl);
  }
};

inline const FixtureRecords& Records() {
  static const FixtureRecords records;
  return records;
}

inline Bytes MakeDocument(const DocumentFixture& f) {
  const FixtureRecords& p = Records();
  const int v = f.layout;
  // A field the values' version holds gets the fixture's value, others the
  // value a new model has.
  auto pick = [&](int since, auto fixtureValue, auto newValue) { return f.values >= since ? fixtureValue : newValue; };
  auto count = [&](int item, int n) { return f.countItem == item ? f.countValue : n; };
  auto records = [&](int item) { return f.countItem != item || f.countValue >= 0; };
  RecordBytes r;
  r.Put<int>(v).Put<int>(1).Put<int>(5).Text("PROJECT-X").Text("INFO-1").Text("INFO-2").Put<int>(3).Text("BLOCK-A");
  r.Put<int>(count(9, 1));
  if (records(9)) r.b.insert(r.b.end(), p.section.begin(), p.section.end());
  r.Put<int>(count(11, 0));
  r.Put<int>(count(13, 0));
  r.b.insert(r.b.end(), p.drawOption.begin(), p.drawOption.end());
  std::vector<FixtureEntity> entities = f.entities;
  if (entities.empty()) entities = {p.joint1, p.joint2, p.member};
  r.Put<int>(count(16, static_cast<int>(entities.size())));
  for (const FixtureEntity& e : entities) {
    if (!records(16)) break;
    if (v <= 5) r.Put<int>(e.kind);
    else r.Text(e.className);
    r.b.insert(r.b.end(), e.record.begin(), e.record.end());
  }
  r.b.insert(r.b.end(), p.stadd.begin(), p.stadd.end());
  r.b.insert(r.b.end(), p.selectFilter.begin(), p.selectFilter.end());
  r.Put<int>(count(20, 0)).Put<int>(count(22, 0));
  r.Put(0.25).Put(0.5).Put<UINT>(f.handleCounter).Put(6.5).Put(7.5);
  for (int i = 0; i < 14; ++i) r.Put<int>(100 + i);
  r.Put(12.5).Put<int>(42);
  for (int view = 0; view < 4; ++view) {
    if (v > 1) r.Text(pick(2, "VIEW-" + std::to_string(view), std::string()));
    r.Put<int>(0).Put<int>(3).Put(0.1).Put(0.2).Put(0.3).Put<int>(5).Put<int>(6);
    if (v > 8) r.Put<int>(pick(9, 7, 0));
    if (v > 4) r.Put<int>(pick(5, 8, -1)).Put<int>(pick(5, 9, 0));
    r.Point(-1, -2, -3).Point(4, 5, 6).Point(-7, -8, -9).Point(10, 11, 12);
    if (v > 2) {
      r.Put<int>(pick(3, 1, 0));
      r.Point(pick(3, 1.0, 0.0), pick(3, 2.0, 0.0), pick(3, 3.0, 0.0));
      r.Point(pick(3, 0.0, 1.0), pick(3, 1.0, 0.0), 0.0);
      r.Point(pick(3, -1.0, 0.0), pick(3, 0.0, 1.0), 0.0);
    }
  }
  r.Put<int>(count(31, 1));
  if (records(31)) {
    r.Text("AUX").Put<int>(11).Put<int>(12).Put(1.5).Put(2.5).Put(3.5).Put<int>(13).Put<int>(14);
    if (v > 8) r.Put<int>(pick(9, 15, 0));
    if (v > 4) r.Put<int>(pick(5, 16, 0)).Put<int>(pick(5, 17, 0));
  }
  if (v > 1) r.Put<int>(count(33, 86 + f.extraPerKind));
  for (int i = 0; i < 86 && records(33); ++i) r.Put<int>(i % 3 == 0 ? 0 : 1);
  for (int i = 0; i < f.extraPerKind; ++i) r.Put<int>(7);
  r.b.insert(r.b.end(), p.markMap.begin(), p.markMap.end());
  r.Put<WORD>(2).Text("MTO-A").Text("MTO-B");
  r.b.insert(r.b.end(), p.meshScene.begin(), p.meshScene.end());
  if (v > 0) r.Text(pick(1, std::string("user.secqdb"), std::string()));
  if (v > 7) r.b.insert(r.b.end(), p.weld.begin(), p.weld.end());
  if (v < 7) r.Put<WORD>(1).Text("OBSOLETE");
  return r.b;
}

inline Bytes SaveDocument(CQzManage& model, LONG filter = 0) {
  return StoreWith([&](CArchive& ar) { model.Serialize(ar, filter); });
}

// The bytes left unread.
inline ULONGLONG LoadDocument(CQzManage& model, Bytes bytes) {
  return LoadWith(std::move(bytes), [&](CArchive& ar) { model.Serialize(ar); });
}

// "" for equal bytes; else where they first differ, with the bytes around.
inline std::string FirstDifference(const Bytes& a, const Bytes& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "";
  std::string out = "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at " +
                    std::to_string(i) + ":";
  for (const Bytes* bytes : {&a, &b}) {
    out += "\n";
    for (size_t k = i > 24 ? i - 24 : 0; k < i + 24 && k < bytes->size(); ++k) out += std::to_string((*bytes)[k]) + " ";
  }
  return out;
}

// The entity's record as if it had no handle, GUID or per-kind index (what
// the model gives every new entity).
inline Bytes RecordWithoutIdentity(CQzEntityObj& e) {
  const DWORD handle = e.m_nHandle;
  const CString guid = e.m_sGUID;
  const LONG index = e.m_nIndex;
  e.m_nHandle = 0;
  e.m_sGUID.Empty();
  e.m_nIndex = -1;
  Bytes bytes = StoreBytes(e);
  e.m_nHandle = handle;
  e.m_sGUID = guid;
  e.m_nIndex = index;
  return bytes;
}

}  // namespace qztest
