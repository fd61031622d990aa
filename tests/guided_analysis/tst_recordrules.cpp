// The record checks as data and their evaluator, over a form that answers
// from maps: every check stops an otherwise complete record with its own
// message, tab and focus; the full checks run only when asked; documents,
// times, countries and ticked items are judged as a user would expect.
#include "PageCommands.h"
#include "RecordRules.h"

#include <QTemporaryDir>
#include <QFile>
#include <QtTest>

using namespace recordrules;

namespace {

// A form whose every control holds something: texts "x", list keys 1,
// times 09:00, one ticked item; document boxes are empty. Tests override
// single controls.
class Form : public IRecordForm {
public:
    // Takes an override from texts whenever one is set, even an empty one. Otherwise any control
    // whose name contains "Document" reads as empty and every other control reads "x". Blank
    // document boxes mean a default form has no file for a document check to judge.
    QString text(const QString& c) const override
    {
        if (texts.contains(c))
            return texts.value(c);
        // An empty box is a document left out, which the documents test shows passes; so only a
        // break sets a name here.
        return c.contains(QLatin1String("Document")) ? QString() : QStringLiteral("x");
    }
    // A key stored in keys wins, including the null QVariant that empty() stores. Otherwise the
    // key is 1, which is at least 1, so both country kinds pass on a default form.
    QVariant key(const QString& c) const override { return keys.contains(c) ? keys.value(c) : QVariant(1); }
    // Opening and closing both default to 09:00; the "equal" row of openingTime shows equal times
    // pass.
    QTime time(const QString& c) const override { return times.value(c, QTime(9, 0)); }
    // Each tree defaults to one ticked item; a break stores 0.
    int tickedItems(const QString& tree) const override { return ticks.value(tree, 1); }
    // Answers only from the existing list and never looks at the disk; documentOnDiskIsFound
    // overrides this to reach the base behaviour.
    bool fileExists(const QString& path) const override { return existing.contains(path); }

    // Names starting with "cbo" are lists and get a null key; every other name gets an empty text.
    // A tree ("tv") emptied here would only get a text, so tests break trees by storing a tick
    // count of 0.
    void empty(const QString& c)
    {
        if (c.startsWith(QLatin1String("cbo")))
            keys.insert(c, QVariant());
        else
            texts.insert(c, QString());
    }

    // Whether a control has an entry, not its value, decides if the default applies.
    QMap<QString, QString> texts;
    QMap<QString, QVariant> keys;
    QMap<QString, QTime> times;
    QMap<QString, int> ticks;
    // Paths that fileExists reports as present.
    QStringList existing;
};

// Makes exactly this check's condition true on a complete form.
void breakCheck(const RecordCheck& c, Form& f)
{
    using K = CheckKind;
    // Each case changes only the controls the check names in a and b, so any other check on the
    // same form still holds.
    switch (c.kind) {
    case K::Empty:
    case K::Advice: f.empty(c.a); break;
    // The a control gets a real non-empty value and b is emptied, so only the pair together meets
    // the condition.
    case K::NotEmptyAndEmpty: f.texts.insert(c.a, QStringLiteral("other@example.org")); f.empty(c.b); break;
    case K::NoCountry: f.keys.insert(c.a, QVariant()); break;
    // Key 0 rather than null, to show that a present key below 1 fails this kind. The plain
    // NoCountry kind accepts it; the countries test passes -1 on page 8.
    case K::NoCountryOrBelow1: f.keys.insert(c.a, 0); break;
    // A non-empty name whose extension is ".doc" rather than ".pdf".
    case K::NoPdf: f.texts.insert(c.a, QStringLiteral("plan.doc")); break;
    // An opening of 18:00 after a closing of 09:00; equal times would not meet the condition.
    case K::OpeningAfterClosing: f.times.insert(c.a, QTime(18, 0)); f.times.insert(c.b, QTime(9, 0)); break;
    case K::NoTickedItem: f.ticks.insert(c.a, 0); break;
    // Combined kinds need both halves broken; either one alone leaves the record complete.
    case K::EmptyAndNoTickedItem: f.empty(c.a); f.ticks.insert(c.b, 0); break;
    case K::EmptyAndEmpty: f.empty(c.a); f.empty(c.b); break;
    case K::EmptyAndNoCountry: f.empty(c.a); f.keys.insert(c.b, QVariant()); break;
    // The a control must show the literal text "Other" while b is empty.
    case K::ShowsOtherAndEmpty: f.texts.insert(c.a, QStringLiteral("Other")); f.empty(c.b); break;
    }
}

} // namespace

