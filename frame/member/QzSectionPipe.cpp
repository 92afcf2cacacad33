/*
 * Constructs, copies and archives the plain value records of buried pipes. Each Serialize writes
 * and reads its fields in one fixed order behind a schema number. The archive carries no field
 * names here, so the storing and loading branches must be changed together, or the values after
 * the difference land in the wrong members.
 */
#include "frame/member/QzSectionPipe.h"

#include "platform/afx/Archive.h"

namespace {

const int kSchema = 0;

}  // namespace

CQzSectionPipe::CQzSectionPipe() : m_bDitchEnd(0), m_nKind(0), m_dValue{} {}

CQzSectionPipe& CQzSectionPipe::operator=(const CQzSectionPipe& other) {
  if (this == &other) return *this;
  m_bDitchEnd = other.m_bDitchEnd;
  m_nKind = other.m_nKind;
  for (int i = 0; i < VALUE_COUNT; ++i) m_dValue[i] = other.m_dValue[i];
  return *this;
}

void CQzSectionPipe::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema << m_bDitchEnd << m_nKind;
    for (double v : m_dValue) ar << v;
    return;
  }
  int schema;
  // The schema must be consumed although nothing branches on it; otherwise m_bDitchEnd would
  // receive its number.
  ar >> schema >> m_bDitchEnd >> m_nKind;
  for (double& v : m_dValue) ar >> v;
}

CQzSectionPipeEnd::CQzSectionPipeEnd() : m_dValue{} {}

CQzSectionPipeEnd& CQzSectionPipeEnd::operator=(const CQzSectionPipeEnd& other) {
  if (this == &other) return *this;
  m_strName = other.m_strName;
  m_strShape = other.m_strShape;
  for (int i = 0; i < VALUE_COUNT; ++i) m_dValue[i] = other.m_dValue[i];
  return *this;
}

void CQzSectionPipeEnd::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema << m_strName << m_strShape;
    // FIRST_STORED counts from 1 and the array from 0, so the loop runs over indexes 6 to 12,
    // seven doubles.
    for (int i = FIRST_STORED - 1; i < VALUE_COUNT; ++i) ar << m_dValue[i];
    return;
  }
  int schema;
  ar >> schema >> m_strName >> m_strShape;
  for (int i = FIRST_STORED - 1; i < VALUE_COUNT; ++i) ar >> m_dValue[i];
}

CQzSectionManhole::CQzSectionManhole() : m_dValue{}, m_nExtra1(0), m_nExtra2(0) {}

void CQzSectionManhole::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema << m_strName;
    for (double v : m_dValue) ar << v;
    ar << m_nExtra2;
    return;
  }
  int schema;
  ar >> schema >> m_strName;
  for (double& v : m_dValue) ar >> v;
  ar >> m_nExtra2;
}
