/*
 * Maps six family names onto DejaVu Sans through Qt's substitution table, and builds fonts sized
 * in pixels rather than points.
 */
#include "fonts/Fonts.h"

#include <QStringList>

namespace crix {

void registerFontSubstitutions()
{
    const QString target = QStringLiteral("DejaVu Sans");
    for (const char* family : {"Verdana", "Tahoma", "MS Sans Serif", "Trebuchet MS", "Trebuchet", "Arial"})
        QFont::insertSubstitution(QString::fromLatin1(family), target);
}

QFont pixelFont(const QString& family, int pixelSize, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace crix
