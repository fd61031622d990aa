#include "urLayouts.h"

#include "urActivationSteps.h"
#include "urBizFunctionsAlpha.h"
#include "urCoverPage.h"
#include "urEmergencyLog.h"
#include "urGapAnalysis.h"
#include "urGeneralGuideLines.h"
#include "urKeyClients.h"
#include "urMaintenance.h"
#include "urMaintenanceLog.h"
#include "urMissionStatement.h"
#include "urTOC.h"
#include "urWorkstations.h"

#include <functional>
#include <map>

namespace {

using Factory = std::function<std::unique_ptr<TfrmReportFrame>(const QString&)>;

template <typename T>
Factory make()
{
    return [](const QString& connection) { return std::make_unique<T>(connection); };
}

const std::map<int, Factory>& factories()
{
    static const std::map<int, Factory> table = {
        {1, make<TfrmMissionStatement>()},
        {2, make<TfrmGenGuideLines>()},
        {3, make<TfrmGapAnalysis>()},
        {4, make<TfrmEmergencyLog>()},
        {5, make<TfrmCoverPage>()},
        {15, make<TfrmActivationSteps>()},
        {16, make<TfrmMaintenance>()},
        {17, make<TfrmTOC>()},
        {18, make<TfrmMaintenanceLog>()},
        {8, make<TfrmBizFunctionA>()},
        {12, make<TfrmKeyClient>()},
        {25, make<TfrmWorkstation>()},
    };
    return table;
}

} // namespace

std::unique_ptr<TfrmReportFrame> createReportLayout(int reportId, const QString& connectionName)
{
    const auto it = factories().find(reportId);
    return it == factories().end() ? nullptr : it->second(connectionName);
}

QList<int> reportLayoutIds()
{
    QList<int> ids;
    for (const auto& [id, factory] : factories())
        ids << id;
    return ids;
}

QString reportFileName(const QString& folder, const TReportTableEntry& entry, crix::reports::ExportFormat format)
{
    return folder + QString::fromUtf8(entry.treeName) + crix::reports::extensionFor(format);
}
