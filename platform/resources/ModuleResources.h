#pragma once
// String tables, figures and images of each deliverable. Every deliverable
// embeds resources/<module>/ under ":/<module>" and registers its module name
// once at load time (ModuleRegistrar). Layout of a module's folder:
//   strings/<id>.txt or strings/<id>.rtf   one string table entry per file
//   figures/<NAME>.png                     figures named in page texts (FIG0104)
//   images/<name>.png                      glyphs, pictures, tree images
// The pictures are built in decoded, as <name>.pixels beside where the PNG
// would be (cmake/tools/rawimage.cpp). Those a window shows only as pixmaps
// (labels' pictures, icons) are stored premultiplied, as a pixmap holds them;
// the others in the PNG's own form (crix_module_resources says which).

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

namespace crix {

class ModuleResources {
public:
    // Longest text a string table entry yields; anything beyond is cut.
    static constexpr int MaxStringLength = 100000;

    static void registerModule(const QString& module);
    static QStringList modules();

    // The entry of this module only; "" when it has none.
    static QString string(const QString& module, int id);
    // The first non-empty entry of that id across all registered modules, in
    // the order they were registered.
    static QString findString(int id);
    // A figure of this module; throws ResourceError when it has none.
    static QImage figure(const QString& module, const QString& name);
    static bool hasFigure(const QString& module, const QString& name);
    // An image of this module; a null image when missing.
    static QImage image(const QString& module, const QString& name);

    // Test seams: a module whose strings live in memory, and a restriction of
    // the cross-module search to the given modules (empty list: no restriction).
    static void registerMemoryModule(const QString& module, const QMap<int, QString>& strings);
    static void restrictSearchForTesting(const QStringList& modules);
};

// Registers a module when the library that holds it is loaded.
struct ModuleRegistrar {
    explicit ModuleRegistrar(const char* module) { ModuleResources::registerModule(QString::fromLatin1(module)); }
};

} // namespace crix
