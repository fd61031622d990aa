#pragma once
// The plan-copy fixture with what the selection page tests set up and read
// back: staff, categories and functions, an injected failure, the messages.
#include "PlanFixture.h"

namespace analysis_test {

struct Plan : crix::test::PlanCopy {
    // The first column of every row, joined by commas.
    QString column(const QString& statement, const QVariantList& values = {}) const
    {
        QSqlQuery q = run(statement, values);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out.join(QLatin1Char(','));
    }
    int staff(const QString& last, const QString& first, int ceo = 0, int responsibility = 0) const
    {
        return insert(QStringLiteral("INSERT INTO KeyStaff (LastName, FirstName, CEO, DRResponsibility) VALUES (?, ?, ?, ?)"),
                      {last, first, ceo, responsibility});
    }
    int category(const QString& name) const { return insert(QStringLiteral("INSERT INTO FunctionCats (FunctionCat) VALUES (?)"), {name}); }
    int function(int category, const QString& name, bool critical = true, int timing = 0, int impact = 0) const
    {
        return insert(QStringLiteral("INSERT INTO BizFunctions (FunctionCatID, BizFunction, Critical, TimingID, ImpactID) VALUES (?, ?, ?, ?, ?)"),
                      {category, name, critical ? -1 : 0, timing, impact});
    }
    // A statement that fails while it writes the row the condition names.
    void failOn(const QString& event, const QString& table, const QString& condition) const
    {
        run(QStringLiteral("CREATE TEMP TRIGGER injected BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                .arg(event, table, condition));
    }
    void healed() const { run(QStringLiteral("DROP TRIGGER injected")); }
    // The texts of the messages shown so far.
    QStringList messages() const
    {
        QStringList out;
        for (const crix::MessageRecord& r : dialogs.shown())
            out << r.text;
        return out;
    }
};

} // namespace analysis_test
