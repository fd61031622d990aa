// The Word-format exporter: RTF a word processor opens as an ordinary,
// editable document. The report's lines are built into text documents a few
// hundred paragraphs at a time and written by the shared RTF writer (so rich
// columns keep their formats), one font and colour table for all of them;
// the body waits in a temporary file until that table, which goes in front,
// is complete. The page header and footer become the document's own header
// and footer, which a word processor repeats on every page; the document
// information goes into an \info group. The creator has no RTF field of its
// own: it is written as the document comment (\doccomm). Band lines with two
// or more cells use a hanging indent, so each value stands in the column it
// has on paper, and rich text is moved into the column of its cell. A title
// bar is a shaded paragraph; a rule is a paragraph border, under the line it
// stands below or, where nothing stands above it, under an empty paragraph
// as high as the space above the rule, so the forms keep their write-in lines.

#include "reports/FlowReader.h"
#include "reports/ReportExport.h"

#include "richtext/Cp1252.h"
#include "richtext/Rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cmath>
#include <memory>

namespace crix::reports {

namespace {

constexpr double kTwipsPerPx = 15.0;

QFont flowFont()
{
    return QFont(QStringLiteral("Verdana"), 11);
}

QString escaped(const QString& text)
{
    QString out;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += ch;
        } else if (u >= 0x20 && u < 0x80) {
            out += ch;
        } else if (u < 0x20) {
            out += QLatin1Char(' ');
        } else if (const int b = rtf::cp1252::encode(ch); b >= 0) {
            out += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u%1?").arg(int(int16_t(u)));
        }
    }
    return out;
}

QTextCharFormat charFormat(const FlowCell& c)
{
    QTextCharFormat f;
    f.setFontFamilies({c.font.family()});
    f.setFontPointSize(c.font.pointSizeF() > 0 ? c.font.pointSizeF() : 11);
    f.setFontWeight(c.font.bold() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.font.italic());
    if (c.color.isValid() && c.color != QColor(Qt::black))
        f.setForeground(c.color);
    return f;
}

// The text of a cell as a paragraph holds it: the breaks of a memo stay,
// the wrapping does not (the word processor wraps again).
QString cellText(const FlowCell& c)
{
    QString t = c.text.isNull() ? c.lines.join(QLatin1Char('\n')) : c.text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return t;
}

// The report's paragraphs a piece at a time: take() hands over the document
// built so far and starts an empty one that goes on where it ended (its
// first paragraph starts as a paragraph added to the old one would), so the
// pieces written one after the other are the whole report written at once.
class FlowDocument {
public:
    explicit FlowDocument(double contentWidth) : m_contentWidth(contentWidth) { start(); }

    // The paragraphs added since the last take().
    int blockCount() const { return m_first ? 0 : m_doc->blockCount(); }
    std::unique_ptr<QTextDocument> take()
    {
        if (!m_first) {
            m_carried = m_cursor.charFormat();
            m_carried.clearProperty(QTextFormat::ObjectType);
            m_carried.clearProperty(QTextFormat::ObjectIndex);
            m_carry = true;
        }
        m_ruleTarget = -1;
        std::unique_ptr<QTextDocument> doc = std::move(m_doc);
        start();
        return doc;
    }

    void addBand(const FlowBand& band)
    {
        m_breakNext = band.pageBreakBefore;
        m_spaceNext = true;
        // A rule goes under a line of its own band only.
        m_ruleTarget = -1;
        for (const FlowLine& line : band.lines) {
            addLine(line);
            for (const FlowCell& c : line.cells)
                if (c.page > m_above.page || (c.page == m_above.page && c.top + c.height > m_above.bottom))
                    m_above = {c.page, c.top + c.height};
        }
    }

private:
    QTextBlockFormat nextBlockFormat(double left, double indent, Qt::Alignment align)
    {
        QTextBlockFormat b;
        b.setLeftMargin(left);
        b.setTextIndent(indent);
        b.setAlignment(align);
        if (m_spaceNext)
            b.setTopMargin(6);
        if (m_breakNext)
            b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_breakNext = m_spaceNext = false;
        return b;
    }

    void start()
    {
        m_doc = std::make_unique<QTextDocument>();
        m_doc->setUndoRedoEnabled(false);
        m_doc->setDefaultFont(flowFont());
        m_cursor = QTextCursor(m_doc.get());
        m_first = true;
    }

