#pragma once
// The "Page n of m" stamps: a white patch near the foot of the page (it
// hides whatever the page itself prints there) with the page text centred
// on it in the report font. The PDF toolkit writes each stamp as a few
// drawing operators of its own; Qt draws only a sample of the characters a
// stamp uses, once, so that the report font is embedded as Qt embeds it and
// the toolkit can take the font and each character's code from the sample.

#include <QByteArray>
#include <QString>

namespace crix::pdf {

// The patch and the text, in points from the foot of the page.
inline constexpr double kStampPatchWidth = 153.75;  // 205 × 23 pixels at 96 dpi
inline constexpr double kStampPatchHeight = 17.25;
inline constexpr double kStampPatchTop = 21.6;      // 0.3 inch
inline constexpr double kStampTextTop = 18.0;       // 0.25 inch
inline constexpr double kStampFontPoints = 8.0;

// Every character a stamp can show.
inline constexpr char kStampCharacters[] = "Page of0123456789";

// "Page " + n + " of " + m.
QString pageNumberText(int page, int pageCount);

// A one-page PDF on which each of kStampCharacters is drawn by itself, in
// that order, in the stamp font; ascent is the font's height above its
// baseline in points. The pdf is empty when the writer cannot be started.
struct StampFontSample {
    QByteArray pdf;
    double ascent = 0;
};
StampFontSample renderStampFontSample();

} // namespace crix::pdf
