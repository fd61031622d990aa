#include "richtext/Rtf.h"

#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace crix::rtf {

namespace {

QStringView withoutLeadingBlanks(const QString& text)
{
    QStringView v(text);
    while (!v.isEmpty() && (v.front().isSpace() || v.front() == QChar(0xFEFF) || v.front() == QChar(0)))
        v = v.mid(1);
    return v;
}

// A piece of RTF without the document header, as a page text cut at its
// figure marker leaves: it starts with a brace or a control word.
bool looksLikeFragment(const QString& text)
{
    const QStringView v = withoutLeadingBlanks(text);
    if (v.isEmpty())
        return false;
    const QChar first = v.front();
    if (first == QLatin1Char('{') || first == QLatin1Char('}'))
        return true;
    if (first == QLatin1Char('\\') && v.size() > 1) {
        const char16_t second = v[1].unicode();
        return (second >= 'a' && second <= 'z') || second == '\'' || second == '*';
    }
    return false;
}

} // namespace

bool looksLikeRtf(const QString& text)
{
    return withoutLeadingBlanks(text).startsWith(QLatin1String("{\\rtf"));
}

bool read(const QString& rtf, QTextCursor& cursor)
{
    if (cursor.isNull())
        return false;
    if (looksLikeRtf(rtf))
        return detail::readRtf(rtf, cursor, false);
    if (detail::hasContinuation(cursor) || looksLikeFragment(rtf))
        return detail::readRtf(rtf, cursor, true);
    if (rtf.isEmpty())
        return true;
    // Plain text where RTF was expected: shown as it is, in the format at the
    // cursor, one paragraph per line.
    QString text = rtf;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (QChar& ch : text) {
        const char16_t u = ch.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n') || (u >= 0xFDD0 && u <= 0xFDEF))
            ch = QChar(0xFFFD);
    }
    cursor.insertText(text);
    return true;
}

bool load(QTextDocument* document, const QString& rtf)
{
    if (!document)
        return false;
    detail::dropContinuation(document);
    // A load replaces the whole text: nothing to undo, so no undo steps are
    // recorded while reading (clear() empties the undo stack anyway).
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    document->clear();
    QTextCursor c(document);
    const bool loaded = read(rtf, c);
    document->setUndoRedoEnabled(undo);
    return loaded;
}

QString write(const QTextDocument* document)
{
    if (!document)
        return QString();
    return detail::writeDocument(*document);
}

QString write(const QTextDocumentFragment& fragment)
{
    QTextDocument doc;
    QTextCursor(&doc).insertFragment(fragment);
    return detail::writeDocument(doc);
}

namespace {

// Three properties an edge: width, colour, space.
enum : int {
    kTopRule = QTextFormat::UserProperty + 0x5210,
    kBottomRule = kTopRule + 3,
    kShading = kBottomRule + 3,
};

int ruleProperty(Qt::Edge edge)
{
    return edge == Qt::TopEdge ? kTopRule : kBottomRule;
}

} // namespace

void setParagraphRule(QTextBlockFormat& format, Qt::Edge edge, const ParagraphRule& rule)
{
    Q_ASSERT(edge == Qt::TopEdge || edge == Qt::BottomEdge);
    const int p = ruleProperty(edge);
    format.setProperty(p, rule.width);
    format.setProperty(p + 1, rule.color);
    format.setProperty(p + 2, rule.space);
}

std::optional<ParagraphRule> paragraphRule(const QTextBlockFormat& format, Qt::Edge edge)
{
    const int p = ruleProperty(edge);
    if (!format.hasProperty(p))
        return std::nullopt;
    return ParagraphRule{format.doubleProperty(p), format.colorProperty(p + 1), format.doubleProperty(p + 2)};
}

void setParagraphShading(QTextBlockFormat& format, const QColor& fill)
{
    format.setProperty(kShading, fill);
}

QColor paragraphShading(const QTextBlockFormat& format)
{
    return format.hasProperty(kShading) ? format.colorProperty(kShading) : QColor();
}

} // namespace crix::rtf
