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

// QDesktopServices::openUrl on the file's URL (xdg-open on X11).
class DesktopOpener : public DocumentOpener {
 public:
  bool open(const QString& path) override;
};

}  // namespace hiyomi
