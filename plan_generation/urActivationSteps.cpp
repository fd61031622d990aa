/*
 * Report 15 runs no query and prints only fixed text in two bands. The master's detail band is
 * page one, and the summary band, forced onto a new page, is page two. A TFixedText writes its
 * headings, paragraphs, bullets and skips into one band in the order they are called. So the order
 * of these calls is the order on paper, and moving a call moves its text.
 */
#include "urActivationSteps.h"

#include "urFixedText.h"

using namespace crix::reports;

TfrmActivationSteps::TfrmActivationSteps(const QString& connectionName) : TfrmReportFrame(15, connectionName)
{
    // The leading spaces are part of the text and print as an indent.
    setIntroduction(QStringLiteral(
        "     An orderly set of steps brings the plan into action. Work through them in order, and tick each step off "
        "on a printed copy of this page as it is done."));

    // Page 1.
    ReportBand& first = QuickRep1.master().detail(QStringLiteral("DetailBand1"), 0);
    TFixedText one(first, 0);
    one.heading(QStringLiteral("Achieve Safe Position"));
    one.paragraph(QStringLiteral(
        "The safety of employees and visitors comes first. Evacuate when necessary, account for everyone at the "
        "assembly area and call the emergency services. In a wide-ranging disaster, let evacuees contact their "
        "family and friends before anything else is asked of them."));
    one.heading(QStringLiteral("Evaluate Emergency"));
    one.paragraph(QStringLiteral(
        "As soon as everyone is safe, the disaster-recovery and management staff make a damage assessment: what has "
        "happened, what it affects (people, premises, systems, data, suppliers) and how long the disruption is likely "
        "to last. On that assessment they decide whether to activate the plan. Record the decision, its time and who "
        "took it in the Emergency Log."));
    // The two bullets split the activation decision into its two outcomes and sit under the
    // "Evaluate Emergency" heading.
    one.bullet(QStringLiteral(
        "A situation likely to be resolved within the availability requirements of the business functions needs no "
        "activation. Example: a bomb alert that is cleared within a few hours."));
    one.bullet(QStringLiteral(
        "A situation that continues, or damage to the location, means that the plan is activated: carry on with the "
        "steps that follow."));
    one.heading(QStringLiteral("Select and Activate Emergency Operations Site"));
    one.paragraph(QStringLiteral(
        "Obtain the current status of the primary emergency operating site. Activate the primary site, or the "
        "secondary site when the primary site cannot be used, as its Emergency Operating Sites information sheet "
        "describes."));
    one.heading(QStringLiteral("Notify Key Employees"));
    one.paragraph(QStringLiteral(
        "Notify all key employees of the activation. Some report at once; the others are told when they will be "
        "needed."));
    // The 3-day limit recurs in page two's bullets and in the restore step; changing it in one
    // text alone leaves the pages contradicting each other.
    one.bullet(QStringLiteral(
        "The employees of business functions that must resume within 3 days or less report to the emergency "
        "operations center: the emergency operating site activated in the step before."));

    // Page 2.
    ReportBand& second = QuickRep1.setSummary(QStringLiteral("SummaryBand1"), 0);
    // The summary band would otherwise follow page one's text on the same page, so this alone
    // makes it page two.
    second.forceNewPage = true;
    TFixedText two(second, 0);
    // Page two opens with no heading: its first two bullets continue "Notify Key Employees" from
    // page one. Moving either page's text must keep that step together.
    two.skip(4);
    // Quoted sheet titles must match the report titles. "Backup Sets -- Sorted by Activation Time"
    // is the title of TfrmBackupsR.
    two.bullet(QStringLiteral(
        "Call the key employees in the order of the information sheet \"Key Employees -- Sorted by Activation Time\", "
        "until you reach an employee whose activation time is greater than 3 days."));
    two.bullet(QStringLiteral("Tell all other employees to remain available for activation within 24 to 48 hours."));
    two.heading(QStringLiteral("Retrieve and Restore Selected Systems & Backup Sets"));
    two.paragraph(QStringLiteral(
        "Retrieve and restore the backup sets needed by the business functions whose recovery time is 3 days or "
        "less. The information sheet \"Backup Sets -- Sorted by Activation Time\" lists them in the order they are "
        "needed, with their restore procedures."));
    two.heading(QStringLiteral("Notify Key Customers and Vendors As Required"));
    two.paragraph(QStringLiteral(
        "Use the Key Vendors and Key Customers information sheets as checklists for the calls: tell each one how the "
        "incident affects them and how to reach the organisation until normal operations are restored."));
}
