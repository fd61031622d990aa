/*
 * Table-driven checks of the uCommon2 link helpers: whether a text counts as an address or an
 * e-mail, what OpenPageTextLink and OpenHelpPaneLink hand on, and DelChars. init installs a
 * capturing opener through setLinkOpenerForTesting, so every URL a helper would open lands in
 * opened instead of reaching the desktop. Each row of links runs both predicates, then both
 * openers, clearing opened in between so each opener is judged on its own.
 */
#include "uCommon2.h"

#include <QtTest>

using namespace uCommon2;

class TestLinks : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        opened.clear();
        setLinkOpenerForTesting([this](const QUrl& u) { opened.append(u.toString()); });
    }
    // Passes an empty function after each test function, so the opener capturing this is not left
    // in place; init installs a fresh one before the next.
    void cleanup() { setLinkOpenerForTesting({}); }

    // One row per link text: the two tests, and what each rule hands to the
    // desktop ("" = nothing).
    void links_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("address");
        QTest::addColumn<bool>("email");
        QTest::addColumn<QString>("pageText");
        QTest::addColumn<QString>("helpPane");
        QTest::newRow("http") << "http://www.example.org/plan" << true << false << "http://www.example.org/plan" << "http://www.example.org/plan";
        QTest::newRow("HTTPS upper") << "HTTPS://example.org" << true << false << "https://example.org" << "https://example.org";
        QTest::newRow("www lower") << "www.example.org" << true << false << "http://www.example.org" << "http://www.example.org";
        QTest::newRow("WWW upper") << "WWW.EXAMPLE.ORG" << true << false << "http://www.example.org" << "http://www.example.org";
        QTest::newRow("ftp.") << "Ftp.example.org" << true << false << "ftp://ftp.example.org" << "ftp://ftp.example.org";
        QTest::newRow("bare domain") << "example.org" << false << false << "" << "";
        // The prefix only counts at the very start of the text.
        QTest::newRow("prefix later") << "see www.example.org" << false << false << "" << "";
        QTest::newRow("empty") << "" << false << false << "" << "";
        QTest::newRow("e-mail") << "help@example.org" << false << true << "mailto:help@example.org" << "mailto:help@example.org";
        QTest::newRow("dots both sides") << "a.b@c.d" << false << true << "mailto:a.b@c.d" << "mailto:a.b@c.d";
        // IsEmail needs a dot after the @ as well as the @ itself.
        QTest::newRow("no dot after @") << "a.b@c" << false << false << "" << "";
        QTest::newRow("a@b") << "a@b" << false << false << "" << "";
        // Already a mail link: no second "mailto:".
        QTest::newRow("mailto lower") << "mailto:x@y.z" << true << true << "mailto:x@y.z" << "mailto:x@y.z";
        QTest::newRow("MAILTO upper") << "MAILTO:x@y.z" << true << true << "mailto:x@y.z" << "mailto:x@y.z";
        // The @ makes IsEmail true here, yet both openers keep the http address as it is and add
        // no "mailto:".
        QTest::newRow("web address with @") << "http://user@example.org" << true << true << "http://user@example.org" << "http://user@example.org";
        // Addresses the desktop is never given: local files and programs.
        QTest::newRow("file") << "FILE:///etc/passwd" << true << false << "" << "";
        // These schemes pass IsAddress but are expected to open nothing.
        QTest::newRow("telnet") << "telnet:example.org" << true << false << "" << "";
        QTest::newRow("news") << "news:comp.lang" << true << false << "" << "";
        QTest::newRow("gopher") << "gopher://example.org" << true << false << "" << "";
        QTest::newRow("local program") << "/usr/bin/xterm" << false << false << "" << "";
        // A scheme with no host counts as an address, yet nothing is opened.
        QTest::newRow("http without host") << "http://" << true << false << "" << "";
    }
    void links()
    {
        QFETCH(QString, text);
        QFETCH(bool, address);
        QFETCH(bool, email);
        QFETCH(QString, pageText);
        QFETCH(QString, helpPane);
        // Both predicates are checked before any opener runs, so a failure points at the test
        // itself rather than at the opening.
        QCOMPARE(IsAddress(text), address);
        QCOMPARE(IsEmail(text), email);

        OpenPageTextLink(text);
        // An empty expected string means the opener must not have been called at all, not called
        // with "".
        QCOMPARE(opened, pageText.isEmpty() ? QStringList() : QStringList{pageText});
        // Without this clear, the help pane's result would be compared together with the page
        // text's.
        opened.clear();
        OpenHelpPaneLink(text);
        QCOMPARE(opened, helpPane.isEmpty() ? QStringList() : QStringList{helpPane});
    }

    void delChars_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("hyphens") << "a-b-c" << "abc";
        QTest::newRow("only hyphens") << "--" << "";
        QTest::newRow("none") << "abc" << "abc";
    }
    void delChars()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Every '-' is removed, wherever it stands; "--" leaves the empty string.
        QCOMPARE(DelChars(text, QLatin1Char('-')), expected);
    }

private:
    // Filled only by the opener lambda; init empties it before each test function.
    QStringList opened;
};

// No widgets are needed, so a plain core application runs the tests.
QTEST_GUILESS_MAIN(TestLinks)
#include "tst_links.moc"
