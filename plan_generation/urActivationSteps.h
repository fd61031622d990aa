#pragma once
// Activation Steps: the ordered steps that bring the plan into action, on two
// pages to tick off on a printed copy.

#include "urFrame.h"

class TfrmActivationSteps : public TfrmReportFrame {
public:
    explicit TfrmActivationSteps(const QString& connectionName);
};
