// The settings pages of the tools window: preferences, file locations, and
// compact, backup and restore of the plan database.

#include "uPart5.h"

#include "ToolsSeams.h"
#include "ToolsTexts.h"

#include "core/MessageDlg.h"
#include "database/DatabaseFiles.h"
#include "database/PlanDatabase.h"
#include "hints/Hints.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStringList>
#include <QToolButton>

using crix::dbfiles::Outcome;

namespace {

// Help context numbers passed to messageDlg together with mbHelp; each page's messages use their
// own constant, while confirmation prompts and inform pass 0.
constexpr int kPreferencesHelp = 1;
constexpr int kLocationsHelp = 112;
constexpr int kBackupHelp = 4;
constexpr int kRestoreHelp = 5;
constexpr int kCompactHelp = 110;

// Used for the success reports after compact, backup and restore: an information box with only OK
// and help context 0.
void inform(const QString& text, QWidget* parent)
{
    crix::messageDlg(text, crix::MsgType::Information, crix::mbOK, 0, parent);
}

// Writes what the settings object holds; false (and the user told) when the
// settings file cannot be written.
bool flushed(crix::Settings& s, QWidget* parent)
{
    // A false result keeps the page's fields as typed, because every caller returns before
    // UpdateButtons(2), so the page stays in its edited state and the user can press Save again as
    // the message asks.
    if (s.flush())
        return true;
    crix::messageDlg(QStringLiteral("CRIX could not save your changes to its settings file:\r%1\r"
                                    "Your changes are still shown. Please make sure the file and its folder can "
                                    "be written, then press Save again.")
                         .arg(crix::Settings::fileName()),
                     crix::MsgType::Error, crix::mbOK | crix::mbHelp, kPreferencesHelp, parent);
    return false;
}

} // namespace

// ---------------------------------------------------------------- page 3

void TfrmPart5::btnEdit3Click()
{
    // Every change handler on this page passes 1 to UpdateButtons3, and Save and Undo pass 2 once
    // the fields match what is stored.
    UpdateButtons3(1);
    eOrganization3->setFocus();
}

// A checkbox click marks the page with the same state 1 that the Edit button sets.
void TfrmPart5::cbxSaveMenuLocation3Click()
{
    UpdateButtons3(1);
}

// Any change to the log sheet count marks the page as edited, the same as the Edit button.
void TfrmPart5::eNumLogSheets3Change()
{
    UpdateButtons3(1);
}

void TfrmPart5::cboDictionary3Change(int index)
{
    // m_dictionaryShown holds the last index accepted, so picking it again, or the reset below,
    // has no effect.
    if (index == m_dictionaryShown)
        return;
    // The dictionary files are looked up under the program location read fresh from the settings
    // on each change, so a dictionary installed while the window is open is accepted.
    if (tools::dictionaryAvailable(index, crix::Settings().value(crix::setting::ProgramLocation))) {
        // Only an available dictionary updates m_dictionaryShown, which is the index any later
        // refusal returns to.
        m_dictionaryShown = index;
        UpdateButtons3(1);
        return;
    }
    // A dictionary whose files are missing is never chosen: Part 2 would
    // fail to open it.
    {
        // The blocker stops setCurrentIndex from calling this handler again while the combo box is
        // put back; it releases at the closing brace, before the message box opens.
        const QSignalBlocker block(cboDictionary3);
        cboDictionary3->setCurrentIndex(m_dictionaryShown);
    }
    // The download page shown to the user is read from the settings each time the warning appears.
    crix::messageDlg(QStringLiteral("The selected dictionary is missing.\rPlease visit ")
             + crix::Settings().value(crix::setting::DictionaryDownloadPage)
             + QStringLiteral(" to download your preferred dictionary."), crix::MsgType::Warning, crix::mbOK | crix::mbHelp,
         kPreferencesHelp, this);
}

