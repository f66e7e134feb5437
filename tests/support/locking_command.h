// Which fcntl() commands lock, for the test seams that fail locking calls as a file system without
// locks would.
#pragma once

#include <fcntl.h>

namespace orvo {

inline bool IsLockingCommand(int command)
{
    return command == F_OFD_SETLK || command == F_OFD_SETLKW || command == F_OFD_GETLK ||
           command == F_SETLK || command == F_SETLKW || command == F_GETLK;
}

}  // namespace orvo
