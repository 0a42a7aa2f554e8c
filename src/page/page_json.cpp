/*
 * Turns a composed MonthPage into a JSON object and that object into text. Small helpers write
 * enums as words, rectangles as objects or null, and cells and picture slots as objects;
 * MonthPageToJson puts their results together. A picture's object starts from its slot and then
 * receives the geometry of its box and its fit. Nothing here changes the page.
 */
#include "page_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRect>
#include <QString>

namespace hiyomi {
namespace {

// Center leaves the switch and shares the final return, so a value outside the enumerators is
// written as "center" too.
QString AlignmentName(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Left:
      return QStringLiteral("left");
    case TextAlignment::Right:
      return QStringLiteral("right");
    case TextAlignment::Center:
      break;
  }
  return QStringLiteral("center");
}

// OwnSize takes the final return, which also covers values outside the enumerators.
QString FitName(PictureFit fit) {
  switch (fit) {
    case PictureFit::Cover:
      return QStringLiteral("cover");
    case PictureFit::Contain:
      return QStringLiteral("contain");
    case PictureFit::Stretch:
      return QStringLiteral("stretch");
    case PictureFit::OwnSize:
      break;
  }
  return QStringLiteral("own");
}

// A rectangle whose width or height is zero or less counts as empty and becomes null, so a reader
// has to accept null wherever a rectangle can stand.
QJsonValue RectToJson(const QRect& rect) {
  if (rect.isEmpty()) return QJsonValue::Null;
  return QJsonObject{{"x", rect.x()}, {"y", rect.y()}, {"width", rect.width()}, {"height", rect.height()}};
}

QJsonArray TextsToJson(const std::vector<std::string>& texts) {
  QJsonArray array;
  for (const std::string& text : texts) array.append(QString::fromStdString(text));
  return array;
}

QJsonArray NumbersToJson(const std::vector<int>& numbers) {
  QJsonArray array;
  for (const int number : numbers) array.append(number);
  return array;
}

// A cell; its notes' own sizes only when some have one.
QJsonObject CellToJson(const DayCell& cell) {
  // The kind is written as the enumerator's number, unlike the alignment, so reordering that enum
  // changes the meaning of the output.
  QJsonObject json{
      {"index", cell.index},
      {"x", cell.x},
      {"y", cell.y},
      {"width", cell.width},
      {"height", cell.height},
      {"text", QString::fromStdString(cell.text)},
      {"notes", TextsToJson(cell.notes)},
      {"textVisible", cell.textVisible},
      {"backgroundVisible", cell.backgroundVisible},
      {"framed", cell.framed},
      {"alignment", AlignmentName(cell.alignment)},
      {"kind", static_cast<int>(cell.kind)},
      {"pictureDrawn", RectToJson(cell.pictureDrawn)},
      {"pictureSource", RectToJson(cell.pictureSource)},
  };
  // Without sizes the key is left out altogether, not written as an empty array.
  if (!cell.noteSizes.empty()) json.insert("noteSizes", NumbersToJson(cell.noteSizes));
  return json;
}

// The "error" key exists only when the slot has a failure text, so readers test for the key rather
// than for an empty string.
QJsonObject SlotToJson(const PictureSlot& slot) {
  QJsonObject json{
      {"path", QString::fromStdString(slot.requestedPath)},
      {"loaded", slot.loaded()},
  };
  if (!slot.failure.empty()) json.insert("error", QString::fromStdString(slot.failure));
  return json;
}

// Adds to the object it is given, so the month picture and the extra pictures describe their fit
// with the same keys.
void InsertFit(QJsonObject& json, const PictureBox& box) {
  json.insert("fit", FitName(box.fit));
  json.insert("drawn", RectToJson(box.drawn));
  json.insert("source", RectToJson(box.source));
}

}  // namespace

QJsonObject MonthPageToJson(const MonthPage& page) {
  QJsonArray cells;
  for (const DayCell& cell : page.cells) cells.append(CellToJson(cell));

  QJsonObject monthPicture = SlotToJson(page.pictureSlots[MonthSlot]);
  monthPicture.insert("x", page.monthBox.x);
  monthPicture.insert("y", page.monthBox.y);
  monthPicture.insert("width", page.monthBox.width);
  monthPicture.insert("height", page.monthBox.height);
  monthPicture.insert("visible", page.monthBox.visible);
  InsertFit(monthPicture, page.monthBox);

  QJsonArray extraPictures;
  // An extra picture that is hidden or not loaded is written as well, which keeps the position in
  // the array equal to its index: element 2 comes from extraBoxes[2] and slot ExtraSlot1 + 2.
  for (int k = 0; k < 5; ++k) {
    QJsonObject extra = SlotToJson(page.pictureSlots[ExtraSlot1 + k]);
    extra.insert("x", page.extraBoxes[k].x);
    extra.insert("y", page.extraBoxes[k].y);
    extra.insert("width", page.extraBoxes[k].width);
    extra.insert("height", page.extraBoxes[k].height);
    extra.insert("visible", page.extraBoxes[k].visible);
    InsertFit(extra, page.extraBoxes[k]);
    extraPictures.append(extra);
  }

  // QJsonObject keeps its keys sorted, so the order of this list does not show in the text:
  // "cells" comes out before "year".
  return QJsonObject{
      {"year", page.year},
      {"month", page.month},
      {"page", QJsonObject{{"width", page.format.width},
                           {"height", page.format.height},
                           {"bleedMm", page.format.bleed}}},
      {"label", QJsonObject{{"text", QString::fromStdString(page.labelText)},
                            {"visible", page.labelVisible},
                            {"pixelSize", page.labelPixelSize},
                            {"left", page.labelLeft},
                            {"top", page.labelTop}}},
      {"weekStart", page.weekStart},
      {"notices", TextsToJson(page.notices)},
      {"cells", cells},
      {"monthPicture", monthPicture},
      {"extraPictures", extraPictures},
      {"backgrounds", QJsonObject{{"weekday", SlotToJson(page.pictureSlots[WeekdaySlot])},
                                  {"saturday", SlotToJson(page.pictureSlots[SaturdaySlot])},
                                  {"sunday", SlotToJson(page.pictureSlots[SundaySlot])},
                                  {"fit", FitName(page.backgroundFit)}}},
      {"dpi", page.dpi},
  };
}

QByteArray MonthPageJsonText(const MonthPage& page) {
  return QJsonDocument(MonthPageToJson(page)).toJson(QJsonDocument::Indented);
}

}  // namespace hiyomi
