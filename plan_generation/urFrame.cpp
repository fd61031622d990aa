/*
 * Builds the parts every plan report layout shares and runs one report through a generation. Small
 * helpers supply the frame's fonts and navy colour and chain BeforePrint handlers on a band.
 * TRecordLines stacks caption-and-value items on a band: its own y moves down one line per item,
 * and the band's height grows to match. TfrmReportFrame's constructor lays out the page, header,
 * title bar and footer from the report table entry; the deriving layout then adds its queries with
 * addQuery and its bands. prepareReport opens those queries inside one read transaction, fills the
 * header and prepares the pages, and exportReport writes only once that has produced pages.
 */
#include "urFrame.h"

#include "urFamilies.h"

#include "core/CrixError.h"
#include "data/DataSource.h"
#include "data/Dataset.h"
#include "data/SqlStatement.h"
#include "reports/Formatters.h"
#include "reports/Typesetter.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSqlDatabase>

using namespace crix;
using namespace crix::reports;

namespace frame {

namespace {
QFont verdana(double points, bool bold)
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}
} // namespace

QFont captionFont() { return verdana(9, false); }
QFont valueFont() { return verdana(11, false); }
QFont boldFont() { return verdana(11, true); }
QColor navy() { return QColor(0, 0, 128); }

QFont headingFont()
{
    return verdana(kHeadingPoints, true);
}

void addBeforePrint(ReportBand& band, ReportBand::BeforePrint handler)
{
    // With no handler yet, the new one is installed as it is; the wrapping below is needed only
    // once the band already has one.
    if (!band.beforePrint) {
        band.beforePrint = std::move(handler);
        return;
    }
    // Both handlers move into the new lambda, so each call nests one level deeper: adding a, then
    // b, then c runs c after the (a then b) wrapper, and c is skipped whenever a or b sets print
    // to false.
    band.beforePrint = [first = std::move(band.beforePrint), then = std::move(handler)](ReportBand& b, bool& print) {
        first(b, print);
        if (print)
            then(b, print);
    };
}

} // namespace frame

using namespace frame;

DocumentInfo TPsQRFilters::info(ExportFormat format) const
{
    switch (format) {
    case ExportFormat::Pdf: return PDFSettings;
    case ExportFormat::Rtf: return RTFSettings;
    case ExportFormat::Html: return HTMLSettings;
    // PDF, RTF and HTML each have their own set; every other format gets a default-constructed
    // DocumentInfo.
    default: return {};
    }
}

// --- record lines ---

TRecordLines::TRecordLines(ReportBand& band, double top, double indent) : m_band(band), m_y(top), m_indent(indent)
{
}

void TRecordLines::next(double height)
{
    // The band's height only grows. With a band 0 high and a top of 0, two lines leave m_y at 44
    // and the band 44 high, while a band already 60 high stays 60.
    m_y += height;
    m_band.height = std::max(m_band.height, m_y);
}

void TRecordLines::skip(double pixels)
{
    next(pixels);
}

ReportItem& TRecordLines::addCaption(const QString& text, const QString& name)
{
    // Auto names count up across this object's captions (lblCaption1, lblCaption2, ...); a name
    // given by the caller leaves m_count unchanged. The label sits 2 pixels below the line top and
    // is 15 high, inside the 22-pixel line.
    const QString n = name.isEmpty() ? QStringLiteral("lblCaption%1").arg(++m_count) : name;
    return m_band.addLabel(n, QRectF(m_indent, m_y + 2, kCaptionWidth, 15), text, captionFont());
}

namespace {
QRectF valueRect(double indent, double y)
{
    // The value column starts kValueX past the indent and runs to kWidth: indent 0 gives x 204 and
    // width 420, indent 20 gives x 224 and width 400.
    return QRectF(indent + kValueX, y, kWidth - indent - kValueX, 17);
}
} // namespace

ReportItem& TRecordLines::data(const QString& caption, Dataset* dataset, const QString& field,
                               ReportItem::Formatter formatter, const QString& captionName)
{
    addCaption(caption, captionName);
    // The value is bound to the dataset's field, formatted by formatter when one is given, and
    // shares the caption's line top; next() then moves one kLine down.
    ReportItem& v = m_band.addData(field, valueRect(m_indent, m_y), dataset, field, valueFont(), std::move(formatter));
    v.fullWidth = true;
    next();
    return v;
}

ReportItem& TRecordLines::timing(const QString& caption, Dataset* dataset)
{
    // Same as data, with the column fixed as Timing and families::timingText as the formatter.
    return data(caption, dataset, QStringLiteral("Timing"), families::timingText);
}

