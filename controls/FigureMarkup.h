#pragma once
// A page text may hold one figure: "||" + a 7-character picture name + one
// layout digit + "||", then the caption up to "|~|", paragraphs of the caption
// separated by "~~par". Only the first "||FIG" of a text is a figure.

#include <QString>
#include <QStringList>

struct FigureMarkup {
    bool found = false;
    QString before;     // RTF before the marker (lacks its closing braces)
    QString name;       // picture name, e.g. FIG0104
    QChar layout;       // '0' caption left, '1' picture left, '2' picture alone
    QString caption;    // up to "|~|"; empty when there is none
    QString after;      // RTF after "|~|", or all text after the marker without one

    static FigureMarkup parse(const QString& text);
    // The caption's paragraphs: each "~~par" becomes an empty paragraph between
    // the two pieces it separates.
    QStringList captionParagraphs() const;
};
