#pragma once

#include <QString>

namespace hiyomi {

// Opens a document with the desktop's default handler.
class DocumentOpener {
 public:
  virtual ~DocumentOpener() = default;
  // path: absolute, or relative to the working directory, as text in the
  // form of argument_bytes.h. True when the desktop accepted the request.
  virtual bool open(const QString& path) = 0;
};

// The desktop's handler for the window and the command line alike: xdg-open
// given the file's URL, which keeps a name that is not UTF-8 as it is. It
// needs no display connection of its own, so the command line can use it.
class DesktopOpener : public DocumentOpener {
 public:
  bool open(const QString& path) override;
};

}  // namespace hiyomi
