/*
 * Turns XML text into a tree of elements and back. Load strips the file's text and hands it to
 * Parse, which runs through it byte by byte, with ParseTag sorting each tag and m_pCurElement
 * marking the element still open. GetXmlText walks the same tree through WriteElement, and Save
 * puts that text into a file. Values are held unescaped in the tree and converted on the way in
 * and out. Child searches keep their position inside the parent element.
 */
#include "geometry/XmlDocument.h"

#include <cstring>
#include <vector>

#include "platform/afx/File.h"
#include "platform/afx/SaveReplacing.h"
#include "platform/afx/WaitCursor.h"

namespace qz {

CString XmlEscape(const CString& text) {
  std::string out;
  out.reserve(text.GetLength());
  // Bytes can be tested singly: in code page 949 the second byte of a character is at least 0x41,
  // above the codes of these three.
  for (char ch : text.Bytes()) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += ch; break;
    }
  }
  return CString(out.c_str(), static_cast<int>(out.size()));
}

CString XmlUnescape(const CString& text) {
  // Longest forms first, so that "&lt;" is not read as "&lt" and a stray ";".
  static const struct {
    const char* entity;
    char ch;
  } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&lt", '<'}, {"&gt", '>'}};
  const std::string& in = text.Bytes();
  if (in.find('&') == std::string::npos) return text;
  std::string out;
  out.reserve(in.size());
  // The output is not read again, so one level of escaping is undone: "&amp;lt;" becomes "&lt;",
  // not "<".
  for (size_t i = 0; i < in.size();) {
    bool matched = false;
    if (in[i] == '&') {
      for (const auto& e : kEntities) {
        const size_t n = std::strlen(e.entity);
        if (in.compare(i, n, e.entity) == 0) {
          out += e.ch;
          i += n;
          matched = true;
          break;
        }
      }
    }
    if (!matched) out += in[i++];
  }
  return CString(out.c_str(), static_cast<int>(out.size()));
}

}  // namespace qz

CXmlDocument::CXmlDocument() : m_nDepth(-1), m_pCurElement(&m_RootElement) {}

CXmlDocument::~CXmlDocument() = default;  // the root frees its children and data

void CXmlDocument::Clear() {
  m_RootElement.DeleteChildren();
  // The children are gone, so both the open element and the search position must stop pointing at
  // them.
  m_pCurElement = &m_RootElement;
  m_RootElement.m_pParent = nullptr;
  m_RootElement.m_posFind = nullptr;
  m_RootElement.m_strName.Empty();
  m_RootElement.m_strValue.Empty();
  m_RootElement.m_strAttributes.Empty();
  m_RootElement.m_strFind.Empty();
}

BOOL CXmlDocument::Load(LPCTSTR lpszPath) {
  CWaitCursor wait;
  CString strText;
  try {
    CFile file(lpszPath, CFile::modeRead);
    const ULONGLONG nLength = file.GetLength();
    if (nLength > 0x7FFFFFFEull) return FALSE;  // no CString holds more
    std::vector<char> buffer(static_cast<size_t>(nLength) + 1, '\0');
    const UINT nRead = file.Read(buffer.data(), static_cast<UINT>(nLength));
    buffer[nRead] = '\0';
    file.Close();
    strText = buffer.data();  // ends at the first zero byte
  } catch (CFileException* e) {
    // MFC throws a pointer, which the handler must release with Delete.
    e->Delete();
    return FALSE;
  }
  // Line breaks are removed, not turned into blanks: a value split as "ab", line break, "cd" is
  // read as "abcd".
  strText.Remove('\n');
  strText.Remove('\r');
  strText.Remove('\t');
  return Parse(strText);
}

BOOL CXmlDocument::Parse(LPCTSTR lpszText) {
  CString strText = lpszText;  // the text may belong to the tree that Clear empties
  Clear();
  m_strSource = strText;
  BOOL bInTag = FALSE;
  CString strTag, strContent, strInner;
  for (char ch : m_strSource.Bytes()) {
    if (ch == '<') {
      strTag += ch;
      strContent.Trim();
      // Stored before the tag is handled, while m_pCurElement is still the element the text stands
      // in. Trimming comes first, so it sees the raw text and not the unescaped one.
      m_pCurElement->m_strValue = qz::XmlUnescape(strContent);
      strContent.Empty();
      bInTag = TRUE;
    } else if (ch == '>') {
      strTag += ch;
      const int nKind = ParseTag(strTag, strInner);
      strTag.Empty();
      bInTag = FALSE;
      if (nKind == -1) continue;
      if (nKind == 0 || nKind == 2) {
        // The first blank divides the two: for item id="3" the name is item and the attributes are
        // id="3".
        const int nBlank = strInner.Find(' ');
        CString strName = nBlank < 0 ? strInner : strInner.Left(nBlank);
        CString strAttributes = nBlank < 0 ? CString() : strInner.Mid(nBlank + 1);
        strAttributes.Trim();
        // An empty root name means that no element has been read yet; the first start tag fills
        // the root itself, and later ones become children of the open element.
        if (m_RootElement.m_strName.IsEmpty()) {
          m_RootElement.m_strName = strName;
          m_RootElement.m_strAttributes = strAttributes;
        } else {
          auto* pElement = new CXmlElement;
          strName.Replace("\r\n", "");
          strAttributes.Replace("\r\n", "");
          pElement->m_strName = strName;
          pElement->m_strAttributes = strAttributes;
          pElement->m_pParent = m_pCurElement;
          m_pCurElement->m_listChild.AddTail(pElement);
          m_pCurElement = pElement;
        }
      }
      // An empty-element tag was opened above and is closed at once. The root has no parent, so it
      // stays current after its own end tag.
      if ((nKind == 1 || nKind == 2) && m_pCurElement->m_pParent != nullptr) {
        m_pCurElement = m_pCurElement->m_pParent;
      }
    } else if (bInTag) {
      strTag += ch;
    } else {
      strContent += ch;
    }
  }
  return TRUE;
}

