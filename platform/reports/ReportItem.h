#pragma once
// One printable item of a band: a label, a data text, an expression, a memo,
// rich text or a shape. Items are plain descriptions; a band's BeforePrint
// handler may change any of their properties (text, visibility, position)
// before the band is measured.

#include "reports/ReportTypes.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace crix {
class Dataset;
}

namespace crix::reports {

class ReportItem {
public:
    using Formatter = std::function<QString(const QVariant&)>;
    using TextFunction = std::function<QString()>;

    ReportItem(ItemKind kind, const QString& name, const QRectF& geometry);

    ItemKind kind;
    ItemRole role;
    QString name;
    QRectF geometry;            // within the band, in design pixels
    bool visible = true;

    // Text items (labels, data texts, expressions, memos). Text wider than
    // the item wraps at word boundaries (or anywhere in a word longer than
    // the item) and the band grows: no text is ever cut off.
    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
    BandAlign bandAlign = BandAlign::None;
    // The item reaches to the band's right edge whatever the page width
    // (bars, rules, value columns).
    bool fullWidth = false;
    // Keep with next, within a band: the band is never cut right below this
    // item (a heading, a caption on a line of its own); when what follows
    // it in the band has to go to the next page, the item goes with at
    // least the first line of it.
    bool keepWithNext = false;

    QString text;               // label caption; fixed RTF of a rich item
    QStringList lines;          // memo lines
    Dataset* dataset = nullptr; // data texts and rich items bound to a column
    QString field;
    Formatter formatter;        // data texts: value to text (null: the value as text)
    TextFunction expression;    // expressions

    // Shapes.
    QColor fill;                // filled rectangles
    double penWidth = 1.0;      // rules and boxes, in pixels

    // The text a label, data text or expression prints now; a memo's lines
    // joined by newlines.
    QString currentText() const;
    // A rich item's RTF (or plain text) now.
    QString currentRtf() const;

    void setText(const QString& t) { text = t; }
    void setTop(double y) { geometry.moveTop(y); }
    void setHeight(double h) { geometry.setHeight(h); }

    bool isText() const;
    // The item grows with its content (text, memo, rich text); shapes keep
    // their size.
    bool canStretch() const { return isText() || kind == ItemKind::RichText; }

private:
    QVariant fieldValue() const;

    mutable const Dataset* m_cachedDataset = nullptr;
    mutable int m_cachedField = -1;
};

// The text of a value as the reports print it when no formatter is given:
// null as "", a time as "h:mm am", anything else as its text.
QString defaultText(const QVariant& value);

} // namespace crix::reports
