// Faults seen in real reports, each on a small fixture: first the prepared
// pages (headers stranded at the foot of a page, a footer alone at the top of
// one, blocks kept together, a misspelt column, absurd font sizes, a memo cut
// over several pages), then the exported files as the programs a user opens
// them with read them (poppler, LibreOffice, the project's own RTF reader),
// and what a full disk or a read-only file does to every format.
#include "ExternalTools.h"
#include "ReportFixture.h"
#include "WriteProtect.h"

#include "core/CrixError.h"
#include "reports/ReportExport.h"
#include "reports/Typesetter.h"
#include "richtext/Rtf.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace crix;
using namespace crix::reports;
using namespace crix::test;

namespace {

const QStringList kSchema = {
    QStringLiteral("CREATE TABLE Items (ItemID INTEGER PRIMARY KEY, CatID INTEGER, Name TEXT, Notes TEXT)"),
};

void addItems(TempDatabase& db, const QList<int>& perCat)
{
    int id = 0;
    for (int cat = 0; cat < perCat.size(); ++cat)
        for (int k = 0; k < perCat[cat]; ++k) {
            ++id;
            db.exec(QStringLiteral("INSERT INTO Items (ItemID, CatID, Name) VALUES (%1, %2, 'Row %3')")
                        .arg(id)
                        .arg(cat + 1)
                        .arg(id, 2, 10, QLatin1Char('0')));
        }
}

// A memo of many long paragraphs whose every word is different, so that a
// word printed twice shows.
QString longMemo(int paragraphs, int words)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs22 ");
    for (int p = 1; p <= paragraphs; ++p) {
        for (int w = 1; w <= words; ++w)
            rtf += QStringLiteral("p%1w%2 ").arg(p).arg(w);
        rtf += QStringLiteral("\\par ");
    }
    return rtf + QLatin1Char('}');
}

QStringList memoWords(int paragraphs, int words)
{
    QStringList out;
    for (int p = 1; p <= paragraphs; ++p)
        for (int w = 1; w <= words; ++w)
            out << QStringLiteral("p%1w%2").arg(p).arg(w);
    return out;
}

// The cells of the first sheet of a flat OpenDocument spreadsheet as
// LibreOffice wrote it, one line each: "row 2, column 1, 4 wide, wrap: text",
// counted from 1, the lines of a text joined by blanks.
QStringList officeCells(const QString& fods)
{
    QFile file(fods);
    if (!file.open(QIODevice::ReadOnly))
        return {fods + QStringLiteral(" cannot be read")};
    QXmlStreamReader x(&file);
    QHash<QString, QString> wrapOf; // cell style -> its fo:wrap-option
    QString style;
    QStringList cells;
    int row = 0, column = 0;
    while (!x.atEnd() && !(x.isEndElement() && x.qualifiedName() == u"table:table")) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const QXmlStreamAttributes a = x.attributes();
        const auto number = [&](const char* name) {
            const int n = a.value(QLatin1String(name)).toInt();
            return n > 0 ? n : 1;
        };
        if (x.qualifiedName() == u"style:style") {
            style = a.value(QStringLiteral("style:name")).toString();
        } else if (x.qualifiedName() == u"style:table-cell-properties" && a.hasAttribute(QStringLiteral("fo:wrap-option"))) {
            wrapOf.insert(style, a.value(QStringLiteral("fo:wrap-option")).toString());
        } else if (x.qualifiedName() == u"table:table-row") {
            ++row;
            column = 1;
        } else if (x.qualifiedName() == u"table:covered-table-cell") {
            column += number("table:number-columns-repeated");
        } else if (x.qualifiedName() == u"table:table-cell") {
            const QString wrap = wrapOf.value(a.value(QStringLiteral("table:style-name")).toString(), QStringLiteral("no-wrap"));
            const int span = number("table:number-columns-spanned");
            const int repeated = number("table:number-columns-repeated");
            QStringList lines;
            while (x.readNextStartElement())
                if (x.qualifiedName() == u"text:p")
                    lines << x.readElementText(QXmlStreamReader::IncludeChildElements);
                else
                    x.skipCurrentElement();
            if (!lines.isEmpty())
                cells << QStringLiteral("row %1, column %2, %3 wide, %4: %5").arg(row).arg(column).arg(span).arg(wrap, lines.join(QLatin1Char(' ')));
            column += repeated;
        }
    }
    return cells;
}

