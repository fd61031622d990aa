// Spelling in the guided analysis window, on a copy of the delivered plan
// database with a tiny dictionary in the program's own folder: the Spelling
// button and F7 check the editor of the tab they belong to, a correction
// puts the record into edit before it changes the text and is stored by
// Save, Add goes to the user's own list, a missing dictionary is told and
// never reported as a finished check, and the options dialog's OK (only)
// changes the settings and the window's checker.
#include "FormatBar.h"
#include "NotesEditors.h"
#include "Part2Window.h"
#include "RecordToolbar.h"

#include "data/Dataset.h"
#include "richtext/Rtf.h"
#include "settings/Settings.h"
#include "spelling/Dictionaries.h"
#include "spelling/SpellChecker.h"
#include "spellui/SpellDialog.h"
#include "spellui/SpellHighlighter.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>

using namespace crix;
using crix::test::KeysReaching;
using crix::test::Part2Window;
using R = RecordToolbar;

namespace {

// The words of the tiny dictionary; any other word is misspelt.
constexpr const char* kWords[] = {"the", "server", "room", "backup", "tape", "is", "in", "rack", "site", "key"};

// Puts a dictionary of our own (en_GB) into the program folder in place of
// the shipped one.
void tinyDictionary(const QString& base)
{
    const QString folder = base + QStringLiteral("/program/dictionaries");
    QFile::remove(folder); // the link to the shipped folder
    QDir().mkpath(folder);
    QFile aff(folder + QStringLiteral("/en_GB.aff"));
    QVERIFY(aff.open(QIODevice::WriteOnly));
    aff.write("SET UTF-8\nTRY esiarntolcdugmphbyfvkwz\n");
    aff.close();
    QFile dic(folder + QStringLiteral("/en_GB.dic"));
    QVERIFY(dic.open(QIODevice::WriteOnly));
    dic.write(QByteArray::number(int(std::size(kWords))) + '\n');
    for (const char* w : kWords)
        dic.write(QByteArray(w) + '\n');
}

struct Window : Part2Window {
    explicit Window(const QMap<QString, QVariant>& overrides = {}) : Part2Window(overrides, tinyDictionary) {}
    FormatBar* bar(int page, const char* editor)
    {
        QWidget* e = w->control(page, QLatin1String(editor));
        for (FormatBar* b : w->findChildren<FormatBar*>())
            if (b->editor() == e)
                return b;
        return nullptr;
    }
};

// The underlined words of an editor, as its layout draws them.
QStringList underlined(const QTextDocument* doc)
{
    QStringList out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (const QTextLayout::FormatRange& r : b.layout()->formats())
            if (r.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                out << b.text().mid(r.start, r.length);
    return out;
}

QString storedText(const QVariant& rtf)
{
    QTextDocument doc;
    rtf::load(&doc, rtf.toString());
    return doc.toPlainText();
}

struct ScriptedPrompt : SpellPrompt {
    QList<SpellDecision>* script;
    QStringList* asked;
    ScriptedPrompt(QList<SpellDecision>* s, QStringList* a) : script(s), asked(a) {}
    SpellDecision ask(const SpellIssue& issue) override
    {
        *asked << issue.word;
        return script->isEmpty() ? SpellDecision{SpellAction::Ignore, {}} : script->takeFirst();
    }
    bool editOptions(SpellOptions&) override { return false; }
    void tell(const QString&) override {}
};

// Runs fn on the modal dialog of that name once it is shown.
void whenShown(const QString& name, const std::function<void(QWidget*)>& fn)
{
    auto* timer = new QTimer(qApp);
    auto polls = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, fn, polls] {
        QWidget* d = QApplication::activeModalWidget();
        if (d && d->isVisible() && d->objectName() == name) {
            timer->deleteLater();
            timer->stop();
            fn(d);
        } else if (++*polls > 1000) {
            timer->deleteLater();
            timer->stop();
            QFAIL(qPrintable(name + QStringLiteral(" never came")));
        }
    });
    timer->start(5);
}

QString screenshots()
{
    const QString folder = QStringLiteral(CRIX_BINARY_DIR) + QStringLiteral("/screenshots/part2");
    QDir().mkpath(folder);
    return folder;
}

} // namespace

