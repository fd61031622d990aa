/*
 * Builds the Internet resources report (ID 27) in the constructor. One query over
 * InternetResources feeds the master band. A record block keyed on InternetResourceID frames each
 * resource, and its footer gets the captured documents. The detail band lays out the fields in
 * several line groups, followed by a list of business functions linked through
 * InternetResourceBizFunction. The datasets and the address item are kept in public members for
 * code that uses the built layout.
 */
#include "urInternetTechnology.h"

using namespace crix;
using namespace crix::reports;

TfrmInternetTechnology::TfrmInternetTechnology(const QString& connectionName) : TfrmInfoSheet(27, connectionName)
{
    // The band, block and line calls below all take this dataset pointer, so the query must be
    // added before any of them.
    qryInternetResources = addQuery(QStringLiteral("qryInternetResources"),
                                    resourceSql(QStringLiteral("InternetResources"), QStringLiteral("InternetResourceID"),
                                                QStringLiteral("InternetResource")));
    setIntroduction(QStringLiteral(
        "The organisation's Internet connections and online services, with their addresses, the company that "
        "provides each and the business functions that depend on them. One resource per page, sorted by "
        "activation time: the ones needed first after an incident come first."));

    DataBand& level = QuickRep1.master();
    level.dataset = qryInternetResources;
    // The block is keyed on InternetResourceID, so two resources with the same name still get
    // separate blocks.
    ReportGroup& block = addRecordBlock(level, QStringLiteral("InternetResourceID"), true, qryInternetResources,
                                        QStringLiteral("InternetResource"));
    captureDocuments(*block.footer, qryInternetResources);

    ReportBand& detail = level.detail(QStringLiteral("DetailBand1"), 0);
    // This first group holds the resource's own fields; each later addLines call starts a separate
    // group.
    TRecordLines lines(detail, 4);
    lines.data(QStringLiteral("Internet Resource:"), qryInternetResources, QStringLiteral("InternetResource"));
    lines.timing(QStringLiteral("Activation Time:"), qryInternetResources);
    lines.data(QStringLiteral("Connection Type:"), qryInternetResources, QStringLiteral("ConnectionType"));
    lines.data(QStringLiteral("Delivery Method:"), qryInternetResources, QStringLiteral("Delivery"));
    lines.rich(QStringLiteral("Brief Description:"), qryInternetResources, QStringLiteral("Description"));
    addLines(detail).rich(QStringLiteral("IP Addresses:"), qryInternetResources, QStringLiteral("IPAddresses"));
    // The company lines get a group of their own, between the IP addresses and the address group.
    TRecordLines company = addLines(detail);
    addCompanyLines(company, qryInternetResources);
    // Only the address item is kept as a member, as a pointer into the detail band's address
    // group.
    mAddress = &addLines(detail).address(qryInternetResources);

    // Only the dataset of the returned list is kept. OwnLine is passed here, where the
    // outsourced-services sheet passes FirstCategory.
    qryFunctions = addFunctionsList(level, qryInternetResources, QStringLiteral("qryFunctions"),
                                    QStringLiteral("InternetResourceBizFunction"), QStringLiteral("InternetResourceID"),
                                    TFunctionsCaption::OwnLine)
                       .dataset;
}
