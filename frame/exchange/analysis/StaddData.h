// CStaddData: the structural-analysis data a model carries beside its
// entities: units, an isotropic material, the wind definition, member
// fireproofing, envelopes, groups, loadings, load combinations, material
// assignments and user tables. Joints, members and loads are named by their
// file ids, never by pointer, so the record copies and stores as plain data.
#pragma once

#include <vector>

#include "geometry/DoubleArray.h"
#include "geometry/LongArray.h"
#include "platform/afx/Archive.h"
#include "platform/afx/String.h"

enum STAAD_UNIT_LENGTH { STAAD_UNIT_MM = 0, STAAD_UNIT_CM = 1, STAAD_UNIT_METER = 2, STAAD_UNIT_INCHES = 3,
                         STAAD_UNIT_FEET = 4 };
enum STAAD_UNIT_FORCE { STAAD_UNIT_N = 0, STAAD_UNIT_KNS = 1, STAAD_UNIT_KG = 2, STAAD_UNIT_MTON = 3,
                        STAAD_UNIT_LB = 4, STAAD_UNIT_KIP = 5 };
enum STAAD_LOAD_TYPE { STAAD_LOAD_SELFWEIGHT = 0, STAAD_LOAD_JOINT = 1, STAAD_LOAD_MEMBER = 2, STAAD_LOAD_FLOOR = 3,
                       STAAD_LOAD_ONEWAY = 4, STAAD_LOAD_WIND = 5, STAAD_LOAD_TEMPERATURE = 6 };

struct _STD_FIREPROOF {
  CString m_sType;  // "BFP" or "CFP" as read
  double m_dThickness = 0.0;
  double m_dDensity = 0.0;
  CLongArray m_arrID;  // members
};

struct _STD_ENVELOPE {
  CString m_sText;  // the word after the id list
  CLongArray m_arrID;  // loads
};

struct _STD_GROUP {
  int m_nKind = 0;  // 0 joints, 1 members, 2 floors
  CString m_sName;
  CLongArray m_arrID;
};

// One load item; what each slot holds depends on the type.
struct _STD_LOADCASE {
  int m_nType = 0;  // STAAD_LOAD_TYPE
  CLongArray m_arrID;
  CString m_sText1;
  CString m_sText2;
  CString m_sText3;
  double m_dValue1[6] = {};
  double m_dValue2[6] = {};
  double m_dValue3[6] = {};
};

struct _STD_LOADING {
  CString m_sTitle;
  std::vector<_STD_LOADCASE> m_vecLoadCase;
};

struct _STD_COMBFACTOR {
  int m_nLoad = 0;  // zero-based
  double m_dFactor = 0.0;
};

struct _STD_LOADCOMB {
  int m_nNumber = 0;  // zero-based: the file's number minus 1
  CString m_sTitle;
  std::vector<_STD_COMBFACTOR> m_vecFactor;
};

struct _STD_MATERIAL {
  CString m_sName;
  CLongArray m_arrID;  // empty: every member
};

struct _STD_USERTABLE {
  int m_nNumber = 0;
  CString m_sName;
};

struct _STD_WIND_DEFINE {
  int m_nType = 0;
  CDoubleArray m_arrIntensity;
  CDoubleArray m_arrHeight;
};

class CStaddData {
 public:
  static constexpr int kSchema = 1;

  CStaddData();
  CStaddData(const CStaddData& src) = default;
  CStaddData& operator=(const CStaddData& src) = default;
  virtual ~CStaddData() = default;

  // Metres and kilograms.
  void Init();
  // Empties the fireproofing, envelope, group, loading, combination and
  // material lists; units, wind, isotropic material and user tables stay.
  void ClearAll();
  // Schema 1. Loading replaces every list by the stored records; material
  // id lists are present from schema 1 on.
  void Serialize(CArchive& ar);

  // Unit words, compared exactly; an unknown word leaves the code as it is.
  void SetUnitLen(const CString& word);
  void SetUnitForce(const CString& word);
  // "" for a code outside the table.
  CString GetStringUnitLen() const;
  CString GetStringUnitForce() const;
  // Metres per length unit; 1 for METER and unknown codes.
  double GetUnitLenFactor() const;

  int GetSizeGroup(int kind) const;
  // The first group of exactly that name, or -1.
  int GetIdxByGroupName(const CString& name) const;

  int m_nUnitLen;    // STAAD_UNIT_LENGTH
  int m_nUnitForce;  // STAAD_UNIT_FORCE
  _STD_WIND_DEFINE m_stWind;
  CString m_sMaterialName;
  double m_dE = 0.0;
  double m_dPoisson = 0.0;
  double m_dDensity = 0.0;
  double m_dAlpha = 0.0;
  double m_dDamp = 0.0;
  std::vector<_STD_FIREPROOF> m_vecFireProof;
  std::vector<_STD_ENVELOPE> m_vecEnvelope;
  std::vector<_STD_GROUP> m_vecGroup;
  std::vector<_STD_LOADING> m_vecLoading;
  std::vector<_STD_LOADCOMB> m_vecLoadComb;
  std::vector<_STD_MATERIAL> m_vecMaterial;
  std::vector<_STD_USERTABLE> m_vecUserTable;
};
