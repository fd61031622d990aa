/*
 * Builds the Workstation List: a master query of every workstation ordered by activation time,
 * then name, platform and ID, grouped on WorkstationID into blocks whose footer captures the
 * attached document. The detail band prints the name, activation time, the shared computer lines
 * and a description. Below follow an installed-software list and a supported-functions list, both
 * linked on WorkstationID; their datasets are kept in qrySoftware and qryFunctions.
 */
#include "urWorkstations.h"

#include "data/Dataset.h"

using namespace crix;
using namespace crix::reports;
using namespace frame;

TfrmWorkstation::TfrmWorkstation(const QString& connectionName) : TfrmInfoSheet(25, connectionName)
{
    // A workstation without a platform (or a timing) still prints, with the
    // lookup's text empty.
    qryWorkstations = addQuery(
        QStringLiteral("qryWorkstations"),
        timeOrdered(QStringLiteral(
            "SELECT Workstations.WorkstationID, Workstations.Workstation, Timings.Timing, Workstations.Vendor, "
            "Workstations.OrderNo, Workstations.CPU, Workstations.RAM, Workstations.HD, Platforms.Platform, "
            "Workstations.OS, Workstations.CDROM, Workstations.Modem, Workstations.Network, Workstations.WiFi, "
            "Workstations.Other, Workstations.Description, Workstations.Document, Workstations.TimingID "
            "FROM Workstations LEFT JOIN Platforms ON Platforms.PlarformID = Workstations.PlatformID "
            "LEFT JOIN Timings ON Timings.TimingID = Workstations.TimingID "
            "ORDER BY {time}, Workstations.Workstation COLLATE LOCALE, "
            "Platforms.Platform COLLATE LOCALE, Workstations.WorkstationID")));
    setIntroduction(QStringLiteral(
        "Every workstation of the organisation with its hardware, the programs installed on it and the business "
        "functions that depend on it. One workstation per page, sorted by activation time: the ones needed first "
        "after an incident come first."));

    DataBand& level = QuickRep1.master();
    level.dataset = qryWorkstations;
    ReportGroup& block = addRecordBlock(level, QStringLiteral("WorkstationID"), true, qryWorkstations, QStringLiteral("Workstation"));
    captureDocuments(*block.footer, qryWorkstations);

    ReportBand& detail = level.detail(QStringLiteral("DetailBand1"), 0);
    // Unlike the server sheet there is no type line here, as this query selects no type column.
    TRecordLines lines(detail, 4);
    lines.data(QStringLiteral("Workstation Name:"), qryWorkstations, QStringLiteral("Workstation"));
    lines.timing(QStringLiteral("Activation Time:"), qryWorkstations);
    addComputerLines(lines, qryWorkstations);

    addLines(detail, 6).rich(QStringLiteral("Description:"), qryWorkstations, QStringLiteral("Description"));

    // Installed software: one program a line, the caption on the first; a
    // workstation without software prints one empty line.
    DataBand& software = addSoftwareList(level, qryWorkstations, QStringLiteral("WorkstationSoftware"), QStringLiteral("WorkstationID"));
    // Without printIfEmpty, a workstation with no programs would print no software line at all.
    software.printIfEmpty = true;
    qrySoftware = software.dataset;

    // FirstCategory asks addFunctionsList to supply the caption itself, since here no software
    // footer carries one as it does on the server sheet.
    qryFunctions = addFunctionsList(level, qryWorkstations, QStringLiteral("qryFunctions"),
                                    QStringLiteral("WorkstationBizFunction"), QStringLiteral("WorkstationID"),
                                    TFunctionsCaption::FirstCategory)
                       .dataset;
}
