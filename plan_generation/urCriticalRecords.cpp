/*
 * Lays out the Critical Records report, with one block per row of qryCriticalRecords. Each block
 * shows the record's fields, a functions caption and the business-function list, then a staff
 * caption and a key-staff sub-detail. The key-staff query is created against qryCriticalRecords
 * and the RecordID field. The functions list is attached to the master with the same RecordID
 * field.
 */
#include "urCriticalRecords.h"

#include "data/Dataset.h"

using namespace crix;
using namespace crix::reports;

TfrmCriticalRecord::TfrmCriticalRecord(const QString& connectionName) : TfrmInfoSheet(11, connectionName)
{
    qryCriticalRecords = addQuery(QStringLiteral("qryCriticalRecords"),
                                  QStringLiteral("SELECT RecordID, Record, Media, Identifier, Location, Description, Document "
                                                 "FROM CriticalRecords ORDER BY Record COLLATE LOCALE, RecordID"));
    qryKeyStaff = addKeyStaffQuery(QStringLiteral("qryKeyStaff"), QStringLiteral("CriticalRecordKeyStaff"),
                                   QStringLiteral("RecordID"), qryCriticalRecords, true);
    setIntroduction(QStringLiteral(
        "The records and materials the organisation cannot work without, where they are kept, the business "
        "functions that need them and the key staff who look after them. One record per page, sorted "
        "alphabetically by name."));

    DataBand& level = QuickRep1.master();
    level.dataset = qryCriticalRecords;
    ReportGroup& block = addRecordBlock(level, QStringLiteral("RecordID"), true, qryCriticalRecords, QStringLiteral("Record"));
    // Attached to the block footer, so each record's document goes after the page its block ends
    // on.
    captureDocuments(*block.footer, qryCriticalRecords);

    ReportBand& detail = level.detail(QStringLiteral("DetailBand1"), 0);
    TRecordLines lines(detail, 4);
    lines.data(QStringLiteral("Record Name:"), qryCriticalRecords, QStringLiteral("Record"));
    lines.data(QStringLiteral("Media:"), qryCriticalRecords, QStringLiteral("Media"));
    lines.data(QStringLiteral("Identifier:"), qryCriticalRecords, QStringLiteral("Identifier"));
    // Where the record is kept: what the person sent to fetch it needs.
    lines.data(QStringLiteral("Location:"), qryCriticalRecords, QStringLiteral("Location"));
    lines.rich(QStringLiteral("Description:"), qryCriticalRecords, QStringLiteral("Description"));

    // Both captions print even when their list is empty: a record nobody
    // looks after shows it.
    addListCaption(detail.addChild(QStringLiteral("ChildFunctionsCaption"), 0), QStringLiteral("Business Functions Supported:"));
    // No caption is asked for here, because the caption band was added just above and prints
    // whether or not the list is empty.
    qryFunctions = addFunctionsList(level, qryCriticalRecords, QStringLiteral("qryFunctions"),
                                    QStringLiteral("CriticalRecordBizFunction"), QStringLiteral("RecordID"),
                                    TFunctionsCaption::None)
                       .dataset;
    // This fixed band sits between the functions list and the staff sub-detail, so the staff
    // caption prints once per record even when it has no staff.
    addListCaption(addFixedBand(level, QStringLiteral("DetailStaffCaption"), 0),
                   QStringLiteral("Key Staff responsible for this Critical Record:"));

    // The staff sub-detail is driven by qryKeyStaff, which was set up with the RecordID field and
    // qryCriticalRecords.
    DataBand& staff = level.addSubDetail(qryKeyStaff);
    TRecordLines person(staff.detail(QStringLiteral("SubDetailStaff"), 0), 6);
    person.data(QStringLiteral("Contact Name:"), qryKeyStaff, QStringLiteral("StaffName"));
    person.data(QStringLiteral("Title:"), qryKeyStaff, QStringLiteral("Title"));
    person.numbers(qryKeyStaff);
}
