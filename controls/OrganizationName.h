#pragma once
// The organisation's name, printed on every report of the plan. The first
// start leaves it empty; the program then asks for it once, over the main
// window once that is on screen. The answer may be left empty, and once the
// setting exists it is not asked again: Part T's preferences edit it.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLineEdit;

class TfrmOrganizationName : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOrganizationName(QWidget* parent = nullptr);
    QLineEdit* eOrganization = nullptr;
};

namespace crix {

// Shows the question; the name typed (perhaps empty), or nothing when the
// user closed it.
std::optional<QString> askOrganizationName(QWidget* over);

using OrganizationQuestion = std::function<std::optional<QString>(QWidget* over)>;

// Asks when the first start filled the setting (its name is among the
// filled ones) and writes the answer; true when it asked.
bool settleOrganizationName(const QStringList& filledAtFirstStart, QWidget* over,
                            const OrganizationQuestion& ask = askOrganizationName);

} // namespace crix
