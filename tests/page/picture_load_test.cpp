/*
 * Runs picture loading against real files in a scratch folder and checks what the slot holds
 * afterwards. The fixture fills one slot with a known picture, and the tests then load over it,
 * expecting 1 with a new picture or 0 with the slot untouched. Pictures are told apart by QImage's
 * cacheKey, which shows whether the very same image is held, even where a second decode would give
 * equal pixels. The later tests use slots of their own, to follow a picture through a shared cache
 * and through a refit once its file is gone.
 */
#include "page/picture_load.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include "page/compose.h"
#include "page/picture_cache.h"
#include "page_test_support.h"

namespace hiyomi {
namespace {

using test::PictureFolder;
using test::SolidImage;

// Each test starts with a 7 x 5 red picture in the slot, so a failed load has something to damage.
class LoadPicture : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test works on an unfilled slot.
    ASSERT_EQ(LoadPictureFile(slot_, folder_.Save("old.png", SolidImage(7, 5, Qt::red))), 1);
    old_ = slot_.picture.cacheKey();
  }

  // The slot still holds the picture it had before.
  void ExpectUnchanged() {
    EXPECT_TRUE(slot_.loaded());
    EXPECT_EQ(slot_.picture.cacheKey(), old_);
    EXPECT_EQ(slot_.path, folder_.path("old.png"));
  }

  PictureFolder folder_;
  PictureSlot slot_;
  qint64 old_ = 0;
};

TEST_F(LoadPicture, AReadablePictureReplacesTheSlotsPicture) {
  const std::string path = folder_.Save("new.jpg", SolidImage(40, 30, Qt::blue));
  EXPECT_EQ(LoadPictureFile(slot_, path), 1);
  EXPECT_EQ(slot_.ownSize(), QSize(40, 30));
  EXPECT_EQ(slot_.picture.size(), QSize(40, 30));
  EXPECT_EQ(slot_.path, path);
  // JPEG is lossy, so each channel may be off by a little; the PNG below must match exactly.
  EXPECT_TRUE(test::CloseColors(slot_.picture.pixel(20, 15), QColor(Qt::blue).rgb(), 8));

  // The content decides the format, not the name.
  const std::string misnamed = folder_.path("misnamed.jpg");
  ASSERT_TRUE(SolidImage(6, 6, Qt::green).save(QString::fromStdString(misnamed), "png"));
  EXPECT_EQ(LoadPictureFile(slot_, misnamed), 1);
  EXPECT_EQ(slot_.picture.pixel(3, 3), QColor(Qt::green).rgb());
}

TEST_F(LoadPicture, FailuresLeaveTheSlotAsItWas) {
  QByteArray jpeg;
  {
    QFile file(QString::fromStdString(folder_.Save("whole.jpg", test::PatternImage(64, 48), 90)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    jpeg = file.readAll();
  }
  QDir(QString::fromStdString(folder_.path(""))).mkdir("folder.png");
  // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
  // instead of failing it.
  ASSERT_EQ(mkfifo(folder_.path("pipe.png").c_str(), 0600), 0);

  // The names all promise a picture where there is none. corrupt.png even starts with a valid PNG
  // signature, so a look at the first 8 bytes alone would accept it.
  const std::string paths[] = {
      "",
      folder_.path("missing.png"),
      folder_.Write("empty.png", {}),
      folder_.Write("text.png", "not a picture at all\n"),
      folder_.Write("truncated.jpg", jpeg.left(jpeg.size() * 2 / 3)),
      folder_.Write("corrupt.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(300, '\x17')),
      folder_.path("folder.png"),
      folder_.path("pipe.png"),
  };
  for (const std::string& path : paths) {
    EXPECT_EQ(LoadPictureFile(slot_, path), 0) << path;
    ExpectUnchanged();
  }
}

// A large file is judged by its first bytes before the rest is read.
TEST_F(LoadPicture, ALargeFileThatIsNoPictureIsRefusedByItsHead) {
  const std::string path = folder_.Write("large.jpg", "not a picture at all\n");
  // Stretches the 21 bytes of text to 1 GiB, the rest reading as zeros.
  ASSERT_EQ(::truncate(path.c_str(), off_t{1} << 30), 0);
  // The namespace is spelled out because the plain name means the fixture class in here.
  const PictureLoadResult loaded = hiyomi::LoadPicture(slot_, path, OwnSizeNeed(LandingOrigins{}), nullptr);
  EXPECT_FALSE(loaded.stored);
  EXPECT_EQ(loaded.error, "the file is no picture of a known kind");
  ExpectUnchanged();
}

TEST_F(LoadPicture, AFileWithoutReadPermission) {
  const std::string path = folder_.Save("locked.png", SolidImage(3, 3, Qt::green));
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  // Lets another user into the folder, so that the refusal comes from the file's own mode and not
  // from its folder.
  ASSERT_EQ(chmod(folder_.path("").c_str(), 0755), 0);
  // The superuser reads every file: try as an ordinary user for the moment.
  const bool superuser = geteuid() == 0;
  if (superuser && seteuid(65534) != 0) GTEST_SKIP() << "cannot act as an ordinary user";
  const int loaded = LoadPictureFile(slot_, path);
  if (superuser) {
    // Only the effective user was changed, so root can be taken back. This comes before the checks
    // on the load, so that they and the later tests run with the usual rights.
    ASSERT_EQ(seteuid(0), 0);
  }
  EXPECT_EQ(loaded, 0);
  ExpectUnchanged();
}

TEST_F(LoadPicture, RelativePathsWithWindowsSeparators) {
  QDir(QString::fromStdString(folder_.path(""))).mkdir("sub");
  folder_.Save("sub/pic.png", SolidImage(9, 4, Qt::green));
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder_.path(""))));
  const int loaded = LoadPictureFile(slot_, "sub\\pic.png");
  // The current directory belongs to the whole process, so it is put back before any check.
  QDir::setCurrent(previous);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(slot_.ownSize(), QSize(9, 4));
  EXPECT_EQ(slot_.path, "sub\\pic.png");  // kept as written
}

