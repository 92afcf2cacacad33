#include "platform/win/GlobalMemory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/win/CodePage.h"

namespace {

struct Block {
  void* bytes = nullptr;
  SIZE_T size = 0;
  bool moveable = false;
  UINT locks = 0;
};

// The live blocks by handle. A moveable block's handle is a small object of
// its own, so that its address differs from the bytes, as on Windows.
struct Registry {
  std::mutex mutex;
  std::unordered_map<const void*, Block> blocks;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // lives to the end of the process
  return *registry;
}

// The block of a handle, or null (with ERROR_INVALID_HANDLE) for an unknown one.
Block* Find(Registry& r, HGLOBAL hMem) {
  auto it = r.blocks.find(hMem);
  if (it == r.blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return &it->second;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
  // No object may be larger than PTRDIFF_MAX; malloc(0) may give null, so
  // every block owns at least one byte.
  void* bytes = nullptr;
  if (dwBytes <= static_cast<SIZE_T>(PTRDIFF_MAX)) {
    const SIZE_T size = dwBytes != 0 ? dwBytes : 1;
    bytes = (uFlags & GMEM_ZEROINIT) ? std::calloc(size, 1) : std::malloc(size);
  }
  if (bytes == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  Block block;
  block.bytes = bytes;
  block.size = dwBytes;
  block.moveable = (uFlags & GMEM_MOVEABLE) != 0;
  HGLOBAL handle = bytes;
  if (block.moveable) {
    handle = new char;
  }
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.blocks.emplace(handle, block);
  return handle;
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
  if (hMem == nullptr) return nullptr;
  Registry& r = TheRegistry();
  Block block;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    Block* found = Find(r, hMem);
    if (found == nullptr) return hMem;
    block = *found;
    r.blocks.erase(hMem);
  }
  std::free(block.bytes);
  if (block.moveable) delete static_cast<char*>(hMem);
  return nullptr;
}

LPVOID GlobalLock(HGLOBAL hMem) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  Block* block = Find(r, hMem);
  if (block == nullptr) return nullptr;
  if (block->moveable && (block->locks & GMEM_LOCKCOUNT) != GMEM_LOCKCOUNT) ++block->locks;
  return block->bytes;
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  Block* block = Find(r, hMem);
  if (block == nullptr) return FALSE;
  if (block->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  if (--block->locks != 0) return TRUE;
  SetLastError(ERROR_SUCCESS);
  return FALSE;
}

SIZE_T GlobalSize(HGLOBAL hMem) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  Block* block = Find(r, hMem);
  return block != nullptr ? block->size : 0;
}

UINT GlobalFlags(HGLOBAL hMem) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  Block* block = Find(r, hMem);
  return block != nullptr ? (block->locks & GMEM_LOCKCOUNT) : GMEM_INVALID_HANDLE;
}

HGLOBAL GlobalHandle(LPCVOID pMem) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (const auto& entry : r.blocks) {
    if (entry.second.bytes == pMem) return const_cast<void*>(entry.first);
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}
