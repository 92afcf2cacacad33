// step::Object: the base of every schema class, and what cursors, used-in
// searches and references hand out for an instance. An object is a view of
// one instance of a design; the instance may have several views (one per
// type it was cast to), all sharing its values. The design owns them all.
//
// An instance is typed (of one schema type, or of several at once: a
// complex instance) or generic: a record of a type outside the schema, or of
// a schema type whose ISO 10303-21 form is not known, kept with its type names
// and parameters as read. A generic instance is of no schema type: casts and
// type tests fail on it.
//
// After the layer is released (step::Release) every object is gone. With
// the release checks on (the default in builds without NDEBUG), using one
// then stops the program with a message instead of reading freed memory.
#pragma once

#include <string>
#include <vector>

class RoseDesign;

namespace step {

class Attribute;
class EntityType;
class Instance;
struct RawPart;
class Value;

class Object {
 public:
  // Made by the design, never by its users.
  Object(Instance* instance, const EntityType* viewType);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  RoseDesign* GetDesign() const;
  // The entity instance number: the # number read from the file, or the
  // number the writer gave the instance when it last wrote it (0 before).
  unsigned GetInstanceNumber() const;
  // True when the instance is of the type or of a subtype of it.
  bool IsA(const EntityType& type) const;
  bool IsGeneric() const;
  bool IsComplex() const;
  // The leaf types of a typed instance (alphabetical), or the type names of
  // a generic one as read, in lower case.
  std::vector<std::string> GetTypeNames() const;

  // The explicit attributes of a typed instance, in its layout's slot order
  // (none for a generic instance).
  int GetAttributeCount() const;
  const Attribute& GetAttribute(int slot) const;
  bool IsDerived(int slot) const;
  const Value& GetValue(int slot) const;
  // The value of the attribute of that name; null when it has none.
  const Value* FindValue(const std::string& attributeName) const;
  // The record of a generic instance, part by part; the surplus parameters
  // of a typed one (each part named after the partial record they follow).
  int GetRawPartCount() const;
  const RawPart& GetRawPart(int index) const;

  Instance* GetInstance() const;
  // The schema type this view was made for (null for the views of complex
  // and generic instances).
  const EntityType* GetViewType() const { return m_pViewType; }

 protected:
  // The schema classes' accessors, by the schema's attribute id. Set and
  // Edit leave a derived attribute alone (Edit gives null for it).
  const Value& Get(int attributeId) const;
  void Set(int attributeId, Value value);
  Value* Edit(int attributeId);
  Object* GetRef(int attributeId) const;

 private:
  friend class Select;
  template <class>
  friend class Agg;

  Instance* m_pInstance;
  const EntityType* m_pViewType;
  unsigned m_nGeneration;
};

// The instance as the type: its view of that type, made on first use; null
// when object is null or the instance is not of the type (generic instances
// never are).
Object* CastTo(const Object* object, const EntityType& type);

template <class T>
T* Cast(const Object* object) {
  return static_cast<T*>(CastTo(object, T::Type()));
}

template <class T>
bool Is(const Object* object) {
  return object != nullptr && object->IsA(T::Type());
}

}  // namespace step
