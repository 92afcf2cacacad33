// The catalogue records of buried pipes: a pipe-run end (CQzSectionPipe),
// an end piece (CQzSectionPipeEnd) and a manhole (CQzSectionManhole). Plain
// data with an archive form; the values are the catalogue's, in millimetres.
//
// Each archive form starts with the schema 0; on reading the stored schema
// is taken and not used. Value k of a record is m_dValue[k - 1].
#pragma once

#include "platform/afx/Object.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class CArchive;

class CQzSectionPipe : public CObject {
 public:
  enum { VALUE_COUNT = 4 };

  CQzSectionPipe();
  CQzSectionPipe& operator=(const CQzSectionPipe& other);

  // Schema, ditch-end flag, kind, values 1 to 4.
  void Serialize(CArchive& ar) override;

  int m_bDitchEnd;
  int m_nKind;  // 0 circular pipe, 1 ditch, 2 trench
  double m_dValue[VALUE_COUNT];
};

class CQzSectionPipeEnd : public CObject {
 public:
  enum { VALUE_COUNT = 13, FIRST_STORED = 7 };

  CQzSectionPipeEnd();
  CQzSectionPipeEnd& operator=(const CQzSectionPipeEnd& other);

  // Schema, name, shape, values 7 to 13; values 1 to 6 are not stored and
  // keep what they hold when a record is read.
  void Serialize(CArchive& ar) override;

  CString m_strName;
  CString m_strShape;
  double m_dValue[VALUE_COUNT];
};

// Defined with its archive form; no component builds one, and it has no
// assignment.
class CQzSectionManhole : public CObject {
 public:
  enum { VALUE_COUNT = 11 };

  CQzSectionManhole();

  // Schema, name, values 1 to 11, the second extra value; the first extra
  // value is not stored and keeps what it holds when a record is read.
  void Serialize(CArchive& ar) override;

  CString m_strName;
  double m_dValue[VALUE_COUNT];
  int m_nExtra1;
  int m_nExtra2;
};
