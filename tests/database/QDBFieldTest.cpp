/*
 * Drives CQDBField as a text bridge to a variable of the caller: Init ties the field to an address
 * and a variant type, SetValue parses text into the variable and GetValue formats it back. The
 * inputs sit at the edges of the types, to show where a value wraps, saturates or stops at a bad
 * character.
 */
#include "database/QDBField.h"

#include <gtest/gtest.h>

#include "platform/win/WinConst.h"

namespace {

// One variable per listed type, so each case writes through a pointer of the right width; other
// types get the address of other.
struct Vars {
  short i2 = 0;
  LONG i4 = 0;
  float r4 = 0;
  double r8 = 0;
  CString text;
  BYTE flag = 0;
  signed char i1 = 0;
  BYTE ui1 = 0;
  WORD ui2 = 0;
  UINT ui4 = 0;
  LONGLONG i8 = 0;
  ULONGLONG ui8 = 0;
  int n = 0;
  UINT u = 0;
  double other = 0;

  void* For(USHORT type) {
    switch (type) {
      case VT_I2: return &i2;
      case VT_I4: return &i4;
      case VT_R4: return &r4;
      case VT_R8: return &r8;
      case VT_BSTR: return &text;
      case VT_BOOL: return &flag;
      case VT_I1: return &i1;
      case VT_UI1: return &ui1;
      case VT_UI2: return &ui2;
      case VT_UI4: return &ui4;
      case VT_I8: return &i8;
      case VT_UI8: return &ui8;
      case VT_INT: return &n;
      case VT_UINT: return &u;
      default: return &other;
    }
  }
};

TEST(QDBFieldTest, TextInAndOutByVariantType) {
  struct Case {
    USHORT type;
    const char* in;
    const char* out;
  };
  // Narrow integers keep their low bits: 200 as a signed byte is 200 - 256 = -56. VT_UI4 wraps -1
  // to 4294967295 but caps 5000000000 at that same number, where plain truncation would give
  // 705032704.
  const Case cases[] = {
      {VT_I2, "70000", "4464"},          // the low 16 bits
      {VT_I4, "-12", "-12"},
      {VT_I4, "99999999999", "2147483647"},  // saturates as the 32-bit atol does
      {VT_R4, "1.5", "1.500000"},
      {VT_R8, "0.1", "0.100000"},
      {VT_BSTR, "도면 1", "도면 1"},
      {VT_BOOL, "7", "1"},
      {VT_BOOL, "0", "0"},
      {VT_I1, "200", "-56"},
      {VT_UI1, "255", "255"},
      {VT_UI2, "65537", "1"},
      {VT_UI4, "-1", "4294967295"},
      {VT_UI4, "5000000000", "4294967295"},
      {VT_I8, "-9000000000", "-9000000000"},
      {VT_UI8, "-1", "18446744073709551615"},
      {VT_INT, "12abc", "12"},
      {VT_UINT, "42", "42"},
      {VT_DATE, "5", ""},  // an unlisted type does nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    Vars vars;
    CQDBField field;
    field.Init("F", vars.For(c.type), c.type, 3);
    field.SetValue(c.in);
    EXPECT_EQ(field.GetValue(), c.out);
    CQDBField copy = field;
    EXPECT_EQ(copy.GetValue(), c.out);
    EXPECT_EQ(copy.GetViewIndex(), 3u);
    // Only the VT_DATE case is bound to other, and it must not write there.
    EXPECT_EQ(vars.other, 0.0);
  }
  CQDBField unbound;
  unbound.SetValue("1");
  EXPECT_EQ(unbound.GetValue(), "");
}

}  // namespace