class TestRecordRules : public QObject {
    Q_OBJECT
private slots:
    void everyTableHasItsRules()
    {
        // QCOMPARE on lists checks order as well as membership, so a new or reordered rule set
        // must be added here in the order recordRuleSets yields it.
        const QList<int> pages{3, 4, 5, 7, 8, 11, 12, 13, 17, 18, 19, 20, 22, 23, 24, 26, 27, 28, 29};
        QList<int> got;
        for (const RecordRuleSet& r : recordRuleSets())
            got << r.page;
        QCOMPARE(got, pages);
        // The lookup by dataset name gives the same result as the lookup by page 8.
        QCOMPARE(recordRuleSet(QStringLiteral("TBLKEYSTAFF8")), recordRuleSet(8));
        // Page 9 has no rule set, so the lookup is false.
        QVERIFY(!recordRuleSet(9));
    }

    // Every document box is checked the same way before its record is
    // stored: a name that is not a PDF is refused, whichever page it is on.
    void everyDocumentBoxIsChecked()
    {
        for (const RecordRuleSet& r : recordRuleSets()) {
            // A null result means the page has no document box, and the page is skipped.
            const char* editor = pagecommands::documentEditor(r.page);
            if (!editor)
                continue;
            int checks = 0;
            for (const RecordCheck& c : r.checks)
                checks += c.kind == CheckKind::NoPdf && c.a == QLatin1String(editor) && !c.full ? 1 : 0;
            QVERIFY2(checks == 1, qPrintable(QStringLiteral("page %1: %2 checks of %3").arg(r.page).arg(checks).arg(QLatin1String(editor))));
        }
    }

    // Each check, alone broken on a complete record, is the one that stops
    // it (nothing before it fails by accident, and its condition is the
    // right one); with the full checks off the full ones let it pass.
    void everyCheckStopsACompleteRecord()
    {
        for (const RecordRuleSet& rules : recordRuleSets()) {
            // Baseline: the default form must pass every check with the full checks on and give no
            // advice. Otherwise an earlier failing check would hide the one under test.
            QVERIFY2(evaluate(rules, Form(), true).passed(), qPrintable(rules.dataset));
            QVERIFY(evaluate(rules, Form(), true).advice.isEmpty());
            for (const RecordCheck& c : rules.checks) {
                // A fresh form per check keeps breaks from piling up.
                Form f;
                breakCheck(c, f);
                const CheckResult full = evaluate(rules, f, true);
                const QString where = rules.dataset + QLatin1Char(' ') + c.a;
                // Advice checks never stop a record: it passes and carries exactly that check's
                // message.
                if (c.kind == CheckKind::Advice) {
                    QVERIFY2(full.passed(), qPrintable(where));
                    QCOMPARE(full.advice, QStringList{c.message});
                    continue;
                }
                // Comparing pointers requires this exact entry to fail, not an earlier check with
                // the same message.
                QVERIFY2(full.failed == &c, qPrintable(where));
                QCOMPARE(full.message, c.message);
                QCOMPARE(full.tab, c.tab);
                QCOMPARE(full.focus, c.focus);
                // With the full checks off, the record passes exactly when the broken check is
                // full-only.
                QCOMPARE(evaluate(rules, f, false).passed(), c.full);
            }
        }
    }

