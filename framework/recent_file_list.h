// The recent-file list: newest first, duplicates moved to the top, kept in the profile's "Recent File List";
// and the short names the menu shows of its files.
#pragma once

#include <QString>
#include <QStringList>

namespace orvo {

class IniFile;

// What the menu shows of each file: its name, with as many of its folders in front as it takes to tell
// it from the other files of the list ("a/take.syx" and "b/take.syx", with the platform's separators), in the
// list's order.
QStringList ShortRecentNames(const QStringList& paths);

class CRecentFileList {
public:
    explicit CRecentFileList(int size);

    void Add(const QString& path);  // to the top; an entry already listed moves there
    void Remove(int index);
    const QStringList& Files() const { return m_files; }
    int Capacity() const { return m_size; }

    void ReadList(const IniFile& profile);
    void WriteList(IniFile& profile) const;  // "File1".."FileN"; keys of empty slots are removed

private:
    int m_size;
    QStringList m_files;
};

}  // namespace orvo
