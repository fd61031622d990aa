#pragma once
// Mission Statement: the organisation's commitment to its incident
// management plan, signed by the chief executive.

#include "urFrame.h"

class TfrmMissionStatement : public TfrmReportFrame {
public:
    explicit TfrmMissionStatement(const QString& connectionName);

    crix::Dataset* qryCEO = nullptr;

    // The five lines of the statement for an organisation and the chief
    // executive's title; without a title (no one is marked as chief
    // executive, or the title is empty) the statement speaks as the head of
    // the company.
    static QStringList statement(const QString& organization, const QString& ceoTitle);

    // What the run tells the user when no key employee is marked as chief
    // executive.
    static QString noChiefExecutiveNotice();
};
