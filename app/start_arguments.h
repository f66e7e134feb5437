// The editor's own reading of its command line: the files to open, after the toolkit took its options.
#pragma once

#include <QString>
#include <QStringList>

namespace orvo {

// "--" ends the options: every argument after it is a file name, even one that starts with "-".
inline constexpr char kEndOfOptions[] = "--";

struct StartArguments {
    QStringList files;      // in the order given; the editor opens the first
    QString unknownOption;  // the first argument that looks like an option and is none, empty when none
};

// `options` are the arguments before "--" that the toolkit left (program name excluded); `afterEnd` those
// after "--", taken as they stand.
StartArguments ParseStartArguments(const QStringList& options, const QStringList& afterEnd);

}  // namespace orvo
