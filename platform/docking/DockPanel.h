#pragma once
// The dock site of the main window. A docked window is reparented into the
// panel and fills it; a window dragged out becomes a top-level window that stays
// on top. One window is docked at a time.

#include <QPointer>
#include <QWidget>

namespace crix {

class DockPanel : public QWidget {
    Q_OBJECT
public:
    explicit DockPanel(QWidget* parent = nullptr);

    void dock(QWidget* window);
    QWidget* dockedWindow() const;
    // Makes a docked window float as a top-level window at its current place,
    // kept inside the available area of the screen that holds the drop point.
    static void undock(QWidget* window, const QPoint& dropPoint);
    // The same, dropped where it is (on the screen that holds its centre).
    static void undock(QWidget* window);
    static bool isDocked(const QWidget* window);

    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
};

} // namespace crix
