#include "urBizFunctionsAlpha.h"

#include "urFamilies.h"

#include "data/Dataset.h"

using namespace crix;
using namespace crix::reports;
using namespace frame;

TfrmBizFunctionA::TfrmBizFunctionA(const QString& connectionName) : TfrmReportFrame(8, connectionName)
{
    // The category keeps the group together even when two categories share
    // a name; a function whose category or timing is missing still prints.
    qryFunctions = addQuery(
        QStringLiteral("qryFunctions"),
        QStringLiteral(
            "SELECT BizFunctions.BizFunctionID, BizFunctions.FunctionCatID, FunctionCats.FunctionCat, "
            "BizFunctions.BizFunction, BizFunctions.ImpactID, BizFunctions.TimingID, BizFunctions.OperationalImpact, "
            "Timings.Timing FROM BizFunctions "
            "LEFT JOIN FunctionCats ON FunctionCats.FunctionCatID = BizFunctions.FunctionCatID "
            "LEFT JOIN Timings ON Timings.TimingID = BizFunctions.TimingID "
            "WHERE BizFunctions.Critical <> 0 "
            "ORDER BY FunctionCats.FunctionCat COLLATE LOCALE, BizFunctions.FunctionCatID, "
            "BizFunctions.BizFunction COLLATE LOCALE, BizFunctions.BizFunctionID"));
    qryKeyStaff = addQuery(QStringLiteral("qryKeyStaff"),
                           QStringLiteral("SELECT KeyStaff.KeyStaffID, %1 AS StaffName FROM KeyStaffBizFunction "
                                          "JOIN KeyStaff ON KeyStaff.KeyStaffID = KeyStaffBizFunction.KeyStaffID "
                                          "WHERE KeyStaffBizFunction.BizFunctionID = :BizFunctionID "
                                          "ORDER BY KeyStaff.LastName COLLATE LOCALE, KeyStaff.FirstName COLLATE LOCALE, "
                                          "KeyStaff.Initials COLLATE LOCALE, KeyStaff.KeyStaffID")
                               .arg(personNameSql(QStringLiteral("KeyStaff"))),
                           qryFunctions);
    setIntroduction(QStringLiteral(
        "The business functions the organisation has marked as critical, grouped by category (a page per "
        "category) and sorted alphabetically, with the impact of losing each one, how long the organisation can "
        "survive without it, its ranking factor and the key staff responsible for it."));

    DataBand& level = QuickRep1.master();
    level.dataset = qryFunctions;
    ReportGroup& category = addRecordBlock(level, QStringLiteral("FunctionCatID"), true);
    category.header->height = 62;
    category.header->addData(QStringLiteral("FunctionCat"), QRectF(0, 38, kWidth, 18), qryFunctions,
                             QStringLiteral("FunctionCat"), boldFont()).fullWidth = true;

    ReportBand& detail = level.detail(QStringLiteral("DetailBand1"), 0);
    TRecordLines lines(detail, 6);
    lines.data(QStringLiteral("Business Sub-Function:"), qryFunctions, QStringLiteral("BizFunction"));
    lines.data(QStringLiteral("Operational Impact:"), qryFunctions, QStringLiteral("ImpactID"), families::impactText);
    lines.data(QStringLiteral("Survive Time:"), qryFunctions, QStringLiteral("Timing"));
    lblOperationalImpact = &lines.label(QStringLiteral("Ranking Factor:"), QStringLiteral("lblOperationalImpact"));
    detail.beforePrint = [this](ReportBand&, bool&) {
        lblOperationalImpact->text = families::operationalImpactText(qryFunctions->value(QStringLiteral("OperationalImpact")));
    };

    // No key staff: the caption, "No Staff Assigned" and a rule; with staff
    // the list below carries the caption.
    ReportBand& unassigned = detail.addChild(QStringLiteral("ChildBand1"), 53);
    unassigned.addLabel(QStringLiteral("lblUnassignedHeader"), QRectF(0, 6, kWidth, 15),
                        QStringLiteral("Key Staff Responsible for this Business Function:"), captionFont()).fullWidth = true;
    ReportItem& none = unassigned.addLabel(QStringLiteral("lblUnassigned"), QRectF(kValueX, 24, kWidth - kValueX, 17),
                                           QStringLiteral("No Staff Assigned"), valueFont());
    none.role = ItemRole::Value;
    none.fullWidth = true;
    unassigned.addRule(QStringLiteral("shpUnassigned"), 48, kWidth, 1, navy()).fullWidth = true;
    unassigned.beforePrint = [this](ReportBand& band, bool&) { families::keyStaffBlock(band, *qryKeyStaff); };

    DataBand& staff = level.addSubDetail(qryKeyStaff);
    ReportBand& staffHeader = staff.setHeader(QStringLiteral("GroupHeaderBand2"), 20);
    staffHeader.keepWithNext = true;
    staffHeader.addLabel(QStringLiteral("lblStaffHeader"), QRectF(0, 2, kWidth, 15),
                  QStringLiteral("Key Staff Responsible for this Business Function:"), captionFont())
        .fullWidth = true;
    ReportBand& person = staff.detail(QStringLiteral("SubDetailBand1"), 20);
    person.addData(QStringLiteral("StaffName"), QRectF(kValueX, 0, kWidth - kValueX, 17), qryKeyStaff,
                   QStringLiteral("StaffName"), valueFont()).fullWidth = true;
    staff.setFooter(QStringLiteral("GroupFooterBand3"), 8);
}
