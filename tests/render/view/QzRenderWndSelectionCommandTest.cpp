// The view's commands on the selection with the model's optimiser: member
// split, merge, joint removal, member removal, section merge and its
// clearing as one undo group, section re-creation and the list rebuild of
// one kind with its progress; each report as the main window receives it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WinApp.h"
#include "tests/render/support/FrameHost.h"
#include "tests/support/ProgressRecorder.h"

namespace {

// The number the view posts its reports under. It must equal what the view sends, or the messages
// fall through to the base window and every report list stays empty.
const UINT kReport = WM_USER + 111;

// The main window: keeps every report text.
class ReportWindow : public qztest::ProgressRecordingWnd {
 public:
  // The text given here comes back as the last entry of a progress list, {"closed", -1}, in the
  // list rebuild test.
  ReportWindow() : ProgressRecordingWnd("closed") {}
  std::vector<std::string> reports;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kReport) {
      // wParam carries a pointer to the text. It is copied at once, so the list does not depend on
      // how long the sender keeps its buffer.
      reports.emplace_back(reinterpret_cast<const char*>(wParam));
      return 0;
    }
    // Progress messages still have to reach the base class, which collects them in got.
    return ProgressRecordingWnd::WindowProc(message, wParam, lParam);
  }
};

// Three members along +X on four nodes, in a model with a view.
struct Chain {
  Chain() : window(64, 48) {
    app.m_pMainWnd = &main;
    model = qztest::NewPlainModel();
    view = qztest::OpenExposed(model, window);
    for (int i = 0; i < 4; ++i) {
      n[i] = new CQzEttJoint(i + 1, CVector(i, 0, 0));
      model->AddEtt(n[i], 1, 1);
    }
    for (int i = 0; i < 3; ++i) {
      // Member i + 1 runs from node i + 1 to node i + 2, so n[1] is the node shared by members 1
      // and 2. The joint removal test relies on this.
      e[i] = new CQzEttElement(i + 1, n[i], n[i + 1]);
      model->AddEtt(e[i], 1, 1);
    }
    // Building the chain leaves no undo records behind for the tests.
    model->ClearHistory();
  }
  ~Chain() {
    // The view goes first, while the application, the main window and its own window still exist.
    // Only then is the pointer to the main window taken away.
    view.reset();
    app.m_pMainWnd = nullptr;
  }
  CWinApp app;
  ReportWindow main;
  qztest::HostWindow window;
  CQzEttManage* model;
  std::unique_ptr<qztest::ExposedView> view;
  CQzEttJoint* n[4];
  CQzEttElement* e[3];
};

TEST(SelectionCommands, SplitSendsTheOptimisersReport) {
  Chain c;
  c.view->SplitElementOnSelection();  // nothing selected
  EXPECT_TRUE(c.main.reports.empty());
  c.e[1]->SetSelection(TRUE);
  c.view->SplitElementOnSelection();
  EXPECT_EQ(std::vector<std::string>{"Element 2 Splited\r\n"}, c.main.reports);
  // Three members with one of them split in two make four.
  EXPECT_EQ(4, c.model->GetCount(ENT_ELEMENT));
}

TEST(SelectionCommands, MergeNeedsTwoMembersAndSendsItsReport) {
  Chain c;
  c.e[0]->SetSelection(TRUE);
  c.view->MergeElementOnSelectionAndDeleteNode();
  EXPECT_TRUE(c.main.reports.empty()) << "one member merges into nothing";
  EXPECT_EQ(3, c.model->GetCount(ENT_ELEMENT));
  // The first member is still selected from above, so two are selected now.
  c.e[1]->SetSelection(TRUE);
  c.view->MergeElementOnSelectionAndDeleteNode();
  ASSERT_EQ(1u, c.main.reports.size());
  EXPECT_EQ("Element 1, Element 2 Merged\r\n", c.main.reports[0]);
  EXPECT_EQ(2, c.model->GetCount(ENT_ELEMENT));
}

