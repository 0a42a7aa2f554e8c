#pragma once

#include <QIODevice>
#include <QtGlobal>

namespace hiyomi {

// A device that writes straight into an open file, every write checked: the
// first failure (a full disk, a file size limit, an I/O error) is kept, and
// every write after it fails too, so that a file cut short never passes
// for a finished one. It cannot be read.
class CheckedFileDevice : public QIODevice {
 public:
  // Takes over fd, a file open for writing, and opens the device on it.
  explicit CheckedFileDevice(int fd);
  ~CheckedFileDevice() override;

  CheckedFileDevice(const CheckedFileDevice&) = delete;
  CheckedFileDevice& operator=(const CheckedFileDevice&) = delete;

  bool isSequential() const override { return true; }

  // Waits until the file is on the disk and closes it. 0 when every byte
  // written is in the file; otherwise the errno of the first failure.
  int finish();

  // The bytes written so far.
  qint64 written() const { return written_; }

  // The errno of the first write that failed; 0 while every write went in.
  int error() const { return error_; }

 protected:
  qint64 readData(char* data, qint64 size) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  int fd_;
  int error_ = 0;  // errno of the first failure, 0 while all went well
  qint64 written_ = 0;
};

}  // namespace hiyomi
