/*
 * Builds the Network Equipment List: one record block per server, grouped on LANServerID, whose
 * footer captures the attached document. Each block's detail band prints the name, activation
 * time, type, the shared computer lines and a description. Under it come a software list and a
 * supported-functions list, both linked to the master on LANServerID; their datasets are kept in
 * qrySoftware and qryFunctions.
 */
#include "urServers.h"

#include "data/Dataset.h"

using namespace crix;
using namespace crix::reports;
using namespace frame;

// The {time} slot leads the ORDER BY, so the key timeOrdered puts there sorts first. Server type,
// name and finally LanServerID break ties.
TfrmServer::TfrmServer(const QString& connectionName) : TfrmInfoSheet(26, connectionName)
{
    // A server whose type or platform is missing still prints, with the
    // lookup's text empty.
    qryLanServers = addQuery(
        QStringLiteral("qryLanServers"),
        timeOrdered(QStringLiteral("SELECT LANServers.LanServerID AS LANServerID, LANServers.LanServer, Timings.Timing, "
                       "ServerTypes.ServerType, LANServers.Vendor, LANServers.OrderNo, LANServers.CPU, LANServers.RAM, "
                       "LANServers.HD, Platforms.Platform, LANServers.OS, LANServers.CDROM, LANServers.Modem, "
                       "LANServers.Network, LANServers.WiFi, LANServers.Other, LANServers.Description, "
                       "LANServers.Document, LANServers.TimingID FROM LANServers "
                       "LEFT JOIN ServerTypes ON ServerTypes.ServerTypeID = LANServers.ServerTypeID "
                       "LEFT JOIN Platforms ON Platforms.PlarformID = LANServers.PlatformID "
                       "LEFT JOIN Timings ON Timings.TimingID = LANServers.TimingID "
                       "ORDER BY {time}, ServerTypes.ServerType COLLATE LOCALE, "
                       "LANServers.LanServer COLLATE LOCALE, LANServers.LanServerID")));
    setIntroduction(QStringLiteral(
        "Every server and network device of the organisation with its hardware, the programs installed on it and "
        "the business functions that depend on it. One device per page, sorted by activation time: the ones "
        "needed first after an incident come first."));

    DataBand& level = QuickRep1.master();
    level.dataset = qryLanServers;
    // The group key must match the LANServerID alias in the select, which is also the link field
    // of both sub-lists below.
    ReportGroup& block = addRecordBlock(level, QStringLiteral("LANServerID"), true, qryLanServers, QStringLiteral("LanServer"));
    captureDocuments(*block.footer, qryLanServers);

    ReportBand& detail = level.detail(QStringLiteral("DetailBand1"), 0);
    TRecordLines lines(detail, 4);
    lines.data(QStringLiteral("LAN Server Name:"), qryLanServers, QStringLiteral("LanServer"));
    lines.timing(QStringLiteral("Activation Time:"), qryLanServers);
    lines.data(QStringLiteral("Server Type:"), qryLanServers, QStringLiteral("ServerType"));
    addComputerLines(lines, qryLanServers);
    addLines(detail, 6).rich(QStringLiteral("Description:"), qryLanServers, QStringLiteral("Description"));

    // The software caption beside the first program and the functions
    // caption after the programs print only with software; the functions
    // follow either way.
    DataBand& software = addSoftwareList(level, qryLanServers, QStringLiteral("LANServerSoftware"), QStringLiteral("LANServerID"));
    // The software dataset is created by addSoftwareList; keeping its pointer exposes it beside
    // the master query.
    qrySoftware = software.dataset;
    addListCaption(software.setFooter(QStringLiteral("GroupFooterBand2"), 0), QStringLiteral("Business Functions Supported:"), 6);

    // None, because the functions caption already comes from the software band's footer; a server
    // with no software therefore lists its functions uncaptioned.
    qryFunctions = addFunctionsList(level, qryLanServers, QStringLiteral("qryFunctions"),
                                    QStringLiteral("LANServerBizFunction"), QStringLiteral("LANServerID"),
                                    TFunctionsCaption::None)
                       .dataset;
}
