// CXmlElement: one element of a CXmlDocument tree: its name, the raw text of
// its start tag's attributes, its text value, an optional binary block and its
// children, which it owns.
//
// The value is held as plain text: the document escapes it when writing and
// decodes it when reading.
#pragma once

#include "platform/afx/ObList.h"
#include "platform/afx/Object.h"
#include "platform/afx/Position.h"
#include "platform/afx/String.h"

class CXmlElement : public CObject {
 public:
  CXmlElement();
  ~CXmlElement() override;  // deletes the children and the data block

  // The value of attribute lpszName="..." in the attribute text, empty when
  // absent. Names match whole and with case; the value runs from the character
  // after the opening quote to the next '"'.
  CString GetAttribute(const CString& lpszName) const;

  // Deletes every child and the data block.
  void DeleteChildren();
  void FreeData();

  CString m_strName;
  CString m_strAttributes;
  CString m_strValue;
  BYTE* m_pData;  // copy made by CXmlDocument::AddElementData; never written as text
  CObList m_listChild;  // CXmlElement pointers, in document order
  CXmlElement* m_pParent;  // set while parsing only
  POSITION m_posFind;  // next child for GetNextChild / FindNextChild
  CString m_strFind;  // the name FindFirstChild looks for
};
