// The connection placement action through real clicks: members of known
// sections seen from above, a schedule file of the tests' own beside the
// executable, and test rows whose connections record what they received.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "components/base/QzEttCompBasePlate.h"
#include "components/base/QzEttCompSimpleBase.h"
#include "components/base/QzEttCompTubularBasePlate.h"
#include "components/bracing/QzEttCompBeamSplice.h"
#include "components/connection/QzEttCompBtoB.h"
#include "components/connection/QzEttCompBtoCWeb.h"
#include "components/connection/QzEttCompClipBase.h"
#include "components/connection/QzEttCompPostToBeam.h"
#include "platform/win/OsPath.h"
#include "render/actions/ConnectionPlacementRows.h"
#include "render/actions/QzActionInsertConnection.h"
#include "support/ActionFixture.h"
#include "support/MemberJoints.h"
#include "support/ModelFingerprint.h"
#include "support/RunCommand.h"
#include "support/TestConnection.h"

namespace {

using qztest::ActionMessage;

// What a placed test connection saw when it took its defaults, and the
// calls it got in order.
struct Received {
  // Kept besides the log's other values so that a test can ask the model later whether the
  // connection is still there, even after it was deleted.
  DWORD handle;
  // The first reference entity, normally the first pick; a splice between two sections may swap
  // them. The second is null for a connection made from one pick.
  CQzEntityObj* ref0;
  CQzEntityObj* ref1;
  // The value of m_nTypeConnectDB when the defaults were taken; -1 where the action left the class
  // default.
  LONG code;
  // Where along the member the connection was put; -1 if the row's position function was not
  // called before the defaults.
  double position;
};

// Shared by a test and the connections its row makes. Tests empty it by assigning a new Log, which
// keeps its address, so the pointer the row captured stays good.
struct Log {
  std::vector<std::string> calls;
  std::vector<Received> placed;
  std::vector<int> validity;  // answers of CheckValidStatus in turn; 1 after the list
};

// A connection that notes its calls in the test's log in place of building real parts, so a test
// can see in what order the action works and what it has set by then.
class RecordingConnection : public qztest::TestConnection {
 public:
  RecordingConnection(CQzEttManage* model, TYPE_ENTITY_OBJ kind, Log* log) : TestConnection(model), m_pLog(log) {
    // Takes the kind from the row, so one class can be used for all the kinds tested.
    m_nEttType = kind;
    m_nParts = 1;
    log->calls.push_back("construct");
  }
  // The snapshot is taken inside this call, so it shows what the action had set up beforehand: the
  // handle from the model, both references, the code and the position. Anything set later would be
  // missing from it.
  void SetDataDefault() override {
    m_pLog->calls.push_back("SetDataDefault");
    m_pLog->placed.push_back({m_nHandle, GetEntityOfReference(0), GetEntityOfReference(1), m_nTypeConnectDB, m_dPos});
  }
  // One child in the model's history nesting, as a connection class composes.
  void ComposeComponent() override {
    m_pLog->calls.push_back("ComposeComponent");
    // A temporary connection is made without a model, so there is nothing to attach a child to and
    // no history to open.
    if (m_pManage == nullptr) return;
    // The child is attached between a history start and end. If the caller has a group open, the
    // child joins it; if not, it becomes an undo step of its own, as the test for kind 23 shows.
    m_pManage->SetHistoryStart();
    AttachEtt(new qztest::TestEntity(m_pManage, m_vWorkingPoint), 1, 1);
    m_pManage->SetHistoryEnd();
  }
  // Uses up one answer per call. With {1, 0} the first connection is valid, the second is not, and
  // later ones are valid again because the list is empty.
  int CheckValidStatus() override {
    m_pLog->calls.push_back("CheckValidStatus");
    if (m_pLog->validity.empty()) return 1;
    const int v = m_pLog->validity.front();
    m_pLog->validity.erase(m_pLog->validity.begin());
    return v;
  }
  // Starts at -1 so that a position of 0.0 set by the action can be told from one that was not
  // set.
  double m_dPos = -1.0;

 private:
  Log* m_pLog;
};

// Gives each test a folder of its own as the place of the executable, where the schedule file is
// written, and lets it replace the placement row of a kind. Clicks, messages and prompts come from
// the base fixture. Tests that call no TestRow work with the product's own rows.
class InsertConnection : public qztest::ActionFixture {
 protected:
  void SetUp() override {
    ActionFixture::SetUp();
    // mkdtemp writes the final name over the X characters in place, so the string must be writable
    // and is copied to m_dir only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "qz-insert-connection-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    // Just the folder part matters, as DEFAULT.SCHQDB is looked for beside this path; the tests
    // create no file named qzhost.
    qz::SetModulePath(qz::FromOsPath(m_dir + "/qzhost"));
    QZ_3DVIEW_OPTION& record = model->m_View[view->m_nViewIndex];
    // Widens the view's model range to 25 above and 5 below the centre before the camera is set,
    // because the tests use columns up to 20 high and one that starts below the centre.
    record.m_rangeModel.Apply(Centre() + CVector(0, 0, 25));
    record.m_rangeModel.Apply(Centre() - CVector(0, 0, 5));
    SetCamera();
  }
  // Takes things down in the reverse order of SetUp: rows, module path, folder, then the base
  // fixture with the model and view.
  void TearDown() override {
    rows.clear();
    qz::SetModulePath("");
    std::filesystem::remove_all(m_dir);
    ActionFixture::TearDown();
  }

  // DEFAULT.SCHQDB beside the executable: each table with its named rows.
  void Schedule(const std::vector<std::pair<std::string, std::vector<std::string>>>& tables) {
    // Names go into the statement as they are, so they must not contain quotes. A table can be
    // created once per test, because the file stays until TearDown; all tables a test needs in one
    // step go into one call.
    std::string sql;
    for (const auto& t : tables) {
      sql += "CREATE TABLE [" + t.first + "] (ID INTEGER PRIMARY KEY, NAME TEXT);";
      for (const std::string& name : t.second) sql += "INSERT INTO [" + t.first + "] (NAME) VALUES ('" + name + "');";
    }
    RunSql(sql);
  }
  // The statements run on DEFAULT.SCHQDB beside the executable.
  void RunSql(const std::string& sql) {
    int status = 0;
    // The statements stand between double quotes on the command line, so they may use single
    // quotes but no double ones. The sqlite3 program creates the file if it is not there yet, and
    // its output is shown if it fails.
    const std::string out = qztest::RunCommand(
        std::string(QZ_SQLITE3_PROGRAM) + " -batch '" + m_dir + "/DEFAULT.SCHQDB' \"" + sql + "\"", &status);
    ASSERT_EQ(status, 0) << out;
  }

  // A test row for kind that makes recording connections.
  void TestRow(int kind) {
    qz::ConnectionPlacementRow row;
    // The lambda needs a pointer it can copy. It points to the fixture's member, which outlives
    // the row.
    Log* log = &this->log;
    row.make = [kind, log](CQzEttManage* m) -> CQzEttCompConnect* {
      return new RecordingConnection(m, static_cast<TYPE_ENTITY_OBJ>(kind), log);
    };
    // The cast holds because the same row's make function creates nothing but recording
    // connections.
    row.setPosTobeCreated = [](CQzEttCompConnect* c, double p) { static_cast<RecordingConnection*>(c)->m_dPos = p; };
    // The row is in force as long as the object lives. Tests that go through several rounds clear
    // the list at the end of a round, before they register a kind again.
    rows.push_back(std::make_unique<qz::ScopedPlacementRow>(kind, row));
  }

