/*
 * Sorts the part's page numbers into text pages and document pages, builds a document page's file
 * path under the program folder, and turns a viewer load result into the warning text shown for
 * it. These are plain functions and two warning constants, with no shared state.
 */
#include "AppendixDocuments.h"

namespace appendix {

const QString kNoViewerWarning = QStringLiteral(
    "CRIX cannot find a copy of Adobe on this computer.\rAdobe is required to view this document.\r"
    "Please see Part T - Tools && Preferences for further help.");
const QString kMissingWarning = QStringLiteral("This document appears to be missing.");

bool isDocumentPage(int pageNo)
{
    // Both ends count, so pages 5 through 13 are document pages.
    return pageNo >= kFirstDocumentPage && pageNo <= kLastDocumentPage;
}

bool isTextPage(int pageNo)
{
    // This leaves pages 0 to 4 and 14 to 19 as text pages; negative numbers and numbers past 19
    // are neither.
    return pageNo >= 0 && pageNo <= kLastPageNo && !isDocumentPage(pageNo);
}

QString documentPath(const QString& programLocation, const QString& fileName)
{
    // Any "..", even inside a name such as "a..b.pdf", gives an empty path.
    if (programLocation.isEmpty() || fileName.isEmpty() || fileName.contains(QLatin1Char('/'))
        || fileName.contains(QLatin1Char('\\')) || fileName.contains(QLatin1String("..")))
        return {};
    QString folder = programLocation;
    // A trailing slash is not doubled: "prog" or "prog/" with "A.pdf" both give
    // "prog/appendices/A.pdf".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("appendices/") + fileName;
}

QString warningText(crix::PdfViewer::LoadResult result, const QString& path)
{
    using R = crix::PdfViewer::LoadResult;
    // The dialog shows "&&" as "&": a path is shown as it is.
    const QString shown = QString(path).replace(QLatin1Char('&'), QLatin1String("&&"));
    const QString cannot = QStringLiteral("This document could not be opened:\r%1\r").arg(shown);
    switch (result) {
    case R::Loaded:
        return {};
    case R::Missing:
        return kMissingWarning + QLatin1Char('\r') + shown;
    case R::NotAFile:
        return cannot + QStringLiteral("It is a folder or a device, not a document file.");
    case R::Unreadable:
        return cannot + QStringLiteral("You do not have permission to read it.");
    case R::Damaged:
        return cannot + QStringLiteral("The file is damaged or is not a PDF document.");
    case R::Protected:
        return cannot + QStringLiteral("It is protected by a password.");
    }
    // Reached only by a value outside the listed results.
    return {};
}

} // namespace appendix
