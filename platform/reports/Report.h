#pragma once
// A banded report: its page, its fixed bands (page header, title, summary,
// page footer) and its data tree, and the engine that prepares it into pages.
//
// How a report prints:
// - Every page starts with the page header (on page 1 only when
//   printHeaderOnFirstPage) and ends with the page footer pinned to the
//   bottom margin (on the last page only when printFooterOnLastPage).
// - Page 1 has the title band below the header.
// - Then the master data band: per row its changed group headers, the detail
//   band with its children, the sub-details, and the group footers of every
//   group that ends with this row (printed while the dataset still stands on
//   it). A master without a dataset prints its detail once. Then the summary.
// - A band that does not fit in the space left moves to the next page. A band
//   holding rich text is cut instead, at a line of the text, and goes on at
//   the top of the next page; so is a band taller than a whole page, at the
//   lines of its stretching items.
// - Keep rules (see ReportBand): a band marked keepWithNext never ends a
//   page without the band printed after it, a band marked keepTogether is
//   not split from its child bands, and a group footer (or a sub-detail's
//   footer) moves with the last band of its group rather than stand alone
//   on a page. Inside a band that is cut, an item marked keepWithNext (a
//   heading, a caption above its value) never ends the part that stays. Moving a band moves its printed items: AfterPrint handlers
//   that run after the move (the group footer's, for instance) see the page
//   the band finally stands on; BeforePrint handlers run before any of it.
// - Continued headers: a group with a continued band (see ReportGroup)
//   prints it at the top of each page its block goes on to, when part of
//   the block stays on the page before; a block that moves whole does not.
//   The flow exporters leave these bands out.
// - "Force new page": a band that forces a new page starts one only when a
//   data band has already printed on the current page; the page header and
//   the title band do not count. So the first group begins on page 1, right
//   under the title, and every later group on a page of its own.
// - BeforePrint handlers run before their band is measured, with the page
//   the report stands on at that moment (before any break the band causes);
//   AfterPrint handlers run once it is placed, with the page it ended on.
//
// Preparing again from the same data gives the same pages.
//
// Every item bound to a column is checked when its dataset is open: an item
// naming a column its query lacks stops the preparation with an error that
// names the item, its band, the column and the query (a misspelt field name
// never prints blank without a word).

#include "reports/PreparedReport.h"
#include "reports/ReportBand.h"

#include <QPageLayout>
#include <functional>
#include <memory>

namespace crix::reports {

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Page size, orientation and margins (default: US Letter portrait
    // without margins).
    void setPageLayout(const QPageLayout& layout) { m_pageLayout = layout; }
    const QPageLayout& pageLayout() const { return m_pageLayout; }
    // Changes size and orientation, keeping the margins.
    void setPageSize(const QPageSize& size, QPageLayout::Orientation orientation);
    // The page and the width between the margins, in design pixels.
    QSizeF pageSizePx() const;
    double contentWidth() const;

    ReportBand& setPageHeader(const QString& name, double height);
    ReportBand& setTitle(const QString& name, double height);
    ReportBand& setSummary(const QString& name, double height);
    ReportBand& setPageFooter(const QString& name, double height);
    ReportBand* pageHeader() const { return m_pageHeader.get(); }
    ReportBand* title() const { return m_title.get(); }
    ReportBand* summary() const { return m_summary.get(); }
    ReportBand* pageFooter() const { return m_pageFooter.get(); }
    bool printHeaderOnFirstPage = true;
    bool printFooterOnLastPage = true;

    DataBand& master() { return m_master; }

    // Each sub-detail list that follows its parent row by a key is read once
    // for all parent rows (Dataset::beginGroupedReads) rather than again for
    // every one; false reads it per parent row, as a check of the pages.
    bool groupDetailReads = true;

    // Runs when preparation starts, before the first band.
    std::function<void(Report&)> beforePrint;

    // Builds the pages. Errors of the datasets and handlers leave this
    // function (and leave no pages behind).
    void prepare();
    const PreparedReport& prepared() const { return m_prepared; }
    PreparedReport takePrepared();
    void clearPrepared() { m_prepared.clear(); }

    // While preparing (for the handlers): the page being filled (1-based)
    // and the number of the master row being printed (1-based; 0 before the
    // first row).
    int pageNumber() const { return m_pageNumber; }
    int recordNumber() const { return m_recordNumber; }

    // The item of that name in any band (case-insensitive), or null.
    ReportItem* findItem(const QString& name) const;

    // How many lines a text item (a memo, a label) prints now at its width:
    // its lines after word wrapping. Layouts that place bands by line count
    // ask this before preparing.
    static int printedLineCount(const ReportItem& item);

private:
    class Engine;
    friend class Engine;

    QPageLayout m_pageLayout;
    std::unique_ptr<ReportBand> m_pageHeader, m_title, m_summary, m_pageFooter;
    DataBand m_master;
    PreparedReport m_prepared;
    int m_pageNumber = 0;
    int m_recordNumber = 0;
};

} // namespace crix::reports
