// The base-plate tests' schedules and the steps the base-plate request runs
// once the column is picked, on the connection tests' model.
#pragma once

#include <string>
#include <vector>

#include "components/base/QzEttCompBasePlate.h"
#include "frame/component/QzOptimizing.h"
#include "support/ConnectionFixture.h"

namespace qztest {

// One DB_BASEPLATE row: the section name and the texts of C, D, E, F, G, J,
// t3, QTY and DIA ("" for an empty text).
struct BasePlateRow {
  std::string name, c, d, e, f, g, j, t3, qty, dia;
};

class BasePlateTest : public ConnectionTest {
 protected:
  BasePlateTest() : ConnectionTest("qz-base-plate") {}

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

  CQzEttElement* HColumn(const CVector& a, const CVector& b, double beta = 0) {
    return Member("H-300X300X10X15", SECTION_HB, 0.3, 0.3, 0.015, 0.01, a, b, beta);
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
};

// The schedule row of the geometry tests.
inline BasePlateRow HRow() { return {"H-300X300X10X15", "500", "500", "360", "", "400", "50", "25", "4", "24"}; }

}  // namespace qztest
