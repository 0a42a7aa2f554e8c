/*
 * Runs the hiyomi program's days command as a child process and checks its exit status, standard
 * output and standard error. RunHiyomi starts the binary from the folder named by
 * HIYOMI_BINARY_DIR under a chosen TZ, and LineOf picks one day out of the output, relying on line
 * n holding day n. Expectations compare tab-separated columns, which QString::section counts from
 * 0.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstdlib>

namespace {

struct ProcessResult {
  int exitCode = -1;
  QString out;
  QString err;
};

ProcessResult RunHiyomi(const QStringList& arguments, const QString& zone = "Asia/Tokyo") {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Replaces a TZ inherited from the test's own environment, for the child only; other variables
  // pass through.
  environment.insert("TZ", zone);
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QString::fromLocal8Bit(std::getenv("HIYOMI_BINARY_DIR")) + "/hiyomi", arguments);
  process.waitForFinished(60000);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

QString LineOf(const QString& out, int dayOfMonth) {
  // Day 1 is element 0. For a day past the end value() gives an empty string, so short output
  // fails the comparison instead of reading out of range.
  return out.split('\n').value(dayOfMonth - 1);
}

TEST(DaysCommand, OneLinePerDayWithEveryColumn) {
  const ProcessResult run = RunHiyomi({"days", "2019-05", "--law=current"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out.count('\n'), 31);
  EXPECT_EQ(LineOf(run.out, 1), "2019-05-01\t水\t5\t天皇の即位の日\t3/27\t大安\t令和元年5月1日\t\t\t25.8");
  // 2 May is a holiday because it lies between those of the 1st and the 3rd; the 6th, below,
  // stands in for Sunday the 5th.
  EXPECT_EQ(LineOf(run.out, 2), "2019-05-02\t木\t3\t国民の休日\t3/28\t赤口\t令和元年5月2日\t\t八十八夜\t26.8");
  EXPECT_EQ(LineOf(run.out, 6), "2019-05-06\t月\t4\t振替休日\t4/2\t大安\t令和元年5月6日\t立夏\t\t1.2");
  EXPECT_EQ(LineOf(run.out, 7), "2019-05-07\t火\t0\t\t4/3\t赤口\t令和元年5月7日\t\t\t2.2");
  EXPECT_TRUE(run.err.isEmpty());
}

TEST(DaysCommand, TheDefaultLawIsThe2007Table) {
  const ProcessResult run = RunHiyomi({"days", "2019-05"});
  ASSERT_EQ(run.exitCode, 0);
  // The same day has a holiday name under --law=current, but 0 and an empty name here. The prefix
  // stops before the almanac columns.
  EXPECT_TRUE(LineOf(run.out, 1).startsWith("2019-05-01\t水\t0\t\t3/27\t大安\t令和元年5月1日\t"));
}

TEST(DaysCommand, LeapMonthAndEraChange) {
  const ProcessResult december = RunHiyomi({"days", "2033-12"});
  ASSERT_EQ(december.exitCode, 0);
  // 閏 marks the leap month: this day opens the second eleventh lunar month.
  EXPECT_TRUE(LineOf(december.out, 22).startsWith("2033-12-22\t木\t0\t\t閏11/1\t大安\t令和15年12月22日\t"));
  const ProcessResult january = RunHiyomi({"days", "1989-01"});
  ASSERT_EQ(january.exitCode, 0);
  // Column 6 is the era date; the era changes overnight between these two days.
  EXPECT_EQ(LineOf(january.out, 7).section('\t', 6, 6), "昭和64年1月7日");
  EXPECT_EQ(LineOf(january.out, 8).section('\t', 6, 6), "平成元年1月8日");
}

// The almanac's three columns follow the era date: the solar term, the
// 雑節 and the moon (a phase's name, or the age at noon).
TEST(DaysCommand, TheAlmanacColumns) {
  const ProcessResult run = RunHiyomi({"days", "2027-02"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(LineOf(run.out, 3), "2027-02-03\t水\t0\t\t12/27\t友引\t令和9年2月3日\t\t節分\t26.3");
  EXPECT_EQ(LineOf(run.out, 4), "2027-02-04\t木\t0\t\t12/28\t先負\t令和9年2月4日\t立春\t\t27.3");
  // Without an end index, section keeps everything from column 7 on, so the two tabs stand for an
  // empty solar term and an empty 雑節.
  EXPECT_EQ(LineOf(run.out, 7).section('\t', 7), "\t\t新月");
  EXPECT_EQ(LineOf(run.out, 19).section('\t', 7), "雨水\t\t12.5");
}

// Japan's calendar is the same in every zone, even in one that skipped a day.
TEST(DaysCommand, TheSameInEveryTimeZone) {
  const ProcessResult tokyo = RunHiyomi({"days", "2011-12"});
  // Pacific/Apia had no 30 December 2011, so stepping through local days there would lose a line.
  for (const char* zone : {"UTC", "Pacific/Apia", "America/Los_Angeles", "Pacific/Kiritimati"}) {
    const ProcessResult elsewhere = RunHiyomi({"days", "2011-12"}, zone);
    EXPECT_EQ(elsewhere.out, tokyo.out) << zone;
  }
  // Equal outputs could also be equally empty; the count rules that out.
  EXPECT_EQ(tokyo.out.count('\n'), 31);
}

TEST(DaysCommand, BadArgumentsGiveAMessageAndStatusTwo) {
  const QStringList cases[] = {
      {"days"}, {"days", "1899-12"}, {"days", "2101-01"}, {"days", "2020-13"},
      {"days", "2020"}, {"days", "2020-01", "--law=1999"}, {"days", "2020-01", "2020-02"},
  };
  for (const QStringList& arguments : cases) {
    const ProcessResult run = RunHiyomi(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << arguments.join(' ').toStdString();
    EXPECT_FALSE(run.err.isEmpty()) << arguments.join(' ').toStdString();
  }
}

}  // namespace
