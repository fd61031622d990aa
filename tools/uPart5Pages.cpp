// The working panels of the tools window: what each holds and how it is laid
// out. The behaviour of the pages is in uPart5Settings.cpp,
// uPart5Maintenance.cpp and the pick-list editors.

#include "uPart5.h"

#include "PickListEditor.h"
#include "PickLists.h"
#include "ToolsTexts.h"

#include "app/Guard.h"
#include "help/Help.h"
#include "hints/Hints.h"
#include "resources/ModuleResources.h"

#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

QIcon tools::toolImage(int index)
{
    // Images 0..8 are the shared record-bar pictures; 23 (backup and
    // restore) is this window's own.
    const QString n = QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0'));
    const QString module = index == 23 ? QStringLiteral("crix_part5") : QStringLiteral("crix2");
    QIcon icon;
    const QImage normal = crix::ModuleResources::image(module, QStringLiteral("ilImages_") + n);
    // Without a normal picture the icon stays empty, and the hot and disabled pictures are not
    // looked up.
    if (normal.isNull())
        return icon;
    icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
    const QImage hot = crix::ModuleResources::image(module, QStringLiteral("ilHot_") + n);
    // The hot picture shows while the pointer is over the button, and the disabled one shows while
    // it is off; either may be absent.
    if (!hot.isNull())
        icon.addPixmap(QPixmap::fromImage(hot), QIcon::Active);
    const QImage off = crix::ModuleResources::image(module, QStringLiteral("ilDisabled_") + n);
    if (!off.isNull())
        icon.addPixmap(QPixmap::fromImage(off), QIcon::Disabled);
    return icon;
}

namespace {

QToolBar* makeToolBar(QWidget* panel, const QString& name, const QString& title)
{
    auto* bar = new QToolBar(title, panel);
    bar->setObjectName(name);
    // Text sits under 24-pixel icons, and the bar cannot be dragged off its panel.
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(24, 24));
    bar->setMovable(false);
    return bar;
}

QToolButton* addButton(QToolBar* bar, const QString& name, const QString& caption, int image, const QString& hint,
                       bool toggle = false)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(caption);
    b->setIcon(tools::toolImage(image));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setCheckable(toggle);
    b->setAutoRaise(true);
    // Tool bar buttons never take focus. The keyboard reaches them through KeyboardSpyKeyDown,
    // which finds them by the object name set above, and the Tab walk in nextTabControl passes
    // over them.
    b->setFocusPolicy(Qt::NoFocus);
    crix::setHint(b, hint);
    bar->addWidget(b);
    return b;
}

QWidget* makePanel(QStackedWidget* stack, const QString& name, int helpContext)
{
    auto* panel = new QWidget(stack);
    panel->setObjectName(name);
    // The help context is attached to the panel, so the whole page shares one help topic unless a
    // control sets its own.
    crix::setHelpContext(panel, helpContext);
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    // Each panel becomes one page of the data stack, which LoadData switches to through m_panels.
    stack->addWidget(panel);
    return panel;
}

QWidget* makeSheet(QWidget* panel, const QString& name)
{
    auto* sheet = new QWidget(panel);
    sheet->setObjectName(name);
    // The stretch after the sheet keeps it at the top of the panel. The tool bar must be added
    // before this call, or it would land below the stretch.
    panel->layout()->addWidget(sheet);
    static_cast<QVBoxLayout*>(panel->layout())->addStretch(1);
    return sheet;
}

QLabel* buddyLabel(QWidget* sheet, const QString& caption, QWidget* buddy)
{
    auto* l = new QLabel(caption, sheet);
    // The & in the caption gives an Alt shortcut that moves focus to the buddy control.
    l->setBuddy(buddy);
    return l;
}

