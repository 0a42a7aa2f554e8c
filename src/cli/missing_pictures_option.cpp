#include "cli/missing_pictures_option.h"

#include <cstdio>

#include "cli/command_text.h"
#include "cli/output_stream.h"
#include "platform/argument_bytes.h"

namespace hiyomi {

MissingPictures MissingPicturesOption(const QCommandLineParser& parser, const QCommandLineOption& allowMissing) {
  return parser.isSet(allowMissing) ? MissingPictures::KeepEarlier : MissingPictures::Stop;
}

void ReportStopForPictures(MissingPictures missing, const std::vector<std::string>& pictureFailures) {
  // Under Stop, a picture that could not be read is what stopped the work.
  if (missing != MissingPictures::Stop || pictureFailures.empty()) return;
  PrintMessage(ArgumentBytes(CommandText::tr("with --allow-missing-pictures such a month shows the picture of the "
                                             "month before"))
                   .c_str());
}

}  // namespace hiyomi
