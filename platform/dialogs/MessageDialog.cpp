#include "dialogs/MessageDialog.h"

#include "dialogs/DialogOwner.h"

#include "app/Guard.h"
#include "app/Screens.h"

#include "help/Help.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace crix {

namespace {
QString title(MsgType type)
{
    switch (type) {
    case MsgType::Warning: return QStringLiteral("Warning");
    case MsgType::Information: return QStringLiteral("Information");
    case MsgType::Confirmation: return QStringLiteral("Confirm");
    case MsgType::Error: return QStringLiteral("Error");
    }
    return {};
}

QStyle::StandardPixmap icon(MsgType type)
{
    switch (type) {
    case MsgType::Warning: return QStyle::SP_MessageBoxWarning;
    case MsgType::Information: return QStyle::SP_MessageBoxInformation;
    case MsgType::Confirmation: return QStyle::SP_MessageBoxQuestion;
    case MsgType::Error: return QStyle::SP_MessageBoxCritical;
    }
    return QStyle::SP_MessageBoxInformation;
}

// Lines of a message wrap at about 70 characters: wide enough for a short
// message to stay on one line, narrow enough to read a long one, and well
// inside a 1024 x 768 screen with the icon and the buttons beside it.
int readableWidth(const QFontMetrics& metrics)
{
    return metrics.averageCharWidth() * 70;
}

// A word longer than a line (a path, an address) may break after its
// slashes and dots, and a piece still too long anywhere, so that it wraps
// instead of being cut off.
QString breakableWords(const QString& text, const QFontMetrics& metrics, int width)
{
    static const QChar kMayBreak(0x200B);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        QStringList words = line.split(QLatin1Char(' '));
        for (QString& word : words) {
            if (metrics.horizontalAdvance(word) <= width)
                continue;
            QString broken;
            QString piece;
            auto endPiece = [&] {
                if (metrics.horizontalAdvance(piece) > width) {
                    for (const QChar c : piece)
                        broken += QString(c) + kMayBreak;
                } else {
                    broken += piece + kMayBreak;
                }
                piece.clear();
            };
            for (const QChar c : word) {
                piece += c;
                if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('.') || c == QLatin1Char('_')
                    || c == QLatin1Char('-'))
                    endPiece();
            }
            endPiece();
            word = broken;
        }
        line = words.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

MsgResult showMessageDialog(const MessageRecord& message, QWidget* parent)
{
    const MsgType type = message.type;
    const int buttons = message.buttons;
    const int helpContext = message.helpContext;
    QDialog dlg(dialogOwner(parent));
    dlg.setObjectName(QStringLiteral("MessageDialog"));
    if (dialogStaysOnTop(dlg.parentWidget()))
        dlg.setWindowFlag(Qt::WindowStaysOnTopHint);
    dlg.setWindowTitle(QApplication::applicationDisplayName().isEmpty() ? title(type) : QApplication::applicationDisplayName());
    auto* iconLabel = new QLabel;
    const int size = dlg.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    iconLabel->setPixmap(dlg.style()->standardIcon(icon(type)).pixmap(size, size));
    auto* textLabel = new QLabel;
    textLabel->setObjectName(QStringLiteral("lblMessage"));
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const QFontMetrics metrics(textLabel->font());
    const QRect area = availableGeometryAt(dlg.parentWidget() ? dlg.parentWidget()->window()->geometry().center()
                                                              : availableGeometry().center());
    // Never wider than what the screen leaves beside the icon and the frame.
    const int wrapWidth = area.isEmpty() ? readableWidth(metrics) : qMin(readableWidth(metrics), area.width() - size - 80);
    const QString text = displayText(message.text);
    textLabel->setText(breakableWords(text, metrics, wrapWidth));
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    if (widest > wrapWidth) {
        textLabel->setWordWrap(true);
        textLabel->setFixedWidth(wrapWidth);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(iconLabel, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addWidget(textLabel, 1);
    auto* box = new QDialogButtonBox;
    MsgResult result = MsgResult::None;
    QPushButton* defaultButton = nullptr;
    auto add = [&](int flag, const QString& caption, MsgResult r) {
        if (!(buttons & flag))
            return;
        QPushButton* b = box->addButton(caption, QDialogButtonBox::ActionRole);
        b->setObjectName(QStringLiteral("btn") + QString(caption).remove(QLatin1Char('&')));
        if (flag == message.defaultButton) {
            b->setDefault(true);
            defaultButton = b;
        }
        QObject::connect(b, &QPushButton::clicked, &dlg, [&dlg, &result, r] {
            result = r;
            dlg.accept();
        });
    };
    add(mbYes, QStringLiteral("&Yes"), MsgResult::Yes);
    add(mbNo, QStringLiteral("&No"), MsgResult::No);
    add(mbRetry, QStringLiteral("&Retry"), MsgResult::Retry);
    add(mbOK, QStringLiteral("OK"), MsgResult::OK);
    add(mbCancel, QStringLiteral("Cancel"), MsgResult::Cancel);
    if (buttons & mbHelp) {
        QPushButton* b = box->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
        b->setObjectName(QStringLiteral("btnHelp"));
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, &dlg, guard([helpContext] { Help::showContext(helpContext); }));
    }
    auto* layout = new QVBoxLayout(&dlg);
    layout->addLayout(top);
    layout->addWidget(box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    dlg.adjustSize();
    if (!area.isEmpty()) {
        // Centred over its window as usual, but never across the screen's edge.
        QRect wanted(QPoint(), dlg.size());
        wanted.moveCenter(dlg.parentWidget() ? dlg.parentWidget()->window()->geometry().center() : area.center());
        placeWindow(&dlg, wanted, wanted.center());
    }
    if (defaultButton) {
        // The focus goes to it when the dialog opens (a hidden button cannot
        // take it), so Enter and Space both answer with it.
        dlg.setWindowModality(Qt::ApplicationModal);
        dlg.show();
        defaultButton->setFocus();
    }
    dlg.exec();
    return result;
}
} // namespace

void installMessageDialog()
{
    setMessagePresenter(&showMessageDialog);
}

} // namespace crix
