/*
 * Builds the band tree of a report. Bands own their items and child bands, and data bands own
 * their groups, detail, header, footer and sub-details, all through unique_ptr. The objects
 * therefore stay where they are when the vectors grow, and the references the add methods return
 * stay valid as more are added. Each typed add helper goes through add() and then fills only the
 * fields its kind uses. addData builds on addBound. The set and reset methods put a new band into
 * a slot, replacing any band already there.
 */
#include "reports/ReportBand.h"

namespace crix::reports {

ReportBand::ReportBand(BandKind k, const QString& n, double h) : kind(k), name(n), height(h) {}

ReportItem& ReportBand::add(ItemKind kind, const QString& name, const QRectF& geometry)
{
    // The item is created on the heap, so the reference returned stays valid after later additions
    // reallocate m_items.
    m_items.push_back(std::make_unique<ReportItem>(kind, name, geometry));
    return *m_items.back();
}

ReportItem& ReportBand::addLabel(const QString& name, const QRectF& geometry, const QString& text, const QFont& font)
{
    ReportItem& i = add(ItemKind::Label, name, geometry);
    i.text = text;
    i.font = font;
    return i;
}

ReportItem& ReportBand::addBound(ItemKind kind, const QString& name, const QRectF& geometry, Dataset* dataset,
                                 const QString& field, const QFont& font)
{
    ReportItem& i = add(kind, name, geometry);
    i.dataset = dataset;
    i.field = field;
    i.font = font;
    return i;
}

ReportItem& ReportBand::addData(const QString& name, const QRectF& geometry, Dataset* dataset, const QString& field,
                                const QFont& font, ReportItem::Formatter formatter)
{
    // A data text item is a bound item plus an optional formatter; with none, currentText falls
    // back to defaultText.
    ReportItem& i = addBound(ItemKind::DataText, name, geometry, dataset, field, font);
    i.formatter = std::move(formatter);
    return i;
}

ReportItem& ReportBand::addExpression(const QString& name, const QRectF& geometry, ReportItem::TextFunction f,
                                      const QFont& font)
{
    ReportItem& i = add(ItemKind::Expression, name, geometry);
    i.expression = std::move(f);
    i.font = font;
    return i;
}

ReportItem& ReportBand::addMemo(const QString& name, const QRectF& geometry, const QFont& font)
{
    ReportItem& i = add(ItemKind::Memo, name, geometry);
    i.font = font;
    return i;
}

ReportItem& ReportBand::addRich(const QString& name, const QRectF& geometry, Dataset* dataset, const QString& field,
                                const QFont& defaultFont)
{
    // Rich text is bound like data text but keeps no formatter.
    return addBound(ItemKind::RichText, name, geometry, dataset, field, defaultFont);
}

ReportItem& ReportBand::addFilledRect(const QString& name, const QRectF& geometry, const QColor& fill)
{
    ReportItem& i = add(ItemKind::FilledRect, name, geometry);
    i.fill = fill;
    return i;
}

ReportItem& ReportBand::addRule(const QString& name, double y, double width, double penWidth, const QColor& color)
{
    // A rule is a strip starting at x 0 with the pen width as its height: addRule("r", 40, 500, 2,
    // c) gives QRectF(0, 40, 500, 2).
    ReportItem& i = add(ItemKind::Rule, name, QRectF(0, y, width, penWidth));
    i.penWidth = penWidth;
    i.color = color;
    return i;
}

ReportItem& ReportBand::addBox(const QString& name, const QRectF& geometry, double penWidth)
{
    ReportItem& i = add(ItemKind::Box, name, geometry);
    i.penWidth = penWidth;
    return i;
}

ReportItem* ReportBand::item(const QString& name) const
{
    // Handlers look items up as their bands print, among a few dozen: names
    // of another length never match (case folding keeps the length), so
    // most are passed over without comparing their characters.
    for (const auto& i : m_items)
        if (i->name.size() == name.size() && i->name.compare(name, Qt::CaseInsensitive) == 0)
            return i.get();
    // Children are searched only after all of this band's own items, depth first and in the order
    // they were added. A name in the band therefore wins over the same name in a child.
    for (const auto& c : m_children)
        if (ReportItem* i = c->item(name))
            return i;
    return nullptr;
}

ReportBand& ReportBand::addChild(const QString& name, double height)
{
    m_children.push_back(std::make_unique<ReportBand>(BandKind::Child, name, height));
    return *m_children.back();
}

ReportGroup& DataBand::addGroup(const QString& keyField, const QString& headerName, double headerHeight,
                                const QString& footerName, double footerHeight)
{
    ReportGroup g;
    g.keyField = keyField;
    g.header = std::make_unique<ReportBand>(BandKind::GroupHeader, headerName, headerHeight);
    // An empty footer name leaves the footer null, and footerHeight is then ignored.
    if (!footerName.isEmpty())
        g.footer = std::make_unique<ReportBand>(BandKind::GroupFooter, footerName, footerHeight);
    m_groups.push_back(std::move(g));
    // The reference is to an element of m_groups, so it holds only until the next addGroup. The
    // header and footer bands it owns are heap objects and keep their addresses.
    return m_groups.back();
}

ReportBand& ReportGroup::setContinued(const QString& name, double height)
{
    // Replaces any continued band already set; references to the old one no longer point to a live
    // band.
    return resetBand(continued, BandKind::Continued, name, height);
}

ReportBand& DataBand::detail(const QString& name, double height)
{
    // Created on the first call only: later calls ignore name and height and return the same band.
    // The kind depends on m_isSubDetail, which addSubDetail sets after construction, so detail()
    // must be called on the level it returns.
    if (!m_detail)
        m_detail = std::make_unique<ReportBand>(m_isSubDetail ? BandKind::SubDetail : BandKind::Detail, name, height);
    return *m_detail;
}

ReportBand& DataBand::setHeader(const QString& name, double height)
{
    return resetBand(m_header, BandKind::Header, name, height);
}

ReportBand& DataBand::setFooter(const QString& name, double height)
{
    return resetBand(m_footer, BandKind::Footer, name, height);
}

ReportBand& resetBand(std::unique_ptr<ReportBand>& slot, BandKind kind, const QString& name, double height)
{
    // The old band in slot is destroyed here.
    slot = std::make_unique<ReportBand>(kind, name, height);
    return *slot;
}

DataBand& DataBand::addSubDetail(Dataset* ds)
{
    m_subDetails.push_back(std::make_unique<DataBand>(ds));
    // Must be set before detail() is first called on the new level, or its detail band would get
    // kind Detail instead of SubDetail.
    m_subDetails.back()->m_isSubDetail = true;
    return *m_subDetails.back();
}

} // namespace crix::reports
