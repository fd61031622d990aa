/*
 * Gives each report item a default role by kind and yields its current content. Text kinds go
 * through currentText and rich text through currentRtf. Both read bound fields through fieldValue,
 * which remembers the field's position per dataset and checks it before each use.
 */
#include "reports/ReportItem.h"

#include "data/Dataset.h"
#include "reports/Formatters.h"

namespace crix::reports {

namespace {

ItemRole defaultRole(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Label: return ItemRole::Caption;
    case ItemKind::DataText:
    case ItemKind::Expression:
    case ItemKind::Memo: return ItemRole::Value;
    case ItemKind::RichText: return ItemRole::Rich;
    case ItemKind::FilledRect: return ItemRole::Bar;
    case ItemKind::Rule: return ItemRole::Rule;
    case ItemKind::Box: return ItemRole::Box;
    }
    // A value outside the enumerators is treated as a value.
    return ItemRole::Value;
}

} // namespace

ReportItem::ReportItem(ItemKind k, const QString& n, const QRectF& g)
    : kind(k), role(defaultRole(k)), name(n), geometry(g)
{
}

bool ReportItem::isText() const
{
    return kind == ItemKind::Label || kind == ItemKind::DataText || kind == ItemKind::Expression
        || kind == ItemKind::Memo;
}

QVariant ReportItem::fieldValue() const
{
    // An unbound item, or a dataset that is closed or has no rows, gives an empty QVariant.
    if (!dataset || field.isEmpty() || !dataset->isActive() || dataset->isEmpty())
        return {};
    // Fields are made again when a dataset reopens, so the position is
    // checked against the name before it is used.
    const auto sameName = [this](const QString& name) {
        // Mostly spelt as the query spells it: compared exactly first.
        return name.size() == field.size() && (name == field || name.compare(field, Qt::CaseInsensitive) == 0);
    };
    // The position is looked up again when the dataset changed, the index fell out of range, or
    // the field at that index now has another name.
    if (m_cachedDataset != dataset || m_cachedField < 0 || m_cachedField >= dataset->fieldCount()
        || !sameName(dataset->fieldAt(m_cachedField)->name())) {
        m_cachedDataset = dataset;
        const Field* f = dataset->findField(field);
        // A missing field stores -1; since a negative index fails the check above, each later call
        // searches again.
        m_cachedField = f ? f->index() : -1;
    }
    if (m_cachedField < 0)
        return {};
    return dataset->currentValue(m_cachedField);
}

QString ReportItem::currentText() const
{
    switch (kind) {
    case ItemKind::Label: return text;
    case ItemKind::DataText: {
        const QVariant v = fieldValue();
        // A formatter, when set, takes over completely from defaultText.
        return formatter ? formatter(v) : defaultText(v);
    }
    case ItemKind::Expression: return expression ? expression() : QString();
    case ItemKind::Memo: return lines.join(QLatin1Char('\n'));
    // Rules, boxes, filled rects and rich text have no plain text.
    default: return {};
    }
}

QString ReportItem::currentRtf() const
{
    if (kind != ItemKind::RichText)
        return {};
    // A bound rich item prints its field's text; an unbound one prints its own text.
    if (dataset && !field.isEmpty())
        return fieldValue().toString();
    return text;
}

QString defaultText(const QVariant& value)
{
    // Null or invalid values give an empty string. Times go through formatTime, and every other
    // type through QVariant::toString.
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QTime)
        return formatTime(value);
    return value.toString();
}

} // namespace crix::reports
