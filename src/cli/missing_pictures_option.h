#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <string>
#include <vector>

#include "export/missing_pictures.h"

namespace hiyomi {

// --allow-missing-pictures of export and print: a month whose picture
// cannot be read shows the picture of the month before; without it the
// command stops before it writes or prints anything.
MissingPictures MissingPicturesOption(const QCommandLineParser& parser, const QCommandLineOption& allowMissing);

// After a command stopped for the pictures it names, tells how to go on
// all the same; nothing when it did not stop for pictures.
void ReportStopForPictures(MissingPictures missing, const std::vector<std::string>& pictureFailures);

}  // namespace hiyomi
