// The files room's form of a path, from and to Qt's.
#include "local_path.h"

namespace orvo {

std::string LocalPath(const QString& path)
{
    return path.toStdString();
}

QString FromLocalPath(const std::string& path)
{
    return QString::fromStdString(path);
}

}  // namespace orvo