    void newBlock(const QTextBlockFormat& format)
    {
        if (m_first) {
            m_cursor.setBlockFormat(format);
            if (m_carry)
                m_cursor.setBlockCharFormat(m_carried);
            m_first = false;
        } else {
            m_cursor.insertBlock(format);
        }
    }

    void addLine(const FlowLine& line)
    {
        std::vector<const FlowCell*> texts;
        std::vector<const FlowCell*> rules;
        const FlowCell* bar = nullptr;
        const FlowCell* rich = nullptr;
        bool anyText = false;
        for (const FlowCell& c : line.cells) {
            if (c.kind == PreparedKind::Text || c.kind == PreparedKind::Box) {
                texts.push_back(&c);
                anyText = anyText || c.kind == PreparedKind::Box || !cellText(c).isEmpty();
            } else if (c.kind == PreparedKind::FilledRect) {
                bar = &c;
            } else if (c.kind == PreparedKind::Rich && c.document && !rich) {
                rich = &c;
            } else if (c.kind == PreparedKind::Rule) {
                rules.push_back(&c);
            }
        }
        if (bar) {
            addBar(*bar, texts);
        } else if (rich && texts.size() == 1 && texts.front()->x < rich->x
                   && !rich->document->begin().textList()) {
            // A caption beside rich text: the caption starts its first paragraph.
            addRich(*rich, texts.front());
            rich = nullptr;
        } else if (anyText) {
            addTextCells(texts);
            keepRoomBelowRule(*texts.front());
            m_ruleTarget = m_cursor.blockNumber();
            m_targetBottom = {texts.front()->page, 0};
            double top = texts.front()->top;
            m_targetLeft = texts.front()->x;
            for (const FlowCell* c : texts) {
                m_targetBottom.bottom = std::max(m_targetBottom.bottom, c->top + c->height);
                top = std::min(top, c->top);
                m_targetLeft = std::min(m_targetLeft, c->x);
            }
            m_targetRoom = m_above.page == m_targetBottom.page ? top - m_above.bottom : 0;
        }
        if (rich)
            addRich(*rich, nullptr);
        m_ruleAbove = {};
        if (!rules.empty())
            addRule(rules);
    }

    // A line written below a rule keeps the room it has under the rule on
    // paper (a form's next label).
    void keepRoomBelowRule(const FlowCell& cell)
    {
        if (m_ruleAbove.page != cell.page)
            return;
        QTextBlockFormat f = m_cursor.blockFormat();
        f.setTopMargin(std::max(f.topMargin(), std::clamp(cell.top - m_ruleAbove.bottom, 0.0, kRuleBelowLine)));
        m_cursor.setBlockFormat(f);
    }

    // A filled bar, with the text on it: one shaded paragraph, its text
    // centred as on paper, as high as the bar (rules of the bar's colour
    // above and below give it the room).
    void addBar(const FlowCell& bar, const std::vector<const FlowCell*>& texts)
    {
        QTextBlockFormat b = nextBlockFormat(std::max(0.0, bar.x), 0, Qt::AlignHCenter);
        b.setRightMargin(std::max(0.0, m_contentWidth - bar.x - bar.width));
        rtf::setParagraphShading(b, bar.fill);
        double textHeight = 0;
        for (const FlowCell* c : texts)
            textHeight = std::max(textHeight, c->height);
        const rtf::ParagraphRule edge{1, bar.fill, std::max(0.0, (bar.height - textHeight) / 2 - 1)};
        rtf::setParagraphRule(b, Qt::TopEdge, edge);
        rtf::setParagraphRule(b, Qt::BottomEdge, edge);
        if (texts.empty())
            b.setLineHeight(std::max(1.0, bar.height - 2), QTextBlockFormat::FixedHeight);
        newBlock(b);
        for (const FlowCell* c : texts) {
            QTextCharFormat f = charFormat(*c);
            f.setForeground(c->color);
            m_cursor.insertText(cellText(*c), f);
        }
        m_ruleTarget = -1;
    }