TEST_F(LoadPicture, ACacheGivesTheSamePictureUntilTheFileChanges) {
  const std::string path = folder_.Save("cached.png", SolidImage(8, 8, Qt::green));
  PictureCache cache;
  PictureSlot first, second, fresh;
  ASSERT_EQ(LoadPictureFile(first, path, std::nullopt, &cache), 1);
  ASSERT_EQ(LoadPictureFile(second, path, std::nullopt, &cache), 1);
  // Loaded without the cache, this one is decoded anew and gets a key of its own.
  ASSERT_EQ(LoadPictureFile(fresh, path), 1);
  EXPECT_EQ(first.picture.cacheKey(), second.picture.cacheKey());
  EXPECT_NE(first.picture.cacheKey(), fresh.picture.cacheKey());

  // Same path and same dimensions: only a cache that notices the changed file gives blue here.
  folder_.Save("cached.png", SolidImage(8, 8, Qt::blue));
  ASSERT_EQ(LoadPictureFile(second, path, std::nullopt, &cache), 1);
  EXPECT_EQ(second.picture.pixel(0, 0), QColor(Qt::blue).rgb());
}

TEST_F(LoadPicture, APictureMovedThroughACacheLoadsAsItWouldAfresh) {
  const std::string path = folder_.Save("photo.jpg", test::PatternImage(1500, 1100), 85);
  PictureCache cache;
  // The fourth origin ends one pixel short of the far corner: on a page of 455 x 465, 1044 + 455 =
  // 1499 of 1500 columns and 634 + 465 = 1099 of 1100 rows. The last one leaves page space to the
  // left of the picture and above it.
  for (const QPoint origin : {QPoint(0, 0), QPoint(-3, -1), QPoint(-555, -333), QPoint(-1044, -634), QPoint(40, 7)}) {
    SCOPED_TRACE(testing::Message() << "origin " << origin.x() << ", " << origin.y());
    cache.BeginComposition();
    PictureSlot moved, fresh;
    ASSERT_EQ(LoadPictureFile(moved, path, std::vector{origin}, &cache), 1);
    ASSERT_EQ(LoadPictureFile(fresh, path, std::vector{origin}), 1);
    EXPECT_EQ(moved.picture, fresh.picture);
    EXPECT_EQ(moved.offset, fresh.offset);
    EXPECT_EQ(moved.sourceSize, fresh.sourceSize);
    EXPECT_EQ(moved.fullSize, fresh.fullSize);
    EXPECT_EQ(moved.encoded.memory(), fresh.encoded.memory());
  }
  EXPECT_EQ(cache.size(), 1u);  // the whole picture, held since it first moved
}

TEST_F(LoadPicture, AKeptPartIsDecodedAgainWhenItMoves) {
  const QImage pattern = test::PatternImage(900, 700);
  const std::string path = folder_.Save("large.png", pattern);
  PictureSlot slot;
  ASSERT_EQ(LoadPictureFile(slot, path, std::vector{QPoint(0, 0)}), 1);
  EXPECT_EQ(slot.picture.size(), QSize(455, 465));
  // From here on the slot can only draw on what it kept from the first load.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));

  // The file is gone; the picture now stands further left and up.
  const LandingOrigins moved = std::vector{QPoint(-300, -200)};
  // The load fails and leaves the slot alone; the refit then makes the part for the new place,
  // whose offset is the origin negated.
  EXPECT_EQ(LoadPictureFile(slot, path, moved), 0);
  RefitPicture(slot, moved);
  EXPECT_EQ(slot.offset, QPoint(300, 200));
  EXPECT_EQ(slot.picture.size(), QSize(455, 465));
  EXPECT_EQ(slot.picture, pattern.copy(300, 200, 455, 465));
  EXPECT_EQ(slot.path, path);

  // A part that covers the places stays as it is.
  const qint64 part = slot.picture.cacheKey();
  RefitPicture(slot, moved);
  EXPECT_EQ(slot.picture.cacheKey(), part);
}

}  // namespace
}  // namespace hiyomi
