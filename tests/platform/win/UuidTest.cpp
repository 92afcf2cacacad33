/*
 * Checks new identifiers for shape, uniqueness and the fallback when the system source fails, and
 * checks the version query for both record sizes. Texts come from one helper that creates, formats
 * and frees, so its status argument is all that differs between the normal and the fallback case.
 */
#include "platform/win/Uuid.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "platform/win/Version.h"
#include "platform/win/WinConst.h"

namespace {

// The text is copied into a string before RpcStringFree releases it and nulls the pointer. EXPECT
// is used because gtest's ASSERT needs a function returning void.
std::string NewUuidText(RPC_STATUS expected = RPC_S_OK) {
  UUID id;
  EXPECT_EQ(UuidCreate(&id), expected);
  RPC_CSTR text = nullptr;
  EXPECT_EQ(UuidToString(&id, &text), RPC_S_OK);
  std::string s(reinterpret_cast<char*>(text));
  RpcStringFree(&text);
  EXPECT_EQ(text, nullptr);
  return s;
}

TEST(Uuid, TenThousandDistinctVersion4Texts) {
  // The third group must begin with 4, the version, and the fourth with 8, 9, a or b, the variant
  // bits.
  const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 10000; ++i) {
    std::string s = NewUuidText();
    ASSERT_TRUE(std::regex_match(s, shape)) << s;
    seen.insert(s);
  }
  EXPECT_EQ(seen.size(), 10000u);

  // Python's uuid module reads them back as RFC 4122 version 4.
  std::string file = testing::TempDir() + "qz-uuids-" + std::to_string(::getpid()) + ".txt";
  {
    std::ofstream out(file);
    for (const std::string& s : seen) out << s << "\n";
  }
  if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  std::string check = "python3 -c \"import sys, uuid; us = [uuid.UUID(l.strip()) for l in open(sys.argv[1])]; "
                      "sys.exit(0 if len(us) == 10000 and all(u.version == 4 and u.variant == uuid.RFC_4122 and "
                      "str(u) == l.strip() for u, l in zip(us, open(sys.argv[1]))) else 1)\" " + file;
  EXPECT_EQ(std::system(check.c_str()), 0);
  std::remove(file.c_str());
}

TEST(Uuid, TextFieldsFollowTheRecord) {
  UUID id{0x0f8fad5b, 0xd9cb, 0x469f, {0xa1, 0x65, 0x70, 0x86, 0x77, 0x28, 0x95, 0x0e}};
  RPC_CSTR text = nullptr;
  UuidToString(&id, &text);
  // The three integer fields print as numbers, high digits first, and the eight bytes follow in
  // memory order, two before the last dash.
  EXPECT_STREQ(reinterpret_cast<char*>(text), "0f8fad5b-d9cb-469f-a165-70867728950e");
  RpcStringFree(&text);
}

TEST(Uuid, LocalOnlyWhenTheOsSourceFails) {
  qz::SetUuidOsSourceBroken(true);
  std::string a = NewUuidText(RPC_S_UUID_LOCAL_ONLY);
  std::string b = NewUuidText(RPC_S_UUID_LOCAL_ONLY);
  // Switched back before the comparisons, so the broken source does not carry over into later
  // tests.
  qz::SetUuidOsSourceBroken(false);
  EXPECT_NE(a, b);
  // Index 14 is the version digit: eight digits, a dash, four digits and a dash precede it.
  EXPECT_EQ(a[14], '4');
}

TEST(Version, FiveOrAboveForEitherRecord) {
  OSVERSIONINFO info{};
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionEx(&info));
  EXPECT_GE(info.dwMajorVersion, 5u);
  EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  OSVERSIONINFOEX ex{};
  ex.dwOSVersionInfoSize = sizeof ex;
  ASSERT_TRUE(GetVersionEx(&ex));
  EXPECT_EQ(ex.dwMajorVersion, info.dwMajorVersion);
  // The size field tells which record was passed; 12 fits neither, so the call is refused.
  info.dwOSVersionInfoSize = 12;
  EXPECT_FALSE(GetVersionEx(&info));
}

}  // namespace
