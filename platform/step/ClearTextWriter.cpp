/*
 * Writes a design as exchange-structure text in two walks over its instances. The first gives
 * consecutive numbers from 1 to those that can be written and tallies the types that keep others
 * out; the second emits the records, so a reference may name an instance that comes later.
 * m_numbers, indexed by ordinal, links the two: 0 marks an instance left out. WriteValue answers
 * false for a reference to such an instance, and its callers then put '$' or drop the list item.
 */
#include "platform/step/ClearTextWriter.h"

#include "platform/step/Instance.h"
#include "platform/step/Layout.h"
#include "platform/step/ClearText.h"
#include "platform/step/RoseDesign.h"
#include "platform/step/Schema.h"

namespace step {

namespace {

const char kEol[] = "\r\n";

// An empty vector gives "()".
std::string List(const std::vector<CString>& texts) {
  std::string out = "(";
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += ',';
    out += EncodeString(texts[i].GetString());
  }
  return out + ")";
}

}  // namespace

std::string ClearTextWriter::Write(const std::string& fileName, const std::string& timeStamp,
                                std::map<std::string, int>& unwritten) {
  std::deque<Instance>& instances = m_design.EditInstances();
  // Needs every ordinal to be below the number of instances. Starting from 0 leaves the skipped
  // ones marked without further work.
  m_numbers.assign(instances.size(), 0);
  unsigned next = 0;
  unwritten.clear();
  for (const Instance& i : instances) {
    // Generic instances are written from their raw parts and need no layout. Of three instances
    // whose middle one has an unusable layout, the numbers become 1, 0, 2.
    if (i.layout == nullptr || i.layout->HasLayout()) {
      m_numbers[i.ordinal] = ++next;
    } else {
      for (const EntityType* leaf : i.layout->GetLeaves()) {
        if (!leaf->HasLayout()) ++unwritten[leaf->GetName()];
      }
    }
  }

  std::string out;
  out.reserve(256 + instances.size() * 64);
  auto line = [&](const std::string& text) {
    out += text;
    out += kEol;
  };
  line("ISO-10303-21;");
  line("HEADER;");
  line("FILE_DESCRIPTION(" + List(m_design.GetDescription()) + ",'2;1');");
  line("FILE_NAME(" + EncodeString(fileName) + "," + EncodeString(timeStamp) + ",(''),(''),''," +
       EncodeString(m_design.GetOriginatingSystem().GetString()) + ",'');");
  std::vector<CString> schemas = m_design.GetFileSchemas();
  // A registered schema replaces the names read from a file; those are used only without one.
  if (const Schema* schema = m_design.GetSchema()) schemas = {CString(UpperName(schema->GetName()).c_str())};
  line("FILE_SCHEMA(" + List(schemas) + ");");
  line("ENDSEC;");
  line("DATA;");
  for (const Instance& i : instances) {
    if (m_numbers[i.ordinal] == 0) continue;
    out += '#';
    out += std::to_string(m_numbers[i.ordinal]);
    out += '=';
    WriteRecord(i, out);
    line(";");
  }
  line("ENDSEC;");
  line("END-ISO-10303-21;");
  // Done last, so the instances carry the numbers of the text just written, and 0 if they are not
  // in it.
  for (Instance& i : instances) i.number = m_numbers[i.ordinal];
  return out;
}

void ClearTextWriter::WriteRecord(const Instance& instance, std::string& out) const {
  // Finds the parameters kept beyond the declared ones by comparing the lower-case name, so the
  // type's own name has to be in lower case.
  auto surplus = [&](const std::string& type) -> const std::vector<Value>* {
    if (!instance.extra || instance.layout == nullptr) return nullptr;
    for (const RawPart& part : instance.extra->parts) {
      if (LowerName(part.name) == type) return &part.parameters;
    }
    return nullptr;
  };
  if (instance.layout == nullptr) {
    // An instance without a layout must have its extra part; it is read here without a test.
    const std::vector<RawPart>& parts = instance.extra->parts;
    const bool complex = instance.extra->complex;
    if (complex) out += '(';
    for (const RawPart& part : parts) {
      out += UpperName(part.name);
      WriteParameters(part.parameters, out);
    }
    if (complex) out += ')';
    return;
  }
  const Layout& layout = *instance.layout;
  const bool complex = layout.IsComplex();
  if (complex) out += '(';
  for (const Layout::Partial& partial : layout.GetPartials()) {
    out += UpperName(partial.type->GetName());
    out += '(';
    // A partial record covers a run of slots: first 2 and count 3 write slots 2, 3 and 4.
    for (int s = partial.first; s < partial.first + partial.count; ++s) {
      if (s > partial.first) out += ',';
      if (layout.GetSlot(s).derived) {
        out += '*';
      } else {
        WriteTop(instance.values[s], out);
      }
    }
    if (const std::vector<Value>* more = surplus(partial.type->GetName())) {
      for (const Value& v : *more) {
        // With no slots before it, the first surplus value takes no comma.
        if (partial.count > 0 || &v != &more->front()) out += ',';
        WriteTop(v, out);
      }
    }
    out += ')';
  }
  if (complex) out += ')';
}

void ClearTextWriter::WriteParameters(const std::vector<Value>& values, std::string& out) const {
  out += '(';
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    WriteTop(values[i], out);
  }
  out += ')';
}

// Used where a position must stay filled: a value that cannot be written is cut back to the mark
// and becomes '$', so later parameters keep their places.
void ClearTextWriter::WriteTop(const Value& value, std::string& out) const {
  const size_t mark = out.size();
  if (!WriteValue(value, out)) {
    out.resize(mark);
    out += '$';
  }
}

bool ClearTextWriter::WriteValue(const Value& value, std::string& out) const {
  switch (value.GetKind()) {
    case Value::kUnset:
    case Value::kNumber: out += '$'; return true;
    case Value::kDerived: out += '*'; return true;
    case Value::kInteger: out += std::to_string(value.GetInteger()); return true;
    case Value::kReal: {
      const std::string text = FormatReal(value.GetReal());
      // Infinities and NaN have no text and are written as unset.
      out += text.empty() ? "$" : text;
      return true;
    }
    case Value::kString: out += EncodeString(value.GetText()); return true;
    case Value::kEnum: out += '.' + value.GetText() + '.'; return true;
    case Value::kBinary: out += '"' + value.GetText() + '"'; return true;
    case Value::kReference: {
      const Instance* target = value.GetInstance();
      // The design is compared first, because an ordinal from another design would pick an
      // unrelated number.
      if (target->design != &m_design || target->ordinal >= m_numbers.size() || m_numbers[target->ordinal] == 0) {
        return false;
      }
      out += '#';
      out += std::to_string(m_numbers[target->ordinal]);
      return true;
    }
    case Value::kList: {
      out += '(';
      bool first = true;
      for (const Value& item : value.GetList()) {
        // The mark is taken before the comma, so a dropped item takes its comma with it:
        // (#1,#2,#3) without #2 becomes (#1,#3).
        const size_t mark = out.size();
        if (!first) out += ',';
        if (WriteValue(item, out)) {
          first = false;
        } else {
          out.resize(mark);
        }
      }
      out += ')';
      return true;
    }
    case Value::kTyped:
      out += UpperName(value.GetText());
      out += '(';
      WriteTop(value.GetInner(), out);
      out += ')';
      return true;
  }
  return true;
}

}  // namespace step
