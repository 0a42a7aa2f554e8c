/*
 * Drives a PresetDocument over presets in a temporary config folder and checks that its layout,
 * preset name, modified flag and undo stack move together. The fixture writes a.cfg and records
 * the layoutChanged signals; the tests load that preset, apply edits derived from the current
 * layout, then undo, redo or save. The optional second argument of edit is a source number, which
 * comes back with the signal and decides whether consecutive edits merge into one undo step.
 */
#include "document/preset_document.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <utility>
#include <vector>

#include "../layout/temp_folder.h"
#include "layout/preset_file.h"

namespace hiyomi {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

// Left=12 and Top=34 are the values the tests expect after a load and after undoing back to the
// start.
constexpr const char* kPreset = "[Month]\r\nLeft=12\r\nTop=34\r\n[Day]\r\nCol=7\r\n";

class PresetDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_.path() / "config");
    WriteBytes(folder_.file("config/a.cfg"), kPreset);
    QObject::connect(&document_, &PresetDocument::layoutChanged,
                     [this](const LayoutSettings& previous, int source) {
                       // Keeps the layout as it was before the change, not the new one, which
                       // tests read from the document.
                       changes_.push_back({previous, source});
                     });
  }

  // The layout with the month picture's left edge at left.
  LayoutSettings withLeft(int left) const {
    // Starts from the current layout, so earlier edits to other fields survive and only the left
    // edge differs.
    LayoutSettings next = document_.layout();
    next.month.left = left;
    return next;
  }

  // Must stay above document_, whose initializer uses it: members are built in declaration order.
  // Both exist before SetUp writes a.cfg, so each test loads the preset itself.
  TempFolder folder_;
  PresetDocument document_{folder_.dir()};
  std::vector<std::pair<LayoutSettings, int>> changes_;
};

TEST_F(PresetDocumentTest, LoadingMakesThePresetTheSavedStateAndKeepsTheYear) {
  LayoutSettings withYear = document_.layout();
  // Set before the load, because the preset text has no year and loading must not reset it.
  withYear.year = 2027;
  document_.edit(withYear);
  ASSERT_TRUE(document_.load("a.cfg"));
  EXPECT_EQ(document_.presetName(), "a.cfg");
  EXPECT_EQ(document_.layout().month.left, 12);
  EXPECT_EQ(document_.layout().year, 2027);
  EXPECT_FALSE(document_.isModified());
  // The year edit above was a step; loading drops the history.
  EXPECT_EQ(document_.undoStack().count(), 0);

  EXPECT_EQ(document_.load("missing.cfg"), PresetLoad::Missing);
  // A missing preset does not keep the earlier layout: left falls from 12 to 0, and that state
  // counts as unmodified.
  EXPECT_EQ(document_.layout().month.left, 0);
  EXPECT_FALSE(document_.isModified());
}

TEST_F(PresetDocumentTest, EditsChangeTheDocumentAndUndoRedoWalkTheHistory) {
  document_.load("a.cfg");
  // Drops what loading may have signalled, so the counts below start at the edit.
  changes_.clear();
  document_.edit(withLeft(40), 1002);
  EXPECT_EQ(document_.layout().month.left, 40);
  EXPECT_TRUE(document_.isModified());
  ASSERT_EQ(changes_.size(), 1u);
  EXPECT_EQ(changes_[0].first.month.left, 12);
  EXPECT_EQ(changes_[0].second, 1002);

  document_.undoStack().undo();
  EXPECT_EQ(document_.layout().month.left, 12);
  EXPECT_FALSE(document_.isModified());
  document_.undoStack().redo();
  EXPECT_EQ(document_.layout().month.left, 40);
  // The edit, the undo and the redo signalled once each.
  EXPECT_EQ(changes_.size(), 3u);

  // An edit that changes nothing is no step.
  document_.edit(document_.layout(), 1005);
  EXPECT_EQ(document_.undoStack().count(), 1);
}

// Keystrokes in one field make one step; another field, or an edit from no
// source, begins a new one; a run that ends where it began leaves no step.
TEST_F(PresetDocumentTest, EditsOfOneSourceMergeIntoOneStep) {
  document_.load("a.cfg");
  document_.edit(withLeft(4), 1002);
  // 4 and then 45 is what typing "45" into a field produces.
  document_.edit(withLeft(45), 1002);
  EXPECT_EQ(document_.undoStack().count(), 1);
  LayoutSettings top = document_.layout();
  top.month.top = 50;
  document_.edit(top, 1005);
  document_.edit(withLeft(46));
  document_.edit(withLeft(47));
  // The four steps are left 45 (merged), top 50, left 46 and left 47. The last two have no source,
  // so they do not merge even with each other.
  EXPECT_EQ(document_.undoStack().count(), 4);

  document_.undoStack().undo();
  document_.undoStack().undo();
  document_.undoStack().undo();
  // Three undos take back 47, 46 and the top edit. The fourth goes straight from 45 to 12, since
  // the 4 was never a step of its own.
  EXPECT_EQ(document_.layout().month.left, 45);
  EXPECT_EQ(document_.layout().month.top, 34);
  document_.undoStack().undo();
  EXPECT_EQ(document_.layout().month.left, 12);

  document_.edit(withLeft(13), 1002);
  document_.edit(withLeft(12), 1002);
  // Undone steps count too until a new edit discards them, so 0 shows that both they and the 12 to
  // 13 to 12 run are gone.
  EXPECT_EQ(document_.undoStack().count(), 0);
}

TEST_F(PresetDocumentTest, TheYearIsNoUnsavedChange) {
  document_.load("a.cfg");
  LayoutSettings next = document_.layout();
  next.year = 2030;
  document_.edit(next, 1062);
  EXPECT_FALSE(document_.isModified());
  // Changing the year can be undone, although it does not mark the document as modified.
  EXPECT_EQ(document_.undoStack().count(), 1);
}

TEST_F(PresetDocumentTest, SaveAsWritesThePresetAndMakesItTheSavedState) {
  document_.load("a.cfg");
  document_.edit(withLeft(40), 1002);
  int presetChanges = 0;
  // Connected after the load, so only the save is counted.
  QObject::connect(&document_, &PresetDocument::presetChanged, [&] { ++presetChanges; });
  ASSERT_TRUE(document_.saveAs("b.cfg").ok);
  EXPECT_EQ(document_.presetName(), "b.cfg");
  EXPECT_FALSE(document_.isModified());
  EXPECT_TRUE(document_.undoStack().isClean());
  EXPECT_EQ(presetChanges, 1);

  LayoutSettings loaded;
  ASSERT_TRUE(LoadPreset(loaded, folder_.dir(), "b.cfg"));
  // Takes the year out of the comparison; all that operator== compares besides it must survive the
  // round trip through the file.
  loaded.year = document_.layout().year;
  EXPECT_EQ(loaded, document_.layout());
}

// A save that fails (a folder stands where the preset would go) leaves the
// document as it was: still unsaved, under its old name.
TEST_F(PresetDocumentTest, AFailedSaveChangesNothing) {
  document_.load("a.cfg");
  document_.edit(withLeft(40), 1002);
  std::filesystem::create_directories(folder_.path() / "config" / "blocked.cfg");
  const FileWriteResult saved = document_.saveAs("blocked.cfg");
  EXPECT_FALSE(saved.ok);
  EXPECT_FALSE(saved.error.empty());
  EXPECT_EQ(document_.presetName(), "a.cfg");
  EXPECT_TRUE(document_.isModified());
}

}  // namespace
}  // namespace hiyomi
