#pragma once
// The backup sheets: one page per backup set with its software, schedule,
// media, procedures, the servers and workstations it backs up and the
// business functions each of those supports. The two sheets differ in their
// order and their query names.

#include "urInfoSheet.h"

struct TBackupSheet {
    int reportId;
    const char* order;                // ORDER BY terms of qryBackups
    const char* serversQuery;         // qryLANServers
    const char* serverFunctionsQuery; // qryLANServerFunctions
    const char* introduction;
};

class TfrmBackups : public TfrmInfoSheet {
public:
    TfrmBackups(const TBackupSheet& sheet, const QString& connectionName);

    crix::Dataset* qryBackups = nullptr;
    crix::Dataset* qryLANServers = nullptr;
    crix::Dataset* qryWorkstations = nullptr;
    crix::Dataset* qryServerFunctions = nullptr;
    crix::Dataset* qryWorkstationFunctions = nullptr;
};

// Backup Sets -- Sorted Alphabetically.
class TfrmBackupAlpha : public TfrmBackups {
public:
    explicit TfrmBackupAlpha(const QString& connectionName);
};
