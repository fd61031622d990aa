// The PDF work after export, on qpdf. This is the only file that includes
// qpdf (its headers need C++17 under clang, see platform/CMakeLists.txt).
//
// qpdf reads its inputs lazily: the stream data of every copied page is read
// from its file only when the result is written. So every input stays open
// until the write has returned (a document being changed, and the documents
// whose objects are still needed, live in a Sources object; a merge input
// once copied lives on only as its open file), and the result never goes
// straight onto one of its inputs: it is written to a temporary file in the
// target's folder and renamed over the target.

#include "pdfkit/PdfToolkit.h"

#include "core/FileInUse.h"
#include "pdfkit/PageStamps.h"
#include "reports/ReportExport.h"

#include <qpdf/ClosedFileInputSource.hh>
#include <qpdf/InputSource.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/Pl_String.hh>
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
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace crix::pdf {

namespace {

// Our stamp is the last content stream of a page: it closes the "q" that
// a stream put in front of the page's own content opened, so the page's
// drawing state cannot move it, and draws the patch and the text as a
// pagination artifact (so readers that read aloud skip it). Both streams
// carry a key of ours in their dictionaries, by which a later pass finds and
// removes them without reading any page's content. The text uses the report
// font, added to the page's fonts under the same name.
const std::string kStampResource = "/CrixPageNumber";
const std::string kStampBegin = "\nQ\n/Artifact <</Type /Pagination /Subtype /Footer>> BDC\n";
const std::string kStampEnd = "EMC\n";

// Everything the document being written still reads from.
struct Sources {
    std::vector<std::shared_ptr<QPDF>> documents;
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

// The box a viewer shows (the crop box, else the media box), its corners in
// order; false when the page has neither.
bool shownBox(QPDFPageObjectHelper& page, QPDFObjectHandle::Rectangle& box)
{
    QPDFObjectHandle b = page.getCropBox();
    if (!b.isRectangle())
        b = page.getMediaBox();
    if (!b.isRectangle())
        return false;
    const QPDFObjectHandle::Rectangle r = b.getArrayAsRectangle();
    box = QPDFObjectHandle::Rectangle(std::min(r.llx, r.urx), std::min(r.lly, r.ury), std::max(r.llx, r.urx),
                                      std::max(r.lly, r.ury));
    return true;
}

// --- the stamp font ---

// The report font as Qt embeds it, and the code and width (in thousandths
// of the font size) of each stamp character; made once in a process.
struct StampFont {
    QByteArray sample; // the PDF it comes from, read again for every document
    double ascent = 0;
    struct Glyph {
        unsigned code = 0;
        double width = 0;
    };
    std::map<char, Glyph> glyphs;
    std::string error; // why the font could not be made
};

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

// The one font of the sample page, or null.
QPDFObjectHandle sampleFont(QPDF& sample)
{
    const std::vector<QPDFObjectHandle> pages = sample.getAllPages();
    if (pages.size() != 1)
        return {};
    QPDFObjectHandle fonts = QPDFPageObjectHelper(pages.front()).getAttribute("/Resources", false).getKey("/Font");
    if (!fonts.isDictionary() || fonts.getKeys().size() != 1)
        return {};
    return fonts.getKey(*fonts.getKeys().begin());
}

// The widths of a composite font's glyphs by code, from its /W array.
std::map<unsigned, double> glyphWidths(QPDFObjectHandle font)
{
    std::map<unsigned, double> widths;
    QPDFObjectHandle descendant = font.getKey("/DescendantFonts").getArrayItem(0);
    std::vector<QPDFObjectHandle> w = descendant.getKey("/W").getArrayAsVector();
    for (size_t i = 0; i + 1 < w.size();) {
        if (!w[i].isInteger())
            break;
        const auto first = unsigned(w[i].getIntValue());
        if (w[i + 1].isArray()) {
            std::vector<QPDFObjectHandle> list = w[i + 1].getArrayAsVector();
            for (size_t k = 0; k < list.size(); ++k)
                if (list[k].isNumber())
                    widths[first + unsigned(k)] = list[k].getNumericValue();
            i += 2;
        } else if (i + 2 < w.size() && w[i + 1].isInteger() && w[i + 2].isNumber()) {
            for (auto code = first; code <= unsigned(w[i + 1].getIntValue()); ++code)
                widths[code] = w[i + 2].getNumericValue();
            i += 3;
        } else {
            break;
        }
    }
    return widths;
}

StampFont makeStampFont()
{
    StampFont font;
    const StampFontSample sample = renderStampFontSample();
    font.sample = sample.pdf;
    font.ascent = sample.ascent;
    if (font.sample.isEmpty()) {
        font.error = "the page-number font could not be drawn";
        return font;
    }
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("page-number font", font.sample.constData(), size_t(font.sample.size()));
        QPDFObjectHandle type0 = sampleFont(pdf);
        if (!type0.isDictionary() || type0.getKey("/Encoding").getName() != "/Identity-H")
            throw std::runtime_error("unexpected font");
        const std::map<unsigned, double> widths = glyphWidths(type0);
        const double defaultWidth = [&] {
            QPDFObjectHandle dw = type0.getKey("/DescendantFonts").getArrayItem(0).getKey("/DW");
            return dw.isNumber() ? dw.getNumericValue() : 1000.0;
        }();
        // Qt shows each glyph with its own operator: "<code> Tj", one per
        // character drawn.
        std::string content;
        Pl_String out("sample", nullptr, content);
        QPDFPageObjectHelper(pdf.getAllPages().front()).pipeContents(&out);
        const std::regex shown("<([0-9A-Fa-f]{4})>\\s*Tj");
        size_t i = 0;
        const size_t count = std::strlen(kStampCharacters);
        for (auto it = std::sregex_iterator(content.begin(), content.end(), shown); it != std::sregex_iterator();
             ++it, ++i) {
            if (i >= count)
                throw std::runtime_error("unexpected text");
            const auto code = unsigned(std::stoul((*it)[1].str(), nullptr, 16));
            const auto width = widths.find(code);
            font.glyphs[kStampCharacters[i]] = {code, width == widths.end() ? defaultWidth : width->second};
        }
        if (i != count)
            throw std::runtime_error("unexpected text");
    } catch (const std::exception&) {
        font.glyphs.clear();
        font.error = "the page-number font could not be read";
    }
    return font;
}

const StampFont& stampFont()
{
    static const StampFont font = makeStampFont();
    return font;
}

// --- earlier stamps ---

bool isStampStream(QPDFObjectHandle stream)
{
    return stream.isStream() && stream.getDict().hasKey(kStampResource);
}

// The page's own resource dictionary, and its sub-dictionary of one kind
// (a copy where that was shared with other pages).
QPDFObjectHandle ownResources(QPDFPageObjectHelper& page, const std::string& kind)
{
    QPDFObjectHandle resources = page.getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        page.getObjectHandle().replaceKey("/Resources", resources);
    }
    QPDFObjectHandle sub = resources.getKey(kind);
    if (!sub.isDictionary()) {
        sub = QPDFObjectHandle::newDictionary();
        resources.replaceKey(kind, sub);
    } else if (sub.isIndirect()) {
        sub = sub.shallowCopy();
        resources.replaceKey(kind, sub);
    }
    return sub;
}

// Earlier versions of the program laid the stamp over the page as a form
// XObject named /CrixPageNumber…, drawn by the last content stream and
// opened by a "q" stream in front.
void removeFormStamp(QPDFPageObjectHelper& page, std::vector<QPDFObjectHandle>& streams)
{
    QPDFObjectHandle xobjects = page.getAttribute("/Resources", false).getKey("/XObject");
    if (!xobjects.isDictionary())
        return;
    bool found = false;
    for (const std::string& key : xobjects.getKeys())
        found = found || key.compare(0, kStampResource.size(), kStampResource) == 0;
    if (!found || streams.size() < 2)
        return;
    const std::string formBegin = "\nQ\n/Artifact <</Type /Pagination /Subtype /Footer /CrixPageNumber true>> BDC\n";
    if (streamText(streams.back()).compare(0, formBegin.size(), formBegin) != 0)
        return;
    streams.pop_back();
    if (streamText(streams.front()) == "q\n")
        streams.erase(streams.begin());
    xobjects = ownResources(page, "/XObject");
    for (const std::string& key : xobjects.getKeys())
        if (key.compare(0, kStampResource.size(), kStampResource) == 0)
            xobjects.removeKey(key);
}

// Takes off the stamp an earlier pass laid over the page (a report stamped
// again, or a report inside a merged plan), so its numbers neither show
// through nor remain in the page's text. The page's own streams stay as
// they are.
void removeStamp(QPDFPageObjectHelper& page)
{
    QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
    if (!contents.isArray() || contents.getArrayNItems() < 2)
        return;
    std::vector<QPDFObjectHandle> streams = contents.getArrayAsVector();
    const size_t before = streams.size();
    streams.erase(std::remove_if(streams.begin(), streams.end(), isStampStream), streams.end());
    if (streams.size() == before)
        removeFormStamp(page, streams);
    if (streams.size() != before)
        page.getObjectHandle().replaceKey("/Contents", QPDFObjectHandle::newArray(streams));
}

// --- page geometry of the report ---

// Two page sizes less than half a point apart are the same paper: programs
// write a page's size rounded to whole points (A4 as 595 x 842) or to
// hundredths (595.28 x 841.89), never further off.
constexpr double kSamePaper = 0.5;

// Gives the report's own pages the exact size of their paper. The export
// writes each page's size rounded to whole points, which sets an A4 report
// apart from the A4 documents attached to it; a page of another size (none
// in a report the program made) is left alone. The top left corner stays
// where it is, so everything on the page keeps its distance from the top and
// left edges.
void givePaperSize(QPDF& doc, const QSizeF& paper)
{
    if (paper.isEmpty())
        return;
    for (QPDFObjectHandle object : doc.getAllPages()) {
        QPDFPageObjectHelper page(object);
        QPDFObjectHandle media = page.getMediaBox();
        if (!media.isRectangle() || rotationOf(page) != 0 || object.hasKey("/CropBox"))
            continue;
        QPDFObjectHandle::Rectangle box;
        shownBox(page, box);
        if (std::fabs(box.urx - box.llx - paper.width()) >= 1 || std::fabs(box.ury - box.lly - paper.height()) >= 1)
            continue;
        object.replaceKey("/MediaBox", QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(
                                           box.llx, box.ury - paper.height(), box.llx + paper.width(), box.ury)));
    }
}

