// The training window: its page table over every page and the content each
// page needs, its own previous and next rules (alone and with the main
// window), the narration through a fake player and one real file, the keys,
// the links and pop-ups, printing the last page, and bad input.

#include "ExternalTools.h"
#include "Part1Fixture.h"

#include "VolumeControl.h"
#include "crixSpeedButton.h"
#include "uCommon2.h"
#include "uMain.h"
#include "uMenuNode.h"
#include "uPart1Pages.h"
#include "uRVPopup.h"
#include "uRadioGroup.h"

#include <QLabel>

#include "FigureMarkup.h"
#include "media/MediaNarrationPlayer.h"
#include "help/Help.h"
#include "resources/ModuleResources.h"
#include "richviews/RichView.h"
#include "settings/Settings.h"
#include "settings/UserNotices.h"

#include <QMediaDevices>
#include <QAudioDevice>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

using namespace crix;
using namespace part1test;

namespace {

const QString kModule = QStringLiteral("crix_part1");
const QList<int> kQuizPages = {18, 24, 30, 34, 38, 43, 49, 52};

int readSetting(const QString& name)
{
    Settings s;
    return s.readInteger(name);
}

// A key as the user presses it: to whatever has the focus (the window's
// page view when nothing does).
void press(QWidget* fallback, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* w = QApplication::focusWidget();
    QTest::keyClick(w ? w : fallback, static_cast<Qt::Key>(key), mods);
}

// The first page of every node but the root, from the menu lines themselves.
QSet<int> nodeFirstPages()
{
    QSet<int> pages;
    for (int i = 1;; ++i) {
        const QString line = ModuleResources::string(kModule, 1000 + i);
        if (line.isEmpty())
            break;
        pages.insert(ParseMenuNode(line).pageId() - 1400);
    }
    return pages;
}

// Runs fn with the window shown and its page view focused, as a user's keys
// reach it.
void withFocus(Window& f, QWidget* target = nullptr)
{
    f.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    f.w->activateWindow();
    (target ? target : static_cast<QWidget*>(f.w->rvPage))->setFocus();
    QTRY_VERIFY(QApplication::focusWidget() == (target ? target : static_cast<QWidget*>(f.w->rvPage)));
}

// The main window started on a page of the training, with the fake player.
struct MainWindowAt {
    explicit MainWindowAt(int pageId, const QMap<QString, QVariant>& overrides = {})
    {
        auto values = test::installedSettings(iso.folder());
        values[QStringLiteral("PartNo")] = 1;
        values[QStringLiteral("Menu1")] = pageId;
        for (auto it = overrides.begin(); it != overrides.end(); ++it)
            values[it.key()] = it.value();
        iso.set(values);
        NarrationPlayer::setFactory([](QObject* parent) { return new FakePlayer(parent); });
        main = std::make_unique<TfrmMainCRIX>();
        spy = std::make_unique<QSignalSpy>(main.get(), &TfrmMainCRIX::pageShown);
        if (!spy->wait(2000) || spy->last().at(1).toInt() != pageId)
            qWarning("the main window did not start on %d", pageId);
    }
    ~MainWindowAt()
    {
        spy.reset();
        main.reset();
        NarrationPlayer::setFactory({});
    }
    test::IsolatedSettings iso;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<TfrmMainCRIX> main;
    std::unique_ptr<QSignalSpy> spy;
};

} // namespace

class TestPart1 : public QObject {
    Q_OBJECT
private slots:
    // ---- pages and content ------------------------------------------------

