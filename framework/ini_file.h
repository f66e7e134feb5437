// The private profile file: "[Section]" lines and "Key=Value" lines, written plainly (a value in quotes where
// its blanks or quotes need them), read without regard to case.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace orvo {

class IniFile {
public:
    static IniFile FromText(const QString& text);  // LF or CR LF line ends
    QString ToText() const;                        // LF line ends

    // Section and key compared without regard to case; blanks around the value and quotes around it dropped.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    // Replaces the key's line, or adds it at the end of its section, or adds the section at the end. A value
    // with blanks at an end or in enclosing quotes is written in double quotes, so that it reads back as set.
    void SetValue(const QString& section, const QString& key, const QString& value);
    void RemoveKey(const QString& section, const QString& key);

private:
    struct Range {
        int header;  // line of "[Section]", -1 when missing
        int end;     // one past the section's last line
    };
    Range FindSection(const QString& section) const;
    int FindKey(const Range& range, const QString& key) const;

    QStringList m_lines;
};

// The largest profile file that is read; a larger one fails to read, as an unreadable one does.
inline constexpr qsizetype kMaxProfileSize = qsizetype{1} << 20;

// A missing file reads as an empty profile; an unreadable one, or one larger than the bound, as nothing.
[[nodiscard]] std::optional<IniFile> ReadIniFile(const QString& path);
// Written safely, as every file of the system is: into a regular file only, never through a link that
// another user placed in a shared folder, keeping the file's owner, mode and hard links.
bool WriteIniFile(const QString& path, const IniFile& profile);

// "<executable name>.INI" in $XDG_CONFIG_HOME, or ~/.config when that is unset; on Windows in %APPDATA%,
// or the home folder's AppData/Roaming.
QString DefaultProfilePath(const QString& executableName);

}  // namespace orvo
