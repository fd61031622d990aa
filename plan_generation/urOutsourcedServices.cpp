/*
 * Builds the outsourced services report (ID 23). It takes the same path as the Internet resources
 * sheet: a query over OutsourcedResources feeds the master band, and each service gets a record
 * block keyed on OutsourcedResourceID with documents captured in its footer. The detail band holds
 * the line groups, and a list of business functions is linked through OutsourcedResBizFunction.
 * The datasets and the address item are kept in public members.
 */
#include "urOutsourcedServices.h"

using namespace crix;
using namespace crix::reports;

TfrmOutsourcedService::TfrmOutsourcedService(const QString& connectionName) : TfrmInfoSheet(23, connectionName)
{
    // The query comes first, because every call below takes this dataset pointer.
    qryServices = addQuery(QStringLiteral("qryServices"),
                           resourceSql(QStringLiteral("OutsourcedResources"), QStringLiteral("OutsourcedResourceID"),
                                       QStringLiteral("OutsourcedResource")));
    setIntroduction(QStringLiteral(
        "The services the organisation buys in from other companies, with the people to call, their addresses "
        "and the business functions that depend on them. One service per page, sorted by activation time: the "
        "services needed first after an incident come first."));

    DataBand& level = QuickRep1.master();
    level.dataset = qryServices;
    // Keyed on OutsourcedResourceID, so two services with one name stay in separate blocks.
    ReportGroup& block = addRecordBlock(level, QStringLiteral("OutsourcedResourceID"), true, qryServices,
                                        QStringLiteral("OutsourcedResource"));
    captureDocuments(*block.footer, qryServices);

    ReportBand& detail = level.detail(QStringLiteral("DetailBand1"), 0);
    // Unlike the Internet sheet, the company lines and the address join this first group instead
    // of starting their own.
    TRecordLines lines(detail, 4);
    lines.data(QStringLiteral("Outsourced Resource Name:"), qryServices, QStringLiteral("OutsourcedResource"));
    lines.timing(QStringLiteral("Activation Time:"), qryServices);
    lines.data(QStringLiteral("Connection Type:"), qryServices, QStringLiteral("ConnectionType"));
    lines.data(QStringLiteral("Delivery Method:"), qryServices, QStringLiteral("Delivery"));
    addCompanyLines(lines, qryServices);
    // Only the address item is kept as a member, pointing into the first line group.
    mAddress = &lines.address(qryServices);
    // The description takes a separate group placed after the address, not among the first fields.
    addLines(detail).rich(QStringLiteral("Brief Description:"), qryServices, QStringLiteral("Description"));

    // FirstCategory is passed where the Internet sheet uses OwnLine; only the returned list's
    // dataset is kept.
    qryFunctions = addFunctionsList(level, qryServices, QStringLiteral("qryFunctions"),
                                    QStringLiteral("OutsourcedResBizFunction"), QStringLiteral("OutsourcedResourceID"),
                                    TFunctionsCaption::FirstCategory)
                       .dataset;
}
