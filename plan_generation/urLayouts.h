#pragma once
// The report layouts by ReportID.

#include "urFrame.h"

#include <memory>

// The layout of a report on the plan database connection of that name, or
// null for an ID that has no layout.
std::unique_ptr<TfrmReportFrame> createReportLayout(int reportId, const QString& connectionName);
// The IDs that have a layout, in ID order.
QList<int> reportLayoutIds();

// folder + the report's name + the format's extension: the name the report
// pages look the file up by (folder ends with "/").
QString reportFileName(const QString& folder, const TReportTableEntry& entry, crix::reports::ExportFormat format);

// Every export format, in the order of the generation commands.
inline constexpr crix::reports::ExportFormat kAllFormats[] = {
    crix::reports::ExportFormat::Pdf, crix::reports::ExportFormat::Rtf, crix::reports::ExportFormat::Excel,
    crix::reports::ExportFormat::Text, crix::reports::ExportFormat::Html};
