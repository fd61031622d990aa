/*
 * Maps each report ID to a factory that builds that report's layout on a named database
 * connection. A lazily built static table holds the factories. createReportLayout looks an ID up
 * and runs its factory, and reportLayoutIds lists the table's keys. reportFileName joins a folder,
 * the report's treeName and a format's extension.
 */
#include "urLayouts.h"

#include "urActivationContacts.h"
#include "urActivationSteps.h"
#include "urBackupsAlpha.h"
#include "urBackupsRank.h"
#include "urBizFunctionsAlpha.h"
#include "urBizFunctionsRank.h"
#include "urCommunications.h"
#include "urCoverPage.h"
#include "urCriticalRecords.h"
#include "urEServicesAlpha.h"
#include "urEmergencyLog.h"
#include "urGapAnalysis.h"
#include "urGeneralGuideLines.h"
#include "urInternetTechnology.h"
#include "urKeyClients.h"
#include "urKeyStaffAlpha.h"
#include "urKeyStaffRank.h"
#include "urKeyTechSupport.h"
#include "urKeyVendors.h"
#include "urMaintenance.h"
#include "urMaintenanceLog.h"
#include "urMissionStatement.h"
#include "urOutsourcedServices.h"
#include "urReserveSites.h"
#include "urServers.h"
#include "urSoftware.h"
#include "urTOC.h"
#include "urWorkstations.h"

#include <functional>
#include <map>

namespace {

using Factory = std::function<std::unique_ptr<TfrmReportFrame>(const QString&)>;

// Yields a factory for layout class T; each call of the factory constructs a new, separate layout.
template <typename T>
Factory make()
{
    // The lambda captures nothing and returns unique_ptr<T>, which std::function converts to
    // unique_ptr<TfrmReportFrame> on return.
    return [](const QString& connection) { return std::make_unique<T>(connection); };
}

const std::map<int, Factory>& factories()
{
    // The table is built on the first call only; C++ makes that initialisation happen once even
    // under concurrent first calls. IDs 10 and 21 have no entry. Each class's constructor passes
    // the same ID to its frame base; for example, 27 gives TfrmInternetTechnology.
    static const std::map<int, Factory> table = {
        {1, make<TfrmMissionStatement>()},
        {2, make<TfrmGenGuideLines>()},
        {3, make<TfrmGapAnalysis>()},
        {4, make<TfrmEmergencyLog>()},
        {5, make<TfrmCoverPage>()},
        {6, make<TfrmBackupAlpha>()},
        {7, make<TfrmBackupsR>()},
        {8, make<TfrmBizFunctionA>()},
        {9, make<TfrmBizFunctionR>()},
        {11, make<TfrmCriticalRecord>()},
        {12, make<TfrmKeyClient>()},
        {13, make<TfrmKeyStaffA>()},
        {14, make<TfrmKeyStaffR>()},
        {15, make<TfrmActivationSteps>()},
        {16, make<TfrmMaintenance>()},
        {17, make<TfrmTOC>()},
        {18, make<TfrmMaintenanceLog>()},
        {19, make<TfrmKeyVendor>()},
        {20, make<TfrmReserveSite>()},
        {22, make<TfrmEServiceA>()},
        {23, make<TfrmOutsourcedService>()},
        {24, make<TfrmSoftware>()},
        {25, make<TfrmWorkstation>()},
        {26, make<TfrmServer>()},
        {27, make<TfrmInternetTechnology>()},
        {28, make<TfrmCommunications>()},
        {29, make<TfrmActivationContact>()},
        {30, make<TfrmKeyTechSupport>()},
    };
    return table;
}

} // namespace

std::unique_ptr<TfrmReportFrame> createReportLayout(int reportId, const QString& connectionName)
{
    const auto it = factories().find(reportId);
    // An unknown ID gives null rather than an exception; for example, createReportLayout(21, name)
    // returns nullptr.
    return it == factories().end() ? nullptr : it->second(connectionName);
}

QList<int> reportLayoutIds()
{
    QList<int> ids;
    // std::map iterates in ascending key order, so the list runs 1, 2, ... 30 without 10 and 21,
    // giving 28 IDs.
    for (const auto& [id, factory] : factories())
        ids << id;
    return ids;
}

QString reportFileName(const QString& folder, const TReportTableEntry& entry, crix::reports::ExportFormat format)
{
    // Plain concatenation: no separator is inserted, so a folder without a trailing slash fuses
    // with the name.
    return folder + QString::fromUtf8(entry.treeName) + crix::reports::extensionFor(format);
}
