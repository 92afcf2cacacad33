// CQzDrawingMarkData: one level, elevation or section mark that the model
// optimiser finds in a drawing range: the mark text, two further texts, the
// level with the extents above and below it, a sequence number and a stored
// switch.
//
// Archive form: int32 version (1 when written), the three texts, above,
// below (doubles), flag (int32), level (double), and from version 1 on the
// number (int32).
#pragma once

#include "platform/afx/Object.h"
#include "platform/afx/String.h"

class CArchive;

class CQzDrawingMarkData : public CObject {
 public:
  // Texts empty, level, extents and number 0, flag 1.
  CQzDrawingMarkData() = default;
  ~CQzDrawingMarkData() override = default;

  void Serialize(CArchive& ar) override;

  // The fewest bytes a stored record takes: version 0 with empty texts.
  static constexpr ULONGLONG kMinArchiveBytes = 4 + 3 + 8 + 8 + 4 + 8;

  CString m_sMark;   // the mark the optimiser also gives the members it finds
  CString m_sText2;  // filled with the mark by the optimiser
  CString m_sText3;
  double m_dLevel = 0.0;
  int m_nNumber = 0;  // 1-based sequence number
  double m_dAbove = 0.0;
  double m_dBelow = 0.0;
  int m_nFlag = 1;
};
