/*
 * Holds the record checks of every page that has them, and tests them against the values a page's
 * form reports. Each set gives the page, its dataset, the name of its page control, its checks in
 * the order they are tried, and its saved and updated messages. The helpers records, contacts and
 * computers build the sets that share a pattern. The sets are built once on first use. evaluate
 * walks a set's checks in order, skips the full ones unless a full check is asked for, and
 * collects advice. It stops at the first failing check and returns that check's tab, focus,
 * message and buttons.
 */
#include "RecordRules.h"

#include "PageRows.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace recordrules {

namespace {

using K = CheckKind;

// The address and opening-hours warnings are shared by the checks of several pages.
const QString kStreet = QStringLiteral("Please enter a complete address, including street or building name.");
const QString kCity = QStringLiteral("Please enter a complete address, including a city or town.");
const QString kZipcode = QStringLiteral("Please enter a complete address, including a zipcode.");
const QString kCountry = QStringLiteral("Please enter a complete address, including a country.");
const QString kOpening = QStringLiteral("The Opening Time must be earlier than the Closing Time.");

// Lets the table below be written with plain UTF-8 literals.
QString s(const char* text) { return QString::fromUtf8(text); }

// A check on one control: b stays empty, and a focus left out becomes an empty name. In the
// computers checks below, an empty focus leaves the focus where the tab puts it.
RecordCheck check(K kind, const char* a, bool full, const QString& message, int tab, const char* focus = "")
{
    return {kind, s(a), QString(), full, message, tab, s(focus)};
}

// A check that combines two controls, a and b, for the kinds that test a pair.
RecordCheck check2(K kind, const char* a, const char* b, bool full, const QString& message, int tab, const char* focus = "")
{
    return {kind, s(a), s(b), full, message, tab, s(focus)};
}

// For example, postText("backup", "saved") gives "This backup record has been saved.".
QString postText(const char* what, const char* done) { return QStringLiteral("This %1 record has been %2.").arg(s(what), s(done)); }

// The tab control is named after the page, so page 8 uses "PageControl8". The saved and updated
// messages come from what, through postText.
RecordRuleSet records(int page, const char* dataset, const char* what, QList<RecordCheck> checks)
{
    return {page, s(dataset), QStringLiteral("PageControl%1").arg(page), std::move(checks), postText(what, "saved"),
            postText(what, "updated")};
}

// The key technology providers, key customers and key vendors share their
// checks: the contact details of up to two contacts and the opening hours.
RecordRuleSet contacts(int page, const char* dataset, const char* nameControl, const QString& nameMessage, const QString& who,
                       bool document, K countryKind, const char* what)
{
    // The page number goes into each control name built below, for example "eCity%1" on page 18
    // becomes "eCity18".
    const QString p = QString::number(page);
    // The page number stands inside the name, before the contact's digits
    // ("eEmail" 18 "11"); built by joining, as "%11" would read as one placeholder.
    auto c = [&](const QString& pattern) {
        // Page 18 with "eEmail%111": at is 6, left(6) is "eEmail", mid(8) is "11", so the name is
        // "eEmail1811".
        const qsizetype at = pattern.indexOf(QLatin1String("%1"));
        return pattern.left(at) + p + pattern.mid(at + 2);
    };
    // Puts who into the message, for example "customer" on page 18 or "tech support provider" on
    // page 11.
    auto msg = [&](const char* text) { return s(text).arg(who); };
    QList<RecordCheck> list;
    // The name check is not full, so it runs on every post, and it sets no focus.
    list << RecordCheck{K::Empty, s(nameControl), {}, false, nameMessage, 0, {}};
    // The country test depends on the caller. Page 11 passes NoCountryOrBelow1, so its key must be
    // a number of at least 1. Pages 18 and 19 pass NoCountry, which only needs a key to be there.
    list << RecordCheck{countryKind, c(QStringLiteral("cboCountries%1")), {}, false, kCountry, 1, c(QStringLiteral("cboCountries%1"))};
    // Only page 11 passes document as true, so only its set tests a document box (on tab 6).
    if (document)
        list << RecordCheck{K::NoPdf, c(QStringLiteral("eDocument%1")), {}, false,
                            msg("You can only associate a PDF document with this %1."), 6, c(QStringLiteral("eDocument%1"))};
    list << RecordCheck{K::Empty, c(QStringLiteral("eProductDescription%1")), {}, true,
                        msg("Please enter a short description of the product or service supplied by this %1."), 0,
                        c(QStringLiteral("eProductDescription%1"))};
    // Fails only when both times are valid and the opening time is later. The focus goes to the
    // closing time.
    list << RecordCheck{K::OpeningAfterClosing, c(QStringLiteral("dtpStartHours%1")), c(QStringLiteral("dtpCloseHours%1")), true,
                        kOpening, 0, c(QStringLiteral("dtpCloseHours%1"))};
    // Page 11 gives "eAddress111": the page digits, then the 1 of the first address line.
    list << RecordCheck{K::Empty, c(QStringLiteral("eAddress%11")), {}, true, kStreet, 1, {}};
    list << RecordCheck{K::Empty, c(QStringLiteral("eCity%1")), {}, true, kCity, 1, c(QStringLiteral("eCity%1"))};
    list << RecordCheck{K::Empty, c(QStringLiteral("eZipcode%1")), {}, true, kZipcode, 1, c(QStringLiteral("eZipcode%1"))};
    // The contact digits follow the page, so on page 19 the first contact's first name is
    // "eFirstName191".
    list << RecordCheck{K::Empty, c(QStringLiteral("eFirstName%11")), {}, true,
                        msg("Please enter the first name of the first contact for this %1."), 2, {}};
    list << RecordCheck{K::Empty, c(QStringLiteral("eLastName%11")), {}, true,
                        msg("Please enter the last name of the first contact for this %1."), 2, c(QStringLiteral("eLastName%11"))};
    list << RecordCheck{K::Empty, c(QStringLiteral("eEmail%111")), {}, true,
                        msg("Please enter at least one email address for the first contact for this %1."), 2,
                        c(QStringLiteral("eEmail%111"))};
    list << RecordCheck{K::Empty, c(QStringLiteral("eBizTel%111")), {}, true,
                        msg("Please enter at least one business telephone number for the first contact for this %1."), 3, {}};
    // Fails when the other contact address is filled in but its title is blank. An empty address
    // needs no title.
    list << RecordCheck{K::NotEmptyAndEmpty, c(QStringLiteral("eOther%11")), c(QStringLiteral("eOtherTitle%11")), true,
                        msg("Please enter a short title for the other contact address for the first contact for this %1."), 3,
                        c(QStringLiteral("eOtherTitle%11"))};
    // The same rule for the second contact, whose fields are on tab 5.
    list << RecordCheck{K::NotEmptyAndEmpty, c(QStringLiteral("eOther%12")), c(QStringLiteral("eOtherTitle%12")), true,
                        msg("Please enter a short title for the other contact address for the second contact for this %1."), 5,
                        c(QStringLiteral("eOtherTitle%12"))};
    // what gives, for example, "This key vendor record has been saved.".
    return records(page, dataset, what, list);
}

// The network equipment and the workstations: the same checks, the servers'
// type of server only on the network equipment.
RecordRuleSet computers(int page, const char* dataset, const char* nameControl, const QString& what, bool serverType)
{
    // These names carry nothing after the placeholder, so arg can fill it directly, for example
    // "eOs%1" becomes "eOs23".
    const QString p = QString::number(page);
    QList<RecordCheck> list;
    list << RecordCheck{K::Empty, s(nameControl), {}, false, QStringLiteral("Please enter the name of this %1.").arg(what), 0, {}};
    // Only page 23 (serverType true) requires a server type, on tab 1.
    if (serverType)
        list << RecordCheck{K::Empty, QStringLiteral("cboServerType%1").arg(p), {}, false,
                            QStringLiteral("Please select the type of server from the pick list."), 1, {}};
    // The network equipment focuses its list of computer types, the
    // workstations leave the focus where their tab puts it.
    list << RecordCheck{K::Empty, QStringLiteral("cboPlatform%1").arg(p), {}, false,
                        QStringLiteral("Please select a type of computer for this %1.").arg(what), 1,
                        serverType ? QStringLiteral("cboPlatform%1").arg(p) : QString()};
    // The document check is not full, so a wrong document stops even a post that is not a full
    // check.
    list << RecordCheck{K::NoPdf, QStringLiteral("eDocument%1").arg(p), {}, false,
                        QStringLiteral("You can only associate a PDF document with this %1.").arg(what), 3, QStringLiteral("eDocument%1").arg(p)};
    list << RecordCheck{K::Empty, QStringLiteral("eOs%1").arg(p), {}, true,
                        QStringLiteral("Please enter the name of the operating system installed on this %1.").arg(what), 0,
                        QStringLiteral("eOs%1").arg(p)};
    list << RecordCheck{K::Empty, QStringLiteral("eDescription%1").arg(p), {}, true,
                        QStringLiteral("Please enter a short description of this %1.").arg(what), 3, QStringLiteral("eDescription%1").arg(p)};
    // Written out in full, but it gives the same messages records would, for example "This
    // workstation record has been saved.".
    return {page, s(dataset), QStringLiteral("PageControl%1").arg(p), list, QStringLiteral("This %1 record has been saved.").arg(what),
            QStringLiteral("This %1 record has been updated.").arg(what)};
}

// The sets are listed by ascending page. Within a set, the order of the checks is the order
// evaluate tries them, so the first failing one in the list is the one the user is told about.
QList<RecordRuleSet> buildRuleSets()
{
    // The organisation pages use these general messages and not a per-record text.
    const QString saved = QStringLiteral("This data has been saved.");
    const QString updated = QStringLiteral("This data has been updated.");
    QList<RecordRuleSet> sets;

    // Page 3 has no page-control name, and its checks use tab -1, as do pages 5 and 7.
    sets << RecordRuleSet{3, QStringLiteral("tblOrganisation3"), {},
                          {check(K::Empty, "cboIndustry3", false, s("Please select an industry or sector."), -1, "cboIndustry3"),
                           check2(K::ShowsOtherAndEmpty, "cboIndustry3", "eOther3", false,
                                  s("Please enter an alternative industry or sector, or select one from the picklist."), -1, "eOther3")},
                          saved, saved};
    // The page 4 document check has no focus name, so a bad document changes only the tab.
    sets << RecordRuleSet{4, QStringLiteral("tblOrganisation4"), QStringLiteral("PageControl4"),
                          {check(K::NoCountryOrBelow1, "cboCountries4", false, kCountry, 0, "cboCountries4"),
                           check(K::NoPdf, "eDocument4", false, s("You can only associate a PDF document with this organization."), 1),
                           check(K::Empty, "eAddress41", true, kStreet, 0),
                           check(K::Empty, "eCity4", true, kCity, 0, "eCity4"),
                           check(K::Empty, "eZipcode4", true, kZipcode, 0, "eZipcode4")},
                          updated, updated};
    // The main telephone is a full check, so a post without a full check stores page 5 without it.
    sets << RecordRuleSet{5, QStringLiteral("tblOrganisation5"), {},
                          {check(K::Empty, "eMainTel5", true, s("Please enter a main telephone number."), -1, "eMainTel5")},
                          updated, updated};
    // The number of remote workers is required like the number of employees.
    sets << RecordRuleSet{7, QStringLiteral("tblOrganisation7"), {},
                          {check(K::Empty, "cboNumEmployees7", false, s("Please select the number of employees in your organization."), -1,
                                 "cboNumEmployees7"),
                           check(K::Empty, "cboNumRemotes7", false, s("Please select the number of remote workers in your organization."), -1,
                                 "cboNumRemotes7")},
                          saved, saved};

    // The Advice check comes last in this list. A failing check earlier in the list returns before
    // it is reached, so the home telephone advice is collected only when every other check passes.
    sets << records(8, "tblKeyStaff8", "key staff member",
                    {check(K::Empty, "eFirstName8", false, s("Please enter the first name of this key staff member."), 0),
                     check(K::Empty, "eLastName8", false, s("Please enter the last name of this key staff member."), 0, "eLastName8"),
                     check(K::NoCountry, "cboCountries8", false, kCountry, 2, "cboCountries8"),
                     check(K::Empty, "eEmail81", true, s("Please enter at least one email address for this key staff member."), 0, "eEmail81"),
                     check(K::Empty, "eBizTel81", true, s("Please enter at least one business telephone number for this key staff member."), 1),
                     check2(K::NotEmptyAndEmpty, "eOther8", "eOtherTitle8", true, s("Please enter a short title for the other contact address."),
                            1, "eOtherTitle8"),
                     check(K::Empty, "eAddress81", true, kStreet, 2),
                     check(K::Empty, "eCity8", true, kCity, 2, "eCity8"),
                     check(K::Empty, "eZipcode8", true, kZipcode, 2, "eZipcode8"),
                     check(K::Advice, "eHomeTel8", true, s("It is recommended that you include the home telephone number for key staff members."), -1)});

    // The key tech support providers are the only contacts set that also checks a PDF document.
    sets << contacts(11, "tblKeyTechSupport11", "eProviderName11", s("Please enter the name of this key tech support provider."),
                     s("tech support provider"), true, K::NoCountryOrBelow1, "key tech support provider");

    // The NoTickedItem check names the summary tree "tvKeyStaff12b" and counts the ticks in its
    // selection tree. On failure the focus goes to "tvKeyStaff12a".
    sets << records(12, "tblEServices12", "emergency service",
                    {check(K::Empty, "eServiceName12", false, s("Please enter the name of this emergency service."), 0),
                     check(K::NoTickedItem, "tvKeyStaff12b", false,
                           s("Please select the staff members that are responsible for this emergency service."), 1, "tvKeyStaff12a"),
                     check(K::Empty, "eProvider12", true, s("Please enter the name of the provider of this emergency service."), 0, "eProvider12"),
                     check(K::Empty, "eContact12", true, s("Please enter a contact name for this emergency service."), 0, "eContact12"),
                     check(K::Empty, "eBizTel121", true, s("Please enter a contact telephone number for this emergency service."), 0, "eBizTel121")});

    // Kept in a local so its saved message can be replaced before it is added.
    RecordRuleSet sites = records(13, "tblReserveSites13", "emergency operating site",
                    {check(K::Empty, "eReserveSite13", false, s("Please enter the name of this emergency operating site."), 0),
                     check(K::Empty, "eNumWorkstations13", false, s("Please enter number of workstations at this site."), 0, "eNumWorkstations13"),
                     check(K::Empty, "eNumServers13", false, s("Please enter number of servers at this site."), 0, "eNumServers13"),
                     check(K::NoCountryOrBelow1, "cboCountries13", false, kCountry, 1, "cboCountries13"),
                     check(K::NoPdf, "eDocument13", false, s("You can only associate a PDF document with this emergency operating site."), 4,
                           "eDocument13"),
                     check(K::Empty, "eAddress131", true, kStreet, 1),
                     check(K::Empty, "eCity13", true, kCity, 1, "eCity13"),
                     check(K::Empty, "eZipcode13", true, kZipcode, 1, "eZipcode13"),
                     check(K::Empty, "ePrimaryTel13", true, s("Please enter at least one business telephone number for this emergency site."), 2,
                           "ePrimaryTel13"),
                     check(K::Empty, "eDirections13", true, s("Please enter driving or other directions to this site."), 4, "eDirections13"),
                     check(K::Empty, "eActivationProcess13", true, s("Please enter how this site is activated."), 5, "eActivationProcess13")});
    sites.savedText = sites.updatedText; // a new site reads "updated" too
    sets << sites;

    // The staff selection check (EmptyAndNoTickedItem) fails only when the document box is empty
    // and no staff member is ticked. A record with a document passes it. The NoPdf check comes
    // before it, so a bad document is reported first.
    sets << records(17, "tblIndIssues17", "industry issue",
                    {check(K::Empty, "eIndIssue17", false, s("Please enter a title for this issue."), 0),
                     check(K::NoPdf, "eDocument17", false, s("You can only associate a PDF document with this industry issue."), 1, "eDocument17"),
                     check2(K::EmptyAndNoTickedItem, "eDocument17", "tvKeyStaff17b", false,
                            s("Please select the staff members that are responsible for this industry issue."), 2, "tvKeyStaff17a"),
                     check(K::Empty, "eDescription17", true, s("Please enter a detailed description of what is involved in this issue."), 1,
                           "eDescription17")});

    // Pages 18 and 19 check only that a country key is present, and have no document check.
    sets << contacts(18, "tblKeyClients18", "eClientName18", s("Please enter the name of this key customer."), s("customer"), false,
                     K::NoCountry, "key customer");
    sets << contacts(19, "tblKeyVendors19", "eVendorName19", s("Please enter the name of this key vendor."), s("vendor"), false,
                     K::NoCountry, "key vendor");

    // Built directly because postText("critical record", ...) would give "This critical record
    // record has been saved."; these messages name the record once.
    sets << RecordRuleSet{20, QStringLiteral("tblCriticalRecords20"), QStringLiteral("PageControl20"),
                          {check(K::Empty, "eRecord20", false, s("Please enter the name of this critical record."), 0),
                           check(K::NoPdf, "eDocument20", false, s("You can only associate a PDF document with this critical record."), 1,
                                 "eDocument20"),
                           check(K::Empty, "eMedia20", true, s("Please enter the media on which this critical record is stored."), 0, "eMedia20"),
                           check(K::Empty, "eLocation20", true, s("Please enter the location of this critical record."), 0, "eLocation20"),
                           check(K::Empty, "eDescription20", true, s("Please enter a description of this critical record."), 1, "eDescription20"),
                           check(K::NoTickedItem, "tvKeyStaff20b", true, s("You must select the member of staff responsible for this critical record."),
                                 2, "tvKeyStaff20a"),
                           check(K::NoTickedItem, "tvBizFunctions20b", true,
                                 s("Please select the business functions to which this critical record is relevant."), 3, "tvBizFunctions20a")},
                          s("This critical record has been saved."), s("This critical record has been updated.")};

    sets << records(22, "tblSoftware22", "software",
                    {check(K::Empty, "eSoftware22", false, s("Please enter the name of this software."), 0),
                     check(K::NoPdf, "eDocument22", false, s("You can only associate a PDF document with this software."), 1, "eDocument22"),
                     check(K::Empty, "eVendor22", true, s("Please enter the vendor of this software."), 0, "eVendor22"),
                     check(K::Empty, "ePlatform22", true, s("Please enter the operating system on which this software runs."), 0, "ePlatform22"),
                     check(K::Empty, "eDescription22", true, s("Please enter a brief description of this software's business function."), 1,
                           "eDescription22")});

    // Page 23 adds the server type check and focuses its platform list; page 24 does neither.
    sets << computers(23, "tblLANServers23", "eLANServer23", s("network equipment"), true);
    sets << computers(24, "tblWorkstations24", "eWorkstation24", s("workstation"), false);

    // Page 26 checks its connection and delivery lists on every post, and the address and contact
    // fields only on a full check.
    sets << records(26, "tblOutsourcedResources26", "outsourced resource",
                    {check(K::Empty, "eOutsourcedResource26", false, s("Please enter the name of this outsourced resource."), 0, "eOutsourcedResource26"),
                     check(K::Empty, "cboConnection26", false, s("Please select a connection type for this outsourced resource."), 0, "cboConnection26"),
                     check(K::Empty, "cboDelivery26", false, s("Please select a delivery type for this outsourced resource."), 0, "cboDelivery26"),
                     check(K::NoCountry, "cboCountries26", false, kCountry, 2, "cboCountries26"),
                     check(K::NoPdf, "eDocument26", false, s("You can only associate a PDF document with this outsourced resource."), 3, "eDocument26"),
                     check(K::Empty, "eCompany26", true, s("Please enter the name of the company providing this outsourced resource."), 1, "eCompany26"),
                     check(K::Empty, "eContactName26", true, s("Please enter the name of a contact person."), 1, "eContactName26"),
                     check(K::Empty, "eBizTel261", true, s("Please enter at least one business telephone number for this resource person."), 1,
                           "eBizTel261"),
                     check(K::Empty, "eEmail261", true, s("Please enter at least one email address for this resource person."), 1, "eEmail261"),
                     check(K::Empty, "eAddress261", true, kStreet, 2, "eAddress261"),
                     check(K::Empty, "eCity26", true, kCity, 2, "eCity26"),
                     check(K::Empty, "eZipcode26", true, kZipcode, 2, "eZipcode26"),
                     check(K::Empty, "eDescription26", true, s("Please enter a short description of this outsourced resource."), 3, "eDescription26"),
                     check(K::NoTickedItem, "tvBizFunctions26b", true,
                           s("Please select the business functions which are supported by this outsourced resource."), 4, "tvBizFunctions26a")});

    // The business functions tree of page 27 is a full check on tab 2, with the focus on its
    // selection tree "tvBizFunctions27a".
    sets << records(27, "tblCommTechnologies27", "communications technology",
                    {check(K::Empty, "eCommTechnology27", false, s("Please enter the name of this communications technology."), 0, "eCommTechnology27"),
                     check(K::Empty, "cboCommTechType27", false, s("Please select a communication type for this communications technology."), 0,
                           "cboCommTechType27"),
                     check(K::NoPdf, "eDocument27", false, s("You can only associate a PDF document with this communications technology."), 1,
                           "eDocument27"),
                     check(K::Empty, "eProvider27", true, s("Please enter the name of the provider of this communications technology."), 0,
                           "eProvider27"),
                     check(K::Empty, "eDescription27", true, s("Please enter a description of this communications technology."), 1, "eDescription27"),
                     check(K::NoTickedItem, "tvBizFunctions27b", true,
                           s("Please select the business functions to which this communications technology is relevant."), 2, "tvBizFunctions27a")});

    // EmptyAndNoCountry asks for a country only while the document box is empty, so a record with
    // a document may be stored without one.
    sets << records(28, "tblInternetResources28", "internet resource",
                    {check(K::Empty, "eInternetRes28", false, s("Please enter the name of this Internet resource."), 0, "eInternetRes28"),
                     check(K::Empty, "cboConnection28", false, s("Please select a connection type for this Internet resource."), 0, "cboConnection28"),
                     check(K::Empty, "cboDelivery28", false, s("Please select a delivery type for this Internet resource."), 0, "cboDelivery28"),
                     check(K::NoPdf, "eDocument28", false, s("You can only associate a PDF document with this Internet resource."), 1, "eDocument28"),
                     check2(K::EmptyAndNoCountry, "eDocument28", "cboCountries28", false, kCountry, 4, "cboCountries28"),
                     check(K::Empty, "eDescription28", true, s("Please enter a short description of this Internet resource."), 1, "eDescription28"),
                     check(K::Empty, "eCompany28", true, s("Please enter the name of the company providing this Internet resource."), 3, "eCompany28"),
                     check(K::Empty, "eContactName28", true, s("Please enter the name of a contact person."), 3, "eContactName28"),
                     check(K::Empty, "eBizTel281", true, s("Please enter at least one business telephone number for this resource person."), 3,
                           "eBizTel281"),
                     check(K::Empty, "eEmail281", true, s("Please enter at least one email address for this resource person."), 3, "eEmail281"),
                     check(K::Empty, "eAddress281", true, kStreet, 4, "eAddress281"),
                     check(K::Empty, "eCity28", true, kCity, 4, "eCity28"),
                     check(K::Empty, "eZipcode28", true, kZipcode, 4, "eZipcode28"),
                     check(K::NoTickedItem, "tvBizFunctions28b", true,
                           s("Please select the business functions which are supported by this Internet resource."), 5, "tvBizFunctions28a")});

    // EmptyAndEmpty asks for a description only while the document box is empty as well.
    sets << records(29, "tblBackups29", "backup",
                    {check(K::Empty, "eBackup29", false, s("Please enter the name of this backup."), 0),
                     check(K::Empty, "cboSoftware29", false, s("You must select the software used to perform this backup."), 0, "cboSoftware29"),
                     check(K::Empty, "cboFrequency29", false, s("Please select a backup frequency for this backup."), 0, "cboFrequency29"),
                     check(K::Empty, "cboType29", false, s("Please select a backup type for this backup."), 0, "cboType29"),
                     check(K::Empty, "cboMedia29", false, s("Please select the media used to store this backup."), 0, "cboMedia29"),
                     check(K::Empty, "cboLocation29", false, s("Please select a location where this backup is stored."), 0, "cboLocation29"),
                     check(K::Empty, "cboContent29", false, s("Please select the type of content stored on this backup."), 0, "cboContent29"),
                     check(K::NoPdf, "eDocument29", false, s("You can only associate a PDF document with this backup."), 1),
                     check2(K::EmptyAndEmpty, "eDocument29", "eDescription29", false, s("Please enter a description of this backup."), 1,
                            "eDescription29"),
                     check(K::Empty, "eBackupProcess29", true, s("Please enter a description of how to make this backup."), 2, "eBackupProcess29"),
                     check(K::Empty, "eRestore29", true, s("Please enter a description of how this backup is restored."), 3, "eRestore29"),
                     check(K::NoTickedItem, "tvComputers29b", true,
                           s("Please select the servers and workstations that are backed up on this backup."), 4, "tvComputers29a")});
    return sets;
}

// Controls named "cbo…" are read by their key, so a list counts as empty when no entry is chosen,
// whatever text it shows.
bool isList(const QString& control) { return control.startsWith(QLatin1String("cbo")); }

// For example, "cboPlatform24" with no selected entry is empty, and "eOs23" holding only spaces is
// empty too.
bool isEmpty(const QString& control, const IRecordForm& form)
{
    if (isList(control))
        return form.key(control).isNull();
    // A name of blanks only names nothing.
    return form.text(control).trimmed().isEmpty();
}

// Only a null key counts as no country here, so a key of 0 or -1 passes. NoCountryOrBelow1 also
// refuses those.
bool noCountry(const QString& control, const IRecordForm& form) { return form.key(control).isNull(); }

// Fewer than one ticked item, so a tree name that gives 0 fails.
bool noTicked(const QString& tree, const IRecordForm& form) { return form.tickedItems(tree) <= 0; }

} // namespace

