// The tests' temporary folder with QString paths, for the rooms whose code takes them.
#pragma once

#include "temp_folder.h"

#include <QString>

namespace orvo {

class QtTempFolder {
public:
    QString Path() const { return QString::fromStdString(m_folder.Path()); }
    // The path of name inside the folder.
    QString FilePath(const QString& name) const { return Path() + u'/' + name; }

private:
    TempFolder m_folder;
};

}  // namespace orvo
