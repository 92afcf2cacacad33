/*
 * Parses by recursive descent with one token of lookahead: Advance fills m_token, and the parser
 * methods test and consume it. Header has to run before the first record, because it sets
 * m_pSchema, on which the choice between typed and generic in MakeInstance rests. Record enters
 * instances in m_byNumber, and Resolve turns # numbers into pointers through that map once the
 * last DATA section is read, so a reference may point ahead or into another section. Syntax
 * failures are thrown up to Read, while bad values are counted in m_nBad and reading goes on.
 * Position, maps and counters are not reset, so a reader serves one Read.
 */
#include "platform/step/ClearTextReader.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "platform/step/Layout.h"
#include "platform/step/Library.h"
#include "platform/step/ClearText.h"
#include "platform/step/RoseDesign.h"
#include "platform/step/Schema.h"

namespace step {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The underscore counts as a letter, which keeps a name such as CARTESIAN_POINT in one token.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// What a select's variants let through.
enum Accept { kRefs = 1, kTyped = 2, kNumbers = 4, kAnything = 8 };

}  // namespace

// The text is not copied, so it must outlive the reader.
ClearTextReader::ClearTextReader(const char* text, size_t length, RoseDesign& design)
    : m_text(text), m_length(length), m_design(design) {
  // Sized by the text, never by a number in it.
  m_byNumber.reserve(length / 64);
}

// Caches misses as well, so an unknown name is looked up in the schema once per spelling. The
// cached answers depend on m_pSchema, which must therefore be settled before the first call.
const EntityType* ClearTextReader::TypeNamed(const std::string& name) {
  auto it = m_typeByName.find(name);
  if (it != m_typeByName.end()) return it->second;
  const EntityType* type = m_pSchema == nullptr ? nullptr : m_pSchema->FindEntity(name);
  m_typeByName.emplace(name, type);
  return type;
}

// Catches what FailAt throws. Until the opening keyword has been seen, a failure gives the fixed
// message without a position, since the text may be no exchange structure at all.
bool ClearTextReader::Read() {
  try {
    Advance();
    if (m_token.kind != Tok::kKeyword || m_token.text != "ISO-10303-21") {
      m_error = "not an ISO 10303-21 file";
      return false;
    }
    m_bStarted = true;
    Advance();
    Expect(Tok::kSemicolon, "';'");
    Header();
    // Loops so that several DATA sections can follow one header. They share m_byNumber, so an
    // instance number must be unique across all of them.
    for (;;) {
      if (m_token.kind == Tok::kKeyword && m_token.text == "DATA") {
        DataSection();
      } else if (m_token.kind == Tok::kKeyword && m_token.text == "END-ISO-10303-21") {
        Advance();
        Expect(Tok::kSemicolon, "';'");
        break;
      } else if (m_token.kind == Tok::kEnd) {
        Fail("the file ends before END-ISO-10303-21");
      } else {
        Fail("DATA or END-ISO-10303-21 expected");
      }
    }
    Resolve();
    return true;
  } catch (const Syntax& s) {
    m_error = m_bStarted ? s.what : "not an ISO 10303-21 file";
    return false;
  }
}

// The lexer.

void ClearTextReader::Fail(const std::string& what) const {
  // Running out of text inside a record replaces the caller's message. FailAt does not return, so
  // the general report below is reached only otherwise.
  if (m_token.kind == Tok::kEnd && m_bInRecord) FailAt(m_token.line, m_token.column, "the file ends inside a record");
  FailAt(m_token.line, m_token.column, what);
}

