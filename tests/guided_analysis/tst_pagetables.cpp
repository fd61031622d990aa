// The tab tables and the page-command data of the record pages: what a tab
// change enables, focuses and points the format bar and speller at; the
// View toggle's steps; the spinners; the reserve sites that stay.
#include "PageCommands.h"
#include "TabTables.h"

#include <QtTest>

using namespace tabtables;
using namespace pagecommands;

namespace {

// Tracks which tab sheets are enabled, what has the focus and where the
// format bar and the speller point.
class TabPage : public ITabPage {
public:
    // Adds the sheet to the set or removes it, so the set shows what is enabled after all the tab
    // changes run so far on this object.
    void enableControls(const QString& sheet, bool on) override
    {
        if (on)
            enabled.insert(sheet);
        else
            enabled.remove(sheet);
    }
    // Each callback keeps only its latest value. The format entry is recorded as "editor>bar".
    void focusControl(const QString& n) override { focus = n; }
    void formatBarFollows(const QString& editor, const QString& bar) override { format = editor + QLatin1Char('>') + bar; }
    void setSpellTarget(const QString& editor) override { spell = editor; }

    // The fields are public so the tests can compare them directly.
    QSet<QString> enabled;
    QString focus, format, spell;
};

} // namespace

class TestPageTables : public QObject {
    Q_OBJECT
private slots:
    void captions()
    {
        // The comparison is order-sensitive, so handlers must come in ascending page order.
        QList<int> pages;
        for (const TabHandlerDef& h : tabHandlers())
            pages << h.page;
        QCOMPARE(pages, (QList<int>{4, 8, 11, 12, 13, 17, 18, 19, 20, 22, 23, 24, 26, 27, 28, 29}));
        QCOMPARE(tabHandler(19)->captions,
                 QString("Vendor|Address|Contact 1|Numbers 1|Contact 2|Numbers 2|Notes|Table View").split('|'));
        QCOMPARE(tabHandler(24)->captions,
                 QString("Workstation|Class|Peripherals|Description|Installed Software|Functions|Table View").split('|'));
        QCOMPARE(tabHandler(26)->captions.value(1), QStringLiteral("Help Desk:"));
        QCOMPARE(tabHandler(4)->captions, QString("Address|Notes").split('|'));
        // Every record page's last tab is its table view, where the commands expect it.
        for (const RecordPageDef& p : recordPages()) {
            const TabHandlerDef* h = tabHandler(p.page);
            QVERIFY(h);
            QCOMPARE(h->captions.size() - 1, p.tableViewTab);
            QCOMPARE(h->captions.last(), QStringLiteral("Table View"));
        }
        // As the assertion shows, the sheet name of page 8, tab 3 is "tab83".
        QCOMPARE(tabHandler(8)->tabSheet(3), QStringLiteral("tab83"));
        QCOMPARE(tabHandler(29)->handlerName(), QStringLiteral("PageControl29Change"));
    }

    void keyStaffTabs()
    {
        const TabHandlerDef& h = *tabHandler(8);
        TabPage page;
        // Tab 3 enables only its own sheet. The change to tab 0 that follows disables tab83 before
        // enabling tab80, so the set never holds two sheets.
        runTabChange(h, 3, page);
        QCOMPARE(page.enabled, QSet<QString>{"tab83"});
        QCOMPARE(page.focus, QStringLiteral("tvBizFunctions8a"));
        runTabChange(h, 0, page);
        QCOMPARE(page.enabled, QSet<QString>{"tab80"});
        QCOMPARE(page.focus, QStringLiteral("eFirstName8"));
        // Notes: every field tab off, the focus stays, the format bar follows the notes.
        runTabChange(h, 4, page);
        QVERIFY(page.enabled.isEmpty());
        QCOMPARE(page.focus, QStringLiteral("eFirstName8"));
        QCOMPARE(page.format, QStringLiteral("eNotes8>FormatToolBar8"));
        QVERIFY(page.spell.isEmpty()); // one rich editor: the speller is set when the page opens
        // The table view only disables.
        runTabChange(h, 1, page);
        // The focus is cleared first so the check can show that the table view tab sets no focus
        // of its own.
        page.focus.clear();
        runTabChange(h, 5, page);
        QVERIFY(page.enabled.isEmpty());
        QVERIFY(page.focus.isEmpty());
    }

