// Measures the settings window as a user meets it:
//  - from a changed field to the repainted preview, for each preset of the
//    sample folder and for a layout whose month picture is a 24-megapixel
//    photo (a field of the day grid, and the photo's own position);
//  - from the start of the program to the first painted window, inside the
//    process (bench/window/start.sh measures it from outside);
//  - how late a 10 ms timer of the window's thread comes during a print run
//    of the folder's first preset (in a copy of the folder), which shows
//    whether the run ever holds up the window.
//
//   window_bench [FOLDER]
//
// FOLDER is a working folder with config/*.cfg (default: the sample folder
// of the source tree). Run it on the display to be measured (under Xvfb:
// DISPLAY=:N window_bench), or with QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/dialog_font.h"
#include "gui/page_preview.h"
#include "gui/settings_dlg.h"
#include "gui/window_print_run.h"

namespace {

constexpr int kRounds = 40;

QElapsedTimer& ProgramClock() {
  static QElapsedTimer clock;
  return clock;
}

// The CPU time of the whole process, all threads, in milliseconds: on a
// shared machine the wall time also counts the waits for a core.
double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Notes the time of the first paint of the watched widget.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && milliseconds < 0) milliseconds = ProgramClock().nsecsElapsed() / 1e6;
    return QObject::eventFilter(watched, event);
  }
  double milliseconds = -1;
};

// The print page is not opened.
class NoOpener : public hiyomi::DocumentOpener {
 public:
  bool open(const QString&) override { return true; }
};

hiyomi::SettingsDlgServices Services(const QTemporaryDir& state) {
  hiyomi::SettingsDlgServices services;
  services.stateFile = state.filePath("state.ini");
  return services;
}

struct Times {
  std::vector<double> wall;
  std::vector<double> cpu;
};

// Types values into the edit of the given number, one whole value at a
// time (base, base + step, ... base + 6 steps, and again), and times each
// change up to the end of the preview's repaint.
Times TimeField(hiyomi::CSettingsDlg& dialog, int number, int base, int step = 1) {
  auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edit%1").arg(number));
  Times times;
  for (int round = 0; round < kRounds; ++round) {
    QElapsedTimer clock;
    clock.start();
    const double cpu = ProcessCpuMs();
    edit->setText(QString::number(base + (round % 7) * step));
    dialog.preview().repaint();
    times.wall.push_back(clock.nsecsElapsed() / 1e6);
    times.cpu.push_back(ProcessCpuMs() - cpu);
  }
  return times;
}

void PrintFigure(const char* what, const Times& times) {
  std::printf("  %-34s median %6.2f ms   max %6.2f ms   cpu median %6.2f ms   (%zu changes)\n", what,
              Median(times.wall), *std::max_element(times.wall.begin(), times.wall.end()), Median(times.cpu),
              times.wall.size());
}

// The window of every preset of the folder, one after the other.
void BenchPresets(const QTemporaryDir& state) {
  hiyomi::CSettingsDlg dialog(Services(state));
  dialog.show();
  QApplication::processEvents();
  auto* presets = dialog.findChild<QComboBox*>(QStringLiteral("combo1030"));
  std::printf("changed field -> repainted preview (pane %dx%d)\n", dialog.preview().width(),
              dialog.preview().height());
  for (int index = 0; index < presets->count(); ++index) {
    presets->setCurrentIndex(index);
    Q_EMIT presets->activated(index);
    QApplication::processEvents();
    const std::string name = presets->itemText(index).toStdString();
    PrintFigure((name + ": Day.Left").c_str(), TimeField(dialog, 1022, 3));
    PrintFigure((name + ": Month.Left").c_str(), TimeField(dialog, 1002, 0));
    // Back to the preset as loaded, so the next one loads without a question.
    while (dialog.document().undoStack().canUndo()) dialog.document().undoStack().undo();
  }
}

// A 6000 x 4000 JPEG of smooth shapes with grain.
QString MakePhoto(const QTemporaryDir& dir) {
  QImage photo(6000, 4000, QImage::Format_RGB32);
  QPainter painter(&photo);
  QLinearGradient sky(0, 0, 0, 4000);
  sky.setColorAt(0, QColor(40, 70, 140));
  sky.setColorAt(1, QColor(230, 220, 200));
  painter.fillRect(photo.rect(), sky);
  QRandomGenerator random(7);
  for (int i = 0; i < 400; ++i) {
    painter.setBrush(QColor::fromHsv(random.bounded(360), 120, 200));
    painter.drawEllipse(QPoint(random.bounded(6000), random.bounded(4000)), 150, 100);
  }
  painter.end();
  const QString path = dir.filePath("photo.jpg");
  QImageWriter writer(path);
  writer.setQuality(90);
  writer.write(photo);
  return path;
}

