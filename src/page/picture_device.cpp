#include "picture_device.h"

#include <QBuffer>

#include <utility>

namespace hiyomi {
namespace {

class FileDevice final : public QIODevice {
 public:
  explicit FileDevice(PictureBytes bytes) : bytes_(std::move(bytes)) { open(QIODevice::ReadOnly); }

  bool isSequential() const override { return false; }
  qint64 size() const override { return bytes_.size(); }

  // Reads are buffered, so the file is read from where the device last
  // read or was sent, which may be ahead of pos().
  bool seek(qint64 to) override {
    if (!QIODevice::seek(to)) return false;
    at_ = to;
    return true;
  }

 protected:
  qint64 readData(char* into, qint64 count) override {
    const InputFileRead read = bytes_.ReadAt(at_, into, count);
    if (!read.error.empty()) {
      setErrorString(QString::fromStdString(read.error));
      return -1;
    }
    at_ += read.count;
    return read.count;
  }

  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  PictureBytes bytes_;
  qint64 at_ = 0;
};

}  // namespace

std::unique_ptr<QIODevice> OpenPictureDevice(const PictureBytes& bytes) {
  if (!bytes.inMemory()) return std::make_unique<FileDevice>(bytes);
  auto buffer = std::make_unique<QBuffer>();
  buffer->setData(bytes.memory());
  buffer->open(QIODevice::ReadOnly);
  return buffer;
}

}  // namespace hiyomi
