// The text the user is shown for a failed open or save.
#include "file_error_message.h"

#include "local_path.h"

#include <cstring>

namespace orvo {

// Words the messages and questions about a file that could not be opened or saved, and returns
// them as strings for the caller to show. FileErrorMessage picks its text by the error and, for
// some errors, by whether the file was being saved. SaveFailureMessage looks first for the details
// a failed save left in its result and falls back on FileErrorMessage when there are none. Each
// path put into a text goes through ShownPath first.
QString FileErrorMessage(const QString& fullPath, FileError error, bool saving)
{
    const QString path = ShownPath(fullPath);
    switch (error) {
    case FileError::NotFound:
        return QStringLiteral(
                   "%1\nCannot find this file.\nPlease verify that the correct path and file name are given.")
            .arg(path);
    case FileError::AccessDenied:
        return saving ? QStringLiteral("Unable to write to %1, it is read-only or opened by someone else.")
                            .arg(path)
                      : QStringLiteral("Unable to read from %1, it is opened by someone else.").arg(path);
    case FileError::DiskFull:
        return QStringLiteral("Destination disk drive is full.");
    case FileError::BadName:
        return saving ? QStringLiteral("Invalid filename.") : QStringLiteral("Failed to open document.");
    case FileError::NotAFile:
        return saving
                   ? QStringLiteral("Unable to write to %1, it is a device, a pipe or a socket, not a file.")
                         .arg(path)
                   : QStringLiteral("Unable to open %1, it is a device, a pipe or a socket, not a file.")
                         .arg(path);
    case FileError::PlantedLink:
        return QStringLiteral(
                   "Unable to write to %1, it is a link that another user placed in a shared folder.")
            .arg(path);
    case FileError::None:
    case FileError::Other:
        break;
    }
    return saving ? QStringLiteral("Failed to save document.") : QStringLiteral("Failed to open document.");
}

// The reason beside each place is the system's own text of its errno value.
QString CopyRefusalMessage(const QString& path, const std::vector<CopyRefusal>& refusals)
{
    QString places;
    // Each entry starts with its own line break, so the list follows "unchanged." directly. On
    // Linux, a folder /a refused with EACCES adds a line like "/a: Permission denied".
    for (const CopyRefusal& refusal : refusals)
        places += QStringLiteral("\n%1: %2")
                      .arg(ShownPath(FromLocalPath(refusal.folder)),
                           QString::fromLocal8Bit(std::strerror(refusal.errorNumber)));
    return QStringLiteral(
               "Unable to save %1 in place: no copy of the old file could be kept, and the file is "
               "unchanged.%2")
        .arg(ShownPath(path), places);
}

QString SaveFailureMessage(const QString& path, const FileResult& result)
{
    // Refusals come first because they mean the file was never touched; a kept copy means it was
    // damaged. With neither, the plain error text for a save is enough.
    if (!result.copyRefusals.empty()) return CopyRefusalMessage(path, result.copyRefusals);
    if (result.keptCopy.empty()) return FileErrorMessage(path, result.error, true);
    return QStringLiteral("%1 is damaged: the save failed and its old contents could not be put back.\n"
                          "They are kept in %2.")
        .arg(ShownPath(path), ShownPath(FromLocalPath(result.keptCopy)));
}

QString KeptCopyNote(const QString& path, const KeptCopyFound& copy)
{
    // The three values go in with one arg call, which matches them by number and not by position:
    // %3, the time, stands before %2, the copy's path. Chained calls would also replace a "%2"
    // that is part of a file name.
    return QStringLiteral("A save of %1 did not finish; the file as it was on %3 is kept in %2.")
        .arg(ShownPath(path), ShownPath(FromLocalPath(copy.path)), QString::fromStdString(copy.versionTime));
}

QString LockedByAnotherQuestion(const QString& path)
{
    return QStringLiteral("Another program holds %1 locked and may be writing it.\nSave anyway?")
        .arg(ShownPath(path));
}

}  // namespace orvo
