#pragma once
// The fixed texts of the procedure, policy and log reports, and their blank
// forms, laid out one below the other in a band: headings, paragraphs, arrow
// bullets with small-circle sub-bullets, write-in lines and tick boxes.
//
// Every item is placed one line high; a paragraph that wraps grows, and the
// engine pushes everything below it down, so the texts can be edited without
// moving anything by hand. The band grows to hold what was added.

#include "reports/ReportBand.h"

#include <QFont>
#include <QString>
#include <QStringList>

class TFixedText {
public:
    explicit TFixedText(crix::reports::ReportBand& band, double top = 0);

    // A bold 11 pt heading, with a little space above it.
    crix::reports::ReportItem& heading(const QString& text, const QString& name = QString());
    // A word-wrapped 11 pt paragraph from indent to the right margin.
    crix::reports::ReportItem& paragraph(const QString& text, double indent = 0);
    // An arrow bullet (level 0) or a small-circle sub-bullet (level 1) with
    // its wrapped text.
    crix::reports::ReportItem& bullet(const QString& text, int level = 0);
    // A bullet with a bold caption and its text after it (the text wraps
    // under itself).
    crix::reports::ReportItem& captionBullet(const QString& caption, const QString& text, int level = 1);
    // A bullet whose value a handler sets at print time (named valueName).
    crix::reports::ReportItem& valueBullet(const QString& caption, const QString& valueName, int level = 0);
    // A form label followed by a write-in rule to the right margin.
    void writeIn(const QString& label, double indent = 0);
    // Full-width write-in rules, one a line.
    void ruledLines(int count, double indent = 0);
    // Tick boxes with their labels side by side on one line.
    void tickBoxes(const QStringList& labels, double indent);
    void skip(double pixels);
    double y() const { return m_y; }

    static QString bulletSymbol(int level);

private:
    QString nextName(const char* prefix);
    // A memo from x to the right margin on the current line.
    crix::reports::ReportItem& memo(const QString& text, double x);
    // The bullet symbol and the caption after it (none when empty); returns
    // where the text after them starts.
    double bulletLead(int level, const QString& caption, const QFont& font, double gap);
    void next(double height);

    crix::reports::ReportBand& m_band;
    double m_y;
    int m_count = 0;
};
