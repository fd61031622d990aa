#pragma once
// Help topics: one HTML file per help context, "<context>.html" in the help
// folder, shown in the program's help window. Widgets carry their help context
// as the property "helpContext"; F1 shows the topic of the focused widget or of
// its nearest ancestor that has one.

#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace crix {

class Help {
public:
    // The help file of the program; its folder holds the topics.
    static void setHelpFile(const QString& path);
    static QString helpFile();
    static QString topicPath(int context);
    // Shows the topic of a help context (0 shows the contents topic).
    static void showContext(int context);
    // Installs the F1 handling on the application.
    static void installF1Handler();
    // The context F1 shows when neither the focused widget nor any of its
    // ancestors has one (the main window gives the current page's).
    static void setFallbackContext(std::function<int()> fallback);

    // Test seam: topics go to the handler instead of the help window.
    static void setHandlerForTesting(std::function<void(int)> handler);
};

void setHelpContext(QWidget* widget, int context);
int helpContext(const QWidget* widget);
// The context of the widget or its nearest ancestor that has one; 0 if none.
int nearestHelpContext(const QWidget* widget);

} // namespace crix