    // A rule (the rules of one line as one): the bottom border of the line
    // just above it in its band when it stands at that line's foot and
    // reaches no further left (a write-in line after its label, a section
    // caption's rule), else an empty
    // paragraph as high as the space between the rule and what stands above
    // it, with the rule as its bottom border.
    void addRule(const std::vector<const FlowCell*>& rules)
    {
        double left = rules.front()->x, right = left, width = 0;
        QColor color = rules.front()->color;
        for (const FlowCell* r : rules) {
            left = std::min(left, r->x);
            right = std::max(right, r->x + r->width);
            width = std::max(width, r->penWidth);
        }
        const FlowCell& first = *rules.front();
        m_ruleAbove = {first.page, first.top + width};
        const double space = first.top - m_targetBottom.bottom;
        if (m_ruleTarget >= 0 && first.page == m_targetBottom.page && space > -4 && space <= kRuleBelowLine
            && left > m_targetLeft - 4) {
            const QTextBlock target = m_doc->findBlockByNumber(m_ruleTarget);
            QTextBlockFormat f = target.blockFormat();
            rtf::setParagraphRule(f, Qt::BottomEdge, {width, color, std::max(0.0, space)});
            // A write-in line keeps the room above it that it has on paper,
            // to write in by hand.
            f.setTopMargin(std::max(f.topMargin(), std::clamp(m_targetRoom, 0.0, kRuleBelowLine)));
            QTextCursor(target).setBlockFormat(f);
            m_ruleTarget = -1;
            return;
        }
        const double above = first.page == m_above.page ? first.top - m_above.bottom : kRuleOnNewPage;
        QTextBlockFormat b = nextBlockFormat(std::max(0.0, left), 0, Qt::AlignLeft);
        b.setTopMargin(0);
        b.setRightMargin(std::max(0.0, m_contentWidth - right));
        b.setLineHeight(std::clamp(above, 2.0, kMostRoomAboveRule), QTextBlockFormat::FixedHeight);
        rtf::setParagraphRule(b, Qt::BottomEdge, {width, color, 0});
        newBlock(b);
        // An empty paragraph is as high as its font's line at least in
        // some word processors: a small one keeps it to the height set.
        QTextCharFormat small;
        small.setFontPointSize(2);
        m_cursor.setBlockCharFormat(small);
        m_ruleTarget = -1;
    }

    void addTextCells(const std::vector<const FlowCell*>& cells)
    {
        const bool mixed = std::any_of(cells.begin(), cells.end(), [&](const FlowCell* c) {
            return (c->alignment & Qt::AlignHorizontal_Mask) != (Qt::AlignLeft);
        });
        if (cells.size() == 1 || mixed) {
            // One cell a paragraph, aligned as it is on the page.
            for (const FlowCell* c : cells) {
                const Qt::Alignment a = c->alignment & Qt::AlignHorizontal_Mask;
                const bool left = !(a & (Qt::AlignRight | Qt::AlignHCenter));
                newBlock(nextBlockFormat(left ? c->x : 0, 0, left ? Qt::AlignLeft : a));
                insertCell(*c);
            }
            return;
        }
        // Caption and value: the value's column is the hanging indent, so the
        // tab after the caption reaches it and the value wraps under itself.
        // Further cells stand at tab stops of their own columns.
        const double first = cells[0]->x, second = cells[1]->x;
        QTextBlockFormat b = nextBlockFormat(second, first - second, Qt::AlignLeft);
        QList<QTextOption::Tab> tabs;
        for (size_t k = 2; k < cells.size(); ++k)
            tabs.append(QTextOption::Tab(cells[k]->x, QTextOption::LeftTab));
        b.setTabPositions(tabs);
        newBlock(b);
        for (size_t k = 0; k < cells.size(); ++k) {
            if (k > 0)
                m_cursor.insertText(QStringLiteral("\t"), charFormat(*cells[k]));
            insertCell(*cells[k]);
        }
    }

    void insertCell(const FlowCell& c)
    {
        if (c.kind == PreparedKind::Box)
            m_cursor.insertText(QString(QChar(0x2610)), charFormat(c));
        else
            m_cursor.insertText(cellText(c), charFormat(c));
    }

