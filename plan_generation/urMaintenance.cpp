/*
 * Builds the regular procedures report (ID 16). The detail band prints each backup as a bullet
 * under a caption that names its frequency. A beforePrint handler shows that caption only on the
 * first backup of each frequency and resizes the band to match. A summary band then prints the
 * fixed monthly, quarterly and annual procedures once after the list.
 */
#include "urMaintenance.h"

#include "urFamilies.h"
#include "urFixedText.h"

#include "data/Dataset.h"

using namespace crix;
using namespace crix::reports;
using namespace frame;

// The caption logic below compares adjacent rows, so it depends on this ORDER BY keeping all
// backups of one FrequencyID together. That is why FrequencyID follows DisplayOrder.
TfrmMaintenance::TfrmMaintenance(const QString& connectionName) : TfrmReportFrame(16, connectionName)
{
    // A backup whose frequency is missing still prints, in a group of its own
    // after the others; two frequencies with one display order stay apart.
    qryBackups = addQuery(QStringLiteral("qryBackups"),
                          QStringLiteral("SELECT Backups.BackupID, Backups.Backup, Backups.FrequencyID, "
                                         "Frequencies.Frequency FROM Backups "
                                         "LEFT JOIN Frequencies ON Frequencies.FrequencyID = Backups.FrequencyID "
                                         "ORDER BY Frequencies.DisplayOrder IS NULL, Frequencies.DisplayOrder, "
                                         "Backups.FrequencyID, Backups.Backup COLLATE LOCALE, Backups.BackupID"));
    setIntroduction(QStringLiteral(
        "     The procedures below keep the organisation's backups and this plan current. Perform each one on the "
        "schedule shown."));

    // A frequency's caption prints with its first backup, so it never stands
    // alone at the foot of a page.
    DataBand& level = QuickRep1.master();
    // Binding the dataset makes the detail band repeat once per backup row.
    level.dataset = qryBackups;
    ReportBand& detail = level.detail(QStringLiteral("DetailBand1"), 0);
    // The caption is computed at print time from the current row, so it always names the frequency
    // of the backup printed beneath it.
    ReportItem* caption = &detail.addExpression(
        QStringLiteral("lblFrequency"), QRectF(0, 8, kWidth, 18),
        [this] { return qryBackups->value(QStringLiteral("Frequency")).toString() + QStringLiteral(" Backups:"); },
        boldFont());
    caption->role = ItemRole::Caption;
    caption->fullWidth = true;
    caption->keepWithNext = true;
    // Vertical space the caption takes: the bullet and the name sit 2 below it at 32 when it
    // shows, or at 2 when it is hidden.
    constexpr double kCaption = 30;
    // Bullet and name start at the caption-shown position; beforePrint moves them for every row.
    ReportItem* bullet = &detail.addLabel(QStringLiteral("lblBullet"), QRectF(12, kCaption + 2, 20, 17),
                                          TFixedText::bulletSymbol(0), valueFont());
    ReportItem* name = &detail.addData(QStringLiteral("Backup"), QRectF(32, kCaption + 2, kWidth - 32, 17), qryBackups,
                                       QStringLiteral("Backup"), valueFont());
    name->fullWidth = true;
    // Runs once per row before the band prints. It decides whether the band prints at all, whether
    // the caption shows, and where the bullet and name go.
    detail.beforePrint = [this, caption, bullet, name](ReportBand& band, bool& print) {
        // With no backups the band is suppressed, so an empty table prints neither a caption nor a
        // stray bullet.
        print = families::hasRecords(*qryBackups);
        if (!print)
            return;
        // recNo counts from 1, and rowValue takes a 0-based row, hence the minus one.
        const int row = qryBackups->recNo() - 1;
        const int frequency = qryBackups->fieldByName(QStringLiteral("FrequencyID")).index();
        // Frequency IDs 3, 3, 5 in rows 0 to 2 give first = true, false, true: the caption shows
        // above rows 0 and 2 only.
        const bool first = row == 0 || qryBackups->rowValue(row - 1, frequency) != qryBackups->rowValue(row, frequency);
        caption->visible = first;
        const double top = first ? kCaption : 0;
        bullet->setTop(top + 2);
        name->setTop(top + 2);
        // With the caption, the band is 30 + 21 = 51 high; without it, 21. Setting it on every row
        // stops a short band from keeping an earlier row's height.
        band.height = top + 21;
    };

    // The summary prints once after all backup rows, so the fixed procedures always follow the
    // list.
    ReportBand& summary = QuickRep1.setSummary(QStringLiteral("SummaryBand1"), 0);
    TFixedText fixed(summary, 6);
    fixed.heading(QStringLiteral("Monthly Procedures:"));
    fixed.bullet(QStringLiteral("From the last regular backup of the month of each backup set, restore a few files to a "
                                "spare computer or folder and open them, to check that the media can be read; then "
                                "archive that media permanently."));
    fixed.bullet(QStringLiteral("Make a quick-look review of the key employees: add new employees, remove those who "
                                "have left and update any details that have changed."));
    fixed.heading(QStringLiteral("Quarterly Procedures:"));
    fixed.bullet(QStringLiteral("Ask all employees named in the plan for changes, additions or deletions to their "
                                "details and duties."));
    fixed.bullet(QStringLiteral("Check the emergency packs, on site and off site: put in the latest printed plan and "
                                "contact lists, bring the copies of vital records up to date and check that the "
                                "equipment works."));
    fixed.heading(QStringLiteral("Annual Procedures:"));
    fixed.bullet(QStringLiteral("Review the complete plan, update it in CRIX\u2122 and produce a new revision of the "
                                "plan."));
    // A plain bullet that heads the caption bullets after it.
    fixed.bullet(QStringLiteral("Formal Incident Management Testing"));
    fixed.captionBullet(QStringLiteral("Regular Testing:"),
                        QStringLiteral("Test the whole plan when it is first completed, then every year and after every "
                                       "major change to the organisation or its systems."));
    fixed.captionBullet(QStringLiteral("Mock Activation:"),
                        QStringLiteral("Run a mock activation that follows the Activation Steps procedure."));
    fixed.captionBullet(QStringLiteral("Schedule:"),
                        QStringLiteral("Choose the date and time, and notify the employees and vendors chosen to take "
                                       "part."));
    fixed.captionBullet(QStringLiteral("Activation:"),
                        QStringLiteral("Run the activation steps and notify the employees, stating that it is a test. "
                                       "Call the vendors as in a real emergency, again stating that it is a test. Do "
                                       "not call customers."));
    fixed.captionBullet(QStringLiteral("Logs and Records"),
                        QStringLiteral("Keep a full log of the activities, expenses and problems on the Emergency Log "
                                       "and Expense Record, and correct the plan from it afterwards."));
}
