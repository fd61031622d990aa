#pragma once
// The program's settings: one INI file per user (Harbex/CRIX.ini in the
// user's configuration folder), opened for a short time wherever a value is
// needed. Every setting is listed in SettingKeys.h with its type, packaged
// default and range.
//
// The typed readers never fail: a value that is missing reads as its packaged
// default; one in the wrong form or out of its range also reads as the
// default, and the user is told once (UserNotices). A line of the file that
// cannot be read is told once as well, and every good line around it is read.
//
// Writes are gathered and written when the object goes (or at flush()); only
// the lines of the values written change, so malformed lines and comments
// stay in the file. When the file cannot be written, the values stay in
// memory for the rest of the session and the user is told once; a file that
// exists but cannot be read is never written over.
//
// The untyped readers (readString, readInteger, readBool) keep the old rules
// for callers not converted yet: a missing or malformed integer throws
// SettingsError.

#include "core/CrixError.h"
#include "settings/SettingKeys.h"

#include <QString>
#include <optional>

namespace crix {

class Settings {
public:
    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Typed access through the table of settings.
    QString value(const setting::Key<QString>& key) const;
    bool value(const setting::Key<bool>& key) const;
    int value(const setting::Key<int>& key) const;
    void setValue(const setting::Key<QString>& key, const QString& value);
    void setValue(const setting::Key<bool>& key, bool value);
    void setValue(const setting::Key<int>& key, int value);
    // True when the file (or this session's memory) holds the setting.
    bool contains(const SettingDef& def) const { return valueExists(def.name()); }
    // The packaged default, placeholders expanded.
    static QString packagedDefault(const SettingDef& def);

    // False when the settings file exists but cannot be read: the readers
    // then give the defaults (and what this session wrote).
    bool isOpen() const;

    bool valueExists(const QString& name) const;
    QString readString(const QString& name) const;
    bool readBool(const QString& name) const;
    int readInteger(const QString& name) const;

    void writeString(const QString& name, const QString& value);
    void writeBool(const QString& name, bool value);
    void writeInteger(const QString& name, int value);
    void deleteValue(const QString& name);

    // Writes what this session changed now. False when the file could not
    // be written (the values stay in memory); the caller says so, the
    // destructor's own write tells the user once.
    bool flush();
    // False once a write of this session failed.
    static bool lastWriteSucceeded();
    // Tells the user once that the settings cannot be saved (or that the
    // unreadable file is left alone); returns the text. what, with "%1" for
    // the file, says what was lost in place of the general words.
    static QString tellWriteFailure(const QString& what = QString());

    // The file that holds the settings of this user.
    static QString fileName();
    // The program's data folder, for the ${PROGRAM} placeholder of the
    // defaults; by default the one beside the running program.
    static void setProgramFolder(const QString& folder);
    static QString programFolder();

    // Test seams: the settings file cannot be read, or cannot be written.
    static void setOpenFailureForTesting(bool fail);
    static void setWriteFailureForTesting(bool fail);
    // Forgets the values kept in memory and the file's path (a fresh
    // session; call it after QSettings::setPath()).
    static void resetForTesting();

private:
    std::optional<QString> raw(const QString& name) const;
    int checkedInteger(const SettingDef& def, bool isBool) const;

    QString m_path;
    bool m_wrote = false;
};

} // namespace crix
