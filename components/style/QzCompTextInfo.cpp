/*
 * Archives the material-list texts and, for the extended record, five numbers, with loading
 * repeating the order of storing item by item. The extended record handles the base part first, so
 * its stream runs schema, four texts, second schema, five doubles; changing that order would
 * misread existing streams.
 */
#include "components/style/QzCompTextInfo.h"

#include "platform/afx/Archive.h"

namespace {

void SerializeSchema(CArchive& ar) {
  int schema = 0;
  if (ar.IsStoring()) {
    ar << schema;
  } else {
    ar >> schema;
  }
}

}  // namespace

CQzCompTextInfo::CQzCompTextInfo() = default;
CQzCompTextInfo::~CQzCompTextInfo() = default;

void CQzCompTextInfo::Serialize(CArchive& ar) {
  SerializeSchema(ar);
  if (ar.IsStoring()) {
    ar << object_name << mto_category << type_code << mark;
  } else {
    ar >> object_name >> mto_category >> type_code >> mark;
  }
}

CQzCompTextInfoEx::CQzCompTextInfoEx() = default;
CQzCompTextInfoEx::~CQzCompTextInfoEx() = default;

void CQzCompTextInfoEx::Serialize(CArchive& ar) {
  CQzCompTextInfo::Serialize(ar);
  SerializeSchema(ar);
  if (ar.IsStoring()) {
    ar << top_rail_level << post_length << top_rail_length << weight_per_length << total_weight;
  } else {
    ar >> top_rail_level >> post_length >> top_rail_length >> weight_per_length >> total_weight;
  }
}
