/*
 * Underlines misspelt words in one editor as the user types. The checker's checkAsYouType option
 * decides whether the highlighter is attached to the document at all. refresh runs on creation and
 * again when options or word lists change. While the dictionary is being read on another thread,
 * highlightBlock leaves blocks plain and polls until reading ends. With no usable dictionary, it
 * tells the problem once, from the event loop.
 */
#include "spellui/SpellHighlighter.h"

#include "app/Guard.h"
#include "core/MessageDlg.h"
#include "spelling/SpellChecker.h"

#include <QTextEdit>
#include <QTimer>

namespace crix {

SpellHighlighter::SpellHighlighter(QTextEdit* editor, SpellChecker* checker)
    : QSyntaxHighlighter(static_cast<QObject*>(nullptr)), m_editor(editor), m_checker(checker)
{
    // Owned by the editor but not yet on its document: an editor that does
    // not check as it types pays nothing.
    setParent(editor);
    refresh();
}

void SpellHighlighter::refresh()
{
    // Kept checks are dropped, since the options or word lists may have changed the verdicts.
    m_check.clear();
    const bool on = m_checker && m_checker->options().checkAsYouType;
    if (on && !document() && m_editor)
        setDocument(m_editor->document()); // highlights the whole text
    else if (!on && document())
        setDocument(nullptr); // takes every underline away
    else if (on)
        rehighlight();
    m_active = on;
}

void SpellHighlighter::highlightBlock(const QString& text)
{
    if (!m_checker || text.isEmpty())
        return;
    if (m_checker->isReading()) {
        underlineWhenRead();
        return;
    }
    if (!m_checker->hasDictionary()) {
        if (!m_checker->problemTold() && !m_tellQueued) {
            m_tellQueued = true;
            // The problem is told from a zero timer, so no modal box opens in the middle of
            // highlighting. m_tellQueued keeps at most one queued.
            QTimer::singleShot(0, this, guard([this] { tellProblem(); }));
        }
        return;
    }
    QTextCharFormat wave;
    wave.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    wave.setUnderlineColor(Qt::red);
    for (const WordSpan& w : m_check.misspelledWords(*m_checker, text))
        setFormat(w.start, w.length, wave);
}

void SpellHighlighter::underlineWhenRead()
{
    if (m_readWait)
        return;
    m_readWait = new QTimer(this);
    // Polls every 20 ms. Once reading ends, the timer removes itself and rehighlights the whole
    // document, because each block skipped while reading was left plain.
    m_readWait->setInterval(20);
    connect(m_readWait, &QTimer::timeout, this, guard([this] {
        if (m_checker && m_checker->isReading())
            return;
        m_readWait->deleteLater();
        m_readWait = nullptr;
        if (document())
            rehighlight();
    }));
    m_readWait->start();
}

void SpellHighlighter::tellProblem()
{
    m_tellQueued = false;
    if (!m_checker || m_checker->problemTold())
        return;
    m_checker->setProblemTold();
    messageDlg(m_checker->problem(), MsgType::Warning, mbOK, 0, m_editor ? m_editor->window() : nullptr);
}

} // namespace crix
