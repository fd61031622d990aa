#include "urLayouts.h"

#include "urBizFunctionsAlpha.h"
#include "urKeyClients.h"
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
