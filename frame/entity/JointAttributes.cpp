/*
 * Decides whether two joint records describe the same joint. operator== does the whole comparison
 * and operator!= only negates it, so the choice of compared fields lives in one place.
 */
#include "frame/entity/JointAttributes.h"

BOOL joint_attributes::operator==(const joint_attributes& o) const {
  if (this == &o) return TRUE;
  // Doubles are compared without a tolerance, so 10.0 and 10.0000001 make two records, and
  // spacings kept as text differ between "75.0" and "75.000000". A field added to the class has no
  // effect on equality until it is added here.
  bool same =
      dtab == o.dtab && btab5 == o.btab5 && atab3 == o.atab3 && lwd == o.lwd && nw == o.nw &&
      lbd == o.lbd && nb == o.nb && rw1 == o.rw1 &&
      rw2 == o.rw2 && lwa == o.lwa && rb2 == o.rb2 && rb1 == o.rb1 &&
      et == o.et && dv == o.dv && bj1 == o.bj1 && tj1 == o.tj1 && hj1 == o.hj1 && bj2 == o.bj2 && tj2 == o.tj2 &&
      hj2 == o.hj2 && bj3 == o.bj3 && tj3 == o.tj3 && hj3 == o.hj3 && bj4 == o.bj4 && tj4 == o.tj4 && hj4 == o.hj4 &&
      ddist2 == o.ddist2 && reserved_double1 == o.reserved_double1 && atab5 == o.atab5 && btab3 == o.btab3 &&
      l1 == o.l1 && w1 == o.w1 && es1 == o.es1 && epr1 == o.epr1 && l2 == o.l2 && w2 == o.w2 && es2 == o.es2 &&
      epr2 == o.epr2 && hpl6 == o.hpl6 && hpl7 == o.hpl7 && hpl8 == o.hpl8 && hpl9 == o.hpl9 && tpl1 == o.tpl1 &&
      bpl1 == o.bpl1 && hpl1 == o.hpl1 && bj5 == o.bj5 && tj5 == o.tj5 && hj5 == o.hj5 && lba == o.lba &&
      rm == o.rm && l3 == o.l3 && w3 == o.w3 && reserved_int2 == o.reserved_int2 &&
      lcon == o.lcon && tpl2 == o.tpl2 && bpl2 == o.bpl2 && hpl2 == o.hpl2 && w4 == o.w4 &&
      l4 == o.l4 && reserved_double2 == o.reserved_double2 && reserved_double3 == o.reserved_double3 &&
      atab4 == o.atab4 && lwtyp == o.lwtyp && lbtyp == o.lbtyp && support_condition == o.support_condition &&
      restraint_comb == o.restraint_comb && tpl4 == o.tpl4 && bpl4 == o.bpl4 && hpl4 == o.hpl4;
  return same ? TRUE : FALSE;
}

BOOL joint_attributes::operator!=(const joint_attributes& o) const { return *this == o ? FALSE : TRUE; }
