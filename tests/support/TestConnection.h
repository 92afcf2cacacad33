// A connection class for the tests of the connection base and of what
// places and draws connections, and the driver that places one the way the
// connection actions do once the members are picked: add it with a
// "create" record, set the references and the table code, take the
// defaults, compose, then keep it with its display lists or delete it when
// it is not valid.
#pragma once

#include "frame/component/QzEttCompConnect.h"
#include "frame/manager/QzEttManage.h"
#include "support/TestEntity.h"

namespace qztest {

class TestConnection : public CQzEttCompConnect {
 public:
  TestConnection() = default;
  explicit TestConnection(CQzEttManage* pManage) : CQzEttCompConnect(pManage) {}
  TestConnection& operator=(const TestConnection& src) {
    CQzEttCompConnect::operator=(src);
    m_nParts = src.m_nParts;
    m_bValid = src.m_bValid;
    return *this;
  }
  using CQzEttCompConnect::operator=;

  // The composition of a connection class: one group of m_nParts new
  // children after the base step; nothing without references 0 and 1.
  void ComposeComponent() override {
    if (m_pManage == nullptr) return;
    m_pManage->SetHistoryStart();
    if (GetEntityOfReference(0) != nullptr && GetEntityOfReference(1) != nullptr) {
      CQzEttCompConnect::ComposeComponent();
      for (int i = 0; i < m_nParts; ++i) AttachEtt(new TestEntity(m_pManage, m_vWorkingPoint), 1, 1);
    }
    m_pManage->SetHistoryEnd();
  }
  int CheckValidStatus() override { return m_bValid; }
  // Empty display lists of its own, so that a test sees which views got them.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT, LONG view) override {
    if (BeginCallList(type, view)) EndCallList(type, view);
    return TRUE;
  }
  void SetDataDefault() override { ++m_nDefaultsTaken; }
  CQzEntityObj* Copy(int add) override {
    auto* copy = new TestConnection(m_pManage);
    *copy = *this;
    if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
    return copy;
  }

  int m_nParts = 2;
  int m_bValid = 1;
  int m_nDefaultsTaken = 0;
};

// Steps 2 to 7 of placing a connection (what the actions send to the host
// window and do to the view is left to them). TRUE when the connection was
// kept; otherwise it has been deleted with a "delete" record.
inline BOOL PlaceConnection(CQzEttManage& model, CQzEttCompConnect* connection, CQzEntityObj* main,
                            CQzEntityObj* connected, LONG code) {
  model.AddEtt(connection, 1, 1);
  connection->SetEntityOfReference(main, 0);
  connection->SetEntityOfReference(connected, 1);
  connection->m_nTypeConnectDB = code;
  connection->SetDataDefault();
  connection->ComposeComponent();
  if (connection->CheckValidStatus() != 0) {
    connection->CreateCallList(-1);
    return TRUE;
  }
  model.DeleteEtt(connection, 0, 1, 1);
  return FALSE;
}

}  // namespace qztest