// An edit with a browse button at its end; the button and a double click
// both browse (the window's event filter sees the double click).
QLineEdit* browseEdit(QWidget* sheet, const QString& name, const QString& hint, QObject* filter,
                      std::function<void()> browse)
{
    auto* e = new QLineEdit(sheet);
    e->setObjectName(name);
    crix::setHint(e, hint);
    // The theme's folder icon is used when there is one, otherwise the style's standard folder
    // icon.
    QAction* a = e->addAction(QIcon::fromTheme(QStringLiteral("folder-open"),
                                               QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon)),
                              QLineEdit::TrailingPosition);
    a->setObjectName(name + QStringLiteral("Browse"));
    a->setToolTip(QStringLiteral("Browse"));
    // A click on the browse icon runs the same browse action, guarded, as a double click.
    QObject::connect(a, &QAction::triggered, e, crix::guard(std::move(browse)));
    // The window's filter is installed on the edit itself as well, next to the one on the
    // application.
    e->installEventFilter(filter);
    return e;
}

QTextEdit* memo(QWidget* sheet, const QString& name, const QString& text)
{
    auto* m = new QTextEdit(sheet);
    m->setObjectName(name);
    // Read-only and without focus, the memo is skipped by the Tab walk and by EnableControls'
    // editing rules alike.
    m->setReadOnly(true);
    m->setFocusPolicy(Qt::NoFocus);
    m->setPlainText(text);
    // The height is capped at 150 so the memo does not push the controls below it out of view.
    m->setMaximumHeight(150);
    return m;
}

} // namespace

