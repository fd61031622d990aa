/*
 * Holds the nine pick-list definitions in one static table and builds every user-facing text of
 * the editors from a definition: the save, cancel, delete and refusal messages and the button
 * hints. Before asking about a delete, the caller gets the dependent records from recordsUsing,
 * which runs one query per kUses row of the list, and passes those lines to deleteQuestion. The
 * table lives for the whole program, so pointers returned by pickListOfPage stay valid.
 */
#include "PickLists.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace tools {

namespace {

// Expands the short argument list into a PickListDef. The name fills both the component stem and
// the table field, and the help context is always the page plus two, so Countries on page 12 gets
// help context 14. canDelete defaults to true, and Industries is the one row that passes false.
PickListDef row(int page, const char* name, const char* key, const char* column, const char* gridTitle,
                const char* pageCaption, const char* scrollPrefix, const char* newLabel, const char* item,
                const char* hintTitle, const char* consequence, bool canDelete = true)
{
    return {page,
            QString::fromLatin1(name),
            QString::fromLatin1(name),
            QString::fromLatin1(key),
            QString::fromLatin1(column),
            QString::fromLatin1(gridTitle),
            QString::fromLatin1(pageCaption),
            QString::fromLatin1(scrollPrefix),
            QString::fromLatin1(newLabel),
            QString::fromLatin1(item),
            QString::fromLatin1(hintTitle),
            page + 2,
            QString::fromLatin1(consequence),
            canDelete};
}

// The consequence sentence shared by ConnectionTypes and DeliveryTypes, whose entries both feed
// pages 26 and 28.
const char* const kResources = "All outsourced and Internet resources listed in Part 2 Pages 26 & 28 of this type "
                               "will also be deleted!";
// Shared by ContentTypes and MediaTypes, because both are used by the backups of page 29.
const char* const kBackups = "All backups listed in Part 2 Page 29 of this type will also be deleted!";

// The records that the database's delete triggers remove with an entry: the
// table, its column that holds the entry's key, how a record is named and
// which records the trigger keeps (the two leading emergency operating sites
// only lose their country).
struct RecordUse {
    // Matched against PickListDef::table, so one list can have several rows here.
    const char* list;
    int page;
    const char* table;
    const char* column;
    // An SQL expression rather than only a column name, pasted into the SELECT list. The KeyStaff
    // row joins last and first name and trims the separator that a missing part leaves behind.
    const char* name;
    // An SQL condition pasted in as AND NOT (...), or nullptr to take every record that matches
    // the key.
    const char* kept;
};

// Rows are grouped by list, and recordsUsing walks them in this order, so its output follows them
// table by table. Industries has no row here, which fits its never being deleted.
const RecordUse kUses[] = {
    {"CommTechTypes", 27, "CommTechnologies", "CommTechTypeID", "CommTechnology", nullptr},
    {"ConnectionTypes", 26, "OutsourcedResources", "ConnectionTypeID", "OutsourcedResource", nullptr},
    {"ConnectionTypes", 28, "InternetResources", "ConnectionTypeID", "InternetResource", nullptr},
    {"ContentTypes", 29, "Backups", "ContentTypeID", "Backup", nullptr},
    {"Countries", 8, "KeyStaff", "CountryID", "trim(ifnull(LastName, '') || ', ' || ifnull(FirstName, ''), ', ')", nullptr},
    {"Countries", 11, "KeyTechSupport", "CountryID", "Vendor", nullptr},
    {"Countries", 13, "ReserveSites", "CountryID", "ReserveSite", "ReserveSiteID IN (4, 5)"},
    {"Countries", 18, "KeyClients", "CountryID", "Customer", nullptr},
    {"Countries", 19, "KeyVendors", "CountryID", "Vendor", nullptr},
    {"Countries", 26, "OutsourcedResources", "CountryID", "OutsourcedResource", nullptr},
    {"Countries", 28, "InternetResources", "CountryID", "InternetResource", nullptr},
    {"DeliveryTypes", 26, "OutsourcedResources", "DeliveryID", "OutsourcedResource", nullptr},
    {"DeliveryTypes", 28, "InternetResources", "DeliveryID", "InternetResource", nullptr},
    {"MediaTypes", 29, "Backups", "MediaTypeID", "Backup", nullptr},
    {"Platforms", 23, "LANServers", "PlatformID", "LanServer", nullptr},
    {"Platforms", 24, "Workstations", "PlatformID", "Workstation", nullptr},
    {"ServerTypes", 23, "LANServers", "ServerTypeID", "LanServer", nullptr},
};

// More names than this make the question too long to read; the rest are counted.
constexpr int kListedRecords = 10;

} // namespace

