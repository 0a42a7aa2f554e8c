/*
 * Checks how ClassifySystemCommand sorts a raw command value into About, Close or Default, from
 * single values whose results are known.
 */
#include "gui/system_command.h"

#include <gtest/gtest.h>

namespace hiyomi {
namespace {

TEST(SystemCommandTest, EveryValueFrom0x10To0x1FOpensTheAboutBox) {
  for (unsigned value = 0x0010; value <= 0x001F; ++value) {
    EXPECT_EQ(ClassifySystemCommand(value), SystemCommandAction::About) << value;
  }
  // Only the low 16 bits carry the command.
  EXPECT_EQ(ClassifySystemCommand(0x10010), SystemCommandAction::About);
}

TEST(SystemCommandTest, OtherCommandsKeepTheirDefaultMeaning) {
  EXPECT_EQ(ClassifySystemCommand(0xF060), SystemCommandAction::Close);  // close
  // The low four bits must not matter for close: 0xF063 with them cleared is 0xF060.
  EXPECT_EQ(ClassifySystemCommand(0xF063), SystemCommandAction::Close);  // close, low bits set
  EXPECT_EQ(ClassifySystemCommand(0xF010), SystemCommandAction::Default);  // move
  EXPECT_EQ(ClassifySystemCommand(0x0000), SystemCommandAction::Default);
  // 0x000F and 0x0020 lie just outside the About range, so a range one value too wide at either
  // end fails here.
  EXPECT_EQ(ClassifySystemCommand(0x000F), SystemCommandAction::Default);
  EXPECT_EQ(ClassifySystemCommand(0x0020), SystemCommandAction::Default);
}

}  // namespace
}  // namespace hiyomi
