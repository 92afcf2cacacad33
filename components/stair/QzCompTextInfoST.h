// CQzCompTextInfoST: the material-list record of every stair class. The
// four texts are the base's, used by a stair as its MTO category
// (object_name), MTO type (mto_category), style (type_code, empty in the
// first-generation stair) and mark; the rest are the stair's quantities.
#pragma once

#include "components/style/QzCompTextInfo.h"

class CQzCompTextInfoST : public CQzCompTextInfo {
 public:
  CQzCompTextInfoST();
  CQzCompTextInfoST(const CQzCompTextInfoST& src);
  ~CQzCompTextInfoST() override;
  // Every field, the four base texts included.
  CQzCompTextInfoST& operator=(const CQzCompTextInfoST& src);

  // The base part, int32 0, then the fifteen values in declaration order;
  // both leading int32 are read and ignored. (A stair's document record
  // writes them in an order of its own.)
  void Serialize(CArchive& ar) override;

  CString m_sSectionStringer;        // catalogue name of the stringer section
  double m_dLengthStringer = 0.0;    // along one side
  double m_dWidth = 0.0;
  int m_nCountTread = 0;
  double m_dLengthVerStringer = 0.0;  // 0 when none
  double m_dHeight = 0.0;             // flight height
  double m_dLengthLanding = 0.0;      // 0 when none
  double m_dLength = 0.0;             // flight plan length
  double m_dLengthNosing = 0.0;       // 0 when none
  double m_dWeightSteel = 0.0;        // the member children
  CString m_sSizeFooting;             // "%.3f x %.3f x %.3f"
  double m_dVolumeFooting = 0.0;
  double m_dWeightFooting = 0.0;
  double m_dWeightPerLength = 0.0;
  double m_dWeightTotal = 0.0;
};