class TestPart2Spelling : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_data;
    QTemporaryDir m_noSystemDictionaries;
    QList<SpellDecision> m_script;
    QStringList m_asked;

    void scripted()
    {
        setSpellPromptFactory([this](QTextEdit*, SpellChecker&) { return std::make_unique<ScriptedPrompt>(&m_script, &m_asked); });
    }

private slots:
    void initTestCase()
    {
        QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
        // The user's word list in a data folder of this test's own; only the
        // program folder's dictionary is found.
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
        dictionaries::setSystemFoldersForTesting({m_noSystemDictionaries.path()});
    }
    void init()
    {
        m_script.clear();
        m_asked.clear();
        scripted();
    }
    void cleanupTestCase() { setSpellPromptFactory(nullptr); }

    // The Spelling button of the Notes tab: the record enters edit before
    // the first word changes, the tool bar shows it, and Save stores the
    // corrected note.
    void correctionSurvivesSave()
    {
        Window win({{QStringLiteral("CheckSpellingAsYouType"), 0}});
        win.run(QStringLiteral("INSERT INTO KeyStaff (FirstName, LastName, CountryID, Notes) VALUES ('Pat', 'Adams', 1, 'the sevrer rom')"));
        win.open(8);
        win.w->pageControl(8)->setCurrentIndex(4);
        Dataset* ds = CRIXDataModule->tblKeyStaff8;
        auto* notes = win.control<QTextEdit>(8, "eNotes8");
        QList<DatasetState> stateAtFirstChange;
        connect(notes, &QTextEdit::textChanged, this, [&] {
            if (stateAtFirstChange.isEmpty())
                stateAtFirstChange << ds->state();
        });
        m_script = {{SpellAction::Change, QStringLiteral("server")}, {SpellAction::Change, QStringLiteral("room")}};
        win.bar(8, "eNotes8")->btnSpellCheck->click();

        QCOMPARE(m_asked, QStringList({QStringLiteral("sevrer"), QStringLiteral("rom")}));
        QCOMPARE(stateAtFirstChange, QList<DatasetState>{DatasetState::Edit});
        QCOMPARE(notes->toPlainText(), QStringLiteral("the server room"));
        QVERIFY(win.w->FEditMode);
        QVERIFY(win.w->toolbar(8)->action(R::Save)->isEnabled());
        QCOMPARE(win.dialogs.count(), 1);
        QCOMPARE(win.dialogs.shown().first().text, QStringLiteral("The spelling check is complete."));

        win.w->toolbar(8)->action(R::Save)->trigger();
        QCOMPARE(ds->state(), DatasetState::Browse);
        QCOMPARE(storedText(win.scalar(QStringLiteral("SELECT Notes FROM KeyStaff WHERE LastName = 'Adams'"))),
                 QStringLiteral("the server room"));
    }

    // Each button, and F7, checks the editor of its own tab, whatever was
    // shown or resized before; F7 on a tab without notes does nothing.
    void eachButtonChecksItsOwnEditor()
    {
        Window win({{QStringLiteral("CheckSpellingAsYouType"), 0}});
        win.run(QStringLiteral("INSERT INTO ReserveSites (ReserveSite, Description, Directions, ActivationProcess) "
                               "VALUES ('Depot', 'sevrer', 'teh rom', 'tpae')"));
        win.run(QStringLiteral("INSERT INTO LANServers (LanServer, Other, Description) VALUES ('S1', 'rakc', 'bakup')"));
        win.open(13);
        QTabWidget* pc = win.w->pageControl(13);
        CRIXDataModule->tblReserveSites13->locate(QStringLiteral("ReserveSite"), QStringLiteral("Depot"));

        pc->setCurrentIndex(4);
        Part2Window::press(win.w->control(13, QStringLiteral("eDirections13")), Qt::Key_F7);
        QCOMPARE(m_asked, QStringList({QStringLiteral("teh"), QStringLiteral("rom")}));

        m_asked.clear();
        win.dialogs.clear();
        pc->setCurrentIndex(0);
        QWidget* site = win.w->control(13, QStringLiteral("eReserveSite13"));
        QVERIFY(site);
        KeysReaching reaching(site);
        Part2Window::press(site, Qt::Key_F7);
        QCOMPARE(reaching.count, 0);
        QVERIFY(m_asked.isEmpty());
        QCOMPARE(win.dialogs.count(), 0);

        // Page 23 after a resize: the Peripherals button checks eOther23.
        win.open(23);
        win.w->pageControl(23)->setCurrentIndex(3);
        win.w->pageControl(23)->setCurrentIndex(2);
        win.w->resize(1200, 900);
        QCoreApplication::processEvents();
        win.bar(23, "eOther23")->btnSpellCheck->click();
        QCOMPARE(m_asked, QStringList{QStringLiteral("rakc")});
        m_asked.clear();
        win.bar(23, "eDescription23")->btnSpellCheck->click();
        QCOMPARE(m_asked, QStringList{QStringLiteral("bakup")});
    }

    // Add puts the word into the user's own list, which the next window
    // reads; the installation's folder is not written.
    void addedWordIsTheUsersNextTime()
    {
        auto win = std::make_unique<Window>(QMap<QString, QVariant>{{QStringLiteral("CheckSpellingAsYouType"), 0}});
        win->run(QStringLiteral("INSERT INTO KeyStaff (FirstName, LastName, CountryID, Notes) VALUES ('Pat', 'Adams', 1, 'Aoife is in')"));
        win->open(8);
        m_script = {{SpellAction::Add, {}}};
        win->bar(8, "eNotes8")->btnSpellCheck->click();
        QCOMPARE(m_asked, QStringList{QStringLiteral("Aoife")});
        const QString list = dictionaries::userWordListPath();
        QVERIFY(list.startsWith(m_data.path()));
        QFile f(list);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().split('\n').contains("Aoife"));
        QVERIFY(!win->w->spellChecker()->misspelledWords(u"Aoife").size());
        win->w.reset();
        TfrmPart2 again;
        QVERIFY(again.spellChecker()->isCorrect(QStringLiteral("Aoife")));
        QVERIFY(!again.spellChecker()->isCorrect(QStringLiteral("Aoifa")));
        win.reset();
        QFile::remove(list);
    }

    // Without the dictionary of the Dictionary setting the underlines tell
    // it once for all the editors; a check tells it and never says it is
    // complete. Dictionary 9 means UK English and stays 9.
    void missingDictionary()
    {
        {
        Window win({{QStringLiteral("Dictionary"), 2}, {QStringLiteral("CheckSpellingAsYouType"), 1}});
        win.run(QStringLiteral("INSERT INTO KeyStaff (FirstName, LastName, CountryID, Notes) VALUES ('Pat', 'Adams', 1, 'teh sevrer')"));
        win.run(QStringLiteral("INSERT INTO ReserveSites (ReserveSite, Directions) VALUES ('Depot', 'teh rom')"));
        win.open(8);
        QTRY_COMPARE(win.dialogs.count(), 1);
        win.open(13);
        QCoreApplication::processEvents();
        QCOMPARE(win.dialogs.count(), 1);
        win.open(8);
        win.bar(8, "eNotes8")->btnSpellCheck->click();
        QCOMPARE(win.dialogs.count(), 2);
        for (const MessageRecord& m : win.dialogs.shown()) {
            QCOMPARE(m.type, MsgType::Warning);
            QVERIFY2(m.text.contains(QStringLiteral("es_ES.dic")) && m.text.contains(QStringLiteral("DictionaryDownloadPage")),
                     qPrintable(m.text));
            QVERIFY(!m.text.contains(QStringLiteral("complete")));
        }
        QVERIFY(m_asked.isEmpty());
        }

        Window uk({{QStringLiteral("Dictionary"), 9}});
        QVERIFY(uk.w->spellChecker()->dictionaryPath().endsWith(QStringLiteral("/en_GB.dic")));
        QVERIFY(uk.w->spellChecker()->hasDictionary());
        QCOMPARE(Settings().readInteger(QStringLiteral("Dictionary")), 9);
    }

    // Check as you type: every notes editor of the window underlines, and
    // the underlines stay out of what is stored.
    void underlinesAsYouType()
    {
        Window win({{QStringLiteral("CheckSpellingAsYouType"), 1}});
        win.run(QStringLiteral("INSERT INTO KeyStaff (FirstName, LastName, CountryID, Notes) VALUES "
                               "('Pat', 'Adams', 1, 'the sevrer rom is in rack 3')"));
        win.open(8);
        win.w->pageControl(8)->setCurrentIndex(4);
        auto* notes = win.control<QTextEdit>(8, "eNotes8");
        QTRY_COMPARE(underlined(notes->document()), QStringList({QStringLiteral("sevrer"), QStringLiteral("rom")}));
        QVERIFY(win.w->grab().save(screenshots() + QStringLiteral("/page08_notes_underlined.png")));
        win.w->toolbar(8)->action(R::Edit)->trigger();
        notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(notes, QStringLiteral(" tpae"));
        QTRY_VERIFY(underlined(notes->document()).contains(QStringLiteral("tpae")));
        win.w->toolbar(8)->action(R::Save)->trigger();
        const QString stored = win.scalar(QStringLiteral("SELECT Notes FROM KeyStaff")).toString();
        QCOMPARE(storedText(stored), QStringLiteral("the sevrer rom is in rack 3 tpae"));
        QVERIFY(!stored.contains(QLatin1String("\\ulwave")) && !stored.contains(QLatin1String("\\ul ")));

        for (const NotesEditorDef& d : notesEditors()) {
            FormatBar* bar = win.bar(d.page, d.editor);
            QVERIFY2(bar && bar->highlighter() && bar->highlighter()->isActive(), d.editor);
        }
        for (const MessageRecord& m : win.dialogs.shown())
            QVERIFY2(m.type == MsgType::Information, qPrintable(m.text)); // the record was saved: no spelling problem
    }

    // The options of the spelling dialog: Cancel changes nothing; OK
    // writes the six settings, and the window's checker and underlines
    // follow at once.
    void optionsDialog_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Cancel") << false;
        QTest::newRow("OK") << true;
    }
    void optionsDialog()
    {
        QFETCH(bool, ok);
        setSpellPromptFactory(nullptr); // the real dialogs
        Window win({{QStringLiteral("CheckSpellingAsYouType"), 1}, {QStringLiteral("IgnoreUpperCase"), 1}});
        win.run(QStringLiteral("INSERT INTO KeyStaff (FirstName, LastName, CountryID, Notes) VALUES ('Pat', 'Adams', 1, 'the sevrer')"));
        win.open(8);
        win.w->pageControl(8)->setCurrentIndex(4);
        auto* notes = win.control<QTextEdit>(8, "eNotes8");
        QTRY_COMPARE(underlined(notes->document()), QStringList{QStringLiteral("sevrer")});
        bool sawOptions = false;
        whenShown(QStringLiteral("SpellDialog"), [&](QWidget* spelling) {
            // The dialog over the page, as the user sees them together.
            QImage shot = win.w->grab().toImage();
            QPainter p(&shot);
            p.drawPixmap(spelling->mapToGlobal(QPoint()) - win.w->mapToGlobal(QPoint()), spelling->grab());
            p.end();
            shot.save(screenshots() + QStringLiteral("/page08_spelling_dialog.png"));
            whenShown(QStringLiteral("SpellOptionsDialog"), [&, ok](QWidget* options) {
                sawOptions = true;
                options->findChild<QCheckBox*>(QStringLiteral("chkCheckSpellingAsYouType"))->setChecked(false);
                options->findChild<QCheckBox*>(QStringLiteral("chkIgnoreUpperCase"))->setChecked(false);
                // The word is asked again afterwards: the check is cancelled.
                whenShown(QStringLiteral("SpellDialog"),
                          [](QWidget* again) { again->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click(); });
                auto* buttons = options->findChild<QDialogButtonBox*>();
                buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            });
            spelling->findChild<QPushButton*>(QStringLiteral("btnOptions"))->click();
        });
        win.bar(8, "eNotes8")->btnSpellCheck->click();
        QVERIFY(sawOptions);

        const Settings s;
        QCOMPARE(s.value(setting::CheckSpellingAsYouType), !ok);
        QCOMPARE(s.value(setting::IgnoreUpperCase), !ok);
        QCOMPARE(win.w->spellChecker()->options().checkAsYouType, !ok);
        QCOMPARE(win.w->FSpell.checkSpellingAsYouType, !ok);
        QCOMPARE(win.w->FSpell.ignoreUpperCase, !ok);
        QCOMPARE(underlined(notes->document()).isEmpty(), ok);
        QCOMPARE(notes->toPlainText(), QStringLiteral("the sevrer"));
        QCOMPARE(CRIXDataModule->tblKeyStaff8->state(), DatasetState::Browse);
        scripted();
    }
};

QTEST_MAIN(TestPart2Spelling)
#include "tst_part2spelling.moc"