void ClearTextReader::FailAt(int line, int column, const std::string& what) const {
  throw Syntax{"line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what};
}

// Consumes the token it checks, so on return m_token already holds the one after it.
void ClearTextReader::Expect(Tok kind, const char* what) {
  if (m_token.kind != kind) Fail(std::string(what) + " expected");
  Advance();
}

void ClearTextReader::ExpectKeyword(const char* keyword) {
  if (m_token.kind != Tok::kKeyword || m_token.text != keyword) Fail(std::string(keyword) + " expected");
  Advance();
}

// Also keeps m_line and m_lineStart, from which columns are worked out, counted in bytes from 1:
// with m_lineStart 10 and m_pos 14 the column is 5. A '\r' is plain space, so CRLF counts as one
// line.
void ClearTextReader::SkipSpace() {
  while (m_pos < m_length) {
    // The cast below matters where char is signed: a byte above 0x7F would compare as negative and
    // be skipped as space.
    const char c = m_text[m_pos];
    if (c == '\n') {
      ++m_pos;
      ++m_line;
      m_lineStart = m_pos;
    } else if (static_cast<unsigned char>(c) <= ' ') {
      ++m_pos;
    } else if (c == '/' && m_pos + 1 < m_length && m_text[m_pos + 1] == '*') {
      // The opening position is kept because an unclosed comment is noticed only at the end of the
      // text, where the position would not help to find it.
      const int line = m_line;
      const int column = static_cast<int>(m_pos - m_lineStart) + 1;
      m_pos += 2;
      for (;;) {
        if (m_pos + 1 >= m_length) FailAt(line, column, "comment not closed");
        if (m_text[m_pos] == '*' && m_text[m_pos + 1] == '/') break;
        if (m_text[m_pos] == '\n') {
          ++m_line;
          m_lineStart = m_pos + 1;
        }
        ++m_pos;
      }
      m_pos += 2;
    } else {
      return;
    }
  }
}

// Replaces m_token in place. Only the text is cleared; integer, real and number keep what an
// earlier token left, so read just the field that the kind fills. Whatever a parser method still
// needs from the token has to be copied before this call.
void ClearTextReader::Advance() {
  SkipSpace();
  Token& t = m_token;
  t.text.clear();
  t.line = m_line;
  t.column = static_cast<int>(m_pos - m_lineStart) + 1;
  if (m_pos >= m_length) {
    t.kind = Tok::kEnd;
    return;
  }
  const char c = m_text[m_pos];
  switch (c) {
    case '(': t.kind = Tok::kOpen; ++m_pos; return;
    case ')': t.kind = Tok::kClose; ++m_pos; return;
    case ',': t.kind = Tok::kComma; ++m_pos; return;
    case ';': t.kind = Tok::kSemicolon; ++m_pos; return;
    case '=': t.kind = Tok::kEquals; ++m_pos; return;
    case '$': t.kind = Tok::kDollar; ++m_pos; return;
    case '*': t.kind = Tok::kStar; ++m_pos; return;
    case '\'': LexString(t); return;
    default: break;
  }
  if (c == '#') {
    size_t p = m_pos + 1;
    unsigned long long n = 0;
    while (p < m_length && IsDigit(m_text[p])) {
      n = n * 10 + static_cast<unsigned>(m_text[p] - '0');
      // Tested after every digit, so n is at most UINT_MAX before the next step and the 64-bit
      // product cannot overflow, however many digits follow. With a 32-bit unsigned, #4294967295
      // passes and #4294967296 fails.
      if (n > UINT_MAX) FailAt(t.line, t.column, "instance number does not fit 32 bits");
      ++p;
    }
    if (p == m_pos + 1) FailAt(t.line, t.column, "instance number expected after '#'");
    t.kind = Tok::kName;
    t.number = static_cast<unsigned>(n);
    m_pos = p;
  } else if (c == '"') {
    size_t p = m_pos + 1;
    while (p < m_length && m_text[p] != '"') {
      // A line break is no hex digit and fails here, so a binary stays on one line and m_line is
      // right for the message.
      if (!IsHexDigit(m_text[p])) FailAt(m_line, static_cast<int>(p - m_lineStart) + 1, "hex digit expected in a binary");
      ++p;
    }
    if (p >= m_length) FailAt(t.line, t.column, "the file ends inside a binary");
    if (p == m_pos + 1 || m_text[m_pos + 1] > '3') FailAt(t.line, t.column, "a binary starts with a digit from 0 to 3");
    t.kind = Tok::kBinary;
    t.text.assign(m_text + m_pos + 1, p - m_pos - 1);
    m_pos = p + 1;
  } else if (c == '.' && m_pos + 1 < m_length && IsLetter(m_text[m_pos + 1])) {
    // The letter after the dot tells an enumeration from a real: .T. comes here, .5 goes to
    // LexNumber.
    size_t p = m_pos + 1;
    while (p < m_length && (IsLetter(m_text[p]) || IsDigit(m_text[p]))) ++p;
    if (p >= m_length || m_text[p] != '.') FailAt(t.line, t.column, "enumeration not closed by '.'");
    t.kind = Tok::kEnum;
    // Upper case here lets ResolveValue compare logical values with "T", "F" and "U" alone.
    t.text = UpperName(std::string(m_text + m_pos + 1, p - m_pos - 1));
    m_pos = p + 1;
  } else if (IsDigit(c) || c == '+' || c == '-' || c == '.') {
    LexNumber(t);
  } else if (IsLetter(c) || c == '!') {
    // Hyphens belong to a keyword so that END-ISO-10303-21 is one token. The spelling is kept as
    // read: section keywords are compared exactly, while type names go through UpperName or
    // TypeNamed later.
    size_t p = m_pos + 1;
    while (p < m_length && (IsLetter(m_text[p]) || IsDigit(m_text[p]) || m_text[p] == '-')) ++p;
    t.kind = Tok::kKeyword;
    t.text.assign(m_text + m_pos, p - m_pos);
    m_pos = p;
  } else {
    FailAt(t.line, t.column, "unexpected character");
  }
}

// Scans the extent by hand first, then lets from_chars convert it. A '.' or an exponent makes the
// number real; digits are needed on at least one side of the point, so "6000." and ".5" pass and
// "." fails.
void ClearTextReader::LexNumber(Token& t) {
  size_t p = m_pos;
  if (m_text[p] == '+' || m_text[p] == '-') ++p;
  const size_t intStart = p;
  while (p < m_length && IsDigit(m_text[p])) ++p;
  const size_t intDigits = p - intStart;
  bool real = false;
  size_t fracDigits = 0;
  if (p < m_length && m_text[p] == '.') {
    real = true;
    ++p;
    while (p < m_length && IsDigit(m_text[p])) ++p, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) FailAt(t.line, t.column, "number expected");
  long long exponent = 0;
  if (p < m_length && (m_text[p] == 'E' || m_text[p] == 'e')) {
    real = true;
    ++p;
    bool negative = false;
    if (p < m_length && (m_text[p] == '+' || m_text[p] == '-')) negative = m_text[p++] == '-';
    const size_t expStart = p;
    while (p < m_length && IsDigit(m_text[p])) {
      // Stops growing at six digits, so a long exponent cannot overflow: 1E99999999 leaves 999999
      // here. The value serves only the range decision at the end; from_chars reads the exponent
      // from the text itself.
      if (exponent < 100000) exponent = exponent * 10 + (m_text[p] - '0');
      ++p;
    }
    if (p == expStart) FailAt(t.line, t.column, "exponent expected");
    if (negative) exponent = -exponent;
  }
  // from_chars takes no '+'.
  const char* first = m_text + m_pos + (m_text[m_pos] == '+' ? 1 : 0);
  const char* last = m_text + p;
  m_pos = p;
  // An integer too large for long long falls through and is read as a real: 9223372036854775808
  // becomes about 9.22E18.
  if (!real) {
    const auto r = std::from_chars(first, last, t.integer);
    if (r.ec == std::errc()) {
      t.kind = Tok::kInteger;
      return;
    }
  }
  const auto r = std::from_chars(first, last, t.real);
  if (r.ec == std::errc()) {
    t.kind = Tok::kReal;
    return;
  }
  // Out of range: too small reads as zero, too large as no value.
  size_t lead = intStart;
  while (lead < intStart + intDigits && m_text[lead] == '0') ++lead;
  // The count of integer digits without leading zeros, plus the exponent, tells the two failures
  // apart. 1E400 gives 1 + 400 = 401 and is too large; 1E-400 gives 1 - 400 = -399 and becomes
  // zero with its sign kept.
  const long long magnitude = static_cast<long long>(intStart + intDigits - lead) + exponent;
  if (magnitude <= 0) {
    t.kind = Tok::kReal;
    t.real = *first == '-' ? -0.0 : 0.0;
  } else {
    t.kind = Tok::kBadNumber;
  }
}

// Finds the closing apostrophe. A doubled one is stepped over as a pair and left doubled for
// DecodeString, so 'it''s' is one string. The token keeps the position of its start, though line
// breaks inside still advance m_line.
void ClearTextReader::LexString(Token& t) {
  size_t p = m_pos + 1;
  const size_t start = p;
  for (;;) {
    if (p >= m_length) FailAt(t.line, t.column, "the file ends inside a string");
    const char c = m_text[p];
    if (c == '\'') {
      if (p + 1 < m_length && m_text[p + 1] == '\'') {
        p += 2;
        continue;
      }
      break;
    }
    if (c == '\n') {
      ++m_line;
      m_lineStart = p + 1;
    }
    ++p;
  }
  t.kind = Tok::kString;
  t.text = DecodeString(m_text + start, p - start);
  m_pos = p + 1;
}

// The parser.

void ClearTextReader::Header() {
  ExpectKeyword("HEADER");
  Expect(Tok::kSemicolon, "';'");
  std::vector<CString> schemas;
  while (!(m_token.kind == Tok::kKeyword && m_token.text == "ENDSEC")) {
    if (m_token.kind != Tok::kKeyword) Fail("header entity or ENDSEC expected");
    // Header entities may come in any order and letter case. Those not tested for below are parsed
    // and dropped.
    const std::string name = UpperName(m_token.text);
    Advance();
    m_bInRecord = true;
    std::vector<Value> p = Parameters(0);
    Expect(Tok::kSemicolon, "';'");
    m_bInRecord = false;
    // Keeps the string items of a list and passes over items of other kinds.
    auto strings = [](const Value& v) {
      std::vector<CString> out;
      for (const Value& item : v.GetList()) {
        if (item.GetKind() == Value::kString) out.emplace_back(item.GetText().c_str());
      }
      return out;
    };
    if (name == "FILE_DESCRIPTION" && !p.empty()) m_design.SetDescription(strings(p[0]));
    if (name == "FILE_NAME" && p.size() > 5 && p[5].GetKind() == Value::kString) {
      m_design.SetOriginatingSystem(p[5].GetText().c_str());
    }
    if (name == "FILE_SCHEMA" && !p.empty()) schemas = strings(p[0]);
  }
  Advance();
  Expect(Tok::kSemicolon, "';'");
  // The first name that is registered decides. If none is, m_pSchema stays null, TypeNamed finds
  // nothing and the records become generic instances.
  for (const CString& name : schemas) {
    if (const Schema* schema = FindSchema(name.GetString())) {
      m_pSchema = schema;
      break;
    }
  }
  m_design.SetSchema(m_pSchema);
  m_design.SetFileSchemas(schemas);
}

void ClearTextReader::DataSection() {
  Advance();
  // A parameter list after DATA is checked for syntax and its values are dropped.
  if (m_token.kind == Tok::kOpen) Parameters(0);
  Expect(Tok::kSemicolon, "';'");
  while (!(m_token.kind == Tok::kKeyword && m_token.text == "ENDSEC")) {
    // Tested here because Record would complain about a missing instance name instead.
    if (m_token.kind == Tok::kEnd) Fail("the file ends inside the DATA section");
    Record();
  }
  Advance();
  Expect(Tok::kSemicolon, "';'");
}

void ClearTextReader::Record() {
  if (m_token.kind != Tok::kName) Fail("instance name or ENDSEC expected");
  // Number and position are saved now, since Advance overwrites the token and a duplicate is found
  // only after the whole record is parsed.
  const unsigned number = m_token.number;
  const int line = m_token.line;
  const int column = m_token.column;
  m_bInRecord = true;
  Advance();
  Expect(Tok::kEquals, "'='");
  std::vector<RawPart> parts;
  bool complex = false;
  if (m_token.kind == Tok::kKeyword) {
    parts.push_back(Partial());
  } else if (m_token.kind == Tok::kOpen) {
    complex = true;
    Advance();
    while (m_token.kind == Tok::kKeyword) parts.push_back(Partial());
    if (parts.empty()) Fail("partial record expected");
    Expect(Tok::kClose, "')'");
  } else {
    Fail("type name expected");
  }
  Expect(Tok::kSemicolon, "';'");
  m_bInRecord = false;
  auto [it, added] = m_byNumber.emplace(number, nullptr);
  if (!added) FailAt(line, column, "instance #" + std::to_string(number) + " is defined twice");
  // The map keeps this address until Resolve, so adding further instances must not move the
  // earlier ones.
  Instance& instance = m_design.AddInstance();
  instance.number = number;
  it->second = &instance;
  MakeInstance(instance, std::move(parts), complex);
}

RawPart ClearTextReader::Partial() {
  RawPart part;
  part.name = m_token.text;
  Advance();
  part.parameters = Parameters(0);
  return part;
}

// Returns with the closing parenthesis consumed. "()" gives an empty vector, but "(1,)" fails,
// because a comma must be followed by a parameter. In ((1,2),3) the outer list has depth 0 and the
// inner one depth 1; the limit bounds the recursion through Parameter, so nested input cannot
// exhaust the stack.
std::vector<Value> ClearTextReader::Parameters(int depth) {
  if (depth > kMaxDepth) Fail("lists nested deeper than " + std::to_string(kMaxDepth));
  Expect(Tok::kOpen, "'('");
  std::vector<Value> values;
  if (m_token.kind == Tok::kClose) {
    Advance();
    return values;
  }
  for (;;) {
    values.push_back(Parameter(depth));
    if (m_token.kind == Tok::kClose) break;
    Expect(Tok::kComma, "',' or ')'");
  }
  Advance();
  return values;
}

// '$' and a number out of range both give an unset value, but only the latter is counted. Lists
// and typed values return early, because Parameters has already moved past their last token.
Value ClearTextReader::Parameter(int depth) {
  Value v;
  switch (m_token.kind) {
    case Tok::kDollar: break;
    case Tok::kStar: v = Value::Derived(); break;
    case Tok::kInteger: v = Value::Integer(m_token.integer); break;
    case Tok::kReal: v = Value::Real(m_token.real); break;
    case Tok::kBadNumber: ++m_nBad; break;
    case Tok::kString: v = Value::String(std::move(m_token.text)); break;
    case Tok::kEnum: v = Value::Enum(std::move(m_token.text)); break;
    case Tok::kBinary: v = Value::Binary(std::move(m_token.text)); break;
    // Only the number is stored, as the instance it names may not have been read yet.
    case Tok::kName: v = Value::Number(m_token.number); break;
    case Tok::kOpen: return Value::List(Parameters(depth + 1));
    case Tok::kKeyword: {
      std::string name = UpperName(m_token.text);
      Advance();
      std::vector<Value> inner = Parameters(depth + 1);
      if (inner.size() != 1) Fail("a typed parameter holds one value");
      return Value::Typed(std::move(name), std::move(inner.front()));
    }
    default: Fail("parameter expected");
  }
  Advance();
  return v;
}

// Makes the instance typed only if every partial record names a different known type and the
// combined layout can be used; otherwise the whole record is kept raw as a generic one. The order
// of types matches that of parts, which the placing at the end relies on.
void ClearTextReader::MakeInstance(Instance& instance, std::vector<RawPart> parts, bool complex) {
  std::vector<const EntityType*> types;
  for (const RawPart& part : parts) {
    const EntityType* type = TypeNamed(part.name);
    for (const EntityType* t : types) {
      if (t == type) type = nullptr;  // a partial record twice
    }
    if (type == nullptr) {
      MakeGeneric(instance, std::move(parts), complex);
      return;
    }
    types.push_back(type);
  }
  const Layout* layout = nullptr;
  if (types.size() == 1) {
    // A reference into the map, so filling it stores the layout and later records of the same type
    // skip Layout::Of.
    const Layout*& simple = m_simpleLayouts[types.front()];
    if (simple == nullptr) simple = &Layout::Of(*types.front());
    layout = simple;
  } else {
    layout = Layout::Of(types);
  }
  if (!layout->HasLayout()) {
    // A combination can fail because of one leaf only, so just the leaves without a layout are
    // counted.
    for (const EntityType* leaf : layout->GetLeaves()) {
      if (!leaf->HasLayout()) m_design.CountUnread(leaf->GetName());
    }
    MakeGeneric(instance, std::move(parts), complex);
    return;
  }
  // Has to come before the placing below, which writes into instance.values by slot index.
  MakeTyped(instance, *layout);
  // A simple record holds every slot in order; each partial record of a
  // complex one the attributes its type declares. Surplus parameters are
  // kept raw, missing ones unset.
  auto keepSurplus = [&](RawPart& part, int count) {
    const int n = static_cast<int>(part.parameters.size());
    if (n <= count) return;
    // Every surplus parameter counts: five parameters for three slots add 2. The surplus keeps the
    // name of its record, which ties it to that partial record when written.
    m_nBad += n - count;
    RawPart surplus;
    surplus.name = part.name;
    surplus.parameters.assign(std::make_move_iterator(part.parameters.begin() + count),
                              std::make_move_iterator(part.parameters.end()));
    instance.EditExtra().parts.push_back(std::move(surplus));
  };
  // Puts parameter i into slots[i]. A parameter missing for a derived slot is no error, since
  // Resolve fills that slot anyway.
  auto place = [&](std::vector<Value>& parameters, const std::vector<int>& slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
      if (i < parameters.size()) {
        instance.values[slots[i]] = std::move(parameters[i]);
      } else if (!layout->GetSlot(slots[i]).derived) {
        ++m_nBad;
      }
    }
  };
  // The usual case: one parameter for each slot, so the whole vector is exchanged instead of
  // moving values one by one.
  if (!complex && parts.front().parameters.size() == static_cast<size_t>(layout->GetSlotCount())) {
    instance.values.swap(parts.front().parameters);  // the derived slots are set when resolving
    return;
  }
  if (!complex) {
    std::vector<int> slots(layout->GetSlotCount());
    for (size_t i = 0; i < slots.size(); ++i) slots[i] = static_cast<int>(i);
    place(parts.front().parameters, slots);
    keepSurplus(parts.front(), layout->GetSlotCount());
    return;
  }
  // Also taken by a parenthesised record with a single part: it has the simple layout, but its
  // parameters fill just the attributes its own type declares.
  for (size_t k = 0; k < parts.size(); ++k) {
    std::vector<int> slots;
    for (const Attribute* a : types[k]->GetOwnAttributes()) slots.push_back(layout->SlotOf(*a));
    place(parts[k].parameters, slots);
    keepSurplus(parts[k], static_cast<int>(slots.size()));
  }
  // The types of the instance that have no partial record of their own.
  for (const EntityType* e : m_pSchema->GetEntities()) {
    if (!layout->Includes(*e) || std::find(types.begin(), types.end(), e) != types.end()) continue;
    std::vector<Value> none;
    std::vector<int> slots;
    for (const Attribute* a : e->GetOwnAttributes()) slots.push_back(layout->SlotOf(*a));
    // With no parameters to place, every attribute of such a type that is not derived counts as
    // missing.
    place(none, slots);
  }
}

