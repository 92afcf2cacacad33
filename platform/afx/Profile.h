// The application profile: an INI-style store of sections of entries.
//
// It lives in memory until a file is named; from then on it is read from
// that file and the whole file is written again after every change, so the
// file always holds what was written. Section and entry names are compared
// without regard to ASCII case and kept as first written, backslashes
// included ("Settings\Connection" is one section). Lines that are no entry
// (comments, blank lines) are kept in their places. Text is bytes as given
// (code page 949); the file ends its lines with "\r\n" and reads "\n" too.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace qz {

class Profile {
 public:
  // Reads path (a system path; a missing file is an empty profile) and writes
  // there from now on. An empty path goes back to memory only, keeping the entries.
  bool SetFile(const std::string& path);
  std::string File() const;

  // false when the entry is missing.
  bool Get(const std::string& section, const std::string& entry, std::string* value) const;
  // Writes or replaces the entry; false only when the file could not be written.
  bool Write(const std::string& section, const std::string& entry, const std::string& value);
  bool RemoveEntry(const std::string& section, const std::string& entry);
  bool RemoveSection(const std::string& section);

  std::string Text() const;  // the INI text as the file holds it

 private:
  struct Line {
    std::string key;  // empty for a line that is no entry
    std::string value;
    std::string raw;
  };
  struct Section {
    std::string name;
    std::vector<Line> lines;
  };

  void Parse(const std::string& text);
  Section* FindSection(const std::string& name);
  const Section* FindSection(const std::string& name) const;
  bool SaveLocked() const;
  std::string TextLocked() const;

  mutable std::mutex m_lock;
  std::string m_file;
  std::vector<Line> m_head;  // lines before the first section
  std::vector<Section> m_sections;
};

}  // namespace qz