void TfrmPart5::btnSave3Click()
{
    crix::Settings s;
    // The organization is stored trimmed, and the edit shows the trimmed text only after the flush
    // succeeds; a failed save leaves the text exactly as typed.
    const QString organization = eOrganization3->text().trimmed();
    s.setValue(crix::setting::Organization, organization);
    s.setValue(crix::setting::AutoEdit, cbxAutoEdit3->isChecked());
    s.setValue(crix::setting::FullCheck, cbxFullCheck3->isChecked());
    s.setValue(crix::setting::ShowHint, cbxShowHint3->isChecked());
    s.setValue(crix::setting::SaveMenuLocation, cbxSaveMenuLocation3->isChecked());
    // The dictionary is stored as its combo box index, which cboDictionary3Change only ever leaves
    // on an available entry.
    s.setValue(crix::setting::Dictionary, cboDictionary3->currentIndex());
    s.setValue(crix::setting::NumLogSheets, udNumLogSheets3->value());
    if (!flushed(s, this))
        return;
    eOrganization3->setText(organization);
    // Hint display on PageControl1 follows the checkbox only once the settings are written.
    crix::setShowHint(PageControl1, cbxShowHint3->isChecked());
    UpdateButtons3(2);
}

void TfrmPart5::btnUndo3Click()
{
    // Every field is reloaded from the stored settings, discarding what was typed since the last
    // save.
    crix::Settings s;
    eOrganization3->setText(s.value(crix::setting::Organization));
    cbxAutoEdit3->setChecked(s.value(crix::setting::AutoEdit));
    cbxFullCheck3->setChecked(s.value(crix::setting::FullCheck));
    cbxShowHint3->setChecked(s.value(crix::setting::ShowHint));
    // Hint display follows the restored checkbox at once, the same way Save applies it.
    crix::setShowHint(PageControl1, cbxShowHint3->isChecked());
    cbxSaveMenuLocation3->setChecked(s.value(crix::setting::SaveMenuLocation));
    udNumLogSheets3->setValue(s.value(crix::setting::NumLogSheets));
    UpdateButtons3(2);
}

// ---------------------------------------------------------------- page 4

void TfrmPart5::btnEdit4Click()
{
    // The report location gets focus because it is the first of the four locations saved by
    // btnSave4Click.
    UpdateButtons4(1);
    eReportLocation4->setFocus();
}

void TfrmPart5::eReportLocation4Change()
{
    UpdateButtons4(1);
}

void TfrmPart5::browseLocation4(QLineEdit* edit)
{
    // Browsing only works while the Edit button is checked; a null edit is ignored.
    if (!edit || !btnEdit4->isChecked())
        return;
    QString caption;
    // The caption is chosen by comparing the edit against the page's fields; any edit other than
    // the first three gets the update caption.
    if (edit == eReportLocation4)
        caption = QStringLiteral("CRIX Report Location");
    else if (edit == eDatabaseLocation4)
        caption = QStringLiteral("CRIX Database Location");
    else if (edit == eMP3Location4)
        caption = QStringLiteral("MP3 File Location");
    else
        caption = QStringLiteral("Update File Location");
    // An empty result means the dialog was cancelled and the edit is left unchanged; a chosen
    // folder is normalised the same way Save normalises typed text.
    const QString folder = tools::chooseFolder(this, caption, edit->text());
    if (!folder.isEmpty())
        edit->setText(tools::normalisedFolder(folder));
}

