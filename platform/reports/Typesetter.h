#pragma once
// Measuring text for the band engine, always on one 96 dpi device with the
// fonts' design metrics, so that pages break the same way on every machine
// and the PDF painter lays every line exactly where it was measured.
//
// Needs a QGuiApplication (fonts).

#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPaintDevice;
class QTextDocument;

namespace crix::reports {

// The device every report is measured on (1/96 inch per pixel).
QPaintDevice* textDevice();

// Makes sure the fonts the layouts name (Verdana, Tahoma, ...) map to DejaVu
// Sans. Called by every preparation; cheap after the first call.
void ensureReportFonts();

struct TextLines {
    QStringList lines;
    double lineHeight = 0;
    double height() const { return lines.size() * lineHeight; }
};

// Breaks text into the lines it prints as in a column of the given width: at
// newlines, at word boundaries, and inside a word that is wider than the
// column. Trailing blanks of a wrapped line are dropped.
TextLines breakText(const QString& text, const QFont& font, double width);

// The font as reports measure and paint it: without ligatures, so "fi"
// stays two letters in the PDF's text (for search and extraction).
QFont printFont(const QFont& font);

// Font measures on the report device.
double fontAscent(const QFont& font);
double textWidth(const QFont& font, const QString& text);

// A document from RTF (or plain text) laid out at the given width with the
// default font for text that names none. Font sizes are held to what a page
// shows (kMinRichPoints to kMaxRichPoints): a size the text asks for beyond
// them prints at the nearest of the two. This is the one place that rule
// lives; the exporters take the documents as they are laid out here.
std::unique_ptr<QTextDocument> makeRichDocument(const QString& rtf, const QFont& defaultFont, double width);
inline constexpr double kMinRichPoints = 4;
inline constexpr double kMaxRichPoints = 72;

// The height of a rich text as makeRichDocument lays it out, and the places
// it can be cut (see lineBreaks). When the text is plain paragraphs, each in
// one font (no lists, tables, tabs, indents, underlines or paragraph
// spacing), they are found without laying a document out: its paragraphs
// are broken into lines as the document's layout breaks them, at half the
// cost, and null is returned. Any other text is laid out, and its document
// returned.
struct RichMeasure {
    double height = 0;
    std::vector<double> breaks;
};
std::shared_ptr<const QTextDocument> measureRichText(const QString& rtf, const QFont& defaultFont, double width,
                                                     RichMeasure& out);

// How many font measures the cache holds now (it holds a bounded number).
int liveFontMetrics();

// The places a document can be cut between two pages: the bottom of every
// line, in document coordinates, ascending.
std::vector<double> lineBreaks(const QTextDocument& document);

} // namespace crix::reports
