#include "app/sample_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <filesystem>
#include <system_error>

namespace hiyomi {
namespace {

// What a calendar folder receives from the sample: single files, or the
// files of a folder that match a pattern. cmake/install.cmake installs the
// same parts.
struct SamplePart {
  const char* path;
  const char* pattern;  // nullptr for a single file
};

constexpr std::array<SamplePart, 6> kSampleParts{{
    {"config", "*"},
    {"pictures", "*"},
    {"Html/print01.html", nullptr},
    {"Html/print01.css", nullptr},
    {"manual.html", nullptr},
    {"manual", "*.png"},
}};

bool CopyFile(const QString& from, const QString& to) {
  return QDir().mkpath(QFileInfo(to).path()) && QFile::copy(from, to);
}

bool CopyPart(const SamplePart& part, const QString& sampleFolder, const QString& target) {
  const QString from = sampleFolder + "/" + part.path;
  const QString to = target + "/" + part.path;
  if (part.pattern == nullptr) return CopyFile(from, to);
  if (!QDir().mkpath(to)) return false;
  const QStringList files = QDir(from).entryList({QString::fromLatin1(part.pattern)}, QDir::Files);
  for (const QString& file : files) {
    if (!CopyFile(from + "/" + file, to + "/" + file)) return false;
  }
  return true;
}

bool IsEmptyFolder(const QFileInfo& info) {
  return QDir(info.filePath()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot);
}

// Moves the finished copy onto the target: rename(2) takes a missing
// target or an empty folder, and refuses a folder that holds anything.
bool MoveIntoPlace(const QString& staged, const QString& target) {
  std::error_code error;
  std::filesystem::rename(staged.toStdString(), target.toStdString(), error);
  return !error;
}

}  // namespace

QString FindSampleFolder(const QString& programFolder) {
  for (const QString relative : {"../share/hiyomi", "../sample"}) {
    const QString folder = QDir::cleanPath(programFolder + "/" + relative);
    if (QFileInfo(folder + "/config").isDir()) return folder;
  }
  return {};
}

FolderReadiness PrepareCalendarFolder(const QString& folder, const QString& sampleFolder) {
  const QFileInfo info(folder);
  if (info.exists() && !info.isDir()) return FolderReadiness::NotAFolder;
  if (info.exists() && !IsEmptyFolder(info)) return FolderReadiness::Ready;
  if (sampleFolder.isEmpty()) return FolderReadiness::NoSample;

  // An existing empty folder may be a link: the copy goes where it points.
  const QString target = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(folder);
  const QString parent = QFileInfo(target).path();
  if (!QDir().mkpath(parent)) return FolderReadiness::CannotWrite;
  QTemporaryDir staged(parent + "/.hiyomi-new-XXXXXX");
  if (!staged.isValid()) return FolderReadiness::CannotWrite;
  for (const SamplePart& part : kSampleParts) {
    if (!CopyPart(part, sampleFolder, staged.path())) return FolderReadiness::CannotWrite;
  }
  QFile::setPermissions(staged.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup |
                                           QFile::ReadOther | QFile::ExeOther);
  if (!MoveIntoPlace(staged.path(), target)) {
    // Another start of the tool may have filled it in the meantime.
    const QFileInfo now(target);
    return now.isDir() && !IsEmptyFolder(now) ? FolderReadiness::Ready
                                              : FolderReadiness::CannotWrite;
  }
  staged.setAutoRemove(false);
  return FolderReadiness::Filled;
}

}  // namespace hiyomi
