/*
 * Gives access to an instance's types and values through its views. The accessors start in
 * GetInstance, which checks that the view has not outlived a release, and then go through the
 * layout from attribute id or slot to the value. A generic instance has no layout, so lookups by
 * id give an unset value and edits do nothing. Changes pass through Edit, and CastTo finds or
 * makes the view for another type.
 */
#include "platform/step/Object.h"

#include "platform/step/Instance.h"
#include "platform/step/Layout.h"
#include "platform/step/Library.h"
#include "platform/step/RoseDesign.h"

namespace step {

namespace {

// Get and GetRawPart return references, so these stand in, for the life of the program, when there
// is nothing to refer to.
const Value kUnsetValue;
const RawPart kNoPart;

// Whether a view made for viewType is, as a C++ object, of the class of type:
// the schema classes derive from the first supertype of their entity type.
bool ServesAs(const EntityType* viewType, const EntityType& type) {
  // Only the first supertype is followed, as only that one is a C++ base. A view of a type with
  // supertypes (A, B) serves as A but not as B, which needs a view of its own; a null viewType
  // serves as nothing.
  for (const EntityType* t = viewType; t != nullptr; t = t->GetSupertypes().empty() ? nullptr : t->GetSupertypes()[0]) {
    if (t == &type) return true;
  }
  return false;
}

}  // namespace

Object::Object(Instance* instance, const EntityType* viewType)
    : m_pInstance(instance), m_pViewType(viewType), m_nGeneration(GetGeneration()) {}

Object::~Object() = default;

Instance* Object::GetInstance() const {
  // This must come before any use of m_pInstance, which dangles after a release. The comparison
  // reads the view itself, so it depends on the release checks having kept the view.
  if (m_nGeneration != GetGeneration()) StopOnReleasedObject();
  return m_pInstance;
}

RoseDesign* Object::GetDesign() const { return GetInstance()->design; }

unsigned Object::GetInstanceNumber() const { return GetInstance()->number; }

bool Object::IsA(const EntityType& type) const {
  const Instance* i = GetInstance();
  return i->layout != nullptr && i->layout->Includes(type);
}

bool Object::IsGeneric() const { return GetInstance()->IsGeneric(); }

bool Object::IsComplex() const {
  const Instance* i = GetInstance();
  if (i->layout != nullptr) return i->layout->IsComplex();
  return i->extra && i->extra->complex;
}

std::vector<std::string> Object::GetTypeNames() const {
  const Instance* i = GetInstance();
  std::vector<std::string> names;
  if (i->layout != nullptr) {
    for (const EntityType* t : i->layout->GetLeaves()) names.push_back(t->GetName());
  } else if (i->extra) {
    for (const RawPart& part : i->extra->parts) names.push_back(LowerName(part.name));
  }
  return names;
}

int Object::GetAttributeCount() const {
  const Instance* i = GetInstance();
  return i->layout == nullptr ? 0 : i->layout->GetSlotCount();
}

// Needs a typed instance and a slot from 0 to GetAttributeCount() - 1; neither is checked here,
// nor in IsDerived and GetValue.
const Attribute& Object::GetAttribute(int slot) const { return *GetInstance()->layout->GetSlot(slot).attribute; }

bool Object::IsDerived(int slot) const { return GetInstance()->layout->GetSlot(slot).derived; }

const Value& Object::GetValue(int slot) const { return GetInstance()->values[slot]; }

const Value* Object::FindValue(const std::string& attributeName) const {
  const Instance* i = GetInstance();
  if (i->layout == nullptr) return nullptr;
  for (int s = 0; s < i->layout->GetSlotCount(); ++s) {
    // The comparison is exact, and the lowest slot wins when a complex instance has two attributes
    // of the same name.
    if (i->layout->GetSlot(s).attribute->GetName() == attributeName) return &i->values[s];
  }
  return nullptr;
}

int Object::GetRawPartCount() const {
  const Instance* i = GetInstance();
  return i->extra ? static_cast<int>(i->extra->parts.size()) : 0;
}

const RawPart& Object::GetRawPart(int index) const {
  const Instance* i = GetInstance();
  if (!i->extra || index < 0 || index >= static_cast<int>(i->extra->parts.size())) return kNoPart;
  return i->extra->parts[index];
}

const Value& Object::Get(int attributeId) const {
  const Instance* i = GetInstance();
  // A generic instance and an attribute the instance lacks both read as unset, so callers cannot
  // tell these from a value left unset.
  if (i->layout == nullptr) return kUnsetValue;
  const int slot = i->layout->SlotOf(attributeId);
  return slot < 0 ? kUnsetValue : i->values[slot];
}

Value* Object::Edit(int attributeId) {
  Instance* i = GetInstance();
  if (i->layout == nullptr) return nullptr;
  const int slot = i->layout->SlotOf(attributeId);
  if (slot < 0 || i->layout->GetSlot(slot).derived) return nullptr;
  // The design is told when the pointer is handed out, not when the value is written, so callers
  // should write through it at once.
  i->design->Touch();
  return &i->values[slot];
}

void Object::Set(int attributeId, Value value) {
  if (Value* v = Edit(attributeId)) *v = std::move(value);
}

Object* Object::GetRef(int attributeId) const { return Get(attributeId).GetObject(); }

Object* CastTo(const Object* object, const EntityType& type) {
  if (object == nullptr || !object->IsA(type)) return nullptr;
  Instance* i = object->GetInstance();
  // Existing views are tried first: the one given, the primary one, then those of earlier casts. A
  // repeated cast therefore adds no second view. The primary view of a complex instance has no
  // type, so its casts end up in extra.views.
  if (ServesAs(object->GetViewType(), type)) return const_cast<Object*>(object);
  if (ServesAs(i->primary->GetViewType(), type)) return i->primary.get();
  Instance::Extra& extra = i->EditExtra();
  for (const std::unique_ptr<Object>& view : extra.views) {
    if (ServesAs(view->GetViewType(), type)) return view.get();
  }
  // The instance owns the new view. The vector holds pointers, so views handed out earlier stay
  // where they are when it grows.
  extra.views.emplace_back(type.MakeView(i));
  return extra.views.back().get();
}

}  // namespace step
