/*
 * Builds one contact-sheet report from a TContactSheet descriptor, so the same code serves every
 * sheet the descriptor describes. contactQuery writes the SELECT over the descriptor's table, and
 * the constructor registers it as the master query. The constructor then lays out a block per
 * record: the first group of lines, a secondary-contact group, the address and the notes. Two
 * beforePrint handlers read the master's current row as each record prints, to fill the opening
 * hours and to decide whether the second contact shows.
 */
#include "urContactSheet.h"

#include "urFamilies.h"

#include "data/Dataset.h"

using namespace crix;
using namespace crix::reports;

namespace {

// Every column is qualified with the sheet's table, and first and second are SQL expressions that
// come back as Contact1 and Contact2. Sorting by name under the locale collation, then by key,
// keeps records with equal names in a fixed order. For table KeyClients with nameField Customer
// and keyField KeyClientID, the query ends "ORDER BY KeyClients.Customer COLLATE LOCALE,
// KeyClients.KeyClientID".
QString contactQuery(const TContactSheet& s, bool documents, const QString& first, const QString& second)
{
    const QString t = QString::fromLatin1(s.table);
    QStringList columns = {
        t + QLatin1Char('.') + QLatin1String(s.keyField),
        t + QLatin1Char('.') + QLatin1String(s.nameField),
    };
    for (const char* c : {"ProductDescription", "StartHours", "CloseHours", "Address1", "Address2", "Address3", "City",
                          "State", "Zipcode"})
        columns << t + QLatin1Char('.') + QLatin1String(c);
    columns << QStringLiteral("Countries.Country") << first + QStringLiteral(" AS Contact1")
            << second + QStringLiteral(" AS Contact2");
    // The names ending in 2 (Title2, BizTel12 and so on) are the second contact's columns:
    // contactLines reads them by adding the suffix "2" to the first contact's names.
    for (const char* c : {"FirstName2", "LastName2", "Title", "BizTel1", "BizTel2", "HomeTel", "Mobile", "Pager",
                          "Email1", "Email2", "OtherTitle", "Other", "Title2", "BizTel12", "BizTel22", "HomeTel2",
                          "Mobile2", "Pager2", "Email12", "Email22", "OtherTitle2", "Other2", "Notes"})
        columns << t + QLatin1Char('.') + QLatin1String(c);
    // Document is selected only when documents is set, which the constructor sets only when the
    // sheet has a document array to fill.
    if (documents)
        columns << t + QStringLiteral(".Document");
    // A record whose country is missing (or not chosen yet) still prints,
    // with an empty country.
    return QStringLiteral("SELECT %1 FROM %2 LEFT JOIN Countries ON Countries.CountryID = %2.CountryID "
                          "ORDER BY %2.%3 COLLATE LOCALE, %2.%4")
        .arg(columns.join(QStringLiteral(", ")), t, QLatin1String(s.nameField), QLatin1String(s.keyField));
}

// s is the column suffix: empty for the primary contact, "2" for the secondary, so "Title" + "2"
// reads Title2.
void contactLines(TRecordLines& lines, Dataset* ds, const QString& s)
{
    lines.data(QStringLiteral("Title:"), ds, QStringLiteral("Title") + s);
    lines.numbers(ds, s);
}

} // namespace

TfrmContactSheet::TfrmContactSheet(const TContactSheet& s, const QString& connectionName)
    : TfrmInfoSheet(s.reportId, connectionName)
{
    const QString table = QString::fromLatin1(s.table);
    const bool documents = documentArray() != nullptr;
    master = addQuery(QString::fromLatin1(s.query),
                      contactQuery(s, documents, personNameSql(table), personNameSql(table, QStringLiteral("2"))));
    setIntroduction(QString::fromUtf8(s.introduction));

    DataBand& level = QuickRep1.master();
    level.dataset = master;
    ReportGroup& block = addRecordBlock(level, QString::fromLatin1(s.keyField), true, master, QString::fromLatin1(s.nameField));
    // Capturing on the block footer records the page where the record's block ends.
    if (documents)
        captureDocuments(*block.footer, master);

    ReportBand& detail = level.detail(QStringLiteral("DetailBand1"), 0);
    TRecordLines first(detail, 4);
    first.data(QString::fromUtf8(s.nameCaption), master, QString::fromLatin1(s.nameField));
    first.data(QStringLiteral("Product/Service Description:"), master, QStringLiteral("ProductDescription"));
    lblOpeningHours = &first.label(QStringLiteral("Hours of Operation:"), QStringLiteral("lblOpeningHours"));
    first.data(QStringLiteral("Primary Contact Name:"), master, QStringLiteral("Contact1"));
    contactLines(first, master, QString());
    // The hours label has no field of its own, so it is refilled from the master's current row
    // each time a record's detail prints.
    detail.beforePrint = [this](ReportBand&, bool&) { lblOpeningHours->text = families::openingHours(*master); };

    TRecordLines contact2 = addLines(detail);
    contact2.data(QStringLiteral("Secondary Contact Name:"), master, QStringLiteral("Contact2"));
    contactLines(contact2, master, QStringLiteral("2"));
    // Setting print to false drops the whole secondary group for a record whose FirstName2 and
    // LastName2 are both empty.
    contact2.band().beforePrint = [this](ReportBand&, bool& print) { print = families::hasSecondContact(*master); };

    mAddress = &addLines(detail).address(master);
    addLines(detail).rich(QString::fromUtf8(s.notesCaption), master, QStringLiteral("Notes"));
}
