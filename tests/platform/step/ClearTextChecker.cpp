/*
 * Reads an exchange text once from left to right by recursive descent and collects what breaks the
 * grammar. Run takes the sections in order, Instance reads one numbered record, and ParameterList
 * and Parameter call each other for nested values. They share the cursor p and the flag ok: the
 * first syntax problem clears ok, which ends the loops and silences later syntax problems. Defined
 * and referenced numbers are gathered on the way and compared at the end, because an instance may
 * refer to a later one.
 */
#include "tests/platform/step/ClearTextChecker.h"

#include <set>

namespace qztest {

namespace {

class Checker {
 public:
  explicit Checker(const std::string& text) : t(text) {}

  ClearTextCheck Run() {
    Word("ISO-10303-21");
    Sym(';');
    Word("HEADER");
    Sym(';');
    for (const char* entity : {"FILE_DESCRIPTION", "FILE_NAME", "FILE_SCHEMA"}) {
      Word(entity);
      ParameterList();
      Sym(';');
    }
    Word("ENDSEC");
    Sym(';');
    int sections = 0;
    while (ok && PeekWord("DATA")) {
      Word("DATA");
      Sym(';');
      while (ok && Peek() == '#') Instance();
      Word("ENDSEC");
      Sym(';');
      ++sections;
    }
    if (sections == 0) Problem("no DATA section");
    Word("END-ISO-10303-21");
    Sym(';');
    Space();
    // Only spaces and line breaks may follow the end keyword.
    if (ok && p != t.size()) Problem("text after END-ISO-10303-21");
    // These problems bypass Problem, so each undefined number is listed, in ascending order. After
    // a syntax problem, numbers defined beyond the stopping point are listed too.
    for (unsigned r : references) {
      if (!defined.count(r)) result.problems.push_back("#" + std::to_string(r) + " is referred to but not defined");
    }
    return result;
  }

