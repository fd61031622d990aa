#include "spelling/HunspellDictionary.h"

#include "core/Libraries.h"

#include <QCoreApplication>

namespace crix {

HunspellDictionary::~HunspellDictionary() = default;

std::unique_ptr<HunspellDictionary> HunspellDictionary::open(const QByteArray& affPath, const QByteArray& dicPath)
{
    using Open = HunspellDictionary* (*)(const char*, const char*);
    // A dictionary is read seldom, and opening a library already loaded
    // costs little: a library that could not be loaded is tried again.
    const auto make = reinterpret_cast<Open>(
        resolveFunction(QStringLiteral("crixhunspell"), "crix_open_hunspell",
                        QCoreApplication::translate("crix::SpellChecker", "the spelling checker")));
    return std::unique_ptr<HunspellDictionary>(make(affPath.constData(), dicPath.constData()));
}

} // namespace crix
