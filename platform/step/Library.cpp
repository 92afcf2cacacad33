/*
 * Holds the layer's state in one static object made on first use. Designs come in through
 * AdoptDesign and are freed together by Release; their destructors pass the views to RetireView,
 * which frees them or keeps them for the checks. Two counters detect stale use: the generation,
 * raised by Release and compared by objects, and the design serial, compared by cursors through
 * IsLiveDesign.
 */
#include "platform/step/Library.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/step/Layout.h"
#include "platform/step/Object.h"
#include "platform/step/RoseDesign.h"
#include "platform/step/Schema.h"

namespace step {

namespace {

struct State {
  std::vector<const Schema*> schemas;
  std::map<std::string, std::string> extensions;
  std::vector<std::unique_ptr<RoseDesign>> designs;
  RoseDesign* current = nullptr;
  unsigned generation = 1;
  unsigned nextSerial = 1;
#ifdef NDEBUG
  bool checks = false;
#else
  bool checks = true;
#endif
  // Views kept, emptied, for the release checks.
  std::vector<std::unique_ptr<Object>> retired;

  // The checks go off first: destroying the designs calls RetireView, which would otherwise move
  // their views into retired instead of freeing them.
  ~State() {
    checks = false;
    current = nullptr;
    designs.clear();
    retired.clear();
  }
};

State& TheState() {
  static State state;
  return state;
}

// The FILE_SCHEMA name up to an object identifier.
std::string BareSchemaName(const std::string& name) {
  // Skips leading blanks, then stops at a blank or brace: " Some_Schema { 1 0 }" gives
  // "some_schema".
  size_t start = 0;
  while (start < name.size() && name[start] == ' ') ++start;
  size_t end = start;
  while (end < name.size() && name[end] != ' ' && name[end] != '{') ++end;
  return LowerName(name.substr(start, end - start));
}

}  // namespace

void RegisterSchema(const Schema& schema) {
  State& s = TheState();
  if (std::find(s.schemas.begin(), s.schemas.end(), &schema) == s.schemas.end()) s.schemas.push_back(&schema);
}

const Schema* FindSchema(const std::string& fileSchemaName) {
  const std::string bare = BareSchemaName(fileSchemaName);
  for (const Schema* schema : TheState().schemas) {
    if (LowerName(schema->GetName()) == bare) return schema;
  }
  return nullptr;
}

const Schema* GetFirstSchema() {
  const State& s = TheState();
  return s.schemas.empty() ? nullptr : s.schemas.front();
}

BOOL RegisterExtension(LPCTSTR extension, LPCTSTR encoding) {
  if (extension == nullptr || encoding == nullptr || std::string(encoding) != "step") return FALSE;
  TheState().extensions[extension] = encoding;
  return TRUE;
}

CString FindEncodingOfPath(LPCTSTR path) {
  const std::string p = path == nullptr ? "" : path;
  const size_t dot = p.find_last_of('.');
  const size_t sep = p.find_last_of("\\/");
  // A dot before the last separator belongs to a directory: in "a.b/part" the dot is at 1 and the
  // separator at 3, so there is no extension.
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return CString();
  const State& s = TheState();
  auto it = s.extensions.find(p.substr(dot + 1));
  return it == s.extensions.end() ? CString() : CString(it->second.c_str());
}

void Release() {
  State& s = TheState();
  s.current = nullptr;
  // The designs go before the layouts their instances point to. The generation is raised at the
  // end, which makes the views kept in retired stale; nextSerial is not reset, so an old cursor
  // cannot match a later design.
  s.designs.clear();
  Layout::ReleaseAll();
  s.schemas.clear();
  s.extensions.clear();
  ++s.generation;
}

void SetReleaseChecks(bool on) {
  State& s = TheState();
  s.checks = on;
  // Views kept so far are freed at once, so an object from before a release must not be touched
  // after this.
  if (!on) s.retired.clear();
}

bool GetReleaseChecks() { return TheState().checks; }

unsigned GetGeneration() { return TheState().generation; }

void StopOnReleasedObject() {
  std::fputs("STEP layer: an instance was used after the designs were released\n", stderr);
  std::abort();
}

RoseDesign* AdoptDesign(std::unique_ptr<RoseDesign> design) {
  State& s = TheState();
  s.designs.push_back(std::move(design));
  s.current = s.designs.back().get();
  return s.current;
}

RoseDesign* GetCurrentDesign() { return TheState().current; }

bool IsLiveDesign(const RoseDesign* design, unsigned serial) {
  for (const auto& d : TheState().designs) {
    // The address is compared before anything is read through it, so design may point to freed
    // memory. The serial then tells a new design at a reused address from the old one.
    if (d.get() == design) return d->GetSerial() == serial;
  }
  return false;
}

unsigned NextDesignSerial() { return TheState().nextSerial++; }

void RetireView(std::unique_ptr<Object> view) {
  State& s = TheState();
  // Otherwise the view is freed when the parameter goes out of scope.
  if (view && s.checks) s.retired.push_back(std::move(view));
}

}  // namespace step
