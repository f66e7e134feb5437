// The recent-file list: newest first, no duplicates, read from and written to the profile; the short names
// of its files.
#include "recent_file_list.h"

#include "ini_file.h"
#include "local_path.h"

#include <algorithm>

namespace orvo {

namespace {

constexpr QLatin1String kSection("Recent File List");

QString EntryKey(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

// The last count parts of a path split at its slashes, joined again: the whole path when it has no more.
QString LastParts(const QStringList& parts, qsizetype count)
{
    return parts.mid(std::max<qsizetype>(parts.size() - count, 0)).join(u'/');
}

// True when another path of the list ends in the same last count parts as paths[index].
bool EndsAlike(const QList<QStringList>& paths, qsizetype index, qsizetype count)
{
    const QString own = LastParts(paths[index], count);
    for (qsizetype other = 0; other < paths.size(); ++other)
        if (other != index && LastParts(paths[other], count) == own) return true;
    return false;
}

// The fewest last parts of paths[index] that tell it from the other paths.
QString ShortName(const QList<QStringList>& paths, qsizetype index)
{
    qsizetype count = 1;
    while (count < paths[index].size() && EndsAlike(paths, index, count))
        ++count;
    return LastParts(paths[index], count);
}

}  // namespace

QStringList ShortRecentNames(const QStringList& paths)
{
    QList<QStringList> parts;
    for (const QString& path : paths)
        parts << path.split(u'/');
    QStringList names;
    for (qsizetype i = 0; i < parts.size(); ++i)
        names << ShownPath(ShortName(parts, i));
    return names;
}

CRecentFileList::CRecentFileList(int size) : m_size(size < 0 ? 0 : size) {}

void CRecentFileList::Add(const QString& path)
{
    if (path.isEmpty() || m_size == 0) return;
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > m_size)
        m_files.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_files.size()) m_files.removeAt(index);
}

void CRecentFileList::ReadList(const IniFile& profile)
{
    m_files.clear();
    for (int i = 0; i < m_size; ++i) {
        const std::optional<QString> path = profile.Value(kSection, EntryKey(i));
        if (path && !path->isEmpty() && !m_files.contains(*path)) m_files << *path;
    }
}

void CRecentFileList::WriteList(IniFile& profile) const
{
    for (int i = 0; i < m_size; ++i) {
        if (i < m_files.size()) {
            profile.SetValue(kSection, EntryKey(i), m_files[i]);
        } else {
            profile.RemoveKey(kSection, EntryKey(i));
        }
    }
}

}  // namespace orvo
