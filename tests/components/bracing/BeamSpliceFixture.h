// The splice tests' model: splice schedules of the tests' own beside the
// executable (rows whose layouts close symmetrically), members of the
// catalogue's H sections, and the steps the placing action runs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "components/bracing/QzEttCompBeamSplice.h"
#include "support/ConnectionFixture.h"
#include "support/MemberJoints.h"

namespace qztest {

// A DB_SPLICE_BEAM or DB_SPLICE_COLUMN row: the section name and its texts
// by column name (a column left out is empty).
struct SpliceRow {
  std::string name;
  std::map<std::string, std::string> texts;
};

inline SpliceRow BeamRow(const std::string& name = "H-400X200X8X13") {
  return {name,
          {{"Nf", "8-M20X60"}, {"BoltType", "A"}, {"t3", "12"}, {"t4", "12"}, {"a", "200"}, {"b", "525"},
           {"c", "80"}, {"d", "120"}, {"e", "40"}, {"f", "40"}, {"Nw", "4-M20X60"}, {"t5", "9"}, {"g", "260"}}};
}

inline SpliceRow ColumnRow(const std::string& name) {
  SpliceRow r = BeamRow(name);
  r.texts.erase("Nw");
  r.texts.erase("g");
  r.texts.insert({{"t6", "25"}, {"txh", "2-12X200"}, {"M", "200"}, {"J", "150"}, {"LxN", "2X3-20X60"}});
  return r;
}

// Catalogue dimensions (depth, width, flange, web) by section name.
struct HDims {
  double h, b, tf, tw;
};
inline HDims Dims(const std::string& name) {
  static const std::map<std::string, HDims> table{
      {"H-400X200X8X13", {0.4, 0.2, 0.013, 0.008}},     {"H-400X400X13X21", {0.4, 0.4, 0.021, 0.013}},
      {"H-300X300X10X15", {0.3, 0.3, 0.015, 0.01}},     {"H-194X150X6X9", {0.194, 0.15, 0.009, 0.006}},
      {"H-175X90X5X8", {0.175, 0.09, 0.008, 0.005}},    {"H-600X200X11X17", {0.6, 0.2, 0.017, 0.011}},
      {"H-450X200X9X14", {0.45, 0.2, 0.014, 0.009}},
  };
  return table.at(name);
}

class BeamSpliceTest : public ConnectionTest {
 protected:
  BeamSpliceTest() : ConnectionTest("qz-beam-splice") {}

  // DEFAULT.SCHQDB beside the executable with the two splice tables and
  // these rows.
  void MakeSchedule(const std::vector<SpliceRow>& beams, const std::vector<SpliceRow>& columns) {
    const std::vector<std::string> beamColumns{"Nf", "BoltType", "t3", "t4", "a", "b", "c", "d",
                                               "e",  "f",        "Nw", "t5", "g"};
    const std::vector<std::string> columnColumns{"Nf", "BoltType", "t3", "t4", "a", "b",  "c",  "d",  "e",
                                                 "f",  "g",        "LxN", "M", "J", "t5", "t6", "txh"};
    std::string sql;
    auto table = [&sql](const char* name, const std::vector<std::string>& columns, const std::vector<SpliceRow>& rows) {
      sql += std::string("CREATE TABLE [") + name + "] (ID INTEGER PRIMARY KEY, NAME TEXT";
      for (const std::string& c : columns) sql += ", [" + c + "] TEXT";
      sql += ");";
      for (const SpliceRow& r : rows) {
        sql += std::string("INSERT INTO [") + name + "] (NAME";
        std::string values = "'" + r.name + "'";
        for (const auto& [column, text] : r.texts) {
          sql += ", [" + column + "]";
          values += ", '" + text + "'";
        }
        sql += ") VALUES (" + values + ");";
      }
    };
    table("DB_SPLICE_BEAM", beamColumns, beams);
    table("DB_SPLICE_COLUMN", columnColumns, columns);
    RunSql(sql);
  }

  // A member of the catalogue section from a to b (the section is made
  // once) on the model's joints there.
  CQzEttElement* H(const std::string& name, const CVector& a, const CVector& b) {
    CQzSection* s = model->GetSectionBySectionName(name.c_str());
    if (s == nullptr) {
      const HDims d = Dims(name);
      s = model->AddSection(name.c_str(), SECTION_HB, d.b, d.h, d.tf, d.tw);
    }
    auto* e = new CQzEttElement(-1, a, b);
    model->AddEtt(e, 0, 0);
    e->m_pSection = s;
    e->CreateSection3D();
    return OnJoints(*model, e);
  }
  // Added, referenced and defaulted as the placing action does.
  CQzEttCompBeamSplice* Defaulted(CQzEttElement* main, CQzEttElement* connected, double position = 0) {
    auto* splice = new CQzEttCompBeamSplice(model.get());
    model->AddEtt(splice, 1, 1);
    splice->SetEntityOfReference(main, 0);
    splice->SetEntityOfReference(connected, 1);
    splice->SetPosTobeCreated(position);
    splice->m_nTypeConnectDB = main->IsVert() != FALSE ? DB_SPLICE_COLUMN : DB_SPLICE_BEAM;
    splice->SetDataDefault();
    return splice;
  }
};

}  // namespace qztest
