// The connection tests' model: connection schedules beside a temporary
// executable, made with the sqlite3 shell; members of new catalogue
// sections; a component's children by mark; the volume and the box of a
// part's solid, the area of an outline; bolt row lists as pairs; the
// relinking the view's replay does after it adds entities back; and the
// checks of a connection's assignment and copies.
#pragma once

#include <gtest/gtest.h>

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/component/QzEttComponent.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/DPointArray.h"
#include "platform/afx/MapEntries.h"
#include "platform/win/OsPath.h"
#include "support/HistoryReplay.h"
#include "support/RunCommand.h"
#include "support/TempFolderFixture.h"

namespace qztest {

// The volume of the entity's solid, which must exist and be valid.
inline double Volume(CQzEntityObj& e) {
  const TopoDS_Shape shape = e.GetSolidSection();
  EXPECT_FALSE(shape.IsNull());
  if (shape.IsNull()) return 0;
  EXPECT_TRUE(BRepCheck_Analyzer(shape).IsValid()) << e.GetEntityMark();
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  return props.Mass();
}

// The area of a planar polygon in space (Newell's normal).
inline double Area(const CVectorArray& p) {
  CVector n;
  for (INT_PTR i = 0; i < p.GetSize(); ++i) n += p.GetAt(i).Cross(p.GetAt((i + 1) % p.GetSize()));
  return n.GetLength() / 2.0;
}

// The tight axis-aligned box of the entity's solid (zeros without one).
struct Bounds {
  CVector low, high;
};
inline Bounds BoxOf(CQzEntityObj& e) {
  const TopoDS_Shape shape = e.GetSolidSection();
  Bounds b;
  if (shape.IsNull()) return b;
  Bnd_Box box;
  BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
  box.Get(b.low.x, b.low.y, b.low.z, b.high.x, b.high.y, b.high.z);
  return b;
}

// Expects the entity's solid box within 1e-7 of low and high.
inline void ExpectBox(CQzEntityObj& e, const CVector& low, const CVector& high) {
  const Bounds b = BoxOf(e);
  EXPECT_LT((b.low - low).GetLength(), 1e-7)
      << e.GetEntityMark() << " low " << b.low.x << " " << b.low.y << " " << b.low.z;
  EXPECT_LT((b.high - high).GetLength(), 1e-7)
      << e.GetEntityMark() << " high " << b.high.x << " " << b.high.y << " " << b.high.z;
}

// A bolt row list as (count, spacing) pairs.
using Rows = std::vector<std::pair<double, double>>;
inline Rows RowsOf(const CDPointArray& a) {
  Rows r;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) r.emplace_back(a.GetAt(i).x, a.GetAt(i).y);
  return r;
}

// The children of the component with that mark (null: every child), in
// child order.
template <class T>
std::vector<T*> Children(const CQzEttManage& model, const CQzEttComponent& component, const char* mark) {
  std::vector<T*> found;
  for (POSITION pos = component.GetEntityList().GetHeadPosition(); pos != nullptr;) {
    CQzEntityObj* e = model.GetEtt(qz::KeyHandle(component.GetEntityList().GetNext(pos)));
    if (e != nullptr && (mark == nullptr || e->GetEntityMark() == mark)) found.push_back(dynamic_cast<T*>(e));
  }
  return found;
}

// What the view's replay does after its loop: every entity it added back
// whose parent component exists is listed there again, in the order it was
// added back, which for a redo is the order the entities were made in
// (their handles' order).
inline void LinkReAdded(CQzEttManage& m) {
  std::vector<CQzEntityObj*> all;
  for (auto [key, value] : qz::Entries(m.m_mapEtt)) all.push_back(static_cast<CQzEntityObj*>(value));
  std::sort(all.begin(), all.end(),
            [](const CQzEntityObj* a, const CQzEntityObj* b) { return a->m_nHandle < b->m_nHandle; });
  for (CQzEntityObj* e : all) {
    if (CQzEttComponent* parent = qz::OwnerComponent(&m, *e)) parent->AttachEtt(e, 0, 0);
  }
}

