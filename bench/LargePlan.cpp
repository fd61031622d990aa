/*
 * Builds the benchmarks' large plan. It sets up a temporary user folder with redirected settings
 * and a copy of the delivered database. One transaction then fills it with categories, functions,
 * staff, programs and workstations, linked by fixed formulas, so the same shape always gives the
 * same data. Note texts come from a seeded generator and are wrapped as RTF.
 */
#include "LargePlan.h"

#include "core/MessageDlg.h"
#include "settings/Settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

namespace crix::bench {

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    // The middle value after sorting; with an even count it is the upper of the two middle values
    // (4 values give the third smallest). An empty list gives 0.
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

static void exec(QSqlQuery& q)
{
    // Any failed statement stops the run with its query and error.
    if (!q.exec())
        qFatal("%s: %s", qPrintable(q.lastQuery()), qPrintable(q.lastError().text()));
}

namespace {

// Sentences of a plan's notes, deterministic for a seed: a few to a few
// dozen words each, some of them in paragraphs of their own.
QString noteText(quint32 seed, int minWords, int maxWords)
{
    static const QStringList words = QStringLiteral(
        "the incident management team meets in the emergency operating centre when the plan is invoked "
        "each member has a deputy and a list of contacts the server room holds the backup tapes which are "
        "collected every evening by the courier and stored off the premises key suppliers are telephoned "
        "in the order of the call tree customers hear from the account managers within two hours staff "
        "work from home where they can the recovery site has twenty desks telephones and printers "
        "payroll runs on the last working day of the month invoices are approved by the finance manager "
        "the warehouse keeps a spare laptop licence keys are held in the safe the insurance policy covers "
        "water fire and theft deliveries arrive before nine the reception desk answers calls until six")
                                         .split(QLatin1Char(' '));
    auto rnd = [&seed] {
        // Each call advances the seed in place and returns 24 bits of it, so one seed always
        // yields the same text.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xffffff;
    };
    // The word count lies between minWords and maxWords, both included.
    const int count = minWords + int(rnd() % quint32(maxWords - minWords + 1));
    QString text;
    bool capital = true;
    for (int i = 0; i < count; ++i) {
        QString w = words[int(rnd() % quint32(words.size()))];
        if (capital)
            w[0] = w[0].toUpper();
        capital = false;
        text += w;
        const quint32 r = rnd() % 100;
        // About 8 words in 100 end a sentence, and the last word always does; 2 of those 8 also
        // end the paragraph with an RTF "\par". Among the other words, values 8 to 11 add a comma.
        if (i + 1 == count || r < 8) {
            text += r < 2 ? QStringLiteral(".\\par ") : QStringLiteral(". ");
            capital = true;
        } else {
            text += r < 12 ? QStringLiteral(", ") : QStringLiteral(" ");
        }
    }
    // Drops the space left after the final full stop.
    return text.trimmed();
}

// A note as the notes editors store it.
QString rtfNote(const QString& text)
{
    // One font at size 18 half-points, closed with a paragraph end.
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Verdana;}}\\f0\\fs18 ") + text + QStringLiteral("\\par}");
}

} // namespace

