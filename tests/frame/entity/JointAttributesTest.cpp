/*
 * Checks, one field at a time, which fields of joint_attributes its == and != take into account. A
 * table pairs each field with a flag and a function that writes a new value into it. The first
 * test walks that table, changes one record and then the other, and compares the two after each
 * change. The second covers fresh records, a mix of ignored and compared fields, and NaN.
 */
#include "frame/entity/JointAttributes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Change = std::function<void(joint_attributes&)>;

// Every field, marked with whether operator== looks at it.
struct Field {
  const char* name;
  bool compared;
  Change change;
};

// T is deduced from the member pointer, so one helper serves integer fields of differing types.
// The pointer is captured by value, so the stored function works on whichever record it is given
// later.
template <class T>
Field Int(const char* name, bool compared, T joint_attributes::*member) {
  return {name, compared, [member](joint_attributes& j) { j.*member = 1; }};
}
// The change is only 1e-9, so a compared field fails the test if operator== allows a tolerance
// wider than that.
Field Real(const char* name, bool compared, double joint_attributes::*member) {
  return {name, compared, [member](joint_attributes& j) { j.*member = 1e-9; }};
}
Field Text(const char* name, bool compared, CString joint_attributes::*member) {
  return {name, compared, [member](joint_attributes& j) { j.*member = "150.000000"; }};
}

#define JA_INT(f, c) Int(#f, c, &joint_attributes::f)
// The flag is fixed to true here, which is why extralen, the one real field that is not compared,
// calls Real directly in the table.
#define JA_REAL(f) Real(#f, true, &joint_attributes::f)
#define JA_TEXT(f) Text(#f, true, &joint_attributes::f)

// A field is tested only if it has a row here, so a new field needs one, with the flag matching
// operator==. Being reserved does not decide the flag: reserved_int1 is ignored, while
// reserved_int2 and the reserved doubles count.
const Field kFields[] = {
    JA_INT(connection_kind, false), JA_INT(longholey, false),      JA_INT(connection_handle, false),
    JA_INT(reserved_int1, false),   Real("extralen", false, &joint_attributes::extralen),
    JA_INT(dtab, true),             JA_INT(btab5, true),           JA_INT(atab3, true),
    JA_TEXT(lwd),                   JA_INT(nw, true),              JA_TEXT(lbd),
    JA_INT(nb, true),               JA_REAL(rw1),                  JA_REAL(rw2),
    JA_REAL(lwa),                   JA_REAL(rb2),                  JA_REAL(rb1),
    JA_REAL(et),                    JA_REAL(dv),                   JA_REAL(bj1),
    JA_REAL(tj1),                   JA_REAL(hj1),                  JA_REAL(bj2),
    JA_REAL(tj2),                   JA_REAL(hj2),                  JA_REAL(bj3),
    JA_REAL(tj3),                   JA_REAL(hj3),                  JA_REAL(bj4),
    JA_REAL(tj4),                   JA_REAL(hj4),                  JA_REAL(ddist2),
    JA_REAL(reserved_double1),      JA_INT(atab5, true),           JA_INT(btab3, true),
    JA_REAL(l1),                    JA_REAL(w1),                   JA_REAL(es1),
    JA_REAL(epr1),                  JA_REAL(l2),                   JA_REAL(w2),
    JA_REAL(es2),                   JA_REAL(epr2),                 JA_REAL(hpl6),
    JA_REAL(hpl7),                  JA_REAL(hpl8),                 JA_REAL(hpl9),
    JA_REAL(tpl1),                  JA_REAL(bpl1),                 JA_REAL(hpl1),
    JA_REAL(bj5),                   JA_REAL(tj5),                  JA_REAL(hj5),
    JA_REAL(lba),                   JA_REAL(rm),                   JA_REAL(l3),
    JA_REAL(w3),                    JA_INT(reserved_int2, true),   JA_TEXT(lcon),
    JA_REAL(tpl2),                  JA_REAL(bpl2),                 JA_REAL(hpl2),
    JA_REAL(w4),                    JA_REAL(l4),                   JA_REAL(reserved_double2),
    JA_REAL(reserved_double3),      JA_INT(atab4, true),           JA_INT(lwtyp, true),
    JA_INT(lbtyp, true),            JA_INT(support_condition, true), JA_INT(restraint_comb, true),
    JA_REAL(tpl4),                  JA_REAL(bpl4),                 JA_REAL(hpl4),
};

TEST(JointAttributes, EqualityLooksAtTheJointFieldsOnly) {
  for (const Field& f : kFields) {
    joint_attributes a, b;
    // Both records are fresh for each row, so this field is their only difference.
    f.change(b);
    EXPECT_EQ(a == b, f.compared ? FALSE : TRUE) << f.name;
    EXPECT_EQ(a != b, f.compared ? TRUE : FALSE) << f.name;
    // With the same change in both, the records must be equal again, whatever the flag says.
    f.change(a);
    EXPECT_TRUE(a == b) << f.name;
  }
}

TEST(JointAttributes, NewRecordsAreEqualAndARecordEqualsItself) {
  joint_attributes a, b;
  EXPECT_EQ(a.dtab, 0);
  EXPECT_EQ(a.tj3, 0.0);
  EXPECT_EQ(a.lwd, "");
  EXPECT_TRUE(a == b);
  // These three fields are ignored, so the inequality below comes from tj3 alone. Once b.tj3 is
  // also 12.5 the records are equal, although these three still differ.
  a.connection_kind = 24;
  a.connection_handle = 0x11110001;
  a.extralen = 250;
  a.tj3 = 12.5;
  EXPECT_TRUE(a != b);
  b.tj3 = 12.5;
  EXPECT_TRUE(a == b);
  // The same object is equal to itself even where a field compares unequal
  // with itself (a NaN read from a file); another record with the same
  // fields is not.
  a.rw2 = b.rw2 = std::nan("");
  EXPECT_TRUE(a == a);
  EXPECT_FALSE(a != a);
  EXPECT_FALSE(a == b);
}

}  // namespace