void TfrmPart5::btnSave4Click()
{
    // Each row pairs an edit with its settings key and the word used in messages; row 1 must stay
    // the database row, because its result is compared with the old database location at the end.
    struct Row {
        QLineEdit* edit;
        crix::setting::Key<QString> key;
        const char* what;
    };
    const Row rows[] = {{eReportLocation4, crix::setting::ReportLocation, "report"},
                        {eDatabaseLocation4, crix::setting::DatabaseLocation, "database"},
                        {eMP3Location4, crix::setting::MP3Location, "MP3"},
                        {eUpdateLocation4, crix::setting::UpdateLocation, "update"}};
    crix::Settings stored;
    // folders[i] ends up as the value stored for row i: the normalised typed text, or the stored
    // value when the user declines to create the folder.
    QString folders[4];
    QStringList dropped;
    // Example: if the report folder exists, the loop moves on; if the database folder is missing
    // and the user answers No, folders[1] becomes the stored database location and one line is
    // added to dropped.
    for (int i = 0; i < 4; ++i) {
        folders[i] = tools::normalisedFolder(rows[i].edit->text());
        // An empty location stays empty (the update folder is often never
        // set); the readers then report what they cannot find.
        if (folders[i].isEmpty() || QFileInfo(folders[i]).isDir())
            continue;
        // A file where the folder should be can be neither used nor created:
        // nothing is stored and the typed text stays for the user to correct.
        if (const QString file = tools::fileInTheWay(folders[i]); !file.isEmpty()) {
            // When the blocking file is the typed path itself, the user is told it is a file;
            // otherwise the path of the file in the way is given as well, e.g. typing C:/a/b where
            // C:/a is a file.
            const QString text =
                QDir::cleanPath(file) == QDir::cleanPath(folders[i])
                    ? QStringLiteral("The %1 folder:\r%2\ris a file, not a folder. Please choose a folder.")
                          .arg(QLatin1String(rows[i].what), QDir::cleanPath(folders[i]))
                    : QStringLiteral("The %1 folder:\r%2\rcannot be created, because\r%3\ris a file, not a folder. "
                                     "Please choose another folder.")
                          .arg(QLatin1String(rows[i].what), folders[i], file);
            crix::messageDlg(text, crix::MsgType::Warning, crix::mbOK | crix::mbHelp, kLocationsHelp, this);
            rows[i].edit->setFocus();
            // Returning here stores nothing, not even for rows accepted earlier in the loop,
            // although folders that mkpath created in those earlier passes stay on disk.
            return;
        }
        // A folder that does not exist is created, or on No this one folder
        // keeps its saved value while the other changes are stored.
        const auto answer = crix::messageDlg(
            QStringLiteral("The %1 folder:\r%2\rdoes not exist. Do you want CRIX to create it?")
                .arg(QLatin1String(rows[i].what), folders[i]),
            crix::MsgType::Confirmation, crix::mbYes | crix::mbNo, 0, this);
        // Any answer other than Yes is handled as No.
        if (answer != crix::MsgResult::Yes) {
            // The kept value is read from the settings object opened before the loop, so the text
            // shown in the message matches what will be written back.
            const QString kept = stored.value(rows[i].key);
            dropped << QStringLiteral("%1 folder: %2 (it stays %3)")
                           .arg(QLatin1String(rows[i].what), folders[i],
                                kept.isEmpty() ? QStringLiteral("empty") : kept);
            folders[i] = kept;
            continue;
        }
        // mkpath also creates any missing parent folders; if it fails, the whole save is abandoned
        // before anything is written.
        if (!QDir().mkpath(folders[i])) {
            crix::messageDlg(QStringLiteral("CRIX could not create the folder:\r%1\rPlease choose another folder.")
                                 .arg(folders[i]),
                             crix::MsgType::Error, crix::mbOK | crix::mbHelp, kLocationsHelp, this);
            rows[i].edit->setFocus();
            return;
        }
    }
    crix::Settings s;
    // The old database location is read before the new values are written, so the check at the end
    // can tell whether the window must reconnect.
    const QString oldDatabase = s.value(crix::setting::DatabaseLocation);
    // All four keys are written, including unchanged values and the stored values kept for
    // declined folders.
    for (int i = 0; i < 4; ++i)
        s.setValue(rows[i].key, folders[i]);
    if (!flushed(s, this))
        return;
    // The edits then show exactly what was stored, so a declined folder's edit goes back to its
    // saved value.
    for (int i = 0; i < 4; ++i)
        rows[i].edit->setText(folders[i]);
    UpdateButtons4(2);
    // Example: two declined folders give "these folders" and "they were", with one line per folder
    // joined by carriage returns.
    if (!dropped.isEmpty())
        crix::messageDlg(QStringLiteral("You chose not to create %1, so %2 not changed:\r%3\r"
                                        "Your other changes to the file locations have been saved.")
                             .arg(dropped.size() == 1 ? QStringLiteral("this folder") : QStringLiteral("these folders"),
                                  dropped.size() == 1 ? QStringLiteral("it was") : QStringLiteral("they were"),
                                  dropped.join(QLatin1Char('\r'))),
                         crix::MsgType::Information, crix::mbOK | crix::mbHelp, kLocationsHelp, this);
    // The reminder to move files appears after every successful save, whether or not any location
    // changed.
    crix::messageDlg(QStringLiteral("If you have changed the location of the database or MP3 folder you must move the database "
                        "or MP3 files to the new folder."), crix::MsgType::Warning, crix::mbOK | crix::mbHelp,
         kLocationsHelp, this);
    // This window works on the database the setting names from now on.
    if (folders[1] != oldDatabase)
        OpenConnection();
}