// Per page, the kinds of the body bands in print order (page header and
// footer left out), one letter a band instance: H group header, D detail,
// F group footer, S summary, C child.
QStringList bandsByPage(const PreparedReport& r)
{
    QStringList out;
    for (const PreparedPage& page : r.pages) {
        QString s;
        int last = -1;
        for (const PreparedItem& i : page.items) {
            if (i.bandKind == BandKind::PageHeader || i.bandKind == BandKind::PageFooter || i.band == last)
                continue;
            last = i.band;
            switch (i.bandKind) {
            case BandKind::GroupHeader: s += QLatin1Char('H'); break;
            case BandKind::Detail: s += QLatin1Char('D'); break;
            case BandKind::GroupFooter: s += QLatin1Char('F'); break;
            case BandKind::Summary: s += QLatin1Char('S'); break;
            case BandKind::Child: s += QLatin1Char('C'); break;
            case BandKind::Title: s += QLatin1Char('T'); break;
            default: s += QLatin1Char('?'); break;
            }
        }
        out << s;
    }
    return out;
}

// A report of Items grouped by category: a group header of headerHeight
// (the category), detail rows of rowHeight, and group footers of 20 px (one
// per group level, levels of them).
struct Grouped {
    TempDatabase db{kSchema};
    Queries q{db.connection()};
    Report r;
    Dataset* items = nullptr;
    QList<int> footerPages; // the page each footer's AfterPrint saw

    Grouped(const QList<int>& perCat, bool title, double headerHeight, double rowHeight, int levels, bool keep,
            bool footers = true)
    {
        addItems(db, perCat);
        items = q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM Items ORDER BY CatID, ItemID"));
        frame(r, title);
        r.master().dataset = items;
        for (int level = 0; level < levels; ++level) {
            ReportGroup& g = r.master().addGroup(QStringLiteral("CatID"), QStringLiteral("GroupHeader%1").arg(level),
                                                 headerHeight / levels,
                                                 footers ? QStringLiteral("GroupFooter%1").arg(level) : QString(), 20);
            g.header->keepWithNext = keep;
            g.header->addBox(QStringLiteral("Frame"), QRectF(0, 0, 624, headerHeight / levels));
            if (level == 0)
                g.header->addData(QStringLiteral("CatID"), QRectF(0, 0, 300, 17), items, QStringLiteral("CatID"), reportFont(),
                                  [](const QVariant& v) { return QStringLiteral("Category %1").arg(v.toInt()); });
            if (g.footer) {
                g.footer->addRule(QStringLiteral("shpRule"), 8, 624, 2, QColor(0, 0, 128));
                g.footer->afterPrint = [this](ReportBand&) { footerPages << r.pageNumber(); };
            }
        }
        ReportBand& d = r.master().detail(QStringLiteral("Detail"), rowHeight);
        d.addData(QStringLiteral("Name"), QRectF(0, 0, 300, 17), items, QStringLiteral("Name"), reportFont());
        d.addBox(QStringLiteral("Frame"), QRectF(0, 0, 624, rowHeight));
    }
};

QString pdfToText(const QString& pdf, const QStringList& extra = {})
{
    return QString::fromUtf8(runTool(findTool(QStringLiteral("pdftotext")), extra + QStringList{pdf, QStringLiteral("-")}).out);
}

