#include "app/window/WidgetText.h"

#include <cstdlib>
#include <optional>

#include "platform/AnsiText.h"

namespace Vorlane {

QString FromProgramText(std::string_view text) {
  std::optional<std::u16string> wide = Platform::AnsiToUtf16(text.data(), text.size());
  if (!wide) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return QString::fromUtf16(wide->data(), static_cast<qsizetype>(wide->size()));
}

std::string ToProgramText(const QString& text) {
  size_t length = 0;
  char* bytes = Platform::Utf16ToAnsi(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())), &length);
  if (bytes == nullptr) return text.toStdString();
  std::string result(bytes, length);
  std::free(bytes);
  return result;
}

}  // namespace Vorlane
