// The keyboard dispatcher with the guided analysis's tables, on a small
// window of stand-in controls named as the pages name theirs.
#include "KeyboardDispatcher.h"
#include "Part2Keys.h"
#include "dbcontrols/DbLineEdit.h"
#include "richviews/RichEdit.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace crix;
using namespace crix::keys;

namespace {

template <class W>
W* make(QWidget* parent, const QString& name, int tag = 0)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    if (tag)
        setWalkTag(w, tag);
    if (parent && parent->layout())
        parent->layout()->addWidget(w);
    return w;
}

// A tab with a layout, so its controls take part in the focus chain.
QWidget* tab(QTabWidget* pc, const QString& name)
{
    auto* t = new QWidget;
    t->setObjectName(name);
    new QVBoxLayout(t);
    pc->addTab(t, name);
    return t;
}

struct Window : KeyboardHost {
    QWidget window;
    int page = 8;
    bool browsing = true;
    int treeFocus = 0;
    QMap<QString, int> clicks;
    QTabWidget* pc8 = nullptr;
    QTabWidget* pc13 = nullptr;
    QTabWidget* pc28 = nullptr;
    QLineEdit* eFirstName8 = nullptr;
    QLineEdit* eEmail82 = nullptr;
    QLineEdit* eBizTel81 = nullptr;
    RichEdit* eNotes8 = nullptr;
    QWidget* cboFontColor8 = nullptr;
    QTableWidget* dbgTableView8 = nullptr;
    QTableWidget* dbgTableView28 = nullptr;
    RichEdit* eDescription13 = nullptr;
    QLineEdit* eNumServers13 = nullptr;
    QLineEdit* cboIndustry3 = nullptr;
    QLineEdit* eOther3 = nullptr;
    std::unique_ptr<KeyboardDispatcher> dispatcher;

    QWidget* hostWindow() const override { return const_cast<QWidget*>(&window); }
    int currentPage() const override { return page; }
    void setTreeViewFocus() override { ++treeFocus; }
    bool isBrowsing(int) const override { return browsing; }

    QToolButton* button(const QString& name, bool enabled = true)
    {
        auto* b = make<QToolButton>(&window, name);
        b->setEnabled(enabled);
        QObject::connect(b, &QToolButton::clicked, [this, name] { ++clicks[name]; });
        return b;
    }

    Window()
    {
        window.setObjectName(QStringLiteral("frmPart2"));
        new QVBoxLayout(&window);
        for (const char* n : {"btnFirstPage", "btnPriorPage", "btnNextPage", "btnLastPage"})
            button(QString::fromLatin1(n), false); // page buttons are clicked whatever their state
        for (const char* n : {"btnNew8", "btnEdit8", "btnSave8", "btnDel8", "btnFirst8", "btnPrior8", "btnNext8", "btnLast8", "btnView8",
                              "btnNew13", "btnDel13"})
            button(QString::fromLatin1(n));
        button(QStringLiteral("btnUndo8"), false);
        button(QStringLiteral("btnSpellCheck134"));
        button(QStringLiteral("btnSpellCheck133"));

        pc8 = make<QTabWidget>(&window, QStringLiteral("PageControl8"));
        QWidget* t80 = tab(pc8, QStringLiteral("tab80"));
        eFirstName8 = make<DbLineEdit>(t80, QStringLiteral("eFirstName8"));
        eEmail82 = make<QLineEdit>(t80, QStringLiteral("eEmail82"), 80);
        QWidget* t81 = tab(pc8, QStringLiteral("tab81"));
        eBizTel81 = make<QLineEdit>(t81, QStringLiteral("eBizTel81"));
        make<QLineEdit>(t81, QStringLiteral("eMobile8"), 81);
        tab(pc8, QStringLiteral("tab82"));
        tab(pc8, QStringLiteral("tab83"));
        QWidget* t84 = tab(pc8, QStringLiteral("tab84"));
        eNotes8 = make<RichEdit>(t84, QStringLiteral("eNotes8"));
        cboFontColor8 = make<QLineEdit>(t84, QStringLiteral("cboFontColor8"), 84);
        QWidget* t85 = tab(pc8, QStringLiteral("tab85"));
        dbgTableView8 = make<QTableWidget>(t85, QStringLiteral("dbgTableView8"), 85);
        // The tab-change handler focuses the first field of the tab shown.
        QObject::connect(pc8, &QTabWidget::currentChanged, [this](int i) {
            const QList<QWidget*> fields = pc8->widget(i)->findChildren<QWidget*>();
            if (!fields.isEmpty())
                fields.first()->setFocus();
        });

        pc13 = make<QTabWidget>(&window, QStringLiteral("PageControl13"));
        QWidget* t130 = tab(pc13, QStringLiteral("tab130"));
        eNumServers13 = make<DbLineEdit>(t130, QStringLiteral("eNumServers13"));
        for (const char* n : {"tab131", "tab132"})
            tab(pc13, QString::fromLatin1(n));
        QWidget* t133 = tab(pc13, QStringLiteral("tab133"));
        eDescription13 = make<RichEdit>(t133, QStringLiteral("eDescription13"));
        make<QLineEdit>(t133, QStringLiteral("after13"));
        tab(pc13, QStringLiteral("tab134"));

        pc28 = make<QTabWidget>(&window, QStringLiteral("PageControl28"));
        for (int i = 0; i < 7; ++i)
            tab(pc28, QStringLiteral("tab28%1").arg(i));
        dbgTableView28 = make<QTableWidget>(pc28->widget(6), QStringLiteral("dbgTableView28"), 286);
        pc28->setCurrentIndex(6);

        cboIndustry3 = make<QLineEdit>(&window, QStringLiteral("cboIndustry3"), 30);
        eOther3 = make<QLineEdit>(&window, QStringLiteral("eOther3"), 31);

        KeyTables t = part2keys::tables();
        t.enterEditors = part2keys::enterEditors(&window);
        dispatcher = std::make_unique<KeyboardDispatcher>(this, t);
        window.resize(800, 900);
    }

