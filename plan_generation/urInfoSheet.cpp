/*
 * Provides the building blocks the information sheets share on top of TfrmReportFrame. These are
 * queries bound to a master record through a link table, sub-detail lists of business functions
 * and installed software, label-and-value lines for computers and outside resources, and child
 * bands for further line groups. The counter m_bands numbers the bands and labels these helpers
 * create, so one sheet can call them several times without name clashes. Documents are captured
 * into Document per record, but exposed only for sheets whose table entry carries F2.
 */
#include "urInfoSheet.h"

#include "urFamilies.h"

#include "data/Dataset.h"

using namespace crix;
using namespace crix::reports;
using namespace frame;

TfrmInfoSheet::TfrmInfoSheet(int reportId, const QString& connectionName) : TfrmReportFrame(reportId, connectionName) {}

TDocumentArray* TfrmInfoSheet::documentArray()
{
    // Tested against the entry's families on every call; without F2 the sheet reports no document
    // array, even if captureDocuments has filled Document.
    return entry().families & F2 ? &Document : nullptr;
}

void TfrmInfoSheet::captureDocuments(ReportBand& footer, Dataset* master)
{
    footer.afterPrint = [this, master](ReportBand&) { families::captureDocument(Document, QuickRep1, *master); };
}

DataBand& TfrmInfoSheet::addFunctionsList(DataBand& parent, Dataset* record, const QString& queryName,
                                          const QString& linkTable, const QString& keyField, TFunctionsCaption caption,
                                          double indent)
{
    Dataset* functions = addQuery(queryName, functionsSql(linkTable, keyField), record);
    DataBand& list = parent.addSubDetail(functions);
    // One number per call, shared with addLines, names this list's bands: if two earlier calls
    // used the counter, they become HeaderFunctions3 and DetailFunctions3.
    const QString n = QString::number(++m_bands);
    if (caption == TFunctionsCaption::OwnLine) {
        ReportBand& header = list.setHeader(QStringLiteral("HeaderFunctions") + n, 22);
        header.keepWithNext = true;
        header.addLabel(QStringLiteral("lblFunctionsSupported") + n, QRectF(indent, 6, kWidth - indent, 15),
                        QStringLiteral("Business Functions Supported:"), captionFont()).fullWidth = true;
        // Only under an item that supports functions.
        header.beforePrint = [functions](ReportBand&, bool& print) { print = families::hasRecords(*functions); };
    }
    const bool first = caption == TFunctionsCaption::FirstCategory;
    // The first category header is 44 tall, to hold the caption at 6 and the category name at 23;
    // otherwise it is 22 and the name sits at 1, which is also the layout for None.
    ReportGroup& category = list.addGroup(QStringLiteral("FunctionCatID"), QStringLiteral("GroupHeaderFunctions") + n,
                                          first ? 44 : 22);
    ReportBand& header = *category.header;
    // A category heading (and the caption over the first one) never ends a
    // page without its first function.
    header.keepWithNext = true;
    if (first)
        header.addLabel(QStringLiteral("lblFunctionsSupported"), QRectF(indent, 6, kWidth - indent, 15),
                        QStringLiteral("Business Functions Supported:"), captionFont()).fullWidth = true;
    // Category names sit 24 right of indent and function names 48 right; with indent 12 they start
    // at 36 and 60.
    ReportItem& name = header.addData(QStringLiteral("FunctionCat"), QRectF(indent + 24, first ? 23 : 1, kWidth - indent - 24, 17),
                                      functions, QStringLiteral("FunctionCat"), boldFont());
    name.fullWidth = true;
    // What changes from one category to the next is left to families::categorySubHeader, called
    // with the band and the functions dataset each time a category header is about to print.
    if (first)
        header.beforePrint = [functions](ReportBand& band, bool&) { families::categorySubHeader(band, *functions); };
    ReportBand& line = list.detail(QStringLiteral("DetailFunctions") + n, 20);
    line.addData(QStringLiteral("BizFunction"), QRectF(indent + 48, 0, kWidth - indent - 48, 17), functions,
                 QStringLiteral("BizFunction"), valueFont()).fullWidth = true;
    return list;
}