  // Takes depth before width, while AddSection wants width before depth, so the two are swapped
  // here. Flange and web are fixed at 0.01 and 0.008.
  CQzSection* Section(const char* name, double depth, double width, int type = SECTION_HB) {
    return model->AddSection(name, type, width, depth, 0.01, 0.008);
  }
  // A member from the model point a to b with a classification.
  CQzEttElement* Member(CQzSection* s, const CVector& a, const CVector& b, LONG shape) {
    // The classification is what the action's checks read: in these tests 1 is a column and 5 a
    // beam. The call lists are rebuilt at the end, because a member can be clicked only once it
    // has been drawn.
    CQzEttElement* e = AddMember(s, a, b);
    e->m_nShapeType = shape;
    view->CreateAllDataCallList(0, -1, 0);
    return e;
  }
  // A vertical member from the height of the centre upwards. Seen from above it covers little more
  // than its section, so the tests click it at its foot.
  CQzEttElement* Column(CQzSection* s, double x, double y, double length, LONG shape = 1) {
    return Member(s, Centre() + CVector(x, y, 0), Centre() + CVector(x, y, length), shape);
  }
  // Eight long, parallel to x and centred on the model's centre, so beams at different y can be
  // clicked without hitting one another.
  CQzEttElement* Beam(CQzSection* s, double y, LONG shape = 5) {
    return Member(s, Centre() + CVector(-4, y, 0), Centre() + CVector(4, y, 0), shape);
  }
  // A 2 x 2 plate at height 0 with its corner at Centre() + (x, y).
  CQzEttPlate* Plate(double x, double y) {
    CVectorArray outline;
    for (const CVector& d : {CVector(0, 0, 0), CVector(0, 2, 0), CVector(2, 2, 0), CVector(2, 0, 0)}) {
      outline.Add(Centre() + CVector(x, y, 0) + d);
    }
    CQzEttPlate* p = model->AddPlate(-1, 0, outline, 0, 0.012, CVector(0.5, 0.5, 1.0), 0.0, "", 0, "", 0, 0);
    view->CreateAllDataCallList(0, -1, 0);
    return p;
  }
  // The kind has to be on the view before the action starts. Starting again also drops what was
  // picked before, so a test can call this in the middle of a placement.
  void Start(int kind) {
    view->m_nConnectionKind = kind;
    view->SetAction(14, -1, 1);
  }
  // The point is given as a fraction of the member's length: 0.25 on a beam from x = -4 to 4 is x
  // = -2. Tests choose fractions that keep clear of other members crossing the picked one.
  void ClickAt(const CQzEttElement* e, double along = 0.5) {
    Click(e->GetPosStt(0, 0) + (e->GetPosEnd(0, 0) - e->GetPosStt(0, 0)) * along);
  }
  // Finishes the picking for bracing and has no other use here, so the position is a fixed pixel
  // and no test depends on it.
  void RightClick(const CPoint& p = CPoint(5, 5)) {
    host.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(p));
    host.SendMessage(WM_RBUTTONUP, 0, At(p));
  }
  // Keeps the order of sending, which the tests rely on when they look at the last message of a
  // series.
  std::vector<ActionMessage> Sent(UINT message) const {
    std::vector<ActionMessage> out;
    for (const ActionMessage& m : main.messages) {
      if (m.message == message) out.push_back(m);
    }
    return out;
  }
  CQzActionInsertConnection* Placement() { return Action<CQzActionInsertConnection>(14); }
  LONG Count() const { return model->GetCountAllEtt(); }

  Log log;
  // Declared after the log its rows point to, so it would also be destroyed before it.
  std::vector<std::unique_ptr<qz::ScopedPlacementRow>> rows;
  std::string m_dir;
};

// Tells the main window of a connection made: wParam is the connection's pointer. lParam is 1 for
// a connection that stands alone; a series of column splices sends 0 for each and then a closing
// message with 2.
constexpr UINT kMade = WM_USER + 101;
// Passes on the text of the schedule question when the user answers Yes to it for certain kinds.
constexpr UINT kText = WM_USER + 111;
// Sent when a fourth part is picked for bracing.
constexpr UINT kFourth = WM_USER + 114;

// Kind 23 opens no undo group around the placement. The connection and its child are therefore two
// steps: two undos give the empty model back and two redos the placed one.
TEST_F(InsertConnection, ABasePlateIsPlacedByOneClickAndUndoneInTwoSteps) {
  TestRow(23);
  CQzEttElement* column = Column(Section("H-300x300", 0.3, 0.3), -2, 0, 4);
  Schedule({{"DB_BASEPLATE", {"H-300x300"}}});
  const LONG before = Count();
  // The fingerprint compares the model as a whole, so an undo that gives back the right number of
  // entities but leaves one changed would still show.
  const qztest::ModelFingerprint empty = qztest::Fingerprint(*model);
  Start(23);
  ClickAt(column, 0.0);
  ASSERT_EQ(log.placed.size(), 1u);
  EXPECT_EQ(log.placed[0].ref0, column);
  EXPECT_EQ(log.placed[0].ref1, nullptr);
  EXPECT_EQ(log.placed[0].code, 0);
  const std::vector<std::string> prompts{"Pick Column Part", ""};
  // The last two prompts are the request for the part and the empty one that clears the line when
  // the action ends.
  EXPECT_EQ(std::vector<std::string>(main.prompts.end() - 2, main.prompts.end()), prompts);
  auto made = Sent(kMade);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].lParam, 1);
  EXPECT_NE(model->GetEtt(log.placed[0].handle), nullptr);
  EXPECT_EQ(view->GetActionTypeCur(), 0);
  // The connection itself and the one child that ComposeComponent attaches.
  EXPECT_EQ(Count(), before + 2);
  const qztest::ModelFingerprint placed = qztest::Fingerprint(*model);
  view->OnUnDo(0);
  EXPECT_EQ(Count(), before + 1) << "the first undo takes the child";
  EXPECT_NE(model->GetEtt(log.placed[0].handle), nullptr);
  view->OnUnDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), empty);
  view->OnReDo(0);
  view->OnReDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), placed);
}

// Both tables exist but have no row for H-300x300. The action asks, and neither answer places
// anything: Yes also sends the text to the main window, No does not. The action stays at step 0,
// ready for another column.
TEST_F(InsertConnection, AMissingBasePlateScheduleAsksAndPlacesNothing) {
  struct Case {
    int kind;
    const char* table;
    LONG code;
  };
  Schedule({{"DB_BASEPLATE", {"H-400x400"}}, {"DB_TUB_BASEPLATE", {"P-300"}}});
  CQzEttElement* column = Column(Section("H-300x300", 0.3, 0.3), -2, 0, 4);
  CQzEttElement* pipe = Column(Section("P-300", 0.3, 0.3, SECTION_PP), 2, 2, 4);
  const LONG before = Count();
  // The same H column is clicked for both kinds, so the tubular kind finds no row either, although
  // its table has one for P-300.
  for (const Case& c : {Case{23, "DB_BASEPLATE", 0}, Case{74, "DB_TUB_BASEPLATE", 10}}) {
    TestRow(c.kind);
    for (int answer : {IDYES, IDNO}) {
      main.messages.clear();
      // Answers the one question of this round and records what was shown; a new script in each
      // round keeps the counts at one.
      qz::MessageBoxScript script({answer});
      Start(c.kind);
      ClickAt(column, 0.0);
      EXPECT_EQ(Count(), before);
      EXPECT_EQ(view->GetActionTypeCur(), 14);
      EXPECT_EQ(Placement()->m_nStep, 0);
      EXPECT_NE(column->m_nStatus & 1u, 0u) << "the column stays selected";
      const std::string text = std::string("Not Exist Schedule [") + c.table +
                               "]. Do you want create Connection - [H-300x300]\r\n";
      const auto shown = script.Shown();
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, text);
      EXPECT_EQ(shown[0].caption, "Create Connection");
      EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
      const auto texts = Sent(kText);
      ASSERT_EQ(texts.size(), answer == IDYES ? 1u : 0u);
      if (answer == IDYES) {
        EXPECT_EQ(main.sentTexts.back(), text) << "the question's text goes to the main window";
      }
    }
    EXPECT_TRUE(log.placed.empty());
    // With a row for the tubular base plate's section it is placed.
    if (c.kind != 74) continue;
    // The pipe's section P-300 has its row, so the connection is made at once, with code 10.
    Start(74);
    ClickAt(pipe, 0.0);
    ASSERT_EQ(log.placed.size(), 1u);
    EXPECT_EQ(log.placed[0].code, 10);
  }
}

// The class check comes before any schedule or placement. A refusal shows its message, ends the
// action and takes the selection back, unlike a missing schedule row, which leaves the action
// running.
TEST_F(InsertConnection, APrimaryPartOfTheWrongClassIsRefused) {
  struct Case {
    int kind;
    LONG shape;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {23, 5, {"Select the column first. (Column->Beam)"}},
      {24, 1, {"Select the beam first."}},
      {31, 1, {"Select the concrete"}},
      {31, 5, {"Select the concrete", "Select the column first. (Column->Beam)"}},
  };
  CQzSection* s = Section("H-200x100", 0.2, 0.1);
  // One member serves all cases; its classification is rewritten before each click.
  CQzEttElement* member = Beam(s, 0);
  for (const Case& c : cases) {
    // No answers are prepared, as these boxes only inform; the script is there to collect the
    // texts in order. Kind 31 with a beam shows two in a row.
    qz::MessageBoxScript script;
    member->m_nShapeType = c.shape;
    Start(c.kind);
    ClickAt(member);
    EXPECT_EQ(script.Texts(), c.texts) << c.kind;
    EXPECT_EQ(view->GetActionTypeCur(), 0) << c.kind;
    EXPECT_EQ(member->m_nStatus & 1u, 0u);
  }
  EXPECT_TRUE(log.placed.empty());
}

