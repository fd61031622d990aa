#pragma once
// What every report layout of the plan shares: the page (US Letter, 25.4 mm
// left and right, 12.7 mm top and bottom), the page header with the
// organisation's name and the date, the page footer, the title bar with the
// heading and the introduction, the record blocks of captions beside values,
// the layout's queries on the plan database, and the one-report steps of a
// generation run (prepare, export).
//
// A layout is a description: it derives from TfrmReportFrame, adds its
// queries and bands in its constructor, and attaches the shared handler
// families (urFamilies.h) and any handler of its own.

#include "uCommon3.h"
#include "urReportTable.h"

#include "reports/Report.h"
#include "reports/ReportExport.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <memory>
#include <vector>

namespace crix {
class DataSource;
class Dataset;
}

// Document information per export format; the formats that carry none
// (spreadsheet, text) get an empty set.
struct TPsQRFilters {
    crix::reports::DocumentInfo PDFSettings;
    crix::reports::DocumentInfo RTFSettings;
    crix::reports::DocumentInfo HTMLSettings;
    crix::reports::DocumentInfo info(crix::reports::ExportFormat format) const;
};

// Sizes and fonts of the frame, in design pixels (1/96 inch).
namespace frame {
inline constexpr double kWidth = 624;        // between the margins of a Letter page
inline constexpr double kLine = 22;          // one caption-and-value line
inline constexpr double kCaptionWidth = 196;
inline constexpr double kValueX = 204;
QFont captionFont();                         // Verdana 9 pt
QFont valueFont();                           // Verdana 11 pt
QFont boldFont();                            // Verdana 11 pt bold
// The title bar's heading: Verdana bold 14 pt, smaller for a long heading so
// that it stays on one line in the bar.
QFont headingFont();
inline constexpr double kHeadingPoints = 14;
inline constexpr double kSmallestHeadingPoints = 10;
QColor navy();
// Adds a BeforePrint handler to a band, after the one it has: a band can
// carry several families (an address block and Yes/No flags). The later
// handler does not run once an earlier one has left the band out.
void addBeforePrint(crix::reports::ReportBand& band, crix::reports::ReportBand::BeforePrint handler);
}

// Caption-and-value lines added to a band one below the other; the band
// grows to hold them.
class TRecordLines {
public:
    explicit TRecordLines(crix::reports::ReportBand& band, double top = 0, double indent = 0);

    crix::reports::ReportItem& data(const QString& caption, crix::Dataset* dataset, const QString& field,
                                    crix::reports::ReportItem::Formatter formatter = {},
                                    const QString& captionName = QString());
    // The record's activation time (its Timing column), "Not Assigned" when
    // it has none.
    crix::reports::ReportItem& timing(const QString& caption, crix::Dataset* dataset);
    // A value set at print time by a handler (named so the handler finds it).
    crix::reports::ReportItem& label(const QString& caption, const QString& valueName);
    crix::reports::ReportItem& expression(const QString& caption, crix::reports::ReportItem::TextFunction f);
    // The "Other" line of a person's numbers (suffix "2" for a second contact).
    void other(crix::Dataset* dataset, const QString& suffix = QString());
    // A person's numbers: "Business Phone 1:" to "Email 2:", then the "Other"
    // line (suffix "2": the second contact's).
    void numbers(crix::Dataset* dataset, const QString& suffix = QString());
    // "Address:" and the address lines of the record, filled each time the
    // band prints (the memo is named mAddress).
    crix::reports::ReportItem& address(crix::Dataset* dataset);
    crix::reports::ReportItem& memo(const QString& caption, const QString& memoName);
    crix::reports::ReportItem& rich(const QString& caption, crix::Dataset* dataset, const QString& field);
    // A caption on a line of its own.
    crix::reports::ReportItem& caption(const QString& text, const QString& name = QString());
    void skip(double pixels);
    double y() const { return m_y; }
    crix::reports::ReportBand& band() const { return m_band; }

private:
    crix::reports::ReportItem& addCaption(const QString& text, const QString& name);
    void next(double height = frame::kLine);

    crix::reports::ReportBand& m_band;
    double m_y;
    double m_indent;
    int m_count = 0;
};

