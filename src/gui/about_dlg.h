#pragma once

#include <QDialog>

namespace hiyomi {

// The about box, from dialog template 100: the tool's icon, its name and
// version, a line about what it does, and OK.
class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace hiyomi
