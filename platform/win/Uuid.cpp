/*
 * Makes random UUIDs, turns them into text and frees that text. UuidCreate asks the OS for 16
 * bytes, falls back to a generator in the process when that fails, and then sets the version and
 * variant bits. A flag shared by all threads can force the fallback.
 */
#include "platform/win/Uuid.h"

#include <sys/random.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>

#include "platform/win/WinConst.h"

namespace {

std::atomic<bool> g_osSourceBroken{false};

bool OsRandom(BYTE* bytes, size_t count) {
  if (g_osSourceBroken.load()) return false;
  size_t got = 0;
  // getrandom may return fewer bytes than asked for or be interrupted by a signal, so the loop
  // goes on until the buffer is full.
  while (got < count) {
    ssize_t n = getrandom(bytes + got, count - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    got += static_cast<size_t>(n);
  }
  return true;
}

void LocalRandom(BYTE* bytes, size_t count) {
  // The engine's state is shared by all threads, so each draw happens under this lock.
  static std::mutex lock;
  static std::mt19937_64 engine(static_cast<std::mt19937_64::result_type>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^
      std::chrono::system_clock::now().time_since_epoch().count()));
  std::lock_guard<std::mutex> guard(lock);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<BYTE>(engine() >> 56);
}

}  // namespace

RPC_STATUS UuidCreate(UUID* uuid) {
  if (uuid == nullptr) return RPC_S_OUT_OF_MEMORY;
  BYTE b[16];
  RPC_STATUS status = RPC_S_OK;
  if (!OsRandom(b, sizeof b)) {
    // Overwrites the whole buffer, including bytes the OS delivered before it failed.
    LocalRandom(b, sizeof b);
    status = RPC_S_UUID_LOCAL_ONLY;
  }
  // The first byte is the highest, so the text shows the bytes in drawn order: 0f 8f ad 5b prints
  // as "0f8fad5b".
  uuid->Data1 = static_cast<DWORD>(b[0]) << 24 | static_cast<DWORD>(b[1]) << 16 | static_cast<DWORD>(b[2]) << 8 | b[3];
  uuid->Data2 = static_cast<WORD>(b[4] << 8 | b[5]);
  // For example, A69F becomes 469F.
  uuid->Data3 = static_cast<WORD>(((b[6] << 8 | b[7]) & 0x0FFF) | 0x4000);  // version 4
  std::memcpy(uuid->Data4, b + 8, 8);
  uuid->Data4[0] = static_cast<BYTE>((uuid->Data4[0] & 0x3F) | 0x80);  // RFC 4122 variant
  return status;
}

RPC_STATUS UuidToStringA(const UUID* uuid, RPC_CSTR* text) {
  if (uuid == nullptr || text == nullptr) return RPC_S_OUT_OF_MEMORY;
  // 32 hex digits, 4 hyphens and the terminator. The caller owns the array, and RpcStringFreeA
  // must release it because it uses the matching delete[].
  char* out = new char[37];
  std::snprintf(out, 37, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", uuid->Data1, uuid->Data2, uuid->Data3,
                uuid->Data4[0], uuid->Data4[1], uuid->Data4[2], uuid->Data4[3], uuid->Data4[4], uuid->Data4[5],
                uuid->Data4[6], uuid->Data4[7]);
  *text = reinterpret_cast<RPC_CSTR>(out);
  return RPC_S_OK;
}

RPC_STATUS RpcStringFreeA(RPC_CSTR* text) {
  if (text == nullptr) return RPC_S_OK;
  delete[] reinterpret_cast<char*>(*text);
  *text = nullptr;
  return RPC_S_OK;
}

namespace qz {

void SetUuidOsSourceBroken(bool broken) { g_osSourceBroken.store(broken); }

}  // namespace qz
