// The texts a component gives the material list (CQzCompTextInfo), and for
// handrails five summary numbers besides (CQzCompTextInfoEx). The
// components that embed them fill them; the records only hold and archive
// them, each part behind its own schema number (written 0, read and
// ignored).
#pragma once

#include "platform/afx/Object.h"
#include "platform/afx/String.h"

class CArchive;

class CQzCompTextInfo : public CObject {
 public:
  CQzCompTextInfo();
  ~CQzCompTextInfo() override;
  void Serialize(CArchive& ar) override;

  CString object_name;   // the object class word, e.g. "HANDRAIL"
  CString mto_category;  // the material-list category
  CString type_code;     // the style code, e.g. "HR001"
  CString mark;          // the piece mark
};

class CQzCompTextInfoEx : public CQzCompTextInfo {
 public:
  CQzCompTextInfoEx();
  ~CQzCompTextInfoEx() override;
  void Serialize(CArchive& ar) override;

  double top_rail_level = 0.0;
  double post_length = 0.0;
  double top_rail_length = 0.0;
  double weight_per_length = 0.0;
  double total_weight = 0.0;
};