QImage renderPage(const QString& pdf, int page)
{
    const QString prefix = pdf + QStringLiteral(".page");
    const ToolRun run = runTool(findTool(QStringLiteral("pdftoppm")),
                                {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"), QString::number(page),
                                 QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                                 QStringLiteral("-png"), pdf, prefix});
    return run.ok() ? QImage(prefix + QStringLiteral(".png")) : QImage();
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A small file system that is nearly full, when this machine lets the test
// mount one (as root); unmounted when it goes.
class SmallDisk {
public:
    SmallDisk()
    {
        if (geteuid() != 0 || !m_dir.isValid())
            return;
        const QByteArray path = QFile::encodeName(m_dir.path());
        if (::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0700") != 0)
            return;
        m_mounted = true;
        // Fill it but for a few kilobytes.
        QFile filler(m_dir.filePath(QStringLiteral("filler")));
        if (filler.open(QIODevice::WriteOnly)) {
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
                if (freeBytes() < 3 * 4096)
                    break;
            }
        }
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    qint64 freeBytes() const
    {
        struct statvfs st {};
        if (::statvfs(QFile::encodeName(m_dir.path()).constData(), &st) != 0)
            return 0;
        return qint64(st.f_bavail) * qint64(st.f_frsize);
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};


// Records of a caption beside a name and a rich note, a page per category,
// with the frame's page header and footer: enough text for every format to
// need some kilobytes.
struct Sample {
    TempDatabase db{kSchema};
    Queries q{db.connection()};
    Report r;

    explicit Sample(int rows = 3)
    {
        for (int i = 1; i <= rows; ++i)
            execBound(db, QStringLiteral("INSERT INTO Items VALUES (?, ?, ?, ?)"),
                      {i, (i - 1) / 20 + 1, QStringLiteral("Record %1 of the store room").arg(i),
                       QStringLiteral("{\\rtf1\\ansi\\f0\\fs22 Keep the {\\b receipts} of record %1 and check the "
                                      "stock of the shelves every Monday before the office opens.\\par}").arg(i)});
        Dataset* items = q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM Items ORDER BY ItemID"));
        frame(r);
        addRecordBands(r, items, QStringLiteral("CatID")).header->keepWithNext = true;
        r.prepare();
    }
};

} // namespace

class TestReportFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ensureReportFonts(); }

    void preparedPages_data()
    {
        QTest::addColumn<QString>("fault");
        for (const char* f : {"group header on the last line of a page", "footer that would stand alone",
                              "footers of nested groups that would stand alone", "block kept together at the foot of a page",
                              "misspelt column", "absurd font size", "memo over three page breaks"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void preparedPages()
    {
        QFETCH(QString, fault);
        if (fault == QLatin1String("group header on the last line of a page")) {
            // Title 30 + two categories of 20 + 4 x 100 leave 30 px: room for
            // the third header, not for its first row.
            Grouped g({4, 4, 4}, true, 20, 100, 1, true, false);
            g.r.prepare();
            QCOMPARE(bandsByPage(g.r.prepared()), (QStringList{"THDDDDHDDDD", "HDDDD"}));
            QCOMPARE(pagesOf(g.r.prepared(), QStringLiteral("Category 3")), QList<int>{2});
            // Without the rule the header ends page 1.
            Grouped loose({4, 4, 4}, true, 20, 100, 1, false, false);
            loose.r.prepare();
            QCOMPARE(pagesOf(loose.r.prepared(), QStringLiteral("Category 3")), QList<int>{1});
        } else if (fault == QLatin1String("footer that would stand alone")
                   || fault == QLatin1String("footers of nested groups that would stand alone")) {
            // A 100 px header and 8 rows of 100 fill the page exactly.
            const int levels = fault.startsWith(QLatin1String("footers")) ? 2 : 1;
            Grouped g({8, 2}, false, 100, 100, levels, true);
            g.r.prepare();
            const QString footers(levels, QLatin1Char('F'));
            QCOMPARE(bandsByPage(g.r.prepared()),
                     (QStringList{QString(levels, QLatin1Char('H')) + QStringLiteral("DDDDDDD"),
                                  QStringLiteral("D") + footers + QString(levels, QLatin1Char('H')) + QStringLiteral("DD") + footers}));
            QCOMPARE(pagesOf(g.r.prepared(), QStringLiteral("Row 08")), QList<int>{2});
            // The footer's AfterPrint sees the page the footer stands on.
            QCOMPARE(g.footerPages, QList<int>(levels, 2) + QList<int>(levels, 2));
            for (const PreparedPage& page : g.r.prepared().pages)
                for (const PreparedItem& i : page.items)
                    QVERIFY(i.rect.bottom() <= kBodyLimit + 20.01);
        } else if (fault == QLatin1String("block kept together at the foot of a page")) {
            // 8 rows of 100 leave 100 px; the block is a rich text of 7 lines
            // and a caption under it.
            TempDatabase db(kSchema);
            addItems(db, {8});
            Queries q(db.connection());
            for (bool keep : {false, true}) {
                Report r;
                frame(r, false);
                r.master().dataset = q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM Items ORDER BY ItemID"));
                r.master().detail(QStringLiteral("Detail"), 100).addBox(QStringLiteral("Frame"), QRectF(0, 0, 624, 100));
                ReportBand& block = r.setSummary(QStringLiteral("Summary"), 20);
                block.keepTogether = keep;
                QString rtf = QStringLiteral("{\\rtf1\\ansi\\f0\\fs22 ");
                for (int k = 1; k <= 7; ++k)
                    rtf += QStringLiteral("Line %1\\par ").arg(k);
                block.add(ItemKind::RichText, QStringLiteral("Notes"), QRectF(0, 0, 624, 17)).text = rtf + QLatin1Char('}');
                block.addChild(QStringLiteral("Caption"), 20).addLabel(QStringLiteral("lblEnd"), QRectF(0, 0, 300, 17),
                                                                      QStringLiteral("End of the block"), reportFont());
                r.prepare();
                const QStringList bands = bandsByPage(r.prepared());
                if (keep) {
                    QCOMPARE(bands, (QStringList{"DDDDDDDD", "SC"}));
                    for (const PreparedItem& i : r.prepared().pages[1].items)
                        QCOMPARE(i.piece, 0);
                } else {
                    QCOMPARE(bands.value(0), QStringLiteral("DDDDDDDDS"));
                }
            }
        } else if (fault == QLatin1String("misspelt column")) {
            TempDatabase db(kSchema);
            Queries q(db.connection());
            Report r;
            frame(r);
            r.master().dataset = q.add(QStringLiteral("qryItems"), QStringLiteral("SELECT * FROM Items ORDER BY ItemID"));
            // No rows at all: the mistake shows all the same.
            r.master().detail(QStringLiteral("DetailBand1"), 20)
                .addData(QStringLiteral("Name"), QRectF(0, 0, 300, 17), r.master().dataset, QStringLiteral("Nmae"), reportFont());
            QString message;
            try {
                r.prepare();
            } catch (const Error& e) {
                message = e.message();
            }
            QCOMPARE(message, QStringLiteral("the item \"Name\" of the band \"DetailBand1\" prints the column \"Nmae\", "
                                             "which the query \"qryItems\" does not have."));
            QVERIFY(r.prepared().isEmpty());
        } else if (fault == QLatin1String("absurd font size")) {
            Report r;
            frame(r);
            r.master().detail(QStringLiteral("Detail"), 20).add(ItemKind::RichText, QStringLiteral("Notes"), QRectF(0, 0, 624, 17)).text =
                QStringLiteral("{\\rtf1\\ansi\\f0\\fs99999 Huge\\par \\fs0 Tiny\\par}");
            r.prepare();
            QCOMPARE(r.prepared().pageCount(), 1);
            const QString text = r.prepared().plainText();
            QVERIFY2(text.contains(QStringLiteral("Huge")) && text.contains(QStringLiteral("Tiny")), qPrintable(text));
            for (const PreparedItem& i : r.prepared().pages[0].items)
                if (i.kind == PreparedKind::Rich) {
                    QVERIFY(i.rect.height() < 900 / 4);
                    for (QTextBlock b = i.document()->begin(); b.isValid(); b = b.next())
                        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
                            const double pt = it.fragment().charFormat().fontPointSize();
                            QVERIFY2(pt >= kMinRichPoints && pt <= kMaxRichPoints, qPrintable(QString::number(pt)));
                        }
                }
        } else if (fault == QLatin1String("memo over three page breaks")) {
            Report r;
            frame(r);
            r.master().detail(QStringLiteral("Detail"), 20).add(ItemKind::RichText, QStringLiteral("Notes"), QRectF(0, 0, 624, 17)).text =
                longMemo(30, 60);
            r.prepare();
            QVERIFY(r.prepared().pageCount() >= 4);
            // Every line of the memo once, in order, over the pages.
            QStringList words = r.prepared().plainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            words.removeIf([](const QString& w) { return !w.startsWith(QLatin1Char('p')); });
            QCOMPARE(words, memoWords(30, 60));
        }
    }

    void exportedFiles_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("format");
        QTest::newRow("memo over three page breaks in the PDF") << QStringLiteral("memo") << int(ExportFormat::Pdf);
        QTest::newRow("wrapped spreadsheet cells in LibreOffice") << QStringLiteral("wrapped") << int(ExportFormat::Excel);
        QTest::newRow("page break in the Word format") << QStringLiteral("page") << int(ExportFormat::Rtf);
        for (ExportFormat f : {ExportFormat::Pdf, ExportFormat::Rtf, ExportFormat::Excel, ExportFormat::Text, ExportFormat::Html}) {
            QTest::newRow(qPrintable(QStringLiteral("disk full ") + extensionFor(f))) << QStringLiteral("full") << int(f);
            QTest::newRow(qPrintable(QStringLiteral("read-only file ") + extensionFor(f))) << QStringLiteral("readonly") << int(f);
        }
    }
    void exportedFiles()
    {
        QFETCH(QString, fault);
        QFETCH(int, format);
        QTemporaryDir dir;
        if (fault == QLatin1String("memo")) {
            CRIX_REQUIRE_TOOL("pdftotext");
            CRIX_REQUIRE_TOOL("pdftoppm");
            Report r;
            frame(r);
            r.pageHeader()->addLabel(QStringLiteral("lblDate"), QRectF(0, 20, 624, 18), QStringLiteral("5 March 2025"), reportFont())
                .alignment = Qt::AlignRight;
            r.master().detail(QStringLiteral("Detail"), 20).add(ItemKind::RichText, QStringLiteral("Notes"), QRectF(0, 0, 624, 17)).text =
                longMemo(30, 60);
            r.prepare();
            QVERIFY(r.prepared().pageCount() >= 4);
            const QString pdf = dir.filePath(QStringLiteral("memo.pdf"));
            QVERIFY(exportPdf(r.prepared(), {pdf, {}}).ok());
            // Every word once in the text of the PDF.
            const QString text = pdfToText(pdf);
            QStringList missing;
            for (const QString& w : memoWords(30, 60)) {
                const int n = int(text.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(w))));
                if (n != 1)
                    missing << QStringLiteral("%1 x%2").arg(w).arg(n);
            }
            QVERIFY2(missing.isEmpty(), qPrintable(missing.mid(0, 20).join(QStringLiteral(", "))));
            // Page 2 above the memo is the page header and nothing else: the
            // same pixels as the header painted alone.
            PreparedReport headerOnly;
            headerOnly.pages.push_back(r.prepared().pages[1]);
            auto& items = headerOnly.pages[0].items;
            items.erase(std::remove_if(items.begin(), items.end(), [](const PreparedItem& i) { return i.bandKind != BandKind::PageHeader; }),
                        items.end());
            const QString reference = dir.filePath(QStringLiteral("header.pdf"));
            QVERIFY(exportPdf(headerOnly, {reference, {}}).ok());
            const QImage page = renderPage(pdf, 2), header = renderPage(reference, 1);
            QVERIFY(!page.isNull() && page.size() == header.size());
            int differ = 0;
            for (int y = 0; y < int(kBodyTop); ++y)
                for (int x = 0; x < page.width(); ++x)
                    differ += page.pixel(x, y) != header.pixel(x, y) ? 1 : 0;
            QCOMPARE(differ, 0);
        } else if (fault == QLatin1String("wrapped")) {
            wrappedCellsInCalc(dir);
        } else if (fault == QLatin1String("page")) {
            pageBreakInWordFormat(dir);
        } else if (fault == QLatin1String("full")) {
            diskFull(dir, ExportFormat(format));
        } else if (fault == QLatin1String("readonly")) {
            // Also for the superuser, whom permissions do not stop.
            const QString file = dir.filePath(QStringLiteral("report") + extensionFor(ExportFormat(format)));
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the report as it was before");
            old.close();
            const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
            QVERIFY(QFile::setPermissions(file, readOnly));
            Report r;
            frame(r);
            r.prepare();
            const ExportResult result = exportReport(r.prepared(), ExportFormat(format), {file, {}});
            QCOMPARE(int(result.status), int(ExportStatus::CannotCreate));
            QCOMPARE(result.message, QStringLiteral("The file \"%1\" cannot be created: the file there is read-only.")
                                         .arg(QDir::toNativeSeparators(file)));
            // (Qt adds what the user may do: the superuser may write.)
            const QFile::Permissions user = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
            QCOMPARE(QFile::permissions(file) & ~user, readOnly);
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("the report as it was before"));
            QCOMPARE(filesIn(dir.path()), QStringList{QFileInfo(file).fileName()});
        }
    }

    // The write path's temporary files: out of sight, named after the file
    // they stand for, and known again when a killed program left them.
    void temporaryFilesOfTheWritePath()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Key Vendors.pdf"));
        const QString temporary = temporaryFileName(target);
        QCOMPARE(QFileInfo(temporary).absolutePath(), dir.path());
        QVERIFY2(QFileInfo(temporary).fileName().startsWith(QStringLiteral(".Key Vendors.pdf.crix-")), qPrintable(temporary));
        QVERIFY(isTemporaryFileName(temporary));
        QVERIFY(temporary != temporaryFileName(target));
        QCOMPARE(fileShownFor(temporary), target);
        QCOMPARE(fileShownFor(temporaryFileName(temporary)), target);
        QCOMPARE(fileShownFor(target), target);

        // What a killed run left is removed; the user's own files stay.
        const QStringList ours = {QFileInfo(temporary).fileName(), QFileInfo(temporaryFileName(temporary)).fileName()};
        const QStringList theirs = {QStringLiteral("Key Vendors.pdf"), QStringLiteral("Budget.pdf.backup"),
                                    QStringLiteral(".notes.tmp"), QStringLiteral("plan.crix-abcdef.tmp"),
                                    QStringLiteral(".~lock.Plan.pdf#"), QStringLiteral("Key Vendors.pdf.AbC123")};
        for (const QString& name : ours + theirs) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(removeTemporaryFiles(dir.path()), 2);
        QStringList left = filesIn(dir.path());
        left.sort();
        QStringList expected = theirs;
        expected.sort();
        QCOMPARE(left, expected);

        // A file written again keeps its permissions; a link is followed
        // and stays a link.
        Report r;
        frame(r);
        r.prepare();
        const QString text = dir.filePath(QStringLiteral("Key Vendors.txt"));
        QVERIFY(exportReport(r.prepared(), ExportFormat::Text, {text, {}}).ok());
        QVERIFY(QFile::setPermissions(text, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const QString link = dir.filePath(QStringLiteral("latest.txt"));
        QVERIFY(QFile::link(text, link));
        r.pageHeader()->addLabel(QStringLiteral("lblNew"), QRectF(0, 0, 300, 18), QStringLiteral("Written again"), reportFont());
        r.prepare();
        QVERIFY(exportReport(r.prepared(), ExportFormat::Text, {link, {}}).ok());
        QVERIFY(QFileInfo(link).isSymLink());
        QFile again(text);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QVERIFY(again.readAll().contains("Written again"));
        QCOMPARE(QFile::permissions(text) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

        // A folder nothing can be saved in says why, and keeps nothing.
        QCOMPARE(folderWriteProblem(dir.path()), QString());
        const QStringList before = filesIn(dir.path());
        WriteProtect protect(dir.path());
        if (!protect.isProtected())
            QSKIP("the folder cannot be made read-only here");
        const QString why = folderWriteProblem(dir.path());
        QVERIFY2(why == QString::fromLocal8Bit(std::strerror(EACCES)) || why == QString::fromLocal8Bit(std::strerror(EPERM)),
                 qPrintable(why));
        protect.release();
        QCOMPARE(filesIn(dir.path()), before);
    }

    // The font measures of a report are cached: a font evicted from the
    // cache is freed (the sanitizer build runs large reports with many).
    void fontMetricsCacheStaysBounded()
    {
        for (int k = 0; k < 300; ++k) {
            QFont f = reportFont(6 + k * 0.25);
            QVERIFY(textWidth(f, QStringLiteral("Measure")) > 0);
        }
        QVERIFY2(liveFontMetrics() <= 65, qPrintable(QString::number(liveFontMetrics())));
    }

private:
    void diskFull(const QTemporaryDir& dir, ExportFormat format)
    {
        const Sample sample(120);
        SmallDisk disk;
        const QString folder = disk.mounted() ? disk.path() : dir.path();
        const QString file = folder + QStringLiteral("/report") + extensionFor(format);
        const QByteArray old = "the report as it was before";
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(old), qint64(old.size()));
        }
        const QStringList before = filesIn(folder);
        ExportResult result;
        int reason = ENOSPC;
        if (disk.mounted()) {
            result = exportReport(sample.r.prepared(), format, {file, {}});
        } else {
            // No file system of our own here: writes beyond 256 bytes fail.
            reason = EFBIG;
            withFileSizeLimit(256, [&] { result = exportReport(sample.r.prepared(), format, {file, {}}); });
        }
        QCOMPARE(int(result.status), int(ExportStatus::WriteFailed));
        QCOMPARE(result.message, QStringLiteral("The file \"%1\" could not be written completely: %2. Nothing was saved under "
                                                "that name.")
                                     .arg(QDir::toNativeSeparators(file), QString::fromLocal8Bit(std::strerror(reason))));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
        QCOMPARE(filesIn(folder), before);
    }

    void wrappedCellsInCalc(const QTemporaryDir& dir);
    void pageBreakInWordFormat(const QTemporaryDir& dir);
};

