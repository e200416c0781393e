#pragma once
// The about window's QR-code picture, made with libqrencode from a text of ours: dark modules on
// white, as large as whole pixels per module allow inside the picture with a quiet zone of four
// modules, centred. Window thread only (QPixmap). A text libqrencode cannot encode gives a plain
// white picture.
#include <QPixmap>
#include <QSize>
#include <string>
#include <vector>

namespace Vorlane {

inline constexpr char kSupportText[] = "Vorlane: 程序免费但制作不易，谢谢你的支持！";

struct QrModules {
  int width = 0;           // modules per side; 0 when the text could not be encoded
  std::vector<bool> dark;  // row after row
};

QrModules EncodeQr(const std::string& utf8Text);
QPixmap QrCodePicture(const std::string& utf8Text, QSize size);

}  // namespace Vorlane
