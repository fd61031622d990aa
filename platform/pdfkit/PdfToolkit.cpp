// The PDF work after export, on qpdf. This is the only file that includes
// qpdf (its headers need C++17 under clang, see platform/CMakeLists.txt).
//
// qpdf reads its inputs lazily: the stream data of every copied page is read
// from its file (or memory buffer) only when the result is written. So every
// source document and the stamp buffer live in a Sources object until the
// write has returned, and the result never goes straight onto one of its
// inputs: it is written to a temporary file in the target's folder and
// renamed over the target.

#include "pdfkit/PdfToolkit.h"

#include "pdfkit/PageStamps.h"
#include "reports/ReportExport.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace crix::pdf {

namespace {

// Our stamp is the last content stream of a page: it closes the "q" that
// was put in front of the page's own content, and carries its drawing as a
// pagination artifact (so readers that read aloud skip it) under a property
// of ours, by which a later pass finds and removes it.
const std::string kSaveState = "q\n";
const std::string kStampBegin = "\nQ\n/Artifact <</Type /Pagination /Subtype /Footer /CrixPageNumber true>> BDC\n";
const std::string kStampEnd = "EMC\n";
const std::string kStampResource = "/CrixPageNumber";

// Everything the document being written still reads from.
struct Sources {
    std::vector<std::shared_ptr<QPDF>> documents;
    std::vector<QByteArray> buffers;
};

std::shared_ptr<QPDF> quietDocument()
{
    auto pdf = std::make_shared<QPDF>();
    pdf->setSuppressWarnings(true);
    return pdf;
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

PdfResult failure(PdfStatus status, const QString& message)
{
    PdfResult r;
    r.status = status;
    r.message = message;
    return r;
}

// --- page geometry ---

int rotationOf(QPDFPageObjectHelper& page)
{
    QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
    const int degrees = rotate.isInteger() ? rotate.getIntValueAsInt() : 0;
    return ((degrees % 360) + 360) % 360;
}

// The box a viewer shows (the crop box, else the media box); false when the
// page has neither.
bool shownBox(QPDFPageObjectHelper& page, QPDFObjectHandle::Rectangle& box)
{
    QPDFObjectHandle b = page.getCropBox();
    if (!b.isRectangle())
        b = page.getMediaBox();
    if (!b.isRectangle())
        return false;
    box = b.getArrayAsRectangle();
    return true;
}

// --- earlier stamps ---

std::string streamText(QPDFObjectHandle stream)
{
    if (!stream.isStream())
        return {};
    try {
        const std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
        return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    } catch (const std::exception&) {
        return {};
    }
}

// The page's resource dictionary and its /XObject dictionary, both the
// page's own (a copy where they were shared with other pages or inherited).
QPDFObjectHandle ownXObjects(QPDFPageObjectHelper& page)
{
    QPDFObjectHandle resources = page.getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        page.getObjectHandle().replaceKey("/Resources", resources);
    }
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    if (!xobjects.isDictionary()) {
        xobjects = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/XObject", xobjects);
    } else if (xobjects.isIndirect()) {
        xobjects = xobjects.shallowCopy();
        resources.replaceKey("/XObject", xobjects);
    }
    return xobjects;
}

// Takes off the stamp an earlier pass laid over the page (a report stamped
// again, or a report inside a merged plan), so its numbers neither show
// through nor remain in the page's text.
void removeStamp(QPDFPageObjectHelper& page)
{
    QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
    if (!contents.isArray() || contents.getArrayNItems() < 2)
        return;
    std::vector<QPDFObjectHandle> streams = contents.getArrayAsVector();
    if (streamText(streams.back()).compare(0, kStampBegin.size(), kStampBegin) != 0)
        return;
    streams.pop_back();
    if (streamText(streams.front()) == kSaveState)
        streams.erase(streams.begin());
    page.getObjectHandle().replaceKey("/Contents", QPDFObjectHandle::newArray(streams));
    QPDFObjectHandle xobjects = ownXObjects(page);
    for (const std::string& key : xobjects.getKeys())
        if (key.compare(0, kStampResource.size(), kStampResource) == 0)
            xobjects.removeKey(key);
}

// --- numbering ---

// Turns pages at 90 degrees upright, removes earlier stamps, and stamps
// "Page n of m" on every page whose shown height is page 1's; n and m count
// every page.
void numberPages(QPDF& doc, Sources& sources)
{
    const std::vector<QPDFObjectHandle> pages = doc.getAllPages();
    if (pages.empty())
        return;
    struct Target {
        size_t index;
        QPDFObjectHandle::Rectangle box;
    };
    std::vector<Target> targets;
    std::vector<StampPage> stamps;
    double firstHeight = -1;
    for (size_t i = 0; i < pages.size(); ++i) {
        QPDFPageObjectHelper page(pages[i]);
        if (rotationOf(page) == 90)
            page.rotatePage(270, true);
        removeStamp(page);
        QPDFObjectHandle::Rectangle box;
        if (!shownBox(page, box)) {
            if (i == 0)
                firstHeight = 0;
            continue;
        }
        double width = std::fabs(box.urx - box.llx);
        double height = std::fabs(box.ury - box.lly);
        const int rotation = rotationOf(page);
        if (rotation == 90 || rotation == 270)
            std::swap(width, height);
        if (i == 0)
            firstHeight = height;
        if (height <= 0 || std::fabs(height - firstHeight) > 0.01)
            continue;
        targets.push_back({i, box});
        stamps.push_back({QSizeF(width, height), pageNumberText(int(i) + 1, int(pages.size()))});
    }
    if (targets.empty())
        return;

    sources.buffers.push_back(renderPageStamps(stamps));
    const QByteArray& bytes = sources.buffers.back();
    if (bytes.isEmpty())
        throw std::runtime_error("the page numbers could not be drawn");
    auto stampDoc = quietDocument();
    stampDoc->processMemoryFile("page numbers", bytes.constData(), size_t(bytes.size()));
    sources.documents.push_back(stampDoc);
    const std::vector<QPDFObjectHandle> stampPages = stampDoc->getAllPages();
    if (stampPages.size() != targets.size())
        throw std::runtime_error("the page numbers could not be drawn");

    for (size_t k = 0; k < targets.size(); ++k) {
        QPDFPageObjectHelper page(pages[targets[k].index]);
        QPDFObjectHandle form = doc.copyForeignObject(QPDFPageObjectHelper(stampPages[k]).getFormXObjectForPage());
        QPDFObjectHandle xobjects = ownXObjects(page);
        int suffix = 1;
        const std::string name = page.getAttribute("/Resources", false).getUniqueResourceName(kStampResource, suffix);
        xobjects.replaceKey(name, form);
        const std::string place = page.placeFormXObject(form, name, targets[k].box, true, true, true);
        page.addPageContents(doc.newStream(kSaveState), true);
        page.addPageContents(doc.newStream(kStampBegin + place + kStampEnd), false);
    }
}

// --- document information ---

void writeInformation(QPDF& doc, const PdfInformation& info)
{
    QPDFObjectHandle trailer = doc.getTrailer();
    QPDFObjectHandle dict = trailer.getKey("/Info");
    if (!dict.isDictionary()) {
        dict = doc.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", dict);
    }
    const std::pair<const char*, const QString*> fields[] = {
        {"/Title", &info.title},       {"/Subject", &info.subject}, {"/Author", &info.author},
        {"/Keywords", &info.keywords}, {"/Creator", &info.creator},
    };
    for (const auto& [key, value] : fields) {
        if (value->isEmpty())
            dict.removeKey(key);
        else
            dict.replaceKey(key, QPDFObjectHandle::newUnicodeString(value->toStdString()));
    }

    QPDFObjectHandle root = doc.getRoot();
    QPDFObjectHandle prefs = root.getKey("/ViewerPreferences");
    if (!prefs.isDictionary()) {
        prefs = QPDFObjectHandle::newDictionary();
        root.replaceKey("/ViewerPreferences", prefs);
    }
    prefs.replaceKey("/HideToolbar", QPDFObjectHandle::newBool(true));
    prefs.replaceKey("/FitWindow", QPDFObjectHandle::newBool(true));
}

// --- reading ---

// The report or merge input, or null with the sentence that says why not.
std::shared_ptr<QPDF> openDocument(const QString& path, const QString& what, QString& message)
{
    const QFileInfo file(path);
    if (!file.exists() || file.isDir()) {
        message = QStringLiteral("The %1 \"%2\" cannot be found.").arg(what, native(path));
        return {};
    }
    auto pdf = quietDocument();
    try {
        pdf->processFile(QFile::encodeName(path).constData());
        if (!pdf->isEncrypted()) {
            pdf->pushInheritedAttributesToPage();
            return pdf;
        }
        message = QStringLiteral("The %1 \"%2\" is protected by a password and cannot be changed.").arg(what, native(path));
    } catch (const QPDFExc& e) {
        message = e.getErrorCode() == qpdf_e_password
                      ? QStringLiteral("The %1 \"%2\" is protected by a password and cannot be changed.").arg(what, native(path))
                      : QStringLiteral("The %1 \"%2\" cannot be read: it is damaged or not a PDF document.").arg(what, native(path));
    } catch (const std::exception&) {
        message = QStringLiteral("The %1 \"%2\" cannot be read: it is damaged or not a PDF document.").arg(what, native(path));
    }
    return {};
}

// An attached document, or null with the reason it is left out.
std::shared_ptr<QPDF> openAttachment(const QString& path, QString& reason)
{
    const QFileInfo file(path);
    if (file.isDir()) {
        reason = QStringLiteral("a folder");
        return {};
    }
    if (!file.exists()) {
        reason = QStringLiteral("missing");
        return {};
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("not readable");
        return {};
    }
    if (f.size() == 0) {
        reason = QStringLiteral("empty");
        return {};
    }
    // A PDF file may have some bytes before its header, never many.
    if (!f.read(1024).contains("%PDF-")) {
        reason = QStringLiteral("not a PDF document");
        return {};
    }
    f.close();
    auto pdf = quietDocument();
    try {
        pdf->processFile(QFile::encodeName(path).constData());
        if (pdf->isEncrypted()) {
            reason = QStringLiteral("protected by a password");
            return {};
        }
        pdf->pushInheritedAttributesToPage();
        if (pdf->getAllPages().empty()) {
            reason = QStringLiteral("without any pages");
            return {};
        }
    } catch (const QPDFExc& e) {
        reason = e.getErrorCode() == qpdf_e_password ? QStringLiteral("protected by a password") : QStringLiteral("damaged");
        return {};
    } catch (const std::exception&) {
        reason = QStringLiteral("damaged");
        return {};
    }
    return pdf;
}

// Copies the pages of from after page `after` (0: in front) of to, keeping
// the form fields and annotations of each copy its own.
void insertPages(QPDF& to, QPDF& from, size_t after)
{
    QPDFPageDocumentHelper pages(to);
    const bool hasForms = from.getRoot().hasKey("/AcroForm");
    std::unique_ptr<QPDFAcroFormDocumentHelper> fromForms;
    std::unique_ptr<QPDFAcroFormDocumentHelper> toForms;
    if (hasForms) {
        fromForms = std::make_unique<QPDFAcroFormDocumentHelper>(from);
        toForms = std::make_unique<QPDFAcroFormDocumentHelper>(to);
    }
    const std::vector<QPDFObjectHandle> source = from.getAllPages();
    for (const QPDFObjectHandle& page : source) {
        if (after == 0)
            pages.addPage(QPDFPageObjectHelper(page), true);
        else
            pages.addPageAt(QPDFPageObjectHelper(page), false, QPDFPageObjectHelper(to.getAllPages()[after - 1]));
        if (hasForms)
            toForms->fixCopiedAnnotations(to.getAllPages()[after], page, *fromForms);
        ++after;
    }
}

void insertDocuments(QPDF& doc, const std::vector<DocumentPosition>& documents, Sources& sources,
                     std::vector<PdfResult::Skipped>& skipped)
{
    const int reportPages = int(doc.getAllPages().size());
    size_t inserted = 0;
    for (const DocumentPosition& d : documents) {
        if (d.path.isEmpty())
            continue;
        QString reason;
        std::shared_ptr<QPDF> attachment = openAttachment(d.path, reason);
        if (!attachment) {
            skipped.push_back({d.path, reason});
            continue;
        }
        sources.documents.push_back(attachment);
        const size_t after = size_t(std::clamp(d.lastPage, 0, reportPages)) + inserted;
        insertPages(doc, *attachment, after);
        inserted += attachment->getAllPages().size();
    }
}

// --- writing ---

// Hands qpdf's output to the temporary file.
class DevicePipeline : public Pipeline {
public:
    explicit DevicePipeline(QIODevice* device) : Pipeline("output file", nullptr), m_device(device) {}
    void write(unsigned char const* data, size_t len) override
    {
        if (m_device->write(reinterpret_cast<const char*>(data), qint64(len)) != qint64(len))
            throw std::runtime_error(m_device->errorString().toStdString());
    }
    void finish() override {}

private:
    QIODevice* m_device;
};

void syncFolder(const QString& file)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes doc to target through a temporary file; the sentence for the user
// when that fails ("" when written).
QString writeDocument(QPDF& doc, const QString& target)
{
    reports::SafeFile file(target);
    if (reports::ExportResult r = file.open(); !r.ok())
        return r.message;
    try {
        DevicePipeline out(file.device());
        QPDFWriter writer(doc);
        writer.setOutputPipeline(&out);
        writer.setMinimumPDFVersion("1.4");
        writer.write();
    } catch (const std::exception& e) {
        return file.fail(QString::fromStdString(e.what())).message;
    }
    if (reports::ExportResult r = file.commit(); !r.ok())
        return r.message;
    syncFolder(target);
    return {};
}

} // namespace

