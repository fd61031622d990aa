#pragma once
// Backup Sets -- Sorted by Activation Time: the backups needed first after
// an incident come first.

#include "urBackupsAlpha.h"

class TfrmBackupsR : public TfrmBackups {
public:
    explicit TfrmBackupsR(const QString& connectionName);
};