// Checks the order of the calls: made, filed in the model, defaults, parts, and only then the
// validity check. The same pair in the same order is refused afterwards, while the pair swapped
// counts as another connection.
TEST_F(InsertConnection, ABeamToBeamConnectionFollowsTheBuildOrderAndIsNotPlacedTwice) {
  TestRow(24);
  CQzSection* s = Section("H-200x100", 0.2, 0.1);
  CQzEttElement* a = Beam(s, -2);
  CQzEttElement* b = Beam(s, 2);
  Schedule({{"DB_HINGE", {"H-200x100"}}});
  Start(24);
  ClickAt(a);
  EXPECT_EQ(main.prompts.back(), "Pick Secondary Part");
  ClickAt(b);
  const std::vector<std::string> order{"construct", "SetDataDefault", "ComposeComponent", "CheckValidStatus"};
  EXPECT_EQ(log.calls, order);
  ASSERT_EQ(log.placed.size(), 1u);
  EXPECT_NE(log.placed[0].handle, 0u) << "filed before its defaults";
  EXPECT_EQ(log.placed[0].ref0, a);
  EXPECT_EQ(log.placed[0].ref1, b);
  EXPECT_EQ(log.placed[0].code, 1);
  EXPECT_EQ(view->GetActionTypeCur(), 0);

  qz::MessageBoxScript script;
  Start(24);
  ClickAt(a);
  ClickAt(b);
  EXPECT_EQ(script.Texts(), std::vector<std::string>{"Connection is already exist"});
  EXPECT_EQ(log.placed.size(), 1u);
  EXPECT_EQ(view->GetActionTypeCur(), 14) << "the action stays in its step";
  // Step 1 waits for the secondary part. The first pick is kept, so another secondary can be
  // chosen without starting over.
  EXPECT_EQ(Placement()->m_nStep, 1);
  EXPECT_EQ(Placement()->m_dwPart[0], a->m_nHandle);
  Start(24);
  ClickAt(b);
  ClickAt(a);
  ASSERT_EQ(log.placed.size(), 2u) << "the other order is another connection";
  // The first pick is the first reference, so the swapped pair gives b here where the earlier
  // connection had a.
  EXPECT_EQ(log.placed[1].ref0, b);
}

// The beam-to-beam connection through its row: a girder picked, then a
// beam hinged at the girder, with the schedule row of the beam's section.
TEST_F(InsertConnection, ABeamToBeamConnectionIsPlacedThroughItsRowAndUndoneInOneStep) {
  // The product's own row reads real values here, so the table needs all the columns of a hinge
  // row and not just the name.
  RunSql("CREATE TABLE [DB_HINGE] (ID INTEGER PRIMARY KEY, NAME TEXT, nws TEXT, tr TEXT, tg TEXT, Sr TEXT, "
         "nwd TEXT, td TEXT, ts TEXT, d TEXT); INSERT INTO [DB_HINGE] (NAME, nws, tr, tg, Sr, nwd, td, ts, d) "
         "VALUES ('H-300X150X6.5X9', '4-M20X50', '9', '9', '', '', '9', '9', '40');");
  CQzSection* g = model->AddSection("H-400X200X8X13", SECTION_HB, 0.2, 0.4, 0.013, 0.008);
  CQzSection* b = model->AddSection("H-300X150X6.5X9", SECTION_HB, 0.15, 0.3, 0.009, 0.0065);
  CQzEttElement* girder = Member(g, Centre() + CVector(-3, 0, 0), Centre() + CVector(3, 0, 0), 3);
  // With both sections centred on their lines the tops are level: the girder's is at 0.4 / 2 = 0.2
  // and the beam's at 0.05 + 0.3 / 2 = 0.2.
  CQzEttElement* beam = Member(b, Centre() + CVector(0, 0, 0.05), Centre() + CVector(0, 3.5, 0.05), 5);
  // Releases the start end, the one on the girder, so the joint there is a hinge.
  beam->SetEndRelease(TRUE, 5);
  const LONG before = Count();
  const qztest::ModelFingerprint empty = qztest::Fingerprint(*model);
  Start(24);
  // A quarter along the girder is x = -1.5, clear of the beam, which starts at x = 0.
  ClickAt(girder, 0.25);
  ClickAt(beam, 0.6);
  const auto made = Sent(kMade);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].lParam, 1);
  // The message carries the connection as a bare pointer. Looking its handle up in the model
  // proves that it is the entity filed there before the test goes on to use it.
  auto* c = reinterpret_cast<CQzEttCompBtoB*>(made[0].wParam);
  ASSERT_EQ(model->GetEtt(c->m_nHandle), c);
  EXPECT_EQ(c->GetEntityOfReference(0), girder);
  EXPECT_EQ(c->GetEntityOfReference(1), beam);
  EXPECT_EQ(c->m_nTypeConnectDB, 1);
  EXPECT_EQ(c->GetEntityCount(), 3) << "plate, bolts and back stiffener";
  EXPECT_EQ(Count(), before + 4);
  // 0.105 equals half the girder's width, 0.2 / 2 = 0.1, and 0.005 more.
  EXPECT_NEAR(beam->GetLengthCutback(TRUE), 0.105, 1e-15);
  EXPECT_EQ(view->GetActionTypeCur(), 0);
  const qztest::ModelFingerprint placed = qztest::Fingerprint(*model);
  view->OnUnDo(0);
  // One undo must take back the connection, its three parts and the cutback at the beam's start
  // together.
  EXPECT_EQ(qztest::Fingerprint(*model), empty);
  view->OnReDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), placed);
}

// The post-to-beam connection through its row, made without a model: the
// beam picked, then a post hinged at its foot on the beam's top, with the
// schedule row of the post's section.
TEST_F(InsertConnection, APostToBeamConnectionIsPlacedThroughItsRowAndUndoneInOneStep) {
  RunSql("CREATE TABLE [DB_PTB] (ID INTEGER PRIMARY KEY, NAME TEXT, DIA TEXT, PBA_QTY TEXT, PBA_C TEXT, PBA_D TEXT, "
         "PBA_g1 TEXT, PBA_g2 TEXT, PBB_QTY TEXT, PBB_C TEXT, PBB_D TEXT, PBB_g1 TEXT, PBB_g2 TEXT, PBC_QTY TEXT, "
         "PBC_C TEXT, PBC_D TEXT, PBC_g1 TEXT, PBC_g2 TEXT, BASE_THK TEXT, RIB_THK TEXT); INSERT INTO [DB_PTB] "
         "(NAME, DIA, PBA_QTY, PBA_C, PBA_D, PBA_g1, PBA_g2, PBB_QTY, PBB_C, PBB_D, PBB_g1, PBB_g2, PBC_QTY, PBC_C, "
         "PBC_D, PBC_g1, PBC_g2, BASE_THK, RIB_THK) VALUES ('H-150X150X7X10', 'M16', '2', '310', '310', '230', "
         "'230', '4', '310', '310', '230', '230', '4', '310', '310', '230', '230', '16', '12');");
  CQzSection* b = model->AddSection("H-400X200X8X13", SECTION_HB, 0.2, 0.4, 0.013, 0.008);
  CQzSection* p = model->AddSection("H-150X150X7X10", SECTION_HB, 0.15, 0.15, 0.01, 0.007);
  CQzEttElement* beam = Member(b, Centre() + CVector(-3, 0, 0), Centre() + CVector(3, 0, 0), 5);
  // The post starts at z = 0.2, which is the top of the beam: half of its depth of 0.4 above its
  // line.
  CQzEttElement* post = Member(p, Centre() + CVector(0, 0, 0.2), Centre() + CVector(0, 0, 1.2), 1);
  post->SetBetaAngle(270);
  post->SetEndRelease(TRUE, 5);
  // Member has already built the shape and the call lists, so both are made again after the
  // rotation and the release changed.
  post->CreateSection3D();
  view->CreateAllDataCallList(0, -1, 0);
  const LONG before = Count();
  const qztest::ModelFingerprint empty = qztest::Fingerprint(*model);
  Start(28);
  ClickAt(beam, 0.25);
  ClickAt(post, 0.6);
  const auto made = Sent(kMade);
  ASSERT_EQ(made.size(), 1u);
  auto* c = reinterpret_cast<CQzEttCompPostToBeam*>(made[0].wParam);
  ASSERT_EQ(model->GetEtt(c->m_nHandle), c);
  // The row makes this connection without a model, so it must have received one by the time it is
  // filed.
  EXPECT_EQ(c->m_pManage, model);
  EXPECT_EQ(c->GetEntityOfReference(0), beam);
  EXPECT_EQ(c->GetEntityOfReference(1), post);
  EXPECT_EQ(c->m_nTypeConnectDB, 6);
  EXPECT_EQ(c->GetEntityCount(), 6) << "plate, bolts and four beam stiffeners";
  // Seven more: the connection and its six parts.
  EXPECT_EQ(Count(), before + 7);
  // The cutback is the base plate's thickness: BASE_THK is 16 in the row, in millimetres, which is
  // 0.016 in the model.
  EXPECT_NEAR(post->GetLengthCutback(TRUE), 0.016, 1e-15);
  const qztest::ModelFingerprint placed = qztest::Fingerprint(*model);
  view->OnUnDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), empty);
  view->OnReDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), placed);
}