void TfrmInfoSheet::addComputerLines(TRecordLines& lines, Dataset* ds)
{
    lines.data(QStringLiteral("Vendor:"), ds, QStringLiteral("Vendor"));
    lines.data(QStringLiteral("Order Number:"), ds, QStringLiteral("OrderNo"));
    lines.data(QStringLiteral("CPU:"), ds, QStringLiteral("CPU"));
    lines.data(QStringLiteral("RAM:"), ds, QStringLiteral("RAM"));
    lines.data(QStringLiteral("Hard Drive Size:"), ds, QStringLiteral("HD"));
    lines.data(QStringLiteral("Type of Computer:"), ds, QStringLiteral("Platform"));
    lines.data(QStringLiteral("Operating System:"), ds, QStringLiteral("OS"));
    lines.label(QStringLiteral("CD-ROM:"), QStringLiteral("lblCDROM"));
    lines.label(QStringLiteral("Modem:"), QStringLiteral("lblModem"));
    lines.label(QStringLiteral("Network:"), QStringLiteral("lblNetwork"));
    lines.label(QStringLiteral("Wi-Fi:"), QStringLiteral("lblWiFi"));
    lines.rich(QStringLiteral("Other Peripherals:"), ds, QStringLiteral("Other"));
    // The CD-ROM, Modem, Network and Wi-Fi labels hold no field; their text is set by
    // families::setYesNoFlags on each print of the lines' band.
    addBeforePrint(lines.band(), [ds](ReportBand& band, bool&) { families::setYesNoFlags(band, *ds); });
}

void TfrmInfoSheet::addCompanyLines(TRecordLines& lines, Dataset* ds)
{
    lines.data(QStringLiteral("Company:"), ds, QStringLiteral("Company"));
    lines.data(QStringLiteral("Contact Name:"), ds, QStringLiteral("ContactName"));
    lines.data(QStringLiteral("Business Phone 1:"), ds, QStringLiteral("BizTel1"));
    lines.data(QStringLiteral("Business Phone 2:"), ds, QStringLiteral("BizTel2"));
    lines.data(QStringLiteral("Fax:"), ds, QStringLiteral("Fax"));
    lines.data(QStringLiteral("Email 1:"), ds, QStringLiteral("Email1"));
    lines.data(QStringLiteral("Email 2:"), ds, QStringLiteral("Email2"));
}

ReportGroup& TfrmInfoSheet::addCaptionedBlock(DataBand& level, const QString& keyField, Dataset* record,
                                              const QString& field, bool newPage)
{
    ReportGroup& block = addRecordBlock(level, keyField, newPage, record, field);
    // The block's header must hold an item named lblSection; it is looked up once here and kept by
    // pointer in the handler.
    ReportItem* caption = block.header->item(QStringLiteral("lblSection"));
    // Reads the field at print time, so each record's block and every page it continues onto carry
    // that record's own text.
    block.header->beforePrint = [caption, record, field](ReportBand&, bool&) {
        caption->text = record->value(field).toString();
    };
    return block;
}

