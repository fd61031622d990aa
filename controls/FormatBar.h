#pragma once
// The format bar of a notes editor: font name, font colour, bold, italic,
// underline, left/centre/right alignment, bullets and the Spelling button, in
// that order, always showing the formatting at the editor's selection.
//
// A command reads the control's state first, then calls the "begin edit"
// hook (a data-aware editor puts its record into edit mode there) keeping the
// editor's selection, and applies the format to the selection or, with
// nothing selected, to the text typed next. When the hook refuses, nothing
// changes and the bar shows the editor's formatting again. The bar's
// controls never run a command while the bar is being refreshed.
//
// The controls are named after the bar's suffix (cboFontName8, btnBold8,
// btnCentre8 or btnCenter4, ...), so pages and tests find them by name.

#include <QColor>
#include <QPointer>
#include <QString>
#include <QToolBar>

#include <functional>

class QComboBox;
class QMenu;
class QToolButton;

#include "richviews/RichEdit.h"

namespace crix {
class SpellChecker;
class SpellHighlighter;
} // namespace crix

class FormatBar : public QToolBar {
    Q_OBJECT
public:
    struct NamedColor {
        const char* name;
        QColor color;
    };

    FormatBar(crix::RichEdit* editor, const QString& suffix, QWidget* parent = nullptr);

    // Called before every format command and every spelling correction; true
    // when the text may change. A DbRichEdit's default is its enterEdit().
    void setBeginEdit(std::function<bool()> hook) { m_beginEdit = std::move(hook); }
    // The checker of the Spelling button and of the underlines as you type
    // (nullptr: the button does nothing). It must outlive the bar.
    void setSpellChecker(crix::SpellChecker* checker);
    crix::SpellHighlighter* highlighter() const { return m_highlighter; }

    // Shows the formatting at the editor's selection.
    void refresh();
    // The Spelling button: checks this bar's editor (not while the editor's
    // table has no record).
    void checkSpelling();
    crix::RichEdit* editor() const { return m_editor; }
    QString suffix() const { return m_suffix; }

    // The scalable font families of this machine, without the vertical ones
    // (an "@" in the name), sorted; read once.
    static const QStringList& fontNames();
    // The 16 standard colours with their names.
    static const QList<NamedColor>& standardColors();
    // Gives the editor the Cut, Copy and Paste menu, acting on that editor
    // whatever has the focus; cut and paste begin with the hook.
    static void installNotesMenu(crix::RichEdit* editor, std::function<bool()> beginEdit = {});

    QComboBox* cboFontName = nullptr;
    QComboBox* cboFontColor = nullptr;
    QToolButton* btnBold = nullptr;
    QToolButton* btnItalic = nullptr;
    QToolButton* btnUnderline = nullptr;
    QToolButton* btnLeftAlign = nullptr;
    QToolButton* btnCentre = nullptr;
    QToolButton* btnRightAlign = nullptr;
    QToolButton* btnBullets = nullptr;
    QToolButton* btnSpellCheck = nullptr;

signals:
    // A check of this bar's editor ended (its options may have changed).
    void spellingChecked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* addButton(const QString& name, const QString& hint, void (*paint)(class QPainter&, int), bool checkable);
    // Runs a command: hook first (keeping the selection), then apply.
    void command(const std::function<void()>& apply);
    bool beginEdit();

    QPointer<crix::RichEdit> m_editor;
    QString m_suffix;
    std::function<bool()> m_beginEdit;
    crix::SpellChecker* m_checker = nullptr;
    crix::SpellHighlighter* m_highlighter = nullptr;
    bool m_refreshing = false;
};
