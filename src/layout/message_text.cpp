/*
 * Sends messages through one translator shared by the whole process, if one is set, and puts
 * values into their numbered placeholders.
 */
#include "message_text.h"

#include <atomic>

namespace hiyomi {
namespace {

std::atomic<MessageTranslator> installedTranslator{nullptr};

}  // namespace

void InstallMessageTranslator(MessageTranslator translator) { installedTranslator.store(translator); }

std::string MessageText(const char* context, const char* english) {
  // One load serves both the test and the call, so a change in between cannot matter.
  const MessageTranslator translator = installedTranslator.load();
  return translator != nullptr ? translator(context, english) : std::string(english);
}

std::string FillMessage(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string filled;
  filled.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool placeholder = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
    // values.size() marks plain text, so %3 with only two values is copied as it stands.
    const std::size_t index = placeholder ? static_cast<std::size_t>(text[i + 1] - '1') : values.size();
    if (index < values.size()) {
      filled += values.begin()[index];
      ++i;
    } else {
      filled += text[i];
    }
  }
  return filled;
}

}  // namespace hiyomi
