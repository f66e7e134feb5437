// The files room's form of a path, from and to Qt's, and the form the user reads.
#include "local_path.h"

#include <QDir>

namespace orvo {

std::string LocalPath(const QString& path)
{
    return path.toStdString();
}

QString FromLocalPath(const std::string& path)
{
    return QString::fromStdString(path);
}

QString ShownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

}  // namespace orvo
