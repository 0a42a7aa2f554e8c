#pragma once

#include <QByteArray>
#include <QSize>

#include <memory>
#include <optional>
#include <string>

#include "heif_boxes.h"
#include "picture_rows.h"
#include "ycbcr_rows.h"

namespace hiyomi {

// A picture decoded by libde265, held in libde265's own planes: the keeper
// owns them. The conversion into RGB follows the file's colour numbers
// (its `colr` box) when it gives them, else those of the picture's header.
struct DecodedHevc {
  std::shared_ptr<void> keeper;
  YcbcrPlanes planes;
  QSize size;
  YcbcrConversion conversion;
};

// A decoded picture; an error when libde265 cannot decode it; neither for
// a picture that is not in colour of eight bits a sample, or whose colour
// numbers are converted in a way left to libheif.
struct HevcDecodeResult {
  std::optional<DecodedHevc> decoded;
  std::string error;
};

// Decodes one HEVC picture of a HEIF file, with libde265 on `threads`
// threads.
HevcDecodeResult DecodeHevc(const PlainHevcPicture& picture, const std::optional<YcbcrNumbers>& fileNumbers,
                            int threads);

// Decodes a HEIF file's plain HEVC picture on the machine's cores and gives
// its rows from libde265's planes, so that the picture is held once, in
// YCbCr, and turned into RGB a row at a time. Rows when it decodes at the
// expected size; an error when libde265 cannot decode it; neither for any
// other picture, which is left to libheif.
OpenedRows DecodeHevcRows(const PlainHevcPicture& picture, QSize expected,
                          const std::optional<YcbcrNumbers>& fileNumbers, QByteArray iccProfile);

// The threads to decode a picture of the size on: as many as the machine's
// cores keep busy, at most a few, and one for a small picture, for which
// starting threads costs more than they save.
int DecodingThreads(QSize picture);

}  // namespace hiyomi