    void contactTabs()
    {
        TabPage page;
        runTabChange(*tabHandler(19), 3, page);
        QCOMPARE(page.focus, QStringLiteral("eBizTel1911"));
        // Assigning a fresh TabPage resets every recorded value before the next page's handler
        // runs.
        page = TabPage();
        runTabChange(*tabHandler(18), 5, page);
        QCOMPARE(page.focus, QStringLiteral("eBizTel1821"));
        QCOMPARE(page.enabled, QSet<QString>{"tab185"});
        runTabChange(*tabHandler(18), 6, page);
        QCOMPARE(page.format, QStringLiteral("eNotes18>FormatToolBar18"));
        QVERIFY(page.enabled.isEmpty());
    }

    void reserveSiteTabs()
    {
        const TabHandlerDef& h = *tabHandler(13);
        TabPage page;
        // Going to tab 0 first puts the focus on eReserveSite13, and tab 3 must leave it there.
        runTabChange(h, 0, page);
        runTabChange(h, 3, page);
        QCOMPARE(page.spell, QStringLiteral("eDescription13"));
        QCOMPARE(page.format, QStringLiteral("eDescription13>FormatToolBar133"));
        QCOMPARE(page.focus, QStringLiteral("eReserveSite13")); // not moved
        QVERIFY(page.enabled.isEmpty());
        // On tab 4 the speller and format bar move to the directions editor, tab134 is enabled and
        // eDocument13 takes the focus.
        runTabChange(h, 4, page);
        QCOMPARE(page.enabled, QSet<QString>{"tab134"});
        QCOMPARE(page.focus, QStringLiteral("eDocument13"));
        QCOMPARE(page.spell, QStringLiteral("eDirections13"));
        QCOMPARE(page.format, QStringLiteral("eDirections13>FormatToolBar134"));
        // Tab 5 disables every sheet and points the speller at the activation editor.
        runTabChange(h, 5, page);
        QVERIFY(page.enabled.isEmpty());
        QCOMPARE(page.spell, QStringLiteral("eActivationProcess13"));
    }

    // After any change exactly the shown field tab is enabled, and every
    // tab a handler enables is one it also disables.
    void oneFieldTabEnabled()
    {
        // Runs every ordered pair of tabs, including from == to, on one TabPage per handler. Each
        // pair starts from whatever the previous pair left, so a handler that failed to disable a
        // sheet would show up on a later pair.
        for (const TabHandlerDef& h : tabHandlers()) {
            TabPage page;
            for (int from = 0; from < h.captions.size(); ++from) {
                for (int to = 0; to < h.captions.size(); ++to) {
                    runTabChange(h, from, page);
                    runTabChange(h, to, page);
                    // When the target tab has no action, or its action does not enable anything,
                    // the set must end up empty.
                    const TabAction* a = h.action(to);
                    const QSet<QString> expected = a && a->enable ? QSet<QString>{h.tabSheet(to)} : QSet<QString>{};
                    QVERIFY2(page.enabled == expected, qPrintable(QStringLiteral("page %1, %2 -> %3").arg(h.page).arg(from).arg(to)));
                }
            }
        }
    }