// The second pass.

void ClearTextReader::Resolve() {
  // Typed values are judged as a whole: one dangling reference in a list attribute unsets the
  // entire list and counts once. A derived slot is overwritten whatever the file held there.
  for (Instance& instance : m_design.EditInstances()) {
    if (const Layout* layout = instance.layout) {
      for (int s = 0; s < layout->GetSlotCount(); ++s) {
        const AttributeSlot& slot = layout->GetSlot(s);
        Value& v = instance.values[s];
        if (slot.derived) {
          v = Value::Derived();
        } else if (!ResolveValue(v, &slot.attribute->GetType())) {
          v = Value();
          ++m_nBad;
        }
      }
    }
    if (instance.extra) {
      for (RawPart& part : instance.extra->parts) {
        for (Value& v : part.parameters) ResolveRaw(v);
      }
    }
  }
}

// On failure the value is left as it was; unsetting and counting are up to the caller.
bool ClearTextReader::ResolveReference(Value& value) {
  auto it = m_byNumber.find(value.GetNumber());
  if (it == m_byNumber.end()) return false;
  value = Value::Reference(it->second);
  return true;
}

// References anywhere inside the value; a dangling one is unset and counted.
void ClearTextReader::ResolveRaw(Value& value) {
  switch (value.GetKind()) {
    case Value::kNumber:
      if (!ResolveReference(value)) {
        value = Value();
        ++m_nBad;
      }
      break;
    case Value::kList:
      for (Value& item : *value.EditList()) ResolveRaw(item);
      break;
    case Value::kTyped: ResolveRaw(*value.EditInner()); break;
    default: break;
  }
}

