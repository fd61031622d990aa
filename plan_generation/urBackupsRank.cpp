/*
 * Report 7 sorts backups by activation time first, then name and BackupID. Its server queries are
 * named qryLanServers and qryServerFunctions, not the alphabetical sheet's names.
 */
#include "urBackupsRank.h"

namespace {
const TBackupSheet kByActivationTime = {
    7, "{time}, Backups.Backup COLLATE LOCALE, Backups.BackupID", "qryLanServers", "qryServerFunctions",
    "Every backup set of the organisation: what it holds, when and how it is made, where it is kept, how it is "
    "restored, and the computers and business functions it protects. One backup set per page, sorted by "
    "activation time: the backups to restore first after an incident come first.",
};
} // namespace

TfrmBackupsR::TfrmBackupsR(const QString& connectionName) : TfrmBackups(kByActivationTime, connectionName) {}
