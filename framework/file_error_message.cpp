// The text the user is shown for a failed open or save.
#include "file_error_message.h"

#include "local_path.h"

namespace orvo {

// Maps each error to a whole sentence. NotFound, DiskFull and PlantedLink give one text whatever
// saving is; the rest choose between a save and an open wording.
QString FileErrorMessage(const QString& path, FileError error, bool saving)
{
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
    // None gets the general failure text, not an empty string, so success has to be ruled out
    // before the call.
    case FileError::None:
    case FileError::Other:
        break;
    }
    return saving ? QStringLiteral("Failed to save document.") : QStringLiteral("Failed to open document.");
}

QString SaveFailureMessage(const QString& path, const FileResult& result)
{
    // A filled keptCopy is what marks the file as damaged; it then outranks result.error, which is
    // not shown.
    if (result.keptCopy.empty()) return FileErrorMessage(path, result.error, true);
    // Both values go in through one arg call, which substitutes in a single pass. With two chained
    // calls, a path such as "a%2.txt" would have its own "%2" replaced by the copy's path.
    return QStringLiteral("%1 is damaged: the save failed and its old contents could not be put back.\n"
                          "They are kept in %2.")
        .arg(path, FromLocalPath(result.keptCopy));
}

// The copy's path is not checked for being empty, so call this only when a copy exists.
QString KeptCopyNote(const QString& path, const std::string& copy)
{
    return QStringLiteral("A save of %1 did not finish; the file as it was before is kept in %2.")
        .arg(path, FromLocalPath(copy));
}

}  // namespace orvo
