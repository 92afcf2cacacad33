// The application profile: the bytes are an INI file that qz::Profile
// reads when the host names it, then entries are looked up and the text is
// made again as the store writes it. Any input is a profile; a crash, a
// hang or a text that does not read back the same is a finding.
#include <cstdlib>
#include <string>

#include "platform/afx/Profile.h"
#include "tests/fuzz/FuzzTarget.h"

QZ_FUZZ_ENTRY(data, size) {
  const std::string& path = qzfuzz::WriteScratchFile(data, size, ".ini");
  qz::Profile profile;
  profile.SetFile(path);
  std::string value;
  profile.Get("Settings", "Window", &value);
  profile.Get("Settings\\Connection", "UseWildCards", &value);
  const std::string text = profile.Text();
  // Back to memory, then the text it makes read once more: the same text.
  profile.SetFile(std::string());
  const std::string& again = qzfuzz::WriteScratchFile(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                                      ".again.ini");
  qz::Profile reread;
  reread.SetFile(again);
  if (reread.Text() != text) std::abort();
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  // The application tests' profile, with names in other cases, quotes,
  // Korean entries and lines that are no entry.
  out.Add("settings",
          qzfuzz::TextBytes("; the host's settings\r\n[Settings]\r\nWindow=\"maximised\"\r\nCount=-5\r\n\r\n"
                            "[Settings\\Connection]\r\nUseWildCards=1\r\n"
                            "[\xb8\xf0\xb5\xa8]\r\n\xc0\xcc\xb8\xa7=\xc3\xb6\xb0\xf1\r\nMask=0x1F\r\n"));
  out.Add("head-lines", qzfuzz::TextBytes("before any section\nkey=value\n[A]\n=no key\nnoequals\n[a]\nK=second\n"));
}
