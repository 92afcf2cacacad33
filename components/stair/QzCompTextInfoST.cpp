/*
 * Copies and archives the quantity record of a stair. Copy construction goes through the
 * assignment, so a single list of fields serves both, while Serialize keeps a second list whose
 * order is the stored layout. A field added to the class has to be entered in both lists.
 */
#include "components/stair/QzCompTextInfoST.h"

#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveExchange.h"

CQzCompTextInfoST::CQzCompTextInfoST() = default;

// The base is default-constructed here; its four texts arrive with the assignment.
CQzCompTextInfoST::CQzCompTextInfoST(const CQzCompTextInfoST& src) : CQzCompTextInfo() { *this = src; }

CQzCompTextInfoST::~CQzCompTextInfoST() = default;

CQzCompTextInfoST& CQzCompTextInfoST::operator=(const CQzCompTextInfoST& src) {
  if (this == &src) return *this;
  object_name = src.object_name;
  mto_category = src.mto_category;
  type_code = src.type_code;
  mark = src.mark;
  m_sSectionStringer = src.m_sSectionStringer;
  m_dLengthStringer = src.m_dLengthStringer;
  m_dWidth = src.m_dWidth;
  m_nCountTread = src.m_nCountTread;
  m_dLengthVerStringer = src.m_dLengthVerStringer;
  m_dHeight = src.m_dHeight;
  m_dLengthLanding = src.m_dLengthLanding;
  m_dLength = src.m_dLength;
  m_dLengthNosing = src.m_dLengthNosing;
  m_dWeightSteel = src.m_dWeightSteel;
  m_sSizeFooting = src.m_sSizeFooting;
  m_dVolumeFooting = src.m_dVolumeFooting;
  m_dWeightFooting = src.m_dWeightFooting;
  m_dWeightPerLength = src.m_dWeightPerLength;
  m_dWeightTotal = src.m_dWeightTotal;
  return *this;
}

void CQzCompTextInfoST::Serialize(CArchive& ar) {
  CQzCompTextInfo::Serialize(ar);
  // Written as 0. On reading it receives the stored number, but no later step tests it, so a
  // changed field list would misread records stored earlier.
  int schema = 0;
  qz::Exchange(ar, schema, m_sSectionStringer, m_dLengthStringer, m_dWidth, m_nCountTread, m_dLengthVerStringer,
               m_dHeight, m_dLengthLanding, m_dLength, m_dLengthNosing, m_dWeightSteel, m_sSizeFooting,
               m_dVolumeFooting, m_dWeightFooting, m_dWeightPerLength, m_dWeightTotal);
}
