/*
 * Reads the sheet names out of a zipped XML workbook and keeps them in memory with one active
 * sheet; cell contents are not read. OpenXL has ReadSheetNames open the archive, find the workbook
 * part through the package relationships, load it, scan its start tags and convert the names to
 * code page 949. The archive is closed again before OpenXL returns, so later calls answer from the
 * stored list. While a workbook is open the list is not empty and the active index lies inside it;
 * QuitXL resets all three fields together.
 */
#include "platform/xl/XLControl.h"

#include <zip.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/win/CodePage.h"
#include "platform/win/OsPath.h"

namespace {

// Parts larger than this are not read (a damaged or hostile size field).
constexpr zip_uint64_t kMaxPartBytes = 64u << 20;

struct ZipCloser {
  // Discarding closes the archive without writing anything back.
  void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// Succeeds only when the whole part was read; after a short read out holds incomplete data and
// must not be used.
bool ReadPart(zip_t* z, const std::string& name, std::string& out) {
  zip_stat_t st;
  zip_stat_init(&st);
  // The size must be known and within the limit before out is allocated from it.
  if (zip_stat(z, name.c_str(), 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0 || st.size > kMaxPartBytes) {
    return false;
  }
  zip_file_t* f = zip_fopen(z, name.c_str(), 0);
  if (f == nullptr) return false;
  out.assign(static_cast<size_t>(st.size), '\0');
  // An empty part skips the read and counts as success.
  zip_int64_t got = st.size == 0 ? 0 : zip_fread(f, &out[0], st.size);
  zip_fclose(f);
  return got == static_cast<zip_int64_t>(st.size);
}

// Replaces the five named entities and character references; false for an
// unknown or unterminated reference.
bool DecodeEntities(const std::string& in, std::string& out) {
  // Clearing first means in and out must be different strings.
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '&') {
      out += in[i];
      continue;
    }
    size_t end = in.find(';', i);
    if (end == std::string::npos) return false;
    std::string name = in.substr(i + 1, end - i - 1);
    // Leaves i on the semicolon, so the loop's increment goes on behind it.
    i = end;
    if (name == "amp") out += '&';
    else if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else if (name.size() > 1 && name[0] == '#') {
      char* stop = nullptr;
      unsigned long cp = name[1] == 'x' ? std::strtoul(name.c_str() + 2, &stop, 16)
                                         : std::strtoul(name.c_str() + 1, &stop, 10);
      // Trailing junk, as in "#12z", leaves stop short of the end. A reference without digits,
      // such as "#x", gives 0 and is refused as well.
      if (stop == nullptr || *stop != '\0' || cp == 0 || cp > 0x10FFFF) return false;
      // UTF-8 of the code point.
      if (cp < 0x80) {
        out += static_cast<char>(cp);
      } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
      } else if (cp < 0x10000) {
        // Example: U+AC00 becomes EA B0 80, from its top 4, middle 6 and low 6 bits.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
      } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
      }
    } else {
      return false;
    }
  }
  return true;
}

// One start (or empty-element) tag: its name without a namespace prefix and
// its attributes, names likewise without prefix, values decoded.
struct Tag {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  // The first match wins, which matters because "id" and "r:id" are both stored as "id". The
  // pointer is valid while the tag's attributes stay unchanged.
  const std::string* Find(const char* attr) const {
    for (const auto& a : attributes) {
      if (a.first == attr) return &a.second;
    }
    return nullptr;
  }
};

