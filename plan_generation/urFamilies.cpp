/*
 * Shared event handlers and value formatters that layouts attach to their bands and items. They
 * work on a dataset's current row and on band items looked up by name; an item that is not found
 * is simply skipped. captureDocument fills the document array by record number. The text
 * formatters turn missing or out-of-range values into the kNotAssigned text.
 */
#include "urFamilies.h"

#include "data/Dataset.h"
#include "reports/Formatters.h"

namespace families {

namespace {

// A null value turns into an empty string.
QString text(const Dataset& ds, const QString& field)
{
    return ds.value(field).toString();
}

// Does nothing if the band has no item with that name.
void show(ReportBand& band, const char* name, bool visible)
{
    if (crix::reports::ReportItem* i = band.item(QLatin1String(name)))
        i->visible = visible;
}

} // namespace

// The print flag is left as it is, so the footer still prints with the label empty.
void clearPageNumber(ReportBand& footer, bool&)
{
    if (crix::reports::ReportItem* i = footer.item(QStringLiteral("lblPageNumber")))
        i->text.clear();
}

void captureDocument(TDocumentArray& documents, const Report& report, const Dataset& master)
{
    // recordNumber counts from 1, so record 3 fills element 2. A value of 0 or less means there is
    // no current record, and nothing is stored.
    const int index = report.recordNumber() - 1;
    if (index < 0)
        return;
    // The array is sized from the master's record count before preparing;
    // a record added since then still gets its element.
    if (size_t(index) >= documents.size())
        documents.resize(size_t(index) + 1);
    // The page is stored as decimal text, paired with the record's Document column.
    documents[size_t(index)] = {QString::number(report.pageNumber()), text(master, QStringLiteral("Document"))};
}

// Address1, City, Country and Zipcode are always appended, even when empty. Example: Address2,
// Address3 and State all empty gives four lines: Address1, City, Country, Zipcode.
QStringList addressLines(const Dataset& r)
{
    QStringList lines;
    lines << text(r, QStringLiteral("Address1"));
    for (const char* optional : {"Address2", "Address3"})
        if (const QString t = text(r, QLatin1String(optional)); !t.isEmpty())
            lines << t;
    lines << text(r, QStringLiteral("City"));
    if (const QString state = text(r, QStringLiteral("State")); !state.isEmpty())
        lines << state;
    lines << text(r, QStringLiteral("Country")) << text(r, QStringLiteral("Zipcode"));
    return lines;
}

QString openingHours(const Dataset& r)
{
    return crix::reports::formatTime(r.value(QStringLiteral("StartHours"))) + QStringLiteral(" to ")
        + crix::reports::formatTime(r.value(QStringLiteral("CloseHours")));
}

bool hasSecondContact(const Dataset& r)
{
    // Either half of the name is enough to count as a second contact.
    return !text(r, QStringLiteral("FirstName2")).isEmpty() || !text(r, QStringLiteral("LastName2")).isEmpty();
}

void setYesNoFlags(ReportBand& band, const Dataset& computer)
{
    const std::pair<const char*, const char*> flags[] = {
        {"lblCDROM", "CDROM"}, {"lblModem", "Modem"}, {"lblNetwork", "Network"}, {"lblWiFi", "WiFi"}};
    for (const auto& [label, column] : flags)
        if (crix::reports::ReportItem* i = band.item(QLatin1String(label)))
            i->text = crix::reports::formatYesNo(computer.value(QLatin1String(column)));
}

void categorySubHeader(ReportBand& header, const Dataset& functions)
{
    // Example: on row 1 the header is 44 px with the category at 23. On any later row it is 22 px
    // with the category at 1, so the caption above is hidden.
    const bool first = functions.recNo() == 1;
    header.height = first ? 44 : 22;
    show(header, "lblFunctionsSupported", first);
    if (crix::reports::ReportItem* category = header.item(QStringLiteral("FunctionCat")))
        category->setTop(first ? 23 : 1);
}

bool hasRecords(const Dataset& query)
{
    return query.isActive() && !query.isEmpty();
}

void keyStaffBlock(ReportBand& band, const Dataset& staff)
{
    // An inactive query counts the same as an empty one.
    const bool none = !hasRecords(staff);
    for (const char* name : {"lblUnassigned", "lblUnassignedHeader", "shpUnassigned"})
        show(band, name, none);
    band.height = none ? 53 : 22;
}

namespace {
// Impact keys run 1 to 9; 10 and above count as not assessed.
constexpr qlonglong kFirstUnassessedImpact = 10;
constexpr qlonglong kNotApplicable = 10000;

QString notAssigned()
{
    return QString::fromLatin1(kNotAssigned);
}
} // namespace

QString operationalImpactText(const QVariant& v)
{
    // Null becomes 0, which is out of range. Example: 9999 gives "9999", while 10000 or 0 gives
    // the kNotAssigned text.
    const qlonglong n = v.isNull() ? 0 : v.toLongLong();
    return n >= 1 && n < kNotApplicable ? QString::number(n) : notAssigned();
}

QString impactText(const QVariant& v)
{
    const qlonglong n = v.isNull() ? 0 : v.toLongLong();
    // The upper bound is 10, not 10000: an ImpactID of 10 already prints as the kNotAssigned text.
    return n >= 1 && n < kFirstUnassessedImpact ? QString::number(n) : notAssigned();
}

QString timingText(const QVariant& timing)
{
    const QString t = timing.toString();
    // Text that is only whitespace also counts as unassigned, but non-empty text is returned
    // unchanged.
    return t.trimmed().isEmpty() ? notAssigned() : t;
}

void firstSoftwareRow(ReportBand& band, const Dataset& software)
{
    show(band, "lblSoftware", software.recNo() == 1);
}

QString continuedCaption(const QString& recordName)
{
    const QString name = recordName.simplified();
    // simplified trims the name and collapses inner runs of whitespace: "  Server   Room " gives
    // "Server Room (continued)".
    return name.isEmpty() ? QStringLiteral("(continued)") : name + QStringLiteral(" (continued)");
}

QString otherCaption(const Dataset& r, const QString& suffix)
{
    const QString title = text(r, QStringLiteral("OtherTitle") + suffix);
    // Example: suffix "2" with OtherTitle2 "Fax" gives "Fax:". An empty title gives a single
    // space, not an empty string.
    return title.isEmpty() ? QStringLiteral(" ") : title + QLatin1Char(':');
}

} // namespace families
