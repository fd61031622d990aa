#pragma once
// Check as you type: misspelt words of an editor are underlined with a red
// wave while the option is on. The underline is a layout format, so it never
// reaches the stored text, and only the paragraph being typed in is checked
// again on a key stroke, and in it only the words around the change.
//
// A dictionary that cannot be used underlines nothing; its problem is told
// once (after the paragraph has been drawn, never from inside drawing). A
// dictionary still being read on another thread holds nothing up: the text is
// shown at once and underlined when the dictionary is there.

#include "spelling/ParagraphCheck.h"

#include <QPointer>
#include <QSyntaxHighlighter>

class QTextEdit;
class QTimer;

namespace crix {

class SpellChecker;

class SpellHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // Follows the checker's check-as-you-type option; the checker must
    // outlive the highlighter.
    SpellHighlighter(QTextEdit* editor, SpellChecker* checker);

    // Checks again after the options or the word lists changed.
    void refresh();
    bool isActive() const { return m_active; }
    SpellChecker* checker() const { return m_checker; }

protected:
    void highlightBlock(const QString& text) override;

private:
    void tellProblem();
    void underlineWhenRead();

    QPointer<QTextEdit> m_editor;
    SpellChecker* m_checker;
    ParagraphCheck m_check;
    bool m_active = false;
    bool m_tellQueued = false;
    QTimer* m_readWait = nullptr;
};

} // namespace crix
