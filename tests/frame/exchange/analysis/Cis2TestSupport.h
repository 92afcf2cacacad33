// The CIS/2 exchange tests' own pieces: the exchange object with its
// protected operations and fields open to the tests, a fixture with a model
// and the STEP layer's set-up, catalogue files made by the sqlite3 shell,
// and hand-written exchange structures of our own.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "database/QDB.h"
#include "frame/exchange/analysis/ImpExpSTEP.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/MapStringToString.h"
#include "tests/platform/step/StepTestSupport.h"
#include "tests/support/RunCommand.h"

namespace qztest {

class Cis2Exchange : public CImpExpSTEP {
 public:
  using CImpExpSTEP::CImpExpSTEP;
  using CImpExpSTEP::ExpDesignPart;
  using CImpExpSTEP::ExpHead;
  using CImpExpSTEP::GetUnitValue;
  using CImpExpSTEP::ImpSubSubElementSectionProfile;

  double LengthFactor() const { return m_dLengthFactor; }
  const CMapStringToString& NameMap() const { return m_mapSectionName; }
  const CMapStringToString& StandardMap() const { return m_mapSectionStandard; }
};

// The map's entry for key, or "(none)".
inline std::string Entry(const CMapStringToString& map, const char* key) {
  CString value;
  return map.Lookup(key, value) ? std::string(value.GetString()) : std::string("(none)");
}

class Cis2Fixture : public StepFixture {
 protected:
  // A catalogue file made by the sqlite3 shell from the script.
  void MakeCatalogue(const std::string& script) {
    WriteAll(OsPath("make.sql"), script);
    int status = 0;
    const std::string out = RunCommand(std::string(QZ_SQLITE3_PROGRAM) + " '" + OsPath("cat.SECQDB") + "' < '" +
                                           OsPath("make.sql") + "'",
                                       &status);
    ASSERT_EQ(status, 0) << out;
  }
  // That catalogue open in a model, before an exchange object takes the
  // model's catalogue.
  void OpenCatalogue(CQzEttManage& m) { ASSERT_TRUE(m.m_pSectionDB->OpenDB(Path("cat.SECQDB"), false)); }
  void OpenCatalogue(const std::string& script) {
    MakeCatalogue(script);
    OpenCatalogue(model);
  }

  CQzEttManage model{0, 0};
};

// An exchange structure of one representation whose context's units are
// (#10) and of the records given, which define #10 and what it needs.
inline std::string WithFirstUnit(const std::string& records) {
  return WrapRecords(
      "#1=REPRESENTATION('',(#2),#3);\n#2=CARTESIAN_POINT('',(0.,0.,0.));\n"
      "#3=(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNIT_ASSIGNED_CONTEXT((#10))"
      "REPRESENTATION_CONTEXT('Length','3D'));\n" +
      records);
}

// A length unit of that prefix ("$" for none) as record #n.
inline std::string MetreRecord(int n, const char* prefix) {
  const std::string p = std::string(prefix) == "$" ? "$" : "." + std::string(prefix) + ".";
  return "#" + std::to_string(n) + "=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(" + p + ",.METRE.));\n";
}

}  // namespace qztest