    // Every page: what the table sets when it is shown, and the content it
    // needs: text (none on the tests), figure when the text names one, help
    // and status text; page 0 has neither help nor status.
    void everyPage()
    {
        Window f({}, {});
        int figures = 0;
        QSet<QString> figureNames;
        for (int no = 0; no <= 57; ++no) {
            const QString where = QStringLiteral("page %1").arg(no);
            const int id = 1400 + no;
            const bool quiz = kQuizPages.contains(no);
            const QString text = ModuleResources::string(kModule, id);
            QVERIFY2(quiz == text.isEmpty(), qPrintable(where));
            const FigureMarkup fig = FigureMarkup::parse(text);
            if (fig.found) {
                ++figures;
                figureNames.insert(fig.name);
                QCOMPARE(fig.name, QStringLiteral("FIG01%1").arg(no, 2, 10, QLatin1Char('0')));
                QVERIFY2(ModuleResources::hasFigure(kModule, fig.name), qPrintable(where));
            }
            const QString help = ModuleResources::string(kModule, id + 200);
            const QString status = ModuleResources::string(kModule, id + 400);
            QVERIFY2(no == 0 ? help.isEmpty() && status.isEmpty() : !help.isEmpty() && !status.isEmpty(),
                     qPrintable(where));
            QVERIFY2(status.size() < 255 && !status.contains(QLatin1Char('\n')), qPrintable(where));
            for (const QString& s : {text, help, status})
                QVERIFY2(!s.contains(QLatin1String("TODO"), Qt::CaseInsensitive)
                             && !s.contains(QLatin1String("placeholder"), Qt::CaseInsensitive)
                             && !s.contains(QLatin1String("lorem"), Qt::CaseInsensitive),
                         qPrintable(where));

            f.w->LoadPage(id);
            const part1::PageRow row = part1::pageRow(no);
            QCOMPARE(f.w->FPageNo, no);
            QCOMPARE(f.w->windowTitle(), row.caption);
            QCOMPARE(crix::helpContext(f.w->rvPage), row.helpContext);
            QCOMPARE(crix::helpContext(f.w->tab0), row.helpContext);
            QCOMPARE(f.w->PageControl1->currentIndex(), quiz ? kQuizPages.indexOf(no) + 1 : 0);
            QCOMPARE(f.w->btnSubmit->isVisibleTo(f.w.get()), quiz);
            QCOMPARE(f.w->btnReset->isVisibleTo(f.w.get()), quiz);
            QCOMPARE(f.w->btnPrint->isVisibleTo(f.w.get()), no == 57);
            QCOMPARE(f.w->MediaToolBar->isVisibleTo(f.w.get()), no > 0);
            QCOMPARE(f.w->lblPageNo->text(), no == 0 ? QString() : QStringLiteral("Page %1 of 57").arg(no));
            QCOMPARE(f.w->statusText(), status);
            QCOMPARE(f.w->rvPage->toPlainText().isEmpty(), quiz);
        }
        QCOMPARE(figures, 36);
        QCOMPARE(figureNames.size(), 36);
        QVERIFY(f.errors.isEmpty());
        QCOMPARE(f.dialogs.count(), 0);
        // The four pop-ups and every help topic the pages name.
        for (int no : {5, 17, 26, 31})
            QVERIFY(!ModuleResources::string(kModule, 300 + no).isEmpty());
        for (int ctx : {6, 20, 21, 23, 24, 25, 80, 81, 90})
            QVERIFY2(QFile::exists(test::sourceDir() + QStringLiteral("/resources/help/%1.html").arg(ctx)),
                     qPrintable(QString::number(ctx)));
    }

    // A page number outside 0..57 shows the nearest page of the part, as in
    // every part, never an empty sheet.
    void pageOutsideTheTable()
    {
        Window f;
        f.show(18);
        f.w->LoadPage(1458);
        QCOMPARE(f.w->FPageNo, 57);
        QCOMPARE(crix::helpContext(f.w->rvPage), 25);
        QCOMPARE(f.w->PageControl1->currentIndex(), 0);
        QVERIFY(!f.w->rvPage->document()->isEmpty());
        QVERIFY(!f.w->btnSubmit->isVisibleTo(f.w.get()));
        QVERIFY(f.w->btnPrint->isVisibleTo(f.w.get()));
        f.w->LoadPage(1399);
        QCOMPARE(f.w->FPageNo, 0);
        QVERIFY(!f.w->rvPage->document()->isEmpty());
        QCOMPARE(f.dialogs.count(), 0);
    }

    // ---- previous and next -------------------------------------------------

    // Over every page: a button posts to the main window exactly where it
    // lands on another node of the tree (the tree's own first pages), and
    // loads the page itself everywhere else.
    void priorAndNextFollowTheTree()
    {
        Window f({}, {});
        const QSet<int> firsts = nodeFirstPages();
        for (int no = 0; no <= 57; ++no) {
            f.show(no);
            f.w->btnNextPageClick();
            const int next = no + 1;
            const QList<Posted> posted = f.recorder.drain();
            if (firsts.contains(next) || next == 58) {
                QCOMPARE(posted, (QList<Posted>{{WM_PART_NEXTPAGE, 1, next}}));
            } else {
                QVERIFY2(posted.isEmpty(), qPrintable(QString::number(no)));
                QCOMPARE(f.w->lblPageNo->text(), QStringLiteral("Page %1 of 57").arg(next));
            }
            QCOMPARE(f.w->FPageNo, next);

            f.show(no);
            f.w->btnPriorPageClick();
            const int prior = no > 1 ? no - 1 : no;
            const QList<Posted> back = f.recorder.drain();
            if (firsts.contains(prior + 1)) {
                QCOMPARE(back, (QList<Posted>{{WM_PART_PRIORPAGE, 1, prior}}));
            } else {
                QVERIFY2(back.isEmpty(), qPrintable(QString::number(no)));
                QCOMPARE(f.w->lblPageNo->text(), prior == 0 ? QString() : QStringLiteral("Page %1 of 57").arg(prior));
            }
            QCOMPARE(f.w->FPageNo, prior);
        }
    }