// Fills a copy of the delivered database with a large organisation.
void generateLargePlan(const QString& path, const LargePlanShape& shape)
{
    // A scale below 1 is taken as 1. Scale 2 gives 80 categories, 1,000 functions, 10,000 staff,
    // 400 programs and 4,000 workstations.
    const int n = std::max(1, shape.scale);
    const int categories = 40 * n, functions = 500 * n, staffCount = 5000 * n, programs = 200 * n,
              workstations = 2000 * n;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gen"));
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(path));
        QSqlQuery q(db);
        q.exec(QStringLiteral("BEGIN"));
        // Only the delivered business functions and categories are cleared before the new rows go
        // in.
        q.exec(QStringLiteral("DELETE FROM BizFunctions"));
        q.exec(QStringLiteral("DELETE FROM FunctionCats"));
        QSqlQuery cat(db), fn(db), staff(db), link(db), sw(db), ws(db), wsl(db), wss(db);
        cat.prepare(QStringLiteral("INSERT INTO FunctionCats (FunctionCatID, FunctionCat) VALUES (?, ?)"));
        fn.prepare(QStringLiteral("INSERT INTO BizFunctions (BizFunctionID, FunctionCatID, BizFunction, Critical, TimingID, ImpactID) VALUES (?, ?, ?, ?, ?, ?)"));
        for (int c = 1; c <= categories; ++c) {
            cat.addBindValue(c);
            // Names are zero-padded so they sort as text: "Category 07" at scale 1, "Category 007"
            // at larger scales.
            cat.addBindValue(QStringLiteral("Category %1").arg(c, n > 1 ? 3 : 2, 10, QLatin1Char('0')));
            exec(cat);
        }
        for (int f = 1; f <= functions; ++f) {
            fn.addBindValue(f);
            // Functions go round the categories in turn, so function 41 lands in category 1.
            fn.addBindValue((f - 1) % categories + 1);
            fn.addBindValue(QStringLiteral("Business function %1").arg(f, n > 1 ? 4 : 3, 10, QLatin1Char('0')));
            // Odd functions are critical, stored as -1. Timing ids cycle through 1 to 7 and impact
            // ids through 1 to 5.
            fn.addBindValue(f % 2 ? -1 : 0);
            fn.addBindValue(f % 7 + 1);
            fn.addBindValue(f % 5 + 1);
            exec(fn);
        }
        staff.prepare(QStringLiteral("INSERT INTO KeyStaff (KeyStaffID, LastName, FirstName, Initials, Title, Email1, BizTel1, City, CountryID, Notes) "
                                     "VALUES (?, ?, ?, ?, 'Office manager', ?, '+353 1 555 0100', 'Dublin', 1, ?)"));
        link.prepare(QStringLiteral("INSERT INTO KeyStaffBizFunction (KeyStaffID, BizFunctionID) VALUES (?, ?)"));
        for (int s = 1; s <= staffCount; ++s) {
            staff.addBindValue(s);
            // Multiplying by 7919 moves surnames away from id order: at scale 1, staff 1 gets
            // "Surname2919".
            staff.addBindValue(QStringLiteral("Surname%1").arg(s * 7919 % staffCount, n > 1 ? 5 : 4, 10, QLatin1Char('0')));
            staff.addBindValue(QStringLiteral("First%1").arg(s % 300));
            staff.addBindValue(s % 3 ? QVariant(QStringLiteral("J")) : QVariant());
            staff.addBindValue(QStringLiteral("staff%1@example.org").arg(s));
            staff.addBindValue(shape.notes ? rtfNote(noteText(quint32(s), 20, 250))
                                           : QStringLiteral("{\\rtf1\\ansi\\deff0 Responsible for the morning shift.\\par}"));
            exec(staff);
            for (int k = 0; k < 3; ++k) {
                link.addBindValue(s);
                // At scale 1, staff 1 links to functions 14, 115 and 216; the steps of 101 keep a
                // member's three functions apart.
                link.addBindValue((s * 13 + k * 101) % functions + 1);
                exec(link);
            }
        }
        sw.prepare(QStringLiteral("INSERT INTO Software (SoftwareID, Software, Vendor, Version, Description) VALUES (?, ?, ?, ?, ?)"));
        for (int s = 1; s <= programs; ++s) {
            sw.addBindValue(s);
            sw.addBindValue(QStringLiteral("Program %1").arg(s));
            sw.addBindValue(QStringLiteral("Vendor %1").arg(s % 30));
            sw.addBindValue(QStringLiteral("%1.0").arg(s % 9));
            // Multiplying the seed gives a program different text from staff with the same id.
            // Without notes, the description is null.
            sw.addBindValue(shape.notes ? QVariant(rtfNote(noteText(quint32(s) * 31u, 15, 120))) : QVariant());
            exec(sw);
        }
        q.exec(QStringLiteral("SELECT MIN(PlarformID), COUNT(*) FROM Platforms"));
        q.next();
        const int firstPlatform = q.value(0).toInt();
        // A platform count of 0 is taken as 1, so the modulo below always has a divisor.
        const int platforms = std::max(1, q.value(1).toInt());
        ws.prepare(QStringLiteral("INSERT INTO Workstations (WorkstationID, Workstation, Vendor, CPU, RAM, HD, OS, PlatformID, Network, Description) "
                                  "VALUES (?, ?, 'Maker', '4 cores', '16 GB', '512 GB', 'Linux', ?, -1, ?)"));
        wsl.prepare(QStringLiteral("INSERT INTO WorkstationBizFunction (WorkstationID, BizFunctionID) VALUES (?, ?)"));
        wss.prepare(QStringLiteral("INSERT INTO WorkstationSoftware (WorkstationID, SoftwareID) VALUES (?, ?)"));
        for (int w = 1; w <= workstations; ++w) {
            ws.addBindValue(w);
            ws.addBindValue(QStringLiteral("PC-%1").arg(w, 4, 10, QLatin1Char('0')));
            ws.addBindValue(firstPlatform + w % platforms);
            ws.addBindValue(shape.notes ? QVariant(rtfNote(noteText(quint32(w) * 17u, 15, 150))) : QVariant());
            exec(ws);
            for (int k = 0; k < 5; ++k) {
                wsl.addBindValue(w);
                // Both terms are even and the function count is even, so every key is odd and
                // critical: workstation 1 links to 3, 5, 7, 9 and 11.
                wsl.addBindValue((w * 2 + k * 2) % functions + 1); // odd keys are the critical functions
                exec(wsl);
            }
            for (int k = 0; k < 3; ++k) {
                wss.addBindValue(w);
                // At scale 1, workstation 1 runs programs 2, 52 and 102.
                wss.addBindValue((w + k * 50) % programs + 1);
                exec(wss);
            }
        }
        if (!q.exec(QStringLiteral("COMMIT")))
            qFatal("commit: %s", qPrintable(q.lastError().text()));
        // ANALYZE, after the commit, gives SQLite's query planner statistics for the filled
        // tables.
        q.exec(QStringLiteral("ANALYZE"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("gen"));
}

