#include "StaffNames.h"

namespace staffnames {

QString plainNameSql(const QString& table)
{
    return QStringLiteral("IFNULL(%1.LastName, '') || ', ' || IFNULL(%1.FirstName, '') || ' ' || IFNULL(%1.Initials, '')")
        .arg(table);
}

QString listedNameSql(const QString& table)
{
    const QString name = plainNameSql(table);
    // PARTITION BY compares exactly (binary), as the summary trees find their
    // entries: "Smith, John" and "smith, john" read as two names already.
    return QStringLiteral("CASE WHEN COUNT(*) OVER (PARTITION BY %1) > 1 AND TRIM(IFNULL(%2.Title, '')) <> '' "
                          "THEN RTRIM(%1) || ' (' || TRIM(%2.Title) || ')' ELSE %1 END")
        .arg(name, table);
}

QString listedName(const QString& plainName, const QString& jobTitle, bool ambiguous)
{
    const QString title = jobTitle.trimmed();
    if (!ambiguous || title.isEmpty())
        return plainName;
    // "Smith, John " without initials loses its trailing blank first.
    QString name = plainName;
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name + QStringLiteral(" (") + title + QLatin1Char(')');
}

} // namespace staffnames
