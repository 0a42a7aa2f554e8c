/*
 * Adds a colour profile and an output intent to a finished PDF by appending only what is new or
 * changed. The profile and the intent become new objects, and the catalog is written again under
 * its own number with a reference to the intent.
 */
#include "pdf_output_intent.h"

#include <cstdint>

#include "page/picture_colour.h"
#include "pdf_update.h"

namespace hiyomi {

std::optional<QByteArray> SrgbOutputIntentUpdate(const QByteArray& pdf) {
  const std::optional<PdfTrailer> trailer = ReadPdfTrailer(pdf);
  if (!trailer) return std::nullopt;
  const std::optional<QByteArray> catalog = PdfObjectDictionary(pdf, trailer->root);
  if (!catalog || !catalog->contains("/Catalog") || catalog->contains("/OutputIntents")) return std::nullopt;
  const QByteArray profile = SrgbIccProfile();
  if (profile.isEmpty()) return std::nullopt;

  // Object numbers stay below /Size, so with /Size 24 the intent becomes 24, the profile 25 and
  // the new size 26.
  const std::int64_t intent = trailer->size;
  const std::int64_t profileObject = intent + 1;
  PdfUpdate update(pdf);
  update.Add(profileObject, CompressedStreamBody("/N 3", profile));
  update.Add(intent, "<<\n/Type /OutputIntent\n/S /GTS_PDFA1\n/OutputConditionIdentifier (sRGB IEC61966-2.1)\n"
                     "/RegistryName (http://www.color.org)\n/Info (sRGB IEC61966-2.1)\n/DestOutputProfile " +
                         QByteArray::number(profileObject) + " 0 R\n>>");
  // The closing ">>" is cut off, so that the new entry lands inside the dictionary, and put back
  // after it.
  update.Add(trailer->root, catalog->chopped(2).trimmed() + "\n/OutputIntents [" + QByteArray::number(intent) +
                                " 0 R]\n>>");
  return update.Finish(*trailer, profileObject + 1);
}

std::optional<QByteArray> WithSrgbOutputIntent(QByteArray pdf) {
  const std::optional<QByteArray> update = SrgbOutputIntentUpdate(pdf);
  if (!update) return std::nullopt;
  return pdf + *update;
}

}  // namespace hiyomi
