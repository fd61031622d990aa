#pragma once
// Key Technical Support Providers: one page per provider, sorted
// alphabetically, each followed by its attached document.

#include "urContactSheet.h"

class TfrmKeyTechSupport : public TfrmContactSheet {
public:
    explicit TfrmKeyTechSupport(const QString& connectionName);
};
