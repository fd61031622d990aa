// Draws the interface pictures of the main window and the part windows:
// logo, footer, title pictures, part-button and page-button glyphs, and the
// images of the navigation trees. Usage: makepictures <resources folder>
// (the folder that holds crix/ and crix2/).

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Root folder for every picture, taken from the first argument in main. All save and load paths
// are built relative to it, so it must be set before any drawing or preview function runs.
QString gOut;
// Counts PNG files that could not be written. Drawing goes on after a failure so the other
// pictures are still produced, and main turns a non-zero count into exit code 1.
int gFailures = 0;

// Blends each channel, alpha included, in a straight line: t = 0 gives a and t = 1 gives b.
// Example: mix(white, (0,0,255), 0.16) has red 1 + (0 − 1) × 0.16 = 0.84, about 214, so the result
// is about (214,214,255). Every caller here passes t between 0 and 1.
QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Takes the colour by value, so the caller's colour is unchanged. The alpha is replaced, not
// multiplied, so a colour that already has some transparency gets exactly the new value.
QColor withAlpha(QColor c, double a)
{
    c.setAlphaF(float(a));
    return c;
}

// Gives every picture the same pixel format. A new QImage holds undefined pixels, so the
// transparent fill is what leaves undrawn areas see-through in the PNG.
QImage canvas(int w, int h)
{
    // Premultiplied ARGB is the format QPainter draws into fastest; save() converts it back before
    // writing.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Every painter gets the same render hints, so edges, text and scaled images are antialiased alike
// in all pictures.
void prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// Writes one picture under gOut. Missing folders are created first, so the output tree need not
// exist. On failure the path is reported and the count raised, and the run carries on.
void save(const QImage &img, const QString &relPath)
{
    const QString path = gOut + QLatin1Char('/') + relPath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Converted to straight (non-premultiplied) ARGB32 before writing, so the PNG stores plain
    // colour values next to the alpha.
    if (!img.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++gFailures;
    }
}

// setPixelSize only takes whole pixels, so the size is rounded. Example: letterBadge asks for 10 ×
// 0.667 × 0.8 ≈ 5.33 at 16 pixels, which becomes 5.
QFont font(double pixelSize, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(int(std::lround(pixelSize)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// ---------------------------------------------------------------- parts

struct PartStyle {
    // Used in the btnPart file name and drawn as the caption and badge letter. The value "A" also
    // selects special colours in partTile, preview and mockup.
    QString key;      // "1", "2", "3", "A", "T"
    QString file;     // iPart<file>.png
    QString title;
    QColor dark;      // MainFontColor of the part button
    QColor bright;    // MouseOverColor of the part button
    QColor text;      // title text colour (dark enough to read on white)
};

// Built once on first call. Its order fixes the order of the emblem arcs and the footer squares,
// and it is the position mockup uses for the current and hovered parts.
const QList<PartStyle> &parts()
{
    static const QList<PartStyle> list = {
        {"1", "1", "Part 1 - Incident Management Training", QColor(0, 0, 128), QColor(0, 0, 255), QColor(0, 0, 128)},
        {"2", "2", "Part 2 - The Guided Analysis", QColor(128, 0, 0), QColor(255, 0, 0), QColor(128, 0, 0)},
        {"3", "3", "Part 3 - Plan Generation and Review", QColor(0, 128, 0), QColor(0, 255, 0), QColor(0, 112, 0)},
        {"A", "4", "Appendices", QColor(255, 128, 0), QColor(255, 171, 89), QColor(214, 100, 0)},
        {"T", "5", "Tools and Preferences", QColor(128, 0, 128), QColor(255, 0, 255), QColor(128, 0, 128)},
    };
    return list;
}

// ---------------------------------------------------------------- part buttons

enum class Face { Up, Disabled, Hover, Exclusive };

// One 48x48 face of a part button. The button draws its bold caption in the
// middle, so the middle stays a smooth, light surface.
void partTile(QPainter &p, const QPointF &origin, const PartStyle &s, Face face)
{
    // Each face is drawn in its own 48-pixel cell. save and restore keep this translation from
    // shifting the next face.
    p.save();
    p.translate(origin);
    // The tile sits 2 pixels inside its cell, leaving a margin around it for the border pen, the
    // hover glow and the shadow offset.
    const QRectF r(2, 2, 44, 44);
    const double radius = 9;
    QPainterPath tile;
    tile.addRoundedRect(r, radius, radius);

    const QColor white(255, 255, 255);
    QColor top, bottom, border, accent;
    // Only Disabled (1.5) and Hover (2.5) change the 2-pixel border, so the hovered ring looks
    // heavier and the disabled one lighter.
    double borderWidth = 2.0;
    switch (face) {
    case Face::Up:
        top = white;
        // A 16% tint of the bright colour at the bottom. For part 1, white toward (0,0,255) gives
        // about (214,214,255).
        bottom = mix(white, s.bright, 0.16);
        border = s.dark;
        accent = withAlpha(s.bright, 0.55);
        break;
    case Face::Disabled:
        top = QColor(250, 250, 250);
        bottom = QColor(228, 228, 228);
        border = QColor(178, 178, 178);
        accent = QColor(205, 205, 205);
        borderWidth = 1.5;
        break;
    case Face::Hover:
        top = white;
        bottom = mix(white, s.bright, 0.07);
        // The light orange of part A would wash out as a ring: it keeps its
        // strong orange and lights up through the glow instead.
        border = s.key == QLatin1String("A") ? QColor(255, 120, 0) : s.bright;
        accent = s.bright;
        borderWidth = 2.5;
        break;
    case Face::Exclusive:
        top = mix(white, s.dark, 0.20);
        bottom = mix(white, s.bright, 0.10);
        border = s.dark;
        accent = withAlpha(s.dark, 0.75);
        break;
    }

    // Soft glow around the tile while the mouse is over it.
    if (face == Face::Hover) {
        // Three rings from the outside in: i = 3 lies 1.8 pixels out at alpha 0.14, and i = 1 lies
        // 0.6 out at alpha 0.42, so the glow grows stronger toward the tile. It is drawn before
        // the fill, so the tile covers whatever ring falls inside it.
        for (int i = 3; i >= 1; --i) {
            QPainterPath glow;
            glow.addRoundedRect(r.adjusted(-i * 0.6, -i * 0.6, i * 0.6, i * 0.6), radius + i * 0.6, radius + i * 0.6);
            p.setPen(QPen(withAlpha(s.bright, 0.14 * (4 - i)), 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(glow);
        }
    } else if (face == Face::Up) {
        // A faint drop shadow lifts the tile off the page.
        QPainterPath shadow;
        // The copy is offset 0.8 right and 1.2 down at alpha 30 of 255. The gradient fill painted
        // next covers all of it except the offset rim.
        shadow.addRoundedRect(r.translated(0.8, 1.2), radius, radius);
        p.fillPath(shadow, QColor(0, 0, 0, 30));
    }

    // Vertical gradient across the tile's own height, so top and bottom of each face map exactly
    // to r's edges.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(tile, g);

    // Accent strip along the lower edge, away from the caption.
    {
        p.save();
        // Clipping to the rounded tile lets the rectangular strip follow the rounded bottom
        // corners.
        p.setClipPath(tile);
        QRectF strip(r.left(), r.bottom() - 6, r.width(), 6);
        QLinearGradient sg(strip.topLeft(), strip.bottomLeft());
        // The strip fades from transparent 6 pixels above the bottom edge to the full accent at
        // the edge.
        sg.setColorAt(0, withAlpha(accent, 0));
        sg.setColorAt(1, accent);
        p.fillRect(strip, sg);
        p.restore();
    }

    // The pressed look is two shadows inside the clip: a 7-pixel band at the top fading from alpha
    // 70 to 0, and a 5-pixel band at the left fading from 45 to 0.
    if (face == Face::Exclusive) {
        // Pressed in: shade along the top and left inner edges.
        p.save();
        p.setClipPath(tile);
        QLinearGradient ts(r.topLeft(), r.topLeft() + QPointF(0, 7));
        ts.setColorAt(0, QColor(0, 0, 0, 70));
        ts.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(r.left(), r.top(), r.width(), 7), ts);
        QLinearGradient ls(r.topLeft(), r.topLeft() + QPointF(5, 0));
        ls.setColorAt(0, QColor(0, 0, 0, 45));
        ls.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(r.left(), r.top(), 5, r.height()), ls);
        p.restore();
    } else if (face != Face::Disabled) {
        // Raised: a light line just inside the top edge.
        QPainterPath shine;
        // Inset by 1.5 with the corner radius reduced by the same amount, so the light line runs
        // parallel to the outline all the way round.
        shine.addRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1.5, radius - 1.5);
        p.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shine);
    }

    // The border is stroked last so it covers the edges of the fill, strip and shine.
    p.setPen(QPen(border, borderWidth));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tile);
    p.restore();
}

void partButtons()
{
    // This order sets where each face sits in the strip: Up at x 0, Disabled at 48, Hover at 96,
    // Exclusive at 144. preview and mockup cut faces out as 48 × slice by the same order.
    const QList<Face> faces = {Face::Up, Face::Disabled, Face::Hover, Face::Exclusive};
    for (const PartStyle &s : parts()) {
        // Four faces side by side make a 192 × 48 image.
        QImage img = canvas(48 * 4, 48);
        QPainter p(&img);
        prepare(p);
        for (int i = 0; i < faces.size(); ++i)
            partTile(p, QPointF(48 * i, 0), s, faces[i]);
        p.end();
        // Named by key, so part A's strip becomes btnPartA.png, while the title pictures use the
        // file field instead.
        save(img, QStringLiteral("crix/images/btnPart%1.png").arg(s.key));
    }
}

// ---------------------------------------------------------------- title pictures

void titlePictures()
{
    // A wide, short band; the bottom 4 rows hold the rule and one transparent row below it.
    const int W = 900, H = 56;
    for (const PartStyle &s : parts()) {
        QImage img = canvas(W, H);
        QPainter p(&img);
        prepare(p);

        // Band: a pale wash of the part's colour that fades out to the right,
        // so the picture blends into a wider content area.
        QLinearGradient wash(0, 0, W, 0);
        // The wash runs from alpha 0.30 at the left to 0.10 at 55% of the width and 0 at the right
        // edge. It fills only the top H − 4 = 52 rows, leaving the rule its own strip.
        wash.setColorAt(0, withAlpha(mix(QColor(255, 255, 255), s.bright, 0.55), 0.30));
        wash.setColorAt(0.55, withAlpha(mix(QColor(255, 255, 255), s.bright, 0.55), 0.10));
        wash.setColorAt(1, withAlpha(s.bright, 0));
        p.fillRect(QRectF(0, 0, W, H - 4), wash);

        // Rule along the bottom.
        QLinearGradient rule(0, 0, W, 0);
        rule.setColorAt(0, s.dark);
        rule.setColorAt(0.45, s.bright);
        rule.setColorAt(1, withAlpha(s.bright, 0));
        // A 3-pixel rule at rows 52 to 54 that goes from dark to bright and fades out, leaving the
        // last row transparent.
        p.fillRect(QRectF(0, H - 4, W, 3), rule);

        // Badge with the part's button caption.
        const QRectF badge(10, 7, 38, 38);
        QPainterPath bp;
        bp.addRoundedRect(badge, 8, 8);
        QLinearGradient bg(badge.topLeft(), badge.bottomLeft());
        bg.setColorAt(0, mix(s.bright, s.dark, 0.25));
        bg.setColorAt(1, s.dark);
        QPainterPath bshadow;
        bshadow.addRoundedRect(badge.translated(1, 1.5), 8, 8);
        // The shadow is filled first, 1 right and 1.5 down, so the badge painted over it leaves
        // only that edge showing.
        p.fillPath(bshadow, QColor(0, 0, 0, 40));
        p.fillPath(bp, bg);
        p.setPen(QPen(QColor(255, 255, 255, 110), 1));
        QPainterPath binner;
        binner.addRoundedRect(badge.adjusted(1.5, 1.5, -1.5, -1.5), 6.5, 6.5);
        p.drawPath(binner);
        p.setPen(Qt::white);
        p.setFont(font(24, true));
        p.drawText(badge, Qt::AlignCenter, s.key);

        // Title text.
        p.setFont(font(23, true));
        p.setPen(s.text);
        // The title starts at x 62, clear of the badge that ends at 48. It is centred vertically
        // in the same 52 rows as the wash.
        p.drawText(QRectF(62, 0, W - 70, H - 4), Qt::AlignVCenter | Qt::AlignLeft, s.title);
        p.end();
        // Saved under the file field, so part A becomes iPart4.png and part T becomes iPart5.png.
        save(img, QStringLiteral("crix/images/iPart%1.png").arg(s.file));
    }
}

// ---------------------------------------------------------------- logo and footer

// Five arcs, one per part, around a calm centre.
void emblem(QPainter &p, const QPointF &c, double radius, double width)
{
    // Each of the five parts owns 72 degrees. Ten of them are left as a gap, so each arc spans 62
    // degrees.
    const double gapDeg = 10;
    const double span = 72 - gapDeg;
    for (int i = 0; i < parts().size(); ++i) {
        const PartStyle &s = parts()[i];
        // Qt angles run counter-clockwise from three o'clock, so 90 is the top. The arcs start at
        // 95, 23, −49, −121 and −193 degrees, and each sweeps 62 degrees clockwise (negative
        // span).
        const double start = 90 + gapDeg / 2 - i * 72; // clockwise from the top
        QPainterPath arc;
        QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
        // arcMoveTo places the pen at the arc's start first. Without it, arcTo would join the
        // path's start at (0,0) to the arc with a straight line.
        arc.arcMoveTo(box, start);
        arc.arcTo(box, start, -span);
        // Round caps extend each arc end by half the pen width, about 2.75 pixels in the logo,
        // which narrows the visible gaps.
        QPen pen(s.dark, width, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
    }
    // A small check mark in the middle: the plan is ready.
    QPainterPath tick;
    // The tick's points are fractions of the radius and its pen is 0.62 of the arc width, so the
    // mark scales with the emblem.
    tick.moveTo(c + QPointF(-radius * 0.38, radius * 0.02));
    tick.lineTo(c + QPointF(-radius * 0.08, radius * 0.32));
    tick.lineTo(c + QPointF(radius * 0.42, -radius * 0.30));
    p.setPen(QPen(QColor(70, 80, 96), width * 0.62, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

void logo()
{
    // The emblem, centre (30,30), radius 20, pen 5.5, covers about x 7 to 53. The wordmark at x 62
    // clears it.
    const int W = 255, H = 60;
    QImage img = canvas(W, H);
    QPainter p(&img);
    prepare(p);
    emblem(p, QPointF(30, 30), 20, 5.5);

    QFont word = font(38, true);
    word.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(word);
    p.setPen(QColor(52, 60, 74));
    // Drawing text at a point puts the baseline at y 38, not the top of the letters.
    p.drawText(QPointF(62, 38), QStringLiteral("CRIX"));

    QFont tag = font(10);
    tag.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    p.setFont(tag);
    p.setPen(QColor(120, 120, 120));
    // Tag line baseline at y 53, 2 pixels right of the wordmark so its smaller letters line up by
    // eye.
    p.drawText(QPointF(64, 53), QStringLiteral("Harbex Incident Management"));
    p.end();
    save(img, QStringLiteral("crix/images/iHarbex40.png"));
}

void footer()
{
    const int W = 255, H = 40;
    QImage img = canvas(W, H);
    QPainter p(&img);
    prepare(p);

    // The grey line is transparent at both ends and fully grey from 15% to 85% of its length, so
    // it fades out instead of ending abruptly.
    QLinearGradient line(8, 0, W - 8, 0);
    line.setColorAt(0, QColor(200, 200, 200, 0));
    line.setColorAt(0.15, QColor(200, 200, 200));
    line.setColorAt(0.85, QColor(200, 200, 200));
    line.setColorAt(1, QColor(200, 200, 200, 0));
    p.fillRect(QRectF(8, 4, W - 16, 1), line);

    // One small square per part.
    for (int i = 0; i < parts().size(); ++i) {
        QPainterPath sq;
        // Seven-pixel squares on a 10-pixel pitch sit at x 12, 22, 32, 42 and 52. The last ends at
        // 59, before the text at x 70.
        sq.addRoundedRect(QRectF(12 + i * 10, 18, 7, 7), 1.5, 1.5);
        p.fillPath(sq, parts()[i].dark);
    }

    p.setFont(font(13, true));
    p.setPen(QColor(96, 96, 96));
    const QPointF base(70, 26.5);
    p.drawText(base, QStringLiteral("CRIX"));
    // The advance of the bold word plus a trailing space is measured with the same bold font, so
    // the regular-weight text starts one bold space after it on the same baseline.
    const double w = QFontMetricsF(font(13, true)).horizontalAdvance(QStringLiteral("CRIX "));
    p.setFont(font(13));
    p.setPen(QColor(140, 140, 140));
    p.drawText(base + QPointF(w, 0), QStringLiteral("Version 3"));
    p.end();
    save(img, QStringLiteral("crix/images/iFooterLogo.png"));
}

// ---------------------------------------------------------------- page buttons

enum class Step { First, Prior, Next, Last };

// Fills the box x..x+w, y..y+h. The tip sits at mid-height on the right when right is true, and on
// the left otherwise.
QPainterPath triangle(double x, double y, double w, double h, bool right)
{
    QPainterPath t;
    if (right) {
        t.moveTo(x, y);
        t.lineTo(x + w, y + h / 2);
        t.lineTo(x, y + h);
    } else {
        t.moveTo(x + w, y);
        t.lineTo(x, y + h / 2);
        t.lineTo(x + w, y + h);
    }
    t.closeSubpath();
    return t;
}

QPainterPath stepSymbol(Step step)
{
    // top = 15 − 12 / 2 = 9, so every symbol spans y 9 to 21 and is centred in the 30-pixel cell.
    // The hover gradient in pageFace uses the same 9 to 21.
    const double triW = 6.5, triH = 12, bar = 2.5, gap = 1.0;
    const double top = 15 - triH / 2;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    switch (step) {
    case Step::Next: {
        // The two triangles cover 8.5 to 15 and 15 to 21.5: 13 pixels wide, centred on 15.
        const double x = 15 - triW;
        path.addPath(triangle(x, top, triW, triH, true));
        path.addPath(triangle(x + triW, top, triW, triH, true));
        break;
    }
    case Step::Prior: {
        const double x = 15 - triW;
        path.addPath(triangle(x, top, triW, triH, false));
        path.addPath(triangle(x + triW, top, triW, triH, false));
        break;
    }
    case Step::Last: {
        // Width 2 × 6.5 + 1 + 2.5 = 16.5, so x = 6.75. The triangles span 6.75 to 19.75 and the
        // bar 20.75 to 23.25.
        const double total = 2 * triW + gap + bar;
        const double x = 15 - total / 2;
        path.addPath(triangle(x, top, triW, triH, true));
        path.addPath(triangle(x + triW, top, triW, triH, true));
        path.addRect(QRectF(x + 2 * triW + gap, top, bar, triH));
        break;
    }
    case Step::First: {
        const double total = 2 * triW + gap + bar;
        const double x = 15 - total / 2;
        // Mirror of Last: the bar spans 6.75 to 9.25, then the two left-pointing triangles start
        // after the 1-pixel gap, at 10.25.
        path.addRect(QRectF(x, top, bar, triH));
        path.addPath(triangle(x + bar + gap, top, triW, triH, false));
        path.addPath(triangle(x + bar + gap + triW, top, triW, triH, false));
        break;
    }
    }
    // simplified() turns the triangles and bar into a path without intersecting edges. The winding
    // fill rule set above decides what counts as inside while it does so.
    return path.simplified();
}

void pageFace(QPainter &p, const QPointF &origin, Step step, Face face)
{
    p.save();
    p.translate(origin);
    // A 27-pixel square at 1.5 puts a 1-pixel pen on pixel centres, so the frame is drawn one
    // pixel wide and sharp.
    const QRectF r(1.5, 1.5, 27, 27);
    QPainterPath frame;
    frame.addRoundedRect(r, 6, 6);
    const QPainterPath symbol = stepSymbol(step);

    switch (face) {
    case Face::Up:
        // Up and Disabled differ only in greys: a lighter frame and symbol read as unavailable.
        p.fillPath(frame, QColor(255, 255, 255));
        p.setPen(QPen(QColor(200, 200, 200), 1));
        p.drawPath(frame);
        p.fillPath(symbol, QColor(128, 128, 128));
        break;
    case Face::Disabled:
        p.fillPath(frame, QColor(255, 255, 255));
        p.setPen(QPen(QColor(230, 230, 230), 1));
        p.drawPath(frame);
        p.fillPath(symbol, QColor(212, 212, 212));
        break;
    case Face::Hover: {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(232, 255, 232));
        p.fillPath(frame, g);
        p.setPen(QPen(QColor(40, 210, 40), 1.5));
        p.drawPath(frame);
        // Matches the symbol's own 9 to 21 span from stepSymbol, so the green runs from light at
        // the symbol's top to dark at its bottom.
        QLinearGradient sg(0, 9, 0, 21);
        sg.setColorAt(0, QColor(110, 255, 110));
        sg.setColorAt(1, QColor(0, 190, 0));
        p.fillPath(symbol, sg);
        p.setPen(QPen(QColor(0, 128, 0), 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawPath(symbol);
        break;
    }
    case Face::Exclusive: {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(226, 226, 226));
        g.setColorAt(1, QColor(246, 246, 246));
        p.fillPath(frame, g);
        p.setPen(QPen(QColor(165, 165, 165), 1));
        p.drawPath(frame);
        // The symbol is moved half a pixel down and right to read as pressed in.
        p.fillPath(symbol.translated(0.5, 0.5), QColor(100, 100, 100));
        break;
    }
    }
    p.restore();
}

void pageButtons()
{
    // Pairs each step with its file name; the loop below writes one image per entry.
    const struct {
        Step step;
        const char *name;
    } buttons[] = {{Step::First, "btnFirstPage"}, {Step::Prior, "btnPriorPage"},
                   {Step::Next, "btnNextPage"}, {Step::Last, "btnLastPage"}};
    const QList<Face> faces = {Face::Up, Face::Disabled, Face::Hover, Face::Exclusive};
    for (const auto &b : buttons) {
        // Four 30-pixel faces in the same order as the part buttons, giving 120 × 30. mockup picks
        // the hover face at x 60.
        QImage img = canvas(30 * 4, 30);
        QPainter p(&img);
        prepare(p);
        for (int i = 0; i < faces.size(); ++i)
            pageFace(p, QPointF(30 * i, 0), b.step, faces[i]);
        p.end();
        save(img, QStringLiteral("crix2/images/%1.png").arg(QLatin1String(b.name)));
    }
}

// ---------------------------------------------------------------- tree images

using Icon = std::function<void(QPainter &)>;

// Shared paper colours. kPageSelFill is the selected tint used by drawPage, formIcon and
// clipboardIcon, so every selected sheet has the same yellow.
const QColor kPageFill(255, 255, 255);
const QColor kPageSelFill(255, 243, 176);
const QColor kPagePen(110, 122, 150);

// Corners on half pixels keep the 1-pixel outline sharp. The top-right corner is cut from (10.5,
// 1.5) to (13.5, 4.5) for the fold.
QPainterPath pageShape()
{
    QPainterPath page;
    page.moveTo(3.5, 1.5);
    page.lineTo(10.5, 1.5);
    page.lineTo(13.5, 4.5);
    page.lineTo(13.5, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    return page;
}

// Text lines are drawn at firstLine, firstLine + 2 and so on up to lastLine. The first is shorter,
// ending at 9.5 instead of 12. The defaults give lines at 6, 8, 10 and 12.
void drawPage(QPainter &p, bool selected, const QColor &lines, int firstLine = 6, int lastLine = 12)
{
    const QPainterPath page = pageShape();
    p.fillPath(page, selected ? kPageSelFill : kPageFill);
    p.setPen(QPen(selected ? QColor(70, 80, 120) : kPagePen, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(page);
    QPainterPath fold;
    fold.moveTo(10.5, 1.5);
    fold.lineTo(10.5, 4.5);
    fold.lineTo(13.5, 4.5);
    p.fillPath(fold, selected ? QColor(236, 214, 120) : QColor(222, 226, 236));
    p.drawPath(fold);
    p.setPen(QPen(lines, 1));
    // Adding 0.5 centres each 1-pixel line on a pixel row, so it stays one pixel tall.
    for (int y = firstLine; y <= lastLine; y += 2)
        p.drawLine(QPointF(5, y + 0.5), QPointF(y == firstLine ? 9.5 : 12, y + 0.5));
}

// The page block is painted before the cover, so the cover hides all of it except a strip at the
// right and bottom edges.
void bookClosed(QPainter &p)
{
    // Pages showing at the right and bottom edge.
    p.fillRect(QRectF(5, 3, 9, 12), QColor(250, 250, 240));
    p.setPen(QPen(QColor(140, 140, 160), 1));
    p.drawLine(QPointF(13.5, 3), QPointF(13.5, 14.5));
    p.drawLine(QPointF(5, 14.5), QPointF(13.5, 14.5));
    // Cover.
    QRectF cover(2.5, 1.5, 10, 12);
    QLinearGradient g(cover.topLeft(), cover.topRight());
    g.setColorAt(0, QColor(20, 40, 140));
    g.setColorAt(1, QColor(50, 90, 210));
    QPainterPath cp;
    cp.addRoundedRect(cover, 1, 1);
    p.fillPath(cp, g);
    p.setPen(QPen(QColor(0, 0, 90), 1));
    p.drawPath(cp);
    // Spine and title label.
    p.setPen(QPen(QColor(0, 0, 90), 1));
    p.drawLine(QPointF(4.5, 2), QPointF(4.5, 13));
    // A near-opaque white label (alpha 230) near the top of the cover.
    p.fillRect(QRectF(6.5, 4, 4.5, 2.5), QColor(255, 255, 255, 230));
}

// The cover is drawn first and both pages meet it at the spine, x 8. The left page is white and
// the right page tinted.
void bookOpen(QPainter &p)
{
    // Cover behind the pages.
    QPainterPath cover;
    cover.moveTo(0.5, 4.5);
    cover.lineTo(8, 5.5);
    cover.lineTo(15.5, 4.5);
    cover.lineTo(15.5, 14.5);
    cover.lineTo(8, 15.5);
    cover.lineTo(0.5, 14.5);
    cover.closeSubpath();
    p.fillPath(cover, QColor(40, 80, 200));
    p.setPen(QPen(QColor(0, 0, 110), 1));
    p.drawPath(cover);
    // Two pages.
    QPainterPath left, right;
    left.moveTo(1.5, 2.5);
    left.cubicTo(4, 2, 6.5, 2.5, 8, 4);
    left.lineTo(8, 14);
    left.cubicTo(6.5, 12.8, 4, 12.6, 1.5, 13.2);
    left.closeSubpath();
    right.moveTo(14.5, 2.5);
    right.cubicTo(12, 2, 9.5, 2.5, 8, 4);
    right.lineTo(8, 14);
    right.cubicTo(9.5, 12.8, 12, 12.6, 14.5, 13.2);
    right.closeSubpath();
    p.fillPath(left, QColor(255, 255, 255));
    p.fillPath(right, QColor(255, 250, 225));
    p.setPen(QPen(QColor(60, 70, 140), 1));
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(70, 110, 220), 1));
    // Three lines per page, each sloping slightly toward the spine to follow the page curve.
    for (double y : {6.0, 8.0, 10.0}) {
        p.drawLine(QPointF(3, y + 0.5), QPointF(6.5, y + 0.8));
        p.drawLine(QPointF(9.5, y + 0.8), QPointF(13, y + 0.5));
    }
}

void pageIcon(QPainter &p, bool sel)
{
    // The line colour depends on the selection state; the default rows 6 to 12 are used.
    drawPage(p, sel, sel ? QColor(40, 70, 170) : QColor(140, 160, 200));
    if (sel) {
        // Marker stroke over one of the lines.
        p.fillRect(QRectF(4.5, 7.5, 8, 3), QColor(255, 200, 40, 150));
    }
}

void quizIcon(QPainter &p, bool sel)
{
    // A fully transparent line colour hides the text lines, leaving room for the question mark.
    drawPage(p, sel, QColor(0, 0, 0, 0));
    p.setFont(font(10, true));
    p.setPen(sel ? QColor(0, 60, 220) : QColor(0, 0, 128));
    p.drawText(QRectF(3.5, 3.5, 10, 11), Qt::AlignCenter, QStringLiteral("?"));
}

void formIcon(QPainter &p, bool sel)
{
    QPainterPath card;
    card.addRoundedRect(QRectF(1.5, 2.5, 13, 11), 1.5, 1.5);
    p.fillPath(card, sel ? kPageSelFill : kPageFill);
    // A red title strip across the top of the card, brighter when selected.
    p.fillRect(QRectF(2, 3, 12, 2.5), sel ? QColor(210, 40, 40) : QColor(150, 30, 30));
    p.setPen(QPen(sel ? QColor(150, 20, 20) : QColor(110, 40, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(card);
    // Two labelled entry fields.
    for (double y : {7.5, 10.5}) {
        p.fillRect(QRectF(3, y, 2.5, 1), QColor(120, 120, 120));
        p.setPen(QPen(QColor(130, 130, 130), 1));
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(QRectF(6.5, y - 1, 6.5, 2.5));
    }
    if (sel) {
        // Pencil: the record is open for entry.
        p.save();
        // The pencil is drawn upright around a local origin, then turned 45 degrees at (12, 11.5)
        // over the card's corner.
        p.translate(12, 11.5);
        p.rotate(-45);
        p.fillRect(QRectF(-1.3, -6, 2.6, 7), QColor(250, 190, 40));
        p.setPen(QPen(QColor(120, 80, 0), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(-1.3, -6, 2.6, 7));
        QPainterPath tip;
        tip.moveTo(-1.3, 1);
        tip.lineTo(0, 3.5);
        tip.lineTo(1.3, 1);
        tip.closeSubpath();
        p.fillPath(tip, QColor(240, 220, 180));
        p.drawPath(tip);
        p.restore();
    }
}

void pdfIcon(QPainter &p, bool sel)
{
    // Only two text lines, at 6 and 8, so the red band from y 9.5 stays clear of them.
    drawPage(p, sel, sel ? QColor(120, 120, 140) : QColor(170, 175, 190), 6, 8);
    QPainterPath band;
    band.addRoundedRect(QRectF(2, 9.5, 10, 4.5), 1, 1);
    p.fillPath(band, sel ? QColor(235, 30, 30) : QColor(190, 20, 20));
    p.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 11.75), QPointF(10, 11.75));
}

void folderClosed(QPainter &p, bool grey = false)
{
    Q_UNUSED(grey);
    QPainterPath back;
    // The tab: the back rises to y 3.5 from x 1.5 to 6, then slopes down to the body's top at x
    // 7.5, y 5.
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(14.5, 5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    QLinearGradient g(0, 3, 0, 14);
    g.setColorAt(0, QColor(252, 222, 120));
    g.setColorAt(1, QColor(228, 176, 60));
    p.fillPath(back, g);
    p.setPen(QPen(QColor(150, 105, 20), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(back);
    // A light line inside the top edge gives the closed folder a lip.
    p.setPen(QPen(QColor(255, 240, 180), 1));
    p.drawLine(QPointF(2.5, 6.5), QPointF(13.5, 6.5));
}

void folderOpen(QPainter &p)
{
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(13.5, 5);
    back.lineTo(13.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    // Drawing order matters: back, then the standing sheet, then the front flap over it, so the
    // sheet looks held inside.
    p.fillPath(back, QColor(220, 170, 60));
    p.setPen(QPen(QColor(150, 105, 20), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(back);
    // A sheet standing in the folder.
    p.fillRect(QRectF(4, 2, 8, 8), Qt::white);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.drawRect(QRectF(4.5, 2.5, 7, 7));
    // Front flap, tilted open.
    QPainterPath front;
    front.moveTo(3.5, 7.5);
    front.lineTo(15.5, 7.5);
    front.lineTo(13.5, 13.5);
    front.lineTo(1.5, 13.5);
    front.closeSubpath();
    QLinearGradient g(0, 7, 0, 14);
    g.setColorAt(0, QColor(255, 236, 150));
    g.setColorAt(1, QColor(240, 195, 80));
    p.fillPath(front, g);
    p.setPen(QPen(QColor(150, 105, 20), 1));
    p.drawPath(front);
}

void clipboardIcon(QPainter &p, bool sel)
{
    QPainterPath board;
    board.addRoundedRect(QRectF(2.5, 2.5, 11, 13), 1.5, 1.5);
    p.fillPath(board, QColor(170, 110, 60));
    p.setPen(QPen(QColor(100, 60, 25), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(board);
    // The paper is inset in the board, with board showing on all sides.
    p.fillRect(QRectF(4, 4.5, 8, 9.5), sel ? kPageSelFill : kPageFill);
    // Clip.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(5.5, 1.5, 5, 3), 1, 1);
    p.fillPath(clip, QColor(170, 175, 185));
    p.setPen(QPen(QColor(80, 85, 95), 1));
    p.drawPath(clip);
    // Check list: ticks when selected, boxes otherwise.
    for (double y : {6.5, 9.5, 12.0}) {
        if (sel) {
            QPainterPath tick;
            tick.moveTo(4.6, y);
            tick.lineTo(5.6, y + 1);
            tick.lineTo(7.2, y - 1);
            p.setPen(QPen(QColor(200, 20, 20), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(tick);
        } else {
            p.setPen(QPen(QColor(128, 0, 0), 1));
            p.drawRect(QRectF(4.5, y - 1, 2, 2));
        }
        p.setPen(QPen(QColor(130, 130, 140), 1));
        p.drawLine(QPointF(8, y + 0.5), QPointF(11.5, y + 0.5));
    }
}

void gearIcon(QPainter &p, bool sel)
{
    const QPointF c(8, 8);
    QPainterPath gear;
    const int teeth = 8;
    const double ro = 7.3, ri = 5.4;
    // 32 points, 11.25 degrees apart, starting at the top (−90 degrees). In each group of four,
    // two points sit on the outer radius and two on the inner, giving 8 flat-topped teeth.
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = (i / double(teeth * 4)) * 2 * M_PI - M_PI / 2;
        const double rr = (i % 4 == 0 || i % 4 == 1) ? ro : ri;
        const QPointF pt = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        if (i == 0)
            gear.moveTo(pt);
        else
            gear.lineTo(pt);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 2.2, 2.2);
    // Subtracting the circle makes the centre truly transparent, so the background shows through
    // the hole.
    gear = gear.subtracted(hole);
    QRadialGradient g(c - QPointF(2, 2), 9);
    g.setColorAt(0, sel ? QColor(255, 120, 255) : QColor(180, 90, 190));
    g.setColorAt(1, sel ? QColor(190, 0, 190) : QColor(100, 20, 110));
    p.fillPath(gear, g);
    p.setPen(QPen(sel ? QColor(120, 0, 120) : QColor(70, 10, 80), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(gear);
}

void infoIcon(QPainter &p, bool sel)
{
    const QPointF c(8, 8);
    // The selected halo fills the 16 × 16 cell with a radial fade: alpha 200 out to 6 pixels from
    // the centre, falling to 0 at 8.
    if (sel) {
        QRadialGradient halo(c, 8);
        halo.setColorAt(0.75, QColor(255, 220, 60, 200));
        halo.setColorAt(1, QColor(255, 220, 60, 0));
        p.fillRect(QRectF(0, 0, 16, 16), halo);
    }
    QRadialGradient g(c - QPointF(2, 2.5), 8);
    g.setColorAt(0, sel ? QColor(130, 190, 255) : QColor(100, 160, 230));
    g.setColorAt(1, sel ? QColor(20, 100, 230) : QColor(20, 80, 170));
    p.setPen(QPen(sel ? QColor(10, 60, 170) : QColor(15, 55, 130), 1));
    p.setBrush(g);
    p.drawEllipse(c, 6.3, 6.3);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The dot and the rounded stem of an "i", in white over the blue disc.
    p.drawEllipse(QPointF(8, 4.8), 1.25, 1.25);
    p.drawRoundedRect(QRectF(6.9, 7, 2.2, 5.4), 0.6, 0.6);
}

void appendixIcon(QPainter &p, bool sel)
{
    drawPage(p, sel, sel ? QColor(170, 100, 30) : QColor(190, 170, 150), 8, 12);
    QPainterPath ribbon;
    // The ribbon starts at y 0.5, above the page's top at 1.5, so it reads as hanging over the
    // edge. The page lines begin at 8 so they stay below it.
    ribbon.moveTo(5.5, 0.5);
    ribbon.lineTo(9.5, 0.5);
    ribbon.lineTo(9.5, 7);
    ribbon.lineTo(7.5, 5.3);
    ribbon.lineTo(5.5, 7);
    ribbon.closeSubpath();
    p.fillPath(ribbon, sel ? QColor(255, 150, 30) : QColor(255, 128, 0));
    p.setPen(QPen(QColor(170, 80, 0), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(ribbon);
}

void globeIcon(QPainter &p, bool sel)
{
    const QPointF c(8, 8);
    QRadialGradient g(c - QPointF(2, 2.5), 9);
    g.setColorAt(0, sel ? QColor(150, 230, 255) : QColor(120, 200, 235));
    g.setColorAt(1, sel ? QColor(0, 130, 220) : QColor(20, 100, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, 6.5, 6.5);
    p.setPen(QPen(QColor(255, 255, 255, sel ? 230 : 180), 0.8));
    p.setBrush(Qt::NoBrush);
    // A narrow ellipse 2.8 wide as the meridian, then the axis and two latitude lines, all
    // half-transparent white.
    p.drawEllipse(c, 2.8, 6.5);
    p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(2.6, 5), QPointF(13.4, 5));
    p.drawLine(QPointF(2.6, 11), QPointF(13.4, 11));
    p.setPen(QPen(sel ? QColor(0, 80, 170) : QColor(10, 60, 120), 1));
    p.drawEllipse(c, 6.5, 6.5);
}

void printerIcon(QPainter &p, bool sel)
{
    // Paper in the feed.
    p.fillRect(QRectF(4, 1, 8, 6), Qt::white);
    p.setPen(QPen(QColor(130, 130, 130), 1));
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    // Body.
    QPainterPath body;
    body.addRoundedRect(QRectF(1.5, 5.5, 13, 6.5), 1.5, 1.5);
    QLinearGradient g(0, 5, 0, 12);
    g.setColorAt(0, QColor(225, 228, 232));
    g.setColorAt(1, QColor(160, 165, 172));
    p.fillPath(body, g);
    p.setPen(QPen(QColor(70, 75, 85), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    // A small status lamp on the body, bright green when selected.
    p.fillRect(QRectF(11.5, 7, 1.5, 1.5), sel ? QColor(0, 230, 0) : QColor(0, 128, 0));
    // Output tray, with the finished page when selected.
    if (sel) {
        p.fillRect(QRectF(4, 9.5, 8, 6), Qt::white);
        p.setPen(QPen(QColor(0, 128, 0), 1));
        p.drawRect(QRectF(4.5, 10, 7, 5.5));
        p.setPen(QPen(QColor(0, 190, 0), 1));
        p.drawLine(QPointF(6, 12.5), QPointF(10, 12.5));
        p.drawLine(QPointF(6, 14), QPointF(9, 14));
    } else {
        p.fillRect(QRectF(3.5, 10, 9, 1), QColor(60, 60, 60));
    }
}

// A grey copy of a picture, lightened by lightenPercent of the way to white
// and made more transparent. With the defaults it is the unused third tree
// image of each group: a quiet grey copy of the group's first.
QImage greyed(const QImage &src, int lightenPercent = 35, int alphaPercent = 85)
{
    // Converting to straight ARGB32 lets qGray read plain colour values. Example with the
    // defaults: grey 100 becomes 100 + 155 × 35 / 100 = 154 and alpha 255 becomes 216. The
    // toolbar's 55/80 gives 185 and 204.
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x];
            const int grey = qGray(c);
            const int v = grey + (255 - grey) * lightenPercent / 100;
            line[x] = qRgba(v, v, v, qAlpha(c) * alphaPercent / 100);
        }
    }
    return img;
}

QImage icon(const Icon &draw)
{
    // Every tree image is 16 × 16 and drawn through the same hints as the other pictures.
    QImage img = canvas(16, 16);
    QPainter p(&img);
    prepare(p);
    draw(p);
    p.end();
    return img;
}

void treeImages()
{
    // Pairs: index n is a node, n + 1 the same node selected.
    const QList<QPair<Icon, Icon>> pairs = {
        {bookClosed, bookOpen},                                                            // 0: chapter
        {[](QPainter &p) { pageIcon(p, false); }, [](QPainter &p) { pageIcon(p, true); }}, // 3: text page
        {[](QPainter &p) { quizIcon(p, false); }, [](QPainter &p) { quizIcon(p, true); }}, // 6: quiz
        {[](QPainter &p) { formIcon(p, false); }, [](QPainter &p) { formIcon(p, true); }}, // 9: data page
        {[](QPainter &p) { pdfIcon(p, false); }, [](QPainter &p) { pdfIcon(p, true); }},  // 12: PDF document
        {[](QPainter &p) { folderClosed(p); }, folderOpen},                                // 15: section
        {[](QPainter &p) { clipboardIcon(p, false); }, [](QPainter &p) { clipboardIcon(p, true); }}, // 18: analysis step
        {[](QPainter &p) { gearIcon(p, false); }, [](QPainter &p) { gearIcon(p, true); }}, // 21: tools
        {[](QPainter &p) { infoIcon(p, false); }, [](QPainter &p) { infoIcon(p, true); }}, // 24: information
        {[](QPainter &p) { appendixIcon(p, false); }, [](QPainter &p) { appendixIcon(p, true); }}, // 27: reference page
        {[](QPainter &p) { globeIcon(p, false); }, [](QPainter &p) { globeIcon(p, true); }}, // 30: web link
        {[](QPainter &p) { printerIcon(p, false); }, [](QPainter &p) { printerIcon(p, true); }}, // 33: generate
    };
    // Each group takes three numbers: n for the normal image, n + 1 for the selected one, n + 2
    // for the grey copy. Twelve groups give numbers 0 to 35.
    int index = 0;
    for (const auto &pair : pairs) {
        const QImage normal = icon(pair.first);
        // Numbers are padded to two digits, so group 1 writes ImageList1_03.png, _04 and _05.
        save(normal, QStringLiteral("crix/images/ImageList1_%1.png").arg(index, 2, 10, QLatin1Char('0')));
        save(icon(pair.second), QStringLiteral("crix/images/ImageList1_%1.png").arg(index + 1, 2, 10, QLatin1Char('0')));
        // The last group starts at 33, so its grey slot would be 35. It is not written, so the
        // files run from 00 to 34: the 35 images preview() loads.
        if (index + 2 <= 34)
            save(greyed(normal), QStringLiteral("crix/images/ImageList1_%1.png").arg(index + 2, 2, 10, QLatin1Char('0')));
        index += 3;
    }
}


// ---------------------------------------------------------------- record toolbars

// The images of the record toolbars and their menus, by the index the
// toolbars use: 0 New, 1 Edit, 2 Undo, 3 Save, 4 Delete, 5 First, 6 Previous,
// 7 Next, 8 Last, 9 View (table view), 10 View (record view), 20 Cut, 21 Copy
// (also Duplicate), 22 Paste. Each comes in three forms, normal, hot (mouse
// over it) and disabled, and in two sizes, 24 and 16 pixels, drawn from one
// design on a 24-unit grid. Lines are snapped to the pixel grid of each size so
// that the 16-pixel form stays as sharp as the 24-pixel one.

enum class Tone { Normal, Hot };

// Maps a design on a 24-unit grid onto a size-pixel image. The scale is size / 24: 1 at 24 pixels
// and about 0.667 at 16.
class Grid {
public:
    Grid(int size, Tone tone) : m_k(size / 24.0), m_tone(tone) {}
    // An edge (fill boundary) and a line centre, in pixels.
    double e(double units) const { return std::round(units * m_k); }
    // floor plus 0.5 lands on a pixel centre, so a 1-pixel pen covers exactly one pixel row or
    // column. Example: l(2) is 2.5 at 24 pixels and floor(1.33) + 0.5 = 1.5 at 16. e() instead
    // rounds to a pixel boundary, e.g. e(2) = 1 at 16.
    double l(double units) const { return std::floor(units * m_k) + 0.5; }
    // Unsnapped: used for gradients and free shapes that need no crisp edges.
    QPointF pt(double x, double y) const { return QPointF(x * m_k, y * m_k); }
    QRectF edges(double x, double y, double w, double h) const
    {
        return QRectF(QPointF(e(x), e(y)), QPointF(e(x + w), e(y + h)));
    }
    // A rectangle whose outline falls on pixel centres.
    QRectF lines(double x, double y, double w, double h) const
    {
        return QRectF(QPointF(l(x), l(y)), QPointF(l(x + w), l(y + h)));
    }
    double k() const { return m_k; }
    bool hot() const { return m_tone == Tone::Hot; }
    QColor pick(const QColor &normal, const QColor &hot) const { return this->hot() ? hot : normal; }

private:
    double m_k;
    Tone m_tone;
};

// Fills a shape and draws its outline over the fill.
void paintShape(QPainter &p, const QPainterPath &shape, const QBrush &fill, const QPen &outline)
{
    // The fill goes first so the outline stays on top. The painter is left with the outline pen
    // and no brush, which later drawPath calls in sheet() rely on.
    p.fillPath(shape, fill);
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

using ToolIcon = std::function<void(QPainter &, const Grid &)>;

const QColor kOutline(96, 106, 132);

// A sheet of paper with a folded corner, the base of New, Edit and Copy.
void sheet(QPainter &p, const Grid &g, double x, double y, double w, double h, bool lines = true)
{
    // The folded corner is 5 units at either size. Every point goes through l(), so the 1-pixel
    // outline is sharp at 16 pixels too.
    const double fold = 5;
    QPainterPath page;
    page.moveTo(g.l(x), g.l(y));
    page.lineTo(g.l(x + w - fold), g.l(y));
    page.lineTo(g.l(x + w), g.l(y + fold));
    page.lineTo(g.l(x + w), g.l(y + h));
    page.lineTo(g.l(x), g.l(y + h));
    page.closeSubpath();
    QLinearGradient fill(g.pt(x, y), g.pt(x + w, y + h));
    fill.setColorAt(0, QColor(255, 255, 255));
    fill.setColorAt(1, g.pick(QColor(232, 236, 246), QColor(255, 246, 205)));
    paintShape(p, page, fill, QPen(g.pick(kOutline, QColor(60, 72, 112)), 1));
    QPainterPath corner;
    corner.moveTo(g.l(x + w - fold), g.l(y));
    corner.lineTo(g.l(x + w - fold), g.l(y + fold));
    corner.lineTo(g.l(x + w), g.l(y + fold));
    // drawPath still uses the outline pen that paintShape left set, so the fold's crease matches
    // the page edge.
    p.fillPath(corner, g.pick(QColor(214, 220, 234), QColor(240, 220, 150)));
    p.drawPath(corner);
    if (!lines)
        return;
    p.setPen(QPen(g.pick(QColor(150, 165, 200), QColor(90, 120, 200)), 1));
    // Lines start 8 units below the top, every 3 units, while they stay 4 units above the bottom.
    // For New (y 1.5, h 20) that gives 9.5, 12.5 and 15.5. Only the first, below y + 9, stops 7
    // units short of the right edge.
    for (double yy = y + 8; yy <= y + h - 4; yy += 3)
        p.drawLine(QPointF(g.l(x + 3), g.l(yy)), QPointF(g.l(x + w - (yy < y + 9 ? 7 : 3)), g.l(yy)));
}

// A round badge with a plus, the mark of New.
void plusBadge(QPainter &p, const Grid &g, double cx, double cy)
{
    const double r = 5.5;
    // The gradient's centre is moved up and left and its radius is 1.6 times the disc's, so the
    // lighter green sits at the top left.
    QRadialGradient fill(g.pt(cx - 1.5, cy - 1.5), r * g.k() * 1.6);
    fill.setColorAt(0, g.pick(QColor(120, 220, 110), QColor(150, 255, 140)));
    fill.setColorAt(1, g.pick(QColor(0, 125, 0), QColor(0, 175, 0)));
    p.setPen(QPen(g.pick(QColor(0, 90, 0), QColor(0, 120, 0)), 1));
    p.setBrush(fill);
    p.drawEllipse(g.pt(cx, cy), r * g.k(), r * g.k());
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The plus arms are 2 pixels thick at 24 and 1 pixel at 16 (scale 0.667 ≤ 0.8), whole pixels
    // so they stay sharp.
    const double arm = g.k() > 0.8 ? 2 : 1;
    // Both bars are snapped with e(). At 24 pixels with cx 17, e(13.5) rounds to 14 and e(20.5) to
    // 21, so the horizontal bar covers x 14 to 21 and y 16 to 18.
    p.drawRect(QRectF(QPointF(g.e(cx - 3.5), g.e(cy) - arm / 2), QPointF(g.e(cx + 3.5), g.e(cy) + arm / 2)));
    p.drawRect(QRectF(QPointF(g.e(cx) - arm / 2, g.e(cy - 3.5)), QPointF(g.e(cx) + arm / 2, g.e(cy + 3.5))));
}

void newIcon(QPainter &p, const Grid &g)
{
    sheet(p, g, 3, 1.5, 15, 20);
    // The badge centre (17,17) sits over the sheet's lower right corner, which ends at 18 and
    // 21.5.
    plusBadge(p, g, 17, 17);
}

void pencil(QPainter &p, const Grid &g, double tipX, double tipY, double length)
{
    p.save();
    // The pencil is built with its tip at the origin and body along +y. Rotating −135 degrees
    // makes the body run up and to the right from the tip.
    p.translate(g.pt(tipX, tipY));
    p.rotate(-135);
    // All lengths are scaled by the grid, not snapped. The body runs from the end of the point to
    // 2.5 units short of len; the last 2.5 units are the eraser.
    const double w = 4.2 * g.k(), len = length * g.k(), tip = 4.5 * g.k();
    QPainterPath body;
    body.addRect(QRectF(-w / 2, tip, w, len - tip - 2.5 * g.k()));
    QLinearGradient bodyFill(QPointF(-w / 2, 0), QPointF(w / 2, 0));
    bodyFill.setColorAt(0, g.pick(QColor(255, 214, 80), QColor(255, 232, 120)));
    bodyFill.setColorAt(1, g.pick(QColor(220, 150, 20), QColor(245, 175, 30)));
    p.fillPath(body, bodyFill);
    // Eraser end.
    p.fillRect(QRectF(-w / 2, len - 2.5 * g.k(), w, 2.5 * g.k()), g.pick(QColor(225, 120, 130), QColor(255, 140, 150)));
    QPainterPath point;
    point.moveTo(-w / 2, tip);
    point.lineTo(0, 0);
    point.lineTo(w / 2, tip);
    point.closeSubpath();
    p.fillPath(point, QColor(245, 222, 180));
    QPainterPath lead;
    // The dark lead is the first third of the point, with the same slope.
    lead.moveTo(-w / 6, tip / 3);
    lead.lineTo(0, 0);
    lead.lineTo(w / 6, tip / 3);
    lead.closeSubpath();
    p.fillPath(lead, QColor(60, 60, 60));
    // One outline around point, body and eraser, so no seams are stroked between them.
    QPainterPath outline;
    outline.moveTo(-w / 2, len);
    outline.lineTo(-w / 2, tip);
    outline.lineTo(0, 0);
    outline.lineTo(w / 2, tip);
    outline.lineTo(w / 2, len);
    outline.closeSubpath();
    p.setPen(QPen(QColor(120, 78, 10), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.restore();
}

void editIcon(QPainter &p, const Grid &g)
{
    sheet(p, g, 2, 1.5, 15, 20);
    pencil(p, g, 8.5, 19.5, 19);
}

// A thick arrow that leaves to the left and curls back round on the right.
void undoIcon(QPainter &p, const Grid &g)
{
    const QColor dark = g.pick(QColor(20, 60, 150), QColor(10, 70, 190));
    QLinearGradient fill(g.pt(0, 3), g.pt(0, 21));
    fill.setColorAt(0, g.pick(QColor(110, 170, 245), QColor(130, 195, 255)));
    fill.setColorAt(1, g.pick(QColor(30, 90, 200), QColor(20, 110, 245)));
    const double k = g.k();
    const double cx = 14, cy = 13.5, outerR = 7.5, innerR = 3.5;
    const QRectF outer((cx - outerR) * k, (cy - outerR) * k, 2 * outerR * k, 2 * outerR * k);
    const QRectF inner((cx - innerR) * k, (cy - innerR) * k, 2 * innerR * k, 2 * innerR * k);
    QPainterPath shape;
    // The outer arc runs 195 degrees clockwise from the top (14, 6) to −105 degrees, low on the
    // left. The inner arc then returns 195 degrees to its own top (14, 10); arcTo joins the two
    // arcs with a straight line.
    shape.arcMoveTo(outer, 90);
    shape.arcTo(outer, 90, -195);
    shape.arcTo(inner, -105, 195);
    // The shaft runs left along the top into the head.
    shape.lineTo(10 * k, (cy - innerR) * k);
    shape.lineTo(10 * k, (cy - innerR + 3) * k);
    shape.lineTo(2.5 * k, (cy - (outerR + innerR) / 2) * k);
    shape.lineTo(10 * k, (cy - outerR - 3) * k);
    shape.lineTo(10 * k, (cy - outerR) * k);
    shape.closeSubpath();
    paintShape(p, shape, fill, QPen(dark, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void saveIcon(QPainter &p, const Grid &g)
{
    const QRectF body = g.lines(3, 3, 18, 18);
    QPainterPath disk;
    disk.moveTo(body.topLeft());
    // The top-right corner is cut by 3 units, scaled by the grid.
    disk.lineTo(body.right() - 3 * g.k(), body.top());
    disk.lineTo(body.right(), body.top() + 3 * g.k());
    disk.lineTo(body.bottomRight());
    disk.lineTo(body.bottomLeft());
    disk.closeSubpath();
    QLinearGradient fill(body.topLeft(), body.bottomRight());
    fill.setColorAt(0, g.pick(QColor(80, 120, 215), QColor(100, 150, 255)));
    fill.setColorAt(1, g.pick(QColor(25, 50, 140), QColor(30, 70, 200)));
    paintShape(p, disk, fill, QPen(g.pick(QColor(15, 30, 95), QColor(15, 40, 140)), 1));
    // Label.
    p.fillRect(g.edges(6, 4, 12, 7), QColor(255, 255, 255));
    p.setPen(QPen(QColor(170, 180, 205), 1));
    p.drawLine(QPointF(g.l(7.5), g.l(6.5)), QPointF(g.l(16.5), g.l(6.5)));
    // The second label line appears only at 24 pixels; at 16 there is no room for two separate
    // lines.
    if (g.k() > 0.8)
        p.drawLine(QPointF(g.l(7.5), g.l(8.5)), QPointF(g.l(16.5), g.l(8.5)));
    // Shutter with its window.
    p.fillRect(g.edges(7, 14, 10, 6), g.pick(QColor(205, 210, 220), QColor(225, 230, 240)));
    p.fillRect(g.edges(13, 15, 2, 4), g.pick(QColor(40, 60, 120), QColor(40, 70, 160)));
}

void deleteIcon(QPainter &p, const Grid &g)
{
    const double k = g.k();
    QPainterPath cross;
    QPainterPathStroker stroker;
    // The stroker turns two diagonals into a filled outline 4.6 units wide with round ends.
    // simplified() merges the crossing strokes, so the outline pen traces only the outer edge of
    // the cross.
    stroker.setWidth(4.6 * k);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath lines;
    lines.moveTo(6 * k, 6 * k);
    lines.lineTo(18 * k, 18 * k);
    lines.moveTo(18 * k, 6 * k);
    lines.lineTo(6 * k, 18 * k);
    cross = stroker.createStroke(lines).simplified();
    QLinearGradient fill(g.pt(0, 5), g.pt(0, 19));
    fill.setColorAt(0, g.pick(QColor(245, 100, 90), QColor(255, 120, 100)));
    fill.setColorAt(1, g.pick(QColor(185, 20, 20), QColor(235, 25, 25)));
    paintShape(p, cross, fill, QPen(g.pick(QColor(120, 0, 0), QColor(150, 0, 0)), 1));
}

// The record moves: a triangle pointing the way, with a bar for the ends.
void stepIcon(QPainter &p, const Grid &g, bool right, bool toEnd)
{
    const double k = g.k();
    QLinearGradient fill(g.pt(0, 5), g.pt(0, 19));
    fill.setColorAt(0, g.pick(QColor(110, 170, 240), QColor(120, 200, 255)));
    fill.setColorAt(1, g.pick(QColor(30, 80, 180), QColor(20, 110, 235)));
    const QColor dark = g.pick(QColor(20, 50, 130), QColor(10, 60, 170));
    const double triW = 10, top = 4, bottom = 20;
    // Next and Previous put the triangle at 7 to 17. Last uses 5 to 15 with the bar at 16 to 19.
    // First uses 9 to 19 with the bar at 5 to 8. Both pairs stay inside the 24 units.
    double x = toEnd ? 5 : 7;
    if (!right && toEnd)
        x = 9;
    QPainterPath tri;
    if (right) {
        tri.moveTo(x * k, top * k);
        tri.lineTo((x + triW) * k, 12 * k);
        tri.lineTo(x * k, bottom * k);
    } else {
        tri.moveTo((x + triW) * k, top * k);
        tri.lineTo(x * k, 12 * k);
        tri.lineTo((x + triW) * k, bottom * k);
    }
    tri.closeSubpath();
    QPainterPath shape = tri;
    if (toEnd) {
        const double barX = right ? x + triW + 1 : x - 4;
        QPainterPath bar;
        // The bar is snapped with edges() so its sides fall on pixel boundaries.
        bar.addRect(g.edges(barX, top, 3, bottom - top));
        // united() makes one shape, so a single outline goes round triangle and bar together.
        shape = shape.united(bar);
    }
    paintShape(p, shape, fill, QPen(dark, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

// The maroon title band across the top of the two View images.
void headerBand(QPainter &p, const Grid &g, const QRectF &r, double bottom)
{
    // The band runs from the frame's top to the snapped line l(bottom): 8.5 at 24 pixels for the
    // table.
    const QRectF head(r.topLeft(), QPointF(r.right(), g.l(bottom)));
    QLinearGradient fill(head.topLeft(), head.bottomLeft());
    fill.setColorAt(0, g.pick(QColor(185, 60, 60), QColor(230, 70, 70)));
    fill.setColorAt(1, g.pick(QColor(128, 0, 0), QColor(180, 0, 0)));
    p.fillRect(head, fill);
}

// View in its two forms: all records in a table, or one record as a form.
void tableIcon(QPainter &p, const Grid &g)
{
    // At 24 pixels the frame runs from (2.5, 3.5) to (22.5, 21.5). Row lines at 12 and 16 and
    // column lines at 9 and 15 make a 3 × 2 grid under the band.
    const QRectF r = g.lines(2, 3, 20, 18);
    p.fillRect(r, QColor(255, 255, 255));
    headerBand(p, g, r, 8);
    p.setPen(QPen(g.pick(QColor(190, 196, 214), QColor(150, 170, 220)), 1));
    for (double y : {12.0, 16.0})
        p.drawLine(QPointF(r.left(), g.l(y)), QPointF(r.right(), g.l(y)));
    p.drawLine(QPointF(g.l(9), g.l(8)), QPointF(g.l(9), r.bottom()));
    p.drawLine(QPointF(g.l(15), g.l(8)), QPointF(g.l(15), r.bottom()));
    // In the hot form the middle row, between the 12 and 16 lines, gets a half-transparent yellow
    // highlight inset to stay off the lines.
    if (g.hot())
        p.fillRect(QRectF(QPointF(r.left() + 1, g.l(12) + 0.5), QPointF(r.right() - 0.5, g.l(16) - 0.5)),
                   QColor(255, 225, 120, 170));
    p.setPen(QPen(g.pick(QColor(90, 20, 20), QColor(120, 0, 0)), 1));
    p.setBrush(Qt::NoBrush);
    // The frame is stroked last, over the band and grid ends.
    p.drawRect(r);
}

void formIcon24(QPainter &p, const Grid &g)
{
    const QRectF r = g.lines(2, 3, 20, 18);
    p.fillRect(r, g.pick(QColor(255, 255, 255), QColor(255, 250, 225)));
    headerBand(p, g, r, 7);
    // Two labelled fields.
    for (double y : {10.0, 15.0}) {
        // Each row is a grey label chip at the left and a white field box, outlined on pixel
        // centres, at x 10.
        p.fillRect(g.edges(4, y + 1, 4, 1.5), QColor(120, 120, 130));
        const QRectF field = g.lines(10, y, 10, 3.5);
        p.fillRect(field, QColor(255, 255, 255));
        p.setPen(QPen(g.pick(QColor(140, 150, 175), QColor(90, 120, 200)), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(field);
    }
    p.setPen(QPen(g.pick(QColor(90, 20, 20), QColor(120, 0, 0)), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void cutIcon(QPainter &p, const Grid &g)
{
    const double k = g.k();
    const QColor steel = g.pick(QColor(110, 118, 135), QColor(80, 95, 130));
    p.setPen(QPen(steel, 2 * k, Qt::SolidLine, Qt::RoundCap));
    // The two blades cross above the handles, drawn with a 2-unit round-capped pen.
    p.drawLine(g.pt(8, 2.5), g.pt(15.5, 15));
    p.drawLine(g.pt(16, 2.5), g.pt(8.5, 15));
    const QColor handle = g.pick(QColor(200, 30, 30), QColor(245, 40, 40));
    p.setPen(QPen(handle, 2 * k));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(g.pt(7, 18), 3.3 * k, 3.3 * k);
    p.drawEllipse(g.pt(17, 18), 3.3 * k, 3.3 * k);
}

void copyIcon(QPainter &p, const Grid &g)
{
    sheet(p, g, 2, 1.5, 12, 15, true);
    // The second sheet overlaps the lower right of the first, which is drawn first and so sits
    // behind it.
    sheet(p, g, 9, 7.5, 12, 15, true);
}

void pasteIcon(QPainter &p, const Grid &g)
{
    QPainterPath board;
    board.addRoundedRect(g.lines(3, 3, 15, 19), 1.5 * g.k(), 1.5 * g.k());
    p.fillPath(board, g.pick(QColor(175, 115, 60), QColor(205, 140, 70)));
    p.setPen(QPen(QColor(100, 60, 25), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(board);
    QPainterPath clip;
    clip.addRoundedRect(g.lines(7, 1.5, 7, 3.5), 1, 1);
    p.fillPath(clip, QColor(175, 180, 190));
    p.setPen(QPen(QColor(80, 85, 95), 1));
    p.drawPath(clip);
    // The sheet is drawn last so it lies over the lower right of the board and clip.
    sheet(p, g, 10, 8.5, 11, 14, true);
}

// index becomes the two-digit number in the file name; what is only the caption in toolbarPreview.
struct ToolImage {
    int index;
    const char *what;
    ToolIcon draw;
};

const QList<ToolImage> &toolImages()
{
    static const QList<ToolImage> list = {
        {0, "New", newIcon},
        {1, "Edit", editIcon},
        {2, "Undo", undoIcon},
        {3, "Save", saveIcon},
        {4, "Delete", deleteIcon},
        {5, "First", [](QPainter &p, const Grid &g) { stepIcon(p, g, false, true); }},
        {6, "Previous", [](QPainter &p, const Grid &g) { stepIcon(p, g, false, false); }},
        {7, "Next", [](QPainter &p, const Grid &g) { stepIcon(p, g, true, false); }},
        {8, "Last", [](QPainter &p, const Grid &g) { stepIcon(p, g, true, true); }},
        {9, "View: table", tableIcon},
        {10, "View: record", formIcon24},
        {20, "Cut", cutIcon},
        {21, "Copy, Duplicate", copyIcon},
        {22, "Paste", pasteIcon},
    };
    return list;
}

QImage toolImage(const ToolIcon &draw, int size, Tone tone)
{
    // Each call makes a new Grid for its size and tone, so one design function yields all four
    // variants of an image.
    QImage img = canvas(size, size);
    QPainter p(&img);
    prepare(p);
    draw(p, Grid(size, tone));
    p.end();
    return img;
}

QString toolFile(const char *list, int index, int size)
{
    // Example: toolFile("ilHot", 5, 16) gives crix2/images/ilHot_05_16.png, while 24 pixels has no
    // size suffix: ilHot_05.png.
    return QStringLiteral("crix2/images/%1_%2%3.png")
        .arg(QLatin1String(list))
        .arg(index, 2, 10, QLatin1Char('0'))
        .arg(size == 24 ? QString() : QStringLiteral("_%1").arg(size));
}

// Each icon yields six files: normal, hot and disabled at 24 and 16 pixels. The disabled form is
// always derived from the normal image of the same size.
void toolbarImages()
{
    for (const ToolImage &t : toolImages()) {
        for (int size : {24, 16}) {
            const QImage normal = toolImage(t.draw, size, Tone::Normal);
            save(normal, toolFile("ilImages", t.index, size));
            save(toolImage(t.draw, size, Tone::Hot), toolFile("ilHot", t.index, size));
            // The disabled form: a flat, light grey copy that keeps the shape readable.
            save(greyed(normal, 55, 80), toolFile("ilDisabled", t.index, size));
        }
    }
}


// --- the plan generation tool bar (crix_part3) ---

// A coloured label with one or a few white letters, the mark of a format.
void letterBadge(QPainter &p, const Grid &g, double x, double y, double w, double h, const QColor &colour,
                 const QString &text)
{
    // The label is snapped to pixel boundaries; its gradient is brighter in the hot form.
    const QRectF r = g.edges(x, y, w, h);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, g.pick(colour.lighter(125), colour.lighter(150)));
    fill.setColorAt(1, g.pick(colour, colour.lighter(115)));
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(fill);
    // Inset by half a pixel so the 1-pixel border lies inside the snapped rectangle.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 1.5 * g.k(), 1.5 * g.k());
    // The letters are 0.8 of the label height, at least 5 pixels: 8 at 24 pixels and 5 at 16.
    p.setFont(font(std::max(5.0, h * g.k() * 0.8), true));
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, text);
}

// A printer seen from the front, paper coming out of its top.
void printerBody(QPainter &p, const Grid &g, double x, double y, double w)
{
    // A sheet without lines stands in the feed; the body starts at y + 7, so it covers the sheet's
    // bottom unit.
    sheet(p, g, x + 4, y, w - 8, 8, false);
    const QRectF body = g.lines(x, y + 7, w, 9);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, g.pick(QColor(190, 196, 210), QColor(214, 220, 236)));
    fill.setColorAt(1, g.pick(QColor(110, 118, 140), QColor(130, 140, 170)));
    QPainterPath shape;
    shape.addRoundedRect(body, 1.5 * g.k(), 1.5 * g.k());
    paintShape(p, shape, fill, QPen(g.pick(kOutline, QColor(60, 72, 112)), 1));
    // A dark paper slot across the front and a small green lamp at the right.
    p.fillRect(g.edges(x + 3, y + 12, w - 6, 2), QColor(60, 64, 80));
    p.fillRect(g.edges(x + w - 4, y + 9, 2, 1.5), g.pick(QColor(0, 160, 0), QColor(0, 220, 0)));
}

void generateIcon(QPainter &p, const Grid &g)
{
    sheet(p, g, 3, 1.5, 15, 20);
    // The green arrow of "make it now".
    QPainterPath arrow;
    arrow.moveTo(g.pt(12, 13));
    arrow.lineTo(g.pt(17, 13));
    arrow.lineTo(g.pt(17, 10));
    arrow.lineTo(g.pt(22.5, 16));
    arrow.lineTo(g.pt(17, 22));
    arrow.lineTo(g.pt(17, 19));
    arrow.lineTo(g.pt(12, 19));
    arrow.closeSubpath();
    paintShape(p, arrow, g.pick(QColor(0, 150, 0), QColor(0, 200, 0)), QPen(QColor(0, 90, 0), 1));
}

void generateAllIcon(QPainter &p, const Grid &g)
{
    // Three sheets offset by 2 units, drawn back to front; only the front one has lines. The plus
    // badge marks adding them all.
    sheet(p, g, 7, 0.5, 14, 17, false);
    sheet(p, g, 5, 2.5, 14, 17, false);
    sheet(p, g, 3, 4.5, 14, 17);
    plusBadge(p, g, 17.5, 17.5);
}

void printIcon(QPainter &p, const Grid &g)
{
    printerBody(p, g, 2, 3, 20);
}

void printReportIcon(QPainter &p, const Grid &g)
{
    printerBody(p, g, 1, 1, 17);
    // The finished page is drawn after the printer, so it lies in front of the printer's lower
    // right.
    sheet(p, g, 13, 9, 10, 13);
}

void pageSetupIcon(QPainter &p, const Grid &g)
{
    sheet(p, g, 6, 1.5, 15, 20);
    // A set square over the page.
    QPainterPath square;
    square.moveTo(g.pt(2, 8));
    square.lineTo(g.pt(2, 22.5));
    square.lineTo(g.pt(16.5, 22.5));
    square.closeSubpath();
    // The set square is 90% opaque, so the page's lines show faintly through it.
    paintShape(p, square, withAlpha(g.pick(QColor(255, 190, 40), QColor(255, 215, 90)), 0.9),
               QPen(QColor(150, 100, 0), 1));
}

void formatIcon(QPainter &p, const Grid &g, const QColor &colour, const QString &text)
{
    sheet(p, g, 5, 1.5, 15, 20);
    // Labels with more than one letter get a 16-unit badge, single letters a 10-unit one. Both
    // start at x 1, over the sheet's left edge.
    letterBadge(p, g, 1, 12, text.size() > 1 ? 16 : 10, 10, colour, text);
}

const QList<ToolImage> &part3ToolImages()
{
    static const QList<ToolImage> list = {
        {0, "PDF", [](QPainter &p, const Grid &g) { formatIcon(p, g, QColor(200, 30, 30), QStringLiteral("PDF")); }},
        {1, "Generate", generateIcon},
        {2, "Generate All", generateAllIcon},
        {3, "Print", printIcon},
        {4, "Print Report", printReportIcon},
        {7, "Word", [](QPainter &p, const Grid &g) { formatIcon(p, g, QColor(30, 80, 190), QStringLiteral("W")); }},
        {8, "Excel", [](QPainter &p, const Grid &g) { formatIcon(p, g, QColor(20, 130, 60), QStringLiteral("X")); }},
        {9, "Text", [](QPainter &p, const Grid &g) { formatIcon(p, g, QColor(110, 110, 110), QStringLiteral("T")); }},
        {10, "HTML", [](QPainter &p, const Grid &g) { formatIcon(p, g, QColor(230, 120, 0), QStringLiteral("<>")); }},
        {11, "Page Setup", pageSetupIcon},
    };
    return list;
}

void part3ToolbarImages()
{
    for (const ToolImage &t : part3ToolImages()) {
        for (int size : {24, 16}) {
            // Example: index 7 at 16 pixels gives _07_16.png, written as ilImages3_07_16.png,
            // ilHot3_07_16.png and ilDisabled3_07_16.png.
            const QString suffix = QStringLiteral("_%1%2.png")
                                       .arg(t.index, 2, 10, QLatin1Char('0'))
                                       .arg(size == 24 ? QString() : QStringLiteral("_16"));
            const QImage normal = toolImage(t.draw, size, Tone::Normal);
            save(normal, QStringLiteral("crix_part3/images/ilImages3") + suffix);
            save(toolImage(t.draw, size, Tone::Hot), QStringLiteral("crix_part3/images/ilHot3") + suffix);
            // Disabled is derived from the normal image with the same 55/80 settings as the record
            // toolbar.
            save(greyed(normal, 55, 80), QStringLiteral("crix_part3/images/ilDisabled3") + suffix);
        }
    }
}

// The toolbar images at both sizes in their three forms, enlarged, and a
// record toolbar as the pages show it, for checking by eye.
void toolbarPreview(const QString &file)
{
    const QList<ToolImage> &list = toolImages();
    // With 14 toolbar images the sheet is 40 + 14 × 80 = 1160 pixels wide. The images are read
    // back from gOut, so toolbarImages must have run first.
    const int W = 40 + list.size() * 80, H = 560;
    QImage sheetImg(W, H, QImage::Format_ARGB32_Premultiplied);
    sheetImg.fill(Qt::white);
    QPainter p(&sheetImg);
    prepare(p);
    auto load = [](const QString &rel) { return QImage(gOut + QLatin1Char('/') + rel); };
    const char *lists[] = {"ilImages", "ilHot", "ilDisabled"};
    p.setFont(font(10));
    for (int i = 0; i < list.size(); ++i) {
        const int x = 20 + i * 80;
        p.setPen(Qt::black);
        p.drawText(QRectF(x - 5, 4, 80, 14), Qt::AlignLeft, QString::fromLatin1(list[i].what));
        for (int f = 0; f < 3; ++f) {
            const QImage big = load(toolFile(lists[f], list[i].index, 24));
            const QImage small = load(toolFile(lists[f], list[i].index, 16));
            // The normal, hot and disabled forms go in bands at y 24, 144 and 264. Each band shows
            // both sizes at real size, then each enlarged to 48 and 32 pixels.
            const int y = 24 + f * 120;
            p.drawImage(x, y, big);
            p.drawImage(x + 32, y + 4, small);
            // Fast scaling repeats pixels without smoothing, so the enlarged copies show the exact
            // pixels.
            p.drawImage(x, y + 30, big.scaled(48, 48, Qt::IgnoreAspectRatio, Qt::FastTransformation));
            p.drawImage(x, y + 82, small.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        }
    }
    // A record toolbar with captions under the images, as on a data page.
    const int y = 400;
    p.fillRect(QRect(10, y, W - 20, 56), QColor(240, 240, 240));
    // These three arrays are read together by position, 11 entries each; the entry with nullptr
    // and −1 is the record counter's slot.
    const char *captions[] = {"New", "Edit", "Undo", "Save", "Delete", "First", "Previous", nullptr, "Next", "Last", "View"};
    const int images[] = {0, 1, 2, 3, 4, 5, 6, -1, 7, 8, 9};
    const int state[] = {0, 2, 1, 1, 0, 1, 2, 0, 0, 0, 0}; // 0 normal, 1 disabled, 2 hot
    int x = 20;
    for (int i = 0; i < 11; ++i) {
        if (images[i] < 0) {
            p.setPen(QColor(60, 60, 60));
            p.drawText(QRectF(x, y + 20, 150, 16), Qt::AlignCenter, QStringLiteral("Record 3 of 12"));
            x += 150;
            continue;
        }
        // The state picks the list: 1 (disabled) reads ilDisabled and 2 (hot) reads ilHot, the
        // reverse of their order in lists[], so the mapping is explicit.
        p.drawImage(x + 13, y + 6, load(toolFile(lists[state[i] == 1 ? 2 : (state[i] == 2 ? 1 : 0)], images[i], 24)));
        p.setPen(state[i] == 1 ? QColor(160, 160, 160) : QColor(0, 0, 0));
        p.drawText(QRectF(x, y + 34, 50, 16), Qt::AlignCenter, QString::fromLatin1(captions[i]));
        x += 54;
    }
    // The same on a 16-pixel format-bar scale.
    x = 20;
    // The 16-pixel row skips the counter slot and packs the images 22 pixels apart.
    for (int i = 0; i < 11; ++i) {
        if (images[i] < 0)
            continue;
        p.drawImage(x, y + 80, load(toolFile("ilImages", images[i], 16)));
        x += 22;
    }
    p.end();
    sheetImg.save(file);
}

// ---------------------------------------------------------------- preview

// A contact sheet of everything, on white, with the part buttons' captions
// drawn the way the buttons draw them, for checking the pictures by eye.
void preview(const QString &file)
{
    const int W = 1000, H = 1240;
    QImage sheet(W, H, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    prepare(p);
    auto load = [](const QString &rel) { return QImage(gOut + QLatin1Char('/') + rel); };

    p.drawImage(10, 10, load("crix/images/iHarbex40.png"));
    p.drawImage(10, 80, load("crix/images/iFooterLogo.png"));
    // The logo enlarged to exactly twice its 255 × 60 size, to judge the emblem's detail.
    p.drawImage(300, 10, load("crix/images/iHarbex40.png").scaled(510, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    int y = 140;
    for (const PartStyle &s : parts()) {
        p.drawImage(10, y, load(QStringLiteral("crix/images/iPart%1.png").arg(s.file)));
        y += 60;
    }
    // Part buttons: up, disabled, hover, exclusive, exclusive with the mouse over it.
    y += 10;
    // Five cells: the four faces, then Exclusive again, to show the pressed button with the mouse
    // over it.
    const QList<int> slices = {0, 1, 2, 3, 3};
    for (const PartStyle &s : parts()) {
        const QImage g = load(QStringLiteral("crix/images/btnPart%1.png").arg(s.key));
        for (int i = 0; i < slices.size(); ++i) {
            const int x = 10 + i * 60;
            p.drawImage(x, y, g.copy(48 * slices[i], 0, 48, 48));
            // Captions take the bright colour in the hover cells 2 and 4 and the dark colour
            // elsewhere. Part A uses a fixed orange outside hover.
            QColor c = (i == 2 || i == 4) ? s.bright : s.dark;
            if (s.key == "A" && !(i == 2 || i == 4))
                c = QColor(255, 156, 0);
            p.setFont(font(24, true));
            const QRectF cr(x + 1, y + 1, 46, 46);
            // The disabled caption is drawn in white 1 pixel down and right, then grey on top, so
            // it looks engraved.
            if (i == 1) {
                p.setPen(QColor(255, 255, 255));
                p.drawText(cr.translated(1, 1), Qt::AlignCenter, s.key);
                p.setPen(QColor(160, 160, 160));
            } else {
                p.setPen(c);
            }
            p.drawText(cr, Qt::AlignCenter, s.key);
        }
        p.drawImage(330, y, g);
        y += 56;
    }
    // Page buttons, real size and three times enlarged.
    y += 10;
    const char *pages[] = {"btnFirstPage", "btnPriorPage", "btnNextPage", "btnLastPage"};
    for (int i = 0; i < 4; ++i) {
        const QImage g = load(QStringLiteral("crix2/images/%1.png").arg(QLatin1String(pages[i])));
        p.drawImage(10, y + i * 36, g);
        // Each 120 × 30 strip is enlarged three times to 360 × 90, two strips per row.
        p.drawImage(150 + (i % 2) * 370, y + (i / 2) * 92, g.scaled(360, 90, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    y += 190;
    // Tree images, real size on white and on a selection colour, and enlarged.
    for (int i = 0; i < 35; ++i) {
        const QImage g = load(QStringLiteral("crix/images/ImageList1_%1.png").arg(i, 2, 10, QLatin1Char('0')));
        const int col = i % 12, row = i / 12;
        const int x = 10 + col * 80;
        const int yy = y + row * 110;
        p.setPen(Qt::black);
        p.setFont(font(10));
        p.drawText(QPointF(x, yy + 10), QString::number(i));
        p.drawImage(x + 22, yy, g);
        p.fillRect(QRect(x + 42, yy, 16, 16), QColor(0, 120, 215));
        p.drawImage(x + 42, yy, g);
        p.drawImage(x, yy + 22, g.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    p.end();
    sheet.save(file);
}

// A rough main window built from the pictures, to judge them together at
// their real size: left column, part 2 current, a tree, a content area.
void mockup(const QString &file)
{
    const int W = 1180, H = 560;
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    prepare(p);
    auto load = [](const QString &rel) { return QImage(gOut + QLatin1Char('/') + rel); };

    p.drawImage(0, 4, load("crix/images/iHarbex40.png"));
    const QStringList keys = {"1", "2", "3", "A", "T"};
    for (int i = 0; i < 5; ++i) {
        const PartStyle &s = parts()[i];
        const QImage g = load(QStringLiteral("crix/images/btnPart%1.png").arg(s.key));
        // Part 2 (i = 1) shows the Exclusive face, part 3 (i = 2) the Hover face, and the rest the
        // Up face.
        const int slice = i == 1 ? 3 : (i == 2 ? 2 : 0); // part 2 down, mouse over part 3
        const int x = 3 + i * 50, y = 70;
        p.drawImage(x, y, g.copy(48 * slice, 0, 48, 48));
        QColor c = i == 2 ? s.bright : (s.key == "A" ? QColor(255, 156, 0) : s.dark);
        p.setPen(c);
        p.setFont(font(24, true));
        p.drawText(QRectF(x + 1, y + 1, 46, 46), Qt::AlignCenter, s.key);
    }
    // image is the group's base number from treeImages; a selected row shows the next number, the
    // selected image.
    struct Row { int level; int image; const char *text; bool selected; };
    const Row rows[] = {
        {0, 18, "The Guided Analysis", false}, {1, 18, "Business Description", false},
        {2, 9, "Industry & Sector Analysis", false}, {2, 9, "Organization Address", false},
        {2, 9, "Key Personnel", true}, {1, 18, "Size and Complexity Analysis", false},
        {0, 15, "Introduction and Startup", false}, {1, 12, "Cover Page", false},
        {0, 0, "IM Basics", false}, {1, 3, "What is an incident?", false}, {1, 6, "Quiz", false},
        {0, 21, "Pick Lists", false}, {1, 24, "Version Information", false},
        {0, 27, "Glossary of Terms", false}, {1, 30, "Links", false}, {0, 33, "Generate Reports", false},
    };
    int y = 130;
    p.setFont(font(11));
    for (const Row &r : rows) {
        // Each tree level indents by 19 pixels.
        const int x = 6 + r.level * 19;
        const int idx = r.selected ? r.image + 1 : r.image;
        if (r.selected)
            p.fillRect(QRect(x + 18, y - 1, 150, 18), QColor(0, 120, 215));
        p.drawImage(x, y, load(QStringLiteral("crix/images/ImageList1_%1.png").arg(idx, 2, 10, QLatin1Char('0'))));
        p.setPen(r.selected ? Qt::white : Qt::black);
        p.drawText(QPointF(x + 21, y + 12), QString::fromLatin1(r.text));
        y += 20;
    }
    p.drawImage(0, H - 70, load("crix/images/iFooterLogo.png"));
    p.fillRect(QRect(0, H - 24, W, 24), QColor(240, 240, 240));
    p.fillRect(QRect(258, 0, 3, H - 24), QColor(225, 225, 225));

    p.drawImage(264, 2, load("crix/images/iPart2.png"));
    p.setPen(QColor(128, 128, 128));
    p.setFont(font(12));
    p.drawText(QRectF(290, 80, 860, 200), Qt::TextWordWrap,
               QStringLiteral("Key personnel are the people your organisation relies on during an incident."));
    const char *pages[] = {"btnFirstPage", "btnPriorPage", nullptr, "btnNextPage", "btnLastPage"};
    // The row of four 34-pixel buttons and the 100-pixel counter is placed 130 pixels left of the
    // content area's centre.
    int x = 264 + (W - 264) / 2 - 130;
    for (int i = 0; i < 5; ++i) {
        if (!pages[i]) {
            p.setPen(QColor(128, 128, 128));
            p.setFont(font(13));
            p.drawText(QRectF(x, H - 64, 100, 30), Qt::AlignCenter, QStringLiteral("Page 8 of 30"));
            x += 100;
            continue;
        }
        const QImage g = load(QStringLiteral("crix2/images/%1.png").arg(QLatin1String(pages[i])));
        // The Next button (i = 3) shows its Hover face at x 60; the others show the Up face at 0.
        p.drawImage(x, H - 64, g.copy(i == 3 ? 60 : 0, 0, 30, 30));
        x += 34;
    }
    p.end();
    img.save(file);
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts and images need a GUI application, but no display, so the offscreen platform is chosen
    // before it starts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Exit code 2 marks a usage error, apart from code 1 for files that could not be written.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: makepictures <resources folder> [preview.png]\n");
        return 2;
    }
    gOut = QString::fromLocal8Bit(argv[1]);
    // Every picture is written before preview, mockup and toolbarPreview run, because these three
    // load the PNG files back from gOut.
    logo();
    footer();
    titlePictures();
    partButtons();
    pageButtons();
    treeImages();
    toolbarImages();
    part3ToolbarImages();
    if (argc == 3) {
        const QString sheet = QString::fromLocal8Bit(argv[2]);
        preview(sheet);
        QString mock = sheet;
        // A trailing .png is removed from the preview name, so sheet.png also gives
        // sheet-window.png and sheet-toolbar.png. A name without .png is kept whole.
        mock.replace(QRegularExpression(QStringLiteral("\\.png$")), QString());
        mockup(mock + QStringLiteral("-window.png"));
        toolbarPreview(mock + QStringLiteral("-toolbar.png"));
    }
    // Any picture that failed to save makes the run fail, even though the others were written.
    return gFailures == 0 ? 0 : 1;
}