 private:
  void Problem(const std::string& what) {
    // What follows the first problem is mostly its consequence, so only that one is kept, with the
    // offset at which the cursor stood.
    if (!ok) return;
    ok = false;
    result.problems.push_back("offset " + std::to_string(p) + ": " + what);
  }
  void Space() {
    while (p < t.size() && (t[p] == ' ' || t[p] == '\r' || t[p] == '\n')) ++p;
  }
  char Peek() {
    Space();
    // The zero character matches nothing a caller expects, so the end of the text fails like a
    // wrong character.
    return p < t.size() ? t[p] : '\0';
  }
  void Sym(char c) {
    if (Peek() != c) return Problem(std::string("'") + c + "' expected");
    ++p;
  }
  static bool Upper(char c) { return (c >= 'A' && c <= 'Z') || c == '_'; }
  static bool Digit(char c) { return c >= '0' && c <= '9'; }
  static bool Hex(char c) { return Digit(c) || (c >= 'A' && c <= 'F'); }
  bool PeekWord(const std::string& w) {
    Space();
    // Compares a prefix only: "DATAX;" passes as DATA, and the Sym(';') after it then fails at the
    // X.
    return t.compare(p, w.size(), w) == 0;
  }
  void Word(const std::string& w) {
    if (!PeekWord(w)) return Problem(w + " expected");
    p += w.size();
  }
  std::string Keyword() {
    Space();
    const size_t start = p;
    if (p < t.size() && Upper(t[p])) {
      ++p;
      while (p < t.size() && (Upper(t[p]) || Digit(t[p]))) ++p;
    }
    // A lower-case letter straight after the name is refused here, so "Ab" fails at the b instead
    // of passing as A.
    if (p == start || (p < t.size() && t[p] >= 'a' && t[p] <= 'z')) Problem("upper-case keyword expected");
    return t.substr(start, p - start);
  }
  unsigned Name() {
    ++p;  // '#'
    const size_t start = p;
    // Counted in 64 bits, so that 4294967296 is seen as too large rather than wrapping to 0.
    unsigned long long n = 0;
    while (p < t.size() && Digit(t[p])) n = n * 10 + static_cast<unsigned>(t[p++] - '0');
    if (p == start || n > 0xFFFFFFFFull) Problem("instance number expected");
    return static_cast<unsigned>(n);
  }
  void Instance() {
    // The caller has already seen the '#', which Name skips without testing.
    const unsigned n = Name();
    if (!defined.insert(n).second) Problem("#" + std::to_string(n) + " defined twice");
    Sym('=');
    ++result.instances;
    ClearTextRecord record;
    record.number = n;
    if (Peek() == '(') {
      ++p;
      ++result.complexInstances;
      // Partial records follow one another without commas. The test of ok is needed because a
      // failing Keyword does not move the cursor, and the loop would never end.
      while (ok && Peek() != ')') {
        // Read into a variable first: the order in which arguments are evaluated is not fixed, so
        // with both calls in one argument list the parameters could be read before the keyword.
        std::string keyword = Keyword();
        record.parts.emplace_back(std::move(keyword), ParameterList());
      }
      if (record.parts.empty()) Problem("empty complex instance");
      Sym(')');
    } else {
      std::string keyword = Keyword();
      record.parts.emplace_back(std::move(keyword), ParameterList());
    }
    Sym(';');
    result.records.push_back(std::move(record));
  }
  // The number of parameters in the list.
  size_t ParameterList() {
    Sym('(');
    if (Peek() == ')') {
      ++p;
      return 0;
    }
    // A nested list counts as one parameter: (1,(2,3),$) gives 3. After a comma another parameter
    // must come, so (1,) fails.
    size_t count = 0;
    for (;;) {
      Parameter();
      ++count;
      if (!ok || Peek() != ',') break;
      ++p;
    }
    Sym(')');
    return count;
  }
  // Takes 5, -5, 5. and 1.5E3, but not 5E3. In 1.5e3 it stops before the e, and the list then
  // misses its comma or bracket.
  void Number() {
    if (t[p] == '+' || t[p] == '-') ++p;
    const size_t digits = p;
    while (p < t.size() && Digit(t[p])) ++p;
    if (p == digits) return Problem("digit expected");
    if (p < t.size() && t[p] == '.') {
      ++p;
      while (p < t.size() && Digit(t[p])) ++p;
      if (p < t.size() && t[p] == 'E') {
        ++p;
        if (p < t.size() && (t[p] == '+' || t[p] == '-')) ++p;
        const size_t e = p;
        while (p < t.size() && Digit(t[p])) ++p;
        if (p == e) Problem("exponent digits expected");
      }
    } else if (p < t.size() && (t[p] == 'E' || t[p] == 'e')) {
      Problem("a real without a decimal point");
    }
  }
  void String() {
    ++p;  // '
    for (;;) {
      if (p >= t.size()) return Problem("string not closed");
      const char c = t[p];
      if (c == '\'') {
        // A doubled apostrophe stands for one inside the string, so 'it''s' ends at the last
        // quote.
        if (p + 1 < t.size() && t[p + 1] == '\'') {
          p += 2;
          continue;
        }
        ++p;
        return;
      }
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
        return Problem("a character outside printable ASCII in a string");
      if (c == '\\') {
        Directive();
        if (!ok) return;
        continue;
      }
      ++p;
    }
  }
  // Only looks ahead; the caller moves the cursor once a whole group is there.
  bool HexRun(size_t count) {
    for (size_t k = 0; k < count; ++k) {
      if (p + k >= t.size() || !Hex(t[p + k])) return false;
    }
    return true;
  }
  void Directive() {
    auto at = [&](const char* s) { return t.compare(p, std::char_traits<char>::length(s), s) == 0; };
    if (at("\\\\")) {
      p += 2;
    } else if (at("\\X2\\") || at("\\X4\\")) {
      const size_t width = t[p + 2] == '2' ? 4 : 8;
      p += 4;
      size_t groups = 0;
      while (HexRun(width)) {
        p += width;
        ++groups;
      }
      if (groups == 0 || !at("\\X0\\")) return Problem("bad \\X2\\ or \\X4\\ directive");
      p += 4;
    } else if (at("\\X\\")) {
      p += 3;
      if (!HexRun(2)) return Problem("bad \\X\\ directive");
      p += 2;
    } else if (at("\\S\\")) {
      p += 4;
    } else if (at("\\P") && p + 3 < t.size() && t[p + 2] >= 'A' && t[p + 2] <= 'I' && t[p + 3] == '\\') {
      p += 4;
    } else {
      Problem("a backslash that starts no directive");
    }
  }
  void Parameter() {
    const char c = Peek();
    if (c == '$' || c == '*') {
      ++p;
    } else if (c == '#') {
      // Only noted here, since the instance may be defined further on.
      references.insert(Name());
    } else if (c == '\'') {
      String();
    } else if (c == '"') {
      ++p;
      if (p >= t.size() || t[p] < '0' || t[p] > '3') return Problem("binary starts with 0 to 3");
      while (p < t.size() && Hex(t[p])) ++p;
      Sym('"');
    } else if (c == '.') {
      ++p;
      if (p >= t.size() || !Upper(t[p])) return Problem("enumeration expected");
      while (p < t.size() && (Upper(t[p]) || Digit(t[p]))) ++p;
      if (p >= t.size() || t[p] != '.') return Problem("enumeration not closed");
      ++p;
    } else if (c == '(') {
      ParameterList();
    } else if (Digit(c) || c == '+' || c == '-') {
      Number();
    } else if (Upper(c)) {
      // A typed value such as LENGTH_MEASURE(5.) wraps exactly one parameter and counts as one in
      // its list.
      Keyword();
      Sym('(');
      Parameter();
      Sym(')');
    } else {
      Problem("parameter expected");
    }
  }

  // A reference, not a copy: the text must outlive the checker.
  const std::string& t;
  size_t p = 0;
  bool ok = true;
  std::set<unsigned> defined;
  std::set<unsigned> references;
  ClearTextCheck result;
};

}  // namespace

// A new Checker for each call, so no cursor, flag or set carries over from an earlier text.
ClearTextCheck CheckClearText(const std::string& text) { return Checker(text).Run(); }

}  // namespace qztest
