#include "geometry/XmlElement.h"

#include <vector>

CXmlElement::CXmlElement() : m_pData(nullptr), m_listChild(10), m_pParent(nullptr), m_posFind(nullptr) {}

CXmlElement::~CXmlElement() {
  DeleteChildren();
  FreeData();
}

void CXmlElement::DeleteChildren() {
  // Iterative, so that a deeply nested (or malformed, never closed) tree does
  // not take one stack frame per level to free.
  std::vector<CObject*> pending;
  for (POSITION pos = m_listChild.GetHeadPosition(); pos != nullptr;) pending.push_back(m_listChild.GetNext(pos));
  m_listChild.RemoveAll();
  m_posFind = nullptr;
  while (!pending.empty()) {
    CObject* pObject = pending.back();
    pending.pop_back();
    if (auto* pElement = dynamic_cast<CXmlElement*>(pObject)) {
      CObList& children = pElement->m_listChild;
      for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) pending.push_back(children.GetNext(pos));
      children.RemoveAll();
      pElement->m_posFind = nullptr;
    }
    delete pObject;
  }
}

void CXmlElement::FreeData() {
  delete[] m_pData;
  m_pData = nullptr;
}

namespace {
bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }
}  // namespace

CString CXmlElement::GetAttribute(const CString& lpszName) const {
  const std::string& text = m_strAttributes.Bytes();
  const std::string key = lpszName.Bytes() + "=";
  if (lpszName.IsEmpty()) return CString();
  // A match starts the text or follows a blank, outside any quoted value, so
  // "name" is not found inside "externalname" or inside a value.
  size_t p = std::string::npos;
  bool inQuotes = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      inQuotes = !inQuotes;
      continue;
    }
    if (inQuotes || (i > 0 && !IsBlank(text[i - 1]))) continue;
    if (text.compare(i, key.size(), key) == 0) {
      p = i;
      break;
    }
  }
  if (p == std::string::npos) return CString();
  const size_t first = p + key.size() + 1;  // past the name, '=' and the opening quote
  if (first >= text.size()) return CString();
  size_t last = text.find('"', first);
  if (last == std::string::npos) last = text.size();
  return CString(text.c_str() + first, static_cast<int>(last - first));
}
