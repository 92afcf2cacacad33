// Which parameter records a first-generation handrail type holds, in its
// stored order, shared by the handrail and the data centre's copies.
#pragma once

#include "components/style/VrkRecords.h"
#include "platform/win/WinTypes.h"

namespace qz {

// Calls op (record pointer) for every record pointer of the handrail type,
// in the type's order: A 1, 2, 3, connection; B 1, 2, 4, connection; C 5,
// 2, 6, connection; D 7, 2, 8, connection; E 9; F 1, 2, 10, connection.
// False, and op never called, for a type outside 0 to 5.
template <class Handrail, class Op>
bool ForHandrailTypeRecords(LONG type, Handrail& h, Op op) {
  switch (type) {
    case 0:
      op(h.m_pstHandrailType1), op(h.m_pstHandrailType2), op(h.m_pstHandrailType3);
      break;
    case 1:
      op(h.m_pstHandrailType1), op(h.m_pstHandrailType2), op(h.m_pstHandrailType4);
      break;
    case 2:
      op(h.m_pstHandrailType5), op(h.m_pstHandrailType2), op(h.m_pstHandrailType6);
      break;
    case 3:
      op(h.m_pstHandrailType7), op(h.m_pstHandrailType2), op(h.m_pstHandrailType8);
      break;
    case 4:
      op(h.m_pstHandrailType9);
      return true;
    case 5:
      op(h.m_pstHandrailType1), op(h.m_pstHandrailType2), op(h.m_pstHandrailType10);
      break;
    default:
      return false;
  }
  op(h.m_pstHandrailConn1);
  return true;
}

// The data centre's current record of the kind a handrail record pointer
// names.
template <class DC> auto& CurrentRecord(DC& dc, _handrail_type1*) { return dc.m_stCurHandrailType1; }
template <class DC> auto& CurrentRecord(DC& dc, _handrail_type2*) { return dc.m_stCurHandrailType2; }
template <class DC> auto& CurrentRecord(DC& dc, _handrail_type3*) { return dc.m_stCurHandrailType3; }
template <class DC> auto& CurrentRecord(DC& dc, _handrail_type4*) { return dc.m_stCurHandrailType4; }
template <class DC> auto& CurrentRecord(DC& dc, _handrail_type5*) { return dc.m_stCurHandrailType5; }
template <class DC> auto& CurrentRecord(DC& dc, _handrail_type6*) { return dc.m_stCurHandrailType6; }
template <class DC> auto& CurrentRecord(DC& dc, _handrail_type7*) { return dc.m_stCurHandrailType7; }
template <class DC> auto& CurrentRecord(DC& dc, _handrail_type8*) { return dc.m_stCurHandrailType8; }
template <class DC> auto& CurrentRecord(DC& dc, _handrail_type9*) { return dc.m_stCurHandrailType9; }
template <class DC> auto& CurrentRecord(DC& dc, _handrail_type10*) { return dc.m_stCurHandrailType10; }
template <class DC> auto& CurrentRecord(DC& dc, _handrail_connection_1*) { return dc.m_stCurHandrailConn1; }

}  // namespace qz
