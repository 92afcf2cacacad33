// Busy timeouts against a second connection, and interrupts from another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "QDBFixture.h"
#include "database/QDB.h"

namespace {

using qztest::CatchQDB;
using Clock = std::chrono::steady_clock;

class QDBLockTest : public qztest::QDBFolderTest {
 protected:
  void SetUp() override {
    QDBFolderTest::SetUp();
    ASSERT_TRUE(m_a.OpenDB(Path("lock.qdb"), true));
    ASSERT_EQ(m_a.ExecCommand(" CREATE TABLE t(a); "), 0);
    ASSERT_TRUE(m_b.OpenDB(Path("lock.qdb"), false));
  }
  CQDB m_a;
  CQDB m_b;
};

TEST_F(QDBLockTest, ZeroTimeoutFailsAtOnceWithCodeFive) {
  m_a.SetTimeout(0);
  // The setting survives closing and reopening.
  m_a.CloseDB();
  ASSERT_TRUE(m_a.OpenDB(Path("lock.qdb"), false));
  ASSERT_EQ(m_a.ExecScalar(" SELECT COUNT(*) FROM t; "), 0);  // reads the schema before the lock
  ASSERT_EQ(m_b.ExecCommand(" BEGIN EXCLUSIVE; "), 0);
  Clock::time_point start = Clock::now();
  EXPECT_EQ(m_a.ExecCommand(" INSERT INTO t VALUES (1); "), 5);
  auto e = CatchQDB([&] { m_a.ExecQuery(" SELECT * FROM t; "); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->GetLastErrorCode(), 5u);
  // Far below the 10 seconds of the smallest waiting setting.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
  ASSERT_EQ(m_b.ExecCommand(" COMMIT; "), 0);
  EXPECT_EQ(m_a.ExecCommand(" INSERT INTO t VALUES (1); "), 0);
}

TEST_F(QDBLockTest, ShortLockReleasedByAnotherThreadIsWaitedOut) {
  m_a.SetTimeout(1);  // 10 s
  ASSERT_EQ(m_b.ExecCommand(" BEGIN EXCLUSIVE; "), 0);
  ASSERT_EQ(m_b.ExecCommand(" INSERT INTO t VALUES (1); "), 0);
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    m_b.ExecCommand(" COMMIT; ");
  });
  EXPECT_EQ(m_a.ExecCommand(" INSERT INTO t VALUES (2); "), 0);
  release.join();
  EXPECT_EQ(m_a.ExecScalar(" SELECT COUNT(*) FROM t; "), 2);
}

TEST_F(QDBLockTest, InterruptFromAnotherThreadStopsTheStatement) {
  const CString endless =
      " WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT COUNT(*) FROM c; ";
  for (int runner = 0; runner < 2; ++runner) {
    std::atomic<bool> done{false};
    // An interrupt only reaches a running statement: keep asking until it stops.
    std::thread interrupter([&] {
      while (!done) {
        m_a.Interrupt();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
    // The interrupt may land while the text is still being compiled, which
    // throws, or while it steps, which ExecCommand reports as its result.
    int rc = -1;
    auto e = CatchQDB([&] {
      if (runner == 0) m_a.ExecQuery(endless);
      else rc = m_a.ExecCommand(endless);
    });
    done = true;
    interrupter.join();
    if (runner == 0 || e) {
      ASSERT_TRUE(e);
      EXPECT_EQ(e->GetLastErrorCode(), 9u);
    } else {
      EXPECT_EQ(rc, 9);
    }
  }
  EXPECT_EQ(m_a.ExecScalar(" SELECT 40 + 2; "), 42);
}

}  // namespace
