/*
 * Reads, creates and saves designs, adds instances to them and answers searches. Read loads the
 * whole file, parses it into a new design and hands it to the layer only on success; Save builds
 * the whole text first and then replaces the file. New instances are appended by AddInstance. The
 * lists by type and the used-in index are built from the instances on demand, and built again once
 * the counts or version they were made for no longer match.
 */
#include "platform/step/RoseDesign.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/afx/Time.h"
#include "platform/afx/WinApp.h"
#include "platform/step/Layout.h"
#include "platform/step/Library.h"
#include "platform/step/ClearTextReader.h"
#include "platform/step/ClearTextWriter.h"
#include "platform/step/Schema.h"
#include "platform/step/UsedInIndex.h"
#include "platform/win/CodePage.h"
#include "platform/win/FileSystem.h"
#include "platform/win/OsPath.h"

namespace {

void Report(LPCTSTR path, const std::string& reason) {
  CString text;
  text.Format("%s: %s", path, reason.c_str());
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// The whole file, or false with the system's reason.
bool ReadWholeFile(LPCTSTR path, std::string& bytes, std::string& reason) {
  const std::string os = qz::ToOsPath(path);
  const int fd = os.empty() ? -1 : ::open(os.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // An empty converted path never reached open, so errno says nothing about it and ENOENT is
    // reported instead.
    reason = std::strerror(os.empty() ? ENOENT : errno);
    return false;
  }
  struct stat st {};
  // Opening a directory for reading succeeds, so it has to be turned away here. The zeroed st
  // makes the directory test false when fstat itself failed, and errno then gives the reason.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    reason = std::strerror(S_ISDIR(st.st_mode) ? EISDIR : errno);
    ::close(fd);
    return false;
  }
  bytes.clear();
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      // A signal interrupted the call before any data came; the read is simply repeated.
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return true;
}

// Whether the text starts as XML does: after white space and a UTF-8 byte
// order mark, '<'.
bool LooksLikeXml(const std::string& bytes) {
  size_t i = 0;
  // compare takes just the bytes there are, so a text shorter than three bytes is no special case.
  // With the mark and a line feed before '<', i goes from 3 to 4.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
  return i < bytes.size() && bytes[i] == '<';
}

// Writes bytes to a temporary file beside path and renames it over path.
bool WriteReplacing(LPCTSTR path, const std::string& bytes, std::string& reason) {
  // Being in the same directory keeps the rename within one file system, and the old file stays
  // whole until the new one is complete.
  const CString temporary = CString(path) + ".tmp";
  const std::string os = qz::ToOsPath(temporary);
  std::FILE* f = os.empty() ? nullptr : std::fopen(os.c_str(), "wb");
  if (f == nullptr) {
    reason = std::strerror(os.empty() ? ENOENT : errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Saved now because fclose may change errno.
  const int writeError = errno;
  // fclose writes out what is still buffered, so a full disk may show only here; its result counts
  // as much as that of fwrite.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    reason = std::strerror(!written ? writeError : errno);
    std::remove(os.c_str());
    return false;
  }
  // Takes the paths as the caller gave them, unlike fopen and remove, which need the converted
  // one.
  if (!MoveFileEx(temporary, path, MOVEFILE_REPLACE_EXISTING)) {
    reason = GetLastError() == ERROR_ACCESS_DENIED ? std::strerror(EACCES) : "the file cannot be replaced";
    std::remove(os.c_str());
    return false;
  }
  return true;
}

std::string FileNameOf(const CString& path) {
  const std::string p = path.GetString();
  // Either separator counts: in "parts\a.stp" it is at 5, and the name is "a.stp" from 6 on.
  const size_t sep = p.find_last_of("\\/");
  return sep == std::string::npos ? p : p.substr(sep + 1);
}

}  // namespace

RoseDesign::RoseDesign(LPCTSTR path) : m_nSerial(step::NextDesignSerial()), m_path(path) {}

RoseDesign::~RoseDesign() {
  // The views are moved out before the instances go, so that RetireView can keep them. A view kept
  // this way still points to its old instance, which is why its generation is checked before use.
  for (step::Instance& i : m_instances) {
    step::RetireView(std::move(i.primary));
    if (i.extra) {
      for (std::unique_ptr<step::Object>& view : i.extra->views) step::RetireView(std::move(view));
    }
  }
}

RoseDesign* RoseDesign::Read(LPCTSTR path) {
  std::string bytes;
  std::string reason;
  if (!ReadWholeFile(path, bytes, reason)) {
    Report(path, reason);
    return nullptr;
  }
  if (LooksLikeXml(bytes)) {
    Report(path, "ISO 10303-28 XML is not read");
    return nullptr;
  }
  std::unique_ptr<RoseDesign> design(new RoseDesign(path));
  design->m_encoding = "step";
  step::ClearTextReader reader(bytes.data(), bytes.size(), *design);
  // On failure the partly filled design is freed on return. It was never adopted, so the current
  // design stays what it was.
  if (!reader.Read()) {
    Report(path, reader.GetError());
    return nullptr;
  }
  design->m_nBadValues = reader.GetBadValueCount();
  // Bad values do not fail the read: the user is told their number and still gets the design.
  if (design->m_nBadValues > 0) {
    Report(path, std::to_string(design->m_nBadValues) +
                     " values read as unset or kept raw (references to instances the file does not define, "
                     "values of the wrong kind, missing or surplus parameters)");
  }
  return step::AdoptDesign(std::move(design));
}

RoseDesign* RoseDesign::Create(LPCTSTR path) {
  std::unique_ptr<RoseDesign> design(new RoseDesign(path));
  // Empty when the extension is not registered; Save then refuses until SetEncoding is called.
  design->m_encoding = step::FindEncodingOfPath(path);
  // May be null when no schema is registered; NewComplexOf then takes the schema of the first
  // typed instance.
  design->m_pSchema = step::GetFirstSchema();
  return step::AdoptDesign(std::move(design));
}

RoseDesign* RoseDesign::GetCurrent() { return step::GetCurrentDesign(); }

BOOL RoseDesign::SetEncoding(LPCTSTR encoding) {
  if (encoding == nullptr || std::string(encoding) != "step") return FALSE;
  m_encoding = encoding;
  return TRUE;
}

BOOL RoseDesign::Save() {
  if (m_encoding != "step") {
    Report(m_path, "cannot be written: no encoding is set for it");
    return FALSE;
  }
  const std::string stamp = CTime::GetCurrentTime().Format("%Y-%m-%dT%H:%M:%S").GetString();
  step::ClearTextWriter writer(*this);
  // Instances get their numbers while the text is built, so they keep the new numbers even when
  // replacing the file fails.
  const std::string text = writer.Write(FileNameOf(m_path), stamp, m_unwritten);
  std::string reason;
  if (!WriteReplacing(m_path, text, reason)) {
    Report(m_path, "cannot be written: " + reason);
    return FALSE;
  }
  return TRUE;
}

step::Instance& RoseDesign::AddInstance() {
  // Views, names and the lists by type keep pointers to instances, so m_instances must be a
  // container that does not move its elements as it grows.
  step::Instance& i = m_instances.emplace_back();
  i.design = this;
  // Counted after the append, so the first instance gets 0.
  i.ordinal = static_cast<unsigned>(m_instances.size() - 1);
  return i;
}

step::Object* RoseDesign::NewInstance(const step::EntityType& type) {
  return NewComplexOf({&type});
}

step::Object* RoseDesign::NewComplexOf(const std::vector<const step::EntityType*>& types) {
  const step::Layout* layout = step::Layout::Of(types);
  // Checked before anything is added, so an empty list or types of different schemas leave no
  // blank instance behind.
  if (layout == nullptr) return nullptr;
  if (m_pSchema == nullptr) m_pSchema = &layout->GetSchema();
  step::Instance& i = AddInstance();
  step::MakeTyped(i, *layout);
  return i.GetView();
}

step::Object* RoseDesign::NewGeneric(const std::string& typeName, std::vector<step::Value> parameters) {
  step::Instance& i = AddInstance();
  // One part, so not complex. The name is put in upper case to match the records read from a file.
  step::MakeGeneric(i, {step::RawPart{step::UpperName(typeName), std::move(parameters)}}, false);
  return i.GetView();
}

std::vector<step::Object*> RoseDesign::FindUsedIn(const step::Object* target) {
  if (target == nullptr || target->GetDesign() != this) return {};
  // Both are compared because AddInstance changes the count without calling Touch, while an edit
  // leaves the count alone.
  if (!m_usedIn || m_nUsedInVersion != m_nVersion || m_nUsedInCount != m_instances.size()) {
    m_usedIn = std::make_unique<step::UsedInIndex>(m_instances);
    m_nUsedInVersion = m_nVersion;
    m_nUsedInCount = m_instances.size();
  }
  return m_usedIn->Find(*target->GetInstance());
}

step::Object* RoseDesign::FindByName(LPCTSTR name) const {
  auto it = m_names.find(name == nullptr ? "" : name);
  return it == m_names.end() ? nullptr : it->second->GetView();
}

void RoseDesign::AddName(LPCTSTR name, step::Object* object) {
  if (object == nullptr || object->GetDesign() != this) return;
  // A name already in use moves to the new object. The instance is stored, not the view, so
  // FindByName returns the primary view even if a cast one was named.
  m_names[name == nullptr ? "" : name] = object->GetInstance();
}

const std::vector<step::Instance*>& RoseDesign::GetInstancesOf(const step::EntityType& type) {
  // Both kinds of list share one count, so both must be cleared here, or GetTypedInstances would
  // take an outdated list for a current one. Adding an instance thus empties lists returned
  // earlier at the next call; callers should not hold on to the reference.
  if (m_nListedCount != m_instances.size()) {
    m_byType.clear();
    m_typed.clear();
    m_nListedCount = m_instances.size();
  }
  auto found = m_byType.find(&type);
  if (found != m_byType.end()) return found->second;
  // The entry is made before the search, so a type without instances is remembered as an empty
  // list and not searched for again.
  std::vector<step::Instance*>& list = m_byType[&type];
  for (step::Instance& i : m_instances) {
    // Includes covers supertypes, so an instance is listed under each of its types that is asked
    // for, in the design's order.
    if (i.layout != nullptr && i.layout->Includes(type)) list.push_back(&i);
  }
  return list;
}

const std::vector<step::Instance*>& RoseDesign::GetTypedInstances() {
  if (m_nListedCount != m_instances.size()) {
    m_byType.clear();
    m_typed.clear();
    m_nListedCount = m_instances.size();
  }
  // Empty also stands for not built yet; with generic instances only, the scan runs again and the
  // list stays empty.
  if (m_typed.empty()) {
    for (step::Instance& i : m_instances) {
      if (i.layout != nullptr) m_typed.push_back(&i);
    }
  }
  return m_typed;
}