void TestReportFaults::wrappedCellsInCalc(const QTemporaryDir& dir)
{
    CRIX_REQUIRE_PYTHON_MODULE("xlrd");
    CRIX_REQUIRE_TOOL("soffice");
    // The frame's header, title bar and a function list: a bold name longer
    // than its column, a heading over the page, a category and its function
    // indented under it.
    Report r;
    frame(r, false);
    ReportBand& h = *r.pageHeader();
    h.addLabel(QStringLiteral("lblCompanyName"), QRectF(0, 20, 360, 36), QStringLiteral("Greenway Print & Design Ltd"), reportFont(11, true))
        .role = ItemRole::Value;
    ReportItem& plan = h.addLabel(QStringLiteral("lblPlan"), QRectF(0, 20, 250, 18), QStringLiteral("Incident Management Plan"), reportFont(11, true));
    plan.bandAlign = BandAlign::Right;
    plan.alignment = Qt::AlignRight;
    ReportBand& t = r.setTitle(QStringLiteral("Title"), 90);
    ReportItem& heading = t.addLabel(QStringLiteral("lblHeading"), QRectF(0, 5, 624, 24),
                                     QStringLiteral("INFOSHEET: BUSINESS FUNCTIONS ALPHABETICAL LIST"), reportFont(14, true));
    heading.role = ItemRole::Heading;
    heading.alignment = Qt::AlignHCenter;
    t.addLabel(QStringLiteral("lblSection"), QRectF(0, 40, 624, 18), QStringLiteral("Business Functions -- Sorted Alphabetically"),
               reportFont(11, true));
    t.addLabel(QStringLiteral("lblCategory"), QRectF(24, 62, 600, 18), QStringLiteral("Customer Service"), reportFont(11, true));
    ReportBand& d = r.master().detail(QStringLiteral("Detail"), 40);
    d.addLabel(QStringLiteral("lblFunction"), QRectF(48, 0, 576, 17), QStringLiteral("Answering Customer Enquiries"), reportFont());
    d.addLabel(QStringLiteral("lblStaff"), QRectF(0, 20, 196, 15), QStringLiteral("Key Staff Responsible for this Business Function:"), reportFont(9));
    d.addLabel(QStringLiteral("Staff"), QRectF(204, 20, 420, 17), QStringLiteral("Berry, Tom R"), reportFont()).role = ItemRole::Value;
    r.prepare();
    const QString xls = dir.filePath(QStringLiteral("functions.xls"));
    QVERIFY(exportExcel(r.prepared(), {xls, {}}).ok());

    // Every row has its height, tall enough for its lines.
    const ToolRun read = runTool(debianPython(), {QStringLiteral("-c"), QStringLiteral(
        "import sys, xlrd\n"
        "b = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n"
        "s = b.sheet_by_index(0)\n"
        "for r in range(s.nrows):\n"
        "    info = s.rowinfo_map.get(r)\n"
        "    print(info.height if info else 0, info.has_default_height if info else 1)\n"), xls});
    QVERIFY2(read.ok(), read.err.constData());
    const QStringList rows = QString::fromUtf8(read.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 8);
    for (const QString& row : rows)
        QVERIFY2(row.section(QLatin1Char(' '), 0, 0).toInt() >= 15 * 17 && row.endsWith(QLatin1String(" 0")), qPrintable(row));

    // LibreOffice reads every cell whole, wrapped where the report wraps and
    // over the empty columns beside it; its own flat file shows what it read,
    // whatever fonts it would lay the cells out with.
    const QString out = dir.filePath(QStringLiteral("office"));
    const ToolRun flat = runOffice(dir.path(), {QStringLiteral("--convert-to"), QStringLiteral("fods"), QStringLiteral("--outdir"), out, xls});
    QVERIFY2(flat.ok(), flat.err.constData());
    const QStringList cells = officeCells(out + QStringLiteral("/functions.fods"));
    QCOMPARE(cells, (QStringList{
                        QStringLiteral("row 1, column 1, 5 wide, wrap: Header text"),
                        QStringLiteral("row 2, column 1, 4 wide, wrap: Greenway Print & Design Ltd"),
                        QStringLiteral("row 2, column 5, 1 wide, wrap: Incident Management Plan"),
                        QStringLiteral("row 3, column 1, 5 wide, wrap: INFOSHEET: BUSINESS FUNCTIONS ALPHABETICAL LIST"),
                        QStringLiteral("row 4, column 1, 5 wide, wrap: Business Functions -- Sorted Alphabetically"),
                        QStringLiteral("row 5, column 2, 4 wide, wrap: Customer Service"),
                        QStringLiteral("row 6, column 3, 3 wide, wrap: Answering Customer Enquiries"),
                        QStringLiteral("row 7, column 1, 3 wide, wrap: Key Staff Responsible for this Business Function:"),
                        QStringLiteral("row 7, column 4, 1 wide, no-wrap: Berry, Tom R"),
                        QStringLiteral("row 8, column 1, 5 wide, wrap: Footer text"),
                    }));

    // Printed by it to PDF: every word of the cells once, no two words over
    // each other (the rows are tall enough for the lines it wraps them into).
    const ToolRun run = runOffice(dir.path(), {QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), out, xls});
    QVERIFY2(run.ok(), run.err.constData());
    const QString pdf = out + QStringLiteral("/functions.pdf");
    const QString boxes = QString::fromUtf8(runTool(findTool(QStringLiteral("pdftotext")), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}).out);
    const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<std::pair<QRectF, QString>> words;
    QStringList printed;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        words.push_back({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                         m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&"))});
        printed << words.back().second;
    }
    QStringList expected;
    for (const QString& cell : cells)
        expected << cell.section(QStringLiteral(": "), 1).split(QLatin1Char(' '));
    printed.sort();
    expected.sort();
    QCOMPARE(printed, expected);
    for (size_t a = 0; a < words.size(); ++a)
        for (size_t b = a + 1; b < words.size(); ++b) {
            // Boxes of two lines of one cell touch by their leading; text
            // over text covers most of a line.
            const QRectF both = words[a].first.intersected(words[b].first);
            const double lower = std::min(words[a].first.height(), words[b].first.height());
            QVERIFY2(both.width() < 0.5 || both.height() < lower / 2,
                     qPrintable(words[a].second + QStringLiteral(" over ") + words[b].second));
        }
}

