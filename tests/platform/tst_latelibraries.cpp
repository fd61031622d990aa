// The libraries the program opens when first needed: a part's library and
// the narration's media player. A library that cannot be opened is an error
// that says what could not be loaded; the narration player opens the media
// player only to play, and hands it what was asked before.

#include "TestSupport.h"

#include "audio/DeferredNarrationPlayer.h"
#include "core/Libraries.h"
#include "core/CrixError.h"
#include "uPartModules.h"
#include "uPartWindow.h"

#include <QSignalSpy>
#include <QtTest>

using namespace crix;

class TestLateLibraries : public QObject {
    Q_OBJECT

private slots:
    void missingLibraryIsToldPlainly()
    {
        try {
            loadLibrary(QStringLiteral("crix_no_such_library"), QStringLiteral("\"the test part\""));
            QFAIL("a missing library loaded");
        } catch (const Error& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("CRIX could not load \"the test part\".\r")),
                     qPrintable(e.message()));
            QVERIFY(e.message().contains(QStringLiteral("install CRIX again")));
        }
        QVERIFY_THROWS_EXCEPTION(Error, resolveFunction(QStringLiteral("crixmedia"), "no_such_function", QStringLiteral("x")));
    }

    void everyPartMakesItsWindow()
    {
        test::IsolatedSettings iso;
        test::installDeliveredDatabase(iso.folder());
        iso.set(test::installedSettings(iso.folder()));
        test::ScriptedDialogs dialogs;
        for (int part = 1; part <= 5; ++part) {
            QVERIFY(!partmodules::window(part));
            std::unique_ptr<TfrmPart> w(partmodules::create(part));
            QVERIFY(w);
            QCOMPARE(w->partNo(), part);
            QCOMPARE(partmodules::window(part), w.get());
            partmodules::forget(part);
            QVERIFY(!partmodules::window(part));
        }
        QVERIFY(!partmodules::create(6));
        QCOMPARE(dialogs.count(), 0);
    }

    void narrationOpensTheMediaPlayerToPlay()
    {
        const QString file = test::sourceDir() + QStringLiteral("/resources/mp3/res1401.mp3");
        QObject owner;
        NarrationPlayer* created = NarrationPlayer::create(&owner);
        auto* player = qobject_cast<DeferredNarrationPlayer*>(created);
        QVERIFY(player);
        QSignalSpy failed(player, &NarrationPlayer::failed);
        player->open(file);
        player->pause();
        player->stop();
        QVERIFY(!player->mediaPlayer());
        QCOMPARE(player->fileName(), file);
        QCOMPARE(player->state(), NarrationPlayer::State::Stopped);
        QCOMPARE(player->position(), 0);

        player->play();
        QVERIFY(player->mediaPlayer());
        QCOMPARE(player->mediaPlayer()->fileName(), file);
        // Without a sound device the media player says so, through this one.
        if (!failed.isEmpty())
            QCOMPARE(failed.first().at(0).toString(), file);
        player->close();
        QCOMPARE(player->fileName(), QString());
        QCOMPARE(player->mediaPlayer()->fileName(), QString());
    }
};

QTEST_MAIN(TestLateLibraries)
#include "tst_latelibraries.moc"