class ConnectionTest : public TempFolderFixture {
 protected:
  // The prefix names the temporary folder.
  explicit ConnectionTest(const char* prefix) : TempFolderFixture(prefix) {}
  void SetUp() override {
    TempFolderFixture::SetUp();
    // The shipped schedules lie beside the real executable.
    const std::string program = qz::ToOsPath(qz::ModulePath().c_str());
    m_shipped = program.substr(0, program.find_last_of('/')) + "/DEFAULT.SCHQDB";
    qz::SetModulePath(qz::FromOsPath(OsPath("qzhost")));
  }
  void TearDown() override {
    model.reset();
    qz::SetModulePath("");
    TempFolderFixture::TearDown();
  }

  // Copies the shipped schedules beside the executable the model looks for
  // them by.
  void UseShippedSchedules() { std::filesystem::copy_file(m_shipped, OsPath("DEFAULT.SCHQDB")); }
  // Runs the statements on DEFAULT.SCHQDB beside the executable (made when
  // missing).
  void RunSql(const std::string& sql) {
    int status = 0;
    const std::string out = RunCommand(std::string(QZ_SQLITE3_PROGRAM) + " -batch '" + OsPath("DEFAULT.SCHQDB") +
                                           "' \"" + sql + "\"",
                                       &status);
    ASSERT_EQ(status, 0) << out;
  }

  // A member of the model from a to b of a new catalogue section (null: no
  // section); its solid is built.
  CQzEttElement* Member(const char* section, int type, double depth, double width, double tf, double tw,
                        const CVector& a, const CVector& b, double beta = 0) {
    CQzSection* s = section != nullptr ? model->AddSection(section, type, width, depth, tf, tw) : nullptr;
    auto* e = new CQzEttElement(-1, a, b);
    model->AddEtt(e, 0, 0);
    e->m_pSection = s;
    e->SetBetaAngle(beta);
    e->CreateSection3D();
    return e;
  }

  template <class T>
  std::vector<T*> Children(const CQzEttComponent& component, const char* mark) const {
    return qztest::Children<T>(*model, component, mark);
  }
  // The one child of the component with that mark (null when not exactly
  // one).
  template <class T>
  T* Child(const CQzEttComponent& c, const char* mark) const {
    std::vector<T*> found = Children<T>(c, mark);
    return found.size() == 1 ? found[0] : nullptr;
  }

  // Assigning the connection onto itself keeps its items; Copy(1) adds the
  // copy alone, after one create record, with the same items and no
  // children; Copy(0) makes a copy for the same model without adding it.
  // copy is the added copy.
  template <class T, class ItemsOf>
  void ExpectCopiesWithoutChildren(T& c, ItemsOf items, T*& copy) {
    const auto before = items(c);
    T& same = c;
    c = same;
    EXPECT_EQ(items(c), before) << "onto itself";

    const LONG entities = model->GetCountAllEtt();
    const INT_PTR records = model->m_arrHistory.GetSize();
    copy = dynamic_cast<T*>(c.Copy(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(model->GetCountAllEtt(), entities + 1) << "the copy alone";
    ASSERT_EQ(model->m_arrHistory.GetSize(), records + 1);
    EXPECT_EQ(HistoryRecord(*model, static_cast<LONG>(records))->m_nAction, CQzHistory::ACTION_CREATE);
    EXPECT_EQ(copy->GetEntityCount(), 0) << "no children";
    EXPECT_EQ(items(*copy), before);
    std::unique_ptr<CQzEntityObj> loose(c.Copy(0));
    EXPECT_EQ(loose->m_pManage, model.get()) << "for the same model";
    EXPECT_EQ(model->GetCountAllEtt(), entities + 1) << "not added";
  }

  std::unique_ptr<CQzEttManage> model = std::make_unique<CQzEttManage>(0, 0);

 private:
  std::string m_shipped;
};

}  // namespace qztest
