#pragma once
// The flat picture button of the program: the part buttons of the main window
// and the page buttons of every part window.
//
// The glyph is the whole face, drawn at the top-left corner; the caption is
// centred on top of it. The glyph holds NumGlyphs images side by side: up,
// disabled, down (also shown while the mouse is over an up button) and
// exclusive (down in a group). The caption colour follows the mouse:
// MouseOverColor while it is over the button, MainFontColor otherwise.
//
// Buttons with the same non-zero GroupIndex that share a parent form a group
// in which at most one is down. The pressed state is kept here rather than in
// QAbstractButton's checkable machinery, which cannot express "never down
// without a group" or AllowAllUp.

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPixmap>

#include <array>

class TcrixSpeedButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(bool AllowAllUp READ allowAllUp WRITE setAllowAllUp)
    Q_PROPERTY(int GroupIndex READ groupIndex WRITE setGroupIndex)
    Q_PROPERTY(bool Down READ isDown WRITE setDown)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(bool Flat READ isFlat WRITE setFlat)
    Q_PROPERTY(QImage Glyph READ glyph WRITE setGlyph)
    Q_PROPERTY(int NumGlyphs READ numGlyphs WRITE setNumGlyphs)
    Q_PROPERTY(QColor FontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(QColor MainFontColor READ mainFontColor WRITE setMainFontColor)
    Q_PROPERTY(QColor MouseOverColor READ mouseOverColor WRITE setMouseOverColor)
    Q_PROPERTY(int Margin READ margin WRITE setMargin)
    Q_PROPERTY(int Spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(bool Transparent READ isTransparent WRITE setTransparent)

public:
    // The face state; it also picks the glyph image (in this order).
    enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
    Q_ENUM(TButtonState)

    static constexpr int DefaultWidth = 23;
    static constexpr int DefaultHeight = 22;

    explicit TcrixSpeedButton(QWidget* parent = nullptr);
    ~TcrixSpeedButton() override;

    bool allowAllUp() const { return m_allowAllUp; }
    void setAllowAllUp(bool value);
    int groupIndex() const { return m_groupIndex; }
    void setGroupIndex(int value);
    bool isDown() const { return m_down; }

    // The caption is the button's text; an "&" marks the accelerator key.
    QString caption() const { return text(); }
    void setCaption(const QString& value);

    bool isFlat() const { return m_flat; }
    void setFlat(bool value);

    // The face picture. Images without an alpha channel are keyed on their
    // bottom-left pixel: every pixel of that colour is transparent. Setting a
    // glyph whose width is a whole multiple (1..4) of its height sets
    // NumGlyphs to that multiple, any other shape sets it to 1.
    QImage glyph() const { return m_glyph; }
    void setGlyph(const QImage& value);
    void setGlyph(const QPixmap& value);
    int numGlyphs() const { return m_numGlyphs; }
    void setNumGlyphs(int value);

    // The caption's current colour; rewritten on every mouse enter and leave.
    // Until it is first set it is the palette's button text colour.
    QColor fontColor() const;
    void setFontColor(const QColor& value);
    QColor mainFontColor() const { return m_mainFontColor; }
    void setMainFontColor(const QColor& value);
    QColor mouseOverColor() const { return m_mouseOverColor; }
    void setMouseOverColor(const QColor& value);

    // Kept for layouts that set them; the face is laid out the same whatever
    // their values. Margins below -1 are refused.
    int margin() const { return m_margin; }
    void setMargin(int value);
    int spacing() const { return m_spacing; }
    void setSpacing(int value);

    // When false the button fills its rectangle with the button colour.
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool value);

    TButtonState state() const { return m_state; }

    QSize sizeHint() const override;

public slots:
    // Shows the button pressed and releases the others of its group. Without
    // a group it never goes down; a down button stays down unless AllowAllUp.
    void setDown(bool value);
    // Runs the click handlers (emits clicked), also for a disabled button.
    void click();
    // What a click inside the button does: a button of a group goes down
    // (or toggles with AllowAllUp), then the click handlers run.
    void activate();

signals:
    // A double click while the button is down.
    void dblClicked();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void mouseEntered();
    void mouseLeft();
    void updateTracking();
    void correctState();
    void updateExclusive();
    void buttonPressed(int groupIndex, TcrixSpeedButton* sender);
    bool insideClient(const QPoint& pos) const;
    const QImage& faceImage(TButtonState state) const;
    void dropImages();

    QImage m_glyph;
    QImage m_source; // m_glyph with its transparent colour keyed out
    int m_numGlyphs = 1;
    mutable std::array<QImage, 4> m_images; // made on first use per state
    mutable std::array<bool, 4> m_imageMade {};

    TButtonState m_state = bsUp;
    bool m_down = false;
    bool m_allowAllUp = false;
    int m_groupIndex = 0;
    bool m_flat = false;
    bool m_transparent = true;
    bool m_tracking = false;       // a press is being followed
    bool m_mouseInControl = false; // flat button hover tracking
    bool m_mouseOver = false;      // the last enter/leave seen
    int m_margin = -1;
    int m_spacing = 4;
    QColor m_fontColor;            // invalid: the palette's button text colour
    QColor m_mainFontColor {0x80, 0x80, 0x80};
    QColor m_mouseOverColor {0x00, 0xFF, 0x00};
};
