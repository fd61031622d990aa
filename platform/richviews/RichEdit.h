#pragma once
// The rich-text editor of the notes: a QTextEdit that loads and saves RTF,
// formats the selection (or the text typed next), and keeps pasted content to
// what a save keeps, so the user sees what will be stored: pictures and tables
// are left out with a word to the user, and a paste too long for a note is
// refused.

#include <QColor>
#include <QTextEdit>

namespace crix {

class RichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit RichEdit(QWidget* parent = nullptr);

    // The longest note a paste may make, in characters: far beyond any note
    // a person types, short enough that the editor stays quick.
    static constexpr int kMaxNoteLength = 2'000'000;

    // Replaces the text with RTF (or plain text) without an undo step: undo
    // right after a load leaves the text as loaded. Afterwards the editor is
    // not modified. Returns whether the text loaded as RTF.
    bool loadRtf(const QString& text);
    // The text as RTF; empty when the plain text is empty, so "no note" is
    // stored as an empty value.
    QString rtf() const;
    // True only when the text or its formats differ from what was loaded (or
    // last marked saved): typing and deleting the same letter is no change.
    bool isModified() const;
    void markSaved();

    // Format commands: applied to the selection, or with nothing selected to
    // the text typed next. Alignment and bullets apply to the selected
    // paragraphs (or the caret's paragraph).
    void applyFontFamily(const QString& family);
    void applyColor(const QColor& color);
    void applyBold(bool on);
    void applyItalic(bool on);
    void applyUnderline(bool on);
    void applyAlignment(Qt::Alignment alignment);
    void applyBullets(bool on);

    // The formatting at the selection, for the format bar. With a selection a
    // style counts only when all of it has it; a family or colour that varies
    // reads as empty or invalid. Without one: the text typed next.
    QString selectionFamily() const;
    QColor selectionColor() const;
    bool selectionBold() const;
    bool selectionItalic() const;
    bool selectionUnderline() const;
    // The horizontal alignment of the caret's paragraph (left, right, centre
    // or justify) and whether it is bulleted.
    Qt::Alignment paragraphAlignment() const;
    bool paragraphBulleted() const;

signals:
    // The caret, the selection or the format at the caret changed: the
    // format bar refreshes from the selection.
    void attributesChanged();

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    template <typename F> bool allOfSelection(F test) const;
    QString m_saved;
};

} // namespace crix