std::string LocalName(const std::string& qname) {
  size_t colon = qname.find(':');
  return colon == std::string::npos ? qname : qname.substr(colon + 1);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The start tags of an XML text in document order; false when the text is
// not well formed enough to read them (an unterminated tag, comment or
// attribute, or an attribute without a quoted value).
bool StartTags(const std::string& xml, std::vector<Tag>& tags) {
  // Tags are appended to the caller's list, and those read before an error stay in it.
  size_t i = 0;
  while ((i = xml.find('<', i)) != std::string::npos) {
    // Comments and CDATA come before the general "<!" case because their content may hold '>',
    // which would end that skip too early.
    if (xml.compare(i, 4, "<!--") == 0) {
      size_t end = xml.find("-->", i + 4);
      if (end == std::string::npos) return false;
      i = end + 3;
      continue;
    }
    if (xml.compare(i, 9, "<![CDATA[") == 0) {
      size_t end = xml.find("]]>", i + 9);
      if (end == std::string::npos) return false;
      i = end + 3;
      continue;
    }
    if (i + 1 < xml.size() && (xml[i + 1] == '?' || xml[i + 1] == '!' || xml[i + 1] == '/')) {
      size_t end = xml.find('>', i);
      if (end == std::string::npos) return false;
      i = end + 1;
      continue;
    }
    size_t p = i + 1;
    size_t nameStart = p;
    while (p < xml.size() && !IsSpace(xml[p]) && xml[p] != '>' && xml[p] != '/') ++p;
    if (p >= xml.size() || p == nameStart) return false;
    Tag tag;
    tag.name = LocalName(xml.substr(nameStart, p - nameStart));
    for (;;) {
      while (p < xml.size() && IsSpace(xml[p])) ++p;
      if (p >= xml.size()) return false;
      if (xml[p] == '>') break;
      if (xml[p] == '/') {
        if (p + 1 >= xml.size() || xml[p + 1] != '>') return false;
        // Steps onto the '>', so both ways out of the loop leave p there and the scan resumes at p
        // + 1.
        ++p;
        break;
      }
      size_t attrStart = p;
      while (p < xml.size() && !IsSpace(xml[p]) && xml[p] != '=' && xml[p] != '>') ++p;
      std::string attr = xml.substr(attrStart, p - attrStart);
      while (p < xml.size() && IsSpace(xml[p])) ++p;
      if (p >= xml.size() || xml[p] != '=') return false;
      ++p;
      while (p < xml.size() && IsSpace(xml[p])) ++p;
      if (p >= xml.size() || (xml[p] != '"' && xml[p] != '\'')) return false;
      char quote = xml[p++];
      // Searching for the same quote lets a value hold '>' or the other kind of quote.
      size_t valueEnd = xml.find(quote, p);
      if (valueEnd == std::string::npos) return false;
      std::string value;
      // Decoded after the value is cut out, so an encoded quote cannot end it.
      if (!DecodeEntities(xml.substr(p, valueEnd - p), value)) return false;
      tag.attributes.emplace_back(LocalName(attr), value);
      p = valueEnd + 1;
    }
    tags.push_back(std::move(tag));
    i = p + 1;
  }
  return true;
}

// The name of the workbook part: the package's office-document relationship,
// else the usual place.
std::string WorkbookPartName(zip_t* z) {
  std::string rels;
  std::vector<Tag> tags;
  if (ReadPart(z, "_rels/.rels", rels) && StartTags(rels, tags)) {
    for (const Tag& t : tags) {
      const std::string* type = t.Find("Type");
      const std::string* target = t.Find("Target");
      if (t.name != "Relationship" || type == nullptr || target == nullptr) continue;
      const std::string suffix = "/officeDocument";
      // Only the end of the type is compared, so whatever precedes the suffix does not matter. The
      // size test keeps the subtraction from wrapping.
      if (type->size() >= suffix.size() && type->compare(type->size() - suffix.size(), suffix.size(), suffix) == 0) {
        if (target->empty()) break;
        // Archive names have no leading slash: "/xl/workbook.xml" becomes "xl/workbook.xml".
        return (*target)[0] == '/' ? target->substr(1) : *target;
      }
    }
  }
  return "xl/workbook.xml";
}

// The sheet names of a workbook file, in order; false when it cannot be read.
bool ReadSheetNames(const std::string& osPath, std::vector<CString>& sheets) {
  int error = 0;
  ZipPtr z(zip_open(osPath.c_str(), ZIP_RDONLY, &error));
  if (!z) return false;
  std::string workbook;
  std::vector<Tag> tags;
  if (!ReadPart(z.get(), WorkbookPartName(z.get()), workbook) || !StartTags(workbook, tags)) return false;
  if (tags.empty() || tags.front().name != "workbook") return false;
  bool inSheets = false;
  for (const Tag& t : tags) {
    // Stays set, since end tags are not reported; it only excludes sheet tags before the list
    // starts.
    if (t.name == "sheets") inSheets = true;
    if (!inSheets || t.name != "sheet") continue;
    const std::string* name = t.Find("name");
    // One sheet without a name fails the whole file rather than shifting the indexes of the
    // others.
    if (name == nullptr || name->empty()) return false;
    sheets.emplace_back(qz::Utf8ToCp949(*name).c_str());
  }
  // Requiring one sheet is what lets OpenXL make index 0 active.
  return !sheets.empty();
}

}  // namespace

CXLControl::CXLControl(BOOL bVisible) : m_bVisible(bVisible) {}

CXLControl::~CXLControl() { QuitXL(); }

BOOL CXLControl::OpenXL(LPCTSTR path, LPCTSTR sheet) {
  // The previous workbook is dropped first, so a failed open leaves the object closed, not on the
  // old file.
  QuitXL();
  std::string osPath = qz::ToOsPath(path != nullptr ? path : "");
  std::vector<CString> sheets;
  if (osPath.empty() || !ReadSheetNames(osPath, sheets)) return FALSE;
  m_sheets = std::move(sheets);
  m_bOpen = true;
  m_nActive = 0;
  // Must follow the assignments above, as SetActiveSheet fails while m_bOpen is false. Without a
  // sheet name the first sheet stays active; an unknown name fails the open.
  if (sheet != nullptr && *sheet != '\0' && !SetActiveSheet(sheet)) {
    QuitXL();
    return FALSE;
  }
  return TRUE;
}

// Ignores case and takes the first match; without one the active sheet stays as it was.
BOOL CXLControl::SetActiveSheet(LPCTSTR sheet) {
  if (!m_bOpen || sheet == nullptr) return FALSE;
  for (size_t i = 0; i < m_sheets.size(); ++i) {
    if (m_sheets[i].CompareNoCase(sheet) == 0) {
      m_nActive = static_cast<int>(i);
      return TRUE;
    }
  }
  return FALSE;
}

void CXLControl::QuitXL() {
  m_bOpen = false;
  m_sheets.clear();
  m_nActive = -1;
}

CString CXLControl::GetSheetName(int index) const {
  if (index < 0 || index >= GetSheetCount()) return CString();
  return m_sheets[static_cast<size_t>(index)];
}

// m_bOpen is tested first because the closed state's index of -1 would become a huge subscript.
CString CXLControl::GetActiveSheet() const { return m_bOpen ? m_sheets[static_cast<size_t>(m_nActive)] : CString(); }
