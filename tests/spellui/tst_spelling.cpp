// Spelling in the notes editors: the Spelling button checks its own editor,
// corrections put the record into edit and survive the save, a missing
// dictionary is told and never reported as a finished check, the underlines
// as you type stay out of the stored text, and the two dialogs.
#include "controls/NotesFixture.h"
#include "TestSupport.h"
#include "richtext/Rtf.h"
#include "settings/Settings.h"
#include "spelling/Dictionaries.h"
#include "spelling/SpellChecker.h"
#include "spellui/SpellDialog.h"
#include "spellui/SpellHighlighter.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace crix;
using crix::test::NotesPage;
using crix::test::TempDatabase;

namespace {

struct ScriptedPrompt : SpellPrompt {
    QList<SpellDecision> script;
    QStringList* asked;
    explicit ScriptedPrompt(QStringList* log) : asked(log) {}
    SpellDecision ask(const SpellIssue& issue) override
    {
        *asked << issue.word;
        return script.isEmpty() ? SpellDecision{SpellAction::Ignore, {}} : script.takeFirst();
    }
    bool editOptions(SpellOptions&) override { return false; }
    void tell(const QString&) override {}
};

QString tinyDictionary(const QString& folder)
{
    QFile aff(folder + QStringLiteral("/en_TEST.aff"));
    aff.open(QIODevice::WriteOnly);
    aff.write("SET UTF-8\nTRY esiarntolcdugmphbyfvkwz\n");
    aff.close();
    QFile dic(folder + QStringLiteral("/en_TEST.dic"));
    dic.open(QIODevice::WriteOnly);
    dic.write("8\nthe\nserver\nroom\nbackup\ntape\nis\nin\nrack\n");
    return dic.fileName();
}

// The underlined stretches of a block, as the layout draws them.
QStringList underlined(const QTextBlock& b)
{
    QStringList out;
    for (const QTextLayout::FormatRange& r : b.layout()->formats())
        if (r.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            out << b.text().mid(r.start, r.length);
    return out;
}

// Runs fn on the modal dialog once it is up.
void whenModal(std::function<void(QWidget*)> fn)
{
    QTimer::singleShot(0, [fn] {
        QWidget* w = QApplication::activeModalWidget();
        QVERIFY(w);
        fn(w);
    });
}

} // namespace

class TestSpelling : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_dic;
    QStringList m_asked;
    QList<SpellDecision> m_script;

private slots:
    void initTestCase()
    {
        QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
        m_dic = tinyDictionary(m_dir.path());
        QDir().mkpath(QStringLiteral(CRIX_BINARY_DIR "/screenshots"));
        setSpellPromptFactory([this](QTextEdit*, SpellChecker&) {
            auto p = std::make_unique<ScriptedPrompt>(&m_asked);
            p->script = m_script;
            return p;
        });
    }
    void init()
    {
        m_asked.clear();
        m_script.clear();
    }

