/*
 * Builds the Emergency Log as a blank form that reads no data. The title band carries the
 * introduction's three bullets, and the master detail band carries one entry form. The form has a
 * heading, six labelled write-in lines, then Summary and Discrepancy, each followed by four ruled
 * lines.
 */
#include "urEmergencyLog.h"

#include "urFixedText.h"

using namespace crix::reports;

TfrmEmergencyLog::TfrmEmergencyLog(const QString& connectionName) : TfrmReportFrame(4, connectionName)
{
    setIntroduction(QStringLiteral(
        "     Use this record during an emergency to log the key events as they happen, for the analysis after the "
        "event and for the recovery, insurance claims included. There are three types of entry, all made on this "
        "one form; mark any item that does not apply N/A."));
    // The bullets start 70 px down the title band.
    TFixedText intro(*QuickRep1.title(), 70);
    intro.bullet(QStringLiteral("Expense entries: every expenditure the emergency causes, for the insurance and tax "
                                "records. Record each one as it is made, not afterwards."));
    intro.bullet(QStringLiteral("Event entries: each significant event and decision with its date and time, recorded "
                                "as it happens, as the evidence of due diligence."));
    intro.bullet(QStringLiteral("Discrepancy records: wherever the plan proved inaccurate, incomplete or slower than "
                                "it should be, so that it can be corrected when the plan is updated after the "
                                "event."));
    // The 6 px skip also grows the title band, leaving a gap before the form.
    intro.skip(6);

    ReportBand& form = QuickRep1.master().detail(QStringLiteral("DetailBand1"), 0);
    TFixedText entry(form, 0);
    entry.heading(QStringLiteral("Entry"), QStringLiteral("lblEntry"));
    entry.skip(4);
    // Each label gets a rule that runs from the end of its text to the right edge.
    for (const char* label : {"Description:", "Date and Time of Occurrence:", "Funds Expended:", "Payment Method Used:",
                              "Paid By:", "Your Name (if different from above):"})
        entry.writeIn(QLatin1String(label));
    entry.writeIn(QStringLiteral("Summary:"));
    // Four ruled lines take 4 × 26 + 6 = 110 px of the band.
    entry.ruledLines(4);
    entry.writeIn(QStringLiteral("Discrepancy:"));
    entry.ruledLines(4);
}
