#include "spelling/HunspellDictionary.h"

#include "core/Libraries.h"

#include <QCoreApplication>

namespace crix {

HunspellDictionary::~HunspellDictionary() = default;

std::unique_ptr<HunspellDictionary> HunspellDictionary::open(const QByteArray& affPath, const QByteArray& dicPath)
{
    using Open = HunspellDictionary* (*)(const char*, const char*);
    // Resolved once; a failed load throws and is tried again next time.
    static const Open make = reinterpret_cast<Open>(
        resolveFunction(QStringLiteral("crixhunspell"), "crix_open_hunspell",
                        QCoreApplication::translate("crix::SpellChecker", "the spelling checker")));
    return std::unique_ptr<HunspellDictionary>(make(affPath.constData(), dicPath.constData()));
}

} // namespace crix