void BenchLargePhoto(const QTemporaryDir& state) {
  QTemporaryDir folder;
  QDir(folder.path()).mkpath(QStringLiteral("config"));
  const QString photo = MakePhoto(folder);
  QFile preset(folder.filePath(QStringLiteral("config/photo.cfg")));
  preset.open(QIODevice::WriteOnly);
  preset.write(QStringLiteral("[Month]\r\nLeft=0\r\nTop=0\r\nWidth=455\r\nHeight=300\r\nPict=%1\r\n"
                              "[Day]\r\nCol=7\r\nWidth=60\r\nHeight=24\r\nTop=310\r\nLeft=17\r\n"
                              "DateStr=1\r\nFontSize=12\r\n")
                   .arg(photo)
                   .toUtf8());
  preset.close();
  const QString previous = QDir::currentPath();
  QDir::setCurrent(folder.path());
  {
    hiyomi::CSettingsDlg dialog(Services(state));
    dialog.show();
    QApplication::processEvents();
    std::printf("24-megapixel month photo (6000 x 4000 JPEG)\n");
    PrintFigure("photo layout: Day.Left", TimeField(dialog, 1022, 17));
    PrintFigure("photo layout: Month.Left", TimeField(dialog, 1002, -20));
    PrintFigure("photo layout: Month.Left by 900", TimeField(dialog, 1002, -20, -900));
  }
  QDir::setCurrent(previous);
}

void BenchStart(const QTemporaryDir& state) {
  FirstPaint paint;
  hiyomi::CSettingsDlg dialog(Services(state));
  dialog.preview().installEventFilter(&paint);
  dialog.show();
  QElapsedTimer wait;
  wait.start();
  while (paint.milliseconds < 0 && wait.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
  std::printf("program start -> first painted window: %.1f ms (in the process, from main)\n",
              paint.milliseconds);
}

// Copies the presets, pictures and print page of folder into target.
void CopyFolder(const QString& folder, const QString& target) {
  QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString file = files.next();
    const QString copy = target + "/" + QDir(folder).relativeFilePath(file);
    QDir().mkpath(QFileInfo(copy).path());
    QFile::copy(file, copy);
  }
}

void BenchPrintRun(const QTemporaryDir& state) {
  QTemporaryDir folder;
  CopyFolder(QDir::currentPath(), folder.path());
  QDir().mkpath(folder.filePath("Html"));
  const QString previous = QDir::currentPath();
  QDir::setCurrent(folder.path());
  {
    hiyomi::SettingsDlgServices services = Services(state);
    services.tickMilliseconds = 50;
    NoOpener opener;
    services.opener = &opener;
    hiyomi::CSettingsDlg dialog(services);
    dialog.show();
    QApplication::processEvents();

    constexpr int kPeriodMs = 10;
    QElapsedTimer clock;
    double lastTick = 0;
    double latest = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&beat, &QTimer::timeout, [&] {
      const double now = clock.nsecsElapsed() / 1e6;
      latest = std::max(latest, now - lastTick - kPeriodMs);
      lastTick = now;
    });
    auto* print = dialog.findChild<QPushButton*>(QStringLiteral("button1063"));
    clock.start();
    beat.start(kPeriodMs);
    print->click();
    while (dialog.printRun().running()) QApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("print run of %s (tick 50 ms): %.0f ms, a 10 ms timer at most %.1f ms late\n",
                qPrintable(dialog.windowTitle()), clock.nsecsElapsed() / 1e6, latest);
  }
  QDir::setCurrent(previous);
}

}  // namespace

int main(int argc, char** argv) {
  ProgramClock().start();
  QApplication application(argc, argv);
  QApplication::setFont(hiyomi::DialogFont());
  const QStringList args = QApplication::arguments().mid(1);
  QDir::setCurrent(args.isEmpty() ? QStringLiteral(HIYOMI_SAMPLE_DIR) : args.first());
  QTemporaryDir state;

  BenchStart(state);
  BenchPresets(state);
  BenchLargePhoto(state);
  BenchPrintRun(state);
  return 0;
}
