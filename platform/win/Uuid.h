// UUIDs: random (version 4) ones from the OS and their text form.
#pragma once

#include "platform/win/WinTypes.h"

typedef struct _GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
} GUID, UUID;

typedef LONG RPC_STATUS;
typedef unsigned char* RPC_CSTR;

// RPC_S_OK with 122 random bits from the OS. Should the OS source fail, the
// bits come from a process-local generator and the result is RPC_S_UUID_LOCAL_ONLY.
RPC_STATUS UuidCreate(UUID* uuid);
// Lower-case text without braces ("0f8fad5b-d9cb-469f-a165-70867728950e");
// free it with RpcStringFree.
RPC_STATUS UuidToStringA(const UUID* uuid, RPC_CSTR* text);
inline RPC_STATUS UuidToString(const UUID* uuid, RPC_CSTR* text) { return UuidToStringA(uuid, text); }
RPC_STATUS RpcStringFreeA(RPC_CSTR* text);
inline RPC_STATUS RpcStringFree(RPC_CSTR* text) { return RpcStringFreeA(text); }

namespace qz {

// Test hook: makes the OS source fail (true) or work again (false).
void SetUuidOsSourceBroken(bool broken);

}  // namespace qz