const QList<PickListDef>& pickLists()
{
    // Built on the first call only, with the rows in page order from 9 to 17.
    static const QList<PickListDef> lists = {
        row(9, "CommTechTypes", "CommTechTypeID", "CommTechType", "Communication Technology Types",
            " Communication Technology Types", " Communication Technology Type: ", "New Comms Technology Type",
            "communication technology type", "Comms Technology Type",
            "All communication technologies listed in Part 2 Page 27 of this type will also be deleted!"),
        row(10, "ConnectionTypes", "ConnectionTypeID", "ConnectionType", "Connection Types", " Connection Types",
            " Connection Type: ", "New Connection Type", "connection type", "Connection Type", kResources),
        row(11, "ContentTypes", "ContentTypeID", "ContentType", "Content Types", " Content Types", " Content Type: ",
            "New Content Type", "content type", "Content Type", kBackups),
        row(12, "Countries", "CountryID", "Country", "Countries", " Countries", " Country: ", "New Country", "country",
            "Country", "All addresses listed in Part 2 of this type will also be deleted!"),
        row(13, "DeliveryTypes", "DeliveryID", "Delivery", "Delivery Types", " Delivery Types", " Delivery Type: ",
            "New Delivery Type", "delivery type", "Delivery Type", kResources),
        // The organisation's record refers to an industry, and the list must
        // keep "Other": industries are added and renamed, never deleted here.
        row(14, "Industries", "IndustryID", "Industry", "Industries", " Industry Types", " Industry: ", "New Industry",
            "industry", "Industry Type", "", false),
        row(15, "MediaTypes", "MediaTypeID", "MediaType", "Media Types", " Media Types", " Media Type: ",
            "New Media Type", "media type", "Media Type", kBackups),
        row(16, "Platforms", "PlarformID", "Platform", "Platforms", " Platform Types", " Platform: ",
            "New Platform Type", "platform type", "Platform Type",
            "All network equipment and workstations listed in Part 2 Pages 23 & 24 of this type will also be deleted!"),
        row(17, "ServerTypes", "ServerTypeID", "ServerType", "Types of Server", " Server Types", " Server Type: ",
            "New Server Type", "server type", "Server Type",
            "All network equipment listed in Part 2 Page 23 of this type will also be deleted!"),
    };
    return lists;
}

const PickListDef* pickListOfPage(int page)
{
    // A linear search over the nine rows, so a page outside 9..17 gives nullptr.
    for (const PickListDef& d : pickLists())
        if (d.page == page)
            return &d;
    return nullptr;
}

QString postedText(const PickListDef& d, bool inserted)
{
    return QStringLiteral("This %1 has been %2.").arg(d.item, inserted ? QStringLiteral("saved") : QStringLiteral("updated"));
}

QString cancelledText(const PickListDef& d)
{
    return QStringLiteral("Changes to this %1 have been cancelled.").arg(d.item);
}

QString deleteQuestion(const PickListDef& d, const QString& text, const QStringList& records)
{
    // Lines are joined with carriage returns. A list without a consequence sentence, such as
    // Industries, gets only this question, and records is ignored.
    QString q = QStringLiteral("Are you sure you want to delete the %1:\r%2?").arg(d.item, text);
    if (d.consequence.isEmpty())
        return q;
    q += QStringLiteral("\r") + d.consequence;
    // The consequence sentence still appears when nothing depends on the entry, followed by a line
    // saying that no record uses it.
    if (records.isEmpty())
        return q + QStringLiteral("\rNo record in Part 2 uses this %1.").arg(d.item);
    q += QStringLiteral("\rThese records go with it:");
    // With 13 records, mid(0, 10) lists the first ten and the next line adds "... and 3 more.";
    // with 10 or fewer there is no count line.
    for (const QString& r : records.mid(0, kListedRecords))
        q += QStringLiteral("\r    ") + r;
    if (records.size() > kListedRecords)
        q += QStringLiteral("\r    ... and %1 more.").arg(records.size() - kListedRecords);
    return q;
}

