#pragma once
// Business Functions -- Sorted by Ranking Factor: the functions to restore
// first come first, a page per operational impact.

#include "urBizFunctionsAlpha.h"

class TfrmBizFunctionR : public TfrmBizFunctions {
public:
    explicit TfrmBizFunctionR(const QString& connectionName);
};
