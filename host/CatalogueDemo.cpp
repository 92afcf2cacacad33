/*
 * Puts one beam with a catalogue profile into a fresh model and prints what the catalogue gave for
 * it: names, type, dimensions, volume and weight. The steps depend on each other: the table is
 * chosen first, the profile name is set before the section is imported, and the solid is created
 * before volume and weight are read. It returns 1 when the import leaves no section, otherwise 0.
 */
#include "host/CatalogueDemo.h"

#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "host/HostCommands.h"
#include "platform/afx/String.h"

namespace qzhost {

namespace {

const char kProfile[] = "W14X34";
const double kLength = 6.0;          // metres
const double kSteelDensity = 7850.0;  // kg per cubic metre

}  // namespace

int DemoCatalogueMember() {
  CQzEttManage model(1, 0);  // opens DEFAULT.SECQDB beside the executable
  model.m_nSectionStandard = 1;  // the AMERICAN table
  CString line;
  line.Format("Catalogue: a %.1f m beam of profile %s from the %s table of DEFAULT.SECQDB.\n", kLength, kProfile,
              static_cast<LPCTSTR>(model.GetCurrentDBTableName()));
  Print(line);

  CQzEttElement* beam = new CQzEttElement(1, CVector(0, 0, 3), CVector(kLength, 0, 3));
  model.AddEtt(beam, 0, 0);
  beam->SetAttrProfile(kProfile);
  CQzEttElement::ImportSdnfElementSectionDB(beam, 0);
  const CQzSection* section = beam->GetSection();
  // Everything printed below reads through this pointer, so the test must stay ahead of it.
  if (section == nullptr) {
    Print("  the catalogue gave no section\n");
    return 1;
  }
  line.Format("  names: %s, STAAD %s, XSteel %s, PDS %s, PDMS %s\n  type: %s (%d)\n  JW1..JW9 [m]:", section->GetName(0),
              section->GetName(1), section->GetName(2), section->GetName(3), section->GetName(4),
              static_cast<LPCTSTR>(section->GetSectionTypeString()), section->GetSectionType());
  Print(line);
  for (int i = 0; i < CQzSection::DIM_COUNT; ++i) {
    // Values share one output line; the newline that ends it opens the next format string.
    line.Format(" %g", section->GetProperty(i));
    Print(line);
  }
  beam->CreateSection3D();
  line.Format("\n  member: volume %.6f m3, weight %.1f kg\n", beam->GetVolume(0), beam->GetWeight(0, kSteelDensity));
  Print(line);
  return 0;
}

}  // namespace qzhost
