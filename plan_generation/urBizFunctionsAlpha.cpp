#include "urBizFunctionsAlpha.h"

#include "urFamilies.h"

#include "data/Dataset.h"

using namespace crix;
using namespace crix::reports;
using namespace frame;

TfrmBizFunctions::TfrmBizFunctions(const TBizFunctionSheet& s, const QString& connectionName)
    : TfrmInfoSheet(s.reportId, connectionName)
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
            "WHERE BizFunctions.Critical <> 0 ORDER BY %1")
            .arg(timeOrdered(QString::fromLatin1(s.order))));
    qryKeyStaff = addKeyStaffQuery(QStringLiteral("qryKeyStaff"), QStringLiteral("KeyStaffBizFunction"),
                                   QStringLiteral("BizFunctionID"), qryFunctions);
    setIntroduction(QString::fromUtf8(s.introduction));

    DataBand& level = QuickRep1.master();
    level.dataset = qryFunctions;
    // A page per category names its category again where it goes on; a
    // page per operational impact has no name to repeat.
    ReportGroup& block = s.byImpact ? addRecordBlock(level, QStringLiteral("ImpactID"), true)
                                    : addRecordBlock(level, QStringLiteral("FunctionCatID"), true, qryFunctions,
                                                     QStringLiteral("FunctionCat"));
    ReportBand& detail = level.detail(QStringLiteral("DetailBand1"), 0);
    // The category above the block's functions, or above each function when
    // the block is an operational impact.
    ReportBand& category = s.byImpact ? detail : *block.header;
    // Each function's name goes on where its staff list runs over a page
    // (a group inside the block: block is not used after it is added).
    ReportGroup& function = level.addGroup(QStringLiteral("BizFunctionID"), QStringLiteral("GroupHeaderFunction"), 0);
    function.header->keepWithNext = true;
    continueBlock(function, qryFunctions, QStringLiteral("BizFunction"), false);
    const double top = s.byImpact ? 6 : category.height;
    ReportItem& categoryName = category.addData(QStringLiteral("FunctionCat"), QRectF(0, top, kWidth, 18), qryFunctions,
                                                QStringLiteral("FunctionCat"), boldFont());
    categoryName.fullWidth = true;
    categoryName.keepWithNext = true;
    category.height = top + 24;

    TRecordLines lines(detail, s.byImpact ? 30 : 6);
    lines.data(QStringLiteral("Business Sub-Function:"), qryFunctions, QStringLiteral("BizFunction"));
    lines.data(QStringLiteral("Operational Impact:"), qryFunctions, QStringLiteral("ImpactID"), families::impactText);
    lines.timing(QStringLiteral("Survive Time:"), qryFunctions);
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

namespace {
const TBizFunctionSheet kAlphabetical = {
    8,
    "FunctionCats.FunctionCat COLLATE LOCALE, BizFunctions.FunctionCatID, BizFunctions.BizFunction COLLATE LOCALE, "
    "BizFunctions.BizFunctionID",
    false,
    "The business functions the organisation has marked as critical, grouped by category (a page per "
    "category) and sorted alphabetically, with the impact of losing each one, how long the organisation can "
    "survive without it, its ranking factor and the key staff responsible for it.",
};
} // namespace

TfrmBizFunctionA::TfrmBizFunctionA(const QString& connectionName) : TfrmBizFunctions(kAlphabetical, connectionName) {}
