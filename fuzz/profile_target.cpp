// Fuzz target: the private profile read from arbitrary text, written, and read again. Writing what was read
// gives a text that reads back the same; a value set reads back as it was set, blanks and quotes included,
// and leaves the other values alone.
#include "fuzz_target.h"
#include "ini_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace orvo {

namespace {

struct ProfileEntry {
    const char* section;
    const char* key;
};

// The entries the application keeps.
constexpr std::array<ProfileEntry, 6> kEntries = {{
    {"Settings", "WindowPos"},
    {"Settings", "PreviewPages"},
    {"Recent File List", "File1"},
    {"Recent File List", "File2"},
    {"Recent File List", "File3"},
    {"Recent File List", "File4"},
}};

std::optional<QString> ValueOf(const IniFile& profile, const ProfileEntry& entry)
{
    return profile.Value(QString::fromLatin1(entry.section), QString::fromLatin1(entry.key));
}

// The file's bytes are UTF-8; a text goes through them on its way to the file and back.
IniFile ReadBack(const IniFile& profile)
{
    return IniFile::FromText(QString::fromUtf8(profile.ToText().toUtf8()));
}

// A value is one line of the file: it ends at its first line break.
QString FirstLine(const QString& value)
{
    const auto end =
        std::find_if(value.begin(), value.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    return value.left(end - value.begin());
}

void CheckWriteReadIsStable(const IniFile& read)
{
    const IniFile again = ReadBack(read);
    Require(again.ToText() == read.ToText(), "a profile read back writes the same text");
    for (const ProfileEntry& entry : kEntries)
        Require(ValueOf(again, entry) == ValueOf(read, entry), "a profile read back holds the same values");
}

void CheckSetValue(IniFile profile, const ProfileEntry& entry, const QString& value)
{
    const IniFile before = profile;
    profile.SetValue(QString::fromLatin1(entry.section), QString::fromLatin1(entry.key), value);
    const QString kept = FirstLine(value);
    Require(ValueOf(profile, entry) == kept, "a value set reads as it was set");
    const IniFile again = ReadBack(profile);
    Require(ValueOf(again, entry) == kept, "a value set reads back from the file as it was set");
    for (const ProfileEntry& other : kEntries) {
        if (&other != &entry)
            Require(ValueOf(again, other) == ValueOf(before, other),
                    "setting a value leaves the others alone");
    }
}

}  // namespace

int FuzzOneInput(std::span<const std::uint8_t> input)
{
    InputReader reader(input);
    const ProfileEntry& entry = kEntries[reader.TakeByte() % kEntries.size()];
    const std::string value = reader.TakeText();
    const std::span<const std::uint8_t> text = reader.Rest();
    const IniFile read = IniFile::FromText(
        QString::fromUtf8(reinterpret_cast<const char*>(text.data()), static_cast<qsizetype>(text.size())));
    CheckWriteReadIsStable(read);
    CheckSetValue(read, entry, QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
    return 0;
}

}  // namespace orvo
