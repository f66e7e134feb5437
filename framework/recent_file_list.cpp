// The recent-file list: newest first, no duplicates, read from and written to the profile.
#include "recent_file_list.h"

#include "ini_file.h"

namespace orvo {

namespace {

constexpr QLatin1String kSection("Recent File List");

QString EntryKey(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

}  // namespace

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