class TfrmReportFrame {
public:
    TfrmReportFrame(int reportId, const QString& connectionName);
    virtual ~TfrmReportFrame();
    TfrmReportFrame(const TfrmReportFrame&) = delete;
    TfrmReportFrame& operator=(const TfrmReportFrame&) = delete;

    const TReportTableEntry& entry() const { return *m_entry; }
    int reportId() const { return m_entry->id; }

    crix::reports::Report QuickRep1;
    crix::reports::ReportItem* lblCompanyName = nullptr;
    crix::reports::ReportItem* lblDate = nullptr;
    crix::reports::ReportItem* lblHeading = nullptr;
    crix::reports::ReportItem* mBodyTest = nullptr;
    crix::reports::ReportItem* lblPageNumber = nullptr;
    TPsQRFilters PsQRFilters;

    // The layout's queries by name (null when it has none of that name).
    crix::Dataset* query(const QString& name) const;
    // Opens the queries the generation opens (the table's list), in order.
    void openQueries();
    // The layout's document array; null when its records carry no documents.
    virtual TDocumentArray* documentArray() { return nullptr; }

    // The steps of a generation run for this one report: queries opened, the
    // document array sized, the organisation's name and the date "dd mmmm
    // yyyy" in the header, pages prepared. A query that cannot be read gives
    // an error naming the report; nothing is exported then.
    crix::reports::ExportResult prepareReport(const QString& organization, const QDate& date);

    // The reports ticked for this run, by ReportID, set before prepareReport
    // (the table of contents lists them; other layouts ignore them).
    void setCheckedReports(std::vector<int> ids) { m_checkedReports = std::move(ids); }
    const std::vector<int>& checkedReports() const { return m_checkedReports; }
    // What the user should know about the report just prepared (a part of
    // the plan that reads differently because data is missing), one plain
    // sentence each; emptied by every prepareReport.
    const QStringList& notices() const { return m_notices; }
    // Exports the prepared pages with this layout's document information.
    crix::reports::ExportResult exportReport(crix::reports::ExportFormat format, const QString& fileName) const;

protected:
    crix::Dataset* addQuery(const QString& name, const QString& sql, crix::Dataset* master = nullptr);
    // Tells the user something about this preparation (see notices()).
    void addNotice(const QString& text) { m_notices << text; }
    void setIntroduction(const QString& text);
    // A record block: a group on keyField whose header carries the section
    // caption over a navy rule (a new page per group when newPage) and whose
    // footer is a navy rule. With a record, each page the block goes on to
    // starts with the record's name (its nameField) and "(continued)".
    crix::reports::ReportGroup& addRecordBlock(crix::reports::DataBand& level, const QString& keyField, bool newPage,
                                               crix::Dataset* record = nullptr, const QString& nameField = QString());
    // The record's name and "(continued)" at the top of each page a group's
    // block goes on to: over a navy rule like a block's caption (rule), or
    // in bold on a line of its own (an item inside a block).
    static void continueBlock(crix::reports::ReportGroup& group, crix::Dataset* record, const QString& nameField,
                              bool rule);

    // The functions of one record through its link table, bound to the
    // record's key (":" + keyField), by category, then function.
    static QString functionsSql(const QString& linkTable, const QString& keyField);

    // The ORDER BY terms of a list sorted by activation time: the records
    // with a time first, the most urgent first, those without one (no row in
    // Timings: 0, 10000 or an unknown key) last. The query joins Timings.
    static QString byActivationTimeSql();
    // sql with its "{time}" replaced by byActivationTimeSql().
    static QString timeOrdered(const QString& sql);

    // "LastName, FirstName Initials" of a table's person (suffix "2": the
    // second contact), without stray commas when parts are missing.
    static QString personNameSql(const QString& table, const QString& suffix = QString());

private:
    // The heading at the size that keeps it on one line at this page width.
    void fitHeading();

    const TReportTableEntry* m_entry;
    QString m_connection;
    std::vector<int> m_checkedReports;
    QStringList m_notices;
    std::vector<std::unique_ptr<crix::Dataset>> m_queries;
    std::vector<std::unique_ptr<crix::DataSource>> m_sources;
};