void TfrmPart5::btnUndo4Click()
{
    // Reloads all four locations from the settings, discarding what was typed since the last save.
    crix::Settings s;
    eReportLocation4->setText(s.value(crix::setting::ReportLocation));
    eDatabaseLocation4->setText(s.value(crix::setting::DatabaseLocation));
    eMP3Location4->setText(s.value(crix::setting::MP3Location));
    eUpdateLocation4->setText(s.value(crix::setting::UpdateLocation));
    UpdateButtons4(2);
}

// ---------------------------------------------------------------- page 5

void TfrmPart5::btnEdit5Click()
{
    UpdateButtons5(1);
    eBackupLocation5->setFocus();
}

void TfrmPart5::btnUndo5Click()
{
    // The backup location is reloaded from the settings, discarding any typed text.
    eBackupLocation5->setText(crix::Settings().value(crix::setting::BackupLocation));
    UpdateButtons5(2);
}

void TfrmPart5::btnSave5Click()
{
    crix::Settings s;
    const QString typed = eBackupLocation5->text();
    // Whitespace-only text is stored as empty; anything else is stored through cleanPath without
    // trimming, e.g. "C:/backups//" is stored as "C:/backups". The edit keeps the text as typed.
    s.setValue(crix::setting::BackupLocation, typed.trimmed().isEmpty() ? QString() : QDir::cleanPath(typed));
    if (!flushed(s, this))
        return;
    UpdateButtons5(2);
}

void TfrmPart5::eBackupLocation5DblClick()
{
    // Browsing only works while the Edit button is checked.
    if (!btnEdit5->isChecked())
        return;
    // The chosen folder is put in as returned, without normalisedFolder.
    const QString folder = tools::chooseFolder(this, QStringLiteral("Backup Database Location"), eBackupLocation5->text());
    if (!folder.isEmpty())
        eBackupLocation5->setText(folder);
}

void TfrmPart5::btnCompact5Click()
{
    // Compaction needs the database path from the settings to name an existing file; anything else
    // is reported before the connection is touched.
    const QString database = crix::planDatabasePathFromSettings();
    if (!QFileInfo(database).isFile()) {
        crix::messageDlg(QStringLiteral("Failed to locate database file: \r") + database + QStringLiteral("."), crix::MsgType::Warning, crix::mbOK | crix::mbHelp, kCompactHelp, this);
        return;
    }
    // The connection is closed so the file can be compacted, and it is reopened before the result
    // is reported, whether the compaction succeeded or failed.
    CloseConnection();
    const crix::dbfiles::Result r = crix::dbfiles::compactDatabase(database);
    OpenConnection();
    if (r.ok()) {
        inform(QStringLiteral("File: ") + database + QStringLiteral(" repaired successfully."), this);
        return;
    }
    QString why;
    // InUse and the two damage outcomes get explanations with the detail embedded; any other
    // outcome shows its detail text alone.
    switch (r.outcome) {
    case Outcome::InUse:
        why = QStringLiteral("The file is in use by another CRIX window, another user or another program (%1).\r"
                             "Please close it there and try again")
                  .arg(r.detail);
        break;
    case Outcome::Damaged:
    case Outcome::NotAPlanDatabase:
        why = QStringLiteral("The file is damaged (%1). CRIX has left it exactly as it was.\r"
                             "Please restore your most recent backup on the Database Restore page")
                  .arg(r.detail);
        break;
    default:
        why = r.detail;
        break;
    }
    crix::messageDlg(QStringLiteral("Failed to repair file: ") + database + QStringLiteral("\r") + why + QStringLiteral("."), crix::MsgType::Warning, crix::mbOK | crix::mbHelp,
         kCompactHelp, this);
}

