// The Word copies (".doc") of the plan keep what a reader fills in or reads
// along: the write-in lines of the two log forms, the signature line of the
// mission statement, the section rules of the sheets, the title bar as a
// bar, and rich text in its value column. Each is read back from the RTF;
// and LibreOffice's rendering of the Word file of every report shows as many
// lines and bars as the program's own PDF of it.
#include "LayoutFixture.h"

#include "data/Dataset.h"
#include "reports/Typesetter.h"
#include "urFrame.h"
#include "urLayouts.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>

using namespace crix;
using namespace crix::reports;
using namespace crix::test;

namespace {

// A paragraph of the RTF as the exporter writes it, one a line: its
// properties (up to the first run) and its text without control words.
struct RtfParagraph {
    QString props;
    QString text;
    bool ruled() const { return props.contains(QRegularExpression(QStringLiteral("\\\\brdrb(?![a-z])"))); }
};

QList<RtfParagraph> paragraphs(const QString& rtf)
{
    static const QRegularExpression control(QStringLiteral("\\\\[a-z]+-?\\d* ?|\\\\'[0-9a-f]{2}|\\\\u-?\\d+\\?|[{}]"));
    QList<RtfParagraph> out;
    // The body follows the footer group, the last of the head.
    const qsizetype footer = rtf.indexOf(QLatin1String("{\\footer "));
    const QString body = footer < 0 ? rtf : rtf.mid(rtf.indexOf(QLatin1String("\\par}\n"), footer) + 6);
    for (const QString& line : body.split(QLatin1Char('\n'))) {
        const qsizetype start = line.indexOf(QLatin1String("\\pard"));
        if (start < 0)
            continue;
        const QString p = line.mid(start);
        const qsizetype run = p.indexOf(QLatin1String("\\plain"));
        QString text = p.mid(run < 0 ? p.size() : run);
        text.replace(QLatin1String("\\tab "), QLatin1String(" "));
        out.append({p.left(run < 0 ? p.size() : run), text.remove(control).trimmed()});
    }
    return out;
}

// The colour table's index of a colour, as \cfN and \brdrcfN name it.
int colorIndex(const QString& rtf, const QColor& c)
{
    const QRegularExpression table(QStringLiteral("\\{\\\\colortbl ;([^}]*)\\}"));
    const QStringList entries = table.match(rtf).captured(1).split(QLatin1Char(';'));
    return int(entries.indexOf(QStringLiteral("\\red%1\\green%2\\blue%3").arg(c.red()).arg(c.green()).arg(c.blue()))) + 1;
}

QString exportText(TfrmReportFrame& layout, const QString& file)
{
    if (!layout.exportReport(ExportFormat::Rtf, file).ok())
        return {};
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// The lines and bars a page shows: rows with a long run of dark pixels (a
// rule), or with many navy ones (a bar: the light text on it breaks its dark
// runs, and a long heading can reach close to its ends), those of
// neighbouring rows taken together; a rule is a few rows high, a bar more
// than a line of text.
struct Strokes {
    int rules = 0;
    int bars = 0;
};

Strokes strokes(const QImage& page)
{
    constexpr int kLong = 150; // at 96 dpi, shorter than the shortest rule of a form
    Strokes s;
    int thickness = 0;
    auto close = [&] {
        if (thickness > 0 && thickness <= 5)
            ++s.rules;
        else if (thickness >= 12)
            ++s.bars;
        thickness = 0;
    };
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        int longest = 0, navy = 0;
        for (int x = 0, run = 0; x <= rgb.width(); ++x) {
            if (x < rgb.width() && qGray(row[x]) < 160) {
                ++run;
                if (qBlue(row[x]) > qRed(row[x]) + 60)
                    ++navy;
            } else {
                longest = std::max(longest, run);
                run = 0;
            }
        }
        if (longest >= kLong || navy >= kLong)
            ++thickness;
        else
            close();
    }
    close();
    return s;
}

// Every page of a PDF at 96 dpi, added up.
Strokes strokesOfPdf(const QString& pdf, const QString& folder)
{
    QDir().mkpath(folder);
    const ToolRun run = runTool(findTool(QStringLiteral("pdftoppm")),
                                {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), pdf, folder + QStringLiteral("/page")});
    if (!run.ok())
        qWarning("pdftoppm: %s", run.err.constData());
    Strokes total;
    for (const QString& png : QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        const Strokes s = strokes(QImage(folder + QLatin1Char('/') + png));
        total.rules += s.rules;
        total.bars += s.bars;
    }
    return total;
}

} // namespace

