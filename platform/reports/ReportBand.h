#pragma once
// Bands and the data tree of a report.
//
// A band is a horizontal strip of items with a design height; it grows with
// its stretching items (an item that grows pushes the items below it down).
// Child bands print right after their band, and only when it printed.
//
// A DataBand is one level of data: a dataset (or none: the band prints once),
// its group headers and footers, the detail band printed per row and the
// sub-details printed under each row. A sub-detail's dataset follows its
// parent: the engine reads it again for every parent row (the layout binds
// the parent's key as a parameter, through a data source on the parent), so
// the parent's BeforePrint already sees the rows of its sub-details.

#include "reports/ReportItem.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace crix {
class Dataset;
}

namespace crix::reports {

class ReportBand {
public:
    // Called before the band is measured and fitted: it may change items,
    // heights and positions, or set print to false to leave the band out
    // (its child bands with it).
    using BeforePrint = std::function<void(ReportBand& band, bool& print)>;
    // Called after the band has been placed.
    using AfterPrint = std::function<void(ReportBand& band)>;

    ReportBand(BandKind kind, const QString& name, double height);
    ReportBand(const ReportBand&) = delete;
    ReportBand& operator=(const ReportBand&) = delete;

    BandKind kind;
    QString name;
    double height;              // design height in pixels
    // Starts a new page before the band, unless no data band has printed on
    // the current page yet (see Report: the first-group rule).
    bool forceNewPage = false;
    bool enabled = true;
    // Keep with next: the band never ends a page without the first band
    // printed after it (its first child, the first detail row, the next
    // band of the flow). When that band has to start a new page, this band
    // (with the bands it is kept with itself) moves over with it. Set it on
    // group headers, list captions and section headings:
    //     group.header->keepWithNext = true;
    // A group footer, and the footer of a sub-detail, always moves with the
    // last band of its group: it never stands alone at the top of a page.
    bool keepWithNext = false;
    // Keep together: the band and its child bands stand on one page; when
    // they do not fit under what is already on the page they move to the
    // next one whole, and rich text in them is not cut. Only a block taller
    // than a whole page is still cut (it could not print otherwise). For
    // small blocks: a caption band with its one-line child, a short address.
    bool keepTogether = false;
    BeforePrint beforePrint;
    AfterPrint afterPrint;

    // Items, in the order they were added (which is also their paint order).
    ReportItem& add(ItemKind kind, const QString& name, const QRectF& geometry);
    ReportItem& addLabel(const QString& name, const QRectF& geometry, const QString& text, const QFont& font);
    ReportItem& addData(const QString& name, const QRectF& geometry, Dataset* dataset, const QString& field,
                        const QFont& font, ReportItem::Formatter formatter = {});
    ReportItem& addExpression(const QString& name, const QRectF& geometry, ReportItem::TextFunction f,
                              const QFont& font);
    ReportItem& addMemo(const QString& name, const QRectF& geometry, const QFont& font);
    ReportItem& addRich(const QString& name, const QRectF& geometry, Dataset* dataset, const QString& field,
                        const QFont& defaultFont);
    ReportItem& addFilledRect(const QString& name, const QRectF& geometry, const QColor& fill);
    ReportItem& addRule(const QString& name, double y, double width, double penWidth, const QColor& color);
    ReportItem& addBox(const QString& name, const QRectF& geometry, double penWidth = 1.0);

    // The item of that name (case-insensitive), or null.
    ReportItem* item(const QString& name) const;
    const std::vector<std::unique_ptr<ReportItem>>& items() const { return m_items; }

    ReportBand& addChild(const QString& name, double height);
    const std::vector<std::unique_ptr<ReportBand>>& children() const { return m_children; }

private:
    ReportItem& addBound(ItemKind kind, const QString& name, const QRectF& geometry, Dataset* dataset,
                         const QString& field, const QFont& font);

    std::vector<std::unique_ptr<ReportItem>> m_items;
    std::vector<std::unique_ptr<ReportBand>> m_children;
};

// Puts a new band into slot and returns it.
ReportBand& resetBand(std::unique_ptr<ReportBand>& slot, BandKind kind, const QString& name, double height);

// A group: a new header each time the key column changes from one row to the
// next, and a footer after the group's last row (the footer sees that row).
// A group with a continued band prints it at the top of every page its block
// goes on to (below the page header, outer groups first), so that a page
// read alone says whose block it holds; not on a page the whole block moved
// to. Its BeforePrint sees the group's current row.
struct ReportGroup {
    QString keyField;
    std::unique_ptr<ReportBand> header;
    std::unique_ptr<ReportBand> footer; // may be null
    std::unique_ptr<ReportBand> continued; // may be null

    ReportBand& setContinued(const QString& name, double height);
};

class DataBand {
public:
    explicit DataBand(Dataset* dataset = nullptr) : dataset(dataset) {}
    DataBand(const DataBand&) = delete;
    DataBand& operator=(const DataBand&) = delete;

    // Null: the detail prints once (a fixed page).
    Dataset* dataset;
    // Without rows: false prints nothing of this level (its header and
    // footer neither); true prints the detail band once with empty values
    // (and the header and footer around it).
    bool printIfEmpty = false;

    ReportGroup& addGroup(const QString& keyField, const QString& headerName, double headerHeight,
                          const QString& footerName = QString(), double footerHeight = 0);
    const std::vector<ReportGroup>& groups() const { return m_groups; }

    // The detail band of this level (created on first use).
    ReportBand& detail(const QString& name = QStringLiteral("DetailBand1"), double height = 22);
    ReportBand* detailBand() const { return m_detail.get(); }

    // Header and footer around the rows of a sub-detail.
    ReportBand& setHeader(const QString& name, double height);
    ReportBand& setFooter(const QString& name, double height);
    ReportBand* header() const { return m_header.get(); }
    ReportBand* footer() const { return m_footer.get(); }

    DataBand& addSubDetail(Dataset* dataset);
    const std::vector<std::unique_ptr<DataBand>>& subDetails() const { return m_subDetails; }

private:
    std::vector<ReportGroup> m_groups;
    std::unique_ptr<ReportBand> m_detail;
    std::unique_ptr<ReportBand> m_header;
    std::unique_ptr<ReportBand> m_footer;
    std::vector<std::unique_ptr<DataBand>> m_subDetails;
    bool m_isSubDetail = false;
};

} // namespace crix::reports