// --- numbering ---

std::string format(const char* pattern, double a, double b, double c, double d, double e, double f)
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c, d, e, f);
    return buffer;
}

// The stamp of a page whose shown box is box, turned by rotation degrees
// (0, 90, 180 or 270): drawn upright at the foot of the page as the reader
// sees it.
std::string stampContent(const StampFont& font, const QString& text, const QPDFObjectHandle::Rectangle& box,
                         int rotation)
{
    const double boxWidth = box.urx - box.llx;
    const double boxHeight = box.ury - box.lly;
    const double width = (rotation == 90 || rotation == 270) ? boxHeight : boxWidth;
    // From the upright page (origin at its lower left corner as shown) to
    // the page's own space.
    double m[6] = {1, 0, 0, 1, box.llx, box.lly};
    switch (rotation) {
    case 90: m[0] = 0, m[1] = 1, m[2] = -1, m[3] = 0, m[4] = box.urx, m[5] = box.lly; break;
    case 180: m[0] = -1, m[1] = 0, m[2] = 0, m[3] = -1, m[4] = box.urx, m[5] = box.ury; break;
    case 270: m[0] = 0, m[1] = -1, m[2] = 1, m[3] = 0, m[4] = box.llx, m[5] = box.ury; break;
    default: break;
    }
    std::string codes;
    double advance = 0;
    for (const QChar c : text) {
        const auto glyph = font.glyphs.find(char(c.toLatin1()));
        if (glyph == font.glyphs.end())
            continue;
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", glyph->second.code & 0xFFFFu);
        codes += hex;
        advance += glyph->second.width;
    }
    const double textWidth = advance / 1000.0 * kStampFontPoints;
    std::string out = kStampBegin;
    out += format("q %.4f %.4f %.4f %.4f %.4f %.4f cm\n", m[0], m[1], m[2], m[3], m[4], m[5]);
    out += format("1 g %.3f %.3f %.3f %.3f re f\n", (width - kStampPatchWidth) / 2, kStampPatchTop - kStampPatchHeight,
                  kStampPatchWidth, kStampPatchHeight, 0, 0);
    out += "BT " + kStampResource + format(" %.1f Tf 0 g %.3f %.3f Td", kStampFontPoints, (width - textWidth) / 2,
                                           kStampTextTop - font.ascent, 0, 0, 0);
    out += " <" + codes + "> Tj ET\nQ\n" + kStampEnd;
    return out;
}

