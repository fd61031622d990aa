/*
 * Builds the maintenance log (ID 18). It is a blank, fixed form with no query. It is made of
 * write-in lines, tick boxes and ruled blocks placed in sequence by TFixedText on the master's
 * detail band, under an introduction.
 */
#include "urMaintenanceLog.h"

#include "urFixedText.h"

using namespace crix::reports;

TfrmMaintenanceLog::TfrmMaintenanceLog(const QString& connectionName) : TfrmReportFrame(18, connectionName)
{
    setIntroduction(QStringLiteral(
        "     The plan needs regular maintenance: an update each quarter and a major review each year. Changes "
        "noticed in between are entered in CRIX\u2122 by the employee with primary disaster-recovery responsibility, "
        "or by someone they assign, as an ad hoc update that is reviewed and approved. Record every update on this "
        "form and keep the completed forms with the plan."));

    // The master band gets no dataset here; the form's content is all fixed text.
    ReportBand& form = QuickRep1.master().detail(QStringLiteral("DetailBand1"), 0);
    // The record places each call below the previous one, so the form's order is the call order.
    TFixedText record(form, 0);
    record.heading(QStringLiteral("Incident Management Plan Update Record"), QStringLiteral("lblUpdateRecord"));
    record.skip(4);
    record.writeIn(QStringLiteral("Description of Update:"));
    record.writeIn(QStringLiteral("Date and Time of Update:"));
    record.paragraph(QStringLiteral("This update relates to:"));
    // The three tick boxes share one line, one per kind of update.
    record.tickBoxes({QStringLiteral("Ad Hoc Update"), QStringLiteral("Quarterly Review"), QStringLiteral("Annual Review")}, 24);
    record.writeIn(QStringLiteral("Update Requested By:"));
    record.writeIn(QStringLiteral("Update Input into CRIX By:"));
    // Each of the three headings gets three ruled lines for writing in, in the order listed.
    for (const char* block : {"Summary of Update:", "Remaining Issues (if any):", "Notes:"}) {
        record.paragraph(QLatin1String(block));
        record.ruledLines(3);
    }
}