class TestWordForms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ensureReportFonts(); }

    // The forms: every write-in label carries its line as its paragraph's
    // bottom border, the ruled lines below are empty paragraphs with one
    // each, and no two neighbours are ruled alike (a word processor would
    // join them and draw one line for both). The title is a shaded bar.
    void formsKeepTheirRules_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("writeIns");
        QTest::addColumn<int>("rules");
        QTest::newRow("Emergency Log")
            << 4
            << QStringList{"Description:", "Date and Time of Occurrence:", "Funds Expended:", "Payment Method Used:", "Paid By:",
                           "Your Name (if different from above):", "Summary:", "Discrepancy:"}
            << 16;
        QTest::newRow("Maintenance Log")
            << 18 << QStringList{"Description of Update:", "Date and Time of Update:", "Update Requested By:", "Update Input into CRIX By:"}
            << 13;
        QTest::newRow("Mission Statement") << 1 << QStringList{} << 1;
    }
    void formsKeepTheirRules()
    {
        QFETCH(int, id);
        QFETCH(QStringList, writeIns);
        QFETCH(int, rules);
        FixtureDatabase db(QStringLiteral("UPDATE KeyStaff SET CEO = -1 WHERE KeyStaffID = (SELECT MIN(KeyStaffID) FROM KeyStaff);"));
        auto layout = createReportLayout(id, db.connection());
        QVERIFY(layout->prepareReport(kOrganization, kReportDate).ok());
        QTemporaryDir dir;
        const QString rtf = exportText(*layout, dir.filePath(QStringLiteral("form.doc")));
        QVERIFY(!rtf.isEmpty());
        const QList<RtfParagraph> ps = paragraphs(rtf);
        const int navy = colorIndex(rtf, frame::navy());
        QVERIFY(navy > 0);

        // The title: white on a navy paragraph, no highlighted text.
        const QString heading = QString::fromUtf8(layout->entry().heading);
        const auto title = std::find_if(ps.begin(), ps.end(), [&](const RtfParagraph& p) { return p.text == heading; });
        QVERIFY2(title != ps.end(), qPrintable(heading));
        QVERIFY2(title->props.contains(QStringLiteral("\\cbpat%1").arg(navy)), qPrintable(title->props));
        QVERIFY(title->props.contains(QStringLiteral("\\brdrcf%1").arg(navy)));
        QVERIFY(!rtf.contains(QLatin1String("\\highlight")));

        for (const QString& label : writeIns) {
            const auto p = std::find_if(ps.begin(), ps.end(), [&](const RtfParagraph& q) { return q.text == label; });
            QVERIFY2(p != ps.end(), qPrintable(label));
            QVERIFY2(p->ruled(), qPrintable(label + QStringLiteral(": ") + p->props));
        }
        int ruled = 0;
        for (qsizetype i = 0; i < ps.size(); ++i) {
            if (!ps[i].ruled() || &ps[i] == &*title)
                continue;
            ++ruled;
            QVERIFY2(i == 0 || ps[i - 1].props != ps[i].props || ps[i].props.contains(QLatin1String("\\page")),
                     qPrintable(ps[i].props));
        }
        QCOMPARE(ruled, rules);

        if (id == 1) {
            // The signature line: as long as on paper, with room above it to
            // sign, and the chief executive's name under it.
            const auto line = std::find_if(ps.begin(), ps.end(), [&](const RtfParagraph& p) { return p.ruled() && p.text.isEmpty(); });
            QVERIFY(line != ps.end());
            QVERIFY2(line->props.contains(QStringLiteral("\\ri%1").arg(int((frame::kWidth - 280) * 15))), qPrintable(line->props));
            const QRegularExpression room(QStringLiteral("\\\\sl-(\\d+)\\\\slmult0"));
            QVERIFY2(room.match(line->props).captured(1).toInt() >= 48 * 15, qPrintable(line->props));
            QVERIFY(std::next(line) != ps.end());
            QVERIFY(!layout->query(QStringLiteral("qryCEO"))->isEmpty());
            QCOMPARE(std::next(line)->text, layout->query(QStringLiteral("qryCEO"))->value(QStringLiteral("Name")).toString());
        }
    }

    // An information sheet: the section caption over its navy rule, the
    // record's closing rule, and the bullets of a rich note in the value
    // column, indented from it as they are from the left of the note.
    void sheetKeepsItsRulesAndColumns()
    {
        FixtureDatabase db;
        auto layout = createReportLayout(12, db.connection());
        QVERIFY(layout->prepareReport(kOrganization, kReportDate).ok());
        QTemporaryDir dir;
        const QString rtf = exportText(*layout, dir.filePath(QStringLiteral("customers.doc")));
        const QList<RtfParagraph> ps = paragraphs(rtf);
        const QString navyRule = QStringLiteral("\\brdrb\\brdrs\\brdrw30\\brdrcf%1").arg(colorIndex(rtf, frame::navy()));
        const auto caption = std::find_if(ps.begin(), ps.end(), [](const RtfParagraph& p) {
            return p.text == QLatin1String("Key Customers -- Sorted Alphabetically");
        });
        QVERIFY(caption != ps.end());
        QVERIFY2(caption->props.contains(navyRule), qPrintable(caption->props));
        int closing = 0, bullets = 0;
        for (const RtfParagraph& p : ps) {
            if (p.text.isEmpty() && p.props.contains(navyRule))
                ++closing;
            if (p.props.contains(QLatin1String("\\pntext"))) {
                ++bullets;
                QVERIFY2(p.props.contains(QStringLiteral("\\li%1").arg(int(frame::kValueX * 15 + 720))), qPrintable(p.props));
            }
        }
        QCOMPARE(closing, layout->query(QStringLiteral("qryKeyClients"))->recordCount());
        QVERIFY(bullets >= 2);
    }

    // What LibreOffice shows of the Word file of every report: as many rules
    // and bars as the PDF of the same report.
    void libreOfficeShowsTheRules()
    {
        CRIX_REQUIRE_TOOL("soffice");
        CRIX_REQUIRE_TOOL("pdftoppm");
        FixtureDatabase db;
        QTemporaryDir dir;
        std::vector<int> all;
        for (const TReportTableEntry& e : reportTable())
            all.push_back(e.id);
        QStringList docs;
        for (int id : reportLayoutIds()) {
            auto layout = createReportLayout(id, db.connection());
            layout->setCheckedReports(all);
            QVERIFY(layout->prepareReport(kOrganization, kReportDate).ok());
            const QString base = dir.filePath(QString::number(id));
            QVERIFY(layout->exportReport(ExportFormat::Pdf, base + QStringLiteral(".pdf")).ok());
            QVERIFY(layout->exportReport(ExportFormat::Rtf, base + QStringLiteral(".doc")).ok());
            docs << base + QStringLiteral(".doc");
        }
        const ToolRun run = runOffice(dir.path(),
                                      QStringList{QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                                                  dir.filePath(QStringLiteral("office"))}
                                          + docs);
        QVERIFY2(run.ok(), run.err.constData());
        for (int id : reportLayoutIds()) {
            const QString name = QString::number(id);
            const Strokes ours = strokesOfPdf(dir.filePath(name + QStringLiteral(".pdf")), dir.filePath(QStringLiteral("ours/") + name));
            const Strokes office = strokesOfPdf(dir.filePath(QStringLiteral("office/") + name + QStringLiteral(".pdf")),
                                                dir.filePath(QStringLiteral("office-pages/") + name));
            // Where a record runs on to the next page, the PDF repeats its
            // ruled caption with "(continued)"; a word processor breaks its
            // pages itself, so the Word file has no such line.
            const int continued = int(pdfPageTexts(dir.filePath(name + QStringLiteral(".pdf"))).join(QString()).count(QStringLiteral("(continued)")));
            const QString what = QStringLiteral("report %1: the PDF shows %2 rules (%3 of them under a continued caption) "
                                                "and %4 bars, LibreOffice %5 and %6")
                                     .arg(id).arg(ours.rules).arg(continued).arg(ours.bars).arg(office.rules).arg(office.bars);
            // The forms, a sheet with a page a record and one without.
            if (QList<int>{4, 18, 1, 12, 20}.contains(id))
                QVERIFY2(ours.rules > 0 && ours.bars == 1, qPrintable(what));
            QVERIFY2(office.rules == ours.rules - continued && office.bars == ours.bars, qPrintable(what));
        }
    }
};

QTEST_MAIN(TestWordForms)
#include "tst_wordforms.moc"
