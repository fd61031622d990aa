/*
 * Provides a modal dialog that asks for the organisation's name, and the routine that shows it
 * once after a first start. settleOrganizationName asks only when the first start filled the
 * Organization setting. It calls the injected question, which is the dialog by default, writes any
 * answer it gets through Settings, and reports a failed flush to the user.
 */
#include "OrganizationName.h"

#include "settings/Settings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmOrganizationName::TfrmOrganizationName(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOrganizationName"));
    setWindowTitle(QStringLiteral("Your Organization"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Enter the name of your organization as it should appear on every report "
                                           "of your plan. You can leave it empty and enter it later under Part T, "
                                           "Preferences."),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    eOrganization = new QLineEdit(this);
    eOrganization->setObjectName(QStringLiteral("eOrganization"));
    // Longer input or pastes are cut to 150 characters, so the stored name never exceeds that
    // length.
    eOrganization->setMaxLength(150);
    text->setBuddy(eOrganization);
    layout->addWidget(eOrganization);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

namespace crix {

std::optional<QString> askOrganizationName(QWidget* over)
{
    TfrmOrganizationName dlg(over);
    // Cancel, Escape and closing the window all return nothing, which differs from accepting an
    // empty name.
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    // Leading and trailing blanks are dropped. An accepted blank entry becomes an empty string,
    // and that empty string is still saved.
    return dlg.eOrganization->text().trimmed();
}

bool settleOrganizationName(const QStringList& filledAtFirstStart, QWidget* over, const OrganizationQuestion& ask)
{
    // Asks only when the setting's name is among those the first start filled. Otherwise nothing
    // is shown and false is returned, so later starts skip the question.
    if (!filledAtFirstStart.contains(setting::Organization.name()))
        return false;
    const std::optional<QString> name = ask(over);
    // Closed without an answer: the empty name the first start wrote stays.
    if (name) {
        Settings s;
        s.setValue(setting::Organization, *name);
        // A failed flush is reported, but the function still returns true because it did ask.
        if (!s.flush())
            Settings::tellWriteFailure(
                QStringLiteral("CRIX could not save the name of your organization to your settings file:\r%1"));
    }
    return true;
}

} // namespace crix