ReportItem& TRecordLines::label(const QString& caption, const QString& valueName)
{
    addCaption(caption, QString());
    // The label starts empty and is marked as a value; a handler finds it by valueName and sets
    // its text.
    ReportItem& v = m_band.addLabel(valueName, valueRect(m_indent, m_y), QString(), valueFont());
    v.role = ItemRole::Value;
    v.fullWidth = true;
    next();
    return v;
}

ReportItem& TRecordLines::expression(const QString& caption, ReportItem::TextFunction f)
{
    addCaption(caption, QString());
    // The expression's name reuses the counter that addCaption has just raised: after one
    // auto-captioned data line (count 1), this call makes lblCaption2 and expr2. The text comes
    // from f each time the item prints.
    ReportItem& v = m_band.addExpression(QStringLiteral("expr%1").arg(m_count), valueRect(m_indent, m_y), std::move(f), valueFont());
    v.fullWidth = true;
    next();
    return v;
}

void TRecordLines::other(Dataset* dataset, const QString& suffix)
{
    // Unlike the other lines, this caption is an expression that families::otherCaption computes
    // from the dataset at print time. It does not go through addCaption, so m_count does not
    // change, and its role is set to Caption by hand; the value reads the column Other plus
    // suffix.
    ReportItem& c = m_band.addExpression(
        QStringLiteral("lblOther") + suffix, QRectF(m_indent, m_y + 2, kCaptionWidth, 15),
        [dataset, suffix] { return families::otherCaption(*dataset, suffix); }, captionFont());
    c.role = ItemRole::Caption;
    ReportItem& v = m_band.addData(QStringLiteral("Other") + suffix, valueRect(m_indent, m_y), dataset,
                                   QStringLiteral("Other") + suffix, valueFont());
    v.fullWidth = true;
    next();
}

void TRecordLines::numbers(Dataset* ds, const QString& s)
{
    // Seven data lines and then the Other line make eight lines, so the block is 8 × 22 = 176
    // pixels high. The suffix is appended to each column name, so suffix 2 reads BizTel12,
    // BizTel22, HomeTel2 and so on.
    data(QStringLiteral("Business Phone 1:"), ds, QStringLiteral("BizTel1") + s);
    data(QStringLiteral("Business Phone 2:"), ds, QStringLiteral("BizTel2") + s);
    data(QStringLiteral("Home Phone:"), ds, QStringLiteral("HomeTel") + s);
    data(QStringLiteral("Mobile Phone:"), ds, QStringLiteral("Mobile") + s);
    data(QStringLiteral("Pager:"), ds, QStringLiteral("Pager") + s);
    data(QStringLiteral("Email 1:"), ds, QStringLiteral("Email1") + s);
    data(QStringLiteral("Email 2:"), ds, QStringLiteral("Email2") + s);
    other(ds, s);
}

ReportItem& TRecordLines::address(Dataset* ds)
{
    ReportItem& m = memo(QStringLiteral("Address:"), QStringLiteral("mAddress"));
    // The address is filled through addBeforePrint, so it runs after any handler the band already
    // has, and only while those leave print true; it reads the dataset's current record at each
    // print.
    addBeforePrint(m_band, [&m, ds](ReportBand&, bool&) { m.lines = families::addressLines(*ds); });
    return m;
}

ReportItem& TRecordLines::memo(const QString& caption, const QString& memoName)
{
    addCaption(caption, QString());
    ReportItem& m = m_band.addMemo(memoName, valueRect(m_indent, m_y), valueFont());
    m.fullWidth = true;
    // The memo reserves one kLine here whatever its line count will be; its rectangle is a single
    // 17-pixel value line.
    next();
    return m;
}

ReportItem& TRecordLines::rich(const QString& caption, Dataset* dataset, const QString& field)
{
    addCaption(caption, QString());
    ReportItem& r = m_band.addRich(field, valueRect(m_indent, m_y), dataset, field, valueFont());
    r.fullWidth = true;
    next();
    return r;
}

ReportItem& TRecordLines::caption(const QString& text, const QString& name)
{
    ReportItem& c = addCaption(text, name);
    c.fullWidth = true;
    // It heads the lines below it: never the last line of a page.
    c.keepWithNext = true;
    next();
    return c;
}

// --- the frame ---

