#pragma once
// A page's controls by component name. The checks of a save, the tool bar
// and the allocation trees ask for the same few controls on every save; a
// search through the whole panel each time costs more than the save's own
// writes, so each control found is remembered (as long as it lives, keeps
// its name and stays on the panel).

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

class NamedControls {
public:
    // The widget of that name under root (root itself if it has the name);
    // null when there is none.
    QWidget* find(QWidget* root, const QString& name) const;

    template <class T>
    T* find(QWidget* root, const QString& name) const
    {
        return qobject_cast<T*>(find(root, name));
    }

private:
    mutable QHash<QString, QPointer<QWidget>> m_found;
};
