#pragma once
// Small report layouts for the engine and exporter tests: a real SQLite file
// with a few tables, datasets over it, and a frame of page header, title and
// page footer like the plan's reports.

#include "../data/DataFixture.h"

#include "data/DataSource.h"
#include "data/Dataset.h"
#include "reports/Report.h"

#include <QFont>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QStringList>
#include <memory>
#include <vector>

namespace crix::test {

inline QFont reportFont(double points = 11, bool bold = false)
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// A statement with bound values (texts with quotes and backslashes).
inline void execBound(const TempDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(QSqlDatabase::database(db.connection()));
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// Datasets and data sources owned by the test.
class Queries {
public:
    explicit Queries(const QString& connection) : m_connection(connection) {}

    Dataset* add(const QString& name, const QString& sql, Dataset* parent = nullptr)
    {
        auto ds = std::make_unique<Dataset>(nullptr, name);
        ds->setConnectionName(m_connection);
        ds->setSql(sql);
        if (parent) {
            auto src = std::make_unique<DataSource>();
            src->setDataset(parent);
            ds->setParamSource(src.get());
            m_sources.push_back(std::move(src));
        }
        m_sets.push_back(std::move(ds));
        return m_sets.back().get();
    }

private:
    QString m_connection;
    std::vector<std::unique_ptr<Dataset>> m_sets;
    std::vector<std::unique_ptr<DataSource>> m_sources;
};

// Letter portrait, 1 inch left and right, half an inch top and bottom; a
// 40 px page header, a 20 px page footer and a 30 px title band. The body of
// a page is 1056 - 48 - 48 - 40 - 20 = 900 px high, 624 px wide.
constexpr double kHeader = 40, kFooter = 20, kTitle = 30;
constexpr double kBodyTop = 48 + kHeader;        // y where the body starts
constexpr double kBodyLimit = 1056 - 48 - kFooter; // y where the footer starts

inline void frame(reports::Report& r, bool title = true)
{
    using namespace reports;
    r.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                QMarginsF(25.4, 12.7, 25.4, 12.7), QPageLayout::Millimeter));
    ReportBand& h = r.setPageHeader(QStringLiteral("PageHeader"), kHeader);
    h.addLabel(QStringLiteral("lblHeader"), QRectF(0, 0, 300, 20), QStringLiteral("Header text"), reportFont());
    ReportBand& f = r.setPageFooter(QStringLiteral("PageFooter"), kFooter);
    f.addLabel(QStringLiteral("lblFooter"), QRectF(0, 0, 300, 18), QStringLiteral("Footer text"), reportFont(8));
    if (title)
        r.setTitle(QStringLiteral("Title"), kTitle)
            .addLabel(QStringLiteral("lblTitle"), QRectF(0, 0, 624, 24), QStringLiteral("TITLE"), reportFont(14, true));
}

// A record block over items (ItemID, Name, Notes): a group on keyField whose
// header, a page of its own, carries a section caption, a footer rule, and
// a detail of a caption beside the name and one beside the rich notes.
inline reports::ReportGroup& addRecordBands(reports::Report& r, Dataset* items, const QString& keyField)
{
    using namespace reports;
    r.master().dataset = items;
    ReportGroup& g = r.master().addGroup(keyField, QStringLiteral("GroupHeader"), 26, QStringLiteral("GroupFooter"), 10);
    g.header->forceNewPage = true;
    g.header->addLabel(QStringLiteral("lblSection"), QRectF(0, 4, 624, 18), QStringLiteral("Items -- Sorted by Number"), reportFont(11, true));
    g.footer->addRule(QStringLiteral("shpRule"), 4, 624, 2, QColor(0, 0, 128));
    ReportBand& d = r.master().detail(QStringLiteral("Detail"), 44);
    d.addLabel(QStringLiteral("lblName"), QRectF(0, 2, 196, 15), QStringLiteral("Name:"), reportFont(9));
    d.addData(QStringLiteral("Name"), QRectF(204, 0, 420, 17), items, QStringLiteral("Name"), reportFont());
    d.addLabel(QStringLiteral("lblNotes"), QRectF(0, 24, 196, 15), QStringLiteral("Notes:"), reportFont(9));
    d.addRich(QStringLiteral("Notes"), QRectF(204, 22, 420, 17), items, QStringLiteral("Notes"), reportFont());
    return g;
}

// Runs f while writes beyond bytes fail in every file (a disk that fills up,
// without a file system of its own).
inline void withFileSizeLimit(rlim_t bytes, const std::function<void()>& f)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    f();
    setrlimit(RLIMIT_FSIZE, &saved);
}

// The items of a prepared report whose first line (or rich text) is text.
struct Found {
    int page = 0;     // 1-based
    const reports::PreparedItem* item = nullptr;
};

inline std::vector<Found> findText(const reports::PreparedReport& r, const QString& text)
{
    std::vector<Found> out;
    for (size_t p = 0; p < r.pages.size(); ++p)
        for (const reports::PreparedItem& i : r.pages[p].items)
            if (i.kind == reports::PreparedKind::Text && i.lines().join(QLatin1Char(' ')) == text)
                out.push_back({int(p) + 1, &i});
    return out;
}

// The pages on which a text stands, in order.
inline QList<int> pagesOf(const reports::PreparedReport& r, const QString& text)
{
    QList<int> pages;
    for (const Found& f : findText(r, text))
        pages << f.page;
    return pages;
}

} // namespace crix::test
