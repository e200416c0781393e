#pragma once
// The program keeps its texts as 8-bit texts in the process locale's charset; Qt keeps UTF-16.
// These two convert at the widgets. Any thread; none throws. Bytes that are no text of the
// charset come out as U+FFFD; characters the charset lacks go in as '?'.
#include <string>
#include <string_view>

#include <QString>

namespace Vorlane {

QString FromProgramText(std::string_view text);
std::string ToProgramText(const QString& text);

}  // namespace Vorlane
