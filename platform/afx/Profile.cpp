/*
 * Keeps INI text as sections of raw lines, so entries that are not touched go back to the file
 * with their own spacing and quotes. SetFile has Parse fill the head lines and the sections; Get,
 * Write and the removals look names up there, and a change goes on to SaveLocked, which writes out
 * the whole text. The public methods take m_lock and the private helpers count on it being held,
 * as the mutex is not recursive.
 */
#include "platform/afx/Profile.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/win/OsPath.h"

namespace {

// Only the bytes A to Z are folded, whatever the locale; other bytes must match exactly.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// A value in matching quotes is read without them.
std::string Unquote(const std::string& v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

}  // namespace

namespace qz {

// Returns true in every case: a file that cannot be opened leaves the profile empty, with its path
// kept for later saves.
bool Profile::SetFile(const std::string& path) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_file = path;
  // Leaving before the two clears is what keeps the entries in memory.
  if (path.empty()) return true;
  m_head.clear();
  m_sections.clear();
  std::ifstream in(ToOsPath(path.c_str()), std::ios::binary);
  if (!in) return true;
  Parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  return true;
}

std::string Profile::File() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_file;
}

bool Profile::Get(const std::string& section, const std::string& entry, std::string* value) const {
  std::lock_guard<std::mutex> guard(m_lock);
  const Section* s = FindSection(section);
  if (s == nullptr) return false;
  for (const Line& line : s->lines) {
    // Lines that are no entry have an empty key; without the first test an empty entry name would
    // match a comment. Of duplicate entries the first one wins.
    if (!line.key.empty() && SameName(line.key, entry)) {
      if (value != nullptr) *value = line.value;
      return true;
    }
  }
  return false;
}

bool Profile::Write(const std::string& section, const std::string& entry, const std::string& value) {
  std::lock_guard<std::mutex> guard(m_lock);
  Section* s = FindSection(section);
  if (s == nullptr) {
    m_sections.push_back(Section{section, {}});
    // Taken after the push, since growing the vector may move its sections.
    s = &m_sections.back();
  }
  Line* found = nullptr;
  for (Line& line : s->lines) {
    if (!line.key.empty() && SameName(line.key, entry)) {
      found = &line;
      break;
    }
  }
  if (found != nullptr) {
    found->value = value;
    // TextLocked writes raw alone, so a new value reaches the file only through it. The key keeps
    // its first spelling.
    found->raw = found->key + "=" + value;
  } else {
    // After the section's last entry, before the blank lines that end it.
    size_t at = s->lines.size();
    while (at > 0 && Trim(s->lines[at - 1].raw).empty()) --at;
    // With the lines a=1, b=2 and one blank, at falls from 3 to 2: the new entry becomes the third
    // line and the blank stays last.
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), Line{entry, value, entry + "=" + value});
  }
  return SaveLocked();
}

// Nothing to remove counts as success and leaves the file alone; false comes only from a failed
// save.
bool Profile::RemoveEntry(const std::string& section, const std::string& entry) {
  std::lock_guard<std::mutex> guard(m_lock);
  Section* s = FindSection(section);
  if (s == nullptr) return true;
  for (size_t i = 0; i < s->lines.size(); ++i) {
    if (!s->lines[i].key.empty() && SameName(s->lines[i].key, entry)) {
      s->lines.erase(s->lines.begin() + static_cast<std::ptrdiff_t>(i));
      return SaveLocked();
    }
  }
  return true;
}

bool Profile::RemoveSection(const std::string& section) {
  std::lock_guard<std::mutex> guard(m_lock);
  for (size_t i = 0; i < m_sections.size(); ++i) {
    if (SameName(m_sections[i].name, section)) {
      m_sections.erase(m_sections.begin() + static_cast<std::ptrdiff_t>(i));
      return SaveLocked();
    }
  }
  return true;
}

std::string Profile::Text() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return TextLocked();
}

void Profile::Parse(const std::string& text) {
  std::istringstream in(text);
  std::string raw;
  std::vector<Line>* lines = &m_head;
  while (std::getline(in, raw)) {
    // getline splits at "\n" only, so the "\r" of a "\r\n" ending is dropped here; TextLocked puts
    // it back.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string t = Trim(raw);
    if (t.size() >= 2 && t.front() == '[') {
      // A header without its closing bracket falls through as an ordinary line: "[a=1" becomes an
      // entry named "[a".
      size_t close = t.find(']');
      if (close != std::string::npos) {
        m_sections.push_back(Section{Trim(t.substr(1, close - 1)), {}});
        // Later lines go to this section. The pointer is set anew after each push, which may have
        // moved the older sections.
        lines = &m_sections.back().lines;
        continue;
      }
    }
    Line line{"", "", raw};
    size_t eq = t.find('=');
    if (!t.empty() && t[0] != ';' && t[0] != '#' && eq != std::string::npos && eq > 0) {
      line.key = Trim(t.substr(0, eq));
      // The line name = "a b" gives the key name and the value a b, while raw still holds the
      // quotes and spaces.
      line.value = Unquote(Trim(t.substr(eq + 1)));
    }
    lines->push_back(line);
  }
}

Profile::Section* Profile::FindSection(const std::string& name) {
  for (Section& s : m_sections) {
    if (SameName(s.name, name)) return &s;
  }
  return nullptr;
}

const Profile::Section* Profile::FindSection(const std::string& name) const {
  for (const Section& s : m_sections) {
    if (SameName(s.name, name)) return &s;
  }
  return nullptr;
}

bool Profile::SaveLocked() const {
  // A profile in memory only has nothing to write, which counts as saved.
  if (m_file.empty()) return true;
  std::ofstream out(ToOsPath(m_file.c_str()), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  std::string text = TextLocked();
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out);
}

std::string Profile::TextLocked() const {
  std::string text;
  for (const Line& line : m_head) text += line.raw + "\r\n";
  for (const Section& s : m_sections) {
    text += "[" + s.name + "]\r\n";
    for (const Line& line : s.lines) text += line.raw + "\r\n";
  }
  return text;
}

}  // namespace qz