    // The Spelling button of the Peripherals bar checks eOther23 only; the
    // correction puts the browsing record into edit first and is saved.
    void correctionSurvivesSave()
    {
        test::IsolatedSettings settings;
        test::ScriptedDialogs dialogs;
        TempDatabase db(test::kNotesSchema);
        db.exec(QStringLiteral("INSERT INTO Servers (Server, Other, Description) VALUES ('S1', 'the sevrer rom', 'teh tpae')"));
        NotesPage p(db);
        SpellOptions o;
        o.checkAsYouType = false;
        SpellChecker checker;
        checker.openDictionary(m_dic);
        checker.setOptions(o);
        p.otherBar->setSpellChecker(&checker);
        p.descriptionBar->setSpellChecker(&checker);
        m_script = {{SpellAction::Change, QStringLiteral("server")}, {SpellAction::Change, QStringLiteral("room")}};
        QCOMPARE(p.ds.state(), DatasetState::Browse);
        p.otherBar->btnSpellCheck->click();
        QCOMPARE(m_asked, QStringList({QStringLiteral("sevrer"), QStringLiteral("rom")}));
        QCOMPARE(p.ds.state(), DatasetState::Edit);
        QCOMPARE(p.other->toPlainText(), QStringLiteral("the server room"));
        QCOMPARE(p.description->toPlainText(), QStringLiteral("teh tpae"));
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.shown().first().text, QStringLiteral("The spelling check is complete."));
        QVERIFY(p.ds.post());
        QTextDocument stored;
        rtf::load(&stored, db.scalar(QStringLiteral("SELECT Other FROM Servers")).toString());
        QCOMPARE(stored.toPlainText(), QStringLiteral("the server room"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT Description FROM Servers")).toString(), QStringLiteral("teh tpae"));

        // With the record refusing to enter edit, nothing is corrected.
        m_asked.clear();
        m_script = {{SpellAction::Change, QStringLiteral("the")}};
        p.ds.setHandler(DatasetEvent::BeforeEdit, [](Dataset&) { throw SilentAbort(); });
        p.descriptionBar->btnSpellCheck->click();
        QCOMPARE(p.description->toPlainText(), QStringLiteral("teh tpae"));
        QCOMPARE(p.ds.state(), DatasetState::Browse);
        QCOMPARE(dialogs.count(), 1);
    }

    // A missing dictionary: each check says so, naming the file and where
    // to get one, and never that it is complete; as you type nothing is
    // underlined and the problem is told once.
    void missingDictionary()
    {
        test::IsolatedSettings settings;
        test::ScriptedDialogs dialogs;
        TempDatabase db(test::kNotesSchema);
        db.exec(QStringLiteral("INSERT INTO Servers (Server, Other) VALUES ('S1', 'teh sevrer')"));
        NotesPage p(db);
        SpellChecker checker;
        checker.setMissingDictionary(m_dir.path() + QStringLiteral("/dictionaries/en_GB.dic"));
        p.otherBar->setSpellChecker(&checker);
        p.descriptionBar->setSpellChecker(&checker);
        QTRY_COMPARE(dialogs.count(), 1); // as you type, told once for both editors
        QVERIFY(underlined(p.other->document()->begin()).isEmpty());
        p.other->textCursor().insertText(QStringLiteral(" more"));
        QCoreApplication::processEvents();
        QCOMPARE(dialogs.count(), 1);
        p.otherBar->btnSpellCheck->click();
        p.otherBar->btnSpellCheck->click();
        QCOMPARE(dialogs.count(), 3);
        for (const MessageRecord& m : dialogs.shown()) {
            QCOMPARE(m.type, MsgType::Warning);
            QVERIFY2(m.text.contains(QStringLiteral("en_GB.dic")) && m.text.contains(QStringLiteral("DictionaryDownloadPage")),
                     qPrintable(m.text));
            QVERIFY(!m.text.contains(QStringLiteral("complete")));
        }
        QVERIFY(m_asked.isEmpty());
    }

    // Underlines as you type: drawn on the misspelt words only, never part
    // of the stored text; the option off takes them away.
    void underlinesAsYouType()
    {
        test::IsolatedSettings settings;
        RichEdit e;
        FormatBar bar(&e, QStringLiteral("8"));
        SpellChecker checker;
        checker.openDictionary(m_dic);
        bar.setSpellChecker(&checker);
        e.loadRtf(QStringLiteral("the sevrer is in the rom"));
        QCOMPARE(underlined(e.document()->begin()), QStringList({QStringLiteral("sevrer"), QStringLiteral("rom")}));
        const QString stored = e.rtf();
        QVERIFY(!stored.contains(QStringLiteral("\\ul")));
        QVERIFY(!e.isModified());
        e.moveCursor(QTextCursor::End);
        e.textCursor().insertText(QStringLiteral(" rakc"));
        QCOMPARE(underlined(e.document()->begin()).last(), QStringLiteral("rakc"));
        checker.ignoreAll(QStringLiteral("rom"));
        bar.highlighter()->refresh();
        QCOMPARE(underlined(e.document()->begin()), QStringList({QStringLiteral("sevrer"), QStringLiteral("rakc")}));
        SpellOptions o = checker.options();
        o.checkAsYouType = false;
        checker.setOptions(o);
        bar.highlighter()->refresh();
        QVERIFY(underlined(e.document()->begin()).isEmpty());

        // A dictionary still being read does not hold up the text: the
        // underlines come when it is there (the system's UK dictionary takes
        // long enough to read).
        const QString uk = dictionaries::find(QStringLiteral("en_GB"), dictionaries::folders(QString()));
        QVERIFY2(!uk.isEmpty(), "the system dictionary is installed");
        SpellChecker reading;
        reading.openDictionary(uk);
        reading.readInBackground();
        RichEdit later;
        FormatBar laterBar(&later, QStringLiteral("8"));
        laterBar.setSpellChecker(&reading);
        later.loadRtf(QStringLiteral("the sevrer is in the room"));
        QTRY_COMPARE(underlined(later.document()->begin()), QStringList{QStringLiteral("sevrer")});
        QVERIFY(!reading.isReading());
    }

    // The options dialog writes the six settings on OK only.
    void optionsDialog()
    {
        test::IsolatedSettings settings;
        const SpellOptions stored = SpellOptions::fromSettings();
        SpellChecker checker;
        checker.setOptions(stored);
        QWidget parent;
        whenModal([](QWidget* dlg) {
            for (QCheckBox* b : dlg->findChildren<QCheckBox*>())
                b->toggle();
            dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        QVERIFY(!editSpellOptions(checker, &parent));
        Settings::resetForTesting();
        QCOMPARE(SpellOptions::fromSettings(), stored);
        QCOMPARE(checker.options(), stored);
        QVERIFY(!Settings().valueExists(QStringLiteral("IgnoreUpperCase")));

        whenModal([](QWidget* dlg) {
            dlg->findChild<QCheckBox*>(QStringLiteral("chkIgnoreUpperCase"))->toggle();
            dlg->findChild<QCheckBox*>(QStringLiteral("chkAlwaysSuggest"))->toggle();
            dlg->grab().save(QStringLiteral(CRIX_BINARY_DIR "/screenshots/spelloptions.png"));
            dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        QVERIFY(editSpellOptions(checker, &parent));
        Settings::resetForTesting();
        SpellOptions changed = stored;
        changed.ignoreUpperCase = !stored.ignoreUpperCase;
        changed.alwaysSuggest = !stored.alwaysSuggest;
        QCOMPARE(SpellOptions::fromSettings(), changed);
        QCOMPARE(checker.options(), changed);
        for (const char* key : {"AlwaysSuggest", "CheckSpellingAsYouType", "SuggestFromMainDictionaryOnly", "IgnoreUpperCase",
                                "IgnoreAlphaNumeric", "IgnoreInternetAddresses"})
            QVERIFY2(Settings().valueExists(QString::fromLatin1(key)), key);
    }

    // The real dialog: the word, its suggestions, and the buttons' answers.
    // The dialog never stands over the word it asks about.
    void placeBesideWord_data()
    {
        QTest::addColumn<QRect>("dialog");
        QTest::addColumn<QRect>("word");
        QTest::addColumn<QPoint>("expected");
        QTest::addColumn<bool>("clear"); // the word is out from under the dialog
        const QRect dlg(300, 200, 400, 300);
        QTest::newRow("hides nothing: stays") << dlg << QRect(100, 600, 60, 16) << QPoint(300, 200) << true;
        QTest::newRow("over the word: below it") << dlg << QRect(350, 250, 60, 16) << QPoint(300, 278) << true;
        QTest::newRow("no room below: above it") << dlg << QRect(350, 480, 60, 16) << QPoint(300, 168) << true;
        QTest::newRow("no room either side: stays") << QRect(300, 100, 400, 560) << QRect(350, 380, 60, 16) << QPoint(300, 100) << false;
        QTest::newRow("kept inside the screen") << QRect(800, 200, 400, 300) << QRect(850, 250, 60, 16) << QPoint(624, 278) << true;
    }
    void placeBesideWord()
    {
        QFETCH(QRect, dialog);
        QFETCH(QRect, word);
        QFETCH(QPoint, expected);
        QFETCH(bool, clear);
        const QRect screen(0, 0, 1024, 768);
        const QPoint at = crix::placeBesideWord(dialog, word, screen);
        QCOMPARE(at, expected);
        const QRect placed(at, dialog.size());
        QCOMPARE(!placed.intersects(word), clear);
        QVERIFY(screen.contains(placed));
    }

    void spellingDialog()
    {
        RichEdit e;
        // The word in the middle of the editor, where a centred dialog would
        // stand over it.
        e.setPlainText(QString(12, QLatin1Char('\n')) + QStringLiteral("the sevrer room"));
        QTextCursor last(e.document()->lastBlock());
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        last.setBlockFormat(centred);
        e.setGeometry(100, 100, 600, 500);
        e.show();
        SpellChecker checker;
        checker.openDictionary(m_dic);
        SpellDialog dlg(&e, checker);
        SpellIssue issue;
        issue.word = QStringLiteral("sevrer");
        issue.position = 12 + 4;
        issue.length = 6;
        issue.suggestions = checker.suggestions(issue.word);
        issue.suggested = true;
        QVERIFY(issue.suggestions.contains(QStringLiteral("server")));
        QDir().mkpath(QStringLiteral(CRIX_BINARY_DIR "/screenshots"));
        whenModal([&](QWidget* w) {
            QCOMPARE(w, &dlg);
            QCOMPARE(dlg.eChangeTo->text(), issue.suggestions.first());
            QVERIFY(!dlg.btnSuggest->isVisible()); // suggestions always shown
            {
                QTextCursor c(e.document());
                c.setPosition(issue.position);
                const QRect caret = e.cursorRect(c);
                const QRect word(e.viewport()->mapToGlobal(caret.topLeft()), caret.size());
                QVERIFY(!dlg.frameGeometry().intersects(word)); // the word stays in sight
            }
            dlg.grab().save(QStringLiteral(CRIX_BINARY_DIR "/screenshots/spelldialog.png"));
            dlg.eChangeTo->setText(QStringLiteral("server"));
            dlg.btnChangeAll->click();
        });
        const SpellDecision d = dlg.ask(issue);
        QCOMPARE(d.action, SpellAction::ChangeAll);
        QCOMPARE(d.replacement, QStringLiteral("server"));
        QCOMPARE(e.textCursor().selectedText(), QStringLiteral("sevrer"));
        whenModal([&](QWidget*) {
            dlg.eChangeTo->setText(QStringLiteral("sevrer")); // unchanged: Change is off
            QVERIFY(!dlg.btnChange->isEnabled());
            dlg.btnAdd->click();
        });
        QCOMPARE(dlg.ask(issue).action, SpellAction::Add);
        whenModal([&](QWidget*) { dlg.reject(); }); // Escape or the close box
        QCOMPARE(dlg.ask(issue).action, SpellAction::Cancel);
    }
};

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