// Column then beam: the real web connection with its seven children, and
// a channel beam moved onto its plate; each undone and redone in one step.
TEST_F(InsertConnection, ABeamToColumnWebConnectionIsPlacedThroughItsRowAndUndoneAndRedone) {
  // The channel's row is there but empty: its sizes are the defaults.
  RunSql("CREATE TABLE [DB_HINGE] (ID INTEGER PRIMARY KEY, NAME TEXT, nws TEXT, tr TEXT, tg TEXT, Sr TEXT, "
         "nwd TEXT, td TEXT, ts TEXT, d TEXT); INSERT INTO [DB_HINGE] (NAME, nws, tr, tg, Sr, nwd, td, ts, d) "
         "VALUES ('H-300X150X6.5X9', '4-M20X50', '9', '9', '', '', '9', '9', '40'), "
         "('C-300X90X10X15.5', '', '', '', '', '', '', '', '');");
  CQzSection* h = model->AddSection("H-300X300X10X15", SECTION_HB, 0.3, 0.3, 0.015, 0.01);
  CQzEttElement* column = Member(h, Centre(), Centre() + CVector(0, 0, 4), 1);
  // The beams below run along this direction, so they meet the column's flange whichever way the
  // section is turned.
  const CVector flange = column->GetDirectionFlange();
  struct Case {
    const char* section;
    int type;
    double width, tf, tw;
    std::vector<std::string> marks;
  };
  const std::vector<std::string> pin{"BTCW_PLATE",          "BTCW_BOLT",          "BTCW_VSTIFF_FAR",
                                     "BTCW_HSTIFF_UP_NEAR", "BTCW_HSTIFF_DN_NEAR", "BTCW_HSTIFF_UP_FAR",
                                     "BTCW_HSTIFF_DN_FAR"};
  for (const Case& k : {Case{"H-300X150X6.5X9", SECTION_HB, 0.15, 0.009, 0.0065, pin},
                        Case{"C-300X90X10X15.5", SECTION_C1, 0.09, 0.0155, 0.01, pin}}) {
    SCOPED_TRACE(k.section);
    main.messages.clear();
    CQzSection* s = model->AddSection(k.section, k.type, k.width, 0.3, k.tf, k.tw);
    // The channel beam goes to the other side of the column, because the first beam and its
    // connection are redone at the end of their round and stay in the model.
    const double side = k.type == SECTION_HB ? 1.0 : -1.0;
    // On a line through the column axis, starting clear of the column, so
    // that a click on the column picks it.
    const CVector start = Centre() + CVector(0, 0, 3.85) + flange * (0.5 * side);
    CQzEttElement* beam = Member(s, start, start + flange * (5.0 * side), 5);
    beam->SetEndRelease(TRUE, 5);
    // Taken after the beam is in, so that the undo is measured against the model with the beam but
    // without its connection.
    const qztest::ModelFingerprint before = qztest::Fingerprint(*model);
    Start(25);
    ClickAt(column, 0.0);
    ClickAt(beam, 0.6);
    const auto made = Sent(kMade);
    ASSERT_EQ(made.size(), 1u);
    auto* c = reinterpret_cast<CQzEttCompBtoCWeb*>(made[0].wParam);
    ASSERT_EQ(model->GetEtt(c->m_nHandle), c);
    EXPECT_EQ(c->GetEntityOfReference(0), column);
    EXPECT_EQ(c->GetEntityOfReference(1), beam);
    std::vector<std::string> marks;
    // Follows the connection's own list from its head, so the comparison fixes the order of the
    // parts as well as their marks.
    for (POSITION pos = c->GetEntityList().GetHeadPosition(); pos != nullptr;) {
      marks.push_back(model->GetEtt(qz::KeyHandle(c->GetEntityList().GetNext(pos)))->GetEntityMark().GetString());
    }
    EXPECT_EQ(marks, k.marks);
    // Half the column's depth of 0.3 is 0.15, and the cutback is 0.005 more.
    EXPECT_NEAR(beam->GetLengthCutback(TRUE), 0.155, 1e-15);
    const CVector offset = beam->GetOffset(TRUE);
    // Compares two truth values: the channel must have been moved, and the H beam must not.
    EXPECT_EQ(offset.GetLength() > 0.0, k.type == SECTION_C1);
    const qztest::ModelFingerprint placed = qztest::Fingerprint(*model);
    view->OnUnDo(0);
    EXPECT_EQ(qztest::Fingerprint(*model), before);
    EXPECT_TRUE(beam->GetOffset(TRUE) == CVector());
    view->OnReDo(0);
    EXPECT_EQ(qztest::Fingerprint(*model), placed);
    EXPECT_TRUE(beam->GetOffset(TRUE) == offset) << "code 20 redone";
  }
}

// The clip-angle connection through its row, on a column and on a plate;
// it reads no schedule. Each placement undoes and redoes in one step.
TEST_F(InsertConnection, AClipAngleConnectionIsPlacedOnAColumnAndOnAPlate) {
  model->AddSection("L150X100X9", SECTION_L1, 0.1, 0.15, 0.009, 0.009);
  CQzSection* h = Section("H-300X150X6.5X9", 0.3, 0.15);
  // The column runs from 2 below to 2 above the beam's line, so the beam meets it at mid-height.
  // The beam ends at x = 3.85, which is the column's face: 4 less half its depth of 0.3.
  CQzEttElement* column = Member(Section("H-300X300X10X15", 0.3, 0.3), Centre() + CVector(4, 0, -2),
                                 Centre() + CVector(4, 0, 2), 1);
  CQzEttElement* beam = Member(h, Centre() + CVector(-4, 0, 0), Centre() + CVector(3.85, 0, 0), 5);
  CQzEttPlate* plate = Plate(-4, -3);
  CQzEttElement* onPlate = Beam(h, 2);
  struct Case {
    CQzEntityObj* support;
    CVector click;
    CQzEttElement* beam;
    double along;
  };
  // The plate spans x from -4 to -2 and y from -3 to -1, so (-3, -2) is its middle. The click on
  // the column is at a point off its axis, a little above the beam.
  for (const Case& c : {Case{column, Centre() + CVector(4.1, 0.1, 1), beam, 0.5},
                        Case{plate, Centre() + CVector(-3, -2, 0), onPlate, 0.7}}) {
    main.messages.clear();
    const qztest::ModelFingerprint before = qztest::Fingerprint(*model);
    Start(78);
    Click(c.click);
    ClickAt(c.beam, c.along);
    const auto made = Sent(kMade);
    ASSERT_EQ(made.size(), 1u);
    auto* clip = reinterpret_cast<CQzEttCompClipBase*>(made[0].wParam);
    ASSERT_EQ(model->GetEtt(clip->m_nHandle), clip);
    // The exact class is checked, since a cast from the message's pointer would accept any other
    // without notice.
    EXPECT_STREQ(clip->GetRuntimeClass()->m_lpszClassName, "CQzEttCompClipBase");
    EXPECT_EQ(clip->GetEntityOfReference(0), c.support);
    EXPECT_EQ(clip->GetEntityOfReference(1), c.beam);
    EXPECT_EQ(clip->m_nTypeConnectDB, 12);
    EXPECT_EQ(clip->GetEntityCount(), 3) << "the far clip and its two bolt groups";
    EXPECT_EQ(view->GetActionTypeCur(), 0);
    const qztest::ModelFingerprint placed = qztest::Fingerprint(*model);
    view->OnUnDo(0);
    EXPECT_EQ(qztest::Fingerprint(*model), before);
    view->OnReDo(0);
    EXPECT_EQ(qztest::Fingerprint(*model), placed);
  }
}

