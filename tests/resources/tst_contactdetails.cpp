// The maker's contact details are written once: every delivered text and
// setting default names them through the contact file, no other address or
// telephone number of the maker is left anywhere the program ships, and the
// values reach the texts escaped for their format.

#include "ExternalTools.h"
#include "TestSupport.h"

#include "resources/ContactDetails.h"
#include "settings/SettingKeys.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace crix;

namespace {

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What the program ships: the resources of every deliverable and the
// scripts that write some of them, the setting defaults, the appendix
// sources.
QStringList deliveredFiles()
{
    const QString root = test::sourceDir();
    QStringList files{root + QStringLiteral("/platform/settings/SettingKeys.h")};
    for (const QString& folder : {QStringLiteral("/resources"), QStringLiteral("/scripts/content")}) {
        QDirIterator it(root + folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            static const QRegularExpression text(QStringLiteral("\\.(rtf|txt|html?|ini|css|sql|py|json)$"));
            if (text.match(path).hasMatch() && !path.endsWith(QLatin1String("/contact/contact-details.ini")))
                files << path;
        }
    }
    return files;
}

} // namespace

class TestContactDetails : public QObject {
    Q_OBJECT
private slots:
    // The file gives every detail the texts name.
    void everyDetailIsGiven()
    {
        for (const char* key : {"Name", "Street", "Town", "Telephone", "Email", "Web", "ProductPage", "VersionPage", "ReaderPage"})
            QVERIFY2(!contact::detail(QLatin1String(key)).isEmpty(), key);
        QVERIFY(contact::detail(QStringLiteral("Email")).contains(QLatin1Char('@')));
        QCOMPARE(contact::detail(QStringLiteral("email")), contact::detail(QStringLiteral("Email")));
    }

    // No delivered text spells out an address of its own: a mail address,
    // the maker's or the example domains, the example street or telephone
    // number stand only in the contact file; every %CONTACT_...% a text
    // names is a detail the file gives.
    void noOtherAddressIsLeft()
    {
        const QString mail = contact::detail(QStringLiteral("Email"));
        const QString domain = mail.section(QLatin1Char('@'), 1);
        const QRegularExpression address(QStringLiteral("[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+"));
        const QRegularExpression named(QStringLiteral("%CONTACT_([A-Z]+)%"));
        QStringList known;
        for (const QString& k : contact::keys())
            known << k.toUpper();
        const QStringList spelled{domain, QStringLiteral("example.com"), contact::detail(QStringLiteral("Street")),
                                  contact::detail(QStringLiteral("Telephone")), QStringLiteral("Example Road"),
                                  QStringLiteral("555 0100")};
        int files = 0;
        int names = 0;
        for (const QString& path : deliveredFiles()) {
            const QString text = readAll(path);
            ++files;
            const auto m = address.match(text);
            QVERIFY2(!m.hasMatch(), qPrintable(path + QStringLiteral(": ") + m.captured()));
            for (const QString& s : spelled)
                QVERIFY2(!text.contains(s, Qt::CaseInsensitive), qPrintable(path + QStringLiteral(": ") + s));
            for (auto it = named.globalMatch(text); it.hasNext();) {
                const QString key = it.next().captured(1);
                QVERIFY2(known.contains(key), qPrintable(path + QStringLiteral(": ") + key));
                ++names;
            }
        }
        QVERIFY(files > 100);
        QVERIFY(names >= 10);
    }

    // The support settings ship with the file's values.
    void settingDefaults()
    {
        const auto dflt = [](const SettingDef* def) { return expandDefault(QString::fromLatin1(def->packagedDefault), QStringLiteral("/p/")); };
        QCOMPARE(dflt(setting::SupportMailAddress.def), contact::detail(QStringLiteral("Email")));
        QCOMPARE(dflt(setting::VersionInfoPage.def), contact::detail(QStringLiteral("VersionPage")));
        QCOMPARE(dflt(setting::ReaderDownloadPage.def), contact::detail(QStringLiteral("ReaderPage")));
        for (const SettingDef& def : allSettings())
            QVERIFY2(!dflt(&def).contains(QLatin1String("%CONTACT_")), def.key);
    }

    // A value goes into a text as its format writes it; what is no detail
    // of the file stays as it stands.
    void expansion_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString mail = contact::detail(QStringLiteral("Email"));
        QTest::newRow("plain") << int(contact::Format::Plain) << "Write to %CONTACT_EMAIL%." << QStringLiteral("Write to %1.").arg(mail);
        QTest::newRow("twice") << int(contact::Format::Plain) << "%CONTACT_EMAIL% %CONTACT_EMAIL%" << mail + QLatin1Char(' ') + mail;
        QTest::newRow("unknown") << int(contact::Format::Rtf) << "%CONTACT_FAX% and %contact_email%" << "%CONTACT_FAX% and %contact_email%";
        QTest::newRow("no marker") << int(contact::Format::Html) << "100% sure" << "100% sure";
    }
    void expansion()
    {
        QFETCH(int, format);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(contact::expand(text, contact::Format(format)), expected);
    }

    // The back cover of the Resource Guide is laid out with the details.
    void backCover()
    {
        const QString pdf = test::shareDir() + QStringLiteral("/appendices/crix-back-cover.pdf");
        QVERIFY(QFileInfo(pdf).isFile());
        QProcess p;
        p.start(crix::test::findTool(QStringLiteral("pdftotext")), {pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        for (const char* key : {"Name", "Street", "Town", "Telephone", "Email", "Web"})
            QVERIFY2(text.contains(contact::detail(QLatin1String(key))), key);
        QVERIFY(!text.contains(QLatin1String("%CONTACT_")));
    }
};

QTEST_GUILESS_MAIN(TestContactDetails)
#include "tst_contactdetails.moc"
