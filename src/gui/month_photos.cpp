/*
 * Turns each request from the photo strip into a single edit of the document. The editing methods
 * copy the current layout, change the entries of the months concerned and hand the copy back
 * through one edit() call, so an action that touches several months still arrives as one change.
 * Months count from 1 while the per-month arrays count from 0, hence the month - 1 throughout. The
 * folder of the last successful choice is kept in lastFolder_ and is where the next chooser opens.
 */
#include "gui/month_photos.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

#include <optional>
#include <string>
#include <utility>

#include "document/preset_document.h"
#include "gui/photo_browser.h"
#include "gui/photo_chooser.h"
#include "gui/photo_folder.h"
#include "gui/photo_strip.h"
#include "page/month_picture.h"
#include "platform/application_name.h"
#include "platform/argument_bytes.h"

namespace hiyomi {
namespace {

// Month.Fit's values for a picture at its own size and one that fills its box.
constexpr int kOwnSizeFit = 0;
constexpr int kCoverFit = 1;

}  // namespace

// The window becomes the QObject parent and deletes this object; the document, strip and chooser
// are held by reference and must outlive it.
MonthPhotos::MonthPhotos(QWidget& window, PresetDocument& document, PhotoStrip& strip, PhotoChooser& chooser)
    : QObject(&window), window_(window), document_(document), strip_(strip), chooser_(chooser) {
  connect(&strip_, &PhotoStrip::photoDropped, this, &MonthPhotos::setPhoto);
  connect(&strip_, &PhotoStrip::swapWanted, this, &MonthPhotos::swap);
  connect(&strip_, &PhotoStrip::chooseWanted, this, &MonthPhotos::choose);
  connect(&strip_, &PhotoStrip::clearWanted, this, &MonthPhotos::clear);
  connect(&strip_, &PhotoStrip::fillFromFolderWanted, this, &MonthPhotos::askFolderToFill);
  connect(&strip_, &PhotoStrip::browseFolderWanted, this, &MonthPhotos::browseFolder);
}

void MonthPhotos::setPhoto(int month, const QString& path) {
  LayoutSettings next = document_.layout();
  givePhoto(next, month, path);
  document_.edit(next);
  lastFolder_ = QFileInfo(path).absolutePath();
}

// The months swap their photos with the framing each had.
void MonthPhotos::swap(int month, int other) {
  const LayoutSettings& layout = document_.layout();
  LayoutSettings next = layout;
  LayoutSettings::Month& settings = next.month;
  // Both paths are read from the unedited layout, so writing the first month does not disturb the
  // second read. Swapping 3 and 7 puts July's path at index 2 and March's at index 6.
  settings.pictByMonth[month - 1] = MonthPicturePath(layout.month, other);
  settings.pictByMonth[other - 1] = MonthPicturePath(layout.month, month);
  std::swap(settings.cropByMonth[month - 1], settings.cropByMonth[other - 1]);
  std::swap(settings.fitByMonth[month - 1], settings.fitByMonth[other - 1]);
  document_.edit(next);
}

void MonthPhotos::clear(int month) {
  LayoutSettings next = document_.layout();
  next.month.pictByMonth[month - 1].clear();
  next.month.cropByMonth[month - 1] = PictureCrop{};
  // A freshly made Month supplies the default fit, so the default is not repeated here.
  next.month.fitByMonth[month - 1] = LayoutSettings::Month{}.fitByMonth[month - 1];
  document_.edit(next);
}

bool MonthPhotos::fillFromFolder(const QString& folder) {
  const QStringList photos = PhotosForMonths(PhotosInFolder(folder));
  if (photos.isEmpty()) return false;
  LayoutSettings next = document_.layout();
  // PhotosForMonths returns at most twelve paths, which keeps the index in range. With five
  // photos, June to December keep what they had.
  for (int month = 1; month <= photos.size(); ++month) givePhoto(next, month, photos[month - 1]);
  document_.edit(next);
  lastFolder_ = folder;
  return true;
}

void MonthPhotos::choose(int month) {
  if (const std::optional<QString> photo = chooser_.choosePhoto(&window_, lastFolder_)) setPhoto(month, *photo);
}

void MonthPhotos::askFolderToFill() {
  const std::optional<QString> folder = chooser_.choosePhotoFolder(&window_, lastFolder_);
  // A cancelled dialog stops before any filling; the warning is reached only when a folder was
  // chosen and gave no photo.
  if (!folder || fillFromFolder(*folder)) return;
  QMessageBox::warning(&window_, QString::fromLatin1(kApplicationName),
                       QStringLiteral("このフォルダには読める写真がありません:\n%1").arg(*folder));
}

void MonthPhotos::browseFolder() {
  const std::optional<QString> folder = chooser_.choosePhotoFolder(&window_, lastFolder_);
  if (!folder) return;
  lastFolder_ = *folder;
  // Made on first use and then reused. It belongs to the window and shares the strip's thumbnail
  // loader.
  if (browser_ == nullptr) browser_ = new PhotoBrowser(strip_.thumbnails(), &window_);
  browser_->showFolder(*folder);
  browser_->show();
  browser_->raise();
}

// A new photo is framed afresh; in a box with a size, where the month would
// draw it at its own pixel size, it fills the box instead, as a camera's
// photo is meant to.
void MonthPhotos::givePhoto(LayoutSettings& layout, int month, const QString& path) const {
  LayoutSettings::Month& settings = layout.month;
  settings.pictByMonth[month - 1] = storedPath(path);
  settings.cropByMonth[month - 1] = PictureCrop{};
  // A negative month value defers to the common fit. With -1 for the month, a common fit of 0 and
  // a 300 x 200 box, the month gets 1; a month with its own value 2 keeps it.
  const int fit = settings.fitByMonth[month - 1] >= 0 ? settings.fitByMonth[month - 1] : settings.fit;
  if (fit == kOwnSizeFit && settings.width > 0 && settings.height > 0) settings.fitByMonth[month - 1] = kCoverFit;
}

std::string MonthPhotos::storedPath(const QString& path) const {
  const QDir calendar(ArgumentText(document_.appDir()));
  const QString absolute = QFileInfo(path).absoluteFilePath();
  const QString relative = calendar.relativeFilePath(absolute);
  // A leading "../" means the photo lies outside the calendar folder. With the calendar in /cal,
  // /cal/img/a.jpg is kept as img/a.jpg, while /pics/a.jpg stays absolute.
  return (relative.startsWith(QStringLiteral("../")) ? absolute : relative).toStdString();
}

}  // namespace hiyomi
