// Reads an ISO 10303-21 exchange structure into an empty design: one pass
// over the text that makes every instance (typed when the file's schema is
// registered and the record's types have a ISO 10303-21 form, else generic) with
// its references still as # numbers, then one pass that resolves them and
// checks each value against its attribute. Nothing is allocated from a
// number read from the file; memory grows with the file's size only.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/step/Instance.h"
#include "platform/step/Value.h"

class RoseDesign;

namespace step {

class Instance;
class Layout;
class EntityType;
class Schema;
class SelectType;
class TypeDesc;

class ClearTextReader {
 public:
  // Lists and typed values nest at most this deep.
  static constexpr int kMaxDepth = 64;

  ClearTextReader(const char* text, size_t length, RoseDesign& design);

  // False on a syntax failure; the design is then to be thrown away.
  bool Read();
  // "line L, column C: what", or "not an ISO 10303-21 file".
  const std::string& GetError() const { return m_error; }
  // Values read as unset (dangling references, wrong kinds, missing
  // parameters) or kept raw (surplus parameters).
  int GetBadValueCount() const { return m_nBad; }

 private:
  enum class Tok {
    kEnd,
    kKeyword,
    kName,  // #n
    kInteger,
    kReal,
    kString,
    kEnum,
    kBinary,
    kDollar,
    kStar,
    kOpen,
    kClose,
    kComma,
    kSemicolon,
    kEquals,
    kBadNumber,  // a number no double holds
  };
  struct Token {
    Tok kind = Tok::kEnd;
    std::string text;
    long long integer = 0;
    double real = 0;
    unsigned number = 0;
    int line = 1;
    int column = 1;
  };
  struct Syntax {
    std::string what;
  };

  // The lexer.
  void Advance();
  void SkipSpace();
  [[noreturn]] void Fail(const std::string& what) const;
  [[noreturn]] void FailAt(int line, int column, const std::string& what) const;
  void Expect(Tok kind, const char* what);
  void ExpectKeyword(const char* keyword);
  void LexNumber(Token& t);
  void LexString(Token& t);

  // The parser.
  void Header();
  void DataSection();
  void Record();
  RawPart Partial();
  std::vector<Value> Parameters(int depth);
  Value Parameter(int depth);
  void MakeInstance(Instance& instance, std::vector<RawPart> parts, bool complex);
  void Resolve();
  bool ResolveValue(Value& value, const TypeDesc* type);
  void ResolveRaw(Value& value);
  bool ResolveReference(Value& value);
  int Accepts(const SelectType& select);
  const EntityType* TypeNamed(const std::string& name);

  const char* m_text;
  size_t m_length;
  size_t m_pos = 0;
  int m_line = 1;
  size_t m_lineStart = 0;
  Token m_token;
  RoseDesign& m_design;
  const Schema* m_pSchema = nullptr;
  std::unordered_map<unsigned, Instance*> m_byNumber;
  std::unordered_map<const SelectType*, int> m_accepts;
  // Look-ups made once per type name as read and per type.
  std::unordered_map<std::string, const EntityType*> m_typeByName;
  std::unordered_map<const EntityType*, const Layout*> m_simpleLayouts;
  bool m_bStarted = false;  // ISO-10303-21 seen
  bool m_bInRecord = false;
  std::string m_error;
  int m_nBad = 0;
};

}  // namespace step