// QString::arg fills %1, %2 and %3 in one pass: table names the joined columns, nameField leads
// the ordering after the {time} marker, and keyField comes last to break ties.
QString TfrmInfoSheet::resourceSql(const QString& table, const QString& key, const QString& name)
{
    // A resource whose lookups are missing still prints, with their texts
    // empty.
    return timeOrdered(QStringLiteral(
               "SELECT %1.*, ConnectionTypes.ConnectionType, Countries.Country, DeliveryTypes.Delivery, Timings.Timing "
               "FROM %1 LEFT JOIN ConnectionTypes ON ConnectionTypes.ConnectionTypeID = %1.ConnectionTypeID "
               "LEFT JOIN Countries ON Countries.CountryID = %1.CountryID "
               "LEFT JOIN DeliveryTypes ON DeliveryTypes.DeliveryID = %1.DeliveryID "
               "LEFT JOIN Timings ON Timings.TimingID = %1.TimingID "
               "ORDER BY {time}, %1.%3 COLLATE LOCALE, %1.Company COLLATE LOCALE, %1.City COLLATE LOCALE, "
               "Countries.Country COLLATE LOCALE, %1.%2")
                           .arg(table, key, name));
}

DataBand& TfrmInfoSheet::addSoftwareList(DataBand& parent, Dataset* computer, const QString& link, const QString& key)
{
    // Filters the link table on the parameter named after keyField and lists programs by name,
    // then by SoftwareID for a repeatable order.
    Dataset* software = addQuery(QStringLiteral("qrySoftware"),
                                 QStringLiteral("SELECT Software.SoftwareID, Software.Software FROM %1 "
                                                "JOIN Software ON Software.SoftwareID = %1.SoftwareID WHERE %1.%2 = :%2 "
                                                "ORDER BY Software.Software COLLATE LOCALE, Software.SoftwareID")
                                     .arg(link, key),
                                 computer);
    DataBand& list = parent.addSubDetail(software);
    ReportBand& program = list.detail(QStringLiteral("SubDetailBand1"), 0);
    // A single line at top 0 with its label named lblSoftware; families::firstSoftwareRow receives
    // the band on every row to handle that label.
    TRecordLines(program, 0).data(QStringLiteral("Installed Software:"), software, QStringLiteral("Software"), {},
                                  QStringLiteral("lblSoftware"));
    program.beforePrint = [software](ReportBand& band, bool&) { families::firstSoftwareRow(band, *software); };
    return list;
}

Dataset* TfrmInfoSheet::addKeyStaffQuery(const QString& name, const QString& link, const QString& key, Dataset* record,
                                         bool contact)
{
    // Without contact the extra columns are an empty string, so the query returns only KeyStaffID
    // and StaffName.
    const QString columns = contact ? QStringLiteral(", KeyStaff.Title, KeyStaff.BizTel1, KeyStaff.BizTel2, KeyStaff.HomeTel, "
                                                     "KeyStaff.Mobile, KeyStaff.Pager, KeyStaff.Email1, KeyStaff.Email2, "
                                                     "KeyStaff.OtherTitle, KeyStaff.Other")
                                    : QString();
    return addQuery(name,
                    QStringLiteral("SELECT KeyStaff.KeyStaffID, %1 AS StaffName%2 FROM %3 "
                                   "JOIN KeyStaff ON KeyStaff.KeyStaffID = %3.KeyStaffID WHERE %3.%4 = :%4 "
                                   "ORDER BY KeyStaff.LastName COLLATE LOCALE, KeyStaff.FirstName COLLATE LOCALE, "
                                   "KeyStaff.Initials COLLATE LOCALE, KeyStaff.KeyStaffID")
                        .arg(personNameSql(QStringLiteral("KeyStaff")), columns, link, key),
                    record);
}

TRecordLines TfrmInfoSheet::addLines(ReportBand& band, double top)
{
    // A zero-height child band named from the shared counter (for example ChildBand4 after three
    // earlier numbered bands); the lines start top pixels into it.
    return TRecordLines(band.addChild(QStringLiteral("ChildBand%1").arg(++m_bands), 0), top);
}

ReportItem& TfrmInfoSheet::addListCaption(ReportBand& band, const QString& text, double top)
{
    band.keepWithNext = true;
    return TRecordLines(band, top).caption(text);
}

ReportBand& TfrmInfoSheet::addFixedBand(DataBand& parent, const QString& name, double height)
{
    return parent.addSubDetail(nullptr).detail(name, height);
}
