/*
 * Keeps the registry as a tree of keys under a fixed set of named roots and mirrors it to a text
 * file when one is named. A call on a handle takes the lock, turns the handle into a root index
 * and a list of path parts, and walks the tree afresh, so no handle holds a pointer into it.
 * Creating a key or setting a value ends in SaveLocked, which rewrites the whole file from the
 * tree. Loading parses the text into separate roots, which replace the old ones only if every line
 * was good. The helpers in the unnamed namespace take no lock themselves.
 */
#include "platform/win/RegistryStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/win/CodePage.h"
#include "platform/win/OsPath.h"
#include "platform/win/Registry.h"
#include "platform/win/WinConst.h"

namespace {

using Key = qz::RegistryStore::Key;
using Value = qz::RegistryStore::Value;

struct RootName {
  ULONG_PTR handle;
  const char* name;
};
// The position in this table is the root index used everywhere else: m_roots, OpenPath::root and
// the fresh roots of SetFile and Parse all follow this order.
const RootName kRoots[] = {
    {0x80000000u, "HKEY_CLASSES_ROOT"}, {0x80000001u, "HKEY_CURRENT_USER"},   {0x80000002u, "HKEY_LOCAL_MACHINE"},
    {0x80000003u, "HKEY_USERS"},        {0x80000005u, "HKEY_CURRENT_CONFIG"},
};
constexpr int kRootCount = static_cast<int>(sizeof kRoots / sizeof kRoots[0]);

unsigned char Upper(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

// Name order ignoring ASCII case, letters folded to capitals; a double-byte
// character is compared whole, so its trail byte is never folded.
int CompareNames(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    unsigned ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
    // A lead byte and its trail become one number, larger than that of a single byte, so such
    // characters sort after ASCII. A lead byte that ends the name has no trail and is compared
    // alone.
    if (qz::IsCp949LeadByte(static_cast<unsigned char>(ca)) && i + 1 < a.size()) {
      ca = (ca << 8) | static_cast<unsigned char>(a[++i]);
    } else {
      ca = Upper(static_cast<unsigned char>(ca));
    }
    if (qz::IsCp949LeadByte(static_cast<unsigned char>(cb)) && j + 1 < b.size()) {
      cb = (cb << 8) | static_cast<unsigned char>(b[++j]);
    } else {
      cb = Upper(static_cast<unsigned char>(cb));
    }
    // Folding to capitals decides where signs go: "a_" sorts after "AB", because '_' is 0x5F and
    // 'B' is 0x42. Folded to small letters, 'b' would be 0x62 and the order would turn round.
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  // One name is the beginning of the other here, and the longer one sorts later.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

// Splits a key path at its '\' separators (never at a trail byte). An empty
// part fails, except after a trailing separator.
bool SplitPath(const std::string& text, std::vector<std::string>* parts) {
  std::string part;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The pair is taken in one step, so the byte after a lead byte is not tested as a separator.
    if (qz::IsCp949LeadByte(c) && i + 1 < text.size()) {
      part += text[i];
      part += text[++i];
    } else if (c == '\\') {
      // The part is still empty after a leading separator or between two in a row, so "\A" and
      // "A\\B" fail. "A\" leaves nothing over at the end and gives just A.
      if (part.empty()) return false;
      parts->push_back(part);
      part.clear();
    } else {
      part += text[i];
    }
  }
  if (!part.empty()) parts->push_back(part);
  return true;
}

// A binary search, which needs the subkeys sorted by this same CompareNames. lower_bound gives the
// first name not below the wanted one, so a second comparison must tell a match from a mere
// insertion place.
Key* FindSubkey(const Key& key, const std::string& name) {
  auto at = std::lower_bound(key.subkeys.begin(), key.subkeys.end(), name,
                             [](const std::unique_ptr<Key>& k, const std::string& n) { return CompareNames(k->name, n) < 0; });
  if (at == key.subkeys.end() || CompareNames((*at)->name, name) != 0) return nullptr;
  return at->get();
}

// The subkey of that name, made in its place when missing.
Key* AddSubkey(Key& key, const std::string& name, bool* made) {
  auto at = std::lower_bound(key.subkeys.begin(), key.subkeys.end(), name,
                             [](const std::unique_ptr<Key>& k, const std::string& n) { return CompareNames(k->name, n) < 0; });
  if (at != key.subkeys.end() && CompareNames((*at)->name, name) == 0) return at->get();
  auto made_key = std::make_unique<Key>();
  made_key->name = name;
  *made = true;
  // Inserting at the place the search found keeps the order that FindSubkey relies on. Only the
  // unique_ptrs move, not the keys, so a Key pointer held by Parse or CreateKey stays good while
  // siblings are added.
  return key.subkeys.insert(at, std::move(made_key))->get();
}

// A linear search, since values stay in the order they were set. The pointer is good only until
// the vector grows.
Value* FindValue(std::vector<Value>& values, const std::string& name) {
  for (Value& v : values) {
    if (CompareNames(v.name, name) == 0) return &v;
  }
  return nullptr;
}

const Value* FindValue(const std::vector<Value>& values, const std::string& name) {
  return FindValue(const_cast<std::vector<Value>&>(values), name);
}

// Replacing a value keeps its position and the first spelling of its name; only a new name goes to
// the end.
void SetValueIn(Key& key, const std::string& name, DWORD type, std::string data) {
  if (Value* v = FindValue(key.values, name)) {
    v->type = type;
    v->data = std::move(data);
  } else {
    key.values.push_back(Value{name, type, std::move(data)});
  }
}

// Copies a name into a caller's buffer of *size characters with the terminator.
LONG CopyName(const std::string& name, LPSTR buffer, DWORD* size) {
  if (buffer == nullptr || size == nullptr) return ERROR_INVALID_PARAMETER;
  // The test leaves room for the terminator. "Fonts" with *size 5 fails and sets *size to 6; with
  // 6 it is copied and *size becomes 5.
  if (name.size() >= *size) {
    *size = static_cast<DWORD>(name.size() + 1);
    return ERROR_MORE_DATA;
  }
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// Whether the data fits the caller's buffer; a null buffer asks for the size.
bool DataFits(const Value& v, const BYTE* data, const DWORD* size) {
  // Reads *size whenever a buffer is given, so callers must first refuse a buffer without a size.
  return data == nullptr || *size >= v.data.size();
}

void CopyData(const Value& v, DWORD* type, BYTE* data, DWORD* size) {
  if (type != nullptr) *type = v.type;
  if (size == nullptr) return;
  if (data != nullptr && !v.data.empty()) std::memcpy(data, v.data.data(), v.data.size());
  *size = static_cast<DWORD>(v.data.size());
}

// --- The file's text ---

std::string Quote(const std::string& text) {
  // Escapes byte by byte, as ReadQuoted undoes it. Line breaks have to be escaped because Parse
  // cuts the text into lines before it looks at quotes.
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

// The quoted form drops the terminator and Parse puts exactly one back, so only data that survives
// this round trip qualifies. "ab" with one NUL at its end does; "ab" without it, text with a NUL
// inside and empty data are written as hex.
bool IsPlainText(const Value& v) {
  return v.type == REG_SZ && !v.data.empty() && v.data.back() == '\0' &&
         v.data.find('\0') == v.data.size() - 1;
}

void AppendValue(const Value& v, std::string* out) {
  *out += v.name.empty() ? std::string("@") : Quote(v.name);
  *out += '=';
  if (IsPlainText(v)) {
    *out += Quote(v.data.substr(0, v.data.size() - 1));
  } else {
    static const char kHex[] = "0123456789abcdef";
    // The longest result is "hex(" with 4 characters, 8 digits, "):" and the terminator, 15 in
    // all.
    char type[16];
    std::snprintf(type, sizeof type, "hex(%x):", v.type);
    *out += type;
    for (size_t i = 0; i < v.data.size(); ++i) {
      unsigned char b = static_cast<unsigned char>(v.data[i]);
      if (i > 0) *out += ',';
      *out += kHex[b >> 4];
      *out += kHex[b & 15];
    }
  }
  *out += "\r\n";
}

// A key's values must come straight after its own line and before its subkeys, since Parse gives a
// value to the last key line read. Subkeys always get a line, so that keys without values survive
// a reload.
void AppendKey(const Key& key, const std::string& path, bool line, std::string* out) {
  if (line) {
    *out += "[" + path + "]\r\n";
    for (const Value& v : key.values) AppendValue(v, out);
    *out += "\r\n";
  }
  for (const auto& sub : key.subkeys) AppendKey(*sub, path + "\\" + sub->name, true, out);
}

// Reads a quoted text starting at text[at] == '"'; at ends after the closing quote.
bool ReadQuoted(const std::string& text, size_t* at, std::string* out) {
  size_t i = *at + 1;
  for (; i < text.size() && text[i] != '"'; ++i) {
    if (text[i] != '\\') {
      *out += text[i];
      continue;
    }
    // A backslash at the end of the text has nothing to escape, and the closing quote is missing
    // as well.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\': *out += '\\'; break;
      case '"': *out += '"'; break;
      case 'r': *out += '\r'; break;
      case 'n': *out += '\n'; break;
      default: return false;
    }
  }
  if (i == text.size()) return false;
  *at = i + 1;
  return true;
}

// Gives -1 for anything else, which callers test before using the result. Capitals are read too,
// though AppendValue writes small letters.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "hex(T):bb,bb,..." from text[at] to the end.
bool ReadHex(const std::string& text, size_t at, DWORD* type, std::string* out) {
  if (text.compare(at, 4, "hex(") != 0) return false;
  at += 4;
  unsigned long long t = 0;
  size_t digits = 0;
  for (; at < text.size() && HexDigit(text[at]) >= 0; ++at, ++digits) {
    t = t * 16 + static_cast<unsigned>(HexDigit(text[at]));
    // Checked after each digit, so t is at most 0xFFFFFFFF before the next multiplication by 16
    // and cannot wrap in 64 bits, however many digits follow.
    if (t > 0xFFFFFFFFull) return false;
  }
  if (digits == 0 || text.compare(at, 2, "):") != 0) return false;
  at += 2;
  *type = static_cast<DWORD>(t);
  // Nothing after the colon is a value without data, as in hex(3): alone.
  if (at == text.size()) return true;
  for (;;) {
    if (at + 2 > text.size() || HexDigit(text[at]) < 0 || HexDigit(text[at + 1]) < 0) return false;
    *out += static_cast<char>(HexDigit(text[at]) * 16 + HexDigit(text[at + 1]));
    at += 2;
    if (at == text.size()) return true;
    // A comma promises another byte, so "01,02" passes while "01," fails at the top of the next
    // round.
    if (text[at++] != ',') return false;
  }
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// Parses a whole file into fresh roots; false with the first bad line.
bool Parse(const std::string& text, std::vector<Key>* roots, int* badLine) {
  // Points into roots, which must therefore keep its size during the parse. It stays set across
  // blank lines, so a value after one still belongs to the last key line.
  Key* current = nullptr;
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack its '\n'; start then lands past the end of the text and the loop
    // stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank lines are skipped, so that badLine is the position in the file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (IsBlank(line)) continue;
    // Stays false unless a branch accepts the whole line. An unknown root, a value before the
    // first key line and unrecognised text all reach the same failure below.
    bool good = false;
    // Only the last character closes the line, so a ']' inside a key name needs no escape.
    if (line.front() == '[' && line.size() >= 2 && line.back() == ']') {
      std::vector<std::string> parts;
      if (SplitPath(line.substr(1, line.size() - 2), &parts) && !parts.empty()) {
        for (int r = 0; r < kRootCount && !good; ++r) {
          if (CompareNames(parts[0], kRoots[r].name) != 0) continue;
          current = &(*roots)[static_cast<size_t>(r)];
          bool made = false;
          // Missing parents are made on the way, and a repeated key line leads back to the same
          // key, so made is of no interest here.
          for (size_t p = 1; p < parts.size(); ++p) current = AddSubkey(*current, parts[p], &made);
          good = true;
        }
      }
    } else if (current != nullptr && (line.front() == '"' || line.front() == '@')) {
      std::string name;
      // For '@' the name stays empty and at already stands where '=' must be; for a quoted name
      // ReadQuoted moves it there.
      size_t at = 1;
      if (line.front() == '"') at = 0;
      if ((line.front() == '@' || ReadQuoted(line, &at, &name)) && at < line.size() && line[at] == '=') {
        ++at;
        std::string data;
        DWORD type = REG_SZ;
        if (at < line.size() && line[at] == '"') {
          good = ReadQuoted(line, &at, &data) && at == line.size();
          // Puts back the terminator that AppendValue left out.
          data += '\0';
        } else {
          good = ReadHex(line, at, &type, &data);
        }
        if (good) SetValueIn(*current, name, type, std::move(data));
      }
    }
    if (!good) {
      if (badLine != nullptr) *badLine = number;
      return false;
    }
  }
  return true;
}

// The whole file at an OS path; *missing tells a missing file from one that
// could not be read.
bool ReadWholeFile(const std::string& osPath, std::string* bytes, bool* missing) {
  *missing = false;
  int fd = ::open(osPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *missing = errno == ENOENT;
    return false;
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal that arrives before any data is no failure, so the read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes->append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool WriteWholeFile(const std::string& osPath, const std::string& bytes) {
  int fd = ::open(osPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes, so done advances by what was accepted and the loop
    // sends the rest.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Closing can report an error of an earlier write, so its result counts too.
  return ::close(fd) == 0;
}

}  // namespace

namespace qz {

RegistryStore::RegistryStore() : m_roots(kRootCount) {
  for (int r = 0; r < kRootCount; ++r) m_roots[static_cast<size_t>(r)].name = kRoots[r].name;
}

RegistryStore::~RegistryStore() = default;

// Root handles are recognised by value and need no entry in m_handles, so they work without being
// opened. Other handles give a copy of their path, which the caller may extend.
LONG RegistryStore::Resolve(HKEY key, OpenPath* path) const {
  ULONG_PTR id = reinterpret_cast<ULONG_PTR>(key);
  for (int r = 0; r < kRootCount; ++r) {
    if (kRoots[r].handle == id) {
      *path = OpenPath{r, {}};
      return ERROR_SUCCESS;
    }
  }
  auto it = m_handles.find(id);
  if (it == m_handles.end()) return ERROR_INVALID_HANDLE;
  *path = it->second;
  return ERROR_SUCCESS;
}

// A path without parts is the root itself, so a root is always found.
const RegistryStore::Key* RegistryStore::Find(const OpenPath& path) const {
  const Key* k = &m_roots[static_cast<size_t>(path.root)];
  for (const std::string& part : path.parts) {
    k = FindSubkey(*k, part);
    if (k == nullptr) return nullptr;
  }
  return k;
}

LONG RegistryStore::Locate(HKEY key, OpenPath* path, const Key** found) const {
  LONG rc = Resolve(key, path);
  if (rc != ERROR_SUCCESS) return rc;
  *found = Find(*path);
  // The handle is open but its key is not in the tree, which can happen after SetFile or Clear.
  return *found != nullptr ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// Each open gets its own number, even for the same key, so closing one handle leaves the others
// open. The caller holds m_lock.
HKEY RegistryStore::AddHandle(OpenPath path) {
  ULONG_PTR id = m_nextHandle;
  m_nextHandle += 4;
  m_handles.emplace(id, std::move(path));
  return reinterpret_cast<HKEY>(id);
}

LONG RegistryStore::OpenKey(HKEY key, LPCSTR subKey, HKEY* result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(m_lock);
  OpenPath path;
  const Key* k = nullptr;
  LONG rc = Locate(key, &path, &k);
  if (rc != ERROR_SUCCESS) return rc;
  // The parts are added to those of the parent handle: from a handle on
  // HKEY_CURRENT_USER\Software, "A\B" gives Software, A, B.
  if (!SplitPath(subKey ? subKey : "", &path.parts)) return ERROR_BAD_PATHNAME;
  if (Find(path) == nullptr) return ERROR_FILE_NOT_FOUND;
  *result = AddHandle(std::move(path));
  return ERROR_SUCCESS;
}

LONG RegistryStore::CreateKey(HKEY key, LPCSTR subKey, HKEY* result, DWORD* disposition) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(m_lock);
  OpenPath path;
  const Key* found = nullptr;
  LONG rc = Locate(key, &path, &found);
  if (rc != ERROR_SUCCESS) return rc;
  Key* k = const_cast<Key*>(found);
  std::vector<std::string> parts;
  if (!SplitPath(subKey ? subKey : "", &parts)) return ERROR_BAD_PATHNAME;
  // A line break in a key name could not be written as a key line.
  for (const std::string& part : parts) {
    // All parts are checked before the first key is made, so a refused path leaves the tree
    // unchanged.
    if (part.find_first_of("\r\n") != std::string::npos) return ERROR_INVALID_PARAMETER;
  }
  bool anyMade = false, lastMade = false;
  for (const std::string& part : parts) {
    // AddSubkey sets the flag but does not clear it. With only Software present, "Software\A\B"
    // runs through false, true, true and reports a new key; an empty path makes nothing, reports
    // an existing key and saves nothing.
    lastMade = false;
    k = AddSubkey(*k, part, &lastMade);
    anyMade = anyMade || lastMade;
    path.parts.push_back(part);
  }
  if (disposition != nullptr) *disposition = lastMade ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = AddHandle(std::move(path));
  return anyMade ? SaveLocked() : ERROR_SUCCESS;
}

LONG RegistryStore::QueryValue(HKEY key, LPCSTR name, DWORD* type, BYTE* data, DWORD* size) const {
  if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(m_lock);
  OpenPath path;
  const Key* k = nullptr;
  LONG rc = Locate(key, &path, &k);
  if (rc != ERROR_SUCCESS) return rc;
  const Value* v = FindValue(k->values, name ? name : "");
  if (v == nullptr) return ERROR_FILE_NOT_FOUND;
  // This fails only when data is given, and the first check has then made sure of size, so *size
  // can be written. The type is reported even though the data is not copied.
  if (!DataFits(*v, data, size)) {
    if (type != nullptr) *type = v->type;
    *size = static_cast<DWORD>(v->data.size());
    return ERROR_MORE_DATA;
  }
  CopyData(*v, type, data, size);
  return ERROR_SUCCESS;
}

LONG RegistryStore::SetValue(HKEY key, LPCSTR name, DWORD type, const BYTE* data, DWORD size) {
  if (data == nullptr && size > 0) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(m_lock);
  OpenPath path;
  const Key* found = nullptr;
  LONG rc = Locate(key, &path, &found);
  if (rc != ERROR_SUCCESS) return rc;
  Key* k = const_cast<Key*>(found);
  SetValueIn(*k, name ? name : "", type, size > 0 ? std::string(reinterpret_cast<const char*>(data), size) : "");
  return SaveLocked();
}

LONG RegistryStore::EnumKey(HKEY key, DWORD index, LPSTR name, DWORD* nameSize) const {
  std::lock_guard<std::mutex> guard(m_lock);
  OpenPath path;
  const Key* k = nullptr;
  LONG rc = Locate(key, &path, &k);
  if (rc != ERROR_SUCCESS) return rc;
  // The index is a position in the sorted list, so a key added during an enumeration can shift
  // those after it.
  if (index >= k->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  return CopyName(k->subkeys[index]->name, name, nameSize);
}

LONG RegistryStore::EnumValue(HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD* type, BYTE* data,
                              DWORD* dataSize) const {
  if (data != nullptr && dataSize == nullptr) return ERROR_INVALID_PARAMETER;
  if (name == nullptr || nameSize == nullptr) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(m_lock);
  OpenPath path;
  const Key* k = nullptr;
  LONG rc = Locate(key, &path, &k);
  if (rc != ERROR_SUCCESS) return rc;
  if (index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
  const Value& v = k->values[index];
  bool nameFits = v.name.size() < *nameSize;
  bool dataFits = DataFits(v, data, dataSize);
  // Both sizes are reported in one call, and nothing is copied unless name and data both fit.
  if (!nameFits || !dataFits) {
    if (!nameFits) *nameSize = static_cast<DWORD>(v.name.size() + 1);
    if (!dataFits) *dataSize = static_cast<DWORD>(v.data.size());
    return ERROR_MORE_DATA;
  }
  CopyName(v.name, name, nameSize);
  CopyData(v, type, data, dataSize);
  return ERROR_SUCCESS;
}

LONG RegistryStore::CloseKey(HKEY key) {
  std::lock_guard<std::mutex> guard(m_lock);
  ULONG_PTR id = reinterpret_cast<ULONG_PTR>(key);
  // The roots have no entry in m_handles, so without this test closing one would answer
  // ERROR_INVALID_HANDLE.
  for (const RootName& root : kRoots) {
    if (root.handle == id) return ERROR_SUCCESS;
  }
  return m_handles.erase(id) > 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

bool RegistryStore::SetFile(const std::string& path, int* badLine) {
  if (badLine != nullptr) *badLine = 0;
  std::lock_guard<std::mutex> guard(m_lock);
  if (path.empty()) {
    m_file.clear();
    return true;
  }
  std::string text;
  bool missing = false;
  // A missing file leaves the text empty, which parses to an empty tree. Other read errors stop
  // here, with badLine still 0.
  if (!ReadWholeFile(ToOsPath(path.c_str()), &text, &missing) && !missing) return false;
  std::vector<Key> roots(kRootCount);
  for (int r = 0; r < kRootCount; ++r) roots[static_cast<size_t>(r)].name = kRoots[r].name;
  if (!Parse(text, &roots, badLine)) return false;
  // Tree and file name change only after the parse succeeded. Handles are left alone; their paths
  // are looked up in the new tree at the next use.
  m_roots = std::move(roots);
  m_file = path;
  return true;
}

std::string RegistryStore::File() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_file;
}

std::string RegistryStore::Text() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return TextLocked();
}

std::string RegistryStore::TextLocked() const {
  std::string text;
  for (const Key& root : m_roots) AppendKey(root, root.name, !root.values.empty(), &text);
  return text;
}

void RegistryStore::Clear() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_file.clear();
  // The root entries and their names stay, because handles refer to them by index and TextLocked
  // starts its paths with the names. The file on disk is not rewritten.
  for (Key& root : m_roots) {
    root.subkeys.clear();
    root.values.clear();
  }
}

// The caller must already hold m_lock. That is why it uses TextLocked: Text would lock the same
// non-recursive mutex again.
LONG RegistryStore::SaveLocked() const {
  if (m_file.empty()) return ERROR_SUCCESS;
  return WriteWholeFile(ToOsPath(m_file.c_str()), TextLocked()) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

RegistryStore& Registry() {
  // Built at the first call; the language lets only one thread do so while others wait.
  static RegistryStore store;
  return store;
}

}  // namespace qz