void TfrmPart5::btnBackup5Click()
{
    // A backup is only attempted when the database named in the settings exists as a file.
    const QString database = crix::planDatabasePathFromSettings();
    if (!QFileInfo(database).isFile()) {
        crix::messageDlg(QStringLiteral("The current CRIX database file is missing!"), crix::MsgType::Error,
                         crix::mbOK | crix::mbHelp, kBackupHelp, this);
        return;
    }
    const QString folder = eBackupLocation5->text();
    // The folder is passed as typed, not the stored setting, so an unsaved edit is used;
    // tools::now() is passed in, and r.path holds the file that was written.
    const crix::dbfiles::Result r = crix::dbfiles::backupDatabase(database, folder, tools::now());
    switch (r.outcome) {
    case Outcome::Done:
        inform(QStringLiteral("You have successfully backed up the CRIX database to:\r") + r.path, this);
        // The new backup is offered on the restore page by filling its edit, but that location is
        // not saved to the settings.
        eRestoreLocation6->setText(r.path);
        return;
    // A missing folder and a path that is not a folder get the same message, which asks for a
    // folder when the field is empty or whitespace.
    case Outcome::FolderMissing:
    case Outcome::NotAFile:
        crix::messageDlg(folder.trimmed().isEmpty()
                 ? QStringLiteral("Please enter the folder to which the CRIX database should be backed up.")
                 : QStringLiteral("The backup folder:\r%1\rdoes not exist. Please choose an existing folder.")
                       .arg(folder), crix::MsgType::Warning, crix::mbOK | crix::mbHelp,
             kBackupHelp, this);
        return;
    case Outcome::Damaged:
        crix::messageDlg(QStringLiteral("CRIX could not back up the CRIX database, because it is damaged (%1). The details are "
                                        "in the error log.\rPlease restore your most recent backup on the Database Restore page.")
                             .arg(r.detail),
                         crix::MsgType::Warning, crix::mbOK | crix::mbHelp, kBackupHelp, this);
        return;
    default:
        // The detail is appended unless it is empty or the outcome is TargetExists, which the
        // message already describes.
        crix::messageDlg(QStringLiteral("CRIX failed to back up the CRIX database.\rPlease ensure that CRIX is not being used by "
                            "another user, or that the backup file does not already exist.")
                 + (r.detail.isEmpty() || r.outcome == Outcome::TargetExists
                        ? QString()
                        : QStringLiteral("\r(%1)").arg(r.detail)), crix::MsgType::Warning, crix::mbOK | crix::mbHelp,
             kBackupHelp, this);
        return;
    }
}

// ---------------------------------------------------------------- page 6

void TfrmPart5::btnEdit6Click()
{
    // Selects the restore page's edit state and moves focus to the backup file field.
    UpdateButtons6(1);
    eRestoreLocation6->setFocus();
}

void TfrmPart5::btnUndo6Click()
{
    // The restore location is reloaded from the settings, replacing a path filled in by a backup.
    eRestoreLocation6->setText(crix::Settings().value(crix::setting::RestoreLocation));
    UpdateButtons6(2);
}

void TfrmPart5::btnSave6Click()
{
    crix::Settings s;
    // The restore location is stored exactly as typed, without the trimming and cleanPath applied
    // to the backup location.
    s.setValue(crix::setting::RestoreLocation, eRestoreLocation6->text());
    if (!flushed(s, this))
        return;
    UpdateButtons6(2);
}

void TfrmPart5::eRestoreLocation6DblClick()
{
    if (!btnEdit6->isChecked())
        return;
    // The file dialog starts at the current restore path, or at the stored backup location when
    // the field is empty.
    const QString start = eRestoreLocation6->text().isEmpty() ? crix::Settings().value(crix::setting::BackupLocation)
                                                               : eRestoreLocation6->text();
    const QString file = tools::chooseBackupFile(this, QStringLiteral("Backup Database File"), start);
    if (!file.isEmpty())
        eRestoreLocation6->setText(file);
}

