/*
 * Builds the mission statement (ID 1). statement() composes the text from the organisation's name
 * and the chief executive's title. The qryCEO query finds the key employee marked as chief
 * executive. A report-level beforePrint fills the body, sets the author of the PDF, RTF and HTML
 * settings, and adds a notice when no chief executive exists. A detail band carries the signature
 * line with the name and title.
 */
#include "urMissionStatement.h"

#include "data/Dataset.h"

using namespace crix;
using namespace crix::reports;
using namespace frame;

// Returns five entries: three paragraphs with a " " spacer between each pair. For example, the
// title " President " is trimmed to give "As President of this company".
QStringList TfrmMissionStatement::statement(const QString& organization, const QString& ceoTitle)
{
    return {
        QStringLiteral("     We at ") + organization
            + QStringLiteral(" have determined that it is critical to institute and maintain an incident management "
                             "plan, so that we can keep operating through a disaster or any other incident that "
                             "disrupts our business. ")
            + (ceoTitle.trimmed().isEmpty() ? QStringLiteral("As the head") : QStringLiteral("As ") + ceoTitle.trimmed())
            + QStringLiteral(" of this company, I ask every employee to cooperate fully with this plan and to take the "
                             "responsibilities it gives them seriously. This plan matters to our business and to our "
                             "ability to meet the needs of our clients, customers, partners and suppliers."),
        QStringLiteral(" "),
        QStringLiteral("     A sound incident management posture allows us to meet our obligations, to comply with "
                       "the laws, regulations and best practices that apply to us, and to keep protecting the "
                       "relevance, integrity, security and privacy of our information."),
        QStringLiteral(" "),
        QStringLiteral("     This plan is the result of the investigation, analysis and documentation of our policies, "
                       "procedures and capabilities. We ask all staff to give it the same dedication they give to "
                       "their other duties."),
    };
}

QString TfrmMissionStatement::noChiefExecutiveNotice()
{
    // Added as a notice by beforePrint when qryCEO has no row.
    return QStringLiteral("The Mission Statement has no name under its signature line, because no key employee is "
                          "marked as the chief executive. Tick the chief executive on the Key Manager page of Part 2, "
                          "Guided Analysis, then generate the Mission Statement again.");
}

// The Name column avoids double spaces: with initials null, Initials || ' ' is null and becomes
// ''. So "Ann", null, "Lee" gives "Ann Lee", and a person with no name parts gives ''. CEO <> 0
// counts any nonzero mark, and rows whose CEO is NULL are excluded.
TfrmMissionStatement::TfrmMissionStatement(const QString& connectionName) : TfrmReportFrame(1, connectionName)
{
    // Two chief executives by mistake: the same one signs every time.
    qryCEO = addQuery(QStringLiteral("qryCEO"),
                      QStringLiteral("SELECT KeyStaff.KeyStaffID, "
                                     "TRIM(IFNULL(KeyStaff.FirstName, '') || ' ' || IFNULL(KeyStaff.Initials || ' ', '') "
                                     "|| IFNULL(KeyStaff.LastName, '')) AS Name, KeyStaff.Title FROM KeyStaff "
                                     "WHERE KeyStaff.CEO <> 0 ORDER BY KeyStaff.LastName COLLATE LOCALE, "
                                     "KeyStaff.FirstName COLLATE LOCALE, KeyStaff.Initials COLLATE LOCALE, "
                                     "KeyStaff.KeyStaffID"));

    // The statement names the organisation (the header's name) and the chief
    // executive's title; the chief executive is the documents' author.
    QuickRep1.beforePrint = [this](Report&) {
        // A query that is inactive is treated like an empty one, so neither reaches value().
        const bool ceo = qryCEO->isActive() && !qryCEO->isEmpty();
        // first() makes the reads below come from the first row in name order, whatever row the
        // query was left on.
        if (ceo)
            qryCEO->first();
        const QString title = ceo ? qryCEO->value(QStringLiteral("Title")).toString() : QString();
        // The organisation name is read from the header label at print time, so the body always
        // matches the header.
        mBodyTest->lines = statement(lblCompanyName->text, title);
        const QString name = ceo ? qryCEO->value(QStringLiteral("Name")).toString() : QString();
        // Without a chief executive, the author of all three formats is set to an empty string.
        for (DocumentInfo* info : {&PsQRFilters.PDFSettings, &PsQRFilters.RTFSettings, &PsQRFilters.HTMLSettings})
            info->author = name;
        if (!ceo)
            addNotice(noChiefExecutiveNotice());
    };

    // The signature block, printed once below the statement; the line stays
    // without a chief executive, so the statement can be signed by hand.
    ReportBand& detail = QuickRep1.master().detail(QStringLiteral("DetailBand1"), 150);
    // The rule is added whether or not anyone is marked, so a signature line is always printed.
    detail.addRule(QStringLiteral("shpSignature"), 80, 280, 1, Qt::black);
    // Name and Title print under the line at 86 and 106; with an empty qryCEO they have no row to
    // show.
    detail.addData(QStringLiteral("Name"), QRectF(0, 86, 400, 17), qryCEO, QStringLiteral("Name"), valueFont());
    detail.addData(QStringLiteral("Title"), QRectF(0, 106, 400, 17), qryCEO, QStringLiteral("Title"), valueFont());
}
