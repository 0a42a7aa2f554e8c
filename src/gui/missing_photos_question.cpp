/*
 * Asks whether to print although some pictures cannot be read, naming the months in the question
 * and each picture in the details. The answer is true without asking when nothing is missing, and
 * otherwise only when the print button was clicked.
 */
#include "gui/missing_photos_question.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <set>

#include "page/cover_page.h"
#include "platform/application_name.h"

namespace hiyomi {
namespace {

// "7月", "表紙と9月", "1月、7月、9月".
QString MonthList(const std::set<int>& months) {
  QStringList names;
  for (const int month : months) {
    names << (month == kCoverPage ? QStringLiteral("表紙") : QStringLiteral("%1月").arg(month));
  }
  if (names.size() == 2) return names.join(QStringLiteral("と"));
  return names.join(QStringLiteral("、"));
}

}  // namespace

bool ConfirmPrintWithMissingPictures(QWidget* owner, const std::vector<MissingPicture>& missing) {
  if (missing.empty()) return true;
  // A set sorts the months and drops repeats: pictures missing in 9, 7 and 7 read "7月と9月".
  std::set<int> months;
  QStringList details;
  for (const MissingPicture& picture : missing) {
    months.insert(picture.month);
    details << QString::fromStdString(DescribeMissingPicture(picture));
  }
  QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kApplicationName),
                  QStringLiteral("%1の写真が読めません。\n読めない写真のところは空けたまま印刷しますか？").arg(MonthList(months)),
                  QMessageBox::NoButton, owner);
  box.setTextFormat(Qt::PlainText);
  box.setDetailedText(details.join(QLatin1Char('\n')));
  QPushButton* anyway = box.addButton(QString::fromUtf8(kPrintAnywayButtonText), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QString::fromUtf8(kCancelPrintButtonText), QMessageBox::RejectRole);
  // Both Enter and Escape lead to cancelling, so printing takes a deliberate choice.
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  // For buttons added with their own text, the result of exec() is not a standard button value, so
  // the clicked button itself is compared.
  return box.clickedButton() == anyway;
}

}  // namespace hiyomi