// A directory whose name ends in ".pdf" does not count as an existing file.
bool IRecordForm::fileExists(const QString& path) const
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

// The static local is built on the first call only. The returned sets never change afterwards, so
// pointers into them, such as CheckResult::failed, stay valid.
const QList<RecordRuleSet>& recordRuleSets()
{
    static const QList<RecordRuleSet> sets = buildRuleSets();
    return sets;
}

const RecordRuleSet* recordRuleSet(int page) { return rowOfPage(recordRuleSets(), page); }

// The dataset name is matched case-insensitively and the first match wins. For example,
// "TBLKEYSTAFF8" finds page 8, and an unknown name gives null.
const RecordRuleSet* recordRuleSet(const QString& dataset)
{
    for (const RecordRuleSet& r : recordRuleSets())
        if (r.dataset.compare(dataset, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

// The extension counts only when its dot comes after the last "\", "/" or ":". For example,
// "C:\docs\a.pdf" gives ".pdf", "C:\v1.2\notes" gives an empty string, "report" (dot and separator
// both -1) gives an empty string, and "a." gives ".".
QString documentExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    qsizetype sep = -1;
    for (QChar c : {QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char(':')})
        sep = std::max(sep, path.lastIndexOf(c));
    return dot > sep ? path.mid(dot) : QString();
}

// An empty path means no document and is no problem. The extension is compared case-insensitively,
// so ".PDF" passes. Existence is tested only for a PDF path, so a non-PDF file that does not exist
// reports NotPdf.
DocumentProblem documentProblem(const QString& path, const IRecordForm& form)
{
    if (path.isEmpty())
        return DocumentProblem::None;
    if (documentExtension(path).compare(QLatin1String(".pdf"), Qt::CaseInsensitive) != 0)
        return DocumentProblem::NotPdf;
    return form.fileExists(path) ? DocumentProblem::None : DocumentProblem::Missing;
}

// Used by evaluate in place of the check's own message when a PDF path names no existing file.
QString missingDocumentMessage(const QString& path)
{
    return QStringLiteral("The PDF document \"%1\" cannot be found.\rPlease choose the document with the button beside the box, "
                          "or clear the box.")
        .arg(path);
}

// True when the check finds a problem in the form. Advice uses the same test as Empty, but
// evaluate does not stop on it.
bool fails(const RecordCheck& c, const IRecordForm& form)
{
    switch (c.kind) {
    case K::Empty:
    case K::Advice:
        return isEmpty(c.a, form);
    case K::NotEmptyAndEmpty:
        return !isEmpty(c.a, form) && isEmpty(c.b, form);
    case K::NoCountry:
        return noCountry(c.a, form);
    // The key must convert to a whole number of at least 1. A null key, a key that is not a
    // number, 0 or -1 (a site stored without a country) all fail.
    case K::NoCountryOrBelow1: {
        const QVariant key = form.key(c.a);
        bool ok = false;
        const qlonglong k = key.toLongLong(&ok);
        return key.isNull() || !ok || k < 1;
    }
    case K::NoPdf:
        return documentProblem(form.text(c.a), form) != DocumentProblem::None;
    // An unset or invalid time passes. Equal times pass too, so only 18:00 against 17:00 fails,
    // not 17:00 against 17:00.
    case K::OpeningAfterClosing: {
        const QTime start = form.time(c.a), close = form.time(c.b);
        return start.isValid() && close.isValid() && start > close;
    }
    case K::NoTickedItem:
        return noTicked(c.a, form);
    case K::EmptyAndNoTickedItem:
        return isEmpty(c.a, form) && noTicked(c.b, form);
    case K::EmptyAndEmpty:
        return isEmpty(c.a, form) && isEmpty(c.b, form);
    case K::EmptyAndNoCountry:
        return isEmpty(c.a, form) && noCountry(c.b, form);
    // Fails only when the shown text is exactly "Other" (case-sensitive) and the second box is
    // blank.
    case K::ShowsOtherAndEmpty:
        return form.text(c.a) == QLatin1String("Other") && isEmpty(c.b, form);
    }
    // A kind outside those listed passes.
    return false;
}

// With no failing check, the result carries only the advice collected.
CheckResult evaluate(const RecordRuleSet& rules, const IRecordForm& form, bool fullCheck)
{
    CheckResult result;
    for (const RecordCheck& c : rules.checks) {
        // Full checks run only when the caller asks for a full check.
        if (c.full && !fullCheck)
            continue;
        if (!fails(c, form))
            continue;
        // Advice adds its message and the walk goes on to the next check.
        if (c.kind == K::Advice) {
            result.advice << c.message;
            continue;
        }
        // The result points into the static rule sets, which outlive it.
        result.failed = &c;
        result.tab = c.tab;
        result.focus = c.focus;
        result.type = crix::MsgType::Warning;
        // The opening-time warning gets OK only and help context 0. Every other failing check gets
        // OK and Help with kCheckHelpContext.
        if (c.kind == K::OpeningAfterClosing) {
            result.message = c.message;
            result.buttons = crix::mbOK;
            result.helpContext = 0;
        } else {
            result.message = c.message;
            // A PDF path that names no file gets the message with the path in it. A path that is
            // not a PDF keeps the check's own message.
            if (c.kind == K::NoPdf && documentProblem(form.text(c.a), form) == DocumentProblem::Missing)
                result.message = missingDocumentMessage(form.text(c.a));
            result.buttons = crix::mbOK | crix::mbHelp;
            result.helpContext = kCheckHelpContext;
        }
        // Advice of later checks is not shown when the post stops.
        result.advice.clear();
        return result;
    }
    return result;
}

// Accepts one or two hour digits and two minute digits, with blanks around them. For example, "
// 9:05 " gives 09:05, and "9:5" does not match and gives a null time. "25:00" matches, but
// QTime(25, 0) is invalid.
QTime parseTime(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return {};
    return QTime(m.captured(1).toInt(), m.captured(2).toInt());
}

} // namespace recordrules
