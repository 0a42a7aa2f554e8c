#pragma once

#include <QByteArray>
#include <QJsonObject>

#include "month_page.h"

namespace hiyomi {

// The page model as a JSON object: year, month, label, the 42 cells, the
// month picture, the five extra pictures and the three backgrounds. A
// picture's "path" is the path the last composition asked for ("%M"
// replaced), "loaded" whether its slot holds a picture.
QJsonObject MonthPageToJson(const MonthPage& page);

// The same, as indented UTF-8 text.
QByteArray MonthPageJsonText(const MonthPage& page);

}  // namespace hiyomi
