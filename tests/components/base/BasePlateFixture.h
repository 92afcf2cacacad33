// A model with a connection schedule beside a temporary executable, made
// with the sqlite3 shell, columns of catalogue sections, and the steps the
// base-plate request runs once the column is picked.
#pragma once

#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>

#include <memory>
#include <string>
#include <vector>

#include "components/base/QzEttCompBasePlate.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/win/OsPath.h"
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

// One DB_BASEPLATE row: the section name and the texts of C, D, E, F, G, J,
// t3, QTY and DIA ("" for an empty text).
struct BasePlateRow {
  std::string name, c, d, e, f, g, j, t3, qty, dia;
};

class BasePlateTest : public TempFolderFixture {
 protected:
  BasePlateTest() : TempFolderFixture("qz-base-plate") {}
  void SetUp() override {
    TempFolderFixture::SetUp();
    qz::SetModulePath(qz::FromOsPath(OsPath("qzhost")));
  }
  void TearDown() override {
    model.reset();
    qz::SetModulePath("");
    TempFolderFixture::TearDown();
  }

  // DEFAULT.SCHQDB beside the executable with one DB_TUB_BASEPLATE row per
  // entry: the section name and the texts of C, t, QTY, DIA and txL.
  void MakeTubularSchedule(const std::vector<std::vector<std::string>>& rows) {
    std::string sql =
        "DROP TABLE IF EXISTS [DB_TUB_BASEPLATE]; CREATE TABLE [DB_TUB_BASEPLATE] (ID INTEGER PRIMARY KEY, NAME TEXT, C TEXT, D TEXT, t TEXT, S TEXT, "
        "QTY TEXT, DIA TEXT, txL TEXT);";
    for (const std::vector<std::string>& r : rows) {
      sql += "INSERT INTO [DB_TUB_BASEPLATE] (NAME, C, D, t, S, QTY, DIA, txL) VALUES ('" + r.at(0) + "', '" +
             r.at(1) + "', '', '" + r.at(2) + "', '', '" + r.at(3) + "', '" + r.at(4) + "', '" + r.at(5) + "');";
    }
    RunSql(sql);
  }

  void RunSql(const std::string& sql) {
    int status = 0;
    const std::string out = RunCommand(std::string(QZ_SQLITE3_PROGRAM) + " -batch '" + OsPath("DEFAULT.SCHQDB") +
                                           "' \"" + sql + "\"",
                                       &status);
    ASSERT_EQ(status, 0) << out;
  }

  // DEFAULT.SCHQDB beside the executable with these rows.
  void MakeSchedule(const std::vector<BasePlateRow>& rows) {
    std::string sql =
        "CREATE TABLE [DB_BASEPLATE] (ID INTEGER PRIMARY KEY, NAME TEXT, C TEXT, D TEXT, E TEXT, F TEXT, G TEXT, "
        "J TEXT, t3 TEXT, S TEXT, QTY TEXT, DIA TEXT, txL TEXT);";
    for (const BasePlateRow& r : rows) {
      sql += "INSERT INTO [DB_BASEPLATE] (NAME, C, D, E, F, G, J, t3, S, QTY, DIA, txL) VALUES ('" + r.name + "', '" +
             r.c + "', '" + r.d + "', '" + r.e + "', '" + r.f + "', '" + r.g + "', '" + r.j + "', '" + r.t3 +
             "', '', '" + r.qty + "', '" + r.dia + "', '');";
    }
    RunSql(sql);
  }

  // A member of the model from a to b of a new catalogue section (the
  // width comes first, as AddSection takes it).
  CQzEttElement* Column(const char* section, int type, double depth, double width, double tf, double tw,
                        const CVector& a, const CVector& b, double beta = 0) {
    CQzSection* s = section != nullptr ? model->AddSection(section, type, width, depth, tf, tw) : nullptr;
    auto* e = new CQzEttElement(-1, a, b);
    model->AddEtt(e, 0, 0);
    e->m_pSection = s;
    e->SetBetaAngle(beta);
    e->CreateSection3D();
    return e;
  }
  CQzEttElement* HColumn(const CVector& a, const CVector& b, double beta = 0) {
    return Column("H-300X300X10X15", SECTION_HB, 0.3, 0.3, 0.015, 0.01, a, b, beta);
  }

  // The request's steps after the pick: refused without a schedule row;
  // else constructed, added, referenced, defaulted, composed and kept with
  // its display lists, or deleted when it is not valid.
  CQzEttCompBasePlate* Place(CQzEttElement* column, bool compose = true) {
    if (!model->m_pOptimizing->IsExistSchedule(DB_BASEPLATE, column)) return nullptr;
    auto* plate = new CQzEttCompBasePlate(model.get());
    model->AddEtt(plate, 1, 1);
    plate->SetEntityOfReference(column, 0);
    plate->m_nTypeConnectDB = DB_BASEPLATE;
    plate->SetDataDefault();
    if (!compose) return plate;
    plate->ComposeComponent();
    if (plate->CheckValidStatus() == 0) {
      model->DeleteEtt(plate, 0, 1, 1);
      return nullptr;
    }
    plate->CreateCallList(-1);
    return plate;
  }

  // The children of the component with that mark (null: every child), in
  // child order.
  template <class T>
  std::vector<T*> Children(const CQzEttComponent& plate, const char* mark) const {
    std::vector<T*> found;
    for (POSITION pos = plate.GetEntityList().GetHeadPosition(); pos != nullptr;) {
      CQzEntityObj* e = model->GetEtt(qz::KeyHandle(plate.GetEntityList().GetNext(pos)));
      if (e != nullptr && (mark == nullptr || e->GetEntityMark() == mark)) found.push_back(dynamic_cast<T*>(e));
    }
    return found;
  }

  std::unique_ptr<CQzEttManage> model = std::make_unique<CQzEttManage>(0, 0);
};

// What the view's replay does after its loop: every entity it added back
// whose parent component exists is listed there again.
inline void LinkReAdded(CQzEttManage& m) {
  POSITION pos = m.m_mapEtt.GetStartPosition();
  while (pos != nullptr) {
    void* key = nullptr;
    void* value = nullptr;
    m.m_mapEtt.GetNextAssoc(pos, key, value);
    auto* e = static_cast<CQzEntityObj*>(value);
    CQzEttComponent* parent = qz::OwnerComponent(&m, *e);
    if (parent != nullptr) parent->AttachEtt(e, 0, 0);
  }
}

// The schedule row of the geometry tests.
inline BasePlateRow HRow() { return {"H-300X300X10X15", "500", "500", "360", "", "400", "50", "25", "4", "24"}; }

}  // namespace qztest