TfrmReportFrame::TfrmReportFrame(int reportId, const QString& connectionName)
    : m_entry(reportTableEntry(reportId)), m_connection(connectionName)
{
    // An unknown reportId throws before anything is built, so m_entry is never null in a
    // constructed frame and entry() can dereference it.
    if (!m_entry)
        throw Error(QStringLiteral("There is no report layout number %1.").arg(reportId));
    // Letter is 215.9 mm wide; less 2 × 25.4 mm, that leaves 165.1 mm, which is 6.5 inches or 624
    // pixels at 96 per inch, the kWidth used across the bands.
    QuickRep1.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                        QMarginsF(25.4, 12.7, 25.4, 12.7), QPageLayout::Millimeter));

    ReportBand& header = QuickRep1.setPageHeader(QStringLiteral("PageHeaderBand1"), 44);
    // The company name is 36 high on the left, spanning both 18-pixel lines that the plan title
    // and the date fill on the right.
    lblCompanyName = &header.addLabel(QStringLiteral("lblCompanyName"), QRectF(0, 0, 360, 36), QString(), boldFont());
    ReportItem& plan = header.addLabel(QStringLiteral("lblPlan"), QRectF(0, 0, 250, 18),
                                       QStringLiteral("Incident Management Plan"), boldFont());
    lblDate = &header.addLabel(QStringLiteral("lblDate"), QRectF(0, 18, 250, 18), QString(), valueFont());
    // Both right-hand labels are aligned to the band's right side, and their text is right-aligned
    // within them.
    for (ReportItem* i : {&plan, lblDate}) {
        i->bandAlign = BandAlign::Right;
        i->alignment = Qt::AlignRight;
    }
    // Marked as values because prepareReport sets their text for each run.
    lblCompanyName->role = lblDate->role = ItemRole::Value;

    ReportBand& title = QuickRep1.setTitle(QStringLiteral("TitleBand1"), 70);
    // A 32-pixel navy bar; the heading label lies over it from y 5 to y 29, in white and centred.
    title.addFilledRect(QStringLiteral("shpTitleBar"), QRectF(0, 0, kWidth, 32), navy()).fullWidth = true;
    lblHeading = &title.addLabel(QStringLiteral("lblHeading"), QRectF(0, 5, kWidth, 24),
                                 QString::fromUtf8(m_entry->heading), headingFont());
    lblHeading->role = ItemRole::Heading;
    lblHeading->color = Qt::white;
    lblHeading->alignment = Qt::AlignHCenter;
    lblHeading->fullWidth = true;
    // The introduction memo starts 12 pixels below the bar; setIntroduction or a layout's handler
    // fills its lines.
    mBodyTest = &title.addMemo(QStringLiteral("mBodyTest"), QRectF(0, 44, kWidth, 17), valueFont());
    mBodyTest->fullWidth = true;

    ReportBand& footer = QuickRep1.setPageFooter(QStringLiteral("PageFooterBand1"), 24);
    QFont small = valueFont();
    small.setPointSizeF(8);
    footer.addLabel(QStringLiteral("lblProduced"), QRectF(0, 6, 300, 14), QStringLiteral("Document Produced by CRIX\u2122"), small);
    lblPageNumber = &footer.addLabel(QStringLiteral("lblPageNumber"), QRectF(0, 6, 200, 14), QString(), small);
    lblPageNumber->bandAlign = BandAlign::Centre;
    lblPageNumber->alignment = Qt::AlignHCenter;
    // Layouts in family F1 get families::clearPageNumber assigned directly as the footer's
    // handler.
    if (m_entry->families & F1)
        footer.beforePrint = families::clearPageNumber;

    DocumentInfo info;
    info.title = QString::fromUtf8(m_entry->title);
    info.subject = QString::fromLatin1(kReportSubject);
    info.author = QString::fromLatin1(kReportAuthor);
    info.creator = QString::fromLatin1(kReportCreator);
    info.keywords = QString::fromUtf8(m_entry->keywords);
    // One set is copied to all three formats first and the HTML keywords are replaced afterwards;
    // in the other order the HTML keywords would be overwritten.
    PsQRFilters.PDFSettings = PsQRFilters.RTFSettings = PsQRFilters.HTMLSettings = info;
    PsQRFilters.HTMLSettings.keywords = QString::fromUtf8(m_entry->htmlKeywords);
}

TfrmReportFrame::~TfrmReportFrame()
{
    // The data sources go first: they hold on to the datasets.
    m_sources.clear();
    m_queries.clear();
}