QPDFObjectHandle markedStream(QPDF& doc, const std::string& content)
{
    QPDFObjectHandle stream = doc.newStream(content);
    stream.getDict().replaceKey(kStampResource, QPDFObjectHandle::newBool(true));
    return stream;
}

// Turns pages at 90 degrees upright, removes earlier stamps, and stamps
// "Page n of m" on every page whose shown height is page 1's (as paper goes,
// see kSamePaper); n and m count every page.
void numberPages(QPDF& doc, Sources& sources)
{
    const std::vector<QPDFObjectHandle> pages = doc.getAllPages();
    if (pages.empty())
        return;
    const StampFont& font = stampFont();
    if (!font.error.empty())
        throw std::runtime_error(font.error);
    auto sample = quietDocument();
    sample->processMemoryFile("page-number font", font.sample.constData(), size_t(font.sample.size()));
    sources.documents.push_back(sample);
    QPDFObjectHandle fontObject;
    QPDFObjectHandle save;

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
        const int rotation = rotationOf(page);
        const double height = (rotation == 90 || rotation == 270) ? box.urx - box.llx : box.ury - box.lly;
        if (i == 0)
            firstHeight = height;
        if (height <= 0 || std::fabs(height - firstHeight) >= kSamePaper)
            continue;
        if (!fontObject.isInitialized()) {
            fontObject = doc.copyForeignObject(sampleFont(*sample));
            save = markedStream(doc, "q\n");
        }
        ownResources(page, "/Font").replaceKey(kStampResource, fontObject);
        std::vector<QPDFObjectHandle> streams{save};
        QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
        if (contents.isArray()) {
            for (const QPDFObjectHandle& s : contents.getArrayAsVector())
                streams.push_back(s);
        } else if (contents.isStream()) {
            streams.push_back(contents);
        }
        const QString text = pageNumberText(int(i) + 1, int(pages.size()));
        streams.push_back(markedStream(doc, stampContent(font, text, box, rotation)));
        page.getObjectHandle().replaceKey("/Contents", QPDFObjectHandle::newArray(streams));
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

// A file read through a cache of one block. qpdf positions its input
// before reading each object; on a plain file every one of those moves is a
// system call, which for a report of thousands of pages costs more than
// the reading itself. Here a move is free and a read within the block a
// copy; the file stays open while the source exists.
class CachedFileInputSource : public InputSource {
public:
    explicit CachedFileInputSource(const QString& path) : m_name(QFile::encodeName(path).toStdString())
    {
        m_fd = ::open(m_name.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0)
            throw std::runtime_error("cannot open " + m_name);
        m_size = ::lseek(m_fd, 0, SEEK_END);
        if (m_size < 0) {
            ::close(m_fd);
            throw std::runtime_error("cannot read " + m_name);
        }
        last_offset = 0;
    }
    ~CachedFileInputSource() override { ::close(m_fd); }
    CachedFileInputSource(const CachedFileInputSource&) = delete;
    CachedFileInputSource& operator=(const CachedFileInputSource&) = delete;

    std::string const& getName() const override { return m_name; }
    qpdf_offset_t tell() override { return m_offset; }
    void rewind() override { m_offset = 0; }
    void unreadCh(char) override
    {
        if (m_offset > 0)
            --m_offset;
    }
    void seek(qpdf_offset_t offset, int whence) override
    {
        const qpdf_offset_t base = whence == SEEK_END ? m_size : whence == SEEK_CUR ? m_offset : 0;
        if (base + offset < 0)
            throw std::runtime_error("seek before the start of " + m_name);
        m_offset = base + offset;
    }
    size_t read(char* buffer, size_t length) override
    {
        last_offset = m_offset;
        size_t done = 0;
        while (done < length && m_offset < m_size) {
            if (!cached(m_offset))
                fill(m_offset);
            const auto at = size_t(m_offset - m_blockStart);
            const size_t n = std::min(length - done, m_block.size() - at);
            std::memcpy(buffer + done, m_block.data() + at, n);
            done += n;
            m_offset += qpdf_offset_t(n);
        }
        return done;
    }
    // The offset of the next end of line, the position after it and any
    // that follow at once.
    qpdf_offset_t findAndSkipNextEOL() override
    {
        const auto isEol = [](char c) { return c == '\r' || c == '\n'; };
        while (m_offset < m_size && !isEol(at(m_offset)))
            ++m_offset;
        const qpdf_offset_t result = m_offset;
        while (m_offset < m_size && isEol(at(m_offset)))
            ++m_offset;
        return result;
    }

private:
    static constexpr size_t kBlock = 128 * 1024;

    bool cached(qpdf_offset_t offset) const
    {
        return offset >= m_blockStart && offset < m_blockStart + qpdf_offset_t(m_block.size());
    }
    void fill(qpdf_offset_t offset)
    {
        // A small file (an attached document) is held whole, never more.
        const auto want = size_t(std::min<qpdf_offset_t>(qpdf_offset_t(kBlock), m_size));
        m_block.resize(want);
        ssize_t n;
        do {
            n = ::pread(m_fd, m_block.data(), want, offset);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) {
            m_block.clear();
            throw std::runtime_error("cannot read " + m_name);
        }
        m_block.resize(size_t(n));
        m_blockStart = offset;
    }
    char at(qpdf_offset_t offset)
    {
        if (!cached(offset))
            fill(offset);
        return m_block[size_t(offset - m_blockStart)];
    }

    std::string m_name;
    int m_fd = -1;
    qpdf_offset_t m_size = 0;
    qpdf_offset_t m_offset = 0;
    std::vector<char> m_block;
    qpdf_offset_t m_blockStart = 0;
};

// The report or merge input, or null with the sentence that says why not.
std::shared_ptr<QPDF> openDocument(const QString& path, const QString& what, QString& message)
{
    // A report being finished is read from its export's temporary file:
    // the user knows it by the report's name.
    const QString shown = native(reports::fileShownFor(path));
    const QFileInfo file(path);
    if (!file.exists() || file.isDir()) {
        message = QStringLiteral("The %1 \"%2\" cannot be found.").arg(what, shown);
        return {};
    }
    auto pdf = quietDocument();
    try {
        pdf->processInputSource(std::make_shared<CachedFileInputSource>(path));
        if (!pdf->isEncrypted()) {
            pdf->pushInheritedAttributesToPage();
            return pdf;
        }
        message = QStringLiteral("The %1 \"%2\" is protected by a password and cannot be changed.").arg(what, shown);
    } catch (const QPDFExc& e) {
        message = e.getErrorCode() == qpdf_e_password
                      ? QStringLiteral("The %1 \"%2\" is protected by a password and cannot be changed.").arg(what, shown)
                      : QStringLiteral("The %1 \"%2\" cannot be read: it is damaged or not a PDF document.").arg(what, shown);
    } catch (const std::exception&) {
        message = QStringLiteral("The %1 \"%2\" cannot be read: it is damaged or not a PDF document.").arg(what, shown);
    }
    return {};
}

// What the user is told about an attachment left out: the file's full path
// and the one thing wrong with it.
QString skippedMessage(const QString& path, const QString& reason)
{
    if (reason == QLatin1String("missing"))
        return QStringLiteral("Document: ") + path + QStringLiteral(" which is to be inserted in to this report is missing.");
    static const std::pair<const char*, const char*> sentences[] = {
        {"a folder", "is a folder, not a PDF document"},
        {"not readable", "cannot be opened: you are not allowed to read it"},
        {"empty", "is empty"},
        {"not a PDF document", "is not a PDF document"},
        {"protected by a password", "needs a password to open"},
        {"damaged", "is damaged and cannot be read"},
        {"without any pages", "has no pages"},
    };
    QString what = QStringLiteral("cannot be read");
    for (const auto& [key, sentence] : sentences)
        if (reason == QLatin1String(key))
            what = QString::fromLatin1(sentence);
    return QStringLiteral("Document: ") + path + QLatin1Char(' ') + what
           + QStringLiteral(", so it was not inserted into this report.");
}

// How many attached documents may stay open at once. Each one's file is read
// again when the result is written, so normally it stays open until then;
// beyond this many (a plan with hundreds of attached documents) each is
// opened only while it is read, as the qpdf program does, so the process
// never runs out of file descriptors.
size_t keepOpenLimit()
{
    rlimit files{};
    const size_t allowed = getrlimit(RLIMIT_NOFILE, &files) == 0 ? size_t(files.rlim_cur) : 1024;
    return std::clamp<size_t>(allowed / 4, 8, 200);
}

// An attached document, or null with the reason it is left out. With
// closed set, its file is open only while it is being read, after the
// caller has called stayOpen(false) on it.
std::shared_ptr<QPDF> openAttachment(const QString& path, QString& reason,
                                     std::shared_ptr<ClosedFileInputSource>* closed = nullptr)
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
        if (closed) {
            *closed = std::make_shared<ClosedFileInputSource>(QFile::encodeName(path).constData());
            (*closed)->stayOpen(true);
            pdf->processInputSource(*closed);
        } else {
            pdf->processInputSource(std::make_shared<CachedFileInputSource>(path));
        }
        // A document encrypted with an empty user password (only its owner's
        // rights are protected) opens in every viewer without a question, and
        // qpdf has opened it here: it is inserted like any other. One that
        // needs a password to open has failed above.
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

// A copy of a page of another document, its form fields and annotations
// made its own once it is in the page list.
struct CopiedPage {
    QPDFObjectHandle page;
    QPDFObjectHandle source;
    std::shared_ptr<QPDFAcroFormDocumentHelper> forms; // the source's, when it has forms
};

// Copies every page of from into to (not yet in its page list); a page
// already copied (the same document attached twice) is copied again as a
// page of its own.
void copyPages(QPDF& to, QPDF& from, std::set<QPDFObjGen>& copied, std::vector<QPDFObjectHandle>& list,
               std::vector<CopiedPage>& withForms)
{
    std::shared_ptr<QPDFAcroFormDocumentHelper> forms;
    if (from.getRoot().hasKey("/AcroForm"))
        forms = std::make_shared<QPDFAcroFormDocumentHelper>(from);
    for (QPDFObjectHandle source : from.getAllPages()) {
        QPDFObjectHandle page = to.copyForeignObject(source);
        if (!copied.insert(page.getObjGen()).second)
            page = to.makeIndirectObject(page.shallowCopy());
        list.push_back(page);
        if (forms)
            withForms.push_back({page, source, forms});
    }
}

// Makes list the pages of doc, in that order, in one flat page tree. Pages
// are put in place all at once: inserting them one by one costs time in
// proportion to the pages already there, for every page inserted.
void setPages(QPDF& doc, const std::vector<QPDFObjectHandle>& list, const std::vector<CopiedPage>& withForms)
{
    QPDFObjectHandle root = doc.getRoot().getKey("/Pages");
    for (QPDFObjectHandle page : list)
        page.replaceKey("/Parent", root);
    root.replaceKey("/Kids", QPDFObjectHandle::newArray(list));
    root.replaceKey("/Count", QPDFObjectHandle::newInteger(int(list.size())));
    doc.updateAllPagesCache();
    if (withForms.empty())
        return;
    QPDFAcroFormDocumentHelper toForms(doc);
    for (const CopiedPage& c : withForms)
        toForms.fixCopiedAnnotations(c.page, c.source, *c.forms);
}

void insertDocuments(QPDF& doc, const std::vector<DocumentPosition>& documents, Sources& sources,
                     std::vector<PdfResult::Skipped>& skipped)
{
    const std::vector<QPDFObjectHandle> report = doc.getAllPages();
    const auto attached = size_t(std::count_if(documents.begin(), documents.end(),
                                               [](const DocumentPosition& d) { return !d.path.isEmpty(); }));
    if (attached == 0)
        return;
    const bool closeBetweenReads = attached > keepOpenLimit();
    std::vector<QPDFObjectHandle> list;
    list.reserve(report.size());
    std::set<QPDFObjGen> copied;
    for (const QPDFObjectHandle& page : report)
        copied.insert(page.getObjGen());
    std::vector<CopiedPage> withForms;
    size_t taken = 0; // report pages already in the list
    for (const DocumentPosition& d : documents) {
        if (d.path.isEmpty())
            continue;
        QString reason;
        std::shared_ptr<ClosedFileInputSource> closed;
        std::shared_ptr<QPDF> attachment = openAttachment(d.path, reason, closeBetweenReads ? &closed : nullptr);
        if (!attachment) {
            skipped.push_back({d.path, reason, skippedMessage(d.path, reason)});
            continue;
        }
        sources.documents.push_back(attachment);
        const auto after = size_t(std::clamp(d.lastPage, 0, int(report.size())));
        for (; taken < after; ++taken)
            list.push_back(report[taken]);
        copyPages(doc, *attachment, copied, list, withForms);
        if (closed)
            closed->stayOpen(false);
    }
    for (; taken < report.size(); ++taken)
        list.push_back(report[taken]);
    setPages(doc, list, withForms);
}

// --- writing ---

// Hands qpdf's output to the temporary file.
class DevicePipeline : public Pipeline {
public:
    explicit DevicePipeline(QIODevice* device) : Pipeline("output file", nullptr), m_device(device) {}
    void write(unsigned char const* data, size_t len) override
    {
        errno = 0;
        if (m_device->write(reinterpret_cast<const char*>(data), qint64(len)) != qint64(len))
            throw std::runtime_error(reports::writeFailureReason(m_device, errno).toStdString());
    }
    void finish() override {}

private:
    QIODevice* m_device;
};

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
    return {};
}

} // namespace