    void messagesTabsAndFocus_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("emptied");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("help");
        // Both the OK and Help bits are set; every row here expects Help with context 109.
        const int okHelp = crix::mbOK | crix::mbHelp;
        // Both names are emptied, and the first-name message is expected: checks run in list order
        // and the first failure wins.
        QTest::newRow("first of two empty names wins")
            << 8 << QStringList{"eFirstName8", "eLastName8"} << "" << "Please enter the first name of this key staff member." << 0 << "" << okHelp << 109;
        // The country check comes before the emptied e-mail and sends the user to tab 2, focusing
        // the country list.
        QTest::newRow("key staff country on the address tab")
            << 8 << QStringList{"cboCountries8", "eEmail81"} << "" << "Please enter a complete address, including a country." << 2 << "cboCountries8"
            << okHelp << 109;
        QTest::newRow("provider's document on the notes tab")
            << 11 << QStringList{} << "contract.txt" << "You can only associate a PDF document with this tech support provider." << 6
            << "eDocument11" << okHelp << 109;
        QTest::newRow("customer's first contact e-mail")
            << 18 << QStringList{"eEmail1811"} << "" << "Please enter at least one email address for the first contact for this customer." << 2
            << "eEmail1811" << okHelp << 109;
        QTest::newRow("vendor's second contact title")
            << 19 << QStringList{"eOtherTitle192"} << "" << "Please enter a short title for the other contact address for the second contact for this vendor."
            << 5 << "eOtherTitle192" << okHelp << 109;
        // Tab -1 marks a page with no tab control; the focus still goes to the list.
        QTest::newRow("industry on page 3, no tab control")
            << 3 << QStringList{"cboIndustry3"} << "" << "Please select an industry or sector." << -1 << "cboIndustry3" << okHelp << 109;
        QTest::newRow("remote workers left empty")
            << 7 << QStringList{"cboNumRemotes7"} << "" << "Please select the number of remote workers in your organization." << -1
            << "cboNumRemotes7" << okHelp << 109;
        QTest::newRow("backup location")
            << 29 << QStringList{"cboLocation29"} << "" << "Please select a location where this backup is stored." << 0 << "cboLocation29"
            << okHelp << 109;
        // An empty focus means the failing check names no control, unlike the matching check on
        // page 23.
        QTest::newRow("workstation type keeps the tab's focus")
            << 24 << QStringList{"cboPlatform24"} << "" << "Please select a type of computer for this workstation." << 1 << "" << okHelp << 109;
        QTest::newRow("network equipment type focuses its list")
            << 23 << QStringList{"cboPlatform23"} << "" << "Please select a type of computer for this network equipment." << 1 << "cboPlatform23"
            << okHelp << 109;
    }
    void messagesTabsAndFocus()
    {
        QFETCH(int, page);
        QFETCH(QStringList, emptied);
        QFETCH(QString, document);
        QFETCH(QString, message);
        QFETCH(int, tab);
        QFETCH(QString, focus);
        QFETCH(int, buttons);
        QFETCH(int, help);
        Form f;
        for (const QString& c : emptied)
            f.empty(c);
        // The box name is built from the page, e.g. "eDocument11" for page 11.
        if (!document.isEmpty())
            f.texts.insert(QStringLiteral("eDocument%1").arg(page), document);
        // Dereferenced without a check, so every row's page must have a rule set.
        const CheckResult r = evaluate(*recordRuleSet(page), f, true);
        QVERIFY(!r.passed());
        QCOMPARE(r.message, message);
        QCOMPARE(r.tab, tab);
        QCOMPARE(r.focus, focus);
        QCOMPARE(r.buttons, buttons);
        QCOMPARE(r.helpContext, help);
        // Every failure in these rows is a Warning.
        QCOMPARE(r.type, crix::MsgType::Warning);
    }

    void openingTime_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("close");
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("passes");
        QTest::newRow("equal") << QTime(9, 0) << QTime(9, 0) << true << true;
        QTest::newRow("earlier") << QTime(8, 30) << QTime(17, 30) << true << true;
        QTest::newRow("later, full checks") << QTime(18, 0) << QTime(9, 0) << true << false;
        // The opening-time check is full-only, so a later opening passes when only the short
        // checks run.
        QTest::newRow("later, short checks") << QTime(18, 0) << QTime(9, 0) << false << true;
    }
    void openingTime()
    {
        QFETCH(QTime, start);
        QFETCH(QTime, close);
        QFETCH(bool, full);
        QFETCH(bool, passes);
        // Pages 11, 18 and 19 each name their controls dtpStartHours<page> and
        // dtpCloseHours<page>.
        for (int page : {11, 18, 19}) {
            Form f;
            f.times.insert(QStringLiteral("dtpStartHours%1").arg(page), start);
            f.times.insert(QStringLiteral("dtpCloseHours%1").arg(page), close);
            const CheckResult r = evaluate(*recordRuleSet(page), f, full);
            QCOMPARE(r.passed(), passes);
            if (!passes) {
                QCOMPARE(r.message, QStringLiteral("The Opening Time must be earlier than the Closing Time."));
                QCOMPARE(r.buttons, int(crix::mbOK)); // no Help
                QCOMPARE(r.helpContext, 0);
                // The focus goes to the closing time, not the opening time.
                QCOMPARE(r.focus, QStringLiteral("dtpCloseHours%1").arg(page));
            }
        }
    }

    void documents_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("problem");
        // Kept as ints because the data columns are int.
        const int none = int(DocumentProblem::None), notPdf = int(DocumentProblem::NotPdf), missing = int(DocumentProblem::Missing);
        // No document at all is no problem.
        QTest::newRow("empty") << "" << false << none;
        QTest::newRow("pdf") << "/home/office/plan.pdf" << true << none;
        QTest::newRow("upper case") << "/home/office/PLAN.PDF" << true << none;
        QTest::newRow("no extension") << "/home/office/plan" << true << notPdf;
        // Only the file name's extension counts; ".pdf" on a folder does not make the file a PDF.
        QTest::newRow("dot in a folder only") << "/home/office.pdf/plan" << true << notPdf;
        QTest::newRow("other extension") << "C:\\plans\\plan.docx" << true << notPdf;
        // A PDF name missing from the existing list gives Missing.
        QTest::newRow("pdf that is gone") << "/home/office/old.pdf" << false << missing;
    }
    void documents()
    {
        QFETCH(QString, path);
        QFETCH(bool, exists);
        QFETCH(int, problem);
        Form f;
        if (exists)
            f.existing << path;
        // The path is judged first on its own, then through page 22's rules with the short checks
        // only. The record passes only for None, so the document check is short.
        QCOMPARE(int(documentProblem(path, f)), problem);
        f.texts.insert(QStringLiteral("eDocument22"), path);
        const CheckResult r = evaluate(*recordRuleSet(22), f, false);
        QCOMPARE(r.passed(), problem == int(DocumentProblem::None));
        if (problem == int(DocumentProblem::Missing)) {
            // The Missing message names the path the user typed.
            QVERIFY(r.message.contains(path));
            QCOMPARE(r.focus, QStringLiteral("eDocument22"));
        }
    }

    void documentOnDiskIsFound()
    {
        QTemporaryDir dir;
        // An upper-case ".PDF" with a space in the name, written to a real directory.
        const QString path = dir.filePath(QStringLiteral("Site Plan.PDF"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        struct Plain : Form {
            // Restores the base fileExists so the real file system is asked; Form's own list would
            // hold nothing.
            bool fileExists(const QString& p) const override { return IRecordForm::fileExists(p); }
        } f;
        QCOMPARE(documentProblem(path, f), DocumentProblem::None);
        // The directory exists but has no PDF extension, giving NotPdf.
        QCOMPARE(documentProblem(dir.path(), f), DocumentProblem::NotPdf);
        // Never created, so it gives Missing.
        QCOMPARE(documentProblem(dir.filePath(QStringLiteral("gone.pdf")), f), DocumentProblem::Missing);
    }

    // A document in the box waives another check on three tables.
    void documentWaives_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("waived");
        QTest::newRow("staff of an industry issue") << 17 << "tvKeyStaff17b";
        QTest::newRow("country of an Internet resource") << 28 << "cboCountries28";
        QTest::newRow("description of a backup") << 29 << "eDescription29";
    }
    void documentWaives()
    {
        QFETCH(int, page);
        QFETCH(QString, waived);
        Form f;
        // Trees are broken by a tick count of 0, because empty() would only set a text.
        if (waived.startsWith(QLatin1String("tv")))
            f.ticks.insert(waived, 0);
        else
            f.empty(waived);
        // Without a document, the record fails the waived check even with the short checks only.
        QVERIFY(!evaluate(*recordRuleSet(page), f, false).passed());
        const QString doc = QStringLiteral("/plans/doc.pdf");
        f.texts.insert(QStringLiteral("eDocument%1").arg(page), doc);
        // The document must also be on the existing list; otherwise Missing would stop the record.
        f.existing << doc;
        QVERIFY(evaluate(*recordRuleSet(page), f, false).passed());
    }

    void countries()
    {
        Form f;
        // "or below 1": a list that holds the placeholder key of no country.
        for (const QVariant& k : {QVariant(), QVariant(0), QVariant(-1)}) {
            f.keys.insert(QStringLiteral("cboCountries13"), k);
            QVERIFY(!evaluate(*recordRuleSet(13), f, false).passed());
        }
        f.keys.insert(QStringLiteral("cboCountries13"), 3);
        QVERIFY(evaluate(*recordRuleSet(13), f, false).passed());
        // The plain test only wants a selection.
        f.keys.insert(QStringLiteral("cboCountries8"), -1);
        QVERIFY(evaluate(*recordRuleSet(8), f, false).passed());
    }

    void keyStaffShortAndFull()
    {
        Form f;
        // Empties every contact field of page 8, including the home telephone that only draws
        // advice.
        for (const char* c : {"eEmail81", "eBizTel81", "eAddress81", "eCity8", "eZipcode8", "eHomeTel8", "eOther8", "eOtherTitle8"})
            f.empty(QLatin1String(c));
        const CheckResult shortOnly = evaluate(*recordRuleSet(8), f, false);
        QVERIFY(shortOnly.passed());
        // No advice with the full checks off, although eHomeTel8 is empty.
        QVERIFY(shortOnly.advice.isEmpty());
        // With the full checks on, the e-mail check is the first of the emptied fields to fail.
        QCOMPARE(evaluate(*recordRuleSet(8), f, true).focus, QStringLiteral("eEmail81"));

        Form complete;
        // Only the home telephone is emptied: the record passes with exactly one advice message.
        complete.empty(QStringLiteral("eHomeTel8"));
        const CheckResult advised = evaluate(*recordRuleSet(8), complete, true);
        QVERIFY(advised.passed());
        QCOMPARE(advised.advice,
                 QStringList{QStringLiteral("It is recommended that you include the home telephone number for key staff members.")});
    }

    // A required name of blanks only is as good as none.
    void blanksAreEmpty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");
        QTest::newRow("blanks") << QStringLiteral("   ") << false;
        QTest::newRow("a tab and a line break") << QStringLiteral("\t\n") << false;
        // Text that is non-empty after trimming passes.
        QTest::newRow("a name between blanks") << QStringLiteral("  Fire brigade ") << true;
    }
    void blanksAreEmpty()
    {
        QFETCH(QString, text);
        Form f;
        f.texts.insert(QStringLiteral("eServiceName12"), text);
        // QTEST compares the result with the "passes" column by name.
        QTEST(evaluate(*recordRuleSet(12), f, false).passed(), "passes");
    }

    void postTexts()
    {
        // Pins the exact wording of each stored text, so any edit to these strings in the table
        // must be made here too.
        QCOMPARE(recordRuleSet(8)->savedText, QStringLiteral("This key staff member record has been saved."));
        QCOMPARE(recordRuleSet(8)->updatedText, QStringLiteral("This key staff member record has been updated."));
        QCOMPARE(recordRuleSet(13)->savedText, QStringLiteral("This emergency operating site record has been updated."));
        QCOMPARE(recordRuleSet(20)->savedText, QStringLiteral("This critical record has been saved."));
        QCOMPARE(recordRuleSet(28)->updatedText, QStringLiteral("This internet resource record has been updated."));
        QCOMPARE(recordRuleSet(3)->updatedText, QStringLiteral("This data has been saved."));
        QCOMPARE(recordRuleSet(4)->savedText, QStringLiteral("This data has been updated."));
    }

    void times_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        QTest::newRow("hh:nn") << "08:30" << QTime(8, 30);
        QTest::newRow("h:nn") << "8:30" << QTime(8, 30);
        // Only ':' separates hours and minutes; a dot, an hour of 25 and an empty text all give an
        // invalid QTime.
        QTest::newRow("other separator") << "08.30" << QTime();
        QTest::newRow("not a time") << "25:00" << QTime();
        QTest::newRow("empty") << "" << QTime();
    }
    void times()
    {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        QCOMPARE(parseTime(text), time);
    }
};

// No GUI application is needed, since the form answers from maps.
QTEST_GUILESS_MAIN(TestRecordRules)
#include "tst_recordrules.moc"