PdfResult postProcessReport(const QString& reportFile, const std::vector<DocumentPosition>& documents,
                            const PdfInformation& info)
{
    QString message;
    std::shared_ptr<QPDF> doc = openDocument(reportFile, QStringLiteral("report"), message);
    if (!doc)
        return failure(PdfStatus::InputUnreadable, message);
    PdfResult result;
    Sources sources;
    try {
        insertDocuments(*doc, documents, sources, result.skipped);
        numberPages(*doc, sources);
        writeInformation(*doc, info);
    } catch (const std::exception& e) {
        result.status = PdfStatus::InputUnreadable;
        result.message = QStringLiteral("The report \"%1\" could not be numbered: %2.")
                             .arg(native(reportFile), QString::fromStdString(e.what()));
        return result;
    }
    result.pageCount = int(doc->getAllPages().size());
    if (const QString why = writeDocument(*doc, reportFile); !why.isEmpty()) {
        result.status = PdfStatus::CannotWrite;
        result.message = why;
        result.pageCount = 0;
    }
    return result;
}

PdfResult mergeReports(const QStringList& inputs, const QString& outputFile, const PdfInformation& info)
{
    const QString notCreated = QStringLiteral(" The combined document was not created.");
    if (inputs.isEmpty())
        return failure(PdfStatus::InputUnreadable, QStringLiteral("There are no reports to combine.") + notCreated);
    // Every input is looked at before anything is copied, so a missing one
    // is named at once.
    for (const QString& input : inputs)
        if (!QFileInfo(input).isFile())
            return failure(PdfStatus::InputUnreadable,
                           QStringLiteral("The report \"%1\" cannot be found.").arg(native(input)) + notCreated);

    Sources sources;
    auto merged = quietDocument();
    try {
        merged->emptyPDF();
        for (const QString& input : inputs) {
            QString message;
            std::shared_ptr<QPDF> doc = openDocument(input, QStringLiteral("report"), message);
            if (!doc)
                return failure(PdfStatus::InputUnreadable, message + notCreated);
            sources.documents.push_back(doc);
            insertPages(*merged, *doc, merged->getAllPages().size());
        }
        numberPages(*merged, sources);
        writeInformation(*merged, info);
    } catch (const std::exception& e) {
        return failure(PdfStatus::InputUnreadable,
                       QStringLiteral("The reports could not be combined: %1.").arg(QString::fromStdString(e.what())) +
                           notCreated);
    }
    PdfResult result;
    result.pageCount = int(merged->getAllPages().size());
    if (const QString why = writeDocument(*merged, outputFile); !why.isEmpty())
        return failure(PdfStatus::CannotWrite, why);
    return result;
}

} // namespace crix::pdf
