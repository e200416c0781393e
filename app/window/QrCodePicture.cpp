#include "app/window/QrCodePicture.h"

#include <algorithm>

#include <qrencode.h>
#include <QColor>
#include <QPainter>

namespace Vorlane {
namespace {

constexpr int kQuietZone = 4;  // modules of white around the code, as readers expect

}  // namespace

QrModules EncodeQr(const std::string& utf8Text) {
  QrModules modules;
  QRcode* code = QRcode_encodeString8bit(utf8Text.c_str(), 0, QR_ECLEVEL_M);
  if (code == nullptr) return modules;
  modules.width = code->width;
  modules.dark.resize(static_cast<size_t>(code->width) * code->width);
  for (size_t i = 0; i < modules.dark.size(); ++i) modules.dark[i] = (code->data[i] & 1) != 0;
  QRcode_free(code);
  return modules;
}

QPixmap QrCodePicture(const std::string& utf8Text, QSize size) {
  QPixmap picture(size);
  picture.fill(Qt::white);
  const QrModules modules = EncodeQr(utf8Text);
  if (modules.width == 0) return picture;
  const int span = modules.width + 2 * kQuietZone;
  const int scale = std::max(1, std::min(size.width(), size.height()) / span);
  const int left = (size.width() - modules.width * scale) / 2;
  const int top = (size.height() - modules.width * scale) / 2;
  QPainter painter(&picture);
  for (int row = 0; row < modules.width; ++row) {
    for (int column = 0; column < modules.width; ++column) {
      if (!modules.dark[static_cast<size_t>(row) * modules.width + column]) continue;
      painter.fillRect(left + column * scale, top + row * scale, scale, scale, Qt::black);
    }
  }
  return picture;
}

}  // namespace Vorlane
