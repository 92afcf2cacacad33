// CImpExpSTEP: the CIS/2 exchange of a model, STEP data sets of the schema
// structural_frame_schema in ISO 10303-21 files, through the STEP layer
// (platform/step). The host makes one object for a model, sets its options,
// may load section-name mapping files, and calls Load (import) or Save
// (export); an object may serve several calls. Sources by concern:
// ImpExpSTEP.cpp (the object, reading a file, unit factors),
// ImpExpSTEPSection.cpp (mapping files and section profiles),
// ImpExpSTEPExport.cpp (the export).
#pragma once

#include "geometry/Vector.h"
#include "platform/afx/MapStringToString.h"
#include "platform/afx/MapWordToPtr.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class CQDB;
class CQzEttElement;
class CQzEttManage;
class CQzSection;
class RoseCursor;
class RoseDesign;

namespace cis2 {
class named_unit;
class representation;
class representation_context;
class section_profile;
}  // namespace cis2

class CImpExpSTEP {
 public:
  // The model to import into and export from, and the name slot (0 to 4:
  // catalogue, STAAD, XSteel, PDS, PDMS) that names sections in CIS/2
  // files and picks the catalogue column searched. The model's section
  // catalogue is taken as it is now; neither is owned.
  CImpExpSTEP(CQzEttManage* model, LONG nameColumn);
  // Frees the maps; never the model or an entity.
  virtual ~CImpExpSTEP();
  CImpExpSTEP(const CImpExpSTEP&) = delete;
  CImpExpSTEP& operator=(const CImpExpSTEP&) = delete;

  // Passed to the members' beta-angle and local-axis conventions for
  // vertical members, on import and export.
  void SetColumnAngleType(LONG type);
  // Added to the positions the design-model import creates.
  void SetBasePoint(CVector point);

  // Fills the section name and standard maps from a mapping file (XML:
  // SectionStandard > Standard externalname, Sections > Section name,
  // externalname). FALSE when the file cannot be opened; with parse 0 the
  // file is only opened. Entries overwrite by name; earlier ones stay.
  BOOL LoadMappingFile(CString path, int parse);

  // Reads the file and imports it: mode 0 the analysis model, mode 1 the
  // managed data items of the design model, any other mode nothing. The
  // length factor becomes that of the first representation's first unit.
  // Returns 1 in every case; an unreadable file is reported by the layer.
  int Load(CString path, LONG mode, LONG unused);
  // Writes the model's straight members as a CIS/2 design model; returns 1.
  int Save(CString path, LONG unused1, LONG unused2);

  // The importers, each over a cursor on the current design.
  // The analysis import creates no nodes.
  void ImpAnalysysNode(RoseCursor* cursor);
  // Deferred: the analysis and design-model imports, completed by issue 119.
  void ImpAnalysysElement(RoseCursor* cursor);
  // Deferred: the analysis and design-model imports, completed by issue 119.
  void ImpManagedDataItem(RoseCursor* cursor);

 protected:
  // Metres per unit of a named unit: an SI unit by its prefix (KILO 1000,
  // CENTI 0.01, MILLI 0.001, FEMTO 0.01, ATTO 0.304788, any other or none
  // 1; its name is not read), a conversion-based unit by its factor times
  // the factor of the factor's unit, any other unit 1; null gives the
  // length factor.
  double GetUnitValue(cis2::named_unit* unit);
  // Gives the member its section and cardinal point from the profile: a
  // model section by the (mapped) name, else a new section from the
  // profile's own dimensions or from the catalogue. The unit is that of the
  // profile's dimensions (null: the length factor). A null profile does
  // nothing.
  void ImpSubSubElementSectionProfile(CQzEttElement* member, cis2::section_profile* profile, cis2::named_unit* unit);

  // The header texts.
  void ExpHead(RoseDesign* design);
  // One design part for each straight member, its start point into the
  // representation's items.
  void ExpDesignPart(RoseDesign* design, cis2::representation* representation);

  CQzEttManage* m_pManage;
  CQDB* m_pSectionDB;        // the model's catalogue; not owned
  double m_dLengthFactor;    // metres per length unit of the file read last
  LONG m_nColumnAngleType;
  LONG m_nNameColumn;
  CVector m_vBasePoint;
  CMapStringToString m_mapSectionName;      // CIS/2 section name to the name looked for
  CMapStringToString m_mapSectionStandard;  // CIS/2 section name to the catalogue table
  // Deferred: the entries (the low 16 bits of a part's instance number to
  // the member or plate made for it) and their safe reading, completed by
  // issue 119.
  CMapWordToPtr m_mapPart;

 private:
  // The catalogue look-up of the profile import: the new section from the
  // catalogue row of its name, or the report that there is none.
  void ImpSectionFromCatalogue(CQzSection& section, const CString& cis2Name, const CString& name);
};

// The representation context of a design: geometric, with the length,
// plane-angle and solid-angle units (in that order) and, unless uncertainty
// is the layer's null real, the distance uncertainty in the length unit.
// The identifier names it; its type is the dimension as "%dD".
cis2::representation_context* BuildUnitContext(RoseDesign* design, LPCTSTR identifier, int dimension,
                                               cis2::named_unit* lengthUnit, cis2::named_unit* planeAngleUnit,
                                               cis2::named_unit* solidAngleUnit, double uncertainty);