QStringList recordsUsing(const PickListDef& d, const QSqlDatabase& db, const QVariant& key)
{
    QStringList out;
    // Each kUses row of this list runs its own query, so Countries runs seven.
    for (const RecordUse& u : kUses) {
        if (d.table != QLatin1String(u.list))
            continue;
        QSqlQuery q(db);
        // Table, column and name expression cannot be bound, so they are pasted into the text and
        // only the key is a bound value. Sorting happens inside each query, so names are ordered
        // within each table but not across the whole result.
        q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4 ORDER BY 1 COLLATE NOCASE")
                      .arg(QLatin1String(u.name), QLatin1String(u.table), QLatin1String(u.column),
                           u.kept ? QStringLiteral(" AND NOT (%1)").arg(QLatin1String(u.kept)) : QString()));
        q.addBindValue(key);
        // A failing query is skipped and adds no lines; the remaining tables are still searched.
        if (!q.exec())
            continue;
        while (q.next()) {
            const QString name = q.value(0).toString().trimmed();
            // A blank or null name still gives a line, such as "a record without a name (page
            // 13)", so every dependent record is counted.
            out << QStringLiteral("%1 (page %2)").arg(name.isEmpty() ? QStringLiteral("a record without a name") : name).arg(u.page);
        }
    }
    return out;
}

QString deletedText(const PickListDef& d)
{
    return QStringLiteral("The %1 has been deleted").arg(d.item);
}

QString refusedText(const PickListDef& d, const QString& text, const QStringList& others)
{
    // The checks run on the trimmed text in this order: empty, longer than kPickListTextSize, then
    // already in the list.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Please type a name for the %1 before you save it.").arg(d.item);
    if (t.size() > kPickListTextSize)
        return QStringLiteral("The name of a %1 can be at most %2 characters long; this one has %3.\r"
                              "Please shorten it before you save it.")
            .arg(d.item)
            .arg(kPickListTextSize)
            .arg(t.size());
    // The comparison ignores case and surrounding spaces. Typing " france " when "France" exists
    // is refused, and the message quotes the stored form "France".
    for (const QString& o : others)
        if (o.trimmed().compare(t, Qt::CaseInsensitive) == 0)
            return QStringLiteral("The list already holds the %1 \"%2\".\rPlease type another name, or Undo.")
                .arg(d.item, o.trimmed());
    return {};
}

QStringList buttonHints(const PickListDef& d)
{
    // Each hint is "title|description": X goes into the title, and x, in lower case, into the
    // description.
    const QString X = d.hintTitle;
    // Page 9 uses the item word because its hint title is abbreviated. Lower-casing the title
    // would give "comms technology type", so the description says "communication technology type"
    // instead.
    const QString x = d.page == 9 ? d.item : d.hintTitle.toLower();
    return {QStringLiteral("New %1|Create a new %2.").arg(X, x),
            QStringLiteral("Edit %1|Edit the current %2.").arg(X, x),
            QStringLiteral("Undo Changes|Undo all changes to the current %1.").arg(x),
            QStringLiteral("Save %1|Save changes to the current %2.").arg(X, x),
            QStringLiteral("Delete %1|Delete the current %2.").arg(X, x),
            QStringLiteral("First %1|Display the first %2.").arg(X, x),
            QStringLiteral("Previous %1|Display the previous %2.").arg(X, x),
            QStringLiteral("Next %1|Display the next %2.").arg(X, x),
            QStringLiteral("Last %1|Display the last %2.").arg(X, x)};
}

} // namespace tools