PdfResult postProcessReport(const QString& exportedFile, const QString& reportFile,
                            const std::vector<DocumentPosition>& documents, const PdfInformation& info,
                            const QSizeF& paper)
{
    QString message;
    std::shared_ptr<QPDF> doc = openDocument(exportedFile, QStringLiteral("report"), message);
    if (!doc)
        return failure(PdfStatus::InputUnreadable, message);
    PdfResult result;
    Sources sources;
    try {
        givePaperSize(*doc, paper);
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
    // A plan that another program shows or edits is left alone, as every
    // report is: replacing it would pull it from under that program.
    if (QFileInfo::exists(outputFile) && FileInUse(outputFile))
        return failure(PdfStatus::InUse, QStringLiteral("The document %1 is in use.\rPlease close it and create the "
                                                        "combined document again.")
                                             .arg(native(outputFile)));
    // What a merge killed half-way left beside the plan goes now.
    reports::removeTemporaryFiles(QFileInfo(outputFile).absolutePath());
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
        std::vector<QPDFObjectHandle> list;
        std::set<QPDFObjGen> copied;
        std::vector<CopiedPage> withForms;
        for (const QString& input : inputs) {
            QString message;
            std::shared_ptr<QPDF> doc = openDocument(input, QStringLiteral("report"), message);
            if (!doc)
                return failure(PdfStatus::InputUnreadable, message + notCreated);
            const size_t formsBefore = withForms.size();
            copyPages(*merged, *doc, copied, list, withForms);
            // The copies read their content from the input's file, not from
            // its parsed objects: those are let go at once, so the merge
            // holds one report's objects at a time. Form fields are made
            // the copies' own only at the end, from the input's objects.
            if (withForms.size() != formsBefore)
                sources.documents.push_back(doc);
        }
        setPages(*merged, list, withForms);
        withForms.clear();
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
