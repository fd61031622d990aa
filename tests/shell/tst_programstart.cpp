// The real program, started as a user starts it, at each part it may open
// with: it shows that part's page and ends without an error. The parts other
// than the first page's, the PDF, sound and spelling libraries and SQLite
// are opened only when first needed; the dynamic loader's list of the files
// it mapped shows which were.

#include "TestSupport.h"

#include "settings/Settings.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace crix;

namespace {

struct Started {
    int exitCode = -1;
    QString out, err;
    QStringList loaded; // file names of the objects the loader mapped
};

} // namespace

class TestProgramStart : public QObject {
    Q_OBJECT

    test::IsolatedSettings iso;

    Started start(int part)
    {
        {
            Settings s;
            s.writeString(QStringLiteral("PartNo"), QString::number(part));
            s.flush();
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), iso.folder());
        env.insert(QStringLiteral("XDG_DATA_HOME"), iso.folder() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), iso.folder() + QStringLiteral("/cache"));
        env.insert(QStringLiteral("HOME"), iso.folder() + QStringLiteral("/home"));
        env.insert(QStringLiteral("CRIX_QUIT_ON_FIRST_PAGE"), QStringLiteral("1"));
        env.insert(QStringLiteral("CRIX_SMOKE_ORGANIZATION"), QStringLiteral("Start Test Ltd"));
        env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(CRIX_BINARY_DIR "/bin/crix"), {});
        Started s;
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
        }
        s.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        s.out = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        static const QRegularExpression mapped(QStringLiteral("file=([^ ]+) \\[0\\];  generating link map"));
        QStringList rest;
        for (const QString& line : err.split(QLatin1Char('\n'))) {
            if (const QRegularExpressionMatch m = mapped.match(line); m.hasMatch())
                s.loaded << m.captured(1).section(QLatin1Char('/'), -1);
            else if (!line.contains(QStringLiteral(": file=")) && !line.contains(QStringLiteral("calling init"))
                     && !line.contains(QStringLiteral("calling fini")) && !line.trimmed().isEmpty()
                     && !QRegularExpression(QStringLiteral("^\\s*\\d+:\\s")).match(line).hasMatch())
                rest << line;
        }
        s.err = rest.join(QLatin1Char('\n'));
        return s;
    }

    static bool loads(const Started& s, const QString& prefix)
    {
        for (const QString& f : s.loaded)
            if (f.startsWith(prefix))
                return true;
        return false;
    }

private slots:
    // The first start also reads the plan database it has just put in place
    // (the country of new records); the starts below are the ones after it.
    void initTestCase()
    {
        const Started s = start(1);
        QVERIFY2(s.exitCode == 0, qPrintable(s.out + s.err));
        QVERIFY2(s.out.contains(QStringLiteral("painted ")), qPrintable(s.out + s.err));
    }

    void startsAtTheRememberedPart_data()
    {
        QTest::addColumn<int>("part");
        // The libraries that must be mapped for the part, and those that must not.
        QTest::addColumn<QStringList>("needed");
        QTest::addColumn<QStringList>("notYet");
        const QStringList heavy = {QStringLiteral("libQt6Pdf"), QStringLiteral("libqpdf"),
                                   QStringLiteral("libQt6Multimedia")};
        QTest::newRow("1 training") << 1 << QStringList{QStringLiteral("libcrix_part1.so")}
                                    << QStringList{QStringLiteral("libcrix_part3.so"), QStringLiteral("libcrix_part4.so"),
                                                   QStringLiteral("libcrix_part5.so"), QStringLiteral("libcrix_part2.so"),
                                                   QStringLiteral("libcrixmedia.so"),
                                                   // printing opens its library when used
                                                   QStringLiteral("libcrixprint.so"), QStringLiteral("libQt6PrintSupport"),
                                                   // the spell checker opens Hunspell when it reads a dictionary
                                                   QStringLiteral("libcrixhunspell.so"), QStringLiteral("libhunspell"),
                                                   // nor is the plan database opened for the first page
                                                   QStringLiteral("libqsqlite"), QStringLiteral("libsqlite3"),
                                                   // the pictures are read as PNG without asking every
                                                   // image format plugin
                                                   QStringLiteral("libqgif"), QStringLiteral("libqjpeg"),
                                                   QStringLiteral("libqsvg")}
                                           + heavy;
        QTest::newRow("2 guided analysis, compiled in")
            << 2 << QStringList{}
            << QStringList{QStringLiteral("libcrix_part1.so"), QStringLiteral("libcrix_part2.so"),
                           QStringLiteral("libcrix_part3.so")}
                   + heavy;
        QTest::newRow("3 plan generation")
            << 3
            << QStringList{QStringLiteral("libcrix_part3.so"), QStringLiteral("libcrixpdfview.so"),
                           QStringLiteral("libcrixpdfkit.so"), QStringLiteral("libQt6Pdf"), QStringLiteral("libqpdf")}
            << QStringList{QStringLiteral("libcrix_part1.so"), QStringLiteral("libQt6Multimedia")};
        QTest::newRow("A appendices") << 4
                                      << QStringList{QStringLiteral("libcrix_part4.so"), QStringLiteral("libcrixpdfview.so"),
                                                     QStringLiteral("libQt6Pdf")}
                                      << QStringList{QStringLiteral("libcrix_part3.so"), QStringLiteral("libqpdf")};
        QTest::newRow("T tools") << 5 << QStringList{QStringLiteral("libcrix_part5.so")}
                                 << QStringList{QStringLiteral("libcrix_part1.so"), QStringLiteral("libcrix_part3.so")}
                                        + heavy;
    }

    void startsAtTheRememberedPart()
    {
        QFETCH(int, part);
        QFETCH(QStringList, needed);
        QFETCH(QStringList, notYet);
        const Started s = start(part);
        QVERIFY2(s.exitCode == 0, qPrintable(s.out + s.err));
        const QRegularExpressionMatch shown =
            QRegularExpression(QStringLiteral("^painted \\d+ part (\\d) page (\\d+)"), QRegularExpression::MultilineOption)
                .match(s.out);
        QVERIFY2(shown.hasMatch(), qPrintable(s.out + s.err));
        QCOMPARE(shown.captured(1).toInt(), part);
        QVERIFY(shown.captured(2).toInt() / 1000 == part);
        // Nothing went wrong on the way (the error handler writes to the log
        // and, without a window, to the error output).
        QVERIFY2(!s.err.contains(QStringLiteral("crix:")), qPrintable(s.err));
        for (const QString& lib : needed)
            QVERIFY2(loads(s, lib), qPrintable(lib + QStringLiteral(" was not loaded")));
        for (const QString& lib : notYet)
            QVERIFY2(!loads(s, lib), qPrintable(lib + QStringLiteral(" was loaded before it was needed")));
    }
};

QTEST_MAIN(TestProgramStart)
#include "tst_programstart.moc"
