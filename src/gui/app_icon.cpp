#include "gui/app_icon.h"

// The icons live in the resources of this static library, which the linker
// keeps only when they are registered by name.
static void RegisterAppResources() { Q_INIT_RESOURCE(hiyomi); }

namespace hiyomi {

QIcon AppIcon() {
  RegisterAppResources();
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/hiyomi-32.png"), QSize(32, 32));
  icon.addFile(QStringLiteral(":/icons/hiyomi-16.png"), QSize(16, 16));
  return icon;
}

}  // namespace hiyomi
