/*
 * Splits one menu line at each "~" into parent, image index, title, hint and page id. The first
 * two fields must be whole numbers or crix::MenuError is thrown, and the page id takes everything
 * after the fourth "~".
 */
#include "uMenuNode.h"

#include "core/CrixError.h"

namespace {
int toInteger(const QString& field, const char* what, const QString& line)
{
    bool ok = false;
    const int v = field.trimmed().toInt(&ok);
    if (!ok)
        throw crix::MenuError(QStringLiteral("The menu line \"%1\" has \"%2\" as its %3, which is not a whole number.")
                                  .arg(line, field, QLatin1String(what)));
    return v;
}

// The text before the next "~" from pos; pos moves past it.
QString nextField(const QString& line, int& pos)
{
    const int end = line.indexOf(QLatin1Char('~'), pos);
    QString field;
    // With no "~" left, the field runs to the end and pos sits at the line's size, so any later
    // fields come out empty.
    if (end < 0) {
        field = line.mid(pos);
        pos = line.size();
    } else {
        field = line.mid(pos, end - pos);
        pos = end + 1;
    }
    return field;
}
} // namespace

TMenuNodeRec ParseMenuNode(const QString& line)
{
    TMenuNodeRec r;
    int pos = 0;
    r.Parent = toInteger(nextField(line, pos), "parent", line);
    r.ImageIndex = toInteger(nextField(line, pos), "image index", line);
    r.Title = nextField(line, pos);
    r.Hint = nextField(line, pos);
    // Taken raw, so any further "~" stays inside the page id text.
    r.PageId = line.mid(pos);
    return r;
}
