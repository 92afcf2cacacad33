// RoseDesign: one STEP data set in memory, read from an ISO 10303-21 file or
// made new for a path, with its instances, header, name table and used-in
// index. The layer owns every design; step::Release frees them all.
//
// Reading takes the whole exchange structure: the header, one or more DATA
// sections, simple and complex instances in any order of their # numbers.
// Instances of the schemas registered (step::RegisterSchema) that the file's
// FILE_SCHEMA names become instances of the schema classes; records of other
// types, and of schema types without a known ISO 10303-21 form, are kept as
// generic instances and written back unchanged. A file that cannot be read
// gives no design and one message box with the path and the reason (the line
// and column of a syntax error, "not an ISO 10303-21 file", "ISO 10303-28 XML
// is not read", or the system's error). Values that are read as unset (a
// reference to an instance the file does not define, a value of the wrong
// kind for its attribute, a parameter missing at the end of a record) or kept
// raw (parameters past a record's last attribute) are counted and reported
// in one message box after reading.
//
// Order: the instances of a design read from a file are in file order (the
// order of their records, not of their numbers); those of a new design in
// creation order. GetAt, cursors and used-in searches keep that order.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/afx/String.h"
#include "platform/step/Instance.h"
#include "platform/step/Object.h"
#include "platform/win/WinTypes.h"

namespace step {
class EntityType;
class Schema;
class UsedInIndex;
}  // namespace step

class RoseDesign {
 public:
  // Reads the file at path (system form) and makes the design current; null,
  // after one message box, when it cannot be read.
  static RoseDesign* Read(LPCTSTR path);
  // A new, empty design for path, made current. Its encoding is the one
  // registered for the path's extension (step::RegisterExtension), if any.
  static RoseDesign* Create(LPCTSTR path);
  // The design read or created last; null before and after release.
  static RoseDesign* GetCurrent();

  ~RoseDesign();
  RoseDesign(const RoseDesign&) = delete;
  RoseDesign& operator=(const RoseDesign&) = delete;

  CString GetPath() const { return m_path; }
  // The schema of the design: the one a file named, or for a new design the
  // first one registered (null when none is).
  const step::Schema* GetSchema() const { return m_pSchema; }

  // "step" (ISO 10303-21), the only encoding written; FALSE for any other.
  BOOL SetEncoding(LPCTSTR encoding);
  CString GetEncoding() const { return m_encoding; }
  // Writes the design to its path in its encoding: a temporary file beside
  // the path, renamed over it when complete, so a failure leaves an earlier
  // file as it was. Instances are numbered from #1 in order; the header's
  // FILE_NAME gets the path's file name, the time stamp, empty author and
  // organisation lists, empty preprocessor version and authorisation. FALSE,
  // after one message box with the path and the reason, when it cannot be
  // written. Instances of a type without a ISO 10303-21 form are not written: a
  // reference to one is written $ and it is left out of an aggregate.
  BOOL Save();

  // New instances (in memory; written by Save when their types have a Part
  // 21 form). A complex instance is of all the types given.
  template <class T>
  T* New() {
    return static_cast<T*>(NewInstance(T::Type()));
  }
  template <class... T>
  step::Object* NewComplex() {
    return NewComplexOf({&T::Type()...});
  }
  step::Object* NewInstance(const step::EntityType& type);
  step::Object* NewComplexOf(const std::vector<const step::EntityType*>& types);
  // A generic instance: a simple record of a type outside the schema.
  step::Object* NewGeneric(const std::string& typeName, std::vector<step::Value> parameters);

  // Every instance, typed and generic, in order.
  size_t GetCount() const { return m_instances.size(); }
  step::Object* GetAt(size_t index) const { return m_instances[index].GetView(); }

  // Every instance whose attributes (or raw parameters) refer to target, at
  // any depth of lists and selects, each once, in order. The index behind it
  // is built once and again only after the design changes.
  std::vector<step::Object*> FindUsedIn(const step::Object* target);

  // The name table: in memory only, never written.
  step::Object* FindByName(LPCTSTR name) const;
  void AddName(LPCTSTR name, step::Object* object);

  // The header: FILE_DESCRIPTION's description and FILE_NAME's
  // originating_system. The writer fills the other fields itself.
  const std::vector<CString>& GetDescription() const { return m_description; }
  void SetDescription(std::vector<CString> description) { m_description = std::move(description); }
  void AddDescription(LPCTSTR text) { m_description.emplace_back(text); }
  CString GetOriginatingSystem() const { return m_originatingSystem; }
  void SetOriginatingSystem(LPCTSTR text) { m_originatingSystem = text; }
  // The FILE_SCHEMA names of a design read (as written in the file).
  const std::vector<CString>& GetFileSchemas() const { return m_fileSchemas; }

  // Instances of schema types without a ISO 10303-21 form, by type: the records
  // read as generic instances (by their leaf types of that kind), and the
  // instances the last Save did not write.
  const std::map<std::string, int>& GetUnreadCounts() const { return m_unread; }
  const std::map<std::string, int>& GetUnwrittenCounts() const { return m_unwritten; }
  // The values that reading left unset or kept raw.
  int GetBadValueCount() const { return m_nBadValues; }

  // The layer's own access.
  unsigned GetSerial() const { return m_nSerial; }
  step::Instance& AddInstance();
  void SetSchema(const step::Schema* schema) { m_pSchema = schema; }
  void SetFileSchemas(std::vector<CString> names) { m_fileSchemas = std::move(names); }
  void CountUnread(const std::string& type) { ++m_unread[type]; }
  void SetBadValueCount(int count) { m_nBadValues = count; }
  // Every instance of the type (subtypes included), in order; built once
  // until instances are added.
  const std::vector<step::Instance*>& GetInstancesOf(const step::EntityType& type);
  // Instances of schema types (not generic ones), in order.
  const std::vector<step::Instance*>& GetTypedInstances();
  // Called by every change of a value.
  void Touch() { ++m_nVersion; }
  std::deque<step::Instance>& EditInstances() { return m_instances; }

 private:
  explicit RoseDesign(LPCTSTR path);

  unsigned m_nSerial;
  CString m_path;
  CString m_encoding;
  const step::Schema* m_pSchema = nullptr;
  std::deque<step::Instance> m_instances;
  std::vector<CString> m_description;
  CString m_originatingSystem;
  std::vector<CString> m_fileSchemas;
  std::unordered_map<std::string, step::Instance*> m_names;
  std::map<std::string, int> m_unread;
  std::map<std::string, int> m_unwritten;
  int m_nBadValues = 0;
  unsigned long long m_nVersion = 0;

  std::unique_ptr<step::UsedInIndex> m_usedIn;
  unsigned long long m_nUsedInVersion = 0;
  size_t m_nUsedInCount = 0;
  std::unordered_map<const step::EntityType*, std::vector<step::Instance*>> m_byType;
  std::vector<step::Instance*> m_typed;
  size_t m_nListedCount = 0;  // instances when the lists were built
};
