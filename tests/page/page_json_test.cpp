/*
 * Composes pages from chosen settings, writes them as JSON and reads the values back through Qt's
 * parser. The first test goes through a full page with its cells, pictures and backgrounds, the
 * second through era, holiday and notice texts, and the third through a page that was never
 * composed. The first test compares the key lists of the main objects as whole sets, because Qt
 * turns an absent key into 0, false or an empty string, which a check of the value alone could
 * take for a written one.
 */
#include "page/page_json.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "page/compose.h"
#include "page_test_support.h"

namespace hiyomi {
namespace {

// With both sides sorted, a missing or an added key fails the comparison, whatever the order of
// writing.
QStringList Keys(const QJsonObject& object) {
  QStringList keys = object.keys();
  keys.sort();
  return keys;
}

// Takes its list by value, so the braced lists at the calls can be sorted in place.
QStringList Sorted(QStringList keys) {
  keys.sort();
  return keys;
}

TEST(MonthPageJson, WritesTheComposedPage) {
  test::PictureFolder folder;
  folder.Save("m04.png", test::SolidImage(20, 10, Qt::red));
  LayoutSettings settings = test::GridSettings();
  settings.day.dateStr = 1;
  settings.day.text2 = 2;
  settings.day.head = 1;
  // %M is replaced by the month in two digits, so for April this path leads to the m04.png saved
  // above.
  settings.month.pict = folder.path("m%M.png");
  settings.month.left = 3;
  settings.month.top = 4;
  settings.month.width = 100;
  settings.month.height = 50;
  // The test saves no file of this name, so the picture has a place on the page but cannot be
  // loaded.
  settings.add.pict[1] = "extra%M.png";
  settings.add.left[1] = 12;
  settings.add.top[1] = 13;
  settings.day.pictRed = "sat%M.png";
  MonthPage page;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2007, 4));

  const QJsonDocument document = QJsonDocument::fromJson(MonthPageJsonText(page));
  ASSERT_TRUE(document.isObject());
  const QJsonObject json = document.object();
  EXPECT_EQ(Keys(json),
            Sorted({"year", "month", "page", "label", "cells", "monthPicture", "extraPictures", "backgrounds",
                    "dpi", "weekStart", "notices"}));
  EXPECT_EQ(json["page"].toObject(), (QJsonObject{{"width", 455}, {"height", 465}, {"bleedMm", 0}}));
  EXPECT_EQ(json["year"].toInt(), 2007);
  EXPECT_EQ(json["month"].toInt(), 4);
  EXPECT_EQ(json["label"].toObject()["text"].toString(), QString::fromUtf8("2007年 04月"));
  EXPECT_TRUE(json["label"].toObject()["visible"].toBool());

  const QJsonArray cells = json["cells"].toArray();
  ASSERT_EQ(cells.size(), 42);
  // April 2007 begins on a Sunday: day 1 in cell 0.
  const QJsonObject first = cells[0].toObject();
  EXPECT_EQ(Keys(first), Sorted({"index", "x", "y", "width", "height", "text", "notes", "textVisible",
                                 "backgroundVisible", "framed", "alignment", "kind", "pictureDrawn",
                                 "pictureSource"}));
  EXPECT_EQ(first["index"].toInt(), 0);
  EXPECT_EQ(first["x"].toInt(), 10);
  EXPECT_EQ(first["y"].toInt(), 100);
  EXPECT_EQ(first["width"].toInt(), 60);
  EXPECT_EQ(first["height"].toInt(), 50);
  EXPECT_EQ(first["text"].toString(), "1");
  EXPECT_TRUE(first["textVisible"].toBool());
  EXPECT_TRUE(first["backgroundVisible"].toBool());
  EXPECT_FALSE(first["framed"].toBool());
  EXPECT_EQ(first["alignment"].toString(), "right");
  EXPECT_EQ(first["kind"].toInt(), 3);
  // April's 30 days fill cells 0 to 29 of the 42, so the last cell lies well past the month.
  EXPECT_EQ(cells[41].toObject()["alignment"].toString(), "center");  // never a day this month
  EXPECT_EQ(cells[41].toObject()["kind"].toInt(), 0);

  const QJsonObject month = json["monthPicture"].toObject();
  EXPECT_EQ(Keys(month),
            Sorted({"x", "y", "width", "height", "visible", "path", "loaded", "fit", "drawn", "source"}));
  EXPECT_EQ(month["path"].toString().toStdString(), folder.path("m04.png"));
  EXPECT_TRUE(month["loaded"].toBool());
  EXPECT_TRUE(month["visible"].toBool());
  EXPECT_EQ(month["x"].toInt(), 3);
  // The height is that of the box in the settings, not the 10 rows of the saved image.
  EXPECT_EQ(month["height"].toInt(), 50);

