#pragma once
// The program's settings store: one INI file per user, opened for a short time
// wherever a value is needed. The readers keep the program's long-standing
// rules: a missing string reads as ""; a missing or malformed Boolean or integer
// is an error (SettingsError) that ends the handler reading it. Booleans are
// stored as 0/1; any non-zero integer reads as true.

#include "core/CrixError.h"

#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>

namespace crix {

class Settings {
public:
    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // False when the settings file can be neither read nor written ("the key
    // cannot be opened"); the callers then skip their reads and writes.
    bool isOpen() const;

    bool valueExists(const QString& name) const;
    QString readString(const QString& name) const;
    bool readBool(const QString& name) const;
    int readInteger(const QString& name) const;

    void writeString(const QString& name, const QString& value);
    void writeBool(const QString& name, bool value);
    void writeInteger(const QString& name, int value);
    void deleteValue(const QString& name);

    // Writes pending changes now; false when the file could not be written.
    bool flush();

    // Test seam: makes every Settings object report that it cannot be opened.
    static void setOpenFailureForTesting(bool fail);
    // The file that holds the settings of this user.
    static QString fileName();

private:
    std::unique_ptr<QSettings> m_store;
};

} // namespace crix
