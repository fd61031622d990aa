/*
 * Builds the General Guidelines report. A fixed code of conduct prints in the title band under the
 * introduction. Then comes one block per row of qryIndustryIssues, with its name, its rich-text
 * description and the key staff linked to it through IndIssueKeyStaff. qryKeyStaff is created with
 * qryIndustryIssues as its master and filters on :IndIssuesID, so it yields the staff of the issue
 * being printed. All layout is set up once in the constructor, and the band handlers adjust
 * visibility and positions at print time.
 */
#include "urGeneralGuideLines.h"

#include "urFamilies.h"
#include "urFixedText.h"

#include "data/Dataset.h"

using namespace crix;
using namespace crix::reports;
using namespace frame;

TfrmGenGuideLines::TfrmGenGuideLines(const QString& connectionName) : TfrmReportFrame(2, connectionName)
{
    // IndIssuesID breaks ties between issues of the same name, so the order is the same from one
    // print to the next.
    qryIndustryIssues = addQuery(QStringLiteral("qryIndustryIssues"),
                                 QStringLiteral("SELECT IndIssues.IndIssuesID, IndIssues.Issue, IndIssues.Description, "
                                                "IndIssues.Document FROM IndIssues "
                                                "ORDER BY IndIssues.Issue COLLATE LOCALE, IndIssues.IndIssuesID"));
    // The trailing KeyStaffID does the same for people with identical names; %1 is the name
    // expression personNameSql builds from the KeyStaff columns.
    qryKeyStaff = addQuery(QStringLiteral("qryKeyStaff"),
                           QStringLiteral("SELECT KeyStaff.KeyStaffID, %1 AS StaffName, KeyStaff.Title FROM IndIssueKeyStaff "
                                          "JOIN KeyStaff ON KeyStaff.KeyStaffID = IndIssueKeyStaff.KeyStaffID "
                                          "WHERE IndIssueKeyStaff.IndIssuesID = :IndIssuesID "
                                          "ORDER BY KeyStaff.LastName COLLATE LOCALE, KeyStaff.FirstName COLLATE LOCALE, "
                                          "KeyStaff.Initials COLLATE LOCALE, KeyStaff.KeyStaffID")
                               .arg(personNameSql(QStringLiteral("KeyStaff"))),
                           qryIndustryIssues);
    setIntroduction(QStringLiteral(
        "     This code of conduct applies from the moment an incident is declared until normal operations are "
        "restored and the incident is declared ended. It gives general guidelines for the actions to take during "
        "that time and for who takes them."));

    // The code of conduct, below the introduction.
    ReportBand& title = *QuickRep1.title();
    TFixedText code(title, 70);
    code.heading(QStringLiteral("General Attitude"));
    code.bullet(QStringLiteral("Keep yourself informed, but be restrained in what you say and do."));
    code.bullet(QStringLiteral("Inform those who need to know, and only them; avoid gossip and hearsay."));
    code.bullet(QStringLiteral("Take due care of yourself and of others, and keep your personal and professional "
                               "priorities in order."));
    code.bullet(QStringLiteral("Trust only identification you can verify; where you cannot, act with the utmost "
                               "discretion."));
    code.bullet(QStringLiteral("Follow the procedures of this plan: safety first, the mission second."));
    code.heading(QStringLiteral("Specific Responsibilities"));
    code.bullet(QStringLiteral("Only the authorised personnel named in the Activation Contact List, the information "
                               "sheet of the incident team, speak to the media."));
    code.bullet(QStringLiteral("Contact with government and regulatory bodies is restricted to the individuals listed "
                               "there."));
    code.bullet(QStringLiteral("Track every expense and keep the receipts, so that costs can be reimbursed and "
                               "claimed."));
    code.bullet(QStringLiteral("Each person performs the duties this plan highlights for them in the pages that "
                               "follow."));
    code.bullet(QStringLiteral("Each person keeps a copy of this plan in a safe place away from the normal place of "
                               "work."));
    code.skip(8);

    // The organisation's topics, one block each.
    DataBand& level = QuickRep1.master();
    level.dataset = qryIndustryIssues;
    // One group per IndIssuesID: its 30-pixel header carries the "General Topics" label and its
    // 12-pixel footer closes the issue.
    ReportGroup& topic = level.addGroup(QStringLiteral("IndIssuesID"), QStringLiteral("GroupHeaderBand1"), 30,
                                        QStringLiteral("GroupFooterBand1"), 12);
    topic.header->addLabel(QStringLiteral("lblTopics"), QRectF(0, 8, kWidth, 18), QStringLiteral("General Topics"),
                           boldFont()).fullWidth = true;
    // The caption never ends a page without the topic under it, and a topic
    // that runs over a page names itself again there.
    topic.header->keepWithNext = true;
    continueBlock(topic, qryIndustryIssues, QStringLiteral("Issue"), false);
    // Runs after the footer has printed, so the page captured with the issue's Document is the one
    // its last band stands on.
    topic.footer->afterPrint = [this](ReportBand&) {
        families::captureDocument(Document, QuickRep1, *qryIndustryIssues);
    };

    ReportBand& detail = level.detail(QStringLiteral("DetailBand1"), 0);
    // The topic's name goes to the next page with the first line of its
    // description rather than end a page alone.
    detail.addLabel(QStringLiteral("lblBullet"), QRectF(12, 2, 20, 17), TFixedText::bulletSymbol(0), valueFont())
        .keepWithNext = true;
    ReportItem& issue = detail.addData(QStringLiteral("Issue"), QRectF(32, 2, kWidth - 32, 17), qryIndustryIssues,
                                       QStringLiteral("Issue"), boldFont());
    issue.fullWidth = true;
    issue.keepWithNext = true;
    detail.addRich(QStringLiteral("Description"), QRectF(32, 24, kWidth - 32, 17), qryIndustryIssues,
                   QStringLiteral("Description"), valueFont()).fullWidth = true;
    detail.height = 44;
    // Suppressed when families::hasRecords finds no issue, so an empty IndIssues table leaves no
    // bare bullet under the introduction.
    detail.beforePrint = [this](ReportBand&, bool& print) { print = families::hasRecords(*qryIndustryIssues); };

    // The caption stands alone only for an issue without staff; otherwise
    // it prints with the first name, so it never ends a page by itself.
    const QString captionText = QStringLiteral("Key Staff responsible for this Issue:");
    ReportBand& caption = detail.addChild(QStringLiteral("ChildBand1"), 24);
    caption.addLabel(QStringLiteral("lblKeyStaff"), QRectF(32, 6, kWidth - 32, 15), captionText, captionFont()).fullWidth = true;
    // Exactly one of the two captions prints per issue: this one when qryKeyStaff is empty, and
    // the copy at the top of the first staff row otherwise.
    caption.beforePrint = [this](ReportBand&, bool& print) {
        print = families::hasRecords(*qryIndustryIssues) && !families::hasRecords(*qryKeyStaff);
    };

    DataBand& staff = level.addSubDetail(qryKeyStaff);
    ReportBand& person = staff.detail(QStringLiteral("SubDetailBand1"), 0);
    ReportItem* firstCaption = &person.addLabel(QStringLiteral("lblKeyStaffFirst"), QRectF(32, 6, kWidth - 32, 15),
                                                captionText, captionFont());
    firstCaption->fullWidth = true;
    constexpr double kCaption = 24;
    // Name and Title start 24 down, below the space lblKeyStaffFirst takes, and are indented 32
    // like the description.
    TRecordLines lines(person, kCaption, 32);
    lines.data(QStringLiteral("Name:"), qryKeyStaff, QStringLiteral("StaffName"));
    lines.data(QStringLiteral("Title:"), qryKeyStaff, QStringLiteral("Title"));
    lines.skip(4);
    // Each remaining item's top as laid out, taken once here so that every print shifts from the
    // original position rather than from where the previous row left it.
    std::vector<std::pair<ReportItem*, double>> rows;
    for (const auto& item : person.items())
        if (item.get() != firstCaption)
            rows.emplace_back(item.get(), item->geometry.top());
    const double height = person.height;
    // Only an issue's first staff member shows the caption; each later one hides it and moves
    // every other item up by kCaption. Example: with Name laid out at 24, the second person's Name
    // prints at 0 and the band is 24 shorter than height.
    person.beforePrint = [this, firstCaption, rows, height](ReportBand& band, bool&) {
        const bool first = qryKeyStaff->recNo() == 1;
        firstCaption->visible = first;
        const double shift = first ? 0 : kCaption;
        for (const auto& [item, top] : rows)
            item->setTop(top - shift);
        band.height = height - shift;
    };
}