TEST(SelectionCommands, RemovingAJointOrAMemberEmptiesTheSelectionAndReports) {
  Chain c;
  // Members 1 and 2 meet at this joint, so its removal joins them and gives the same text as the
  // merge command.
  c.n[1]->SetSelection(TRUE);
  c.view->RemoveJointOnSelection();
  ASSERT_EQ(1u, c.main.reports.size());
  EXPECT_EQ("Element 1, Element 2 Merged\r\n", c.main.reports[0]);
  EXPECT_EQ(0, c.model->m_mapSelection.GetCount());
  // Member 3 took no part in the merge and is still found under its number.
  CQzEttElement* member = c.model->GetElement(3);
  ASSERT_NE(nullptr, member);
  member->SetSelection(TRUE);
  c.view->RemoveElementOnSelection();
  ASSERT_EQ(2u, c.main.reports.size());
  EXPECT_EQ(std::string(1, '\1'), c.main.reports[1]) << "one character: DeleteEtt's answer";
  EXPECT_EQ(nullptr, c.model->GetElement(3));
  EXPECT_EQ(0, c.model->m_mapSelection.GetCount());
  EXPECT_EQ(0, c.model->m_mapHighlight.GetCount());
}

TEST(SelectionCommands, ClearingASectionMergeIsOneUndoGroup) {
  Chain c;
  for (CQzEttElement* m : c.e) m->SetSelection(TRUE);
  c.view->MergeSectionOnSelection();
  ASSERT_EQ(1, c.model->GetCount(ENT_ELEMENT)) << "the three made one";
  CQzEttElement* merged = nullptr;
  for (auto [key, value] : qz::Entries(c.model->m_mapEttType[ENT_ELEMENT])) merged = static_cast<CQzEttElement*>(value);
  ASSERT_NE(nullptr, merged);
  ASSERT_TRUE(merged->IsElementHasMergedElement());
  // The merged member must be the only thing selected when the clearing runs.
  c.model->ResetSelection(1, 1);
  merged->SetSelection(TRUE);
  // The size before the command is the index of the first record it adds. With 5 records before
  // and 9 after, the group is 5 to 8: 5 starts it, 8 ends it, and 6 and 7 carry neither flag.
  const LONG first = c.model->m_arrHistory.GetSize();
  c.view->ClearMergeOnSelection();
  EXPECT_EQ(3, c.model->GetCount(ENT_ELEMENT));
  const LONG last = c.model->m_arrHistory.GetSize() - 1;
  // At least two records are needed, so that start and end are different ones.
  ASSERT_GT(last, first);
  auto* start = static_cast<CQzHistory*>(c.model->m_arrHistory.GetAt(first));
  auto* end = static_cast<CQzHistory*>(c.model->m_arrHistory.GetAt(last));
  EXPECT_TRUE(start->m_bStart);
  EXPECT_TRUE(end->m_bEnd);
  for (LONG i = first + 1; i < last; ++i) {
    auto* r = static_cast<CQzHistory*>(c.model->m_arrHistory.GetAt(i));
    EXPECT_FALSE(r->m_bStart || r->m_bEnd) << "record " << i << " inside the group";
  }
}

TEST(SelectionCommands, RecreateCallListTotalReportsFromZero) {
  Chain c;
  c.model->m_hMessageWnd = c.main.m_hWnd;
  c.view->RecreateCallListTotal(ENT_ELEMENT);
  // Three members give 0 * 100 / 3 = 0, then 33 and 66, truncated. One more 0 comes ahead of them,
  // and 100 is never sent before the closing entry.
  const std::vector<qztest::ProgressReport> expected = {{"Recreate Objects...", 0},
                                                        {"Recreate Objects...", 0},
                                                        {"Recreate Objects...", 33},
                                                        {"Recreate Objects...", 66},
                                                        {"closed", -1}};
  EXPECT_EQ(expected, c.main.got);
  for (CQzEttElement* m : c.e) EXPECT_TRUE(m->IsCreateCallList(c.view->m_nViewIndex));
}

}  // namespace
