/*
 * Implements the notes editor: a QTextEdit that loads and saves its text as RTF, merges format
 * commands into the selection or the typing format, and reports a format only when the whole
 * selection shares it. Whether a note is modified depends on two things: the document's own flag,
 * and a comparison of the current RTF with m_saved. The constructor, loadRtf and markSaved refresh
 * m_saved. A paste is checked against kMaxNoteLength twice, before and after a round trip through
 * rtf::write and rtf::load, and only the round-tripped content is inserted.
 */
#include "richviews/RichEdit.h"

#include "core/MessageDlg.h"
#include "richtext/Rtf.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>

#include <algorithm>

namespace crix {

namespace {

// The document default for every note: runs with no family or size of their own use Verdana at 11
// points.
QFont defaultNoteFont()
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(11);
    return f;
}

// A run with no foreground brush, or an empty one, reads as black, the palette's text colour, so
// automatic and explicit black compare equal in selectionColor.
QColor colorOf(const QTextCharFormat& f)
{
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        return f.foreground().color();
    return QColor(Qt::black);
}

// An empty family list, or an empty first name, falls back to the given font's family.
QString familyOf(const QTextCharFormat& f, const QFont& fallback)
{
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() || families.first().isEmpty() ? fallback.family() : families.first();
}

} // namespace

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    document()->setDefaultFont(defaultNoteFont());
    // Black notes on white, whatever the desktop's fields are.
    QPalette pal = palette();
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    connect(this, &QTextEdit::currentCharFormatChanged, this, &RichEdit::attributesChanged);
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichEdit::attributesChanged);
    connect(this, &QTextEdit::selectionChanged, this, &RichEdit::attributesChanged);
    // The baseline for isModified is the empty document, which rtf() writes as an empty string.
    m_saved = rtf();
}

bool RichEdit::loadRtf(const QString& text)
{
    // Without undo while loading, so the load itself can never be undone.
    document()->setUndoRedoEnabled(false);
    const bool loaded = rtf::load(document(), text);
    document()->setUndoRedoEnabled(true);
    moveCursor(QTextCursor::Start);
    // Both the flag and m_saved come from the document as the writer writes it back, so RTF whose
    // form differs from the writer's output still loads as unmodified.
    document()->setModified(false);
    m_saved = rtf();
    return loaded;
}

QString RichEdit::rtf() const
{
    // A document whose plain text is empty gives an empty string, even if formats or list
    // paragraphs remain in it.
    if (document()->toPlainText().isEmpty())
        return QString();
    return rtf::write(document());
}

bool RichEdit::isModified() const
{
    // The cheap flag is tested first, so RTF is written only after an edit. Typing and then
    // deleting a letter sets the flag but writes the same RTF, so the result is false.
    return document()->isModified() && rtf() != m_saved;
}

void RichEdit::markSaved()
{
    m_saved = rtf();
    document()->setModified(false);
}

void RichEdit::applyFontFamily(const QString& family)
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    // Only the one property set here is merged, so every run keeps its other formats.
    mergeCurrentCharFormat(f);
}

void RichEdit::applyColor(const QColor& color)
{
    QTextCharFormat f;
    f.setForeground(color);
    mergeCurrentCharFormat(f);
}

void RichEdit::applyBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeCurrentCharFormat(f);
}

void RichEdit::applyItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeCurrentCharFormat(f);
}

void RichEdit::applyUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeCurrentCharFormat(f);
}

void RichEdit::applyAlignment(Qt::Alignment alignment)
{
    setAlignment(alignment);
}

void RichEdit::applyBullets(bool on)
{
    QTextCursor c = textCursor();
    c.beginEditBlock();
    if (on) {
        // A new disc list at indent 1 is made when the caret's paragraph is in no list, or
        // whenever there is a selection, so all the selected paragraphs join one list.
        if (!c.currentList() || c.hasSelection()) {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::ListDisc);
            lf.setIndent(1);
            c.createList(lf);
        }
    } else {
        QTextBlock b = document()->findBlock(c.selectionStart());
        const QTextBlock last = document()->findBlock(c.selectionEnd());
        // Walks from the block at the selection start through the block at its end, inclusive.
        // Each block leaves its list and its block indent is reset to 0.
        for (; b.isValid(); b = b.next()) {
            if (QTextList* list = b.textList()) {
                list->remove(b);
                QTextCursor bc(b);
                QTextBlockFormat bf = bc.blockFormat();
                bf.setIndent(0);
                bc.setBlockFormat(bf);
            }
            if (b == last)
                break;
        }
    }
    // One edit block, so the whole command undoes as one step.
    c.endEditBlock();
}

template <typename F> bool RichEdit::allOfSelection(F test) const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return test(currentCharFormat());
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            // Fragments that only partly overlap the selection still count. With a selection of
            // 5..10, a fragment at 3 of length 2 ends at 5 and is skipped.
            if (!frag.isValid() || frag.position() + frag.length() <= start || frag.position() >= end)
                continue;
            if (!test(frag.charFormat()))
                return false;
        }
    }
    return true;
}