void copyDeliveredDatabase(const QString& path)
{
    const QString delivered = QStringLiteral(CRIX_SHARE_DIR) + QStringLiteral("/database/crix2.mdb");
    // QFile::copy does not overwrite, so the target must not exist yet.
    if (!QFile::copy(delivered, path))
        qFatal("%s is missing: build the target crix_database first", qPrintable(delivered));
    // Owner read and write, so the copy can be filled even when the delivered file is read-only.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

LargePlanInstall::LargePlanInstall(const LargePlanShape& shape)
{
    // Every dialog is printed to stderr and answered OK, so none waits for a user.
    setMessageHandler([](const MessageRecord& r) {
        std::fprintf(stderr, "dialog: %s\n", qPrintable(r.text));
        return MsgResult::OK;
    });
    // Settings are pointed at the temporary folder before the reset, so the run reads and writes
    // them there, not in the user's own settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + QStringLiteral("/config"));
    Settings::resetForTesting();
    // The data folder must exist before the database is copied into it.
    QDir().mkpath(m_dir.path() + QStringLiteral("/data"));
    copyDeliveredDatabase(databasePath());
    QElapsedTimer gen;
    gen.start();
    generateLargePlan(databasePath(), shape);
    std::printf("generated the large plan database in %.0f ms (%lld bytes)\n", ms(gen), QFileInfo(databasePath()).size());
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Harbex"), QStringLiteral("CRIX"));
    s.setValue(QStringLiteral("DatabaseLocation"), m_dir.path() + QStringLiteral("/data/"));
    // Country 1 is also the CountryID given to every generated staff member.
    s.setValue(QStringLiteral("DVCountry"), 1);
}

QString LargePlanInstall::databasePath() const
{
    return m_dir.path() + QStringLiteral("/data/crix2.mdb");
}

} // namespace crix::bench
