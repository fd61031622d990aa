/*
 * A toolbar that formats the text of one crix::RichEdit: font family, colour, bold, italic,
 * underline, alignment, bullets and spell check. Every user action goes through command, which
 * calls beginEdit first, then applies the change, refreshes and gives focus back to the editor.
 * For a DbRichEdit, beginEdit enters edit mode and puts the selection back as it was. refresh
 * copies the editor's current attributes into the controls with their signals blocked; it runs
 * after every editor change, and m_refreshing keeps the handlers from acting while it runs.
 * installNotesMenu is separate: it gives any editor a Cut/Copy/Paste context menu.
 */
#include "FormatBar.h"

#include "app/Guard.h"
#include "dbcontrols/DbRichEdit.h"
#include "help/Help.h"
#include "hints/Hints.h"
#include "resources/ModuleResources.h"
#include "richviews/RichEdit.h"
#include "spelling/SpellChecker.h"
#include "spellui/SpellDialog.h"
#include "spellui/SpellHighlighter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

// Icon side in logical pixels; paintedIcon also renders each icon at twice this size.
constexpr int kIcon = 16;

QFont glyphFont(int size, bool bold, bool italic, bool underline)
{
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(size);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

void letter(QPainter& p, int s, const QString& text, bool bold, bool italic, bool underline)
{
    p.setPen(QColor(0x20, 0x20, 0x20));
    // Two pixels under the icon size so the glyph fits inside the s by s square.
    p.setFont(glyphFont(s - 2, bold, italic, underline));
    p.drawText(QRect(0, 0, s, s), Qt::AlignCenter, text);
}

void lines(QPainter& p, int s, Qt::Alignment align)
{
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.5));
    // Alternating long and short lines; at s = 16 the widths are 14, 10, 14 and 8.
    const int widths[] = {s - 2, s - 6, s - 2, s - 8};
    for (int i = 0; i < 4; ++i) {
        const int w = widths[i];
        // Left lines start at 1, right ones end at s - 1, centred ones split the slack; at s = 16
        // a 10-wide line starts at 1, 5 or 3.
        const int x = align == Qt::AlignLeft ? 1 : align == Qt::AlignRight ? s - 1 - w : (s - w) / 2;
        // Four lines spread evenly from 2.5 down by (s - 4) / 3; at s = 16 they sit at 2.5, 6.5,
        // 10.5 and 14.5.
        const double y = 2.5 + i * (s - 4) / 3.0;
        p.drawLine(QPointF(x, y), QPointF(x + w, y));
    }
}

void paintBold(QPainter& p, int s) { letter(p, s, QStringLiteral("B"), true, false, false); }
void paintItalic(QPainter& p, int s) { letter(p, s, QStringLiteral("I"), false, true, false); }
void paintUnderline(QPainter& p, int s) { letter(p, s, QStringLiteral("U"), false, false, true); }
void paintLeft(QPainter& p, int s) { lines(p, s, Qt::AlignLeft); }
void paintCentre(QPainter& p, int s) { lines(p, s, Qt::AlignHCenter); }
void paintRight(QPainter& p, int s) { lines(p, s, Qt::AlignRight); }

void paintBullets(QPainter& p, int s)
{
    for (int i = 0; i < 3; ++i) {
        // Three rows spread over the icon: at s = 16 they sit at y 3, 8 and 13, each a dot
        // followed by a line.
        const double y = 3 + i * (s - 6) / 2.0;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x20, 0x20));
        p.drawEllipse(QPointF(2.5, y), 1.6, 1.6);
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.5));
        p.drawLine(QPointF(6, y), QPointF(s - 1, y));
    }
}

