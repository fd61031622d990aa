#pragma once
// The program's texts name Verdana, Tahoma, "MS Sans Serif" and Trebuchet MS,
// which a Linux desktop lacks. They are mapped to DejaVu Sans explicitly, so
// layout and page breaks are the same on every machine; formats keep the
// family name they were given.

#include <QFont>

namespace crix {

void registerFontSubstitutions();
// A font of the given family and pixel size (the family is kept as named).
QFont pixelFont(const QString& family, int pixelSize, bool bold = false);

} // namespace crix