    void addRich(const FlowCell& c, const FlowCell* caption)
    {
        const std::shared_ptr<const QTextDocument> doc = c.document.shared();
        const QTextBlockFormat lead = nextBlockFormat(c.x, 0, Qt::AlignLeft);
        newBlock(lead);
        const int firstNew = m_cursor.blockNumber();
        m_cursor.insertFragment(QTextDocumentFragment(doc.get()));
        // The document's own paragraphs keep their indents, moved to the
        // cell's column (and keep their list membership in this document).
        int i = 0;
        for (QTextBlock src = doc->begin(); src.isValid(); src = src.next(), ++i) {
            const QTextBlock dst = m_doc->findBlockByNumber(firstNew + i);
            if (!dst.isValid())
                break;
            QTextBlockFormat f = dst.blockFormat();
            f.setLeftMargin(src.blockFormat().leftMargin() + c.x);
            if (i == 0) {
                f.setTopMargin(std::max(f.topMargin(), lead.topMargin()));
                f.setPageBreakPolicy(lead.pageBreakPolicy());
            }
            QTextCursor(dst).setBlockFormat(f);
        }
        const QTextBlock first = m_doc->findBlockByNumber(firstNew);
        if (caption && first.isValid()) {
            QTextBlockFormat f = first.blockFormat();
            f.setTextIndent(caption->x - f.leftMargin());
            QTextCursor at(first);
            at.setBlockFormat(f);
            at.insertText(cellText(*caption), charFormat(*caption));
            at.insertText(QStringLiteral("\t"));
        }
        m_cursor.movePosition(QTextCursor::End);
    }

    // How far below a line's foot a rule still belongs to it, and the most
    // room an empty paragraph keeps above its rule (a signature's line).
    static constexpr double kRuleBelowLine = 12;
    static constexpr double kMostRoomAboveRule = 96;
    static constexpr double kRuleOnNewPage = 8;

    struct Foot {
        int page = -1;
        double bottom = 0;
    };

    double m_contentWidth;
    std::unique_ptr<QTextDocument> m_doc;
    QTextCursor m_cursor;
    // The paragraph of the last line of text, which a rule at its foot
    // goes under (-1: none), that line's foot and left edge; the foot of the
    // last line of any kind.
    int m_ruleTarget = -1;
    Foot m_targetBottom;
    double m_targetLeft = 0;
    double m_targetRoom = 0; // between that line and the one above it
    Foot m_above;
    Foot m_ruleAbove;        // the rule of the line before, if it was one
    bool m_first = true;
    bool m_carry = false;
    QTextCharFormat m_carried;
    bool m_breakNext = false;
    bool m_spaceNext = false;
};

QString infoGroup(const DocumentInfo& info)
{
    QString g = QStringLiteral("{\\info");
    const std::pair<const char*, const QString*> entries[] = {
        {"title", &info.title}, {"subject", &info.subject}, {"author", &info.author},
        {"keywords", &info.keywords}, {"doccomm", &info.creator},
    };
    for (const auto& [key, value] : entries)
        if (!value->isEmpty())
            g += QStringLiteral("{\\%1 %2}").arg(QLatin1String(key), escaped(*value));
    return g + QStringLiteral("}\n");
}

QString pageSetup(const PreparedReport& report)
{
    if (report.pages.empty())
        return {};
    const QPageLayout& l = report.pages.front().layout;
    const QSizeF full = pageSizePx(l);
    const QMarginsF m = pageMarginsPx(l);
    auto tw = [](double px) { return int(std::lround(px * kTwipsPerPx)); };
    QString s = QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6\\headery%7\\footery%7")
                    .arg(tw(full.width()))
                    .arg(tw(full.height()))
                    .arg(tw(m.left()))
                    .arg(tw(m.right()))
                    .arg(tw(m.top()))
                    .arg(tw(m.bottom()))
                    .arg(tw(std::max(9.6, m.top() / 2)));
    if (l.orientation() == QPageLayout::Landscape)
        s += QStringLiteral("\\landscape");
    return s + QLatin1Char('\n');
}


// The Word-format document of a report: its body goes to body a piece at a
// time as the bands come (a long report is never built whole), the rest is
// returned, to go around it.
struct RtfFrame {
    QString head;   // tables, document information, page setup, header, footer
    QString symbolFont;
};

