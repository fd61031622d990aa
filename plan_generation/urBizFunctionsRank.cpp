#include "urBizFunctionsRank.h"

namespace {
// Sorted by ranking factor first, so one operational impact can come back
// after another: each return starts a page of its own. What has no ranking
// factor, activation time or impact yet comes after what has, so the list
// starts with the functions to restore first.
const TBizFunctionSheet kByRankingFactor = {
    9,
    "IFNULL(BizFunctions.OperationalImpact, 0) NOT BETWEEN 1 AND 9999, BizFunctions.OperationalImpact, {time}, "
    "IFNULL(BizFunctions.ImpactID, 0) NOT BETWEEN 1 AND 9, BizFunctions.ImpactID, FunctionCats.FunctionCat COLLATE "
    "LOCALE, BizFunctions.FunctionCatID, BizFunctions.BizFunction COLLATE LOCALE, BizFunctions.BizFunctionID",
    true,
    "The business functions the organisation has marked as critical, sorted by ranking factor: the functions "
    "to restore first come first. Each operational impact starts a page; every function shows its category, the "
    "impact of losing it, how long the organisation can survive without it and the key staff responsible.",
};
} // namespace

TfrmBizFunctionR::TfrmBizFunctionR(const QString& connectionName) : TfrmBizFunctions(kByRankingFactor, connectionName) {}
