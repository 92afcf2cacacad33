// joint_attributes: the attributes of one steel connection as the detailing
// program's joint-attribute files carry them. The connections fill it, the
// SDNF export gathers equal records with operator== and writes one file per
// distinct record. Fields named by a file key hold that key's value; lengths
// are millimetres. The record is never archived.
#pragma once

#include "platform/afx/Object.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class joint_attributes : public CObject {
 public:
  joint_attributes() = default;
  ~joint_attributes() override = default;

  // The same object, or every field that describes the joint equal (numbers
  // exactly, texts byte for byte). The connection's kind, length and handle,
  // which say where the record came from, are left out.
  BOOL operator==(const joint_attributes& other) const;
  BOOL operator!=(const joint_attributes& other) const;

  // Not compared.
  int connection_kind = 0;      // 24 beam-to-beam, 25 beam-to-column web, 26 flange, 28 post-to-beam
  int longholey = 0;            // slot length of slotted holes, truncated
  DWORD connection_handle = 0;  // the connection entity the record was first filled from
  int reserved_int1 = 0;

  // Compared, in this order.
  int dtab = 0;
  int btab5 = 0;
  int atab3 = 0;
  CString lwd;     // bolt spacing of the first direction, as "%lf" text
  int nw = 0;      // bolts in the first direction
  CString lbd;     // bolt spacing of the second direction, as "%lf" text
  int nb = 0;      // bolts in the second direction
  double rw1 = 0;  // first value of the bolt layout, first direction
  double rw2 = 0;
  double lwa = 0;  // last value of the bolt layout, first direction
  double rb2 = 0;  // last value of the bolt layout, second direction
  double rb1 = 0;  // first value of the bolt layout, second direction
  double et = 0;
  double dv = 0;
  double bj1 = 0, tj1 = 0, hj1 = 0;
  double bj2 = 0, tj2 = 0, hj2 = 0;
  double bj3 = 0, tj3 = 0, hj3 = 0;
  double bj4 = 0, tj4 = 0, hj4 = 0;
  double ddist2 = 0;
  double reserved_double1 = 0;
  int atab5 = 0;
  int btab3 = 0;
  double l1 = 0, w1 = 0, es1 = 0, epr1 = 0;
  double l2 = 0, w2 = 0, es2 = 0, epr2 = 0;
  double hpl6 = 0, hpl7 = 0, hpl8 = 0, hpl9 = 0;
  double tpl1 = 0, bpl1 = 0, hpl1 = 0;
  double bj5 = 0, tj5 = 0, hj5 = 0;
  double lba = 0;
  double rm = 0;
  double l3 = 0;
  double w3 = 0;
  int reserved_int2 = 0;
  CString lcon;  // a free text ("7,8" from the post-to-beam connection)
  double tpl2 = 0, bpl2 = 0, hpl2 = 0;
  double w4 = 0;
  double l4 = 0;
  double reserved_double2 = 0, reserved_double3 = 0;
  int atab4 = 0;
  int lwtyp = 0;
  int lbtyp = 0;
  int support_condition = 0;
  int restraint_comb = 0;
  double tpl4 = 0, bpl4 = 0, hpl4 = 0;

  // Not compared: the bolt length.
  double extralen = 0;
};