// Gathers the flags of nested selects into one set and remembers it per select. A select of an
// entity and a real gives kRefs | kTyped | kNumbers, which is 7.
int ClearTextReader::Accepts(const SelectType& select) {
  auto it = m_accepts.find(&select);
  if (it != m_accepts.end()) return it->second;
  m_accepts[&select] = 0;  // no select holds itself; stops a cycle
  int flags = 0;
  for (const TypeDesc* v : select.GetVariants()) {
    switch (v->GetKind()) {
      case TypeKind::kEntity: flags |= kRefs; break;
      case TypeKind::kSelect: flags |= Accepts(*v->GetSelect()); break;
      case TypeKind::kExternal:
      case TypeKind::kGeneric: flags |= kAnything; break;
      case TypeKind::kInteger:
      case TypeKind::kReal: flags |= kTyped | kNumbers; break;
      default: flags |= kTyped; break;
    }
  }
  // Looked up anew instead of through a kept iterator, because the nested calls may have inserted
  // entries and rehashed the map.
  return m_accepts[&select] = flags;
}

// Whether the value is of a kind the type takes, with its references
// resolved; an integer where a real stands becomes that real.
bool ClearTextReader::ResolveValue(Value& value, const TypeDesc* type) {
  const TypeKind kind = type->GetKind();
  // Zero for a type that is no select, so the flag tests below fail for it.
  const int select = kind == TypeKind::kSelect ? Accepts(*type->GetSelect()) : 0;
  if (kind == TypeKind::kExternal || kind == TypeKind::kGeneric || (select & kAnything) != 0) {
    // Any value: only its references must resolve.
    if (value.GetKind() == Value::kDerived) return false;
    if (value.GetKind() == Value::kNumber) return ResolveReference(value);
    bool ok = true;
    if (value.GetKind() == Value::kList) {
      // The call stands before "&& ok" so that it runs for the remaining items even after one has
      // failed.
      for (Value& item : *value.EditList()) ok = ResolveValue(item, type) && ok;
    } else if (value.GetKind() == Value::kTyped) {
      ok = ResolveValue(*value.EditInner(), type);
    }
    return ok;
  }
  switch (value.GetKind()) {
    case Value::kUnset: return true;
    case Value::kNumber:
      return (kind == TypeKind::kEntity || (select & kRefs) != 0) && ResolveReference(value);
    case Value::kTyped: {
      // A typed value is taken only by a select with a variant that allows it, and has to wrap a
      // single plain value or a reference. An unset inner value passes.
      if ((select & kTyped) == 0) return false;
      Value& inner = *value.EditInner();
      if (inner.GetKind() == Value::kNumber) return ResolveReference(inner);
      return inner.GetKind() != Value::kList && inner.GetKind() != Value::kTyped && inner.GetKind() != Value::kDerived;
    }
    case Value::kList: {
      if (kind != TypeKind::kAggregate) return false;
      for (Value& item : *value.EditList()) {
        // Items before the failing one may already be changed; that does no harm, as the false
        // result makes Resolve discard the whole value.
        if (!ResolveValue(item, type->GetElement())) return false;
      }
      return true;
    }
    case Value::kInteger:
      // The attribute is held to the range of int although the lexer reads long long: with a
      // 32-bit int, 2147483648 is refused.
      if (kind == TypeKind::kInteger) return value.GetInteger() >= INT_MIN && value.GetInteger() <= INT_MAX;
      if (kind == TypeKind::kReal) {
        value = Value::Real(static_cast<double>(value.GetInteger()));
        return true;
      }
      // Within a select the integer stays an integer, since no single variant says it should
      // become a real.
      return (select & kNumbers) != 0;
    case Value::kReal: return kind == TypeKind::kReal || (select & kNumbers) != 0;
    case Value::kString: return kind == TypeKind::kString;
    case Value::kEnum:
      if (kind == TypeKind::kBoolean || kind == TypeKind::kLogical) {
        const std::string& t = value.GetText();
        return t == "T" || t == "F" || (t == "U" && kind == TypeKind::kLogical);
      }
      return kind == TypeKind::kEnumeration;
    case Value::kBinary: return kind == TypeKind::kBinary;
    // A '*' given for an attribute that is not derived ends here, so it is unset and counted.
    default: return false;
  }
}

}  // namespace step