// Without a schedule row each kind asks once, and the answer works differently: 24 places nothing
// and passes the text on after Yes, 25 does nothing more either way, and 28 is placed after Yes
// without a row.
TEST_F(InsertConnection, AMissingHingeRowActsByKind) {
  struct Case {
    int kind;
    int answer;
    size_t texts;
    size_t placed;
  };
  const Case cases[] = {{24, IDYES, 1, 0}, {24, IDNO, 0, 0}, {25, IDYES, 0, 0}, {25, IDNO, 0, 0},
                        {28, IDYES, 0, 1}, {28, IDNO, 0, 0}};
  CQzSection* s = Section("H-200x100", 0.2, 0.1);
  CQzEttElement* beam = Beam(s, -2);
  CQzEttElement* column = Column(s, 2, 2, 4);
  // First no schedule file at all, then the table without the section's row.
  for (int withTable : {0, 1}) {
    // The tables now exist with a row for another section, which must act exactly as no file at
    // all.
    if (withTable != 0) Schedule({{"DB_HINGE", {"H-300x150"}}, {"DB_PTB", {"H-300x150"}}});
    for (const Case& c : cases) {
      TestRow(c.kind);
      log = Log();
      main.messages.clear();
      qz::MessageBoxScript script({c.answer});
      // Kind 25 expects the column as its main part, the other two the beam, so the clicks are
      // swapped for it.
      const bool columnFirst = c.kind == 25;
      Start(c.kind);
      ClickAt(columnFirst ? static_cast<CQzEttElement*>(column) : beam, columnFirst ? 0.0 : 0.5);
      ClickAt(columnFirst ? beam : column, columnFirst ? 0.5 : 0.0);
      ASSERT_EQ(script.Texts().size(), 1u) << c.kind;
      const std::string question = c.kind == 28 ? "Not Exist Schedule [DB_PTB]" : "Not Exist Schedule [DB_HINGE]";
      // rfind with position 0 finds the text only at the very start, so this checks the beginning
      // of the question without the section name that follows.
      EXPECT_EQ(script.Texts()[0].rfind(question, 0), 0u) << script.Texts()[0];
      EXPECT_EQ(Sent(kText).size(), c.texts) << c.kind << " " << c.answer << " " << withTable;
      EXPECT_EQ(log.placed.size(), c.placed) << c.kind << " " << c.answer << " " << withTable;
      // The next round places on the same pair again.
      for (const Received& r : log.placed) model->DeleteEtt(model->GetEtt(r.handle), 1, 0, 1);
      rows.clear();
    }
  }
}

TEST_F(InsertConnection, AnInvalidConnectionLeavesOneDeleteRecordAndTheActionInItsStep) {
  TestRow(30);
  CQzSection* s = Section("H-200x100", 0.2, 0.1);
  CQzEttElement* a = Beam(s, -2);
  CQzEttElement* b = Beam(s, 2);
  const LONG before = Count();
  const qztest::ModelFingerprint empty = qztest::Fingerprint(*model);
  // One answer of 0 makes the first connection invalid. It is built and logged in full before the
  // action removes it again.
  log.validity = {0};
  Start(30);
  ClickAt(a);
  ClickAt(b);
  EXPECT_EQ(model->GetEtt(log.placed.at(0).handle), nullptr);
  EXPECT_EQ(view->GetActionTypeCur(), 14);
  EXPECT_EQ(Placement()->m_nStep, 1);
  EXPECT_EQ(log.placed.at(0).code, -1) << "the strut keeps its class default";
  // One undo must bring back the model as it was before the placement, so the refused connection
  // leaves nothing behind.
  view->OnUnDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), empty);
  // A valid one undoes with its child in one step.
  Start(30);
  // The answer list was used up in the first round, so the check now says valid.
  ClickAt(a);
  ClickAt(b);
  EXPECT_EQ(Count(), before + 2);
  view->OnUnDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), empty);
}

// No test row is registered for these kinds, and the picks must pass without a question, a message
// or a new entity.
TEST_F(InsertConnection, AKindWithoutARowMakesNothingAndAsksNothing) {
  CQzSection* s = Section("H-200x100", 0.2, 0.1);
  CQzEttElement* a = Beam(s, -2);
  CQzEttElement* b = Beam(s, 2);
  const LONG before = Count();
  for (int kind : {30, 29}) {
    qz::MessageBoxScript script;
    Start(kind);
    ClickAt(a);
    ClickAt(b);
    // Bracing is placed by the right click and the strut by its second pick, so the click is sent
    // to both to reach the point of placement in either case.
    RightClick();
    EXPECT_TRUE(script.Texts().empty()) << kind;
    EXPECT_EQ(Count(), before) << kind;
  }
}

// A column picked together with another of the same section is divided along its own length.
// Splices come every 8 and must lie inside: a length of 20 gives 8 and 16, a length of 16 gives 8
// alone since 16 is its end, and a length of 8 gives none and a message.
TEST_F(InsertConnection, AColumnOfOneSectionIsSplitInsideItsLength) {
  struct Case {
    double length;
    std::vector<double> positions;
    std::vector<int> invalid;
    int closing;  // the splice the closing message names; -1 none
  };
  const Case cases[] = {
      {20, {8, 16}, {}, 1},     {16, {8}, {}, 0}, {8, {}, {}, -1},
      {20, {8, 16}, {1, 0}, 0},  // the last splice still in the model
  };
  CQzSection* s = Section("H-300x300", 0.3, 0.3);
  Schedule({{"DB_SPLICE_COLUMN", {"H-300x300"}}});
  CQzEttElement* other = Column(s, 2, 2, 4);
  for (const Case& c : cases) {
    TestRow(27);
    log = Log();
    // In the last case the second splice is refused, so the closing message has to name the first
    // one, which is still in the model.
    log.validity = c.invalid;
    main.messages.clear();
    qz::MessageBoxScript script;
    CQzEttElement* column = Column(s, -2, 0, c.length);
    Start(27);
    ClickAt(column, 0.0);
    // The second column serves to choose this way of splicing by its equal section; the splices
    // refer to the first column twice.
    ClickAt(other, 0.0);
    std::vector<double> positions;
    for (const Received& r : log.placed) {
      positions.push_back(r.position);
      EXPECT_EQ(r.ref0, column);
      EXPECT_EQ(r.ref1, column);
      EXPECT_EQ(r.code, 5);
    }
    EXPECT_EQ(positions, c.positions) << c.length;
    const auto made = Sent(kMade);
    if (c.positions.empty()) {
      EXPECT_EQ(script.Texts(), std::vector<std::string>{"Not applicable member length!"});
    }
    // One message for each splice that stayed and one to close the series: 2 + 1 = 3 for a length
    // of 20, one less if a splice was refused, and none for a length of 8.
    ASSERT_EQ(made.size(), c.positions.size() + (c.closing >= 0 ? 1 : 0) - (c.invalid.empty() ? 0 : 1)) << c.length;
    // All but the last message carry 0. The sum on the left avoids size() - 1, which would wrap
    // around for an empty list.
    for (size_t i = 0; i + 1 < made.size(); ++i) EXPECT_EQ(made[i].lParam, 0);
    if (c.closing >= 0) {
      EXPECT_EQ(made.back().lParam, 2);
      EXPECT_EQ(made.back().wParam, reinterpret_cast<WPARAM>(model->GetEtt(log.placed.at(c.closing).handle)));
    }
    EXPECT_EQ(view->GetActionTypeCur(), 0);
    rows.clear();
    // The next round puts its column in the same place, so this one has to go or the click could
    // pick it.
    model->DeleteEtt(column, 1, 0, 1);
  }
}

TEST_F(InsertConnection, AllSplicesInvalidWithoutHistorySendNoClosingMessage) {
  TestRow(27);
  CQzSection* s = Section("H-300x300", 0.3, 0.3);
  Schedule({{"DB_SPLICE_COLUMN", {"H-300x300"}}});
  CQzEttElement* column = Column(s, -2, 0, 20);
  CQzEttElement* other = Column(s, 2, 2, 4);
  model->SetOption(1, qz::OPTION_NO_HISTORY);
  // Both splices are refused. They are built and logged, but none is left that a closing message
  // could name.
  log.validity = {0, 0};
  Start(27);
  ClickAt(column, 0.0);
  ClickAt(other, 0.0);
  EXPECT_EQ(log.placed.size(), 2u);
  EXPECT_TRUE(Sent(kMade).empty());
}