void paintSpelling(QPainter& p, int s)
{
    p.setPen(QColor(0x20, 0x20, 0x20));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(s / 2);
    f.setBold(true);
    p.setFont(f);
    // The letters fill the upper half; the green tick below takes the lower part.
    p.drawText(QRect(0, 0, s, s / 2 + 1), Qt::AlignCenter, QStringLiteral("ABC"));
    QPainterPath tick;
    tick.moveTo(s * 0.25, s * 0.72);
    tick.lineTo(s * 0.45, s * 0.92);
    tick.lineTo(s * 0.85, s * 0.55);
    p.setPen(QPen(QColor(0x10, 0x80, 0x20), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

QIcon paintedIcon(void (*paint)(QPainter&, int))
{
    QIcon icon;
    // One pixmap at ratio 1 and one at ratio 2, both painted in the same 16-unit coordinates, so
    // the icon stays sharp on high-density screens.
    for (int scale : {1, 2}) {
        QPixmap pm(kIcon * scale, kIcon * scale);
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The paint routine receives the logical size; the device pixel ratio scales its drawing
        // for the 2x pixmap.
        paint(p, kIcon);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon swatch(const QColor& c)
{
    // A 13 by 13 outlined rectangle from 0 covers the full 14 by 14 pixmap.
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.setBrush(c);
    p.drawRect(0, 0, 13, 13);
    return QIcon(pm);
}

} // namespace

const QStringList& FormatBar::fontNames()
{
    // Built once, on the first call; later calls return the same list. Names containing '@',
    // non-scalable families and private families are left out; the sort ignores case.
    static const QStringList names = [] {
        QStringList list;
        for (const QString& family : QFontDatabase::families())
            if (!family.contains(QLatin1Char('@')) && QFontDatabase::isScalable(family)
                && !QFontDatabase::isPrivateFamily(family))
                list << family;
        list.sort(Qt::CaseInsensitive);
        list.removeDuplicates();
        return list;
    }();
    return names;
}

const QList<FormatBar::NamedColor>& FormatBar::standardColors()
{
    // Sixteen named colours in combo-box order; refresh finds the current one by comparing RGB
    // values.
    static const QList<NamedColor> colors = {
        {"Black", QColor(0x00, 0x00, 0x00)},  {"Maroon", QColor(0x80, 0x00, 0x00)},
        {"Green", QColor(0x00, 0x80, 0x00)},  {"Olive", QColor(0x80, 0x80, 0x00)},
        {"Navy", QColor(0x00, 0x00, 0x80)},   {"Purple", QColor(0x80, 0x00, 0x80)},
        {"Teal", QColor(0x00, 0x80, 0x80)},   {"Gray", QColor(0x80, 0x80, 0x80)},
        {"Silver", QColor(0xC0, 0xC0, 0xC0)}, {"Red", QColor(0xFF, 0x00, 0x00)},
        {"Lime", QColor(0x00, 0xFF, 0x00)},   {"Yellow", QColor(0xFF, 0xFF, 0x00)},
        {"Blue", QColor(0x00, 0x00, 0xFF)},   {"Fuchsia", QColor(0xFF, 0x00, 0xFF)},
        {"Aqua", QColor(0x00, 0xFF, 0xFF)},   {"White", QColor(0xFF, 0xFF, 0xFF)},
    };
    return colors;
}

FormatBar::FormatBar(crix::RichEdit* editor, const QString& suffix, QWidget* parent)
    : QToolBar(parent), m_editor(editor), m_suffix(suffix)
{
    // The one bar whose name is written differently.
    setObjectName(suffix == QLatin1String("22") ? QStringLiteral("FormatToolbar22") : QStringLiteral("FormatToolBar") + suffix);
    setWindowTitle(QStringLiteral("Format Tool Bar"));
    setIconSize(QSize(kIcon, kIcon));
    setMovable(false);
    setFloatable(false);
    // Page 4's bar uses its own hint texts below.
    const bool page4 = suffix == QLatin1String("4");

    cboFontName = new QComboBox(this);
    cboFontName->setObjectName(QStringLiteral("cboFontName") + suffix);
    cboFontName->setEditable(true);
    // Typed names are never added to the list; the activation handler accepts only names already
    // in it.
    cboFontName->setInsertPolicy(QComboBox::NoInsert);
    cboFontName->setMaxVisibleItems(10);
    cboFontName->addItems(fontNames());
    cboFontName->setMinimumContentsLength(14);
    cboFontName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    crix::setHint(cboFontName, page4 ? QStringLiteral("Font Name|Select the font name.") : QStringLiteral("Font Name|Select font name"));
    addWidget(cboFontName);
    addSeparator();

    cboFontColor = new QComboBox(this);
    cboFontColor->setObjectName(QStringLiteral("cboFontColor") + suffix);
    for (const NamedColor& c : standardColors())
        cboFontColor->addItem(swatch(c.color), QString::fromLatin1(c.name), c.color);
    crix::setHint(cboFontColor, QStringLiteral("Font Color"));
    addWidget(cboFontColor);
    addSeparator();

    btnBold = addButton(QStringLiteral("btnBold"), QStringLiteral("Bold"), paintBold, true);
    btnItalic = addButton(QStringLiteral("btnItalic"), QStringLiteral("Italic"), paintItalic, true);
    btnUnderline = addButton(QStringLiteral("btnUnderline"), QStringLiteral("Underline"), paintUnderline, true);
    addSeparator();
    btnLeftAlign = addButton(QStringLiteral("btnLeftAlign"), QStringLiteral("Align Left"), paintLeft, true);
    // Suffix "8" gives "btnCentre8"; any other suffix gives, for example, "btnCenter4".
    btnCentre = addButton(suffix == QLatin1String("8") ? QStringLiteral("btnCentre") : QStringLiteral("btnCenter"),
                          QStringLiteral("Center"), paintCentre, true);
    btnRightAlign = addButton(QStringLiteral("btnRightAlign"), QStringLiteral("Align Right"), paintRight, true);
    // The paragraph alignment each sets: 0 left, 1 right, 2 centre.
    btnLeftAlign->setProperty("tag", 0);
    btnRightAlign->setProperty("tag", 1);
    btnCentre->setProperty("tag", 2);
    // Exclusive, so exactly one alignment button stays checked and clicking the checked one does
    // not clear it.
    auto* align = new QButtonGroup(this);
    align->setExclusive(true);
    for (QToolButton* b : {btnLeftAlign, btnCentre, btnRightAlign})
        align->addButton(b);
    addSeparator();
    // Outside page 4 the hint is empty, and addButton then gives the button only its accessible
    // name.
    btnBullets = addButton(QStringLiteral("btnBullets"), page4 ? QStringLiteral("Bullets") : QString(), paintBullets, true);
    addSeparator();
    btnSpellCheck = addButton(QStringLiteral("btnSpellCheck"), page4 ? QStringLiteral("Spell Check") : QStringLiteral("Spelling"),
                              paintSpelling, false);

    // Only a DbRichEdit gets a begin-edit step; for any other editor m_beginEdit stays empty and
    // beginEdit succeeds at once.
    if (auto* db = qobject_cast<crix::DbRichEdit*>(editor))
        m_beginEdit = [db] { return db->enterEdit(); };

    connect(cboFontName, &QComboBox::textActivated, this, crix::guard([this](const QString& name) {
        // Ignored while refresh is setting the controls.
        if (m_refreshing)
            return;
        // Only a family of this machine: a name typed into the box that
        // matches none is not applied.
        if (cboFontName->findText(name, Qt::MatchFixedString) < 0) {
            // refresh puts back the family the editor actually has.
            refresh();
            return;
        }
        // MatchFixedString ignores case, so "arial" applies the family with its listed spelling.
        const QString family = cboFontName->itemText(cboFontName->findText(name, Qt::MatchFixedString));
        command([this, family] { m_editor->applyFontFamily(family); });
    }));
    connect(cboFontColor, &QComboBox::activated, this, crix::guard([this](int index) {
        if (m_refreshing || index < 0)
            return;
        const QColor color = cboFontColor->itemData(index).value<QColor>();
        // The chosen entry is selected again right before applying, so the box shows it even if a
        // refresh ran during beginEdit.
        command([this, color, index] {
            cboFontColor->setCurrentIndex(index);
            m_editor->applyColor(color);
        });
    }));
    // Connects a checkable style button to the RichEdit method that takes its new on/off state.
    const auto style = [this](QToolButton* b, void (crix::RichEdit::*apply)(bool)) {
        connect(b, &QToolButton::clicked, this, crix::guard([this, b, apply] {
            if (m_refreshing)
                return;
            // Read after the click has toggled the button, so this is the wanted state; it is
            // captured before beginEdit, and a refresh there cannot lose it.
            const bool on = b->isChecked();
            command([this, b, apply, on] {
                (m_editor->*apply)(on);
                b->setChecked(on);
            });
        }));
    };
    style(btnBold, &crix::RichEdit::applyBold);
    style(btnItalic, &crix::RichEdit::applyItalic);
    style(btnUnderline, &crix::RichEdit::applyUnderline);
    style(btnBullets, &crix::RichEdit::applyBullets);
    for (QToolButton* b : {btnLeftAlign, btnCentre, btnRightAlign}) {
        connect(b, &QToolButton::clicked, this, crix::guard([this, b] {
            if (m_refreshing)
                return;
            const int tag = b->property("tag").toInt();
            // The tag set above: 1 right, 2 centre, anything else left.
            const Qt::Alignment a = tag == 1 ? Qt::AlignRight : tag == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
            command([this, b, a] {
                m_editor->applyAlignment(a);
                b->setChecked(true);
            });
        }));
    }
    connect(btnSpellCheck, &QToolButton::clicked, this, crix::guard(this, &FormatBar::checkSpelling));

    if (m_editor) {
        // Keeps the controls in step with whatever the editor's current attributes are.
        connect(m_editor, &crix::RichEdit::attributesChanged, this, crix::guard(this, &FormatBar::refresh));
        connect(m_editor, &QTextEdit::textChanged, this, crix::guard(this, &FormatBar::refresh));
        // Lets eventFilter follow the editor's enabled state.
        m_editor->installEventFilter(this);
        setEnabled(m_editor->isEnabled());
        // A non-zero help context of the editor is copied to every child widget of the bar, the
        // combos and buttons among them.
        const int context = crix::helpContext(m_editor);
        if (context)
            for (QWidget* w : findChildren<QWidget*>())
                crix::setHelpContext(w, context);
    }
    // Shows the editor's state from the start; with no editor this returns at once.
    refresh();
}

QToolButton* FormatBar::addButton(const QString& name, const QString& hint, void (*paint)(QPainter&, int), bool checkable)
{
    auto* b = new QToolButton(this);
    // For example, "btnBold" with suffix "4" becomes "btnBold4".
    b->setObjectName(name + m_suffix);
    b->setIcon(paintedIcon(paint));
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    // An empty hint leaves only the accessible name "Bullets", which is why only the bullets
    // button passes one.
    if (!hint.isEmpty())
        crix::setHint(b, hint);
    else
        b->setAccessibleName(QStringLiteral("Bullets"));
    addWidget(b);
    return b;
}

bool FormatBar::eventFilter(QObject* watched, QEvent* event)
{
    // The editor sends events while it is being destroyed, when it is no
    // longer a RichEdit: look at the pointer only for the one event we want.
    if (event->type() == QEvent::EnabledChange && watched == m_editor)
        setEnabled(m_editor->isEnabled());
    return QToolBar::eventFilter(watched, event);
}

void FormatBar::setSpellChecker(crix::SpellChecker* checker)
{
    m_checker = checker;
    // Any previous highlighter is deleted first; a null checker or a null editor leaves none.
    delete m_highlighter;
    m_highlighter = checker && m_editor ? new crix::SpellHighlighter(m_editor, checker) : nullptr;
}

bool FormatBar::beginEdit()
{
    if (!m_editor)
        return false;
    // No begin-edit step means nothing can stop the edit.
    if (!m_beginEdit)
        return true;
    // The selection as it was, whatever entering edit mode does to the
    // editor meanwhile.
    const QTextCursor c = m_editor->textCursor();
    const int anchor = c.anchor();
    const int position = c.position();
    if (!m_beginEdit())
        return false;
    // Checked again, since the editor pointer may have become null during m_beginEdit.
    if (!m_editor)
        return false;
    // The last valid cursor position; clamping keeps the old selection inside a document that may
    // have shrunk. For example, 10..25 in a document now holding 21 characters becomes 10..20.
    const int last = m_editor->document()->characterCount() - 1;
    QTextCursor back(m_editor->document());
    back.setPosition(std::clamp(anchor, 0, last));
    back.setPosition(std::clamp(position, 0, last), QTextCursor::KeepAnchor);
    // The cursor is replaced only when it differs from the saved selection.
    if (back.anchor() != m_editor->textCursor().anchor() || back.position() != m_editor->textCursor().position())
        m_editor->setTextCursor(back);
    return true;
}

void FormatBar::command(const std::function<void()>& apply)
{
    if (!m_editor)
        return;
    // On failure, refresh returns the controls to the editor's real state, undoing what the click
    // showed.
    if (!beginEdit()) {
        refresh();
        return;
    }
    apply();
    refresh();
    // Focus goes back to the editor, so typing carries on with the new format.
    m_editor->setFocus(Qt::OtherFocusReason);
}

void FormatBar::refresh()
{
    // A refresh started during another refresh returns at once.
    if (!m_editor || m_refreshing)
        return;
    m_refreshing = true;
    crix::guarded([this] {
        const QList<QWidget*> controls = {cboFontName, cboFontColor, btnBold, btnItalic, btnUnderline,
                                          btnLeftAlign, btnCentre, btnRightAlign, btnBullets};
        // Each blocker silences one control until the vector is destroyed at the end of the
        // lambda.
        std::vector<QSignalBlocker> blockers;
        blockers.reserve(size_t(controls.size()));
        for (QWidget* w : controls)
            blockers.emplace_back(w);
        const QString family = m_editor->selectionFamily();
        // An empty family clears the box; a family that is not in the list is still shown as edit
        // text.
        const int fontIndex = family.isEmpty() ? -1 : cboFontName->findText(family, Qt::MatchFixedString);
        cboFontName->setCurrentIndex(fontIndex);
        if (fontIndex < 0)
            cboFontName->setEditText(family);
        const QColor color = m_editor->selectionColor();
        int colorIndex = -1;
        // Only RGB is compared; an invalid colour, or one not in the list, leaves the box blank.
        for (int i = 0; color.isValid() && i < cboFontColor->count(); ++i)
            if (cboFontColor->itemData(i).value<QColor>().rgb() == color.rgb())
                colorIndex = i;
        cboFontColor->setCurrentIndex(colorIndex);
        btnBold->setChecked(m_editor->selectionBold());
        btnItalic->setChecked(m_editor->selectionItalic());
        btnUnderline->setChecked(m_editor->selectionUnderline());
        const Qt::Alignment a = m_editor->paragraphAlignment();
        // Any other alignment, such as justified, leaves the group's current button checked.
        if (a == Qt::AlignLeft)
            btnLeftAlign->setChecked(true);
        else if (a == Qt::AlignRight)
            btnRightAlign->setChecked(true);
        else if (a == Qt::AlignHCenter)
            btnCentre->setChecked(true);
        btnBullets->setChecked(m_editor->paragraphBulleted());
    });
    m_refreshing = false;
}

void FormatBar::checkSpelling()
{
    // Both the editor and a checker given through setSpellChecker are needed.
    if (!m_editor || !m_checker)
        return;
    // Nothing to check, and a correction could only insert a record.
    if (auto* db = qobject_cast<crix::DbRichEdit*>(m_editor.data()); db && !db->hasRecord())
        return;
    // Corrections go through beginEdit first; spellingChecked is emitted after the check returns,
    // whether or not anything changed.
    crix::checkSpelling(m_editor, *m_checker, [this] { return beginEdit(); });
    emit spellingChecked();
}

void FormatBar::installNotesMenu(crix::RichEdit* editor, std::function<bool()> beginEdit)
{
    if (!editor)
        return;
    // The default step for a DbRichEdit is startEdit, whereas the toolbar itself uses enterEdit.
    if (!beginEdit)
        if (auto* db = qobject_cast<crix::DbRichEdit*>(editor))
            beginEdit = [db] { return db->startEdit(); };
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built afresh on each request, so its enabled states reflect that moment.
    QObject::connect(editor, &QWidget::customContextMenuRequested, editor, crix::guard([editor, beginEdit](const QPoint& at) {
        QMenu menu(editor);
        menu.setObjectName(QStringLiteral("popupNotes"));
        // Each action takes its picture by number from the "crix2" module images, and its text
        // doubles as its tooltip.
        const auto item = [&](const char* text, int image, bool enabled, std::function<void()> run) {
            QAction* a = menu.addAction(QIcon(QPixmap::fromImage(crix::ModuleResources::image(
                                            QStringLiteral("crix2"), QStringLiteral("ilImages_%1_16").arg(image)))),
                                        QString::fromLatin1(text));
            a->setToolTip(QString::fromLatin1(text));
            a->setEnabled(enabled);
            QObject::connect(a, &QAction::triggered, editor, crix::guard(std::move(run)));
        };
        const bool selected = editor->textCursor().hasSelection();
        const QMimeData* clip = QApplication::clipboard()->mimeData();
        // Paste is offered for text, HTML or an image on the clipboard.
        const bool canPaste = clip && (clip->hasText() || clip->hasHtml() || clip->hasImage());
        // Cut and Paste change the text, so they run only when beginEdit is absent or succeeds;
        // Copy needs no edit step.
        item("Cut", 20, selected, [editor, beginEdit] {
            if (!beginEdit || beginEdit())
                editor->cut();
        });
        item("Copy", 21, selected, [editor] { editor->copy(); });
        item("Paste", 22, canPaste, [editor, beginEdit] {
            if (!beginEdit || beginEdit())
                editor->paste();
        });
        // The requested position is relative to the editor's viewport, so it is mapped from there.
        menu.exec(editor->viewport()->mapToGlobal(at));
    }));
}
