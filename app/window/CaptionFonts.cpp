#include "app/window/CaptionFonts.h"

#include <QString>
#include <QStringList>

namespace Vorlane {
namespace {

// The size the layout's controls were drawn for.
constexpr int kPointSize = 9;

// The named font first, then its Latin name, then Debian's free CJK fonts.
QFont Named(const QString& name, const QString& latinName) {
  QFont font;
  font.setFamilies({name, latinName, QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC")});
  font.setPointSize(kPointSize);
  return font;
}

}  // namespace

QFont YaHeiFont() { return Named(QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei")); }

QFont HeiTiFont() { return Named(QStringLiteral("黑体"), QStringLiteral("SimHei")); }

}  // namespace Vorlane
