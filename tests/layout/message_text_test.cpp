#include "layout/message_text.h"

#include <gtest/gtest.h>

#include <string>

namespace hiyomi {
namespace {

struct FillCase {
  const char* what;
  const char* text;
  std::string filled;
};

// The values go where their numbers stand, in one pass over the text.
TEST(FillMessage, PutsEachValueInPlaceOfItsNumber) {
  const FillCase cases[] = {
      {"in order", "cannot write %1 (%2)", "cannot write a.bmp (disk full)"},
      {"turned round", "%2 の %1", "disk full の a.bmp"},
      {"twice", "%1 and %1", "a.bmp and a.bmp"},
      {"no value for the number", "%1 %3", "a.bmp %3"},
      {"not a placeholder", "100% %0 %", "100% %0 %"},
      {"no placeholder", "the file is empty", "the file is empty"},
  };
  for (const FillCase& c : cases) {
    EXPECT_EQ(FillMessage(c.text, {"a.bmp", "disk full"}), c.filled) << c.what;
  }
}

// A value that holds a placeholder of its own, such as a file name, is
// taken as it is and not filled again.
TEST(FillMessage, LeavesPlaceholdersInsideValues) {
  EXPECT_EQ(FillMessage("cannot write %1 (%2)", {"month%2.jpg", "reason %1"}), "cannot write month%2.jpg (reason %1)");
}

std::string Tagged(const char* context, const char* english) { return std::string(context) + ": " + english; }

TEST(MessageText, IsTheEnglishUntilATranslatorIsInstalled) {
  EXPECT_EQ(MessageText("Message", "the file is empty"), "the file is empty");
  InstallMessageTranslator(&Tagged);
  EXPECT_EQ(MessageText("Message", "the file is empty"), "Message: the file is empty");
  InstallMessageTranslator(nullptr);
  EXPECT_EQ(MessageText("Message", "the file is empty"), "the file is empty");
}

}  // namespace
}  // namespace hiyomi
