/*
 * Lays out the plan's cover page on the report's title band, with the page header turned off. The
 * organisation's name and the plan's title come first, then the date, the address and four
 * telephone lines, each centred across the full width. The constructor also adds the plan's own
 * line to the existing page footer and moves that footer's other items down beneath it. A report
 * beforePrint handler positions the single organisation row and fills the address memo before
 * anything prints.
 */
#include "urCoverPage.h"

#include "urFamilies.h"

#include "data/Dataset.h"

using namespace crix;
using namespace crix::reports;
using namespace frame;

namespace {

// Starts from the value font, so the cover keeps its family and changes only size and weight.
QFont coverFont(double points, bool bold)
{
    QFont f = valueFont();
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// A line centred across the page.
ReportItem& centre(ReportItem& item)
{
    item.alignment = Qt::AlignHCenter;
    item.fullWidth = true;
    return item;
}

} // namespace

TfrmCoverPage::TfrmCoverPage(const QString& connectionName) : TfrmReportFrame(5, connectionName)
{
    // The organisation without a country (or with one no longer listed)
    // still prints its address and telephones.
    qryOrgDetails = addQuery(QStringLiteral("qryOrgDetails"),
                             QStringLiteral("SELECT Organization.Address1, Organization.Address2, Organization.Address3, "
                                            "Organization.City, Organization.State, Countries.Country, "
                                            "Organization.Zipcode, Organization.MainTel, Organization.MainFax, "
                                            "Organization.HelpTel, Organization.OtherTel FROM Organization "
                                            "LEFT JOIN Countries ON Countries.CountryID = Organization.CountryID "
                                            "ORDER BY Organization.OrganizationID LIMIT 1"));

    // No page header: the cover is its own title.
    QuickRep1.pageHeader()->enabled = false;

    ReportBand& title = QuickRep1.setTitle(QStringLiteral("TitleBand1"), 0);
    // The cover creates no item for either of these members.
    lblHeading = nullptr;
    mBodyTest = nullptr;
    // Vertical positions are fixed: the name at 200, the title at 250, the date at 305 and the
    // address at 400.
    lblCompanyName = &centre(title.addLabel(QStringLiteral("lblCompanyName"), QRectF(0, 200, kWidth, 30), QString(),
                                            coverFont(18, true)));
    lblCompanyName->role = ItemRole::Value;
    centre(title.addLabel(QStringLiteral("lblPlan"), QRectF(0, 250, kWidth, 40),
                          QStringLiteral("Incident Management Plan"), coverFont(24, true)))
        .role = ItemRole::Heading;
    lblDate = &centre(title.addLabel(QStringLiteral("lblDate"), QRectF(0, 305, kWidth, 26), QString(), coverFont(16, true)));
    lblDate->role = ItemRole::Value;
    mAddress = &centre(title.addMemo(QStringLiteral("mAddress"), QRectF(0, 400, kWidth, 24), coverFont(14, false)));

    const std::pair<const char*, const char*> phones[] = {
        {"Main Telephone: ", "MainTel"}, {"Main Fax: ", "MainFax"}, {"Support/Help Desk: ", "HelpTel"}, {"Other: ", "OtherTel"}};
    // Each phone line is 24 px high and sits 26 px below the last. Four lines take y from 440 to
    // 544, so the title band is 564 px high.
    double y = 440;
    for (const auto& [caption, column] : phones) {
        const QString text = QLatin1String(caption);
        const QString field = QLatin1String(column);
        // text and field are captured by value because the loop's locals do not outlive the loop.
        // The lambda reads the organisation's current row when it prints, not when the item is
        // built.
        centre(title.addExpression(QStringLiteral("qrExpr") + field, QRectF(0, y, kWidth, 24),
                                   [this, text, field] { return text + qryOrgDetails->value(field).toString(); },
                                   coverFont(14, false)));
        y += 26;
    }
    title.height = y + 20;

    // Below the product line's own footer, the plan's.
    ReportBand& footer = *QuickRep1.pageFooter();
    centre(footer.addLabel(QStringLiteral("lblCoverFooter"), QRectF(0, 0, kWidth, 20),
                           QStringLiteral("Incident Management Plan Produced By CRIX\u2122"), coverFont(12, false)));
    // Every other footer item moves down 24 px so it clears the new 20 px line at the top. The
    // footer grows by the same 24 px.
    for (const auto& item : footer.items())
        if (item->name != QLatin1String("lblCoverFooter"))
            item->setTop(item->geometry.top() + 24);
    footer.height += 24;

    QuickRep1.beforePrint = [this](Report&) {
        // The query has at most one row (LIMIT 1, lowest OrganizationID). With no active or no
        // non-empty result, the address memo is left with no lines instead of reading from an
        // empty dataset.
        const bool any = qryOrgDetails->isActive() && !qryOrgDetails->isEmpty();
        if (any)
            qryOrgDetails->first();
        mAddress->lines = any ? families::addressLines(*qryOrgDetails) : QStringList();
    };
}
