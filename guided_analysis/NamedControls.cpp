/*
 * Finds a named widget under root: root itself, else a remembered hit still named so and under
 * root, else a child search whose result is remembered or forgotten.
 */
#include "NamedControls.h"

QWidget* NamedControls::find(QWidget* root, const QString& name) const
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    if (const auto it = m_found.constFind(name); it != m_found.constEnd()) {
        QWidget* w = it->data();
        if (w && w->objectName() == name && root->isAncestorOf(w))
            return w;
    }
    QWidget* w = root->findChild<QWidget*>(name);
    if (w)
        m_found.insert(name, w);
    else
        m_found.remove(name); // a control made later is found then
    return w;
}
