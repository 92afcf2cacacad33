// CQzSection: the cross-section of a structural member: a type code, an
// analysis property code, the five names the profile is known by (catalogue,
// STAAD, XSteel, PDS, PDMS), the nine catalogue dimensions JW1 to JW9 and two
// stored outlines for user-drawn profiles. Members point at records of the
// model's section list and build their outlines, areas and girths from here.
//
// The class also owns the process-wide table that turns the catalogue's
// type texts into type codes; it is built on first use and never reset.
#pragma once

#include "geometry/VectorArray.h"
#include "platform/afx/Map.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"
#include "platform/afx/StringArray.h"
#include "platform/win/WinTypes.h"

class CArchive;

// Section type codes; -1 is "no type".
enum SECTION_TYPE {
  SECTION_NONE = -1,
  SECTION_HB = 0,  // H and I shapes
  SECTION_C1,      // channel
  SECTION_C2,      // double channel
  SECTION_CT,      // tee
  SECTION_L1,      // angle
  SECTION_L2,      // double angle
  SECTION_BX,      // box
  SECTION_PP,      // pipe or round bar
  SECTION_RT,      // solid rectangle
  SECTION_CC,      // solid circle
  SECTION_LC,
  SECTION_ZB,
  SECTION_HAT,
  SECTION_FBX,
  SECTION_SC1,
  SECTION_SC2,
  SECTION_SBX,
  SECTION_MCO,
  SECTION_PPF,
  SECTION_SHEET,  // profiled deck sheet
  SECTION_CONE,   // tapered pipe
  SECTION_USER,   // the two stored outlines
  SECTION_TYPE_COUNT
};

class CQzSection : public CObject {
 public:
  enum { NAME_COUNT = 5, DIM_COUNT = 9 };

  CQzSection();
  ~CQzSection() override;

  // Names, dimensions, type, property code and the three flags back to
  // empty; the stored outlines stay.
  void Init();
  void Destroy() {}

  // Schema 2: schema, type, property code, the five names, JW1..JW9, cone,
  // force-property and analysis-skip flags, the two outlines. Records below
  // schema 2 carry one more integer after the dimensions; schema 0 has no
  // outlines (reading leaves them as they are).
  void Serialize(CArchive& ar) override;

  // Copies every field, the outlines as fresh copies of the points.
  CQzSection& operator=(const CQzSection& other);
  // Type, property code, names, dimensions (exactly) and cone flag; the
  // force-property and analysis-skip flags and the outlines are not compared.
  BOOL operator==(const CQzSection& other) const;
  BOOL operator!=(const CQzSection& other) const { return operator==(other) ? FALSE : TRUE; }
  // As operator== without the property code.
  BOOL IsSameSection(const CQzSection& other) const;

  // Names 0 to 4 and dimensions 0 to 8 (0 is JW1). An index outside reads as
  // "" or 0 and is not written.
  LPCTSTR GetName(int index) const;
  void SetName(int index, LPCTSTR name);
  void SetNameAll(LPCTSTR name);
  double GetProperty(int index) const;
  void SetSectionPropValue(int index, double value);
  void SetSectionPropValue(const double values[DIM_COUNT]);  // the force-property flag stays
  // JW1 to JW6 in argument order; marks the dimensions as set explicitly.
  void SetSectionPropValue(double v1, double v2, double v3, double v4, double v5, double v6);
  BOOL IsForceProperty() const { return m_bForceProperty; }

  double GetDia() const { return JW1; }
  double GetHeight() const { return JW1; }
  double GetWidth() const { return JW2; }

  int GetSectionType() const { return m_nSectionType; }
  // Code 20 also sets the cone flag; no code clears it.
  int SetSectionType(int code);
  void SetSectionTypeByString(LPCTSTR text);
  // The user-table number of a section read from a STAAD UPTABLE line, 0
  // for the others; kept in the stored field m_bSkipAnalysis.
  int GetUserTableNo() const { return m_bSkipAnalysis; }
  void SetUserTableNo(int number) { m_bSkipAnalysis = number; }
  LPCTSTR GetPropCode() const { return m_strPropCode; }
  void SetPropCode(LPCTSTR code) { m_strPropCode = code; }
  BOOL IsCone() const { return (m_nSectionType == SECTION_CONE && m_bCone == 1) ? TRUE : FALSE; }

