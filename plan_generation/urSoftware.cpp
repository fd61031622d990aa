/*
 * Builds the Software List from one master query of every program, sorted by name, then vendor,
 * then SoftwareID. Records are grouped on SoftwareID into blocks whose footer captures the
 * attached document. Each block's detail band prints a run of captioned fields followed by a
 * rich-text description.
 */
#include "urSoftware.h"

using namespace crix;
using namespace crix::reports;

TfrmSoftware::TfrmSoftware(const QString& connectionName) : TfrmInfoSheet(24, connectionName)
{
    // Key is quoted because KEY can be a reserved word in SQL. The bare column name Key is what
    // the "License Key:" line reads.
    qrySoftware = addQuery(QStringLiteral("qrySoftware"),
                           QStringLiteral("SELECT Software.SoftwareID, Software.Vendor, Software.Software, "
                                          "Software.Description, Software.Document, Software.License, Software.\"Key\", "
                                          "Software.Version, Software.Build, Software.Platform, Timings.Timing FROM Software "
                                          "LEFT JOIN Timings ON Timings.TimingID = Software.TimingID "
                                          "ORDER BY Software.Software COLLATE LOCALE, Software.Vendor COLLATE LOCALE, "
                                          "Software.SoftwareID"));
    setIntroduction(QStringLiteral(
        "Every program the organisation relies on, with its vendor, licence, version and the platform it runs on, "
        "so that it can be installed again after an incident. One program per page, sorted alphabetically by name."));

    DataBand& level = QuickRep1.master();
    level.dataset = qrySoftware;
    ReportGroup& block = addRecordBlock(level, QStringLiteral("SoftwareID"), true, qrySoftware, QStringLiteral("Software"));
    captureDocuments(*block.footer, qrySoftware);

    ReportBand& detail = level.detail(QStringLiteral("DetailBand1"), 0);
    TRecordLines lines(detail, 4);
    // Caption and column pairs, printed in array order as the lines of one block.
    const std::pair<const char*, const char*> fields[] = {
        {"Software Name:", "Software"}, {"Vendor:", "Vendor"}, {"License Number:", "License"}, {"License Key:", "Key"},
        {"Version:", "Version"},        {"Build:", "Build"},   {"Platform:", "Platform"},
    };
    for (const auto& [caption, field] : fields)
        lines.data(QString::fromLatin1(caption), qrySoftware, QLatin1String(field));
    addLines(detail).rich(QStringLiteral("Brief Description:"), qrySoftware, QStringLiteral("Description"));
}
