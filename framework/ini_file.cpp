// The private profile file: a line-preserving reader and writer of "[Section]" and "Key=Value" lines.
#include "ini_file.h"

#include "local_path.h"
#include "safe_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdint>
#include <span>

namespace orvo {

namespace {

constexpr QChar kByteOrderMark = QChar(0xFEFF);
constexpr qsizetype kQuotePairLength = 2;

std::optional<QString> SectionOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'[')) return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    return trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

std::optional<QString> KeyOf(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0 || line.trimmed().startsWith(u';')) return std::nullopt;
    return line.left(equals).trimmed();
}

// What the reader makes of the text after "=": blanks around it dropped, then one pair of enclosing quotes.
QString UnquotedValue(const QString& text)
{
    const QString value = text.trimmed();
    const bool quoted = value.size() >= kQuotePairLength &&
                        (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front();
    return quoted ? value.mid(1, value.size() - kQuotePairLength) : value;
}

QString ValueOf(const QString& line)
{
    return UnquotedValue(line.mid(line.indexOf(u'=') + 1));
}

// A value the reader would change (blanks at an end, enclosing quotes) goes in double quotes, one pair of
// which the reader strips; any other value is written as it stands.
QString WrittenValue(const QString& value)
{
    return UnquotedValue(value) == value ? value : u'"' + value + u'"';
}

// A profile of ours is a few lines; reading stops here, so that a huge file or an endless device is not
// read whole.
bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

IniFile IniFile::FromText(const QString& text)
{
    IniFile profile;
    QString body = text;
    if (body.startsWith(kByteOrderMark)) body.remove(0, 1);
    profile.m_lines = body.split(u'\n');
    // Every CR before a line end belongs to it (CR LF, or CR CR LF from a file converted twice): a CR left on
    // a line would be written back as a line end of its own.
    for (QString& line : profile.m_lines) {
        while (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (!profile.m_lines.isEmpty() && profile.m_lines.back().isEmpty()) profile.m_lines.removeLast();
    return profile;
}

QString IniFile::ToText() const
{
    QString text;
    for (const QString& line : m_lines)
        text += line + u'\n';
    return text;
}

IniFile::Range IniFile::FindSection(const QString& section) const
{
    Range range{-1, static_cast<int>(m_lines.size())};
    for (int i = 0; i < m_lines.size(); ++i) {
        const std::optional<QString> name = SectionOf(m_lines[i]);
        if (!name) continue;
        if (range.header >= 0) {
            range.end = i;
            break;
        }
        if (SameName(*name, section)) range.header = i;
    }
    return range;
}

int IniFile::FindKey(const Range& range, const QString& key) const
{
    if (range.header < 0) return -1;
    for (int i = range.header + 1; i < range.end; ++i) {
        const std::optional<QString> name = KeyOf(m_lines[i]);
        if (name && SameName(*name, key)) return i;
    }
    return -1;
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const
{
    const int line = FindKey(FindSection(section), key);
    if (line < 0) return std::nullopt;
    return ValueOf(m_lines[line]);
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    // A value is one line of the file: anything from a line break on cannot be kept.
    const QString line =
        key + u'=' + WrittenValue(value.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0));
    const Range range = FindSection(section);
    if (range.header < 0) {
        m_lines << u'[' + section + u']' << line;
        return;
    }
    const int existing = FindKey(range, key);
    if (existing >= 0) {
        m_lines[existing] = line;
        return;
    }
    int insertAt = range.end;
    while (insertAt - 1 > range.header && m_lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, line);
}

void IniFile::RemoveKey(const QString& section, const QString& key)
{
    const int line = FindKey(FindSection(section), key);
    if (line >= 0) m_lines.removeAt(line);
}

// Through the bounded reader, as every file: a fifo, a device or a huge file named like the profile is
// refused at once instead of holding the start for ever.
std::optional<IniFile> ReadIniFile(const QString& path)
{
    const ReadResult read = ReadFileBounded(LocalPath(path), static_cast<std::size_t>(kMaxProfileSize));
    if (read.status == ReadStatus::Failed && read.file.error == FileError::NotFound) return IniFile();
    if (read.status != ReadStatus::Ok) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(read.bytes.data());
    return IniFile::FromText(QString::fromUtf8(text, static_cast<qsizetype>(read.bytes.size())));
}

bool WriteIniFile(const QString& path, const IniFile& profile)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    const QByteArray bytes = profile.ToText().toUtf8();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    // A lost recent-file list loses no work; an Open that waits for the disk is felt at once.
    return WriteFileSafely(LocalPath(path), std::span(data, static_cast<std::size_t>(bytes.size())),
                           Destination::FileOnly, Durability::Atomic)
        .ok();
}

// Windows keeps a user's settings in the roaming application data folder, %APPDATA%; the other systems in
// the configuration folder of the XDG base directories.
QString DefaultProfilePath(const QString& executableName)
{
#ifdef Q_OS_WIN
    QString folder = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        folder = QDir::homePath() + QStringLiteral("/AppData/Roaming");
#else
    QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        folder = QDir::homePath() + QStringLiteral("/.config");
#endif
    return folder + u'/' + executableName + QStringLiteral(".INI");
}

}  // namespace orvo