TEST_F(InsertConnection, TwoSectionsGiveOneSpliceOnTheDeeperWiderOrSecondary) {
  struct Case {
    double depth1, width1, depth2, width2;
    int ref0;  // 0 the first pick, 1 the second
  };
  const Case cases[] = {{0.3, 0.3, 0.4, 0.2, 1}, {0.3, 0.3, 0.3, 0.2, 0}, {0.3, 0.3, 0.3, 0.3, 1}};
  // Only the second pick's section has a row. That is enough in all three cases, also in the one
  // where the first pick becomes the leading member.
  Schedule({{"DB_SPLICE_COLUMN", {"B"}}});
  int n = 0;
  for (const Case& c : cases) {
    TestRow(27);
    log = Log();
    main.messages.clear();
    // The first section gets a new name in each round, so the two names differ even in the case
    // where all the sizes are equal.
    CQzEttElement* first = Column(Section(("A" + std::to_string(n)).c_str(), c.depth1, c.width1), -2, 0, 4);
    CQzEttElement* second = Column(Section("B", c.depth2, c.width2), 2, 2, 4);
    ++n;
    Start(27);
    ClickAt(first, 0.0);
    ClickAt(second, 0.0);
    ASSERT_EQ(log.placed.size(), 1u);
    EXPECT_EQ(log.placed[0].ref0, c.ref0 == 0 ? first : second) << n;
    EXPECT_EQ(log.placed[0].ref1, c.ref0 == 0 ? second : first) << n;
    // Here 0.0 is a position that was really set, since an untouched one would be -1.
    EXPECT_EQ(log.placed[0].position, 0.0);
    EXPECT_EQ(Sent(kMade).size(), 1u);
    rows.clear();
    model->DeleteEtt(first, 1, 0, 1);
    model->DeleteEtt(second, 1, 0, 1);
  }
}

TEST_F(InsertConnection, BeamSplicesAndANoAnswer) {
  TestRow(27);
  CQzSection* s = Section("H-200x100", 0.2, 0.1);
  // The beam is 20 long, from x = -4 to 16, so it takes two splices. The clicks at 0.1 hit it at x
  // = -2, near the middle of the view.
  CQzEttElement* beam = Member(s, Centre() + CVector(-4, 0, 0), Centre() + CVector(16, 0, 0), 5);
  CQzEttElement* other = Beam(s, 2);
  {
    // There is no schedule file yet, so the action asks. After No it keeps running and nothing is
    // made.
    qz::MessageBoxScript script({IDNO});
    Start(27);
    ClickAt(beam, 0.1);
    ClickAt(other);
    EXPECT_EQ(script.Texts().size(), 1u);
    EXPECT_EQ(view->GetActionTypeCur(), 14);
    EXPECT_TRUE(log.placed.empty());
  }
  Schedule({{"DB_SPLICE_BEAM", {"H-200x100"}}});
  Start(27);
  ClickAt(beam, 0.1);
  ClickAt(other);
  ASSERT_EQ(log.placed.size(), 2u);
  EXPECT_EQ(log.placed[0].code, 4);
  const auto made = Sent(kMade);
  // Beam splices are each announced as single connections with 1; unlike columns they have no
  // closing message.
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].lParam, 1);
  EXPECT_EQ(made[1].lParam, 1);
}

// The splices through their row: the real splice class with schedule rows
// of the sections used and members on the model's joints.
class InsertSplice : public InsertConnection {
 protected:
  void SetUp() override {
    InsertConnection::SetUp();
    // The real splice class reads many more columns than the lookup by name, so the tables are
    // written out in full. The values left out stay NULL in the row.
    std::string sql = "CREATE TABLE [DB_SPLICE_BEAM] (ID INTEGER PRIMARY KEY, NAME TEXT, Nf TEXT, BoltType TEXT, "
                      "t3 TEXT, t4 TEXT, a TEXT, b TEXT, c TEXT, d TEXT, e TEXT, f TEXT, Nw TEXT, t5 TEXT, g TEXT);"
                      "INSERT INTO [DB_SPLICE_BEAM] (NAME, Nf, BoltType, Nw) VALUES ('H-400X200X8X13', '8-M20X60', "
                      "'A', '4-M20X60');"
                      "CREATE TABLE [DB_SPLICE_COLUMN] (ID INTEGER PRIMARY KEY, NAME TEXT, Nf TEXT, BoltType TEXT, "
                      "t3 TEXT, t4 TEXT, a TEXT, b TEXT, c TEXT, d TEXT, e TEXT, f TEXT, g TEXT, LxN TEXT, M TEXT, "
                      "J TEXT, t5 TEXT, t6 TEXT, txh TEXT);";
    for (const char* name : {"H-400X400X13X21", "H-300X300X10X15"}) {
      // The t6 of 20 is the plate thickness that the test with two column sections finds again as
      // a cutback of half its size.
      sql += std::string("INSERT INTO [DB_SPLICE_COLUMN] (NAME, Nf, BoltType, t6, LxN) VALUES ('") + name +
             "', '8-M20X60', 'A', '20', '2X3-20X60');";
    }
    RunSql(sql);
  }
  std::vector<CQzEttCompBeamSplice*> Made() const {
    std::vector<CQzEttCompBeamSplice*> out;
    // Takes wParam of each message as a splice. This suits the beams and the single splice tested
    // here; in a column series the closing message would list one splice twice.
    for (const ActionMessage& m : Sent(kMade)) out.push_back(reinterpret_cast<CQzEttCompBeamSplice*>(m.wParam));
    return out;
  }
};

TEST_F(InsertSplice, ABeamIsSplicedAlongItsLengthAndUndoneInOneStep) {
  CQzSection* s = model->AddSection("H-400X200X8X13", SECTION_HB, 0.2, 0.4, 0.013, 0.008);
  CQzEttElement* beam =
      qztest::OnJoints(*model, Member(s, Centre() + CVector(-4, 0, 0), Centre() + CVector(16, 0, 0), 5));
  CQzEttElement* other = qztest::OnJoints(*model, Beam(s, 2));
  // Another connection's cutback at the beam's end, which the splices
  // inside the beam leave alone.
  beam->SetLengthCutback(FALSE, 0.05, 0);
  // Taken after the foreign cutback is set, so the undo has to leave that cutback in place.
  const qztest::ModelFingerprint empty = qztest::Fingerprint(*model);
  Start(27);
  ClickAt(beam, 0.1);
  ClickAt(other);
  const auto made = Sent(kMade);
  ASSERT_EQ(made.size(), 2u);
  const std::vector<CQzEttCompBeamSplice*> splices = Made();
  for (size_t i = 0; i < splices.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(made[i].lParam, 1);
    CQzEttCompBeamSplice* splice = splices[i];
    ASSERT_EQ(model->GetEtt(splice->m_nHandle), splice);
    EXPECT_EQ(splice->GetEntityOfReference(0), beam);
    EXPECT_EQ(splice->GetEntityOfReference(1), beam);
    EXPECT_EQ(splice->m_nTypeConnectDB, 4);
    // Type 2 is the splice inside one beam; the splice between two column sections below has type
    // 0.
    EXPECT_EQ(splice->m_nSpliceType, 2);
    EXPECT_EQ(splice->m_dPosTobeCreated, 8.0 * (i + 1));
    EXPECT_EQ(splice->GetEntityCount(), 12) << "the section's outline edges";
    // Measured from the end's section as the cutback there leaves it.
    const CVector want = Centre() + CVector(-4 + 8.0 * (i + 1) + 0.05, 0, 0);
    // The first splice is expected at x = -4 + 8 + 0.05 = 4.05 from the centre and the second at
    // 12.05.
    const CVector got = splice->GetWorkingPoint();
    EXPECT_NEAR((got - want).GetLength(), 0.0, 1e-9);
  }
  EXPECT_EQ(beam->GetLengthCutback(FALSE), 0.05);
  const qztest::ModelFingerprint placed = qztest::Fingerprint(*model);
  view->OnUnDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), empty);
  EXPECT_EQ(beam->GetLengthCutback(FALSE), 0.05) << "the undo leaves the beam's end";
  view->OnReDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), placed);
}

