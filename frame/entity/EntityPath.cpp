#include "frame/entity/EntityPath.h"

#include <cstring>
#include <vector>

#include "platform/win/CRuntime.h"
#include "platform/win/FileSystem.h"
#include "platform/win/PathFunctions.h"
#include "platform/win/WinConst.h"

namespace qz {

CString EntityPath::m_sProductName = "Orvane";

namespace {

// folder joined with more in a MAX_PATH buffer; empty when it does not fit.
CString Join(const CString& folder, const CString& more) {
  if (folder.GetLength() >= MAX_PATH) return CString();
  char path[MAX_PATH];
  std::memcpy(path, folder.GetString(), static_cast<size_t>(folder.GetLength()) + 1);
  if (!PathAppendA(path, more)) return CString();
  return CString(path);
}

// The last separator, stepping over double-byte characters; '/' counts too,
// as the host may hand in paths in that form.
int LastSeparator(const CString& path) {
  int back = path.ReverseFind('\\');
  int slash = path.ReverseFind('/');
  return back > slash ? back : slash;
}

// The position of the root's separator: 2 in "C:\", 0 in the system's own
// rooted form "\home\...". A path whose last separator lies there or before
// has no parent to make.
int RootSeparator(const CString& path) {
  const char* p = path.GetString();
  bool drive = path.GetLength() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
  return drive ? 2 : 0;
}

}  // namespace

void EntityPath::SetProductName(CString name) { m_sProductName = name; }

CString EntityPath::GetProductName() { return m_sProductName; }

CString EntityPath::GetExePath() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A name cut to fit the buffer is no name.
  if (length == 0 || length >= MAX_PATH) return CString();
  if (!PathRemoveFileSpecA(path)) return CString();
  if (std::strlen(path) < 2) return CString();
  return CString(path);
}

CString EntityPath::MakeExeFullPath(const CString& name) {
  CString folder = GetExePath();
  if (folder.IsEmpty()) return CString();  // a bare name would be taken from the working folder
  return Join(folder, name);
}

CString EntityPath::GetSpecialFolderPath(int csidl, int create) {
  char path[MAX_PATH];
  if (!SHGetSpecialFolderPathA(nullptr, path, csidl, create ? TRUE : FALSE)) return CString();
  return CString(path);
}

CString EntityPath::MakeSpecialFolderFullPath(const CString& relative, int csidl, int create) {
  CString folder = GetSpecialFolderPath(csidl, create);
  if (folder.IsEmpty()) return CString();  // else relative would be made in the working folder
  CString full = Join(folder, relative);
  if (full.IsEmpty()) return CString();
  if (create) ForceCreateDirectory(full, folder);
  return full;
}

CString EntityPath::GetDefaultQDBName(UINT kind) {
  switch (kind) {
    case 0: return "DEFAULT.SECQDB";
    case 1: return "DEFAULT.SCHQDB";
    case 2: return "DEFAULT.YTQDB";
    case 3: return "DEFAULT.VRKQDB";
    default: return CString();
  }
}

CString EntityPath::GetQDBPath(UINT kind, int create) {
  const char* userFolder = nullptr;
  switch (kind) {
    case 0:
    case 1: return GetExePath();
    case 4: userFolder = "%s\\DB\\Section User"; break;
    case 5: userFolder = "%s\\DB\\Connection Schedule User"; break;
    case 6: userFolder = "%s\\DB\\Connection User"; break;
    default: return CString();
  }
  CString relative;
  relative.Format(userFolder, m_sProductName);
  return MakeSpecialFolderFullPath(relative, CSIDL_PERSONAL, create);
}

CString EntityPath::MakeQDBFullPath(UINT kind, const CString& file, int create) {
  CString folder = GetQDBPath(kind, create);
  if (folder.IsEmpty()) return CString();
  return Join(folder, file);
}

void EntityPath::ForceCreateDirectory(CString path, const CString& stop) {
  int length = path.GetLength();
  if (length > 0 && LastSeparator(path) == length - 1) path = path.Left(length - 1);
  if (path.IsEmpty()) return;

  std::vector<CString> folders;
  CString folder = path;
  for (;;) {
    folders.push_back(folder);
    if (!stop.IsEmpty() && (_mbsicmp(folder, stop) == 0 || folder.GetLength() < stop.GetLength())) break;
    int separator = LastSeparator(folder);
    if (separator <= RootSeparator(folder)) break;
    folder = folder.Left(separator);
  }
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) CreateDirectoryA(*it, nullptr);
}

}  // namespace qz
