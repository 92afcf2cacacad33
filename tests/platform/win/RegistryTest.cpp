/*
 * Exercises the registry at two levels: the Reg* calls on the process-wide registry, and
 * RegistryStore objects used directly, with the text file they can be tied to. Keys are created or
 * opened first, and the handles obtained serve the later set, query and enumerate calls until they
 * are closed. The first fixture clears the shared registry around each test, while the other tests
 * use local stores. The file tests fill one store, compare its file with Text(), load that file
 * into a second store, and then offer damaged files that must change nothing.
 */
#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win/RegistryStore.h"
#include "platform/win/WinConst.h"
#include "tests/support/TempFolderFixture.h"

namespace {

const char kFonts[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

// The size includes the terminator, which becomes part of the stored data: "arial.ttf" takes 9 + 1
// = 10 bytes.
LONG SetText(qz::RegistryStore& store, HKEY key, const char* name, const char* text) {
  return store.SetValue(key, name, REG_SZ, reinterpret_cast<const BYTE*>(text),
                        static_cast<DWORD>(std::strlen(text) + 1));
}

std::vector<std::string> SubkeyNames(qz::RegistryStore& store, HKEY key) {
  std::vector<std::string> names;
  char name[256];
  for (DWORD i = 0;; ++i) {
    // The call replaces size with the length of the name, so the capacity has to be set again for
    // each index.
    DWORD size = sizeof name;
    // Any error ends the list, not just the end of the keys, so a name too long for the buffer
    // would also cut it short.
    if (store.EnumKey(key, i, name, &size) != ERROR_SUCCESS) break;
    names.emplace_back(name, size);
  }
  return names;
}

std::vector<std::string> ValueNames(qz::RegistryStore& store, HKEY key) {
  std::vector<std::string> names;
  char name[256];
  for (DWORD i = 0;; ++i) {
    DWORD size = sizeof name;
    // The null arguments ask for names only, without type or data.
    if (store.EnumValue(key, i, name, &size, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, size);
  }
  return names;
}

// The calls as the Parts make them, on the process's registry.
class RegistryCalls : public ::testing::Test {
 protected:
  // Clearing beforehand as well keeps keys left by other code from turning REG_CREATED_NEW_KEY
  // into REG_OPENED_EXISTING_KEY.
  void SetUp() override { qz::Registry().Clear(); }
  void TearDown() override { qz::Registry().Clear(); }
};

TEST_F(RegistryCalls, CreateSetQueryAndEnumerate) {
  HKEY fonts = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kFonts, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                           &fonts, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  const char file[] = "arial.ttf";
  ASSERT_EQ(RegSetValueEx(fonts, "Arial (TrueType)", 0, REG_SZ, reinterpret_cast<const BYTE*>(file), sizeof file),
            ERROR_SUCCESS);
  const DWORD flags = 0x01020304;
  ASSERT_EQ(RegSetValueEx(fonts, "Flags", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&flags), sizeof flags),
            ERROR_SUCCESS);

  HKEY opened = nullptr;
  // Different case and a closing separator still reach the key created above.
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\microsoft\\Windows NT\\CurrentVersion\\FONTS\\", 0, KEY_READ,
                         &opened),
            ERROR_SUCCESS);

