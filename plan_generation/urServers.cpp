#include "urServers.h"

#include "data/Dataset.h"

using namespace crix;
using namespace crix::reports;
using namespace frame;

TfrmServer::TfrmServer(const QString& connectionName) : TfrmInfoSheet(26, connectionName)
{
    // A server whose type or platform is missing still prints, with the
    // lookup's text empty.
    qryLanServers = addQuery(
        QStringLiteral("qryLanServers"),
        QStringLiteral("SELECT LANServers.LanServerID AS LANServerID, LANServers.LanServer, Timings.Timing, "
                       "ServerTypes.ServerType, LANServers.Vendor, LANServers.OrderNo, LANServers.CPU, LANServers.RAM, "
                       "LANServers.HD, Platforms.Platform, LANServers.OS, LANServers.CDROM, LANServers.Modem, "
                       "LANServers.Network, LANServers.WiFi, LANServers.Other, LANServers.Description, "
                       "LANServers.Document, LANServers.TimingID FROM LANServers "
                       "LEFT JOIN ServerTypes ON ServerTypes.ServerTypeID = LANServers.ServerTypeID "
                       "LEFT JOIN Platforms ON Platforms.PlarformID = LANServers.PlatformID "
                       "LEFT JOIN Timings ON Timings.TimingID = LANServers.TimingID "
                       "ORDER BY LANServers.TimingID, ServerTypes.ServerType COLLATE LOCALE, "
                       "LANServers.LanServer COLLATE LOCALE, LANServers.LanServerID"));
    qrySoftware = addQuery(QStringLiteral("qrySoftware"),
                           QStringLiteral("SELECT Software.SoftwareID, Software.Software FROM LANServerSoftware "
                                          "JOIN Software ON Software.SoftwareID = LANServerSoftware.SoftwareID "
                                          "WHERE LANServerSoftware.LANServerID = :LANServerID "
                                          "ORDER BY Software.Software COLLATE LOCALE, Software.SoftwareID"),
                           qryLanServers);
    setIntroduction(QStringLiteral(
        "Every server and network device of the organisation with its hardware, the programs installed on it and "
        "the business functions that depend on it. One device per page, sorted by activation time: the ones "
        "needed first after an incident come first."));

    DataBand& level = QuickRep1.master();
    level.dataset = qryLanServers;
    ReportGroup& block = addRecordBlock(level, QStringLiteral("LANServerID"), true);
    captureDocuments(*block.footer, qryLanServers);

    ReportBand& detail = level.detail(QStringLiteral("DetailBand1"), 0);
    TRecordLines lines(detail, 4);
    lines.data(QStringLiteral("LAN Server Name:"), qryLanServers, QStringLiteral("LanServer"));
    lines.data(QStringLiteral("Activation Time:"), qryLanServers, QStringLiteral("Timing"));
    lines.data(QStringLiteral("Server Type:"), qryLanServers, QStringLiteral("ServerType"));
    addComputerLines(lines, qryLanServers);
    addLines(detail, 6).rich(QStringLiteral("Description:"), qryLanServers, QStringLiteral("Description"));

    // The software caption above the programs and the functions caption
    // after them print only with software; the functions follow either way.
    DataBand& software = level.addSubDetail(qrySoftware);
    TRecordLines(software.setHeader(QStringLiteral("GroupHeaderBand2"), 0), 6).caption(QStringLiteral("Installed Software:"));
    software.detail(QStringLiteral("SubDetailBand1"), 20)
        .addData(QStringLiteral("Software"), QRectF(kValueX, 0, kWidth - kValueX, 17), qrySoftware,
                 QStringLiteral("Software"), valueFont())
        .fullWidth = true;
    TRecordLines(software.setFooter(QStringLiteral("GroupFooterBand2"), 0), 6)
        .caption(QStringLiteral("Business Functions Supported:"));

    qryFunctions = addFunctionsList(level, qryLanServers, QStringLiteral("qryFunctions"),
                                    QStringLiteral("LANServerBizFunction"), QStringLiteral("LANServerID"),
                                    TFunctionsCaption::None)
                       .dataset;
}