QString RichEdit::selectionFamily() const
{
    QString family;
    bool same = true;
    allOfSelection([&](const QTextCharFormat& f) {
        const QString name = familyOf(f, document()->defaultFont());
        // A null family means no run has been seen yet. Once a run differs, the lambda returns
        // false and the walk stops.
        if (family.isNull())
            family = name;
        else if (name != family)
            same = false;
        return same;
    });
    return same ? family : QString();
}

QColor RichEdit::selectionColor() const
{
    QColor color;
    bool same = true;
    allOfSelection([&](const QTextCharFormat& f) {
        const QColor c = colorOf(f);
        if (!color.isValid())
            color = c;
        else if (c != color)
            same = false;
        return same;
    });
    return same ? color : QColor();
}

bool RichEdit::selectionBold() const
{
    // DemiBold or heavier counts as bold, so a weight of 600 counts and Medium does not.
    return allOfSelection([](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; });
}

bool RichEdit::selectionItalic() const
{
    return allOfSelection([](const QTextCharFormat& f) { return f.fontItalic(); });
}

bool RichEdit::selectionUnderline() const
{
    return allOfSelection([](const QTextCharFormat& f) { return f.fontUnderline(); });
}

Qt::Alignment RichEdit::paragraphAlignment() const
{
    // Only the horizontal bits are kept. The order of the checks decides mixed flags, and anything
    // else reads as left.
    const Qt::Alignment h = textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignHCenter)
        return Qt::AlignHCenter;
    if (h & Qt::AlignJustify)
        return Qt::AlignJustify;
    if (h & Qt::AlignRight)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

bool RichEdit::paragraphBulleted() const
{
    return textCursor().currentList() != nullptr;
}

void RichEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source)
        return;
    const auto tell = [this](const QString& text) { messageDlg(text, MsgType::Warning, mbOK, 0, window()); };
    if (!source->hasHtml() && !source->hasText()) {
        // Content with neither HTML nor text is ignored; only a picture gets a message.
        if (source->hasImage())
            tell(QStringLiteral("Notes hold text only, so the picture on the clipboard was not pasted."));
        return;
    }
    // The free room once the selection is replaced. For example, a 1,000-character note with 200
    // selected leaves 2,000,000 - 1,000 + 200 = 1,999,200.
    const qsizetype room = kMaxNoteLength - document()->characterCount() + textCursor().selectedText().size();
    const auto tooLong = [&](qsizetype length) {
        if (length <= room)
            return false;
        tell(QStringLiteral("The text on the clipboard is too long to paste into this note (%L1 characters; "
                            "a note holds at most %L2). Nothing was pasted.")
                 .arg(length)
                 .arg(kMaxNoteLength));
        return true;
    };
    // Marked-up text is several times longer than the text it holds.
    if ((source->hasText() && tooLong(source->text().size()))
        || (source->hasHtml() && !source->hasText() && tooLong(source->html().size() / 8)))
        return;
    if (!source->hasHtml()) {
        // Plain text takes the format at the caret.
        textCursor().insertText(source->text());
        ensureCursorVisible();
        return;
    }
    // Rich content goes through the writer and the reader, so what is pasted
    // is exactly what a save keeps: no pictures or tables that would vanish
    // later.
    QTextDocument pasted;
    // The same default font, so runs with no family or size resolve as they would in the note.
    pasted.setDefaultFont(document()->defaultFont());
    QTextCursor(&pasted).insertFragment(QTextDocumentFragment::fromHtml(source->html()));
    bool pictures = false, tables = false;
    // Pictures and tables are detected before the round trip removes them. The inner loop stops at
    // the first picture.
    for (QTextBlock b = pasted.begin(); b.isValid(); b = b.next()) {
        tables = tables || QTextCursor(b).currentTable();
        for (auto it = b.begin(); !it.atEnd() && !pictures; ++it)
            pictures = it.fragment().charFormat().isImageFormat();
    }
    QTextDocument clean;
    clean.setDefaultFont(document()->defaultFont());
    rtf::load(&clean, rtf::write(&pasted));
    // Checked again on the cleaned text, because the one-eighth HTML estimate can be wrong either
    // way.
    if (tooLong(clean.characterCount()))
        return;
    textCursor().insertFragment(QTextDocumentFragment(&clean));
    ensureCursorVisible();
    QStringList left;
    if (pictures)
        left << QStringLiteral("The pictures on the clipboard were left out.");
    if (tables)
        left << QStringLiteral("The tables on it were pasted as plain paragraphs, one for each cell.");
    if (!left.isEmpty())
        tell(QStringLiteral("Notes hold formatted text only. ") + left.join(QLatin1Char(' ')));
}

} // namespace crix