  struct Case {
    const char* what;
    const char* value;
    DWORD bufferSize;  // 0: size only
    LONG result;
    // The value expected in the size argument after the call: the full data size, even when the
    // buffer was absent or too short.
    DWORD size;
    DWORD type;
  };
  const Case cases[] = {
      {"text", "arial (truetype)", 64, ERROR_SUCCESS, 10, REG_SZ},
      {"size only", "Arial (TrueType)", 0, ERROR_SUCCESS, 10, REG_SZ},
      {"short buffer", "Arial (TrueType)", 9, ERROR_MORE_DATA, 10, REG_SZ},
      {"bytes of another type", "flags", 4, ERROR_SUCCESS, 4, REG_DWORD},
      {"missing value", "Times (TrueType)", 64, ERROR_FILE_NOT_FOUND, 64, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BYTE data[64] = {};
    DWORD size = c.bufferSize == 0 ? 0 : c.bufferSize;
    // A marker for "not written": for the missing value both this 99 and the size of 64 must come
    // back untouched.
    DWORD type = 99;
    EXPECT_EQ(RegQueryValueEx(opened, c.value, nullptr, &type, c.bufferSize == 0 ? nullptr : data, &size), c.result);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(type, c.type);
    if (c.result == ERROR_SUCCESS && c.bufferSize > 0 && c.type == REG_SZ) {
      EXPECT_STREQ(reinterpret_cast<char*>(data), "arial.ttf");
    }
    if (c.type == REG_DWORD) {
      EXPECT_EQ(std::memcmp(data, &flags, 4), 0);
    }
  }

  HKEY missing = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Nobody", 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
  // An empty element between two separators makes the path malformed, which is reported
  // differently from a key that does not exist.
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\\\Microsoft", 0, KEY_READ, &missing), ERROR_BAD_PATHNAME);

  // Enumeration, past the end and with a short name buffer.
  HKEY version = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion", 0, KEY_READ, &version),
            ERROR_SUCCESS);
  char name[64];
  DWORD nameSize = sizeof name;
  FILETIME written{1, 1};
  EXPECT_EQ(RegEnumKeyEx(version, 0, name, &nameSize, nullptr, nullptr, nullptr, &written), ERROR_SUCCESS);
  EXPECT_STREQ(name, "Fonts");
  EXPECT_EQ(nameSize, 5u);
  nameSize = sizeof name;
  EXPECT_EQ(RegEnumKeyEx(version, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  // "Fonts" needs 5 characters and a terminator. On this failure the size comes back as 6, with
  // the terminator counted, while the successful call above gave 5 without it.
  nameSize = 5;
  EXPECT_EQ(RegEnumKeyEx(version, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  EXPECT_EQ(nameSize, 6u);

  DWORD type = 0;
  BYTE data[64];
  DWORD dataSize = sizeof data;
  nameSize = sizeof name;
  // Index 1 is "Flags" because values are listed in the order they were set.
  EXPECT_EQ(RegEnumValue(opened, 1, name, &nameSize, nullptr, &type, data, &dataSize), ERROR_SUCCESS);
  EXPECT_STREQ(name, "Flags");
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(dataSize, 4u);
  nameSize = sizeof name;
  // One byte less than the DWORD needs; the call fails but still reports the 4 bytes required.
  dataSize = 3;
  EXPECT_EQ(RegEnumValue(opened, 1, name, &nameSize, nullptr, &type, data, &dataSize), ERROR_MORE_DATA);
  EXPECT_EQ(dataSize, 4u);
  nameSize = sizeof name;
  EXPECT_EQ(RegEnumValue(opened, 2, name, &nameSize, nullptr, &type, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  // Creating an existing key opens it.
  HKEY again = nullptr;
  // This key was never created by name: it came into being as a parent when the path in kFonts was
  // created.
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "software\\MICROSOFT", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &again,
                           &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));

  // Each handle needs its own close, even where two of them name the same key, as fonts and opened
  // do.
  for (HKEY k : {fonts, opened, version, again}) EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(fonts), ERROR_INVALID_HANDLE);
  // A predefined root can be passed to close without error, unlike a handle that is already
  // closed.
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  nameSize = sizeof name;
  EXPECT_EQ(RegEnumKeyEx(fonts, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
}

TEST(RegistryStore, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  qz::RegistryStore store;
  HKEY soft = nullptr;
  ASSERT_EQ(store.CreateKey(HKEY_CURRENT_USER, "Soft", &soft, nullptr), ERROR_SUCCESS);
  // Letters fold to capitals: "_x" sorts after the letters, as Windows lists it.
  for (const char* name : {"b", "_x", "C", "a", "B"}) {
    HKEY k = nullptr;
    ASSERT_EQ(store.CreateKey(soft, name, &k, nullptr), ERROR_SUCCESS);
    store.CloseKey(k);
  }
  // "B" found the existing "b", so four names remain. The order depends on the direction of
  // folding: "_" is 0x5F, above "Z" at 0x5A but below "a" at 0x61, so folding to small letters
  // would list it first.
  EXPECT_EQ(SubkeyNames(store, soft), (std::vector<std::string>{"a", "b", "C", "_x"}));

  // Values keep the order they were first set in; setting again keeps the place.
  for (const char* name : {"zeta", "Alpha", "mid", "ALPHA"}) ASSERT_EQ(SetText(store, soft, name, name), ERROR_SUCCESS);
  EXPECT_EQ(ValueNames(store, soft), (std::vector<std::string>{"zeta", "Alpha", "mid"}));
  char data[16];
  DWORD size = sizeof data;
  // Setting "ALPHA" replaced the data, though the name is still listed as "Alpha".
  ASSERT_EQ(store.QueryValue(soft, "alpha", nullptr, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS);
  EXPECT_STREQ(data, "ALPHA");

  // Double-byte names are compared whole: trail bytes 0x41 and 0x61 are different characters.
  HKEY k = nullptr;
  ASSERT_EQ(store.CreateKey(soft, "\x81\x41", &k, nullptr), ERROR_SUCCESS);
  DWORD disposition = 0;
  ASSERT_EQ(store.CreateKey(soft, "\x81\x61", &k, &disposition), ERROR_SUCCESS);
  // Taken as single bytes, 0x41 and 0x61 are "A" and "a"; folding them would have opened the first
  // key instead of creating a second.
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  // A trail byte 0x5C is no separator.
  ASSERT_EQ(store.CreateKey(soft, "\x81\x5C", &k, &disposition), ERROR_SUCCESS);
  // The four earlier names and the three double-byte ones.
  EXPECT_EQ(SubkeyNames(store, soft).size(), 7u);
  // The file writes a key as one bracketed line, so a name with a line break is refused.
  EXPECT_EQ(store.CreateKey(soft, "two\nlines", &k, nullptr), ERROR_INVALID_PARAMETER);
}

class RegistryFile : public qztest::TempFolderFixture {
 protected:
  RegistryFile() : TempFolderFixture("qz-registry") {}

  // A tree with what the file must carry: case, order, the default value,
  // text that needs escapes, bytes of other types, an empty key.
  void Fill(qz::RegistryStore& store) {
    HKEY fonts = nullptr, subst = nullptr, empty = nullptr;
    ASSERT_EQ(store.CreateKey(HKEY_LOCAL_MACHINE, kFonts, &fonts, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(SetText(store, fonts, "Arial (TrueType)", "arial.ttf"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(store, fonts, "", "default"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(store, fonts, "Quote \"q\" and \\", "C:\\Fonts\\x.ttf\r\nnext"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(store, fonts, "\xB1\xBC\xB8\xB2 (TrueType)", "gulim.ttc"), ERROR_SUCCESS);
    const BYTE bytes[] = {0, 0xFF, 0x10};
    ASSERT_EQ(store.SetValue(fonts, "Raw", REG_BINARY, bytes, 3), ERROR_SUCCESS);
    // Text without its terminator, three bytes in all. It has to be saved as bytes, since quoted
    // text could not show that the terminator is absent.
    ASSERT_EQ(store.SetValue(fonts, "Unterminated", REG_SZ, reinterpret_cast<const BYTE*>("abc"), 3), ERROR_SUCCESS);
    ASSERT_EQ(store.SetValue(fonts, "Empty", REG_NONE, nullptr, 0), ERROR_SUCCESS);
    ASSERT_EQ(store.CreateKey(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes",
                              &subst, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(SetText(store, subst, "Helv,0", "MS Sans Serif,0"), ERROR_SUCCESS);
    // The parents Software, Qz and Empty are created on the way. The last key holds no values, and
    // its name ends in the trail byte 0x5C.
    ASSERT_EQ(store.CreateKey(HKEY_CURRENT_USER, "Software\\Qz\\Empty\\\x81\x5C", &empty, nullptr), ERROR_SUCCESS);
    // A predefined root serves as a key handle without being created or opened, and can hold
    // values itself.
    ASSERT_EQ(SetText(store, HKEY_USERS, "AtTheRoot", "1"), ERROR_SUCCESS);
  }
};

TEST_F(RegistryFile, SavedAndLoadedIntoAFreshStoreIsEqual) {
  const std::string file = Path("registry.txt").GetString();
  qz::RegistryStore first;
  // The file is set before the store is filled, so that each change in Fill is written to it.
  ASSERT_TRUE(first.SetFile(file));  // a missing file is an empty registry
  Fill(first);
  const std::string text = ReadAll(OsPath("registry.txt"));
  EXPECT_EQ(text, first.Text());  // written after every change
  // Values appear in the order they were set, with @ for the default one. Quotes and backslashes
  // get a backslash in front, and the carriage return and line feed inside the text are written as
  // \r and \n.
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\r\n"
                      "\"Arial (TrueType)\"=\"arial.ttf\"\r\n@=\"default\"\r\n"
                      "\"Quote \\\"q\\\" and \\\\\"=\"C:\\\\Fonts\\\\x.ttf\\r\\nnext\"\r\n"),
            std::string::npos)
      << text;
  // The number after hex is the value's type: 3 for REG_BINARY, 1 for REG_SZ, 0 for REG_NONE. The
  // bytes 61,62,63 are "abc".
  EXPECT_NE(text.find("\"Raw\"=hex(3):00,ff,10\r\n\"Unterminated\"=hex(1):61,62,63\r\n\"Empty\"=hex(0):\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("[HKEY_USERS]\r\n\"AtTheRoot\"=\"1\"\r\n"), std::string::npos);
  // Fill puts nothing under this root, and a root with neither keys nor values gets no section.
  EXPECT_EQ(text.find("[HKEY_CLASSES_ROOT"), std::string::npos);
  // Line feeds within data are escaped, so each raw one ends a line and must follow a carriage
  // return.
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
    ASSERT_EQ(text[at - 1], '\r');
  }

  qz::RegistryStore second;
  ASSERT_TRUE(second.SetFile(file));
  EXPECT_EQ(second.Text(), first.Text());
  HKEY fonts = nullptr;
  ASSERT_EQ(second.OpenKey(HKEY_LOCAL_MACHINE, kFonts, &fonts), ERROR_SUCCESS);
  EXPECT_EQ(ValueNames(second, fonts), (std::vector<std::string>{"Arial (TrueType)", "", "Quote \"q\" and \\",
                                                                 "\xB1\xBC\xB8\xB2 (TrueType)", "Raw", "Unterminated",
                                                                 "Empty"}));
  BYTE data[32];
  DWORD size = sizeof data, type = 0;
  ASSERT_EQ(second.QueryValue(fonts, "quote \"Q\" AND \\", &type, data, &size), ERROR_SUCCESS);
  // 14 characters of path, 2 for the line break, 4 for "next" and the terminator make 21. The
  // explicit length keeps that terminator in the comparison.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), std::string("C:\\Fonts\\x.ttf\r\nnext", 21));
  size = sizeof data;
  ASSERT_EQ(second.QueryValue(fonts, "unterminated", &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // Loading adds no terminator: the value has three bytes, as it was set.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), "abc");
  HKEY version = nullptr;
  ASSERT_EQ(second.OpenKey(HKEY_LOCAL_MACHINE, "software\\microsoft\\windows nt\\currentversion", &version),
            ERROR_SUCCESS);
  // "Fonts" is a prefix of "FontSubstitutes" once case is ignored, so it sorts first.
  EXPECT_EQ(SubkeyNames(second, version), (std::vector<std::string>{"Fonts", "FontSubstitutes"}));
  HKEY empty = nullptr;
  EXPECT_EQ(second.OpenKey(HKEY_CURRENT_USER, "Software\\Qz\\Empty\\\x81\x5C", &empty), ERROR_SUCCESS);

  // A handle names its key by path: loading a file without it leaves the handle open on nothing.
  WriteAll(OsPath("other.txt"), "[HKEY_LOCAL_MACHINE\\Software]\n");
  // The line ends in a bare line feed, which loading accepts although saving writes both
  // characters.
  ASSERT_TRUE(second.SetFile(Path("other.txt").GetString()));
  size = sizeof data;
  // The handle itself is still valid, so the error names the lost key, and closing the handle
  // succeeds.
  EXPECT_EQ(second.QueryValue(fonts, "Raw", &type, data, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(second.CloseKey(fonts), ERROR_SUCCESS);
}

TEST_F(RegistryFile, DamagedFileIsRefusedWholeWithItsLine) {
  const std::string file = Path("registry.txt").GetString();
  qz::RegistryStore store;
  ASSERT_TRUE(store.SetFile(file));
  Fill(store);
  const std::string before = store.Text();

  struct Case {
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"[HKEY_CURRENT_USER\\A]\r\n\"x\"=\"1\"\r\n\r\nnot a line\r\n", 4},
      {"\"x\"=\"value before any key\"\n", 1},
      {"[HKEY_NOWHERE\\A]\n", 1},
      {"[HKEY_CURRENT_USER\\A\\\\B]\n", 1},
      {"[HKEY_CURRENT_USER\\A]\n\"x\"=\"unclosed\n", 2},
      {"[HKEY_CURRENT_USER\\A]\n\"x\"=hex(3):0g\n", 2},
      {"[HKEY_CURRENT_USER\\A]\n\"x\"=hex(3):00,\n", 2},
      {"[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\" trailing\n", 2},
      {"[HKEY_CURRENT_USER\\A]\n\"bad \\q escape\"=\"1\"\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteAll(OsPath("damaged.txt"), c.text);
    // No real line is -1, so the check below also proves that the call wrote the number.
    int line = -1;
    EXPECT_FALSE(store.SetFile(Path("damaged.txt").GetString(), &line));
    EXPECT_EQ(line, c.line);
    // Several cases hold a valid key before the bad line. Applying lines as they are read would
    // show up here.
    EXPECT_EQ(store.Text(), before);
    EXPECT_EQ(store.File(), file);
  }
  // The store still writes its own file, never the damaged one.
  ASSERT_EQ(SetText(store, HKEY_CURRENT_USER, "After", "1"), ERROR_SUCCESS);
  // The change is written at once, so the file on disk already matches the store.
  EXPECT_EQ(ReadAll(OsPath("registry.txt")), store.Text());
  // Index 8 is the last case, whose text damaged.txt holds after the loop. Adding a case at the
  // end means changing this index.
  EXPECT_EQ(ReadAll(OsPath("damaged.txt")), cases[8].text);
}

}  // namespace
