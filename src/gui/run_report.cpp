/*
 * Builds the Japanese texts that tell the user how a print run goes and ends, purely from the
 * arguments. One run outcome feeds both a short line counting the failed images and a longer
 * message naming them.
 */
#include "gui/run_report.h"

#include <QFileInfo>
#include <QStringList>

namespace hiyomi {

QString RunningLine(int year, int month, int pagesLaidOut, int pages) {
  // Until a page is laid out there is none to name, so year and month are ignored.
  if (pagesLaidOut == 0) return QStringLiteral("印刷中: 準備しています (0 / %1)").arg(pages);
  const QString page = month == 0 ? QStringLiteral("表紙") : QStringLiteral("%1月").arg(month);
  return QStringLiteral("印刷中: %1年 %2 (%3 / %4)").arg(year).arg(page).arg(pagesLaidOut).arg(pages);
}

QString RunEndLine(const RunOutcome& outcome) {
  // Tested first because failed images also keep the print page closed, which the next test would
  // report instead.
  if (!outcome.failedImages.empty()) {
    return QStringLiteral("印刷できませんでした: 画像 %1 枚を書き込めませんでした")
        .arg(outcome.failedImages.size());
  }
  if (!outcome.printPageOpened) {
    return QStringLiteral("印刷ページを開けませんでした（Html/print01.html）");
  }
  return QStringLiteral("印刷ページを開きました");
}

QString FailedImagesMessage(const RunOutcome& outcome) {
  if (outcome.failedImages.empty()) return QString();
  QStringList lines;
  lines << QStringLiteral("次の画像を書き込めなかったため、印刷ページを開きませんでした。");
  if (outcome.earlierImagesKept) lines << QStringLiteral("Html の画像はどれも以前のままです。");
  for (const FailedImage& failed : outcome.failedImages) {
    // One arg call fills both places, so a "%2" within a file name stays literal.
    lines << QStringLiteral("%1: %2")
                 .arg(QFileInfo(QString::fromStdString(failed.path)).fileName(),
                      QString::fromStdString(failed.reason));
  }
  return lines.join(QLatin1Char('\n'));
}

QString RunRefusedMessage(const QString& reason) {
  return QStringLiteral("印刷を始められませんでした:\n%1").arg(reason);
}

QString MissingImageFolderMessage(const QString& folder) {
  return QStringLiteral("画像を書き込むフォルダがありません:\n%1\n\n"
                        "フォルダ Html を作ってから、もう一度「印刷」を押してください。")
      .arg(folder);
}

}  // namespace hiyomi