void TfrmPart5::buildPreferences()
{
    // Help context 1 covers the whole preferences page.
    QWidget* pnl3 = makePanel(pnlData, QStringLiteral("pnl3"), 1);
    m_panels[3] = pnl3;
    ToolBar3 = makeToolBar(pnl3, QStringLiteral("ToolBar3"), QStringLiteral("Preferences"));
    btnEdit3 = addButton(ToolBar3, QStringLiteral("btnEdit3"), QStringLiteral("Edit"), 1,
                         QStringLiteral("Edit Preferences|Change the preferences of CRIX."), true);
    btnUndo3 = addButton(ToolBar3, QStringLiteral("btnUndo3"), QStringLiteral("Undo"), 2,
                         QStringLiteral("Undo Changes|Show the preferences as they were last saved."));
    btnSave3 = addButton(ToolBar3, QStringLiteral("btnSave3"), QStringLiteral("Save"), 3,
                         QStringLiteral("Save Preferences|Save the preferences shown."));
    pnl3->layout()->addWidget(ToolBar3);
    tab30 = makeSheet(pnl3, QStringLiteral("tab30"));

    auto* intro = new QLabel(QStringLiteral("Below are the options that you can set to control how CRIX works. "
                                            "Press F1 for further help on each option."),
                             tab30);
    intro->setWordWrap(true);
    auto check = [this](const QString& name, const QString& hint) {
        auto* c = new QCheckBox(tab30);
        c->setObjectName(name);
        // Right-to-left layout puts the box's indicator at the far end of its own area; the
        // caption comes from the form label instead.
        c->setLayoutDirection(Qt::RightToLeft);
        crix::setHint(c, hint);
        // Every check box shares one change handler. toggled also fires on setChecked from
        // readSettings, unlike textEdited below, which fires only on typing.
        connect(c, &QCheckBox::toggled, this, crix::guard(this, &TfrmPart5::cbxSaveMenuLocation3Click));
        return c;
    };
    // The name printed on every report; the first start asks for it once,
    // and here it can be given or corrected at any time.
    eOrganization3 = new QLineEdit(tab30);
    eOrganization3->setObjectName(QStringLiteral("eOrganization3"));
    // The name is capped at 150 characters.
    eOrganization3->setMaxLength(150);
    // Tag 30 marks the first stop: Shift+Tab here goes to the tree.
    eOrganization3->setProperty("tag", 30);
    crix::setHint(eOrganization3, QStringLiteral("Organization|Enter the name of your organization as it should "
                                                 "appear on every report of your plan."));
    connect(eOrganization3, &QLineEdit::textEdited, this, crix::guard(this, &TfrmPart5::cbxSaveMenuLocation3Click));
    cbxSaveMenuLocation3 = check(QStringLiteral("cbxSaveMenuLocation3"),
                                 QStringLiteral("|Check this option so that CRIX opens at the last page viewed."));
    cbxFullCheck3 = check(QStringLiteral("cbxFullCheck3"),
                          QStringLiteral("|Check this option to have CRIX check the recommended fields in Part "
                                         "have been completed."));
    cbxAutoEdit3 = check(QStringLiteral("cbxAutoEdit3"), QStringLiteral("|Check this option to put Part 2 in Auto Edit mode."));
    cbxShowHint3 = check(QStringLiteral("cbxShowHint3"), QStringLiteral("|Check this box to display tool tips."));

    cboDictionary3 = new QComboBox(tab30);
    cboDictionary3->setObjectName(QStringLiteral("cboDictionary3"));
    // The item order is the dictionary number 0..4 used by storedDictionary and
    // dictionaryAvailable, so items must not be reordered or sorted.
    cboDictionary3->addItems({QStringLiteral("English (US)"), QStringLiteral("English (UK)"),
                              QString::fromUtf8("Español"), QString::fromUtf8("Français"), QStringLiteral("Deutsch")});
    crix::setHint(cboDictionary3, QStringLiteral("Spell Check Dictionary|Select the dictionary that you wish to use "
                                                 "for spell checking in Part 2."));
    // activated fires only on a user's choice, not on setCurrentIndex in readSettings.
    connect(cboDictionary3, &QComboBox::activated, this, crix::guard(this, &TfrmPart5::cboDictionary3Change));

    udNumLogSheets3 = new QSpinBox(tab30);
    udNumLogSheets3->setObjectName(QStringLiteral("udNumLogSheets3"));
    // A stored count outside 1..50 is clamped by the spin box when set.
    udNumLogSheets3->setRange(1, 50);
    udNumLogSheets3->setWrapping(false);
    udNumLogSheets3->setValue(1);
    // Tag 31 marks the last stop: Tab here goes to the tree.
    udNumLogSheets3->setProperty("tag", 31);
    crix::setHint(udNumLogSheets3,
                  QStringLiteral("|Enter the number of Emergency Log Expense sheets that should be created."));
    // This is connected after setValue(1), so the initial value does not fire the handler, but
    // readSettings' setValue does whenever it changes the value.
    connect(udNumLogSheets3, &QSpinBox::valueChanged, this, crix::guard(this, &TfrmPart5::eNumLogSheets3Change));

    auto* form = new QFormLayout(tab30);
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(intro);
    form->addRow(buddyLabel(tab30, QStringLiteral("&Organization:"), eOrganization3), eOrganization3);
    form->addRow(buddyLabel(tab30, QStringLiteral("Save &Place:"), cbxSaveMenuLocation3), cbxSaveMenuLocation3);
    form->addRow(buddyLabel(tab30, QStringLiteral("&Full Check:"), cbxFullCheck3), cbxFullCheck3);
    form->addRow(buddyLabel(tab30, QStringLiteral("&Auto Edit:"), cbxAutoEdit3), cbxAutoEdit3);
    form->addRow(buddyLabel(tab30, QStringLiteral("&Show Tooltips:"), cbxShowHint3), cbxShowHint3);
    form->addRow(buddyLabel(tab30, QStringLiteral("Spell Check &Dictionary:"), cboDictionary3), cboDictionary3);
    form->addRow(buddyLabel(tab30, QStringLiteral("&Number of Emergency Logs:"), udNumLogSheets3), udNumLogSheets3);
    for (QWidget* c : {static_cast<QWidget*>(cbxSaveMenuLocation3), static_cast<QWidget*>(cbxFullCheck3),
                       static_cast<QWidget*>(cbxAutoEdit3), static_cast<QWidget*>(cbxShowHint3)})
        c->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The Tab order follows the form's rows, top to bottom.
    setTabOrder(eOrganization3, cbxSaveMenuLocation3);
    setTabOrder(cbxSaveMenuLocation3, cbxFullCheck3);
    setTabOrder(cbxFullCheck3, cbxAutoEdit3);
    setTabOrder(cbxAutoEdit3, cbxShowHint3);
    setTabOrder(cbxShowHint3, cboDictionary3);
    setTabOrder(cboDictionary3, udNumLogSheets3);

    connect(btnEdit3, &QToolButton::clicked, this, crix::guard(this, &TfrmPart5::btnEdit3Click));
    connect(btnUndo3, &QToolButton::clicked, this, crix::guard(this, &TfrmPart5::btnUndo3Click));
    connect(btnSave3, &QToolButton::clicked, this, crix::guard(this, &TfrmPart5::btnSave3Click));
}