  const QJsonArray extras = json["extraPictures"].toArray();
  // All five places are written, also those without a picture, so an index here is the index in
  // settings.add.
  ASSERT_EQ(extras.size(), 5);
  const QJsonObject second = extras[1].toObject();
  // A picture that failed to load has the further key "error", which the loaded month picture
  // above lacks. It still counts as visible.
  EXPECT_EQ(Keys(second), Sorted({"x", "y", "width", "height", "visible", "path", "loaded", "error", "fit", "drawn",
                                  "source"}));
  EXPECT_EQ(second["path"].toString(), "extra04.png");
  EXPECT_FALSE(second["loaded"].toBool());
  EXPECT_TRUE(second["visible"].toBool());
  EXPECT_EQ(second["x"].toInt(), 12);
  EXPECT_EQ(second["y"].toInt(), 13);
  EXPECT_FALSE(extras[0].toObject()["visible"].toBool());

  const QJsonObject backgrounds = json["backgrounds"].toObject();
  EXPECT_EQ(Keys(backgrounds), Sorted({"weekday", "saturday", "sunday", "fit"}));
  // This path keeps its %M as it was set, unlike those of the month picture and the extra
  // pictures.
  EXPECT_EQ(backgrounds["saturday"].toObject()["path"].toString(), "sat%M.png");
  EXPECT_FALSE(backgrounds["saturday"].toObject()["loaded"].toBool());
  EXPECT_EQ(backgrounds["weekday"].toObject()["path"].toString(), "");
}

TEST(MonthPageJson, CalendarContent) {
  LayoutSettings settings = test::GridSettings();
  settings.day.dateStr = 1;
  settings.day.holidayName = 1;
  settings.day.weekStart = 1;
  settings.day.headEra = 1;
  settings.day.headSize = 12;
  settings.day.headLeft = 7;
  settings.day.headTop = 8;
  // A file that cannot be read does not make the composition fail; it leaves a notice on the page,
  // checked at the end.
  settings.day.anniversaries = "no-such-file.txt";
  MonthPage page;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2027, 5));
  const QJsonObject json = QJsonDocument::fromJson(MonthPageJsonText(page)).object();
  EXPECT_EQ(json["weekStart"].toInt(), 1);
  const QJsonObject label = json["label"].toObject();
  // The era's first year is 2019, so 2027 - 2018 gives its ninth.
  EXPECT_EQ(label["text"].toString(), QString::fromUtf8("令和9年（2027年）5月"));
  EXPECT_EQ(label["pixelSize"].toInt(), 12);
  EXPECT_EQ(label["left"].toInt(), 7);
  EXPECT_EQ(label["top"].toInt(), 8);
  // 3 May 2027, a Monday, stands in cell 7 of weeks from Monday.
  const QJsonArray notes = json["cells"].toArray()[7].toObject()["notes"].toArray();
  // 1 May 2027 is a Saturday, the sixth column of weeks from Monday, so days 1 to 3 take cells 5
  // to 7.
  ASSERT_EQ(notes.size(), 1);
  EXPECT_EQ(notes[0].toString(), QString::fromUtf8("憲法記念日"));
  ASSERT_EQ(json["notices"].toArray().size(), 1);
  EXPECT_EQ(json["notices"].toArray()[0].toString(), QString("cannot read the anniversary file no-such-file.txt"));
}

TEST(MonthPageJson, APageNotYetComposed) {
  // Only the defaults of MonthPage are written here: the label has a text but is marked as not
  // visible.
  const QJsonObject json = MonthPageToJson(MonthPage{});
  EXPECT_EQ(json["year"].toInt(), 0);
  EXPECT_EQ(json["label"].toObject()["text"].toString(), "2006/01");
  EXPECT_FALSE(json["label"].toObject()["visible"].toBool());
  const QJsonObject cell = json["cells"].toArray()[5].toObject();
  EXPECT_EQ(cell["index"].toInt(), 5);
  EXPECT_TRUE(cell["framed"].toBool());
  EXPECT_EQ(cell["alignment"].toString(), "center");
  EXPECT_FALSE(cell["textVisible"].toBool());
}

}  // namespace
}  // namespace hiyomi
