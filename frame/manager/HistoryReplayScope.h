// qz::HistoryReplayScope: the state of a model while its history is
// replayed. Nothing is recorded (a record written now would drop the redo
// tail being replayed), and the model knows that it is replaying: a
// connection the replay takes out leaves its members' cutbacks and end
// offsets to the records around it.
#pragma once

#include "frame/manager/QzEttManage.h"

namespace qz {

class HistoryReplayScope {
 public:
  explicit HistoryReplayScope(CQzEttManage& model)
      : m_model(model), m_nWas(model.IsOption(OPTION_NO_HISTORY)), m_bWas(model.m_bHistoryReplaying) {
    m_model.SetOption(1, OPTION_NO_HISTORY);
    m_model.m_bHistoryReplaying = TRUE;
  }
  ~HistoryReplayScope() {
    m_model.m_bHistoryReplaying = m_bWas;
    m_model.SetOption(m_nWas, OPTION_NO_HISTORY);
  }
  HistoryReplayScope(const HistoryReplayScope&) = delete;
  HistoryReplayScope& operator=(const HistoryReplayScope&) = delete;

 private:
  CQzEttManage& m_model;
  int m_nWas;
  BOOL m_bWas;
};

}  // namespace qz