void TfrmPart5::buildFileLocations()
{
    // Help context 112 covers the file locations page.
    QWidget* pnl4 = makePanel(pnlData, QStringLiteral("pnl4"), 112);
    m_panels[4] = pnl4;
    ToolBar4 = makeToolBar(pnl4, QStringLiteral("ToolBar4"), QStringLiteral("File Locations"));
    // A disabled New button keeps this bar's buttons aligned with the other bars. Ctrl+N is never
    // allowed on page 4.
    QToolButton* placeholder = addButton(ToolBar4, QStringLiteral("btnNew4"), QStringLiteral("New"), 0, QString());
    placeholder->setEnabled(false);
    btnEdit4 = addButton(ToolBar4, QStringLiteral("btnEdit4"), QStringLiteral("Edit"), 1,
                         QStringLiteral("Edit File Locations|Change the folders CRIX works with."), true);
    btnUndo4 = addButton(ToolBar4, QStringLiteral("btnUndo4"), QStringLiteral("Undo"), 2,
                         QStringLiteral("Undo Changes|Show the folders as they were last saved."));
    btnSave4 = addButton(ToolBar4, QStringLiteral("btnSave4"), QStringLiteral("Save"), 3,
                         QStringLiteral("Save File Locations|Save the folders shown."));
    pnl4->layout()->addWidget(ToolBar4);
    tab40 = makeSheet(pnl4, QStringLiteral("tab40"));

    auto edit = [this](const QString& name, const QString& hint) {
        // The edit does not exist yet when its browse action is made, so the action finds it by
        // name when clicked.
        QLineEdit* e = browseEdit(tab40, name, hint, this, [this, name] {
            browseLocation4(tab40->findChild<QLineEdit*>(name));
        });
        // All four edits share one change handler, which textChanged also calls for setText in
        // readSettings.
        connect(e, &QLineEdit::textChanged, this, crix::guard(this, &TfrmPart5::eReportLocation4Change));
        return e;
    };
    eReportLocation4 = edit(QStringLiteral("eReportLocation4"),
                            QStringLiteral("Location of CRIX reports.|Enter the folder where CRIX should output the "
                                           "reports generated in Part 3."));
    // Report is the first stop and Update, tagged 41, the last.
    eReportLocation4->setProperty("tag", 40);
    eDatabaseLocation4 = edit(QStringLiteral("eDatabaseLocation4"),
                              QStringLiteral("Location of CRIX database|Enter the folder where the CRIX database file, "
                                             "crix2.mdb, is located."));
    eMP3Location4 = edit(QStringLiteral("eMP3Location4"),
                         QStringLiteral("Location of CRIX mp3 files.|Enter the folder where the mp3 files used in "
                                        "Part 1 of CRIX are located."));
    eUpdateLocation4 = edit(QStringLiteral("eUpdateLocation4"),
                            QStringLiteral("Location of CRIX updates.|Enter the folder where CRIX updates have been saved."));
    eUpdateLocation4->setProperty("tag", 41);

    auto* form = new QFormLayout(tab40);
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(buddyLabel(tab40, QStringLiteral("&Report Location:"), eReportLocation4), eReportLocation4);
    form->addRow(buddyLabel(tab40, QStringLiteral("&Database Location:"), eDatabaseLocation4), eDatabaseLocation4);
    form->addRow(buddyLabel(tab40, QStringLiteral("&MP3 Location:"), eMP3Location4), eMP3Location4);
    form->addRow(buddyLabel(tab40, QStringLiteral("&Update Location:"), eUpdateLocation4), eUpdateLocation4);
    setTabOrder(eReportLocation4, eDatabaseLocation4);
    setTabOrder(eDatabaseLocation4, eMP3Location4);
    setTabOrder(eMP3Location4, eUpdateLocation4);

    connect(btnEdit4, &QToolButton::clicked, this, crix::guard(this, &TfrmPart5::btnEdit4Click));
    connect(btnUndo4, &QToolButton::clicked, this, crix::guard(this, &TfrmPart5::btnUndo4Click));
    connect(btnSave4, &QToolButton::clicked, this, crix::guard(this, &TfrmPart5::btnSave4Click));
}