Dataset* TfrmReportFrame::addQuery(const QString& name, const QString& sql, Dataset* master)
{
    // The frame owns every dataset through m_queries; the returned pointer stays valid until the
    // frame is destroyed.
    auto ds = std::make_unique<Dataset>(nullptr, name);
    ds->setConnectionName(m_connection);
    ds->setSql(sql);
    if (master) {
        // The detail follows the master: its parameters are the master's
        // same-named columns.
        auto source = std::make_unique<DataSource>(nullptr, QStringLiteral("ds") + master->objectName().mid(3));
        source->setDataset(master);
        ds->setParamSource(source.get());
        m_sources.push_back(std::move(source));
    }
    m_queries.push_back(std::move(ds));
    return m_queries.back().get();
}

Dataset* TfrmReportFrame::query(const QString& name) const
{
    // Names compare without regard to case; the first match wins, and a name never added gives
    // null.
    for (const auto& q : m_queries)
        if (q->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return q.get();
    return nullptr;
}

void TfrmReportFrame::openQueries()
{
    // Names in the table's list that the layout never added are skipped. An active query is
    // requeried so a second run reads the database afresh, and each query is left on its first
    // record.
    for (const QString& name : m_entry->queries)
        if (Dataset* q = query(name)) {
            if (q->isActive())
                q->requery();
            else
                q->open();
            q->first();
        }
}

void TfrmReportFrame::setIntroduction(const QString& text)
{
    // Each newline starts a new line of the memo; an empty text gives one empty line.
    mBodyTest->lines = text.split(QLatin1Char('\n'));
}

ReportGroup& TfrmReportFrame::addRecordBlock(DataBand& level, const QString& keyField, bool newPage, Dataset* record,
                                             const QString& nameField)
{
    // The group header is 38 high and the footer 18. The caption sits at y 6 and the header's
    // 2-pixel navy rule at y 28; the footer's rule is at y 8.
    ReportGroup& g = level.addGroup(keyField, QStringLiteral("GroupHeaderBand1"), 38, QStringLiteral("GroupFooterBand1"), 18);
    g.header->forceNewPage = newPage;
    // The caption never ends a page without the record under it.
    g.header->keepWithNext = true;
    ReportItem& caption = g.header->addLabel(QStringLiteral("lblSection"), QRectF(0, 6, kWidth, 18),
                                             QString::fromUtf8(m_entry->sectionCaption), boldFont());
    caption.fullWidth = true;
    g.header->addRule(QStringLiteral("shpSection"), 28, kWidth, 2, navy()).fullWidth = true;
    g.footer->addRule(QStringLiteral("shpFooter"), 8, kWidth, 2, navy()).fullWidth = true;
    // Without a record, the block has no continued band.
    if (record)
        continueBlock(g, record, nameField, true);
    return g;
}

void TfrmReportFrame::continueBlock(ReportGroup& group, Dataset* record, const QString& nameField, bool rule)
{
    // The band and label names carry keyField, so blocks on different keys in one report get
    // distinct names. With the rule, the band is 38 high with the name at y 6, matching a block
    // header; without it, the band is 24 high with the name at y 4.
    ReportBand& band = group.setContinued(QStringLiteral("ContinuedBand") + group.keyField, rule ? 38 : 24);
    ReportItem& name = band.addLabel(QStringLiteral("lblContinued") + group.keyField, QRectF(0, rule ? 6 : 4, kWidth, 18),
                                     QString(), boldFont());
    name.fullWidth = true;
    if (rule)
        band.addRule(QStringLiteral("shpContinued") + group.keyField, 28, kWidth, 2, navy()).fullWidth = true;
    // Assigned directly, replacing any earlier handler; it reads nameField from the record's
    // current row each time the band prints.
    band.beforePrint = [&name, record, nameField](ReportBand&, bool&) {
        name.text = families::continuedCaption(record->value(nameField).toString());
    };
}

QString TfrmReportFrame::functionsSql(const QString& link, const QString& key)
{
    // Both placeholders come from the arguments: link Link and key KeyID give FROM Link JOIN ...
    // WHERE Link.KeyID = :KeyID, so a detail bound to a master picks up the master's KeyID column.
    // The LEFT JOIN keeps functions that have no category.
    return QStringLiteral(
               "SELECT BizFunctions.BizFunctionID, BizFunctions.BizFunction, BizFunctions.FunctionCatID, "
               "FunctionCats.FunctionCat FROM %1 JOIN BizFunctions ON BizFunctions.BizFunctionID = %1.BizFunctionID "
               "LEFT JOIN FunctionCats ON FunctionCats.FunctionCatID = BizFunctions.FunctionCatID "
               "WHERE %1.%2 = :%2 ORDER BY FunctionCats.FunctionCat COLLATE LOCALE, BizFunctions.FunctionCatID, "
               "BizFunctions.BizFunction COLLATE LOCALE, BizFunctions.BizFunctionID")
        .arg(link, key);
}

QString TfrmReportFrame::byActivationTimeSql()
{
    // For rows with a time, TimingID IS NULL is false, which sorts before true, so those rows come
    // first, ordered by TimingID ascending.
    return QStringLiteral("Timings.TimingID IS NULL, Timings.TimingID");
}

QString TfrmReportFrame::timeOrdered(const QString& sql)
{
    // Every {time} is replaced in a copy; sql itself is left unchanged.
    return QString(sql).replace(QLatin1String("{time}"), byActivationTimeSql());
}

QString TfrmReportFrame::personNameSql(const QString& table, const QString& s)
{
    // SQLite's two-argument TRIM strips spaces and commas from both ends. LastName L with the rest
    // missing gives 'L,  ' and then 'L'; only FirstName F gives ', F ' and then 'F'.
    return QStringLiteral("TRIM(IFNULL(%1.LastName%2, '') || ', ' || IFNULL(%1.FirstName%2, '') || ' ' || IFNULL(%1.Initials%2, ''), ' ,')")
        .arg(table, s);
}

namespace {

// The queries of one report read one state of the database, and the file is
// locked once for all of them instead of once per query (the sub-lists of a
// long report are read thousands of times).
class ReadSnapshot {
public:
    explicit ReadSnapshot(const QString& connection)
        : m_db(QSqlDatabase::database(connection, false))
    {
        // The database is looked up without being opened. A snapshot begins only on an open
        // connection that has no Transaction of its own active and that accepts a transaction;
        // otherwise the queries run without one and nothing is rolled back.
        m_open = m_db.isOpen() && !Transaction::active(connection) && m_db.transaction();
    }
    ~ReadSnapshot()
    {
        // Rolling back ends the read transaction; the report only reads, so there is nothing to
        // keep.
        if (m_open)
            m_db.rollback();
    }

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

} // namespace

ExportResult TfrmReportFrame::prepareReport(const QString& organization, const QDate& date)
{
    const QString name = QString::fromUtf8(m_entry->treeName);
    // Created before the queries open and destroyed on every return, error returns included, so
    // all the reads of prepare() fall within it.
    const ReadSnapshot snapshot(m_connection);
    // Cleared first so that notices added while preparing belong to this report only.
    m_notices.clear();
    try {
        openQueries();
        if (TDocumentArray* documents = documentArray()) {
            const Dataset* q = query(QString::fromUtf8(m_entry->documentsQuery));
            // One default entry per record of the documents query, or none when the layout has no
            // such query.
            documents->assign(q ? size_t(q->recordCount()) : 0, {});
        }
        lblCompanyName->text = organization;
        lblDate->text = formatLongDate(date);
        // The heading is fitted before prepare() so that the pages use the reduced size.
        fitHeading();
        QuickRep1.prepare();
    } catch (const Error& e) {
        return {ExportStatus::PrepareFailed,
                QStringLiteral("The report \"%1\" could not be prepared: %2").arg(name, e.message())};
    } catch (const std::exception& e) {
        return {ExportStatus::PrepareFailed,
                QStringLiteral("The report \"%1\" could not be prepared: %2").arg(name, QString::fromLocal8Bit(e.what()))};
    }
    return {};
}

void TfrmReportFrame::fitHeading()
{
    if (!lblHeading)
        return;
    ensureReportFonts();
    // A full-width heading measures from its x to the report's content width; otherwise it
    // measures to its own right edge.
    const double width =
        (lblHeading->fullWidth ? QuickRep1.contentWidth() : lblHeading->geometry.right()) - lblHeading->geometry.x();
    QFont font = headingFont();
    // The size drops in half-point steps from 14: at most eight steps, stopping at 10 even when
    // the heading is still too wide there.
    while (font.pointSizeF() > kSmallestHeadingPoints && textWidth(font, lblHeading->text) > width)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    lblHeading->font = font;
}

ExportResult TfrmReportFrame::exportReport(ExportFormat format, const QString& fileName) const
{
    // A report that was never prepared, or that prepared no pages, returns PrepareFailed and
    // writes no file.
    if (QuickRep1.prepared().isEmpty())
        return {ExportStatus::PrepareFailed,
                QStringLiteral("The report \"%1\" has not been prepared, so \"%2\" was not written.")
                    .arg(QString::fromUtf8(m_entry->treeName), fileName)};
    return crix::reports::exportReport(QuickRep1.prepared(), format, {fileName, PsQRFilters.info(format)});
}
