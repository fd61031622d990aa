/*
 * Report 28: one block per communication technology, inside a page per technology type, each
 * followed by the business functions that depend on it. The query sorts by activation time before
 * type, so one type can come back after another. Each return starts a page again under the type's
 * name. The type group is added before the technology group, so technologies nest inside types.
 * The functions list is linked to each technology by CommTechnologyID.
 */
#include "urCommunications.h"

#include "data/Dataset.h"

using namespace crix;
using namespace crix::reports;
using namespace frame;

TfrmCommunications::TfrmCommunications(const QString& connectionName) : TfrmInfoSheet(28, connectionName)
{
    // Here timeOrdered takes the whole statement and fills in the {time} term of its ORDER BY.
    // Type name, then type ID keep equal names apart, and technology name, then ID fix the order
    // within a type.
    qryCommTechnologies = addQuery(
        QStringLiteral("qryCommTechnologies"),
        timeOrdered(QStringLiteral("SELECT CommTechnologies.CommTechnologyID, CommTechnologies.TimingID, CommTechnologies.CommTechTypeID, "
                       "CommTechTypes.CommTechType, CommTechnologies.CommTechnology, CommTechnologies.Provider, "
                       "CommTechnologies.Description, CommTechnologies.Document, Timings.Timing FROM CommTechnologies "
                       "LEFT JOIN CommTechTypes ON CommTechTypes.CommTechTypeID = CommTechnologies.CommTechTypeID "
                       "LEFT JOIN Timings ON Timings.TimingID = CommTechnologies.TimingID "
                       "ORDER BY {time}, CommTechTypes.CommTechType COLLATE LOCALE, "
                       "CommTechnologies.CommTechTypeID, CommTechnologies.CommTechnology COLLATE LOCALE, "
                       "CommTechnologies.CommTechnologyID")));
    setIntroduction(QStringLiteral(
        "The organisation's communication technologies (telephones, mobiles, radios, fax and the like), who "
        "provides each and the business functions that depend on them. Sorted by activation time, then by type: "
        "each change of type starts a page under the type's name."));

    DataBand& level = QuickRep1.master();
    level.dataset = qryCommTechnologies;
    // The type's page: its name over the navy rule, no footer of its own.
    ReportGroup& type = addCaptionedBlock(level, QStringLiteral("CommTechTypeID"), qryCommTechnologies,
                                          QStringLiteral("CommTechType"), true);
    // The type group drops its footer; each technology closes with its own rule instead.
    type.footer.reset();
    // Each technology: a block closed by the navy rule that records its
    // page and document.
    ReportGroup& technology = level.addGroup(QStringLiteral("CommTechnologyID"), QStringLiteral("GroupHeaderBand2"), 0,
                                             QStringLiteral("GroupFooterBand2"), 18);
    technology.header->keepWithNext = true;
    continueBlock(technology, qryCommTechnologies, QStringLiteral("CommTechnology"), false);
    // The rule sits 8 down in the 18-high footer and is 2 thick.
    technology.footer->addRule(QStringLiteral("shpFooter"), 8, kWidth, 2, navy()).fullWidth = true;
    captureDocuments(*technology.footer, qryCommTechnologies);

    ReportBand& detail = level.detail(QStringLiteral("DetailBand1"), 0);
    TRecordLines lines(detail, 4);
    lines.data(QStringLiteral("Communications Technology:"), qryCommTechnologies, QStringLiteral("CommTechnology"));
    lines.timing(QStringLiteral("Activation Time:"), qryCommTechnologies);
    lines.data(QStringLiteral("Provider:"), qryCommTechnologies, QStringLiteral("Provider"));
    lines.rich(QStringLiteral("Brief Description:"), qryCommTechnologies, QStringLiteral("Description"));

    // Unlike the backup lists, this call passes no last number and hangs the list directly on the
    // technology level.
    qryFunctions = addFunctionsList(level, qryCommTechnologies, QStringLiteral("qryFunctions"),
                                    QStringLiteral("CommTechnologyBizFunction"), QStringLiteral("CommTechnologyID"),
                                    TFunctionsCaption::OwnLine)
                       .dataset;
}