// The shallower column is picked first, and the deeper one must still become the first reference.
TEST_F(InsertSplice, TwoColumnSectionsGiveOneBasePlateSpliceOnTheDeeper) {
  CQzSection* deep = model->AddSection("H-400X400X13X21", SECTION_HB, 0.4, 0.4, 0.021, 0.013);
  CQzSection* shallow = model->AddSection("H-300X300X10X15", SECTION_HB, 0.3, 0.3, 0.015, 0.01);
  // Side by side, so that each can be picked from above.
  CQzEttElement* upper =
      qztest::OnJoints(*model, Member(shallow, Centre() + CVector(2, 2, 4), Centre() + CVector(2, 2, 8), 1));
  CQzEttElement* lower =
      qztest::OnJoints(*model, Member(deep, Centre() + CVector(-2, 0, 0), Centre() + CVector(-2, 0, 4), 1));
  const qztest::ModelFingerprint empty = qztest::Fingerprint(*model);
  Start(27);
  ClickAt(upper, 0.0);
  ClickAt(lower, 0.0);
  const std::vector<CQzEttCompBeamSplice*> splices = Made();
  ASSERT_EQ(splices.size(), 1u);
  CQzEttCompBeamSplice* splice = splices[0];
  EXPECT_EQ(splice->GetEntityOfReference(0), lower) << "the deeper section";
  EXPECT_EQ(splice->GetEntityOfReference(1), upper);
  EXPECT_EQ(splice->m_nTypeConnectDB, 5);
  EXPECT_EQ(splice->m_nSpliceType, 0);
  // A t6 of 20 millimetres gives half of 0.02, which is 0.01.
  EXPECT_NEAR(lower->GetLengthCutback(FALSE), 0.01, 1e-12) << "half the plate from the row's t6";
  const qztest::ModelFingerprint placed = qztest::Fingerprint(*model);
  view->OnUnDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), empty);
  view->OnReDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), placed);
}

TEST_F(InsertConnection, SafeFormsAndTheCursor) {
  TestRow(24);
  CQzSection* s = Section("H-200x100", 0.2, 0.1);
  CQzEttElement* a = Beam(s, -2);
  CQzEttElement* b = Beam(s, 2);
  Schedule({{"DB_HINGE", {"H-200x100"}}});
  const LONG before = Count();
  // The history is compared besides the entity count, since a right click before the first pick
  // must not leave even an empty record.
  const LONG history = model->m_arrHistory.GetSize();
  Start(24);
  EXPECT_TRUE(Placement()->OnSetCursor(view.get()));
  RightClick();
  EXPECT_EQ(Count(), before);
  EXPECT_EQ(model->m_arrHistory.GetSize(), history);
  EXPECT_TRUE(Placement()->OnSetCursor(view.get())) << "still at step 0";
  ClickAt(a);
  // After the first pick the action is at step 1. A right click there neither places anything nor
  // returns to step 0, which the cursor answer shows.
  RightClick();
  EXPECT_FALSE(Placement()->OnSetCursor(view.get())) << "step 1 after a right click";

  // A primary part that left the model (and was freed) before the next
  // click counts as not picked.
  auto* c = new CQzEttElement(model);
  c->SetPosStt(Centre() + CVector(-4, 0, 0));
  c->SetPosEnd(Centre() + CVector(4, 0, 0));
  c->SetSection(s, 0);
  c->m_nShapeType = 5;
  model->AddEtt(c, 1, 1);  // with its create record, which the undo takes back
  c->CreateSection3D();
  view->CreateAllDataCallList(0, -1, 0);
  // The handle is copied while the member is alive; after the undo the pointer must not be used
  // any more.
  const DWORD handle = c->m_nHandle;
  Start(24);
  ClickAt(c);
  view->OnUnDo(0);
  ASSERT_EQ(model->GetEtt(handle), nullptr);
  ClickAt(b);
  RightClick();
  EXPECT_TRUE(log.placed.empty());
}

// A plate is a primary part only for the kinds built on a plate; it fails
// the other kinds' class checks with their message, and a kind without a
// check does not take it.
TEST_F(InsertConnection, APlateIsAPrimaryPartOnlyForTheKindsBuiltOnAPlate) {
  struct Case {
    int kind;
    LONG code;  // the code of the one made; -1 none made
    std::vector<std::string> texts;
    LONG action;  // current after the clicks
  };
  // Kinds 43 and 78 take the plate as their main part. Kinds 23 and 24 refuse it with a message
  // and end, and 27 passes it over in silence and goes on waiting.
  const Case cases[] = {
      {43, 11, {}, 0},
      {78, 12, {}, 0},
      {23, -1, {"Select the column first. (Column->Beam)"}, 0},
      {24, -1, {"Select the beam first."}, 0},
      {27, -1, {}, 14},
  };
  CQzEttPlate* plate = Plate(-4, -3);
  CQzEttElement* beam = Beam(Section("H-200x100", 0.2, 0.1), 2);
  for (const Case& c : cases) {
    TestRow(c.kind);
    log = Log();
    main.messages.clear();
    qz::MessageBoxScript script;
    Start(c.kind);
    // The middle of the plate, whose corner is at (-4, -3) and whose sides are 2 long.
    Click(Centre() + CVector(-3, -2, 0));
    ClickAt(beam, 0.7);
    EXPECT_EQ(script.Texts(), c.texts) << c.kind;
    EXPECT_EQ(view->GetActionTypeCur(), c.action) << c.kind;
    if (c.code < 0) {
      EXPECT_TRUE(log.placed.empty()) << c.kind;
      // A plate that was refused must not stay selected.
      EXPECT_EQ(plate->m_nStatus & 1u, 0u) << c.kind;
    } else {
      ASSERT_EQ(log.placed.size(), 1u) << c.kind;
      EXPECT_EQ(log.placed[0].ref0, plate);
      EXPECT_EQ(log.placed[0].ref1, beam);
      EXPECT_EQ(log.placed[0].code, c.code);
      EXPECT_EQ(Sent(kMade).size(), 1u);
    }
    rows.clear();
  }
}

// Replaces the whole row for kind 29 with functions that note their calls, to see how the action
// passes on two to four picks and how it chooses the code from the secondary part.
TEST_F(InsertConnection, BracingFromThePartsPicked) {
  // A log of its own, because this row is built here and does not go through TestRow.
  Log bracing;
  std::vector<std::string> wp;
  qz::ConnectionPlacementRow row;
  struct Bracing : RecordingConnection {
    using RecordingConnection::RecordingConnection;
    LONG vertical = -1;
  };
  row.make = [&](CQzEttManage* m) -> CQzEttCompConnect* {
    return new Bracing(m, static_cast<TYPE_ENTITY_OBJ>(29), &bracing);
  };
  // Made without a model, so its handle stays 0 and ComposeComponent returns early.
  row.makeTemporary = [&]() -> CQzEttCompConnect* { return new Bracing(nullptr, static_cast<TYPE_ENTITY_OBJ>(29), &bracing); };
  row.setBracing = [&](CQzEttCompConnect* c, CQzEttManage*, LONG code, int vertical, LONG) {
    c->m_nTypeConnectDB = code;
    static_cast<Bracing*>(c)->vertical = vertical;
  };
  // Sets the first two picks as references, which the recording connection reads later, and notes
  // whether a third and a fourth were given: "init --" means two picks, "init tf" would mean four.
  row.initConnectionData = [&](CQzEttCompConnect* c, CQzEntityObj* p, CQzEntityObj* s, CQzEntityObj* t,
                               CQzEntityObj* f) {
    c->SetEntityOfReference(p, 0);
    c->SetEntityOfReference(s, 1);
    wp.push_back(std::string("init ") + (t != nullptr ? "t" : "-") + (f != nullptr ? "f" : "-"));
  };
  row.changeElementWorkingPoint = [&](CQzEttCompConnect* c) {
    // A handle of 0 tells the temporary connection from one filed in the model.
    wp.push_back(c->m_nHandle == 0 ? "working point (temporary)" : "working point");
  };
  // Declared after the logs that its functions hold by reference, so it ends before they do.
  qz::ScopedPlacementRow scoped(29, row);
  CQzSection* h = Section("H-200x100", 0.2, 0.1);
  CQzSection* l = Section("L-100x100", 0.1, 0.1, SECTION_L1);
  Schedule({{"DB_HBRACING", {"H-200x100"}}, {"DB_VBH", {"H-200x100"}}, {"DB_VBRACING", {"L-100x100"}}});
  CQzEttElement* a = Beam(h, -3);
  CQzEttElement* flat = Beam(h, -1);
  CQzEttElement* inclined = Member(h, Centre() + CVector(-4, 1, 0), Centre() + CVector(4, 1, 3), 6);
  CQzEttElement* angle = Member(l, Centre() + CVector(-4, 3, 0), Centre() + CVector(4, 3, 3), 6);
  struct Case {
    CQzEttElement* secondary;
    LONG code;
    LONG vertical;
  };
  // A level H section gets code 7, an inclined one 9 and an inclined angle 8. Each has its
  // section's row in the schedule, so no question comes up.
  for (const Case& c : {Case{flat, 7, 0}, Case{inclined, 9, 1}, Case{angle, 8, 1}}) {
    bracing = Log();
    wp.clear();
    Start(29);
    ClickAt(a);
    ClickAt(c.secondary, 0.0);
    // Two picks would leave room for a third and fourth, so the right click says that these are
    // all.
    RightClick();
    ASSERT_EQ(bracing.placed.size(), 1u);
    EXPECT_EQ(bracing.placed[0].code, c.code);
    EXPECT_EQ(bracing.placed[0].ref1, c.secondary);
    // The parts are handed over once, with neither third nor fourth, and the working point is not
    // changed unless the view asks for it.
    EXPECT_EQ(wp, std::vector<std::string>{"init --"});
    EXPECT_EQ(view->GetActionTypeCur(), 0);
  }
  // Four picks: the fourth is announced once.
  main.messages.clear();
  Start(29);
  ClickAt(a);
  ClickAt(flat, 0.2);
  ClickAt(inclined, 0.0);
  ClickAt(angle, 0.0);
  const auto fourth = Sent(kFourth);
  ASSERT_EQ(fourth.size(), 1u);
  EXPECT_STREQ(reinterpret_cast<const char*>(fourth[0].wParam), ".");
  // Ends the placement with four parts, so that the next round starts from a finished action.
  RightClick();
  // Working points only: a temporary that never enters the model.
  wp.clear();
  const LONG before = Count();
  // With working points on and the connection off, the action goes through a temporary connection:
  // it receives the parts, moves the working point, and the entity count stays the same.
  view->m_bBracingWorkPoint = 1;
  view->m_bBracingComp = 0;
  Start(29);
  ClickAt(flat, 0.2);
  ClickAt(a, 0.7);
  RightClick();
  EXPECT_EQ(wp, (std::vector<std::string>{"init --", "working point (temporary)"}));
  EXPECT_EQ(Count(), before);
}

