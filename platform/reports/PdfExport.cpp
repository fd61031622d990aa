// The PDF exporter: the prepared pages painted on a QPdfWriter (which embeds
// the fonts as subsets with their Unicode maps, so the text can be searched
// and extracted), then the document information written by qpdf, since the
// writer itself sets only the title and the creator.

#include "reports/PagePainter.h"
#include "reports/ReportExport.h"
#include "reports/Typesetter.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <stdexcept>

namespace crix::reports {

namespace {

QPageLayout fullPage(const QPageLayout& layout)
{
    QPageLayout l(layout.pageSize(), layout.orientation(), QMarginsF(0, 0, 0, 0));
    l.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    return l;
}

std::string utf8(const QString& s)
{
    return s.toStdString();
}

QByteArray withDocumentInfo(const QByteArray& pdf, const DocumentInfo& info)
{
    QPDF doc;
    doc.setSuppressWarnings(true);
    doc.processMemoryFile("report", pdf.constData(), size_t(pdf.size()));
    QPDFObjectHandle trailer = doc.getTrailer();
    QPDFObjectHandle dict = trailer.getKey("/Info");
    if (!dict.isDictionary()) {
        dict = doc.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", dict);
    }
    const std::pair<const char*, const QString*> entries[] = {
        {"/Title", &info.title}, {"/Subject", &info.subject}, {"/Author", &info.author},
        {"/Creator", &info.creator}, {"/Keywords", &info.keywords},
    };
    for (const auto& [key, value] : entries) {
        if (value->isEmpty())
            dict.removeKey(key);
        else
            dict.replaceKey(key, QPDFObjectHandle::newUnicodeString(utf8(*value)));
    }
    QPDFWriter writer(doc);
    writer.setOutputMemory();
    // The streams are already compressed: copied as they are.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setCompressStreams(true);
    writer.write();
    const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(out->getBuffer()), qsizetype(out->getSize()));
}

} // namespace

QByteArray pdfBytes(const PreparedReport& report, const DocumentInfo& info)
{
    ensureReportFonts();
    QByteArray data;
    {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(int(kDesignDpi));
        writer.setTitle(info.title);
        writer.setCreator(info.creator);
        if (!report.pages.empty())
            writer.setPageLayout(fullPage(report.pages.front().layout));
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("the PDF writer could not be started");
        for (size_t i = 0; i < report.pages.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(fullPage(report.pages[i].layout));
                writer.newPage();
            }
            paintPage(painter, report.pages[i]);
        }
        painter.end();
    }
    return withDocumentInfo(data, info);
}

ExportResult exportPdf(const PreparedReport& report, const ExportSettings& settings)
{
    QByteArray data;
    try {
        data = pdfBytes(report, settings.info);
    } catch (const std::exception& e) {
        return {ExportStatus::WriteFailed,
                QStringLiteral("The PDF document \"%1\" could not be made: %2.")
                    .arg(settings.fileName, QString::fromLocal8Bit(e.what()))};
    }
    return writeFileSafely(settings.fileName, data);
}

} // namespace crix::reports