  static void InitSectionTypes();
  // The canonical text of a code ("HB" .. "USER"), "" for any other code.
  static CString GetSectionTypeString(int code);
  CString GetSectionTypeString() const { return GetSectionTypeString(m_nSectionType); }
  // The code of a catalogue type text in any case; -1 for a text not in the table.
  static int GetSectionTypeFromString(LPCTSTR text);
  // The 22 canonical texts in code order.
  static void GetSupportedSectionTypes(CStringArray& out);

  // Outlines in section coordinates (x across, y up, z 0), each closed by
  // repeating its first point. They are appended to the arrays given,
  // except the user outline, which replaces them. Types without a generator
  // add nothing.
  void GetSectionPointArray(CVectorArray& outer, CVectorArray& inner, int bMirror);
  // The cone's rings: start pair into 1 and 2, end pair into 3 and 4; other
  // types add nothing.
  void GetSectionPointArray(CVectorArray& arr1, CVectorArray& arr2, CVectorArray& arr3, CVectorArray& arr4);

  void GetArrHBeam(CVectorArray& arr) const;
  void GetArrCBeam(CVectorArray& arr, int bMirror) const;
  void GetArrTBeam(CVectorArray& arr) const;
  void GetArrLBeam(CVectorArray& arr, int bMirror) const;
  // End 0: outside diameter JW1 and wall JW2; end 1 (a cone's end): JW4 and JW3.
  void GetArrPipe(CVectorArray& outer, CVectorArray& inner, int nEnd) const;
  void GetArrCone(CVectorArray& arr1, CVectorArray& arr2, CVectorArray& arr3, CVectorArray& arr4) const;
  void GetArrSoildRect(CVectorArray& arr) const;
  // 18 points on the circle of diameter JW2 about the origin.
  void GetArrCircle(CVectorArray& arr) const;
  // 13 points, or an empty array when the sheet cannot be built or the
  // array does not end up with exactly 13 points.
  void GetArrSheet(CVectorArray& arr) const;

  // Area and girth of the section; mode and thickness are the fire-proofing
  // encasement (1 to 4) and its thickness, read by the H shape alone. Mode 0
  // is the bare section. Types without a formula give 0.
  double GetArea(UINT nMode, double dThick) const;
  double GetGirth(UINT nMode, double dThick) const;

  CString m_strName[NAME_COUNT];
  double JW1, JW2, JW3, JW4, JW5, JW6, JW7, JW8, JW9;
  int m_nSectionType;
  int m_bForceProperty;
  CString m_strPropCode;
  int m_bCone;
  int m_bSkipAnalysis;  // stored and copied: the STAAD user-table number (see GetUserTableNo)
  CVectorArray m_vArrUser1;  // user outline (outer)
  CVectorArray m_vArrUser2;  // user outline (inner)

 protected:
  double GetArea_HBeam(UINT nMode, double dThick) const;
  double GetGirth_HBeam(UINT nMode, double dThick) const;
  double GetArea_CBeam(UINT nMode, double dThick) const;
  double GetGirth_CBeam(UINT nMode, double dThick) const;
  double GetArea_TBeam(UINT nMode, double dThick) const;
  double GetGirth_TBeam(UINT nMode, double dThick) const;
  double GetArea_LBeam(UINT nMode, double dThick) const;
  double GetGirth_LBeam(UINT nMode, double dThick) const;
  double GetArea_PPBeam(UINT nMode, double dThick) const;
  double GetGirth_PPBeam(UINT nMode, double dThick) const;
  double GetArea_SRBeam(UINT nMode, double dThick) const;
  double GetGirth_SRBeam(UINT nMode, double dThick) const;
  double GetArea_SCBeam(UINT nMode, double dThick) const;
  double GetGirth_SCBeam(UINT nMode, double dThick) const;

  static CMap<CString, LPCTSTR, int, int> m_mapSectionType;
  static int m_bSectionTypeMapReady;

 private:
  BOOL SameExceptPropCode(const CQzSection& other) const;
};