// The real base plates through their rows, compared with the model
// fingerprint: 23 and 74 open no undo group (two undos give the model
// before, two redos the placed one), 43 places in one group. The member the
// base plate cuts has a cutback and an end offset of its own at its foot,
// which the undo gives back. A click on the placed base plate afterwards
// picks through its plates, bolts and holes.
struct RealCase {
  // The kind placed: 23 is the base plate of a column, 74 that of a pipe column, and 43 the base
  // of a post that stands on another part.
  int kind;
  bool onPlate;  // 43 only: the post stands on a plate, not on a beam
};

// Registers no test rows, so the product's own ones are used; the parameter chooses the kind and
// what the post stands on.
class RealBasePlate : public InsertConnection, public ::testing::WithParamInterface<RealCase> {};

TEST_P(RealBasePlate, IsPlacedThroughItsRowAndUndoneAndRedone) {
  const RealCase c = GetParam();
  Schedule({{"DB_BASEPLATE", {"H-300x300"}}, {"DB_TUB_BASEPLATE", {"P-300"}}});
  CQzEntityObj* first = nullptr;
  CQzEttElement* second = nullptr;
  CVector foot;
  LONG code = 0;
  CVector firstClick;
  if (c.kind == 23) first = Column(Section("H-300x300", 0.3, 0.3), -2, 0, 4);
  // The comma joins both assignments under the one condition, so the code becomes 10 for this kind
  // only.
  if (c.kind == 74) first = Column(Section("P-300", 0.3, 0.3, SECTION_PP), 2, 2, 4), code = 10;
  if (c.kind != 43) firstClick = static_cast<CQzEttElement*>(first)->GetPosStt(0, 0), foot = firstClick;
  if (c.kind == 43) {
    code = 11;
    if (c.onPlate) {
      // Clockwise from above: the plate's normal points down, its mounting plane's up.
      CVectorArray outline;
      for (const CVector& d : {CVector(-1, -1, 0), CVector(-1, 1, 0), CVector(1, 1, 0), CVector(1, -1, 0)}) {
        outline.Add(Centre() + d);
      }
      auto* floor = new CQzEttPlate(model);
      floor->SetArray(outline, 0.012, CVector(0, 0, -1));
      floor->RegenVertex();
      model->AddEtt(floor, 0, 0);
      first = floor;
      // Inside the plate, which reaches 1 to each side, but well away from the post at its middle,
      // so the click picks the plate.
      firstClick = Centre() + CVector(-0.7, -0.7, 0);
      second = Column(Section("H-150x150", 0.15, 0.15), 0, 0, 1, 2);
    } else {
      CQzEttElement* beam = Beam(Section("H-200x100", 0.2, 0.1), -3);
      first = beam;
      firstClick = beam->GetPosStt(0, 0) + (beam->GetPosEnd(0, 0) - beam->GetPosStt(0, 0)) * 0.3;
      second = Column(Section("H-150x150", 0.15, 0.15), 0, 2, 2, 2);
    }
    // Lifts the foot 0.02 above the height of the supporting part's line. The shape and the call
    // lists are then rebuilt, since the start point changed after the post was drawn.
    second->SetPosStt(second->GetPosStt(0, 0) + CVector(0, 0, 0.02));
    second->CreateSection3D();
    view->CreateAllDataCallList(0, -1, 0);
    foot = second->GetPosStt(0, 0);
  }
  // Both ends: a connection without a second member resets the end its
  // flag names, which the column base plates leave at the top.
  CQzEttElement* cut = c.kind == 43 ? second : static_cast<CQzEttElement*>(first);
  const CVector ownOffset(0, 0, 0.004);
  // TRUE is the start of the member and FALSE its end. The offsets point opposite ways, 0.004 up
  // and 0.004 down, so a mix-up of the two ends would show.
  for (BOOL end : {TRUE, FALSE}) {
    cut->SetLengthCutback(end, 0.003, 0);
    cut->SetOffset(end, end ? ownOffset : -ownOffset);
  }
  cut->CreateSection3D();
  view->CreateAllDataCallList(0, -1, 0);
  const LONG before = Count();
  // The member's own cutbacks and offsets belong to this state, so an undo that merely cleared
  // them would not match it.
  const qztest::ModelFingerprint empty = qztest::Fingerprint(*model);
  Start(c.kind);
  Click(firstClick);
  // Just kind 43 has a second part; the others are placed by the first click.
  if (second != nullptr) ClickAt(second, 0.0);
  const auto made = Sent(kMade);
  ASSERT_EQ(made.size(), 1u);
  auto* component = reinterpret_cast<CQzEttCompConnect*>(made[0].wParam);
  EXPECT_EQ(component->m_nEttType, c.kind);
  EXPECT_EQ(component->m_nTypeConnectDB, code);
  EXPECT_EQ(component->GetEntityOfReference(0), first);
  EXPECT_EQ(component->GetEntityOfReference(1), second);
  // The schedule has rows for both column sections, so no question may have been asked.
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_GT(Count(), before + 1) << "the component with its parts";
  EXPECT_EQ(view->GetActionTypeCur(), 0);

  const qztest::ModelFingerprint placed = qztest::Fingerprint(*model);
  const int steps = c.kind == 43 ? 1 : 2;
  for (int i = 0; i < steps; ++i) view->OnUnDo(0);
  // Checked by themselves besides the fingerprint, so a failure names the end that was not given
  // back.
  for (BOOL end : {TRUE, FALSE}) {
    EXPECT_EQ(cut->GetLengthCutback(end), 0.003) << end;
    EXPECT_TRUE(cut->GetOffset(end) == (end ? ownOffset : -ownOffset)) << end;
  }
  EXPECT_EQ(qztest::Fingerprint(*model), empty);
  for (int i = 0; i < steps; ++i) view->OnReDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), placed);
  // Once more: the records still hold the member's own values.
  for (int i = 0; i < steps; ++i) view->OnUnDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), empty);
  for (int i = 0; i < steps; ++i) view->OnReDo(0);
  EXPECT_EQ(qztest::Fingerprint(*model), placed);

  // The lists are rebuilt so the new parts can be picked, and the selection is emptied so that the
  // count below comes from this click alone.
  view->CreateAllDataCallList(0, -1, 0);
  model->ResetSelection(1, 1);
  Click(foot);
  EXPECT_GT(model->m_mapSelection.GetCount(), 0) << "a pick where the base plate is";
}

INSTANTIATE_TEST_SUITE_P(Kinds, RealBasePlate,
                         ::testing::Values(RealCase{23, false}, RealCase{74, false}, RealCase{43, false},
                                           RealCase{43, true}),
                         [](const ::testing::TestParamInfo<RealCase>& info) {
                           // The two cases of kind 43 need the ending, since test names in a suite
                           // must differ: Kind43 and Kind43OnAPlate.
                           return "Kind" + std::to_string(info.param.kind) + (info.param.onPlate ? "OnAPlate" : "");
                         });

}  // namespace
