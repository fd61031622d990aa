/*
 * Lays out the emergency-services list, one group per EServiceID in qryEServices. Each group
 * prints the service's four fields, then the key staff from qryKeyStaff, which was set up with the
 * EServiceID field and qryEServices. The sub-detail prints its caption and footer even when a
 * service has no staff.
 */
#include "urEServicesAlpha.h"

#include "data/Dataset.h"

using namespace crix;
using namespace crix::reports;
using namespace frame;

TfrmEServiceA::TfrmEServiceA(const QString& connectionName) : TfrmInfoSheet(22, connectionName)
{
    qryEServices = addQuery(QStringLiteral("qryEServices"),
                            QStringLiteral("SELECT EServiceID, EService, Provider, Contact, BizTel1 FROM EServices "
                                           "ORDER BY EService COLLATE LOCALE, Provider COLLATE LOCALE, EServiceID"));
    qryKeyStaff = addKeyStaffQuery(QStringLiteral("qryKeyStaff"), QStringLiteral("EServiceKeyStaff"),
                                   QStringLiteral("EServiceID"), qryEServices);
    setIntroduction(QStringLiteral(
        "The emergency services the organisation may need in an incident, who provides each, the number to call "
        "and the key staff who deal with it. Sorted alphabetically by service."));

    DataBand& level = QuickRep1.master();
    level.dataset = qryEServices;
    // A service whose staff list runs over a page names itself again there.
    ReportGroup& service = level.addGroup(QStringLiteral("EServiceID"), QStringLiteral("GroupHeaderBand1"), 0);
    // keepWithNext stops the group header from ending a page without the service's lines under it.
    service.header->keepWithNext = true;
    continueBlock(service, qryEServices, QStringLiteral("EService"), false);
    TRecordLines lines(level.detail(QStringLiteral("DetailBand1"), 0), 14);
    lines.data(QStringLiteral("Emergency Service:"), qryEServices, QStringLiteral("EService"));
    lines.data(QStringLiteral("Provider:"), qryEServices, QStringLiteral("Provider"));
    lines.data(QStringLiteral("Contact Name:"), qryEServices, QStringLiteral("Contact"));
    lines.data(QStringLiteral("Main Phone:"), qryEServices, QStringLiteral("BizTel1"));

    // The caption always, then one name a line; no key staff: one empty line.
    DataBand& staff = level.addSubDetail(qryKeyStaff);
    // Without printIfEmpty, a service with no staff would lose its caption as well as its list.
    staff.printIfEmpty = true;
    addListCaption(staff.setHeader(QStringLiteral("GroupHeaderBand2"), 0),
                   QStringLiteral("Key Staff Responsible for this Emergency Service:"), 4);
    // The name field is 17 px high in a 20 px band, which gives 3 px between names.
    staff.detail(QStringLiteral("SubDetailBand1"), 20)
        .addData(QStringLiteral("StaffName"), QRectF(kValueX, 0, kWidth - kValueX, 17), qryKeyStaff,
                 QStringLiteral("StaffName"), valueFont())
        .fullWidth = true;
    // The 8 px footer spaces one service's block from the next.
    staff.setFooter(QStringLiteral("GroupFooterBand2"), 8);
}
