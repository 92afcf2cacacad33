// CXmlDocument: a small XML tree read from a file or a text and written back
// as indented text.
//
// Minimal by design: no CDATA, no namespaces, no validation, no encoding
// declaration (text is code page 949 as everywhere in the system), and the
// attributes of a tag are kept as one raw text. Element values are the one
// place where characters are escaped: "&", "<" and ">" are written as
// "&amp;", "&lt;" and "&gt;" and read back, together with the older "&lt" and
// "&gt" without a semicolon.
//
// Malformed text is read as far as it goes: unmatched end tags stop at the
// root, text after the last tag is dropped, end tags are not compared with
// the element they close.
#pragma once

#include "geometry/XmlElement.h"
#include "platform/afx/String.h"

class CXmlDocument {
 public:
  CXmlDocument();
  virtual ~CXmlDocument();

  CXmlDocument(const CXmlDocument&) = delete;
  CXmlDocument& operator=(const CXmlDocument&) = delete;

  // Empties the tree: the root keeps no name, attributes, value or children.
  void Clear();

  // Load and Save show the wait cursor while they run.
  // Reads a file (up to its first zero byte), drops every line feed, carriage
  // return and tab, and parses the rest. FALSE when the file cannot be read;
  // the document is then left as it was.
  BOOL Load(LPCTSTR lpszPath);
  BOOL Parse(LPCTSTR lpszText);  // always TRUE
  // Writes GetXmlText to the file, replacing it. FALSE when it cannot be written.
  BOOL Save(LPCTSTR lpszPath);
  CString GetXmlText();

  // Child iteration; the position lives in the parent element.
  CXmlElement* GetFirstChild(CXmlElement* pElement);
  CXmlElement* GetNextChild(CXmlElement* pElement);
  // Children by name, compared without regard to case.
  CXmlElement* FindFirstChild(CXmlElement* pElement, LPCTSTR lpszName);
  CXmlElement* FindNextChild(CXmlElement* pElement);

  // Appends a new last child to pParent (nothing, and null, when pParent is
  // null). The name is trimmed; value and attributes are stored as given.
  CXmlElement* AddElement(CXmlElement* pParent, LPCTSTR lpszName, LPCTSTR lpszValue = nullptr,
                          LPCTSTR lpszAttributes = nullptr);
  // The same with a heap copy of nLength bytes of pData (none when pData is
  // null or nLength not positive) and no value.
  CXmlElement* AddElementData(CXmlElement* pParent, LPCTSTR lpszName, const void* pData, int nLength,
                              LPCTSTR lpszAttributes = nullptr);

  CXmlElement m_RootElement;

 protected:
  // 0 start tag, 1 end tag, 2 empty-element tag, -1 declaration, processing
  // instruction or comment (or an empty tag text); strInner receives the tag's
  // text without "<", "/" and ">".
  static int ParseTag(const CString& strTag, CString& strInner);
  void WriteElement(const CXmlElement* pElement, CString& strOut);

  int m_nDepth;
  CString m_strSource;  // the text last given to Parse
  CXmlElement* m_pCurElement;
};

namespace qz {
// Element-value escaping: "&", "<" and ">" written with their semicolons.
CString XmlEscape(const CString& text);
// One left-to-right pass over "&lt;", "&gt;", "&amp;" and the older "&lt",
// "&gt"; anything else is kept as written.
CString XmlUnescape(const CString& text);
}  // namespace qz
