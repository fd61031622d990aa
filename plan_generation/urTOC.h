#pragma once
// Table of Contents: the reports ticked for the run, by section, laid out
// from the number of entries in each section.

#include "urFrame.h"

class TfrmTOC : public TfrmReportFrame {
public:
    explicit TfrmTOC(const QString& connectionName);

    crix::reports::ReportBand* bIntro = nullptr;
    crix::reports::ReportBand* bPolicy = nullptr;
    crix::reports::ReportItem* mIntro = nullptr;
    crix::reports::ReportItem *lblPolicy = nullptr, *mPolicy = nullptr;
    crix::reports::ReportItem *lblRecovery = nullptr, *mRecovery = nullptr;
    crix::reports::ReportItem *lblRegular = nullptr, *mRegular = nullptr;
    crix::reports::ReportItem *lblInfo1 = nullptr, *lblInfo12 = nullptr, *mPeople = nullptr;
    crix::reports::ReportItem *lblInfo2 = nullptr, *lblInfo22 = nullptr, *mBusiness = nullptr;
    crix::reports::ReportItem *lblInfo3 = nullptr, *lblInfo32 = nullptr, *mTechnology = nullptr;

    // One entry line, in pixels.
    static constexpr double kEntryLine = 21;

private:
    void layOut();
};