    // With the main window: what is shown and which node is selected.
    void movesWithTheMainWindow_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("shown");    // page id shown afterwards
        QTest::addColumn<int>("node");     // page id of the node selected afterwards
        QTest::addColumn<bool>("treeMoves");
        QTest::newRow("next on 30 stays in its node") << 30 << "next" << 1431 << 1425 << false;
        QTest::newRow("next on 34 moves to the next node") << 34 << "next" << 1435 << 1435 << true;
        QTest::newRow("prior on 25 moves back to test 2") << 25 << "prior" << 1424 << 1414 << true;
        QTest::newRow("prior on 1 stays") << 1 << "prior" << 1401 << 1401 << false;
        QTest::newRow("prior on 0 reloads 0") << 0 << "prior" << 1400 << 1401 << false;
        QTest::newRow("next on 0 shows 1 without a tree change") << 0 << "next" << 1401 << 1401 << false;
    }
    void movesWithTheMainWindow()
    {
        QFETCH(int, start);
        QFETCH(QString, button);
        QFETCH(int, shown);
        QFETCH(int, node);
        QFETCH(bool, treeMoves);
        MainWindowAt m(1400 + start);
        auto& main = m.main;
        auto& spy = *m.spy;
        auto& dialogs = m.dialogs;
        auto* w = qobject_cast<TfrmPart1*>(main->partWindow(1));
        QVERIFY(w);
        if (start == 25)
            w->LoadPage(1424); // deal test 2, then tick an answer that must not survive
        if (start == 25) {
            w->rgTest[2]->setItemIndex(1);
            w->LoadPage(1425);
        }
        spy.clear();
        (button == QLatin1String("next") ? w->btnNextPage : w->btnPriorPage)->click();
        if (treeMoves) {
            QVERIFY(spy.wait(2000));
            QCOMPARE(spy.last().at(1).toInt(), shown);
        } else {
            QVERIFY(!spy.wait(300));
        }
        QCOMPARE(w->FPageNo, shown - 1400);
        QCOMPARE(main->nodeAt(1, main->selectedIndex(1))->rec.pageId(), node);
        if (start == 25)
            QCOMPARE(w->rgTest[2]->itemIndex(), -1);
        QCOMPARE(dialogs.count(), 0);
    }

    // Next on the last page opens Part 2 at its front page, and the training
    // window records its last page when it is released.
    void nextOnTheLastPageOpensPart2()
    {
        MainWindowAt m(1457);
        auto& spy = *m.spy;
        QPointer<TfrmPart> w = m.main->partWindow(1);
        w->btnNextPage->click();
        QVERIFY(spy.wait(2000));
        QCOMPARE(spy.last().at(0).toInt(), 2);
        QCOMPARE(spy.last().at(1).toInt(), 2400);
        QTRY_VERIFY(w.isNull());
        QCOMPARE(readSetting(QStringLiteral("Menu1")), 1457);
        QCOMPARE(readSetting(QStringLiteral("PartNo")), 1);
    }

    // ---- narration ---------------------------------------------------------

    // Play = 1 plays every page that has a narration file the moment it is
    // shown; a page without one closes the player and disables the buttons.
    void playSettingPlaysEachPage()
    {
        Window f({{QStringLiteral("Play"), 1}}, {1401, 1402, 1404});
        QVERIFY(f.w->btnPlay->isChecked());
        const struct {
            int page;
            QStringList calls;
            bool enabled;
        } steps[] = {
            {1, {"close", "open res1401.mp3", "play"}, true},
            {2, {"close", "open res1402.mp3", "play"}, true},
            {3, {"close"}, false},
            {4, {"close", "open res1404.mp3", "play"}, true},
            {18, {"close"}, false},
        };
        for (const auto& s : steps) {
            f.player->calls.clear();
            f.w->LoadPage(1400 + s.page);
            QCOMPARE(f.player->calls, s.calls);
            for (QToolButton* b : {f.w->btnPlay, f.w->btnPause, f.w->btnStop})
                QCOMPARE(b->isEnabled(), s.enabled);
        }
        QCOMPARE(f.player->state(), NarrationPlayer::State::Stopped);
    }

    // No sound device: the window says so once, in words and not as an
    // error, turns the media buttons off and goes on; no later page, nor a
    // window opened again this session, tries to play.
    void noSoundDevice()
    {
        UserNotices::resetForTesting();
        FakePlayer::soundDevice = false;
        Window f({{QStringLiteral("Play"), 1}}, {1401, 1402, 1403});
        f.w->LoadPage(1401);
        QCOMPARE(f.player->calls, (QStringList{"close", "open res1401.mp3", "play", "close"}));
        for (QToolButton* b : {f.w->btnPlay, f.w->btnPause, f.w->btnStop})
            QVERIFY(!b->isEnabled());
        const QStringList told = UserNotices::take();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QLatin1String("needs a sound device")), qPrintable(told.first()));
        QVERIFY(f.errors.isEmpty());
        QCOMPARE(f.dialogs.count(), 0);
        QVERIFY(!f.w->rvPage->toPlainText().isEmpty());

        f.player->calls.clear();
        f.w->LoadPage(1402);
        press(f.w->rvPage, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(f.player->calls, QStringList{"close"});
        QVERIFY(!f.w->btnPlay->isEnabled());
        f.restart();
        f.w->LoadPage(1403);
        QCOMPARE(f.player->calls, QStringList{"close"});
        QVERIFY(!f.w->btnPlay->isEnabled());
        QVERIFY(!UserNotices::hasPending());
        QVERIFY(f.errors.isEmpty());
        // Play stays the user's choice for a start with a sound device.
        f.w.reset();
        QCOMPARE(f.setting(QStringLiteral("Play")), 1);
        FakePlayer::soundDevice = true;
        UserNotices::resetForTesting();
    }

    // In the program: one plain warning, whichever pages and parts the user
    // visits after it, and never the error dialog.
    void noSoundDeviceInTheProgram()
    {
        UserNotices::resetForTesting();
        FakePlayer::soundDevice = false;
        NarrationFolder narration({1401, 1402, 1403});
        {
            MainWindowAt m(1401, {{QStringLiteral("MP3Location"), narration.path()}, {QStringLiteral("Play"), 1}});
            QTRY_COMPARE(m.dialogs.count(), 1);
            QCOMPARE(m.dialogs.shown().first().type, MsgType::Warning);
            QVERIFY(m.dialogs.shown().first().text.contains(QLatin1String("needs a sound device")));
            for (int part : {2, 1}) {
                m.spy->clear();
                m.main->btnPartClick(part);
                QVERIFY(test::nextShownPage(*m.spy) > 0);
            }
            auto* w = qobject_cast<TfrmPart1*>(m.main->partWindow(1));
            QVERIFY(w);
            w->LoadPage(1402);
            QCoreApplication::processEvents();
            QVERIFY(!w->btnPlay->isEnabled());
            QCOMPARE(m.dialogs.count(), 1);
        }
        FakePlayer::soundDevice = true;
        UserNotices::resetForTesting();
    }

    // The program's own player, where the machine has no sound device:
    // asked to play, it says so, and reports no failed file.
    void realPlayerWithoutSoundDevice()
    {
        if (!QMediaDevices::defaultAudioOutput().isNull())
            QSKIP("This machine has a sound device.");
        std::unique_ptr<NarrationPlayer> player(NarrationPlayer::create(nullptr));
        QSignalSpy failed(player.get(), &NarrationPlayer::failed);
        QSignalSpy noDevice(player.get(), &NarrationPlayer::noSoundDevice);
        player->open(test::sourceDir() + QStringLiteral("/resources/mp3/res1401.mp3"));
        player->play();
        QCOMPARE(noDevice.count(), 1);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(player->state(), NarrationPlayer::State::Stopped);
    }

    // Without Play down a page opens its narration and waits; the buttons
    // drive the player, and the state is saved when the window goes.
    void buttonsDriveThePlayerAndAreSaved_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("saved");
        QTest::newRow("play") << "btnPlay" << "play" << 1;
        QTest::newRow("pause keeps Play as it was") << "btnPause" << "pause" << 3;
        QTest::newRow("stop") << "btnStop" << "stop" << 3;
    }
    void buttonsDriveThePlayerAndAreSaved()
    {
        QFETCH(QString, button);
        QFETCH(QString, call);
        QFETCH(int, saved);
        Window f({{QStringLiteral("Play"), 3}});
        f.w->LoadPage(1401);
        QCOMPARE(f.player->calls, (QStringList{"close", "open res1401.mp3"}));
        f.player->calls.clear();
        f.w->findChild<QToolButton*>(button)->click();
        QCOMPARE(f.player->calls, QStringList{call});
        QCOMPARE(f.w->findChild<QToolButton*>(button)->isChecked(), true);
        // At most one of the three is down.
        int down = 0;
        for (QToolButton* b : {f.w->btnPlay, f.w->btnPause, f.w->btnStop})
            down += b->isChecked();
        QCOMPARE(down, 1);
        f.w.reset();
        QCOMPARE(f.setting(QStringLiteral("Play")), saved);
    }

    // Mute keeps the volume and releasing it brings it back; after a restart
    // with Play = 2 the window is really silent and releasing gives 3.
    void muteAndRelease()
    {
        Window f({{QStringLiteral("Play"), 3}});
        {
            QCOMPARE(f.w->VolumeControl->volume(), 5);
            QCOMPARE(f.player->output.left, 5 * TVolumeControl::OutputPerStep);
            f.w->VolumeControl->setVolume(4);
            f.w->btnMute->click();
            QVERIFY(f.w->btnMute->isChecked());
            QCOMPARE(f.w->VolumeControl->volume(), 0);
            QCOMPARE(f.player->output.left, 0);
            f.w->btnMute->click();
            QVERIFY(!f.w->btnMute->isChecked());
            QCOMPARE(f.w->VolumeControl->volume(), 4);
            QCOMPARE(f.player->output.left, 4 * TVolumeControl::OutputPerStep);
            f.w->btnMute->click();
        }
        f.restart();
        QCOMPARE(f.setting(QStringLiteral("Play")), 2);
        QVERIFY(f.w->btnMute->isChecked());
        QCOMPARE(f.w->VolumeControl->volume(), 0);
        QCOMPARE(f.player->output.left, 0);
        QCOMPARE(f.w->FSavedVolume, 3);
        f.w->btnMute->click();
        QCOMPARE(f.w->VolumeControl->volume(), 3);
        QCOMPARE(f.player->output.left, 3 * TVolumeControl::OutputPerStep);
    }

    // The volume keys, with Mute following the volume.
    void volumeKeys_data()
    {
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("muted");
        QTest::newRow("F9 at 1 gives 0 and Mute") << 1 << int(Qt::Key_F9) << 0 << true;
        QTest::newRow("F9 at 0 does nothing") << 0 << int(Qt::Key_F9) << 0 << true;
        QTest::newRow("F10 at 5 does nothing") << 5 << int(Qt::Key_F10) << 5 << false;
        QTest::newRow("F10 at 0 releases Mute") << 0 << int(Qt::Key_F10) << 1 << false;
        QTest::newRow("F8 at 2 mutes") << 2 << int(Qt::Key_F8) << 0 << true;
    }
    void volumeKeys()
    {
        QFETCH(int, volume);
        QFETCH(int, key);
        QFETCH(int, after);
        QFETCH(bool, muted);
        Window f({{QStringLiteral("Play"), 3}});
        f.show(1);
        f.w->VolumeControl->setVolume(volume);
        withFocus(f);
        press(f.w->rvPage, key);
        QCOMPARE(f.w->VolumeControl->volume(), after);
        QCOMPARE(f.w->btnMute->isChecked(), muted);
        if (key == Qt::Key_F8) {
            press(f.w->rvPage, Qt::Key_F8);
            QCOMPARE(f.w->VolumeControl->volume(), volume);
        }
    }

    // P plays and pauses in turn, whatever the modifiers but Shift; on a page
    // without narration it does nothing at all.
    void playKey()
    {
        Window f({{QStringLiteral("Play"), 3}});
        f.show(1);
        withFocus(f);
        press(f.w->rvPage, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(f.w->btnPlay->isChecked());
        QCOMPARE(f.player->calls, QStringList{"play"});
        press(f.w->rvPage, Qt::Key_P);
        QVERIFY(f.w->btnPause->isChecked());
        QVERIFY(!f.w->btnPlay->isChecked());
        QCOMPARE(f.player->calls, (QStringList{"play", "pause"}));

        f.show(4); // no narration file
        withFocus(f);
        press(f.w->rvPage, Qt::Key_P);
        QVERIFY(f.w->btnPause->isChecked());
        QVERIFY(!f.w->btnPlay->isChecked());
        QVERIFY(f.player->calls.isEmpty());
    }

    // Narration that cannot be played: the page works, the failure is
    // reported once, and the page then counts as having no narration.
    void badNarration_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("playable"); // the file is tried at all
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("not audio") << QByteArray("this is not a sound file") << true;
    }
    void badNarration()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, playable);
        Window f({{QStringLiteral("Play"), 1}}, {1402});
        f.folder.add(1402, bytes);
        f.show(2);
        QCOMPARE(f.w->btnPlay->isEnabled(), playable);
        if (playable) {
            f.player->fail(QStringLiteral("Could not decode"));
            f.player->fail(QStringLiteral("Could not decode"));
            QCOMPARE(f.errors.size(), 1);
            QVERIFY(f.errors.first().startsWith(QLatin1String("NarrationError: ")));
            QVERIFY(!f.w->btnPlay->isEnabled());
            f.show(1);
            f.show(2); // once reported, the page has no narration
            QVERIFY(!f.w->btnPlay->isEnabled());
            QCOMPARE(f.errors.size(), 1);
        }
        QVERIFY(!f.w->rvPage->toPlainText().isEmpty());
        QCOMPARE(f.dialogs.count(), 0);
    }

    // Settings that are missing, point nowhere or are out of range: the
    // window opens, a Play value it cannot use reads as stopped and the user
    // is told once, and a narration folder that is empty or not there is
    // passed over for the program's own; without that one too there is no
    // narration.
    void badSettings_data()
    {
        QTest::addColumn<QVariant>("mp3Location"); // invalid: removed
        QTest::addColumn<QVariant>("play");        // invalid: removed
        QTest::addColumn<bool>("told");
        QTest::addColumn<bool>("programsOwn");     // the program's folder has its narration
        QTest::newRow("no narration folder") << QVariant("") << QVariant(3) << false << true;
        QTest::newRow("narration folder missing") << QVariant("/nonexistent/crix/mp3/") << QVariant(3) << false << true;
        QTest::newRow("narration folder empty") << QVariant("empty") << QVariant(3) << false << true;
        QTest::newRow("empty, and none in the program's folder") << QVariant("empty") << QVariant(3) << false << false;
        QTest::newRow("Play out of range") << QVariant() << QVariant(7) << true << true;
        QTest::newRow("Play not a number") << QVariant() << QVariant("loud") << true << true;
        QTest::newRow("Play missing") << QVariant() << QVariant() << false << true;
    }
    void badSettings()
    {
        QFETCH(QVariant, mp3Location);
        QFETCH(QVariant, play);
        QFETCH(bool, told);
        QFETCH(bool, programsOwn);
        QTemporaryDir empty;
        if (mp3Location == QVariant("empty"))
            mp3Location = empty.path() + QLatin1Char('/');
        Window f({{QStringLiteral("Play"), 3}}, {1401});
        const QString programFolder = Settings().value(setting::ProgramLocation);
        f.restart([&] {
            Settings s;
            if (mp3Location.isValid())
                s.writeString(QStringLiteral("MP3Location"), mp3Location.toString());
            if (play.isValid())
                s.writeString(QStringLiteral("Play"), play.toString());
            else
                s.deleteValue(QStringLiteral("Play"));
            if (!programsOwn)
                s.writeString(QStringLiteral("ProgramLocation"), empty.path() + QLatin1Char('/'));
            s.flush();
            UserNotices::resetForTesting();
        });
        QVERIFY(f.errors.isEmpty());
        QCOMPARE(UserNotices::hasPending(), told);
        f.show(1);
        QCOMPARE(f.w->btnPlay->isEnabled(), programsOwn);
        if (mp3Location.isValid()) {
            QCOMPARE(f.w->FMP3Location, programsOwn ? programFolder + QStringLiteral("mp3/") : mp3Location.toString());
            // What the user stored stays stored.
            QCOMPARE(Settings().value(setting::MP3Location), mp3Location.toString());
        } else {
            QCOMPARE(f.w->FMP3Location, f.folder.path());
        }
        QVERIFY(!f.w->btnPlay->isChecked() && !f.w->btnMute->isChecked());
        QVERIFY(f.w->btnStop->isChecked());
        QCOMPARE(f.w->VolumeControl->volume(), 5);
        QVERIFY(!f.w->rvPage->toPlainText().isEmpty());
        UserNotices::resetForTesting();
    }

    // A figure that is missing from the resources: the page shows its text,
    // and the fault is reported once however often the page is shown.
    void missingFigure()
    {
        QMap<int, QString> real;
        for (int id = 300; id < 1900; ++id) {
            const QString s = ModuleResources::string(kModule, id);
            if (!s.isEmpty())
                real.insert(id, s);
        }
        QMap<int, QString> broken = real;
        broken[1402] = QStringLiteral("{\\rtf1 Before the picture. ||FIG01990||A caption.|~| After the picture.}");
        ModuleResources::registerMemoryModule(kModule, broken);
        {
            Window f;
            f.show(2);
            f.show(3);
            f.show(2);
            QCOMPARE(f.errors.size(), 1);
            QVERIFY(f.errors.first().startsWith(QLatin1String("ResourceError: ")));
            const QString text = f.w->rvPage->toPlainText();
            QVERIFY(text.contains(QLatin1String("Before the picture.")));
            QVERIFY(text.contains(QLatin1String("After the picture.")));
            QCOMPARE(f.w->statusText(), real.value(1802));
            QVERIFY(f.w->btnPlay->isEnabled());
        }
        ModuleResources::registerMemoryModule(kModule, real);
    }

    // The program's player plays a real narration file where the machine has
    // a sound device, through GStreamer.
    void realNarrationFile()
    {
        if (QMediaDevices::defaultAudioOutput().isNull())
            QSKIP("No sound device on this machine: the narration cannot be played here.");
        const QString file = test::sourceDir() + QStringLiteral("/resources/mp3/res1401.mp3");
        QVERIFY(QFile::exists(file));
        MediaNarrationPlayer player;
        QSignalSpy failed(&player, &NarrationPlayer::failed);
        player.open(file);
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > 0 || !failed.isEmpty(), 10000);
        if (!failed.isEmpty())
            QSKIP(qPrintable(QStringLiteral("GStreamer cannot play here: ") + failed.first().at(1).toString()));
        QCOMPARE(player.state(), NarrationPlayer::State::Playing);
        player.pause();
        QTRY_COMPARE(player.state(), NarrationPlayer::State::Paused);
        player.close();
        QCOMPARE(player.fileName(), QString());

        // Paging quickly with Play down: every page asks for its narration
        // while the last one still loads. The loading is serialised, so the
        // pipeline is never changed under a loading file (which can hang
        // GStreamer), and the last request wins.
        const QDir dir(test::sourceDir() + QStringLiteral("/resources/mp3"));
        const QStringList files = dir.entryList({QStringLiteral("res14*.mp3")}, QDir::Files, QDir::Name);
        for (const QString& name : files) {
            player.close();
            player.open(dir.filePath(name));
            player.play();
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!player.isLoading() && player.state() == NarrationPlayer::State::Playing, 10000);
        QCOMPARE(QFileInfo(player.fileName()).fileName(), files.last());
        player.stop();
        QTRY_COMPARE(player.state(), NarrationPlayer::State::Stopped);
    }

    // Every page with a text has its narration file, and no other page has one.
    void narrationFilesCoverThePages()
    {
        const QDir dir(test::sourceDir() + QStringLiteral("/resources/mp3"));
        for (int id = 1401; id <= 1457; ++id) {
            const bool hasText = !ModuleResources::string(kModule, id).isEmpty();
            const QFileInfo fi(dir.filePath(part1::narrationFileName(id)));
            QVERIFY2(hasText == (fi.exists() && fi.size() > 1000), qPrintable(QString::number(id)));
        }
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("res1400.mp3"))));
    }

    // ---- links and pop-ups ---------------------------------------------------

    void popups_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("heading");
        QTest::newRow("5") << 5 << "CRIX - Incident Management Basics" << "Types of Plans";
        QTest::newRow("17") << 17 << "CRIX - Incident Management Basics" << "The Steps of the Planning Cycle";
        QTest::newRow("26") << 26 << "CRIX - Key Elements of Incident Management"
                            << "Succession and Delegation of Authority";
        QTest::newRow("31") << 31 << "CRIX - Key Elements of Incident Management" << "Questions to Ask a Key Supplier";
    }
    void popups()
    {
        QFETCH(int, page);
        QFETCH(QString, caption);
        QFETCH(QString, heading);
        Window f;
        f.show(page);
        QStringList opened;
        uCommon2::setLinkOpenerForTesting([&](const QUrl& u) { opened << u.toString(); });
        QString shownCaption, shownText;
        QSize size;
        bool modalDialog = false;
        TfrmPart1::setPopupHandlerForTesting([&](QWidget* p) {
            shownCaption = p->windowTitle();
            shownText = static_cast<TfrmPopup*>(p)->rvPopup->toPlainText();
            size = p->size();
            modalDialog = qobject_cast<QDialog*>(p) && p->parentWidget() == f.w.get();
            QCOMPARE(frmPopup, static_cast<TfrmPopup*>(p));
        });
        // Whatever the link names, even another page's pop-up or a web address.
        emit f.w->rvPage->linkClicked(QStringLiteral("http://www.example.org/326"));
        TfrmPart1::setPopupHandlerForTesting({});
        uCommon2::setLinkOpenerForTesting({});
        QCOMPARE(shownCaption, caption);
        QVERIFY(modalDialog);
        QCOMPARE(size, QSize(TfrmPopup::ClientWidth, TfrmPopup::ClientHeight));
        QVERIFY(shownText.startsWith(heading));
        QVERIFY(opened.isEmpty());
        QVERIFY(!frmPopup); // released after it closed
    }

    // Elsewhere links follow the page-text rule; the help pane opens only
    // addresses.
    void links()
    {
        Window f;
        f.show(12);
        QStringList opened;
        uCommon2::setLinkOpenerForTesting([&](const QUrl& u) { opened << u.toString(); });
        bool popup = false;
        TfrmPart1::setPopupHandlerForTesting([&](QWidget*) { popup = true; });
        emit f.w->rvPage->linkClicked(QStringLiteral("support@harbex.com"));
        emit f.w->rvPage->linkClicked(QStringLiteral("mailto:support@harbex.com"));
        emit f.w->rvPage->linkClicked(QStringLiteral("plans"));
        emit f.w->rvHelp->linkClicked(QStringLiteral("/usr/bin/xterm"));
        emit f.w->rvHelp->linkClicked(QStringLiteral("https://example.org"));
        TfrmPart1::setPopupHandlerForTesting({});
        uCommon2::setLinkOpenerForTesting({});
        QVERIFY(!popup);
        // A mail address becomes a mail link, once; the help pane hands no
        // local program to the desktop.
        QCOMPARE(opened, (QStringList{"mailto:support@harbex.com", "mailto:support@harbex.com", "https://example.org"}));
    }

    // ---- printing ------------------------------------------------------------

    // Page 57 printed to a PDF printer: the list, with the job's name, no
    // dialog.
    void printRequiredInformation()
    {
        CRIX_REQUIRE_TOOL("pdftotext");
        CRIX_REQUIRE_TOOL("pdfinfo");
        const QString pdftotext = crix::test::findTool(QStringLiteral("pdftotext"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("required.pdf"));
        QString docName;
        QMarginsF margins;
        Window f;
        f.show(57);
        TfrmPart1::setPrinterSetupForTesting([&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        });
        f.w->btnPrint->click();
        TfrmPart1::setPrinterSetupForTesting({});
        QCOMPARE(f.dialogs.count(), 0);
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const char* line : {"Required Information", "Your organization", "Key personnel", "Business functions",
                                 "Critical records", "Backups: contents, frequency"})
            QVERIFY2(text.contains(QLatin1String(line)), line);
        QProcess info;
        info.start(crix::test::findTool(QStringLiteral("pdfinfo")), {pdf});
        QVERIFY(info.waitForFinished(20000));
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QLatin1String("Required Information for CRIX")));
    }

    // Without a printer the user is told, instead of a silent nothing.
    void printWithoutPrinter()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("This machine has a printer installed.");
        Window f;
        f.show(57);
        f.w->btnPrint->click();
        QCOMPARE(f.dialogs.count(), 1);
        QCOMPARE(f.dialogs.shown().first().type, MsgType::Warning);
        QCOMPARE(f.dialogs.shown().first().helpContext, 25);
        QVERIFY(f.dialogs.shown().first().text.startsWith(QLatin1String("CRIX cannot find a printer")));
    }

    // ---- keys ----------------------------------------------------------------

    // Shift with the arrows, Home and End turns the pages; every other key with
    // Shift goes no further.
    void shiftKeys()
    {
        Window f;
        f.show(30);
        withFocus(f);
        press(f.w->rvPage, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(f.w->FPageNo, 31);
        press(f.w->rvPage, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(f.w->FPageNo, 30);
        press(f.w->rvPage, Qt::Key_Home, Qt::ShiftModifier);
        press(f.w->rvPage, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(f.recorder.drain(), (QList<Posted>{{WM_PART_FIRSTPAGE, 1, 0}, {WM_PART_LASTPAGE, 1, 0}}));
        f.show(1);
        press(f.w->rvPage, Qt::Key_P, Qt::ShiftModifier);
        QVERIFY(f.player->calls.isEmpty());
        QVERIFY(!f.w->btnPlay->isChecked());
    }

    // Screenshots of a few pages for a person to look at, when asked for.
    void screenshots()
    {
        const QString out = qEnvironmentVariable("CRIX_SCREENSHOTS");
        if (out.isEmpty())
            QSKIP("Set CRIX_SCREENSHOTS to a folder to write screenshots.");
        Window f;
        f.w->resize(900, 640);
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        for (int no : {1, 5, 18, 20, 24, 34, 43, 57}) {
            f.w->LoadPage(1400 + no);
            QCoreApplication::processEvents();
            f.w->grab().save(QStringLiteral("%1/part1-page%2.png").arg(out).arg(no));
        }
        f.show(5);
        TfrmPart1::setPopupHandlerForTesting([&](QWidget* p) {
            p->show();
            QCoreApplication::processEvents();
            p->grab().save(out + QStringLiteral("/part1-popup305.png"));
        });
        emit f.w->rvPage->linkClicked(QStringLiteral("x"));
        TfrmPart1::setPopupHandlerForTesting({});
    }
};

QTEST_MAIN(TestPart1)
#include "tst_part1.moc"
