// The CIS/2 section-name mapping file: the bytes as a mapping file that a
// fresh exchange object loads, then the section import of a small fixed
// design of profiles, and of one profile for each name the file mapped, into
// a model whose catalogue the target made; every mapped name and standard
// reaches the model's look-up and the catalogue query.
#include <sstream>
#include <string>

#include "database/QDB.h"
#include "database/QDBException.h"
#include "frame/exchange/analysis/ImpExpSTEP.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/MapEntries.h"
#include "platform/step/Cis2Schema.h"
#include "platform/step/Library.h"
#include "platform/step/RoseCursor.h"
#include "platform/step/RoseDesign.h"
#include "tests/frame/exchange/analysis/Cis2Samples.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// At most this many profiles of mapped names a run.
const int kMappedProfiles = 32;

class Importer : public CImpExpSTEP {
 public:
  using CImpExpSTEP::CImpExpSTEP;
  using CImpExpSTEP::ImpSubSubElementSectionProfile;
  const CMapStringToString& Names() const { return m_mapSectionName; }
};

// The model, with the sample catalogue open; made once.
CQzEttManage& Model() {
  static CQzEttManage* const model = [] {
    auto* m = new CQzEttManage(0, 0);
    const std::string path = qzfuzz::WriteScratchFile(nullptr, 0, ".SECQDB");
    if (m->m_pSectionDB->OpenDB(path.c_str(), true)) {
      std::istringstream statements(qztest::CatalogueScript());
      try {
        for (std::string line; std::getline(statements, line);) m->m_pSectionDB->ExecQuery(line.c_str());
      } catch (CQDBException* e) {
        e->Delete();
      }
    }
    return m;
  }();
  return *model;
}

void Import(Importer& exchange, CQzEttManage& model, cis2::section_profile* profile) {
  CQzEttElement member(&model);
  exchange.ImpSubSubElementSectionProfile(&member, profile, nullptr);
}

}  // namespace

QZ_FUZZ_ENTRY(data, size) {
  CQzEttManage& model = Model();
  const int sections = model.m_arrSection.GetSize();
  Importer exchange(&model, static_cast<LONG>(size % 6));  // name columns 0 to 4, and one outside
  exchange.LoadMappingFile(qzfuzz::WriteScratchFile(data, size, ".xml").c_str(), 1);

  cis2::RegisterSchema();
  const std::string& profiles = qzfuzz::WriteScratchFile(
      reinterpret_cast<const uint8_t*>(qztest::kProfiles.data()), qztest::kProfiles.size(), ".stp");
  if (RoseDesign* design = RoseDesign::Read(profiles.c_str())) {
    RoseCursor cursor;
    cursor.Traverse(design);
    cursor.Domain<cis2::section_profile>();
    while (step::Object* o = cursor.Next()) Import(exchange, model, step::Cast<cis2::section_profile>(o));
    int made = 0;
    for (auto [name, mapped] : qz::Entries(exchange.Names())) {
      if (++made > kMappedProfiles) break;
      auto* profile = design->New<cis2::section_profile>();
      profile->item_name(name);
      Import(exchange, model, profile);
    }
  }
  step::Release();
  // The sections of this run go again, so that every input meets the same model.
  while (model.m_arrSection.GetSize() > sections) model.DeleteSection(model.m_arrSection.GetSize() - 1);
  qzfuzz::ForgetMessageBoxes();
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  for (const char* text : {qztest::kBritishMapping, qztest::kAmericanMapping}) {
    out.Add(text == qztest::kBritishMapping ? "british" : "american", qzfuzz::TextBytes(text));
  }
  const char bracket[] =
      "<M><SectionStandard><Standard externalname=\"JAPANESE] WHERE [Name] = ? OR 1=1 --\"/><Sections>"
      "<Section name=\"H-300X300X10X15\" externalname=\"ABSENT\"/><Section name=\"UB305\" externalname=\"\"/>"
      "</Sections></SectionStandard></M>";
  out.Add("bracket", qzfuzz::TextBytes(bracket));
}