void TfrmPart5::buildBackup()
{
    // Help context 4 covers the backup page.
    QWidget* pnl5 = makePanel(pnlData, QStringLiteral("pnl5"), 4);
    m_panels[5] = pnl5;
    ToolBar5 = makeToolBar(pnl5, QStringLiteral("ToolBar5"), QStringLiteral("Database Backup"));
    btnEdit5 = addButton(ToolBar5, QStringLiteral("btnEdit5"), QStringLiteral("Edit"), 1,
                         QStringLiteral("Edit Backup Location|Edit the folder where CRIX is backed up."), true);
    btnUndo5 = addButton(ToolBar5, QStringLiteral("btnUndo5"), QStringLiteral("Undo"), 2,
                         QStringLiteral("Undo Changes|Undo all changes to the location of the CRIX backup."));
    btnSave5 = addButton(ToolBar5, QStringLiteral("btnSave5"), QStringLiteral("Save"), 3,
                         QStringLiteral("Save Backup Location|Save the location of the CRIX backup."));
    // Image 23 comes from this window's own module, not from the shared record-bar set.
    btnBackup5 = addButton(ToolBar5, QStringLiteral("btnBackup5"), QStringLiteral("Backup"), 23,
                           QStringLiteral("Backup CRIX|Backup the CRIX database to the selected folder."));
    pnl5->layout()->addWidget(ToolBar5);
    tab50 = makeSheet(pnl5, QStringLiteral("tab50"));

    Memo1 = memo(tab50, QStringLiteral("Memo1"), tools::kBackupMemo);
    btnCompact5 = new QToolButton(tab50);
    btnCompact5->setObjectName(QStringLiteral("btnCompact5"));
    // A 45-pixel button with a 40-pixel icon. Unlike the tool bar buttons it takes focus, and it
    // is the first stop (tag 50).
    btnCompact5->setFixedSize(45, 45);
    btnCompact5->setIconSize(QSize(40, 40));
    btnCompact5->setIcon(QIcon(QPixmap::fromImage(
        crix::ModuleResources::image(QStringLiteral("crix_part5"), QStringLiteral("btnCompact5")))));
    btnCompact5->setFocusPolicy(Qt::StrongFocus);
    btnCompact5->setProperty("tag", 50);
    // The compact button has its own help topic, 110, apart from the page's.
    crix::setHelpContext(btnCompact5, 110);
    crix::setHint(btnCompact5, QStringLiteral("|Compact and repair the CRIX database."));
    eBackupLocation5 = browseEdit(tab50, QStringLiteral("eBackupLocation5"),
                                  QStringLiteral("Location of CRIX Database Backup|Enter the folder to which the CRIX "
                                                 "database file, crix2.mdb, should be backed up."),
                                  this, [this] { eBackupLocation5DblClick(); });
    // Tag 51 marks the last stop of the backup page.
    eBackupLocation5->setProperty("tag", 51);
    // Any change to the folder, typed or set, puts the bar into pending mode: Save and Undo on,
    // Edit and Backup off.
    connect(eBackupLocation5, &QLineEdit::textChanged, this, crix::guard([this] { UpdateButtons5(1); }));

    auto* form = new QFormLayout(tab50);
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(Memo1);
    form->addRow(buddyLabel(tab50, QStringLiteral("&Compact and Repair:"), btnCompact5), btnCompact5);
    form->addRow(buddyLabel(tab50, QStringLiteral("&Backup Destination:"), eBackupLocation5), eBackupLocation5);
    setTabOrder(btnCompact5, eBackupLocation5);

    connect(btnEdit5, &QToolButton::clicked, this, crix::guard(this, &TfrmPart5::btnEdit5Click));
    connect(btnUndo5, &QToolButton::clicked, this, crix::guard(this, &TfrmPart5::btnUndo5Click));
    connect(btnSave5, &QToolButton::clicked, this, crix::guard(this, &TfrmPart5::btnSave5Click));
    connect(btnBackup5, &QToolButton::clicked, this, crix::guard(this, &TfrmPart5::btnBackup5Click));
    connect(btnCompact5, &QToolButton::clicked, this, crix::guard(this, &TfrmPart5::btnCompact5Click));
}

