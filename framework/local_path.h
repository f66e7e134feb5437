// The files room's form of a path: UTF-8 on every platform (its Windows branch makes wide characters of it);
// and a path as the user reads it.
#pragma once

#include <QString>

#include <string>

namespace orvo {

// Not QFile::encodeName: on Windows that is the ANSI code page, which has no room for most names.
std::string LocalPath(const QString& path);
QString FromLocalPath(const std::string& path);

// With the platform's own separators (C:\rules\ro.syx on Windows): the one step from a path to a text the
// user is shown.
QString ShownPath(const QString& path);

}  // namespace orvo
