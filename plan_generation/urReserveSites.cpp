/*
 * Builds the Emergency Operating Sites sheet from one master query of every site and its country
 * name. Each site gets a captioned block grouped on ReserveSiteID, whose footer captures the
 * site's attached document. The detail band then prints the description, address, numbers,
 * directions, resource counts and activation procedures, in that order.
 */
#include "urReserveSites.h"

#include "data/Dataset.h"

using namespace crix;
using namespace crix::reports;

// Sorting by name and then ReserveSiteID keeps sites that share a name in a fixed order, and keeps
// each site's rows together for the group on that ID.
TfrmReserveSite::TfrmReserveSite(const QString& connectionName) : TfrmInfoSheet(20, connectionName)
{
    // CountryID -1 (no country chosen yet) matches no country: the site
    // prints with the country empty.
    qryReserveSites = addQuery(QStringLiteral("qryReserveSites"),
                               QStringLiteral("SELECT ReserveSites.*, Countries.Country FROM ReserveSites "
                                              "LEFT JOIN Countries ON Countries.CountryID = ReserveSites.CountryID "
                                              "ORDER BY ReserveSites.ReserveSite COLLATE LOCALE, ReserveSites.ReserveSiteID"));
    setIntroduction(QStringLiteral(
        "The places the organisation can move to when its own premises cannot be used: where each is, how to "
        "reach it, what it offers and how it is opened. Sorted alphabetically by name."));

    DataBand& level = QuickRep1.master();
    level.dataset = qryReserveSites;
    ReportGroup& block = addCaptionedBlock(level, QStringLiteral("ReserveSiteID"), qryReserveSites,
                                           QStringLiteral("ReserveSite"), false);
    captureDocuments(*block.footer, qryReserveSites);

    ReportBand& detail = level.detail(QStringLiteral("DetailBand1"), 0);
    TRecordLines(detail, 4).rich(QStringLiteral("Description:"), qryReserveSites, QStringLiteral("Description"));
    mAddress = &addLines(detail).address(qryReserveSites);

    TRecordLines numbers = addLines(detail);
    // Caption and column pairs, added in array order as the lines of one block, so reordering the
    // array reorders the printout.
    const std::pair<const char*, const char*> lines[] = {
        {"Geographical Area:", "GeoArea"},   {"Primary Phone:", "PrimaryTel"},   {"Backup Phone:", "BackupTel"},
        {"Alternate Phone:", "AltTel"},      {"Primary Fax:", "PrimaryFax"},     {"Backup Fax:", "BackupFax"},
        {"Alternate Fax:", "AltFax"},        {"Mobile Phone 1:", "MobilePhone1"}, {"Mobile Phone 2:", "MobilePhone2"},
        {"Mobile Phone 3:", "MobilePhone3"},
    };
    for (const auto& [caption, field] : lines)
        numbers.data(QString::fromLatin1(caption), qryReserveSites, QLatin1String(field));

    addLines(detail).rich(QStringLiteral("Directions from Normal Operating Site:"), qryReserveSites, QStringLiteral("Directions"));
    // The server and workstation counts share one block under the "Available Resources:" caption.
    TRecordLines resources = addLines(detail);
    resources.caption(QStringLiteral("Available Resources:"));
    resources.data(QStringLiteral("Servers:"), qryReserveSites, QStringLiteral("NumServers"));
    resources.data(QStringLiteral("Workstations:"), qryReserveSites, QStringLiteral("NumWorkstations"));
    addLines(detail).rich(QStringLiteral("Activation Procedures:"), qryReserveSites, QStringLiteral("ActivationProcess"));
}
