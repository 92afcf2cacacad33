// The STEP layer's state: the schemas and file extensions registered, the
// designs, the current design. Release returns it to its initial state.
#pragma once

#include <memory>
#include <string>

#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class RoseDesign;

namespace step {

class Object;
class Schema;

// Registers the schema's descriptors, so that designs read afterwards whose
// FILE_SCHEMA names it are made of its classes; harmless when repeated.
void RegisterSchema(const Schema& schema);
// The registered schema that a FILE_SCHEMA name names: its name, in any
// case, followed by nothing or by a space or '{' and an object identifier.
const Schema* FindSchema(const std::string& fileSchemaName);
// The schema registered first; null when none is.
const Schema* GetFirstSchema();

// Registers a file name extension (without the dot, case as given) as an
// encoding. "step" (ISO 10303-21) is the only one: FALSE for any other.
BOOL RegisterExtension(LPCTSTR extension, LPCTSTR encoding);
// The encoding registered for the path's extension; empty when none is.
CString FindEncodingOfPath(LPCTSTR path);

// Frees every design, with its instances, views and cursor results, and
// forgets the schemas, extensions and current design.
void Release();

// With the checks on, objects are kept, emptied, after release, and using
// one stops the program with a message. On by default unless NDEBUG is
// defined.
void SetReleaseChecks(bool on);
bool GetReleaseChecks();

// The layer's own access.
unsigned GetGeneration();
[[noreturn]] void StopOnReleasedObject();
RoseDesign* AdoptDesign(std::unique_ptr<RoseDesign> design);
RoseDesign* GetCurrentDesign();
bool IsLiveDesign(const RoseDesign* design, unsigned serial);
unsigned NextDesignSerial();
// Frees a view, or keeps it for the release checks.
void RetireView(std::unique_ptr<Object> view);

}  // namespace step