int CXmlDocument::ParseTag(const CString& strTag, CString& strInner) {
  strInner.Empty();
  if (strTag.IsEmpty()) return -1;
  int nKind = 0;
  char prev = '0';
  for (char ch : strTag.Bytes()) {
    if (prev == '<' && (ch == '!' || ch == '?')) return -1;
    if (prev == '<' && ch == '/') {
      nKind = 1;
    } else if (prev == '/' && ch == '>') {
      nKind = 2;
      // In "<br/>" the slash was already added as text, so it is taken off once the ">" shows what
      // it meant.
      if (!strInner.IsEmpty()) strInner.Delete(strInner.GetLength() - 1);
    } else if (ch != '<' && ch != '>') {
      strInner += ch;
    }
    prev = ch;
  }
  return nKind;
}

BOOL CXmlDocument::Save(LPCTSTR lpszPath) {
  CWaitCursor wait;
  const CString strText = GetXmlText();
  return qz::SaveReplacing(lpszPath, [&](CFile& file) {
    file.Write(strText.GetString(), static_cast<UINT>(strText.GetLength()));
  });
}

CString CXmlDocument::GetXmlText() {
  m_nDepth = -1;
  CString strOut = "<?xml version=\"1.0\"?>\r\n";
  WriteElement(&m_RootElement, strOut);
  return strOut;
}

void CXmlDocument::WriteElement(const CXmlElement* pElement, CString& strOut) {
  ++m_nDepth;
  // GetXmlText starts the depth at -1, so the root gets 0 blanks and its children 1.
  const CString strIndent(' ', m_nDepth);
  strOut += strIndent;
  strOut += '<';
  strOut += pElement->m_strName;
  if (!pElement->m_strAttributes.IsEmpty()) {
    strOut += ' ';
    strOut += pElement->m_strAttributes;
  }
  strOut += '>';
  if (pElement->m_strValue.IsEmpty()) {
    strOut += "\r\n";
  } else {
    strOut += qz::XmlEscape(pElement->m_strValue);
  }
  for (POSITION pos = pElement->m_listChild.GetHeadPosition(); pos != nullptr;) {
    WriteElement(static_cast<const CXmlElement*>(pElement->m_listChild.GetNext(pos)), strOut);
  }
  if (pElement->m_strValue.IsEmpty()) strOut += strIndent;
  strOut += "</";
  strOut += pElement->m_strName;
  strOut += ">\r\n";
  --m_nDepth;
}

CXmlElement* CXmlDocument::GetFirstChild(CXmlElement* pElement) {
  if (pElement == nullptr) return nullptr;
  pElement->m_posFind = pElement->m_listChild.GetHeadPosition();
  return GetNextChild(pElement);
}

CXmlElement* CXmlDocument::GetNextChild(CXmlElement* pElement) {
  if (pElement == nullptr || pElement->m_posFind == nullptr) return nullptr;
  // GetNext moves m_posFind past the child it returns. The position is shared with the search by
  // name, so each parent supports one running iteration at a time.
  return static_cast<CXmlElement*>(pElement->m_listChild.GetNext(pElement->m_posFind));
}

CXmlElement* CXmlDocument::FindFirstChild(CXmlElement* pElement, LPCTSTR lpszName) {
  if (pElement == nullptr) return nullptr;
  pElement->m_strFind = lpszName;
  pElement->m_posFind = pElement->m_listChild.GetHeadPosition();
  return FindNextChild(pElement);
}

CXmlElement* CXmlDocument::FindNextChild(CXmlElement* pElement) {
  if (pElement == nullptr) return nullptr;
  while (pElement->m_posFind != nullptr) {
    auto* pChild = static_cast<CXmlElement*>(pElement->m_listChild.GetNext(pElement->m_posFind));
    // m_strFind was set by FindFirstChild, which must therefore run first. m_posFind already
    // stands after the match, so the next call goes on from there.
    if (pChild->m_strName.CompareNoCase(pElement->m_strFind) == 0) return pChild;
  }
  return nullptr;
}

CXmlElement* CXmlDocument::AddElement(CXmlElement* pParent, LPCTSTR lpszName, LPCTSTR lpszValue,
                                      LPCTSTR lpszAttributes) {
  if (pParent == nullptr) return nullptr;
  auto* pElement = new CXmlElement;
  pElement->m_strName = lpszName;
  pElement->m_strName.Trim();
  if (lpszValue != nullptr) pElement->m_strValue = lpszValue;
  if (lpszAttributes != nullptr) pElement->m_strAttributes = lpszAttributes;
  // The parent's list now holds the element, which is freed with the tree, so callers must not
  // delete it.
  pParent->m_listChild.AddTail(pElement);
  return pElement;
}

CXmlElement* CXmlDocument::AddElementData(CXmlElement* pParent, LPCTSTR lpszName, const void* pData, int nLength,
                                          LPCTSTR lpszAttributes) {
  CXmlElement* pElement = AddElement(pParent, lpszName, nullptr, lpszAttributes);
  // The bytes stay in memory: WriteElement writes neither them nor their length.
  if (pElement != nullptr && pData != nullptr && nLength > 0) {
    pElement->m_pData = new BYTE[nLength];
    std::memcpy(pElement->m_pData, pData, static_cast<size_t>(nLength));
  }
  return pElement;
}
