// The editor's own reading of its command line.
#include "start_arguments.h"

namespace orvo {

StartArguments ParseStartArguments(const QStringList& options, const QStringList& afterEnd)
{
    StartArguments result;
    for (const QString& argument : options) {
        if (!argument.startsWith(u'-')) {
            result.files.append(argument);
        } else if (result.unknownOption.isEmpty()) {
            result.unknownOption = argument;
        }
    }
    result.files.append(afterEnd);
    return result;
}

}  // namespace orvo
