#pragma once
// The two caption fonts of the windows, asked for by their names (微软雅黑, 黑体) as the layout
// gives them. A machine without them (any Linux desktop) gets the free CJK font that setup
// installs, so Chinese captions never show as boxes. Window thread only (Qt's font rules).
#include <QFont>

namespace Vorlane {

QFont YaHeiFont();  // 微软雅黑
QFont HeiTiFont();  // 黑体

}  // namespace Vorlane