void TestReportFaults::pageBreakInWordFormat(const QTemporaryDir& dir)
{
    const Sample sample(25);
    const QString rtf = rtfText(sample.r.prepared(), {});
    // The paragraph before a break ends with its \par; the break opens the
    // next paragraph, after its properties.
    const QStringList lines = rtf.split(QLatin1Char('\n'));
    int breaks = 0;
    for (const QString& line : lines)
        if (line.contains(QRegularExpression(QStringLiteral("\\\\page(?![a-z])")))) {
            ++breaks;
            QVERIFY2(line.startsWith(QLatin1String("\\pard")) && line.endsWith(QLatin1String("\\par"))
                         && !line.contains(QRegularExpression(QStringLiteral("\\\\page\\s*$"))),
                     qPrintable(line));
        }
    QCOMPARE(breaks, 1);
    // The project's reader: the break before the second category's caption,
    // no empty paragraph around it but the one that carries the closing rule
    // of the record before.
    QTextDocument doc;
    QVERIFY(rtf::load(&doc, rtf));
    int withBreak = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
            ++withBreak;
            QCOMPARE(b.text(), QStringLiteral("Items -- Sorted by Number"));
            QCOMPARE(b.previous().text(), QString());
            QVERIFY(b.previous().previous().text().endsWith(QStringLiteral("before the office opens.")));
        }
    const auto breakLine = std::find_if(lines.begin(), lines.end(), [](const QString& l) {
        return l.contains(QRegularExpression(QStringLiteral("\\\\page(?![a-z])")));
    });
    QVERIFY(breakLine != lines.begin() && breakLine != lines.end());
    QVERIFY2(std::prev(breakLine)->contains(QLatin1String("\\brdrb")), qPrintable(*std::prev(breakLine)));
    QCOMPARE(withBreak, 1);
    // LibreOffice: the same two paragraphs, each with its own alignment and
    // indent, the second on a new page.
    CRIX_REQUIRE_TOOL("soffice");
    const QString file = dir.filePath(QStringLiteral("records.doc"));
    QVERIFY(exportRtf(sample.r.prepared(), {file, {}}).ok());
    const ToolRun run = runOffice(dir.path(), {QStringLiteral("--convert-to"), QStringLiteral("html"), QStringLiteral("--outdir"), dir.path(), file});
    QVERIFY2(run.ok(), run.err.constData());
    QFile html(dir.filePath(QStringLiteral("records.html")));
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QString body = QString::fromUtf8(html.readAll());
    const QRegularExpression broken(QStringLiteral("<p([^>]*page-break-before: always[^>]*)>\\s*(<[^>]*>\\s*)*Items\\s+--\\s+Sorted"));
    const auto m = broken.match(body);
    QVERIFY2(m.hasMatch(), qPrintable(body.right(3000)));
    QVERIFY2(!m.captured(1).contains(QStringLiteral("margin-left")), qPrintable(m.captured(1)));
}

QTEST_MAIN(TestReportFaults)
#include "tst_reportfaults.moc"