void TfrmPart5::buildRestore()
{
    // Help context 5 covers the restore page.
    QWidget* pnl6 = makePanel(pnlData, QStringLiteral("pnl6"), 5);
    m_panels[6] = pnl6;
    ToolBar6 = makeToolBar(pnl6, QStringLiteral("ToolBar6"), QStringLiteral("Database Restore"));
    btnEdit6 = addButton(ToolBar6, QStringLiteral("btnEdit6"), QStringLiteral("Edit"), 1,
                         QStringLiteral("Edit Restore Location|Edit the location of the back up copy of CRIX database."),
                         true);
    btnUndo6 = addButton(ToolBar6, QStringLiteral("btnUndo6"), QStringLiteral("Undo"), 2,
                         QStringLiteral("Undo Changes|Undo changes to the location of the back up copy of CRIX "
                                        "database."));
    btnSave6 = addButton(ToolBar6, QStringLiteral("btnSave6"), QStringLiteral("Save"), 3,
                         QStringLiteral("Save Restore Location|Save the location of the back up copy of CRIX database."));
    btnRestore6 = addButton(ToolBar6, QStringLiteral("btnRestore6"), QStringLiteral("Restore"), 23,
                            QStringLiteral("Restore Database|Restore the selected back up database."));
    pnl6->layout()->addWidget(ToolBar6);
    tab60 = makeSheet(pnl6, QStringLiteral("tab60"));

    Memo2 = memo(tab60, QStringLiteral("Memo2"), tools::kRestoreMemo);
    eRestoreLocation6 = browseEdit(tab60, QStringLiteral("eRestoreLocation6"),
                                   QStringLiteral("Location of CRIX Database Backup|Enter the name and location of the "
                                                  "backup file for the CRIX database file."),
                                   this, [this] { eRestoreLocation6DblClick(); });
    // The single edit is both the first and the last stop, so Tab in either direction goes to the
    // tree.
    eRestoreLocation6->setProperty("tag", 60);
    // Any change to the file puts the bar into pending mode, which turns Restore off until the
    // change is saved or undone.
    connect(eRestoreLocation6, &QLineEdit::textChanged, this, crix::guard([this] { UpdateButtons6(1); }));

    auto* form = new QFormLayout(tab60);
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(Memo2);
    form->addRow(buddyLabel(tab60, QStringLiteral("&Restore File:"), eRestoreLocation6), eRestoreLocation6);

    connect(btnEdit6, &QToolButton::clicked, this, crix::guard(this, &TfrmPart5::btnEdit6Click));
    connect(btnUndo6, &QToolButton::clicked, this, crix::guard(this, &TfrmPart5::btnUndo6Click));
    connect(btnSave6, &QToolButton::clicked, this, crix::guard(this, &TfrmPart5::btnSave6Click));
    connect(btnRestore6, &QToolButton::clicked, this, crix::guard(this, &TfrmPart5::btnRestore6Click));
}

void TfrmPart5::buildPickLists()
{
    // Each definition's page indexes m_panels, so it must lie within 0..lastPage(). pickList reads
    // editors at page minus 9, so the definitions must come in page order 9..17.
    for (const tools::PickListDef& def : tools::pickLists()) {
        // The editor gets this window as well as the stack, and the stack as its parent.
        auto* editor = new TPickListEditor(def, this, pnlData);
        pnlData->addWidget(editor);
        m_panels[def.page] = editor;
        m_pickLists.append(editor);
    }
}

void TfrmPart5::buildVersionList()
{
    // Help context 52 covers the version list page.
    QWidget* pnl18 = makePanel(pnlData, QStringLiteral("pnl18"), 52);
    m_panels[18] = pnl18;
    mVersionInfo = new QPlainTextEdit(pnl18);
    mVersionInfo->setObjectName(QStringLiteral("mVersionInfo"));
    mVersionInfo->setAccessibleName(QStringLiteral("Installed files and their versions"));
    mVersionInfo->setReadOnly(true);
    // Lines do not wrap, so long paths and version lines stay on one line each; readSettings fills
    // the text.
    mVersionInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    crix::setHelpContext(mVersionInfo, 52);
    crix::setHint(mVersionInfo, QStringLiteral("Version Info|File location and version information for all files "
                                               "installed by CRIX."));
    pnl18->layout()->addWidget(mVersionInfo);
}