void TfrmPart5::btnRestore6Click()
{
    const QString database = crix::planDatabasePathFromSettings();
    const QString source = eRestoreLocation6->text();
    const QString file = QStringLiteral("File: ") + source + QStringLiteral("\r");
    // Everything about the source is checked before anything is touched.
    crix::dbfiles::Result check = crix::dbfiles::checkPlanFile(source);
    // Canonical paths resolve links and different spellings, so a source that is the live database
    // under another name is still refused.
    if (check.ok() && QFileInfo(source).canonicalFilePath() == QFileInfo(database).canonicalFilePath())
        check.outcome = Outcome::SameFile;
    // Only Done continues; any outcome without its own message is reported as not a backup or
    // damaged.
    switch (check.outcome) {
    case Outcome::Done:
        break;
    case Outcome::Missing:
        crix::messageDlg(file + QStringLiteral("does not exist."), crix::MsgType::Warning, crix::mbOK | crix::mbHelp, kRestoreHelp, this);
        return;
    case Outcome::NotAFile:
        crix::messageDlg(file + QStringLiteral("is not a file. Please choose a CRIX database backup file."), crix::MsgType::Warning, crix::mbOK | crix::mbHelp, kRestoreHelp, this);
        return;
    case Outcome::SameFile:
        crix::messageDlg(file + QStringLiteral("is the CRIX database itself. Please choose a backup file."), crix::MsgType::Warning, crix::mbOK | crix::mbHelp, kRestoreHelp, this);
        return;
    case Outcome::TooNew:
        crix::messageDlg(file + QStringLiteral("was made by a newer version of CRIX and cannot be restored here. "
                                   "Nothing has been changed."), crix::MsgType::Warning, crix::mbOK | crix::mbHelp,
             kRestoreHelp, this);
        return;
    case Outcome::Damaged:
        crix::messageDlg(file + QStringLiteral("is damaged (%1) and cannot be restored. Nothing has been changed. The details are "
                                               "in the error log.\rPlease choose another backup.")
                                    .arg(check.detail),
                         crix::MsgType::Warning, crix::mbOK | crix::mbHelp, kRestoreHelp, this);
        return;
    default:
        crix::messageDlg(file + QStringLiteral("is not a CRIX database backup, or it is damaged (%1). Nothing has been changed.")
                        .arg(check.detail), crix::MsgType::Warning, crix::mbOK | crix::mbHelp,
             kRestoreHelp, this);
        return;
    }
    // Any answer other than Yes leaves everything untouched, because no connection has been closed
    // yet.
    if (crix::messageDlg(QStringLiteral("Restoring replaces all the data in your CRIX database with the data in:\r")
                             + source
                             + QStringLiteral("\rNo merging is performed, and this cannot be undone.\r"
                                              "Do you want to restore the CRIX database now?"),
                         crix::MsgType::Confirmation, crix::mbYes | crix::mbNo, 0, this, crix::mbNo)
        != crix::MsgResult::Yes)
        return;

    // The connection must be closed before restoreDatabase can replace the database file.
    CloseConnection();
    const crix::dbfiles::Result r = crix::dbfiles::restoreDatabase(source, database);
    // On InUse and on any other failure, the previous database is reopened before the user is
    // told.
    if (r.outcome == Outcome::InUse) {
        OpenConnection();
        crix::messageDlg(QStringLiteral("File ") + database + QStringLiteral(" cannot be deleted.") + QStringLiteral("\r")
                 + QStringLiteral("The file may be in use by another user or process."), crix::MsgType::Warning, crix::mbOK | crix::mbHelp,
             kRestoreHelp, this);
        return;
    }
    if (!r.ok()) {
        OpenConnection();
        crix::messageDlg(QStringLiteral("CRIX failed to restore the CRIX database.\rPlease ensure that CRIX is not being used by "
                            "another user, and try again.")
                 + (r.detail.isEmpty() ? QString() : QStringLiteral("\r(%1)").arg(r.detail)), crix::MsgType::Warning, crix::mbOK | crix::mbHelp,
             kRestoreHelp, this);
        return;
    }
    // The restored file is only kept if this window can open it; success here is what makes
    // finishRestore the next step.
    if (!OpenConnection()) {
        // The restored file does not open here: the previous one goes back.
        CloseConnection();
        crix::dbfiles::rollbackRestore(database);
        OpenConnection();
        crix::messageDlg(QStringLiteral("CRIX could not open the restored database, so your previous database has been put back "
                            "unchanged."), crix::MsgType::Warning, crix::mbOK | crix::mbHelp,
             kRestoreHelp, this);
        return;
    }
    // finishRestore is reached only after a successful restoreDatabase and a successful open;
    // rollbackRestore is the other way out of a restore.
    crix::dbfiles::finishRestore(database);
    inform(QStringLiteral("You have successfully restored the CRIX database with:\r") + source, this);
}
