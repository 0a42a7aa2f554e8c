#include "export/checked_file_device.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <QByteArray>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "test_files.h"

namespace hiyomi {
namespace {

using testing::FileSizeLimit;
using testing::ReadBytes;
using testing::TemporaryFolder;

constexpr qint64 kChunk = 48 * 1024;

QByteArray Chunk(char fill) { return QByteArray(kChunk, fill); }

TEST(CheckedFileDevice, WritesEveryByteAndClosesTheFile) {
  TemporaryFolder folder;
  const std::string path = folder / "job.pdf";
  CheckedFileDevice device(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));

  EXPECT_EQ(device.write(Chunk('a')), kChunk);
  EXPECT_EQ(device.write(Chunk('b')), kChunk);

  EXPECT_EQ(device.finish(), 0);
  EXPECT_EQ(device.written(), 2 * kChunk);
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(2 * kChunk));
  EXPECT_EQ(bytes.front(), 'a');
  EXPECT_EQ(bytes.back(), 'b');
  EXPECT_FALSE(device.isOpen());
}

struct FailingFile {
  const char* what;
  const char* path;                  // a device, or empty for a file in a temporary folder
  rlim_t sizeLimit;                  // the process's file size limit while writing
  int error;
};

void PrintTo(const FailingFile& c, std::ostream* out) { *out << c.what; }

class CheckedFileDeviceFailure : public ::testing::TestWithParam<FailingFile> {};

// The first failed write is kept: the writes after it fail too, even where
// the disk would take them again, and finishing gives its reason.
TEST_P(CheckedFileDeviceFailure, KeepsTheFirstFailureToTheEnd) {
  const FailingFile& c = GetParam();
  TemporaryFolder folder;
  const std::string path = *c.path != '\0' ? std::string(c.path) : folder / "job.pdf";
  CheckedFileDevice device(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  {
    const FileSizeLimit limit(c.sizeLimit);
    EXPECT_EQ(device.write(Chunk('a')), -1);
  }
  EXPECT_EQ(device.write(QByteArray(16, 'b')), -1);

  EXPECT_EQ(device.finish(), c.error);
  EXPECT_LT(device.written(), kChunk);
}

INSTANTIATE_TEST_SUITE_P(Files, CheckedFileDeviceFailure,
                         ::testing::Values(FailingFile{"FullDisk", "/dev/full", RLIM_INFINITY, ENOSPC},
                                           FailingFile{"FileSizeLimit", "", 4096, EFBIG}),
                         [](const ::testing::TestParamInfo<FailingFile>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace hiyomi
