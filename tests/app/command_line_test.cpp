/*
 * Runs the built hiyomi program as a child process and checks what a caller sees: exit status,
 * standard output and standard error. The tests share no state; each passes its arguments to
 * RunHiyomi, which finds the program in the folder named by HIYOMI_BINARY_DIR.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdlib>

namespace {

struct Run {
  int exitCode = -1;
  QString out;
  QString err;
};

Run RunHiyomi(const QStringList& arguments) {
  QProcess process;
  process.start(QString::fromLocal8Bit(std::getenv("HIYOMI_BINARY_DIR")) + "/hiyomi", arguments);
  process.waitForFinished(60000);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

TEST(HolidaysCommand, ListsTheHolidaysOf2007UnderTheDefaultLaw) {
  const Run run = RunHiyomi({"holidays", "2007"});
  EXPECT_EQ(run.exitCode, 0);
  // Each line is a date, a tab and a number. In this list the 4s are the Mondays after a holiday
  // on a Sunday, such as 02-12 after 02-11.
  EXPECT_EQ(run.out,
            "2007-01-01\t5\n2007-01-08\t5\n2007-02-11\t5\n2007-02-12\t4\n2007-03-21\t5\n"
            "2007-04-29\t5\n2007-04-30\t4\n2007-05-03\t5\n2007-05-04\t5\n2007-05-05\t5\n"
            "2007-07-16\t5\n2007-09-17\t5\n2007-09-23\t5\n2007-09-24\t4\n2007-10-08\t5\n"
            "2007-11-03\t5\n2007-11-23\t5\n2007-12-23\t5\n2007-12-24\t4\n");
  EXPECT_TRUE(run.err.isEmpty());
}

TEST(HolidaysCommand, TheLawOptionChoosesTheRuleSet) {
  const Run law2007 = RunHiyomi({"holidays", "2020", "--law=2007"});
  const Run current = RunHiyomi({"holidays", "2020", "--law=current"});
  EXPECT_EQ(law2007.exitCode, 0);
  EXPECT_EQ(current.exitCode, 0);
  // Both runs ask for 2020, so a difference can only come from the rule set. Search strings that
  // span several lines also prove that no other date stands between them.
  EXPECT_TRUE(law2007.out.contains("2020-12-23\t5\n"));
  EXPECT_FALSE(law2007.out.contains("2020-07-24"));
  EXPECT_TRUE(current.out.contains("2020-02-23\t5\n2020-02-24\t4\n"));
  EXPECT_TRUE(current.out.contains("2020-07-23\t5\n2020-07-24\t5\n2020-08-10\t5\n"));
  EXPECT_FALSE(current.out.contains("2020-12-23"));
}

TEST(HolidaysCommand, TheYearRangeEndsAreAccepted) {
  // The test below has 1947 and 2151 refused, which makes these the first and last years accepted.
  for (const char* year : {"1948", "2150"}) {
    const Run run = RunHiyomi({"holidays", year, "--law=current"});
    EXPECT_EQ(run.exitCode, 0) << year;
    EXPECT_FALSE(run.out.isEmpty()) << year;
  }
}

TEST(HolidaysCommand, BadArgumentsGiveAMessageAndStatusTwo) {
  const QStringList cases[] = {
      {"holidays"},
      {"holidays", "1947"},
      {"holidays", "2151"},
      {"holidays", "20x0"},
      {"holidays", "-2007"},
      {"holidays", "2007", "2008"},
      {"holidays", "2007", "--law=1999"},
      {"holidays", "2007", "--bogus"},
      {"no-such-command"},
  };
  for (const QStringList& arguments : cases) {
    const Run run = RunHiyomi(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
    // Standard output stays empty, so a script reading it never takes an error for a date.
    EXPECT_TRUE(run.out.isEmpty()) << arguments.join(' ').toStdString();
    EXPECT_TRUE(run.err.startsWith("hiyomi: ")) << arguments.join(' ').toStdString();
  }
}

}  // namespace
