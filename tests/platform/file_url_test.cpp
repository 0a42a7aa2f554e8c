/*
 * Checks that FileUrl turns a path into a file URL, keeping its bytes through percent-encoding and
 * completing a relative path.
 */
#include "platform/file_url.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/argument_bytes.h"
#include "platform/working_folder.h"

namespace hiyomi {
namespace {

TEST(FileUrl, EveryByteButThePlainOnesIsPercentEncoded) {
  struct Case {
    std::string path;
    QString url;
  };
  const Case cases[] = {
      {"/tmp/Html/print01.html", "file:///tmp/Html/print01.html"},
      {"/tmp/my photos/写真.pdf", "file:///tmp/my%20photos/%E5%86%99%E7%9C%9F.pdf"},
      {"/tmp/\xff\xfe-cal/#1%.html", "file:///tmp/%FF%FE-cal/%231%25.html"},
  };
  // The bytes FF FE are not valid UTF-8 but still come out as %FF%FE, and a percent sign becomes
  // %25.
  for (const Case& c : cases) EXPECT_EQ(FileUrl(ArgumentText(c.path)), c.url) << c.path;
}

TEST(FileUrl, ARelativePathIsTakenFromTheWorkingFolder) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The working folder belongs to the whole process, so it is noted here and entered again at the
  // end.
  const QString before = WorkingFolder();
  ASSERT_TRUE(EnterWorkingFolder(folder.path()));
  EXPECT_EQ(FileUrl("Html/print01.html"),
            "file://" + QString::fromLatin1(QDir(folder.path()).canonicalPath().toUtf8().toPercentEncoding("/")) +
                "/Html/print01.html");
  ASSERT_TRUE(EnterWorkingFolder(before));
}

}  // namespace
}  // namespace hiyomi