template<typename Body>
RtfFrame writeRtf(const PreparedReport& report, const DocumentInfo& info, Body&& body)
{
    rtf::ParagraphWriter writer(flowFont());
    FlowDocument doc(report.pages.empty() ? 624.0 : contentWidthPx(report.pages.front().layout));
    QString header, footer;
    bool anyBody = false;
    auto writeBody = [&] {
        if (doc.blockCount() == 0)
            return;
        body(writer.paragraphs(*doc.take()));
        anyBody = true;
    };
    // The header's paragraphs come first in the file (and number the fonts
    // first): bands that come before the first page header wait for it,
    // within reason.
    std::vector<FlowBand> waiting;
    bool headerDone = false;
    auto addBody = [&](const FlowBand& b) {
        doc.addBand(b);
        if (doc.blockCount() >= 256)
            writeBody();
    };
    auto releaseWaiting = [&] {
        headerDone = true;
        for (const FlowBand& w : waiting)
            addBody(w);
        waiting.clear();
    };
    forEachFlowBand(report, [&](FlowBand&& b) {
        if (b.kind == BandKind::PageHeader) {
            writeBody(); // (only when the header came late)
            doc.addBand(b);
            header = writer.paragraphs(*doc.take());
            releaseWaiting();
        } else if (b.kind == BandKind::PageFooter) {
            if (!headerDone)
                releaseWaiting();
            writeBody();
            doc.addBand(b);
            footer = writer.paragraphs(*doc.take());
        } else if (!headerDone && waiting.size() < 64) {
            waiting.push_back(std::move(b));
        } else {
            if (!headerDone)
                releaseWaiting();
            addBody(b);
        }
    });
    if (!headerDone)
        releaseWaiting();
    writeBody();
    if (!anyBody && header.isEmpty() && footer.isEmpty()) {
        // An empty report: one empty paragraph, as an empty document has.
        QTextDocument empty;
        empty.setDefaultFont(flowFont());
        body(writer.paragraphs(empty));
        anyBody = true;
    }
    if (!anyBody)
        body(QStringLiteral("\n"));

    RtfFrame frame;
    frame.head = writer.head();
    frame.head += infoGroup(info);
    frame.head += pageSetup(report);
    header.chop(1);
    footer.chop(1);
    if (!header.isEmpty())
        frame.head += QStringLiteral("{\\header ") + header + QStringLiteral("}\n");
    if (!footer.isEmpty())
        frame.head += QStringLiteral("{\\footer ") + footer + QStringLiteral("}\n");
    frame.symbolFont = writer.symbolFont();
    frame.head.replace(QChar(rtf::ParagraphWriter::kSymbolFontMark), frame.symbolFont);
    return frame;
}

const QByteArray kEnd = QByteArrayLiteral("}\n");

} // namespace

QString rtfText(const PreparedReport& report, const DocumentInfo& info)
{
    QString body;
    const RtfFrame frame = writeRtf(report, info, [&](const QString& piece) { body += piece; });
    body.replace(QChar(rtf::ParagraphWriter::kSymbolFontMark), frame.symbolFont);
    return frame.head + body + QString::fromLatin1(kEnd);
}

// The body waits in a temporary file beside the target until the font table
// that goes in front of it is known; then the file is written whole.
ExportResult exportRtf(const PreparedReport& report, const ExportSettings& settings)
{
    SafeFile file(settings.fileName);
    if (ExportResult r = file.open(); !r.ok())
        return r;
    QTemporaryFile body(QFileInfo(settings.fileName).absolutePath() + QStringLiteral("/.rtf-body-XXXXXX"));
    if (!body.open())
        return file.fail(body.errorString());
    QString failure;
    const RtfFrame frame = writeRtf(report, settings.info, [&](const QString& piece) {
        if (!failure.isEmpty())
            return;
        const QByteArray bytes = piece.toLatin1();
        errno = 0;
        if (body.write(bytes) != bytes.size())
            failure = writeFailureReason(&body, errno);
    });
    errno = 0;
    if (failure.isEmpty() && !body.flush())
        failure = writeFailureReason(&body, errno);
    if (!failure.isEmpty())
        return file.fail(failure);

    QIODevice* out = file.device();
    auto put = [&](const QByteArray& bytes) {
        errno = 0;
        if (failure.isEmpty() && out->write(bytes) != bytes.size())
            failure = writeFailureReason(out, errno);
    };
    put(frame.head.toLatin1());
    body.seek(0);
    const char mark = char(rtf::ParagraphWriter::kSymbolFontMark);
    const QByteArray symbolFont = frame.symbolFont.toLatin1();
    while (failure.isEmpty() && !body.atEnd()) {
        QByteArray chunk = body.read(1 << 20);
        if (chunk.isEmpty()) {
            failure = body.errorString();
            break;
        }
        if (chunk.contains(mark))
            chunk.replace(mark, symbolFont);
        put(chunk);
    }
    put(kEnd);
    if (!failure.isEmpty())
        return file.fail(failure);
    return file.commit();
}

} // namespace crix::reports
