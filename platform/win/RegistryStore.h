// The registry: an in-memory tree of keys and values under the predefined
// roots, which the Reg* calls of platform/win/Registry.h work on.
//
// Key and value names are compared ignoring ASCII case (double-byte
// characters of code page 949 whole) and kept as first written. Subkeys are
// kept in name order ignoring case, letters folded to capitals as Windows
// lists them; values in the order they were first set. A handle names its
// key by path, so it stays valid when a file is loaded; a handle whose key
// the loaded tree lacks answers ERROR_KEY_DELETED.
//
// Like the application profile, the store lives in memory until the host
// names a file; from then on it is read from that file and the whole file
// is written again after every change. The file is text, one line per key
// or value, lines ending in "\r\n" ("\n" read too):
//
//   [HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\Fonts]
//   "Arial (TrueType)"="arial.ttf"
//   @="the default value"
//   "Flags"=hex(4):01,00,00,00
//
// - A key line is a predefined root's name and the key's path in brackets.
//   Every key below a root has its line, subkeys after their parent in
//   enumeration order; a root has one only when it holds values.
// - A value line follows its key's line: the name in double quotes (@ for
//   the default value), '=', then the data. Data of type REG_SZ that is text
//   with one terminator at its end (no other NUL) is written as text in
//   double quotes, without the terminator; any other data as hex(T): with T
//   the type in hexadecimal and the bytes as two hex digits each, separated
//   by commas. Inside quotes '\' and '"' are escaped with '\', and a line
//   break as \r and \n. Text is code page 949 bytes.
// - Blank lines separate keys and are ignored on reading.
// A file with any other line is refused whole.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

namespace qz {

class RegistryStore {
 public:
  RegistryStore();
  ~RegistryStore();
  RegistryStore(const RegistryStore&) = delete;
  RegistryStore& operator=(const RegistryStore&) = delete;

  // The calls of platform/win/Registry.h on this store.
  LONG OpenKey(HKEY key, LPCSTR subKey, HKEY* result);
  LONG CreateKey(HKEY key, LPCSTR subKey, HKEY* result, DWORD* disposition);
  LONG QueryValue(HKEY key, LPCSTR name, DWORD* type, BYTE* data, DWORD* size) const;
  // Fails with ERROR_WRITE_FAULT when the named file could not be written;
  // the change is kept in memory.
  LONG SetValue(HKEY key, LPCSTR name, DWORD type, const BYTE* data, DWORD size);
  LONG EnumKey(HKEY key, DWORD index, LPSTR name, DWORD* nameSize) const;
  LONG EnumValue(HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD* type, BYTE* data,
                 DWORD* dataSize) const;
  LONG CloseKey(HKEY key);

  // Reads path (a system path; a missing file is an empty registry) and
  // writes there from now on; an empty path goes back to memory only,
  // keeping the tree. A file that does not parse is refused whole: false,
  // with its first bad line (from 1) in badLine (0 when it could not be
  // read), and the store keeps its tree and its file.
  bool SetFile(const std::string& path, int* badLine = nullptr);
  std::string File() const;

  std::string Text() const;  // the file's text for the tree as it is
  // Empties every root and forgets the file; open handles stay open.
  void Clear();

  struct Value {
    std::string name;
    DWORD type;
    std::string data;
  };
  struct Key {
    std::string name;
    std::vector<std::unique_ptr<Key>> subkeys;
    std::vector<Value> values;
  };

 private:
  struct OpenPath {
    int root;
    std::vector<std::string> parts;
  };

  LONG Resolve(HKEY key, OpenPath* path) const;
  const Key* Find(const OpenPath& path) const;
  // The open key a handle names (ERROR_KEY_DELETED when the tree lacks it).
  LONG Locate(HKEY key, OpenPath* path, const Key** found) const;
  HKEY AddHandle(OpenPath path);
  LONG SaveLocked() const;
  std::string TextLocked() const;

  mutable std::mutex m_lock;
  std::string m_file;
  std::vector<Key> m_roots;
  std::map<ULONG_PTR, OpenPath> m_handles;
  ULONG_PTR m_nextHandle = 0x1000;
};

// The process's registry, the one the Reg* calls use.
RegistryStore& Registry();

}  // namespace qz