    void viewToggle()
    {
        const RecordPageDef& p = *recordPage(12);
        // Toggling from tab 1 on page 12 goes to tab 2, the table view.
        ViewStep s = pagecommands::viewToggle(p, 1);
        QCOMPARE(s.tab, 2);
        QCOMPARE(s.state, 7);
        QCOMPARE(QLatin1String(s.look.hint), QLatin1String("Data View|View records individually."));
        // Toggling from the table view returns to tab 0, not to tab 1 where the user was before.
        s = pagecommands::viewToggle(p, s.tab);
        QCOMPARE(s.tab, 0); // back to the first tab, not the one shown before
        QCOMPARE(s.state, 6);
        QCOMPARE(s.look.image, 10);
        QCOMPARE(QLatin1String(s.look.hint), QLatin1String("List View|View records in a table."));
        // gridOpened gives the table-view hint text ("records in a table"), while kViewDesigned
        // says "all records".
        s = gridOpened();
        QCOMPARE(s.tab, 0);
        QCOMPARE(s.state, 7);
        QCOMPARE(QLatin1String(s.look.hint), QLatin1String("Table View|View records in a table."));
        QCOMPARE(QLatin1String(kViewDesigned.hint), QLatin1String("Table View|View all records in a table."));
        QCOMPARE(QLatin1String(recordPage(22)->gridTitle), QLatin1String(""));
        QCOMPARE(QLatin1String(recordPage(17)->gridTitle), QLatin1String("Industry Specific Issues"));
    }

    void spinners_data()
    {
        // Spinner 0 is the workstation count and spinner 1 the server count, going by the row
        // names.
        QTest::addColumn<int>("spinner");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("written");
        QTest::newRow("up from the record's count") << 0 << "12" << true << "13";
        QTest::newRow("down") << 1 << "12" << false << "11";
        QTest::newRow("empty counts as 0") << 0 << "" << true << "1";
        QTest::newRow("not below 0") << 1 << "0" << false << "0";
        QTest::newRow("workstations stop at 1000") << 0 << "1000" << true << "1000";
        QTest::newRow("servers stop at 250") << 1 << "250" << true << "250";
        // A typed value above the range is clamped to the maximum when the spinner is clicked, so
        // 900 down gives 250 rather than 899.
        QTest::newRow("typed beyond the range") << 1 << "900" << false << "250";
    }
    void spinners()
    {
        QFETCH(int, spinner);
        QFETCH(QString, text);
        QFETCH(bool, up);
        QFETCH(QString, written);
        // spinnerClick returns the text written back into the box.
        QCOMPARE(spinnerClick(reserveSiteSpinners().at(spinner), text, up), written);
    }

    void reserveSitesByKey()
    {
        // Keys 4 and 5 are protected whether given as a number or as a string. Keys 1, 2 and 6 and
        // a null key are not.
        QVERIFY(isProtectedReserveSite(4));
        QVERIFY(isProtectedReserveSite(QStringLiteral("5")));
        for (const QVariant& k : {QVariant(1), QVariant(2), QVariant(6), QVariant()})
            QVERIFY(!isProtectedReserveSite(k));
    }

    void duplicateMenus()
    {
        const DuplicateItems* d = duplicateItems(23);
        QVERIFY(d);
        QCOMPARE(d->duplicateHint, QStringLiteral("Duplicate Network Equipment Record|Create a duplicate of the current network equipment record."));
        // Page 23 copies 17 columns, and its LanServerID key is not among them.
        QCOMPARE(d->columns.size(), 17);
        QVERIFY(!d->columns.contains(QStringLiteral("LanServerID")));
        QCOMPARE(duplicateItems(24)->columns.size(), 16);
        QCOMPARE(duplicateItems(24)->newCaption, QStringLiteral("New Workstation Record"));
        // Page 22 has no duplicate items, so a null pointer comes back.
        QVERIFY(!duplicateItems(22));
        QCOMPARE(documentDialogTitle(), QStringLiteral("Locate PDF Document"));
        QCOMPARE(documentDialogFilter(), QStringLiteral("Adobe PDF Files (*.pdf)"));
    }
};

// GUILESS_MAIN is enough because only tables and a recording stub are exercised, never real
// widgets.
QTEST_GUILESS_MAIN(TestPageTables)
#include "tst_pagetables.moc"
