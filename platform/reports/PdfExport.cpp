// The PDF exporter: the prepared pages painted on a QPdfWriter, which embeds
// the fonts as subsets with their Unicode maps (so the text can be searched
// and extracted), written straight into the target's temporary file. The
// writer sets only the title and the creator of the document information, so
// the full set follows as an incremental update: a new information
// dictionary, its cross-reference section and a trailer pointing back to the
// writer's own. Every PDF reader applies it; the pages are not touched.

#include "reports/PagePainter.h"
#include "reports/ReportExport.h"
#include "reports/Typesetter.h"

#include <QDateTime>
#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <cerrno>

namespace crix::reports {

namespace {

QPageLayout fullPage(const QPageLayout& layout)
{
    QPageLayout l(layout.pageSize(), layout.orientation(), QMarginsF(0, 0, 0, 0));
    l.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    return l;
}

// Passes the writer's output on to the file, counting it and keeping its
// last bytes (where the trailer stands).
class TrailerTap : public QIODevice {
public:
    explicit TrailerTap(QIODevice* target) : m_target(target) { QIODevice::open(QIODevice::WriteOnly); }
    qint64 written() const { return m_written; }
    // Why the file took less than it was given (empty while it took all).
    QString failure() const { return m_failure; }
    QByteArray tail() const { return m_tail.right(4096); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        errno = 0;
        const qint64 n = m_target->write(data, length);
        if (n != length && m_failure.isEmpty())
            m_failure = writeFailureReason(m_target, errno);
        if (n < 0)
            return -1;
        m_written += n;
        m_tail.append(data, n);
        if (m_tail.size() > 65536)
            m_tail = m_tail.right(4096);
        return n;
    }

private:
    QIODevice* m_target;
    QString m_failure;
    qint64 m_written = 0;
    QByteArray m_tail;
};

struct Trailer {
    qint64 startxref = -1;
    int size = 0;
    QByteArray root;
    QByteArray id;
};

Trailer parseTrailer(const QByteArray& tail)
{
    Trailer t;
    const qsizetype at = tail.lastIndexOf("trailer");
    if (at < 0)
        return t;
    const QString text = QString::fromLatin1(tail.mid(at));
    const auto size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(text);
    const auto root = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(text);
    const auto id = QRegularExpression(QStringLiteral("/ID\\s*(\\[[^\\]]*\\])")).match(text);
    const auto xref = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(text);
    if (!size.hasMatch() || !root.hasMatch() || !xref.hasMatch())
        return t;
    t.size = size.captured(1).toInt();
    t.root = root.captured(1).toLatin1();
    t.id = id.hasMatch() ? id.captured(1).toLatin1() : QByteArray();
    t.startxref = xref.captured(1).toLongLong();
    return t;
}

// A PDF text string: UTF-16BE with its byte-order mark, in hex.
QByteArray pdfText(const QString& s)
{
    QByteArray out = "<FEFF";
    for (const QChar ch : s)
        out += QByteArray::number(ch.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

QByteArray infoUpdate(const Trailer& t, qint64 offset, const DocumentInfo& info)
{
    const int object = t.size;
    QByteArray dict = QByteArray::number(object) + " 0 obj\n<<\n";
    const std::pair<const char*, const QString*> entries[] = {
        {"/Title", &info.title}, {"/Subject", &info.subject}, {"/Author", &info.author},
        {"/Keywords", &info.keywords}, {"/Creator", &info.creator},
    };
    for (const auto& [key, value] : entries)
        if (!value->isEmpty())
            dict += QByteArray(key) + ' ' + pdfText(*value) + '\n';
    dict += "/Producer " + pdfText(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())) + '\n';
    dict += "/CreationDate (D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1() + "Z)\n";
    dict += ">>\nendobj\n";
    const qint64 xref = offset + dict.size();
    QByteArray out = dict;
    out += "xref\n" + QByteArray::number(object) + " 1\n";
    out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " + t.root + "\n/Info "
        + QByteArray::number(object) + " 0 R\n/Prev " + QByteArray::number(t.startxref) + '\n';
    if (!t.id.isEmpty())
        out += "/ID " + t.id + '\n';
    out += ">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// Paints every page; false when the writer cannot be started.
bool paintReport(const PreparedReport& report, QIODevice* device, const DocumentInfo& info)
{
    QPdfWriter writer(device);
    writer.setResolution(int(kDesignDpi));
    writer.setTitle(info.title);
    writer.setCreator(info.creator);
    if (!report.pages.empty())
        writer.setPageLayout(fullPage(report.pages.front().layout));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (size_t i = 0; i < report.pages.size(); ++i) {
        if (i > 0) {
            // Most reports keep one page size: the writer is told only of a
            // change (setting it costs as much as painting a page).
            const QPageLayout& l = report.pages[i].layout;
            const QPageLayout& prev = report.pages[i - 1].layout;
            if (!(l.pageSize().isEquivalentTo(prev.pageSize()) && l.orientation() == prev.orientation()))
                writer.setPageLayout(fullPage(l));
            writer.newPage();
        }
        paintPage(painter, report.pages[i]);
    }
    return painter.end();
}

} // namespace

ExportResult exportPdf(const PreparedReport& report, const ExportSettings& settings)
{
    ensureReportFonts();
    SafeFile file(settings.fileName);
    if (ExportResult r = file.open(); !r.ok())
        return r;
    TrailerTap tap(file.device());
    const bool painted = paintReport(report, &tap, settings.info);
    if (!tap.failure().isEmpty())
        return file.fail(tap.failure());
    if (!painted)
        return file.fail(QStringLiteral("the PDF writer could not be started"));
    const Trailer trailer = parseTrailer(tap.tail());
    if (trailer.startxref < 0)
        return file.fail(QStringLiteral("the PDF writer's output is incomplete"));
    const QByteArray update = infoUpdate(trailer, tap.written(), settings.info);
    if (tap.write(update) != update.size())
        return file.fail(tap.failure());
    return file.commit();
}

} // namespace crix::reports
