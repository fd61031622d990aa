#pragma once
// Gap Analysis: what the plan still lacks, one section per gap found, each
// with its heading, what it means and the records concerned. A plan without
// gaps prints the introduction only.

#include "urFrame.h"

class TfrmGapAnalysis : public TfrmReportFrame {
public:
    explicit TfrmGapAnalysis(const QString& connectionName);

    crix::Dataset* qryAllBackups = nullptr;
    crix::Dataset* qryBackupLocations = nullptr;
    crix::Dataset* qryBackups = nullptr;
    crix::Dataset* qryReserveSite = nullptr;
    crix::Dataset* qryBizFunctions = nullptr;
    crix::Dataset* qryServerNotBackedUp = nullptr;
    crix::Dataset* qryWorkstationNotBackedUp = nullptr;
    crix::Dataset* qryWorkstationCount = nullptr;
    crix::Dataset* qryLanServerCount = nullptr;
    crix::Dataset* qryReserveSites = nullptr;
    crix::Dataset* qryKeyClientCount = nullptr;
    crix::Dataset* qryKeyVendorCount = nullptr;
    crix::Dataset* qryCriticalRecordCount = nullptr;
    // Every backup's procedures, read to find the ones not described.
    crix::Dataset* qryProcedures = nullptr;
    crix::reports::ReportItem* mBody = nullptr;
    crix::reports::ReportItem* lblWorkstationsRequired = nullptr;
    crix::reports::ReportItem* lblServersRequired = nullptr;

    // A procedure shorter than this, in characters of its plain text, is not
    // a description.
    static constexpr int kMinProcedureLength = 15;
    // The length of a procedure's text as a reader sees it: the RTF read,
    // leading and trailing blanks left out; null and "" are 0.
    static int procedureLength(const QVariant& procedure);
    // A procedure that says too little to be a description: one that holds
    // text shorter than kMinProcedureLength ("" included). A column that
    // holds no value at all (null) is not listed: it meets neither test.
    static bool isShortProcedure(const QVariant& procedure);

private:
    crix::reports::DataBand& addListSection(crix::Dataset* rows, const QString& field, const QString& heading,
                                            const QStringList& explanation);
    void addCountSection(crix::Dataset* count, const QString& heading, const QString& explanation);
    void markShortProcedures();
};