    void show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // A key typed into a control, as the keyboard delivers it.
    void type(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key(key), mods);
    }
};

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    // The Ctrl table: the current page's button when enabled; the key is
    // swallowed also where nothing is clicked.
    void ctrlKeys_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("clicked"); // "" = nothing
        QTest::newRow("Ctrl+Home on 8") << 8 << int(Qt::Key_Home) << int(Qt::ControlModifier) << QStringLiteral("btnFirst8");
        QTest::newRow("Ctrl+Shift+End acts as Ctrl+End") << 8 << int(Qt::Key_End) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                                         << QStringLiteral("btnLast8");
        QTest::newRow("Ctrl+Delete on 8") << 8 << int(Qt::Key_Delete) << int(Qt::ControlModifier) << QStringLiteral("btnDel8");
        QTest::newRow("Ctrl+T on 8") << 8 << int(Qt::Key_T) << int(Qt::ControlModifier) << QStringLiteral("btnView8");
        QTest::newRow("F10 saves") << 8 << int(Qt::Key_F10) << 0 << QStringLiteral("btnSave8");
        QTest::newRow("Ctrl+Z with Undo disabled") << 8 << int(Qt::Key_Z) << int(Qt::ControlModifier) << QString();
        QTest::newRow("Ctrl+E on a section page") << 0 << int(Qt::Key_E) << int(Qt::ControlModifier) << QString();
        QTest::newRow("Ctrl+Delete on 13") << 13 << int(Qt::Key_Delete) << int(Qt::ControlModifier) << QStringLiteral("btnDel13");
        QTest::newRow("Ctrl+N on 13") << 13 << int(Qt::Key_N) << int(Qt::ControlModifier) << QStringLiteral("btnNew13");
    }
    void ctrlKeys()
    {
        QFETCH(int, page);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, clicked);
        Window w;
        w.show();
        w.page = page;
        w.eFirstName8->setReadOnly(false);
        w.eFirstName8->setText(QStringLiteral("Ann"));
        w.eFirstName8->setFocus();
        w.eFirstName8->setCursorPosition(1);
        QTest::keyClick(w.eFirstName8, Qt::Key(key), Qt::KeyboardModifiers(mods));
        QMap<QString, int> expected;
        if (!clicked.isEmpty())
            expected[clicked] = 1;
        QCOMPARE(w.clicks, expected);
        // The editor never saw the key: no selection, no text change.
        QCOMPARE(w.eFirstName8->text(), QStringLiteral("Ann"));
        QVERIFY(!w.eFirstName8->hasSelectedText());
        QCOMPARE(w.eFirstName8->cursorPosition(), 1);
    }

    // Shift with the arrows, Home and End turns the pages from a box that
    // cannot be typed in (a browsed record); in a box being typed in it
    // selects, as in every editor.
    void shiftKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("selected");
        QTest::newRow("Shift+Left turns back") << int(Qt::Key_Left) << false << QStringLiteral("btnPriorPage") << "";
        QTest::newRow("Shift+End, the button disabled") << int(Qt::Key_End) << false << QStringLiteral("btnLastPage") << "";
        QTest::newRow("Shift+Left selects") << int(Qt::Key_Left) << true << QString() << "A";
        QTest::newRow("Shift+End selects") << int(Qt::Key_End) << true << QString() << "nn";
        QTest::newRow("Shift+Home selects") << int(Qt::Key_Home) << true << QString() << "A";
    }
    void shiftKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, editable);
        QFETCH(QString, clicked);
        QFETCH(QString, selected);
        Window w;
        w.show();
        w.page = 8;
        w.eFirstName8->setText(QStringLiteral("Ann"));
        w.eFirstName8->setReadOnly(!editable);
        w.eFirstName8->setFocus();
        w.eFirstName8->setCursorPosition(1);
        QTest::keyClick(w.eFirstName8, Qt::Key(key), Qt::ShiftModifier);
        QMap<QString, int> expected;
        if (!clicked.isEmpty())
            expected[clicked] = 1;
        QCOMPARE(w.clicks, expected);
        QCOMPARE(w.eFirstName8->selectedText(), selected);
    }

    // Ctrl+Z in edit state first takes back the typing in the box; with
    // nothing left to take back it is the record's Undo.
    void ctrlZTakesBackTypingFirst()
    {
        Window w;
        w.show();
        w.window.findChild<QToolButton*>(QStringLiteral("btnUndo8"))->setEnabled(true);
        w.eEmail82->setFocus();
        QTest::keyClicks(w.eEmail82, QStringLiteral("Bo"));
        QTest::keyClick(w.eEmail82, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.clicks.value(QStringLiteral("btnUndo8")), 0);
        QCOMPARE(w.eEmail82->text(), QString());
        QTest::keyClick(w.eEmail82, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.clicks.value(QStringLiteral("btnUndo8")), 1);
    }

    void tabWalk()
    {
        Window w;
        w.show();
        // The last field of the first tab: on to the Numbers tab.
        w.type(w.eEmail82, Qt::Key_Tab);
        QCOMPARE(w.pc8->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), w.eBizTel81);
        // The last control of the notes tab: the table view while browsing...
        w.pc8->setCurrentIndex(4);
        w.type(w.cboFontColor8, Qt::Key_Tab);
        QCOMPARE(w.pc8->currentIndex(), 5);
        // ... from the grid to the tree, and back to the notes.
        w.type(w.dbgTableView8, Qt::Key_Tab);
        QCOMPARE(w.treeFocus, 1);
        w.type(w.dbgTableView8, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(w.pc8->currentIndex(), 4);
        // ... and nothing while the record is being edited.
        w.browsing = false;
        w.type(w.cboFontColor8, Qt::Key_Tab);
        QCOMPARE(w.pc8->currentIndex(), 4);
        // Tab in a notes editor leaves it and inserts no tab character.
        w.type(w.eNotes8, Qt::Key_Tab);
        QVERIFY(w.eNotes8->toPlainText().isEmpty());
        QCOMPARE(QApplication::focusWidget(), w.cboFontColor8);
        // Shift+Tab in the grid of page 28 shows its Functions tab.
        w.page = 28;
        w.type(w.dbgTableView28, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(w.pc28->currentIndex(), 5);
        // Page 3: Tab in the industry list with the Other field hidden goes
        // to the tree; with it shown, to the Other field.
        w.page = 3;
        w.eOther3->hide();
        const int tree = w.treeFocus;
        w.type(w.cboIndustry3, Qt::Key_Tab);
        QCOMPARE(w.treeFocus, tree + 1);
        w.eOther3->show();
        w.type(w.cboIndustry3, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.eOther3);
        w.type(w.eOther3, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), w.cboIndustry3);
    }

    // F7 checks the editor of the notes tab shown; elsewhere it is swallowed.
    void f7()
    {
        Window w;
        w.show();
        w.page = 13;
        w.pc13->setCurrentIndex(4);
        w.type(w.eNumServers13, Qt::Key_F7);
        QCOMPARE(w.clicks.value(QStringLiteral("btnSpellCheck134")), 1);
        QCOMPARE(w.clicks.value(QStringLiteral("btnSpellCheck133")), 0);
        w.pc13->setCurrentIndex(0);
        w.type(w.eNumServers13, Qt::Key_F7);
        QCOMPARE(w.clicks.value(QStringLiteral("btnSpellCheck134")), 1);
    }

    // Enter moves on in the single-line editors, breaks the line in the
    // site's description, and reaches the controls left out as usual.
    void enterKey()
    {
        Window w;
        w.show();
        w.page = 13;
        w.pc13->setCurrentIndex(3);
        w.eDescription13->setFocus();
        QTest::keyClicks(w.eDescription13, QStringLiteral("ab"));
        QTest::keyClick(w.eDescription13, Qt::Key_Return);
        QCOMPARE(w.eDescription13->toPlainText(), QStringLiteral("ab\n"));
        QCOMPARE(QApplication::focusWidget(), w.eDescription13);
        w.type(w.eFirstName8, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), w.eEmail82);
        w.type(w.eEmail82, Qt::Key_Return, Qt::ShiftModifier); // not a data-aware editor here
        QCOMPARE(QApplication::focusWidget(), w.eEmail82);
        QVERIFY(w.dispatcher->tables().enterEditors.contains(QStringLiteral("eFirstName8")));
        QVERIFY(!w.dispatcher->tables().enterEditors.contains(QStringLiteral("eNumServers13")));
        w.type(w.eFirstName8, Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != w.eFirstName8);
    }

    // In an add dialog only Tab, Shift+Tab, Enter and the save keys act:
    // no page moves behind the dialog.
    void insideAnAddDialog()
    {
        Window w;
        w.show();
        w.page = 15;
        QDialog dlg(&w.window);
        new QVBoxLayout(&dlg);
        auto* cat = make<QLineEdit>(&dlg, QStringLiteral("eBizFunctionCat"), 1511);
        auto* fn = make<QLineEdit>(&dlg, QStringLiteral("eBizFunction"), 1512);
        auto* save = make<QToolButton>(&dlg, QStringLiteral("btnSaveCat"));
        int saved = 0;
        connect(save, &QToolButton::clicked, [&] { ++saved; });
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        cat->setText(QStringLiteral("Finance"));
        cat->setFocus();
        cat->setCursorPosition(3);
        QTest::keyClick(cat, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(cat, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w.clicks.isEmpty());
        QCOMPARE(cat->selectedText(), QStringLiteral("Fin")); // the dialog's editor had the key
        QTest::keyClick(cat, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), fn);
        QTest::keyClick(fn, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), cat);
        QTest::keyClick(cat, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), fn);
        QTest::keyClick(fn, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(fn, Qt::Key_F10);
        QCOMPARE(saved, 2);
        QVERIFY(w.clicks.isEmpty());
    }

    void executeButton_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("clicked");
        QTest::newRow("36 on any page") << 11 << 36 << QStringLiteral("btnFirstPage");
        QTest::newRow("536 on 11") << 11 << 536 << QString();
        QTest::newRow("536 on 8") << 8 << 536 << QStringLiteral("btnFirst8");
        QTest::newRow("90 on 8, Undo disabled") << 8 << 90 << QString();
        QTest::newRow("83 on 8") << 8 << 83 << QStringLiteral("btnSave8");
        QTest::newRow("other code") << 8 << 65 << QString();
    }
    void executeButton()
    {
        QFETCH(int, page);
        QFETCH(int, code);
        QFETCH(QString, clicked);
        Window w;
        w.page = page;
        part2keys::executeButton(w, code);
        QMap<QString, int> expected;
        if (!clicked.isEmpty())
            expected[clicked] = 1;
        QCOMPARE(w.clicks, expected);
    }

    // Keys of other windows are not the dispatcher's.
    void otherWindowsUntouched()
    {
        Window w;
        w.show();
        QLineEdit outside;
        outside.show();
        QApplication::setActiveWindow(&outside);
        QVERIFY(QTest::qWaitForWindowActive(&outside));
        outside.setFocus();
        QTest::keyClicks(&outside, QStringLiteral("ab"));
        QTest::keyClick(&outside, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(outside.selectedText(), QStringLiteral("b")); // the line edit had the key
        QVERIFY(w.clicks.isEmpty());
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
